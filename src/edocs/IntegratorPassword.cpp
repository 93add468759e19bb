#include "edocs/IntegratorPassword.h"

#include "core/Rights.h"
#include "core/SecretStore.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "db/Transaction.h"
#include "edocs/EBelgeYardimcilari.h"
#include "shell/FirmaTanim.h"

#include <QLoggingCategory>
#include <QSqlQuery>

namespace darvo::edocs {

namespace {

Q_LOGGING_CATEGORY(lcPassword, "darvo.edocs.password")

// A firm served by a server keeps the password in the firm, where only the
// senders' privilege reads it; an embedded firm (one machine) in that
// machine's secret store.
bool keptInFirm(const QSqlDatabase& db)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT RDB$GET_CONTEXT('SYSTEM', 'NETWORK_PROTOCOL') FROM RDB$DATABASE"));
    return q.next() && !q.value(0).isNull();
}

// The firm's password; empty when none is kept. A login without the
// senders' privilege is refused by the server (DatabaseError).
QString firmPassword(const QSqlDatabase& db)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT SIFRE FROM EFATURA_ENTEGRATOR_SIFRE WHERE ENTEGRATOR_ADI = ?"), {kEdm});
    return q.next() ? q.value(0).toString() : QString();
}

// Keeps `password` in the firm: a new one replaces the kept one (the
// settings' right), a moved one only fills an empty place (a sender's).
void writeFirmPassword(const QSqlDatabase& db, const QString& password, bool replace)
{
    runWrite(db,
             replace ? QStringLiteral("UPDATE OR INSERT INTO EFATURA_ENTEGRATOR_SIFRE (ENTEGRATOR_ADI, SIFRE) VALUES (?, ?) "
                                      "MATCHING (ENTEGRATOR_ADI)")
                     : QStringLiteral("INSERT INTO EFATURA_ENTEGRATOR_SIFRE (ENTEGRATOR_ADI, SIFRE) VALUES (?, ?)"),
             {kEdm, password});
}

// Keeps `password` where the firm keeps it; false with the reason when it
// could not.
bool keepPassword(const QSqlDatabase& db, const QString& password, bool replace, QString& error)
{
    if (!keptInFirm(db))
        return SecretStore::current().write(eDocumentIntegratorPasswordService(), integratorPasswordAccount(db), password,
                                            &error);
    try {
        writeFirmPassword(db, password, replace);
        return true;
    } catch (const DatabaseError& e) {
        error = e.message();
        return false;
    }
}

} // namespace

bool maySendEDocuments()
{
    return hasRight(QStringLiteral("a052"), hak::Ekle) || hasRight(QStringLiteral("a052"), hak::Degistir)
        || hasRight(QStringLiteral("a042"), hak::Ekle) || hasRight(QStringLiteral("a042"), hak::Degistir)
        || hasRight(QStringLiteral("s004"), hak::Degistir);
}

QString integratorPasswordAccount(const QSqlDatabase& db)
{
    // Every fiscal year's database of a firm carries its code, so the
    // password follows the firm into a new year.
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT KURUMKODU FROM FIRMA WHERE INDEXNO = 1"));
    const QString kod = q.next() ? kurumKoduMetni(q.value(0)) : QString();
    return kod.isEmpty() ? QStringLiteral("dosya:") + db.databaseName() : kod;
}

QString moveOldClearPassword(const QSqlDatabase& db)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT SIFRE FROM EFATURA_ARSIV_TANIMLAR WHERE ENTEGRATOR_ADI = ?"),
                           {kEdm});
    if (!q.next())
        return {};
    const QString password = q.value(0).toString();
    if (password.isEmpty())
        return {};
    QString error;
    if (!keepPassword(db, password, false, error)) {
        qCWarning(lcPassword, "The integrator password stays in the settings row until %s takes it: %s",
                  keptInFirm(db) ? "the firm's password table" : "the secret store", qPrintable(error));
        return password;
    }
    // Only the value moved: one typed meanwhile on another workstation stays for its own move.
    // A sender without the settings' change right leaves emptying it to a user who has it.
    try {
        runWrite(db, QStringLiteral("UPDATE EFATURA_ARSIV_TANIMLAR SET SIFRE = NULL WHERE ENTEGRATOR_ADI = ? AND SIFRE = ?"),
                 {kEdm, password});
    } catch (const DatabaseError& e) {
        qCWarning(lcPassword, "The moved integrator password stays in the settings row too: %s", qPrintable(e.message()));
    }
    return password;
}

std::optional<IntegratorAccount> integratorAccount(const QSqlDatabase& db, QString& error, bool activeOnly)
{
    if (!maySendEDocuments()) {
        error = QStringLiteral("E-belge gönderme yetkiniz olmadığı için entegratör hesabı kullanılamaz.");
        return std::nullopt;
    }
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT KULLANICI_ADI, FAALMI FROM EFATURA_ARSIV_TANIMLAR WHERE ENTEGRATOR_ADI = ?"),
                           {kEdm});
    if (!q.next()) {
        error = QStringLiteral("E-Fatura entegratör tanımı (Edm) yok: E-Fatura Tanımları'nda girilmelidir.");
        return std::nullopt;
    }
    // An integrator switched off has no service account to send with.
    if (activeOnly && q.value(1).toString() != kEvet)
        return IntegratorAccount{};
    IntegratorAccount account{q.value(0).toString().trimmed(), moveOldClearPassword(db)};
    if (!account.password.isEmpty())
        return account;
    if (keptInFirm(db)) {
        try {
            account.password = firmPassword(db);
        } catch (const DatabaseError& e) {
            error = QStringLiteral("Entegratör şifresi okunamadı: ") + e.message();
            return std::nullopt;
        }
        if (!account.password.isEmpty())
            return account;
        // A copy this workstation's secret store kept before the firm kept
        // it moves into the firm, and out of the store, at this first read.
        const SecretStore::Read kept =
            SecretStore::current().read(eDocumentIntegratorPasswordService(), integratorPasswordAccount(db));
        if (kept.status == SecretStore::Status::Found && !kept.secret.isEmpty()) {
            QString why;
            if (keepPassword(db, kept.secret, false, why)) {
                if (!SecretStore::current().remove(eDocumentIntegratorPasswordService(), integratorPasswordAccount(db), &why))
                    qCWarning(lcPassword, "The integrator password moved into the firm stays in the secret store too: %s",
                              qPrintable(why));
            } else {
                qCWarning(lcPassword, "The integrator password stays in the secret store: %s", qPrintable(why));
            }
            account.password = kept.secret;
            return account;
        }
        error = QStringLiteral("Entegratör şifresi firmada kayıtlı değil: E-Fatura Tanımları'nda \"Kullanıcı "
                               "Şifre\" girilip kaydedilmelidir.");
        return std::nullopt;
    }
    const SecretStore::Read r = SecretStore::current().read(eDocumentIntegratorPasswordService(), integratorPasswordAccount(db));
    switch (r.status) {
    case SecretStore::Status::Found:
        account.password = r.secret;
        return account;
    case SecretStore::Status::Missing:
        error = QStringLiteral("Entegratör şifresi bu bilgisayarda kayıtlı değil: E-Fatura Tanımları'nda \"Kullanıcı "
                              "Şifre\" girilip kaydedilmelidir.");
        break;
    case SecretStore::Status::Unavailable:
        error = QStringLiteral("Entegratör şifresi sistemin şifre deposundan okunamadı: ") + r.error;
        break;
    }
    return std::nullopt;
}

bool integratorPasswordKept(const QSqlDatabase& db)
{
    if (keptInFirm(db)) {
        // A user the server does not let read it sees none kept.
        try {
            return !firmPassword(db).isEmpty();
        } catch (const DatabaseError&) {
            return false;
        }
    }
    return SecretStore::current().read(eDocumentIntegratorPasswordService(), integratorPasswordAccount(db)).status
        == SecretStore::Status::Found;
}

bool keepIntegratorPassword(const QSqlDatabase& db, const QString& password, QString& error)
{
    if (!keepPassword(db, password, true, error)) {
        error = (keptInFirm(db) ? QStringLiteral("Entegratör şifresi firmaya kaydedilemedi: ")
                                : QStringLiteral("Entegratör şifresi sistemin şifre deposuna kaydedilemedi: "))
            + error;
        return false;
    }
    // A password an earlier version left in the row is replaced by this one.
    runWrite(db, QStringLiteral("UPDATE EFATURA_ARSIV_TANIMLAR SET SIFRE = NULL WHERE ENTEGRATOR_ADI = ?"), {kEdm});
    return true;
}

} // namespace darvo::edocs
