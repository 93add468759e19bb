#include "ui/ErrorReporting.h"

#include "core/ErrorTranslation.h"
#include "db/Errors.h"
#include "ui/MessageBoxes.h"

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

void ApplicationEvents1Exception(const QString& message)
{
    const QString text = translateErrorMessage(message);
    if (reporter()) {
        reporter()(text);
        return;
    }
    UyariEkrani(1, QStringLiteral("Hata"), text, QStringLiteral("Tamam"), QString(), false);
}

bool runAction(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const SilentAbort&) {
    } catch (const DatabaseError& e) {
        ApplicationEvents1Exception(e.message());
    } catch (const std::exception& e) {
        ApplicationEvents1Exception(QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace darvo
