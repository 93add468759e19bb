#include "ui/FiyatHesabi.h"

namespace darvo {

FiyatHesabi::Hesapla FiyatHesabi::modunIsareti(int mod)
{
    switch (mod) {
    case 1: return Hesapla::Tutar;
    case 2: return Hesapla::Miktar;
    case 3: return Hesapla::BirimFiyat;
    default: return Hesapla::Yok;
    }
}

void FiyatHesabi::baslat(int mod, const Decimal& tutar, const Decimal& miktar, const Decimal& birimFiyat)
{
    m_hesapla = modunIsareti(mod);
    m_tutar = m_miktar = m_birimFiyat = Decimal(0);
    m_kur = Decimal(1);
    degistir(Kutu::Tutar, tutar);
    degistir(Kutu::Miktar, miktar);
    degistir(Kutu::BirimFiyat, birimFiyat);
}

Decimal& FiyatHesabi::alan(Kutu kutu)
{
    switch (kutu) {
    case Kutu::Tutar: return m_tutar;
    case Kutu::Miktar: return m_miktar;
    case Kutu::BirimFiyat: return m_birimFiyat;
    case Kutu::Kur: break;
    }
    return m_kur;
}

Decimal FiyatHesabi::deger(Kutu kutu) const
{
    return const_cast<FiyatHesabi*>(this)->alan(kutu);
}

std::optional<FiyatHesabi::Kutu> FiyatHesabi::degistir(Kutu kutu, const Decimal& deger)
{
    alan(kutu) = deger;
    return hesapla(kutu);
}

std::optional<FiyatHesabi::Kutu> FiyatHesabi::hesapla(Kutu degisen)
{
    if (m_kur.isZero())
        return std::nullopt;
    const Decimal sifir(0);
    // The products are exact; the one division rounds once.
    const auto tutarHesapla = [&]() -> std::optional<Kutu> {
        if (m_miktar > sifir && m_birimFiyat > sifir) {
            m_tutar = (m_miktar * m_birimFiyat * m_kur).round(kOndalik);
            return Kutu::Tutar;
        }
        return std::nullopt;
    };
    const auto miktarHesapla = [&]() -> std::optional<Kutu> {
        if (m_tutar > sifir && m_birimFiyat > sifir) {
            m_miktar = m_tutar.divide(m_birimFiyat * m_kur, kOndalik);
            return Kutu::Miktar;
        }
        return std::nullopt;
    };
    const auto fiyatHesapla = [&]() -> std::optional<Kutu> {
        if (m_tutar > sifir && m_miktar > sifir) {
            m_birimFiyat = m_tutar.divide(m_miktar * m_kur, kOndalik);
            return Kutu::BirimFiyat;
        }
        return std::nullopt;
    };
    switch (degisen) {
    case Kutu::Tutar:
    case Kutu::Kur:
        if (m_hesapla == Hesapla::Miktar)
            return miktarHesapla();
        if (m_hesapla == Hesapla::BirimFiyat)
            return fiyatHesapla();
        break;
    case Kutu::Miktar:
        if (m_hesapla == Hesapla::Tutar)
            return tutarHesapla();
        if (m_hesapla == Hesapla::BirimFiyat)
            return fiyatHesapla();
        break;
    case Kutu::BirimFiyat:
        if (m_hesapla == Hesapla::Miktar)
            return miktarHesapla();
        if (m_hesapla == Hesapla::Tutar)
            return tutarHesapla();
        break;
    }
    return std::nullopt;
}

QString FiyatHesabi::metin(const Decimal& d)
{
    QString s = d.round(kOndalik).toString();
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

} // namespace darvo
