#pragma once
// Banded print-outs: what a print-out looks like, written in code, and the
// layout that turns it into pages.
//
// A print-out is a Report: page size and margins, the bands that frame every
// page (page header, column header, page footer), the title and summary
// printed once, and a Section that walks rows: group headers and footers
// around its detail band, and child sections printed after each detail row
// (an account's movements under the account). Elements sit on bands at
// millimetre positions and print a literal text, a column of the current row,
// a computed value or a running sum.
//
//   Report r;
//   r.page = PageSetup::a4();
//   addFirmHeader(r, FirmaBasligi::oku(db), "CARİ LİSTE");
//   r.main.source = TableSource::fromSql(db, "SELECT ... FROM CARI_BASLIK");
//   addColumns(r, {col("Cari Kod", "CARIKOD", 25), col("Cari Adı", "ADISOYADI", 80),
//                  num("Bakiye", "BAKIYE", 30).summed()});
//   RenderedDocument doc = layout(r);
//
// layout() needs no window: positions are millimetres and band heights are
// fixed, so pagination, sums and page numbers are decided here and tested
// without painting. Painting, preview and printing are in ui/report.

#include "db/Decimal.h"
#include "report/ReportSource.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace darvo::report {

enum class BandKind {
    Title,
    PageHeader,
    ColumnHeader,
    GroupHeader,
    SectionHeader,
    Detail,
    SectionFooter,
    GroupFooter,
    Summary,
    PageFooter,
};

enum class Align { Left, Center, Right };

struct TextStyle {
    QString family;         // empty: the report's font
    double size = 9;        // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Align align = Align::Left;
    bool frame = false;     // a thin box around the element
    bool wrap = false;      // break long text into lines inside the box
    quint32 color = 0x000000;
    quint32 background = 0; // 0xRRGGBB with the top byte 0xFF; 0 is no fill
    bool operator==(const TextStyle&) const = default;
};

class Context;
using Expr = std::function<QVariant(const Context&)>;
using Condition = std::function<bool(const Context&)>;

// A date column as "05/03/2026"; empty when the column is NULL.
Expr tarihAlani(const QString& alan);

struct Element {
    // Text prints its value; the codes draw it as bars (EAN) or modules (QR),
    // with the style's letters for the digits under the bars.
    enum class Kind : quint8 { Text, Line, Box, Ean8, Ean13, Qr };
    Kind kind = Kind::Text;
    QRectF rect;            // millimetres from the band's top-left corner
    QString text;           // a literal text, printed when there is no value
    Expr value;
    QString format;         // ValueFormat pattern of the value
    TextStyle style;
    Condition visibleIf;
    quint8 qrEncoding = 0;  // a QrEncoding
    quint8 quietZone = 4;   // QR margin in modules

    Element& bold(bool on = true) { style.bold = on; return *this; }
    Element& italic(bool on = true) { style.italic = on; return *this; }
    Element& size(double points) { style.size = points; return *this; }
    Element& left() { style.align = Align::Left; return *this; }
    Element& right() { style.align = Align::Right; return *this; }
    Element& center() { style.align = Align::Center; return *this; }
    Element& framed(bool on = true) { style.frame = on; return *this; }
    Element& wrapped(bool on = true) { style.wrap = on; return *this; }
    Element& fill(quint32 rgb) { style.background = 0xFF000000u | rgb; return *this; }
    Element& family(const QString& f) { style.family = f; return *this; }
    Element& fmt(const QString& pattern) { format = pattern; return *this; }
    Element& when(Condition c) { visibleIf = std::move(c); return *this; }
};

// True for the kinds that print a value: texts and codes.
inline bool carriesValue(Element::Kind kind)
{
    return kind != Element::Kind::Line && kind != Element::Kind::Box;
}
inline bool isCode(Element::Kind kind)
{
    return kind == Element::Kind::Ean8 || kind == Element::Kind::Ean13 || kind == Element::Kind::Qr;
}

struct Band {
    explicit Band(BandKind k = BandKind::Detail) : kind(k) {}
    BandKind kind;
    double height = 0;       // millimetres; a band of height 0 without elements is off
    QList<Element> elements;
    Condition printIf;
    bool newPageBefore = false;

    bool isOn() const { return height > 0 || !elements.isEmpty(); }

    Element& text(double x, double y, double w, double h, const QString& text);
    // A column of the current row: "FIELD", or "SOURCE.FIELD" for a named
    // section or a single-row source of the report.
    Element& field(double x, double y, double w, double h, const QString& field,
                   const QString& format = QString());
    Element& expr(double x, double y, double w, double h, Expr value, const QString& format = QString());
    // The current value of a sum or count of the report (Report::aggregates).
    Element& sum(double x, double y, double w, double h, const QString& aggregate,
                 const QString& format = QStringLiteral(",0.00"));
    // prefix + page number (+ " / " + page count when `withCount`).
    Element& pageNumber(double x, double y, double w, double h, const QString& prefix,
                        bool withCount = false);
    Element& line(double x1, double y, double x2);
    Element& box(double x, double y, double w, double h);
};

struct Group {
    QString name;
    Expr key;                // a new group starts where the key changes
    Band header{BandKind::GroupHeader};
    Band footer{BandKind::GroupFooter};
    bool newPage = false;    // every group but the first starts a page
};

struct Section {
    QString name;            // how elements and sums name this section's rows
    SourcePtr source;        // fixed rows; or
    std::function<SourcePtr(const Context&)> rowsFor; // rows for the outer row
    QList<Group> groups;
    Band header{BandKind::SectionHeader};
    Band detail{BandKind::Detail};
    Band footer{BandKind::SectionFooter};
    QList<Section> children;

    Group& groupBy(const QString& groupName, Expr key);
    Group& groupBy(const QString& field); // by a column's value
};

// A running sum or count. It is fed by the rows of one section and starts
// again at a page (page totals), after a group's footer (group totals),
// whenever its section's rows are walked (a child's total under each outer
// row, printed in the child's footer) or never (report totals).
struct Aggregate {
    enum class Reset { Never, Page, Group, Section };
    QString name;
    Expr value;              // summed; empty counts the rows
    QString section;         // the section whose rows feed it ("" the main one)
    Reset reset = Reset::Never;
    QString group;           // with Reset::Group
    Condition onlyIf;
};

struct PageSetup {
    double width = 210, height = 297; // millimetres
    double left = 10, top = 10, right = 10, bottom = 10;
    static PageSetup a4(bool landscape = false);
    bool isLandscape() const { return width > height; }
    double contentWidth() const { return width - left - right; }
};

class Report {
public:
    QString title;           // the document's name in the preview, the PDF and the print queue
    PageSetup page;
    QString fontFamily = QStringLiteral("DejaVu Sans");
    Band pageHeader{BandKind::PageHeader};
    Band titleBand{BandKind::Title};
    Band columnHeader{BandKind::ColumnHeader};
    Band summary{BandKind::Summary};
    Band pageFooter{BandKind::PageFooter};
    bool pageHeaderOnFirstPage = true;
    bool pageFooterOnLastPage = true;
    Section main;
    // Lists printed after the main one, before the summary, each over its
    // own rows (an invoice's VAT per rate under its lines).
    QList<Section> following;
    QList<Aggregate> aggregates;
    // Single-row sources every band can read ("FIRMA.FIRMAADI").
    QHash<QString, SourcePtr> globals;

    // Sum of a column of a section (the main one when `section` is empty).
    Aggregate& addSum(const QString& name, const QString& field, Aggregate::Reset reset = Aggregate::Reset::Never,
                      const QString& groupOrSection = QString());
    Aggregate& addSum(const QString& name, Expr value, Aggregate::Reset reset = Aggregate::Reset::Never,
                      const QString& group = QString());
    Aggregate& addCount(const QString& name, Aggregate::Reset reset = Aggregate::Reset::Never,
                        const QString& group = QString());
};

// What an element's value sees while the layout runs.
class Context {
public:
    // A column of the innermost section's current row, else of an outer
    // section's, else of a single-row source; "SOURCE.FIELD" names the
    // section or source. NULL when nothing has such a column.
    QVariant field(const QString& name) const;
    bool hasField(const QString& name) const;
    Decimal decimal(const QString& name) const;
    QString text(const QString& name) const { return field(name).toString(); }
    // The current value of a sum; a count is its number of rows.
    Decimal sum(const QString& aggregate) const;
    qint64 count(const QString& aggregate) const;
    int page() const { return m_page; }
    // Row number in the innermost section, from 1.
    int recordNo() const;
    QDate printDate() const { return m_printDate; }

    // Stands for the page count in a text; replaced when pages are output.
    static QString pageCountMark() { return QStringLiteral("\u0001#\u0001"); }

private:
    friend class Paginator;
    struct Frame {
        const Section* section;
        const ReportSource* rows;
        int row;
    };
    const ReportSource* findSource(const QString& name, int* row) const;
    std::vector<Frame> m_frames;
    const Report* m_report = nullptr;
    const QHash<QString, Decimal>* m_sums = nullptr;
    const QHash<QString, qint64>* m_counts = nullptr;
    int m_page = 0;
    QDate m_printDate;
};

// ---------------------------------------------------------------- output

struct RenderedItem {
    QRectF rect;             // millimetres on the page
    QString text;
    QVariant value;          // the value behind the text, for exports
    QString format;
    int style = 0;
    Element::Kind kind = Element::Kind::Text;
    quint8 qrEncoding = 0;
    quint8 quietZone = 4;
};

struct RenderedBand {
    BandKind kind;
    int first = 0;           // its items in the page's list
    int count = 0;
    double top = 0;
    double height = 0;
};

struct RenderedPage {
    std::vector<RenderedItem> items;
    std::vector<RenderedBand> bands;
};

struct RenderedDocument {
    QString title;
    PageSetup page;
    QString fontFamily;
    std::vector<TextStyle> styles;
    std::vector<RenderedPage> pages;
    // The print-out's page count when `pages` holds only part of it (a
    // document laid out a page at a time); 0 when `pages` is all of it.
    int pagesInAll = 0;

    int pageCount() const { return int(pages.size()); }
    int totalPages() const { return pagesInAll > 0 ? pagesInAll : pageCount(); }
    // The item's text as printed (the page count filled in).
    QString textOf(const RenderedItem& item) const;
    // A page's texts in reading order, one band row a line, blanks between
    // the items of a row: what a reader of the page sees.
    QString pageText(int page) const;
};

struct LayoutOptions {
    QDate printDate = QDate::currentDate();
};

// Lays the report out. Throws std::invalid_argument when an element names a
// sum the report does not have.
RenderedDocument layout(const Report& report, const LayoutOptions& options = {});

// The number of pages layout() makes, found without keeping any page.
int countPages(const Report& report, const LayoutOptions& options = {});

// Lays the report out a page at a time, for outputs that write pages as they
// come: `onPage` gets a document that holds only the finished page (pages[0];
// styles grow as pages use new ones) with `pagesInAll` set to `pageCount`,
// which countPages() gives when the caller does not know it. The pages are
// those of layout(). Returns the number of pages made.
using PageSink = std::function<void(const RenderedDocument& doc, int pageIndex)>;
int layoutPages(const Report& report, int pageCount, const PageSink& onPage, const LayoutOptions& options = {});

// The first `n` pages of layout() (all of them when there are fewer), with
// `pagesInAll` set to `pageCount`: the start of a print-out shown before it
// goes to an output that lays it out again. The layout stops after page `n`.
RenderedDocument layoutFirstPages(const Report& report, int n, int pageCount, const LayoutOptions& options = {});

// ------------------------------------------------------ declarative helpers

struct Column {
    QString caption;
    QString field;
    Expr value;              // instead of a field
    double width = 20;       // millimetres
    Align align = Align::Left;
    QString format;
    bool sum = false;

    Column& summed(bool on = true) { sum = on; return *this; }
    Column& right() { align = Align::Right; return *this; }
    Column& center() { align = Align::Center; return *this; }
    Column& fmt(const QString& f) { format = f; return *this; }
};
Column col(const QString& caption, const QString& field, double width);
Column col(const QString& caption, Expr value, double width);
// An amount: right-aligned with ",0.00".
Column num(const QString& caption, const QString& field, double width,
           const QString& format = QStringLiteral(",0.00"));

struct ColumnOptions {
    double rowHeight = 5;
    double headerHeight = 6;
    double fontSize = 8;
    double gap = 1;                              // between columns
    QString totalsCaption = QStringLiteral("TOPLAMLAR");
    QString countCaption;                        // e.g. "Listelenen Kayıt Sayısı :"
    bool groupTotals = true;                     // sums in every group footer too
};

// Lays the columns out left to right: captions into the column header, the
// values into the main detail band, and sums of the summed columns into the
// summary (and into the footer of every group of the main section), each
// under its column. The sums are named "sum:" + field or caption.
void addColumns(Report& report, const QList<Column>& columns, const ColumnOptions& options = {});

// The same for a sub-list (a Section under each row): captions bold into
// its header at `headerTop`, values into its detail, from `x` on with a
// gap of 1, at `fontSize`. Returns where the next column would start.
double addSectionColumns(Section& section, const QList<Column>& columns, double x, double headerTop,
                         double headerHeight, double rowHeight = 4.5, double fontSize = 7);

// The firm's header lines as the print-outs show them.
struct FirmaBasligi {
    QString adi;       // FIRMAADI
    QString adres;     // ADRESI1 + " " + ADRESI2 + " " + SEHIR
    QString telefon;   // "Tel :" + TEL + sep + TEL2 + sep + TEL3 + " Fax:" + FAX + "   e-mail :" + E_MAIL
    // Reads the FIRMA row; `ayirac` is " - " or " * " as the print-out has it.
    static FirmaBasligi oku(const QSqlDatabase& db, const QString& ayirac = QStringLiteral(" - "));
};

struct FirmHeaderOptions {
    bool pageNumber = true;
    bool date = true;
    bool phoneLine = true;
    double titleSize = 13; // points; a long title takes a smaller one
};

// The standard page header: firm name (bold), address and phone lines, the
// title, "Tarih :" with the printing date and "Sayfa :" with the page.
void addFirmHeader(Report& report, const FirmaBasligi& firm, const QString& title,
                   const FirmHeaderOptions& options = {});
// A print-out on `page` under the firm's standard header titled `title`;
// `name` is its own name (the output chooser's, a file's), the title when
// empty.
Report firmReport(const FirmaBasligi& firm, const QString& title, const PageSetup& page = PageSetup::a4(),
                  const QString& name = QString(), const FirmHeaderOptions& options = {});

} // namespace darvo::report
