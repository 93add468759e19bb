#pragma once
// A secret store in memory for tests: put in place for the fixture's life,
// or switched to "no secret service" with `available = false`.

#include "core/SecretStore.h"

#include <QMap>
#include <QPair>

namespace darvo::test {

class FakeSecretStore : public SecretStore {
public:
    FakeSecretStore() { SecretStore::replace(this); }
    ~FakeSecretStore() override { SecretStore::replace(nullptr); }

    Read read(const QString& service, const QString& account) override
    {
        Read r;
        ++reads;
        if (!available) {
            r.error = QStringLiteral("no secret service");
            return r;
        }
        const auto it = secrets.constFind({service, account});
        r.status = it == secrets.constEnd() ? Status::Missing : Status::Found;
        if (it != secrets.constEnd())
            r.secret = *it;
        return r;
    }
    bool write(const QString& service, const QString& account, const QString& secret, QString* error) override
    {
        if (!available) {
            if (error)
                *error = QStringLiteral("no secret service");
            return false;
        }
        secrets.insert({service, account}, secret);
        return true;
    }
    bool remove(const QString& service, const QString& account, QString*) override
    {
        secrets.remove({service, account});
        return true;
    }

    QMap<QPair<QString, QString>, QString> secrets;
    bool available = true;
    int reads = 0;
};

} // namespace darvo::test
