/*
 * Calls denetle on a list of steps one after another, and fills in KASA for the items of one kind
 * that have none. For the filling, a single PortfoyEvraki value decides both the table to update
 * and the KASA.TIPI the account must have. Those checks come before the one UPDATE, so a refused
 * code changes nothing.
 */
#include "yearend/DevirKontrolleri.h"

#include "db/Connection.h"

#include <QSqlQuery>

namespace darvo::yearend {

void kontrolleriCalistir(const DevirBaglami& b, const QList<DevirAdimi*>& adimlar)
{
    // Nothing is caught here, so an exception out of one denetle ends the run and the later steps
    // stay unchecked.
    for (DevirAdimi* adim : adimlar) {
        if (!adim)
            continue;
        b.progress().adimBasla(adim->ad());
        adim->denetle(b);
    }
}

QString portfoyTablosu(PortfoyEvraki tur)
{
    switch (tur) {
    case PortfoyEvraki::AlinanCek:
        return QStringLiteral("CEKLER_ALINAN");
    case PortfoyEvraki::AlinanSenet:
        return QStringLiteral("SENETLER_ALINAN");
    case PortfoyEvraki::FirmaCeki:
        return QStringLiteral("CEKLER_VERILEN");
    case PortfoyEvraki::FirmaSenedi:
        return QStringLiteral("SENETLER_VERILEN");
    }
    return {};
}

int portfoyKasaTipi(PortfoyEvraki tur)
{
    return tur == PortfoyEvraki::AlinanCek || tur == PortfoyEvraki::FirmaCeki ? 1 : 2;
}

int kasasizlaraKasaVer(const QSqlDatabase& db, PortfoyEvraki tur, const QString& kasaKodu)
{
    const QString adim = QStringLiteral("Kontroller");
    const QString tablo = portfoyTablosu(tur);
    const QString kod = kasaKodu.trimmed();
    if (kod.isEmpty())
        throw DevirHatasi(adim, tablo, QStringLiteral("Kasa No Giriniz"));
    QSqlQuery k = runQuery(db, QStringLiteral("SELECT TIPI FROM KASA WHERE KASAKODU = ?"), {kod});
    if (!k.next())
        throw DevirHatasi(adim, tablo, QStringLiteral("Kasa bulunamadı: %1").arg(kod));
    // A null TIPI reads as 0 and matches neither kind. For AlinanCek the account needs TIPI 1, so
    // one with TIPI 2 is refused.
    if (k.value(0).toInt() != portfoyKasaTipi(tur))
        throw DevirHatasi(adim, tablo,
                          QStringLiteral("%1 bir %2 portföy kasası değil").arg(kod, portfoyKasaTipi(tur) == 1
                                                                                        ? QStringLiteral("çek")
                                                                                        : QStringLiteral("senet")));
    // A table name cannot be a bound value, so it comes from portfoyTablosu's fixed names; the
    // code is bound.
    QSqlQuery u = runQuery(db, QStringLiteral("UPDATE %1 SET KASA = ? WHERE KASA IS NULL").arg(tablo), {kod});
    return u.numRowsAffected();
}

} // namespace darvo::yearend
