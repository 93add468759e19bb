// The window-less half of the print-outs: value patterns, pagination with
// groups and running sums, and the export table.

#include "support/Decimals.h"
#include "report/Report.h"
#include "report/ReportExport.h"
#include "report/ValueFormat.h"

#include <gtest/gtest.h>

using namespace darvo;
using namespace darvo::report;

namespace {

using darvo::test::dec;

// Checks the report engine by comparing text and structure with expected values, without opening a
// window. The first tests format single values; the others build a Report, run it through layout
// and read the pages back as text, where items of one band are joined by a space and bands by a
// line break. Small builder functions supply the reports, and movements() feeds them the same
// eight rows, so a change to its amounts or order changes the expected totals of several tests.
// The export test goes one step further and turns the laid-out pages into a table and CSV.
TEST(ValueFormat, PatternsOfTheLayouts)
{
    struct Case {
        const char* value;
        const char* pattern;
        const char* expected;
    };
    // In a pattern 0 is a digit printed even when it is zero, # one printed only when needed, and
    // a comma asks for thousands separators. So ,0.00## gives 1234.5 two decimals but rounds
    // 1234.56789 at four, to 1,234.5679. Semicolons part the patterns for positive, negative and
    // zero values; the negative one brings its own signs, so -5 under (,0.00) prints (5.00) with
    // no minus.
    const Case cases[] = {
        {"1234567.891", ",0.00", "1,234,567.89"},
        {"-1234.005", ",0.00", "-1,234.01"},        // half away from zero
        {"0", ",0.00", "0.00"},
        {"1234.5", ",0.00##", "1,234.50"},
        {"1234.56789", ",0.00##", "1,234.5679"},
        {"1234.5", "###,###,###,##0.##", "1,234.5"},
        {"1234", "###,###,###,##0.##", "1,234"},
        {"0.5", "#.##", ".5"},
        {"12.3456", ",0.###", "12.346"},
        {"45", ",0 'Gün'", "45 Gün"},
        {"12.5", "'%' ###,##0.##", "% 12.5"},
        {"7", "000", "007"},
        {"-5", ",0.00;(,0.00)", "(5.00)"},
        {"0", ",0.00;-,0.00;'yok'", "yok"},
        {"3.7", ",0", "4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatNumber(dec(c.value), QString::fromUtf8(c.pattern)).toStdString(), c.expected)
            << c.value << " with " << c.pattern;
}

TEST(ValueFormat, ValuesOfEveryKind)
{
    EXPECT_EQ(formatValue(QVariant()), QString());
    EXPECT_EQ(formatValue(QDate(2026, 3, 5)), QStringLiteral("05/03/2026"));
    // With no pattern given, a time of exactly midnight is left out and the value prints as a
    // plain date.
    EXPECT_EQ(formatValue(QDateTime(QDate(2026, 3, 5), QTime(0, 0))), QStringLiteral("05/03/2026"));
    // Here mm is the month and nn the minutes, unlike Qt's own patterns, where MM is the month and
    // mm the minutes.
    EXPECT_EQ(formatValue(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)), QStringLiteral("dd.mm.yyyy hh:nn")),
              QStringLiteral("05.03.2026 14:07"));
    EXPECT_EQ(formatValue(0.1 + 0.2, QStringLiteral(",0.00")), QStringLiteral("0.30"));
    EXPECT_EQ(formatValue(QVariant::fromValue(dec("2.50"))), QStringLiteral("2.50"));
    // NUMERIC columns arrive as exact text; a number pattern formats them,
    // other text stays as it is.
    EXPECT_EQ(formatValue(QStringLiteral("1234.500000"), QStringLiteral(",0.00##")), QStringLiteral("1,234.50"));
    EXPECT_EQ(formatValue(QStringLiteral("1234.500000")), QStringLiteral("1234.500000"));
    EXPECT_EQ(formatValue(QStringLiteral("A-100"), QStringLiteral(",0.00")), QStringLiteral("A-100"));
    EXPECT_EQ(spreadsheetNumberFormat(QStringLiteral(",0.00##")), QStringLiteral("#,##0.00##"));
    EXPECT_EQ(spreadsheetNumberFormat(QStringLiteral(",0 'Gün'")), QStringLiteral("#,##0\" Gün\""));
}

// The amounts add up to 30.31 for A, 5.00 for B and 10.00 for C, 45.31 in all. Rows of one account
// stand together so that each account forms one group, and Decimal amounts keep the sums exact.
std::shared_ptr<TableSource> movements()
{
    auto src = std::make_shared<TableSource>(QStringList{"CARIKOD", "ACIKLAMA", "TUTAR"});
    // Three accounts, 3 + 1 + 4 lines.
    const char* rows[][3] = {{"A", "a1", "10.10"}, {"A", "a2", "20.20"}, {"A", "a3", "0.01"},
                             {"B", "b1", "5.00"},  {"C", "c1", "1.00"},  {"C", "c2", "2.00"},
                             {"C", "c3", "3.00"},  {"C", "c4", "4.00"}};
    for (const auto& r : rows)
        src->addRow({QString::fromLatin1(r[0]), QString::fromLatin1(r[1]), QVariant::fromValue(dec(r[2]))});
    return src;
}

// A page fits exactly `rows` detail rows of 10 mm, with no other bands.
Report tinyPages(int rows)
{
    Report r;
    r.page.width = 100;
    // The 20 mm added to the rows are not available to bands: tinyPages(3) leaves 30 mm to print
    // on.
    r.page.height = 10.0 * rows + 20;
    return r;
}

TEST(Layout, GroupsPrintTheirOwnTotalsAndTheSummaryTheWhole)
{
    Report r = tinyPages(100);
    r.main.source = movements();
    Group& g = r.main.groupBy(QStringLiteral("CARIKOD"));
    g.header.field(0, 0, 30, 10, QStringLiteral("CARIKOD"));
    r.addSum(QStringLiteral("grup"), QStringLiteral("TUTAR"), Aggregate::Reset::Group, QStringLiteral("CARIKOD"));
    r.addCount(QStringLiteral("satir"), Aggregate::Reset::Group, QStringLiteral("CARIKOD"));
    g.footer.sum(0, 0, 30, 10, QStringLiteral("grup"));
    g.footer.expr(30, 0, 30, 10, [](const Context& c) { return c.count(QStringLiteral("satir")); });
    r.main.detail.field(0, 0, 30, 10, QStringLiteral("ACIKLAMA"));
    // recordNo() runs on through the groups while the count satir restarts, so b1 prints as record
    // 4 yet B's footer counts 1.
    r.main.detail.expr(30, 0, 30, 10, [](const Context& c) { return c.recordNo(); });
    r.addSum(QStringLiteral("hepsi"), QStringLiteral("TUTAR"));
    r.summary.sum(0, 0, 30, 10, QStringLiteral("hepsi"));

    const RenderedDocument doc = layout(r);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pageText(0).toStdString(),
              "A\na1 1\na2 2\na3 3\n30.31 3\n"
              "B\nb1 4\n5.00 1\n"
              "C\nc1 5\nc2 6\nc3 7\nc4 8\n10.00 4\n"
              "45.31");
}

// Two movements a page, the page's total and "Sayfa n / m" in its footer.
Report pagedMovements()
{
    Report r = tinyPages(3); // 3 detail rows of 10 mm ...
    r.pageFooter.height = 10; // ... less the footer: 2 rows a page
    // The sum is named before addSum registers it below. That works because names are looked up
    // when the report is laid out, not when the element is added.
    r.pageFooter.sum(0, 0, 30, 10, QStringLiteral("sayfa"));
    r.pageFooter.pageNumber(30, 0, 40, 10, QStringLiteral("Sayfa "), true);
    r.addSum(QStringLiteral("sayfa"), QStringLiteral("TUTAR"), Aggregate::Reset::Page);
    r.main.source = movements();
    r.main.detail.field(0, 0, 30, 10, QStringLiteral("TUTAR"));
    return r;
}

// Accounts with their movements under them, each account on a page of its
// own, the movements' total at the end.
Report accountsWithMovements()
{
    auto accounts = std::make_shared<TableSource>(QStringList{"CARIKOD"});
    for (const char* k : {"A", "B", "C"})
        accounts->addRow({QString::fromLatin1(k)});
    const auto lines = movements();

    Report r = tinyPages(50);
    r.main.name = QStringLiteral("CARI");
    r.main.source = accounts;
    r.main.detail.field(0, 0, 30, 10, QStringLiteral("CARIKOD"));
    Section child;
    child.name = QStringLiteral("HAREKET");
    // The lambda holds its own copy of the shared pointer, so the lines outlive this function
    // together with the report. CARI.CARIKOD reads the current account through the name given to
    // the main section, so that name and this path must change together.
    child.rowsFor = [lines](const Context& c) {
        return TableSource::filtered(*lines, QStringLiteral("CARIKOD"), c.field(QStringLiteral("CARI.CARIKOD")));
    };
    child.detail.field(10, 0, 30, 10, QStringLiteral("ACIKLAMA"));
    r.main.children.push_back(child);
    // The last argument names the section whose rows are added up; without a reset the accounts
    // give 30.31 + 5.00 + 10.00 = 45.31.
    r.addSum(QStringLiteral("hareket"), QStringLiteral("TUTAR"), Aggregate::Reset::Never, QStringLiteral("HAREKET"));
    r.summary.sum(0, 0, 30, 10, QStringLiteral("hareket"));
    r.main.groupBy(QStringLiteral("CARIKOD")).newPage = true;
    return r;
}

TEST(Layout, PageFootersSumTheirPageAndPagesNumberThemselves)
{
    // Eight rows at two a page make four pages. The footer sum restarts on each, so the second
    // shows 0.01 + 5.00 = 5.01 across two accounts.
    const RenderedDocument doc = layout(pagedMovements());
    ASSERT_EQ(doc.pageCount(), 4);
    EXPECT_EQ(doc.pageText(0).toStdString(), "10.10\n20.20\n30.30 Sayfa 1 / 4");
    EXPECT_EQ(doc.pageText(1).toStdString(), "0.01\n5.00\n5.01 Sayfa 2 / 4");
    EXPECT_EQ(doc.pageText(3).toStdString(), "3.00\n4.00\n7.00 Sayfa 4 / 4");
}

TEST(Layout, ChildSectionsWalkTheLinesOfEachRowAndGroupsCanStartPages)
{
    const RenderedDocument doc = layout(accountsWithMovements());
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(doc.pageText(0).toStdString(), "A\na1\na2\na3");
    EXPECT_EQ(doc.pageText(1).toStdString(), "B\nb1");
    EXPECT_EQ(doc.pageText(2).toStdString(), "C\nc1\nc2\nc3\nc4\n45.31");
}

Report tallDetail()
{
    Report r = tinyPages(1);
    r.main.source = movements();
    r.main.detail.height = 500;
    r.main.detail.field(0, 0, 30, 10, QStringLiteral("ACIKLAMA"));
    return r;
}

TEST(Layout, ABandTallerThanThePageStillPrintsOnce)
{
    // One page for each of the eight movements: a band that can fit no page is placed anyway, not
    // moved on again and again.
    EXPECT_EQ(layout(tallDetail()).pageCount(), 8);
}

// Laid out a page at a time (as the PDF is written), a print-out has the
// pages of the whole layout: the same items at the same places in the same
// styles, and the page count it shows known from the first page on.
TEST(Layout, PagesHandedOnOneByOneAreThoseOfTheWholeLayout)
{
    struct Case {
        const char* name;
        Report report;
    };
    Report styled = pagedMovements();
    // A style first used on the last page: the styles grow as pages come.
    styled.summary.text(0, 0, 30, 10, QStringLiteral("SON")).bold().size(14);
    const Case cases[] = {
        {"page totals and page of pages", styled},
        {"child sections, a page per group", accountsWithMovements()},
        {"a band taller than the page", tallDetail()},
        {"no rows", tinyPages(3)},
    };
    const LayoutOptions options{.printDate = QDate(2026, 3, 5)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RenderedDocument whole = layout(c.report, options);
        ASSERT_GT(whole.pageCount(), 0);
        EXPECT_EQ(countPages(c.report, options), whole.pageCount());
        int seen = 0;
        // The page count is passed in because a footer such as "Sayfa 1 / 4" is finished before
        // the later pages exist. The callback gets a document holding one page, and index gives
        // its place in the whole print-out.
        const int made = layoutPages(
            c.report, whole.pageCount(),
            [&](const RenderedDocument& doc, int index) {
                // A failed ASSERT leaves only this callback, not the test, so later pages are
                // still handed over; seen is checked once more after the run.
                ASSERT_EQ(index, seen++);
                ASSERT_EQ(doc.pageCount(), 1) << "a finished page is dropped before the next one";
                const RenderedPage& page = doc.pages.front();
                const RenderedPage& expected = whole.pages.at(size_t(index));
                EXPECT_EQ(doc.pageText(0), whole.pageText(index));
                ASSERT_EQ(page.items.size(), expected.items.size());
                for (size_t i = 0; i < page.items.size(); ++i) {
                    const RenderedItem& a = page.items[i];
                    const RenderedItem& b = expected.items[i];
                    EXPECT_EQ(a.rect, b.rect);
                    EXPECT_EQ(doc.textOf(a), whole.textOf(b));
                    EXPECT_EQ(a.kind, b.kind);
                    // Style numbers are positions in each document's own list, so the styles
                    // themselves are compared and not their numbers.
                    EXPECT_TRUE(doc.styles.at(size_t(a.style)) == whole.styles.at(size_t(b.style)));
                }
                ASSERT_EQ(page.bands.size(), expected.bands.size());
                for (size_t i = 0; i < page.bands.size(); ++i) {
                    EXPECT_EQ(page.bands[i].kind, expected.bands[i].kind);
                    EXPECT_EQ(page.bands[i].top, expected.bands[i].top);
                    EXPECT_EQ(page.bands[i].count, expected.bands[i].count);
                }
            },
            options);
        EXPECT_EQ(made, whole.pageCount());
        EXPECT_EQ(seen, whole.pageCount());
        // The start of the print-out alone, as the output chooser shows it:
        // the first pages, no more, showing the whole count.
        const RenderedDocument first = layoutFirstPages(c.report, 2, whole.pageCount(), options);
        ASSERT_EQ(first.pageCount(), std::min(2, whole.pageCount()));
        EXPECT_EQ(first.totalPages(), whole.pageCount());
        for (int i = 0; i < first.pageCount(); ++i)
            EXPECT_EQ(first.pageText(i), whole.pageText(i)) << "page " << i;
    }
}

TEST(Layout, AnElementNamingAnUnknownSumStopsTheLayout)
{
    Report r;
    r.summary.sum(0, 0, 30, 5, QStringLiteral("yok"));
    EXPECT_THROW(layout(r), std::invalid_argument);
}

TEST(Export, CellsLineUpUnderTheirColumnsAndPageFurnitureStaysOut)
{
    Report r = tinyPages(3);
    r.pageHeader.text(0, 0, 50, 10, QStringLiteral("Başlık"));
    r.main.source = movements();
    addColumns(r, {col(QStringLiteral("Kod"), QStringLiteral("CARIKOD"), 20),
                   num(QStringLiteral("Tutar"), QStringLiteral("TUTAR"), 30).summed()},
               ColumnOptions{.rowHeight = 10, .headerHeight = 5});
    const ExportTable t = exportTable(layout(r));
    ASSERT_EQ(t.columnLeft.size(), 2);
    // One header row, eight movements and one total. Eight rows of 10 mm cannot fit a 30 mm page,
    // so the print-out has several pages, yet their headers add no further rows to the table.
    ASSERT_EQ(t.rows.size(), 1 + 8 + 1);
    EXPECT_EQ(t.rows[0].band, BandKind::ColumnHeader);
    // The cell keeps the Decimal behind the printed text, so its value can be exported as a
    // number.
    EXPECT_EQ(t.rows[1].cells[1].value.value<Decimal>(), dec("10.10"));
    const ExportRow& total = t.rows.last();
    EXPECT_EQ(total.band, BandKind::Summary);
    ASSERT_EQ(total.cells.size(), 2);
    EXPECT_EQ(total.cells[0].text, QStringLiteral("TOPLAMLAR"));
    EXPECT_EQ(total.cells[1].column, 1);
    EXPECT_EQ(total.cells[1].text, QStringLiteral("45.31"));
    EXPECT_TRUE(toCsv(t).endsWith(",45.31\r\n"));
}

} // namespace
