#pragma once
// Program modules: the parts that bring large libraries with them (the web
// view, the stylesheet transform, the workbook writer and readers) are
// built as loadable modules of their own and loaded the first time they are
// used, so the program's start and every process that never uses them do
// not load those libraries.
//
// A module exports one function, `<name>_api`, which returns a table of
// function pointers (the structs in this folder's headers). What crosses
// the boundary is plain data (bytes, strings, cells) and the third-party
// library's own C types; a module links Qt and its third-party library
// only, never one of the program's static libraries, so it holds no second
// copy of their state.
//
// The module file (`<name>.so`) is looked for in the program's folder under
// `modules/`, then in `../lib/darvo/modules` beside it, then in the build
// tree's module folder (tests and benchmarks run from the build tree).
// DARVO_MODULE_DIR, when set at start, is the only folder looked in.

#include <QString>
#include <QStringList>

namespace darvo::modules {

// The folders looked in, in order.
QStringList searchFolders();

// The table module `name` exports, loaded on first use and kept for the
// rest of the run; nullptr, with `error` set to a message for the user
// naming `purpose`, when the module cannot be loaded or is of another
// version than the program.
const void* loadTable(const char* name, int version, const QString& purpose, QString* error);

template <class Table>
const Table* load(const QString& purpose, QString* error)
{
    return static_cast<const Table*>(loadTable(Table::ModuleName, Table::Version, purpose, error));
}

} // namespace darvo::modules
