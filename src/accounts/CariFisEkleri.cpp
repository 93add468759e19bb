/*
 * Writes slips and their lines through two stored procedures; fisAc comes first, because the key
 * it returns is what the lines carry as lineIndex.
 */
#include "accounts/CariFisEkleri.h"

#include "db/Connection.h"

#include <QSqlQuery>

namespace darvo::accounts {

qint64 fisAc(const QSqlDatabase& db, const EklenenFis& fis)
{
    QSqlQuery q = runQuery(db, QStringLiteral("EXECUTE PROCEDURE CARI_BORDRO_AC (?, ?, ?, ?, CURRENT_DATE, ?, ?, ?, ?)"),
                           {fis.bordroTipi, fis.bornoSol, fis.bornoSag, fis.cariKod, fis.aciklama, fis.resmi,
                            fis.sMerkezi, fis.olusturan});
    // Gives 0 when the procedure returns no row.
    return q.next() ? q.value(0).toLongLong() : 0;
}

qint64 satirEkle(const QSqlDatabase& db, const EklenenSatir& satir)
{
    // The values follow the parameter order. A due date of today is written into the SQL as
    // CURRENT_DATE, so its value is left out: ten marks and ten values instead of eleven.
    QVariantList degerler{satir.lineIndex, satir.islemKodu, satir.bordroTipi, satir.tutar};
    if (!satir.vadeBugun)
        degerler << satir.vade;
    degerler << satir.aciklama << satir.portfoyNo << satir.kasaKodu << satir.paraBirimi << satir.kur << satir.sMerkezi;
    const QString vade = satir.vadeBugun ? QStringLiteral("CURRENT_DATE") : QStringLiteral("?");
    QSqlQuery q = runQuery(db,
                           QStringLiteral("EXECUTE PROCEDURE CARI_BORDRO_SATIR_EKLE (?, ?, ?, ?, %1, ?, ?, ?, ?, ?, ?)")
                               .arg(vade),
                           degerler);
    return q.next() ? q.value(0).toLongLong() : 0;
}

} // namespace darvo::accounts
