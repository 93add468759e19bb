/*
 * Keeps the registered lookup definitions in one process-wide map and turns a key, a list number
 * and values into rows. A request first finds its definition, then has its list number and value
 * count checked, and only then reaches the session's copy, the definition's own reader or its
 * statement. Definitions must be registered before the first request for their key.
 */
#include "core/Lookups.h"

#include "core/CodeTables.h"

#include "db/Connection.h"

#include <QSqlQuery>

#include <map>
#include <stdexcept>
#include <string>

namespace darvo {

namespace {

std::map<std::string, LookupDefinition>& lookupRegistry()
{
    // Keyed by the text of the name, not its pointer, so equal names meet wherever they are
    // declared; the map's order also sorts names().
    static std::map<std::string, LookupDefinition> definitions;
    return definitions;
}

void requireValues(const QVariantList& values, int count)
{
    if (values.size() != count)
        throw std::invalid_argument("lookup: wrong number of values");
}

// The list number of a numbered lookup, or 0 for the others.
void requireList(const LookupDefinition& d, int list)
{
    // With `lists` 4 the numbers 1 to 4 pass, while 0 and 5 throw; so a numbered lookup cannot be
    // asked by its plain key.
    if (d.lists == 0 ? list != 0 : (list < 1 || list > d.lists))
        throw std::invalid_argument("lookup: no such list");
}

// The rows of a list as its definition reads them.
Choices readList(const QSqlDatabase& db, const LookupDefinition& d, LookupName name, const QVariantList& values)
{
    if (d.read)
        return d.read(db);
    // The table name of a numbered list is the program's own.
    return readChoices(db, d.lists ? d.statement.arg(name.list) : d.statement, values);
}

} // namespace

namespace Lookups {

void define(LookupKey key, LookupDefinition definition)
{
    // Checked before the map is touched, so a refused definition leaves the earlier one in place.
    if (definition.kept && definition.values > 0)
        throw std::invalid_argument("lookup: a kept list has no values");
    lookupRegistry()[key.name] = std::move(definition);
}

bool isDefined(LookupKey key)
{
    return lookupRegistry().count(key.name) > 0;
}

const LookupDefinition& definition(LookupKey key)
{
    const auto found = lookupRegistry().find(key.name);
    if (found == lookupRegistry().end())
        throw std::invalid_argument(std::string("lookup: nobody registered ") + key.name);
    return found->second;
}

std::vector<QString> names()
{
    std::vector<QString> out;
    for (const auto& entry : lookupRegistry())
        out.push_back(QString::fromStdString(entry.first));
    return out;
}

Choices read(const QSqlDatabase& db, LookupName name)
{
    const LookupDefinition& d = definition(name.key);
    requireList(d, name.list);
    // A lookup whose statement binds values throws here; one with its own reader counts as taking
    // none.
    requireValues({}, d.read ? 0 : d.values);
    return readList(db, d, name, {});
}

} // namespace Lookups

Choices lookup(const QSqlDatabase& db, LookupName name, const QVariantList& values)
{
    const LookupDefinition& d = Lookups::definition(name.key);
    requireList(d, name.list);
    requireValues(values, d.read ? 0 : d.values);
    if (d.kept)
        return CodeTables::choices(db, name);
    return readList(db, d, name, values);
}

// An identifier cannot be bound as a value, so the name goes into the text itself and must never
// come from input.
Choices specialCodeChoices(const QSqlDatabase& db, const QString& table)
{
    // The table name is one of the program's own.
    return readChoices(db, QStringLiteral("SELECT KOD, KOD AS AD FROM %1 ORDER BY 1").arg(table));
}

Choices readChoices(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    Choices c;
    QSqlQuery q = runQuery(db, sql, values);
    while (q.next())
        c.append({q.value(0), q.value(1).toString().trimmed()});
    return c;
}

} // namespace darvo
