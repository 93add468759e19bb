#include "report/ReportExport.h"

#include "report/ValueFormat.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace darvo::report {

namespace {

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
    if (value.typeId() != QMetaType::QString || !(format.contains(u'0') || format.contains(u'#')))
        return value;
    const auto d = Decimal::parse(value.toString());
    return d ? QVariant::fromValue(*d) : value;
}

} // namespace

ExportTable exportTable(const RenderedDocument& doc)
{
    ExportTable t;
    // Which items go out: every band but the page frame, and the column
    // heading only the first time.
    struct Pick {
        const RenderedItem* item;
        size_t row;
    };
    std::vector<Pick> picks;
    std::vector<BandKind> rowKinds;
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
                if (it.kind != Element::Kind::Text || doc.textOf(it).trimmed().isEmpty())
                    continue;
                lines[std::lround(it.rect.top() * 2)].push_back(&it);
            }
            for (auto& [top, items] : lines) {
                (void)top;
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
    for (double x : lefts)
        if (t.columnLeft.isEmpty() || x - t.columnLeft.last() >= ColumnSnap)
            t.columnLeft << x;
    for (int i = 0; i < t.columnLeft.size(); ++i)
        t.columnWidth << 0.0;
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
        t.columnWidth[c.column] = std::max(t.columnWidth[c.column], it.rect.width());
        QList<ExportCell>& cells = t.rows[qsizetype(p.row)].cells;
        // Two items in one column of a row: keep both texts.
        auto same = std::find_if(cells.begin(), cells.end(), [&](const ExportCell& e) { return e.column == c.column; });
        if (same != cells.end()) {
            same->text += u' ' + c.text;
            same->value = QVariant();
            continue;
        }
        cells.push_back(c);
    }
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
    if (!f.open(QIODevice::WriteOnly) || f.write(toCsv(exportTable(doc))) < 0 || !f.commit())
        throw std::runtime_error(QStringLiteral("Dosya yazılamadı: %1").arg(path).toStdString());
}

void exportXlsx(const RenderedDocument& doc, const QString& path)
{
    const ExportTable t = exportTable(doc);
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* wb = workbook_new(file.constData());
    if (!wb)
        throw std::runtime_error(QStringLiteral("Dosya yazılamadı: %1").arg(path).toStdString());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Rapor");

    // One format per (number format, bold); libxlsxwriter keeps them alive
    // until the workbook closes.
    QHash<QString, lxw_format*> formats;
    auto formatFor = [&](const QString& numberFormat, bool bold) -> lxw_format* {
        const QString key = numberFormat + (bold ? QStringLiteral("|b") : QStringLiteral("|"));
        auto it = formats.constFind(key);
        if (it != formats.constEnd())
            return it.value();
        lxw_format* f = workbook_add_format(wb);
        if (bold)
            format_set_bold(f);
        if (!numberFormat.isEmpty())
            format_set_num_format(f, numberFormat.toUtf8().constData());
        formats.insert(key, f);
        return f;
    };

    for (int c = 0; c < t.columnWidth.size(); ++c)
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), std::max(6.0, t.columnWidth[c] / 2.0), nullptr);

    lxw_row_t r = 0;
    for (const ExportRow& row : t.rows) {
        for (const ExportCell& c : row.cells) {
            const auto col = lxw_col_t(c.column);
            if (isNumeric(c.value)) {
                const QString nf = spreadsheetNumberFormat(c.format);
                worksheet_write_number(ws, r, col, toDecimal(c.value).toDouble(), formatFor(nf, c.bold));
            } else if (c.value.typeId() == QMetaType::QDate || c.value.typeId() == QMetaType::QDateTime) {
                const QDateTime dt = c.value.typeId() == QMetaType::QDate ? c.value.toDate().startOfDay()
                                                                          : c.value.toDateTime();
                lxw_datetime d{dt.date().year(), dt.date().month(), dt.date().day(),
                               dt.time().hour(), dt.time().minute(), double(dt.time().second())};
                const bool midnight = dt.time() == QTime(0, 0);
                worksheet_write_datetime(ws, r, col, &d,
                                         formatFor(midnight ? QStringLiteral("dd/mm/yyyy")
                                                            : QStringLiteral("dd/mm/yyyy hh:mm:ss"),
                                                   c.bold));
            } else {
                worksheet_write_string(ws, r, col, c.text.toUtf8().constData(),
                                       c.bold ? formatFor(QString(), true) : nullptr);
            }
        }
        ++r;
    }
    if (workbook_close(wb) != LXW_NO_ERROR)
        throw std::runtime_error(QStringLiteral("Dosya yazılamadı: %1").arg(path).toStdString());
}

} // namespace darvo::report
