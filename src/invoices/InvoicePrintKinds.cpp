/*
 * Builds the default layouts of the invoice, the retail receipt and the VAT list, and registers
 * them as print kinds. Two forms of output are made: a text layout placed on a grid of rows and
 * columns, and graphical templates put together band by band by a builder. The text layout's
 * builder is open to other documents, which describe their tables and captions in a definition;
 * the templates are private and reached only through the registration at the end.
 */
#include "invoices/InvoicePrintKinds.h"

#include "invoices/ParakendeOdeme.h"
#include "report/PrintKinds.h"
#include "report/TemplateBuilder.h"


namespace darvo {

// Everything is placed by fixed position: the account block on the left of the header, the
// caller's captions on the right, one row for the line columns, then the footer. Only the table
// words, the captioned pairs, the amount column and the extra footer items vary, so a change to a
// position here moves it for every document that uses this layout.
report::MvrDuzeni varsayilanBelgeDuzeni(const BelgeDuzeniTanimi& t)
{
    using report::MvrBant;
    report::MvrDuzeni d;
    d.baslikSatir = t.baslikSatir;
    d.detaySatir = t.detaySatir;
    d.altSatir = t.altSatir;
    d.ondalik = 2;
    const QString c = QStringLiteral("Cari_Baslik");
    // An empty table word goes with a fixed caption; a filled one goes with the name of a column
    // in that table.
    const auto bb = [&](const QString& tablo, const QString& metin, int r, int col, int w) {
        report::mvrOgeEkle(d, MvrBant::Baslik, tablo, metin, r, col, w);
    };
    // Header rows count from 1, so the list index is raised by one: three pairs fill rows 1 to 3,
    // just above the account title on row 4. The first value, the document number in the invoice's
    // case, gets 20 columns, the others 12.
    for (int i = 0; i < t.sag.size(); ++i) {
        bb({}, t.sag[i].first, i + 1, 90, 14);
        bb(t.belge, t.sag[i].second, i + 1, 105, i == 0 ? 20 : 12);
    }
    bb(c, QStringLiteral("FIRMAUNVANI1"), 4, 5, 60);
    bb(c, QStringLiteral("FIRMAUNVANI2"), 5, 5, 60);
    bb(c, QStringLiteral("ISADRES1"), 6, 5, 60);
    bb(c, QStringLiteral("ISADRES2"), 7, 5, 60);
    // District and province share row 8: the first takes columns 5 to 29, so the second can start
    // at 31.
    bb(c, QStringLiteral("ISILCE"), 8, 5, 25);
    bb(c, QStringLiteral("ISILGOS"), 8, 31, 25);
    // Captions are fitted to their values: this one starts at 5 and is 7 wide, so the tax office
    // begins at 12. A longer caption needs its value moved as well.
    bb({}, QStringLiteral("V.D. :"), 10, 5, 7);
    bb(c, QStringLiteral("VERGIDAIRESI"), 10, 12, 30);
    bb({}, QStringLiteral("V.No :"), 10, 45, 7);
    bb(c, QStringLiteral("VERGINUMARASI"), 10, 52, 15);
    bb({}, QStringLiteral("Cari Kod :"), 11, 5, 11);
    bb(c, QStringLiteral("CARIKOD"), 11, 16, 15);
    // Line items all sit on row 0 of the detail band, so only column and width are passed.
    const auto db = [&](const QString& tablo, const QString& metin, int col, int w) {
        report::mvrOgeEkle(d, MvrBant::Detay, tablo, metin, 0, col, w);
    };
    // Each column starts one place after the end of the one before: 0 + 15 leaves 15 blank and the
    // name starts at 16, 16 + 40 leaves 56 blank and the quantity starts at 57. The amount ends
    // the row at column 114. Widening one column means shifting all those to its right.
    db(QStringLiteral("Stok"), QStringLiteral("STOKKODU"), 0, 15);
    db(QStringLiteral("Stok"), QStringLiteral("STOKAD"), 16, 40);
    db(t.satirlar, QStringLiteral("MIKTAR"), 57, 10);
    db(QStringLiteral("Stok_birimler"), QStringLiteral("BIRIMADI"), 68, 8);
    db(t.satirlar, QStringLiteral("FIYAT"), 77, 14);
    db(t.satirlar, QStringLiteral("KDV"), 92, 6);
    db(t.satirlar, t.tutar, 99, 16);
    // The amount in words takes columns 0 to 79 of footer row 1, which keeps it clear of the total
    // captions that start at 84.
    report::mvrOgeEkle(d, MvrBant::Alt, t.belge, QStringLiteral("YAZIILE"), 1, 0, 80);
    // These items share the footer rows with the totals, so a definition should avoid row 1, held
    // by the amount in words, and stay narrower than 84 where a total stands on the same row.
    for (const auto& [kolon, satir, uzunluk] : t.alt)
        report::mvrOgeEkle(d, MvrBant::Alt, t.belge, kolon, satir, 0, uzunluk);
    // Totals run down from row 1, one per pair; the invoice's six fill rows 1 to 6 of a footer of
    // 10. Values start at 99 and are 16 wide, exactly like the line amount, so the figures stand
    // under each other.
    for (int i = 0; i < t.toplamlar.size(); ++i) {
        report::mvrOgeEkle(d, MvrBant::Alt, {}, t.toplamlar[i].first, i + 1, 84, 15);
        report::mvrOgeEkle(d, MvrBant::Alt, t.belge, t.toplamlar[i].second, i + 1, 99, 16);
    }
    return d;
}

namespace {

// The invoice's default text layout ("Fatura.Mvr").
report::MvrDuzeni varsayilanFaturaDuzeni()
{
    // The band heights are left at the definition's defaults: 14, 20 and 10 rows.
    BelgeDuzeniTanimi t;
    t.belge = QStringLiteral("Fatura");
    t.satirlar = QStringLiteral("Fatura_Hareket");
    t.tutar = QStringLiteral("TUTAR");
    t.sag = {{QStringLiteral("Fatura No :"), QStringLiteral("FATNO")},
             {QStringLiteral("Tarih :"), QStringLiteral("TARIH")},
             {QStringLiteral("Vade :"), QStringLiteral("ODEMETARIHI")}};
    // Row 3 and width 50 keep the note below the amount in words and well left of the totals.
    t.alt = {{QStringLiteral("FATURANOTU"), 3, 50}};
    t.toplamlar = {{QStringLiteral("Ara Toplam :"), QStringLiteral("ARATOPLAM")},
                   {QStringLiteral("Kalem İsk. :"), QStringLiteral("KALEMISKONTOSU")},
                   {QStringLiteral("Alt İskonto :"), QStringLiteral("ALTISKONTO")},
                   {QStringLiteral("KDV Matrahı :"), QStringLiteral("KDVMATRAHI")},
                   {QStringLiteral("KDV Tutarı :"), QStringLiteral("KDVTUTARI")},
                   {QStringLiteral("Genel Toplam :"), QStringLiteral("GENELTOPLAM")}};
    return varsayilanBelgeDuzeni(t);
}

// The builder calls are made in the order the page reads: firm header, document and customer
// fields, the line table, a pair of VAT figures for each rate row, then the summary with the
// totals and exchange rates.
report::Template faturaSablonu()
{
    // The names are kept once because they are used both in the template's dataset list and inside
    // the field texts, and the two must match. The header's number becomes
    // "[frxFaturaBaslik.FATNO]", while a line column is given without brackets, as
    // "frxFaturaDetay.STOKKODU".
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
                   {QStringLiteral("Stok Adı"), d + QStringLiteral(".STOKAD"), 56, {}},
                   {QStringLiteral("Miktar"), d + QStringLiteral(".MIKTAR"), 18, QStringLiteral(",0.###")},
                   {QStringLiteral("Birim"), d + QStringLiteral(".BIRIMADI"), 14, {}},
                   {QStringLiteral("Fiyat"), d + QStringLiteral(".FIYAT"), 22, QStringLiteral(",0.00##")},
                   {QStringLiteral("KDV %"), d + QStringLiteral(".KDV"), 12, QStringLiteral(",0")},
                   {QStringLiteral("Tutar"), d + QStringLiteral(".TUTAR"), 28, report::TemplateAmount}})
        .pairsAfter(kdv, {{QStringLiteral("KDV Matrahı (%[") + kdv + QStringLiteral(".KDV:,0.##]) :"),
                           u'[' + kdv + QStringLiteral(".MATRAH:,0.00]")},
                          {QStringLiteral("Hesaplanan KDV (%[") + kdv + QStringLiteral(".KDV:,0.##]) :"),
                           u'[' + kdv + QStringLiteral(".KDVTUTARI:,0.00]")}})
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
    // The receipt reads a stock slip's datasets, not the invoice's, so its number comes in two
    // parts, FISSOL and FISSAG, joined by a dash, and its total in words is S_YAZIILE.
    const QString b = QStringLiteral("frxStokFisBaslik");
    const QString d = QStringLiteral("frxStokFisDetay");
    // The four line columns are 30, 11, 14 and 16 wide, 71 in all, which has to stay within the 80
    // of the roll. A new column must take its width from the others.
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

// Lists whole invoices, one row each with date, account code and totals, from a dataset of its
// own; the firm's tax details come from a second one. The columns add up to 200, against 180 in
// the invoice template.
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
    // The list and the receipt are registered with a template alone, without a text layout as the
    // invoice has. The builder functions are passed uncalled, so this registration itself lays
    // nothing out.
    PrintKinds::addTemplate(19, QStringLiteral("Fatura KDV Detaylı"), QStringLiteral("Fatura_KDV_Detayli.FR3"),
                            kdvDetayliSablonu);
    PrintKinds::addTemplate(invoices::FisBelgeTuru, QStringLiteral("Parakende Satış Fişi"),
                            QStringLiteral("ParekendeSatisFisi.FR3"), parakendeFisSablonu);
}

} // namespace darvo
