/*
 * Describes the stock area's prints and adds them to the program's print kinds, each under a
 * number. Orders and stock slips share one template function, which small lambdas call with their
 * own data sets; labels and lists have a function each, handed over uncalled so that the template
 * is built when it is asked for. Only the stock slip also has a text layout, and that one is built
 * during registration. Templates refer to data sets and fields by text, so a misspelt name still
 * compiles and must be checked against the code that supplies the data.
 */
#include "stock/StockPrintKinds.h"

#include "report/PrintKinds.h"
#include "report/TemplateBuilder.h"
#include "stock/StokEtiketi.h"

namespace darvo {

namespace {

// The firm's row, as every print binds it.
const QString StokSablonSirketi = QStringLiteral("frxSirket");

// A document of stock lines: its number, date and account over its lines.
report::Template stokBelgesiSablonu(const QString& title, const QString& head, const QString& lineSet,
                            const QString& numberField)
{
    // Headings need square brackets around set and field, so frxStokFisBaslik with FISNO becomes
    // "[frxStokFisBaslik.FISNO]"; the line columns take the bare "set.field". Only the number's
    // field is a parameter: each head set passed in must offer TARIH, CARIKOD and CARIAD under
    // exactly these names, and each line set STOKKODU, STOKAD, MIKTAR, FIYAT and TUTAR.
    return report::TemplateBuilder(title, {StokSablonSirketi, head, lineSet})
        .firmHeader()
        .fields({{QStringLiteral("Belge No :"), u'[' + head + u'.' + numberField + u']'},
                 {QStringLiteral("Tarih :"), u'[' + head + QStringLiteral(".TARIH]")},
                 {QStringLiteral("Cari Kod :"), u'[' + head + QStringLiteral(".CARIKOD]")},
                 {QStringLiteral("Cari Adı :"), u'[' + head + QStringLiteral(".CARIAD]")}})
        .lines(lineSet, {{QStringLiteral("Stok Kodu"), lineSet + QStringLiteral(".STOKKODU"), 35, {}},
                         {QStringLiteral("Stok Adı"), lineSet + QStringLiteral(".STOKAD"), 75, {}},
                         {QStringLiteral("Miktar"), lineSet + QStringLiteral(".MIKTAR"), 22, QStringLiteral(",0.###")},
                         {QStringLiteral("Fiyat"), lineSet + QStringLiteral(".FIYAT"), 25, report::TemplateAmount},
                         {QStringLiteral("Tutar"),
                          lineSet + QStringLiteral(".TUTAR"), 27, report::TemplateAmount, true}})
        .result();
}

// The label of one stock item. It uses frxStok alone, without the firm's row, and places the code
// symbol under the three texts. EAN-13 holds thirteen digits and no letters, which limits what
// BARKODNO can carry here.
report::Template stokBarkodSablonu()
{
    // The price carries its format inside the brackets, after the colon, because a text band takes
    // plain strings and has no format argument like that of the list columns.
    return report::TemplateBuilder(QStringLiteral("STOK BARKOD"), {QStringLiteral("frxStok")})
        .page(70, 40, 3)
        .textBand(report::BandKind::Title, {QStringLiteral("[frxStok.STOKAD]"), QStringLiteral("[frxStok.STOKKODU]"),
                                    QStringLiteral("[frxStok.SATISFIYATI1:,0.00]")}, 8)
        .codeBelow(report::TemplateItem::Type::Ean13, QStringLiteral("[frxStok.BARKODNO]"), 40, 18)
        .result();
}

// The label of a lot: four lines of text and no code symbol. Unlike the stock label, its band is a
// detail band tied to frxPartiLot, so it follows the lot rows, while the name and code of the item
// come from frxStok.
report::Template partiLotBarkodSablonu()
{
    // frxPartiLot appears both in the list of data sets and as the band's own set; renaming it
    // means changing both, and the two placeholders that read from it.
    return report::TemplateBuilder(QStringLiteral("PARTİ LOT BARKOD"),
                                   {QStringLiteral("frxStok"), QStringLiteral("frxPartiLot")})
        .page(70, 40, 3)
        .textBand(report::BandKind::Detail,
                  {QStringLiteral("[frxStok.STOKAD]"), QStringLiteral("[frxStok.STOKKODU]"),
                   QStringLiteral("Parti : [frxPartiLot.PARTINO]"),
                   QStringLiteral("S.K.T. : [frxPartiLot.SON_KULLANIM_TARIHI]")},
                  9, QStringLiteral("frxPartiLot"))
        .result();
}

// The firm's heading followed directly by the lines: there is no document behind this report, so
// the number, date and account fields of stokBelgesiSablonu have no counterpart.
report::Template finansalStokSablonu()
{
    return report::TemplateBuilder(QStringLiteral("FİNANSAL STOK RAPORU"),
                                   {StokSablonSirketi, QStringLiteral("frxFinansalStok")})
        .firmHeader()
        .lines(QStringLiteral("frxFinansalStok"),
               {{QStringLiteral("Stok Kodu"), QStringLiteral("frxFinansalStok.STOKKODU"), 35, {}},
                {QStringLiteral("Stok Adı"), QStringLiteral("frxFinansalStok.STOKAD"), 90, {}},
                {QStringLiteral("Miktar"), QStringLiteral("frxFinansalStok.MIKTAR"), 25, QStringLiteral(",0.###")},
                {QStringLiteral("Tutar"), QStringLiteral("frxFinansalStok.TUTAR"), 35, report::TemplateAmount, true}})
        .result();
}

// Same build as the financial stock report, with a price in place of quantity and amount.
// SATISFIYATI1 is also the price on the stock label, so both prints show the same one of the
// item's sales prices.
report::Template fiyatListesiSablonu()
{
    return report::TemplateBuilder(QStringLiteral("FİYAT LİSTESİ"),
                                   {StokSablonSirketi, QStringLiteral("frxFiyatListesi")})
        .firmHeader()
        .lines(QStringLiteral("frxFiyatListesi"),
               {{QStringLiteral("Stok Kodu"), QStringLiteral("frxFiyatListesi.STOKKODU"), 40, {}},
                {QStringLiteral("Stok Adı"), QStringLiteral("frxFiyatListesi.STOKAD"), 110, {}},
                {QStringLiteral("Satış Fiyatı"),
                 QStringLiteral("frxFiyatListesi.SATISFIYATI1"), 36, report::TemplateAmount}})
        .result();
}

// The stock slips' text layout (their "Ms - Dos" print).
report::LayoutDialog stokFisDuzeni()
{
    using P = report::LayoutColumn::Place;
    // Each entry holds a key, the label shown and the part of the print it belongs to. The part
    // comes from P:: and not from the position: KDV_ORAN, a line entry, stands right after the
    // footer's ISK2_TOPLAM. No key occurs twice across the two lists; keep it so when adding one.
    // The keys are not the template's field names either: STOKADI and CARIADI here are STOKAD and
    // CARIAD there.
    return report::oneTableLayout(QStringLiteral("TF_Stok_Fisi_Dokum_Parameter"),
                                  QStringLiteral("Stok Fişi Döküm Parametre"),
                                  "STOK_FIS_PARAMETRE",
                                  {{"STOKKODU", "Stok Kodu", P::Line},
                                   {"STOKADI", "Stok Adı", P::Line},
                                   {"BIRIM", "Birim", P::Line},
                                   {"FIYAT", "Fiyat", P::Line},
                                   {"ISK1", "İsk1", P::Line},
                                   {"ISK2", "İsk2", P::Line},
                                   {"MIKTAR", "Miktar", P::Line},
                                   {"TOPLAMTUTAR", "Toplam Tutar", P::Line},
                                   {"DEPONO", "Depo", P::Line},
                                   {"PARABIRIMI", "P.Birimi", P::Line},
                                   {"PARAKUR", "Para Kuru", P::Line},
                                   {"TLTUTAR", "TLTutarı", P::Line},
                                   {"NETFIYAT", "Net Fiyat", P::Line},
                                   {"FISNO", "Fis No :", P::Header},
                                   {"TARIH", "Tarih :", P::Header},
                                   {"OZELKOD", "Özel Kod :", P::Header},
                                   {"FISNOTU", "Fis Notu :", P::Header},
                                   {"CARIKOD", "Cari Kodu :", P::Header},
                                   {"CARIADI", "Cari Adı :", P::Header},
                                   {"TOPLAMISKONTO", "Toplam İskonto :", P::Footer},
                                   {"GENELTOPLAM", "Genel Toplam :", P::Footer}},
                                  {{"ALTBILGIBOSLUK", "Alt Bilgi Satır Boşluk :", P::Footer},
                                   {"ONCEKI_BAKIYE", "Önceki Bakiye :", P::Footer},
                                   {"ISK1_TOPLAM", "1. İskont Toplam :", P::Footer},
                                   {"ISK2_TOPLAM", "2. İskonto Toplam :", P::Footer},
                                   {"KDV_ORAN", "Kdv Oran ", P::Line},
                                   {"MASRAF", "Masraf", P::Line},
                                   {"MASRAFTUTAR", "Masraf Tutar", P::Line},
                                   {"ARATOPLAM", "Ara Toplam :", P::Footer},
                                   {"MASRAFTOPLAM", "Masraf Toplam :", P::Footer},
                                   {"ARATOPLAM2", "Ara Toplam 2 :", P::Footer},
                                   {"ADRES1", "Cari Adres :", P::Header},
                                   {"ODEME_TARIHI", "Ödeme Tarihi :", P::Header},
                                   {"TESLIM_ALAN", "Teslim Alan :", P::Header},
                                   {"ALTMASRAF", "Fiş Masraf :", P::Footer},
                                   {"SON_BAKIYE", "Son Bakiye :", P::Footer},
                                   {"ACIKLAMA", "Açıklama", P::Line},
                                   {"USTBOSLUK", "Form Üst Boşluk :", P::Header},
                                   {"DETAYBOSLUK", "Detay Boşluk :", P::Header},
                                   {"DETAYETIKET", "Detay Etiket Görünsün ", P::Check}},
                                  QStringLiteral("Ms - Dos  Çıktı Ayarları"));
}

} // namespace

// Has to run before the area's documents are added, as registerStockDocumentKinds does, since
// those refer to kStokFisiDokumu and kIrsaliyeDokumu. A new kind needs a number that no other area
// uses.
void registerStockPrintKinds()
{
    using report::PrintKinds;
    // Dispatch notes print their text layout only; the user's own file and
    // printer come from USERS.
    PrintKinds::add({.number = 2,
                     .name = kIrsaliyeDokumu,
                     .proposal = {QStringLiteral("Irsaliye.Mvr"), QStringLiteral("IRSALIYE_DOSYASI"), false,
                                  QStringLiteral("YAZICI_IRS")}});
    // Orders have a built-in template but, unlike the stock slip, no text layout and no rights
    // code.
    PrintKinds::add({.number = 3,
                     .name = QStringLiteral("Sipariş"),
                     .defaultTemplate =
                         [] {
                             // The lambda supplies the four arguments, as a default template is
                             // called without any. All four are strings, so swapping the head and
                             // line sets would still compile; the order is title, head, lines,
                             // number field.
                             return stokBelgesiSablonu(QStringLiteral("SİPARİŞ"), QStringLiteral("frxSiparisBaslik"),
                                                       QStringLiteral("frxSiparisDetay"), QStringLiteral("SIPARISNO"));
                         },
                     .proposal = {QStringLiteral("Siparis.FR3"), QStringLiteral("SIPARIS_DOSYASI")}});
    // The one kind here with both a graphic template and a text layout. Its rights code a201 is
    // the one declared for the stock parameters' lists, not the slips' own a022.
    PrintKinds::add({.number = 4,
                     .name = kStokFisiDokumu,
                     .defaultTemplate =
                         [] {
                             // Differs from the order only in title, sets and number field, so a
                             // change in stokBelgesiSablonu alters both prints.
                             return stokBelgesiSablonu(QStringLiteral("STOK FİŞİ"), QStringLiteral("frxStokFisBaslik"),
                                                       QStringLiteral("frxStokFisDetay"), QStringLiteral("FISNO"));
                         },
                     .proposal = {QStringLiteral("Stokfis.FR3"), QStringLiteral("STOKFIS_DOSYASI")},
                     .layout = stokFisDuzeni(),
                     .rightsCode = QStringLiteral("a201")});
    // The two label kinds take their numbers from EtiketTuru. Those values therefore share one
    // range with the literal 2, 3, 4, 11 and 12 used here, and renumbering the enum also renumbers
    // the print kinds.
    PrintKinds::addTemplate(int(stock::EtiketTuru::Stok), QStringLiteral("Stok Barkod"), QStringLiteral("Barkod.FR3"),
                            stokBarkodSablonu);
    PrintKinds::addTemplate(11, QStringLiteral("Finansal Stok"), QStringLiteral("FinansalStok.FR3"),
                            finansalStokSablonu);
    PrintKinds::addTemplate(12, QStringLiteral("Fiyat Listesi"), QStringLiteral("FiyatListesi.FR3"),
                            fiyatListesiSablonu);
    // The production slip (15), the recipe (18) and the work order (20) are
    // the production area's (production/ProductionPrintKinds.h).
    PrintKinds::addTemplate(int(stock::EtiketTuru::PartiLot), QStringLiteral("Parti Lot Barkod"),
                            QStringLiteral("PartiLotluBarkot.FR3"), partiLotBarkodSablonu);
}

} // namespace darvo
