/*
 * Decides who may use the integrator's service account and where its password is kept. The
 * password belongs in the SecretStore under a key made by entegratorSifreHesabi; one still
 * standing in the settings row is moved there by eskiSifreyiTasi when edmHesabi next needs it.
 * edmHesabi checks the user's rights first, then the row, then the store. Reading, writing and
 * moving share the same key, so a change to how it is built leaves passwords already stored out of
 * reach.
 */
#include "edocs/EntegratorSifresi.h"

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

Q_LOGGING_CATEGORY(lcSifre, "darvo.edocs.sifre")

} // namespace

// One of these rights is enough. On s004 only the right to change counts, not the right to add.
bool eBelgeGonderebilir()
{
    return hasRight(QStringLiteral("a052"), hak::Ekle) || hasRight(QStringLiteral("a052"), hak::Degistir)
        || hasRight(QStringLiteral("a042"), hak::Ekle) || hasRight(QStringLiteral("a042"), hak::Degistir)
        || hasRight(QStringLiteral("s004"), hak::Degistir);
}

QString entegratorSifreHesabi(const QSqlDatabase& db)
{
    // Every fiscal year's database of a firm carries its code, so the
    // password follows the firm into a new year.
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT KURUMKODU FROM FIRMA WHERE INDEXNO = 1"));
    // A missing FIRMA row and an empty code both fall back to the database's name, prefixed
    // "dosya:". Such a password is tied to that one database, and giving the firm a code later
    // changes the key.
    const QString kod = q.next() ? kurumKoduMetni(q.value(0)) : QString();
    return kod.isEmpty() ? QStringLiteral("dosya:") + db.databaseName() : kod;
}

// Returns the row's password whether or not the move worked, and an empty text when the row holds
// none. The store is written before the row is cleared, so a failure between the two leaves the
// password in both places, not in neither.
QString eskiSifreyiTasi(const QSqlDatabase& db)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT SIFRE FROM EFATURA_ARSIV_TANIMLAR WHERE ENTEGRATOR_ADI = ?"),
                           {kEdm});
    if (!q.next())
        return {};
    const QString sifre = q.value(0).toString();
    if (sifre.isEmpty())
        return {};
    QString hata;
    if (!SecretStore::current().write(eBelgeEntegratorSifreServisi(), entegratorSifreHesabi(db), sifre, &hata)) {
        qCWarning(lcSifre, "The integrator password stays in the settings row until the secret store takes it: %s",
                  qPrintable(hata));
        // The login can still go ahead with it, and the next call tries the move again.
        return sifre;
    }
    // Only the value moved: one typed meanwhile on another workstation stays for its own move.
    runWrite(db, QStringLiteral("UPDATE EFATURA_ARSIV_TANIMLAR SET SIFRE = NULL WHERE ENTEGRATOR_ADI = ? AND SIFRE = ?"),
             {kEdm, sifre});
    return sifre;
}

// Has three outcomes: nothing, with the reason in `hata`; an empty account without a message, when
// `yalnizFaal` is set and the integrator is switched off; or the account with its password. A
// caller passing `yalnizFaal` must therefore check for the empty account too.
std::optional<EdmHesabi> edmHesabi(const QSqlDatabase& db, QString& hata, bool yalnizFaal)
{
    if (!eBelgeGonderebilir()) {
        hata = QStringLiteral("E-belge gönderme yetkiniz olmadığı için entegratör hesabı kullanılamaz.");
        return std::nullopt;
    }
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT KULLANICI_ADI, FAALMI FROM EFATURA_ARSIV_TANIMLAR WHERE ENTEGRATOR_ADI = ?"),
                           {kEdm});
    if (!q.next()) {
        hata = QStringLiteral("E-Fatura entegratör tanımı (Edm) yok: E-Fatura Tanımları'nda girilmelidir.");
        return std::nullopt;
    }
    // An integrator switched off has no service account to send with.
    if (yalnizFaal && q.value(1).toString() != kEvet)
        return EdmHesabi{};
    EdmHesabi h{q.value(0).toString().trimmed(), eskiSifreyiTasi(db)};
    // A password from the row was either just written to the store or refused by it, so reading
    // the store would add nothing.
    if (!h.sifre.isEmpty())
        return h;
    const SecretStore::Read r = SecretStore::current().read(eBelgeEntegratorSifreServisi(), entegratorSifreHesabi(db));
    switch (r.status) {
    case SecretStore::Status::Found:
        h.sifre = r.secret;
        return h;
    // Kept apart from Unavailable because typing the password again helps here, while there the
    // store itself could not be read.
    case SecretStore::Status::Missing:
        hata = QStringLiteral("Entegratör şifresi bu bilgisayarda kayıtlı değil: E-Fatura Tanımları'nda \"Kullanıcı "
                              "Şifre\" girilip kaydedilmelidir.");
        break;
    case SecretStore::Status::Unavailable:
        hata = QStringLiteral("Entegratör şifresi sistemin şifre deposundan okunamadı: ") + r.error;
        break;
    }
    return std::nullopt;
}

// False also when the store cannot be read. A password still waiting in the settings row is not
// looked for.
bool entegratorSifresiKayitli(const QSqlDatabase& db)
{
    return SecretStore::current().read(eBelgeEntegratorSifreServisi(), entegratorSifreHesabi(db)).status
        == SecretStore::Status::Found;
}

bool entegratorSifresiniSakla(const QSqlDatabase& db, const QString& sifre, QString& hata)
{
    // On failure the row is left as it was, and the store's reason in `hata` is put behind the
    // message.
    if (!SecretStore::current().write(eBelgeEntegratorSifreServisi(), entegratorSifreHesabi(db), sifre, &hata)) {
        hata = QStringLiteral("Entegratör şifresi sistemin şifre deposuna kaydedilemedi: ") + hata;
        return false;
    }
    // A password an earlier version left in the row is replaced by this one.
    runWrite(db, QStringLiteral("UPDATE EFATURA_ARSIV_TANIMLAR SET SIFRE = NULL WHERE ENTEGRATOR_ADI = ?"), {kEdm});
    // The row had to be cleared whatever it held: otherwise the next edmHesabi would move the old
    // password over the new one.
    return true;
}

} // namespace darvo::edocs
