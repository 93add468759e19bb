/*
 * Describes the default templates of the accounts area's prints in code and registers them with
 * the print registry. Each builder function names the data sets a print binds, then stacks header
 * fields, line columns and text bands, and returns the finished template. Registration ties a
 * number, a name and an FR3 file name to such a function, which is passed on uncalled. The
 * collection and payment slips also share one text layout, which is built during registration
 * itself. Set and column names are plain strings, so a misspelt one is not caught by the compiler.
 */
#include "accounts/AccountPrintKinds.h"

#include "accounts/CariBordroDokum.h"
#include "accounts/CariDokumleri.h"
#include "report/PrintKinds.h"
#include "report/TemplateBuilder.h"

namespace darvo {

namespace {

// The firm's row, as every print binds it.
const QString CariSablonSirketi = QStringLiteral("frxSirket");

// The slip views name their header columns BB_... and their line columns BD_...
report::Template cariFisSablonu(const QString& title, const QString& head, const QString& lineSet, const QString& cari)
{
    // The set names are parameters because the two slips bind the same columns under different
    // sets. With head "frxCari_Bordro" the first field becomes "[frxCari_Bordro.BB_BORDRONO]".
    // Header fields are texts and need the square brackets around the expression; the line columns
    // take the bare "set.column" name. A view that feeds this template must therefore offer the
    // BB_ and BD_ columns used here, and the account set must have CARIKOD and ADISOYADI.
    return report::TemplateBuilder(title, {head, lineSet, cari})
        .fields({{QStringLiteral("Fiş No :"), u'[' + head + QStringLiteral(".BB_BORDRONO]")},
                 {QStringLiteral("Tarih :"), u'[' + head + QStringLiteral(".BB_TARIH]")},
                 {QStringLiteral("Cari Kod :"), u'[' + cari + QStringLiteral(".CARIKOD]")},
                 {QStringLiteral("Cari Adı :"), u'[' + cari + QStringLiteral(".ADISOYADI]")},
                 {QStringLiteral("Açıklama :"), u'[' + head + QStringLiteral(".BB_ACIKLAMA]")}})
        .lines(lineSet, {{QStringLiteral("Açıklama"), lineSet + QStringLiteral(".BD_ACIKLAMA"), 90, {}},
                         {QStringLiteral("Vade"), lineSet + QStringLiteral(".BD_VADE"), 30, {}},
                         {QStringLiteral("Tutar"),
                          lineSet + QStringLiteral(".BD_TUTARI"), 40, report::TemplateAmount, true}})
        .result();
}

// One letter a page for every account of the run, its invoice counts and
// sums under it (the run's "MutabakatFatura" holds every account's, matched
// by CARIKOD).
report::Template mutabakatSablonu()
{
    // The letter is built from the outside in: a text band that repeats for each account row, the
    // invoice rows tied to it by CARIKOD, and a closing text attached to the invoice set so that
    // it follows those rows. Without the CARIKOD match an account's letter would not be limited to
    // its own invoices. Text after a colon inside the brackets is a number format: ",0.00" groups
    // thousands and keeps two decimals, so 1234.5 prints as 1,234.50 or with the local separators.
    // Empty strings are blank lines.
    const QString cari = QStringLiteral("frxCariBaslik");
    const QString fatura = QStringLiteral("MutabakatFatura");
    return report::TemplateBuilder(QStringLiteral("MUTABAKAT MEKTUBU"), {CariSablonSirketi, cari, fatura})
        .firmHeader(CariSablonSirketi, false)
        .textBand(report::BandKind::Detail,
                  {QStringLiteral("Sayın firma yetkilisi ,"), QString(),
                   QStringLiteral("Sn. [frxCariBaslik.FIRMAUNVANI1]"), QStringLiteral("[frxCariBaslik.FIRMAUNVANI2]"),
                   QStringLiteral("Cari Kod : [frxCariBaslik.CARIKOD]"), QString(),
                   QStringLiteral("Firmamızdaki ilgili cari hesabınız [frxCariBaslik.TARIH] tarihi itibariyle"),
                   QStringLiteral("[frxCariBaslik.BAKIYE:,0.00] [frxCariBaslik.KURADI] bakiyesi vermektedir."),
                   QString()},
                  10, cari)
        .ownPage()
        .subLines(fatura, QStringLiteral("CARIKOD"), QStringLiteral("CARIKOD"),
                  {{QStringLiteral("Fatura Tipi"), QStringLiteral("MutabakatFatura.FATURATIPI"), 40, {}},
                   {QStringLiteral("Adet"), QStringLiteral("MutabakatFatura.ADET"), 25, QStringLiteral(",0")},
                   {QStringLiteral("Toplam"), QStringLiteral("MutabakatFatura.TOPLAMFATURATUTARI"), 40,
                    report::TemplateAmount}})
        .textBand(report::BandKind::SectionFooter,
                  {QString(), QStringLiteral("Mutabakatınızı rica eder çalışmalarınızda başarılar dileriz."), QString(),
                   QStringLiteral("SAYGILARIMIZLA"), QStringLiteral("[frxSirket.FIRMAADI]")},
                  10, fatura)
        .result();
}

// The account's movements, detailed (6) or in its own currency (7).
report::Template cariHareketSablonu(bool ayrinti)
{
    // Both variants need the same column names from their view, as only the set name and the title
    // depend on the flag. The column widths add up to 273, against 160 for the slip lines, so this
    // sheet needs the wide page. Widening one column means taking the room from another, and the
    // 110 of the description is the widest.
    const QString set = ayrinti ? QStringLiteral("frxVw_Cari_hareket_ayrinti") : QStringLiteral("frxVw_Cari_hareket_kurlu");
    return report::TemplateBuilder(ayrinti ? QStringLiteral("CARİ HAREKET AYRINTILI") : QStringLiteral("CARİ HAREKET KURLU"),
                           {CariSablonSirketi, QStringLiteral("frxVw_Cari_Kart"), set}, true)
        .firmHeader()
        .fields({{QStringLiteral("Cari Kod :"), QStringLiteral("[frxVw_Cari_Kart.CARIKOD]")},
                 {QStringLiteral("Cari Adı :"), QStringLiteral("[frxVw_Cari_Kart.ADISOYADI]")}})
        .lines(set, {{QStringLiteral("Tarih"), set + QStringLiteral(".TARIHSAAT"), 25, {}},
                     {QStringLiteral("Dosya No"), set + QStringLiteral(".DOSYANO"), 35, {}},
                     {QStringLiteral("Açıklama"), set + QStringLiteral(".HAREKET_ACIKLAMA"), 110, {}},
                     {QStringLiteral("Borç"), set + QStringLiteral(".BORC"), 35, report::TemplateAmount, true},
                     {QStringLiteral("Alacak"), set + QStringLiteral(".ALACAK"), 35, report::TemplateAmount, true},
                     {QStringLiteral("Bakiye"), set + QStringLiteral(".BAKIYE"), 33, report::TemplateAmount}})
        .result();
}

// Lists the notes of one slip. The number and date come from the slip's header set with its BB_
// columns, while the lines run over the note set, whose columns start with SA_.
report::Template senetDokumSablonu()
{
    return report::TemplateBuilder(QStringLiteral("SENET DÖKÜM"),
                                   {QStringLiteral("frxBordroBaslik"), QStringLiteral("frxBordRoDetay"), QStringLiteral("frxSenet")})
        .fields({{QStringLiteral("Fiş No :"), QStringLiteral("[frxBordroBaslik.BB_BORDRONO]")},
                 {QStringLiteral("Tarih :"), QStringLiteral("[frxBordroBaslik.BB_TARIH]")}})
        .lines(QStringLiteral("frxSenet"),
               {{QStringLiteral("Portföy No"), QStringLiteral("frxSenet.SA_PORTFOYNO"), 40, {}},
                {QStringLiteral("Vade"), QStringLiteral("frxSenet.SA_VADE"), 30, {}},
                {QStringLiteral("Tutar"), QStringLiteral("frxSenet.SA_TUTAR"), 40, report::TemplateAmount, true}})
        .result();
}

// One line per account with its balance, under the firm's header. The widths 35, 110 and 41 fill
// 186, so a new column has to take its room from the name.
report::Template cariDurumSablonu()
{
    return report::TemplateBuilder(QStringLiteral("CARİ DURUM"),
                                   {CariSablonSirketi, QStringLiteral("frxCariBakiyeListesi"), QStringLiteral("frxCariBaslik")})
        .firmHeader()
        .lines(QStringLiteral("frxCariBakiyeListesi"),
               {{QStringLiteral("Cari Kod"), QStringLiteral("frxCariBakiyeListesi.CARIKOD"), 35, {}},
                {QStringLiteral("Cari Adı"), QStringLiteral("frxCariBakiyeListesi.ADISOYADI"), 110, {}},
                {QStringLiteral("Bakiye"),
                 QStringLiteral("frxCariBakiyeListesi.BAKIYE"), 41, report::TemplateAmount, true}})
        .result();
}

// Balances with average due date and average days, one line per account. The debit column is spelt
// BORÇ with a Ç here, whereas the movement sheets read BORC, so the two names cannot be swapped or
// shared. It shows the account code without the name; the widths come to 180, which leaves little
// room for another column.
report::Template cariDurumTarihSablonu()
{
    return report::TemplateBuilder(QStringLiteral("CARİ DURUM TARİH"),
                                   {CariSablonSirketi, QStringLiteral("frxCariBakiyeListesiTarih"), QStringLiteral("frxCariBaslik")})
        .firmHeader()
        .lines(QStringLiteral("frxCariBakiyeListesiTarih"),
               {{QStringLiteral("Cari Kod"), QStringLiteral("frxCariBakiyeListesiTarih.CARIKOD"), 35, {}},
                {QStringLiteral("Ort. Vade"), QStringLiteral("frxCariBakiyeListesiTarih.ORT_VADE"), 30, {}},
                {QStringLiteral("Ort. Gün"), QStringLiteral("frxCariBakiyeListesiTarih.ORT_GUN"), 25, {}},
                {QStringLiteral("Borç"),
                 QStringLiteral("frxCariBakiyeListesiTarih.BORÇ"), 45, report::TemplateAmount, true},
                {QStringLiteral("Alacak"),
                 QStringLiteral("frxCariBakiyeListesiTarih.ALACAK"), 45, report::TemplateAmount, true}})
        .result();
}

// A label for a single account card. It sets its own small page of 100 by 50 and puts the address
// in a title band, which prints once and not per row. The two address parts share a line, and the
// district and province are joined by a slash.
report::Template adresEtiketSablonu()
{
    return report::TemplateBuilder(QStringLiteral("ADRES ETİKET"),
                                   {CariSablonSirketi, QStringLiteral("frxVw_Cari_Kart")})
        .page(100, 50, 4)
        .textBand(report::BandKind::Title,
                  {QStringLiteral("[frxVw_Cari_Kart.ADISOYADI]"),
                   QStringLiteral("[frxVw_Cari_Kart.ISADRES1] [frxVw_Cari_Kart.ISADRES2]"),
                   QStringLiteral("[frxVw_Cari_Kart.ISILCE] / [frxVw_Cari_Kart.ISILGOS]")})
        .result();
}

// The same address lines for many accounts. The text sits in a detail band over "frxCari", so it
// repeats for each row of the set. The last, empty string leaves a blank line between one address
// and the next. No page size is given here, unlike the single label, so the builder's default page
// applies.
report::Template topluAdresEtiketSablonu()
{
    return report::TemplateBuilder(QStringLiteral("TOPLU ADRES ETİKET"), {QStringLiteral("frxCari")})
        .textBand(report::BandKind::Detail,
                  {QStringLiteral("[frxCari.ADISOYADI]"), QStringLiteral("[frxCari.ISADRES1] [frxCari.ISADRES2]"),
                   QStringLiteral("[frxCari.ISILCE] / [frxCari.ISILGOS]"), QString()},
                  10, QStringLiteral("frxCari"))
        .result();
}

// The text layout of the collection and payment slips (their "Ms - Dos" print).
report::LayoutDialog cariFisDuzeni()
{
    using P = report::LayoutColumn::Place;
    // The first string of each entry is the column's key and the second the caption shown for it.
    // Place decides which part of the slip an entry belongs to: Line entries repeat with the
    // slip's rows, Footer entries come once below them. The slip header columns are shared with
    // other slips through slipHeaderColumns, which is told here to use the account's code and
    // name. The footer spacing is passed in a separate list because it is a setting and not a
    // printed value.
    return report::oneTableLayout(
        QStringLiteral("TF_Cari_Fis_Parametre"), QStringLiteral("Cari Fis Dokum Parametre"), "CARI_FIS_PARAMETRE",
        report::slipHeaderColumns("CARIKOD", "Cari Kodu :", "CARIAD", "Cari Adı :")
            + QList<report::LayoutColumn>{{"TOPLAMATUTAR", "Genel Toplam :", P::Footer},
                                          {"HAREKET", "Hareket", P::Line},
                                          {"KASA", "Kasa", P::Line},
                                          {"PORTFOYNO", "Portfoyno", P::Line},
                                          {"ACIKLAMA", "Açıklama", P::Line},
                                          {"VADE", "Vade", P::Line},
                                          {"TUTAR", "Tutar", P::Line},
                                          {"P_BIRIMI", "P.Birimi", P::Line},
                                          {"PARA_KURU", "Para Kuru", P::Line},
                                          {"NET_TUTAR", "Net Tutar", P::Line},
                                          {"ONCEKI_BAKIYE", "Önceki Bakiye :", P::Footer}},
        {{"ALTBILGIBOSLUK", "Alt Bilgi Satır Boşluğu :", P::Footer}});
}

} // namespace

// The numbers identify the templates, so each must stay unique and unchanged. Where a constant
// exists it is used both here and by the code that prints, which keeps the two in step; the same
// holds for the kind names declared in the header.
void registerAccountsPrintKinds()
{
    using report::PrintKinds;
    PrintKinds::addTemplate(5, QStringLiteral("Mutabakat Mektubu"), QStringLiteral("Mutabakat.FR3"), mutabakatSablonu);
    // One function serves both movement sheets. The lambdas fix its flag, since the registry takes
    // a function without arguments.
    PrintKinds::addTemplate(kCariHareketAyrintiSablonu, QStringLiteral("Cari Hareket Ayrıntılı"),
                            QStringLiteral("Cari_hareket_ayrinti.FR3"), [] { return cariHareketSablonu(true); });
    PrintKinds::addTemplate(kCariHareketKurluSablonu, QStringLiteral("Cari Hareket Kurlu"),
                            QStringLiteral("Cari_hareket_kurlu.FR3"), [] { return cariHareketSablonu(false); });
    PrintKinds::addTemplate(accounts::kSenetDokumSablonu, kSenetDokumu, QStringLiteral("Senet_Dokum.FR3"),
                            senetDokumSablonu);
    PrintKinds::addTemplate(13, QStringLiteral("Cari Durum"), QStringLiteral("CariDurum.FR3"), cariDurumSablonu);
    PrintKinds::addTemplate(14, QStringLiteral("Cari Durum Tarih"), QStringLiteral("CariDurumTarih.FR3"),
                            cariDurumTarihSablonu);
    PrintKinds::addTemplate(kAdresEtiketSablonu, QStringLiteral("Adres Etiket"), QStringLiteral("Adres_Etiket.FR3"),
                            adresEtiketSablonu);
    PrintKinds::addTemplate(17, QStringLiteral("Toplu Adres Etiket"), QStringLiteral("Toplu_Adres_Etiket.FR3"),
                            topluAdresEtiketSablonu);
    // Payment and collection slips differ only in title and in the sets for header and lines. The
    // payment slip reads "frxCari_Bordro" and its "_Hareket" set, the collection slip the
    // "frxBordroBaslik" pair.
    PrintKinds::addTemplate(
        accounts::kTediyeFisiSablonu, kCariTediyeFisiDokumu, QStringLiteral("CariTediyeFisi.FR3"), [] {
            return cariFisSablonu(QStringLiteral("CARİ TEDİYE FİŞİ"), QStringLiteral("frxCari_Bordro"),
                                  QStringLiteral("frxCari_Bordro_Hareket"), QStringLiteral("frxCari"));
        });
    PrintKinds::addTemplate(
        accounts::kTahsilatFisiSablonu, kCariTahsilatFisiDokumu, QStringLiteral("CariTahsilatFisi.FR3"), [] {
            return cariFisSablonu(QStringLiteral("CARİ TAHSİLAT FİŞİ"), QStringLiteral("frxBordroBaslik"),
                                  QStringLiteral("frxBordRoDetay"), QStringLiteral("frxCari"));
        });
    // Both slips print as text through one layout.
    PrintKinds::add({.name = kCariFisiMetni, .layout = cariFisDuzeni(), .rightsCode = QStringLiteral("a015")});
}

} // namespace darvo
