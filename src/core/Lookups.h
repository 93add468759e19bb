#pragma once
// The lookups: every list of (key, name) pairs the windows offer in their
// combo boxes, lookup cells and pickers, by key. A window asks
//
//   fillLookup(ui.paraBirimi, lookup(db, Lookup::Currencies));
//   fillLookup(ui.ilce, lookup(db, Lookup::Districts, {ilKodu}));
//   fillLookup(ui.ozelKod[i], lookup(db, {Lookup::StockSpecialCodes, i + 1}));
//
// and holds no statement of its own. The registry knows no list: the area
// whose table a list reads declares its key in its own header, in the
// namespace `Lookup` (shell/ShellLookups.h, stock/StockLookups.h, ...), and
// registers its definition at start-up with its rules
// (`registerStockLookups`), so a new list touches its area alone. A list a
// lower area offers from a higher one's table has its key declared where the
// lower one sees it (the warehouses the user parameters offer, in
// shell/ShellLookups.h); its owner still registers it.
//
// Each lookup reads its table in the order its windows show it; values are
// bound, names shown without the blanks around them, keys as stored. A
// failing statement throws DatabaseError. The entries that stand for no
// choice ("<Hepsi>", "<Seçimsiz>") stay with the window that shows them,
// except where a list always has one (CentresWithNone).

#include "core/Choices.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <functional>
#include <vector>

namespace darvo {

// The name of a lookup, unique in the program. Declared once, by its area:
//
//   namespace Lookup {
//   inline constexpr LookupKey Warehouses{"Warehouses"};
//   }
struct LookupKey {
    const char* name;
};

// A lookup and, for the numbered special-code lists, the list's number.
struct LookupName {
    LookupName(LookupKey k, int n = 0) : key(k), list(n) {} // NOLINT: a plain key names a list
    LookupKey key;
    int list;
};

// What a lookup reads. Most are one statement (program text): column 0 the
// key, column 1 the name, `values` the number of values it binds. A numbered
// list names its table with "%1", which becomes the list's number, 1 to
// `lists`. A list that is more than one statement (an entry of its own, a
// firm made before its table) gives `read` instead.
//
// `kept`: a small code table's list, read once per session and kept
// (core/CodeTables.h). Only for a list without values whose tables count
// their changes in KOD_TABLOSU_SAYACI (their triggers call
// KOD_TABLOSU_DEGISTI); a list of cards (accounts, stocks, personnel) is
// read each time.
struct LookupDefinition {
    QString statement;
    int values = 0;
    int lists = 0;
    std::function<Choices(const QSqlDatabase&)> read;
    bool kept = false;
};

namespace Lookups {

// Registers a key's definition; registering it again replaces it. A kept
// list with values throws std::invalid_argument.
void define(LookupKey key, LookupDefinition definition);
bool isDefined(LookupKey key);
// The definition of a key; throws std::invalid_argument for a key nobody
// registered.
const LookupDefinition& definition(LookupKey key);
// The names of the registered keys, sorted.
std::vector<QString> names();
// The rows of a lookup without values, read from the database whether it is
// kept or not.
Choices read(const QSqlDatabase& db, LookupName name);

} // namespace Lookups

// The rows of a lookup. `values` are bound to the lookup's parameters; a
// count that does not fit, a list number the lookup does not have or a key
// nobody registered throws std::invalid_argument. A kept list comes from
// the session's copy (core/CodeTables.h).
Choices lookup(const QSqlDatabase& db, LookupName name, const QVariantList& values = {});

// The codes of a special-code list the program names by its table (KOD, KOD):
// the expense and income cards' lists, PERSONEL_KOD1 and 2.
Choices specialCodeChoices(const QSqlDatabase& db, const QString& table);

// A list of the rules' own statement (program text, values bound): column 0
// the key, column 1 the name, trimmed.
Choices readChoices(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

} // namespace darvo
