#pragma once
// The collection and payment slip reports of "Cari Bordro Kriter", without
// a window: the chosen accounts and slips as one bound condition over the
// slip header (B, CARI_BORDRO) and its account (C, CARI_BASLIK), the rows
// and their two print-outs:
//   Detayli 0 "CARİ FİŞ LİSTE": one row per numbered slip;
//   Detayli 1 "CARİ FİŞ DETAYLI": one row per line of those slips.
// The account range, the slip's kind and its date are the header's own
// columns (a line carries a BORDROTIPI too, not used here). Both totals are
// in the firm's currency: the list adds the slips' TOPLAMTUTAR, the detail
// adds each line's TUTARI x PARAKUR the way the slip's TOPLAMTUTAR is
// worked out, so the two print the same totals for the same choice.

#include "accounts/CariKriterleri.h"
#include "accounts/CariListesi.h"
#include "db/Dataset.h"
#include "db/SqlKosulu.h"
#include "report/Criteria.h"
#include "report/Report.h"

#include <QSqlDatabase>
#include <QString>

namespace darvo {

enum class CariFisRaporu { Liste = 0, Detayli = 1 };

QList<report::Criterion> cariFisKriterleri();

// The condition on B (slip header) and C (its account) from the window's
// values (cariFisKriterleri()): the accounts' range and special codes, "borc"
// (BAKIYE >= 0) and "alacak" (BAKIYE < 0; both ticked: nothing), "tarih"
// (the slip's date, both days whole), "bordroozelkod" (the slip's OZELKOD)
// and "fisturu" 0 "Hepsi" 1 "Tahsilat" 2 "Tediye".
SqlKosulu cariFisKosulu(const report::Criteria& c);

// The rows, read-only, by slip date, number and line.
// Liste: INDEXNO, BORDROTIPI, BORDRONO, CARIKOD, ADISOYADI, TARIH, ACIKLAMA,
// TOPLAMTUTAR, OZELKOD.
// Detayli: the slip's CARIKOD, ADISOYADI, BORDRONO, TARIH, BORDROTIPI and
// the line's INDEXNO, ISLEMKODU, ISLEM_ADI (CARI_BORDRO_TIPLERI), ACIKLAMA,
// VADE, TUTARI, PARABIRIMI, KURADI and TL_TUTARI (in the firm's currency).
void cariFisRaporunuAc(Dataset& ds, CariFisRaporu tur, const report::Criteria& c);

// The print-out of the rows; only the chosen kind's total prints (both with "Hepsi").
report::Report cariFisRaporDokumu(const report::FirmaBasligi& firma, CariFisRaporu tur, int fisTuru,
                                  const Dataset& satirlar);
// The rows of the window's values, printed.
report::Report cariFisRaporu(const QSqlDatabase& db, CariFisRaporu tur, const report::Criteria& c);

} // namespace darvo
