#pragma once
// Rendered print-outs as tables: comma-separated text and an Excel
// workbook. Both hold what the print-out holds once: the title, the column
// headings, every group, detail and summary row, without the page furniture
// (page headers and footers, repeated column headings) that paging adds.
//
// Items become cells by where they stand: every distinct left edge of the
// exported items is one column, so a sum printed under its column lands in
// that column.

#include "modules/WorkbookMerge.h"
#include "report/Report.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace darvo::report {

struct ExportCell {
    int column = 0;
    QString text;
    QVariant value;   // the typed value when the item printed one
    QString format;
    bool bold = false;
};

struct ExportRow {
    BandKind band;
    QList<ExportCell> cells; // by column
};

struct ExportTable {
    QList<double> columnLeft;   // millimetres
    QList<double> columnWidth;
    QList<ExportRow> rows;
};

ExportTable exportTable(const RenderedDocument& doc);

// UTF-8 with a byte-order mark (so spreadsheets read Turkish letters),
// comma-separated, CRLF line ends, fields quoted where needed. Numbers are
// written as plain machine text ("1234.50") so they read back as numbers.
QByteArray toCsv(const ExportTable& table);

// Throws std::runtime_error when the file cannot be written.
void exportCsv(const RenderedDocument& doc, const QString& path);
// One worksheet; numbers and dates as typed cells with their formats.
void exportXlsx(const RenderedDocument& doc, const QString& path);

// ---- Worksheets laid out by their caller ----
//
// A window hands its own grid to a spreadsheet: the caller places every
// cell (row 0 is the sheet's first row, column 0 column A), makes some bold,
// joins ranges into one centred cell, gives column widths in characters and
// may have the used columns fitted to their longest text.

struct SheetLayoutCell {
    int row = 0;
    int column = 0;
    QString text;                  // a text cell ...
    std::optional<Decimal> number; // ... or a number, exactly as stored
    bool bold = false;
};

// A joined range is handed to the workbook module as it is.
using SheetMerge = modules::WorkbookMerge;

struct SheetLayout {
    QString name = QStringLiteral("Sayfa1");
    QList<double> columnWidths; // characters, from column A; further columns keep the default
    QList<SheetLayoutCell> cells;
    QList<SheetMerge> merges;
    // Every used column as wide as its longest cell (merged ranges aside),
    // in place of its given width.
    bool fitColumns = false;
};

// "A" for column 0, "Z" for 25, then "AA", "AB" ... as a spreadsheet names them.
QString columnLetters(int column);
// The widths the sheet is written with: the given ones, or with
// fitColumns those fitted to the cells (a bold text counts a tenth wider,
// one character of margin).
QList<double> sheetColumnWidths(const SheetLayout& sheet);
// Throws std::runtime_error with a message for the user when the workbook
// module is missing or the file cannot be written.
void exportSheetXlsx(const SheetLayout& sheet, const QString& path);

// The same grid for a word processor (written by ui/report/ReportPainter.h,
// exportTableOdt).
struct DocumentTable {
    // Lines centred above the table (a firm's name and telephones), followed
    // by two empty paragraphs; none: the table opens the document.
    QStringList heading;
    // Row 0 holds the column headings: shaded grey and bold. Every cell's
    // text at 10 points.
    QList<QStringList> rows;
    // Points, from the first column; a missing one is left to the table.
    QList<double> columnWidths;
};

} // namespace darvo::report
