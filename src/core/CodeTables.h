#pragma once
// The small code tables (currencies, kinds, units, groups, centres ...),
// read once per session and kept. A lookup its area declares `kept`
// (core/Lookups.h) is read at its first use and served from memory after
// that, so a combo box, a grid's name column or a line's unit costs no
// statement, which through the server is a round trip each; a grid shows a
// code's name from here instead of joining the code table to every row.
//
// Kept lists follow the changes:
//  - this connection's own writes at once: a commit of this connection
//    (any write, counted by the driver without asking the engine) makes
//    the next use read the change counter first;
//  - another workstation's: the code tables' triggers count each change in
//    KOD_TABLOSU_SAYACI, whose sum checkForChanges() reads, one small read
//    made once as a page opens (each window the main window opens, the
//    account card's movements each time they are read anew).
// When the count moved, every kept list is read again at its next use.
//
// Lists are kept per connection (they go with it) and only outside an
// explicit transaction, whose writes may still be undone. A firm without the
// counter table (made before it) keeps nothing: every use reads.

#include "core/Lookups.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace darvo::CodeTables {

// Whether any workstation changed a code table since this connection read
// its lists; when one did, they are dropped. One read of the counter; a
// page calls it once as it opens.
void checkForChanges(const QSqlDatabase& db);

// The rows of a kept lookup (a lookup without values), read when not kept
// yet. A lookup that is not kept is read each time.
Choices choices(const QSqlDatabase& db, LookupName name);

// The name of `key` in a kept lookup; empty for a null key or one the list
// does not have (as a left join gives nothing).
QString name(const QSqlDatabase& db, LookupName list, const QVariant& key);

// What this connection has read for its kept lists since it opened: the
// lists' own statements and the counter. What the cache saves is the
// statements not counted here.
struct Reads {
    int lists = 0;
    int counter = 0;
};
Reads reads(const QSqlDatabase& db);

} // namespace darvo::CodeTables
