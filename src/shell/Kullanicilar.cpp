#include "shell/Kullanicilar.h"

#include "db/Connection.h"
#include "core/TurkceMetin.h"
#include "db/Errors.h"
#include "db/Transaction.h"
#include "core/MenuTable.h"
#include "core/PasswordHash.h"
#include "core/RightsTables.h"
#include "core/ServerPassword.h"
#include "core/Session.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <optional>

namespace darvo {

namespace {

QString quotedIdentifier(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// A name or code longer than its column can hold cannot be stored, so it
// holds nothing; asking the database would only fail on the parameter.
bool storable(const QString& user, const QString& code = QString())
{
    return storedUserName(user).size() <= Kullanicilar::MaxUserNameLength && code.size() <= 4;
}

} // namespace

bool isReservedName(const QString& user)
{
    // "admin" typed in lower case is "ADMİN" the Turkish way: reserved too.
    const QString plain = storedUserName(user).replace(QChar(u'İ'), QChar(u'I'));
    return plain == QLatin1String(AdministratorUser) || plain == QLatin1String("ADMIN");
}

QString reservedRemovalRefusal()
{
    return QStringLiteral("SYSDBA ve ADMIN özel bir kullanıcıdır ve kaldıramazsınız.");
}

bool isAdministrator(const QString& user)
{
    return user.toUpper() == QLatin1String(AdministratorUser);
}

bool mayOpenUserEditor(const QString& typedUser)
{
    return typedUser == QLatin1String(AdministratorUser);
}

QString storedUserName(const QString& user)
{
    // The Turkish way, as the login finds the name: "ali" is "ALİ".
    return trBuyuk(user.trimmed());
}

QString aktifKullaniciAdi()
{
    return storedUserName(Session::instance().AktifKullanici);
}

bool userHasRight(const QSqlDatabase& db, const QString& user, const QString& code, QChar letter)
{
    return isAdministrator(user) || userHasStoredRight(db, user, code, letter);
}

bool userHasStoredRight(const QSqlDatabase& db, const QString& user, const QString& code, QChar letter)
{
    if (!storable(user, code))
        return false;
    QSqlQuery q = runQuery(db,
                      QStringLiteral("SELECT COUNT(*) FROM USER_RIGHT WHERE USERNAME = ? AND HAK = ? AND YER = ?"),
                      {storedUserName(user), QString(letter), code});
    return q.next() && q.value(0).toInt() > 0;
}

QSet<QString> visibleCodes(const QSqlDatabase& db, const QString& user)
{
    QSet<QString> codes;
    if (!storable(user))
        return codes;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT DISTINCT YER FROM USER_RIGHT WHERE USERNAME = ? AND HAK = 'G'"),
                      {storedUserName(user)});
    while (q.next())
        codes.insert(q.value(0).toString().trimmed());
    return codes;
}

QList<PersonalMenuRow> personalMenuRows(const QSqlDatabase& db, const QString& user)
{
    QList<PersonalMenuRow> rows;
    if (!storable(user))
        return rows;
    QSqlQuery q = runQuery(db,
                      QStringLiteral("SELECT INDEXNO, MENUADI, ITEMS1, ITEMS2, ITEMS3, ITEMS4 FROM USER_MENU "
                                     "WHERE USERNAME = ? ORDER BY INDEXNO"),
                      {storedUserName(user)});
    while (q.next()) {
        PersonalMenuRow r;
        r.indexNo = q.value(0).toLongLong();
        r.caption = q.value(1).toString();
        // The path ends at the first empty level.
        for (int i = 2; i < 6 && !q.value(i).isNull(); ++i)
            r.path.append(q.value(i).toInt());
        rows.append(r);
    }
    return rows;
}

QString plainCaption(const QString& caption)
{
    QString out;
    out.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
                out += caption[++i];
            continue;
        }
        out += caption[i];
    }
    return out;
}

// ---------------------------------------------------------------------------

Kullanicilar::Kullanicilar(QSqlDatabase db) : m_db(std::move(db)) {}

bool Kullanicilar::validUserName(const QString& name)
{
    // Turkish capitals are letters too; a quoted identifier of 15 of them
    // still fits the server's name length.
    static const QRegularExpression re(QStringLiteral("^[A-ZÇĞİÖŞÜ][A-ZÇĞİÖŞÜ0-9_]{0,%1}$")
                                           .arg(MaxUserNameLength - 1));
    return re.match(name).hasMatch();
}

QStringList Kullanicilar::users() const
{
    QStringList names;
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT USERNAME FROM USERS WHERE USERNAME <> ? ORDER BY USERNAME"),
                      {QString::fromLatin1(AdministratorUser)});
    while (q.next())
        names << q.value(0).toString();
    return names;
}

bool Kullanicilar::exists(const QString& name) const
{
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT COUNT(*) FROM USERS WHERE USERNAME = ?"), {storedUserName(name)});
    return q.next() && q.value(0).toInt() > 0;
}

namespace {

// The user as GRANT and REVOKE name it; none for a name they cannot take.
std::optional<QString> granteeOf(const QString& name)
{
    const QString user = storedUserName(name);
    if (!Kullanicilar::validUserName(user))
        return std::nullopt;
    return quotedIdentifier(user);
}

// One statement for each row of a query of the privilege tables.
QStringList statementsFor(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
                          const std::function<QString(const QSqlQuery&)>& statement)
{
    QStringList statements;
    QSqlQuery q = runQuery(db, sql, values);
    while (q.next())
        statements << statement(q);
    return statements;
}

} // namespace

namespace {

// How a privilege names its object: a table, or "PROCEDURE NAME".
QString objectClause(const QString& object)
{
    const qsizetype blank = object.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return quotedIdentifier(object);
    return object.left(blank) + QLatin1Char(' ') + quotedIdentifier(object.mid(blank + 1));
}

// The privileges RDB$USER_PRIVILEGES names by one letter.
QString privilegeOfLetter(const QString& letter)
{
    static const QHash<QString, QString> names{{QStringLiteral("S"), QStringLiteral("SELECT")},
                                               {QStringLiteral("I"), QStringLiteral("INSERT")},
                                               {QStringLiteral("U"), QStringLiteral("UPDATE")},
                                               {QStringLiteral("D"), QStringLiteral("DELETE")},
                                               {QStringLiteral("R"), QStringLiteral("REFERENCES")},
                                               {QStringLiteral("X"), QStringLiteral("EXECUTE")}};
    return names.value(letter.trimmed());
}

// An update of one column only, as the privileges below name it.
const QString kColumnUpdate = QStringLiteral("UPDATE:");

// What a user (type 8) or role (type 13) holds on tables and procedures, as
// the database lists it; an update granted column by column as one
// "UPDATE:COLUMN" each.
RightsTables::Privileges heldPrivileges(const QSqlDatabase& db, const QString& grantee, int granteeType)
{
    RightsTables::Privileges held;
    QSqlQuery q = runQuery(db, QStringLiteral(
        "SELECT TRIM(P.RDB$RELATION_NAME), P.RDB$OBJECT_TYPE, P.RDB$PRIVILEGE, TRIM(P.RDB$FIELD_NAME) "
        "FROM RDB$USER_PRIVILEGES P WHERE P.RDB$USER = ? AND P.RDB$USER_TYPE = ? AND P.RDB$OBJECT_TYPE IN (0, 5)"),
        {grantee, granteeType});
    while (q.next()) {
        QString privilege = privilegeOfLetter(q.value(2).toString());
        if (privilege.isEmpty())
            continue;
        if (!q.value(3).isNull()) {
            if (privilege != QLatin1String("UPDATE"))
                continue;
            privilege = kColumnUpdate + q.value(3).toString();
        }
        const QString name = q.value(0).toString();
        held[q.value(1).toInt() == 5 ? QStringLiteral("PROCEDURE ") + name : name].insert(privilege);
    }
    return held;
}

// The card's change right updates every column but the totals its
// movements keep (core/RightsTables.h): one update per other column.
void keepLedgerColumns(const QSqlDatabase& db, RightsTables::Privileges& wanted)
{
    for (const QString& table : RightsTables::tablesWithLedgerColumns()) {
        auto it = wanted.find(table);
        if (it == wanted.end() || !it.value().remove(QStringLiteral("UPDATE")))
            continue;
        const QStringList ledger = RightsTables::ledgerColumns(table);
        QSqlQuery q = runQuery(db, QStringLiteral("SELECT TRIM(F.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS F "
                                                  "JOIN RDB$FIELDS T ON T.RDB$FIELD_NAME = F.RDB$FIELD_SOURCE "
                                                  "WHERE F.RDB$RELATION_NAME = ? AND T.RDB$COMPUTED_BLR IS NULL"),
                               {table});
        while (q.next()) {
            const QString column = q.value(0).toString();
            if (!ledger.contains(column))
                it.value().insert(kColumnUpdate + column);
        }
    }
}

// The statements that take `grantee` from `held` to `wanted`: a REVOKE of
// what it holds beyond, a GRANT of what it misses.
QStringList privilegeChanges(const RightsTables::Privileges& held, const RightsTables::Privileges& wanted,
                             const QString& grantee)
{
    QStringList out;
    // "INSERT, UPDATE (\"A\", \"B\")": whole privileges, then the columns of
    // a column-wise update.
    const auto listed = [](const QSet<QString>& privileges) {
        QStringList whole;
        QStringList columns;
        for (const QString& p : privileges) {
            if (p.startsWith(kColumnUpdate))
                columns << quotedIdentifier(p.mid(kColumnUpdate.size()));
            else
                whole << p;
        }
        whole.sort();
        columns.sort();
        if (!columns.isEmpty())
            whole << QStringLiteral("UPDATE (%1)").arg(columns.join(QStringLiteral(", ")));
        return whole.join(QStringLiteral(", "));
    };
    for (auto it = held.cbegin(); it != held.cend(); ++it) {
        const QSet<QString> beyond = it.value() - wanted.value(it.key());
        if (!beyond.isEmpty())
            out << QStringLiteral("REVOKE %1 ON %2 FROM %3").arg(listed(beyond), objectClause(it.key()), grantee);
    }
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        const QSet<QString> missing = it.value() - held.value(it.key());
        if (!missing.isEmpty())
            out << QStringLiteral("GRANT %1 ON %2 TO %3").arg(listed(missing), objectClause(it.key()), grantee);
    }
    return out;
}

} // namespace

QStringList Kullanicilar::workRoleStatements() const
{
    // What schema/0990 gives the role (reading, its own USERS row), and the
    // code tables every user writes.
    RightsTables::Privileges wanted = heldPrivileges(m_db, QString::fromLatin1(WorkRole), 13);
    for (auto it = wanted.begin(); it != wanted.end(); ++it) {
        if (it.key() != QLatin1String("USERS"))
            it.value().subtract({QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE")});
    }
    for (const QString& table : RightsTables::commonTables())
        wanted[table].unite({QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE")});
    // The procedures the windows call for every user; the others post for
    // the triggers that call them, or for the rights that declare them.
    const QString procedure = QStringLiteral("PROCEDURE ");
    for (auto it = wanted.begin(); it != wanted.end(); ++it) {
        if (it.key().startsWith(procedure))
            it.value().remove(QStringLiteral("EXECUTE"));
    }
    for (const QString& name : RightsTables::commonProcedures())
        wanted[procedure + name].insert(QStringLiteral("EXECUTE"));
    return privilegeChanges(heldPrivileges(m_db, QString::fromLatin1(WorkRole), 13), wanted,
                            QStringLiteral("ROLE ") + QLatin1String(WorkRole));
}

QStringList Kullanicilar::grantStatements(const QString& name) const
{
    const std::optional<QString> grantee = granteeOf(name);
    if (!grantee || isAdministrator(name))
        return {};
    const QString user = storedUserName(name);
    QStringList out = workRoleStatements();
    // The role: what every user may do (schema/0990, workRoleStatements).
    QSqlQuery role = runQuery(m_db, QStringLiteral(
        "SELECT 1 FROM RDB$USER_PRIVILEGES P WHERE P.RDB$USER = ? AND P.RDB$USER_TYPE = 8 "
        "AND P.RDB$OBJECT_TYPE = 13 AND P.RDB$RELATION_NAME = ?"), {user, QString::fromLatin1(WorkRole)});
    if (!role.next())
        out << QStringLiteral("GRANT %1 TO %2").arg(QLatin1String(WorkRole), *grantee);
    // His own: the privileges his rights are (core/RightsTables.h).
    RightsTables::Privileges wanted = RightsTables::privilegesFor(rights(user));
    keepLedgerColumns(m_db, wanted);
    out << privilegeChanges(heldPrivileges(m_db, user, 8), wanted, *grantee);
    return out;
}

QStringList Kullanicilar::revokeStatements(const QString& name) const
{
    const std::optional<QString> grantee = granteeOf(name);
    if (!grantee)
        return {};
    // The role, and whatever an earlier version granted object by object.
    // Object type 0 is a table or view, 5 a procedure, 13 a role; user type
    // 8 a user.
    return statementsFor(m_db, QStringLiteral(
        "SELECT DISTINCT TRIM(P.RDB$RELATION_NAME), P.RDB$OBJECT_TYPE FROM RDB$USER_PRIVILEGES P "
        "WHERE P.RDB$USER = ? AND P.RDB$USER_TYPE = 8 AND P.RDB$OBJECT_TYPE IN (0, 5, 13) ORDER BY 2, 1"),
        {storedUserName(name)}, [&](const QSqlQuery& q) {
            const QString object = quotedIdentifier(q.value(0).toString());
            switch (q.value(1).toInt()) {
            case 13:
                return QStringLiteral("REVOKE %1 FROM %2").arg(object, *grantee);
            case 5:
                return QStringLiteral("REVOKE EXECUTE ON PROCEDURE %1 FROM %2").arg(object, *grantee);
            default:
                return QStringLiteral("REVOKE ALL ON %1 FROM %2").arg(object, *grantee);
            }
        });
}

bool Kullanicilar::throughServer() const
{
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT RDB$GET_CONTEXT('SYSTEM', 'NETWORK_PROTOCOL') FROM RDB$DATABASE"));
    return q.next() && !q.value(0).isNull();
}

void Kullanicilar::setServerLogin(const QString& user, const QString& password)
{
    // The name passed validUserName (letters, digits and "_"); the password
    // is bound, and quoted by the server, never written into the text here.
    // (The block names its parameter without a colon: Qt would take ":P"
    // for a placeholder of its own.)
    runQuery(m_db,
             QStringLiteral("EXECUTE BLOCK (P VARCHAR(1000) = ?) AS BEGIN "
                            "EXECUTE STATEMENT 'CREATE OR ALTER USER %1 PASSWORD ''' || REPLACE(P, '''', '''''') "
                            "|| ''' USING PLUGIN Srp'; END")
                 .arg(quotedIdentifier(user)),
             {password});
}

void Kullanicilar::dropServerLogin(const QString& user)
{
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT 1 FROM SEC$USERS WHERE SEC$USER_NAME = ?"), {user});
    if (q.next())
        runQuery(m_db, QStringLiteral("DROP USER %1 USING PLUGIN Srp").arg(quotedIdentifier(user)));
}

QString Kullanicilar::addUser(const QString& name, const QString& password)
{
    const QString user = storedUserName(name);
    if (user.isEmpty())
        return QStringLiteral("Bir Kullanıcı Adı Yazmalısınız.");
    if (password.isEmpty())
        return QStringLiteral("Şifreyi Boş Geçemezsiniz.");
    if (isReservedName(user))
        return QStringLiteral("SYSDBA ve ADMIN özel bir kullanıcıdır ve eklenemez.");
    if (!validUserName(user))
        return QStringLiteral("Kullanıcı Adı Harfle Başlamalı, En Çok %1 Harf, Rakam veya Alt Çizgiden Oluşmalıdır.")
            .arg(MaxUserNameLength);
    if (exists(user))
        return QStringLiteral("%1 Adlı Kullanıcı Zaten Tanımlı.").arg(user);

    const QStringList grants = grantStatements(user);
    const bool server = throughServer();
    Transaction tr(m_db);
    runQuery(m_db, QStringLiteral("INSERT INTO USERS (USERNAME) VALUES (?)"), {user});
    runQuery(m_db, QStringLiteral("INSERT INTO USER_PASSWORD (USERNAME, PASSWD) VALUES (?, ?)"),
             {user, hashPassword(password)});
    for (const QString& statement : grants) {
        QSqlQuery q(m_db);
        if (!q.exec(statement))
            return QStringLiteral("Kullanıcıya Veritabanı Yetkileri Verilemedi, Kullanıcı Eklenmedi.\n")
                + DatabaseError(q.lastError()).message();
    }
    // Through a server the user logs in as the server login of that name.
    if (server) {
        try {
            setServerLogin(user, password);
        } catch (const DatabaseError& e) {
            return QStringLiteral("Kullanıcının Sunucu Girişi Oluşturulamadı, Kullanıcı Eklenmedi.\n") + e.message();
        }
    }
    tr.commit();
    return {};
}

QString Kullanicilar::removeUser(const QString& name)
{
    const QString user = storedUserName(name);
    if (isReservedName(user))
        return reservedRemovalRefusal();
    const bool server = throughServer();
    Transaction tr(m_db);
    runQuery(m_db, QStringLiteral("DELETE FROM USERS WHERE USERNAME = ?"), {user});
    runQuery(m_db, QStringLiteral("DELETE FROM USER_PASSWORD WHERE USERNAME = ?"), {user});
    runQuery(m_db, QStringLiteral("DELETE FROM USER_RIGHT WHERE USERNAME = ?"), {user});
    runQuery(m_db, QStringLiteral("DELETE FROM USER_MENU WHERE USERNAME = ?"), {user});
    // A name that could not be granted anything has nothing to take back.
    for (const QString& revoke : revokeStatements(user)) {
        QSqlQuery q(m_db);
        if (!q.exec(revoke))
            return QStringLiteral("Kullanıcının Veritabanı Yetkileri Geri Alınamadı, Kullanıcı Kaldırılmadı.\n")
                + DatabaseError(q.lastError()).message();
    }
    if (server && validUserName(user)) {
        try {
            dropServerLogin(user);
        } catch (const DatabaseError& e) {
            return QStringLiteral("Kullanıcının Sunucu Girişi Kaldırılamadı, Kullanıcı Kaldırılmadı.\n") + e.message();
        }
    }
    tr.commit();
    return {};
}

QString Kullanicilar::changePassword(const QString& name, const QString& password)
{
    if (password.isEmpty())
        return QStringLiteral("Şifresi Boş Olamaz");
    const QString user = storedUserName(name);
    const bool server = throughServer() && validUserName(user);
    Transaction tr(m_db);
    runQuery(m_db, QStringLiteral("UPDATE OR INSERT INTO USER_PASSWORD (USERNAME, PASSWD) VALUES (?, ?) "
                                  "MATCHING (USERNAME)"),
             {user, hashPassword(password)});
    if (server) {
        try {
            setServerLogin(user, password);
        } catch (const DatabaseError& e) {
            return QStringLiteral("Kullanıcının Sunucu Şifresi Değiştirilemedi.\n") + e.message();
        }
    }
    tr.commit();
    return {};
}

QHash<QString, QString> Kullanicilar::rights(const QString& user) const
{
    QHash<QString, QSet<QChar>> held;
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT YER, HAK FROM USER_RIGHT WHERE USERNAME = ?"),
                      {storedUserName(user)});
    while (q.next()) {
        const QString hak = q.value(1).toString();
        if (!hak.isEmpty())
            held[q.value(0).toString().trimmed()].insert(hak.at(0));
    }
    QHash<QString, QString> out;
    for (auto it = held.cbegin(); it != held.cend(); ++it) {
        QString letters;
        for (QChar c : RightsLetters) {
            if (it.value().contains(c))
                letters += c;
        }
        out.insert(it.key(), letters);
    }
    return out;
}

void Kullanicilar::writeRights(const QString& user, const QStringList& codes, const QString& letters)
{
    const QString stored = storedUserName(user);
    Transaction tr(m_db);
    for (const QString& code : codes) {
        runQuery(m_db, QStringLiteral("DELETE FROM USER_RIGHT WHERE USERNAME = ? AND YER = ?"), {stored, code});
        for (QChar c : RightsLetters) {
            if (letters.contains(c))
                runQuery(m_db, QStringLiteral("INSERT INTO USER_RIGHT (USERNAME, HAK, YER) VALUES (?, ?, ?)"),
                    {stored, QString(c), code});
        }
    }
    // The database privileges follow the rights at once, or neither changes.
    for (const QString& statement : grantStatements(stored))
        runQuery(m_db, statement);
    tr.commit();
}

bool Kullanicilar::addPersonalMenu(const QString& user, const QList<int>& path)
{
    if (path.isEmpty() || path.size() > 4)
        return false;
    const int row = menuRowAt(path);
    if (row < 0)
        return false;
    // MENUADI holds 50 characters; the entry shows the item's own caption
    // anyway, so a longer one is kept cut rather than refused.
    const QString caption = plainCaption(mainMenuTable()[row].caption).left(50);
    QVariantList values{storedUserName(user), caption};
    for (int i = 0; i < 4; ++i)
        values << (i < path.size() ? QVariant(path[i]) : QVariant(QMetaType(QMetaType::Int)));
    runQuery(m_db, QStringLiteral("INSERT INTO USER_MENU (USERNAME, MENUADI, ITEMS1, ITEMS2, ITEMS3, ITEMS4) "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
        values);
    return true;
}

void Kullanicilar::removePersonalMenu(qint64 indexNo)
{
    runQuery(m_db, QStringLiteral("DELETE FROM USER_MENU WHERE INDEXNO = ?"), {indexNo});
}

// ---------------------------------------------------------------------------

QStringList rightsListLines()
{
    QStringList lines;
    const QList<MenuEntry>& t = mainMenuTable();
    for (const MenuEntry& e : t) {
        if (e.level > 3 || !isGrantableCode(e.item))
            continue;
        const int blanks = e.level == 1 ? 3 : e.level == 2 ? 8 : 10;
        lines << e.item + QString(blanks, QLatin1Char(' ')) + plainCaption(e.caption);
    }
    return lines;
}

QString rightsLine(const QString& line, const QString& letters)
{
    // Columns 36 to 39 (1-based) hold G, D, S, E.
    QString out = line.left(35).leftJustified(35, QLatin1Char(' '));
    for (QChar c : {QChar(u'G'), QChar(u'D'), QChar(u'S'), QChar(u'E')})
        out += letters.contains(c) ? c : QChar(u' ');
    return out;
}

QList<PersonalMenuChoice> personalMenuChoices()
{
    QList<PersonalMenuChoice> choices;
    const QList<MenuEntry>& t = mainMenuTable();
    for (const MenuPosition& p : mainMenuPositions()) {
        const MenuEntry& e = t[p.row];
        if (e.level > 3)
            continue;
        choices.append({QString((e.level - 1) * 3, QLatin1Char(' ')) + plainCaption(e.caption), p.path});
    }
    return choices;
}

} // namespace darvo
