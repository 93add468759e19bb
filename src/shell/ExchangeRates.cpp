/*
 * Reads and writes the daily currency rates in KUR_HAREKET, with currency names joined from
 * KUR_BASLIK. The free functions answer single questions straight from the database, while the
 * three classes keep datasets open for a window to bind to. In RateTable one shared day drives the
 * work: it is the query parameter, the date put on new records and the cut-off for copying earlier
 * rates, so open() has to come before copyLastRates() or save(). RatePicker runs the same day
 * query read-only, and CurrencyList starts new currencies in a dataset that leaves out the lira.
 */
#include "shell/ExchangeRates.h"

#include "db/Connection.h"
#include "core/DateEntry.h"
#include "db/Errors.h"
#include "db/Formats.h"

#include <QSqlError>
#include <QSqlQuery>

#include <vector>

namespace darvo {

namespace {

// Scale used when the rate column is not an exact decimal (a database made
// before it became one): as many places as the column has everywhere else.
constexpr int FloatingRateScale = 8;

// Shared by RateTable and RatePicker. KURADI comes from the join, which is why RateTable has to
// name KUR_HAREKET and its key columns separately for its writes.
const QString DayRatesSql = QStringLiteral(
    "SELECT H.TARIH, H.KURNO, B.KURADI, H.KUR "
    "FROM KUR_HAREKET H JOIN KUR_BASLIK B ON B.KURNO = H.KURNO "
    "WHERE H.TARIH = :TARIH ORDER BY H.KURNO");

} // namespace

namespace {

struct RateColumn {
    bool exact = false; // NUMERIC, kept in an integer type
    int precision = 0;
    int scale = 0;      // digits after the point
};

// Firebird keeps a column's type in RDB$FIELDS, reached through the column's RDB$FIELD_SOURCE, so
// the answer follows the connected database and not a constant in the program.
RateColumn rateColumn(const QSqlDatabase& db)
{
    QSqlQuery q = runQuery(db,
                      QStringLiteral("SELECT F.RDB$FIELD_TYPE, F.RDB$FIELD_SCALE, F.RDB$FIELD_PRECISION "
                                     "FROM RDB$RELATION_FIELDS RF "
                                     "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                     "WHERE RF.RDB$RELATION_NAME = 'KUR_HAREKET' "
                                     "AND RF.RDB$FIELD_NAME = 'KUR'"),
                      {});
    if (!q.next())
        throw DatabaseError(QStringLiteral("KUR_HAREKET.KUR bulunamadı"));
    // RDB$FIELD_TYPE 7, 8 and 16 are the integer types that NUMERIC is kept in.
    const int type = q.value(0).toInt();
    RateColumn c;
    c.exact = type == 7 || type == 8 || type == 16;
    // Firebird stores the scale of a NUMERIC as a negative power of ten: -8 in the catalog becomes
    // 8 digits here.
    c.scale = c.exact ? -q.value(1).toInt() : FloatingRateScale;
    c.precision = q.value(2).toInt();
    return c;
}

} // namespace

int rateScale(const QSqlDatabase& db)
{
    return rateColumn(db).scale;
}

std::optional<Decimal> rateLimit(const QSqlDatabase& db)
{
    const RateColumn c = rateColumn(db);
    // Without at least one digit before the point no limit can be built; a catalog precision of 0
    // or null also ends here.
    if (!c.exact || c.precision <= c.scale)
        return std::nullopt;
    // NUMERIC(18, 8) gives a 1 followed by 18 - 8 = 10 zeros, 10000000000, which is itself already
    // too large.
    return Decimal::parse(QStringLiteral("1") + QString(c.precision - c.scale, QLatin1Char('0')));
}

std::optional<Decimal> rateOn(const QSqlDatabase& db, int kurNo, const QDate& day)
{
    // The lira is answered before the query, so its rate of 1 needs no row in KUR_HAREKET.
    if (kurNo == TurkLirasiNo)
        return Decimal(1);
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT KUR FROM KUR_HAREKET WHERE KURNO = ? AND TARIH = ?"),
                      {kurNo, day});
    // A row whose KUR is null counts as no rate, the same as a missing row.
    if (!q.next() || q.isNull(0))
        return std::nullopt;
    return Decimal::fromVariant(q.value(0));
}

QString missingRateMessage(const QSqlDatabase& db, int kurNo, const QDate& day)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT KURADI FROM KUR_BASLIK WHERE KURNO = ?"), {kurNo});
    // An unknown currency or a blank name falls back to the number, so the message still
    // identifies the currency.
    const QString ad = q.next() ? q.value(0).toString().trimmed() : QString();
    return QStringLiteral("%1 Para Biriminin %2 Tarihli Kuru Girilmemiş !")
        .arg(ad.isEmpty() ? QString::number(kurNo) : ad, formatDate(day));
}

bool hasRatesOn(const QSqlDatabase& db, const QDate& day)
{
    // Only the existence of a row counts: a day whose single rate is 0 gives true as well.
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT FIRST 1 1 FROM KUR_HAREKET WHERE TARIH = ?"), {day});
    return q.next();
}

// ---------------------------------------------------------------- RateTable

RateTable::RateTable(const QSqlDatabase& db) : m_db(db), m_rates(db), m_currencies(db)
{
    m_rates.setSql(DayRatesSql);
    m_rates.setUpdateTable(QStringLiteral("KUR_HAREKET"), {QStringLiteral("KURNO"), QStringLiteral("TARIH")});
    // The handler reads m_day when a record is started, so it follows later day changes without
    // being set again. It captures this, so a copied or moved RateTable would leave it pointing at
    // the old object.
    m_rates.onNewRecord += [this](Dataset& ds) { ds.setValue(QStringLiteral("TARIH"), m_day); };

    m_currencies.setTable(QStringLiteral("KUR_BASLIK"));
    m_currencies.setWhere(QStringLiteral("KURNO <> 0"));
    m_currencies.setOrderBy(QStringLiteral("KURNO"));
    m_currencies.setReadOnly(true);
}

void RateTable::open(const QDate& day)
{
    m_day = day;
    m_currencies.close();
    m_currencies.open();
    reopenRates();
}

void RateTable::setDay(const QDate& day)
{
    // Cancelled before m_day changes, so a half-entered record of the old day is not carried into
    // the new day's rows.
    m_rates.cancel();
    m_day = day;
    reopenRates();
}

void RateTable::reopenRates()
{
    m_rates.close();
    m_rates.setParam(QStringLiteral("TARIH"), m_day);
    m_rates.open();
}

RateTable::CopyResult RateTable::copyLastRates()
{
    struct Missing {
        int kurNo;
        QVariant rate; // null: nothing to copy
    };
    // The whole list is collected and the query goes out of scope before the first post, so the
    // inserts cannot affect the rows still being read.
    std::vector<Missing> missing;
    {
        // For each currency without a rate on the day: its newest earlier rate
        // above 0, and whether it had any earlier rate at all.
        QSqlQuery q = runQuery(m_db,
                          QStringLiteral(
                              "SELECT B.KURNO, "
                              "  (SELECT FIRST 1 H.KUR FROM KUR_HAREKET H "
                              "    WHERE H.KURNO = B.KURNO AND H.TARIH < ? AND H.KUR > 0 "
                              "    ORDER BY H.TARIH DESC), "
                              "  (SELECT COUNT(*) FROM KUR_HAREKET H WHERE H.KURNO = B.KURNO AND H.TARIH < ?) "
                              "FROM KUR_BASLIK B "
                              "WHERE B.KURNO <> 0 "
                              "  AND NOT EXISTS (SELECT 1 FROM KUR_HAREKET H WHERE H.KURNO = B.KURNO AND H.TARIH = ?) "
                              "ORDER BY B.KURNO"),
                          {m_day, m_day, m_day});
        while (q.next()) {
            Missing m{q.value(0).toInt(), QVariant()};
            // Three cases: earlier rates 34.10 and then 0 copy 34.10; no earlier row at all gives
            // 0; earlier rows with none above 0 leave the rate null, and the loop below skips that
            // currency.
            if (!q.isNull(1))
                m.rate = QVariant::fromValue(Decimal::fromVariant(q.value(1)));
            else if (q.value(2).toInt() == 0)
                m.rate = QVariant::fromValue(Decimal(0));
            missing.push_back(m);
        }
    }

    CopyResult result;
    // Tests the currencies lacking a rate, not the rows that can be copied: if all of them are
    // skipped below, the result is 0 added with manualEntry false.
    if (missing.empty()) {
        m_rates.append();
        result.manualEntry = true;
        return result;
    }
    for (const Missing& m : missing) {
        if (m.rate.isNull())
            continue;
        // append() runs the onNewRecord handler, which fills TARIH; only the currency and the rate
        // are set here.
        m_rates.append();
        m_rates.setValue(QStringLiteral("KURNO"), m.kurNo);
        m_rates.setValue(QStringLiteral("KUR"), m.rate);
        m_rates.post();
        ++result.added;
    }
    return result;
}

bool RateTable::save()
{
    if (!m_rates.isEditing())
        return false;
    // Both values are taken out before cancel() discards the record. The checks come first too, so
    // a refused entry stays open for the user to correct.
    const QVariant kurNo = m_rates.value(QStringLiteral("KURNO"));
    const QVariant kur = m_rates.value(QStringLiteral("KUR"));
    if (kurNo.isNull() || kurNo.toInt() == TurkLirasiNo || kur.isNull())
        return false;
    bool ok = false;
    const Decimal rate = Decimal::fromVariant(kur, &ok);
    if (!ok)
        return false;

    m_rates.cancel();
    // Read again: another workstation may have entered the day's rate since.
    m_rates.refresh();
    // The rows hold one day only, so the currency number alone finds the row to change. The append
    // branch gets its date from m_day, not from the date typed into the dropped record.
    if (m_rates.locate(QStringLiteral("KURNO"), kurNo.toInt())) {
        m_rates.edit();
    } else {
        m_rates.append();
        m_rates.setValue(QStringLiteral("KURNO"), kurNo.toInt());
    }
    m_rates.setValue(QStringLiteral("KUR"), rate);
    m_rates.post();
    m_rates.refresh();
    return true;
}

// ---------------------------------------------------------------- RatePicker

RatePicker::RatePicker(const QSqlDatabase& db) : m_rates(db)
{
    m_rates.setSql(DayRatesSql);
    m_rates.setReadOnly(true);
}

void RatePicker::activate(const QDate& kurSecimTarihi, const QDate& today)
{
    setDate(TarihGirilmis(kurSecimTarihi) ? kurSecimTarihi : today);
}

void RatePicker::setDate(const QDate& day)
{
    m_day = day;
    m_rates.close();
    m_rates.setParam(QStringLiteral("TARIH"), day);
    m_rates.open();
}

RateChoice RatePicker::choose() const
{
    // A closed or empty grid gives currency 0, which callers do not take as a chosen currency.
    if (!m_rates.isActive() || m_rates.isEmpty())
        return cancelled();
    return {m_rates.toInt(QStringLiteral("KURNO")), m_rates.decimal(QStringLiteral("KUR"))};
}

// ---------------------------------------------------------------- CurrencyList

CurrencyList::CurrencyList(const QSqlDatabase& db) : m_currencies(db)
{
    m_currencies.setTable(QStringLiteral("KUR_BASLIK"));
    m_currencies.setWhere(QStringLiteral("KURNO <> 0"));
    m_currencies.setOrderBy(QStringLiteral("KURNO"));
}

void CurrencyList::open()
{
    m_currencies.close();
    m_currencies.open();
}

bool CurrencyList::addNew(const QString& kurAdi)
{
    const QString name = kurAdi.trimmed();
    // The length is checked after trimming, so spaces around a ten-character name do not cause a
    // refusal.
    if (name.isEmpty() || name.size() > MaxNameLength)
        return false;
    m_currencies.append();
    m_currencies.setValue(QStringLiteral("KURADI"), name);
    // The record is left open and unposted; the caller still has to post or cancel it.
    return true;
}

} // namespace darvo
