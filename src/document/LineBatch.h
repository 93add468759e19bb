#pragma once
// Lines written at once into one document (a carry into a new invoice, an
// order copied, order lines carried into a note): the document's header
// totals follow once, from its lines, when the batch ends, instead of once
// per line; a line typed in a window still moves them as it is written.
//
// The batch lives in the caller's transaction (the database's
// <header>_TOPLU_BASLA and _BITIR): a failure rolls it back whole, and a
// batch the transaction commits with still open is ended by the database
// then, so no header is left behind its lines.

#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace darvo {

// The header tables whose lines can be written at once.
enum class BatchHeader { Invoice, DispatchNote, Order };

// Opens a batch on `header` of kind `kind`, runs `write` and, when it says
// true, ends the batch; its result is write's. An exception leaves the
// batch to the rollback.
bool writeLinesAtOnce(const QSqlDatabase& db, BatchHeader kind, qint64 header, const std::function<bool()>& write);

// Opens a batch on `header` for work with several ways out: the caller
// ends it (endLineBatch) before it reads the header's totals, or leaves it
// to the rollback or the commit.
void beginLineBatch(const QSqlDatabase& db, BatchHeader kind, qint64 header);

// Ends the batch open on a header of kind `kind`, if any: for a read that
// must see the header's totals (a balance the header posts) in the middle
// of the work.
void endLineBatch(const QSqlDatabase& db, BatchHeader kind);

} // namespace darvo
