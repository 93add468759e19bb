/*
 * Turns an operation code into one of four Turkish names for the account print-outs. The code is
 * the position in a fixed table of 27 rows, and the wanted list picks the column. A row must
 * therefore never be inserted or moved, only appended. The table holds UTF-8 bytes, and a QString
 * is built from them at each call.
 */
#include "accounts/CariIslemAdlari.h"

#include <array>

namespace darvo {

namespace {

// One code's names, a column for each IslemAdlari value. An empty string prints blank, as `kisa`
// does from code 14 on.
struct IslemAdi {
    const char* tam;
    const char* kisa;
    const char* liste;
    const char* listeAyrinti;
};

// By code, 0 to 26.
constexpr std::array<IslemAdi, 27> kAdlar{{
    {"Devir", "Devir", "Devir", "Devir"},
    {"SatışFaturası", "SAT.FAT", "Satiş Fat", "Satiş Fat"},
    {"Alış Faturası", "ALIŞ FAT", "Alış Fat", "Alış Fat"},
    {"Tediye Fişi", "TED FİŞİ", "Ted Fişi", "Ted Fişi"},
    {"Tahsilat Fişi", "TAH FİŞİ", "Tah Fişi", "Tah Fişi"},
    {"Virman", "VİRMAN", "Virman", "Virman"},
    {"Havale", "HAVALE", "Havale", "Havale"},
    {"Visa Komisyonu", "VİSA KOM", "Visa Kom", "Visa Kom"},
    {"Toplu Tediye Fişi", "T.TED.FİŞİ", "Toplu Ted", "Toplu Ted"},
    {"Toplu Tahsilat Fişi", "T.TAH.FİŞİ", "Toplu Tah", "Toplu Tah"},
    {"Stok Giriş Fişi", "STOK FİŞİ", "Stok Giriş", "Stok Giriş"},
    {"Stok Çıkış Fişi", "STOK FİŞİ", "Stok Çıkış", "Stok Çıkış"},
    {"Kasa Tahsilat Fişi", "KAS.TAH.FİŞ", "Kasa Tah", "Kasa Tah"},
    {"Kasa Tediye Fişi", "KAS.ÖD.FİŞ", "Kasa Tediye", "Kasa Tediye"},
    {"Genel Gider", "", "Genel Gider", "Genel Gider"},
    {"Çek İade", "", "Çek İade", "Çek İade"},
    {"Senet İade", "", "Senet İade", "Senet İade"},
    {"Sipariş Teslim Fişi", "", "Sip Teslim", "Sip Teslim"},
    {"Karşılıksız Çek", "", "Karş. Çek", "Karş. Çek"},
    {"Karşılıksız Senet", "", "Karş. Senet", "Karş. Senet"},
    {"S Fat. Tahsilatı", "", "S Fat.Tah", "S Fat.Tah"},
    {"A Fat. Ödemesi", "", "A Fat.Öd", "A Fat.Öd"},
    {"S Fiş. Tahsilatı", "", "S Fiş.Tah", "S Fiş.Tah"},
    {"S Fiş. Ödemesi", "", "S Fiş.Öd", "S Fiş.Öd"},
    {"Servis/Hizmet/Gelir", "", "Ser/Hiz/Gelir", "Ser/Hiz/Gelir"},
    {"Firma Çek İade", "", "F. Çek İade", "Firma Çek İade"},
    {"Firma Senet İade", "", "F. Senet İade", "Firma Senet İade"},
}};

} // namespace

QString cariIslemAdi(const QVariant& islemKodu, IslemAdlari liste)
{
    // Tested before the conversion, because a null variant can convert to 0 and would then be
    // named "Devir".
    if (islemKodu.isNull() || !islemKodu.isValid())
        return {};
    bool ok = false;
    const int k = islemKodu.toInt(&ok);
    // Guards the table index: 26 is the last code with a row, so 27, -1 or text that is no number
    // gives "Tanınsız" in the full list and blank in the others.
    if (!ok || k < 0 || k >= int(kAdlar.size()))
        return liste == IslemAdlari::Tam ? QStringLiteral("Tanınsız") : QString();
    const IslemAdi& a = kAdlar[std::size_t(k)];
    switch (liste) {
    case IslemAdlari::Tam: return QString::fromUtf8(a.tam);
    case IslemAdlari::Kisa: return QString::fromUtf8(a.kisa);
    case IslemAdlari::Liste: return QString::fromUtf8(a.liste);
    case IslemAdlari::ListeAyrinti: return QString::fromUtf8(a.listeAyrinti);
    }
    return {};
}

} // namespace darvo
