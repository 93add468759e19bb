#pragma once
// The workbook module: writes a report as an ".xlsx" workbook
// (libxlsxwriter) and gives the workbook reader (report/WorkbookReader.h)
// the zip functions of the system's minizip and the ".xls" functions of
// FreeXL, all loaded on first use.

#include "modules/WorkbookMerge.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <freexl.h>
#include <unzip.h>

namespace darvo::modules {

// One cell of the written sheet.
struct WorkbookCell {
    enum class Kind { Text, Number, DateTime };
    int row = 0;
    int column = 0;
    Kind kind = Kind::Text;
    QString text;           // Text
    QByteArray number;      // Number: the exact decimal text ("-1234.50")
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0; // DateTime
    QString numberFormat;   // the spreadsheet's format code; empty for none
    bool bold = false;
};

struct WorkbookSheet {
    QString name;
    QList<double> columnWidths; // in characters, column by column; negative: the default
    QList<WorkbookCell> cells;
    QList<WorkbookMerge> merges;
};

struct WorkbookTable {
    static constexpr const char* ModuleName = "darvo_workbook";
    static constexpr int Version = 2;
    int version = Version;

    // Writes the sheet as a workbook of one worksheet to `file` (a file
    // system name); false when the file cannot be written.
    bool (*writeXlsx)(const QByteArray& file, const WorkbookSheet& sheet);

    // minizip's reading functions, as the library has them.
    decltype(&::unzOpen64) unzOpen64;
    decltype(&::unzClose) unzClose;
    decltype(&::unzGoToFirstFile) unzGoToFirstFile;
    decltype(&::unzGoToNextFile) unzGoToNextFile;
    decltype(&::unzGetCurrentFileInfo64) unzGetCurrentFileInfo64;
    decltype(&::unzLocateFile) unzLocateFile;
    decltype(&::unzOpenCurrentFile) unzOpenCurrentFile;
    decltype(&::unzReadCurrentFile) unzReadCurrentFile;
    decltype(&::unzCloseCurrentFile) unzCloseCurrentFile;

    // FreeXL's, as the library has them.
    decltype(&::freexl_open) freexl_open;
    decltype(&::freexl_close) freexl_close;
    decltype(&::freexl_select_active_worksheet) freexl_select_active_worksheet;
    decltype(&::freexl_worksheet_dimensions) freexl_worksheet_dimensions;
    decltype(&::freexl_get_cell_value) freexl_get_cell_value;
};

} // namespace darvo::modules
