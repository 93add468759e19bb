/*
 * Turns caught errors into translated text and shows it in one place, the replaceable reporter or
 * else the message box. runAction() sorts exceptions by type and hands them to the two translating
 * functions, which both end in showErrorText().
 */
#include "ui/ErrorReporting.h"

#include "core/ErrorTranslation.h"
#include "db/Errors.h"
#include "ui/MessageBoxes.h"

#include <QScopeGuard>
#include <QStringList>

namespace darvo {

static std::function<void(const QString&)>& reporter()
{
    static std::function<void(const QString&)> r;
    return r;
}

void setErrorReporter(std::function<void(const QString& text)> r)
{
    reporter() = std::move(r);
}

static void showErrorText(const QString& text)
{
    static QStringList onScreen;
    if (onScreen.contains(text))
        return;
    onScreen.append(text);
    // A guard rather than a plain call at the end: it also runs on the early return and when the
    // reporter throws. A text left in the list would never be shown again.
    const auto done = qScopeGuard([&] { onScreen.removeOne(text); });
    if (reporter()) {
        reporter()(text);
        return;
    }
    UyariEkrani(1, QStringLiteral("Hata"), text, QStringLiteral("Tamam"), QString(), false);
}

void ApplicationEvents1Exception(const QString& message)
{
    showErrorText(translateErrorMessage(message));
}

void reportDatabaseError(const DatabaseError& error)
{
    showErrorText(translateDatabaseError(error));
}

bool runAction(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const SilentAbort&) {
    } catch (const DatabaseError& e) {
        reportDatabaseError(e);
    } catch (const std::exception& e) {
        ApplicationEvents1Exception(QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace darvo
