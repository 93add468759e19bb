#pragma once
// The price chooser of a document line ("Fiyat Seçim"): one of the stock's
// three sales prices, one of its special prices by dimensions, or a set of
// dimension rows that become one line each ("Çoklu Stok Gir").

#include "db/Dataset.h"
#include "db/Decimal.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

namespace darvo::stock {

// A dimension row of "Çoklu Stok Gir": one document line of the stock.
struct BoyutSatiri {
    int sira = 0;
    QString en, boy, yukseklik, adet; // as typed, trimmed
    Decimal fiyat;
    QString renk;
    Decimal maliyet;
    // The line's description: En * Boy * Yük. * Renk.
    QString aciklama() const;
    bool operator==(const BoyutSatiri&) const = default;
};

// What the chooser hands back. Leaving it with Esc hands back nothing, so
// the line keeps its price (a price of 0 is a price).
struct FiyatSecimi {
    Decimal fiyat;                       // SecilenStok.SATISFIYATI
    QString aciklama;                    // OzelFiyatAciklama: a special price's dimensions and colour
    std::optional<Decimal> x, y, z, maliyet; // of a special price
    std::vector<BoyutSatiri> satirlar;   // "Stokları Aktar ": CokluStokAktar
    bool cokluAktar() const { return !satirlar.empty(); }
};

class FiyatSecim {
public:
    FiyatSecim(const QSqlDatabase& db, const QString& stokKodu);

    const QString& stokKodu() const { return m_kod; }
    const QString& stokAdi() const { return m_ad; }
    const QString& renk() const { return m_renk; }
    // The three sales prices.
    const Decimal& satisFiyati(int n) const { return m_fiyatlar[n - 1]; }
    // The special prices (X, Y, Z, FIYAT, MALIYET), filtered by dimensions.
    Dataset& ozelFiyatlar() { return m_ozel; }
    bool ozelFiyatVar() const { return m_ozelVar; }

    // The dimension filter: each filled box must be a number; false (and
    // the list as it was) when one is not.
    bool filtrele(const QString& en, const QString& boy, const QString& yukseklik);

    // A sales price chosen (n 1..3).
    FiyatSecimi satisFiyatiSec(int n) const;
    // The current special price; none when its price is negative.
    std::optional<FiyatSecimi> ozelFiyatSec() const;

    // "Ekle": the special price of those dimensions as the next dimension
    // row; the message "Fiyat Bulunamadı" when there is none above 0. An
    // empty height matches a price of height 0. Empty width or length adds
    // nothing and says nothing.
    struct Ekleme {
        bool eklendi = false;
        QString mesaj;
    };
    Ekleme boyutSatiriEkle(const QString& en, const QString& boy, const QString& yukseklik, const QString& adet);
    const std::vector<BoyutSatiri>& boyutSatirlari() const { return m_satirlar; }
    // "Sil": the last dimension row goes.
    void sonSatiriSil();
    FiyatSecimi stoklariAktar() const;

private:
    QSqlDatabase m_db;
    QString m_kod, m_ad, m_renk;
    Decimal m_fiyatlar[3];
    Dataset m_ozel;
    bool m_ozelVar = false;
    std::vector<BoyutSatiri> m_satirlar;
};

} // namespace darvo::stock
