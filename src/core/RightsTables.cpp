/*
 * Records which tables, procedures and extra privileges belong to each rights code, and works out
 * the database privileges that a user's rights amount to. The declare functions fill one shared
 * map, and the getters hand out its contents by value. Common and ledger lists are kept apart and
 * do not enter the computed privileges, so a caller has to read them separately. Declarations must
 * come before the computation, which sees only what is in the map at that moment.
 */
#include "core/RightsTables.h"

#include <algorithm>

namespace darvo {

namespace {

struct Also {
    QString code;
    QString letters;
    QString privilege;
    QString object;
};

struct Map {
    QMap<QString, QStringList> byCode;
    QList<Also> also;
    QStringList common;
    QStringList commonProcedures;
    QStringList ledger;
    QMap<QString, QStringList> ledgerColumns;
};

Map& map()
{
    static Map m;
    return m;
}

// Names are stored in upper case in the order first declared, so "Kasa" and "KASA" make one entry.
void addUnique(QStringList& to, const QStringList& names)
{
    for (const QString& n : names) {
        const QString name = n.toUpper();
        if (!to.contains(name))
            to << name;
    }
}

} // namespace

void RightsTables::declare(const QString& code, const QStringList& tables)
{
    // The lookup creates the entry, so a code declared with no tables is still listed among the
    // codes.
    addUnique(map().byCode[code], tables);
}

void RightsTables::declareAlso(const QString& code, const QString& letters, const QString& privilege,
                               const QString& object)
{
    map().also.append({code, letters, privilege.toUpper(), object.toUpper()});
}

void RightsTables::declareProcedures(const QString& code, const QString& letters, const QStringList& procedures)
{
    for (const QString& p : procedures)
        declareAlso(code, letters, QStringLiteral("EXECUTE"), QStringLiteral("PROCEDURE ") + p);
}

void RightsTables::declareCommon(const QStringList& tables)
{
    addUnique(map().common, tables);
}

void RightsTables::declareCommonProcedures(const QStringList& procedures)
{
    addUnique(map().commonProcedures, procedures);
}

QStringList RightsTables::commonProcedures()
{
    return map().commonProcedures;
}

void RightsTables::declareLedger(const QStringList& tables)
{
    addUnique(map().ledger, tables);
}

void RightsTables::declareLedgerColumns(const QString& table, const QStringList& columns)
{
    addUnique(map().ledgerColumns[table.toUpper()], columns);
}

QStringList RightsTables::ledgerColumns(const QString& table)
{
    // The name is looked up as given, while declaring stores it in upper case: callers must pass
    // upper case or they get an empty list.
    return map().ledgerColumns.value(table);
}

QStringList RightsTables::tablesWithLedgerColumns()
{
    return map().ledgerColumns.keys();
}

QStringList RightsTables::codes()
{
    return map().byCode.keys();
}

QStringList RightsTables::tablesOf(const QString& code)
{
    return map().byCode.value(code);
}

QStringList RightsTables::commonTables()
{
    return map().common;
}

QStringList RightsTables::ledgerTables()
{
    return map().ledger;
}

QString RightsTables::privilegeOf(QChar letter)
{
    switch (letter.unicode()) {
    case u'G':
        return QStringLiteral("SELECT");
    case u'E':
        return QStringLiteral("INSERT");
    case u'D':
        return QStringLiteral("UPDATE");
    case u'S':
        return QStringLiteral("DELETE");
    default:
        return {};
    }
}

// For a code with rights "GE" and the table KASA, KASA gets SELECT and INSERT. Codes are matched
// with their case, and letters without a privilege are skipped.
RightsTables::Privileges RightsTables::privilegesFor(const QHash<QString, QString>& rights)
{
    Privileges out;
    for (auto it = rights.cbegin(); it != rights.cend(); ++it) {
        const QStringList tables = map().byCode.value(it.key());
        for (QChar letter : it.value()) {
            const QString privilege = privilegeOf(letter);
            if (privilege.isEmpty())
                continue;
            for (const QString& t : tables)
                out[t].insert(privilege);
        }
        for (const Also& a : map().also) {
            // One letter in common is enough: an entry for "ED" applies to a user holding "GE". An
            // entry with no letters never applies.
            if (a.code == it.key()
                && std::any_of(a.letters.cbegin(), a.letters.cend(), [&](QChar c) { return it.value().contains(c); }))
                out[a.object].insert(a.privilege);
        }
    }
    return out;
}

} // namespace darvo
