/*
 * Checks, writes and costs a new opening movement for one stock item. stokDevirDegistir is the way
 * in from the card: it tests the right, collects the values through the picker and passes them to
 * degistir, which refuses, asks, writes and then costs, in that order. The object keeps just the
 * connection and the item code, so each check queries the movements as they stand at that moment.
 */
#include "stock/StokDevir.h"

#include "core/Pickers.h"
#include "core/Rights.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "shell/ExchangeRates.h"
#include "stock/MaliyetHesabi.h"
#include "stock/StockDialogPicks.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace darvo {

StokDevir::StokDevir(const QSqlDatabase& db, const QString& stokKodu) : m_db(db), m_kod(stokKodu) {}

QString StokDevir::stokAdi() const
{
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT STOKAD FROM STOK WHERE STOKKODU = ?"), {m_kod});
    return q.next() ? q.value(0).toString() : QString();
}

StokDevirBilgisi StokDevir::oneri(const QDate& bugun) const
{
    StokDevirBilgisi b;
    b.tarih = QDate(bugun.year(), 1, 1);
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT COALESCE(BIRIM, 0) FROM STOK WHERE STOKKODU = ?"), {m_kod});
    // An item that is not found leaves unit 0, the same as an item whose BIRIM is null.
    if (q.next())
        b.birim = q.value(0).toInt();
    return b;
}

std::optional<Decimal> StokDevir::kurOnerisi(int paraBirimi, const QDate& tarih) const
{
    if (paraBirimi < 0)
        return std::nullopt;
    if (paraBirimi == TurkLirasiNo)
        return Decimal(1);
    return rateOn(m_db, paraBirimi, tarih);
}

Decimal StokDevir::anaBirimde(const Decimal& miktar, int birim) const
{
    // The factor of the chosen unit, as the database applies it to the
    // movement; a unit that is not the item's is refused at the insert.
    QSqlQuery q = runQuery(m_db,
                           QStringLiteral("SELECT COALESCE(BIRIM, 0), BIRIM2, BCARPAN2, BIRIM3, BCARPAN3 FROM STOK "
                                          "WHERE STOKKODU = ?"),
                           {m_kod});
    if (!q.next())
        return miktar;
    // The factor stays 1 for the main unit, for a unit that is neither BIRIM2 nor BIRIM3, and
    // where the matching unit's factor is null. With BIRIM2 = 5 and BCARPAN2 = 12, a quantity of 3
    // in unit 5 becomes 36.
    Decimal carpan(1);
    if (q.value(0).toInt() != birim) {
        if (!q.value(1).isNull() && q.value(1).toInt() == birim && !q.value(2).isNull())
            carpan = Decimal::fromVariant(q.value(2));
        else if (!q.value(3).isNull() && q.value(3).toInt() == birim && !q.value(4).isNull())
            carpan = Decimal::fromVariant(q.value(4));
    }
    return (miktar * carpan).round(4);
}

Decimal StokDevir::kalanMiktar(const StokDevirBilgisi& b) const
{
    // IS DISTINCT FROM keeps movements whose ISLEMTURU is null, which a plain <> would drop from
    // the sum. With entries of 5 and exits of 20, an opening of 10 in the main unit leaves -5.
    QSqlQuery q = runQuery(m_db,
                           QStringLiteral("SELECT COALESCE(SUM(IIF(TIPI = 1, STOKMIKTAR, -STOKMIKTAR)), 0) "
                                          "FROM STOK_HAREKET WHERE STOKKODU = ? AND TIPI IN (1, 2) "
                                          "AND ISLEMTURU IS DISTINCT FROM 10"),
                           {m_kod});
    const Decimal hareketler = q.next() ? Decimal::fromVariant(q.value(0)) : Decimal(0);
    return anaBirimde(b.miktar, b.birim) + hareketler;
}

bool StokDevir::devirDisiHareketVar() const
{
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT FIRST 1 1 FROM STOK_HAREKET WHERE STOKKODU = ? AND TIPI <> 0"),
                           {m_kod});
    return q.next();
}

bool StokDevir::reddedilir(const StokDevirBilgisi& b) const
{
    // The second query runs only when the first result is below 0.
    return kalanMiktar(b) < Decimal(0) && devirDisiHareketVar();
}

bool StokDevir::degistir(const StokDevirBilgisi& b, UserPort& port)
{
    if (reddedilir(b)) {
        port.warn(azBasligi(), azMetni());
        return false;
    }
    if (!port.ask(onayMetni()))
        return false;
    // An exception from yaz leaves here, so the cost runs do not start on an opening that was not
    // written.
    yaz(b);
    maliyetleriHesapla();
    return true;
}

void StokDevir::yaz(const StokDevirBilgisi& b)
{
    // Both statements or neither: a refused insert must not leave the item
    // without its opening.
    QSqlDatabase db = m_db;
    // The copy refers to the same connection as m_db, so the procedure call below runs inside this
    // transaction.
    if (!db.transaction())
        throw DatabaseError(db.lastError());
    // A currency below 0 (none chosen) is stored as 0, and a rate that is 0 or negative as 1.
    try {
        // The movements are the database's to write (its procedure replaces
        // the openings).
        runQuery(db,
                 QStringLiteral("EXECUTE PROCEDURE STOK_DEVIR_YAZ (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {m_kod, QVariant::fromValue(b.miktar), QVariant::fromValue(b.fiyat),
                  QDateTime(b.tarih, QTime(0, 0)), b.depo, b.birim, b.paraBirimi < 0 ? 0 : b.paraBirimi,
                  QVariant::fromValue(b.kur > Decimal(0) ? b.kur : Decimal(1))});
    } catch (...) {
        db.rollback();
        throw;
    }
    if (!db.commit()) {
        // The error is copied before the rollback, which can replace lastError() with its own
        // result.
        const QSqlError e = db.lastError();
        db.rollback();
        throw DatabaseError(e);
    }
}

void StokDevir::maliyetleriHesapla()
{
    // Each run commits by itself, as the cost runs of the movements page do.
    stock::maliyetCalistir(m_db, stock::MaliyetTuru::OrtalamaMaliyet, m_kod);
    // Not reached when the average-cost run throws.
    stock::maliyetCalistir(m_db, stock::MaliyetTuru::Fifo, m_kod);
}

bool stokDevirDegistir(const QSqlDatabase& db, const QString& stokKodu, UserPort& port)
{
    if (!port.allowed(QString::fromLatin1(StokDevir::HakKodu), hak::Degistir))
        return false;
    StokDevir devir(db, stokKodu);
    const std::optional<StokDevirBilgisi> b =
        Pickers::pick<StokDevirSorusu>({stokKodu, devir.stokAdi(), devir.oneri()});
    if (!b)
        return false;
    return devir.degistir(*b, port);
}

} // namespace darvo
