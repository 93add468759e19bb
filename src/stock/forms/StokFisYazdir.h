#pragma once
// Printing a stock slip from its form: the one call each slip form makes.
//
//   F9 (entry, exit, transfer, waste, consumption, other entry):
//       stock::stokFisiYazdir(db, StokFisTuru::Cikis, key, this);
//   or, from a slip form, the document's current slip:
//       setPrint([this] { stock::stokFisiYazdir(document(), tur, this); });
//   F11 / "Seçmeli Yazdır (F11)" (exit slip):
//       stock::stokFisiSablonYazdir(db, key, this);
//
// `key` is the saved slip's INDEXNO: what prints is the slip as saved.

#include "stock/StokFisi.h"

#include "document/Document.h"

#include <QSqlDatabase>

class QWidget;

#include <optional>

namespace darvo::stock {

// The stock slips' layout row decides: YAZDIRMA_TIPI 1 sends the slip as
// text to its printer (the exit slip to the row's DEFAULPRINTER, else the
// user's printer, else LPT1; the others to LPT1, as the workstation's
// text-print settings map them); anything else previews the banded
// print-out (the exit slip with currency columns when the firm works with
// foreign currency). The transfer slip has no text print: it always
// previews its banded print-out. False when nothing was printed; a message
// told why.
bool stokFisiYazdir(const QSqlDatabase& db, StokFisTuru tur, qint64 key, QWidget* parent);

// The key of the document's current slip as saved; none while the slip is
// new and not saved yet.
std::optional<qint64> kayitliFisAnahtari(Document& belge);

// The document's current slip, as saved; nothing while the slip is new and
// not saved yet (false).
bool stokFisiYazdir(Document& belge, StokFisTuru tur, QWidget* parent);

// The exit slip through a user-designed template: the print setup of
// design kind 4, then the chosen template over the slip's datasets
// (stokFisiSablonVerileri). False when nothing was printed.
bool stokFisiSablonYazdir(const QSqlDatabase& db, qint64 key, QWidget* parent);

} // namespace darvo::stock
