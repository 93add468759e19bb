#pragma once
// What each right is in the database. A user who logs in under his own name
// (through a server, and at the SQL console) can do with the firm's tables
// no more than his rights give: the users window turns them into database
// privileges from this one map (Kullanicilar::grantStatements).
//
// The registry knows no table. Each area declares the tables of its own
// rights codes beside its document kinds, from its rules library, which the
// program calls at start-up (app/Areas.cpp):
//
//   RightsTables::declare(QStringLiteral("a052"), {QStringLiteral("FATURA"), QStringLiteral("FATURA_HAREKET")});
//   RightsTables::declareCommon({QStringLiteral("KDVTIPLERI")});
//   RightsTables::declareLedger({QStringLiteral("STOK_HAREKET")});
//   RightsTables::declareLedgerColumns(QStringLiteral("STOK"), {QStringLiteral("MIKTAR")});
//
// Every table of the firm is one of:
// - a rights code's (its documents and cards): the code's letters are the
//   privileges on it, G SELECT, E INSERT, D UPDATE, S DELETE;
// - common (code tables every window offers): the work role writes them;
// - a ledger (movements, totals, number series): written only by the
//   documents' triggers and procedures, which hold the privileges they need
//   (schema/0990); no user and no role may write it; the totals a card
//   keeps in its own row are ledger columns, which the card's change right
//   does not update;
// - the users' (USERS, USER_RIGHT, ...), whose privileges schema/0990 sets.
// Every user reads every table but the users' secrets (the work role's), as
// the windows of one right read the cards and movements of others.

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace darvo {

class RightsTables {
public:
    // The tables of a rights code's documents and cards. Declared again, the
    // lists add up; a table may serve several codes.
    static void declare(const QString& code, const QStringList& tables);
    // One more privilege a holder of any of `letters` on `code` has:
    // `privilege` ("SELECT", "EXECUTE") on `object`, a table or
    // "PROCEDURE NAME".
    static void declareAlso(const QString& code, const QString& letters, const QString& privilege,
                            const QString& object);
    // The procedures a holder of any of `letters` on `code` runs: declareAlso
    // "EXECUTE" on each.
    static void declareProcedures(const QString& code, const QString& letters, const QStringList& procedures);
    // Code tables every user writes: the work role's.
    static void declareCommon(const QStringList& tables);
    // Procedures every user's windows call (the work role runs them). Any
    // other runs only for the triggers and procedures that call it, or for
    // the holders of a right that declares it (declareAlso "EXECUTE").
    static void declareCommonProcedures(const QStringList& procedures);
    // Tables no user writes: the triggers' and procedures' alone.
    static void declareLedger(const QStringList& tables);
    // The totals a code's card keeps of its movements (CARI_BASLIK.BAKIYE):
    // the card's change right "D" updates every column of it but these.
    static void declareLedgerColumns(const QString& table, const QStringList& columns);

    static QStringList codes();
    static QStringList tablesOf(const QString& code);
    static QStringList commonTables();
    static QStringList commonProcedures();
    static QStringList ledgerTables();
    static QStringList ledgerColumns(const QString& table);
    static QStringList tablesWithLedgerColumns();

    // Object ("FATURA", "PROCEDURE X") -> privileges ("SELECT", "INSERT",
    // "UPDATE", "DELETE", "EXECUTE").
    using Privileges = QMap<QString, QSet<QString>>;
    // What a holder of `rights` (code -> letters, as Kullanicilar::rights
    // gives them) may do.
    static Privileges privilegesFor(const QHash<QString, QString>& rights);
    // The privilege a rights letter is on a code's tables; empty for none.
    static QString privilegeOf(QChar letter);
};

} // namespace darvo
