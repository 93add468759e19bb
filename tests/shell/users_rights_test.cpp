/*
 * Checks how a user's rights become menu items, stored rows and database privileges. The first
 * tests need no database: they hold the menu table to its rules for codes, paths and captions, on
 * which the rights and personal menus are built. The others work on a test firm through
 * Kullanicilar and then read the rights tables and the engine's system tables, so a privilege
 * counts only when the database itself reports it. The last group compares the declared rights map
 * with the real tables, triggers and procedures, so that a new one without a place in the map
 * fails here.
 */
#include "db/Connection.h"
#include "db/Errors.h"
#include "shell/Kullanicilar.h"
#include "core/MenuTable.h"
#include "core/PasswordHash.h"
#include "core/RightsTables.h"

#include "support/FirmTest.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace darvo;

namespace {

// Helpers that read and write the rights tables directly, so that a result does not rest on the
// class under test.
class UsersRightsTest : public darvo::test::FirmTest {
protected:
    void exec(const QString& sql)
    {
        QSqlQuery q(m_db);
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << q.lastError().text().toStdString();
    }
    int count(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(m_db);
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        // A count that cannot be read throws. Returning 0 would let the tests that expect no rows
        // pass for the wrong reason.
        if (!q.exec() || !q.next())
            throw DatabaseError(q.lastError());
        return q.value(0).toInt();
    }
    // Writes one right as a bare row, without the grants that writeRights() makes; enough for
    // tests that only look rights up.
    void grant(const QString& user, const QString& letter, const QString& code)
    {
        QSqlQuery q(m_db);
        q.prepare("INSERT INTO USER_RIGHT (USERNAME, HAK, YER) VALUES (?, ?, ?)");
        q.addBindValue(user);
        q.addBindValue(letter);
        q.addBindValue(code);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // Counts the rows the engine keeps about a grantee, role membership included, so 0 means that
    // nothing at all is left to that name.
    int privilegesOf(const QString& user)
    {
        return count("SELECT COUNT(*) FROM RDB$USER_PRIVILEGES WHERE RDB$USER = ?", {user});
    }
    // A table name cannot be bound as a parameter, so it is put into the text; the user's name is
    // bound.
    int rowsOf(const QString& table, const QString& user)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE USERNAME = ?").arg(table), {user});
    }
};

} // namespace

TEST(MenuTableTest, RightsCodesComeFromNamesFourToSixLong)
{
    // Names of four to six characters give their first four as the code: a011_1 gives a011 and
    // Muab1 gives Muab. N3 is too short, and a234____ with its eight characters too long. A right
    // can be granted only on a name that is itself exactly the code.
    const struct {
        const char* item;
        const char* code;
        bool grantable;
    } cases[] = {
        {"a011", "a011", true},   {"a011_1", "a011", false}, {"Muab1", "Muab", false},
        {"SYS1", "SYS1", true},   {"N3", "", false},         {"a234____", "", false},
        {"GiriMakbuzu1", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rightsCodeOf(c.item), QString::fromLatin1(c.code)) << c.item;
        EXPECT_EQ(isGrantableCode(c.item), c.grantable) << c.item;
    }
}

TEST(MenuTableTest, PathsFollowTheMenuOrderAndFindTheirItems)
{
    const QList<MenuEntry>& t = mainMenuTable();
    // Every name once, so rights codes and paths are unambiguous.
    QSet<QString> names;
    for (const MenuEntry& e : t) {
        EXPECT_FALSE(names.contains(e.item)) << e.item.toStdString();
        names.insert(e.item);
    }
    // Equal sizes say once more that no name was swallowed by the set.
    EXPECT_EQ(names.size(), t.size());

    // A path holds zero-based positions, one for each level: {0, 2, 1} is the first menu, its
    // third item and that item's second child.
    const struct {
        QList<int> path;
        const char* item;
    } cases[] = {
        {{0}, "A001"},         {{0, 0}, "a011"},   {{0, 1}, "a011_1"}, {{0, 2, 1}, "kMakbuzu1"},
        {{1, 2, 2, 0}, "StokFiListe1"}, {{11}, "SYS1"},  {{11, 13, 0}, "FirmaSeimi1"},
    };
    for (const auto& c : cases) {
        const int row = menuRowAt(c.path);
        ASSERT_GE(row, 0) << c.item;
        EXPECT_EQ(t[row].item, QString::fromLatin1(c.item));
        // The lookup by name must land on the same row as the lookup by path.
        EXPECT_EQ(menuRowOf(QString::fromLatin1(c.item)), row);
    }
    // The last top-level menu is number 11, so 12 is the first path without a row. A missing child
    // lower down gives -1 as well.
    EXPECT_EQ(menuRowAt({12}), -1) << "past the last top-level menu";
    EXPECT_EQ(menuRowAt({0, 99}), -1);
}

TEST(MenuTableTest, EachFamilysSpecialCodeListsOpenItsEditorWithTheListNumber)
{
    const QList<MenuEntry>& t = mainMenuTable();
    const struct {
        const char* first; // the first list's item; the others follow it as siblings
        const char* caption;
        const char* target;
        int lists;
    } families[] = {
        {"CarizelKod11", "Cari Özel Kod", "TF_Cari_OzelKod1", 4},
        {"StokzelKod11", "Stok Özel Kod", "TF_Stok_OzelKod", 4},
        {"PersonelzelKod1", "Personel Özel Kod", "TF_Personel_OzelKod", 4},
        {"BankazelKod1", "Banka Özel Kod", "TF_Banka_OzelKod", 1},
    };
    for (const auto& f : families) {
        const int first = menuRowOf(QString::fromLatin1(f.first));
        ASSERT_GE(first, 0) << f.first;
        // List numbers start at 1 and the items stand next to each other in the table, so list n
        // is n - 1 rows after the first.
        for (int n = 1; n <= f.lists; ++n) {
            const MenuEntry& e = t[first + n - 1];
            EXPECT_EQ(e.level, 3) << f.first << " " << n;
            EXPECT_EQ(e.kind, MenuKind::Open) << f.first << " " << n;
            EXPECT_EQ(e.target, QString::fromLatin1(f.target)) << f.first << " " << n;
            EXPECT_EQ(e.paramName, QStringLiteral("ListeNo")) << f.first << " " << n;
            // This is the number the editor is opened with; a wrong one would open a sibling's
            // list under this caption.
            EXPECT_EQ(e.number, n) << f.first;
            EXPECT_TRUE(e.caption.startsWith(QString::fromUtf8(f.caption))) << e.caption.toStdString();
            // The exact caption with its number is asked of the families with several lists; for
            // the single bank list the beginning is enough.
            if (f.lists > 1) {
                EXPECT_EQ(e.caption, QString::fromUtf8(f.caption) + QStringLiteral(" %1").arg(n));
            }
        }
        // As many openers as lists: no other menu item leads to the same editor.
        EXPECT_EQ(menuRowsOpening(QString::fromLatin1(f.target)).size(), f.lists) << f.target;
    }
}

TEST(MenuTableTest, RightsListShowsFourCharacterItemsIndentedByLevel)
{
    const QStringList lines = rightsListLines();
    EXPECT_EQ(lines.first(), "A001   1 Cari İşlem ");
    EXPECT_TRUE(lines.contains("a011        Cari Kart - Hesap Durum İnceleme"));
    // A third-level code under a grouping item keeps ten blanks.
    EXPECT_TRUE(lines.contains("a231          Alış Sipariş"));
    EXPECT_TRUE(lines.contains("a232          Satış Sipariş & Teklif"));
    // Guards the rule from the other side: names that are longer than their code must not slip in
    // as lines of their own.
    for (const QString& l : lines) {
        EXPECT_FALSE(l.startsWith("a011_1")) << "a sibling's code is not offered twice";
        EXPECT_FALSE(l.startsWith("Muab")) << "only four-character names are offered";
        EXPECT_FALSE(l.startsWith("DkmA"));
    }
    // Letters stand in columns 36 to 39, whatever the caption's length.
    const QString longLine = "a061        Çek/ Senet İşlemleri  (Ödeme/Tahsilat/Karşılıksız)";
    // This caption runs past the letters' column, so it is cut after 35 characters and the letters
    // still line up. G goes to the first place and E to the fourth, with two blanks between them
    // for D and S.
    EXPECT_EQ(rightsLine(longLine, "GE"), longLine.left(35) + "G  E");
    // A short line is filled up to 35 with blanks first; D and S then take the two middle places.
    EXPECT_EQ(rightsLine("a011", "DS"), QString("a011").leftJustified(35) + " DS ");
}

TEST(MenuTableTest, PersonalMenuChoicesCoverThreeLevelsIndented)
{
    const QList<PersonalMenuChoice> choices = personalMenuChoices();
    ASSERT_FALSE(choices.isEmpty());
    EXPECT_EQ(choices[0].text, "1 Cari İşlem ");
    // Three blanks stand for one level below the top, six for two levels.
    EXPECT_EQ(choices[1].text, "   Cari Kart - Hesap Durum İnceleme");
    EXPECT_EQ(choices[1].path, (QList<int>{0, 0}));
    // Without this the checks on third-level items would pass just as well if there were none.
    bool sawLevelThree = false;
    for (const PersonalMenuChoice& c : choices) {
        EXPECT_LE(c.path.size(), 3) << c.text.toStdString();
        if (c.path.size() == 3) {
            sawLevelThree = true;
            EXPECT_TRUE(c.text.startsWith("      ")) << c.text.toStdString();
        }
        // The personal menu goes three levels deep, so an item below that must not be offered.
        EXPECT_NE(c.text.trimmed(), "Stok Fiş Listesi") << "a fourth-level item";
    }
    EXPECT_TRUE(sawLevelThree);
}

// A right is the combination of user, code and letter; each case changes one part and expects the
// answer to follow.
TEST_F(UsersRightsTest, RightsAreCheckedPerUserLetterAndCode)
{
    grant("ALİ", "G", "a052");
    grant("ALİ", "E", "a052");
    grant("VELI", "S", "a052");
    // SYSDBA holds every right tried here without a stored row, in whatever case it is typed and
    // even for the code zzzz, which is granted nowhere. An unknown user holds none.
    const struct {
        const char* user;
        const char* code;
        char letter;
        bool held;
    } cases[] = {
        {"ALİ", "a052", 'G', true},   {"ALİ", "a052", 'E', true},   {"ALİ", "a052", 'S', false},
        {"ALİ", "a052", 'D', false},  {"ALİ", "a051", 'G', false},
        // Names are upper-cased the Turkish way, as the login does: "ali" is
        // ALİ, and ALI (dotless) is someone else.
        {"ali", "a052", 'G', true},   {"Ali", "a052", 'E', true},   {"ALI", "a052", 'G', false},
        {"VELI", "a052", 'S', true},  {"VELI", "a052", 'G', false}, {"SYSDBA", "a052", 'S', true},
        {"sysdba", "zzzz", 'E', true}, {"Sysdba", "a011", 'D', true}, {"NOBODY", "a052", 'G', false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(userHasRight(m_db, c.user, c.code, QChar(c.letter)), c.held)
            << c.user << " " << c.code << " " << c.letter;
    }
    // A name that tries to reach the statement finds only itself.
    EXPECT_FALSE(userHasRight(m_db, "ALI' OR '1'='1", "a052", QChar('S')));
    EXPECT_FALSE(userHasRight(m_db, "ALİ", "a052' OR 'x'='x", QChar('S')));
}

TEST_F(UsersRightsTest, ARightStoredTwiceStillShowsTheItem)
{
    // A database carried over from older years may hold the same row twice.
    exec("ALTER TABLE USER_RIGHT DROP CONSTRAINT PK_USER_RIGHT");
    grant("ALİ", "G", "a052");
    grant("ALİ", "G", "a052");
    grant("ALİ", "E", "a011");
    // G is the letter that shows a menu item. The E on a011 does not, so a011 is missing, and the
    // doubled row yields a052 once.
    EXPECT_EQ(visibleCodes(m_db, "ALİ"), QSet<QString>{"a052"});
    EXPECT_EQ(visibleCodes(m_db, "ali"), QSet<QString>{"a052"});
    EXPECT_TRUE(userHasRight(m_db, "ALİ", "a052", QChar('G')));
    EXPECT_TRUE(visibleCodes(m_db, "VELI").isEmpty());
}

TEST_F(UsersRightsTest, AddingAUserStoresAHashAndGrantsTheDatabaseToIt)
{
    Kullanicilar k(m_db);
    // Kept in Turkish upper case, as the login looks the name up: "ali" is ALİ.
    EXPECT_EQ(k.addUser("ali", "gizli"), QString());
    EXPECT_EQ(k.users(), QStringList{"ALİ"});
    QSqlQuery q(m_db);
    ASSERT_TRUE(q.exec("SELECT PASSWD FROM USER_PASSWORD WHERE USERNAME = 'ALİ'") && q.next());
    EXPECT_NE(q.value(0).toString(), "gizli") << "never the password itself";
    EXPECT_TRUE(verifyPassword("gizli", q.value(0).toString()));
    EXPECT_GT(privilegesOf("ALİ"), 0) << "the new user may use the firm's tables";
    // Through the work role, which holds the firm's tables.
    EXPECT_EQ(count("SELECT COUNT(*) FROM RDB$USER_PRIVILEGES WHERE RDB$USER = 'ALİ' AND "
                    "RDB$RELATION_NAME = 'DARVO_KULLANICI' AND RDB$PRIVILEGE = 'M'"),
              1);
    EXPECT_GT(count("SELECT COUNT(*) FROM RDB$USER_PRIVILEGES WHERE RDB$USER = 'DARVO_KULLANICI' AND "
                    "RDB$RELATION_NAME = 'CARI_BASLIK'"),
              0);

    // Adding the same name again is refused before anything is granted.
    const int before = privilegesOf("ALİ");
    EXPECT_EQ(k.addUser("Ali", "başka"), "ALİ Adlı Kullanıcı Zaten Tanımlı.");
    EXPECT_EQ(privilegesOf("ALİ"), before);

    // The Turkish upper case of "admin" is ADMİN with a dotted İ, not ADMIN. The reserved names
    // therefore have to be recognised apart from that rule, which is why several spellings are
    // tried.
    const struct {
        const char* name;
        const char* password;
        const char* refusal;
    } refused[] = {
        {"", "x", "Bir Kullanıcı Adı Yazmalısınız."},
        {"VELI", "", "Şifreyi Boş Geçemezsiniz."},
        {"sysdba", "x", "SYSDBA ve ADMIN özel bir kullanıcıdır ve eklenemez."},
        {"admin", "x", "SYSDBA ve ADMIN özel bir kullanıcıdır ve eklenemez."},
        {"Admin", "x", "SYSDBA ve ADMIN özel bir kullanıcıdır ve eklenemez."},
    };
    for (const auto& r : refused)
        EXPECT_EQ(k.addUser(QString::fromUtf8(r.name), QString::fromUtf8(r.password)), QString::fromUtf8(r.refusal));
    // None of the refused calls left a user behind.
    EXPECT_EQ(k.users(), QStringList{"ALİ"});
}

// Names go into GRANT and REVOKE as part of the statement text, since they cannot be bound there.
// The name rule therefore has to turn them down before a statement is built.
TEST_F(UsersRightsTest, HostileOrUnusableNamesNeverReachGrantOrRevoke)
{
    Kullanicilar k(m_db);
    // Quotes, blanks, semicolons, a leading digit and a name of nineteen letters: each breaks the
    // rule in its own way.
    const QStringList hostile{"x\"; DROP TABLE USERS; --", "A B", "1ALI", "ALI;", "ALİ'--",
                              "COKUZUNKULLANICIADI", "AL\"I"};
    for (const QString& name : hostile) {
        EXPECT_FALSE(Kullanicilar::validUserName(storedUserName(name))) << name.toStdString();
        // A refused name yields an empty list of statements, so a caller that skips the name check
        // still has nothing to run.
        EXPECT_TRUE(k.grantStatements(name).isEmpty()) << name.toStdString();
        EXPECT_TRUE(k.revokeStatements(name).isEmpty()) << name.toStdString();
        EXPECT_FALSE(k.addUser(name, "x").isEmpty()) << name.toStdString();
    }
    EXPECT_TRUE(k.users().isEmpty());
    // The first name carries a DROP TABLE; the table is still there.
    EXPECT_EQ(count("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'USERS'"), 1);

    // Digits and underscores are fine after the first letter, and lower case is fine because the
    // stored form is upper case.
    for (const char* ok : {"ALI", "ŞÜKRÜ_2", "Ayşe"})
        EXPECT_TRUE(Kullanicilar::validUserName(storedUserName(QString::fromUtf8(ok)))) << ok;
    // Turkish names are granted too, quoted as identifiers.
    const QStringList grants = k.grantStatements(QString::fromUtf8("ŞÜKRÜ"));
    ASSERT_FALSE(grants.isEmpty());
    // Inside double quotes the engine takes the name as it is written, so Turkish letters survive.
    EXPECT_TRUE(grants.last().endsWith(QString::fromUtf8(" TO \"ŞÜKRÜ\""))) << grants.last().toStdString();
    EXPECT_EQ(k.addUser(QString::fromUtf8("şükrü"), "x"), QString());
    EXPECT_GT(privilegesOf(QString::fromUtf8("ŞÜKRÜ")), 0);
}

// Two users get rights and menus side by side, so that a removal reaching too far shows up in the
// second one.
TEST_F(UsersRightsTest, RemovingAUserTakesItsRowsAndPrivilegesAway)
{
    Kullanicilar k(m_db);
    ASSERT_EQ(k.addUser("ALI", "x"), QString());
    ASSERT_EQ(k.addUser("VELI", "y"), QString());
    k.writeRights("ALI", {"a011", "a052"}, "GE");
    k.writeRights("VELI", {"a011"}, "G");
    ASSERT_TRUE(k.addPersonalMenu("ALI", {0, 0}));
    ASSERT_TRUE(k.addPersonalMenu("VELI", {0, 0}));

    EXPECT_EQ(k.removeUser("ALI"), QString());
    EXPECT_EQ(k.users(), QStringList{"VELI"});
    EXPECT_EQ(rowsOf("USER_RIGHT", "ALI"), 0);
    EXPECT_EQ(rowsOf("USER_MENU", "ALI"), 0) << "no personal menu waits for a later user of that name";
    // The role membership from addUser() and the table privileges from writeRights() must both be
    // gone, or a later user of the same name would inherit them.
    EXPECT_EQ(privilegesOf("ALI"), 0);
    // The other user keeps everything.
    EXPECT_EQ(rowsOf("USER_RIGHT", "VELI"), 1);
    EXPECT_EQ(rowsOf("USER_MENU", "VELI"), 1);
    EXPECT_GT(privilegesOf("VELI"), 0);

    // The reserved accounts are refused whether or not a row exists for them; "admin" is tried for
    // the Turkish dotted İ as well.
    for (const char* special : {"SYSDBA", "ADMIN", "admin"})
        EXPECT_EQ(k.removeUser(special), "SYSDBA ve ADMIN özel bir kullanıcıdır ve kaldıramazsınız.") << special;
}

TEST_F(UsersRightsTest, PasswordChangesStoreANewHash)
{
    Kullanicilar k(m_db);
    ASSERT_EQ(k.addUser("ali", "eski"), QString());
    EXPECT_EQ(k.changePassword("ALİ", ""), "Şifresi Boş Olamaz");
    // The user was added as "ali" and is now called "Ali"; both become ALİ, so the same row is
    // changed.
    EXPECT_EQ(k.changePassword("Ali", "yeni"), QString());
    QSqlQuery q(m_db);
    ASSERT_TRUE(q.exec("SELECT PASSWD FROM USER_PASSWORD WHERE USERNAME = 'ALİ'") && q.next());
    EXPECT_TRUE(verifyPassword("yeni", q.value(0).toString()));
    // The old password must fail, or the change would merely have added a second way in.
    EXPECT_FALSE(verifyPassword("eski", q.value(0).toString()));
}

TEST_F(UsersRightsTest, WritingRightsReplacesTheTickedCodesOnly)
{
    Kullanicilar k(m_db);
    grant("ALI", "S", "a052");
    grant("ALI", "D", "a051");
    // Given as "EG" and read back as "GE": the letters come back in a fixed order, not in the one
    // they were written in.
    k.writeRights("ALI", {"a052"}, "EG");
    QHash<QString, QString> held = k.rights("ALI");
    EXPECT_EQ(held.value("a052"), "GE") << "the S row of the code is gone";
    EXPECT_EQ(held.value("a051"), "D") << "codes not ticked keep their rows";

    // A ticked code without letters loses every right of it.
    k.writeRights("ALI", {"a052", "a011"}, "");
    held = k.rights("ALI");
    EXPECT_FALSE(held.contains("a052"));
    EXPECT_FALSE(held.contains("a011"));
    // What remains is the D on a051.
    EXPECT_EQ(rowsOf("USER_RIGHT", "ALI"), 1);
}

// Every table of the firm is one rights code's, common, a ledger or the
// users': none is left to no one, and none a user may write is also one
// only the triggers write.
TEST_F(UsersRightsTest, TheRightsMapClassifiesEveryTableOnce)
{
    QSet<QString> tables;
    // The firm's own tables: system tables carry a flag other than 0, and views have a stored
    // definition, so both drop out.
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                                "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL"));
    while (q.next())
        tables.insert(q.value(0).toString());
    // A query that found next to nothing would let the loops below pass without checking anything.
    ASSERT_GT(tables.size(), 150);

    // A user holding every letter of every code; the privileges worked out for it are the full
    // reach of the rights map.
    QHash<QString, QString> everything;
    for (const QString& code : RightsTables::codes()) {
        EXPECT_TRUE(isGrantableCode(code) && menuRowOf(code) >= 0) << code.toStdString() << " is no rights code";
        everything.insert(code, QStringLiteral("GEDS"));
    }
    QSet<QString> ofCodes;
    const RightsTables::Privileges all = RightsTables::privilegesFor(everything);
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        // The map keeps tables and procedures together and marks the latter with a prefix of ten
        // characters, which mid(10) takes off.
        if (it.key().startsWith(QLatin1String("PROCEDURE ")))
            EXPECT_EQ(count("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = ?", {it.key().mid(10)}), 1)
                << it.key().toStdString();
        else
            ofCodes.insert(it.key());
    }
    // Held in variables because the sets below are built from a begin and an end that must belong
    // to the same list.
    const QStringList commonList = RightsTables::commonTables();
    const QStringList ledgerList = RightsTables::ledgerTables();
    const QSet<QString> common(commonList.cbegin(), commonList.cend());
    const QSet<QString> ledger(ledgerList.cbegin(), ledgerList.cend());
    // The administrator's, whose privileges schema/0990 sets.
    const QSet<QString> users{"USERS", "USER_PASSWORD", "USER_RIGHT", "USER_MENU", "USER_LOGIN_FAILURE", "SCHEMA_HISTORY"};

    // Catches a misspelt or dropped table in the map, which would otherwise surface only when the
    // grant is run.
    for (const QString& t : (ofCodes | common | ledger))
        EXPECT_TRUE(tables.contains(t)) << t.toStdString() << " is declared but is no table";
    // Tables that users may change in part: some of their columns are totals kept by the triggers.
    // Each named column must exist in the table.
    for (const QString& t : RightsTables::tablesWithLedgerColumns()) {
        EXPECT_TRUE(ofCodes.contains(t)) << t.toStdString() << " keeps totals but is no code's card";
        for (const QString& column : RightsTables::ledgerColumns(t))
            EXPECT_EQ(count("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? AND RDB$FIELD_NAME = ?",
                            {t, column}),
                      1)
                << t.toStdString() << "." << column.toStdString();
    }
    for (const QString& t : tables) {
        // A code's table and a common one count as one class here, since users may write both. A
        // sum of 0 is a table nobody was given, and 2 is one that users could write although it is
        // kept by triggers or by the administrator.
        const int classes = int(ofCodes.contains(t) || common.contains(t)) + int(ledger.contains(t)) + int(users.contains(t));
        EXPECT_EQ(classes, 1) << t.toStdString();
        // The overlap that the sum above cannot see.
        EXPECT_FALSE(ofCodes.contains(t) && common.contains(t)) << t.toStdString() << " is a code's and common";
    }
}

// The movements, totals and number series are written by the triggers and
// procedures alone: each holds the privileges on what it depends on, and no
// user (here one holding every right) and no role holds a write on them.
TEST_F(UsersRightsTest, OnlyTheTriggersAndProceduresWriteTheLedgers)
{
    Kullanicilar k(m_db);
    // The strongest user there can be without being the administrator: every code with every
    // letter. If this one cannot write a ledger, no combination of rights can.
    ASSERT_EQ(k.addUser("HEPSI", "x"), QString());
    k.writeRights("HEPSI", RightsTables::codes(), RightsLetters);
    const QStringList ledgers = RightsTables::ledgerTables();
    // Insert, update and delete on any table, with the administrator left out; the ledgers are
    // picked from the result below.
    QSqlQuery q = runQuery(m_db, QStringLiteral(
        "SELECT DISTINCT TRIM(P.RDB$USER), P.RDB$USER_TYPE, TRIM(P.RDB$RELATION_NAME) FROM RDB$USER_PRIVILEGES P "
        "WHERE P.RDB$PRIVILEGE IN ('I', 'U', 'D') AND P.RDB$USER <> 'SYSDBA'"));
    QMap<QString, QStringList> writers; // ledger -> the objects that write it
    while (q.next()) {
        const QString table = q.value(2).toString();
        if (!ledgers.contains(table))
            continue;
        const int type = q.value(1).toInt();
        // The types of a user and of a role are not among these, so a grant to either fails and
        // names the grantee.
        EXPECT_TRUE(type == 1 || type == 2 || type == 5 || type == 15)
            << q.value(0).toString().toStdString() << " (type " << type << ") writes " << table.toStdString();
        writers[table] << q.value(0).toString();
    }
    // Each PSQL object holds every table it depends on.
    QSqlQuery d = runQuery(m_db, QStringLiteral(
        "SELECT DISTINCT TRIM(D.RDB$DEPENDENT_NAME), TRIM(D.RDB$DEPENDED_ON_NAME) FROM RDB$DEPENDENCIES D "
        "JOIN RDB$TRIGGERS T ON T.RDB$TRIGGER_NAME = D.RDB$DEPENDENT_NAME AND COALESCE(T.RDB$SYSTEM_FLAG, 0) = 0 "
        "WHERE D.RDB$DEPENDENT_TYPE = 2 AND D.RDB$DEPENDED_ON_TYPE = 0 "
        "AND NOT EXISTS (SELECT 1 FROM RDB$CHECK_CONSTRAINTS C WHERE C.RDB$TRIGGER_NAME = D.RDB$DEPENDENT_NAME)"));
    // Counts the pairs really compared, so that an empty result cannot pass as success.
    int checked = 0;
    while (d.next()) {
        const QString table = d.value(1).toString();
        if (!ledgers.contains(table))
            continue;
        ++checked;
        // A trigger without the privilege would fail when a user's entry fires it, because the
        // user has no right to write there either.
        EXPECT_TRUE(writers.value(table).contains(d.value(0).toString()))
            << d.value(0).toString().toStdString() << " posts to " << table.toStdString() << " without the privilege";
    }
    EXPECT_GT(checked, 30);
    // A ledger that nobody may write would stay empty for good. BELGE_TABLOLARI is the one table
    // excused from having a writer.
    for (const QString& table : ledgers)
        EXPECT_FALSE(writers.value(table).isEmpty() && table != QLatin1String("BELGE_TABLOLARI")) << table.toStdString();
}

// A procedure the program's windows call runs for every user or for the
// holders of a right: one left to neither would be refused to everyone but
// the administrator. (The year-end is the administrator's.)
TEST_F(UsersRightsTest, EveryProcedureTheWindowsCallIsCommonOrARightsOwn)
{
    // The whole source text in one string, against which each procedure name is searched.
    QString source;
    QDirIterator files(QStringLiteral(DARVO_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile f(path);
        // The year-end sources are skipped because their procedures are run by the administrator,
        // who needs no grant.
        if (!path.contains(QStringLiteral("/src/yearend/")) && f.open(QIODevice::ReadOnly))
            source += QString::fromUtf8(f.readAll());
    }
    QHash<QString, QString> everything;
    for (const QString& code : RightsTables::codes())
        everything.insert(code, QStringLiteral("GEDS"));
    const RightsTables::Privileges all = RightsTables::privilegesFor(everything);
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES "
                                                "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    int called = 0;
    while (q.next()) {
        const QString name = q.value(0).toString();
        // Either way will do: open to everyone through the common list, or opened by at least one
        // rights code.
        const bool declared = RightsTables::commonProcedures().contains(name) || all.contains(QStringLiteral("PROCEDURE ") + name);
        // Matches whole words, and an underscore counts as part of a word, so a name is not found
        // inside a longer one. A mention in a comment counts as a call, which errs on the strict
        // side.
        if (source.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(name)))) {
            ++called;
            EXPECT_TRUE(declared) << name.toStdString() << " is called by the windows but runs for no user";
        }
    }
    // Fails if the source directory was not found or read, when no procedure would appear to be
    // called.
    EXPECT_GT(called, 20);
    // The other direction: each name on the common list must be a real procedure.
    for (const QString& name : RightsTables::commonProcedures())
        EXPECT_EQ(count("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = ?", {name}), 1) << name.toStdString();
}

// The users window turns a user's rights into his privileges and back, in
// the transaction that writes the rights; the work role writes the common
// tables and no ledger.
TEST_F(UsersRightsTest, WritingRightsGrantsTheirTablesAndRevokesWhatTheyNoLongerGive)
{
    Kullanicilar k(m_db);
    ASSERT_EQ(k.addUser("ALI", "x"), QString());
    // The privileges on a table or procedure (not the sequence of a name).
    const auto privileges = [&](const QString& grantee, const QString& table) {
        QString letters;
        QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT DISTINCT RDB$PRIVILEGE FROM RDB$USER_PRIVILEGES "
                                                    "WHERE RDB$USER = ? AND RDB$RELATION_NAME = ? "
                                                    "AND RDB$OBJECT_TYPE IN (0, 5) ORDER BY 1"),
                               {grantee, table});
        while (q.next())
            letters += q.value(0).toString().trimmed();
        return letters;
    };
    EXPECT_EQ(privileges("ALI", "FATURA"), "") << "a new user has no rights";

    // G becomes SELECT and E becomes INSERT, so "GE" is read back as "IS".
    k.writeRights("ALI", {"a052", "a011"}, "GE");
    EXPECT_EQ(privileges("ALI", "FATURA"), "IS");
    EXPECT_EQ(privileges("ALI", "FATURA_HAREKET"), "IS");
    EXPECT_EQ(privileges("ALI", "CARI_BASLIK"), "IS");
    // The card's change right updates its columns, not the totals its
    // movements keep.
    const auto columnsUpdated = [&](const QString& table) {
        return count("SELECT COUNT(*) FROM RDB$USER_PRIVILEGES WHERE RDB$USER = 'ALI' AND RDB$RELATION_NAME = ? "
                     "AND RDB$PRIVILEGE = 'U' AND RDB$FIELD_NAME IS NOT NULL", {table});
    };
    k.writeRights("ALI", {"a011"}, "GED");
    EXPECT_GT(columnsUpdated("CARI_BASLIK"), 10);
    // An update right on the whole table would include the totals, so it must be missing along
    // with the rights on BAKIYE and TOPLAMBORC themselves.
    EXPECT_EQ(count("SELECT COUNT(*) FROM RDB$USER_PRIVILEGES WHERE RDB$USER = 'ALI' AND RDB$RELATION_NAME = 'CARI_BASLIK' "
                    "AND RDB$PRIVILEGE = 'U' AND (RDB$FIELD_NAME IS NULL OR RDB$FIELD_NAME IN ('BAKIYE', 'TOPLAMBORC'))"),
              0);
    // Taking D away must revoke the column rights one and all, not just the row in USER_RIGHT.
    k.writeRights("ALI", {"a011"}, "GE");
    EXPECT_EQ(columnsUpdated("CARI_BASLIK"), 0);
    // D gives UPDATE and S gives DELETE, so "DS" reads "DU". The S in that result's place would
    // mean SELECT, which this code no longer gives.
    k.writeRights("ALI", {"a052"}, "DS");
    EXPECT_EQ(privileges("ALI", "FATURA"), "DU") << "no longer E nor G";
    EXPECT_EQ(privileges("ALI", "CARI_BASLIK"), "IS") << "a code not written keeps its privileges";
    // A table two of his codes open keeps what either gives.
    k.writeRights("ALI", {"a043"}, "E");
    k.writeRights("ALI", {"a052"}, "");
    EXPECT_EQ(privileges("ALI", "FATURA"), "I");
    EXPECT_EQ(privileges("ALI", "FATURA_HAREKET"), "I");

    // The role's side: it may write a common table, may just read the customer card and the
    // ledgers, and gets nothing on the two tables that hold passwords.
    EXPECT_EQ(privileges("DARVO_KULLANICI", "MUKELLEF_TIPLERI"), "DISU");
    EXPECT_EQ(privileges("DARVO_KULLANICI", "CARI_BASLIK"), "S");
    for (const QString& t : RightsTables::ledgerTables())
        EXPECT_EQ(privileges("DARVO_KULLANICI", t), "S") << t.toStdString();
    EXPECT_EQ(privileges("DARVO_KULLANICI", "USER_PASSWORD"), "");
    EXPECT_EQ(privileges("DARVO_KULLANICI", "EFATURA_ENTEGRATOR_SIFRE"), "");
    // X is the right to run a procedure: this one is common, while the posting procedure further
    // down is not given to the role.
    EXPECT_EQ(privileges("DARVO_KULLANICI", "BELGE_SERISI_KILITLE"), "X");
    EXPECT_EQ(privileges("DARVO_KULLANICI", "CARI_HAREKET_YAZ"), "") << "the triggers' alone";
    EXPECT_EQ(privileges("CARI_HAREKET_YAZ", "CARI_HAREKET"), "DIRSU") << "the procedure posts for them";
}

// Entries are stored as paths, and the captions are looked up in the menu table when they are
// added.
TEST_F(UsersRightsTest, PersonalMenuRowsKeepTheirPathsAndOrder)
{
    Kullanicilar k(m_db);
    EXPECT_TRUE(k.addPersonalMenu("ALİ", {4}));
    EXPECT_TRUE(k.addPersonalMenu("ALİ", {0, 2, 0}));
    // Another spelling of the same user; the three entries must come back as one list.
    EXPECT_TRUE(k.addPersonalMenu("ali", {4, 1}));
    // A path that leads to no menu item is refused, and so is an empty one.
    EXPECT_FALSE(k.addPersonalMenu("ALİ", {40}));
    EXPECT_FALSE(k.addPersonalMenu("ALİ", {}));

    const QList<PersonalMenuRow> rows = personalMenuRows(m_db, "Ali");
    // Must stop the test when it fails, since rows[0] to rows[2] are read below.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].path, QList<int>{4});
    EXPECT_EQ(rows[0].caption, "5  Fatura");
    EXPECT_EQ(count("SELECT COUNT(*) FROM USER_MENU WHERE ITEMS2 IS NULL AND ITEMS1 = 4"), 1)
        << "a top-level entry writes only ITEMS1";
    EXPECT_EQ(rows[1].path, (QList<int>{0, 2, 0}));
    // A caption longer than the column is kept cut.
    EXPECT_EQ(rows[1].caption.size(), 50);
    EXPECT_TRUE(rows[1].caption.startsWith("Tahsilat Fişi (Nakit"));
    EXPECT_EQ(rows[2].caption, "Satış Faturası");

    // Removes by the row's own number, not by its place in the list, so the entries around it keep
    // theirs.
    k.removePersonalMenu(rows[1].indexNo);
    EXPECT_EQ(personalMenuRows(m_db, "ALİ").size(), 2);
}
