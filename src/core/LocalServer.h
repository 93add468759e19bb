#pragma once
// The Firebird server of this machine, as the login dialog sees it: whether
// it runs, and starting or stopping it through the system's service manager
// according to the workstation's installation type.
//
// A firm opened without a server name uses the embedded engine in-process;
// then no server is needed and none is touched.

#include <QString>
#include <QtGlobal>

namespace darvo {

enum class InstallType { Unknown, MainMachine, Terminal };

// The installation type stored in `Tipi`; anything else is Unknown.
InstallType installTypeOf(const QString& tipi);

// What the program may do with the local server. The system's service
// manager does it in the program; tests use a scripted one.
class LocalServerService {
public:
    virtual ~LocalServerService() = default;
    virtual bool isRunning() = 0;
    virtual bool start() = 0;
    // Makes the server start with the machine, then starts it.
    virtual bool install() = 0;
    virtual bool stop() = 0;
    // Why the last action failed; empty after success.
    virtual QString lastError() const = 0;
};

// The Firebird server of this machine, in Classic mode: one server process
// per connection, so a connection whose process crashes ends alone (in the
// default Super mode one crash ends every session; docs/SERVER.md). Where
// systemd runs the machine and Debian's socket-activated classic service is
// installed, start, install and stop go to that unit through systemctl;
// elsewhere to the server launcher (firebird-server.sh start|stop: the
// `firebird` listener with ServerMode = Classic), found through
// $DARVO_SERVER_LAUNCHER, beside the program, or in /usr/share/darvo.
// Running means the port on the loopback address accepts a connection.
// Every step has a time limit, so a stuck service manager is reported, never
// waited on.
class SystemFirebirdService : public LocalServerService {
public:
    static constexpr const char* SocketUnit = "firebird3.0-classic.socket";
    static constexpr quint16 DefaultPort = 3050;

    explicit SystemFirebirdService(quint16 port = DefaultPort, int commandTimeoutMs = 20000,
                                   int startWaitMs = 10000);

    bool isRunning() override;
    bool start() override;
    bool install() override;
    bool stop() override;
    QString lastError() const override { return m_error; }

    // True when something accepts TCP connections on 127.0.0.1:port.
    static bool portAcceptsConnections(quint16 port, int timeoutMs = 500);
    // The launcher where systemd's classic unit is not to be had; empty when
    // none is found.
    static QString launcher();

private:
    bool runServiceCommand(const QString& action);
    bool waitUntilRunning(bool wanted);

    quint16 m_port;
    int m_commandTimeoutMs;
    int m_startWaitMs;
    QString m_error;
};

struct ServerPreparation {
    bool running = false;
    QString failure; // why starting (or stopping) failed; empty otherwise
};

// The login dialog's decision at creation. With a server name set: a main
// machine without a running server starts it, then installs it, then starts
// it once more; a terminal stops a running local server, since the firm's
// server is another machine. Without a server name, and for an unknown
// type, nothing is started or stopped.
ServerPreparation prepareLocalServer(InstallType type, bool embedded, LocalServerService& service);

// The machine's memory as the login dialog shows it.
struct MemoryFigures {
    int loadPercent = 0;
    qint64 totalMb = 0;
    qint64 freeMb = 0;
};
// From /proc/meminfo; zeros when it cannot be read.
MemoryFigures readMemoryFigures(const QString& meminfoPath = QStringLiteral("/proc/meminfo"));

} // namespace darvo
