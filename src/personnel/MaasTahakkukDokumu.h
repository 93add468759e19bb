#pragma once
// What leaves the salary accrual slips: the finder's list (F10) and the
// slip's banded print-out (F9, "PERSONEL MAAŞ TAHAKKUK BORDROSU") under the
// firm's page header.

#include "db/Dataset.h"
#include "document/FisListesi.h"
#include "report/Report.h"

#include <QSqlDatabase>

namespace darvo::personnel {

// Opens `ds` on the salary accrual slips that pass the filters (the
// employee in hesapKodu), newest first: FISNO, TARIH, PERSONELKODU,
// ADISOYADI, ACIKLAMA, TOPLAMTUTAR.
void maasTahakkuklariniListele(Dataset& ds, const FisListeFiltresi& f);

// The print-out of one slip.
report::Report maasTahakkukDokumu(const QSqlDatabase& db, qint64 fisKey);

} // namespace darvo::personnel
