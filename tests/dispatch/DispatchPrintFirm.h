#pragma once
// A firm with stock, accounts and dispatch notes written through SQL, for
// the tests of the notes' prints, finders and reports. Figures the tests
// compare with are read back from the stored rows.
#include "stock/StockFirm.h"

#include "report/ValueFormat.h"

#include <QDateTime>
#include <QSqlQuery>

namespace darvo::test {

class DispatchPrintFirm : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, ADISOYADI, "
                            "FIRMAUNVANI1, VERGIDAIRESI, HANGIADRES) "
                            "VALUES ('120.01.001', 'Çağdaş Kırtasiye', 'Çağdaş "
                            "Kırtasiye ve Büro Malzemeleri Ltd.', "
                            "'Kadıköy', 1)"));
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, ADISOYADI, FIRMAUNVANI1) "
                            "VALUES ('320.01.001', 'Işık Toptan', 'Işık Toptan Gıda')"));
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, ADISOYADI, FIRMAUNVANI1) "
                            "VALUES ('120.02.001', 'Öz Market', 'Öz Market')"));
        for (int i = 1; i <= 7; ++i) {
            const QString kod = QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0'));
            addStock(kod);
            move(kod, 1, "1000");
        }
        exec(QStringLiteral("UPDATE STOK SET STOKAD = 'Şeffaf Dosya şık' WHERE STOKKODU = 'S02'"));
    }

    struct Not {
        int tip = 2;
        QString cari = QStringLiteral("120.01.001");
        QString seri = QStringLiteral("A");
        qint64 no = 1;
        QString tarih = QStringLiteral("2026-03-10T09:30:00");
        QVariant ozelKod;
        QVariant merkez;
        int iade = 0;
    };
    // A note header; its totals are the database's.
    qint64 irsaliye(const Not& n) const
    {
        if (!n.ozelKod.isNull())
            exec(QStringLiteral("UPDATE OR INSERT INTO IRSALIYE_OZELKOD (OZELKOD) "
                                "VALUES (?) MATCHING (OZELKOD)"),
                 {n.ozelKod});
        // A purchase note's number is its supplier's: unique per supplier.
        QSqlQuery q = run(QStringLiteral("INSERT INTO IRSALIYE (INDEXNO, TIP, CARIKOD, NUMARA_CARIKOD, TARIH, "
                                         "IRSNOSOL, IRSNOSAG, IRSNO, OZELKOD, S_MERKEZI, IADE) "
                                         "VALUES (GEN_ID(IRSALIYE, 1), ?, ?, COALESCE(CAST(? AS VARCHAR(17)), ''), ?, ?, ?, ?, ?, ?, ?) "
                                         "RETURNING INDEXNO"),
                          {n.tip, n.cari, n.tip == 1 ? QVariant(n.cari) : QVariant(), QDateTime::fromString(n.tarih, Qt::ISODate),
                           n.seri, n.no, n.seri + QString::number(n.no), n.ozelKod, n.merkez, n.iade});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // A line; quantity and price as decimal text. Returns its key.
    qint64 satir(qint64 irs, const QString& stok, const char* miktar, const char* fiyat, int birim = 0) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO IRSALIYE_HAREKET (INDEXNO, LINEINDEX, "
                                         "STOKKODU, BIRIM, MIKTAR, "
                                         "FIYAT, TOPLAMFIYAT, DEPONO, PARABIRIMI) "
                                         "VALUES (GEN_ID(IRSALIYE_HAREKET, 1), ?, ?, ?, ?, ?, "
                                         "CAST(CAST(? AS NUMERIC(18,4)) * CAST(? AS "
                                         "NUMERIC(18,6)) AS NUMERIC(18,2)), "
                                         "0, 0) RETURNING INDEXNO"),
                          {irs, stok, birim, QString::fromLatin1(miktar), QString::fromLatin1(fiyat),
                           QString::fromLatin1(miktar), QString::fromLatin1(fiyat)});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // A stored amount (the first column of `sql`) as the prints write it.
    QString tutar(const QString& sql, const QVariantList& values = {}) const
    {
        const QVariant v = scalar(sql, values);
        return report::formatNumber(v.isNull() ? Decimal() : report::toDecimal(v), QStringLiteral(",0.00"));
    }
};

} // namespace darvo::test
