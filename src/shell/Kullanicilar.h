#pragma once
// Application users, their rights and their personal menus (USERS,
// USER_RIGHT, USER_MENU), without a window: the rights checks the data
// module answers forms with, what the menus may show, and the rules of the
// users form.
//
// User names are stored upper-cased; the checks upper-case the session's
// name before asking. The name "SYSDBA", in any letter case, holds every
// right. Every statement binds the user and the code; nothing typed ever
// becomes SQL text. The only statements that must name a user in their text
// (GRANT and REVOKE) take names that pass validUserName() and quote them as
// identifiers.

#include <QChar>
#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

namespace darvo {

// The database administrator's name.
inline constexpr const char* AdministratorUser = "SYSDBA";

// The server's own accounts, "SYSDBA" and "ADMIN" in any letter case: no
// user may be added or removed under these names.
bool isReservedName(const QString& user);
// Why such a name cannot be removed.
QString reservedRemovalRefusal();
// True for "SYSDBA" in any letter case: that session holds every right.
bool isAdministrator(const QString& user);
// The users form is stricter: only the name typed exactly "SYSDBA" gets in.
bool mayOpenUserEditor(const QString& typedUser);
// How a name is kept in the three tables.
QString storedUserName(const QString& user);
// The stored name of the user logged in, as documents record who wrote them.
QString aktifKullaniciAdi();

// The rights letters in the order the editor writes them.
inline const QString RightsLetters = QStringLiteral("GSDE");

// Whether `user` holds `letter` on `code`. The administrator always does.
// A failing query throws DatabaseError.
bool userHasRight(const QSqlDatabase& db, const QString& user, const QString& code, QChar letter);
// The user's own row of that right alone: the administrator is not exempt.
// The account card asks the general-parameters right this way, so that
// unofficial movements stay hidden from a login nobody gave that right.
bool userHasStoredRight(const QSqlDatabase& db, const QString& user, const QString& code, QChar letter);

// The codes on which `user` holds the see right "G". A right stored twice
// is still one right.
QSet<QString> visibleCodes(const QSqlDatabase& db, const QString& user);

// One entry of a user's personal menu.
struct PersonalMenuRow {
    qint64 indexNo = 0;
    QString caption;  // MENUADI
    QList<int> path;  // ITEMS1.. up to the first empty one
};
// The user's rows in the order they were added.
QList<PersonalMenuRow> personalMenuRows(const QSqlDatabase& db, const QString& user);

// A menu caption as shown in lists: the accelerator marks taken out.
QString plainCaption(const QString& caption);

// The users form's work.
class Kullanicilar {
public:
    explicit Kullanicilar(QSqlDatabase db);
    const QSqlDatabase& database() const { return m_db; }

    // A name the program can store and name in GRANT and REVOKE: 1 to 15
    // characters, a letter first, then letters, digits or "_".
    static bool validUserName(const QString& name);
    static constexpr int MaxUserNameLength = 15;

    // Every user but the administrator, by name.
    QStringList users() const;
    bool exists(const QString& name) const;

    // Adds a user with a password (kept as a salted hash in USER_PASSWORD)
    // and grants the new name the work role (a new user has no rights, so no
    // privilege of his own); through a server it also makes
    // (or gives the new password to) the server login of that name. Returns
    // the refusal or failure to show; empty when added. Nothing is left half
    // done: a failed grant or server login takes the user row back.
    QString addUser(const QString& name, const QString& password);
    // Removes a user with the user's password, rights and personal-menu rows
    // and takes the database privileges back; through a server it also
    // removes the server login of that name. Returns the refusal or failure
    // to show; empty when removed.
    QString removeUser(const QString& name);
    // A new password, given to the server login too through a server.
    // Returns the refusal or failure to show; empty when changed.
    QString changePassword(const QString& name, const QString& password);

    // The letters the user holds per code ("GD" ...), in the order G S D E.
    QHash<QString, QString> rights(const QString& user) const;
    // For every code of `codes`: the user's rows of that code are replaced by
    // one row per letter of `letters` (none takes every right of the code),
    // and in the same transaction the user's database privileges are made
    // those of all his rights (grantStatements). A failing statement throws
    // DatabaseError and changes nothing.
    void writeRights(const QString& user, const QStringList& codes, const QString& letters);

    // A personal-menu entry for the main-menu item at `path` (1 to 4
    // indexes), captioned as that item. False when the path leads nowhere.
    bool addPersonalMenu(const QString& user, const QList<int>& path);
    void removePersonalMenu(qint64 indexNo);

    // The statements that make the user's database privileges what his
    // rights are now: the work role (and the role's own privileges on the
    // code tables every user writes, workRoleStatements), and on the tables
    // of each of his rights codes (core/RightsTables.h) SELECT for "G",
    // INSERT for "E", UPDATE for "D" and DELETE for "S"; what he holds
    // beyond those is revoked. A name that is not valid, and the
    // administrator, give none.
    QStringList grantStatements(const QString& name) const;
    // The statements that give the work role write privileges on the code
    // tables every user writes and the running of the procedures every
    // user's windows call, and take back any other write it holds but on
    // USERS (its own row, schema/0990) and any other procedure.
    QStringList workRoleStatements() const;
    // One REVOKE per table or procedure the user holds a privilege on, as
    // the database lists them. Not "REVOKE ALL ON ALL": that statement also
    // opens the server's security database, which a Firebird server on the
    // same machine holds open while it serves logins, so it fails now and
    // then for an embedded firm there.
    QStringList revokeStatements(const QString& name) const;

private:
    // Whether the connection reaches the firm through a server (the users'
    // server logins are made only then).
    bool throughServer() const;
    void setServerLogin(const QString& user, const QString& password);
    void dropServerLogin(const QString& user);

    QSqlDatabase m_db;
};

// The lines of the rights list: each main-menu item of the first three
// levels whose name is a grantable code, as the code, blanks by level and
// its caption.
QStringList rightsListLines();
// A rights-list line with the letters the user holds in columns 36 to 39
// (G, D, S, E; a blank for a missing one).
QString rightsLine(const QString& line, const QString& letters);

// The personal-menu choices: every item of the first three levels,
// indented by level, with its index path.
struct PersonalMenuChoice {
    QString text;
    QList<int> path;
};
QList<PersonalMenuChoice> personalMenuChoices();

} // namespace darvo
