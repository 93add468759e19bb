// The transfer through a database server, as a workstation logs in there:
// the program's own database user, whom the server does not let validate a
// file. The year is still carried, checked and published, and the report
// says the engine's validation was not run and why. Runs in the server-mode
// group (scripts/test.sh); skipped without the test server.

#include "core/Login.h"
#include "DenemeAdimi.h"
#include "support/FirmFolder.h"
#include "support/TestServer.h"
#include "yearend/YeniYilDevri.h"

#include <QDir>
#include <QFileInfo>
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
        m_eski = LoginLoop::paramsFor(m_klasor.settings(), QStringLiteral("ACME.GDB"));
        // One attachment kept for the whole test: the server here has
        // crashed when a database was attached again while still closing.
        runQuery(Connection::open(kTutucu, m_eski), QStringLiteral("INSERT INTO STOK_DEPO (DEPONO, DEPOADI) VALUES (6, 'ALTI')"));
    }
    void TearDown() override { Connection::close(kTutucu); }

    const QString kTutucu = QStringLiteral("sunucu-devir-tutucu");
    FirmFolder m_klasor{QStringLiteral("2025"), QStringLiteral("ACME.GDB")};
    ConnectionParams m_eski;
};

TEST_F(ServerModeTest, TheProgramUsersTransferIsPublishedAndSaysItsValidationWasRefused)
{
    ASSERT_FALSE(m_eski.isEmbedded());
    ASSERT_EQ(m_eski.user, QString::fromLatin1(ProgramUserName));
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
    // The refusal is a note naming the reason, not a failing check.
    QStringList notlar;
    for (const DevirNotu& n : s.rapor.notlar)
        notlar << n.metin;
    EXPECT_EQ(notlar, QStringList{dogrulamaYetkisiYokMetni()});
    for (const KontrolSonucu& k : s.rapor.kontroller)
        EXPECT_NE(k.kontrol, QStringLiteral("Veritabanı doğrulaması"));
}

} // namespace
} // namespace darvo::test
