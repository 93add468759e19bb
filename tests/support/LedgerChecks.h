#pragma once
// What must hold in a firm database whatever happened to the programs that
// wrote it: the engine's full validation finds nothing, and every total the
// database keeps equals the sum of the movements under it.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace darvo::test {

// `gfix -v -full` on the file (embedded engine, or `server` when given):
// empty when it reports nothing, else its output and exit code.
QString gfixFullValidation(const QString& path, const QString& server = {}, const QString& password = {});

// The totals that differ from the sums of their movements, one line each
// ("CARI_BASLIK C1 TOPLAMBORC 10.00 <> 12.00"); empty when all agree.
// Covers account cards (debit, credit, balance), expense and income cards,
// the slips' totals against their lines (current-account slips in the firm's
// currency), and the banks' cheque and note totals against the items lodged there.
QStringList totalsAgainstMovements(const QSqlDatabase& db);

// The accounts whose stored cheque and note risk (CARI_BASLIK.RISK, kept by
// differences as items move) is not the risk counted from their items
// (CARI_CEKSENET_RISKI), one line each; empty when all agree.
QStringList riskAgainstItems(const QSqlDatabase& db);

// The rows the given checks return, one line each, cells joined by a space
// (a check selects what disagrees; a check the engine refuses is a line too).
QStringList rowsOfChecks(const QSqlDatabase& db, std::initializer_list<const char*> checks);

} // namespace darvo::test
