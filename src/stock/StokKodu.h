#pragma once
// What the stock card and the quick stock definition share: the values a
// new card starts with, and the automatic stock code ("&Stok Kodu Üret").
//
// A code is a group prefix followed by a number part of FIRMA.STOKKODUZUNLUK
// characters: with 4 and the group MLZ, after MLZ0009 comes MLZ0010, and the
// first code of an empty group is MLZ0001. A number part with letters counts
// with them read as 0 (MLZA12 as 012). The numbering itself is the one every
// card code uses (accounts/KodUretici.h): the group travels as a bound
// value, and a group whose number part is used up is told to the user
// instead of proposing a longer code the next card would collide with.

#include "accounts/KodUretici.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace darvo {

class Dataset;
class UserPort;

// The values both give a new card: quantities and orders at zero, the
// minimum at one, active, the first unit and currency, VAT group 4.
void yeniStokKartiDegerleri(Dataset& ds);

struct StokKoduAyarlari {
    QString grupKodu;  // USERS.STOKGRUPKODU: the group the prompt offers
    int uzunluk = 4;   // FIRMA.STOKKODUZUNLUK: characters after the group

    // Read from the user's USERS row (`kullanici` upper-cased) and FIRMA.
    static StokKoduAyarlari oku(const QSqlDatabase& db, const QString& kullanici);
};

// USERS.STOKGRUPKODU of `kullanici` (upper-cased), trimmed; empty when the
// user has no row.
QString kullanicininStokGrubu(const QSqlDatabase& db, const QString& kullanici);

// The prompt's texts.
inline QString stokKoduBasligi() { return QStringLiteral("Otomatik Stok Kod Kayıt Üret"); }
inline QString stokKoduSorusu() { return QStringLiteral("Stok Kartı için Grup Kodu Girin"); }

// The next free code of group `grup` (blanks around it dropped), the stock
// card's and the quick definition's one rule: the largest code of the group
// and `uzunluk` characters after it, plus one, padded to `uzunluk` (a longer
// number kept whole, MLZ10000 after MLZ9999). GrupDolu only when the code
// would no longer fit the column.
KodOnerisi sonrakiStokKodu(const QSqlDatabase& db, const QString& grup, int uzunluk);

// Asks for the group (preset `oneri`) and proposes its next code. Nothing
// when the prompt was cancelled; a full group is told to the user and
// comes back as it is (not tamam()).
std::optional<KodOnerisi> stokKoduSor(const QSqlDatabase& db, UserPort& port, const QString& oneri, int uzunluk);

} // namespace darvo
