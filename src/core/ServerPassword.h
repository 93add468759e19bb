#pragma once
// The server's accounts: SYSDBA, the users' own logins, and the program's
// login account.
//
// Through a server every user is a server login of the user's own name
// (made, given a new password and removed by the users window, which only
// SYSDBA opens), whose password the server checks. It works in the role
// WorkRole, which each firm database grants what an ordinary user may do
// (schema/0990): every firm table but the users' own, which it reads, and
// its own USERS row; never the passwords, other names' login failures or
// the rights it holds. So a person who knows his own password can do no more
// through the database than the program lets him do.
//
// A wrong password never reaches a firm (the server refuses the
// connection), so the failure is counted through the program's login
// account (ProgramUserName), which may only read a name's count and add a
// failure (schema/0031). Its password is made at random by the main
// machine's setup and kept in the workstation's settings, readable by their
// owner only; a terminal that has none, or one the server refuses, asks for
// it once and keeps it the same way (LoginLoop). Knowing it lets nobody
// read or change anything else.
//
// SYSDBA's password is never kept. It is asked where only the server's
// administrator can act: the main machine's setup of the login account (not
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

// The program's login account, which only counts login failures.
inline constexpr const char* ProgramUserName = "DARVO_GIRIS";
// The account earlier versions connected every user as, with the firm
// administrator's role; the setup removes it from the server.
inline constexpr const char* FormerProgramUserName = "DARVO_PROGRAM";
// The role every user but SYSDBA works in through a server.
inline constexpr const char* WorkRole = "DARVO_KULLANICI";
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
    // Removes the account earlier versions connected every user as, where
    // the server has it, as SYSDBA with `sysdbaPassword`. Throws
    // DatabaseError.
    virtual void removeFormerProgramUser(const QString& sysdbaPassword) = 0;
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
    void removeFormerProgramUser(const QString& sysdbaPassword) override;
    // Gives the server login `user` `password`, making it where the server
    // has none, as SYSDBA with `sysdbaPassword`. Throws DatabaseError.
    void setUserPassword(const QString& sysdbaPassword, const QString& user, const QString& password);

private:
    QString m_server;
};

struct ProgramUserSetup {
    bool done = false; // the settings hold a password the server takes
    QString message;   // what to tell, empty for nothing
};

// Sets the login account up on the settings' server as SYSDBA: a new
// password (the account made where missing) unless the server takes the one
// the settings keep, the password kept in the settings, the account of
// earlier versions removed from the server and any SYSDBA password an
// earlier version kept in the settings removed.
ProgramUserSetup setUpProgramUser(Settings& settings, ServerAccount& account, const QString& sysdbaPassword);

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
