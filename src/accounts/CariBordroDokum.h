#pragma once
// The prints of a collection or payment slip other than its text page:
//
// - TF_Cari_bordro_dokum, the banded print-out on A4: the firm's header, the
//   title by the slip's kind ("Tahsilat Fişi" / "Tediye Fişi"), the
//   account, one row per line with its kind and currency names, and the
//   totals by kind, average days and due date and the account's balance.
//   The slip is selected by its key, so a collection and a payment slip
//   that carry the same number never print in each other's place.
// - The user's templates of design kind 23 ("Tahsilat Fişi "), 8 ("Senet
//   Döküm") and 22 ("Tediye Fişi ") with the datasets they know by name.

#include "report/Report.h"
#include "report/Template.h"

#include <QSqlDatabase>
#include <QString>

namespace darvo::accounts {

// The design kinds of the slip templates.
inline constexpr int kTahsilatFisiSablonu = 23;
inline constexpr int kSenetDokumSablonu = 8;
inline constexpr int kTediyeFisiSablonu = 22;

// The banded print-out of the slip `indexNo`. Throws std::runtime_error
// "Fiş bulunamadı." when there is no such slip.
report::Report cariBordroDokumu(const QSqlDatabase& db, qint64 indexNo);

// The datasets of a template kind (23, 8 or 22) for the slip `indexNo`:
//   23: "frxBordroBaslik" (VW_CARI_BORDRO_BASLIK by BB_INDEXNO),
//       "frxBordRoDetay" (VW_CARI_BORDRO_DETAY by BD_LINEINDEX), "frxCari"
//   8:  "frxBordroBaslik", "frxBordRoDetay", "frxSenet" (VW_SENEL_ALINAN of
//       the slip's note lines, in line order)
//   22: "frxCari_Bordro", "frxCari_Bordro_Hareket", "frxCari"
// "frxCari" is VW_CARI of the slip's account. Throws std::invalid_argument
// for another kind.
report::Bindings cariBordroSablonVerileri(const QSqlDatabase& db, qint64 indexNo, int sablonTuru);

// The title of the design-file dialog: "Tahsilat Fiş No " + BORDRONO,
// "Tediye Fişi Döküm " + BORNOSOL + "-" + BORNOSAG, "Tediye Fiş No " +
// BORDRONO.
QString cariBordroSablonBasligi(const QSqlDatabase& db, qint64 indexNo, int sablonTuru);

// The message when the chosen design file of the kind is missing.
QString cariBordroSablonEksikMesaji(int sablonTuru);

} // namespace darvo::accounts
