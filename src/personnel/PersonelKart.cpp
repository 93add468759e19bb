/*
 * Adds the employee's rules to the general account card: the defaults of a new card, the fields a
 * save requires, a salary calculation and the photograph. A new card starts in yeni, which
 * remembers the day and runs the base's yeniKart; the overridden hooks then fill in the values.
 * Changes go into the dataset m_kart and are not posted here, and the user is told of problems
 * through m_port.
 */
#include "personnel/PersonelKart.h"


#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QScopeGuard>

namespace darvo::personnel {

using treasury::HesapTuru;

// With devir and kasaFisi ticked the result is {0, 0} and {3, 4}. An empty result means no
// restriction, so kinds outside the four ranges, such as negative ones, are then let through as
// well.
std::vector<std::pair<int, int>> IslemGruplari::araliklar() const
{
    std::vector<std::pair<int, int>> r;
    if (devir)
        r.push_back({0, 0});
    if (personelFisi)
        r.push_back({1, 2});
    if (kasaFisi)
        r.push_back({3, 4});
    if (maasIslemleri)
        r.push_back({5, 32767});
    // Every group ticked, or none: no restriction.
    if (r.size() == 4)
        r.clear();
    return r;
}

PersonelKart::PersonelKart(const QSqlDatabase& db, UserPort& port)
    : HesapKarti(db, port,
                 {HesapTuru::Personel, HakKodu, "Otomatik Personel Kayıt Üret",
                  "Personel Kart için Grup Kodu Girin", "PER-", 17, false})
{
}

void PersonelKart::yeni(const QDate& bugun)
{
    m_bugun = bugun;
    // The guard clears the day on every way out, an exception included; otherwise a card begun
    // later from the navigator bar would take the year of this call.
    const auto birak = qScopeGuard([this] { m_bugun = QDate(); });
    yeniKart();
}

void PersonelKart::yeniKartDegerleri(Dataset& kart)
{
    kart.setValue(QStringLiteral("INDEXNO"), 0);
    kart.setValue(QStringLiteral("CINSIYET"), 0);
}

void PersonelKart::kodAlindi()
{
    const QDate bugun = m_bugun.isValid() ? m_bugun : QDate::currentDate();
    m_kart.setValue(QStringLiteral("IS_BAS_TARIHI"), QDate(bugun.year(), 1, 1));
    m_kart.setValue(QStringLiteral("MAASGUNU"), 15);
}

// Stops at the first missing field, so the user gets one message and the focus lands on that
// field. Text of blanks alone counts as missing.
bool PersonelKart::kaydedilebilir()
{
    const std::pair<const char*, QString> zorunlu[] = {
        {"PERSONELKODU", kodBosMetni()}, {"AD", adBosMetni()},       {"SOYAD", soyadBosMetni()},
        {"MAASGUNU", maasGunuBosMetni()}, {"MAAS", maasBosMetni()},
    };
    for (const auto& [alan, metin] : zorunlu) {
        const QVariant v = m_kart.value(QLatin1String(alan));
        if (v.isNull() || v.toString().trimmed().isEmpty()) {
            m_port->warn(QStringLiteral("Uyarı"), metin);
            m_port->focus(QLatin1String(alan));
            return false;
        }
    }
    // A card saved without a status stays in the active lookups.
    if (m_kart.value(QStringLiteral("AKTIF")).isNull())
        m_kart.setValue(QStringLiteral("AKTIF"), 1);
    return true;
}

// A month counts as 30 days whatever the calendar says. Multiplying before dividing rounds once: a
// salary of 1000 for 7 days gives 233.33, where a daily wage rounded to 33.33 first would give
// 233.31. Zero days are accepted, and more than 30 give more than a month's salary.
std::optional<Decimal> PersonelKart::maasHesapla()
{
    const auto gun = m_port->prompt(QStringLiteral("Maaş Hesapla"), QStringLiteral("Çalışılan Gün Sayısı"),
                                    QStringLiteral("1"), 5);
    if (!gun)
        return std::nullopt;
    const auto g = Decimal::parse(gun->trimmed());
    if (!g || g->sign() < 0) {
        m_port->warn(QStringLiteral("Uyarı"), gunHataliMetni());
        return std::nullopt;
    }
    const Decimal tutar = (m_kart.decimal(QStringLiteral("MAAS")) * *g).divide(Decimal(30), 2);
    m_port->warn(QStringLiteral("Bilgi"), QStringLiteral("%1 Gün Karşılığı %2 TL Maaş Hesaplandı")
                                              .arg(gun->trimmed(), tutar.format(2)));
    return tutar;
}

bool PersonelKart::resimYukle(const QString& dosya)
{
    QImageReader reader(dosya);
    // Applies the orientation stored in the file, so a photo taken sideways is kept upright in the
    // PNG.
    reader.setAutoTransform(true);
    const QImage resim = reader.read();
    if (resim.isNull()) {
        m_port->warn(QStringLiteral("Uyarı"), QStringLiteral("Seçilen Dosya Okunabilen Bir Resim Değil !"));
        return false;
    }
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    resim.save(&buf, "PNG");
    // Reached only once the image has been decoded, so an unreadable file neither opens the card
    // for editing nor touches the present photograph.
    if (!m_kart.isEditing())
        m_kart.edit();
    m_kart.setValue(QStringLiteral("RESIM"), png);
    return true;
}

void PersonelKart::resimSil()
{
    if (!m_kart.isEditing())
        m_kart.edit();
    m_kart.setValue(QStringLiteral("RESIM"), QVariant());
}

} // namespace darvo::personnel
