#pragma once
// A sales dispatch note of the firm database made into the e-dispatch
// object (edocs/EIrsaliye.h) the DespatchAdvice writer turns into a file:
// the note (IRSALIYE), its lines with their stock cards, its drivers and
// plates, the customer and the firm as sender.
//
// Every statement binds its values. The build reads and checks everything
// first; what it refuses is told in Mesaj and nothing is written:
//   - no sales note with that key, or a note sent on paper (GONDERIM_SEKLI 1);
//   - a scenario (E_IRSALIYE_SENARYO) or type (E_IRSALIYE_TIPI) naming no
//     value the program sends (TEMELIRSALIYE, SEVK); MATBUDAN needs the
//     printed note's number and date, which no note holds;
//   - no lines ("Irsaliye Satırı henüz eklenmemiş");
//   - a line in another currency than the note's (the line's position, then
//     the currency message);
//   - a line whose unit is none of its stock card's units, or a unit without
//     an official code whose price does not divide exactly in the card's
//     main unit (eDocumentLineUnit);
//   - a receiver with neither an e-dispatch nor an e-invoice mailbox.
// Then a note without ETTN is given one by a single conditional update, and
// the ETTN is read back: of two builds at the same moment the first one's
// stands, and both carry it. A note keeps its ETTN from its first build on,
// through drafts and the final send.
//
// The document's number is EIrsaliye.EIrsaliyeNo when the caller set one
// (the approval passes the note's IRSNO: TIrsaliye(irsNo)), otherwise the
// stored E_IRSALIYE_NO (empty on a note never sent: a draft then carries
// the placeholder number). The receiver's mailbox is its dispatch alias when
// that has at least 4 characters, otherwise its e-invoice alias. A line goes
// out as stored, its quantity in its unit's official code and its price
// (eDocumentLineUnit), so the note says what left the warehouse. The notes
// follow the integrator's switches: "Bakiyesi : 1,234.50 TRY" (the account's
// balance, always in lira), the note's description, the two fixed notes.
// An empty currency column is the lira, the column's default.
//
// A database error is thrown (DatabaseError).

#include "edocs/EIrsaliye.h"

#include <QSqlDatabase>
#include <QString>

namespace darvo::edocs {

// A new ETTN: 36 characters, 8-4-4-4-12 capital hexadecimal digits.
QString IrsaliyeYeniGuid();

// The refusal of a note whose receiver (account `cariKod`) has no mailbox
// to send it to.
QString IrsaliyeAliciEtiketiYokMesaji(const QString& cariKod);

// Fills `EIrsaliye` from the sales dispatch note `IndexNo`. `kullanici` is
// the program user building it (the session's user when empty). False with
// the refusal in `Mesaj`.
bool EIrsaliyeNesnesiOlustur(const QSqlDatabase& db, eirsaliye::TIrsaliye& EIrsaliye, QString& Mesaj, qint64 IndexNo,
                             const QString& kullanici = {});

} // namespace darvo::edocs
