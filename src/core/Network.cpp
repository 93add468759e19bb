/*
 * Answers whether an address or the internet can be reached, and downloads files, through a table
 * of functions that the network module supplies. Each call that needs the table gets it from one
 * loader and gives up when it is null; exceptions end as a false return. The internet check builds
 * on the single-address check: it asks the system first, then probes a configured address until
 * one probe succeeds or the tries run out.
 */
#include "core/Network.h"

#include "core/Settings.h"
#include "modules/Modules.h"
#include "modules/NetModule.h"

#include <QUrl>
#include <algorithm>
#include <limits>

namespace darvo {

// Network: Qt Network is the network module's (modules/NetModule.h),
// loaded by the first of these calls.

namespace {

const modules::NetTable* netModule(QString* error = nullptr)
{
    return modules::load<modules::NetTable>(QStringLiteral("İnternet bağlantısı"), error);
}

// The module takes its timeout as an int, so the count is held between 1 and the largest int: 0 or
// a negative timeout becomes 1 ms, and a very long one cannot wrap round to a negative number.
int clampedMs(std::chrono::milliseconds timeout)
{
    return static_cast<int>(
        std::clamp<std::chrono::milliseconds::rep>(timeout.count(), 1, std::numeric_limits<int>::max()));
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
        const modules::NetTable* net = netModule();
        if (!net)
            return false;
        const int status = net->probe(target, clampedMs(timeout));
        return status == 200 || status == 302;
    } catch (...) {
        return false;
    }
}

bool InternetAvailable(int tries, const Settings& settings)
{
    try {
        const modules::NetTable* net = netModule();
        if (!net)
            return false;
        const modules::NetReachability link = net->reachability();
        if (link == modules::NetReachability::Disconnected)
            return false;
        if (tries <= 0 && link != modules::NetReachability::Unknown)
            return true;
        QString probe = settings.regReadString(QString::fromLatin1(Settings::ProgramKey),
                                               QString::fromLatin1(InternetProbeUrlValue))
                            .trimmed();
        if (probe.isEmpty())
            probe = QString::fromLatin1(DefaultInternetProbeUrl);
        bool reachable = false;
        // Each probe may wait its default 10 seconds, so 3 tries without an answer can hold the
        // caller for about 30.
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
        // Kept apart from the caller's `error`, which may be null and is written only through
        // `fail`.
        QString reason;
        const modules::NetTable* net = netModule(&reason);
        if (!net)
            return fail(reason);
        if (!net->download(source, file, &reason, clampedMs(timeout)))
            return fail(reason);
        return true;
    } catch (const std::exception& e) {
        return fail(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return fail(QStringLiteral("beklenmeyen hata"));
    }
}

} // namespace darvo
