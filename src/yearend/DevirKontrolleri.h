#pragma once
// The checks of an existing new year ("Kontroller"): every step's
// comparison of what it carried with the old year's movements, run again on
// demand, and the filling of a missing portfolio account on the cheques and
// notes of the new year.

#include "yearend/DevirAdimi.h"

namespace darvo::yearend {

// Runs each step's denetle on `b` (each under its own name in the
// progress); the results go to b's report. A step left null is passed over.
void kontrolleriCalistir(const DevirBaglami& b, const QList<DevirAdimi*>& adimlar);

// The four kinds of items that carry a portfolio account (KASA).
enum class PortfoyEvraki { AlinanCek, AlinanSenet, FirmaCeki, FirmaSenedi };

// The item table of a kind (CEKLER_ALINAN ...), and the kind of cash account
// (KASA.TIPI) that holds it: 1 cheques, 2 notes.
QString portfoyTablosu(PortfoyEvraki tur);
int portfoyKasaTipi(PortfoyEvraki tur);

// Gives every item of `tur` in `db` that has no portfolio account the
// account `kasaKodu`, which must be an existing cash account of the kind
// that holds such items (refused with DevirHatasi otherwise, an empty code
// included). Runs in the caller's transaction; returns the items changed.
int kasasizlaraKasaVer(const QSqlDatabase& db, PortfoyEvraki tur, const QString& kasaKodu);

} // namespace darvo::yearend
