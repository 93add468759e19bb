// The workbook module: libxlsxwriter, minizip and FreeXL, loaded on first use.

#include "modules/WorkbookModule.h"

#include <QHash>

#include <xlsxwriter.h>

#include <algorithm>
#include <charconv>

namespace {

using darvo::modules::WorkbookCell;
using darvo::modules::WorkbookMerge;
using darvo::modules::WorkbookSheet;

// Cells go in first, then merged ranges, and the workbook is closed last. A workbook that cannot
// be created returns false before anything is written; otherwise the result is that of the close.
bool writeXlsx(const QByteArray& file, const WorkbookSheet& sheet)
{
    lxw_workbook* wb = workbook_new(file.constData());
    if (!wb)
        return false;
    lxw_worksheet* ws = workbook_add_worksheet(wb, sheet.name.toUtf8().constData());

    // One format per (number format, bold); libxlsxwriter keeps them alive
    // until the workbook closes.
    QHash<QString, lxw_format*> formats;
    auto formatFor = [&](const QString& numberFormat, bool bold) -> lxw_format* {
        // Bold is part of the key, so "0.00" in bold is stored under "0.00|b" and the plain one
        // under "0.00|"; a repeated pair gets the format made the first time.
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

    // The position in columnWidths is the column number, so each call sets a range of one column.
    for (int c = 0; c < sheet.columnWidths.size(); ++c)
        if (sheet.columnWidths[c] >= 0) // a negative width keeps the default
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), sheet.columnWidths[c], nullptr);

    for (const WorkbookCell& c : sheet.cells) {
        const auto row = lxw_row_t(c.row);
        const auto col = lxw_col_t(c.column);
        switch (c.kind) {
        case WorkbookCell::Kind::Number: {
            // A spreadsheet keeps numbers as binary doubles: the decimal
            // text becomes the nearest one here, at the file's edge.
            double d = 0;
            // from_chars ignores the locale: a dot is the decimal separator whatever the system's
            // settings are.
            std::from_chars(c.number.constData(), c.number.constData() + c.number.size(), d);
            worksheet_write_number(ws, row, col, d, formatFor(c.numberFormat, c.bold));
            break;
        }
        case WorkbookCell::Kind::DateTime: {
            lxw_datetime d{c.year, c.month, c.day, c.hour, c.minute, double(c.second)};
            worksheet_write_datetime(ws, row, col, &d, formatFor(c.numberFormat, c.bold));
            break;
        }
        case WorkbookCell::Kind::Text:
            // Plain text needs no format and passes null; bold text shares the cached bold format
            // that has no number format.
            worksheet_write_string(ws, row, col, c.text.toUtf8().constData(),
                                   c.bold ? formatFor(QString(), true) : nullptr);
            break;
        }
    }
    // Merged ranges, centred both ways.
    lxw_format* centred = nullptr;
    lxw_format* centredBold = nullptr;
    for (const WorkbookMerge& m : sheet.merges) {
        // A reference to the pointer, so a format made below is kept for the next merge: at most
        // one plain and one bold are created.
        lxw_format*& f = m.bold ? centredBold : centred;
        if (!f) {
            f = workbook_add_format(wb);
            format_set_align(f, LXW_ALIGN_CENTER);
            format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
            if (m.bold)
                format_set_bold(f);
        }
        // Runs after the cells because the merge writes its own text into the range's first cell
        // and blanks into the rest, replacing what was there.
        worksheet_merge_range(ws, lxw_row_t(m.firstRow), lxw_col_t(m.firstColumn), lxw_row_t(m.lastRow),
                              lxw_col_t(m.lastColumn), m.text.toUtf8().constData(), f);
    }
    // Closing writes the file and frees the workbook with its sheet and formats, also on failure,
    // so wb, ws and the cached pointers must not be used afterwards.
    return workbook_close(wb) == LXW_NO_ERROR;
}

// Filled by position: the entries must stay in the order in which WorkbookTable declares them.
// Apart from writeXlsx they are the libraries' own functions.
const darvo::modules::WorkbookTable table{
    darvo::modules::WorkbookTable::Version,
    &writeXlsx,
    &::unzOpen64,
    &::unzClose,
    &::unzGoToFirstFile,
    &::unzGoToNextFile,
    &::unzGetCurrentFileInfo64,
    &::unzLocateFile,
    &::unzOpenCurrentFile,
    &::unzReadCurrentFile,
    &::unzCloseCurrentFile,
    &::freexl_open,
    &::freexl_close,
    &::freexl_select_active_worksheet,
    &::freexl_worksheet_dimensions,
    &::freexl_get_cell_value,
};

} // namespace

// C linkage keeps the exported name unmangled, so it can be looked up by name. The table is static
// and stays the module's property.
extern "C" Q_DECL_EXPORT const void* darvo_workbook_api()
{
    return &table;
}
