#include "app/Shutdown.h"
#include "app/TF_Main.h"
#include "core/Backup.h"

#include "support/FirmTest.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace darvo;

namespace {

// Answers the windows as told and remembers what they were asked.
struct ScriptedUi : ShutdownUi {
    bool exitAnswer = true;
    bool backupAnswer = true;
    std::function<QString(const QString& folder, const QString& proposed)> chooseFile;
    QStringList messages;
    QStringList waits;
    QString proposedName;
    int closedWaits = 0;

    bool cikisOnayi(const QString& baslik, const QString& metin) override
    {
        EXPECT_EQ(baslik, QStringLiteral("Çıkış Onayı"));
        EXPECT_EQ(metin, QStringLiteral("Çıkmak istediğinizden eminmisiniz?,"));
        return exitAnswer;
    }
    void beklemeGoster(const QString& metin) override { waits << metin; }
    void ilerle() override {}
    void beklemeKapat() override { ++closedWaits; }
    void mesaj(const QString& metin) override { messages << metin; }
    QString yedekDosyasiSec(const QString& klasor, const QString& onerilenAd) override
    {
        proposedName = onerilenAd;
        return chooseFile ? chooseFile(klasor, onerilenAd) : QString();
    }
    bool yedekOnayi(const QString& metin) override
    {
        messages << metin;
        return backupAnswer;
    }
};

class ShutdownTest : public test::FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        shutdown = std::make_unique<Shutdown>(ui);
        shutdown->baglam = [this] {
            Shutdown::Baglam b;
            b.db = m_db;
            b.user = QStringLiteral("ayşe");
            b.databaseFile = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
            b.firmFile = QStringLiteral("FIRMA.GDB");
            b.year = QStringLiteral("2026");
            b.serverDirectory = serverDirectory;
            return b;
        };
        shutdown->baglantiyiKes = [this] { ++disconnects; };
        shutdown->hakKontrol = [this](const QString& code, QChar letter) {
            asked << code + letter;
            return allowed;
        };
        shutdown->saat = [] { return QDateTime(QDate(2026, 12, 13), QTime(17, 4, 9)); };
        serverDirectory = data.path();
    }
    void TearDown() override
    {
        shutdown.reset();
        FirmTest::TearDown();
    }
    void setUserFolder(const QString& column, const QString& folder)
    {
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("UPDATE OR INSERT INTO USERS (USERNAME, %1) VALUES ('AYŞE', ?) MATCHING (USERNAME)")
                      .arg(column));
        q.addBindValue(folder);
        ASSERT_TRUE(q.exec());
    }
    QString exitBackup() const { return data.filePath(QStringLiteral("2026/OtoYedek/13122026FIRMA.GDB.zip")); }

    QTemporaryDir data;
    QString serverDirectory;
    ScriptedUi ui;
    std::unique_ptr<Shutdown> shutdown;
    int disconnects = 0;
    QStringList asked;
    bool allowed = true;
};

} // namespace

TEST_F(ShutdownTest, AnsweringNoKeepsTheProgramRunningWithoutABackup)
{
    ui.exitAnswer = false;
    EXPECT_FALSE(shutdown->FormCloseQuery());
    EXPECT_TRUE(ui.waits.isEmpty());
    EXPECT_EQ(disconnects, 0);
    EXPECT_FALSE(QFile::exists(exitBackup()));
    EXPECT_TRUE(m_db.isOpen());
}

TEST_F(ShutdownTest, LeavingBacksUpIntoTheYearsOtoYedekThenDisconnects)
{
    EXPECT_TRUE(shutdown->FormCloseQuery());
    EXPECT_EQ(ui.waits, QStringList{QStringLiteral(" Otomatik Yedek Alınıyor Lütfen Bekleyiniz !....")});
    EXPECT_EQ(ui.closedWaits, 1);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join('|').toStdString();
    EXPECT_EQ(disconnects, 1);
    ASSERT_TRUE(QFile::exists(exitBackup()));
    EXPECT_EQ(DecompressFile(exitBackup(), data.filePath(QStringLiteral("geri.gdb"))), BackupDone);
}

TEST_F(ShutdownTest, AFailedExitBackupWarnsAndTheProgramStillEnds)
{
    QFile plain(data.filePath(QStringLiteral("dosya")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    serverDirectory = plain.fileName(); // the backup folder would have to live under a file
    EXPECT_TRUE(shutdown->FormCloseQuery());
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral(
                               "Yedek Almadınız. Veri Güvenliğiniz için Programdan Çıkmadan Yedek Alınız")});
    EXPECT_EQ(ui.closedWaits, 1);
    EXPECT_EQ(disconnects, 1);
    EXPECT_EQ(QDir(data.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"dosya"});
}

TEST_F(ShutdownTest, ACompletedManualBackupSparesTheExitBackup)
{
    const QString folder = data.filePath(QStringLiteral("elle"));
    QDir().mkpath(folder);
    setUserFolder(QStringLiteral("YEDEKYOL"), folder);
    ui.chooseFile = [](const QString& f, const QString& proposed) { return QDir(f).filePath(proposed); };

    shutdown->s005Click();
    EXPECT_EQ(asked, QStringList{QStringLiteral("s005E")});
    EXPECT_EQ(ui.proposedName, QStringLiteral("131220260409FIRMA.GDB"));
    const QString chosen = QDir(folder).filePath(QStringLiteral("131220260409FIRMA.GDB"));
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(ui.messages[0], QStringLiteral("Yedekleme İşlemi Yapılacak. ") + chosen
                                  + QStringLiteral("\r Devam Etmek İstediğinizden Emin misiniz?"));
    EXPECT_EQ(ui.messages[1], QStringLiteral("Yedekleme İşlemi Tamamlandı"));
    EXPECT_TRUE(shutdown->ElleYedekAlindi);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("131220260409FIRMA.GDB.zip")});

    EXPECT_TRUE(shutdown->FormCloseQuery());
    EXPECT_TRUE(ui.waits.isEmpty());
    EXPECT_FALSE(QFile::exists(exitBackup()));
    EXPECT_EQ(disconnects, 1);
}

TEST_F(ShutdownTest, AManualBackupThatCannotStartOrFailsSaysSo)
{
    // No folder of the user's: refused with the message, no dialog.
    shutdown->s005Click();
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral(
                               "Kullanıcı Yedekleme Dizin Tanımı Yapılmamış\r              İşlem İptal Edilecek")});
    EXPECT_TRUE(ui.proposedName.isEmpty());

    // Without the add right nothing is asked at all.
    setUserFolder(QStringLiteral("YEDEKYOL"), data.path());
    ui.messages.clear();
    allowed = false;
    shutdown->s005Click();
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_TRUE(ui.proposedName.isEmpty());
    allowed = true;

    // Cancelled dialog, then a No to the question: nothing written.
    shutdown->s005Click();
    ui.chooseFile = [this](const QString&, const QString&) { return data.filePath(QStringLiteral("y")); };
    ui.backupAnswer = false;
    shutdown->s005Click();
    EXPECT_EQ(ui.messages.size(), 1);
    EXPECT_FALSE(QFile::exists(data.filePath(QStringLiteral("y.zip"))));

    // A name in a folder that is not there: a failure, never "Tamamlandı".
    ui.messages.clear();
    ui.backupAnswer = true;
    ui.chooseFile = [this](const QString&, const QString&) { return data.filePath(QStringLiteral("yok/y")); };
    shutdown->s005Click();
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_TRUE(ui.messages[1].startsWith(QStringLiteral("Yedekleme İşlemi Yapılamadı."))) << ui.messages[1].toStdString();
    EXPECT_FALSE(shutdown->ElleYedekAlindi);
    EXPECT_EQ(QDir(data.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
}

TEST(MainWindowClose, AsksTheCloseQueryAndStaysOpenOnNo)
{
    test::ensureApplication();
    TF_Main main;
    main.show();
    int asked = 0;
    bool answer = false;
    main.setCloseQuery([&] {
        ++asked;
        // A second close arriving while the first one still works (the
        // backup lets events through) is not asked again.
        main.close();
        return answer;
    });
    EXPECT_FALSE(main.close());
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(asked, 1);
    answer = true;
    EXPECT_TRUE(main.close());
    EXPECT_FALSE(main.isVisible());
    EXPECT_EQ(asked, 2);
}
