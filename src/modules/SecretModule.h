#pragma once
// The secret store module (libsecret): passwords kept by the system's
// secret service (the desktop's keyring) instead of in a file of ours.
// core/SecretStore.h is the program's way to it.
//
// A secret is found by two texts: the service it belongs to and the
// account within it.

#include <QByteArray>
#include <QString>

namespace darvo::modules {

enum class SecretStatus {
    Found,
    Missing,     // the service answered; nothing is kept for the account
    Unavailable, // no secret service on this session's bus, or it failed
};

struct SecretTable {
    static constexpr const char* ModuleName = "darvo_secret";
    static constexpr int Version = 1;
    int version = Version;

    SecretStatus (*lookup)(const QString& service, const QString& account, QByteArray* secret, QString* error);
    // `label` is what the keyring's own window shows for it.
    bool (*store)(const QString& service, const QString& account, const QString& label, const QByteArray& secret,
                  QString* error);
    // True also when nothing was kept.
    bool (*clear)(const QString& service, const QString& account, QString* error);
};

} // namespace darvo::modules
