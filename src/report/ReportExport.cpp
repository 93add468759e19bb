/*
 * Flattens a rendered document into rows of typed cells, then writes them as CSV or hands them to
 * the workbook module. Both document exporters start from the same table builder, so the two
 * formats share rows, columns and values and differ only in how a cell is put out. The second half
 * takes cells the caller has already placed and needs no rendered document. Failures reach the
 * caller as std::runtime_error.
 */
#include "report/ReportExport.h"

#include "report/ValueFormat.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSaveFile>

#include "modules/Modules.h"
#include "modules/WorkbookModule.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace darvo::report {

namespace {

// Column headings pass here; exportTable drops their repeats itself, since that depends on what
// went out before.
bool exported(BandKind k)
{
    return k != BandKind::PageHeader && k != BandKind::PageFooter;
}

// Left edges closer than this are one column.
constexpr double ColumnSnap = 1.0;

// The value a cell goes out with. The driver gives NUMERIC columns as their
// exact text; one printed through a number pattern is the number it is, so
// the writers put it out as that number (a code such as "120.001" printed
// without a pattern stays text).
QVariant exportedValue(const QVariant& value, const QString& format)
{
    // Only a string whose pattern has a 0 or # placeholder is tried; typed values, and text under
    // a pattern such as dd/mm/yyyy, pass unchanged.
    if (value.typeId() != QMetaType::QString || !(format.contains(u'0') || format.contains(u'#')))
        return value;
    const auto d = Decimal::parse(value.toString());
    // Text that does not parse stays text, so a word under a number pattern is not lost.
    return d ? QVariant::fromValue(*d) : value;
}

} // namespace

// Works in three passes: pick the items and number their rows, derive the columns from all left
// edges, then place the cells. The columns need every pick first, because an item on the last page
// can still add a column and shift the numbers of those to its right.
ExportTable exportTable(const RenderedDocument& doc)
{
    ExportTable t;
    // Which items go out: every band but the page frame, and the column
    // heading only the first time.
    struct Pick {
        // Points into doc's own pages, so the picks hold no copies and are good only while doc
        // lives.
        const RenderedItem* item;
        size_t row;
    };
    std::vector<Pick> picks;
    std::vector<BandKind> rowKinds;
    // Spans the whole document, not one page: after the first column heading band every later one
    // is skipped, whatever its text.
    bool headingDone = false;
    for (const RenderedPage& page : doc.pages) {
        for (const RenderedBand& b : page.bands) {
            if (!exported(b.kind))
                continue;
            if (b.kind == BandKind::ColumnHeader) {
                if (headingDone)
                    continue;
                headingDone = true;
            }
            // A band can hold several lines of items (a two-line footer):
            // each distinct top is a row of its own.
            std::map<long, std::vector<const RenderedItem*>> lines;
            for (int i = b.first; i < b.first + b.count; ++i) {
                const RenderedItem& it = page.items[size_t(i)];
                // Blank text makes no cell, and a line with nothing else on it gets no row.
                if (it.kind != Element::Kind::Text || doc.textOf(it).trimmed().isEmpty())
                    continue;
                // Keys are tops in half millimetres: 10.0 and 10.2 both give 20 and share a row,
                // 10.3 gives 21 and starts another. The map's order then yields the rows from top
                // to bottom.
                lines[std::lround(it.rect.top() * 2)].push_back(&it);
            }
            for (auto& [top, items] : lines) {
                (void)top;
                // Pushed before its items, so that size() - 1 below is this line's row number.
                rowKinds.push_back(b.kind);
                for (const RenderedItem* it : items)
                    picks.push_back({it, rowKinds.size() - 1});
            }
        }
    }
    std::vector<double> lefts;
    for (const Pick& p : picks)
        lefts.push_back(p.item->rect.left());
    std::sort(lefts.begin(), lefts.end());
    // Each edge is measured against the first edge of the current column, not against its
    // neighbour, so close edges cannot chain into one wide column: 10.0, 10.6 and 11.2 give
    // columns at 10.0 and 11.2.
    for (double x : lefts)
        if (t.columnLeft.isEmpty() || x - t.columnLeft.last() >= ColumnSnap)
            t.columnLeft << x;
    for (int i = 0; i < t.columnLeft.size(); ++i)
        t.columnWidth << 0.0;
    // Takes the last column that starts no more than half a millimetre after x. With columns at
    // 10.0 and 11.2, an item at 10.6 goes to the first and one at 10.8 to the second.
    auto columnOf = [&](double x) {
        int best = 0;
        for (int i = 0; i < t.columnLeft.size(); ++i)
            if (t.columnLeft[i] <= x + ColumnSnap / 2)
                best = i;
        return best;
    };
    for (BandKind k : rowKinds)
        t.rows.push_back(ExportRow{k, {}});
    for (const Pick& p : picks) {
        const RenderedItem& it = *p.item;
        ExportCell c;
        c.column = columnOf(it.rect.left());
        c.text = doc.textOf(it);
        c.value = exportedValue(it.value, it.format);
        c.format = it.format;
        c.bold = doc.styles[size_t(it.style)].bold;
        // Done before the check for a shared cell, so an item joined to another still widens the
        // column.
        t.columnWidth[c.column] = std::max(t.columnWidth[c.column], it.rect.width());
        QList<ExportCell>& cells = t.rows[qsizetype(p.row)].cells;
        // Two items in one column of a row: keep both texts.
        auto same = std::find_if(cells.begin(), cells.end(), [&](const ExportCell& e) { return e.column == c.column; });
        if (same != cells.end()) {
            same->text += u' ' + c.text;
            // Two joined texts are no longer one number or date; a value left here would go out
            // alone and hide the second text.
            same->value = QVariant();
            continue;
        }
        cells.push_back(c);
    }
    // toCsv fills gaps by walking forward only, so the cells must stand in column order.
    for (ExportRow& r : t.rows)
        std::sort(r.cells.begin(), r.cells.end(),
                  [](const ExportCell& a, const ExportCell& b) { return a.column < b.column; });
    return t;
}

static QString csvField(const ExportCell& c)
{
    QString s;
    if (isNumeric(c.value))
        s = formatNumber(toDecimal(c.value), QString(c.format).remove(u','));
    else
        s = c.text;
    // Quotes inside the field are doubled before it is wrapped: 5" boru becomes "5"" boru".
    if (s.contains(u',') || s.contains(u'"') || s.contains(u'\n') || s.contains(u'\r'))
        s = u'"' + s.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    return s;
}

QByteArray toCsv(const ExportTable& table)
{
    QByteArray out("\xEF\xBB\xBF");
    for (const ExportRow& row : table.rows) {
        QStringList fields;
        int col = 0;
        for (const ExportCell& c : row.cells) {
            // Empty fields stand in for columns without a cell: cells in columns 0 and 3 come out
            // as a,,,d. Nothing is added after the last cell, so rows can differ in length.
            while (col < c.column) {
                fields << QString();
                ++col;
            }
            fields << csvField(c);
            ++col;
        }
        out += fields.join(u',').toUtf8();
        out += "\r\n";
    }
    return out;
}

void exportCsv(const RenderedDocument& doc, const QString& path)
{
    QSaveFile f(path);
    // QSaveFile replaces the target only at commit, so a failed write leaves an existing file as
    // it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(toCsv(exportTable(doc))) < 0 || !f.commit())
        throw std::runtime_error(QStringLiteral("Dosya yazılamadı: %1").arg(path).toStdString());
}

void exportXlsx(const RenderedDocument& doc, const QString& path)
{
    const ExportTable t = exportTable(doc);
    // libxlsxwriter comes with the workbook module, loaded on first use.
    QString missing;
    const auto* workbook = modules::load<modules::WorkbookTable>(QStringLiteral("Excel dosyası yazma"), &missing);
    if (!workbook)
        throw std::runtime_error(missing.toStdString());

    modules::WorkbookSheet sheet;
    sheet.name = QStringLiteral("Rapor");
    // Turns millimetres into character widths at two to one, never below 6: 40 gives 20, 8 gives
    // 6.
    for (double w : t.columnWidth)
        sheet.columnWidths << std::max(6.0, w / 2.0);
    int r = 0;
    for (const ExportRow& row : t.rows) {
        for (const ExportCell& c : row.cells) {
            modules::WorkbookCell cell;
            cell.row = r;
            cell.column = c.column;
            cell.bold = c.bold;
            if (isNumeric(c.value)) {
                cell.kind = modules::WorkbookCell::Kind::Number;
                // Handed over as decimal text, so no binary rounding happens on this side.
                cell.number = toDecimal(c.value).toString().toLatin1();
                cell.numberFormat = spreadsheetNumberFormat(c.format);
            } else if (c.value.typeId() == QMetaType::QDate || c.value.typeId() == QMetaType::QDateTime) {
                // A plain date is taken as the start of its day, so both types fill the same
                // fields below.
                const QDateTime dt = c.value.typeId() == QMetaType::QDate ? c.value.toDate().startOfDay()
                                                                          : c.value.toDateTime();
                cell.kind = modules::WorkbookCell::Kind::DateTime;
                cell.year = dt.date().year();
                cell.month = dt.date().month();
                cell.day = dt.date().day();
                cell.hour = dt.time().hour();
                cell.minute = dt.time().minute();
                cell.second = dt.time().second();
                // The item's own pattern is not used for dates: a time of exactly midnight is left
                // out, for a date-time as well.
                const bool midnight = dt.time() == QTime(0, 0);
                cell.numberFormat = midnight ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("dd/mm/yyyy hh:mm:ss");
            } else {
                cell.text = c.text;
            }
            sheet.cells << std::move(cell);
        }
        ++r;
    }
    if (!workbook->writeXlsx(QFile::encodeName(path), sheet))
        throw std::runtime_error(QStringLiteral("Dosya yazılamadı: %1").arg(path).toStdString());
}

// ---- Worksheets laid out by their caller ----

QString columnLetters(int column)
{
    // Letters count from 1 with no zero digit, hence the + 1 and the c - 1. Column 27 starts as
    // 28: 27 % 26 gives B, then 27 / 26 = 1 gives A, so "AB".
    QString letters;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters;
}

QList<double> sheetColumnWidths(const SheetLayout& sheet)
{
    QList<double> widths = sheet.columnWidths;
    if (!sheet.fitColumns)
        return widths;
    QHash<int, double> fitted;
    for (const SheetLayoutCell& c : sheet.cells) {
        const QString shown = c.number ? c.number->toString() : c.text;
        // A bold "Toplam" needs 6 * 1.1 + 1 = 7.6 characters.
        const double w = shown.size() * (c.bold ? 1.1 : 1.0) + 1.0;
        fitted[c.column] = std::max(fitted.value(c.column), w);
    }
    for (auto it = fitted.cbegin(); it != fitted.cend(); ++it) {
        while (widths.size() <= it.key())
            widths << -1.0;  // a column without cells keeps the default
        // 255 characters is the widest column Excel allows.
        widths[it.key()] = std::min(255.0, it.value());
    }
    return widths;
}

void exportSheetXlsx(const SheetLayout& layout, const QString& path)
{
    QString missing;
    const auto* workbook = modules::load<modules::WorkbookTable>(QStringLiteral("Excel dosyası yazma"), &missing);
    if (!workbook)
        throw std::runtime_error(missing.toStdString());
    modules::WorkbookSheet sheet;
    sheet.name = layout.name;
    sheet.columnWidths = sheetColumnWidths(layout);
    for (const SheetLayoutCell& c : layout.cells) {
        modules::WorkbookCell cell;
        cell.row = c.row;
        cell.column = c.column;
        cell.bold = c.bold;
        // A cell with both a number and a text goes out as the number. No number format is set
        // here.
        if (c.number) {
            cell.kind = modules::WorkbookCell::Kind::Number;
            cell.number = c.number->toString().toLatin1();
        } else {
            cell.text = c.text;
        }
        sheet.cells << std::move(cell);
    }
    sheet.merges = layout.merges;
    if (!workbook->writeXlsx(QFile::encodeName(path), sheet))
        throw std::runtime_error(QStringLiteral("Dosya yazılamadı: %1").arg(path).toStdString());
}

} // namespace darvo::report
