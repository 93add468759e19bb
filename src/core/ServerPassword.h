#pragma once
// The server's accounts: SYSDBA, and the program's own user.
//
// Through a server every login but "SYSDBA" connects as the program's own
// user (ProgramUserName) with the role ProgramUserRole: the firm
// administrator role that each firm database grants it. It reads and writes
// every firm the program set up, and nothing else: it cannot manage the
// server's users or use the services API's administration, and a database
// that did not grant it the role shows it no table. Its password is made at
// random by the main machine's setup and kept in the workstation's
// settings, readable by their owner only, never shown; a terminal that has
// none, or one the server refuses, asks for it once and keeps it the same
// way (LoginLoop).
//
// The role rather than grants on every object: the role covers whatever the
// schema's scripts add later (tables, procedures, generators), the DDL the
// program runs on a firm (the backup lock, the users' grants) and the
// monitoring tables' view of every workstation's attachment, all in the
// firm's own database and nowhere else.
//
// SYSDBA's password is never kept. It is asked where only the server's
// administrator can act: the main machine's setup of the program user (not
// asked while the server still takes the password every installation
// starts with) and the change of that password, which the setup offers
// while the server still takes it. A firm window warns while the main
// machine's server was found taking it.
// Embedded single-user use has no server and is not concerned.

#include "core/LocalServer.h"
#include "db/Connection.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace darvo {

class Settings;

// The program's own database user and the role it connects with.
inline constexpr const char* ProgramUserName = "DARVO_PROGRAM";
inline constexpr const char* ProgramUserRole = "RDB$ADMIN";
inline constexpr const char* ServerAdministrator = "SYSDBA";

// A new password for the program user: 32 letters and digits from the
// system's random source.
QString newProgramUserPassword();

// The accounts of a server, as far as the program sets them up.
class ServerAccount {
public:
    virtual ~ServerAccount() = default;
    // Whether the server takes `password` for `user`.
    virtual bool accepts(const QString& user, const QString& password) = 0;
    // Gives SYSDBA `newPassword`, logging in with `current`. Throws
    // DatabaseError when the server refuses.
    virtual void changePassword(const QString& current, const QString& newPassword) = 0;
    // Gives the program user `password`, adding the user where the server
    // has none, as SYSDBA with `sysdbaPassword`. Throws DatabaseError.
    virtual void setProgramUserPassword(const QString& sysdbaPassword, const QString& password) = 0;
    // Grants the program user its role in the database at `path` (as the
    // server sees it), as SYSDBA with `sysdbaPassword`. Throws DatabaseError.
    virtual void grantProgramUser(const QString& sysdbaPassword, const QString& path) = 0;
};

// The accounts through the server's services API and SQL (no text of the
// user's is built into a statement).
class ServiceServerAccount : public ServerAccount {
public:
    // `server` as a connection names it: "localhost", "host" or "host/port",
    // with or without the settings' trailing ":".
    explicit ServiceServerAccount(const QString& server = QStringLiteral("localhost"));
    bool accepts(const QString& user, const QString& password) override;
    void changePassword(const QString& current, const QString& newPassword) override;
    void setProgramUserPassword(const QString& sysdbaPassword, const QString& password) override;
    void grantProgramUser(const QString& sysdbaPassword, const QString& path) override;

private:
    QString m_server;
};

// Grants the program user its role in a database this process opens as its
// administrator (`asAdministrator`: the embedded engine, or SYSDBA through a
// server). Throws DatabaseError.
void grantProgramUserRole(const ConnectionParams& asAdministrator);

// The firm databases of the settings' data folder as the server sees them:
// every firm of every year folder, and the template new firms are copied
// from.
QStringList firmDatabasesOf(const Settings& settings);

struct ProgramUserSetup {
    bool done = false; // the settings hold a password the server takes
    QString message;   // what to tell, empty for nothing
};

// Sets the program user up on the settings' server as SYSDBA: a new password
// (the user made where missing) unless the server takes the one the
// settings keep, the role granted in every firm database of the data folder
// (`databases`), the password kept in the settings and any SYSDBA password
// an earlier version kept there removed.
ProgramUserSetup setUpProgramUser(Settings& settings, ServerAccount& account, const QString& sysdbaPassword,
                                  const QStringList& databases);

// The administrator's answer to a password question: nothing when cancelled.
using AskPassword = std::function<std::optional<QString>()>;
// The new SYSDBA password, or nothing (or the default) to keep it.
using AskNewServerPassword = AskPassword;

struct ServerPasswordOffer {
    bool offered = false; // the question was asked
    bool changed = false; // the server holds a new password
    QString message;      // what to tell, empty for nothing
};

// A main machine working through its own server whose SYSDBA still has the
// default password is offered the change. Nothing is kept but whether the
// default stays.
ServerPasswordOffer offerServerPasswordChange(Settings& settings, InstallType type, bool embedded,
                                              ServerAccount& account, const AskNewServerPassword& ask);

// The main machine's setup when its login dialog is made, working through
// its own server: the program user (SYSDBA's password asked, unless the
// server takes the default or the one an earlier version kept) while the
// settings hold no password of it the server takes; then the offer of a new
// SYSDBA password. Returns what to tell, in order.
QStringList setUpMainMachineServer(Settings& settings, InstallType type, bool embedded, ServerAccount& account,
                                   const AskPassword& askSysdbaPassword, const AskNewServerPassword& askNew);

// Whether this workstation works through a server that its main machine's
// setup found still taking the default SYSDBA password.
bool usesDefaultServerPassword(const Settings& settings);
// The firm window's warning while it does; empty otherwise.
QString defaultServerPasswordWarning(const Settings& settings);

} // namespace darvo
