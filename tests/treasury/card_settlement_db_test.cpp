// The database side of the card settlement slips: what a line does to its
// card item, the bank and expense movements and the totals (checked by hand
// on small slips, and after every change against what the lines say, worked
// out here), the refusals that keep a wrong line out, and the numbering of
// the slips by two workstations at once.

#include "CardSettlementFirm.h"

#include "db/Connection.h"
#include "db/Decimal.h"
#include "db/Errors.h"
#include "db/Transaction.h"
#include "support/LedgerChecks.h"

#include <QSqlQuery>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace darvo::test {
namespace {

class CardSettlementDbTest : public CardSettlementFirm {
protected:
    // A slip as the form saves it, with the number it proposed; returns the
    // number the database gave.
    qint64 slip(int kind, const QString& bank, const QDate& date = QDate(2026, 3, 10), const QSqlDatabase* db = nullptr,
                qint64 typed = 1) const
    {
        QSqlQuery q = runQuery(db ? *db : m_db,
                               QStringLiteral("INSERT INTO BANKA_VISA_ISLEMLERI (DOSYANO, TARIH, BANKAKOD, ACIKLAMA, "
                                              "BORDROTIPI) VALUES (?, ?, ?, 'FİŞ NOTU', ?) RETURNING DOSYANO"),
                               {typed, QDateTime(date, QTime(0, 0)), bank, kind});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // A line naming an item, with the rate the form proposed; returns its key.
    qint64 line(qint64 slipNo, const QString& portfolio, const char* rate = "0", const QSqlDatabase* db = nullptr) const
    {
        QSqlQuery q = runQuery(db ? *db : m_db,
                               QStringLiteral("INSERT INTO BANKA_VISA_ISLEMLERI_H (DOSYANO, ISLEMTIPI, PORTFOYNO, "
                                              "KOMISYON) VALUES (?, 1, ?, ?) RETURNING INDEXNO"),
                               {slipNo, portfolio, QString::fromLatin1(rate)});
        return q.next() ? q.value(0).toLongLong() : -1;
    }

    std::string insertFailure(qint64 slipNo, const QString& portfolio, const QSqlDatabase* db = nullptr) const
    {
        try {
            line(slipNo, portfolio, "0", db);
        } catch (const DatabaseError& e) {
            return e.message().toStdString();
        }
        return {};
    }

    // Every movement and item state the settlements can have made, one text each.
    std::vector<std::string> actual() const
    {
        std::vector<std::string> out;
        auto add = [&](const QString& sql) {
            for (auto& r : rows(sql))
                out.push_back(r);
        };
        add(QStringLiteral("SELECT 'BANKA', ISLEMKODU, ISLEMNO, BANKAKODU, TIPI, DOSYANO, BORC, ALACAK, "
                           "CAST(CAST(TARIHSAAT AS DATE) AS VARCHAR(10)) FROM BANKA_HAREKET WHERE ISLEMKODU IN (3, 7)"));
        add(QStringLiteral("SELECT 'GIDER', ISLEMKODU, ISLEMNO, GIDERKODU, TUTAR, DOSYANO, "
                           "CAST(CAST(TARIH AS DATE) AS VARCHAR(10)) FROM GIDER_HAREKET WHERE ISLEMKODU = 5"));
        for (int kind : {1, 2})
            add(QStringLiteral("SELECT '%1', PORTFOYNO, DURUMU, COALESCE(CAST(%2 AS VARCHAR(10)), '-') FROM %1")
                    .arg(QLatin1String(items(kind)), QLatin1String(settled(kind))));
        add(QStringLiteral("SELECT 'FIS', DOSYANO, TOPLAMTUTAR FROM BANKA_VISA_ISLEMLERI"));
        std::sort(out.begin(), out.end());
        return out;
    }

    // The same, worked out here from the slips and lines alone.
    std::vector<std::string> expected() const
    {
        std::vector<std::string> out;
        std::map<std::pair<int, std::string>, std::string> itemState;
        for (int kind : {1, 2})
            for (auto& r : rows(QStringLiteral("SELECT PORTFOYNO FROM %1").arg(QLatin1String(items(kind)))))
                itemState[{kind, r}] = "0|-";
        std::map<qint64, Decimal> totals;
        for (auto& r : rows(QStringLiteral("SELECT DOSYANO FROM BANKA_VISA_ISLEMLERI")))
            totals[std::stoll(r)] = Decimal();
        QSqlQuery q = run(QStringLiteral(
            "SELECT L.INDEXNO, H.DOSYANO, H.BORDROTIPI, H.BANKAKOD, CAST(CAST(H.TARIH AS DATE) AS VARCHAR(10)), "
            "L.PORTFOYNO, CAST(L.TUTAR AS VARCHAR(30)), CAST(L.KOMISYON AS VARCHAR(30)), "
            "CAST(CAST(L.VADE AS DATE) AS VARCHAR(10)) "
            "FROM BANKA_VISA_ISLEMLERI_H L JOIN BANKA_VISA_ISLEMLERI H ON H.DOSYANO = L.DOSYANO"));
        while (q.next()) {
            const std::string key = q.value(0).toString().toStdString();
            const std::string no = q.value(1).toString().toStdString();
            const int kind = q.value(2).toInt();
            const std::string bank = q.value(3).toString().trimmed().toStdString();
            const std::string day = q.value(4).toString().toStdString();
            const Decimal amount = *Decimal::parse(q.value(6).toString());
            const Decimal commission = (amount * *Decimal::parse(q.value(7).toString())).divide(Decimal(100), 2);
            const std::string a = amount.toString(2).toStdString(), c = commission.toString(2).toStdString();
            out.push_back("BANKA|3|" + key + "|" + bank + "|" + std::to_string(kind) + "|" + no + "|"
                          + (kind == 1 ? a + "|0.00|" : "0.00|" + a + "|") + day);
            if (commission > Decimal()) {
                out.push_back("BANKA|7|-" + key + "|" + bank + "|2|" + no + "|0.00|" + c + "|" + day);
                out.push_back("GIDER|5|" + key + "|G1|" + c + "|" + no + "|" + day);
            }
            itemState[{kind, q.value(5).toString().trimmed().toStdString()}] =
                std::string(day >= q.value(8).toString().toStdString() ? "1|" : "2|") + day;
            totals[std::stoll(no)] += amount;
        }
        for (auto& [k, state] : itemState)
            out.push_back(std::string(items(k.first)) + "|" + k.second + "|" + state);
        for (auto& [no, total] : totals)
            out.push_back("FIS|" + std::to_string(no) + "|" + total.toString(2).toStdString());
        std::sort(out.begin(), out.end());
        return out;
    }

    void expectConsistent(const char* when) const
    {
        SCOPED_TRACE(when);
        EXPECT_EQ(actual(), expected());
        EXPECT_EQ(totalsAgainstMovements(m_db), QStringList());
    }

    std::string bankTotals(const char* bank) const
    {
        return one(QStringLiteral("SELECT TOPLAMBORC, TOPLAMALACAK, BAKIYE FROM BANKA WHERE BANKAKODU = ?"),
                   {QString::fromLatin1(bank)});
    }
};

TEST_F(CardSettlementDbTest, ReceiptSlipSettlesItemsAndPostsAmountsAndCommission)
{
    const qint64 no = slip(1, QStringLiteral("V1"));
    const QString n = QString::number(no);
    const qint64 before = line(no, QStringLiteral("11"));
    const qint64 onDay = line(no, QStringLiteral("12"));
    const qint64 notDue = line(no, QStringLiteral("13"), "2.5");
    // Due before and on the slip's date: collected (1); not yet due: early (2).
    EXPECT_EQ(rows(QStringLiteral("SELECT PORTFOYNO, DURUMU, TAHSILTARIHI FROM BANKA_VISA WHERE BANKAKODU = 'V1' "
                                  "ORDER BY PORTFOYNO")),
              (std::vector<std::string>{"11|1|2026-03-10", "12|1|2026-03-10", "13|2|2026-03-10"}));
    // 1,234.56 x 2.5 % = 30.864 -> 30.86, out of the account and onto G1.
    EXPECT_EQ(rows(QStringLiteral("SELECT ISLEMKODU, ISLEMNO, TIPI, DOSYANO, BORC, ALACAK FROM BANKA_HAREKET "
                                  "WHERE BANKAKODU = 'V1' ORDER BY ISLEMKODU, ABS(ISLEMNO)")),
              (std::vector<std::string>{
                  "3|" + std::to_string(before) + "|1|" + n.toStdString() + "|100.00|0.00",
                  "3|" + std::to_string(onDay) + "|1|" + n.toStdString() + "|250.50|0.00",
                  "3|" + std::to_string(notDue) + "|1|" + n.toStdString() + "|1234.56|0.00",
                  "7|-" + std::to_string(notDue) + "|2|" + n.toStdString() + "|0.00|30.86"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT ISLEMNO, GIDERKODU, TUTAR, DOSYANO FROM GIDER_HAREKET WHERE ISLEMKODU = 5")),
              (std::vector<std::string>{std::to_string(notDue) + "|G1|30.86|" + n.toStdString()}));
    EXPECT_EQ(bankTotals("V1"), "1585.06|30.86|1554.20");
    EXPECT_EQ(one(QStringLiteral("SELECT TOPLAMTUTAR FROM GIDER_BASLIK WHERE GIDERKODU = 'G1'")), "30.86");
    EXPECT_EQ(one(QStringLiteral("SELECT TOPLAMTUTAR FROM BANKA_VISA_ISLEMLERI WHERE DOSYANO = ?"), {no}), "1585.06");
    // The line carries the item's amount, due date and description.
    EXPECT_EQ(one(QStringLiteral("SELECT ISLEMTIPI, TUTAR, CAST(VADE AS DATE), ACIKLAMA, KOMISYONTUTARI "
                                 "FROM BANKA_VISA_ISLEMLERI_H WHERE INDEXNO = ?"),
                  {notDue}),
              "1|1234.56|2026-04-10|Kart 13|30.86");
    expectConsistent("three lines");
}

TEST_F(CardSettlementDbTest, CompanyCardSlipPaysChargesOutOfTheAccount)
{
    const qint64 no = slip(2, QStringLiteral("F1"));
    line(no, QStringLiteral("31"));
    const qint64 early = line(no, QStringLiteral("32"), "1.5");
    EXPECT_EQ(rows(QStringLiteral("SELECT PORTFOYNO, DURUMU, ODEMETARIHI FROM BANKA_FIRMA_VISA ORDER BY PORTFOYNO")),
              (std::vector<std::string>{"31|1|2026-03-10", "32|2|2026-03-10"}));
    // 500.00 + 200.00 out as card payments, 200.00 x 1.5 % = 3.00 commission.
    EXPECT_EQ(bankTotals("F1"), "0.00|703.00|-703.00");
    EXPECT_EQ(rows(QStringLiteral("SELECT ISLEMNO, TUTAR FROM GIDER_HAREKET WHERE ISLEMKODU = 5")),
              (std::vector<std::string>{std::to_string(early) + "|3.00"}));
    EXPECT_EQ(one(QStringLiteral("SELECT TOPLAMTUTAR FROM BANKA_VISA_ISLEMLERI WHERE DOSYANO = ?"), {no}), "700.00");
    // The receipts table is untouched by a company-card slip naming the same numbers.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BANKA_VISA WHERE DURUMU <> 0")), "0");
    expectConsistent("company card");
}

TEST_F(CardSettlementDbTest, CommissionIsRoundedOnceHalfAwayFromZero)
{
    // amount, rate, commission (worked by hand from the exact product)
    const struct {
        const char* amount;
        const char* rate;
        const char* commission;
    } cases[] = {
        {"1234.56", "2.5", "30.86"},  // 30.864
        {"0.50", "1", "0.01"},        // 0.005: the half goes up
        {"0.99", "0.5", "0.00"},      // 0.00495: once, not 0.005 and then 0.01
        {"333.33", "0.0015", "0.00"}, // 0.004999...
        {"-20.10", "2.5", "-0.50"},   // a refund: -0.5025, away from zero
    };
    const qint64 no = slip(1, QStringLiteral("V1"));
    qint64 portfolio = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        item(1, ++portfolio, "V1", c.amount, QDate(2026, 4, 1), c.rate);
        const qint64 key = line(no, QString::number(portfolio), c.rate);
        EXPECT_EQ(one(QStringLiteral("SELECT KOMISYONTUTARI FROM BANKA_VISA_ISLEMLERI_H WHERE INDEXNO = ?"), {key}),
                  c.commission);
    }
    // A negative commission books nothing (commission only above 0); the rest do.
    expectConsistent("rounding");
}

TEST_F(CardSettlementDbTest, ChangesAndDeletionsGiveItemsAndBalancesBack)
{
    const qint64 no = slip(1, QStringLiteral("V1"));
    line(no, QStringLiteral("11"));
    const qint64 l12 = line(no, QStringLiteral("12"));
    const qint64 l13 = line(no, QStringLiteral("13"), "2.5");
    const qint64 company = slip(2, QStringLiteral("F1"));
    line(company, QStringLiteral("32"), "1.5");
    expectConsistent("saved");

    exec(QStringLiteral("UPDATE BANKA_VISA_ISLEMLERI_H SET KOMISYON = 1 WHERE INDEXNO = ?"), {l13});
    EXPECT_EQ(bankTotals("V1"), "1585.06|12.35|1572.71"); // 12.3456 -> 12.35
    expectConsistent("rate changed");
    exec(QStringLiteral("UPDATE BANKA_VISA_ISLEMLERI_H SET KOMISYON = 0 WHERE INDEXNO = ?"), {l13});
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BANKA_HAREKET WHERE ISLEMKODU = 7 AND BANKAKODU = 'V1'")), "0");
    expectConsistent("no commission");

    // A line naming another item gives the first back.
    item(1, 14, "V1", "10.00", QDate(2026, 3, 20), "0");
    exec(QStringLiteral("UPDATE BANKA_VISA_ISLEMLERI_H SET PORTFOYNO = '14' WHERE INDEXNO = ?"), {l12});
    EXPECT_EQ(one(QStringLiteral("SELECT DURUMU, TAHSILTARIHI FROM BANKA_VISA WHERE PORTFOYNO = 12")), "0|<null>");
    expectConsistent("other item");

    // A new date decides again: 12 March is before item 14's due date,
    // after item 11's; the movements move with it.
    exec(QStringLiteral("UPDATE BANKA_VISA_ISLEMLERI SET TARIH = '2026-03-12' WHERE DOSYANO = ?"), {no});
    EXPECT_EQ(one(QStringLiteral("SELECT DURUMU, TAHSILTARIHI FROM BANKA_VISA WHERE PORTFOYNO = 14")), "2|2026-03-12");
    expectConsistent("date changed");

    exec(QStringLiteral("DELETE FROM BANKA_VISA_ISLEMLERI_H WHERE INDEXNO = ?"), {l13});
    EXPECT_EQ(one(QStringLiteral("SELECT DURUMU, TAHSILTARIHI FROM BANKA_VISA WHERE PORTFOYNO = 13")), "0|<null>");
    expectConsistent("line deleted");

    exec(QStringLiteral("DELETE FROM BANKA_VISA_ISLEMLERI WHERE DOSYANO = ?"), {no});
    exec(QStringLiteral("DELETE FROM BANKA_VISA_ISLEMLERI WHERE DOSYANO = ?"), {company});
    EXPECT_EQ(bankTotals("V1"), "0.00|0.00|0.00");
    EXPECT_EQ(bankTotals("F1"), "0.00|0.00|0.00");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BANKA_VISA WHERE DURUMU <> 0 OR TAHSILTARIHI IS NOT NULL")), "0");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BANKA_FIRMA_VISA WHERE DURUMU <> 0 OR ODEMETARIHI IS NOT NULL")),
              "0");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM GIDER_HAREKET")), "0");
    expectConsistent("slips deleted");
}

TEST_F(CardSettlementDbTest, WrongItemsAndAccountsAreRefusedAndLeaveNothing)
{
    const qint64 first = slip(1, QStringLiteral("V1"));
    line(first, QStringLiteral("11"));
    const qint64 no = slip(1, QStringLiteral("V1"));
    const std::vector<std::string> before = actual();
    const struct {
        const char* portfolio;
        const char* message;
    } cases[] = {
        {"11", "Artık Beklemede Değil"},      // settled by the other slip
        {"21", "Fişin Bankasına Ait Değil"},  // on V2
        {"31", "Visa Kaydı Bulunamadı"},      // a company-card charge, not a receipt
        {"999", "Visa Kaydı Bulunamadı"},
        {"1x", "Visa Kaydı Bulunamadı"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.portfolio);
        EXPECT_NE(insertFailure(no, QString::fromLatin1(c.portfolio)).find(c.message), std::string::npos);
    }
    // A line of the same slip cannot name its own item twice either.
    line(no, QStringLiteral("12"));
    EXPECT_NE(insertFailure(no, QStringLiteral("12")).find("Artık Beklemede Değil"), std::string::npos);
    exec(QStringLiteral("DELETE FROM BANKA_VISA_ISLEMLERI_H WHERE DOSYANO = ?"), {no});
    EXPECT_EQ(actual(), before);

    // The account must be of the slip's kind, and stays once lines exist.
    EXPECT_NE(failure(QStringLiteral("INSERT INTO BANKA_VISA_ISLEMLERI (TARIH, BANKAKOD, BORDROTIPI) "
                                     "VALUES ('2026-03-10', 'F1', 1)"))
                  .find("Fiş Türüne Uygun Değil"),
              std::string::npos);
    EXPECT_NE(failure(QStringLiteral("INSERT INTO BANKA_VISA_ISLEMLERI (TARIH, BANKAKOD, BORDROTIPI) "
                                     "VALUES ('2026-03-10', 'D1', 2)"))
                  .find("Fiş Türüne Uygun Değil"),
              std::string::npos);
    EXPECT_NE(failure(QStringLiteral("UPDATE BANKA_VISA_ISLEMLERI SET BANKAKOD = 'V2' WHERE DOSYANO = ?"), {first})
                  .find("Bankası Değiştirilemez"),
              std::string::npos);
    // A rate outside 0..100, and a commission on an account with no
    // expense card to book it to.
    EXPECT_NE(failure(QStringLiteral("UPDATE BANKA_VISA_ISLEMLERI_H SET KOMISYON = -1 WHERE DOSYANO = ?"), {first})
                  .find("Komisyon Oranı Geçersiz"),
              std::string::npos);
    exec(QStringLiteral("UPDATE BANKA SET KOMISYON_GIDER_KODU = NULL WHERE BANKAKODU = 'F1'"));
    const qint64 company = slip(2, QStringLiteral("F1"));
    EXPECT_NE(failure(QStringLiteral("INSERT INTO BANKA_VISA_ISLEMLERI_H (DOSYANO, PORTFOYNO, KOMISYON) "
                                     "VALUES (?, '32', 1.5)"),
                      {company})
                  .find("Gider Kodu Boş"),
              std::string::npos);
    EXPECT_EQ(one(QStringLiteral("SELECT DURUMU FROM BANKA_FIRMA_VISA WHERE PORTFOYNO = 32")), "0");
    // A settled item stays with its account slip: the slip that made it
    // cannot take it back.
    EXPECT_NE(failure(QStringLiteral("EXECUTE PROCEDURE BANKA_VISA_GERI (1, 11)")), std::string());
    expectConsistent("refusals");
}

TEST_F(CardSettlementDbTest, ItemSettledMeanwhileByASecondConnectionIsRefused)
{
    ConnectionParams cp;
    cp.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    const QString second = m_name + QStringLiteral("-b");
    QSqlDatabase db2 = Connection::open(second, cp);
    const qint64 a = slip(1, QStringLiteral("V1"));
    const qint64 b = slip(1, QStringLiteral("V1"));
    const qint64 earlier = line(b, QStringLiteral("12"));
    {
        Transaction t(m_db);
        line(a, QStringLiteral("11"));
        // Listed by both, saved by the first, not yet committed: the second
        // workstation's line is refused in Turkish, and again once committed.
        EXPECT_NE(insertFailure(b, QStringLiteral("11"), &db2).find("Artık Beklemede Değil"), std::string::npos);
        t.commit();
    }
    EXPECT_NE(insertFailure(b, QStringLiteral("11"), &db2).find("Artık Beklemede Değil"), std::string::npos);
    // The second slip keeps its earlier line and nothing of the refused one.
    EXPECT_EQ(rows(QStringLiteral("SELECT INDEXNO FROM BANKA_VISA_ISLEMLERI_H WHERE DOSYANO = ?"), {b}),
              std::vector<std::string>{std::to_string(earlier)});
    EXPECT_EQ(one(QStringLiteral("SELECT TOPLAMTUTAR FROM BANKA_VISA_ISLEMLERI WHERE DOSYANO = ?"), {b}), "250.50");
    expectConsistent("one settlement");
    db2 = QSqlDatabase();
    Connection::close(second);
}

TEST_F(CardSettlementDbTest, NumbersAreTheLargestPlusOneAtSaveOverBothKinds)
{
    ConnectionParams cp;
    cp.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    const QString second = m_name + QStringLiteral("-b");
    QSqlDatabase db2 = Connection::open(second, cp);
    const qint64 proposed = scalar(QStringLiteral("SELECT COALESCE(MAX(DOSYANO), 0) + 1 FROM BANKA_VISA_ISLEMLERI"))
                                .toLongLong();
    // A save rolled back takes no number.
    {
        Transaction t(m_db);
        EXPECT_EQ(slip(1, QStringLiteral("V1"), QDate(2026, 3, 10), nullptr, proposed), proposed);
    }
    // Both workstations propose the same number; the second saves after the
    // first and takes the next.
    const qint64 x = slip(1, QStringLiteral("V1"), QDate(2026, 3, 10), nullptr, proposed);
    const qint64 y = slip(2, QStringLiteral("F1"), QDate(2026, 3, 10), &db2, proposed);
    EXPECT_EQ(x, proposed);
    EXPECT_EQ(y, proposed + 1);
    // A typed number, ahead or behind, is replaced by the next one.
    EXPECT_EQ(slip(1, QStringLiteral("V1"), QDate(2026, 3, 10), nullptr, 9999), proposed + 2);
    EXPECT_EQ(slip(2, QStringLiteral("F1"), QDate(2026, 3, 10), nullptr, x), proposed + 3);
    EXPECT_NE(failure(QStringLiteral("UPDATE BANKA_VISA_ISLEMLERI SET DOSYANO = 5000 WHERE DOSYANO = ?"), {x}),
              std::string());
    db2 = QSqlDatabase();
    Connection::close(second);
}

} // namespace
} // namespace darvo::test
