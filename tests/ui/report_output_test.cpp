// A banded print-out over a real firm database, as the user gets it: the
// PDF (read back with pdftotext), the comma-separated file and the Excel
// workbook (read back from its sheet XML) hold the same rows and totals.

#include "db/Connection.h"
#include "db/Decimal.h"
#include "report/Report.h"
#include "report/ReportExport.h"
#include "report/ValueFormat.h"
#include "ui/report/ReportOutput.h"
#include "ui/report/ReportPainter.h"
#include "ui/report/TextPrinting.h"

#include "support/FirmFolder.h"

#include <QFile>
#include <QProcess>
#include <QPrinter>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace darvo;
using namespace darvo::report;

namespace {

// Runs a command-line tool and returns what it printed. A tool that cannot be started, takes
// longer than 60 seconds or exits with an error is recorded as a test failure, and the caller gets
// an empty string, so the helpers below need no error path of their own.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& pdf)
{
    // "Pages:" is six characters long, so mid(6) leaves the padded number: "Pages:     3" gives 3.
    // Without such a line the result is -1, which no real page count equals.
    for (const QString& line : run(QStringLiteral("pdfinfo"), {pdf}).split(u'\n'))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// The same number as first and last page limits the text to one page, and the final "-" sends it
// to standard output. With -layout, cells printed side by side stay on one line, which the row
// checks rely on.
QString pdfPageText(const QString& pdf, int page)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                             QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
}

// Every cell of the first worksheet as row -> column -> text (numbers as
// written, shared strings resolved).
std::map<int, std::map<int, QString>> readXlsx(const QString& path)
{
    // Text cells in a sheet hold just an index into this list, so it has to be read before the
    // sheet.
    QStringList shared;
    {
        QXmlStreamReader x(run(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/sharedStrings.xml")}));
        QString cur;
        bool inSi = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si")) {
                inSi = true;
                cur.clear();
            } else if (x.isStartElement() && x.name() == QLatin1String("t") && inSi) {
                // Appended, not assigned, because one shared string may be split into several runs
                // with a text element each.
                cur += x.readElementText();
            } else if (x.isEndElement() && x.name() == QLatin1String("si")) {
                shared << cur;
                inSi = false;
            }
        }
    }
    std::map<int, std::map<int, QString>> cells;
    QXmlStreamReader x(run(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")}));
    QString ref, type;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            // The reference and type are attributes of the cell, while the value comes later in a
            // child element, so both are kept until that element arrives. A cell without a value
            // gets no entry in the map.
            ref = x.attributes().value(QStringLiteral("r")).toString();
            type = x.attributes().value(QStringLiteral("t")).toString();
        } else if (x.isStartElement() && x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            int col = 0, i = 0;
            // Reads the column letters as a base-26 number with A as 1. For "AB12" this gives 1,
            // then 1 * 26 + 2 = 28, stored as column 27, and the rest of the reference is row 12.
            // Rows therefore count from 1 and columns from 0.
            while (i < ref.size() && ref[i].isLetter())
                col = col * 26 + (ref[i++].unicode() - 'A' + 1);
            const int row = ref.mid(i).toInt();
            cells[row][col - 1] = type == QLatin1String("s") ? shared.value(v.toInt()) : v;
        }
    }
    return cells;
}

// Splits one line into its fields and removes the quoting. The line `"a ""b"", c",d` gives `a "b",
// c` and `d`. The caller has already cut the text at line ends, so a quoted field containing a
// line break is not supported.
QStringList parseCsvLine(const QString& line)
{
    QStringList out;
    QString cur;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            // The doubled quote has to be tested before the single one, which would otherwise end
            // the field in the middle.
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                cur += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cur += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    // No comma follows the last field, so it is added here. An empty last field is kept, and the
    // number of fields stays right.
    out << cur;
    return out;
}

class FirmReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ConnectionParams p;
        p.databasePath = folder.firmPath();
        db = Connection::open(QStringLiteral("report-output"), p);
        // Fills the firm's row with the data the page header prints. TEL3 is left empty on
        // purpose: the header line expected later goes from the second telephone straight to the
        // fax, with no gap for the third.
        exec(QStringLiteral("UPDATE FIRMA SET FIRMAADI = ?, ADRESI1 = ?, ADRESI2 = ?, SEHIR = ?, TEL = ?, "
                            "TEL2 = ?, TEL3 = ?, FAX = ?, E_MAIL = ?"),
             {QStringLiteral("Çağlayan Gıda Şirketi"), QStringLiteral("Atatürk Bulvarı No:12"),
              QStringLiteral("Kızılay"), QStringLiteral("Ankara"), QStringLiteral("(312)444-55-66"),
              QStringLiteral("(312)444-55-67"), QString(), QStringLiteral("(312)444-55-68"),
              QStringLiteral("bilgi@caglayan.com.tr")});
    }
    void TearDown() override
    {
        // The handle has to be released before the connection is closed, or Qt reports it as still
        // in use.
        db = QSqlDatabase();
        Connection::close(QStringLiteral("report-output"));
    }
    // Prepares and runs one statement with its values bound by position. A failed ASSERT leaves
    // this helper only; the test is marked as failed, but its next statement still runs.
    void exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(db);
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }

    // `rows` account balances written to TEMP as a report does; their sum.
    Decimal writeBalances(int rows)
    {
        const QStringList names{QStringLiteral("Şükrü Öztürk"), QStringLiteral("İlker Çağlar"),
                                QStringLiteral("Ayşe Güneş"), QStringLiteral("Ömer Işık")};
        Decimal total;
        // Row 1 gets 137.01 and row 107 gets 14659.07, so the amounts differ and a lost or doubled
        // row changes the sum. The code is padded to three digits, 120.001, which makes the order
        // as text equal to the order of creation. Names are taken in turn, starting with the
        // second for row 1.
        for (int i = 1; i <= rows; ++i) {
            // Amounts with kuruş that binary doubles cannot hold exactly.
            const Decimal amount =
                *Decimal::parse(QStringLiteral("%1.%2").arg(i * 137).arg(i % 100, 2, 10, QLatin1Char('0')));
            total += amount;
            exec(QStringLiteral("INSERT INTO TEMP (ALAN1, ALAN2, ALAN11) VALUES (?, ?, ?)"),
                 {QStringLiteral("120.%1").arg(i, 3, 10, QLatin1Char('0')),
                  names[i % names.size()] + u' ' + QString::number(i),
                  QVariant::fromValue(amount)}); // ALAN11 holds the exact amount
        }
        return total;
    }

    // The balances in TEMP listed with the firm header, a page number of the
    // page count, and totals at the end.
    Report balanceList()
    {
        Report r;
        r.page = PageSetup::a4();
        addFirmHeader(r, FirmaBasligi::oku(db), QStringLiteral("CARİ BAKİYE LİSTESİ"));
        // Takes its rows from TEMP, which the tests fill with writeBalances() beforehand.
        r.main.source = TableSource::fromTemp(db);
        addColumns(r,
                   {col(QStringLiteral("Cari Kod"), QStringLiteral("ALAN1"), 30),
                    col(QStringLiteral("Cari Adı"), QStringLiteral("ALAN2"), 100),
                    num(QStringLiteral("Bakiye"), QStringLiteral("ALAN11"), 40).summed()},
                   ColumnOptions{.countCaption = QStringLiteral("Listelenen Kayıt Sayısı :")});
        // Printed as "Sayfa : 1 / 3", so the first page cannot be finished until the number of
        // pages is known. This is what makes writing a PDF page by page demanding.
        r.pageFooter.pageNumber(0, 1, r.page.contentWidth(), 5, QStringLiteral("Sayfa : "), true).right().size(8);
        r.pageFooter.height = 6;
        return r;
    }

    test::FirmFolder folder;
    QSqlDatabase db;
    QTemporaryDir out;
};

// Account balances written to TEMP as a report does, listed with the firm
// header, a page number of the page count, and totals at the end.
TEST_F(FirmReport, ABandedListRendersToPdfCsvAndWorkbookWithTheSameRowsAndTotals)
{
    const int rows = 107;
    const Decimal total = writeBalances(rows);
    const Report r = balanceList();

    const RenderedDocument doc = layout(r);
    // The height left for rows on a page: the paper less its margins, the page header, the
    // repeated column heading and the page footer.
    const double body = r.page.height - r.page.top - r.page.bottom - r.pageHeader.height - r.columnHeader.height
        - r.pageFooter.height;
    // The small addition guards against rounding in doubles: a quotient of exactly 40 that comes
    // out as 39.9999999999 would otherwise be cut to 39.
    const int perPage = int(std::floor(body / r.main.detail.height + 1e-9));
    // Division rounded up. With 45 rows to a page, 107 rows give (107 + 44) / 45 = 3 pages.
    const int expectedPages = (rows + perPage - 1) / perPage;
    // The page count above leaves the summary out, so it holds only if the totals fit below the
    // last rows. If a change of sizes breaks this, the test stops here with the reason rather than
    // with a wrong page count.
    ASSERT_LT(rows % perPage * r.main.detail.height + r.summary.height, body) << "the summary fits the last page";
    EXPECT_EQ(doc.pageCount(), expectedPages);

    const QString pdf = out.filePath(QStringLiteral("liste.pdf"));
    exportPdf(doc, pdf);
    ASSERT_EQ(pdfPages(pdf), expectedPages);
    const QString first = pdfPageText(pdf, 1);
    EXPECT_TRUE(first.contains(QStringLiteral("Çağlayan Gıda Şirketi"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("Atatürk Bulvarı No:12 Kızılay Ankara")));
    EXPECT_TRUE(first.contains(QStringLiteral("Tel :(312)444-55-66 - (312)444-55-67 - Fax:(312)444-55-68")))
        << "pdftotext joins runs of blanks:\n" << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("CARİ BAKİYE LİSTESİ")));
    EXPECT_TRUE(first.contains(QStringLiteral("Sayfa : 1 / %1").arg(expectedPages)));
    EXPECT_TRUE(first.contains(QStringLiteral("İlker Çağlar 1")));
    EXPECT_TRUE(first.contains(QStringLiteral("137.01")));
    const QString second = pdfPageText(pdf, 2);
    EXPECT_TRUE(second.contains(QStringLiteral("Cari Adı"))) << "the column heading repeats";
    // The first row of page two must be the one after the last that fits on page one, so nothing
    // is lost or repeated at the break.
    EXPECT_TRUE(second.contains(QStringLiteral("120.%1").arg(perPage + 1, 3, 10, QLatin1Char('0'))));
    const QString last = pdfPageText(pdf, expectedPages);
    EXPECT_TRUE(last.contains(QStringLiteral("TOPLAMLAR")));
    EXPECT_TRUE(last.contains(total.format(2))) << total.format(2).toStdString() << "\n" << last.toStdString();
    EXPECT_TRUE(last.contains(QStringLiteral("Listelenen Kayıt Sayısı :")));
    EXPECT_TRUE(last.contains(QStringLiteral("107")));
    // Totals belong to the end of the report and must not be printed at the foot of each page.
    EXPECT_FALSE(first.contains(QStringLiteral("TOPLAMLAR")));

    // CSV: the heading once, one line per account, the totals line.
    const QString csvPath = out.filePath(QStringLiteral("liste.csv"));
    exportCsv(doc, csvPath);
    QFile csvFile(csvPath);
    ASSERT_TRUE(csvFile.open(QIODevice::ReadOnly));
    QByteArray csvBytes = csvFile.readAll();
    // The file must begin with the UTF-8 byte-order mark. Its three bytes are cut off below, or
    // they would stick to the first heading.
    ASSERT_TRUE(csvBytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(csvBytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QList<QStringList> csv;
    for (const QString& l : lines)
        csv << parseCsvLine(l);
    // firm header is page furniture: not exported; heading, rows, totals, count.
    ASSERT_EQ(csv.size(), 1 + rows + 2);
    EXPECT_EQ(csv[0], (QStringList{QStringLiteral("Cari Kod"), QStringLiteral("Cari Adı"), QStringLiteral("Bakiye")}));
    Decimal csvSum;
    for (int i = 1; i <= rows; ++i) {
        ASSERT_EQ(csv[i].size(), 3) << lines[i].toStdString();
        EXPECT_EQ(csv[i][0], QStringLiteral("120.%1").arg(i, 3, 10, QLatin1Char('0')));
        // Added up as Decimal, so the comparison with the total is exact and needs no tolerance.
        csvSum += *Decimal::parse(csv[i][2]);
    }
    EXPECT_EQ(csvSum, total);
    EXPECT_EQ(csv[rows + 1].first(), QStringLiteral("TOPLAMLAR"));
    EXPECT_EQ(*Decimal::parse(csv[rows + 1].last()), total);
    // The caption and the count are expected together in one field, unlike the totals line, where
    // the sum has a field of its own.
    EXPECT_EQ(csv[rows + 2].first(), QStringLiteral("Listelenen Kayıt Sayısı : 107"));

    // The workbook: the same cells, amounts as numbers.
    const QString xlsx = out.filePath(QStringLiteral("liste.xlsx"));
    exportXlsx(doc, xlsx);
    const auto cells = readXlsx(xlsx);
    // The same 110 rows as in the CSV: a heading, 107 accounts, the totals and the count.
    ASSERT_EQ(int(cells.size()), 1 + rows + 2);
    EXPECT_EQ(cells.at(1).at(1), QStringLiteral("Cari Adı"));
    Decimal xlsxSum;
    // Workbook rows count from 1 and the heading takes the first, so sheet row i matches csv[i -
    // 1]. A missing cell makes at() throw, which fails the test.
    for (int i = 2; i <= rows + 1; ++i) {
        EXPECT_EQ(cells.at(i).at(0), csv[i - 1][0]);
        EXPECT_EQ(cells.at(i).at(1), csv[i - 1][1]);
        // The stored cell value is parsed directly, so an amount written with grouping marks or as
        // text would show up here.
        xlsxSum += *Decimal::parse(cells.at(i).at(2));
    }
    EXPECT_EQ(xlsxSum, total);
    EXPECT_EQ(cells.at(rows + 2).at(0), QStringLiteral("TOPLAMLAR"));
    EXPECT_EQ(*Decimal::parse(cells.at(rows + 2).at(2)), total);
}

// A PDF written while the pages are laid out, each dropped once painted, is
// the PDF of the whole laid-out document, text for text at the same places,
// and lists every stored balance once, in order, on a page of "n / m".
TEST_F(FirmReport, APdfWrittenPageByPageIsThePdfOfTheWholeDocument)
{
    const Decimal total = writeBalances(260);
    const Report r = balanceList();
    // The date is fixed so that the layouts compared below cannot differ because midnight passed
    // between them.
    const LayoutOptions options{.printDate = QDate(2026, 3, 5)};
    const RenderedDocument whole = layout(r, options);
    ASSERT_GE(whole.pageCount(), 4);
    const QString wholePdf = out.filePath(QStringLiteral("butun.pdf"));
    exportPdf(whole, wholePdf);

    const QString pdf = out.filePath(QStringLiteral("sayfa-sayfa.pdf"));
    // This overload takes the report rather than a finished document, lays the pages out itself
    // and returns how many it wrote.
    EXPECT_EQ(exportPdf(r, pdf, options), whole.pageCount());
    const int pages = pdfPages(pdf);
    ASSERT_EQ(pages, whole.pageCount());
    // The output chooser's PDF of the report, the page count it counted for
    // its preview handed on.
    const QString chosen = out.filePath(QStringLiteral("secilen.pdf"));
    // The page count is worked out separately and passed in, as the chooser does; a count that
    // does not fit the report would show in the "n / m" of each page.
    writeOutput(r, Pdf, chosen, options, countPages(r, options));
    ASSERT_EQ(pdfPages(chosen), pages);

    QSqlQuery stored(db);
    ASSERT_TRUE(stored.exec(QStringLiteral("SELECT ALAN1, ALAN11 FROM TEMP ORDER BY ALAN1")));
    QStringList lines;
    for (int p = 1; p <= pages; ++p) {
        const QString text = pdfPageText(pdf, p);
        // Compares the text of whole pages, so a row that moved to a neighbouring page or another
        // column fails even though the list is complete.
        EXPECT_EQ(text, pdfPageText(wholePdf, p)) << "page " << p;
        EXPECT_EQ(pdfPageText(chosen, p), text) << "page " << p;
        EXPECT_TRUE(text.contains(QStringLiteral("Sayfa : %1 / %2").arg(p).arg(pages))) << text.toStdString();
        lines << text.split(u'\n');
    }
    // Each stored row on a line of its own, with its balance as stored.
    qsizetype at = 0;
    int listed = 0;
    while (stored.next()) {
        const QString code = stored.value(0).toString();
        const Decimal amount = *Decimal::parse(stored.value(1).toString());
        // The position only moves forward. A code printed earlier than the one before it is no
        // longer found, so this search checks the order as well as the presence of each row.
        while (at < lines.size() && !lines[at].contains(code))
            ++at;
        ASSERT_LT(at, lines.size()) << code.toStdString() << " is missing or out of order";
        EXPECT_TRUE(lines[at].contains(formatNumber(amount, QStringLiteral(",0.00")))) << lines[at].toStdString();
        ++listed;
    }
    // Makes sure the loop really went through the 260 stored rows; a query without results would
    // otherwise pass.
    EXPECT_EQ(listed, 260);
    EXPECT_TRUE(pdfPageText(pdf, pages).contains(formatNumber(total, QStringLiteral(",0.00"))));
}

// A print-out that fails half way leaves no half file behind.
TEST_F(FirmReport, APdfThatFailsHalfWayIsNotLeftBehind)
{
    writeBalances(120);
    Report r = balanceList();
    // Asks for the sum of a column the report does not define. The field sits in the summary,
    // which comes after the rows, and not in a band the first page would already meet.
    r.summary.sum(0, r.summary.height, 40, 5, QStringLiteral("tanimsiz"));
    const QString pdf = out.filePath(QStringLiteral("yarim.pdf"));
    EXPECT_THROW(exportPdf(r, pdf), std::invalid_argument);
    // The exception alone is not enough: a file left at this path could be taken for a complete
    // print-out.
    EXPECT_FALSE(QFile::exists(pdf));
}

// The printer path paints the same pages: a PDF printer stands in for a
// real queue.
TEST_F(FirmReport, PrintingGoesThroughThePrinterPageByPage)
{
    Report r;
    addFirmHeader(r, FirmaBasligi::oku(db), QStringLiteral("YAZICI DENEMESİ"));
    auto rows = std::make_shared<TableSource>(QStringList{QStringLiteral("AD")});
    for (int i = 0; i < 80; ++i)
        rows->addRow({QStringLiteral("Satır %1").arg(i + 1)});
    r.main.source = rows;
    addColumns(r, {col(QStringLiteral("Ad"), QStringLiteral("AD"), 60)});
    const RenderedDocument doc = layout(r);
    // With a single page the test would say nothing about changing pages on the printer.
    ASSERT_GT(doc.pageCount(), 1);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = out.filePath(QStringLiteral("yazici.pdf"));
    printer.setOutputFileName(pdf);
    printDocument(doc, printer);
    EXPECT_EQ(pdfPages(pdf), doc.pageCount());
    // The last row has to be on the last page, which shows that the pages were neither cut short
    // nor reordered.
    EXPECT_TRUE(pdfPageText(pdf, doc.pageCount()).contains(QStringLiteral("Satır 80")));
}

// The word processor file holds the rows as a table.
TEST_F(FirmReport, TheWordProcessorFileHoldsTheRows)
{
    Report r;
    r.title = QStringLiteral("Deneme");
    auto rows = std::make_shared<TableSource>(QStringList{QStringLiteral("AD"), QStringLiteral("TUTAR")});
    // The amount is passed as a Decimal and must appear as 1,234.50, so the column's number format
    // is applied in this file type too.
    rows->addRow({QStringLiteral("Işıl Çınar"), QVariant::fromValue(*Decimal::parse("1234.5"))});
    r.main.source = rows;
    addColumns(r, {col(QStringLiteral("Ad"), QStringLiteral("AD"), 60), num(QStringLiteral("Tutar"), QStringLiteral("TUTAR"), 30)});
    const QString odt = out.filePath(QStringLiteral("d.odt"));
    exportOdt(layout(r), odt);
    // An ODT file is a zip archive whose text is kept in content.xml; -p prints that entry instead
    // of unpacking it.
    const QString content = run(QStringLiteral("unzip"), {QStringLiteral("-p"), odt, QStringLiteral("content.xml")});
    EXPECT_TRUE(content.contains(QStringLiteral("Işıl Çınar")));
    EXPECT_TRUE(content.contains(QStringLiteral("1,234.50")));
    EXPECT_TRUE(content.contains(QStringLiteral("table:table")));
}

// Each file output of the chooser offers its own file kind and writes that
// kind of file; the screen and the printer write none.
TEST_F(FirmReport, EachFileOutputWritesTheKindOfFileItsFilterNames)
{
    Report r;
    r.title = QStringLiteral("Deneme");
    auto rows = std::make_shared<TableSource>(QStringList{QStringLiteral("AD")});
    rows->addRow({QStringLiteral("Işıl Çınar")});
    r.main.source = rows;
    addColumns(r, {col(QStringLiteral("Ad"), QStringLiteral("AD"), 60)});
    const RenderedDocument doc = layout(r);

    // Lists each file output with the extension its filter must name and the first bytes its file
    // must have. XLSX and ODT are both zip archives and start alike, so for these two it is the
    // filter check that tells them apart.
    const struct {
        YazdirmaSecimi output;
        const char* extension;
        QByteArray start; // the file kind's first bytes
    } files[] = {
        {Resim, "png", QByteArray("\x89PNG")},
        {Excel, "xlsx", QByteArray("PK")},
        {Word, "odt", QByteArray("PK")},
        {Pdf, "pdf", QByteArray("%PDF")},
        {Csv, "csv", QByteArray("\xEF\xBB\xBF")}, // the byte-order mark
    };
    // Each written from the laid out document and from the report itself
    // (as the output chooser of a report writes it).
    for (const auto& f : files) {
        SCOPED_TRACE(f.extension);
        EXPECT_TRUE(outputFilter(f.output).endsWith(QStringLiteral("(*.%1)").arg(QLatin1String(f.extension))));
        for (const bool fromReport : {false, true}) {
            // The path includes the source of the output, so the second round cannot pass by
            // finding the file of the first.
            const QString path = out.filePath(QStringLiteral("cikti-%1.").arg(int(fromReport)) + QLatin1String(f.extension));
            if (fromReport)
                writeOutput(r, f.output, path);
            else
                writeOutput(doc, f.output, path);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << fromReport;
            EXPECT_TRUE(file.read(f.start.size()) == f.start) << fromReport;
            if (f.output == Csv) {
                // Goes on reading after the byte-order mark consumed above. The name is compared
                // as UTF-8 bytes, so a file in another encoding fails.
                EXPECT_TRUE(file.readAll().contains(QStringLiteral("Işıl Çınar").toUtf8())) << fromReport;
            }
        }
    }
    for (const YazdirmaSecimi output : {Hicbiri, Ekrana, Yaziciya}) {
        EXPECT_TRUE(outputFilter(output).isEmpty());
        const QString path = out.filePath(QStringLiteral("yok-%1").arg(int(output)));
        // Both overloads are given a path although these outputs need none. They must ignore it,
        // so a caller may pass any choice on without sorting it first.
        writeOutput(doc, output, path);
        writeOutput(r, output, path);
        EXPECT_FALSE(QFile::exists(path));
    }
}

} // namespace

namespace {

// A text layout printed through a system printer: the same lines in a
// fixed-pitch font, pages broken where the paper ends.
TEST(TextOnAPrinter, TheLinesPrintInAFixedPitchFont)
{
    textprint::TextDocument doc;
    // Enough lines to need more than one page. The number is padded to four places and the text
    // has Turkish letters, so a font or encoding that loses them is noticed.
    for (int i = 1; i <= 150; ++i)
        doc.line(QStringLiteral("%1 Çek Şubesi İzmir").arg(i, 4));
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir.filePath(QStringLiteral("metin.pdf"));
    printer.setOutputFileName(pdf);
    textprint::printLines(doc, printer, 10);
    EXPECT_GT(pdfPages(pdf), 1);
    const QString first = pdfPageText(pdf, 1);
    EXPECT_TRUE(first.contains(QStringLiteral("1 Çek Şubesi İzmir"))) << first.toStdString();
    EXPECT_TRUE(pdfPageText(pdf, pdfPages(pdf)).contains(QStringLiteral("150 Çek Şubesi İzmir")));
}

} // namespace
