#pragma once
// The register of slips being entered (BELGE_YENI, schema/0180): a header
// made before its lines is marked with the attachment writing it, so the
// clean-up of slips left unfinished can remove it. Rules that write a slip
// whole without its window (a slip made into an invoice, a count posted)
// mark it filled here; the register is the document machinery's own.
#include <QSqlDatabase>
#include <QString>

namespace darvo {

// Slip `key` of header table `table` is complete as written (it may have
// no lines): the clean-up leaves it alone.
void markNewSlipFilled(const QSqlDatabase& db, const QString& table, qint64 key);

} // namespace darvo
