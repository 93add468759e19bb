#pragma once
// Application passwords (USERS.PASSWD) are kept only as salted, slow hashes.
//
// The stored text is "pbkdf2-sha256$<iterations>$<salt>$<digest>" with salt
// and digest in base64: PBKDF2-HMAC-SHA256 over the password's UTF-8 bytes
// with a random 16-byte salt. The iteration count travels with the hash, so
// raising it later leaves older hashes readable.

#include <QString>

namespace darvo {

// Iterations of new hashes.
constexpr int PasswordHashIterations = 120000;

QString hashPassword(const QString& password);
// The same with a chosen work factor (tests, and raising it later).
QString hashPassword(const QString& password, int iterations);

// True when `stored` is a hash this routine wrote and `password` matches it.
// Anything else (empty, a plain password, a damaged value) never matches.
bool verifyPassword(const QString& password, const QString& stored);

// Compares two secrets without stopping at the first difference, so the time
// taken says nothing about how much of a guess was right.
bool equalSecrets(const QString& a, const QString& b);

} // namespace darvo
