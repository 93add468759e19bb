#pragma once
// The bank entry and exit slips' finders (TF_Banka_Giris_Fisi_Liste,
// TF_Banka_Cikis_Fisi_Liste) and their banded print-out
// (TF_Banka_Bordro_Dokum): one slip from the slip window, or the slips of
// the criteria dialog TF_Banka_Fis_Kriter.

#include "db/Dataset.h"
#include "report/Report.h"
#include "treasury/BankaFisMetni.h"
#include "document/FisListesi.h"

#include <QSqlDatabase>

namespace darvo::treasury {

// Opens `ds` on the slips of the kind under the filters (the account is
// the slip's bank): BORDRONO, TARIH, BANKAKOD, BANKAADI, SUBEADI, ACIKLAMA,
// OZELKOD, TOPLAMTUTAR, INDEXNO, newest first (date, then number).
void bankaFisleriniListele(Dataset& ds, BankaFisTuru tur, const FisListeFiltresi& f);

// The print-out of the slips read: per slip its title, bank, number, date,
// special code and note, its lines and its own total; after several slips
// the report ends with the sum of all of them ("Genel Toplam :").
report::Report bankaBordroDokumu(const report::FirmaBasligi& firma, const BankaFisDokumu& fisler);
// The same for the slips of a condition on BANKA_BORDRO (alias B): the
// criteria's (bankaFisKriterKosulu), or one slip's key.
report::Report bankaBordroDokumu(const QSqlDatabase& db, const SqlKosulu& kosul);
SqlKosulu bankaFisAnahtarKosulu(qint64 fisKey);

} // namespace darvo::treasury
