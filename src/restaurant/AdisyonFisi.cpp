/*
 * Stores and fetches the bills the bill window works on, one SQL statement per call. A key found
 * by number, as the newest or as a neighbour leads to adisyonBasligi for the header and
 * adisyonSatirlariniAc for the lines, with 0 standing for no bill. The functions that open a
 * Dataset leave it open and read-only for the caller; nothing is kept here between calls.
 */
#include "restaurant/AdisyonFisi.h"

#include "db/Connection.h"
#include "restaurant/Adisyon.h"
#include "restaurant/MenuUrunleri.h"

#include <QSqlQuery>
#include <QVariant>

namespace darvo::restaurant {

std::optional<AdisyonBasligi> adisyonBasligi(const QSqlDatabase& db, qint64 fisKey)
{
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT INDEXNO, FIS_NO, FIS_SOL, FIS_SAG, TARIH, TUTAR, ACIKLAMA, "
                                          "ODEME_TIPI, ISKONTO FROM ADISYON_FIS WHERE INDEXNO = ?"),
                           {fisKey});
    if (!q.next())
        return std::nullopt;
    AdisyonBasligi b;
    b.key = q.value(0).toLongLong();
    b.fisNo = q.value(1).toString().trimmed();
    b.seri = q.value(2).toString().trimmed();
    b.numara = q.value(3).toInt();
    b.tarih = q.value(4).toDateTime();
    b.tutar = Decimal::fromVariant(q.value(5));
    b.aciklama = q.value(6).toString();
    b.odemeTipi = q.value(7).toInt();
    b.iskonto = q.value(8).toInt();
    return b;
}

qint64 fisNoAnahtari(const QSqlDatabase& db, const QString& fisNo)
{
    // Should several bills carry the number, the descending key order picks the one entered last.
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT FIRST 1 INDEXNO FROM ADISYON_FIS WHERE FIS_NO = CAST(? AS "
                                          "VARCHAR(10)) ORDER BY INDEXNO DESC"),
                           {fisNo.trimmed()});
    return q.next() ? q.value(0).toLongLong() : 0;
}

qint64 sonAdisyon(const QSqlDatabase& db)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT MAX(INDEXNO) FROM ADISYON_FIS"));
    // MAX over an empty table still gives one row, holding NULL; toLongLong turns that into the 0
    // that means no bill.
    return q.next() ? q.value(0).toLongLong() : 0;
}

qint64 komsuAdisyon(const QSqlDatabase& db, qint64 fisKey, bool sonraki)
{
    // Keys may have gaps where bills were deleted: with 3, 7 and 9 stored, the one after 7 is 9
    // and the one before it 3. Past 9 the aggregate is NULL and reads as 0. The bill fisKey itself
    // need not exist any more.
    QSqlQuery q = runQuery(db,
                           sonraki ? QStringLiteral("SELECT MIN(INDEXNO) FROM ADISYON_FIS WHERE INDEXNO > ?")
                                   : QStringLiteral("SELECT MAX(INDEXNO) FROM ADISYON_FIS WHERE INDEXNO < ?"),
                           {fisKey});
    return q.next() ? q.value(0).toLongLong() : 0;
}

void baslikYaz(const QSqlDatabase& db, qint64 fisKey, const QDateTime& tarih, const QString& aciklama,
               int odemeTipi)
{
    QSqlQuery q = runQuery(db,
                           QStringLiteral("UPDATE ADISYON_FIS SET TARIH = ?, ACIKLAMA = ?, ODEME_TIPI = ? "
                                          "WHERE INDEXNO = ?"),
                           {tarih, aciklama, odemeTipi, fisKey});
    // An UPDATE that matches no row is no database error, so the row count is the one sign that
    // the bill is gone.
    if (q.numRowsAffected() == 0)
        throw AdisyonHatasi(QStringLiteral("Kayıt Bulunamadı"));
}

void adisyonSatirlariniAc(Dataset& ds, qint64 fisKey)
{
    // The same Dataset may come back for another bill, so the old rows and parameters go before
    // the new text is set. The LEFT JOIN keeps a line whose menu item no longer exists, with a
    // NULL name.
    ds.close();
    ds.clearParams();
    ds.setReadOnly(true);
    ds.setSql(QStringLiteral("SELECT A.INDEXNO, A.STOK, S.STOK_ADI, A.MIKTAR, A.FIYAT, A.TOPLAMFIYAT "
                             "FROM ADISYON_FIS_AYRINTI A LEFT JOIN ADISYON_STOK S ON S.STOKKODU = A.STOK "
                             "WHERE A.LINEINDEX = :FIS ORDER BY A.INDEXNO"));
    ds.setParam(QStringLiteral("FIS"), fisKey);
    ds.open();
}

void menuyuAc(Dataset& ds, const SqlKosulu& kosul)
{
    ds.close();
    ds.clearParams();
    ds.setReadOnly(true);
    ds.setSql(menuSorgusu(kosul));
    // The condition enters twice, as text through menuSorgusu and as values here; both must come
    // from the same kosul, or placeholders and values no longer match.
    kosul.bagla(ds);
    ds.open();
}

QList<QPair<int, QString>> odemeTipleri(const QSqlDatabase& db)
{
    QList<QPair<int, QString>> t;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT TIP, ADI FROM ADISYON_ODEME_TIPLERI ORDER BY TIP"));
    while (q.next())
        t.append({q.value(0).toInt(), q.value(1).toString()});
    return t;
}

} // namespace darvo::restaurant
