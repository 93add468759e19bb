/*
 * Reads, writes and removes passwords through a function table that the secret module supplies,
 * loaded anew by each operation. Callers reach the store through current(), which prefers a
 * replacement set by replace() and otherwise uses one shared system store.
 */
#include "core/SecretStore.h"

#include "modules/Modules.h"
#include "modules/SecretModule.h"

#include <atomic>

namespace darvo {

namespace {

using modules::SecretStatus;
using modules::SecretTable;

const SecretTable* table(QString* error)
{
    return modules::load<SecretTable>(QStringLiteral("Şifre deposu"), error);
}

class SystemSecretStore : public SecretStore {
public:
    Read read(const QString& service, const QString& account) override
    {
        // Read starts as Unavailable, so a module that does not load is reported that way, with
        // the reason table() gave.
        Read r;
        const SecretTable* t = table(&r.error);
        if (!t)
            return r;
        QByteArray secret;
        switch (t->lookup(service, account, &secret, &r.error)) {
        case SecretStatus::Found:
            r.status = Status::Found;
            r.secret = QString::fromUtf8(secret);
            // The bytes are overwritten only after the QString is built from them.
            secret.fill('\0');
            break;
        case SecretStatus::Missing:
            r.status = Status::Missing;
            break;
        case SecretStatus::Unavailable:
            r.status = Status::Unavailable;
            break;
        }
        return r;
    }

    bool write(const QString& service, const QString& account, const QString& secret, QString* error) override
    {
        const SecretTable* t = table(error);
        if (!t)
            return false;
        QByteArray bytes = secret.toUtf8();
        const bool ok = t->store(service, account, service + QStringLiteral(" ") + account, bytes, error);
        bytes.fill('\0');
        return ok;
    }

    bool remove(const QString& service, const QString& account, QString* error) override
    {
        const SecretTable* t = table(error);
        return t && t->clear(service, account, error);
    }
};

// Null means the system's store. The pointer is not owned, so a replacement must be taken out
// again before it is destroyed.
std::atomic<SecretStore*> replaced{nullptr};

} // namespace

SecretStore& SecretStore::current()
{
    if (SecretStore* s = replaced.load())
        return *s;
    static SystemSecretStore system;
    return system;
}

void SecretStore::replace(SecretStore* store)
{
    replaced.store(store);
}

} // namespace darvo
