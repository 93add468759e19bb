#include "invoices/InvoicePrintKinds.h"

#include "invoices/ParakendeOdeme.h"
#include "report/PrintKinds.h"
#include "report/TemplateBuilder.h"

#include <QDateTime>

namespace darvo {

namespace {

// The invoice's default text layout ("Fatura.Mvr").
report::MvrDuzeni varsayilanFaturaDuzeni()
{
    report::MvrDuzeni d;
    d.baslikSatir = 14;
    d.detaySatir = 20;
    d.altSatir = 10;
    d.ondalik = 2;
    const QString f = QStringLiteral("Fatura"), c = QStringLiteral("Cari_Baslik");
    const auto bb = [&](const QString& t, const char* cap, int r, int col, int w) {
        report::mvrOgeEkle(d, report::MvrBant::Baslik, t, QString::fromUtf8(cap), r, col, w);
    };
    bb({}, "Fatura No :", 1, 90, 14);
    bb(f, "FATNO", 1, 105, 20);
    bb({}, "Tarih :", 2, 90, 14);
    bb(f, "TARIH", 2, 105, 12);
    bb({}, "Vade :", 3, 90, 14);
    bb(f, "ODEMETARIHI", 3, 105, 12);
    bb(c, "FIRMAUNVANI1", 4, 5, 60);
    bb(c, "FIRMAUNVANI2", 5, 5, 60);
    bb(c, "ISADRES1", 6, 5, 60);
    bb(c, "ISADRES2", 7, 5, 60);
    bb(c, "ISILCE", 8, 5, 25);
    bb(c, "ISILGOS", 8, 31, 25);
    bb({}, "V.D. :", 10, 5, 7);
    bb(c, "VERGIDAIRESI", 10, 12, 30);
    bb({}, "V.No :", 10, 45, 7);
    bb(c, "VERGINUMARASI", 10, 52, 15);
    bb({}, "Cari Kod :", 11, 5, 11);
    bb(c, "CARIKOD", 11, 16, 15);
    const auto db = [&](const QString& t, const char* cap, int col, int w) {
        report::mvrOgeEkle(d, report::MvrBant::Detay, t, QString::fromUtf8(cap), 0, col, w);
    };
    const QString h = QStringLiteral("Fatura_Hareket");
    db(QStringLiteral("Stok"), "STOKKODU", 0, 15);
    db(QStringLiteral("Stok"), "STOKAD", 16, 40);
    db(h, "MIKTAR", 57, 10);
    db(QStringLiteral("Stok_birimler"), "BIRIMADI", 68, 8);
    db(h, "FIYAT", 77, 14);
    db(h, "KDV", 92, 6);
    db(h, "TUTAR", 99, 16);
    const auto ab = [&](const QString& t, const char* cap, int r, int col, int w) {
        report::mvrOgeEkle(d, report::MvrBant::Alt, t, QString::fromUtf8(cap), r, col, w);
    };
    ab(f, "YAZIILE", 1, 0, 80);
    ab(f, "FATURANOTU", 3, 0, 50);
    const char* toplamlar[][2] = {{"Ara Toplam :", "ARATOPLAM"},     {"Kalem İsk. :", "KALEMISKONTOSU"},
                                  {"Alt İskonto :", "ALTISKONTO"},   {"KDV Matrahı :", "KDVMATRAHI"},
                                  {"KDV Tutarı :", "KDVTUTARI"},     {"Genel Toplam :", "GENELTOPLAM"}};
    for (int i = 0; i < 6; ++i) {
        ab({}, toplamlar[i][0], i + 1, 84, 15);
        ab(f, toplamlar[i][1], i + 1, 99, 16);
    }
    return d;
}

report::Template faturaSablonu()
{
    const QString b = QStringLiteral("frxFaturaBaslik");
    const QString d = QStringLiteral("frxFaturaDetay");
    const QString kdv = QStringLiteral("frxFaturaKDV");
    return report::TemplateBuilder(QStringLiteral("FATURA"), {QStringLiteral("frxSirket"), b, d, kdv,
                                                              QStringLiteral("frxDolar"), QStringLiteral("frxEuro")})
        .firmHeader()
        .fields({{QStringLiteral("Fatura No :"), u'[' + b + QStringLiteral(".FATNO]")},
                 {QStringLiteral("Tarih :"), u'[' + b + QStringLiteral(".TARIH]")},
                 {QStringLiteral("Sayın :"),
                  u'[' + b + QStringLiteral(".FIRMAUNVANI1] [") + b + QStringLiteral(".FIRMAUNVANI2]")},
                 {QStringLiteral("Vade :"), u'[' + b + QStringLiteral(".ODEMETARIHI]")},
                 {QStringLiteral("Adres :"), u'[' + b + QStringLiteral(".ADRES1] [") + b + QStringLiteral(".ADRES2]")},
                 {QStringLiteral("İl / İlçe :"), u'[' + b + QStringLiteral(".IL] / [") + b + QStringLiteral(".ILCE]")},
                 {QStringLiteral("Vergi Dairesi :"), u'[' + b + QStringLiteral(".VERGIDAIRESI]")},
                 {QStringLiteral("Vergi No :"), u'[' + b + QStringLiteral(".VERGINUMARASI]")}})
        .lines(d, {{QStringLiteral("Stok Kodu"), d + QStringLiteral(".STOKKODU"), 30, {}},
                   {QStringLiteral("Stok Adı"), d + QStringLiteral(".STOKAD"), 58, {}},
                   {QStringLiteral("Miktar"), d + QStringLiteral(".MIKTAR"), 18, QStringLiteral(",0.###")},
                   {QStringLiteral("Birim"), d + QStringLiteral(".BIRIMADI"), 14, {}},
                   {QStringLiteral("Fiyat"), d + QStringLiteral(".FIYAT"), 22, QStringLiteral(",0.00##")},
                   {QStringLiteral("KDV %"), d + QStringLiteral(".KDV"), 10, QStringLiteral(",0")},
                   {QStringLiteral("Tutar"), d + QStringLiteral(".TUTAR"), 28, report::TemplateAmount}})
        .rowsAfter(kdv, {{QStringLiteral("KDV %"), kdv + QStringLiteral(".KDV"), 26, QStringLiteral(",0.##")},
                         {QStringLiteral("Matrah :"), kdv + QStringLiteral(".MATRAH"), 48, report::TemplateAmount},
                         {QStringLiteral("KDV :"), kdv + QStringLiteral(".KDVTUTARI"), 44, report::TemplateAmount}})
        .fields({{QStringLiteral("Ara Toplam :"), u'[' + b + QStringLiteral(".ARATOPLAM:,0.00]")},
                 {QStringLiteral("İskonto :"), u'[' + b + QStringLiteral(".KALEMISKONTOSU:,0.00]")},
                 {QStringLiteral("KDV Matrahı :"), u'[' + b + QStringLiteral(".KDVMATRAHI:,0.00]")},
                 {QStringLiteral("KDV Tutarı :"), u'[' + b + QStringLiteral(".KDVTUTARI:,0.00]")},
                 {QStringLiteral("Genel Toplam :"), u'[' + b + QStringLiteral(".GENELTOPLAM:,0.00]")},
                 {QStringLiteral("Yalnız :"), u'[' + b + QStringLiteral(".YAZIILE]")},
                 {QStringLiteral("USD :"), QStringLiteral("[frxDolar.KUR:,0.0000]")},
                 {QStringLiteral("EUR :"), QStringLiteral("[frxEuro.KUR:,0.0000]")}},
                report::BandKind::Summary)
        .result();
}

// A till receipt: a roll 80 mm wide.
report::Template parakendeFisSablonu()
{
    const QString b = QStringLiteral("frxStokFisBaslik");
    const QString d = QStringLiteral("frxStokFisDetay");
    return report::TemplateBuilder(QStringLiteral("PARAKENDE SATIŞ FİŞİ"), {QStringLiteral("frxSirket"), b, d})
        .page(80, 297, 3)
        .textBand(report::BandKind::Title,
                  {QStringLiteral("[frxSirket.FIRMAADI]"), QStringLiteral("[frxSirket.ADRESI1] [frxSirket.ADRESI2]"),
                   QStringLiteral("[frxSirket.SEHIR]  Tel : [frxSirket.TEL]"),
                   QStringLiteral("V.D. : [frxSirket.VERGIDAIRESI] [frxSirket.VERGINO]"), QString(),
                   QStringLiteral("PARAKENDE SATIŞ FİŞİ")},
                  8, {}, report::Align::Center)
        .column({{QStringLiteral("Fiş No :"), u'[' + b + QStringLiteral(".FISSOL]-[") + b + QStringLiteral(".FISSAG]")},
                 {QStringLiteral("Tarih :"), u'[' + b + QStringLiteral(".TARIH]")},
                 {QStringLiteral("Müşteri :"), u'[' + b + QStringLiteral(".CARIAD]")}},
                16)
        .lines(d, {{QStringLiteral("Ürün"), d + QStringLiteral(".STOKAD"), 30, {}},
                   {QStringLiteral("Miktar"), d + QStringLiteral(".MIKTAR"), 11, QStringLiteral(",0.###")},
                   {QStringLiteral("Fiyat"), d + QStringLiteral(".NETFIYAT"), 14, report::TemplateAmount},
                   {QStringLiteral("Tutar"), d + QStringLiteral(".TOPLAMTUTAR"), 16, report::TemplateAmount}})
        .column({{QStringLiteral("TOPLAM :"), u'[' + b + QStringLiteral(".GENELTOPLAM:,0.00] TL")},
                 {QStringLiteral("Yalnız :"), u'[' + b + QStringLiteral(".S_YAZIILE]")}},
                20, report::BandKind::Summary, 9)
        .result();
}

report::Template kdvDetayliSablonu()
{
    return report::TemplateBuilder(QStringLiteral("FATURA KDV DETAYLI"),
                                   {QStringLiteral("frxFaturaKDVDetay"), QStringLiteral("frxdatasetfirma")}, true)
        .fields({{QStringLiteral("Vergi Dairesi :"), QStringLiteral("[frxdatasetfirma.VERGIDAIRESI]")},
                 {QStringLiteral("Vergi No :"), QStringLiteral("[frxdatasetfirma.VERGINO]")}})
        .lines(QStringLiteral("frxFaturaKDVDetay"),
               {{QStringLiteral("Tarih"), QStringLiteral("frxFaturaKDVDetay.TARIH"), 25, {}},
                {QStringLiteral("Cari Kod"), QStringLiteral("frxFaturaKDVDetay.CARIKOD"), 40, {}},
                {QStringLiteral("KDV Matrahı"),
                 QStringLiteral("frxFaturaKDVDetay.KDVMATRAHI"), 45, report::TemplateAmount, true},
                {QStringLiteral("KDV Tutarı"),
                 QStringLiteral("frxFaturaKDVDetay.KDVTUTARI"), 45, report::TemplateAmount, true},
                {QStringLiteral("Genel Toplam"),
                 QStringLiteral("frxFaturaKDVDetay.GENELTOPLAM"), 45, report::TemplateAmount, true}})
        .result();
}

} // namespace

void registerInvoicesPrintKinds()
{
    using report::PrintKinds;
    // An invoice prints its text layout unless the user chose a template;
    // its setup offers the e-invoice step.
    PrintKinds::add({.number = 1,
                     .name = kFaturaDokumu,
                     .defaultTemplate = faturaSablonu,
                     .templateFile = QStringLiteral("Fatura.fr3"),
                     .defaultTextLayout = varsayilanFaturaDuzeni,
                     .proposal = {QStringLiteral("Fatura.Mvr"), QStringLiteral("FATURA_DOSYASI"), false,
                                  QStringLiteral("YAZICI"), true}});
    PrintKinds::addTemplate(19, QStringLiteral("Fatura KDV Detaylı"), QStringLiteral("Fatura_KDV_Detayli.FR3"),
                            kdvDetayliSablonu);
    PrintKinds::addTemplate(invoices::FisBelgeTuru, QStringLiteral("Parakende Satış Fişi"),
                            QStringLiteral("ParekendeSatisFisi.FR3"), parakendeFisSablonu);
}

} // namespace darvo
