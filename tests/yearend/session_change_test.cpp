// A change of session while the transfer window works on a new year: the
// session's transfer connection ("Devir") is closed with the login that
// opened it (the data module's disconnectDevir, which this test does the way
// it does). The window's next step opens it again on the same file and the
// run publishes; a window given up leaves no connection and no file.

#include "DenemeAdimi.h"
#include "support/FirmFolder.h"
#include "yearend/YeniYilDevri.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace darvo::test {
namespace {

using namespace darvo::yearend;

class OturumDegisimiTest : public ::testing::Test {
protected:
    void SetUp() override { m_eski.databasePath = m_klasor.firmPath(); }

    std::unique_ptr<YeniYilDevri> devri()
    {
        return std::make_unique<YeniYilDevri>(
            YeniYilYeri::ayarlardan(m_klasor.settings(), m_eski, QStringLiteral("ACME.GDB")), m_eski);
    }
    static bool devirBaglantisiVar() { return QSqlDatabase::contains(Connection::transferName()); }
    QStringList yeniYilKlasoru() const
    {
        return QDir(QDir(m_klasor.root()).filePath(QStringLiteral("2026")))
            .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    FirmFolder m_klasor{QStringLiteral("2025"), QStringLiteral("ACME.GDB")};
    ConnectionParams m_eski;
};

TEST_F(OturumDegisimiTest, TheRunAfterAChangeOfSessionOpensTheYearAgainAndPublishes)
{
    auto d = devri();
    DenemeAdimi adim;
    DevirIlerlemesi ilerleme;
    d->hazirla(adim.referansTablolari(), ilerleme);
    ASSERT_TRUE(d->yeni().isOpen());
    ASSERT_EQ(d->yeni().connectionName(), Connection::transferName());

    Connection::close(Connection::transferName()); // the session changed
    EXPECT_FALSE(devirBaglantisiVar());

    const QSqlDatabase yeni = d->yeni();
    ASSERT_TRUE(yeni.isOpen());
    EXPECT_EQ(QFileInfo(yeni.databaseName()).fileName(), QFileInfo(d->geciciYol()).fileName())
        << "the same temporary file, not another year";
    const DevirSonucu s = d->calistir({&adim}, QDate(2026, 1, 1), ilerleme);
    EXPECT_TRUE(s.yayimlandi);
    EXPECT_FALSE(devirBaglantisiVar()) << "the run closes the year's connection";
    EXPECT_EQ(yeniYilKlasoru(), QStringList{QStringLiteral("ACME.GDB")});
}

TEST_F(OturumDegisimiTest, AYearGivenUpAfterAChangeOfSessionLeavesNothingAndTheNextTransferRuns)
{
    {
        auto d = devri();
        DevirIlerlemesi ilerleme;
        d->hazirla({}, ilerleme);
        Connection::close(Connection::transferName()); // the session changed
        d->vazgec(); // the window closed
        EXPECT_FALSE(devirBaglantisiVar());
        EXPECT_FALSE(d->yeni().isOpen()) << "a year given up is not opened again";
        EXPECT_FALSE(devirBaglantisiVar());
    }
    EXPECT_TRUE(yeniYilKlasoru().isEmpty()) << yeniYilKlasoru().join(u' ').toStdString();

    auto d = devri();
    DenemeAdimi adim;
    DevirIlerlemesi ilerleme;
    d->hazirla(adim.referansTablolari(), ilerleme);
    EXPECT_TRUE(d->calistir({&adim}, QDate(2026, 1, 1), ilerleme).yayimlandi);
    EXPECT_FALSE(devirBaglantisiVar());
}

} // namespace
} // namespace darvo::test
