/*
 * Hangs the shared card rules on the dataset's events, so they run however a row is inserted or
 * posted. A new row gets its defaults first and its code prompt after the insert; a post passes
 * the checks in beforePost or is stopped by SilentAbort. The code and opening balance helpers are
 * built anew on each call from m_db and the card's kind.
 */
#include "treasury/HesapKarti.h"

#include "db/Errors.h"
#include "treasury/HesapKodu.h"

namespace darvo::treasury {

HesapKarti::HesapKarti(const QSqlDatabase& db, UserPort& port, const Tanim& tanim)
    : m_db(db), m_port(&port), m_kart(db), m_tanim(tanim)
{
    m_kart.setTable(QLatin1String(hesapTablolari(tanim.tur).kart));
    m_kart.setOrderBy(kodAlani());
    // AKTIF is set before yeniKartDegerleri(), so a card's own defaults can still override it.
    m_kart.onNewRecord += [this](Dataset& ds) {
        ds.setValue(QStringLiteral("AKTIF"), 1);
        yeniKartDegerleri(ds);
    };
    // A full group yields an empty but present string, so kodAlindi() runs then too; only a
    // cancelled prompt skips it.
    m_kart.afterInsert += [this](Dataset&) {
        if (kodUret())
            kodAlindi();
    };
    // With bosKodSessiz an empty code ends here, before kaydedilebilir() can show a message.
    m_kart.beforePost += [this](Dataset& ds) {
        if (m_tanim.bosKodSessiz && ds.text(kodAlani()).trimmed().isEmpty()) {
            m_port->focus(kodAlani());
            throw SilentAbort();
        }
        if (!kaydedilebilir())
            throw SilentAbort();
    };
}

HesapKarti::~HesapKarti() = default;

void HesapKarti::open()
{
    m_kart.open();
}

void HesapKarti::yeniKart()
{
    m_port->require(QLatin1String(m_tanim.hakKodu), QLatin1Char('E'));
    m_kart.append();
}

std::optional<QString> HesapKarti::kodUret()
{
    const HesapKodu kod = m_tanim.tur == HesapTuru::Kasa    ? HesapKodu::kasa(m_db)
                          : m_tanim.tur == HesapTuru::Banka ? HesapKodu::banka(m_db)
                                                            : HesapKodu::personel(m_db);
    return kod.kartaUret(m_kart, *m_port, QString::fromUtf8(m_tanim.kodBasligi), QString::fromUtf8(m_tanim.kodSorusu),
                         QString::fromUtf8(m_tanim.kodOneki), m_tanim.grupUzunlugu);
}

std::optional<Devir> HesapKarti::devir() const
{
    return DevirYazici(m_db, m_tanim.tur).oku(m_kart.text(kodAlani()));
}

bool HesapKarti::devirDegistir(const Devir& devir)
{
    return DevirYazici(m_db, m_tanim.tur)
        .karttanYaz(m_kart, kodAlani(), *m_port, QLatin1String(m_tanim.hakKodu), devir);
}

} // namespace darvo::treasury
