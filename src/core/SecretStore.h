#pragma once
// Passwords the program must keep for later runs (the internet backup's,
// the e-document integrator's)
// live in the system's secret store (the desktop keyring, through the
// secret module), never in a file, setting or table of ours. Where the
// system has no secret service, nothing is kept and the program asks for
// the password each time it needs it.
//
// Tests put a store of their own in place with SecretStore::replace.

#include <QString>

#include <optional>

namespace darvo {

class SecretStore {
public:
    enum class Status { Found, Missing, Unavailable };
    struct Read {
        Status status = Status::Unavailable;
        QString secret; // when Found
        QString error;  // when Unavailable: why
    };

    virtual ~SecretStore() = default;
    virtual Read read(const QString& service, const QString& account) = 0;
    // False, with the reason, when it could not be kept.
    virtual bool write(const QString& service, const QString& account, const QString& secret, QString* error) = 0;
    // True also when nothing was kept.
    virtual bool remove(const QString& service, const QString& account, QString* error) = 0;

    // The store in use: the system's, unless a test replaced it.
    static SecretStore& current();
    // Puts `store` in place (not owned); nullptr puts the system's back.
    static void replace(SecretStore* store);
};

// The service name the internet backup's password is kept under; the
// account is the firm's institution code.
inline QString webYedekSifreServisi()
{
    return QStringLiteral("Darvo Internet Yedek");
}

// The service name the e-document integrator's service password is kept
// under; the account is the firm's institution code (edocs/IntegratorPassword.h).
inline QString eDocumentIntegratorPasswordService()
{
    return QStringLiteral("Darvo E-Belge Entegrator");
}

} // namespace darvo
