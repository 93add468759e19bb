// The main machine's setup of its server: the program's own database user
// and the default SYSDBA password, with a scripted server and scripted
// answers. What the settings keep is read from their file.

#include "core/ServerPassword.h"
#include "core/Settings.h"
#include "db/Errors.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

using namespace darvo;

namespace {

// Exercises the setup of a server's accounts against an in-memory map of users and passwords. The
// two table tests give each row a fresh settings directory, put the map and the settings into the
// row's starting state, run one setup call with callbacks that return prepared answers, and then
// compare the map, the settings and the returned messages with the row. The registry file is also
// read as plain text, so a password left under any key would be found. The remaining tests check
// the cases where setup must do nothing and the form of the generated passwords.
const QString defaultPassword = QString::fromLatin1(Settings::DefaultServerPassword);
const QString sysdba = QStringLiteral("SYSDBA");
const QString programUser = QString::fromLatin1(ProgramUserName);

// Stands in for the server. Each changing method first checks the SYSDBA password it is given and
// throws DatabaseError before touching the map, so a failed call leaves the accounts as they were.
class ScriptedAccount : public ServerAccount {
public:
    // The contains() test comes first because operator[] on a non-const QHash inserts a missing
    // key. Without it, asking about an unknown user would create that user with an empty password.
    bool accepts(const QString& user, const QString& p) override { return users.contains(user) && users[user] == p; }
    void changePassword(const QString& current, const QString& next) override
    {
        // With refuseChange set, even the right current password fails, which separates a refusal
        // by the server from a wrong password.
        if (refuseChange || !accepts(sysdba, current))
            throw DatabaseError(QStringLiteral("reddedildi"));
        users[sysdba] = next;
    }
    void setProgramUserPassword(const QString& sysdbaPassword, const QString& password) override
    {
        if (!accepts(sysdba, sysdbaPassword))
            throw DatabaseError(QStringLiteral("SYSDBA reddedildi"));
        // Creates the account or overwrites its password; the program user's former password is
        // not needed.
        users[programUser] = password;
    }
    void removeFormerProgramUser(const QString& sysdbaPassword) override
    {
        if (!accepts(sysdba, sysdbaPassword))
            throw DatabaseError(QStringLiteral("SYSDBA reddedildi"));
        // Removing a name that is not in the map does nothing, so this may be called repeatedly.
        users.remove(QString::fromLatin1(FormerProgramUserName));
    }
    // The account of earlier versions, which could do anything in a firm.
    QHash<QString, QString> users{{sysdba, defaultPassword}, {QString::fromLatin1(FormerProgramUserName), "eski"}};
    // Read only by changePassword; the two program user methods ignore it.
    bool refuseChange = false;
};

// A file that cannot be opened reads as empty text, so a registry file that was never written
// counts as holding no password.
QString fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TEST(ServerPassword, AMainMachineIsOfferedTheChangeWhileItsServerTakesTheDefault)
{
    struct Case {
        const char* what;
        InstallType type;
        bool embedded;
        QString serverHas;             // what the server's SYSDBA has now
        // nullopt stands for a cancelled question and an empty string for a blank answer; both
        // must leave the server's password alone.
        std::optional<QString> answer; // the administrator's answer
        bool refuseChange;
        bool offered;
        QString serverAfter;
        bool warnsAfter; // the firm window's warning
        QString told;    // part of the message; empty: none
    };
    // The terminal and embedded rows have the default password on the server and an answer ready,
    // so only the install type or the embedded flag can be what stops the offer.
    const Case cases[] = {
        {"changed", InstallType::MainMachine, false, defaultPassword, QStringLiteral("yeni'sifre"), false, true,
         QStringLiteral("yeni'sifre"), false, QStringLiteral("değiştirildi")},
        {"kept by cancelling", InstallType::MainMachine, false, defaultPassword, std::nullopt, false, true,
         defaultPassword, true, {}},
        {"kept by an empty answer", InstallType::MainMachine, false, defaultPassword, QString(), false, true,
         defaultPassword, true, {}},
        {"the server refuses the change", InstallType::MainMachine, false, defaultPassword, QStringLiteral("yeni"),
         true, true, defaultPassword, true, QStringLiteral("değiştirilemedi")},
        {"already changed on the server", InstallType::MainMachine, false, QStringLiteral("başka"),
         QStringLiteral("yeni"), false, false, QStringLiteral("başka"), false, {}},
        {"a terminal is never offered", InstallType::Terminal, false, defaultPassword, QStringLiteral("yeni"), false,
         false, defaultPassword, false, {}},
        {"embedded use has no server", InstallType::MainMachine, true, defaultPassword, QStringLiteral("yeni"), false,
         false, defaultPassword, false, {}},
    };
    for (const Case& c : cases) {
        // Declared before the settings, so the directory is removed only after they are destroyed.
        // A new one for each row keeps stored values from reaching the next row.
        QTemporaryDir dir;
        Settings settings(dir.path());
        settings.setServerName(QStringLiteral("sunucu1:"));
        ScriptedAccount account;
        account.users[sysdba] = c.serverHas;
        account.refuseChange = c.refuseChange;
        int asked = 0;
        const ServerPasswordOffer offer = offerServerPasswordChange(settings, c.type, c.embedded, account, [&] {
            ++asked;
            return c.answer;
        });
        EXPECT_EQ(offer.offered, c.offered) << c.what;
        EXPECT_EQ(asked, c.offered ? 1 : 0) << c.what;
        EXPECT_EQ(account.users[sysdba], c.serverAfter) << c.what;
        // The expected flag is derived from the row: default to "yeni'sifre" means changed, while
        // a refused change has the default on both sides and means not changed.
        EXPECT_EQ(offer.changed, c.serverAfter != c.serverHas) << c.what;
        // The warning is given only the settings, not the account, so what it says depends on what
        // the offer call left there.
        EXPECT_EQ(defaultServerPasswordWarning(settings).contains(QStringLiteral("varsayılan SYSDBA")), c.warnsAfter)
            << c.what;
        if (c.told.isEmpty())
            EXPECT_TRUE(offer.message.isEmpty()) << c.what << ": " << offer.message.toStdString();
        else
            EXPECT_TRUE(offer.message.contains(c.told)) << c.what << ": " << offer.message.toStdString();
        // The password is neither shown nor kept.
        if (c.answer && !c.answer->isEmpty()) {
            // The guard above skips empty answers because contains() finds an empty string in any
            // text.
            EXPECT_FALSE(offer.message.contains(*c.answer)) << c.what;
            EXPECT_FALSE(fileText(settings.registryFile()).contains(*c.answer)) << c.what;
        }
    }
}

// The setup of the program user on a main machine: SYSDBA's password asked
// only when the server takes neither the default nor the one an earlier
// version kept; the account earlier versions connected every user as
// removed from the server; the login account's password kept, SYSDBA's
// never.
TEST(ServerPassword, AMainMachineSetsUpTheProgramUser)
{
    struct Case {
        const char* what;
        QString serverSysdba;
        std::optional<QString> keptSysdba;  // an earlier version's "ServerPassword"
        QString keptProgramUser;            // in the settings before
        QString programUserOnServer;        // empty: none yet
        std::optional<QString> answer;      // to the SYSDBA question
        int questions;
        bool setUp;       // a new password made, the former account removed
        QString told;     // part of the message; empty: none
    };
    const QString changed = QStringLiteral("degismis'sifre");
    // In "no answer" the settings keep the default but the server has another password, so neither
    // known password works and the question is asked once. In "a password the server no longer
    // takes" the settings hold "eski" and the server "başka", so a new password must replace both.
    // In "set up before" both hold "bilinen", so nothing is asked or made, and the former account
    // stays.
    const Case cases[] = {
        {"the first setup", defaultPassword, std::nullopt, {}, {}, std::nullopt, 0, true, {}},
        {"an earlier version kept SYSDBA's password", changed, changed, {}, {}, std::nullopt, 0, true, {}},
        {"SYSDBA's password asked", changed, std::nullopt, {}, {}, changed, 1, true, {}},
        {"a wrong answer", changed, std::nullopt, {}, {}, QStringLiteral("tahmin"), 1, false,
         QStringLiteral("kurulamadı")},
        {"no answer", changed, defaultPassword, {}, {}, std::nullopt, 1, false, QStringLiteral("kurulmadı")},
        {"a password the server no longer takes", changed, std::nullopt, QStringLiteral("eski"),
         QStringLiteral("başka"), changed, 1, true, {}},
        {"set up before", changed, changed, QStringLiteral("bilinen"), QStringLiteral("bilinen"), std::nullopt, 0,
         false, {}},
    };
    for (const Case& c : cases) {
        QTemporaryDir config;
        QTemporaryDir data;
        for (const char* file : {"SYS_DARVO.gdb", "2024/ACME.GDB", "2025/ACME.GDB", "2025/BETA.fdb", "2025/not.txt"}) {
            const QString path = data.path() + u'/' + QString::fromLatin1(file);
            // Opening a file for writing does not create its parent directories, so "2024" and
            // "2025" must exist first.
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile(path).open(QIODevice::WriteOnly);
        }
        Settings settings(config.path());
        settings.setServerName(QStringLiteral("localhost:"));
        settings.setServerDirectory(data.path());
        settings.setGdbDirectory(QStringLiteral("/srv/darvo/"));
        // Written under the raw key, and only when the row has a value, because the check on
        // "ServerPassword" further down depends on the key being absent otherwise.
        if (c.keptSysdba)
            settings.regWriteString(QString::fromLatin1(Settings::ProgramKey), QStringLiteral("ServerPassword"),
                                    *c.keptSysdba);
        if (!c.keptProgramUser.isEmpty())
            settings.setProgramUserPassword(c.keptProgramUser);
        ScriptedAccount account;
        account.users[sysdba] = c.serverSysdba;
        if (!c.programUserOnServer.isEmpty())
            account.users[programUser] = c.programUserOnServer;

        int questions = 0;
        // The first callback counts its calls and gives the row's answer; the second gives no
        // answer in any row.
        const QStringList told = setUpMainMachineServer(
            settings, InstallType::MainMachine, false, account,
            [&] {
                ++questions;
                return c.answer;
            },
            [] { return std::optional<QString>(); });
        EXPECT_EQ(questions, c.questions) << c.what;
        // value() does not insert a missing user, and its null result compares equal to the empty
        // string that a row uses for no account.
        const QString made = account.users.value(programUser);
        const QString registry = fileText(settings.registryFile());
        if (c.setUp) {
            EXPECT_EQ(made.size(), 32) << c.what;
            EXPECT_NE(made, c.programUserOnServer) << c.what;
            // Server and settings must end with the same new password, or the program could not
            // log in with what it kept.
            EXPECT_EQ(settings.programUserPassword(), made) << c.what;
            EXPECT_FALSE(account.users.contains(QString::fromLatin1(FormerProgramUserName))) << c.what;
        } else {
            EXPECT_EQ(made, c.programUserOnServer) << c.what;
            EXPECT_EQ(settings.programUserPassword(), c.keptProgramUser) << c.what;
            EXPECT_TRUE(account.users.contains(QString::fromLatin1(FormerProgramUserName))) << c.what;
        }
        // SYSDBA's password leaves the settings once the program user works.
        const bool works = !settings.programUserPassword().isEmpty();
        // For "set up before" a program user password is kept, so the old entry must be gone. For
        // "no answer" there is none, so the kept entry must still be there.
        EXPECT_EQ(registry.contains(QStringLiteral("ServerPassword")), !works && c.keptSysdba.has_value()) << c.what;
        if (works) {
            EXPECT_FALSE(registry.contains(c.serverSysdba)) << c.what;
        }
        if (c.answer && !c.answer->isEmpty()) {
            EXPECT_FALSE(registry.contains(*c.answer)) << c.what;
        }
        if (c.told.isEmpty()) {
            EXPECT_EQ(told, QStringList()) << c.what;
        } else {
            // ASSERT rather than EXPECT, because told[0] on an empty list would be out of range. A
            // failure here ends the whole test, including the later rows.
            ASSERT_EQ(told.size(), 1) << c.what;
            EXPECT_TRUE(told[0].contains(c.told)) << c.what << ": " << told[0].toStdString();
        }
        for (const QString& text : told)
            EXPECT_FALSE(!made.isEmpty() && text.contains(made)) << c.what;
        // Masks out the owner's bits, so the check is that neither group nor others can read or
        // write the file. It applies to rows where setup fails too.
        EXPECT_EQ(QFile::permissions(settings.registryFile())
                      & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                         | QFileDevice::WriteOther),
                  QFileDevice::Permissions())
            << c.what;
    }
}

TEST(ServerPassword, NothingIsSetUpOnATerminalOrWithoutAServer)
{
    // Each pair has one reason to do nothing, and an unknown install type is treated like a
    // terminal. The account still accepts the default password, so a refusal by the server cannot
    // explain the result.
    for (const auto& [type, embedded] : {std::pair{InstallType::Terminal, false}, std::pair{InstallType::Unknown, false},
                                         std::pair{InstallType::MainMachine, true}}) {
        QTemporaryDir config;
        Settings settings(config.path());
        ScriptedAccount account;
        int questions = 0;
        // Passed for both callbacks, so a count of zero shows that neither question was asked.
        const auto ask = [&] {
            ++questions;
            return std::optional<QString>(QStringLiteral("x"));
        };
        EXPECT_EQ(setUpMainMachineServer(settings, type, embedded, account, ask, ask), QStringList());
        EXPECT_EQ(questions, 0);
        EXPECT_FALSE(account.users.contains(programUser));
        EXPECT_TRUE(settings.programUserPassword().isEmpty());
    }
}

TEST(ServerPassword, ProgramUserPasswordsAreLongAndRandom)
{
    const QString a = newProgramUserPassword();
    const QString b = newProgramUserPassword();
    EXPECT_EQ(a.size(), 32);
    EXPECT_NE(a, b);
    // isLetterOrNumber() alone would accept letters such as "ş"; the limit of 128 narrows the set
    // to A-Z, a-z and 0-9, which leaves out quotes and spaces.
    for (const QChar ch : a)
        EXPECT_TRUE(ch.isLetterOrNumber() && ch.unicode() < 128) << a.toStdString();
}
