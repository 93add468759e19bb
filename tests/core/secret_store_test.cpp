// The system's secret store as the program uses it (core/SecretStore.h,
// the secret module over libsecret), against a real secret service: ctest
// runs it in a private session bus with a keyring of its own
// (tests/tools/with-keyring.sh), never the user's. Run any other way
// without a secret service it is skipped.

#include "core/SecretStore.h"

#include <QUuid>
#include <gtest/gtest.h>

namespace darvo::test {
namespace {

TEST(SystemSecretStore, KeepsReplacesAndForgetsAPassword)
{
    SecretStore& store = SecretStore::current(); // the system's: no test store is in place
    const QString service = QStringLiteral("Darvo Test ") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString account = QStringLiteral("2402039507");
    const SecretStore::Read none = store.read(service, account);
    if (none.status == SecretStore::Status::Unavailable) {
        // The keyring's wrapper promises a service: without one there, the
        // store's code was not run, which is a failure, not a skip.
        if (!qEnvironmentVariableIsEmpty("DARVO_TEST_KEYRING"))
            FAIL() << "the private keyring gave no secret service: " << none.error.toStdString();
        GTEST_SKIP() << "no secret service on this session: " << none.error.toStdString();
    }
    EXPECT_EQ(none.status, SecretStore::Status::Missing);
    QString error;
    ASSERT_TRUE(store.write(service, account, QStringLiteral("ilk-şifre"), &error)) << error.toStdString();
    ASSERT_TRUE(store.write(service, account, QStringLiteral("ikinci-şifre"), &error)) << error.toStdString();
    const SecretStore::Read read = store.read(service, account);
    EXPECT_EQ(read.status, SecretStore::Status::Found);
    EXPECT_EQ(read.secret, QStringLiteral("ikinci-şifre"));
    EXPECT_EQ(store.read(service, QStringLiteral("1")).status, SecretStore::Status::Missing);
    EXPECT_TRUE(store.remove(service, account, &error)) << error.toStdString();
    EXPECT_EQ(store.read(service, account).status, SecretStore::Status::Missing);
}

} // namespace
} // namespace darvo::test
