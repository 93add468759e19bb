#include "app/StartUp.h"
#include "app/TF_Data.h"
#include "app/TF_Main.h"
#include "data/Connection.h"
#include "data/DataFolder.h"
#include "data/Errors.h"
#include "data/Settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace darvo;

namespace {

class StartUpTest : public ::testing::Test {
protected:
    QTemporaryDir config;
    QTemporaryDir data;
    void TearDown() override
    {
        delete F_Main; // owns F_Data and closes the connection
        F_Main = nullptr;
        F_Data = nullptr;
        Connection::close(Connection::mainName());
    }
};

TEST_F(StartUpTest, FirstStartLaysOutTheDataFolderAndOpensAFirstFirm)
{
    Settings settings(config.path());
    settings.setServerDirectory(data.path());
    F_Main = new TF_Main;
    F_Data = new TF_Data(F_Main);
    F_Data->connectDefaultFirm(settings);

    DataFolder folder(data.path());
    const QString year = QString::number(QDate::currentDate().year());
    EXPECT_TRUE(QFile::exists(folder.templatePath()));
    EXPECT_EQ(folder.firms(year), QStringList{TF_Data::firstFirmFile()});
    EXPECT_TRUE(F_Data->isConnected());
    EXPECT_EQ(settings.defaultFirm(), TF_Data::firstFirmFile());
    EXPECT_EQ(settings.activeYear(), year);
    EXPECT_EQ(F_Main->statusText(0), "ORNEK");
    EXPECT_EQ(F_Data->BagliYilKlasoru, folder.yearFolder(year) + "/");

    // The firm carries the program's schema.
    QSqlQuery q(Connection::main());
    ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM FIRMA"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

TEST_F(StartUpTest, LaterStartsOpenTheDefaultFirmOrAnExistingOneWhenItIsGone)
{
    Settings settings(config.path());
    settings.setServerDirectory(data.path());
    settings.setActiveYear("2025");
    DataFolder folder(data.path());
    {
        F_Main = new TF_Main;
        F_Data = new TF_Data(F_Main);
        F_Data->connectDefaultFirm(settings);
        delete F_Main;
        F_Main = nullptr;
    }
    ASSERT_TRUE(QFile::copy(folder.firmPath("2025", "ORNEK.GDB"), folder.firmPath("2025", "BETA.FDB")));
    settings.setDefaultFirm("BETA.FDB");
    F_Main = new TF_Main;
    F_Data = new TF_Data(F_Main);
    F_Data->connectDefaultFirm(settings);
    EXPECT_EQ(F_Data->BagliFirmaDosyasi, "BETA.FDB");
    delete F_Main;

    settings.setDefaultFirm("KAYIP.GDB");
    F_Main = new TF_Main;
    F_Data = new TF_Data(F_Main);
    F_Data->connectDefaultFirm(settings);
    EXPECT_EQ(F_Data->BagliFirmaDosyasi, "BETA.FDB") << "first firm of the year folder, no new firm";
    EXPECT_EQ(folder.firms("2025").size(), 2);
}

TEST_F(StartUpTest, CommandLineLaysOutADataFolderWithoutAWindow)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.insert("QT_QPA_PLATFORM", "minimal");
    p.setProcessEnvironment(env);
    p.start(DARVO_BINARY, {"--init-data", "--data", data.path(), "--year", "2031", "--firm", "DENEME.GDB"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString printed = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    EXPECT_EQ(printed, DataFolder(data.path()).firmPath("2031", "DENEME.GDB"));
    EXPECT_TRUE(QFile::exists(printed));

    // A data folder it cannot write to is a failure with a message, not a crash.
    QProcess bad;
    bad.setProcessEnvironment(env);
    bad.start(DARVO_BINARY, {"--init-data", "--data", "/proc/darvo-yok", "--year", "2031"});
    ASSERT_TRUE(bad.waitForFinished(60000));
    EXPECT_NE(bad.exitCode(), 0);
    EXPECT_FALSE(bad.readAllStandardError().isEmpty());
}

TEST(DarvoApplicationTest, AbortsStayQuietAndOtherErrorsReachTheReporter)
{
    QStringList reported;
    DarvoApplication::setErrorReporter([&](const QString& t) { reported << t; });
    QObject target;
    QTimer::singleShot(0, &target, [] { throw SilentAbort(); });
    QTimer::singleShot(0, &target, [] { throw DatabaseError(QStringLiteral("motor hatası")); });
    QTimer::singleShot(0, &target, [] { throw std::runtime_error("beklenmeyen"); });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    DarvoApplication::setErrorReporter({});
    EXPECT_EQ(reported, (QStringList{"motor hatası", "beklenmeyen"}));
}

} // namespace
