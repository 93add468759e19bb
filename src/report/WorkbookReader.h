#pragma once
// The first worksheet of a workbook as a grid of cells, for tools that take
// their rows from a spreadsheet (the invoice import).
//
//   ".xlsx" (Office Open XML): the zip's parts are read with minizip and
//          QXmlStreamReader: the workbook's first sheet through its
//          relationship, shared and inline strings, numbers, and number
//          cells whose style has a date format as dates (1900 and 1904 date
//          systems).
//   ".xls"  (the binary format before it): through FreeXL, which gives
//          texts, numbers and the cells it recognises as dates.
//
// minizip and FreeXL are loaded with the workbook module
// (modules/WorkbookModule.h) the first time a workbook is read; without the
// module a read throws WorkbookError saying so.
//
// The kind is told by the file's first bytes, not by its name, so a
// workbook saved under the other extension still opens. Numbers keep the 15
// significant digits a spreadsheet itself keeps: 0.1 + 0.2 stored as
// 0.30000000000000004 reads as 0.3. Nothing here runs a macro or evaluates
// a formula: a formula cell reads as the value the program that saved it
// wrote beside it.
//
// Row 0 is the sheet's first row, column 0 column A. The grid ends at the
// last row and column that hold a value; it keeps only the cells that hold
// one, so a single value far down or far right costs one cell, not the rows
// and columns before it.
//
// A file is refused, with the limit named, before it can take the machine's
// memory (WorkbookLimits): an ".xlsx" whose parts together unpack to more
// than the limit (the sizes the package declares are added up before
// anything is unpacked, and the bytes are counted again while unpacking,
// since a declared size may lie), and a sheet with more cells holding a
// value than the limit (counted before each cell is kept). Parts are read as
// a stream: a sheet is never held whole in memory as text.

#include <QDateTime>
#include <QString>

#include <stdexcept>
#include <unordered_map>

namespace darvo::report {

struct SheetCell {
    enum class Kind { Empty, Text, Number, Date, Boolean, Error };
    Kind kind = Kind::Empty;
    // What the grid shows: the text; a number as plain decimal text ("1234.5",
    // no thousands, "." before the decimals); a date as "dd/MM/yyyy", with
    // " hh:mm:ss" when it has a time of day; TRUE / FALSE; the error code.
    QString text;
    // The day and time of a Date cell.
    QDateTime date;

    bool isEmpty() const { return kind == Kind::Empty; }
};

class Worksheet {
public:
    int rowCount() const { return m_rowCount; }
    int columnCount() const { return m_columnCount; }
    // The cells that hold a value: all the grid keeps.
    qint64 cellCount() const { return qint64(m_cells.size()); }
    // An empty cell where nothing was put and outside the grid.
    const SheetCell& cell(int row, int column) const;
    QString text(int row, int column) const { return cell(row, column).text; }

    // Puts a cell in (an empty one takes the cell there out); the grid grows
    // to hold it. Rows and columns beyond a spreadsheet's own (1,048,576 and
    // 16,384) are ignored.
    void setCell(int row, int column, SheetCell cell);
    // Ends the grid at the last row and column that still hold a value.
    void trim();

private:
    static quint64 key(int row, int column) { return (quint64(row) << 16) | quint64(column); }
    std::unordered_map<quint64, SheetCell> m_cells;
    int m_rowCount = 0;
    int m_columnCount = 0;
};

// What a workbook may take at most. The defaults hold invoice workbooks of a
// few hundred thousand rows; tests pass smaller ones.
struct WorkbookLimits {
    // An ".xlsx" file's parts together, unpacked.
    quint64 maxUnpackedBytes = 100ull * 1024 * 1024;
    // Cells holding a value.
    qint64 maxCells = 2'000'000;
};

// A file that is not a workbook this reader knows, or is damaged; the
// message is for the user.
class WorkbookError : public std::runtime_error {
public:
    explicit WorkbookError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The first worksheet of the ".xlsx" or ".xls" file at `path`; throws
// WorkbookError, also when the file is over a limit.
Worksheet readFirstWorksheet(const QString& path, const WorkbookLimits& limits = {});
Worksheet readXlsx(const QString& path, const WorkbookLimits& limits = {});
Worksheet readXls(const QString& path, const WorkbookLimits& limits = {});

// The messages of a file over a limit, naming it.
QString unpackedSizeMessage(const WorkbookLimits& limits);
QString cellCountMessage(const WorkbookLimits& limits);

// The day of a spreadsheet serial number (days since the epoch of the
// workbook's date system, the fraction the time of day); invalid for a
// negative or out-of-range serial. In the 1900 system serial 1 is
// 1 January 1900 and the spreadsheet's non-existent 29 February 1900 (60)
// reads as 28 February.
QDateTime serialToDateTime(double serial, bool date1904 = false);
// Whether a number format shows a date or time: the built-in date formats
// (14-22, 27-36, 45-47, 50-58) or a format code with day, month, year, hour
// or second letters outside quotes, escapes and brackets.
bool isDateFormat(int numFmtId, const QString& formatCode);

} // namespace darvo::report
