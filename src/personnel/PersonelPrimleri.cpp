/*
 * Ties the rate rows to the card's dataset as its detail and hangs the checks on dataset events,
 * so a post goes through kontrol first and is followed by a refresh.
 */
#include "personnel/PersonelPrimleri.h"

#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Errors.h"

#include <QSqlQuery>

namespace darvo::personnel {

PersonelPrimleri::PersonelPrimleri(Dataset& kart, const QSqlDatabase& db, UserPort& port)
    : m_oranlar(db), m_port(&port)
{
    m_oranlar.setTable(QStringLiteral("PERSONEL_STOK_GRUP_PIRIM"));
    m_oranlar.setOrderBy(QStringLiteral("STOKGRUBU"));
    m_oranlar.setMaster(&kart, {{QStringLiteral("PERSONELKODU"), QStringLiteral("PERSONELKODU")}});
    m_oranlar.onNewRecord += [](Dataset& d) { d.setValue(QStringLiteral("INDEXNO"), 0); };
    m_oranlar.beforePost += [this](Dataset& d) { kontrol(d); };
    // The key the database gave shows at once.
    m_oranlar.afterPost += [](Dataset& d) { d.refresh(); };
}

void PersonelPrimleri::kontrol(Dataset& d)
{
    // The row is cancelled before the abort here; a bad rate below aborts without cancelling, so
    // what was typed stays to be corrected.
    if (d.value(QStringLiteral("STOKGRUBU")).isNull()) {
        d.cancel();
        throw SilentAbort();
    }
    const QVariant oran = d.value(QStringLiteral("PIRIM_ORANI"));
    if (!oran.isNull()) {
        const Decimal o = Decimal::fromVariant(oran);
        // Both ends are allowed: 0 and 100 pass, -1 and 100.5 do not.
        if (o < Decimal() || o > Decimal(100)) {
            m_port->warn(QStringLiteral("Uyarı"), oranHataliMetni());
            m_port->focus(QStringLiteral("PIRIM_ORANI"));
            throw SilentAbort();
        }
    }
}

} // namespace darvo::personnel
