/*
 * Builds the printed account and invoice reports as report::Report descriptions: bands filled with
 * fixed texts, fields and expressions that are worked out when a row is printed. Two reports nest
 * sections: the accounts form the main section, and for the current account a lookup by its code
 * supplies the movement rows and, in one of them, the currency totals. The other three are flat
 * lists with sums, one laid out by hand and two through addColumns. Column titles and row cells
 * are placed separately in the nested reports, so their positions have to be changed together.
 */
#include "accounts/CariDurumDokumleri.h"
#include "accounts/CariDokumAlanlari.h"

#include "accounts/CariBakiye.h"
#include "accounts/CariIslemAdlari.h"
#include "db/Formats.h"
#include "report/FirmReport.h"
#include "report/ReportSource.h"

namespace darvo {

using namespace report;

namespace {

// Returns the field's day as text. A null field stays a null QVariant, so a missing date (VADE,
// for instance) is never passed to formatDate.
QVariant gunMetni(const Context& c, const char* alan)
{
    const QVariant v = c.field(QString::fromLatin1(alan));
    return v.isNull() ? QVariant() : QVariant(formatDate(v.toDateTime().date()));
}

// An amount's absolute value and its side: "(B)" when `borcTarafi`.
QString tarafliTutar(const Decimal& tutar, bool borcTarafi)
{
    // The sign is dropped because the side replaces it, and the side comes from the caller's flag,
    // not from the amount. So -200 with borcTarafi false gives 200 followed by (A).
    return tutar.abs().format(2) + (borcTarafi ? QStringLiteral(" (B)") : QStringLiteral(" (A)"));
}

// The movements of the current account of `veri`.
std::function<SourcePtr(const Context&)> hesabin(const QHash<QString, SourcePtr>& satirlar, QStringList alanlar)
{
    // The hash and the field list are captured by value, because the returned function is kept in
    // the section's rowsFor and runs after this call has ended. Copying the QHash is cheap, as Qt
    // shares its data until one copy is changed.
    return [satirlar, alanlar](const Context& c) -> SourcePtr {
        // The key is qualified with the section name CARI to take the code from the account row,
        // since the movement rows have a CARIKOD of their own. A code that is not in the hash
        // yields a null pointer.
        const SourcePtr s = satirlar.value(c.text(QStringLiteral("CARI.CARIKOD")));
        // An account without rows gets a source that knows its columns but was given no rows, so
        // the section never receives a null source.
        return s ? s : std::make_shared<TableSource>(alanlar);
    };
}

// The columns of the empty movement source that hesabin hands out. Both nested reports share the
// list, so it holds the movement fields of either one; DURUM_BAKIYE and VADE, for example, are
// read by cariDetayliDurumDokumu alone.
const QStringList kHareketAlanlari{QStringLiteral("CARIKOD"), QStringLiteral("TARIHSAAT"), QStringLiteral("TIPI"),
                                   QStringLiteral("ISLEMKODU"), QStringLiteral("ISLEMTURU"), QStringLiteral("DOSYANO"),
                                   QStringLiteral("VADE"),      QStringLiteral("IADE"),      QStringLiteral("ACIKLAMA"),
                                   QStringLiteral("BORC"),      QStringLiteral("ALACAK"),    QStringLiteral("DURUM_BAKIYE")};

// One column title of a movement section: where it starts, how wide it is and whether it is set to
// the right. It places the title only; the cell beneath repeats the same x and width by hand.
struct Sutun {
    // Points to a literal and is decoded as UTF-8 in basliklar, because the titles contain Turkish
    // letters that Latin-1 decoding would garble.
    const char* baslik;
    double x, genislik;
    bool sag;
};

// Writes the titles in one row at height y. With y 0.5 and the default height of 5 they end at
// 5.5, exactly where hareketBolumu draws its line.
void basliklar(Band& b, const QList<Sutun>& sutunlar, double y, double boy = 5)
{
    for (const Sutun& s : sutunlar) {
        Element& e = b.text(s.x, y, s.genislik, boy, QString::fromUtf8(s.baslik)).bold().size(7.5);
        if (s.sag)
            e.right();
    }
}

// Each account's print-out under the firm's header: the accounts the main
// section (CARI), the movements of each under it.
Report hesaplarDokumu(const FirmaBasligi& firma, const QString& baslik, const CariHareketVerisi& veri)
{
    Report r = firmReport(firma, baslik, veri.cariler);
    // hesabin looks the account up as CARI.CARIKOD, so this name and that key must stay the same,
    // or the movements and currency totals would no longer find their account.
    r.main.name = QStringLiteral("CARI");
    return r;
}

// An account's movements: the columns' titles over a line, then its rows.
Section hareketBolumu(const CariHareketVerisi& veri, const QList<Sutun>& sutunlar, double w)
{
    Section h;
    h.name = QStringLiteral("HAREKET");
    // The rows are chosen anew from the account being printed; the section itself holds no fixed
    // source.
    h.rowsFor = hesabin(veri.hareketler, kHareketAlanlari);
    basliklar(h.header, sutunlar, 0.5);
    h.header.line(0, 5.5, w);
    h.header.height = 6;
    return h;
}

// The movement's side (TIPI) in the print-out's words.
Expr tipMetni(const QString& giris, const QString& cikis)
{
    // Both words are captured by value, since the expression outlives the call that builds it.
    return [giris, cikis](const Context& c) -> QVariant {
        // A null TIPI converts to 0 and therefore also reads Devir. Codes other than 0, 1 and 2
        // print an empty text.
        switch (c.field(QStringLiteral("TIPI")).toInt()) {
        case 0: return QStringLiteral("Devir");
        case 1: return giris;
        case 2: return cikis;
        default: return QString();
        }
    };
}

} // namespace

// Prints a block of account details, then the account's movements, then one line per currency. The
// two lower parts are child sections, appended in the order in which they belong under the
// account.
Report cariHareketDetayDokumu(const FirmaBasligi& firma, const CariHareketVerisi& veri)
{
    Report r = hesaplarDokumu(firma, QStringLiteral("GENEL CARİ HAREKET RAPORU"), veri);
    const double w = r.page.contentWidth();

    // The account's block.
    Band& b = r.main.detail;
    // Puts a bold caption and its value side by side: the value starts where the caption's width
    // ends. With x 0 and bw 22 it starts at 22, and with dw 100 it ends at 122.
    auto satir = [&](double x, double y, const QString& baslik, double bw, Expr deger, double dw) {
        b.text(x, y, bw, 4.5, baslik).bold().size(8);
        b.expr(x + bw, y, dw, 4.5, std::move(deger)).size(8);
    };
    // The expression keeps the bare pointer and reads it at print time, so the argument has to be
    // a string literal and not a temporary buffer.
    auto alan = [](const char* a) { return [a](const Context& c) { return c.field(QString::fromLatin1(a)); }; };
    b.line(0, 0.5, w);
    satir(0, 1.5, QStringLiteral("CARİ KOD"), 22, alan("CARIKOD"), 100);
    satir(0, 6, QStringLiteral("CARİ AD"), 22, alan("ADISOYADI"), 100);
    satir(0, 10.5, QStringLiteral("YETKİLİ"), 22, alan("MUHATAPADI"), 100);
    satir(0, 15, QStringLiteral("TEL & FAKS"), 22, cariTelefonSatiri, 100);
    satir(0, 19.5, QStringLiteral("ADRES"), 22, cariSeciliAdres, 100);
    satir(0, 24, QStringLiteral("RİSK"), 22, [](const Context& c) -> QVariant { return c.decimal(QStringLiteral("RISK")).format(2); }, 40);
    // The totals start just right of the left block, whose widest values end at 122. The captions
    // take 40, and the amounts fill the rest of the page width, set to the right.
    const double x2 = 124;
    auto tutar = [&](double y, const QString& baslik, Expr deger) {
        b.text(x2, y, 40, 4.5, baslik).bold().size(8);
        b.expr(x2 + 40, y, w - x2 - 40, 4.5, std::move(deger)).right().size(8);
    };
    tutar(1.5, QStringLiteral("TL Genel Borç Toplam :"),
          [](const Context& c) -> QVariant { return c.decimal(QStringLiteral("TOPLAMBORC")).format(2); });
    tutar(6, QStringLiteral("TL Genel Alacak Toplam :"),
          [](const Context& c) -> QVariant { return c.decimal(QStringLiteral("TOPLAMALACAK")).format(2); });
    // The side is decided by comparing the two totals, not by the sign of BAKIYE. Debit 300
    // against credit 500 gives (A); equal totals count as debit, so a zero balance prints with (B)
    // here.
    tutar(10.5, QStringLiteral("TL Genel Bakiye :"), [](const Context& c) -> QVariant {
        return tarafliTutar(c.decimal(QStringLiteral("BAKIYE")),
                     c.decimal(QStringLiteral("TOPLAMBORC")) >= c.decimal(QStringLiteral("TOPLAMALACAK")));
    });
    // The last line, RİSK, starts at 24 and is 4.5 high, so it ends at 28.5. A further line needs
    // a greater height.
    b.height = 29;

    // Its movements.
    const QList<Sutun> sutunlar{{"TARİH", 0, 20, false},    {"HAREKET", 21, 16, false}, {"EVRAK TİP/ SERİ/NO", 38, 30, false},
                                {"Açıklama", 69, 65, false}, {"BORÇ", 135, 27, true},   {"ALACAK", 163, 27, true}};
    // The cells below use the x and width of the titles in sutunlar; moving a column means
    // changing both places.
    Section h = hareketBolumu(veri, sutunlar, w);
    Band& d = h.detail;
    d.expr(0, 0, 20, 4.5, [](const Context& c) { return gunMetni(c, "TARIHSAAT"); }).size(8);
    d.expr(21, 0, 16, 4.5, tipMetni(QStringLiteral("Giriş"), QStringLiteral("Çıkış"))).size(8);
    d.expr(38, 0, 30, 4.5,
           [](const Context& c) -> QVariant { return cariIslemAdi(c.field(QStringLiteral("ISLEMKODU")), IslemAdlari::Kisa); })
        .size(8);
    d.field(69, 0, 65, 4.5, QStringLiteral("ACIKLAMA")).size(8);
    d.field(135, 0, 27, 4.5, QStringLiteral("BORC"), QStringLiteral(",0.00")).right().size(8);
    d.field(163, 0, 27, 4.5, QStringLiteral("ALACAK"), QStringLiteral(",0.00")).right().size(8);
    d.height = 4.5;
    // The section is copied into the list, so its bands must be complete before this line; later
    // changes to h would not reach the report.
    r.main.children << h;

    // Its totals per currency.
    Section p;
    p.name = QStringLiteral("PB");
    // Uses the same lookup by account code, but in the hash of currency totals. An account without
    // any gets the empty source with these columns.
    p.rowsFor = hesabin(veri.paraBirimleri, {QStringLiteral("CARIKOD"), QStringLiteral("PARABIRIMI"), QStringLiteral("KURADI"),
                                             QStringLiteral("BORC"), QStringLiteral("ALACAK"), QStringLiteral("BAKIYE")});
    Band& t = p.detail;
    t.text(0, 0.5, 20, 4.5, QStringLiteral("P. Birimi :")).bold().size(8);
    t.field(20, 0.5, 16, 4.5, QStringLiteral("KURADI")).size(8);
    t.text(38, 0.5, 16, 4.5, QStringLiteral("Bakiye  :")).bold().size(8);
    // Follows the rule of the TL balance above, applied to this currency's own totals: equal debit
    // and credit print as (B).
    t.expr(54, 0.5, 40, 4.5, [](const Context& c) -> QVariant {
         return tarafliTutar(c.decimal(QStringLiteral("BAKIYE")),
                      c.decimal(QStringLiteral("BORC")) >= c.decimal(QStringLiteral("ALACAK")));
     }).size(8);
    t.text(112, 0.5, 22, 4.5, QStringLiteral("Toplamlar :")).bold().size(8);
    // The two totals take the x and width of the BORÇ and ALACAK columns, so they stand right
    // under the amounts they belong to.
    t.field(135, 0.5, 27, 4.5, QStringLiteral("BORC"), QStringLiteral(",0.00")).right().bold().size(8);
    t.field(163, 0.5, 27, 4.5, QStringLiteral("ALACAK"), QStringLiteral(",0.00")).right().bold().size(8);
    t.height = 5.5;
    r.main.children << p;
    return r;
}

// Prints each account as a short heading with a wide movement table below it, and closes with the
// number of accounts. Unlike cariHareketDetayDokumu it shows the running balance of each movement
// and has no currency section.
Report cariDetayliDurumDokumu(const FirmaBasligi& firma, const CariHareketVerisi& veri)
{
    Report r = hesaplarDokumu(firma, QStringLiteral("CARİ DETAYLI DURUM RAPORU"), veri);
    const double w = r.page.contentWidth();

    Band& b = r.main.detail;
    // Draws the divider between accounts as text: 67 letters joined by 66 spaces, 133 characters
    // in all.
    b.text(0, 0, w, 4.5, QStringList(67, QStringLiteral("x")).join(QLatin1Char(' '))).size(8);
    b.text(0, 5, 22, 4.5, QStringLiteral("CARİ KOD")).bold().size(8);
    b.field(22, 5, 40, 4.5, QStringLiteral("CARIKOD")).size(8);
    b.text(64, 5, 20, 4.5, QStringLiteral("CARİ AD")).bold().size(8);
    b.field(84, 5, w - 84, 4.5, QStringLiteral("ADISOYADI")).size(8);
    b.height = 10;

    // The columns are packed with gaps of half a unit or so: İşlem Türü runs from 16.5 to 42.5 and
    // Ayrinti starts at 43. The last one ends at 190, so widening a column means shifting those
    // after it.
    const QList<Sutun> sutunlar{{"Tarih", 0, 16, false},      {"İşlem Türü", 16.5, 26, false}, {"Ayrinti", 43, 12, false},
                                {"İşlem", 55.5, 11, false},    {"Belge No ", 67, 18, false},    {"Vade", 85.5, 16, false},
                                {"İade", 102, 7, false},       {"Açıklama", 109.5, 22, false},  {"Borç ", 132, 17.5, true},
                                {"Alacak ", 150, 17.5, true},  {"Durum Bakiye ", 168, 22, true}};
    Section h = hareketBolumu(veri, sutunlar, w);
    Band& d = h.detail;
    d.expr(0, 0, 16, 4.5, [](const Context& c) { return gunMetni(c, "TARIHSAAT"); }).size(7.5);
    d.expr(16.5, 0, 26, 4.5,
           [](const Context& c) -> QVariant { return cariIslemAdi(c.field(QStringLiteral("ISLEMKODU")), IslemAdlari::Tam); })
        .size(7.5);
    d.expr(43, 0, 12, 4.5, [](const Context& c) -> QVariant {
         return cariOdemeSekli(c.field(QStringLiteral("ISLEMKODU")), c.field(QStringLiteral("ISLEMTURU")));
     }).size(7.5);
    // The same codes carry other words here: 1 reads Alacak and 2 reads Borç, where
    // cariHareketDetayDokumu prints Giriş and Çıkış.
    d.expr(55.5, 0, 11, 4.5, tipMetni(QStringLiteral("Alacak"), QStringLiteral("Borç"))).size(7.5);
    d.field(67, 0, 18, 4.5, QStringLiteral("DOSYANO")).size(7.5);
    d.expr(85.5, 0, 16, 4.5, [](const Context& c) { return gunMetni(c, "VADE"); }).size(7.5);
    // A null IADE converts to 0 and prints H like a stored 0; any other number prints E.
    d.expr(102, 0, 7, 4.5, [](const Context& c) -> QVariant {
         return c.field(QStringLiteral("IADE")).toInt() == 0 ? QStringLiteral("H") : QStringLiteral("E");
     }).size(7.5);
    d.field(109.5, 0, 22, 4.5, QStringLiteral("ACIKLAMA")).size(7.5);
    d.field(132, 0, 17.5, 4.5, QStringLiteral("BORC"), QStringLiteral(",0.00")).right().size(7.5);
    d.field(150, 0, 17.5, 4.5, QStringLiteral("ALACAK"), QStringLiteral(",0.00")).right().size(7.5);
    d.expr(168, 0, 22, 4.5, [](const Context& c) -> QVariant {
         // A missing running balance stays null instead of being converted to a Decimal, which
         // keeps it distinct from a balance of zero.
         const QVariant v = c.field(QStringLiteral("DURUM_BAKIYE"));
         return v.isNull() ? QVariant() : QVariant(bakiyeMetni(Decimal::fromVariant(v)));
     }).right().size(7.5);
    d.height = 4.5;
    r.main.children << h;

    // The count is bound to the accounts' section, so that the movement rows nested in it are not
    // what is counted. It relies on the name hesaplarDokumu has already given that section.
    r.addCount(QStringLiteral("cariler")).section = r.main.name;
    r.summary.line(0, 0.5, w);
    r.summary.text(0, 1.5, 45, 5, QStringLiteral("Listelenen Cari Sayısı :")).bold().size(8);
    r.summary.sum(45, 1.5, 30, 5, QStringLiteral("cariler"), QStringLiteral(",0")).size(8);
    r.summary.height = 7;
    return r;
}

// Lays out the invoice list by hand on a wide page, without the firm's header. The columns are
// collected in one list first, and a single loop then writes title, cell and footer total. The
// four rate columns are there however many entries oranlar has.
Report kdvDetayDokumu(const SourcePtr& satirlar, const QStringList& oranlar)
{
    Report r;
    // Must be set before the content width is read on the next line. The columns reach 277, more
    // than the 210 mm width of an upright A4 sheet.
    r.page = PageSetup::a4(true);
    const double w = r.page.contentWidth();
    r.title = QStringLiteral("FATURA RAPORU KDV DETAYLI");
    r.main.source = satirlar;

    Band& ph = r.pageHeader;
    ph.text(0, 0, w, 7, QStringLiteral("FATURA RAPORU KDV DETAYLI")).bold().size(13).center();
    ph.pageNumber(w - 40, 0, 40, 5, QStringLiteral("Sayfa ")).right().size(8);
    ph.height = 9;

    // (title, value, x, width, summed)
    struct Kolon {
        QString baslik;
        Expr deger;
        double x, genislik;
        // Marks an amount column: it gets the number format, right alignment and a total in the
        // page footer.
        bool tutar;
    };
    auto alan = [](const QString& a) { return Expr([a](const Context& c) { return c.field(a); }); };
    // Builds an expression that adds up the named fields of a row. With a KDVMATRAHI of 100, line
    // discounts of 10 and a bottom discount of 5, ARA TOPLAM is 115 and İSKONTO 15, which leads
    // back to the 100.
    auto toplam = [](std::initializer_list<const char*> alanlar) {
        // The names are copied into strings because the array behind an initializer_list does not
        // live on until the expression runs.
        std::vector<QString> a;
        for (const char* s : alanlar)
            a.push_back(QString::fromLatin1(s));
        return Expr([a](const Context& c) -> QVariant {
            Decimal t;
            for (const QString& s : a)
                t += c.decimal(s);
            // Returned as a Decimal and not as text, because the same expression also feeds the
            // footer sum.
            return QVariant::fromValue(t);
        });
    };
    QList<Kolon> kolonlar{
        {QStringLiteral("TARİH"), [](const Context& c) { return gunMetni(c, "TARIH"); }, 0, 17, false},
        {QStringLiteral("FATNO"), alan(QStringLiteral("FATNO")), 17.5, 22, false},
        {QStringLiteral("TİPİ"),
         [](const Context& c) -> QVariant {
             // Only 1 reads Alış; any other value, null included, reads Satış.
             return c.field(QStringLiteral("TIP")).toInt() == 1 ? QStringLiteral("Alış") : QStringLiteral("Satış");
         },
         40, 10, false},
        {QStringLiteral("CARİ ADI"), alan(QStringLiteral("ADISOYADI")), 50.5, 40, false},
        {QStringLiteral("ARA TOPLAM"), toplam({"KDVMATRAHI", "KALEMISKONTOSU", "ALTISKONTO"}), 91, 22, true},
        {QStringLiteral("İSKONTO"), toplam({"KALEMISKONTOSU", "ALTISKONTO"}), 113.5, 18, true},
        {QStringLiteral("KDVMATRAHI"), alan(QStringLiteral("KDVMATRAHI")), 132, 22, true},
    };
    // Places the rate columns at 154.5, 173.5, 192.5 and 211.5 for the fields KDV1 to KDV4; the
    // last ends at 230, before KDVTUTARI at 231. The rates only label the titles, and value(i)
    // gives an empty string when the list is shorter.
    for (int i = 0; i < 4; ++i)
        kolonlar << Kolon{QStringLiteral("% ") + oranlar.value(i).trimmed() + QStringLiteral(" KDV"),
                          alan(QStringLiteral("KDV%1").arg(i + 1)), 154.5 + i * 19, 18.5, true};
    kolonlar << Kolon{QStringLiteral("KDVTUTARI"), alan(QStringLiteral("KDVTUTARI")), 231, 20, true}
             << Kolon{QStringLiteral("GENELTOPLAM"), alan(QStringLiteral("GENELTOPLAM")), 251.5, 25.5, true};

    Band& ch = r.columnHeader;
    Band& d = r.main.detail;
    Band& f = r.pageFooter;
    f.line(0, 0.5, w);
    f.text(35, 1.5, 55, 4.5, QStringLiteral("Alt Toplamlar :")).bold().size(7.5).right();
    for (int i = 0; i < kolonlar.size(); ++i) {
        const Kolon& k = kolonlar[i];
        Element& e = ch.text(k.x, 0.5, k.genislik, 4.5, k.baslik).bold().size(7.5);
        Element& v = d.expr(k.x, 0, k.genislik, 4.5, k.deger, k.tutar ? QStringLiteral(",0.00") : QString()).size(7.5);
        // Text columns stop here, left without right alignment and without a total.
        if (!k.tutar)
            continue;
        e.right();
        v.right();
        // Over every line printed so far, not only this page's.
        const QString toplamAdi = QStringLiteral("sayfa:%1").arg(i);
        // The column's index keeps the sum names distinct; ARA TOPLAM, the fifth column, becomes
        // sayfa:4. The footer cell finds its sum by this name.
        r.addSum(toplamAdi, k.deger);
        f.sum(k.x, 1.5, k.genislik, 4.5, toplamAdi).right().bold().size(7.5);
    }
    r.addCount(QStringLiteral("kayit"));
    f.expr(0, 6.5, 80, 4.5, [](const Context& c) -> QVariant {
         return QStringLiteral("Listelene  Kayıt Sayısı : ") + QString::number(c.count(QStringLiteral("kayit")));
     }).size(7.5);
    // Leaves room for two lines: the totals from 1.5 and the record count from 6.5 to 11.
    f.height = 11;
    ch.line(0, 5.5, w);
    ch.height = 6;
    d.height = 4.5;
    return r;
}

// A flat list in which the five number columns are all summed. The two counts are given a format
// without decimals, while the amounts keep the default of num.
Report ciroDurumDokumu(const FirmaBasligi& firma, const SourcePtr& satirlar)
{
    Report r = firmReport(firma, QStringLiteral("CARİ CİRO DURUM (SATIŞ)"), satirlar);
    addColumns(r,
               {col(QStringLiteral("CARİ KOD"), QStringLiteral("CARIKOD"), 24),
                col(QStringLiteral("CARİ ADI"), QStringLiteral("CARIAD"), 42),
                num(QStringLiteral("FATURA ADET"), QStringLiteral("FADET"), 21, QStringLiteral(",0")).summed(),
                num(QStringLiteral("FATURA TOPLAM"), QStringLiteral("FTUTAR"), 25).summed(),
                num(QStringLiteral("STOK FİŞİ ADET"), QStringLiteral("SADET"), 24, QStringLiteral(",0")).summed(),
                num(QStringLiteral("STOK FİŞİ TOPLAM"), QStringLiteral("STUTAR"), 29).summed(),
                num(QStringLiteral("CİRO"), QStringLiteral("CIRO"), 22).summed()},
               {.fontSize = 7.5, .totalsCaption = QStringLiteral("ALT TOPLAMLAR :")});
    return r;
}

// Works like ciroDurumDokumu, but the caller supplies the title and no caption is set for the
// totals. FTIPI is numeric yet left out of the sums, since adding up type codes would mean
// nothing.
Report formBsDokumu(const FirmaBasligi& firma, const SourcePtr& satirlar, const QString& baslik)
{
    Report r = firmReport(firma, baslik, satirlar);
    addColumns(r,
               {col(QStringLiteral("CARİ KOD"), QStringLiteral("CARIKOD"), 24),
                col(QStringLiteral("CARİ ADI"), QStringLiteral("CARIAD"), 46),
                num(QStringLiteral("FATURA ADET"), QStringLiteral("FADET"), 21, QStringLiteral(",0")).summed(),
                num(QStringLiteral("TİPİ"), QStringLiteral("FTIPI"), 10, QStringLiteral("0")),
                num(QStringLiteral("FATURA MATRAHI"), QStringLiteral("MARTAH"), 26).summed(),
                num(QStringLiteral("K.D.V. TUTARI"), QStringLiteral("KDVTUTARI"), 26).summed(),
                num(QStringLiteral("GENEL TOPLAM"), QStringLiteral("FTUTAR"), 27).summed()},
               {.fontSize = 7.5});
    return r;
}

} // namespace darvo
