#pragma once
// The dispatch-note reports of "İrsaliye Kriter", without a window: the
// criteria as one condition with bound values over IRSALIYE (aliased I),
// the three sources and their print-outs:
//   0 "İrsaliye Listesi": the notes, by date and number;
//   1 "İrsaliye Detaylı Liste": the notes' lines, by the note's date and
//   number; 2 "Cari İrsaliye Durum": per account, the notes' count and totals.
// The conditions name the note's own columns (I.TARIH, I.S_MERKEZI), also
// where the lines are joined; accounts whose card is gone still count.

#include "db/Dataset.h"
#include "db/SqlKosulu.h"
#include "report/Criteria.h"
#include "report/Report.h"
#include "report/ReportKind.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace darvo::dispatch {

enum class IrsaliyeRaporTuru { Liste = 0, DetayliListe = 1, CariDurum = 2 };

// The window's values (irsaliyeKriterleri()) as the condition over the
// notes: "cari" a code range, "ozelKod", "merkez" (null or empty: all),
// "fatura" 0 "Hepsi" 1 "Faturalaşmamış" 2 "Faturalaşmış", "tur" 0 "Hepsi"
// 1 "Alış" 2 "Satış", "iade" 0 "Hepsi" 1 "İade Olmayanlar" 2 "İade Olanlar",
// "tarih" ticked with its two days, the end day whole.
SqlKosulu irsaliyeRaporKosulu(const report::Criteria& c);

// The criteria of "İrsaliye Kriter", in the order the window shows them.
QList<report::Criterion> irsaliyeKriterleri();

// The lists of the notes (report/ReportKind.h: openKind opens a list's
// rows under irsaliyeRaporKosulu, printKind prints them).
// Liste: INDEXNO, TIP, TARIH, IRSNO, CARIKOD, CARIAD, KDVTUTARI, KDVMATRAHI,
// GENELTOPLAM, FATNO.
// DetayliListe: the line's INDEXNO, LINEINDEX, STOKKODU, STOKAD, BIRIM,
// BIRIMADI, FIYAT, KDV, MIKTAR, TOPLAMFIYAT, KDVMATRAHI, KDVTUTARI, STOKFISNO,
// ONAY, DEPONO, and the note's TIP, TARIH, IRSNO, CARIKOD, CARIAD.
// CariDurum: CARIKOD, ADISOYADI, TOPLAM (the count), KDVMATRAHI, KDVTUTARI,
// GENELTOPLAM.
const report::ReportKind& irsaliyeListesi(IrsaliyeRaporTuru tur);
// The rows of the criteria, printed.
report::Report irsaliyeRaporu(const QSqlDatabase& db, IrsaliyeRaporTuru tur, const report::Criteria& c);

} // namespace darvo::dispatch
