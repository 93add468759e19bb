#include "treasury/BankaKart.h"

#include "db/Errors.h"
#include "treasury/HesapKodu.h"
#include "treasury/KasaKart.h"

namespace darvo::treasury {

BankaKart::BankaKart(const QSqlDatabase& db, UserPort& port) : m_db(db), m_port(&port), m_kart(db)
{
    m_kart.setTable(QStringLiteral("BANKA"));
    m_kart.setOrderBy(QStringLiteral("BANKAKODU"));
    m_kart.beforePost += [this](Dataset& ds) {
        if (ds.text(QStringLiteral("BANKAKODU")).trimmed().isEmpty()) {
            m_port->focus(QStringLiteral("BANKAKODU"));
            throw SilentAbort();
        }
        if (!kaydedilebilir())
            throw SilentAbort();
    };
}

void BankaKart::open()
{
    m_kart.setFilter([](const RecordView& r) { return r.value(QStringLiteral("KREDI")).toInt() == 0; });
    m_kart.setFiltered(true);
    m_kart.open();
}

void BankaKart::yeni()
{
    m_port->require(QLatin1String(HakKodu), QLatin1Char('E'));
    m_kart.append();
    // The key comes from the database's generator.
    m_kart.setValue(QStringLiteral("INDEXNO"), 0);
    m_kart.setValue(QStringLiteral("AKTIF"), 1);
    m_kart.setValue(QStringLiteral("KREDI"), 0);
    m_kart.setValue(QStringLiteral("VISA"), 0);
    m_kart.setValue(QStringLiteral("FIRMA_VIZA"), 0);
    kodUret();
}

std::optional<QString> BankaKart::kodUret()
{
    return HesapKodu::banka(m_db).kartaUret(m_kart, *m_port, QStringLiteral("Otomatik Banka Kayıt Üret"),
                                            QStringLiteral("Banka Kart için Grup Kodu Girin"), QStringLiteral("BAN-"),
                                            14);
}

bool BankaKart::kaydedilebilir()
{
    if (m_kart.value(QStringLiteral("VISA")).toInt() == 1
        && m_kart.text(QStringLiteral("KOMISYON_GIDER_KODU")).trimmed().isEmpty()) {
        m_port->warn(QStringLiteral("Hata"), komisyonKoduEksikMetni());
        m_port->focus(QStringLiteral("KOMISYON_GIDER_KODU"));
        return false;
    }
    return true;
}

std::optional<Devir> BankaKart::devir() const
{
    return DevirYazici(m_db, HesapTuru::Banka).oku(m_kart.text(QStringLiteral("BANKAKODU")));
}

bool BankaKart::devirDegistir(const Devir& devir)
{
    return DevirYazici(m_db, HesapTuru::Banka)
        .karttanYaz(m_kart, QStringLiteral("BANKAKODU"), *m_port, QLatin1String(HakKodu), devir);
}

} // namespace darvo::treasury
