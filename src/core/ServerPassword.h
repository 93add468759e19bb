#pragma once
// The server's SYSDBA password while it is still the default one.
//
// Every installation's server starts with the same SYSDBA password
// (Settings::DefaultServerPassword), and the program relies on it until told
// otherwise; but anyone who knows the program knows it. So a server still
// using it is flagged wherever that can be done something about:
// - a main machine that sets up its server offers the administrator a new
//   password (keeping the default is allowed); the new one goes to the
//   workstation's settings, readable by its owner only, and is never shown;
// - a terminal whose default is refused by the server asks for the new
//   password once and keeps it the same way (LoginLoop);
// - the firm window warns while a server connection uses the default.
// Embedded single-user use has no server and is not concerned.

#include "core/LocalServer.h"

#include <QString>

#include <functional>
#include <optional>

namespace darvo {

class Settings;

// The SYSDBA account of a server, as far as the password goes.
class ServerAccount {
public:
    virtual ~ServerAccount() = default;
    // Whether the server takes `password` for SYSDBA.
    virtual bool accepts(const QString& password) = 0;
    // Gives SYSDBA `newPassword`, logging in with `current`. Throws
    // DatabaseError when the server refuses.
    virtual void changePassword(const QString& current, const QString& newPassword) = 0;
};

// The account through the server's services API (no SQL text is built).
class ServiceServerAccount : public ServerAccount {
public:
    // `server` as a connection names it: "localhost", "host" or "host/port".
    explicit ServiceServerAccount(QString server = QStringLiteral("localhost")) : m_server(std::move(server)) {}
    bool accepts(const QString& password) override;
    void changePassword(const QString& current, const QString& newPassword) override;

private:
    QString m_server;
};

// The administrator's answer to the offer: a new password, or nothing to
// keep the default.
using AskNewServerPassword = std::function<std::optional<QString>()>;

struct ServerPasswordOffer {
    bool offered = false; // the question was asked
    bool changed = false; // the server and the settings hold a new password
    QString message;      // what to tell, empty for nothing
};

// A main machine working through its own server, whose settings and server
// both still use the default password, is offered the change.
ServerPasswordOffer offerServerPasswordChange(Settings& settings, InstallType type, bool embedded,
                                              ServerAccount& account, const AskNewServerPassword& ask);

// Whether this workstation reaches a server with the default password.
bool usesDefaultServerPassword(const Settings& settings);
// The firm window's warning while it does; empty otherwise.
QString defaultServerPasswordWarning(const Settings& settings);

} // namespace darvo
