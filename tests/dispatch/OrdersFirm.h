#pragma once
// A firm database for the order tests: the dispatch notes' firm (a customer
// M1, suppliers T1 and T2, VAT group 9 at 18 %, the dollar (currency 1) at
// 32.4567 on the 2nd of March) with stocks S18 (18 %) and S20 (20 %), each
// in pieces (unit 0) with boxes of 12 (unit 4) and a third unit of 2.5
// (unit 5); orders, their lines and the documents that deliver them written
// straight into the tables, as the forms and transfers write them.

#include "DispatchFirm.h"

namespace darvo::test {

class OrdersFirm : public DispatchFirm {
protected:
    void SetUp() override
    {
        DispatchFirm::SetUp();
        addStockAt(QStringLiteral("S18"), 9);
        addStockAt(QStringLiteral("S20"), 4);
    }
    // An order (TIP 2 sales, 1 purchase) of the 2nd of March unless told;
    // returns its key.
    qint64 addOrder(int tip, const QString& cari, const QString& seri, qint64 no, int kdv = 1,
                    const QDateTime& tarih = day(2), const char* duzeltme = "0") const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO SIPARIS_FIS (TIP, CARIKOD, TARIH, SIPNOSOL, SIPNOSAG, KDV, "
                                         "DUZLEME_ISKONTO) VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING INDEXNO"),
                          {tip, cari, tarih, seri, no, kdv, QString::fromLatin1(duzeltme)});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    struct OrderLine {
        const char* stok = "S18";
        const char* miktar = "1";
        const char* fiyat = "0";
        const char* isk1 = "0";
        const char* isk2 = "0";
        const char* masraf = "0";
        int birim = 0;
        int parabirimi = 0;
        QVariant parakur{};
    };
    // An order line; quantities, prices and percents as decimal text.
    // Returns its key.
    qint64 addOrderLine(qint64 order, const OrderLine& l) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO SIPARIS_FIS_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, "
                                         "ISK1, ISK2, MASRAF, PARABIRIMI, PARAKUR, DEPONO) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0) RETURNING INDEXNO"),
                          {order, QString::fromLatin1(l.stok), l.birim, QString::fromLatin1(l.miktar),
                           QString::fromLatin1(l.fiyat), QString::fromLatin1(l.isk1), QString::fromLatin1(l.isk2),
                           QString::fromLatin1(l.masraf), l.parabirimi, l.parakur});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // An invoice (TIP 2 sales, 1 purchase); returns its key.
    qint64 addInvoice(int tip, const QString& cari, const QString& seri, qint64 no,
                      const QDateTime& tarih = day(2)) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO FATURA (TIP, CARIKOD, TARIH, FATNOSOL, FATNOSAG, ODEMETARIHI) "
                                         "VALUES (?, ?, ?, ?, ?, ?) RETURNING INDEXNO"),
                          {tip, cari, tarih, seri, no, tarih});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // An entry (1) or exit (2) stock slip; returns its key.
    qint64 addSlip(int tip, const QString& cari, const QString& seri, qint64 no,
                   const QDateTime& tarih = day(2)) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO STOK_FIS (TIP, CARIKOD, TARIH, FISSOL, FISSAG) "
                                         "VALUES (?, ?, ?, ?, ?) RETURNING INDEXNO"),
                          {tip, cari, tarih, seri, no});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // A line of an invoice (FATURA_HAREKET), stock slip (STOK_FIS_HAREKET)
    // or dispatch note (IRSALIYE_HAREKET) delivering the order line `sip`;
    // returns its key.
    qint64 addDelivery(const QString& table, qint64 document, const QString& stok, const char* miktar,
                       const QVariant& sip, int birim = 0) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO %1 (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO, "
                                         "PARABIRIMI, SIP_NO) VALUES (?, ?, ?, ?, 10, 0, 0, ?) RETURNING INDEXNO")
                              .arg(table),
                          {document, stok, birim, QString::fromLatin1(miktar), sip});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // ONAY of the order line and DURUM of its order, "ONAY|DURUM".
    std::string delivered(qint64 line) const
    {
        return one(QStringLiteral("SELECT CAST(L.ONAY AS NUMERIC(18,2)), H.DURUM FROM SIPARIS_FIS_HAREKET L "
                                  "JOIN SIPARIS_FIS H ON H.INDEXNO = L.LINEINDEX WHERE L.INDEXNO = ?"),
                   {line});
    }
};

} // namespace darvo::test
