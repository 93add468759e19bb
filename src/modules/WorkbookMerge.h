#pragma once
// A joined range of a written sheet, kept apart from the module's table so
// a report can lay one out without the zip and ".xls" libraries' headers.

#include <QString>

namespace darvo::modules {

// Cells joined into one, showing `text` centred across and down.
struct WorkbookMerge {
    int firstRow = 0;
    int firstColumn = 0;
    int lastRow = 0;
    int lastColumn = 0;
    QString text;
    bool bold = false;
};

} // namespace darvo::modules
