// The templates every document kind prints with until the user designs one.
//
// Each names only the datasets its print binds (templateDatasets) and the
// columns those datasets carry. Where a dataset is a view of another
// subsystem, the columns are those the view is defined with; when a view
// changes, its template here changes with it, or the print stops with the
// list of missing fields instead of printing blanks.

#include "report/DocumentKinds.h"

namespace darvo::report {

namespace {

// One column of a printed table, read by lines(). Callers fill it as an aggregate, so the order of
// the members matters: caption, field, width, format and, where wanted, sum.
struct Col {
    QString caption;
    // Written without brackets, because lines() wraps it itself, once as [field] for the detail
    // and once as [SUM(field)] for the total.
    QString field;   // DATASET.FIELD
    // The columns' widths plus a gap of 1 between neighbours must fit the page's content width,
    // since lines() neither shrinks nor wraps a table that is too wide.
    double width;
    // This also decides the alignment: an empty format leaves heading and values on the left, any
    // other puts both on the right. A column of numbers therefore needs a format to line up.
    QString format;
    // One column with this set is enough for lines() to add a Summary band holding the totals.
    bool sum = false;
};

// Builds a Template band by band. Each band method appends one or more bands to t and returns the
// maker, so the order of the calls is the order of the bands. Widths are worked out from the page
// at the moment of the call, so page() has to come before the methods that lay out bands.
class TemplateMaker {
public:
    // The datasets given here are the ones templateDatasets reports for binding, so a dataset
    // named in some later field must be in this list too. The page starts as A4, and page() can
    // replace its measures.
    TemplateMaker(const QString& title, const QStringList& datasets, bool landscape = false)
    {
        t.title = title;
        t.datasets = datasets;
        t.page = PageSetup::a4(landscape);
    }

    // The firm's name, address and tax office over the title, and the page.
    TemplateMaker& firmHeader(const QString& firm = QStringLiteral("frxSirket"))
    {
        // The firm's dataset must be among those given to the constructor and carry the seven
        // columns read here. The title goes on paper here and in no other method, so a template
        // without this band shows it only if it adds the text itself.
        TemplateBand b;
        b.kind = BandKind::PageHeader;
        b.height = 26;
        // The right-hand 45 are kept for the date and page number, and the texts beside them get w
        // - 45 so that the two blocks do not overlap.
        const double w = t.page.contentWidth();
        b.items << text(0, 0, w - 45, 6, u'[' + firm + QStringLiteral(".FIRMAADI]"), 12, true);
        b.items << text(0, 6, w - 45, 4.5,
                        u'[' + firm + QStringLiteral(".ADRESI1] [") + firm + QStringLiteral(".ADRESI2] [") + firm
                            + QStringLiteral(".SEHIR]"),
                        8);
        b.items << text(0, 10.5, w - 45, 4.5,
                        QStringLiteral("Tel : [") + firm + QStringLiteral(".TEL]   V.D. : [") + firm
                            + QStringLiteral(".VERGIDAIRESI] [") + firm + QStringLiteral(".VERGINO]"),
                        8);
        // Date, Page and Pages carry no dataset prefix, unlike the DATASET.FIELD names around
        // them, so they ask for no entry in the datasets list.
        b.items << text(w - 45, 0, 45, 5, QStringLiteral("Tarih : [Date]"), 8, false, Align::Right);
        b.items << text(w - 45, 5, 45, 5, QStringLiteral("Sayfa : [Page] / [Pages]"), 8, false, Align::Right);
        b.items << text(0, 16, w, 7, t.title, 13, true, Align::Center);
        // The rule at 24.5 lies under the title, which ends at 16 + 7 = 23, and inside the band's
        // height of 26.
        b.items << line(0, 24.5, w);
        t.bands << b;
        return *this;
    }

    // Label : value pairs in two columns, once at the top (or at the end).
    TemplateMaker& fields(const QList<QPair<QString, QString>>& pairs, BandKind kind = BandKind::Title)
    {
        TemplateBand b;
        b.kind = kind;
        const double half = t.page.contentWidth() / 2;
        // Pairs fill the rows from left to right: the remainder picks the column and the whole
        // quotient the row. Pair 4 of a list, for example, goes to the left column at y = 2 * 5.5
        // = 11.
        for (int i = 0; i < pairs.size(); ++i) {
            const double x = (i % 2) * half;
            const double y = (i / 2) * 5.5;
            b.items << text(x, y, 30, 5, pairs[i].first, 9, true);
            // The value starts after the label's 30 and stops 2 short of the half, which keeps a
            // long value in the left column off the label in the right one.
            b.items << text(x + 30, y, half - 32, 5, pairs[i].second, 9);
        }
        // The integer division rounds up, so an odd last pair still gets its row: 5 pairs give 3
        // rows and 3 * 5.5 + 3 = 19.5, 8 pairs give 4 rows and 25.
        b.height = ((int(pairs.size()) + 1) / 2) * 5.5 + 3;
        t.bands << b;
        return *this;
    }

    // Label : value pairs one under the other, for narrow paper.
    TemplateMaker& column(const QList<QPair<QString, QString>>& pairs, double labelWidth, BandKind kind = BandKind::Title,
                          double size = 8)
    {
        TemplateBand b;
        b.kind = kind;
        const double w = t.page.contentWidth();
        // The row height follows the font size: size 8 gives rows of 4.4 and size 9 gives 4.95. A
        // larger size needs no other change here.
        const double h = size * 0.55;
        for (int i = 0; i < pairs.size(); ++i) {
            b.items << text(0, i * h, labelWidth, h, pairs[i].first, size, true);
            b.items << text(labelWidth, i * h, w - labelWidth, h, pairs[i].second, size);
        }
        // With three pairs at size 8 this makes 3 * 4.4 + 2 = 15.2.
        b.height = pairs.size() * h + 2;
        t.bands << b;
        return *this;
    }

    // The lines of `dataset` under column headings, with sums of the summed
    // columns at the end.
    TemplateMaker& lines(const QString& dataset, const QList<Col>& cols)
    {
        // Up to three bands come out of one call. Headings, values and totals share the same x and
        // width for a column, so a change of one position has to be made for the three alike.
        TemplateBand head, detail, summary;
        head.kind = BandKind::ColumnHeader;
        head.height = 7;
        detail.kind = BandKind::Detail;
        // Ties the detail band to the dataset whose records it prints. The fields in cols are full
        // names and are not checked against it here.
        detail.dataset = dataset;
        detail.height = 5;
        summary.kind = BandKind::Summary;
        summary.height = 8;
        double x = 0;
        bool anySum = false;
        for (const Col& c : cols) {
            const Align a = c.format.isEmpty() ? Align::Left : Align::Right;
            head.items << text(x, 0, c.width, 6, c.caption, 8, true, a);
            TemplateItem d = text(x, 0, c.width, 5, u'[' + c.field + u']', 8, false, a);
            d.format = c.format;
            detail.items << d;
            if (c.sum) {
                // The total sits in its own column, built as for example [SUM(frxSenet.SA_TUTAR)],
                // and is right-aligned whatever the format is.
                TemplateItem s = text(x, 1.5, c.width, 5, QStringLiteral("[SUM(") + c.field + QStringLiteral(")]"), 8,
                                      true, Align::Right);
                // The same format as the detail, so that a total shows its digits as the values
                // above it do.
                s.format = c.format;
                summary.items << s;
                anySum = true;
            }
            // The 1 is the gap to the next column. After the loop x is one gap past the last
            // column, hence the x - 1 for the rules: widths 90, 30 and 40 leave x at 163 and the
            // rules 162 long.
            x += c.width + 1;
        }
        head.items << line(0, 6.5, x - 1);
        if (anySum) {
            summary.items << line(0, 0.5, x - 1);
            // This word takes the first 40 of the row, so a summed column has to start to the
            // right of that or its total is printed over it. The nearest one in the templates
            // below starts at 67.
            summary.items << text(0, 1.5, 40, 5, QStringLiteral("TOPLAMLAR"), 8, true);
        }
        // The summary is appended only when a column is summed. Templates that bring their own
        // Summary band after this call therefore leave their columns unsummed and end up with one
        // such band.
        t.bands << head << detail;
        if (anySum)
            t.bands << summary;
        return *this;
    }

    // A band of free texts (a letter's sentences, a label's lines).
    TemplateMaker& textBand(BandKind kind, const QStringList& texts, double size = 10, const QString& dataset = {},
                            Align align = Align::Left)
    {
        // The dataset stays empty unless the caller gives one. Detail bands pass theirs, so the
        // texts are printed for its records, while Title and Summary bands leave it out.
        TemplateBand b;
        b.kind = kind;
        b.dataset = dataset;
        double y = 0;
        // An empty entry still moves y on, which is how callers leave a blank line. At size 10 a
        // text is 5 high and the next starts 5.5 further down.
        for (const QString& s : texts) {
            b.items << text(0, y, t.page.contentWidth(), size * 0.5, s, size, false, align);
            y += size * 0.55;
        }
        b.height = y + 1;
        t.bands << b;
        return *this;
    }

    // A bar code of a field under the last band's texts.
    TemplateMaker& codeBelow(TemplateItem::Type type, const QString& field, double w, double h)
    {
        // Needs a band already added, as last() may not be called on an empty list. The band is
        // changed in place: the code starts at its present height, and the height then grows by
        // the code and a margin of 1.
        TemplateBand& b = t.bands.last();
        TemplateItem it;
        it.type = type;
        it.x = 0;
        it.y = b.height;
        it.w = w;
        it.h = h;
        // Taken as it is, so unlike Col::field the caller writes the brackets.
        it.text = field;
        b.items << it;
        b.height += h + 1;
        return *this;
    }

    // Replaces the paper size and sets the four margins alike, in millimetres. Bands already added
    // keep the widths they were laid out with, so this is the first call in the chain.
    TemplateMaker& page(double w, double h, double margin)
    {
        t.page.width = w;
        t.page.height = h;
        t.page.left = t.page.right = t.page.top = t.page.bottom = margin;
        return *this;
    }

    // Read at the end of a chain to get the result. Returning it by value copies it before the
    // temporary maker goes; a reference to the maker kept beyond that statement would dangle.
    Template t;

private:
    // Leaves the item's type and format at their defaults; lines() sets the format afterwards on
    // the items that need one.
    static TemplateItem text(double x, double y, double w, double h, const QString& s, double size,
                             bool bold = false, Align align = Align::Left)
    {
        TemplateItem it;
        it.x = x;
        it.y = y;
        it.w = w;
        it.h = h;
        it.text = s;
        it.style.size = size;
        it.style.bold = bold;
        it.style.align = align;
        return it;
    }
    // A height of 0 makes the line horizontal, running w from x.
    static TemplateItem line(double x, double y, double w)
    {
        TemplateItem it;
        it.type = TemplateItem::Type::Line;
        it.x = x;
        it.y = y;
        it.w = w;
        it.h = 0;
        return it;
    }
};

// The two-decimal format for money columns. Texts made by fields(), column() and textBand() set no
// format member, so there the same pattern is written inside the brackets, as in
// [frxCariBaslik.BAKIYE:,0.00].
const QString Amount = QStringLiteral(",0.00");

// The slip views name their header columns BB_... and their line columns BD_...
Template slipTemplate(const QString& title, const QString& head, const QString& lineSet, const QString& cari)
{
    // Payment and collection slips (kinds 22 and 23) differ just in title and dataset names, so
    // both views must offer the same BB_ and BD_ columns. No firm header is added, so no firm
    // dataset is asked for.
    return TemplateMaker(title, {head, lineSet, cari})
        .fields({{QStringLiteral("Fiş No :"), u'[' + head + QStringLiteral(".BB_BORDRONO]")},
                 {QStringLiteral("Tarih :"), u'[' + head + QStringLiteral(".BB_TARIH]")},
                 {QStringLiteral("Cari Kod :"), u'[' + cari + QStringLiteral(".CARIKOD]")},
                 {QStringLiteral("Cari Adı :"), u'[' + cari + QStringLiteral(".ADISOYADI]")},
                 {QStringLiteral("Açıklama :"), u'[' + head + QStringLiteral(".BB_ACIKLAMA]")}})
        .lines(lineSet, {{QStringLiteral("Açıklama"), lineSet + QStringLiteral(".BD_ACIKLAMA"), 90, {}},
                         {QStringLiteral("Vade"), lineSet + QStringLiteral(".BD_VADE"), 30, {}},
                         {QStringLiteral("Tutar"), lineSet + QStringLiteral(".BD_TUTARI"), 40, Amount, true}})
        .t;
}

// Shared by orders and stock slips, whose number columns have different names. The sets must hold
// head, lineSet and also frxSirket, which firmHeader() reads by default. With head
// frxSiparisBaslik and numberField SIPARISNO the first value becomes [frxSiparisBaslik.SIPARISNO].
Template documentTemplate(const QString& title, const QStringList& sets, const QString& head, const QString& lineSet,
                          const QString& numberField, const QString& dateField)
{
    return TemplateMaker(title, sets)
        .firmHeader()
        .fields({{QStringLiteral("Belge No :"), u'[' + head + u'.' + numberField + u']'},
                 {QStringLiteral("Tarih :"), u'[' + head + u'.' + dateField + u']'},
                 {QStringLiteral("Cari Kod :"), u'[' + head + QStringLiteral(".CARIKOD]")},
                 {QStringLiteral("Cari Adı :"), u'[' + head + QStringLiteral(".CARIAD]")}})
        .lines(lineSet, {{QStringLiteral("Stok Kodu"), lineSet + QStringLiteral(".STOKKODU"), 35, {}},
                         {QStringLiteral("Stok Adı"), lineSet + QStringLiteral(".STOKAD"), 75, {}},
                         {QStringLiteral("Miktar"), lineSet + QStringLiteral(".MIKTAR"), 22, QStringLiteral(",0.###")},
                         {QStringLiteral("Fiyat"), lineSet + QStringLiteral(".FIYAT"), 25, Amount},
                         {QStringLiteral("Tutar"), lineSet + QStringLiteral(".TUTAR"), 27, Amount, true}})
        .t;
}

// One item name per placing moment, as the designer names them.
void layoutItem(MvrDuzeni& d, MvrBant bant, const QString& table, const QString& caption, int row, int col, int width)
{
    // A fixed moment instead of the clock, so the layout asks for the same names on every run.
    static const QDateTime base(QDate(2026, 1, 1), QTime(9, 0));
    MvrOge o;
    o.bant = bant;
    // The number of items already placed, plus one, gives the milliseconds: the first item gets
    // 09:00:00.001, the second .002. No moment repeats within a layout as long as the item is
    // appended after its name is made. Inserting an item shifts the moments of those behind it.
    o.ad = mvrOgeAdi(table, base.addMSecs(qint64(d.ogeler.size()) + 1));
    o.baslik = caption;
    o.satir = row;
    o.sutun = col;
    o.uzunluk = width;
    // The position is held twice, as text here and as the numbers above, so whoever moves an item
    // has to update both.
    o.konum = mvrKonumMetni(row, col, width);
    d.ogeler.push_back(o);
}

// Two fields in one text, tied to the dataset frxCari; a template using it must list that dataset.
// Kind 16 reads its address from another dataset and so spells it out.
const QString CariAdres = QStringLiteral("[frxCari.ISADRES1] [frxCari.ISADRES2]");

} // namespace

// Builds the invoice layout on a grid of rows and columns instead of the banded Template used
// elsewhere here. Three small helpers place items in the head, the detail and the foot through
// layoutItem. An item with an empty table is a fixed caption; with a table, its caption is the
// name of a column in it.
MvrDuzeni defaultInvoiceLayout()
{
    MvrDuzeni d;
    // The rows used below stay under these sizes: the head goes down to row 11 of 14 and the foot
    // to row 6 of 10.
    d.baslikSatir = 14;
    d.detaySatir = 20;
    d.altSatir = 10;
    d.ondalik = 2;
    const QString f = QStringLiteral("Fatura"), c = QStringLiteral("Cari_Baslik");
    // Appends to d by reference, so the order of these calls is the order of the items and settles
    // their names.
    const auto bb = [&](const QString& t, const char* cap, int r, int col, int w) {
        layoutItem(d, MvrBant::Baslik, t, QString::fromUtf8(cap), r, col, w);
    };
    // A caption from column 90, 14 wide, ends at 104, and its value starts at 105. A longer
    // caption needs the value moved with it.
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
    // The detail items share row 0, so this helper takes no row.
    const auto db = [&](const QString& t, const char* cap, int col, int w) {
        layoutItem(d, MvrBant::Detay, t, QString::fromUtf8(cap), 0, col, w);
    };
    const QString h = QStringLiteral("Fatura_Hareket");
    // Each column ends one short of the next: 0 + 15 = 15 before 16, 16 + 40 = 56 before 57, and
    // so on up to 99 + 16 = 115. Widening one means moving those to its right.
    db(QStringLiteral("Stok"), "STOKKODU", 0, 15);
    db(QStringLiteral("Stok"), "STOKAD", 16, 40);
    db(h, "MIKTAR", 57, 10);
    db(QStringLiteral("Stok_birimler"), "BIRIMADI", 68, 8);
    db(h, "FIYAT", 77, 14);
    db(h, "KDV", 92, 6);
    db(h, "TUTAR", 99, 16);
    const auto ab = [&](const QString& t, const char* cap, int r, int col, int w) {
        layoutItem(d, MvrBant::Alt, t, QString::fromUtf8(cap), r, col, w);
    };
    // Ends at column 80, clear of the totals' captions, which start at 84 on the same rows.
    ab(f, "YAZIILE", 1, 0, 80);
    ab(f, "FATURANOTU", 3, 0, 50);
    // Caption and column name of each total, in print order. The captions hold Turkish letters and
    // are read with fromUtf8, so the source has to stay UTF-8.
    const char* toplamlar[][2] = {{"Ara Toplam :", "ARATOPLAM"},     {"Kalem İsk. :", "KALEMISKONTOSU"},
                                  {"Alt İskonto :", "ALTISKONTO"},   {"KDV Matrahı :", "KDVMATRAHI"},
                                  {"KDV Tutarı :", "KDVTUTARI"},     {"Genel Toplam :", "GENELTOPLAM"}};
    // The bound is the number of pairs above and must change with it. Pair i goes to row i + 1, so
    // the rows run from 1 to 6. The values stand at column 99, 16 wide, right under TUTAR of the
    // detail lines.
    for (int i = 0; i < 6; ++i) {
        ab({}, toplamlar[i][0], i + 1, 84, 15);
        ab(f, toplamlar[i][1], i + 1, 99, 16);
    }
    return d;
}

// Builds the whole template and takes its list, so the datasets to bind cannot differ from those
// the template declares. A kind without a template gives an empty list.
QStringList templateDatasets(int kind)
{
    return hasDefaultTemplate(kind) ? defaultTemplate(kind).datasets : QStringList();
}

// True for 1 and for 3 to 24; kind 2 has none. It has to agree with the cases in defaultTemplate:
// a new case outside this range would build a template, yet templateDatasets would still answer
// with an empty list.
bool hasDefaultTemplate(int kind)
{
    return kind == 1 || (kind >= 3 && kind <= 24);
}

// Makes a new template on each call, so the caller may change its copy freely. The cases are not
// in numeric order: 21 follows 4 and 24 follows 9, next to the kinds they resemble.
Template defaultTemplate(int kind)
{
    // Must be spelled like the default argument of firmHeader(), since this name declares the
    // dataset and that one reads it.
    const QString sirket = QStringLiteral("frxSirket");
    switch (kind) {
    // The totals come ready from the invoice header, so no column is summed and the second
    // fields() block is the sole Summary band. The two currency datasets are read there for their
    // KUR.
    case 1: {
        const QString b = QStringLiteral("frxFaturaBaslik");
        const QString d = QStringLiteral("frxFaturaDetay");
        return TemplateMaker(QStringLiteral("FATURA"),
                             {b, d, QStringLiteral("frxDolar"), QStringLiteral("frxEuro")})
            .fields({{QStringLiteral("Fatura No :"), u'[' + b + QStringLiteral(".FATNO]")},
                     {QStringLiteral("Tarih :"), u'[' + b + QStringLiteral(".TARIH]")},
                     {QStringLiteral("Sayın :"), u'[' + b + QStringLiteral(".FIRMAUNVANI1] [") + b + QStringLiteral(".FIRMAUNVANI2]")},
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
                       {QStringLiteral("Tutar"), d + QStringLiteral(".TUTAR"), 28, Amount}})
            .fields({{QStringLiteral("Ara Toplam :"), u'[' + b + QStringLiteral(".ARATOPLAM:,0.00]")},
                     {QStringLiteral("İskonto :"), u'[' + b + QStringLiteral(".KALEMISKONTOSU:,0.00]")},
                     {QStringLiteral("KDV Matrahı :"), u'[' + b + QStringLiteral(".KDVMATRAHI:,0.00]")},
                     {QStringLiteral("KDV Tutarı :"), u'[' + b + QStringLiteral(".KDVTUTARI:,0.00]")},
                     {QStringLiteral("Genel Toplam :"), u'[' + b + QStringLiteral(".GENELTOPLAM:,0.00]")},
                     {QStringLiteral("Yalnız :"), u'[' + b + QStringLiteral(".YAZIILE]")},
                     {QStringLiteral("USD :"), QStringLiteral("[frxDolar.KUR:,0.0000]")},
                     {QStringLiteral("EUR :"), QStringLiteral("[frxEuro.KUR:,0.0000]")}},
                    BandKind::Summary)
            .t;
    }
    // The dataset names are given twice, once in the list to bind and once as the sets to read,
    // and must match.
    case 3:
        return documentTemplate(QStringLiteral("SİPARİŞ"), {sirket, QStringLiteral("frxSiparisBaslik"), QStringLiteral("frxSiparisDetay")},
                                QStringLiteral("frxSiparisBaslik"), QStringLiteral("frxSiparisDetay"),
                                QStringLiteral("SIPARISNO"), QStringLiteral("TARIH"));
    // Reads the slip number from FISNO, where kind 21 joins FISSOL and FISSAG of the same header
    // dataset.
    case 4:
        return documentTemplate(QStringLiteral("STOK FİŞİ"), {sirket, QStringLiteral("frxStokFisBaslik"), QStringLiteral("frxStokFisDetay")},
                                QStringLiteral("frxStokFisBaslik"), QStringLiteral("frxStokFisDetay"),
                                QStringLiteral("FISNO"), QStringLiteral("TARIH"));
    case 21: {
        // A till receipt: a roll 80 mm wide.
        const QString b = QStringLiteral("frxStokFisBaslik");
        // The columns fill the roll exactly: 30 + 11 + 14 + 16 and three gaps make 74, which is 80
        // less two margins of 3. Any widening has to be taken from another column.
        const QString d = QStringLiteral("frxStokFisDetay");
        return TemplateMaker(QStringLiteral("PARAKENDE SATIŞ FİŞİ"), {sirket, b, d})
            .page(80, 297, 3)
            .textBand(BandKind::Title,
                      {QStringLiteral("[frxSirket.FIRMAADI]"), QStringLiteral("[frxSirket.ADRESI1] [frxSirket.ADRESI2]"),
                       QStringLiteral("[frxSirket.SEHIR]  Tel : [frxSirket.TEL]"),
                       QStringLiteral("V.D. : [frxSirket.VERGIDAIRESI] [frxSirket.VERGINO]"), QString(),
                       QStringLiteral("PARAKENDE SATIŞ FİŞİ")},
                      8, {}, Align::Center)
            .column({{QStringLiteral("Fiş No :"), u'[' + b + QStringLiteral(".FISSOL]-[") + b + QStringLiteral(".FISSAG]")},
                     {QStringLiteral("Tarih :"), u'[' + b + QStringLiteral(".TARIH]")},
                     {QStringLiteral("Müşteri :"), u'[' + b + QStringLiteral(".CARIAD]")}},
                    16)
            .lines(d, {{QStringLiteral("Ürün"), d + QStringLiteral(".STOKAD"), 30, {}},
                       {QStringLiteral("Miktar"), d + QStringLiteral(".MIKTAR"), 11, QStringLiteral(",0.###")},
                       {QStringLiteral("Fiyat"), d + QStringLiteral(".NETFIYAT"), 14, Amount},
                       {QStringLiteral("Tutar"), d + QStringLiteral(".TOPLAMTUTAR"), 16, Amount}})
            .column({{QStringLiteral("TOPLAM :"), u'[' + b + QStringLiteral(".GENELTOPLAM:,0.00] TL")},
                     {QStringLiteral("Yalnız :"), u'[' + b + QStringLiteral(".S_YAZIILE]")}},
                    20, BandKind::Summary, 9)
            .t;
    }
    // The letter's sentences stand in the Title band, before the table. The balance sentence is
    // one list entry made of two adjacent literals, and the space ending the first keeps the words
    // apart. The columns are unsummed, so the closing greeting is the one Summary band.
    case 5:
        return TemplateMaker(QStringLiteral("MUTABAKAT MEKTUBU"), {sirket, QStringLiteral("frxCariBaslik"), QStringLiteral("MutabakatFatura")})
            .firmHeader()
            .textBand(BandKind::Title,
                      {QStringLiteral("Sayın firma yetkilisi ,"),
                       QStringLiteral("Sn. [frxCariBaslik.FIRMAUNVANI1] [frxCariBaslik.FIRMAUNVANI2]"), QString(),
                       QStringLiteral("Firmamızdaki ilgili cari hesabınız [Date] tarihi itibariyle "
                                      "[frxCariBaslik.BAKIYE:,0.00] bakiyesi vermektedir."),
                       QStringLiteral("Mutabakatınızı rica eder çalışmalarınızda başarılar dileriz.")})
            .lines(QStringLiteral("MutabakatFatura"),
                   {{QStringLiteral("Fatura Tipi"), QStringLiteral("MutabakatFatura.FATURATIPI"), 40, {}},
                    {QStringLiteral("Adet"), QStringLiteral("MutabakatFatura.ADET"), 25, QStringLiteral(",0")},
                    {QStringLiteral("Toplam"), QStringLiteral("MutabakatFatura.TOPLAMFATURATUTARI"), 40, Amount}})
            .textBand(BandKind::Summary, {QString(), QStringLiteral("SAYGILARIMIZLA"), QStringLiteral("[frxSirket.FIRMAADI]")})
            .t;
    case 6:
    case 7: {
        // Both kinds use one table, so the two views must have the same column names. Its width is
        // 273 plus five gaps, 278, which is why the page is landscape. BAKIYE has a format but no
        // sum: it is right-aligned and not totalled.
        const QString set = kind == 6 ? QStringLiteral("frxVw_Cari_hareket_ayrinti") : QStringLiteral("frxVw_Cari_hareket_kurlu");
        return TemplateMaker(kind == 6 ? QStringLiteral("CARİ HAREKET AYRINTILI") : QStringLiteral("CARİ HAREKET KURLU"),
                             {sirket, QStringLiteral("frxVw_Cari_Kart"), set}, true)
            .firmHeader()
            .fields({{QStringLiteral("Cari Kod :"), QStringLiteral("[frxVw_Cari_Kart.CARIKOD]")},
                     {QStringLiteral("Cari Adı :"), QStringLiteral("[frxVw_Cari_Kart.ADISOYADI]")}})
            .lines(set, {{QStringLiteral("Tarih"), set + QStringLiteral(".TARIHSAAT"), 25, {}},
                         {QStringLiteral("Dosya No"), set + QStringLiteral(".DOSYANO"), 35, {}},
                         {QStringLiteral("Açıklama"), set + QStringLiteral(".HAREKET_ACIKLAMA"), 110, {}},
                         {QStringLiteral("Borç"), set + QStringLiteral(".BORC"), 35, Amount, true},
                         {QStringLiteral("Alacak"), set + QStringLiteral(".ALACAK"), 35, Amount, true},
                         {QStringLiteral("Bakiye"), set + QStringLiteral(".BAKIYE"), 33, Amount}})
            .t;
    }
    // The slip's number and date come from its header, while the table walks the notes in
    // frxSenet. The sum stands at x = 72, clear of the totals' label.
    case 8:
        return TemplateMaker(QStringLiteral("SENET DÖKÜM"), {QStringLiteral("frxBordroBaslik"), QStringLiteral("frxBordRoDetay"), QStringLiteral("frxSenet")})
            .fields({{QStringLiteral("Fiş No :"), QStringLiteral("[frxBordroBaslik.BB_BORDRONO]")},
                     {QStringLiteral("Tarih :"), QStringLiteral("[frxBordroBaslik.BB_TARIH]")}})
            .lines(QStringLiteral("frxSenet"),
                   {{QStringLiteral("Portföy No"), QStringLiteral("frxSenet.SA_PORTFOYNO"), 40, {}},
                    {QStringLiteral("Vade"), QStringLiteral("frxSenet.SA_VADE"), 30, {}},
                    {QStringLiteral("Tutar"), QStringLiteral("frxSenet.SA_TUTAR"), 40, Amount, true}})
            .t;
    // Three texts at size 8 make a band of 3 * 4.4 + 1 = 14.2, and the code adds 18 + 1, giving
    // 33.2. The label has 40 - 2 * 3 = 34, so another text line would not fit.
    case 9:
        return TemplateMaker(QStringLiteral("STOK BARKOD"), {QStringLiteral("frxStok")})
            .page(70, 40, 3)
            .textBand(BandKind::Title, {QStringLiteral("[frxStok.STOKAD]"), QStringLiteral("[frxStok.STOKKODU]"),
                                        QStringLiteral("[frxStok.SATISFIYATI1:,0.00]")}, 8)
            .codeBelow(TemplateItem::Type::Ean13, QStringLiteral("[frxStok.BARKODNO]"), 40, 18)
            .t;
    // A Detail band on the lots, where kind 9 prints a single Title band. Four texts at size 9
    // need 4 * 4.95 + 1 = 20.8, so two bands do not fit in the label's height of 34.
    case 24:
        return TemplateMaker(QStringLiteral("PARTİ LOT BARKOD"), {QStringLiteral("frxStok"), QStringLiteral("frxPartiLot")})
            .page(70, 40, 3)
            .textBand(BandKind::Detail,
                      {QStringLiteral("[frxStok.STOKAD]"), QStringLiteral("[frxStok.STOKKODU]"),
                       QStringLiteral("Parti : [frxPartiLot.PARTINO]"),
                       QStringLiteral("S.K.T. : [frxPartiLot.SON_KULLANIM_TARIHI]")},
                      9, QStringLiteral("frxPartiLot"))
            .t;
    // The columns need 254 with their gaps, more than the 210 of upright A4. None has a format, so
    // they are left-aligned and there are no totals.
    case 10:
        return TemplateMaker(QStringLiteral("PERSONEL ANALİZ"), {QStringLiteral("frxPersonelSatis")}, true)
            .lines(QStringLiteral("frxPersonelSatis"),
                   {{QStringLiteral("Personel"), QStringLiteral("frxPersonelSatis.PERSONELKODU"), 30, {}},
                    {QStringLiteral("Adı Soyadı"), QStringLiteral("frxPersonelSatis.PERSONEL_ADISOYADI"), 60, {}},
                    {QStringLiteral("Tarih"), QStringLiteral("frxPersonelSatis.TARIH"), 25, {}},
                    {QStringLiteral("Stok Kodu"), QStringLiteral("frxPersonelSatis.STOKKODU"), 35, {}},
                    {QStringLiteral("Stok Adı"), QStringLiteral("frxPersonelSatis.STOKAD"), 100, {}}})
            .t;
    // Just the amounts are totalled; the quantities are formatted but not added up.
    case 11:
        return TemplateMaker(QStringLiteral("FİNANSAL STOK RAPORU"), {sirket, QStringLiteral("frxFinansalStok")})
            .firmHeader()
            .lines(QStringLiteral("frxFinansalStok"),
                   {{QStringLiteral("Stok Kodu"), QStringLiteral("frxFinansalStok.STOKKODU"), 35, {}},
                    {QStringLiteral("Stok Adı"), QStringLiteral("frxFinansalStok.STOKAD"), 90, {}},
                    {QStringLiteral("Miktar"), QStringLiteral("frxFinansalStok.MIKTAR"), 25, QStringLiteral(",0.###")},
                    {QStringLiteral("Tutar"), QStringLiteral("frxFinansalStok.TUTAR"), 35, Amount, true}})
            .t;
    // The price has a format and no sum flag, so it is right-aligned and the list ends without a
    // Summary band.
    case 12:
        return TemplateMaker(QStringLiteral("FİYAT LİSTESİ"), {sirket, QStringLiteral("frxFiyatListesi")})
            .firmHeader()
            .lines(QStringLiteral("frxFiyatListesi"),
                   {{QStringLiteral("Stok Kodu"), QStringLiteral("frxFiyatListesi.STOKKODU"), 40, {}},
                    {QStringLiteral("Stok Adı"), QStringLiteral("frxFiyatListesi.STOKAD"), 110, {}},
                    {QStringLiteral("Satış Fiyatı"), QStringLiteral("frxFiyatListesi.SATISFIYATI1"), 36, Amount}})
            .t;
    case 13:
        return TemplateMaker(QStringLiteral("CARİ DURUM"), {sirket, QStringLiteral("frxCariBakiyeListesi"), QStringLiteral("frxCariBaslik")})
            .firmHeader()
            .lines(QStringLiteral("frxCariBakiyeListesi"),
                   {{QStringLiteral("Cari Kod"), QStringLiteral("frxCariBakiyeListesi.CARIKOD"), 35, {}},
                    {QStringLiteral("Cari Adı"), QStringLiteral("frxCariBakiyeListesi.ADISOYADI"), 110, {}},
                    {QStringLiteral("Bakiye"), QStringLiteral("frxCariBakiyeListesi.BAKIYE"), 41, Amount, true}})
            .t;
    // The average due date and day columns have no format and stay on the left. The two summed
    // columns start at 93 and 139, past the totals' label.
    case 14:
        return TemplateMaker(QStringLiteral("CARİ DURUM TARİH"), {sirket, QStringLiteral("frxCariBakiyeListesiTarih"), QStringLiteral("frxCariBaslik")})
            .firmHeader()
            .lines(QStringLiteral("frxCariBakiyeListesiTarih"),
                   {{QStringLiteral("Cari Kod"), QStringLiteral("frxCariBakiyeListesiTarih.CARIKOD"), 35, {}},
                    {QStringLiteral("Ort. Vade"), QStringLiteral("frxCariBakiyeListesiTarih.ORT_VADE"), 30, {}},
                    {QStringLiteral("Ort. Gün"), QStringLiteral("frxCariBakiyeListesiTarih.ORT_GUN"), 25, {}},
                    {QStringLiteral("Borç"), QStringLiteral("frxCariBakiyeListesiTarih.BORÇ"), 45, Amount, true},
                    {QStringLiteral("Alacak"), QStringLiteral("frxCariBakiyeListesiTarih.ALACAK"), 45, Amount, true}})
            .t;
    // The production slip and the work order differ in the title alone. The number is printed from
    // two fields with a dash between them.
    case 15:
    case 20: {
        const QStringList sets{sirket, QStringLiteral("frxUretimFisiBaslik"), QStringLiteral("frxUretimFisDetay"),
                               QStringLiteral("frxHarcananStok"), QStringLiteral("frxUretilenStok")};
        return TemplateMaker(kind == 15 ? QStringLiteral("ÜRETİM FİŞİ") : QStringLiteral("ÜRETİM İŞ EMRİ"), sets)
            .firmHeader()
            .fields({{QStringLiteral("Fiş No :"), QStringLiteral("[frxUretimFisiBaslik.FISNOSOL]-[frxUretimFisiBaslik.FISNOSAG]")},
                     {QStringLiteral("Tarih :"), QStringLiteral("[frxUretimFisiBaslik.TARIH]")}})
            .lines(QStringLiteral("frxUretimFisDetay"),
                   {{QStringLiteral("Stok Kodu"), QStringLiteral("frxUretimFisDetay.STOKKODU"), 45, {}},
                    {QStringLiteral("Stok Adı"), QStringLiteral("frxUretimFisDetay.STOKAD"), 105, {}},
                    {QStringLiteral("Miktar"), QStringLiteral("frxUretimFisDetay.MIKTAR"), 36, QStringLiteral(",0.###")}})
            .t;
    }
    // One address on a 100 by 50 label: a Title band without a dataset, unlike kind 17, which
    // repeats its band for the records of frxCari.
    case 16:
        return TemplateMaker(QStringLiteral("ADRES ETİKET"), {sirket, QStringLiteral("frxVw_Cari_Kart")})
            .page(100, 50, 4)
            .textBand(BandKind::Title,
                      {QStringLiteral("[frxVw_Cari_Kart.ADISOYADI]"),
                       QStringLiteral("[frxVw_Cari_Kart.ISADRES1] [frxVw_Cari_Kart.ISADRES2]"),
                       QStringLiteral("[frxVw_Cari_Kart.ISILCE] / [frxVw_Cari_Kart.ISILGOS]")})
            .t;
    // Stays on A4. The empty last entry spaces the addresses apart, and each band is 4 * 5.5 + 1 =
    // 23 high.
    case 17:
        return TemplateMaker(QStringLiteral("TOPLU ADRES ETİKET"), {QStringLiteral("frxCari")})
            .textBand(BandKind::Detail,
                      {QStringLiteral("[frxCari.ADISOYADI]"), CariAdres,
                       QStringLiteral("[frxCari.ISILCE] / [frxCari.ISILGOS]"), QString()},
                      10, QStringLiteral("frxCari"))
            .t;
    // Here frxStok is walked as the recipe's lines and must carry MIKTAR, which the label kinds
    // using the same dataset name do not read.
    case 18:
        return TemplateMaker(QStringLiteral("ÜRETİM REÇETE LİSTESİ"), {sirket, QStringLiteral("frxRecete"), QStringLiteral("frxStok")})
            .firmHeader()
            .fields({{QStringLiteral("Reçete :"), QStringLiteral("[frxRecete.RECETEKODU]")},
                     {QStringLiteral("Adı :"), QStringLiteral("[frxRecete.RECETEADI]")}})
            .lines(QStringLiteral("frxStok"),
                   {{QStringLiteral("Stok Kodu"), QStringLiteral("frxStok.STOKKODU"), 45, {}},
                    {QStringLiteral("Stok Adı"), QStringLiteral("frxStok.STOKAD"), 105, {}},
                    {QStringLiteral("Miktar"), QStringLiteral("frxStok.MIKTAR"), 36, QStringLiteral(",0.###")}})
            .t;
    // The firm comes from frxdatasetfirma, so two pairs are printed in place of firmHeader(),
    // which would read frxSirket unless told otherwise. The table is 204 wide with its gaps, hence
    // the landscape page.
    case 19:
        return TemplateMaker(QStringLiteral("FATURA KDV DETAYLI"), {QStringLiteral("frxFaturaKDVDetay"), QStringLiteral("frxdatasetfirma")}, true)
            .fields({{QStringLiteral("Vergi Dairesi :"), QStringLiteral("[frxdatasetfirma.VERGIDAIRESI]")},
                     {QStringLiteral("Vergi No :"), QStringLiteral("[frxdatasetfirma.VERGINO]")}})
            .lines(QStringLiteral("frxFaturaKDVDetay"),
                   {{QStringLiteral("Tarih"), QStringLiteral("frxFaturaKDVDetay.TARIH"), 25, {}},
                    {QStringLiteral("Cari Kod"), QStringLiteral("frxFaturaKDVDetay.CARIKOD"), 40, {}},
                    {QStringLiteral("KDV Matrahı"), QStringLiteral("frxFaturaKDVDetay.KDVMATRAHI"), 45, Amount, true},
                    {QStringLiteral("KDV Tutarı"), QStringLiteral("frxFaturaKDVDetay.KDVTUTARI"), 45, Amount, true},
                    {QStringLiteral("Genel Toplam"), QStringLiteral("frxFaturaKDVDetay.GENELTOPLAM"), 45, Amount, true}})
            .t;
    case 22:
        return slipTemplate(QStringLiteral("CARİ TEDİYE FİŞİ"), QStringLiteral("frxCari_Bordro"),
                            QStringLiteral("frxCari_Bordro_Hareket"), QStringLiteral("frxCari"));
    case 23:
        return slipTemplate(QStringLiteral("CARİ TAHSİLAT FİŞİ"), QStringLiteral("frxBordroBaslik"),
                            QStringLiteral("frxBordRoDetay"), QStringLiteral("frxCari"));
    default:
        break;
    }
    // Kind 2 and numbers outside 1 to 24 end here with a default-constructed template and no
    // error, so callers who must know the difference ask hasDefaultTemplate first.
    return Template();
}

} // namespace darvo::report
