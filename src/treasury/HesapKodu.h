#pragma once
// Proposes the next code of a cash box, bank account or employee: the
// group the user types ("K", "BAN-", "PER-") followed by a number of at
// least three digits.
//
// The proposal is one above the largest number in use in the group. Three-
// character number parts count with their letters read as 0 (K0A7 counts as
// 7, as the users have always known it); longer ones count when they are all
// digits, so the group goes on past 999 (K999, K1000, K1001, ...) instead of
// proposing K1000 for ever. A code that exists is never proposed: a card
// saved meanwhile by another workstation moves the proposal on.
//
// The database stays the judge: two workstations may be given the same
// proposal at the same moment, and the second save is refused by the key.

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace darvo {
class Dataset;
class UserPort;
} // namespace darvo

namespace darvo::treasury {

class HesapKodu {
public:
    static HesapKodu kasa(const QSqlDatabase& db);      // KASA.KASAKODU, 15 characters
    static HesapKodu banka(const QSqlDatabase& db);     // BANKA.BANKAKODU, 17 characters
    static HesapKodu personel(const QSqlDatabase& db);  // PERSONEL.PERSONELKODU, 20 characters

    // The next code of `grup` (blanks around it dropped); empty when no code
    // of the group fits the column any more.
    QString oner(const QString& grup) const;

    // A card's "generate code": asks for the group (the prompt's `baslik`
    // and `soru`, preset `onek`, at most `uzunluk` characters) and proposes
    // its next code, which goes into the card's code column while the card
    // is edited. Nothing when the prompt was cancelled; empty, told to the
    // user, when the group has no free code left.
    std::optional<QString> kartaUret(Dataset& kart, UserPort& port, const QString& baslik, const QString& soru,
                                     const QString& onek, int uzunluk) const;

    static constexpr int kEnAzBasamak = 3;

private:
    HesapKodu(const QSqlDatabase& db, const char* table, const char* column, int width)
        : m_db(db), m_table(QLatin1String(table)), m_column(QLatin1String(column)), m_width(width)
    {
    }

    QSqlDatabase m_db;
    QString m_table;  // program constants, never input
    QString m_column;
    int m_width;
};

} // namespace darvo::treasury
