#pragma once
// Rendered print-outs as tables: comma-separated text and an Excel
// workbook. Both hold what the print-out holds once: the title, the column
// headings, every group, detail and summary row, without the page furniture
// (page headers and footers, repeated column headings) that paging adds.
//
// Items become cells by where they stand: every distinct left edge of the
// exported items is one column, so a sum printed under its column lands in
// that column.

#include "report/Report.h"

#include <QList>
#include <QString>
#include <QVariant>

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

} // namespace darvo::report
