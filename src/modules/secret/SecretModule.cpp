// The secret store module: libsecret, loaded the first time a password is
// read from or written to the system's secret service.

// GLib's headers name members "signals", which Qt's headers make a keyword:
// they come first.
#include <libsecret/secret.h>

#include "modules/SecretModule.h"

#include <cstring>

namespace {

using namespace darvo::modules;

// Shared by lookup, store and clear. The schema name and both attributes are part of how an item
// is found, so changing them would leave passwords already stored out of reach.
const SecretSchema* schema()
{
    static const SecretSchema s = {
        "tr.com.darvo.Password",
        SECRET_SCHEMA_NONE,
        {
            {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    return &s;
}

// Takes ownership of the error and frees it, so the caller must not touch it afterwards. A null
// error, or one without a message, gives the general text.
QString takeError(GError* e)
{
    const QString text = QString::fromUtf8(e && e->message ? e->message : "secret service error");
    if (e)
        g_error_free(e);
    return text;
}

SecretStatus lookup(const QString& service, const QString& account, QByteArray* secret, QString* error)
{
    GError* e = nullptr;
    // These arrays must live until the call returns, as it receives only pointers into them.
    const QByteArray sv = service.toUtf8(), ac = account.toUtf8();
    gchar* found = secret_password_lookup_sync(schema(), nullptr, &e, "service", sv.constData(), "account",
                                               ac.constData(), nullptr);
    // The result is null both on failure and when nothing is stored; only the error tells
    // Unavailable from Missing, so it is tested first.
    if (e) {
        if (error)
            *error = takeError(e);
        return SecretStatus::Unavailable;
    }
    if (!found)
        return SecretStatus::Missing;
    // The copy must be made before the free below. With a null secret the caller learns only
    // whether the password exists.
    if (secret)
        *secret = QByteArray(found);
    secret_password_free(found); // wipes it
    return SecretStatus::Found;
}

// An item with the same service and account is replaced. The secret is passed as a C string, so it
// ends at the first zero byte.
bool store(const QString& service, const QString& account, const QString& label, const QByteArray& secret,
           QString* error)
{
    GError* e = nullptr;
    const QByteArray sv = service.toUtf8(), ac = account.toUtf8(), lb = label.toUtf8();
    const gboolean ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, lb.constData(),
                                                   secret.constData(), nullptr, &e, "service", sv.constData(),
                                                   "account", ac.constData(), nullptr);
    // A failure may come without an error object; takeError() then supplies the general text.
    if (e || !ok) {
        if (error)
            *error = takeError(e);
        else if (e)
            g_error_free(e);
        return false;
    }
    return true;
}

bool clear(const QString& service, const QString& account, QString* error)
{
    GError* e = nullptr;
    const QByteArray sv = service.toUtf8(), ac = account.toUtf8();
    // The return value is left unused: it is false also when nothing matched. Clearing a password
    // that is not there therefore counts as success.
    secret_password_clear_sync(schema(), nullptr, &e, "service", sv.constData(), "account", ac.constData(),
                               nullptr);
    if (e) {
        if (error)
            *error = takeError(e);
        else
            g_error_free(e);
        return false;
    }
    return true;
}

// Filled by position; the order must match the fields of SecretTable.
const SecretTable table{SecretTable::Version, &lookup, &store, &clear};

} // namespace

extern "C" Q_DECL_EXPORT const void* darvo_secret_api()
{
    return &table;
}
