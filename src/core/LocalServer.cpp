/*
 * Probes the machine's Firebird port, drives the server through systemctl or a launcher script,
 * and reads memory use from a meminfo file. prepareLocalServer takes the probe's answer first,
 * then calls start, install or stop on the service according to the installation type. Each of
 * these clears m_error, runs one external command through runServiceCommand and, when it succeeds,
 * polls the port until the server's state matches. The port, not the command's exit code, thus has
 * the last word. A step that fails leaves its reason in m_error, which lastError hands to the
 * caller.
 */
#include "core/LocalServer.h"

#include "core/Settings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace darvo {

// The match is exact, case included. Whatever else is stored becomes Unknown, for which
// prepareLocalServer touches nothing.
InstallType installTypeOf(const QString& tipi)
{
    if (tipi == QLatin1String(Settings::TipiMainMachine))
        return InstallType::MainMachine;
    if (tipi == QLatin1String(Settings::TipiTerminal))
        return InstallType::Terminal;
    return InstallType::Unknown;
}

SystemFirebirdService::SystemFirebirdService(quint16 port, int commandTimeoutMs, int startWaitMs)
    : m_port(port), m_commandTimeoutMs(commandTimeoutMs), m_startWaitMs(startWaitMs)
{
}

bool SystemFirebirdService::portAcceptsConnections(quint16 port, int timeoutMs)
{
    // A plain socket of the system: the login dialog asks this as the
    // program starts, and Qt's sockets would bring the network module (and
    // the proxy and Kerberos libraries under it) into the start. The
    // loopback address is never behind a proxy.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool up = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    // The socket is non-blocking, so a connect that cannot finish at once reports EINPROGRESS and
    // goes on in the background; any other error is final.
    if (!up && errno == EINPROGRESS) {
        QDeadlineTimer deadline(timeoutMs);
        pollfd p{fd, POLLOUT, 0};
        int ready = 0;
        do {
            // The time left is worked out anew on each pass, so a signal that interrupts poll does
            // not start the full timeout again.
            ready = ::poll(&p, 1, int(deadline.remainingTime()));
        } while (ready < 0 && errno == EINTR && !deadline.hasExpired());
        int error = 0;
        socklen_t length = sizeof error;
        // Writable only means that the attempt has ended: a refused connection wakes poll too.
        // SO_ERROR holds the outcome, and 0 there means connected.
        up = ready > 0 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
    ::close(fd);
    return up;
}

bool SystemFirebirdService::isRunning()
{
    return portAcceptsConnections(m_port);
}

QString SystemFirebirdService::launcher()
{
    QStringList candidates;
    const QString configured = qEnvironmentVariable("DARVO_SERVER_LAUNCHER");
    if (!configured.isEmpty())
        candidates << configured;
    // applicationDirPath needs an application object, so this candidate is left out when none
    // exists.
    if (QCoreApplication::instance())
        candidates << QCoreApplication::applicationDirPath() + QStringLiteral("/firebird-server.sh");
    candidates << QStringLiteral("/usr/share/darvo/firebird-server.sh");
    for (const QString& c : candidates) {
        if (QFileInfo(c).isExecutable())
            return c;
    }
    return {};
}

bool SystemFirebirdService::runServiceCommand(const QString& action)
{
    QString program;
    QStringList args;
    // This folder exists only where systemd is the running init; systemctl may be installed
    // without it, as in a container, and would then fail.
    const bool systemd = QFileInfo::exists(QStringLiteral("/run/systemd/system"));
    const QString systemctl = QStandardPaths::findExecutable(QStringLiteral("systemctl"));
    const QString unit = QString::fromLatin1(SocketUnit);
    bool unitInstalled = false;
    for (const char* folder : {"/etc/systemd/system/", "/lib/systemd/system/", "/usr/lib/systemd/system/"})
        unitInstalled = unitInstalled || QFileInfo::exists(QString::fromLatin1(folder) + unit);
    if (systemd && !systemctl.isEmpty() && unitInstalled) {
        program = systemctl;
        // "enable" alone would only arrange the start at boot; --now also starts the unit at once.
        args = action == QLatin1String("enable") ? QStringList{QStringLiteral("enable"), QStringLiteral("--now"), unit}
                                                 : QStringList{action, unit};
    } else {
        program = launcher();
        // The launcher has no boot-time part: installing is starting.
        args = {action == QLatin1String("enable") ? QStringLiteral("start") : action};
    }
    if (program.isEmpty()) {
        m_error = QStringLiteral("Sunucuyu başlatacak servis ya da başlatıcı bulunamadı.");
        return false;
    }

    QProcess p;
    // Error output joins standard output, so the readAll in the failure text below carries both.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted(m_commandTimeoutMs)) {
        m_error = QStringLiteral("%1 çalıştırılamadı: %2").arg(program, p.errorString());
        return false;
    }
    if (!p.waitForFinished(m_commandTimeoutMs)) {
        // The short second wait lets the killed process be collected before p is destroyed.
        p.kill();
        p.waitForFinished(1000);
        m_error = QStringLiteral("%1 %2 zaman aşımına uğradı.").arg(program, args.join(QLatin1Char(' ')));
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_error = QStringLiteral("%1 %2 başarısız: %3")
                      .arg(program, args.join(QLatin1Char(' ')),
                           QString::fromLocal8Bit(p.readAll()).trimmed());
        return false;
    }
    return true;
}

// Probes before looking at the deadline, so even a wait of 0 gets one try. A probe has its own
// timeout, so the call can run somewhat past m_startWaitMs.
bool SystemFirebirdService::waitUntilRunning(bool wanted)
{
    QDeadlineTimer deadline(m_startWaitMs);
    while (true) {
        if (isRunning() == wanted)
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
}

bool SystemFirebirdService::start()
{
    m_error.clear();
    if (!runServiceCommand(QStringLiteral("start")))
        return false;
    if (!waitUntilRunning(true)) {
        m_error = QStringLiteral("Sunucu başlatıldı ama %1 numaralı kapıdan cevap vermiyor.").arg(m_port);
        return false;
    }
    return true;
}

bool SystemFirebirdService::install()
{
    m_error.clear();
    if (!runServiceCommand(QStringLiteral("enable")))
        return false;
    // The unit may already be started by now; going through start() adds the wait for the port, so
    // success here also means that connections are accepted.
    return start();
}

bool SystemFirebirdService::stop()
{
    m_error.clear();
    if (!runServiceCommand(QStringLiteral("stop")))
        return false;
    if (!waitUntilRunning(false)) {
        m_error = QStringLiteral("Sunucu durdurulamadı.");
        return false;
    }
    return true;
}

ServerPreparation prepareLocalServer(InstallType type, bool embedded, LocalServerService& service)
{
    ServerPreparation result;
    result.running = service.isRunning();
    if (embedded)
        return result;
    switch (type) {
    case InstallType::MainMachine:
        // Each step runs only if the one before left the server down. As every action clears the
        // error, the failure reported is that of the last start.
        if (!result.running)
            result.running = service.start();
        if (!result.running)
            result.running = service.install();
        if (!result.running)
            result.running = service.start();
        if (!result.running)
            result.failure = service.lastError();
        break;
    case InstallType::Terminal:
        if (result.running) {
            if (service.stop())
                result.running = false;
            else
                result.failure = service.lastError();
        }
        break;
    case InstallType::Unknown:
        break;
    }
    return result;
}

MemoryFigures readMemoryFigures(const QString& meminfoPath)
{
    MemoryFigures m;
    QFile f(meminfoPath);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return m;
    // -1 marks a line not yet seen, so a missing MemAvailable is told apart from a true 0.
    qint64 totalKb = -1;
    qint64 availableKb = -1;
    // /proc files report a size of 0, so atEnd() holds before anything is
    // read; the file ends where readLine() gives nothing more.
    for (;;) {
        const QByteArray line = f.readLine();
        if (line.isEmpty())
            break;
        // simplified() squeezes the padding: "MemTotal:    8000000 kB" splits into three parts,
        // with the number in parts[1].
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2)
            continue;
        if (parts[0] == "MemTotal:")
            totalKb = parts[1].toLongLong();
        else if (parts[0] == "MemAvailable:")
            availableKb = parts[1].toLongLong();
    }
    if (totalKb <= 0 || availableKb < 0)
        return m;
    m.totalMb = totalKb / 1024;
    m.freeMb = availableKb / 1024;
    // Multiplying first keeps the integer division from giving 0. With 8000000 kB in total and
    // 2000000 available, 600000000 / 8000000 gives 75; the sizes above become 7812 and 1953,
    // rounded down.
    m.loadPercent = int((totalKb - availableKb) * 100 / totalKb);
    return m;
}

} // namespace darvo
