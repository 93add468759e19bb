// The default server password flagged where something can be done about it,
// with a scripted server account and scripted answers.

#include "core/ServerPassword.h"
#include "core/Settings.h"
#include "db/Errors.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

using namespace darvo;

namespace {

class ScriptedAccount : public ServerAccount {
public:
    bool accepts(const QString& p) override { return p == password; }
    void changePassword(const QString& current, const QString& next) override
    {
        if (refuseChange || current != password)
            throw DatabaseError(QStringLiteral("reddedildi"));
        password = next;
    }
    QString password = QString::fromLatin1(Settings::DefaultServerPassword);
    bool refuseChange = false;
};

} // namespace

TEST(ServerPassword, AMainMachineIsOfferedTheChangeWhileItsServerTakesTheDefault)
{
    const QString defaultPassword = QString::fromLatin1(Settings::DefaultServerPassword);
    struct Case {
        const char* what;
        InstallType type;
        bool embedded;
        QString serverHas;               // what the server's SYSDBA has now
        QString settingsHave;            // empty: nothing stored
        std::optional<QString> answer;   // the administrator's answer
        bool refuseChange;
        bool offered;
        QString serverAfter;
        QString settingsAfter;
        QString told; // part of the message; empty: none
    };
    const Case cases[] = {
        {"changed", InstallType::MainMachine, false, defaultPassword, {}, QStringLiteral("yeni'şifre"), false, true,
         QStringLiteral("yeni'şifre"), QStringLiteral("yeni'şifre"), QStringLiteral("değiştirildi")},
        {"kept by cancelling", InstallType::MainMachine, false, defaultPassword, {}, std::nullopt, false, true,
         defaultPassword, defaultPassword, {}},
        {"kept by an empty answer", InstallType::MainMachine, false, defaultPassword, {}, QString(), false, true,
         defaultPassword, defaultPassword, {}},
        {"the server refuses the change", InstallType::MainMachine, false, defaultPassword, {},
         QStringLiteral("yeni"), true, true, defaultPassword, defaultPassword, QStringLiteral("değiştirilemedi")},
        {"already changed on the server", InstallType::MainMachine, false, QStringLiteral("başka"), {},
         QStringLiteral("yeni"), false, false, QStringLiteral("başka"), defaultPassword, {}},
        {"already changed here", InstallType::MainMachine, false, defaultPassword, QStringLiteral("bizim"),
         QStringLiteral("yeni"), false, false, defaultPassword, QStringLiteral("bizim"), {}},
        {"a terminal is never offered", InstallType::Terminal, false, defaultPassword, {}, QStringLiteral("yeni"),
         false, false, defaultPassword, defaultPassword, {}},
        {"embedded use has no server", InstallType::MainMachine, true, defaultPassword, {}, QStringLiteral("yeni"),
         false, false, defaultPassword, defaultPassword, {}},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        Settings settings(dir.path());
        if (!c.settingsHave.isEmpty())
            settings.setServerPassword(c.settingsHave);
        ScriptedAccount account;
        account.password = c.serverHas;
        account.refuseChange = c.refuseChange;
        int asked = 0;
        const ServerPasswordOffer offer =
            offerServerPasswordChange(settings, c.type, c.embedded, account, [&] {
                ++asked;
                return c.answer;
            });
        EXPECT_EQ(offer.offered, c.offered) << c.what;
        EXPECT_EQ(asked, c.offered ? 1 : 0) << c.what;
        EXPECT_EQ(account.password, c.serverAfter) << c.what;
        EXPECT_EQ(settings.serverPassword(), c.settingsAfter) << c.what;
        EXPECT_EQ(offer.changed, c.serverAfter != c.serverHas) << c.what;
        if (c.told.isEmpty())
            EXPECT_TRUE(offer.message.isEmpty()) << c.what << ": " << offer.message.toStdString();
        else
            EXPECT_TRUE(offer.message.contains(c.told)) << c.what << ": " << offer.message.toStdString();
        // The password is never part of what is shown.
        if (c.answer)
            EXPECT_FALSE(!c.answer->isEmpty() && offer.message.contains(*c.answer)) << c.what;
    }
}

TEST(ServerPassword, TheStoredPasswordIsTheOwnersAloneAndTheWarningFollowsIt)
{
    QTemporaryDir dir;
    Settings settings(dir.path());
    // Embedded: no server, no warning.
    EXPECT_FALSE(usesDefaultServerPassword(settings));
    EXPECT_TRUE(defaultServerPasswordWarning(settings).isEmpty());
    settings.setServerName(QStringLiteral("sunucu1:"));
    EXPECT_TRUE(usesDefaultServerPassword(settings));
    EXPECT_TRUE(defaultServerPasswordWarning(settings).contains(QStringLiteral("varsayılan SYSDBA şifresini")));

    settings.setServerPassword(QStringLiteral("gizli"));
    EXPECT_FALSE(usesDefaultServerPassword(settings));
    EXPECT_TRUE(defaultServerPasswordWarning(settings).isEmpty());
    const QFileDevice::Permissions perms = QFile::permissions(settings.registryFile());
    EXPECT_EQ(perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                       | QFileDevice::WriteOther),
              QFileDevice::Permissions());
}
