/*
 * Sets up the accounts of a main machine's server and keeps the settings in step with what the
 * server accepted. setUpMainMachineServer() drives the work: it finds a usable SYSDBA password if
 * the program user needs one, calls setUpProgramUser(), then makes the offer of a new SYSDBA
 * password. These steps reach the server only through ServerAccount, which ServiceServerAccount
 * implements with fbsql calls. Server refusals arrive as DatabaseError and are turned into
 * messages for the caller to show.
 */
#include "core/ServerPassword.h"

#include "core/Login.h"
#include "core/Settings.h"
#include "db/Errors.h"
#include "db/fbsql/FbApi.h"

#include <QRandomGenerator>

namespace darvo {

namespace {

QString defaultPassword()
{
    return QString::fromLatin1(Settings::DefaultServerPassword);
}

QString administrator()
{
    return QString::fromLatin1(ServerAdministrator);
}

QString programUser()
{
    return QString::fromLatin1(ProgramUserName);
}

} // namespace

QString newProgramUserPassword()
{
    // Leaves out I, O, l, 0 and 1, which are easily confused when the password is read and typed
    // at a terminal. That leaves 57 characters; the 1 taken off sizeof is the terminating null, so
    // bounded() gives indexes 0 to 56.
    static constexpr char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    constexpr quint32 letters = sizeof alphabet - 1;
    QString password;
    for (int i = 0; i < 32; ++i)
        password += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(letters)]);
    return password;
}

ServiceServerAccount::ServiceServerAccount(const QString& server) : m_server(server.trimmed())
{
    if (m_server.endsWith(u':'))
        m_server.chop(1);
}

bool ServiceServerAccount::accepts(const QString& user, const QString& password)
{
    return fbsql::serviceAccepts(m_server, user, password);
}

void ServiceServerAccount::changePassword(const QString& current, const QString& newPassword)
{
    fbsql::changeUserPassword(m_server, administrator(), current, administrator(), newPassword);
}

// Adds first and changes the password only when that is refused, so no separate check for the user
// is needed. An exception from the second call reaches the caller.
void ServiceServerAccount::setUserPassword(const QString& sysdbaPassword, const QString& user, const QString& password)
{
    try {
        fbsql::addUser(m_server, administrator(), sysdbaPassword, user, password);
    } catch (const DatabaseError&) {
        // There already: a new password. Any other refusal comes again here.
        fbsql::changeUserPassword(m_server, administrator(), sysdbaPassword, user, password);
    }
}

void ServiceServerAccount::setProgramUserPassword(const QString& sysdbaPassword, const QString& password)
{
    setUserPassword(sysdbaPassword, programUser(), password);
}

void ServiceServerAccount::removeFormerProgramUser(const QString& sysdbaPassword)
{
    const QString former = QString::fromLatin1(FormerProgramUserName);
    try {
        fbsql::deleteUser(m_server, administrator(), sysdbaPassword, former);
    } catch (const DatabaseError&) {
        // Refused because it is gone already: nothing to do. Any other
        // refusal is SYSDBA's password, which the account setup met first.
    }
}

ProgramUserSetup setUpProgramUser(Settings& settings, ServerAccount& account, const QString& sysdbaPassword)
{
    ProgramUserSetup result;
    QString password = settings.programUserPassword();
    try {
        // A password the server still takes is kept, since a new one would shut out the terminals
        // that have stored the old one.
        if (password.isEmpty() || !account.accepts(programUser(), password)) {
            password = newProgramUserPassword();
            account.setProgramUserPassword(sysdbaPassword, password);
        }
    } catch (const DatabaseError& e) {
        result.message = QStringLiteral("Programın sunucu kullanıcısı kurulamadı: ") + e.message();
        return result;
    }
    // Reached only once the server holds this password. After a failure above, the settings keep
    // their old values, including a kept SYSDBA password that the next attempt can use.
    settings.setProgramUserPassword(password);
    settings.forgetServerPassword();
    result.done = true;
    try {
        account.removeFormerProgramUser(sysdbaPassword);
    } catch (const DatabaseError& e) {
        // The login account already works here, so done stays true and the message only reports
        // the leftover account.
        result.message = QStringLiteral("Programın eski sunucu kullanıcısı kaldırılamadı: ") + e.message();
    }
    return result;
}

ServerPasswordOffer offerServerPasswordChange(Settings& settings, InstallType type, bool embedded,
                                              ServerAccount& account, const AskNewServerPassword& ask)
{
    ServerPasswordOffer result;
    if (embedded || type != InstallType::MainMachine)
        return result;
    if (!account.accepts(administrator(), defaultPassword())) {
        settings.setServerKeepsDefaultPassword(false);
        return result;
    }
    result.offered = true;
    // Set before the question, so a cancelled, empty or default answer and a failed change all
    // leave the warning on. Only a successful change clears it.
    settings.setServerKeepsDefaultPassword(true);
    const std::optional<QString> chosen = ask ? ask() : std::nullopt;
    if (!chosen || chosen->isEmpty() || *chosen == defaultPassword())
        return result; // kept: the firm window goes on warning
    try {
        account.changePassword(defaultPassword(), *chosen);
    } catch (const DatabaseError& e) {
        result.message = QStringLiteral("Sunucu şifresi değiştirilemedi: ") + e.message();
        return result;
    }
    settings.setServerKeepsDefaultPassword(false);
    result.changed = true;
    result.message = QStringLiteral("Sunucunun SYSDBA şifresi değiştirildi. Program bu şifreyi saklamaz; "
                                    "sunucu işlemlerinde sorulur.");
    return result;
}

QStringList setUpMainMachineServer(Settings& settings, InstallType type, bool embedded, ServerAccount& account,
                                   const AskPassword& askSysdbaPassword, const AskNewServerPassword& askNew)
{
    QStringList told;
    if (embedded || type != InstallType::MainMachine)
        return told;
    const QString kept = settings.programUserPassword();
    if (!kept.isEmpty() && account.accepts(programUser(), kept)) {
        settings.forgetServerPassword();
    } else {
        std::optional<QString> sysdba;
        // Tries the default password first, then the kept one if there is one. The !sysdba test
        // comes first so that the server is not asked again after a match.
        for (const std::optional<QString>& known : {std::optional<QString>(defaultPassword()),
                                                    settings.keptServerPassword()}) {
            if (!sysdba && known && account.accepts(administrator(), *known))
                sysdba = known;
        }
        // The typed password is not tested here; a wrong one shows up as the message of
        // setUpProgramUser().
        if (!sysdba && askSysdbaPassword)
            sysdba = askSysdbaPassword();
        if (!sysdba || sysdba->isEmpty()) {
            told << QStringLiteral("Programın sunucu kullanıcısı kurulmadı: SYSDBA şifresi verilmedi.");
        } else {
            const ProgramUserSetup setup = setUpProgramUser(settings, account, *sysdba);
            if (!setup.message.isEmpty())
                told << setup.message;
        }
    }
    // Comes after the program user's setup, which may have relied on the default password that
    // this step can replace. It runs even when that setup failed.
    const ServerPasswordOffer offer = offerServerPasswordChange(settings, type, embedded, account, askNew);
    if (!offer.message.isEmpty())
        told << offer.message;
    return told;
}

bool usesDefaultServerPassword(const Settings& settings)
{
    // Without a server name the flag is ignored, so one left from earlier work through a server
    // gives no warning.
    return !settings.serverName().trimmed().isEmpty() && settings.serverKeepsDefaultPassword();
}

QString defaultServerPasswordWarning(const Settings& settings)
{
    if (!usesDefaultServerPassword(settings))
        return {};
    return QStringLiteral("Sunucu hâlâ varsayılan SYSDBA şifresini kullanıyor. "
                          "Bu şifreyi bilen herkes sunucuyu yönetebilir; sunucunun kurulu olduğu ana makinede "
                          "şifreyi değiştirin.");
}

} // namespace darvo
