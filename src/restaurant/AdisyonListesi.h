#pragma once
// The bill list (F10 of the bill window): the bills of a range of numbers,
// a period and a range of totals, newest number first, with their count
// and the total over the same condition.

#include "db/Dataset.h"
#include "db/Decimal.h"
#include "db/SqlKosulu.h"
#include "document/FisListesi.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace darvo::restaurant {

// The slip list's numbers (FIS_NO, compared as text: "A10" lies between "A1"
// and "A2") and period (the whole last day listed); bills have no account.
struct AdisyonListeFiltresi : FisListeFiltresi {
    QString tutarAlt;      // typed amounts ("1.250,50" or "1250.50"); empty or 0: no bound
    QString tutarUst;
};

// A typed amount bound: nullopt for an empty box or 0 (no bound). A text
// that is not an amount is refused with AdisyonHatasi.
std::optional<Decimal> tutarSiniri(const QString& metin);

// The condition on ADISYON_FIS (no alias) with bound values. Throws
// AdisyonHatasi for an amount that cannot be read.
SqlKosulu adisyonListeKosulu(const AdisyonListeFiltresi& f);

// Opens `ds` read-only on FIS_NO, TARIH, TUTAR, ACIKLAMA of the bills that
// pass, ordered by FIS_NO descending.
void adisyonListesiniAc(Dataset& ds, const AdisyonListeFiltresi& f);

// The sum of TUTAR over the same condition, summed by the database.
Decimal adisyonListeToplami(const QSqlDatabase& db, const AdisyonListeFiltresi& f);

} // namespace darvo::restaurant
