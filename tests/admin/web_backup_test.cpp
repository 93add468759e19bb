// The internet backup against an FTP server started for each test on this
// machine's loopback (Debian's python3-pyftpdlib), with a random account
// given to it on its standard input.

#include "admin/WebYedek.h"
#include "admin/forms/TF_Web_Islemleri.h"
#include "admin/forms/TFr_Yedek.h"
#include "core/Backup.h"
#include "core/Settings.h"
#include "shell/FirmaTanim.h"

#include "support/FakeSecretStore.h"
#include "support/FirmTest.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QMutex>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>

using namespace darvo;
using namespace darvo::admin;

namespace {

// ---- names and list lines ----

TEST(WebBackupNames, RemoteNameDateCutFromFixedPlacesAndSizeInMegabytes)
{
    // The time is written without separators and zero-padded, so 9:05:07 becomes 090507. Every
    // part keeps a fixed place in the name, and the list line depends on that when it cuts the
    // date out again.
    EXPECT_EQ(uzakYedekAdi(QDateTime(QDate(2025, 3, 5), QTime(14, 22, 33))),
              QStringLiteral("yedek_2025_03_05_142233-.zip"));
    EXPECT_EQ(uzakYedekAdi(QDateTime(QDate(2026, 12, 1), QTime(9, 5, 7))),
              QStringLiteral("yedek_2026_12_01_090507-.zip"));

    // The date comes from places in the name and the size from the byte count: 1572864 / 1048576 =
    // 1.50, while 5000 bytes round down to 0.00. In "yedek_2025_03" the year and month are there
    // but the day, hour and minute are not, so those parts stay empty and the slashes and colon
    // remain.
    const struct {
        const char* ad;
        qint64 bayt;
        const char* satir;
    } cases[] = {
        {"yedek_2025_03_05_142233-.zip", 1572864, "05/03/2025 14:22   1.50 MB"},
        {"yedek_2025_03_05_142233-.zip", 0, "05/03/2025 14:22   0.00 MB"},
        {"yedek_2025_03_05_142233-.zip", 5000, "05/03/2025 14:22   0.00 MB"},
        {"yedek_2025_03_05_142233-.zip", qint64(1234.5 * 1024 * 1024), "05/03/2025 14:22   1,234.50 MB"},
        // Shorter than the places: what there is.
        {"yedek_2025_03", 1048576, "/03/2025 :   1.00 MB"},
        {"abc", 1048576, "// :   1.00 MB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(yedekListeSatiri(QString::fromUtf8(c.ad), c.bayt), QString::fromUtf8(c.satir)) << c.ad;
}

TEST(WebBackupNames, ServerAndDomainAreSettings)
{
    // A new temporary folder holds no settings yet, so the first read has to give the built-in
    // defaults and port 21.
    QTemporaryDir dir;
    Settings settings(dir.path());
    WebYedekSunucusu s = webYedekSunucusu(settings);
    EXPECT_EQ(s.host, QString::fromLatin1(VarsayilanWebYedekSunucusu));
    EXPECT_EQ(s.port, 21);
    EXPECT_EQ(s.alanAdi, QString::fromLatin1(VarsayilanWebYedekAlanAdi));

    settings.regWriteString(QString::fromLatin1(Settings::ProgramKey), QStringLiteral("WebYedekSunucu"),
                            QStringLiteral("127.0.0.1:2121"));
    settings.regWriteString(QString::fromLatin1(Settings::ProgramKey), QStringLiteral("WebYedekAlanAdi"),
                            QStringLiteral("yedek.test"));
    // The first result is a plain value taken before the writes, so the settings have to be read
    // again to see them.
    s = webYedekSunucusu(settings);
    EXPECT_EQ(s.host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(s.port, 2121);
    EXPECT_EQ(s.alanAdi, QStringLiteral("yedek.test"));
}

// ---- a local FTP server ----

QString pythonWithPyftpdlib()
{
    // The system interpreter is tried first because a distribution package installs its modules
    // for that one; a python3 found through PATH may be another installation without them.
    for (const QString& p : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess probe;
        probe.start(p, {QStringLiteral("-c"), QStringLiteral("import pyftpdlib")});
        // An interpreter that cannot be started, hangs for ten seconds, crashes or fails the
        // import falls through to the next candidate. The import itself is the check, so exit code
        // 0 means the module can be loaded.
        if (probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
            return p;
    }
    // An empty string tells SetUp to skip the test instead of failing it.
    return {};
}

// The account comes on standard input, never on the command line: user,
// password, home folder, upload limit in bytes per second (0 for none).
const char* const kServer = R"(
import sys, logging
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer
user = sys.stdin.readline().rstrip('\n')
password = sys.stdin.readline().rstrip('\n')
home = sys.stdin.readline().rstrip('\n')
limit = int(sys.stdin.readline())
logging.basicConfig(level=logging.ERROR)
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, home, perm='elradfmw')
class Handler(FTPHandler):
    pass
Handler.authorizer = authorizer
if limit > 0:
    class Slow(ThrottledDTPHandler):
        read_limit = limit
    Handler.dtp_handler = Slow
server = FTPServer(('127.0.0.1', 0), Handler)
print(server.socket.getsockname()[1], flush=True)
server.serve_forever()
)";

// Runs the script above as a child process. The script binds to port 0, so the system picks a free
// port and parallel runs do not collide; the number comes back as the first line of its output.
class FtpServer {
public:
    // Gives true once the server has reported its port. The limit becomes read_limit, which slows
    // what the server receives, so uploads can be made long enough to be interrupted.
    bool start(const QString& python, const QString& user, const QString& password, const QString& home,
               int limit = 0)
    {
        m_process.start(python, {QStringLiteral("-c"), QString::fromUtf8(kServer)});
        if (!m_process.waitForStarted(10000))
            return false;
        // The four lines have to be in the order of the script's readline calls, and none of the
        // values may hold a line break, or the ones after it would shift.
        m_process.write((user + u'\n' + password + u'\n' + home + u'\n' + QString::number(limit) + u'\n').toUtf8());
        m_process.closeWriteChannel();
        // The port is printed after the listening socket exists, so once the line is here a client
        // can connect. Waiting goes on in short slices until a whole line is there, because a read
        // may deliver just part of it.
        QDeadlineTimer deadline(15000);
        while (!m_process.canReadLine() && !deadline.hasExpired())
            m_process.waitForReadyRead(500);
        bool ok = false;
        // If the script died or stayed silent, the line is empty, the conversion clears ok and
        // start gives false.
        m_port = quint16(m_process.readLine().trimmed().toUInt(&ok));
        return ok && m_port > 0;
    }
    // The server loop does not end by itself, so the process is killed. Calling this again does
    // nothing, which matters because a test, TearDown and the destructor may each do so.
    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    ~FtpServer() { stop(); }
    quint16 port() const { return m_port; }
    qint64 pid() const { return m_process.processId(); }

private:
    QProcess m_process;
    quint16 m_port = 0;
};

// The window side of a run, recorded.
struct Ekran : WebYedekEkrani {
    // Cleared when the run asks for it through memoTemizle, so after a second run it holds that
    // run's lines alone. The percentages, errors and counters below are not reset and add up over
    // all runs that share one Ekran.
    QStringList memo;
    QList<int> yuzdeler;
    QStringList hatalar;
    int sorular = 0;
    // A count, not a flag, so that calistir can tell the end of this run from the end of an
    // earlier one and notice a run that ends twice.
    int bittiSayisi = 0;
    bool durdurAcik = false;
    // Left empty, it stands for a cancelled prompt.
    std::optional<QString> cevap;          // what the password prompt answers
    // Called from within ilerleme after the percentage is recorded, so a test can look at files or
    // stop the run while the transfer is still under way.
    std::function<void(int)> ilerlerken;   // a test's hook on progress

    void memoTemizle() override { memo.clear(); }
    void memoEkle(const QString& satir) override { memo << satir; }
    void ilerleme(int yuzde) override
    {
        yuzdeler << yuzde;
        if (ilerlerken)
            ilerlerken(yuzde);
    }
    void mesgul(bool) override {}
    void durdurEtkin(bool etkin) override { durdurAcik = etkin; }
    std::optional<QString> sifreSor() override
    {
        ++sorular;
        return cevap;
    }
    void hata(const QString& mesaj) override { hatalar << mesaj; }
    void bitti() override { ++bittiSayisi; }
};

// Every log line of the process, the FTP trace among them.
QMutex g_logLock;
// Global because a Qt message handler is a plain function without an object to hold state.
// Handlers can be called from several threads, so each access takes g_logLock.
QStringList g_log;
void keepLog(QtMsgType, const QMessageLogContext&, const QString& text)
{
    const QMutexLocker l(&g_logLock);
    g_log << text;
}

// The same number as the KURUMKODU written in SetUp. It is the key of the password in the secret
// store and the first half of the FTP user name. It is larger than a signed 32-bit integer can
// hold.
const QString kKod = QStringLiteral("2402039507");

// Gives each test a firm row, a random account, a captured log and two empty folders. The server
// is left to the test, which starts it with the speed it needs and must do so before calling
// baglam, since that reads the port.
class WebBackupTest : public test::FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        m_python = pythonWithPyftpdlib();
        if (m_python.isEmpty())
            GTEST_SKIP() << "python3 with pyftpdlib (python3-pyftpdlib) is not installed";
        // The name has Turkish letters, so reading it back from a restored backup also shows that
        // the text came through unchanged.
        exec(QStringLiteral("UPDATE FIRMA SET KURUMKODU = ?, FIRMAADI = ? WHERE INDEXNO = 1"),
             {2402039507.0, QStringLiteral("Yedek Denemesi Şişecilik")});
        // A UUID without braces and hyphens has 32 hex digits, of which 16 are kept. Being random,
        // it will not turn up by chance when files and command lines are searched for it.
        m_password = QUuid::createUuid().toString(QUuid::WithoutBraces).remove(u'-').left(16);
        // The server knows this one account, so a login succeeds only if the code under test joins
        // the firm's code and the configured domain in the same way.
        m_user = kKod + QStringLiteral("@yedek.test");
        {
            const QMutexLocker l(&g_logLock);
            g_log.clear();
        }
        m_oldHandler = qInstallMessageHandler(&keepLog);
        // The FTP trace is written at debug level; the tests that look for USER and PASS lines
        // need it switched on.
        QLoggingCategory::setFilterRules(QStringLiteral("darvo.webyedek.ftp.debug=true"));
    }
    void TearDown() override
    {
        QLoggingCategory::setFilterRules(QString());
        // When SetUp skipped before installing the handler, m_oldHandler is still null, and
        // passing null makes Qt go back to its default handler.
        qInstallMessageHandler(m_oldHandler);
        m_server.stop();
        FirmTest::TearDown();
    }

    void startServer(int limit = 0) { ASSERT_TRUE(m_server.start(m_python, m_user, m_password, m_home.path(), limit)); }

    // The clock is fixed, so the name of the stored file is known beforehand: the default time
    // gives yedek_2025_03_05_142233-.zip. Another time can be passed to get a second name.
    WebYedekBaglami baglam(const QDateTime& an = QDateTime(QDate(2025, 3, 5), QTime(14, 22, 33))) const
    {
        WebYedekBaglami b;
        b.db = m_db;
        b.databaseFile = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        b.sunucu = {QStringLiteral("127.0.0.1"), m_server.port(), QStringLiteral("yedek.test")};
        b.calismaKoku = m_work.path();
        b.saat = [an] { return an; };
        b.baglantiSuresi = 5;
        b.beklemeSuresi = 10;
        return b;
    }

    // Runs one send or list to its end.
    static void calistir(WebYedek& y, Ekran& e, bool gonder)
    {
        // Taken before the start because a run can end inside the call itself, for example when
        // the password prompt is cancelled.
        const int once = e.bittiSayisi;
        gonder ? y.gonder() : y.goster();
        QElapsedTimer t;
        t.start();
        // The loop keeps events flowing while the run works and gives up after two minutes, so a
        // run that hangs fails the test instead of blocking it.
        while (e.bittiSayisi == once && t.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // Fails both for a run that timed out and for one that reported its end more than once.
        ASSERT_EQ(e.bittiSayisi, once + 1) << "the run did not end";
        EXPECT_FALSE(y.calisiyor());
        EXPECT_FALSE(e.durdurAcik);
    }

    // Hidden files count too, so a partial upload under a dotted name would be seen. Sorting by
    // name is also sorting by time, as the names run from year down to second.
    QStringList stored() const { return QDir(m_home.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    // Folders are included, so even an empty work folder left behind makes this list non-empty.
    QStringList workLeft() const
    {
        return QDir(m_work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QByteArray bytesOf(const QString& name) const
    {
        QFile f(QDir(m_home.path()).filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList log() const
    {
        const QMutexLocker l(&g_logLock);
        return g_log;
    }
    // The firm name read from a stored backup expanded into a database.
    QString firmNameIn(const QString& stored) const
    {
        QTemporaryDir out;
        const QString gdb = out.filePath(QStringLiteral("GERI.GDB"));
        EXPECT_EQ(DecompressFile(QDir(m_home.path()).filePath(stored), gdb), BackupDone);
        QString name;
        {
            // The inner block destroys the query and the database handle before the connection is
            // closed by name; Qt does not want a connection removed while handles to it are alive.
            ConnectionParams p;
            p.databasePath = gdb;
            QSqlDatabase db = Connection::open(QStringLiteral("web-backup-restored"), p);
            QSqlQuery q = runQuery(db, QStringLiteral("SELECT FIRMAADI FROM FIRMA"));
            if (q.next())
                name = q.value(0).toString().trimmed();
        }
        Connection::close(QStringLiteral("web-backup-restored"));
        return name;
    }

    test::FakeSecretStore m_store;
    FtpServer m_server;
    // The server's home and the work root are kept apart so that leftovers on either side can be
    // checked on their own.
    QTemporaryDir m_home, m_work;
    QString m_python, m_user, m_password;
    QtMessageHandler m_oldHandler = nullptr;
};

TEST_F(WebBackupTest, SendStoresTheDatabaseUnderItsTimeAndTheListShowsIt)
{
    startServer();
    m_store.write(webYedekSifreServisi(), kKod, m_password, nullptr);
    Ekran e;
    {
        WebYedek y(baglam(), e);
        calistir(y, e, true);
    }
    ASSERT_TRUE(e.hatalar.isEmpty()) << e.hatalar.join(u'\n').toStdString();
    EXPECT_EQ(e.sorular, 0); // the stored password asks nothing
    // The whole memo is compared, so the order counts as well: the file is made and compressed
    // before connecting, and the stored backups are listed before the upload. Nothing follows the
    // list heading here because the server is still empty.
    EXPECT_EQ(e.memo, QStringList({
                          QStringLiteral("Yedek Göndermek Veriler Hazırlanıyor ..."),
                          QStringLiteral("Gönderilecek Dosya Oluşturuluyor ..."),
                          QStringLiteral("Gönderilecek Dosya Oluşturuldu"),
                          QStringLiteral("Dosya Sıkıştırılıyor ..."),
                          QStringLiteral("Dosya Sıkıştırıldı."),
                          kKod + QStringLiteral(" Kullanıcısı için bağlantı kuruluyor ..."),
                          QStringLiteral("Yedek Göndermek için Bağlantı Kuruldu"),
                          QStringLiteral("Yedek Listeniz"),
                          QStringLiteral("Yedek Dosyası Gönderiliyor ..."),
                          QStringLiteral("Yedek Dosyası Gönderildi."),
                      }));
    ASSERT_EQ(stored(), QStringList{QStringLiteral("yedek_2025_03_05_142233-.zip")});
    // Expanding the stored file and querying it shows that a complete, usable database arrived,
    // which its name and size could not.
    EXPECT_EQ(firmNameIn(stored().front()), QStringLiteral("Yedek Denemesi Şişecilik"));
    ASSERT_FALSE(e.yuzdeler.isEmpty());
    EXPECT_EQ(e.yuzdeler.front(), 0);
    EXPECT_TRUE(e.yuzdeler.contains(100));
    EXPECT_EQ(e.yuzdeler.back(), 0); // reset when the transfer ends
    EXPECT_TRUE(workLeft().isEmpty()) << workLeft().join(u' ').toStdString();

    // A second send a minute later lists the first with its size, then adds
    // its own; the list shows both.
    const qint64 first = QFileInfo(QDir(m_home.path()).filePath(stored().front())).size();
    // Uses the size on the server's disk, so the line in the memo must carry the size the server
    // really holds.
    const QString firstLine = yedekListeSatiri(stored().front(), first);
    {
        WebYedek y(baglam(QDateTime(QDate(2025, 3, 5), QTime(14, 23, 40))), e);
        calistir(y, e, true);
        // Seven lines about preparing, compressing and connecting come first, so index 7 is the
        // list heading and index 8 the backup stored by the first send.
        EXPECT_EQ(e.memo.mid(7, 2), QStringList({QStringLiteral("Yedek Listeniz"), firstLine}));
        calistir(y, e, false);
    }
    ASSERT_TRUE(e.hatalar.isEmpty()) << e.hatalar.join(u'\n').toStdString();
    EXPECT_EQ(stored().size(), 2);
    const QString second = QStringLiteral("yedek_2025_03_05_142340-.zip");
    // Listing clears the memo first, so none of the send's lines remain, and the older backup
    // comes before the newer one.
    EXPECT_EQ(e.memo, QStringList({
                          QStringLiteral("Veriler Hazırlanıyor"),
                          kKod + QStringLiteral(" Kullanıcısı için bağlantı kuruluyor ..."),
                          QStringLiteral("Yedek Listelemek için Bağlantı Kuruldu"),
                          QStringLiteral("Yedek Listeniz"),
                          firstLine,
                          yedekListeSatiri(second, QFileInfo(QDir(m_home.path()).filePath(second)).size()),
                      }));
    EXPECT_TRUE(firstLine.startsWith(QStringLiteral("05/03/2025 14:22   ")));
}

TEST_F(WebBackupTest, ASendOfTheSameSecondNeverOverwritesTheStoredOne)
{
    startServer();
    m_store.write(webYedekSifreServisi(), kKod, m_password, nullptr);
    Ekran e;
    WebYedek y(baglam(), e);
    calistir(y, e, true);
    ASSERT_EQ(stored().size(), 1);
    const QByteArray before = bytesOf(stored().front());
    // Changing the row makes a second backup differ from the first. Without it, equal bytes
    // afterwards would not prove that the stored file was left alone.
    exec(QStringLiteral("UPDATE FIRMA SET FIRMAADI = 'Değişti' WHERE INDEXNO = 1"));

    // The clock is fixed, so this send arrives at exactly the name that is already stored.
    calistir(y, e, true);
    ASSERT_EQ(e.hatalar.size(), 1);
    EXPECT_TRUE(e.hatalar.front().contains(QStringLiteral("yedek_2025_03_05_142233-.zip")));
    EXPECT_EQ(stored(), QStringList{QStringLiteral("yedek_2025_03_05_142233-.zip")}); // no partial left
    EXPECT_EQ(bytesOf(stored().front()), before);
    EXPECT_FALSE(e.memo.contains(QStringLiteral("Yedek Dosyası Gönderildi.")));
    EXPECT_TRUE(workLeft().isEmpty());
}

TEST_F(WebBackupTest, StopMidUploadDeletesThePartialFileAndIsNoError)
{
    startServer(16 * 1024); // slow enough to be stopped half-way
    m_store.write(webYedekSifreServisi(), kKod, m_password, nullptr);
    Ekran e;
    WebYedek y(baglam(), e);
    bool sawWorkFile = false;
    QFileDevice::Permissions workFolder;
    e.ilerlerken = [&](int yuzde) {
        // The bounds leave out the 0 at the start and after the transfer as well as the final 100,
        // so the stop falls in the middle of the upload.
        if (yuzde > 0 && yuzde < 100 && y.calisiyor()) {
            // The compressed copy waits in the private work folder meanwhile.
            sawWorkFile = workLeft().size() == 1;
            if (sawWorkFile)
                workFolder = QFileInfo(QDir(m_work.path()).filePath(workLeft().front())).permissions();
            y.durdur();
        }
    };
    calistir(y, e, true);
    EXPECT_TRUE(e.hatalar.isEmpty()) << e.hatalar.join(u'\n').toStdString();
    ASSERT_FALSE(e.memo.isEmpty());
    EXPECT_EQ(e.memo.back(), WebYedek::durduruldu());
    EXPECT_FALSE(e.memo.contains(QStringLiteral("Yedek Dosyası Gönderildi.")));
    // Needed for the check that follows: had the hook not found the work folder, workFolder would
    // be empty and the permission test would pass without having looked at anything.
    EXPECT_TRUE(sawWorkFile);
    // Readable by this user alone.
    EXPECT_EQ(workFolder & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeGroup |
                            QFileDevice::ExeOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    EXPECT_TRUE(stored().isEmpty()) << stored().join(u' ').toStdString();
    EXPECT_TRUE(workLeft().isEmpty());
}

TEST_F(WebBackupTest, ClosingTheFrameMidUploadStopsItAndLeavesNothing)
{
    startServer(16 * 1024);
    m_store.write(webYedekSifreServisi(), kKod, m_password, nullptr);
    Ekran e;
    // Held by pointer so the test can destroy it in the middle of a transfer. The Ekran is
    // declared first and so outlives it, as the run reports to it by reference.
    auto y = std::make_unique<WebYedek>(baglam(), e);
    // Started directly, since calistir would wait for the end of the run.
    y->gonder();
    QElapsedTimer t;
    t.start();
    // A percentage above 0 means that part of the file has been sent, so there is something on the
    // server to clean up.
    const auto started = [&] { return std::any_of(e.yuzdeler.begin(), e.yuzdeler.end(), [](int p) { return p > 0; }); };
    while (!started() && t.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(started());
    y.reset(); // waits for the transfer's thread, which stops
    // The timer has been running since the send began, so the limit covers the wait for the first
    // progress and the shutdown together.
    EXPECT_LT(t.elapsed(), 30000);
    EXPECT_TRUE(stored().isEmpty()) << stored().join(u' ').toStdString();
    EXPECT_TRUE(workLeft().isEmpty());
    EXPECT_TRUE(e.hatalar.isEmpty());
}

TEST_F(WebBackupTest, WrongPasswordAndServerGoneFailWithTheirReasonAndLeaveNothing)
{
    startServer();
    const struct {
        const char* what;
        bool wrongPassword;
        const char* reason;
    } cases[] = {
        {"wrong password", true, "şifreyi kabul etmedi"},
        {"server gone", false, "bağlanılamadı"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_store.write(webYedekSifreServisi(), kKod, c.wrongPassword ? QStringLiteral("yanlis") : m_password,
                      nullptr);
        // Built while the server is still up. In the second case the server is then stopped,
        // leaving a valid port on which nobody answers. That case has to be last, because the
        // server is not started again.
        WebYedekBaglami b = baglam();
        if (!c.wrongPassword)
            m_server.stop();
        Ekran e;
        WebYedek y(b, e);
        calistir(y, e, true);
        ASSERT_EQ(e.hatalar.size(), 1);
        EXPECT_TRUE(e.hatalar.front().contains(QString::fromUtf8(c.reason))) << e.hatalar.front().toStdString();
        // The heading is written after a successful login, so its absence shows that neither case
        // got that far.
        EXPECT_FALSE(e.memo.contains(QStringLiteral("Yedek Listeniz")));
        EXPECT_TRUE(stored().isEmpty());
        EXPECT_TRUE(workLeft().isEmpty());
    }
}

TEST_F(WebBackupTest, WithoutAStoredPasswordItIsAskedEachRunAndNeverKept)
{
    startServer();
    Ekran e;
    WebYedek y(baglam(), e);

    // Cancelled: the run ends silently, before anything is made.
    calistir(y, e, true);
    // cevap is still empty, so the prompt was shown once and answered with a cancel.
    EXPECT_EQ(e.sorular, 1);
    EXPECT_TRUE(e.hatalar.isEmpty());
    EXPECT_TRUE(e.memo.isEmpty());

    e.cevap = m_password;
    calistir(y, e, false);
    calistir(y, e, false);
    // One cancelled send and two lists make three questions: a typed password is not remembered
    // even by the same WebYedek object.
    EXPECT_EQ(e.sorular, 3);
    EXPECT_TRUE(e.hatalar.isEmpty()) << e.hatalar.join(u'\n').toStdString();
    EXPECT_EQ(e.memo.value(2), QStringLiteral("Yedek Listelemek için Bağlantı Kuruldu"));
    EXPECT_TRUE(m_store.secrets.isEmpty());
}

TEST_F(WebBackupTest, AClearPasswordOfTheFirmRowMovesToTheStore)
{
    startServer();
    // Each round puts the password back into the row and starts with an empty store and a new
    // Ekran, so the counts below begin at 0 both times.
    for (const bool storeAvailable : {true, false}) {
        SCOPED_TRACE(storeAvailable ? "store" : "no secret service");
        m_store.secrets.clear();
        m_store.available = storeAvailable;
        exec(QStringLiteral("UPDATE FIRMA SET WEB_SIFRE = ? WHERE INDEXNO = 1"), {m_password});
        Ekran e;
        WebYedek y(baglam(), e);
        calistir(y, e, false);
        // Used for this run without asking, and gone from the row either way.
        EXPECT_EQ(e.sorular, 0);
        EXPECT_TRUE(e.hatalar.isEmpty()) << e.hatalar.join(u'\n').toStdString();
        EXPECT_TRUE(scalar(QStringLiteral("SELECT WEB_SIFRE FROM FIRMA")).isNull());
        // A missing entry reads as an empty string, which is what the round without a secret
        // service expects.
        EXPECT_EQ(m_store.secrets.value({webYedekSifreServisi(), kKod}), storeAvailable ? m_password : QString());
        // The next run takes it from the store, or asks.
        calistir(y, e, false);
        // Without a store the password is gone after its one use, so the second list has to ask;
        // with the store the count stays at 0.
        EXPECT_EQ(e.sorular, storeAvailable ? 0 : 1);
    }
}

TEST_F(WebBackupTest, AFileThatCannotBeMadeIsRefusedBeforeConnecting)
{
    startServer();
    m_store.write(webYedekSifreServisi(), kKod, m_password, nullptr);
    WebYedekBaglami b = baglam();
    // No database exists under this name, so the failure comes while the backup file is being
    // made.
    b.databaseFile = m_dir.filePath(QStringLiteral("YOK.GDB"));
    Ekran e;
    WebYedek y(b, e);
    calistir(y, e, true);
    ASSERT_EQ(e.hatalar.size(), 1);
    for (const QString& line : e.memo)
        EXPECT_FALSE(line.contains(QStringLiteral("bağlantı"))) << line.toStdString();
    // The trace would show a USER line for any login attempt, so this checks the connection itself
    // and not just what the memo says.
    for (const QString& line : log())
        EXPECT_FALSE(line.contains(QStringLiteral("USER "))) << line.toStdString();
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(workLeft().isEmpty());
}

// Every file below `folder` whose bytes hold `secret`.
QStringList filesHolding(const QString& folder, const QByteArray& secret)
{
    QStringList found;
    // Subfolders and hidden files are searched as well, because the work file lies in a folder of
    // its own below the work root.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(secret))
            found << f.fileName();
    }
    return found;
}

// The command lines of every process this user can read.
QStringList commandLinesHolding(const QByteArray& secret)
{
    QStringList found;
    // Entries of /proc that are not processes have no cmdline, and a process may end between
    // listing and opening; in both cases the open fails and the entry is passed over.
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(secret))
            found << pid;
    }
    return found;
}

TEST_F(WebBackupTest, ThePasswordIsInNoMemoLogTraceWorkFileRowOrCommandLine)
{
    // The limit stretches the upload so that progress is reported while the work file and the
    // connection still exist.
    startServer(256 * 1024);
    m_store.write(webYedekSifreServisi(), kKod, m_password, nullptr);
    const QByteArray secret = m_password.toUtf8();
    Ekran e;
    WebYedek y(baglam(), e);
    QStringList duringRun;
    QStringList commandLines;
    e.ilerlerken = [&](int yuzde) {
        // The scan runs at the first progress above 0. The "checked" entries then make both lists
        // non-empty, which prevents a second scan and also proves that one took place.
        if (yuzde > 0 && duringRun.isEmpty() && commandLines.isEmpty()) {
            duringRun << filesHolding(m_work.path(), secret) << QStringLiteral("checked");
            commandLines = commandLinesHolding(secret);
            commandLines << QStringLiteral("checked");
        }
    };
    calistir(y, e, true);
    ASSERT_TRUE(e.hatalar.isEmpty()) << e.hatalar.join(u'\n').toStdString();
    EXPECT_EQ(duringRun, QStringList{QStringLiteral("checked")});
    EXPECT_EQ(commandLines, QStringList{QStringLiteral("checked")});

    // The trace was written, with the login masked.
    const QStringList lines = log();
    // The list is searched for a whole line, so the trace must hold exactly this text with nothing
    // after the stars.
    EXPECT_TRUE(lines.contains(QStringLiteral("> PASS ****"))) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("> USER ") + m_user));
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains(m_password)) << line.toStdString();
    EXPECT_FALSE(e.memo.join(u'\n').contains(m_password));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT WEB_SIFRE FROM FIRMA")).isNull());
    // The stored backup is the database, not a place for the password.
    EXPECT_TRUE(filesHolding(m_home.path(), secret).isEmpty());
    EXPECT_TRUE(filesHolding(m_work.path(), secret).isEmpty());
}

// ---- the windows ----

TEST_F(WebBackupTest, TheWindowShowsOnlyTheBackupFrameAndSendsFromIt)
{
    startServer();
    m_store.write(webYedekSifreServisi(), kKod, m_password, nullptr);
    test::MessageRecorder messages;
    // The window builds its backup context through this static hook, so it must be set before the
    // frame is opened. It captures the fixture and is emptied at the end of the test, or a later
    // window would call into a destroyed object.
    TF_Web_Islemleri::Baglam = [this] { return baglam(); };
    auto w = std::make_unique<TF_Web_Islemleri>();
    w->resize(1366, 768);
    w->show();
    // Widgets report keyboard focus only in the active window, and the focus check further down
    // depends on it.
    QApplication::setActiveWindow(w.get());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("  Web İşlemleri"));
    EXPECT_EQ(w->yedekCercevesi(), nullptr);

    w->BtnCariBaslik->click();
    EXPECT_EQ(w->cerceve(), 1);
    EXPECT_EQ(w->yedekCercevesi(), nullptr);
    w->BtnWebYedek->click();
    TFr_Yedek* f = w->yedekCercevesi();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->BtnDurdur->isEnabled());
    EXPECT_EQ(f->BtnGoster->text(), QStringLiteral("Internet Yedekleri Göster"));
    EXPECT_EQ(f->BtnGonder->text(), QStringLiteral("Yedek Gönder "));
    EXPECT_EQ(f->BtnDurdur->text(), QStringLiteral("Gönderi Durdur"));
    EXPECT_EQ(f->ProgressBar1->maximum(), 100);
    w->BtnWebYedek->click(); // the same number again keeps the frame
    EXPECT_EQ(w->yedekCercevesi(), f);

    // By keyboard: the send button has the focus.
    ASSERT_TRUE(f->BtnGonder->hasFocus());
    QTest::keyClick(f->BtnGonder, Qt::Key_Space);
    QElapsedTimer t;
    t.start();
    // Both conditions are needed: the run must be over and its success line present. "Gönderildi"
    // matches just the last line, since the earlier ones say "Gönderilecek" or "Gönderiliyor".
    while ((f->yedek().calisiyor() || !f->Memo1->toPlainText().contains(QStringLiteral("Gönderildi"))) &&
           t.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'\n').toStdString();
    EXPECT_TRUE(f->Memo1->toPlainText().endsWith(QStringLiteral("Yedek Dosyası Gönderildi.")));
    EXPECT_EQ(stored().size(), 1);
    f->yedek().goster();
    // The timer is not restarted, so the two minutes cover the send and the list together.
    while (f->yedek().calisiyor() && t.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    test::saveShot(w.get(), QStringLiteral("web_islemleri.png"));

    // Leaving the frame frees it.
    w->BtnResim->click();
    EXPECT_EQ(w->yedekCercevesi(), nullptr);
    TF_Web_Islemleri::Baglam = {};
}

} // namespace
