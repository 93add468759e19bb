#include "invoices/StokFisAktarimi.h"

#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "db/Transaction.h"

#include <QSqlQuery>

namespace darvo::invoices {

QString aktarimSorusu()
{
    return QStringLiteral("Faturalaştırma İşlemi Yapılacak\r Devam Etmek İstediğinizden Emin misiniz?");
}

QString farkliCariMesaji()
{
    return QStringLiteral("Farklı Carilere Ait İrsaliyeleri Aynı Anda Faturalaştıramazsınız");
}

QString satirsizFisMesaji()
{
    return QStringLiteral("Siparişten Gelen Fiş Aktarılamaz");
}

QString aktarilmisFisMesaji(const QString& fisNo)
{
    return fisNo + QStringLiteral(" Nolu Stok Fişi Başka Bir Faturaya Aktarılmış. İşlem İptal Edildi.");
}

void aktarilabilirStokFisleri(Dataset& ds, const StokFisiSuzgeci& s)
{
    ds.close();
    ds.clearParams();
    ds.setReadOnly(true);
    QString kosul;
    // Purchases take entry slips, sales exit slips.
    ds.setParam(QStringLiteral("TIP"), s.faturaTipi == 1 ? 1 : 2);
    if (!s.cariKod.trimmed().isEmpty()) {
        kosul += QStringLiteral(" AND F.CARIKOD = :CARI");
        ds.setParam(QStringLiteral("CARI"), s.cariKod.trimmed());
    }
    if (s.baslangic) {
        kosul += QStringLiteral(" AND F.TARIH >= :BAS");
        ds.setParam(QStringLiteral("BAS"), QDateTime(*s.baslangic, QTime(0, 0)));
    }
    if (s.bitis) {
        kosul += QStringLiteral(" AND F.TARIH < :BIT");
        ds.setParam(QStringLiteral("BIT"), QDateTime(s.bitis->addDays(1), QTime(0, 0)));
    }
    ds.setSql(QStringLiteral("SELECT F.INDEXNO, F.FISNO, CAST(F.TARIH AS DATE) AS TARIH, F.CARIKOD, "
                             "C.ADISOYADI AS CARIAD, F.OZELKOD, F.ACIKLAMA, F.GENELTOPLAM FROM STOK_FIS F "
                             "LEFT JOIN CARI_BASLIK C ON C.CARIKOD = F.CARIKOD "
                             "WHERE F.FATURALASTIMI = 0 AND F.FATURANO IS NULL AND F.TIP = :TIP")
              + kosul + QStringLiteral(" ORDER BY F.TARIH, F.INDEXNO"));
    ds.open();
}

int stokFisleriniAktar(const QSqlDatabase& db, qint64 fatura, const QList<qint64>& fisler, UserPort& port)
{
    if (fisler.isEmpty())
        return 0;
    if (!port.ask(aktarimSorusu()))
        return 0;
    QSqlQuery f = runQuery(db, QStringLiteral("SELECT CARIKOD FROM FATURA WHERE INDEXNO = ?"), {fatura});
    if (!f.next())
        return 0;
    const QString faturaCari = f.value(0).toString();
    for (qint64 fis : fisler) {
        QSqlQuery c = runQuery(db, QStringLiteral("SELECT CARIKOD FROM STOK_FIS WHERE INDEXNO = ?"), {fis});
        if (!c.next() || c.value(0).toString() != faturaCari) {
            port.warn(QStringLiteral("Uyarı"), farkliCariMesaji());
            return 0;
        }
    }

    Transaction islem(db);
    int sira = 0;
    for (qint64 fis : fisler) {
        QSqlQuery b = runQuery(db, QStringLiteral("SELECT FISNO, (SELECT COUNT(*) FROM STOK_FIS_HAREKET L "
                                                  "WHERE L.LINEINDEX = F.INDEXNO) FROM STOK_FIS F WHERE F.INDEXNO = ?"),
                               {fis});
        b.next();
        const QString fisNo = b.value(0).toString();
        if (b.value(1).toInt() == 0) {
            port.warn(QStringLiteral("Uyarı"), satirsizFisMesaji());
            return 0; // the transaction rolls back what the earlier slips wrote
        }
        // The mark is the first write and needs the slip still uninvoiced.
        QSqlQuery isaret = runQuery(db,
                                    QStringLiteral("UPDATE STOK_FIS SET FATURALASTIMI = 1, FATURANO = ? "
                                                   "WHERE INDEXNO = ? AND FATURALASTIMI = 0 AND FATURANO IS NULL"),
                                    {fatura, fis});
        if (isaret.numRowsAffected() != 1) {
            port.warn(QStringLiteral("Uyarı"), aktarilmisFisMesaji(fisNo));
            return 0;
        }
        if (sira++ < 3)
            runQuery(db,
                     QStringLiteral("UPDATE FATURA SET ACIKLAMA = IIF(COALESCE(TRIM(ACIKLAMA), '') = '', "
                                    "'STK FIS ' || CAST(? AS VARCHAR(10)), "
                                    "SUBSTRING(ACIKLAMA || ' STK FIS ' || CAST(? AS VARCHAR(10)) FROM 1 FOR 40)) "
                                    "WHERE INDEXNO = ?"),
                     {fisNo, fisNo, fatura});
        runQuery(db,
                 QStringLiteral("INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, BIRIM, FIYAT, MIKTAR, ISK1, ISK2, "
                                "DEPONO, STOK_FISNO, PARABIRIMI, PARAKUR, ACIKLAMA) "
                                "SELECT ?, L.STOKKODU, L.BIRIM, L.FIYAT, L.MIKTAR, L.ISK1, L.ISK2, L.DEPONO, ?, "
                                "L.PARABIRIMI, L.PARAKUR, L.ACIKLAMA FROM STOK_FIS_HAREKET L "
                                "WHERE L.LINEINDEX = ? ORDER BY L.INDEXNO"),
                 {fatura, fis, fis});
    }
    islem.commit();
    return sira;
}

} // namespace darvo::invoices
