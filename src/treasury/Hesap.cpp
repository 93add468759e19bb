/*
 * Turns the numeric codes of cash, bank and personnel movements into Turkish texts, and account
 * kinds into table and column names. The text functions look a code up by its position in a fixed
 * array through metin(), which answers codes outside the array with a fallback. Opening a
 * movement's document is handed on to BelgeTurleri, keyed by the movement table's name. Nothing
 * here keeps state that changes between calls.
 */
#include "treasury/Hesap.h"

#include "accounts/CariBakiye.h"
#include "document/BelgeTurleri.h"

#include <array>

namespace darvo::treasury {

namespace {

// N comes from the array, so the range check follows its length by itself. Negative codes and
// codes from N on give `otherwise`, which is empty unless the caller passes a text.
template <std::size_t N>
QString metin(const std::array<const char*, N>& texts, int code, const QString& otherwise = {})
{
    return code >= 0 && code < int(N) ? QString::fromUtf8(texts[std::size_t(code)]) : otherwise;
}

// The position is the stored code: 3 is "Cari Tahsilat Fişi". New texts belong at the end, because
// an entry put in or removed further up would rename the codes after it. Repeated texts are
// separate codes and have to stay.
const std::array<const char*, 47> kKasaIslem = {
    "Devir", "Kasa Tahsilat Fişi", "Kasa Tediye Fişi", "Cari Tahsilat Fişi", "Cari Tediye Fişi",
    "T.Cari Tahsilat Fişi", "T.Cari Tediye Fişi", "Per. Giriş Fişi", "Per. Çıkış Fişi", "T.Per. Giriş Fişi",
    "T.Per. Çıkış Fişi", "Çek Ödeme", "Senet Ödeme", "Çek Tahsil", "Senet Tahsil", "Genel Gider", "Bankaya Ödeme",
    "Bankadan Tahsilat", "Karşılıksız Çek", "Kasşılıksız Senet", "T. Çek Ödeme", "T. Senet Ödeme", "T. Çek Tahsil",
    "T. Senet Tahsil", "T. Karşılıkıs Çek", "T. Karşılıksız Senet", "Genel Gider", "B. Tahsile Verildi",
    "B. Pordföye Alındı", "Satış Fatura Tahsilat", "Alış Fatura Ödeme", "Stok Giriş Fişi Ö.", "Stok Çıkış Fişi Ö.",
    "Per. Maaş Ödeme.", "Per. Maaş Ödeme.", "Per. Maaş Detay", "Müşteri Çek İade", "Müşteri Senet İade",
    "Sipariş Teslim Fişi", "Visa Tahsilat", "Servis/Hizmet/Gelir", "Bankadan Çek Tahsil", "Firma Çek İade",
    "Firma Senet İade", "Müşteri Çek İade", "Müşteri Senet İade", "Visa Odeme"};

const std::array<const char*, 14> kBankaIslem = {
    "Devir", "Banakaya Ödeme ", "Bankadan Tahsilat", "Visa", "Virman", "Senet Tahsilat", "Çek Tahsilat",
    "Visa Komisyon", "Kasa Tahsilat Fişi", "Kasa Tediye Fişi", "Senet Ödeme", "Çek Ödeme", "Personel Havale",
    "Genel Gider"};
const std::array<const char*, 14> kBankaIslemBaski = {
    "Devir", "Bankaya Ödeme", "Bankadan Tahsilat", "Visa", "Virman", "S.Tahsil", "Ç.Tahsil", "V.Komisyon",
    "K.Tahsilat F.", "K.Tediye F.", "S. Ödeme", "Ç. Ödeme", "Per.Havale", "Genel Gider"};
const std::array<const char*, 6> kBankaIslemTuru = {"Nakit", "Çek", "Senet", "Dekont", "Virman", "Havale"};

const std::array<const char*, 12> kPersonelIslem = {
    "Devir", "Ödeme Fişi", "Tahsilat Fişi", "Kasa Tahsilat Fişi", "Kasa Tediye Fişi", "Maaş Boçlanması",
    "T. Maaş Ödeme", "Maaş Boçlanması", "Maaş Ödeme", "Maaş Boçlanması", "Maaş Ödeme", "Banka Havale"};
const std::array<const char*, 12> kPersonelIslemBaski = {
    "Devir", "Giriş Fişi", "Çıkış Fişi", "Kasa Tahsilat Fişi", "Kasa Tediye Fişi", "Maaş Boçlanması",
    "T. Maaş Ödeme", "Maaş Boçlanması", "Maaş Ödeme", "Maaş Boçlanması", "Maaş Ödeme", "Banka Havale"};

} // namespace

QString kasaIslemMetni(int k) { return metin(kKasaIslem, k); }
QString kasaGenelIslemMetni(int k)
{
    static const std::array<const char*, 4> personel = {"Per. Ödeme Fişi", "Per. Tahsilat Fişi", "T.Per. Ödeme Fişi",
                                                        "T.Per. Tahsilat Fişi"};
    // Codes 7 to 10 take the personnel wording by k - 7: code 8 reads "Per. Tahsilat Fişi" here
    // but "Per. Çıkış Fişi" in kasaIslemMetni(). Other codes fall through to the common array.
    return k >= 7 && k <= 10 ? QString::fromUtf8(personel[std::size_t(k - 7)]) : kasaIslemMetni(k);
}
// The print wording ends at code 38: 39 has the text "Visa Tahsilat" in the array, yet prints the
// fallback.
QString kasaIslemBaskiMetni(int k) { return k <= 38 ? metin(kKasaIslem, k, QStringLiteral("Tanınsız")) : QStringLiteral("Tanınsız"); }
QString bankaIslemMetni(int k) { return metin(kBankaIslem, k); }
QString bankaIslemBaskiMetni(int k) { return metin(kBankaIslemBaski, k); }
QString bankaIslemTuruMetni(int t) { return metin(kBankaIslemTuru, t); }
QString personelIslemMetni(int k) { return metin(kPersonelIslem, k); }
QString personelIslemBaskiMetni(int k) { return metin(kPersonelIslemBaski, k, QStringLiteral("Tanımsız")); }

const HesapTablolari& hesapTablolari(HesapTuru tur)
{
    static const HesapTablolari kasa{"KASA", "KASAKODU", "KASAADI", "KASA_HAREKET"};
    static const HesapTablolari banka{"BANKA", "BANKAKODU", "BANKAADI", "BANKA_HAREKET"};
    static const HesapTablolari personel{"PERSONEL", "PERSONELKODU", "ADISOYADI", "PERSONEL_HAREKET"};
    // The references stay valid for the whole run, as the tables are static. A kind that is
    // neither Kasa nor Banka gets the personnel tables.
    return tur == HesapTuru::Kasa ? kasa : tur == HesapTuru::Banka ? banka : personel;
}

QString aktiflikKosulu(const QString& alias, AktiflikDurumu durum)
{
    switch (durum) {
    case AktiflikDurumu::Aktif:
        // The fragment starts with AND, so it has to follow an existing condition. `alias` goes in
        // as plain text and must not come from input.
        return QStringLiteral(" AND %1.AKTIF = 1").arg(alias);
    case AktiflikDurumu::Pasif:
        return QStringLiteral(" AND %1.AKTIF = 0").arg(alias);
    case AktiflikDurumu::Hepsi:
        // No condition at all, so rows with a null AKTIF appear too; neither = 1 nor = 0 matches
        // those.
        break;
    }
    return {};
}

QString yonMetni(const QVariant& tipi)
{
    // Tested first because a null would convert to 0 and read "Devir".
    if (tipi.isNull())
        return {};
    switch (tipi.toInt()) {
    case 0:
        return QStringLiteral("Devir");
    case 1:
        return QStringLiteral("Giriş");
    case 2:
        return QStringLiteral("Çıkış");
    default:
        return {};
    }
}

std::optional<BelgeHedefi> kasaBelgesi(const QSqlDatabase& db, const QVariant& islemKodu, const QString& dosyaNo,
                                      const QVariant& hareketNo)
{
    HareketSatiri satir;
    satir.tablo = QStringLiteral("KASA_HAREKET");
    satir.kod = islemKodu;
    satir.belgeNo = dosyaNo;
    satir.hareketNo = hareketNo;
    return BelgeTurleri::hedef(db, satir);
}

QString personelBelgeFormu(int k) { return BelgeTurleri::formSinifi(QStringLiteral("PERSONEL_HAREKET"), k); }

QString bankaBelgeFormu(int k, int tipi) { return BelgeTurleri::formSinifi(QStringLiteral("BANKA_HAREKET"), k, tipi); }

QString bakiyeGoster(const Decimal& bakiye) { return bakiyeMetni(bakiye); }

} // namespace darvo::treasury
