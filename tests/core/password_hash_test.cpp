#include "core/PasswordHash.h"

#include <gtest/gtest.h>

using namespace darvo;

TEST(PasswordHash, StoresASaltedSlowHashThatOnlyTheRightPasswordMatches)
{
    const QString password = QStringLiteral("Şifre'1\" OR ''='");
    const QString stored = hashPassword(password);
    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256$%1$").arg(PasswordHashIterations)));
    EXPECT_FALSE(stored.contains(password));
    EXPECT_LE(stored.size(), 200) << "USERS.PASSWD is VARCHAR(200)";
    EXPECT_TRUE(verifyPassword(password, stored));
    // A fresh salt each time: equal passwords do not give equal hashes.
    EXPECT_NE(hashPassword(password), stored);

    for (const QString& wrong : {QStringLiteral("şifre'1\" OR ''='"), QStringLiteral("Şifre'1\" OR ''= "),
                                 QString(), QStringLiteral("' OR '1'='1")})
        EXPECT_FALSE(verifyPassword(wrong, stored)) << wrong.toStdString();
}

TEST(PasswordHash, TheStoredWorkFactorIsUsedAndNothingButAHashEverMatches)
{
    const QString quick = hashPassword(QStringLiteral("gizli"), 1000);
    EXPECT_TRUE(quick.startsWith(QStringLiteral("pbkdf2-sha256$1000$")));
    EXPECT_TRUE(verifyPassword(QStringLiteral("gizli"), quick));

    QStringList parts = quick.split(u'$');
    parts[2][0] = parts[2][0] == u'A' ? u'B' : u'A';
    const QString otherSalt = parts.join(u'$');
    const struct {
        const char* what;
        QString stored;
    } cases[] = {
        {"empty", QString()},
        {"the password in the clear", QStringLiteral("gizli")},
        {"unknown scheme", QString(quick).replace(QStringLiteral("pbkdf2-sha256"), QStringLiteral("md5"))},
        {"iterations not a number", QString(quick).replace(QStringLiteral("$1000$"), QStringLiteral("$bin$"))},
        {"iterations zero", QString(quick).replace(QStringLiteral("$1000$"), QStringLiteral("$0$"))},
        {"iterations absurd", QString(quick).replace(QStringLiteral("$1000$"), QStringLiteral("$2000000000$"))},
        {"other salt", otherSalt},
        {"digest cut", quick.left(quick.size() - 4)},
        {"not base64", quick.left(quick.size() - 2) + QStringLiteral("!!")},
        {"a field too many", quick + QStringLiteral("$x")},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(verifyPassword(QStringLiteral("gizli"), c.stored)) << c.what;
}

TEST(PasswordHash, StoredValuesAreStandardPbkdf2Sha256)
{
    // Published PBKDF2-HMAC-SHA-256 vectors (password "password", salt
    // "salt"): hashes stored by any earlier version keep matching.
    const struct {
        int iterations;
        const char* digestHex;
    } vectors[] = {
        {1, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
        {2, "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
        {4096, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
    };
    for (const auto& v : vectors) {
        const QString stored = QStringLiteral("pbkdf2-sha256$%1$%2$%3")
                                   .arg(v.iterations)
                                   .arg(QString::fromLatin1(QByteArray("salt").toBase64()),
                                        QString::fromLatin1(QByteArray::fromHex(v.digestHex).toBase64()));
        EXPECT_TRUE(verifyPassword(QStringLiteral("password"), stored)) << v.iterations;
        EXPECT_FALSE(verifyPassword(QStringLiteral("passwore"), stored)) << v.iterations;
    }
}

TEST(PasswordHash, EqualSecretsComparesWholeValues)
{
    EXPECT_TRUE(equalSecrets(QStringLiteral("plumbroot"), QStringLiteral("plumbroot")));
    EXPECT_FALSE(equalSecrets(QStringLiteral("plumbroot"), QStringLiteral("plumbroo")));
    EXPECT_FALSE(equalSecrets(QStringLiteral("plumbroot"), QStringLiteral("PLUMBROOT")));
    EXPECT_FALSE(equalSecrets(QString(), QStringLiteral("x")));
    EXPECT_TRUE(equalSecrets(QString(), QString()));
}
