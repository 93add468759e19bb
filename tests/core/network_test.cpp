/*
 * Tests the address probe, the internet check and the file download against a small HTTP server
 * inside the test process. Server and client share one thread, so the server can answer only while
 * the function under test lets Qt's event loop run as it waits. LocalHttpServer notes the path and
 * agent of each request, which is how the tests count tries. The Internet fixture points the
 * configured address at this server, and its tests expect different results depending on what the
 * system reports about the network.
 */
#include "support/StdText.h"
#include "core/Network.h"
#include "core/Settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QNetworkInformation>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <functional>
#include <stdexcept>
#include <string>

using namespace darvo;
using namespace std::chrono_literals;

namespace {

using darvo::test::S;
using darvo::test::U;

// Failure messages show texts, not QString internals.
} // namespace

// Network, against a server of the test's own on 127.0.0.1.

namespace {

// A small HTTP/1.1 server: one answer per connection, chosen by path.
class LocalHttpServer {
public:
    using Handler = std::function<void(QTcpSocket*)>;

    LocalHttpServer()
    {
        route("/ok", [](QTcpSocket* s) { reply(s, "200 OK", "merhaba dünya"); });
        route("/missing", [](QTcpSocket* s) { reply(s, "404 Not Found", "yok"); });
        route("/error", [](QTcpSocket* s) { reply(s, "500 Internal Server Error", "hata"); });
        // A redirect without a Location, so there is nothing to follow and the 302 itself is the
        // final answer.
        route("/found", [](QTcpSocket* s) { reply(s, "302 Found", ""); });
        route("/moved", [](QTcpSocket* s) { reply(s, "302 Found", "", "Location: /ok\r\n"); });
        route("/moved-missing", [](QTcpSocket* s) { reply(s, "301 Moved Permanently", "", "Location: /missing\r\n"); });
        // Promises 1000 bytes, sends 10 and closes. The status is a good 200, so only the length
        // shows that the body is incomplete.
        route("/short", [](QTcpSocket* s) {
            s->write("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\nonly ten b");
            s->flush();
            s->disconnectFromHost();
        });
        // Takes the request and leaves the connection open, so only the caller's time limit ends
        // the wait.
        route("/silent", [](QTcpSocket*) {});
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] { accept(); });
        // No port is given, so the system picks a free one; url() and hostAndPath() ask for it
        // afterwards.
        if (!m_server.listen(QHostAddress::LocalHost))
            throw std::runtime_error("cannot listen on 127.0.0.1");
    }

    // A second handler for the same path replaces the first.
    void route(const QString& path, Handler handler) { m_routes.insert(path, std::move(handler)); }
    QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }
    QString hostAndPath(const QString& path) const
    {
        return QStringLiteral("127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }
    QStringList paths() const { return m_paths; }
    QStringList agents() const { return m_agents; }

    // Connection: close makes the client open a new connection for each request. Each extra header
    // must bring its own line end, because the blank line that ends the headers follows directly.
    static void reply(QTcpSocket* s, const char* status, const QByteArray& body,
                      const QByteArray& extraHeaders = QByteArray())
    {
        s->write("HTTP/1.1 " + QByteArray(status) + "\r\nContent-Length: " + QByteArray::number(body.size())
                 + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body);
        s->flush();
        // Closes only after the bytes still waiting have been written, so the reply is not cut
        // off.
        s->disconnectFromHost();
    }

private:
    void accept()
    {
        // One signal can stand for several waiting connections, so take them until none is left.
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(&m_server);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
        }
    }

    void read(QTcpSocket* socket)
    {
        // A request may come in pieces, so they are gathered per socket until the blank line that
        // ends the headers. The reference points into m_buffers and must not be used after the
        // remove below.
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> lines = buffer.split('\n');
        // "GET /ok HTTP/1.1" splits into three parts, and the second is the path.
        const QList<QByteArray> request = lines.first().trimmed().split(' ');
        const QString path = request.size() > 1 ? QString::fromLatin1(request[1]) : QString();
        QString agent;
        for (const QByteArray& line : lines) {
            // Header names may come in any case, so the line is compared in lower case; 11 is the
            // length of "user-agent:".
            if (line.toLower().startsWith("user-agent:"))
                agent = QString::fromLatin1(line.mid(11).trimmed());
        }
        m_buffers.remove(socket);
        m_paths << path;
        m_agents << agent;
        // A path without a route gives an empty handler, which must not be called; it gets a 404
        // instead.
        const auto handler = m_routes.value(path);
        if (handler)
            handler(socket);
        else
            reply(socket, "404 Not Found", "");
    }

    QTcpServer m_server;
    QHash<QString, Handler> m_routes;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QStringList m_paths;
    QStringList m_agents;
};

// A port that refuses connections: taken, then given back.
quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

} // namespace

namespace {

struct ReachCase {
    const char* path;
    bool reachable;
};
// gtest finds this through the namespace of ReachCase, so the two must stay together. Failures
// then show the path.
void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.path; }

class UrlProbe : public testing::TestWithParam<ReachCase> {};

} // namespace

TEST_P(UrlProbe, CountsOnly200And302)
{
    LocalHttpServer server;
    EXPECT_EQ(UrlReachable(server.url(QString::fromLatin1(GetParam().path))), GetParam().reachable);
}

INSTANTIATE_TEST_SUITE_P(Table, UrlProbe, testing::Values(
    ReachCase{"/ok", true},
    ReachCase{"/found", true},          // a 302 that leads nowhere still answers
    ReachCase{"/moved", true},          // followed to a 200
    ReachCase{"/moved-missing", false}, // followed to a 404
    ReachCase{"/missing", false},
    ReachCase{"/error", false}));

TEST(UrlReachableRequest, AddsTheSchemeAndNamesItself)
{
    LocalHttpServer server;
    EXPECT_TRUE(UrlReachable(server.hostAndPath(QStringLiteral("/ok"))));
    ASSERT_EQ(server.paths(), QStringList{QStringLiteral("/ok")});
    EXPECT_EQ(S(server.agents().value(0)), "InetURL:/1.0");
}

TEST(UrlReachableRequest, NoAnswerIsUnreachable)
{
    LocalHttpServer server;
    // Three ways to get no answer: a refused connection, silence beyond the limit of 200 ms, and
    // an address without a host.
    EXPECT_FALSE(UrlReachable(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort())));
    EXPECT_FALSE(UrlReachable(server.url(QStringLiteral("/silent")), 200ms));
    EXPECT_FALSE(UrlReachable(QStringLiteral("http://")));
}

class Internet : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The instance is shared by the process, so a backend is loaded only if no earlier test
        // did so. Where none can be loaded, reachability stays Unknown.
        if (!QNetworkInformation::instance())
            QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
        const auto* info = QNetworkInformation::instance();
        reachability = info ? info->reachability() : QNetworkInformation::Reachability::Unknown;
    }

    void probe(const QString& path)
    {
        // InternetAvailable reads its address from this setting, so the probes stay on this
        // machine.
        settings.regWriteString(QString::fromLatin1(Settings::ProgramKey),
                                QString::fromLatin1(InternetProbeUrlValue), server.url(path));
    }

    // Only a clear Disconnected counts; Unknown does not, and probes are still made then.
    bool offline() const { return reachability == QNetworkInformation::Reachability::Disconnected; }

    QTemporaryDir dir;
    // Uses dir.path() while being constructed, so it must stay declared after dir.
    Settings settings{dir.path()};
    LocalHttpServer server;
    QNetworkInformation::Reachability reachability = QNetworkInformation::Reachability::Unknown;
};

TEST_F(Internet, ProbesTheConfiguredAddressUntilOneSucceeds)
{
    // Fails once, then answers.
    int calls = 0;
    // The first request gets a 503, the later ones a 200. Of the three tries allowed, the second
    // succeeds and the third is not made.
    server.route("/flaky", [&calls](QTcpSocket* s) {
        LocalHttpServer::reply(s, ++calls == 1 ? "503 Service Unavailable" : "200 OK", "");
    });
    probe(QStringLiteral("/flaky"));
    const bool answer = InternetAvailable(3, settings);
    if (offline()) {
        // The system says there is no network: nothing is even tried.
        EXPECT_FALSE(answer);
        EXPECT_TRUE(server.paths().isEmpty());
        return;
    }
    EXPECT_TRUE(answer);
    EXPECT_EQ(server.paths().size(), 2); // stopped at the first success
}

TEST_F(Internet, TheLastProbeDecides)
{
    probe(QStringLiteral("/missing"));
    const bool answer = InternetAvailable(2, settings);
    EXPECT_FALSE(answer);
    // Both tries get a 404, and both must have been made: one failure does not end the check
    // early.
    EXPECT_EQ(server.paths().size(), offline() ? 0 : 2);
}

TEST_F(Internet, NoTriesTrustsTheSystem)
{
    // The address would fail if asked, so a true answer below can come only from the system's own
    // report.
    probe(QStringLiteral("/missing"));
    const bool answer = InternetAvailable(0, settings);
    switch (reachability) {
    case QNetworkInformation::Reachability::Disconnected:
        EXPECT_FALSE(answer);
        EXPECT_TRUE(server.paths().isEmpty());
        break;
    case QNetworkInformation::Reachability::Unknown:
        // The system cannot tell, so one probe decides.
        EXPECT_FALSE(answer);
        EXPECT_EQ(server.paths().size(), 1);
        break;
    // Local, Site and Online all count as available, without a request.
    default:
        EXPECT_TRUE(answer);
        EXPECT_TRUE(server.paths().isEmpty());
        break;
    }
}

class Download : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString target() const { return dir.filePath(QStringLiteral("temp.TMB.xml")); }
    // Hidden entries and folders are listed too, so a partial file left under any other name would
    // show.
    QStringList leftovers() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    static QByteArray contents(const QString& file)
    {
        QFile f(file);
        // A file that cannot be opened gives a text no test expects, so it is not mistaken for an
        // empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }

    QTemporaryDir dir;
    LocalHttpServer server;
};

TEST_F(Download, SuccessWritesTheWholeBody)
{
    QString error = QStringLiteral("untouched");
    ASSERT_TRUE(DownloadFile(server.url(QStringLiteral("/ok")), target(), &error));
    EXPECT_EQ(S(contents(target())), "merhaba dünya");
    EXPECT_EQ(leftovers(), QStringList{QStringLiteral("temp.TMB.xml")});
}

TEST_F(Download, SuccessReplacesAnOlderFile)
{
    {
        // The block closes the file, and so writes it out, before the download starts. The old
        // text is longer than the 14 bytes of the new body, so an overwrite without truncating
        // would leave a tail.
        QFile old(target());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older and longer file than the new one");
    }
    // Goes through a redirect: the body must be that of /ok, not the empty one of the 302.
    ASSERT_TRUE(DownloadFile(server.url(QStringLiteral("/moved")), target()));
    EXPECT_EQ(S(contents(target())), "merhaba dünya");
}

namespace {

struct FailCase {
    const char* name;
    // A function, not a text, because the port is known only once the fixture's server is
    // listening, long after the table is built.
    std::function<QString(const LocalHttpServer&)> url;
};
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

// Takes dir, server and the helpers from Download and adds the parameter, so both tests below run
// once for each failure.
class DownloadFailure : public Download, public testing::WithParamInterface<FailCase> {};

} // namespace

TEST_P(DownloadFailure, LeavesNothingAndSaysSo)
{
    QString error;
    // The 300 ms matter for the silent server, which would otherwise hold the test for the default
    // time.
    EXPECT_FALSE(DownloadFile(GetParam().url(server), target(), &error, 300ms));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(leftovers().isEmpty()) << S(leftovers().join(u' '));
}

TEST_P(DownloadFailure, KeepsAnOlderFileAsItWas)
{
    {
        QFile old(target());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("yesterday's rates");
    }
    // The error text is optional. In the cut short case part of a body does arrive, so the old
    // file survives only if the target is left alone until the download is complete.
    EXPECT_FALSE(DownloadFile(GetParam().url(server), target(), nullptr, 300ms));
    EXPECT_EQ(S(contents(target())), "yesterday's rates");
    EXPECT_EQ(leftovers(), QStringList{QStringLiteral("temp.TMB.xml")});
}

INSTANTIATE_TEST_SUITE_P(Table, DownloadFailure, testing::Values(
    FailCase{"not found", [](const LocalHttpServer& s) { return s.url(QStringLiteral("/missing")); }},
    FailCase{"server error", [](const LocalHttpServer& s) { return s.url(QStringLiteral("/error")); }},
    FailCase{"redirected to not found", [](const LocalHttpServer& s) { return s.url(QStringLiteral("/moved-missing")); }},
    FailCase{"cut short", [](const LocalHttpServer& s) { return s.url(QStringLiteral("/short")); }},
    FailCase{"no answer", [](const LocalHttpServer& s) { return s.url(QStringLiteral("/silent")); }},
    FailCase{"closed port", [](const LocalHttpServer&) {
        return QStringLiteral("http://127.0.0.1:%1/kurlar.xml").arg(closedPort());
    }},
    FailCase{"not an address", [](const LocalHttpServer&) { return QStringLiteral("::kur::"); }}));

TEST_F(Download, MissingFolderFails)
{
    QString error;
    // The source is good here, so the failure comes from the target: the folder yok does not
    // exist, and the empty listing below shows that it is not created either.
    EXPECT_FALSE(DownloadFile(server.url(QStringLiteral("/ok")), dir.filePath(QStringLiteral("yok/kur.xml")),
                              &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(leftovers().isEmpty());
}
