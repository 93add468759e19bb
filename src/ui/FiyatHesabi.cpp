/*
 * Keeps an amount, a quantity, a unit price and a rate in step, where amount = quantity x price x
 * rate. The mode given to baslat() marks which of the first three is calculated. Each change goes
 * through degistir(), which stores the value and has hesapla() work out the marked one, returning
 * the box that changed with it or none.
 */
#include "ui/FiyatHesabi.h"

#include "db/Formats.h"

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
    // Values from an earlier start must not enter the calculations that run while the new ones are
    // set one by one. In mode 2 with amount 100 and price 20, nothing is calculated until the
    // price arrives, and the quantity then becomes 5.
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
    // The rate is part of the divisor below, so a zero rate stops the calculation here.
    if (m_kur.isZero() || m_hesapla == Hesapla::Yok)
        return std::nullopt;
    const Kutu hedef = m_hesapla == Hesapla::Tutar ? Kutu::Tutar
                       : m_hesapla == Hesapla::Miktar ? Kutu::Miktar
                                                      : Kutu::BirimFiyat;
    // The marked value follows the others; a change of the rate counts as
    // one of the amount.
    if (hedef == (degisen == Kutu::Kur ? Kutu::Tutar : degisen))
        return std::nullopt;
    const Decimal sifir(0);
    // The products are exact; the one division rounds once.
    if (hedef == Kutu::Tutar) {
        // A factor that is zero or negative leaves the earlier amount standing; it is not reset to
        // zero.
        if (!(m_miktar > sifir && m_birimFiyat > sifir))
            return std::nullopt;
        m_tutar = (m_miktar * m_birimFiyat * m_kur).round(kOndalik);
    } else {
        // The amount over the other factor at the rate.
        const Decimal& diger = hedef == Kutu::Miktar ? m_birimFiyat : m_miktar;
        if (!(m_tutar > sifir && diger > sifir))
            return std::nullopt;
        // For a quantity with amount 100, price 20 and rate 2 this is 100 / 40 = 2.5.
        alan(hedef) = m_tutar.divide(diger * m_kur, kOndalik);
    }
    return hedef;
}

QString FiyatHesabi::metin(const Decimal& d)
{
    // Entered values are stored unrounded, so this rounding touches only the text.
    return plainNumber(d.round(kOndalik));
}

} // namespace darvo
