#pragma once
// The integrator's service password. The service needs the password itself
// at every login, so it cannot be kept as a hash; it is kept where reading
// the firm database does not find it: in the system's secret store
// (core/SecretStore.h) under the firm's institution code (FIRMA.KURUMKODU;
// the database file's name for a firm without one), the way the internet
// backup keeps its password. EFATURA_ARSIV_TANIMLAR.SIFRE holds nothing: a
// table read, the SQL console, an export, a backup or a copy of the database
// carries no password.
//
// Only a user who may send e-documents reads it, and only to log in
// (integratorAccount, EdmOturumu::loginWithFirmAccount). The settings window writes a new
// one when one is typed and never reads it back.
//
// A password an earlier version left in the column moves to the store at
// the first read by such a user; the column is emptied once the store has
// it (a machine without a secret service keeps using it from the column
// until it can be moved, rather than losing the firm's only copy).

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace darvo::edocs {

// Whether the logged-in user may send e-documents: add or change sales
// invoices ("a052") or sales dispatch notes ("a042"), or change the
// e-document settings ("s004"). Asked silently.
bool maySendEDocuments();

// The secret store's account of the firm's password.
QString integratorPasswordAccount(const QSqlDatabase& db);

struct IntegratorAccount {
    QString user;
    QString password;
};

// The "Edm" row's service account with its password, for a user who may
// send e-documents. Nothing, with the reason in `error`: no right, no "Edm"
// row, no password kept on this machine, the store unreachable. With
// `activeOnly`, a row that is not active gives an empty account (the
// senders' rule: an integrator switched off sends nothing) and reads no
// password.
std::optional<IntegratorAccount> integratorAccount(const QSqlDatabase& db, QString& error, bool activeOnly = true);

// Whether a password is kept for the firm on this machine (the settings
// window shows it masked). The password itself goes no further.
bool integratorPasswordKept(const QSqlDatabase& db);

// Keeps `password` as the firm's password on this machine and empties the
// column; false with the reason when the store did not take it (nothing is
// written to the row then either).
bool keepIntegratorPassword(const QSqlDatabase& db, const QString& password, QString& error);

// Moves a password an earlier version left in the "Edm" row into the
// store, emptying the column once the store has it. The password that was
// there (empty when none), for the read that found it.
QString moveOldClearPassword(const QSqlDatabase& db);

} // namespace darvo::edocs
