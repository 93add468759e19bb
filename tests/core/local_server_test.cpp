/*
 * Checks how a workstation's install type decides whether its local database server is started,
 * installed, stopped or left alone, and checks the probes that report on the machine.
 * prepareLocalServer runs against FakeServer, which is scripted per case and records the calls in
 * order, so no real service is touched. The port probe uses a real listener on the loopback
 * address. The memory reader is given a file, a pipe and the system's own /proc/meminfo.
 */
#include "core/LocalServer.h"
#include "core/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysinfo.h>

#include <thread>

using namespace darvo;

namespace {

// A server whose actions succeed or fail as told, recording what was asked.
class FakeServer : public LocalServerService {
public:
    bool running = false;
    int startWorksOnCall = 0; // 0: never; n: the n-th start call brings it up
    // Success here means the server is running after install(), so no second start is needed.
    bool installWorks = false;
    bool stopWorks = true;
    QStringList calls;

    bool isRunning() override { return running; }
    bool start() override
    {
        calls << "start";
        // The current call is already in the list, so the count is 1 on the first start. With
        // startWorksOnCall at 2, the first start fails and the one after install succeeds.
        if (startWorksOnCall > 0 && calls.count("start") == startWorksOnCall)
            running = true;
        return running;
    }
    bool install() override
    {
        calls << "install";
        running = running || installWorks;
        return running;
    }
    bool stop() override
    {
        calls << "stop";
        if (stopWorks)
            running = false;
        // A failed stop leaves running true, which is how the "terminal, stop fails" case ends
        // with a running server and a failure text.
        return stopWorks;
    }
    QString lastError() const override { return QStringLiteral("olmadı"); }
};

} // namespace

TEST(LocalServer, InstallTypeDecidesWhatHappensToTheLocalServer)
{
    // On a main machine the steps are start, install, start, and they end as soon as the server
    // runs. The unknown and embedded main cases set startWorksOnCall to 1, so a start made by
    // mistake would show both in the calls and in the running state.
    const struct {
        const char* what;
        InstallType type;
        bool embedded;
        bool runningBefore;
        int startWorksOnCall;
        bool installWorks;
        bool stopWorks;
        QStringList calls;
        bool runningAfter;
        bool failure;
    } cases[] = {
        {"main, running", InstallType::MainMachine, false, true, 0, false, true, {}, true, false},
        {"main, starts", InstallType::MainMachine, false, false, 1, false, true, {"start"}, true, false},
        {"main, install helps", InstallType::MainMachine, false, false, 0, true, true, {"start", "install"}, true, false},
        {"main, second start helps", InstallType::MainMachine, false, false, 2, false, true,
         {"start", "install", "start"}, true, false},
        {"main, nothing helps", InstallType::MainMachine, false, false, 0, false, true,
         {"start", "install", "start"}, false, true},
        {"terminal, running", InstallType::Terminal, false, true, 0, false, true, {"stop"}, false, false},
        {"terminal, stop fails", InstallType::Terminal, false, true, 0, false, false, {"stop"}, true, true},
        {"terminal, not running", InstallType::Terminal, false, false, 0, false, true, {}, false, false},
        {"unknown type", InstallType::Unknown, false, false, 1, false, true, {}, false, false},
        {"embedded main", InstallType::MainMachine, true, false, 1, false, true, {}, false, false},
        {"embedded terminal", InstallType::Terminal, true, true, 0, false, true, {}, true, false},
    };
    for (const auto& c : cases) {
        FakeServer server;
        server.running = c.runningBefore;
        server.startWorksOnCall = c.startWorksOnCall;
        server.installWorks = c.installWorks;
        server.stopWorks = c.stopWorks;
        const ServerPreparation result = prepareLocalServer(c.type, c.embedded, server);
        EXPECT_EQ(server.calls, c.calls) << c.what;
        EXPECT_EQ(result.running, c.runningAfter) << c.what;
        // Only the presence of a failure text is compared, not its wording.
        EXPECT_EQ(!result.failure.isEmpty(), c.failure) << c.what;
    }
}

TEST(LocalServer, TypesAndThePortProbe)
{
    EXPECT_EQ(installTypeOf(Settings::TipiMainMachine), InstallType::MainMachine);
    EXPECT_EQ(installTypeOf(Settings::TipiTerminal), InstallType::Terminal);
    EXPECT_EQ(installTypeOf(""), InstallType::Unknown);
    EXPECT_EQ(installTypeOf("AnaMakina"), InstallType::Unknown);

    QTcpServer listener;
    // Without a port argument the system picks a free one, so the test cannot collide with a
    // running server.
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    // The port has to be read before close(), after which serverPort() gives 0.
    const quint16 port = listener.serverPort();
    // The listener never accepts: the system completes the connection from the listen queue, so no
    // event loop is needed.
    EXPECT_TRUE(SystemFirebirdService::portAcceptsConnections(port));
    EXPECT_TRUE(SystemFirebirdService(port).isRunning());
    listener.close();
    EXPECT_FALSE(SystemFirebirdService::portAcceptsConnections(port));
}

TEST(LocalServer, MemoryFiguresOfTheMachine)
{
    QTemporaryDir dir;
    // The expected figures follow from these lines: 8192000 / 1024 is 8000 MB in total and 2048000
    // / 1024 is 2000 MB free, which leaves 75 percent in use. MemFree differs on purpose from
    // MemAvailable; reading it instead would give about 97 MB.
    const QByteArray meminfo = "MemTotal:        8192000 kB\nMemFree:          100000 kB\nMemAvailable:    2048000 kB\n";

    // A plain file, and a pipe: like /proc/meminfo it tells no size, so
    // only reading shows where it ends.
    const QString plain = dir.filePath("meminfo");
    {
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(meminfo);
    }
    const QString pipe = dir.filePath("meminfo-pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString& path : {plain, pipe}) {
        std::thread writer;
        if (path == pipe) {
            // Opening a pipe for writing blocks until a reader opens it, and the other way round,
            // so the writer needs its own thread. Its QFile closes when the lambda ends, and that
            // gives the reader its end of file.
            writer = std::thread([&] {
                QFile w(pipe);
                if (w.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                    w.write(meminfo);
            });
        }
        const MemoryFigures m = readMemoryFigures(path);
        // Only the pipe round has a thread. It must be joined before it goes out of scope, since
        // destroying a joinable std::thread ends the program.
        if (writer.joinable())
            writer.join();
        EXPECT_EQ(m.totalMb, 8000) << path.toStdString();
        EXPECT_EQ(m.freeMb, 2000) << path.toStdString();
        EXPECT_EQ(m.loadPercent, 75) << path.toStdString();
    }

    // The machine's own figures, from a /proc file of size 0.
    ASSERT_EQ(QFileInfo(QStringLiteral("/proc/meminfo")).size(), 0);
    struct sysinfo info {};
    ASSERT_EQ(::sysinfo(&info), 0);
    const MemoryFigures machine = readMemoryFigures();
    // The cast widens the product to 64 bits before the division, and totalram counts units of
    // mem_unit bytes.
    EXPECT_EQ(machine.totalMb, qint64(info.totalram) * info.mem_unit / 1024 / 1024);
    EXPECT_GT(machine.loadPercent, 0);
    EXPECT_LE(machine.loadPercent, 100);
    EXPECT_GT(machine.freeMb, 0);
    EXPECT_LT(machine.freeMb, machine.totalMb);

    // A file that cannot be opened gives zero figures, with no exception and no division by a zero
    // total.
    const MemoryFigures none = readMemoryFigures(dir.filePath("yok"));
    EXPECT_EQ(none.totalMb, 0);
    EXPECT_EQ(none.loadPercent, 0);
}
