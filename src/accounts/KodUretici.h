#pragma once
// Proposes the next code of a code group: "&Cari Kod Üret" on the account
// cards, "&Kodu Üret" on the expense and service/income cards.
//
// A code is a group prefix followed by a number part of a fixed number of
// characters (the user's CARIKODUZUNLUK for accounts, 3 for the item cards):
// K001, K002, ... The proposal is the largest number in use in the group plus
// one, padded with zeros. A number part with letters in it counts with its
// letters read as 0 (KA41 counts as 41), as the users have always known it.
//
// The proposal is never a code that exists. When the next number no longer
// fits the number part (K999 with three characters), or the code would be
// longer than the column, the group is full and the answer says so instead of
// proposing a longer code that the next card would collide with. With a
// number part of length 0 the number is not padded and may grow (G1, G2, ...
// G10).
//
// The database remains the judge: two workstations may be given the same
// proposal at the same moment, and the second save is refused (CARI_VAR).

#include <QSqlDatabase>
#include <QString>

namespace darvo {

struct KodOnerisi {
    enum class Sonuc {
        Tamam,     // kod holds the proposal
        GrupDolu,  // no free number fits; kod is empty
    };
    Sonuc sonuc = Sonuc::Tamam;
    QString kod;

    bool tamam() const { return sonuc == Sonuc::Tamam; }
};

class KodUretici {
public:
    // The account cards: CARI_BASLIK.CARIKOD, 17 characters.
    static KodUretici cari(const QSqlDatabase& db);
    // The expense cards: GIDER_BASLIK.GIDERKODU, 15 characters.
    static KodUretici gider(const QSqlDatabase& db);
    // The service/income cards: GELIR_BASLIK.GELIRKODU, 15 characters.
    static KodUretici gelir(const QSqlDatabase& db);
    // The production recipes: STOK_URETIM_RECETESI.RECETEKODU, 10 characters.
    static KodUretici recete(const QSqlDatabase& db);

    // The next code of group `grup` (blanks around it are dropped) with a
    // number part of `uzunluk` characters.
    KodOnerisi oner(const QString& grup, int uzunluk) const;

    // What the card shows when a group is full.
    static QString grupDoluMetni(const QString& grup);

    // The number part of a code as digits, every other character read as 0:
    // "A41" -> "041". Shared with the stock card's own code rule.
    static QString rakamlar(QStringView kisim);
    // One more than a digit string, without leading zeros ("" counts as 0):
    // "0099" -> "100".
    static QString birFazla(const QString& rakamlar);

private:
    KodUretici(const QSqlDatabase& db, const char* table, const char* column, int width)
        : m_db(db), m_table(QLatin1String(table)), m_column(QLatin1String(column)), m_width(width)
    {
    }
    bool exists(const QString& code) const;

    QSqlDatabase m_db;
    QString m_table;   // program constants, never input
    QString m_column;
    int m_width;
};

} // namespace darvo
