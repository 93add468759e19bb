#pragma once
// A firm database for the dispatch-note tests: a customer and a supplier,
// and notes and lines written straight into the tables, as the forms write
// them.

#include "stock/StockFirm.h"

namespace darvo::test {

class DispatchFirm : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, SATISISKONTO, ALISISKONTO) "
                            "VALUES ('M1', 'Müşteri Bir', 0, 0)"));
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, SATISISKONTO, ALISISKONTO) "
                            "VALUES ('T1', 'Tedarikçi Bir', 0, 0)"));
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, SATISISKONTO, ALISISKONTO) "
                            "VALUES ('T2', 'Tedarikçi İki', 0, 0)"));
        // VAT group 9 at 18 %, the dollar at 32.4567 on the 2nd of March.
        exec(QStringLiteral("INSERT INTO KDVTIPLERI (KDVGRUP, KDVORAN) VALUES (9, 18)"));
        exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
        exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES (?, 1, '32.4567')"), {day(2).date()});
    }
    // A stock card at VAT group `kdv` (4 is 20 %, 9 is 18 %).
    void addStockAt(const QString& code, int kdv) const
    {
        addStock(code);
        exec(QStringLiteral("UPDATE STOK SET KDV = ? WHERE STOKKODU = ?"), {kdv, code});
    }
    // A note (TIP 2 sales, 1 purchase); returns its key.
    qint64 addNote(int tip, const QString& cari, const QString& seri, const QVariant& no, int kdvDahil = 0,
                   const QDateTime& tarih = day(2), int iade = 0) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO IRSALIYE (INDEXNO, TIP, CARIKOD, TARIH, IRSNOSOL, IRSNOSAG, "
                                         "KDVDAHIL, IADE) VALUES (0, ?, ?, ?, ?, ?, ?, ?) RETURNING INDEXNO"),
                          {tip, cari, tarih, seri, no, kdvDahil, iade});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // A line; quantity, price and discounts as decimal text. Returns its key.
    qint64 addLine(qint64 note, const QString& stok, const char* miktar, const char* fiyat, const char* isk1 = "0",
                   const char* isk2 = "0", int parabirimi = 0, const QVariant& parakur = {}, int depo = 0,
                   const QVariant& partino = {}) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO IRSALIYE_HAREKET (INDEXNO, LINEINDEX, STOKKODU, BIRIM, MIKTAR, "
                                         "FIYAT, ISK1, ISK2, PARABIRIMI, PARAKUR, DEPONO, PARTINO) "
                                         "VALUES (0, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING INDEXNO"),
                          {note, stok, QString::fromLatin1(miktar), QString::fromLatin1(fiyat),
                           QString::fromLatin1(isk1), QString::fromLatin1(isk2), parabirimi, parakur, depo, partino});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
};

} // namespace darvo::test
