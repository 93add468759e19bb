#pragma once
// A firm database for the stock tests, with helpers to write stock cards and
// movements straight into the tables, as any document or tool would.

#include "support/FirmTest.h"

#include <QDateTime>

namespace darvo::test {

// A day of the stock tests' year, at midnight.
inline QDateTime day(int d, int m = 3)
{
    return QDateTime(QDate(2026, m, d), QTime(0, 0));
}

class StockFirm : public FirmTest {
protected:
    // A card with a main unit and, when given, a second and third unit with
    // their factors (decimal text).
    void addStock(const QString& code, const QVariant& depo = 0, int eksiyeDusmesin = 0) const
    {
        exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, BIRIM2, BCARPAN2, BIRIM3, BCARPAN3, KDV, DEPO, "
                            "EKSIYE_DUSMESIN) VALUES (?, ?, 0, 4, 12, 5, '2.5', 4, ?, ?)"),
             {code, QStringLiteral("Stok ") + code, depo, eksiyeDusmesin});
    }
    void addDepo(int no, const QString& name) const
    {
        exec(QStringLiteral("INSERT INTO STOK_DEPO (DEPONO, DEPOADI) VALUES (?, ?)"), {no, name});
    }
    // One movement; quantity and price as decimal text. Returns its key.
    qint64 move(const QString& code, int tipi, const char* miktar, int depo = 0, int birim = 0, int islemTuru = 2,
                const QString& when = QStringLiteral("2026-03-01T10:00:00"), const char* fiyat = "10",
                const QVariant& partino = {}) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO STOK_HAREKET (STOKKODU, BELGENO, LINEINDEX, ISLEMTURU, TIPI, "
                                         "TARIH, DEPOKODU, BIRIM, MIKTAR, FIYAT, PARTINO) "
                                         "VALUES (?, 'B1', 0, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING INDEXNO"),
                          {code, islemTuru, tipi, QDateTime::fromString(when, Qt::ISODate), depo, birim,
                           QString::fromLatin1(miktar), QString::fromLatin1(fiyat), partino});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // The card's MIKTAR|TOPGIREN|TOPCIKAN|DEVIR_MIKTAR as stored.
    std::string cardTotals(const QString& code) const
    {
        return one(QStringLiteral("SELECT CAST(MIKTAR AS NUMERIC(18,2)), CAST(TOPGIREN AS NUMERIC(18,2)), "
                                  "CAST(TOPCIKAN AS NUMERIC(18,2)), CAST(DEVIR_MIKTAR AS NUMERIC(18,2)) "
                                  "FROM STOK WHERE STOKKODU = ?"),
                   {code});
    }
    // The same four figures summed from the movements.
    std::string summedTotals(const QString& code) const
    {
        return one(QStringLiteral(
                       "SELECT CAST(COALESCE(SUM(IIF(TIPI = 2, -STOKMIKTAR, STOKMIKTAR)), 0) AS NUMERIC(18,2)), "
                       "CAST(COALESCE(SUM(IIF(TIPI <> 2, STOKMIKTAR, 0)), 0) AS NUMERIC(18,2)), "
                       "CAST(COALESCE(SUM(IIF(TIPI = 2, STOKMIKTAR, 0)), 0) AS NUMERIC(18,2)), "
                       "CAST(COALESCE(SUM(IIF(TIPI = 0, STOKMIKTAR, 0)), 0) AS NUMERIC(18,2)) "
                       "FROM STOK_HAREKET WHERE STOKKODU = ? AND ISLEMTURU IS DISTINCT FROM 10"),
                   {code});
    }
    // Warehouse totals "depo=qty" per row, as stored and as summed.
    std::vector<std::string> depoTotals(const QString& code) const
    {
        return rows(QStringLiteral("SELECT DEPONO, CAST(MIKTAR AS NUMERIC(18,2)) FROM STOK_DEPO_TOPLAM "
                                   "WHERE STOKKODU = ? AND MIKTAR <> 0 ORDER BY DEPONO"),
                    {code});
    }
    std::vector<std::string> summedDepoTotals(const QString& code) const
    {
        return rows(QStringLiteral("SELECT DEPOKODU, CAST(SUM(IIF(TIPI = 2, -STOKMIKTAR, STOKMIKTAR)) AS NUMERIC(18,2)) "
                                   "FROM STOK_HAREKET WHERE STOKKODU = ? GROUP BY DEPOKODU "
                                   "HAVING SUM(IIF(TIPI = 2, -STOKMIKTAR, STOKMIKTAR)) <> 0 ORDER BY DEPOKODU"),
                    {code});
    }
    void expectTotalsAreTheSums(const QString& code) const
    {
        EXPECT_EQ(cardTotals(code), summedTotals(code));
        EXPECT_EQ(depoTotals(code), summedDepoTotals(code));
    }
};

} // namespace darvo::test
