/*
 * Fills an OturumAyarlari with the settings of one user and of the firm, runs the registered
 * housekeeping steps, and works out the interval and the waiting count for e-invoice sending. The
 * two loaders write different fields, so neither overwrites the other's. The steps sit in one
 * process-wide list, so they must be added before runLoginHousekeeping is called. The statements
 * written here go through one helper that turns a failed prepare or execute into a DatabaseError.
 */
#include "core/LoginSettings.h"

#include "core/Hooks.h"

#include "db/Dataset.h"
#include "core/TurkceMetin.h"
#include "db/Errors.h"

#include <QSqlError>
#include <QSqlQuery>

#include <limits>
#include <vector>

namespace darvo {

namespace {

// Values are bound by position, so their order must match the question marks in `sql`.
QSqlQuery run(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw DatabaseError(q.lastError());
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw DatabaseError(q.lastError());
    return q;
}

} // namespace

bool tableExists(const QSqlDatabase& db, const QString& name)
{
    // Firebird stores unquoted names in upper case, hence toUpper.
    QSqlQuery q = run(db, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"),
                      {name.toUpper()});
    return q.next();
}

void loadUserSettings(const QSqlDatabase& db, const QString& user, OturumAyarlari& into)
{
    // Cleared before the query, so that a user without a row, or a query that throws, does not
    // leave the previous user's values in the session.
    into.OturumDepo.clear();
    into.DigerDepolarIslem = 0;
    into.OturumYazici.clear();
    into.OturumSMerkezi.clear();
    into.FaturadaHizmetOdaklan = false;
    // The cast gives the parameter a length of its own, so a name longer than the column simply
    // matches no row instead of failing as too long.
    QSqlQuery q = run(db, QStringLiteral("SELECT DEPO, YAZICI, S_MERKEZI, FATURADA_HIZMET_ODAKLAN, "
                                         "DIGER_DEPOLAR_ISLEM FROM USERS "
                                         "WHERE USERNAME = CAST(? AS VARCHAR(1000))"),
                      {trBuyuk(user)});
    if (!q.next())
        return;
    into.OturumDepo = q.value(0).isNull() ? QString() : q.value(0).toString();
    into.OturumYazici = q.value(1).toString();
    into.OturumSMerkezi = q.value(2).isNull() ? QString() : q.value(2).toString();
    into.FaturadaHizmetOdaklan = q.value(3).toInt() == 1;
    into.DigerDepolarIslem = q.value(4).toInt();
}

bool loadFirmSettings(const Dataset& firma, OturumAyarlari& into)
{
    into.CalismaYili = firma.value(QStringLiteral("CARIYIL")).isNull()
                           ? QString()
                           : firma.value(QStringLiteral("CARIYIL")).toString();
    into.DovizleIslem = firma.value(QStringLiteral("DOVIZLEISLEM")).toInt() == 1;
    into.StokAciklama = firma.value(QStringLiteral("STOK_ACIKLAMA")).toInt() == 1;
    // A NULL column reads as 0 here, like a stored 0.
    into.StokListeAdet = OturumAyarlari::pozitifVeya(firma.value(QStringLiteral("STOK_LISTE_ADET")).toInt(),
                                                     OturumAyarlari::VarsayilanStokListeAdet);
    into.CiroluSenetDusumGun = OturumAyarlari::pozitifVeya(
        firma.value(QStringLiteral("CIROLU_SENET_DUSUM_GUN")).toInt(), OturumAyarlari::VarsayilanCiroluSenetDusumGun);
    into.CiroluCekDusumGun = OturumAyarlari::pozitifVeya(
        firma.value(QStringLiteral("CIROLU_CEK_DUSUM_GUN")).toInt(), OturumAyarlari::VarsayilanCiroluCekDusumGun);
    into.CariAramaTipi = firma.value(QStringLiteral("CARI_ARAMA_TIPI")).toInt();
    into.StokAramaTipi = firma.value(QStringLiteral("STOK_ARAMA_TIPI")).toInt();
    return firma.value(QStringLiteral("FIRMAADI")).toString().trimmed().isEmpty();
}

namespace {

std::vector<LoginHousekeeping>& housekeepingSteps()
{
    static std::vector<LoginHousekeeping> steps;
    return steps;
}

} // namespace

void addLoginHousekeeping(LoginHousekeeping step)
{
    // An empty function is dropped, since calling it at login would throw. Duplicates are not
    // detected: a step added twice runs twice.
    if (step)
        housekeepingSteps().push_back(std::move(step));
}

void clearLoginHousekeeping()
{
    housekeepingSteps().clear();
}

void runLoginHousekeeping(const QSqlDatabase& db, int cekGun, int senetGun)
{
    // A step that throws ends the loop, and the steps after it do not run at that login.
    for (const LoginHousekeeping& step : housekeepingSteps())
        step(db, cekGun, senetGun);
}

int autoSendIntervalMs(const QSqlDatabase& db)
{
    if (!tableExists(db, QStringLiteral("EFATURA_ARSIV_TANIMLAR")))
        return 0;
    QSqlQuery q = run(db, QStringLiteral("SELECT OTOMATIK_GONDER, GONDERIM_ARALIGI FROM EFATURA_ARSIV_TANIMLAR "
                                         "WHERE ENTEGRATOR_ADI = ?"),
                      {QStringLiteral("Edm")});
    if (!q.next() || q.value(0).toInt() != 1)
        return 0;
    // Multiplied in 64 bits: 60 seconds give 60000, while 2147484 seconds pass the int range and
    // give 0 instead of wrapping.
    const qint64 ms = q.value(1).toLongLong() * 1000;
    // A timer of no length would send without pause; one beyond its range not at all.
    return ms > 0 && ms <= std::numeric_limits<int>::max() ? int(ms) : 0;
}

int pendingEInvoices(const QSqlDatabase& db)
{
    const auto count = Hooks::get<PendingEInvoiceCount>();
    return count ? count(db) : 0;
}

QString pendingEInvoicesText(int count)
{
    return QString::number(count)
           + QStringLiteral(" Adet E-Fatura GÖNDERİLEMEMİŞ. Satış Fatura Listesinden Kontrol Ediniz..");
}

} // namespace darvo
