#include "core/ServerPassword.h"

#include "core/Settings.h"
#include "db/Errors.h"
#include "db/fbsql/FbApi.h"

namespace darvo {

namespace {

QString defaultPassword()
{
    return QString::fromLatin1(Settings::DefaultServerPassword);
}

} // namespace

bool ServiceServerAccount::accepts(const QString& password)
{
    return fbsql::serviceAccepts(m_server, QStringLiteral("SYSDBA"), password);
}

void ServiceServerAccount::changePassword(const QString& current, const QString& newPassword)
{
    fbsql::changeUserPassword(m_server, QStringLiteral("SYSDBA"), current, QStringLiteral("SYSDBA"), newPassword);
}

ServerPasswordOffer offerServerPasswordChange(Settings& settings, InstallType type, bool embedded,
                                              ServerAccount& account, const AskNewServerPassword& ask)
{
    ServerPasswordOffer result;
    if (embedded || type != InstallType::MainMachine || settings.serverPassword() != defaultPassword())
        return result;
    if (!account.accepts(defaultPassword()))
        return result;
    result.offered = true;
    const std::optional<QString> chosen = ask ? ask() : std::nullopt;
    if (!chosen || chosen->isEmpty() || *chosen == defaultPassword())
        return result; // kept: the firm window goes on warning
    try {
        account.changePassword(defaultPassword(), *chosen);
    } catch (const DatabaseError& e) {
        result.message = QStringLiteral("Sunucu şifresi değiştirilemedi: ") + e.message();
        return result;
    }
    settings.setServerPassword(*chosen);
    result.changed = true;
    result.message = QStringLiteral("Sunucu şifresi değiştirildi. Terminaller ilk bağlantıda yeni şifreyi sorar.");
    return result;
}

bool usesDefaultServerPassword(const Settings& settings)
{
    return !settings.serverName().trimmed().isEmpty() && settings.serverPassword() == defaultPassword();
}

QString defaultServerPasswordWarning(const Settings& settings)
{
    if (!usesDefaultServerPassword(settings))
        return {};
    return QStringLiteral("Sunucu bağlantısı varsayılan SYSDBA şifresini kullanıyor. "
                          "Bu şifreyi bilen herkes verilere ulaşabilir; sunucunun kurulu olduğu ana makinede "
                          "şifreyi değiştirin.");
}

} // namespace darvo
