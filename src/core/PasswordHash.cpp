#include "core/PasswordHash.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace darvo {

namespace {

constexpr auto Scheme = "pbkdf2-sha256";
constexpr int SaltBytes = 16;
constexpr int DigestBytes = 32;
// Beyond this a stored value is more likely damaged (or hostile) than real;
// it would only make the login hang.
constexpr int MaxIterations = 10'000'000;

// PBKDF2 (RFC 8018) with HMAC-SHA-256. The digest is one block of the hash
// long, so it is the first block alone: U1 = HMAC(password, salt || 1),
// Un = HMAC(password, Un-1), the digest U1 ^ U2 ^ ... ^ Uc.
QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    static_assert(DigestBytes == 32, "one SHA-256 block");
    QMessageAuthenticationCode hmac(QCryptographicHash::Sha256, password.toUtf8());
    hmac.addData(salt);
    hmac.addData("\0\0\0\1", 4);
    QByteArray u = hmac.result();
    QByteArray digest = u;
    for (int i = 1; i < iterations; ++i) {
        hmac.reset();
        hmac.addData(u);
        u = hmac.result();
        for (qsizetype j = 0; j < digest.size(); ++j)
            digest[j] = char(digest[j] ^ u[j]);
    }
    return digest;
}

bool equalInConstantTime(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QString hashPassword(const QString& password)
{
    return hashPassword(password, PasswordHashIterations);
}

QString hashPassword(const QString& password, int iterations)
{
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(salt.data()),
                                         reinterpret_cast<quint32*>(salt.data() + salt.size()));
    const QByteArray digest = derive(password, salt, iterations);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QLatin1String(Scheme))
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(digest.toBase64()));
}

bool verifyPassword(const QString& password, const QString& stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != QLatin1String(Scheme))
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1 || iterations > MaxIterations)
        return false;
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto digest = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !digest || salt.decoded.isEmpty() || digest.decoded.size() != DigestBytes)
        return false;
    return equalInConstantTime(derive(password, salt.decoded, iterations), digest.decoded);
}

bool equalSecrets(const QString& a, const QString& b)
{
    // Hashing first makes both sides the same length, so not even the
    // length of the secret shows.
    return equalInConstantTime(QCryptographicHash::hash(a.toUtf8(), QCryptographicHash::Sha256),
                               QCryptographicHash::hash(b.toUtf8(), QCryptographicHash::Sha256));
}

} // namespace darvo
