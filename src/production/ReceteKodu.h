#pragma once
// The automatic recipe code ("&Kod Üret" of the recipe card): a prefix the
// user confirms ("REC" offered) followed by a number part of
// FIRMA.STOKKODUZUNLUK characters, the next free one of that prefix: with 4,
// after REC0009 comes REC0010, and the first code of an empty prefix is
// REC0001; a number part with letters counts them as 0 (RECA012 as 0012).
// The numbering is the one every card code uses (accounts/KodUretici.h):
// the prefix travels as a bound value, and a code that would not fit the
// column's 10 characters is refused rather than cut into one that may exist.

#include "accounts/KodUretici.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace darvo {
class UserPort;
}

namespace darvo::production {

inline QString receteKoduBasligi() { return QStringLiteral("Otomatik Reçete Kod Kayıt Üret"); }
inline QString receteKoduSorusu() { return QStringLiteral("Reçete için Grup Kodu Girin"); }
inline QString receteKoduOnEki() { return QStringLiteral("REC"); }

// FIRMA.STOKKODUZUNLUK (4 when the firm has none).
int receteKoduUzunlugu(const QSqlDatabase& db);

// The next free recipe code of `onEk`.
KodOnerisi sonrakiReceteKodu(const QSqlDatabase& db, const QString& onEk);

// Asks for the prefix ("REC" offered) and proposes its next code. Nothing
// when the prompt was cancelled; a code that does not fit is told to the
// user and comes back as it is (not tamam()).
std::optional<KodOnerisi> receteKoduSor(const QSqlDatabase& db, UserPort& port);

} // namespace darvo::production
