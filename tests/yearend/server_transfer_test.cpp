// The transfer through a database server: SYSDBA's, since the new year's
// database must grant the carried users their role; an ordinary user's
// login is refused before anything is made. Runs in the server-mode group
// (scripts/test.sh); skipped without the test server.

#include "core/Login.h"
#include "DenemeAdimi.h"
#include "support/FirmFolder.h"
#include "support/TestServer.h"
#include "yearend/YeniYilDevri.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace darvo::test {
namespace {

using namespace darvo::yearend;

class ServerModeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testServerRuns())
            GTEST_SKIP() << "no Firebird server on 127.0.0.1:3050 (scripts/firebird-server.sh starts one)";
        m_klasor.openToServer();
        m_klasor.settings().setServerName(QStringLiteral("localhost:"));
        ASSERT_TRUE(setUpProgramUserOnTestServer(m_klasor.settings()));
        m_klasor.addUser(QStringLiteral("ACME.GDB"), QStringLiteral("ALI"), QStringLiteral("ali1"));
        m_eski = LoginLoop::administratorParamsFor(m_klasor.settings(), QStringLiteral("ACME.GDB"),
                                                   QString::fromLatin1(Settings::DefaultServerPassword));
        // One attachment kept for the whole test: the server here has
        // crashed when a database was attached again while still closing.
        runQuery(Connection::open(kTutucu, m_eski), QStringLiteral("INSERT INTO STOK_DEPO (DEPONO, DEPOADI) VALUES (6, 'ALTI')"));
    }
    void TearDown() override { Connection::close(kTutucu); }

    const QString kTutucu = QStringLiteral("sunucu-devir-tutucu");
    FirmFolder m_klasor{QStringLiteral("2025"), QStringLiteral("ACME.GDB")};
    ConnectionParams m_eski;
};

TEST_F(ServerModeTest, TheAdministratorsTransferIsPublishedWithTheUsersRoles)
{
    ASSERT_FALSE(m_eski.isEmbedded());
    {
        // An ordinary user's login is refused before anything is made.
        ASSERT_TRUE(addServerLogin(QStringLiteral("ALI"), QStringLiteral("ali1")));
        const ConnectionParams ali = LoginLoop::paramsFor(m_klasor.settings(), QStringLiteral("ACME.GDB"),
                                                          QStringLiteral("ALI"), QStringLiteral("ali1"));
        YeniYilDevri d(YeniYilYeri::ayarlardan(m_klasor.settings(), ali, QStringLiteral("ACME.GDB")), ali,
                       QStringLiteral("sunucu-devir-ali"));
        DenemeAdimi adim;
        DevirIlerlemesi ilerleme;
        try {
            d.hazirla(adim.referansTablolari(), ilerleme);
            ADD_FAILURE() << "an ordinary login carried the year";
        } catch (const DevirHatasi& e) {
            EXPECT_EQ(e.neden(), sunucudaYoneticiGerekirMetni());
        }
        EXPECT_FALSE(QFileInfo::exists(d.yer().sonYol()));
    }
    YeniYilDevri d(YeniYilYeri::ayarlardan(m_klasor.settings(), m_eski, QStringLiteral("ACME.GDB")), m_eski,
                   QStringLiteral("sunucu-devir"));
    DenemeAdimi adim;
    DevirIlerlemesi ilerleme;
    d.hazirla(adim.referansTablolari(), ilerleme);
    runQuery(d.yeni(), QStringLiteral("DELETE FROM STOK_DEPO WHERE DEPONO > 5")); // the step brings them
    const DevirSonucu s = d.calistir({&adim}, QDate(2026, 1, 1), ilerleme);

    QStringList hatalar;
    for (const KontrolSonucu& k : s.rapor.hatalilar())
        hatalar << k.kontrol + QStringLiteral(": ") + k.bulunan;
    EXPECT_TRUE(s.yayimlandi) << hatalar.join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(hatalar.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(d.yer().sonYol()));
    // SYSDBA may validate the file through the server.
    EXPECT_TRUE(s.rapor.notlar.isEmpty());
    bool dogrulandi = false;
    for (const KontrolSonucu& k : s.rapor.kontroller)
        dogrulandi = dogrulandi || k.kontrol == QStringLiteral("Veritabanı doğrulaması");
    EXPECT_TRUE(dogrulandi);

    // The carried user works in the new year through the server.
    ConnectionParams ali = LoginLoop::paramsFor(m_klasor.settings(), QStringLiteral("ACME.GDB"), QStringLiteral("ALI"),
                                                QStringLiteral("ali1"));
    ali.databasePath = d.yer().girisFor(d.yer().sonYol()).databasePath;
    {
        QSqlQuery q = runQuery(Connection::open(QStringLiteral("sunucu-devir-yeni"), ali),
                               QStringLiteral("SELECT CURRENT_ROLE, (SELECT COUNT(*) FROM STOK_DEPO) FROM RDB$DATABASE"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString().trimmed(), QString::fromLatin1(WorkRole));
        EXPECT_GT(q.value(1).toInt(), 0);
    }
    Connection::close(QStringLiteral("sunucu-devir-yeni"));
}

} // namespace
} // namespace darvo::test
