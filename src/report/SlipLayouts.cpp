#include "report/SlipLayouts.h"

#include "db/Errors.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace darvo::report {

namespace {
using P = LayoutColumn::Place;
constexpr P H = P::Header;
constexpr P F = P::Footer;
constexpr P L = P::Line;
constexpr P S = P::Setting;
} // namespace

// The settings every table has: form length, printer, print path and the
// left block width. The dialogs show them in their own places.
#define LAYOUT_COMMON                                                                                              \
    {"SATIRSAYISI", "Satır Sayısı :", S}, {"DEFAULPRINTER", "Varsayılan Yazıcı :", S},                              \
        {"YAZDIRMA_TIPI", "Yazırma Tipi", S}, {"SOLBOSLUK", "Sol Boşluk :", S}

const LayoutTable& cariFisParametre()
{
    static const LayoutTable t{"CARI_FIS_PARAMETRE",
                               {{"CARIKOD", "Cari Kodu :", H},
                                {"CARIAD", "Cari Adı :", H},
                                {"FISNO", "Fis No :", H},
                                {"TARIH", "Tarih :", H},
                                {"OZELKOD", "Özel Kod :", H},
                                {"FISNOTU", "Fis Notu :", H},
                                {"TOPLAMATUTAR", "Genel Toplam :", F},
                                {"HAREKET", "Hareket", L},
                                {"KASA", "Kasa", L},
                                {"PORTFOYNO", "Portfoyno", L},
                                {"ACIKLAMA", "Açıklama", L},
                                {"VADE", "Vade", L},
                                {"TUTAR", "Tutar", L},
                                {"P_BIRIMI", "P.Birimi", L},
                                {"PARA_KURU", "Para Kuru", L},
                                {"NET_TUTAR", "Net Tutar", L},
                                {"ONCEKI_BAKIYE", "Önceki Bakiye :", F},
                                LAYOUT_COMMON,
                                {"ALTBILGIBOSLUK", "Alt Bilgi Satır Boşluğu :", F}}};
    return t;
}

const LayoutTable& stokFisParametre()
{
    static const LayoutTable t{"STOK_FIS_PARAMETRE",
                               {{"STOKKODU", "Stok Kodu", L},
                                {"STOKADI", "Stok Adı", L},
                                {"BIRIM", "Birim", L},
                                {"FIYAT", "Fiyat", L},
                                {"ISK1", "İsk1", L},
                                {"ISK2", "İsk2", L},
                                {"MIKTAR", "Miktar", L},
                                {"TOPLAMTUTAR", "Toplam Tutar", L},
                                {"DEPONO", "Depo", L},
                                {"PARABIRIMI", "P.Birimi", L},
                                {"PARAKUR", "Para Kuru", L},
                                {"TLTUTAR", "TLTutarı", L},
                                {"NETFIYAT", "Net Fiyat", L},
                                {"FISNO", "Fis No :", H},
                                {"TARIH", "Tarih :", H},
                                {"OZELKOD", "Özel Kod :", H},
                                {"FISNOTU", "Fis Notu :", H},
                                {"CARIKOD", "Cari Kodu :", H},
                                {"CARIADI", "Cari Adı :", H},
                                {"TOPLAMISKONTO", "Toplam İskonto :", F},
                                {"GENELTOPLAM", "Genel Toplam :", F},
                                LAYOUT_COMMON,
                                {"ALTBILGIBOSLUK", "Alt Bilgi Satır Boşluk :", F},
                                {"ONCEKI_BAKIYE", "Önceki Bakiye :", F},
                                {"ISK1_TOPLAM", "1. İskont Toplam :", F},
                                {"ISK2_TOPLAM", "2. İskonto Toplam :", F},
                                {"KDV_ORAN", "Kdv Oran ", L},
                                {"MASRAF", "Masraf", L},
                                {"MASRAFTUTAR", "Masraf Tutar", L},
                                {"ARATOPLAM", "Ara Toplam :", F},
                                {"MASRAFTOPLAM", "Masraf Toplam :", F},
                                {"ARATOPLAM2", "Ara Toplam 2 :", F},
                                {"ADRES1", "Cari Adres :", H},
                                {"ODEME_TARIHI", "Ödeme Tarihi :", H},
                                {"TESLIM_ALAN", "Teslim Alan :", H},
                                {"ALTMASRAF", "Fiş Masraf :", F},
                                {"SON_BAKIYE", "Son Bakiye :", F},
                                {"ACIKLAMA", "Açıklama", L},
                                {"USTBOSLUK", "Form Üst Boşluk :", H},
                                {"DETAYBOSLUK", "Detay Boşluk :", H},
                                {"DETAYETIKET", "Detay Etiket Görünsün ", S}}};
    return t;
}

const LayoutTable& kasaFisiParametre()
{
    static const LayoutTable t{"KASA_FISI_PARAMETRE",
                               {{"KASAKODU", "Kasa Kodu :", H},
                                {"KASAADI", "Kasa Adı :", H},
                                {"FISNO", "Fis No :", H},
                                {"TARIH", "Tarih :", H},
                                {"OZELKOD", "Özel Kod :", H},
                                {"ACIKLAMA", "Açıklama", L},
                                {"ISLEMTURU", "İşlem Türü", L},
                                {"ILGILI", "İlgili ", L},
                                {"VADE", "Vade", L},
                                {"TUTAR", "Tutar", L},
                                {"FISACIKLAMA", "Fis Notu :", H},
                                {"TOPLAMTUTAR", "Genel Toplam :", F},
                                LAYOUT_COMMON}};
    return t;
}

const LayoutTable& cekSenetParametre()
{
    static const LayoutTable t{"CEKSENET_ISLEMLERI_PARAMETRE",
                               {{"FISNO", "Makbuz No :", H},
                                {"CARIKOD", "Cari Kodu :", H},
                                {"CARIADI", "Cari Adı :", H},
                                {"TARIN", "Tarih :", H},
                                {"OZELKOD", "Özel Kod :", H},
                                {"FISNOTU", "Fis Notu :", H},
                                {"ISLEMTIPI", "İşlem Tipi", L},
                                {"PORTFOYNO", "Portfoy No", L},
                                {"TUTAR", "Tutar", L},
                                {"VADE", "Vade", L},
                                {"ACIKLAMA", "Açıklama", L},
                                LAYOUT_COMMON}};
    return t;
}

const LayoutTable& bankaBordroParametre()
{
    static const LayoutTable t{"BANKA_BORDRO_PARAMETRE",
                               {{"BANKAKODU", "Banka Kodu :", H},
                                {"BANKAADI", "Banka Adı :", H},
                                {"FISNO", "Fis No :", H},
                                {"TARIH", "Tarih :", H},
                                {"OZELKOD", "Özel Kod :", H},
                                {"FISNOTU", "Fis Notu :", H},
                                {"TOPLAMTUTAR", "Genel Toplam :", F},
                                {"TIPI", "Tipi ", L},
                                {"PORFOYNO", "Portfoyno", L},
                                {"ACIKLAMA", "Açıklama", L},
                                {"VADE", "Vade", L},
                                {"TUTAR", "Tutar", L},
                                {"PBIRIMI", "P.Birimi", L},
                                {"PARAKURU", "Para Kur", L},
                                {"NETTUTAR", "Net Tutar", L},
                                LAYOUT_COMMON}};
    return t;
}

const LayoutTable& bankaCekSenetParametre()
{
    static const LayoutTable t{"BANKA_CEKSENET_PARAMETRE",
                               {{"MAKBUZNO", "Fis No :", H},
                                {"BANKAKODU", "Banka Kodu :", H},
                                {"BANKAADI", "Banka Adı :", H},
                                {"TARIH", "Tarih :", H},
                                {"OZELKOD", "Özel Kod :", H},
                                {"FISNOTU", "Fis Notu :", H},
                                {"ISLEMTIPI", "İşlem Tipi", L},
                                {"PORFOYNO", "Portfoyno", L},
                                {"TUTAR", "Tutar", L},
                                {"VADE", "Vade", L},
                                {"ACIKLAMA", "Açıklama", L},
                                LAYOUT_COMMON}};
    return t;
}

const LayoutTable& personelFisiParametre()
{
    static const LayoutTable t{"PERSONEL_FISI_PARAMETRE",
                               {{"PERSONELKODU", "Personel Kodu :", H},
                                {"ADSOYAD", "Personel Adı :", H},
                                {"FISNO", "Fis No :", H},
                                {"TARIH", "Tarih :", H},
                                {"OZELKOD", "Özel Kod :", H},
                                {"FISNOTU", "Fis Notu :", H},
                                {"HAREKET", "Hareket", L},
                                {"KASA", "Kasa", L},
                                {"ACIKLAMA", "Açıklama", L},
                                {"VADE", "Vade", L},
                                {"TUTAR", "Tutarı", L},
                                {"TOPLAMTUTAR", "Genel Toplam :", F},
                                LAYOUT_COMMON}};
    return t;
}

#undef LAYOUT_COMMON

const QList<LayoutDialog>& layoutDialogs()
{
    static const QList<LayoutDialog> d{
        {"TF_Stok_Fisi_Dokum_Parameter", "Stok Fişi Döküm Parametre", "a201", {&stokFisParametre()}, {},
         "Ms - Dos  Çıktı Ayarları"},
        {"TF_Cari_Fis_Parametre", "Cari Fis Dokum Parametre", "a015", {&cariFisParametre()}, {},
         "Ms - Dos Çıtı Ayarları"},
        {"TF_Kasa_Fisi_Parametre", "Kasa Fişi Parametreleri", "a037", {&kasaFisiParametre()}, {},
         "Ms - Dos Çıtı Ayarları"},
        {"TF_CekSenet_Parametre", "Çek / Senet Parametreler", "a064", {&cekSenetParametre()}, {},
         "Ms - Dos Çıtı Ayarları"},
        {"TF_Banka_Fis_Parametre", "Banka  Parametre", "a074", {&bankaBordroParametre(), &bankaCekSenetParametre()},
         {"Banka Fiş Döküm", "Banka Çek / Senet Döküm"}, "Ms - Dos Çıtı Ayarları"},
        {"TF_Personel_Fis_Paremetre", "Personel Fiş Parametre", "a084", {&personelFisiParametre()}, {},
         "Ms - Dos Çıtı Ayarları"},
    };
    return d;
}

const LayoutDialog* layoutDialog(const QString& className)
{
    for (const LayoutDialog& d : layoutDialogs())
        if (className == QLatin1String(d.className))
            return &d;
    return nullptr;
}

CariFisParametre CariFisParametre::oku(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT FIRST 1 * FROM CARI_FIS_PARAMETRE ORDER BY INDEXNO")))
        throw DatabaseError(q.lastError());
    CariFisParametre p;
    if (!q.next())
        return p;
    auto w = [&q](const char* column) { return std::clamp(q.value(QString::fromLatin1(column)).toInt(), 0, 255); };
    p.CARIKOD = w("CARIKOD");
    p.CARIAD = w("CARIAD");
    p.FISNO = w("FISNO");
    p.TARIH = w("TARIH");
    p.OZELKOD = w("OZELKOD");
    p.FISNOTU = w("FISNOTU");
    p.TOPLAMATUTAR = w("TOPLAMATUTAR");
    p.HAREKET = w("HAREKET");
    p.KASA = w("KASA");
    p.PORTFOYNO = w("PORTFOYNO");
    p.ACIKLAMA = w("ACIKLAMA");
    p.VADE = w("VADE");
    p.TUTAR = w("TUTAR");
    p.P_BIRIMI = w("P_BIRIMI");
    p.PARA_KURU = w("PARA_KURU");
    p.NET_TUTAR = w("NET_TUTAR");
    p.ONCEKI_BAKIYE = w("ONCEKI_BAKIYE");
    // Counts keep their sign: the filler arithmetic of the slips uses it.
    p.SATIRSAYISI = q.value(QStringLiteral("SATIRSAYISI")).toInt();
    p.DEFAULPRINTER = q.value(QStringLiteral("DEFAULPRINTER")).toString();
    p.YAZDIRMA_TIPI = q.value(QStringLiteral("YAZDIRMA_TIPI")).toInt();
    p.SOLBOSLUK = w("SOLBOSLUK");
    p.ALTBILGIBOSLUK = q.value(QStringLiteral("ALTBILGIBOSLUK")).toInt();
    return p;
}

StokFisParametre StokFisParametre::oku(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT FIRST 1 * FROM STOK_FIS_PARAMETRE ORDER BY INDEXNO")))
        throw DatabaseError(q.lastError());
    StokFisParametre p;
    if (!q.next())
        return p;
    auto w = [&q](const char* column) { return q.value(QString::fromLatin1(column)).toInt() & 0xFF; };
    auto n = [&q](const char* column) { return q.value(QString::fromLatin1(column)).toInt(); };
    p.STOKKODU = w("STOKKODU");
    p.STOKADI = w("STOKADI");
    p.ACIKLAMA = w("ACIKLAMA");
    p.BIRIM = w("BIRIM");
    p.FIYAT = w("FIYAT");
    p.ISK1 = w("ISK1");
    p.ISK2 = w("ISK2");
    p.MASRAF = w("MASRAF");
    p.MIKTAR = w("MIKTAR");
    p.ARATOPLAM = w("ARATOPLAM");
    p.TOPLAMTUTAR = w("TOPLAMTUTAR");
    p.DEPONO = w("DEPONO");
    p.PARABIRIMI = w("PARABIRIMI");
    p.PARAKUR = w("PARAKUR");
    p.TLTUTAR = w("TLTUTAR");
    p.NETFIYAT = w("NETFIYAT");
    p.KDV_ORAN = w("KDV_ORAN");
    p.MASRAFTUTAR = w("MASRAFTUTAR");
    p.FISNO = w("FISNO");
    p.TARIH = w("TARIH");
    p.OZELKOD = w("OZELKOD");
    p.FISNOTU = w("FISNOTU");
    p.CARIKOD = w("CARIKOD");
    p.CARIADI = w("CARIADI");
    p.ADRES1 = w("ADRES1");
    p.ODEME_TARIHI = w("ODEME_TARIHI");
    p.ONCEKI_BAKIYE = w("ONCEKI_BAKIYE");
    p.SON_BAKIYE = w("SON_BAKIYE");
    p.ISK1_TOPLAM = w("ISK1_TOPLAM");
    p.ISK2_TOPLAM = w("ISK2_TOPLAM");
    p.TOPLAMISKONTO = w("TOPLAMISKONTO");
    p.ARATOPLAM2 = w("ARATOPLAM2");
    p.MASRAFTOPLAM = w("MASRAFTOPLAM");
    p.ALTMASRAF = w("ALTMASRAF");
    p.GENELTOPLAM = w("GENELTOPLAM");
    p.SATIRSAYISI = n("SATIRSAYISI");
    p.SOLBOSLUK = w("SOLBOSLUK");
    p.ALTBILGIBOSLUK = n("ALTBILGIBOSLUK");
    p.USTBOSLUK = n("USTBOSLUK");
    p.DETAYBOSLUK = n("DETAYBOSLUK");
    p.DETAYETIKET = n("DETAYETIKET");
    p.DEFAULPRINTER = q.value(QStringLiteral("DEFAULPRINTER")).toString();
    p.YAZDIRMA_TIPI = n("YAZDIRMA_TIPI");
    return p;
}

} // namespace darvo::report
