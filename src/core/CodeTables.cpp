#include "core/CodeTables.h"

#include "db/Connection.h"
#include "core/LoginSettings.h"
#include "db/Errors.h"
#include "db/fbsql/FbDriver.h"

#include <QHash>
#include <QSqlDriver>
#include <QSqlQuery>

#include <map>
#include <string>

namespace darvo::CodeTables {

namespace {

struct List {
    Choices rows;
    QHash<QString, QString> names; // by the key's text
};

// The kept lists of one connection, a child of its driver so that they go
// with it.
class Store : public QObject {
public:
    explicit Store(QObject* driver) : QObject(driver) { setObjectName(QStringLiteral("darvo-code-tables")); }

    std::map<std::string, List> lists;
    fbsql::ConnectionWrites mark; // where the connection stood when the counter was read
    qint64 counter = -1;          // -1: not read on this attachment
    bool noCounter = false;       // the firm has no counter table
    Reads reads;

    void drop() { lists.clear(); }
};

Store* storeOf(const QSqlDatabase& db)
{
    QSqlDriver* driver = db.driver();
    if (!driver)
        return nullptr;
    auto* s = driver->findChild<Store*>(QStringLiteral("darvo-code-tables"), Qt::FindDirectChildrenOnly);
    return s ? s : new Store(driver);
}

bool inExplicitTransaction(const QSqlDatabase& db)
{
    auto* driver = qobject_cast<fbsql::FbDriver*>(db.driver());
    return !driver || driver->explicitTransaction() != nullptr;
}

// Reads the counter when asked or when the connection's own commits moved
// since it was read; drops the lists when it moved. False when nothing may
// be kept (no counter table, another driver, a closed connection).
bool follow(Store& s, const QSqlDatabase& db, bool ask)
{
    const fbsql::ConnectionWrites now = fbsql::connectionWrites(db);
    if (now.attachment == 0)
        return false;
    if (now.attachment != s.mark.attachment) {
        // Another attachment (the connection opened again): nothing read
        // before holds.
        s.drop();
        s.counter = -1;
        s.noCounter = false;
    }
    if (s.noCounter)
        return false;
    if (!ask && s.counter >= 0 && now == s.mark)
        return true;
    qint64 counter = 0;
    try {
        ++s.reads.counter;
        QSqlQuery q = runQuery(db, QStringLiteral("SELECT COALESCE(SUM(SAYAC), 0) FROM KOD_TABLOSU_SAYACI"));
        counter = q.next() ? q.value(0).toLongLong() : 0;
    } catch (const DatabaseError&) {
        if (tableExists(db, QStringLiteral("KOD_TABLOSU_SAYACI")))
            throw;
        s.drop();
        s.noCounter = true;
        s.mark = now;
        return false;
    }
    if (counter != s.counter)
        s.drop();
    s.counter = counter;
    s.mark = now;
    return true;
}

std::string keyOf(LookupName name)
{
    return std::string(name.key.name) + '#' + std::to_string(name.list);
}

// The kept list, read when it is not kept yet; nullptr when this
// connection keeps nothing now.
const List* keptList(const QSqlDatabase& db, LookupName name)
{
    Store* s = storeOf(db);
    if (!s || inExplicitTransaction(db) || !follow(*s, db, false))
        return nullptr;
    const std::string key = keyOf(name);
    auto found = s->lists.find(key);
    if (found != s->lists.end())
        return &found->second;
    List l;
    ++s->reads.lists;
    l.rows = Lookups::read(db, name);
    for (const auto& [k, n] : l.rows)
        l.names.insert(k.toString(), n);
    return &s->lists.emplace(key, std::move(l)).first->second;
}

} // namespace

void checkForChanges(const QSqlDatabase& db)
{
    if (Store* s = storeOf(db))
        follow(*s, db, true);
}

Choices choices(const QSqlDatabase& db, LookupName name)
{
    if (!Lookups::definition(name.key).kept)
        return Lookups::read(db, name);
    if (const List* l = keptList(db, name))
        return l->rows;
    if (Store* s = storeOf(db))
        ++s->reads.lists;
    return Lookups::read(db, name);
}

QString name(const QSqlDatabase& db, LookupName list, const QVariant& key)
{
    if (key.isNull())
        return {};
    if (Lookups::definition(list.key).kept) {
        if (const List* l = keptList(db, list))
            return l->names.value(key.toString());
    }
    return choiceName(choices(db, list), key);
}

Reads reads(const QSqlDatabase& db)
{
    Store* s = storeOf(db);
    return s ? s->reads : Reads{};
}

} // namespace darvo::CodeTables
