#include "core/Network.h"

#include "core/Settings.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrl>
#include <algorithm>
#include <optional>

namespace darvo {

// Network

namespace {

// The system's proxy for every address but this machine's own: a proxy
// cannot reach our loopback, and a workstation with a proxy set must still
// reach services that listen locally.
class SystemProxyFactory : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        const QString host = query.peerHostName();
        const QHostAddress address(host);
        if (host.compare(u"localhost", Qt::CaseInsensitive) == 0
            || (!address.isNull() && address.isLoopback()))
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

void prepareManager(QNetworkAccessManager& manager)
{
    manager.setProxyFactory(new SystemProxyFactory);
    manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

QNetworkRequest makeRequest(const QUrl& url, std::chrono::milliseconds timeout)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(
        timeout.count(), 1, std::numeric_limits<int>::max())));
    return request;
}

// Waits for the reply in a local loop. Input to windows waits meanwhile, so
// a second click cannot start the same work again underneath.
void waitFor(QNetworkReply* reply)
{
    if (reply->isFinished())
        return;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

int httpStatus(const QNetworkReply* reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

QNetworkInformation::Reachability systemReachability()
{
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation* info = QNetworkInformation::instance();
    if (!info || !info->supports(QNetworkInformation::Feature::Reachability))
        return QNetworkInformation::Reachability::Unknown;
    return info->reachability();
}

} // namespace

bool UrlReachable(const QString& url, std::chrono::milliseconds timeout)
{
    try {
        QString address = url.trimmed();
        const QString lower = address.toLower();
        if (!lower.startsWith(u"http://") && !lower.startsWith(u"https://"))
            address.prepend(QStringLiteral("http://"));
        const QUrl target(address, QUrl::StrictMode);
        if (!target.isValid() || target.host().isEmpty())
            return false;

        QNetworkAccessManager manager;
        prepareManager(manager);
        QNetworkRequest request = makeRequest(target, timeout);
        request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("InetURL:/1.0"));
        QNetworkReply* reply = manager.get(request);
        // Only the status matters; the page itself is thrown away as it comes.
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply] { reply->readAll(); });
        waitFor(reply);
        const int status = httpStatus(reply);
        delete reply;
        return status == 200 || status == 302;
    } catch (...) {
        return false;
    }
}

bool InternetAvailable(int tries, const Settings& settings)
{
    try {
        const auto link = systemReachability();
        if (link == QNetworkInformation::Reachability::Disconnected)
            return false;
        if (tries <= 0 && link != QNetworkInformation::Reachability::Unknown)
            return true;
        QString probe = settings.regReadString(QString::fromLatin1(Settings::ProgramKey),
                                               QString::fromLatin1(InternetProbeUrlValue))
                            .trimmed();
        if (probe.isEmpty())
            probe = QString::fromLatin1(DefaultInternetProbeUrl);
        bool reachable = false;
        for (int i = 0; i < std::max(tries, 1) && !reachable; ++i)
            reachable = UrlReachable(probe);
        return reachable;
    } catch (...) {
        return false;
    }
}

bool InternetAvailable(int tries)
{
    return InternetAvailable(tries, Settings());
}

bool DownloadFile(const QString& url, const QString& file, QString* error,
                  std::chrono::milliseconds timeout)
{
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = QStringLiteral("%1 indirilemedi: %2").arg(url, reason);
        return false;
    };
    try {
        const QUrl source(url.trimmed(), QUrl::StrictMode);
        if (!source.isValid() || source.scheme().isEmpty())
            return fail(QStringLiteral("geçersiz adres"));

        // The body goes to a temporary file beside the target, which takes
        // the target's name only once everything has arrived; until then the
        // target is untouched and a failure leaves no trace of the attempt.
        QSaveFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return fail(out.errorString());

        QNetworkAccessManager manager;
        prepareManager(manager);
        QNetworkReply* reply = manager.get(makeRequest(source, timeout));
        std::optional<QString> writeError;
        const auto store = [&] {
            if (!reply->isOpen())
                return; // aborted: nothing more to read
            const QByteArray chunk = reply->readAll();
            if (!writeError && out.write(chunk) != chunk.size()) {
                writeError = out.errorString();
                reply->abort();
            }
        };
        QObject::connect(reply, &QNetworkReply::readyRead, reply, store);
        waitFor(reply);
        store();
        const QNetworkReply::NetworkError netError = reply->error();
        const QString netErrorText = reply->errorString();
        const int status = httpStatus(reply);
        const bool http = source.scheme().startsWith(u"http", Qt::CaseInsensitive);
        delete reply;

        if (writeError)
            return fail(*writeError);
        if (netError != QNetworkReply::NoError)
            return fail(netErrorText);
        if (http && (status < 200 || status > 299))
            return fail(QStringLiteral("sunucu %1 ile yanıt verdi").arg(status));
        if (!out.commit())
            return fail(out.errorString());
        return true;
    } catch (const std::exception& e) {
        return fail(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return fail(QStringLiteral("beklenmeyen hata"));
    }
}

} // namespace darvo
