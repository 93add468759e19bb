#include "edocs/IntegratorPassword.h"

#include "core/Rights.h"
#include "core/SecretStore.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "edocs/EBelgeYardimcilari.h"
#include "shell/FirmaTanim.h"

#include <QLoggingCategory>
#include <QSqlQuery>

namespace darvo::edocs {

namespace {

Q_LOGGING_CATEGORY(lcPassword, "darvo.edocs.password")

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
    if (!SecretStore::current().write(eDocumentIntegratorPasswordService(), integratorPasswordAccount(db), password, &error)) {
        qCWarning(lcPassword, "The integrator password stays in the settings row until the secret store takes it: %s",
                  qPrintable(error));
        return password;
    }
    // Only the value moved: one typed meanwhile on another workstation stays for its own move.
    runWrite(db, QStringLiteral("UPDATE EFATURA_ARSIV_TANIMLAR SET SIFRE = NULL WHERE ENTEGRATOR_ADI = ? AND SIFRE = ?"),
             {kEdm, password});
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
    return SecretStore::current().read(eDocumentIntegratorPasswordService(), integratorPasswordAccount(db)).status
        == SecretStore::Status::Found;
}

bool keepIntegratorPassword(const QSqlDatabase& db, const QString& password, QString& error)
{
    if (!SecretStore::current().write(eDocumentIntegratorPasswordService(), integratorPasswordAccount(db), password, &error)) {
        error = QStringLiteral("Entegratör şifresi sistemin şifre deposuna kaydedilemedi: ") + error;
        return false;
    }
    // A password an earlier version left in the row is replaced by this one.
    runWrite(db, QStringLiteral("UPDATE EFATURA_ARSIV_TANIMLAR SET SIFRE = NULL WHERE ENTEGRATOR_ADI = ?"), {kEdm});
    return true;
}

} // namespace darvo::edocs
