#include "invoices/SatirTasima.h"

#include "core/UserPort.h"
#include "db/Connection.h"
#include "stock/StokFisSatirlari.h"

#include <QSqlQuery>

namespace darvo::invoices {

void TasimaSonucu::reddet(const QStringList& mesajlar)
{
    m_reddedildi = true;
    m_mesajlar = mesajlar;
}

bool TasimaSonucu::soyle(UserPort& port) const
{
    for (const QString& mesaj : m_mesajlar)
        port.warn(QStringLiteral("Uyarı"), mesaj);
    return !m_reddedildi;
}

KrediSiniri::KrediSiniri(const QSqlDatabase& db, const QString& cari) : m_db(db), m_cari(cari)
{
    QSqlQuery b = runQuery(db, QStringLiteral("SELECT BAKIYE FROM CARI_BASLIK WHERE CARIKOD = ?"), {cari});
    m_onceki = b.next() ? Decimal::fromVariant(b.value(0)) : Decimal(0);
}

bool KrediSiniri::denetle(TasimaSonucu& sonuc) const
{
    using stock::StokFisSatirlari;
    switch (StokFisSatirlari::krediDurumu(m_db, m_cari, m_onceki)) {
    case StokFisSatirlari::Kredi::Reddedildi:
        sonuc.reddet({StokFisSatirlari::krediMesaji() + QLatin1Char(' ') + StokFisSatirlari::iptalMesaji()});
        return false;
    case StokFisSatirlari::Kredi::Asildi:
        sonuc.uyar(StokFisSatirlari::krediMesaji());
        break;
    case StokFisSatirlari::Kredi::Icinde:
        break;
    }
    return true;
}

} // namespace darvo::invoices
