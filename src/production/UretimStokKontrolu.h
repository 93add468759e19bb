#pragma once
// The stock check before a new production line is saved: are the raw
// materials the run will use (substitutes in their places) in their
// warehouses, and if not, how many units the stock covers.
//
// A stock used by two rows of the recipe in one warehouse is counted once,
// with both rows' quantities. The answer is only advice for the user: the
// database settles it when the line is written (two workstations drawing on
// the same stock, lines from work orders), refusing a run that would leave
// a warehouse below zero.
//
//   UretimStokKontrolu k = uretimStokKontrolu(db, "REC0001", Decimal(5));
//   k.durum == Eksik: k.azami 3 for 39.6 on hand at 10 a unit, k.metin
//   the shortage lines and the question.

#include "db/Decimal.h"

#include <QSqlDatabase>
#include <QString>

namespace darvo {

struct ReceteMuadilleri;

struct UretimStokKontrolu {
    enum class Durum {
        Yeterli,   // the stock covers the quantity (or the recipe uses none)
        Dusuldu,   // the quantity rounds to 0 units: the line is dropped silently
        Bitmis,    // a raw material has nothing left in its warehouse: refused
        Eksik,     // the stock covers `azami` units only (or the quantity is over the ceiling)
    };
    Durum durum = Durum::Yeterli;
    Decimal azami;   // Eksik: the largest whole quantity the stock covers
    QString metin;   // Bitmis: the refusal; Eksik: the shortage and the question
    // Eksik with azami 0: nothing can be made, the text is said without
    // the question.
    bool soruSorulur() const { return durum == Durum::Eksik && !azami.isZero(); }
};

// The most one production line makes: a larger quantity is asked about
// with this as the proposal, as a shortage is.
inline constexpr int uretimMiktariTavani = 999999;

// `muadiller`: the substitutes chosen for this run (null: the recipe's own
// rows). A recipe that is not there passes (the database refuses its line).
UretimStokKontrolu uretimStokKontrolu(const QSqlDatabase& db, const QString& receteKodu, const Decimal& miktar,
                                      const ReceteMuadilleri* muadiller = nullptr);

// The quantity a line is dropped for: rounded to whole units (halves to
// even) it is 0.
bool uretimMiktariSifir(const Decimal& miktar);

} // namespace darvo
