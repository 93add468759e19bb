// The invoice import from Excel files: the workbook reader on ".xlsx" files
// written here with libxlsxwriter (shared and inline strings) and on the
// committed ".xls" fixtures (data/make_xls_fixtures.py), and the import of
// their rows into sales invoices on a real firm: three rows of ABC45 give
// one invoice of three lines, decimal commas, unmatched names, a repeated
// number, bad dates, numbers and series, and the refusals that leave an
// invoice out whole.

#include "stock/ScriptedPort.h"
#include "stock/StockFirm.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "core/Session.h"
#include "invoices/FaturaImport.h"
#include "invoices/forms/TF_Fatura_Import.h"
#include "report/WorkbookReader.h"
#include "stock/StokFisSatirlari.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cmath>
#include <variant>

namespace darvo::test {
namespace {

using invoices::FaturaImport;
using invoices::ImportSatiri;
using report::SheetCell;
using report::Worksheet;
using Durum = ImportSatiri::Durum;

QString dataFile(const char* name)
{
    return QStringLiteral(DARVO_TEST_DATA_DIR "/") + QLatin1String(name);
}

// The literals with Turkish letters are UTF-8; reading them as Latin-1 would turn "Ayşe" into
// other characters and the comparisons would fail.
QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

// ------------------------------------------------------------ xlsx writing

// A cell as written: text, a number, or a date (written as a date cell).
using Value = std::variant<std::monostate, const char*, double, QDate>;

// Date, quantity and price are Values because the tests need them both as real date or number
// cells and as typed text. The names and the invoice number are written as text cells.
struct ImportRow {
    Value tarih;
    const char* numara;
    const char* cari;
    const char* stok;
    Value miktar;
    Value fiyat;
};

// The rows of data/fatura_import.xls, in the same order.
const std::vector<ImportRow>& importRows()
{
    // The order matters. ABC45 comes back after XYZ7, so that row is a repeat and not a fourth
    // line of the first invoice. The entry at position n here, counted from 1, lies at row n of
    // the worksheet counted from 0, below the heading, and is row n + 1 in a message: the seventh,
    // 31.02.2026, is reported as A8.
    static const std::vector<ImportRow> rows{
        {QDate(2026, 3, 10), "ABC45", "Ali Veli", "Kalem", 3.0, 12.5},
        {QDate(2026, 3, 10), "ABC45", "Ali Veli", "Defter", "2,5", "10,75"},
        {QDate(2026, 3, 10), "ABC45", "Ali Veli", "Silgi", 1.0, 0.29},
        {QDate(2026, 3, 11), "XYZ7", "Ayşe Kaya", "Kalem", 1.0, 12.5},
        {QDate(2026, 3, 11), "ABC45", "Ali Veli", "Kalem", 1.0, 12.5},
        {QDate(2026, 3, 12), "DEF1", "Ali Veli", "Yok Böyle", 1.0, 5.0},
        {"31.02.2026", "GHI2", "Ali Veli", "Kalem", 1.0, 5.0},
        {QDate(2026, 3, 12), "AB", "Ali Veli", "Kalem", 1.0, 5.0},
        {QDate(2026, 3, 12), "JKL3", "Ali Veli", "Kalem", "1.234,5", 5.0},
        {"13.03.2026", "JKL4", "Ali Veli", "Kalem", 2.0, "7,5"},
    };
    return rows;
}

// Wraps one libxlsxwriter workbook for the length of a scope. The library writes the .xlsx file
// when the workbook is closed, so a test must let the object go, or call close(), before it reads
// the path. Sheets and formats belong to the workbook and are not freed here.
class XlsxFile {
public:
    // `inlineStrings`: the writer's constant-memory mode, which writes
    // strings inline instead of into the shared table.
    XlsxFile(const QString& path, bool inlineStrings) : m_path(path.toUtf8())
    {
        // Value-initialised, so the options not set here are zero, which the library takes as its
        // defaults.
        lxw_workbook_options o{};
        o.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
        m_wb = workbook_new_opt(m_path.constData(), &o);
        m_ws = workbook_add_worksheet(m_wb, "Faturalar");
        m_date = workbook_add_format(m_wb);
        format_set_num_format(m_date, "dd.mm.yyyy");
        m_money = workbook_add_format(m_wb);
        format_set_num_format(m_money, "#,##0.00");
    }
    ~XlsxFile() { close(); }
    // An empty Value writes nothing, so the cell does not exist in the file. A whole number gets
    // no format and a fraction gets the money format: 3 is stored plain and 12.5 is shown as
    // 12.50, which lets the reader tests prove that the format does not reach the text.
    void put(int r, int c, const Value& v)
    {
        if (const auto* t = std::get_if<const char*>(&v))
            worksheet_write_string(m_ws, lxw_row_t(r), lxw_col_t(c), *t, nullptr);
        else if (const auto* d = std::get_if<double>(&v))
            worksheet_write_number(m_ws, lxw_row_t(r), lxw_col_t(c), *d, *d == std::floor(*d) ? nullptr : m_money);
        else if (const auto* g = std::get_if<QDate>(&v)) {
            // The time parts are zero, so the stored serial is a whole number of days and reads
            // back as midnight.
            lxw_datetime dt{g->year(), g->month(), g->day(), 0, 0, 0};
            worksheet_write_datetime(m_ws, lxw_row_t(r), lxw_col_t(c), &dt, m_date);
        }
    }
    // Takes the format per call, since a date with a time needs one that shows both. The format is
    // added to the workbook, which frees it on closing.
    void putDateTime(int r, int c, const QDateTime& t, const char* format)
    {
        lxw_format* f = workbook_add_format(m_wb);
        format_set_num_format(f, format);
        lxw_datetime dt{t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
                        double(t.time().second())};
        worksheet_write_datetime(m_ws, lxw_row_t(r), lxw_col_t(c), &dt, f);
    }
    // Writes a bare number under any format. With the same serial under a date format and under a
    // number format, the format alone decides which kind the reader must report.
    void putNumber(int r, int c, double d, const char* format)
    {
        lxw_format* f = workbook_add_format(m_wb);
        format_set_num_format(f, format);
        worksheet_write_number(m_ws, lxw_row_t(r), lxw_col_t(c), d, f);
    }
    lxw_workbook* workbook() { return m_wb; }
    void close()
    {
        // Makes a second call harmless: the destructor calls close() again after an explicit one.
        if (m_wb) {
            EXPECT_EQ(workbook_close(m_wb), LXW_NO_ERROR);
        }
        // workbook_close() frees the workbook, so the pointer must not be used after it.
        m_wb = nullptr;
    }

private:
    QByteArray m_path;
    lxw_workbook* m_wb = nullptr;
    lxw_worksheet* m_ws = nullptr;
    lxw_format* m_date = nullptr;
    lxw_format* m_money = nullptr;
};

// Writes the eight import columns with one row per entry, top to bottom, because the
// constant-memory mode cannot go back to an earlier row. The file is complete when the function
// returns, as the writer closes at the end of its scope.
void writeImportWorkbook(const QString& path, bool inlineStrings, const std::vector<ImportRow>& rows = importRows())
{
    XlsxFile x(path, inlineStrings);
    // "Açıklama" and "Birim" have a heading but no data. The rows below skip columns 4 and 5, so
    // quantity and price land in G and H, the letters the refusals name.
    const char* heading[] = {"Tarih", "Fatura No", "Cari", "Stok", "Açıklama", "Birim", "Miktar", "Fiyat"};
    for (int c = 0; c < 8; ++c)
        x.put(0, c, heading[c]);
    int r = 1;
    for (const ImportRow& row : rows) {
        x.put(r, 0, row.tarih);
        x.put(r, 1, row.numara);
        x.put(r, 2, row.cari);
        x.put(r, 3, row.stok);
        x.put(r, 6, row.miktar);
        x.put(r, 7, row.fiyat);
        ++r;
    }
    // A second sheet is never read.
    lxw_worksheet* other = workbook_add_worksheet(x.workbook(), "Diger");
    // Read by mistake, this sheet would give one row instead of eleven.
    worksheet_write_string(other, 0, 0, "okunmaz", nullptr);
}

// A worksheet built in memory: one vector of texts per row; "" leaves the
// cell empty; a text that reads as a decimal number becomes a number cell.
Worksheet sheet(const std::vector<std::vector<const char*>>& rows)
{
    Worksheet s;
    // The position in the vectors is the position in the sheet, so an expected cell name can be
    // read off the table: the third vector's first text is A3.
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const QString t = QString::fromUtf8(rows[r][c]);
            // A row made of empty texts sets no cell, but the rows after it keep their places.
            if (t.isEmpty())
                continue;
            SheetCell cell;
            // A date such as "10/03/2026" becomes a text cell here, so the imports built on this
            // helper go through the reading of typed dates. Real date cells are covered by the
            // tests that read a file.
            cell.kind = Decimal::parse(t) ? SheetCell::Kind::Number : SheetCell::Kind::Text;
            cell.text = t;
            s.setCell(int(r), int(c), cell);
        }
    return s;
}

// ================================================================ the reader

TEST(WorkbookReaderTest, ReadsTheSameRowsFromXlsxWithSharedOrInlineStringsAndFromXls)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QString path;
    };
    const QString shared = dir.filePath(QStringLiteral("paylasilan.xlsx"));
    const QString inlined = dir.filePath(QStringLiteral("satir_ici.xlsx"));
    writeImportWorkbook(shared, false);
    writeImportWorkbook(inlined, true);
    // One set of expectations for three storage forms, so a difference between the formats shows
    // up as a failure under the name of its case.
    for (const Case& c : {Case{"xlsx, shared strings", shared}, Case{"xlsx, inline strings", inlined},
                          Case{"xls", dataFile("fatura_import.xls")}}) {
        SCOPED_TRACE(c.name);
        const Worksheet s = report::readFirstWorksheet(c.path);
        // The heading and ten data rows. ASSERT stops the test here, as the checks below address
        // rows by number.
        ASSERT_EQ(s.rowCount(), 11);
        EXPECT_EQ(s.columnCount(), 8);
        EXPECT_EQ(s.text(0, 4), u8("Açıklama"));
        // A date cell is a date, whatever format shows it.
        EXPECT_EQ(s.cell(1, 0).kind, SheetCell::Kind::Date);
        EXPECT_EQ(s.cell(1, 0).date, QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
        // The text form is day/month/year with slashes, although the cell was formatted with dots;
        // the time is left out at midnight.
        EXPECT_EQ(s.text(1, 0), QStringLiteral("10/03/2026"));
        // Text typed as a date stays text, for the import to judge.
        EXPECT_EQ(s.cell(7, 0).kind, SheetCell::Kind::Text);
        EXPECT_EQ(s.text(7, 0), QStringLiteral("31.02.2026"));
        EXPECT_EQ(s.text(4, 2), u8("Ayşe Kaya"));
        EXPECT_EQ(s.text(6, 3), u8("Yok Böyle"));
        // Numbers as plain decimal text, without the format's grouping.
        EXPECT_EQ(s.cell(1, 6).kind, SheetCell::Kind::Number);
        EXPECT_EQ(s.text(1, 6), QStringLiteral("3"));
        EXPECT_EQ(s.text(1, 7), QStringLiteral("12.5"));
        EXPECT_EQ(s.text(3, 7), QStringLiteral("0.29"));
        EXPECT_EQ(s.cell(2, 6).kind, SheetCell::Kind::Text);
        // The comma typed into a text cell is kept. Turning "2,5" into 2.5 is the work of
        // importSayisi(), not of the reader.
        EXPECT_EQ(s.text(2, 6), QStringLiteral("2,5"));
        // Columns 4 and 5 of the rows are empty.
        EXPECT_TRUE(s.cell(1, 4).isEmpty());
        // Asking outside the used range gives an empty cell and no error, so a caller may ask for
        // a column that a short sheet lacks.
        EXPECT_TRUE(s.cell(99, 99).isEmpty());
    }
}

TEST(WorkbookReaderTest, TellsCellKindsApartAndKeepsSpreadsheetPrecision)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hucreler.xlsx"));
    {
        // The inner block ends the writer's life, and with it writes the file, before the loop
        // opens the path.
        XlsxFile x(path, false);
        x.put(0, 0, "Şişli Çarşı");
        x.put(0, 1, 42.0);
        // In binary this sum is 0.30000000000000004. It checks that the reader gives the digits a
        // spreadsheet shows and not the full double.
        x.put(0, 2, 0.1 + 0.2);
        x.put(0, 3, QDate(2026, 3, 10));
        x.putDateTime(0, 4, QDateTime(QDate(2026, 3, 10), QTime(14, 30, 5)), "dd.mm.yyyy hh:mm:ss");
        x.putNumber(0, 5, -1234.5, "#,##0.00");
        // A custom date format with quoted text, and a red number whose
        // bracket holds letters of a date.
        x.putNumber(1, 0, 46091, "\"Gün\" dd mmmm yyyy");
        x.putNumber(1, 1, 46091, "[Red]0.00");
        // Half a day. A serial below 1 has no date part, so the text expected further down is the
        // time alone, 12:00:00.
        x.putNumber(1, 2, 0.5, "hh:mm");
        // A lone cell far from the others fixes the used range: row 19 and column 9, counted from
        // 0, make 20 rows and 10 columns.
        x.put(19, 9, "son");
    }
    struct Case {
        const char* name;
        QString path;
        bool customFormats;
    };
    // The .xls fixture is not checked for the three cells of row 1, so the flag turns those checks
    // off for it.
    for (const Case& c : {Case{"xlsx", path, true}, Case{"xls", dataFile("hucre_turleri.xls"), false}}) {
        SCOPED_TRACE(c.name);
        const Worksheet s = report::readFirstWorksheet(c.path);
        EXPECT_EQ(s.rowCount(), 20);
        EXPECT_EQ(s.columnCount(), 10);
        EXPECT_EQ(s.text(0, 0), u8("Şişli Çarşı"));
        EXPECT_EQ(s.cell(0, 1).kind, SheetCell::Kind::Number);
        EXPECT_EQ(s.text(0, 1), QStringLiteral("42"));
        EXPECT_EQ(s.text(0, 2), QStringLiteral("0.3")); // 0.30000000000000004 to 15 digits
        EXPECT_EQ(s.cell(0, 3).kind, SheetCell::Kind::Date);
        EXPECT_EQ(s.cell(0, 3).date, QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
        EXPECT_EQ(s.cell(0, 4).date, QDateTime(QDate(2026, 3, 10), QTime(14, 30, 5)));
        EXPECT_EQ(s.text(0, 4), QStringLiteral("10/03/2026 14:30:05"));
        EXPECT_EQ(s.text(0, 5), QStringLiteral("-1234.5"));
        EXPECT_EQ(s.text(19, 9), QStringLiteral("son"));
        if (c.customFormats) {
            EXPECT_EQ(s.cell(1, 0).kind, SheetCell::Kind::Date);
            EXPECT_EQ(s.cell(1, 0).date.date(), QDate(2026, 3, 10));
            EXPECT_EQ(s.cell(1, 1).kind, SheetCell::Kind::Number);
            EXPECT_EQ(s.text(1, 1), QStringLiteral("46091"));
            EXPECT_EQ(s.cell(1, 2).kind, SheetCell::Kind::Date);
            EXPECT_EQ(s.text(1, 2), QStringLiteral("12:00:00"));
        }
    }
}

TEST(WorkbookReaderTest, SerialNumbersAndDateFormats)
{
    struct Serial {
        double serial;
        bool date1904;
        QDateTime expected;
    };
    const QTime midnight(0, 0);
    // Serial 1 is 1 January 1900. Spreadsheets count a 29 February 1900 that never was, so 60
    // falls on the 28th like 59, and 61 is 1 March. A fraction is part of a day: .75 is 18:00.
    // 46091.99999999 lies less than a millisecond before midnight and must round to the next day,
    // not show 23:59:59. The 1904 system runs 1462 days behind: 44629 + 1462 = 46091. A negative
    // serial gives an invalid date-time.
    for (const Serial& c : {
             Serial{1, false, QDateTime(QDate(1900, 1, 1), midnight)},
             Serial{59, false, QDateTime(QDate(1900, 2, 28), midnight)},
             Serial{60, false, QDateTime(QDate(1900, 2, 28), midnight)}, // the spreadsheet's 29 February
             Serial{61, false, QDateTime(QDate(1900, 3, 1), midnight)},
             Serial{46091, false, QDateTime(QDate(2026, 3, 10), midnight)},
             Serial{46091.75, false, QDateTime(QDate(2026, 3, 10), QTime(18, 0))},
             Serial{46091.99999999, false, QDateTime(QDate(2026, 3, 11), midnight)},
             Serial{0, true, QDateTime(QDate(1904, 1, 1), midnight)},
             Serial{44629, true, QDateTime(QDate(2026, 3, 10), midnight)},
             Serial{-1, false, QDateTime()},
         }) {
        SCOPED_TRACE(c.serial);
        EXPECT_EQ(report::serialToDateTime(c.serial, c.date1904), c.expected);
    }
    struct Format {
        int id;
        const char* code;
        bool date;
    };
    // A letter counts only where the code uses it as a date part. The d of "[Red]", the text in
    // quotes, the escaped \d and the word General must not make a number a date, while the locale
    // prefix in "[$-41F]d mmmm yyyy" must not hide one. Taking a price for a date would make the
    // import refuse its cell.
    for (const Format& f : {
             Format{0, "", false},       Format{2, "", false},          Format{14, "", true},
             Format{22, "", true},       Format{49, "", false},         Format{164, "dd.mm.yyyy", true},
             Format{165, "#,##0.00", false}, Format{166, "[Red]0.00", false}, Format{167, "\"Gün\" 0", false},
             Format{168, "0\\d", false}, Format{169, "[$-41F]d mmmm yyyy", true}, Format{170, "hh:mm", true},
             Format{171, "General", false}, Format{172, "0.00E+00", false},
         }) {
        SCOPED_TRACE(f.code);
        EXPECT_EQ(report::isDateFormat(f.id, QString::fromUtf8(f.code)), f.date);
    }
}

TEST(WorkbookReaderTest, RefusesWhatIsNotAWorkbook)
{
    QTemporaryDir dir;
    // The file object goes out of scope on return, which flushes and closes the file, so the bytes
    // are on disk when the path is used.
    const auto write = [&](const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QLatin1String(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    // Plain text under an .xlsx name, two files that are filler after their first bytes, and a
    // path with no file. The four must end in the same exception type, so a caller can handle them
    // in one place.
    for (const QString& path : {write("metin.xlsx", "Tarih;Fatura No\n"),
                                write("bozuk.xlsx", QByteArray("PK\x03\x04", 4) + QByteArray(200, 'x')),
                                write("bozuk.xls", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(100, '\0')),
                                dir.filePath(QStringLiteral("yok.xlsx"))}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_THROW(report::readFirstWorksheet(path), report::WorkbookError);
    }
}

// ============================================================= cell readers

TEST(InvoiceImportCellsTest, InvoiceNumbersQuantitiesAndDates)
{
    struct No {
        const char* text;
        const char* seri; // nullptr: refused
        qint64 numara;
    };
    // The first three characters are the series and the rest must be 1 to 13 digits:
    // "ABC9999999999999" passes and one digit more is refused. Blanks around the text are dropped,
    // a blank inside the series is not allowed, and leading zeros vanish, so ABC045 and ABC45 are
    // the same number.
    for (const No& c : {No{"ABC45", "ABC", 45}, No{"  ABC45 ", "ABC", 45}, No{"ABC045", "ABC", 45},
                        No{"ŞİŞ7", "ŞİŞ", 7}, No{"EFA2026000000001", "EFA", 2026000000001LL},
                        No{"ABC9999999999999", "ABC", 9999999999999LL}, No{"ABC12345678901234", nullptr, 0},
                        No{"AB", nullptr, 0}, No{"ABC", nullptr, 0}, No{"A C45", nullptr, 0},
                        No{"ABC4X", nullptr, 0}, No{"ABC-4", nullptr, 0}, No{"", nullptr, 0}}) {
        SCOPED_TRACE(c.text);
        const auto n = invoices::importNumarasi(u8(c.text));
        // An ASSERT, because the block below would otherwise pass the null series of a case
        // expected to be refused to u8().
        ASSERT_EQ(n.has_value(), c.seri != nullptr);
        if (n) {
            EXPECT_EQ(n->seri, u8(c.seri));
            EXPECT_EQ(n->numara, c.numara);
        }
    }
    // These build the cell with its kind set by hand, so the same digits can be tried as a text
    // and as a number.
    const auto text = [](const char* t) { return SheetCell{SheetCell::Kind::Text, u8(t), {}}; };
    const auto number = [](const char* t) { return SheetCell{SheetCell::Kind::Number, u8(t), {}}; };
    struct Sayi {
        SheetCell cell;
        const char* expected; // nullptr: refused
    };
    // A text may hold one decimal separator, a comma or a point. "1.234,5" has both and is refused
    // rather than guessed at, as are a second comma and a unit after the number. A date cell is
    // refused although it carries text.
    for (const Sayi& c : {Sayi{number("12.5"), "12.5"}, Sayi{text("2,5"), "2.5"}, Sayi{text(" 10,75 "), "10.75"},
                          Sayi{text("7.25"), "7.25"}, Sayi{text("1.234,5"), nullptr}, Sayi{text("1,234,5"), nullptr},
                          Sayi{text("12 TL"), nullptr}, Sayi{text(""), nullptr}, Sayi{SheetCell{}, nullptr},
                          Sayi{SheetCell{SheetCell::Kind::Date, u8("10/03/2026"), QDateTime()}, nullptr}}) {
        SCOPED_TRACE(c.cell.text.toStdString());
        const auto d = invoices::importSayisi(c.cell);
        ASSERT_EQ(d.has_value(), c.expected != nullptr);
        if (d) {
            // Compared as decimals against the point form: the text "2,5" has to give exactly 2.5.
            EXPECT_EQ(*d, *Decimal::parse(c.expected));
        }
    }
    struct Tarih {
        SheetCell cell;
        QDate expected; // invalid: refused
    };
    // Typed dates are read day first, so "5.3.2026" is 5 March; the year may come first when
    // dashes divide the parts. The whole text has to be a date: one followed by anything else is
    // refused. A plain number is refused too, even 46091, which as a serial would be 10 March
    // 2026.
    for (const Tarih& c : {Tarih{SheetCell{SheetCell::Kind::Date, {}, QDateTime(QDate(2026, 3, 10), QTime(0, 0))},
                                 QDate(2026, 3, 10)},
                           Tarih{text("10/03/2026"), QDate(2026, 3, 10)}, Tarih{text("5.3.2026"), QDate(2026, 3, 5)},
                           Tarih{text("2026-03-10"), QDate(2026, 3, 10)}, Tarih{text("31.02.2026"), QDate()},
                           Tarih{text("10/03/2026'); DELETE FROM FATURA; --"), QDate()},
                           Tarih{number("46091"), QDate()}, Tarih{text(""), QDate()}}) {
        SCOPED_TRACE(c.cell.text.toStdString());
        const auto d = invoices::importTarihi(c.cell);
        // An invalid QDate stands for a refusal on both sides, and two invalid dates compare
        // equal.
        EXPECT_EQ(d.value_or(QDate()), c.expected);
    }
}

// ================================================================= the import

class InvoiceImportTest : public StockFirm {
protected:
    // Cards the tests refer to by name, since the import files carry names and no codes. VAT at 20
    // % is behind the totals expected below: a line of 1 × 10 makes an invoice of 12.00.
    void SetUp() override
    {
        StockFirm::SetUp();
        Session::instance().reset();
        // VAT group 4 is 20 %.
        struct Card {
            const char* code;
            const char* name;
        };
        for (const Card& c : {Card{"K1", "Kalem"}, Card{"K2", "Defter"}, Card{"K3", "Silgi"}})
            exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV) VALUES (?, ?, 0, 4)"),
                 {u8(c.code), u8(c.name)});
        // The title is split over two columns, so "Ali Veli" in a file matches only when both are
        // joined. C2 has its whole name in the first column.
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, FIRMAUNVANI2) VALUES ('C1', 'Ali', 'Veli')"));
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('C2', ?)"), {u8("Ayşe Kaya")});
    }

    // Runs one import with a fresh FaturaImport, so answers given in one run are not remembered in
    // the next, and keeps the row outcomes for durum() and neden().
    invoices::ImportOzeti import(const Worksheet& s)
    {
        FaturaImport im(m_db, port);
        const auto ozet = im.aktar(s);
        sonuc = im.satirlar();
        return ozet;
    }
    // The index is the worksheet row counted from 0, heading included; a message about the same
    // row names it one higher. at() throws when the run gave fewer rows than the test expects.
    Durum durum(int row) const { return sonuc.at(size_t(row)).durum; }
    QString neden(int row) const { return sonuc.at(size_t(row)).aciklama; }
    std::vector<std::string> invoices() const
    {
        // One text per invoice with the columns joined by "|", in the order of INDEXNO.
        return rows(QStringLiteral("SELECT FATNO, FATNOSOL, FATNOSAG, CARIKOD, CAST(TARIH AS DATE), GENELTOPLAM "
                                   "FROM FATURA ORDER BY INDEXNO"));
    }
    std::vector<std::string> lines(const char* fatno) const
    {
        // A line finds its invoice through LINEINDEX, which holds the INDEXNO of the header.
        return rows(QStringLiteral("SELECT H.STOKKODU, H.MIKTAR, H.FIYAT, H.TUTAR FROM FATURA_HAREKET H "
                                   "JOIN FATURA F ON F.INDEXNO = H.LINEINDEX WHERE F.FATNO = ? ORDER BY H.INDEXNO"),
                    {QString::fromLatin1(fatno)});
    }

    // Stands in for the user: a test sets the answer before importing and afterwards reads what
    // was asked and warned.
    ScriptedPort port;
    // Replaced by each import(), so durum() and neden() speak of the last run.
    std::vector<ImportSatiri> sonuc;
};

TEST_F(InvoiceImportTest, TheFixtureRowsBecomeInvoicesFromXlsxAndXls)
{
    QTemporaryDir dir;
    const QString shared = dir.filePath(QStringLiteral("fatura.xlsx"));
    const QString inlined = dir.filePath(QStringLiteral("fatura_satir_ici.xlsx"));
    writeImportWorkbook(shared, false);
    writeImportWorkbook(inlined, true);
    for (const QString& path : {shared, inlined, dataFile("fatura_import.xls")}) {
        SCOPED_TRACE(path.toStdString());
        // The three files carry the same numbers, so what the round before wrote would make every
        // invoice a repeat. The counts of stock and customer movements below start from zero in
        // each round too, so deleting the headers must take the postings with them.
        exec(QStringLiteral("DELETE FROM FATURA"));
        // Clears the recorded warnings and questions, which are counted per file.
        port = ScriptedPort{};
        port.answer = false; // an unmatched name: go on, skipping it

        const auto ozet = import(report::readFirstWorksheet(path));

        EXPECT_EQ(ozet.fatura, 3);
        // Three lines of ABC45 and one each of XYZ7 and JKL4; the heading and the five rows left
        // out do not count.
        EXPECT_EQ(ozet.satir, 5);
        EXPECT_FALSE(ozet.durduruldu);
        // Three ABC45 rows are one invoice of three lines; 2.5 × 10.75 =
        // 26.875 is 26.88; VAT 7.50 + 5.38 + 0.06; 64.67 + 12.94 = 77.61.
        const auto f = invoices();
        ASSERT_EQ(f.size(), 3u);
        EXPECT_EQ(f[0], "ABC45|ABC|45|C1|2026-03-10|77.61");
        EXPECT_EQ(f[1], "XYZ7|XYZ|7|C2|2026-03-11|15.00");
        // This row has its date and price as text, "13.03.2026" and "7,5": 2 × 7.5 = 15.00, and
        // with 20 % VAT 18.00.
        EXPECT_EQ(f[2], "JKL4|JKL|4|C1|2026-03-13|18.00");
        EXPECT_EQ(lines("ABC45"), (std::vector<std::string>{"K1|3.0000|12.500000|37.50", "K2|2.5000|10.750000|26.88",
                                                             "K3|1.0000|0.290000|0.29"}));
        EXPECT_EQ(lines("JKL4"), (std::vector<std::string>{"K1|2.0000|7.500000|15.00"}));
        // Written as the sales invoice writes a new one, marked for
        // electronic sending.
        EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT TIP, ACIKKAPALI, KDVDAHIL, IADE, PARABIRIMI, PARAKUR, E_FATURA, "
                                      "E_FATURA_SENARYO, E_FATURA_TIPI, E_FATURA_SENARYOSU, E_FATURA_TIPISI, "
                                      "E_FATURA_PARABIRIMI, E_FATURA_KURDEGERI, GONDERIM_SEKLI FROM FATURA")),
                  (std::vector<std::string>{"2|0|0|0|0|1.00000000|1|1|1|TEMELFATURA|SATIS|TRY|1.00000000|2"}));
        // The database posted them: stock out, the customer debited.
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*), SUM(MIKTAR) FROM STOK_HAREKET WHERE ISLEMTURU = 1 AND TIPI = 2")),
                  "5|9.5000");
        // Sorted by the document number, so JKL4 stands before XYZ7 although it was imported
        // later.
        EXPECT_EQ(rows(QStringLiteral("SELECT C.DOSYANO, C.BORC FROM CARI_HAREKET C WHERE C.ISLEMKODU = 1 ORDER BY 1")),
                  (std::vector<std::string>{"ABC45|77.61", "JKL4|18.00", "XYZ7|15.00"}));

        // Each row says what became of it, a refused one naming its cell.
        const std::vector<Durum> expected{Durum::Bos,        Durum::Aktarildi,  Durum::Aktarildi, Durum::Aktarildi,
                                          Durum::Aktarildi,  Durum::Atlandi,    Durum::Atlandi,   Durum::Reddedildi,
                                          Durum::Reddedildi, Durum::Reddedildi, Durum::Aktarildi};
        ASSERT_EQ(sonuc.size(), expected.size());
        for (size_t r = 0; r < expected.size(); ++r)
            EXPECT_EQ(durum(int(r)), expected[r]) << "row " << r << ": " << neden(int(r)).toStdString();
        EXPECT_EQ(neden(1), QStringLiteral("Fatura ABC45"));
        EXPECT_EQ(neden(5), FaturaImport::tekrarMesaji(QStringLiteral("ABC45")));
        // Row 7 counted from 0 is row 8 on the user's screen, and the date is in column A.
        EXPECT_EQ(neden(7), QStringLiteral("A8 tarihi hatalı: '31.02.2026'"));
        EXPECT_TRUE(neden(8).startsWith(QStringLiteral("B9 fatura numarası hatalı: 'AB'"))) << neden(8).toStdString();
        EXPECT_EQ(neden(9), QStringLiteral("G10 miktarı hatalı: '1.234,5'"));

        // The repeated number is told once; the unmatched stock asked once.
        EXPECT_EQ(port.warnings.size(), 1);
        // value(0) gives an empty pair when the list is empty, so a missing warning fails the
        // comparison instead of ending the program.
        EXPECT_EQ(port.warnings.value(0).first, QStringLiteral("Fatura Tekrarı"));
        EXPECT_EQ(port.warnings.value(0).second, u8("ABC45 Nolu Fatura Var. Fatura atlanıyor "));
        EXPECT_EQ(port.questions, QStringList{FaturaImport::stokSorusu(u8("Yok Böyle"))});
        // DEF1, GHI2 and JKL3 had no usable row: no header was written.
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA WHERE FATURA.INDEXNO NOT IN "
                                     "(SELECT LINEINDEX FROM FATURA_HAREKET)")),
                  "0");
    }
}

TEST_F(InvoiceImportTest, StoppingAtAQuestionWritesNothingOfTheInvoiceBeingGathered)
{
    // True means "yes, cancel" here, so this answer stops the run at the first unmatched name.
    port.answer = true; // "İşlemi İptal etmek istermisiniz?" Evet
    // BBB1 already has a good row when "Kurşun" is not found. That is the case of interest: the
    // gathered row must not be written as an invoice of one line.
    const auto ozet = import(sheet({{"Tarih", "No"},
                                    {"10/03/2026", "AAA1", "Ali Veli", "Kalem", "", "", "1", "10"},
                                    {"10/03/2026", "BBB1", "Ali Veli", "Kalem", "", "", "1", "10"},
                                    {"10/03/2026", "BBB1", "Ali Veli", "Kurşun", "", "", "1", "10"},
                                    {"10/03/2026", "CCC1", "Ali Veli", "Kalem", "", "", "1", "10"}}));
    EXPECT_TRUE(ozet.durduruldu);
    // AAA1 was complete and written before the question came up, and stopping does not take it
    // back.
    EXPECT_EQ(invoices(), (std::vector<std::string>{"AAA1|AAA|1|C1|2026-03-10|12.00"}));
    EXPECT_EQ(port.questions, QStringList{FaturaImport::stokSorusu(u8("Kurşun"))});
    // Asked as a question whose yes stops the run: its own title, No the default.
    EXPECT_EQ(port.stopTitles, QStringList{u8("Çıkış Onayı")});
    EXPECT_EQ(durum(1), Durum::Aktarildi);
    // Row 2 was good by itself and is cancelled with its invoice; row 4 was never reached.
    for (int r : {2, 3, 4})
        EXPECT_EQ(durum(r), Durum::Iptal) << r;
}

TEST_F(InvoiceImportTest, AnUnmatchedNameIsAskedOnceAndItsRowsSkipped)
{
    port.answer = false;
    // "Veli Ali" has the right words in the wrong order and must not match "Ali Veli". It stands
    // in three rows of two invoices, so one question shows that the answer holds for the whole run
    // and not just for the invoice at hand.
    const auto ozet = import(sheet({{"Tarih", "No"},
                                    {"10/03/2026", "AAA1", "Veli Ali", "Kalem", "", "", "1", "10"},
                                    {"10/03/2026", "AAA1", "Veli Ali", "Defter", "", "", "1", "10"},
                                    {"10/03/2026", "AAA2", "Veli Ali", "Kalem", "", "", "1", "10"},
                                    {"10/03/2026", "AAA3", "Ali Veli", "Kalem", "", "", "1", "10"}}));
    EXPECT_FALSE(ozet.durduruldu);
    EXPECT_EQ(port.questions, QStringList{FaturaImport::cariSorusu(u8("Veli Ali"))});
    EXPECT_EQ(invoices(), (std::vector<std::string>{"AAA3|AAA|3|C1|2026-03-10|12.00"}));
    for (int r : {1, 2, 3})
        EXPECT_EQ(durum(r), Durum::Atlandi) << r;
}

TEST_F(InvoiceImportTest, ARowDisagreeingWithItsInvoiceIsRefusedNotFiledUnderIt)
{
    // The first row sets the customer and the date of AAA1. The rows after it bring another
    // customer, another date, a quantity of 0, a price of -1, an empty row and a good row. A
    // refused row does not take the invoice with it, so the good row must still join the first
    // one.
    const auto ozet = import(sheet({{"Tarih", "No"},
                                    {"10/03/2026", "AAA1", "Ali Veli", "Kalem", "", "", "1", "10"},
                                    {"10/03/2026", "AAA1", "Ayşe Kaya", "Kalem", "", "", "1", "10"},
                                    {"11/03/2026", "AAA1", "Ali Veli", "Kalem", "", "", "1", "10"},
                                    {"10/03/2026", "AAA1", "Ali Veli", "Defter", "", "", "0", "10"},
                                    {"10/03/2026", "AAA1", "Ali Veli", "Defter", "", "", "1", "-1"},
                                    {"", "", "", "", "", "", "", ""},
                                    {"10/03/2026", "AAA1", "Ali Veli", "Defter", "", "", "1", "1,23456789"}}));
    EXPECT_EQ(ozet.fatura, 1);
    EXPECT_EQ(ozet.reddedilen, 4);
    // The price is kept to six decimals, so 1.23456789 becomes 1.234568, and the amount to two,
    // 1.23.
    EXPECT_EQ(lines("AAA1"), (std::vector<std::string>{"K1|1.0000|10.000000|10.00", "K2|1.0000|1.234568|1.23"}));
    EXPECT_EQ(durum(2), Durum::Reddedildi);
    // Each refusal starts with the cell at fault: C the customer, A the date, G the quantity, H
    // the price.
    EXPECT_TRUE(neden(2).startsWith(QStringLiteral("C3 carisi"))) << neden(2).toStdString();
    EXPECT_TRUE(neden(3).startsWith(QStringLiteral("A4 tarihi"))) << neden(3).toStdString();
    EXPECT_TRUE(neden(4).startsWith(QStringLiteral("G5 miktarı"))) << neden(4).toStdString();
    EXPECT_TRUE(neden(5).startsWith(QStringLiteral("H6 birim fiyatı"))) << neden(5).toStdString();
    // A row without a number between rows of one number does not end it.
    EXPECT_EQ(durum(6), Durum::Bos);
    EXPECT_EQ(durum(7), Durum::Aktarildi);
}

TEST_F(InvoiceImportTest, ANumberTheFirmHasIsSkippedBySeriesAndNumberOrByTheJoinedNumber)
{
    // "AB" 145 is "AB145", which "AB1" 45 would also be.
    exec(QStringLiteral("INSERT INTO FATURA (TIP, FATNOSOL, FATNOSAG, CARIKOD, TARIH) VALUES (2, 'AB', 145, 'C1', ?)"),
         {QDateTime(QDate(2026, 3, 1), QTime(0, 0))});
    // The opposite case: XYZ007 differs from XYZ7 as a text, but series XYZ and number 7 are the
    // same.
    exec(QStringLiteral("INSERT INTO FATURA (TIP, FATNOSOL, FATNOSAG, CARIKOD, TARIH) VALUES (2, 'XYZ', 7, 'C1', ?)"),
         {QDateTime(QDate(2026, 3, 1), QTime(0, 0))});
    // A purchase invoice's number is the supplier's: it does not hold a sales number.
    exec(QStringLiteral("INSERT INTO FATURA (TIP, FATNOSOL, FATNOSAG, CARIKOD, TARIH) VALUES (1, 'QQQ', 1, 'C2', ?)"),
         {QDateTime(QDate(2026, 3, 1), QTime(0, 0))});
    // XYZ007 stands in two rows, so three rows are skipped with two warnings.
    const auto ozet = import(sheet({{"Tarih", "No"},
                                    {"10/03/2026", "AB145", "Ali Veli", "Kalem", "", "", "1", "10"},
                                    {"10/03/2026", "XYZ007", "Ali Veli", "Kalem", "", "", "1", "10"},
                                    {"10/03/2026", "XYZ007", "Ali Veli", "Kalem", "", "", "1", "10"},
                                    {"10/03/2026", "QQQ1", "Ali Veli", "Kalem", "", "", "1", "10"}}));
    EXPECT_EQ(ozet.fatura, 1);
    EXPECT_EQ(ozet.atlanan, 3);
    // The warnings quote the number as the file has it, XYZ007 and not XYZ7, so the user can find
    // it there.
    EXPECT_EQ(port.warningTexts(), (QStringList{FaturaImport::tekrarMesaji(QStringLiteral("AB145")),
                                                FaturaImport::tekrarMesaji(QStringLiteral("XYZ007"))}));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA WHERE TIP = 2 AND FATNO = 'QQQ1'")), "1");
}

TEST_F(InvoiceImportTest, TheInvoiceGoesInWholeOrNotAtAll)
{
    // A stock that may not go below zero, a lot-tracked one, and a
    // customer whose credit a sale would exceed.
    exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, EKSIYE_DUSMESIN) VALUES ('E1', 'Eksiz', 0, 4, 1)"));
    exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, PARTINO_TAKIP) VALUES ('P1', 'Partili', 0, 4, 1)"));
    exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, KREDI) VALUES ('C3', 'Kredili', 100)"));
    // With this setting at 0, a sale over the customer's credit is refused and not let through.
    exec(QStringLiteral("UPDATE FIRMA SET KREDI_ASIMINA_IZIN_VER = 0"));
    // Kredili's limit is 100. AAA3 comes to 5 × 20 = 100 and 120.00 with VAT, so it is refused;
    // AAA4 comes to 24.00 and fits. AAA4 follows on purpose: had AAA3 left its balance behind, 120
    // + 24 would be over the limit as well.
    const auto ozet = import(sheet({{"Tarih", "No"},
                                    {"10/03/2026", "AAA1", "Ali Veli", "Kalem", "", "", "1", "10"},
                                    {"10/03/2026", "AAA1", "Ali Veli", "Eksiz", "", "", "1", "10"},
                                    {"10/03/2026", "AAA2", "Ali Veli", "Partili", "", "", "1", "10"},
                                    {"10/03/2026", "AAA3", "Kredili", "Kalem", "", "", "5", "20"},
                                    {"10/03/2026", "AAA4", "Kredili", "Kalem", "", "", "1", "20"}}));
    EXPECT_FALSE(ozet.durduruldu);
    // Only AAA4 (24.00 under a limit of 100) went in.
    EXPECT_EQ(invoices(), (std::vector<std::string>{"AAA4|AAA|4|C3|2026-03-10|24.00"}));
    // The Kalem line of AAA1 could have been written alone. One movement in total shows that it
    // was not kept when the line after it failed.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_HAREKET")), "1");
    EXPECT_EQ(one(QStringLiteral("SELECT BAKIYE FROM CARI_BASLIK WHERE CARIKOD = 'C1'")), "0.00");
    EXPECT_EQ(one(QStringLiteral("SELECT BAKIYE FROM CARI_BASLIK WHERE CARIKOD = 'C3'")), "24.00");
    for (int r : {1, 2, 3, 4})
        EXPECT_EQ(durum(r), Durum::Reddedildi) << r;
    EXPECT_EQ(neden(1), stock::StokFisSatirlari::eksiyeDusmezMesaji());
    // The Kalem row had nothing wrong, yet it carries the reason that refused its invoice, so the
    // user sees why it is missing.
    EXPECT_EQ(neden(2), neden(1));
    // Here the fault lies in one cell, so the message opens with it: D is the stock column.
    EXPECT_EQ(neden(3), QStringLiteral("D4: ") + stock::StokFisSatirlari::partiEksikMesaji());
    EXPECT_TRUE(neden(4).startsWith(stock::StokFisSatirlari::krediMesaji())) << neden(4).toStdString();
    EXPECT_EQ(durum(5), Durum::Aktarildi);
}

TEST_F(InvoiceImportTest, ADatabaseErrorStopsTheRunAndKeepsTheInvoicesBeforeIt)
{
    // The name is found, so the rows pass the import's own reading and the failure comes while
    // AAA2 is being written.
    exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, AKTIF) VALUES ('C9', 'Pasif', 0)"));
    const auto ozet = import(sheet({{"Tarih", "No"},
                                    {"10/03/2026", "AAA1", "Ali Veli", "Kalem", "", "", "1", "10"},
                                    {"10/03/2026", "AAA2", "Pasif", "Kalem", "", "", "1", "10"},
                                    {"10/03/2026", "AAA3", "Ali Veli", "Kalem", "", "", "1", "10"}}));
    // A refusal lets the run go on; an error from the database ends it. AAA1 stays because it was
    // finished before, AAA2 is refused with the reason, and AAA3 is cancelled without being tried.
    EXPECT_TRUE(ozet.durduruldu);
    EXPECT_EQ(invoices(), (std::vector<std::string>{"AAA1|AAA|1|C1|2026-03-10|12.00"}));
    EXPECT_EQ(durum(2), Durum::Reddedildi);
    EXPECT_TRUE(neden(2).contains(QStringLiteral("Pasif"))) << neden(2).toStdString();
    EXPECT_EQ(durum(3), Durum::Iptal);
    ASSERT_EQ(port.warnings.size(), 1);
    EXPECT_EQ(port.warnings[0].first, QStringLiteral("Hata"));
}

TEST_F(InvoiceImportTest, ACellTooLargeOrTooLongForItsColumnRefusesItsRowNamingTheCell)
{
    // Named variables, because the cases below keep pointers from c_str(); a temporary would be
    // gone before the import reads them. Each text is one character over its limit of 50 or 250.
    const std::string uzunStok(51, 'S');
    const std::string uzunCari(251, 'C');
    struct Case {
        std::vector<const char*> row;
        const char* neden; // nullptr: imported
    };
    // In the third case both cells fit alone, but 100000 × 999999999 = 99999999900000 has 14
    // digits before the comma, so the message names both cells. In the last one 3 × 3333333333.33
    // = 9999999999.99 uses the ten digits fully and must pass.
    const std::vector<Case> cases{
        {{"10/03/2026", "AAA1", "Ali Veli", "Kalem", "", "", "1", "100000000000000000000"},
         "H2 hücresindeki birim fiyatı çok büyük: '100000000000000000000' (virgülden önce en çok 10 hane)"},
        {{"10/03/2026", "AAA2", "Ali Veli", "Kalem", "", "", "1000000000000000", "1"},
         "G3 hücresindeki miktar çok büyük: '1000000000000000' (virgülden önce en çok 10 hane)"},
        {{"10/03/2026", "AAA3", "Ali Veli", "Kalem", "", "", "100000", "999999999"},
         "G4 × H4 satır tutarı çok büyük: '99999999900000.00' (virgülden önce en çok 10 hane)"},
        {{"10/03/2026", "AAA4", "Ali Veli", uzunStok.c_str(), "", "", "1", "10"},
         "D5 hücresindeki stok adı çok uzun: 51 karakter (en çok 50)"},
        {{"10/03/2026", "AAA5", uzunCari.c_str(), "Kalem", "", "", "1", "10"},
         "C6 hücresindeki cari adı çok uzun: 251 karakter (en çok 250)"},
        // What fits to the last digit goes in.
        {{"10/03/2026", "AAA6", "Ali Veli", "Kalem", "", "", "3", "3333333333.33"}, nullptr},
    };
    std::vector<std::vector<const char*>> tablo{{"Tarih", "No"}};
    // Case i lands at worksheet row i + 1, which messages call row i + 2; the first case is
    // therefore reported at H2.
    for (const Case& c : cases)
        tablo.push_back(c.row);
    const auto ozet = import(sheet(tablo));

    EXPECT_FALSE(ozet.durduruldu);
    // These refusals are told in the rows alone. A warning here would mean that a value got as far
    // as the database and failed there.
    EXPECT_TRUE(port.warnings.isEmpty()) << port.warningTexts().join(QLatin1Char('\n')).toStdString();
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].row[1]);
        if (cases[i].neden) {
            EXPECT_EQ(durum(int(i) + 1), Durum::Reddedildi);
            EXPECT_EQ(neden(int(i) + 1), u8(cases[i].neden));
        } else {
            EXPECT_EQ(durum(int(i) + 1), Durum::Aktarildi) << neden(int(i) + 1).toStdString();
        }
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT F.FATNO, H.MIKTAR, H.FIYAT, H.TUTAR FROM FATURA F "
                                  "JOIN FATURA_HAREKET H ON H.LINEINDEX = F.INDEXNO")),
              (std::vector<std::string>{"AAA6|3.0000|3333333333.330000|9999999999.99"}));
}

TEST_F(InvoiceImportTest, AnInvoiceWhoseTaxesOverflowIsRefusedWholeAndTheRunGoesOn)
{
    // The line's quantity, price and amount fit; the stock's ÖTV of
    // 99,999,999 lira a unit makes its VAT base too large for the
    // database's arithmetic.
    exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, OTVTIPI, OTVORAN) "
                        "VALUES ('O1', 'Otvli', 0, 4, 1, 99999999)"));
    const auto ozet = import(sheet({{"Tarih", "No"},
                                    {"10/03/2026", "AAA1", "Ali Veli", "Kalem", "", "", "1", "10"},
                                    {"10/03/2026", "AAA1", "Ali Veli", "Otvli", "", "", "1000", "1"},
                                    {"10/03/2026", "AAA2", "Ali Veli", "Kalem", "", "", "1", "10"}}));

    EXPECT_FALSE(ozet.durduruldu);
    EXPECT_TRUE(port.warnings.isEmpty()) << port.warningTexts().join(QLatin1Char('\n')).toStdString();
    // Row 1 is an ordinary line and is refused with its invoice, under the same reason as row 2.
    for (int r : {1, 2}) {
        EXPECT_EQ(durum(r), Durum::Reddedildi) << r;
        EXPECT_EQ(neden(r), FaturaImport::tutarSigmiyorMesaji()) << r;
    }
    // AAA2 shows that an overflow is handled as a refusal of one invoice and does not stop the run
    // as other database errors do.
    EXPECT_EQ(invoices(), (std::vector<std::string>{"AAA2|AAA|2|C1|2026-03-10|12.00"}));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA_HAREKET")), "1");
}

TEST_F(InvoiceImportTest, TheWindowLoadsTheFileImportsItAndShowsEachRowsOutcome)
{
    // Created before the window, so it records the messages the window shows and answers its
    // questions; a real message box would wait for a user.
    MessageRecorder messages;
    messages.answer = false; // an unmatched name: go on
    TF_Fatura_Import form(m_db);
    form.resize(1366, 700);
    form.show();
    // There is nothing to import until a file is loaded; the button is checked again after the
    // load below.
    EXPECT_FALSE(form.BtnAktar->isEnabled());
    EXPECT_FALSE(form.FaturaTipi->isEnabled());

    // Not a workbook: told, nothing loaded.
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("fatura.xls"));
    {
        // The block closes the file, so its bytes are written before the window opens it.
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Tarih;Fatura No\n");
    }
    EXPECT_FALSE(form.yukle(bad));
    EXPECT_EQ(form.Grid->model()->rowCount(), 0);
    EXPECT_EQ(messages.shown.size(), 1);

    ASSERT_TRUE(form.yukle(dataFile("fatura_import.xls")));
    // Kept and read again after aktar(), so the import has to fill in this model and not put a new
    // one in its place.
    QAbstractItemModel* m = form.Grid->model();
    EXPECT_EQ(m->rowCount(), 11);
    // The eight columns of the file and the outcome column "Durum" at index 8.
    EXPECT_EQ(m->columnCount(), 9);
    EXPECT_EQ(m->headerData(8, Qt::Horizontal).toString(), QStringLiteral("Durum"));
    EXPECT_EQ(m->data(m->index(1, 1)).toString(), QStringLiteral("ABC45"));
    EXPECT_EQ(m->data(m->index(1, 0)).toString(), QStringLiteral("10/03/2026"));
    EXPECT_EQ(form.LblDosya->text(), QStringLiteral("       Yüklenen Dosya : fatura_import.xls"));
    EXPECT_EQ(messages.shown.last().mesaj, QStringLiteral("fatura_import.xls  Excel Aktarım Tamamlandı!"));
    EXPECT_TRUE(form.BtnAktar->isEnabled());

    form.aktar();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA")), "3");
    EXPECT_EQ(m->data(m->index(1, 8)).toString(), QStringLiteral("Aktarıldı: Fatura ABC45"));
    EXPECT_EQ(m->data(m->index(7, 8)).toString(), QStringLiteral("Reddedildi: A8 tarihi hatalı: '31.02.2026'"));
    // A refused row is coloured as well as explained; the brush is asked for in the first column,
    // not just in the outcome's own.
    EXPECT_TRUE(m->data(m->index(7, 0), Qt::BackgroundRole).isValid());
    // The bar must end full although some rows were skipped or refused.
    EXPECT_EQ(form.ProgressBar1->value(), form.ProgressBar1->maximum());
    // The repeat, the stock question and the closing count.
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Confirm), QStringList{FaturaImport::stokSorusu(u8("Yok Böyle"))});
    EXPECT_TRUE(messages.shown.last().mesaj.startsWith(QStringLiteral("Aktarım Tamamlandı\n3 fatura, 5 satır aktarıldı.")))
        << messages.shown.last().mesaj.toStdString();
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('\n')).toStdString();
    // The window fits a 1366x768 screen with the frame around it.
    EXPECT_LE(form.minimumSizeHint().width(), 1366);
    EXPECT_LE(form.minimumSizeHint().height(), 700);
    saveShot(&form, QStringLiteral("fatura_import.png"));
}

TEST_F(InvoiceImportTest, APriceTooLargeInAWorkbookIsToldByItsCellAndTheRunGoesOn)
{
    MessageRecorder messages;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fiyat.xlsx"));
    // The same limit as in the in-memory case, here through a real file and the window. The price
    // is a number cell of 1e20, so the reader has to write it out as plain digits for the message
    // to read as expected, not as "1e+20".
    writeImportWorkbook(path, false,
                        {{QDate(2026, 3, 10), "AAA1", "Ali Veli", "Kalem", 1.0, 1e20},
                         {QDate(2026, 3, 10), "AAA2", "Ali Veli", "Kalem", 1.0, 10.0}});
    TF_Fatura_Import form(m_db);
    ASSERT_TRUE(form.yukle(path));
    form.aktar();

    QAbstractItemModel* m = form.Grid->model();
    // An ASSERT, because index 8 below is the outcome column only when there are nine.
    ASSERT_EQ(m->columnCount(), 9);
    EXPECT_EQ(m->data(m->index(1, 8)).toString(),
              u8("Reddedildi: H2 hücresindeki birim fiyatı çok büyük: '100000000000000000000' "
                 "(virgülden önce en çok 10 hane)"));
    // The refused price in the first invoice leaves the second untouched: 1 × 10 with VAT is
    // 12.00.
    EXPECT_EQ(invoices(), (std::vector<std::string>{"AAA2|AAA|2|C1|2026-03-10|12.00"}));
    EXPECT_TRUE(messages.shown.last().mesaj.startsWith(u8("Aktarım Tamamlandı\n1 fatura, 1 satır aktarıldı.")))
        << messages.shown.last().mesaj.toStdString();
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace darvo::test
