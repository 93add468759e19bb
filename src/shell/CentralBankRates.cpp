/*
 * Downloads the central bank's exchange rate list and stores its banknote selling rates as the
 * rates of the current day. An update checks the user's rights, fetches the XML, parses it into
 * per-unit rates, and tests their range and the list's date before it opens a transaction. Inside
 * that transaction it compares the list with the one already stored for the day, finds or adds a
 * number for each currency and writes the rates. Ordinary refusals come back as a message and a
 * detail in the result, while database failures are thrown after a rollback. One bad currency
 * refuses the whole list.
 */
#include "shell/CentralBankRates.h"

#include "core/Rights.h"
#include "db/Errors.h"
#include "shell/ExchangeRates.h"

#include "modules/Modules.h"
#include "modules/NetModule.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QXmlStreamReader>


namespace darvo {

const QString RateDownload::DownloadFailed =
    QStringLiteral("İnternet ile ilgili bir problem ile karşılaşıldı lütfen tekrar deneyiniz..");
// Stands for more than a missing file: update() also gives it when the download arrived but could
// not be parsed, held no rates or carried no valid date.
const QString RateDownload::NoRateFile = QStringLiteral("Xml İndirilemedi!");

namespace {

const QString AddressSetting = QStringLiteral("MerkezBankasiAdresi");

// The bank's list is a few kilobytes; anything far larger is not it.
constexpr qint64 MaxFileSize = 2 * 1024 * 1024;

// Lengths of the KUR_BASLIK columns a downloaded currency fills.
constexpr int KuradiLength = 10;
constexpr int MerkezBankasiLength = 50;

// Accepts exactly three capitals from A to Z, so "USD" passes while "usd", "US1" and an empty code
// fail. The parser refuses the whole list on a failure.
bool isCurrencyCode(const QString& code)
{
    if (code.size() != 3)
        return false;
    for (QChar c : code) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return false;
    }
    return true;
}

// The short name a currency the firm lacks is added under: the names the
// program has always used for the dollar and the euro, else the code.
QString shortNameFor(const QString& code)
{
    if (code == QLatin1String("USD"))
        return QStringLiteral("DOLAR");
    if (code == QLatin1String("EUR"))
        return QStringLiteral("EURO");
    return code;
}

// A plain GET that waits for its answer (the network module's). The wait
// keeps the window's own events (painting) going but not the user's input.
modules::NetFetch fetch(const QUrl& url, int timeoutMs)
{
    // When the module cannot be loaded, its error text is left here and the body stays empty, so
    // the caller handles it just like a failed download.
    modules::NetFetch out;
    if (const auto* net = modules::load<modules::NetTable>(QStringLiteral("Kurların indirilmesi"), &out.error))
        out = net->fetch(url, timeoutMs, MaxFileSize);
    return out;
}

// Throws on a bad statement, so callers can use the returned query without testing it.
QSqlQuery prepare(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DatabaseError(q.lastError());
    return q;
}

// Binds by position: the order of the values must be the order of the question marks. A query that
// returns rows is left open for the caller to read and finish.
void exec(QSqlQuery& q, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec())
        throw DatabaseError(q.lastError());
}

// The number of a central-bank currency in KUR_BASLIK, found or added inside
// the caller's transaction; nullopt for the lira, which has no rate.
class CurrencyMatcher {
public:
    // The statements are prepared once and run again for each currency in the list. The name
    // search considers just the rows without a code, so it cannot take over a currency that
    // already has another one.
    explicit CurrencyMatcher(const QSqlDatabase& db)
        : m_byCode(prepare(db, QStringLiteral("SELECT KURNO FROM KUR_BASLIK WHERE DOVIZKODU = ?")))
        , m_byName(prepare(db, QStringLiteral(
                                   "SELECT FIRST 1 KURNO FROM KUR_BASLIK "
                                   "WHERE DOVIZKODU IS NULL AND KURNO <> 0 "
                                   "AND (MERKEZBANKASI COLLATE UNICODE_TR_CI = ? "
                                   "OR KURADI COLLATE UNICODE_TR_CI = ? "
                                   "OR KURADI COLLATE UNICODE_TR_CI = ?) "
                                   "ORDER BY KURNO")))
        , m_setCode(prepare(db, QStringLiteral("UPDATE KUR_BASLIK SET DOVIZKODU = ? WHERE KURNO = ?")))
        , m_add(prepare(db, QStringLiteral("INSERT INTO KUR_BASLIK (KURADI, MERKEZBANKASI, DOVIZKODU) "
                                           "VALUES (?, ?, ?) RETURNING KURNO")))
    {
    }

    // Tries the code first, then the names, and adds a row last. That order matters: a name match
    // before the code match could create two rows for one currency. The pointer must not be null,
    // as it is raised for each row added.
    std::optional<int> numberOf(const BankRate& rate, int* added)
    {
        exec(m_byCode, {rate.code});
        if (m_byCode.next()) {
            const int kurNo = m_byCode.value(0).toInt();
            m_byCode.finish();
            if (kurNo == TurkLirasiNo)
                return std::nullopt;
            return kurNo;
        }
        // Closes the result before the next step, because the same prepared query runs again for
        // the next currency.
        m_byCode.finish();

        // Parameters take the length of the column they are compared with.
        const QString isim = rate.isim.left(MerkezBankasiLength);
        const QString shortName = shortNameFor(rate.code).left(KuradiLength);
        exec(m_byName, {isim, shortName, rate.code});
        if (m_byName.next()) {
            const int kurNo = m_byName.value(0).toInt();
            m_byName.finish();
            // Stores the code on the row matched by name, so the next download finds it by code
            // even if its names are edited. It also keeps a later currency of this list from
            // matching the same row.
            exec(m_setCode, {rate.code, kurNo});
            return kurNo;
        }
        m_byName.finish();

        exec(m_add, {shortName, isim, rate.code});
        // The new number comes back as the insert's returned row; without it the rate could not be
        // linked to its currency.
        if (!m_add.next())
            throw DatabaseError(QStringLiteral("KUR_BASLIK: yeni kur numarası alınamadı"));
        const int kurNo = m_add.value(0).toInt();
        m_add.finish();
        ++*added;
        return kurNo;
    }

private:
    QSqlQuery m_byCode;
    QSqlQuery m_byName;
    QSqlQuery m_setCode;
    QSqlQuery m_add;
};

// The refusal of a list for one currency's rate: the user is told which
// one, as nothing of the list is written.
QString badRateText(const QString& code, const QString& rate, const QString& why)
{
    return QStringLiteral("Merkez Bankası listesi hatalı: %1 kuru (%2) %3; kurlar yazılmadı.").arg(code, rate, why);
}

} // namespace

// Returns either the complete list or nothing. The error text receives the technical reason; the
// bad rate text is set just when a readable number is unusable, so that the user can be told which
// currency it was.
std::optional<RateFile> parseRateFile(const QByteArray& xml, int scale, QString* error, QString* badRate)
{
    const auto fail = [&](const QString& why) -> std::optional<RateFile> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // Given bytes, the reader decodes them as the XML declaration says
    // (ISO-8859-9 in older lists, UTF-8 in newer ones).
    QXmlStreamReader r(xml);
    if (!r.readNextStartElement())
        return fail(r.hasError() ? r.errorString() : QStringLiteral("empty document"));
    if (r.name() != QLatin1String("Tarih_Date"))
        return fail(QStringLiteral("root element %1 is not Tarih_Date").arg(r.name().toString()));

    RateFile file;
    // A missing or malformed date does not fail here. It leaves an invalid date, which update()
    // refuses.
    file.date = QDate::fromString(r.attributes().value(QLatin1String("Tarih")).toString().trimmed(),
                                  QStringLiteral("dd.MM.yyyy"));
    QSet<QString> seen;
    while (r.readNextStartElement()) {
        if (r.name() != QLatin1String("Currency")) {
            r.skipCurrentElement();
            continue;
        }
        // Taken before the child elements are read, so that messages point to the start of the
        // currency and not to its end.
        const qint64 line = r.lineNumber();
        QString code = r.attributes().value(QLatin1String("CurrencyCode")).toString().trimmed();
        if (code.isEmpty())
            code = r.attributes().value(QLatin1String("Kod")).toString().trimmed();
        QString unitText;
        QString isim;
        QString selling;
        while (r.readNextStartElement()) {
            if (r.name() == QLatin1String("Unit"))
                unitText = r.readElementText().trimmed();
            else if (r.name() == QLatin1String("Isim"))
                isim = r.readElementText().simplified();
            else if (r.name() == QLatin1String("BanknoteSelling"))
                selling = r.readElementText().trimmed();
            else
                r.skipCurrentElement();
        }
        // Leaves the loop so that the check after it reports the XML error. Going on would blame a
        // half-read currency for a missing code or unit.
        if (r.hasError())
            break;

        if (!isCurrencyCode(code))
            return fail(QStringLiteral("line %1: currency code '%2'").arg(line).arg(code));
        // A repeated code would overwrite its own earlier rate when stored, so the list is refused
        // instead.
        if (seen.contains(code))
            return fail(QStringLiteral("line %1: %2 listed twice").arg(line).arg(code));
        seen.insert(code);
        bool unitOk = false;
        const int unit = unitText.toInt(&unitOk);
        if (!unitOk || unit <= 0)
            return fail(QStringLiteral("line %1: %2 unit '%3'").arg(line).arg(code, unitText));
        // The code and unit have been checked by now, so a currency without a banknote rate must
        // still be well formed to be skipped.
        if (selling.isEmpty())
            continue; // the bank gives no banknote rate for it
        const std::optional<Decimal> quoted = Decimal::parse(selling);
        if (!quoted || quoted->sign() <= 0) {
            // Text that is no number at all leaves the bad rate empty, and the user then sees the
            // general file message.
            if (quoted && badRate)
                *badRate = badRateText(code, selling, QStringLiteral("sıfırdan büyük değil"));
            return fail(QStringLiteral("line %1: %2 rate '%3'").arg(line).arg(code, selling));
        }
        // A rate of one unit too small for the column's decimals would be
        // stored as 0 and turn every amount in the currency into nothing.
        const Decimal rate = quoted->divide(Decimal(unit), scale, Rounding::HalfAwayFromZero);
        // With a scale of 2, a quote of 0.40 for 100 units is 0.004 each and rounds to 0.00, which
        // is refused; 0.50 gives 0.005, rounds away from zero to 0.01 and passes.
        if (rate.isZero()) {
            if (badRate)
                *badRate = badRateText(code, selling,
                                       QStringLiteral("bir birim için %1 ondalık hanede sıfıra yuvarlanıyor").arg(scale));
            return fail(QStringLiteral("line %1: %2 rate '%3' per %4 rounds to 0").arg(line).arg(code, selling, unitText));
        }
        file.rates.append(BankRate{code, isim, rate});
    }
    // Read to the end, so that a file cut short is noticed.
    while (!r.atEnd() && !r.hasError())
        r.readNext();
    if (r.hasError())
        return fail(QStringLiteral("line %1: %2").arg(r.lineNumber()).arg(r.errorString()));
    return file;
}

// The limit itself is already too large. The rates compared are those of one unit, after rounding,
// as they would be stored. Returns the text for the first offender, or an empty string when all
// fit or no limit is known.
QString rateOutOfRange(const RateFile& file, const std::optional<Decimal>& limit)
{
    if (!limit)
        return {};
    for (const BankRate& r : file.rates) {
        if (r.rate >= *limit)
            return badRateText(r.code, r.rate.toString(),
                               QStringLiteral("kur alanına sığmıyor (%1 ve üstü olamaz)").arg(limit->toString()));
    }
    return {};
}

// Qt numbers the days from Monday as 1 to Sunday as 7, so a Monday steps back over 7 and 6 to
// Friday. Public holidays count as working days.
QDate previousWorkingDay(const QDate& day)
{
    QDate d = day.addDays(-1);
    while (d.dayOfWeek() > 5)
        d = d.addDays(-1);
    return d;
}

// On a Monday, lists dated from Friday to that Monday pass, while Thursday's or Tuesday's is
// refused. An invalid stored date skips the second test, and an equal one passes, so the same list
// can be stored again.
QString rateListProblem(const QDate& listDate, const QDate& day, const QDate& storedListDate)
{
    const QString shown = listDate.toString(QStringLiteral("dd.MM.yyyy"));
    if (listDate > day || listDate < previousWorkingDay(day))
        return QStringLiteral("Merkez Bankası listesi %1 tarihli; bugünün kurları yerine yazılmadı.").arg(shown);
    if (storedListDate.isValid() && listDate < storedListDate)
        return QStringLiteral("Merkez Bankası listesi %1 tarihli; bugünün kurları daha yeni olan %2 tarihli "
                              "listeden alınmış, yerine yazılmadı.")
            .arg(shown, storedListDate.toString(QStringLiteral("dd.MM.yyyy")));
    return {};
}

// A setting that is missing or blank gives the default address, so saving an empty address goes
// back to it.
QString rateServiceAddress(const Settings& settings)
{
    const QString stored = settings.regReadString(QString::fromLatin1(Settings::ProgramKey), AddressSetting).trimmed();
    return stored.isEmpty() ? QString::fromLatin1(DefaultRateServiceAddress) : stored;
}

void setRateServiceAddress(Settings& settings, const QString& address)
{
    settings.regWriteString(QString::fromLatin1(Settings::ProgramKey), AddressSetting, address.trimmed());
}

// From 15:30 the day's own file is asked for, before that the current list. For 5 March 2024 the
// path is kurlar/202403/05032024.xml at 15:30 and kurlar/today.xml at 15:29.
QUrl rateFileUrl(const QString& baseAddress, const QDateTime& now)
{
    QString base = baseAddress.trimmed();
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const QTime t = now.time();
    const bool published = QTime(t.hour(), t.minute()) >= QTime(15, 30);
    const QDate d = now.date();
    const QString file = published
        ? d.toString(QStringLiteral("yyyyMM")) + QLatin1Char('/') + d.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".xml")
        : QStringLiteral("today.xml");
    return QUrl(base + QStringLiteral("kurlar/") + file);
}

RateDownload::RateDownload(const QSqlDatabase& db, const Settings& settings, Clock clock)
    : m_db(db), m_settings(settings), m_clock(std::move(clock))
{
    // An empty clock falls back to the system time; passing one lets the caller fix the day and
    // the 15:30 switch.
    if (!m_clock)
        m_clock = [] { return QDateTime::currentDateTime(); };
}

QUrl RateDownload::url() const
{
    return rateFileUrl(rateServiceAddress(m_settings), m_clock());
}

RateDownload::Result RateDownload::update()
{
    Result result;
    // Read once, so that the day stored and the file asked for agree even if midnight or 15:30
    // passes during the download.
    const QDateTime now = m_clock();
    result.day = now.date();
    // Rates of the day are added or changed, whichever the day already has;
    // both rights are asked up front, as nothing is written once one fails.
    for (const QChar letter : {hak::Ekle, hak::Degistir}) {
        if (!checkRight(QString::fromLatin1(RightsCode), letter)) {
            result.refused = true;
            return result;
        }
    }
    const QUrl address = rateFileUrl(rateServiceAddress(m_settings), now);
    const int scale = rateScale(m_db);

    // The wait for the network comes before the transaction, so no database work is held open
    // meanwhile.
    const modules::NetFetch fetched = fetch(address, m_timeoutMs);
    if (!fetched.error.isEmpty()) {
        result.message = DownloadFailed;
        result.detail = fetched.error;
        return result;
    }
    QString why;
    QString badRate;
    const std::optional<RateFile> file = parseRateFile(fetched.body, scale, &why, &badRate);
    // The range is tested just for a list that parsed, so a reason already given by the parser is
    // kept.
    if (file && badRate.isEmpty())
        badRate = rateOutOfRange(*file, rateLimit(m_db));
    if (!badRate.isEmpty()) {
        // A rate the column cannot take would fail midway as the database's
        // error; the list is refused whole before anything is written.
        result.message = badRate;
        result.detail = QStringLiteral("%1: %2").arg(address.toString(), why.isEmpty() ? badRate : why);
        return result;
    }
    if (!file || file->rates.isEmpty() || !file->date.isValid()) {
        result.message = NoRateFile;
        result.detail = !file                ? QStringLiteral("%1: %2").arg(address.toString(), why)
                        : file->rates.isEmpty() ? QStringLiteral("no rates in %1").arg(address.toString())
                                                : QStringLiteral("no list date in %1").arg(address.toString());
        return result;
    }
    result.listDate = file->date;
    const auto refuseList = [&](const QString& problem) {
        result.message = problem;
        result.detail = QStringLiteral("list of %1 from %2 not stored as the rates of %3")
                            .arg(file->date.toString(Qt::ISODate), address.toString(), result.day.toString(Qt::ISODate));
        return result;
    };
    // Refuses a stale or future list without opening a transaction. The date already stored is not
    // known yet, so the check is repeated inside.
    if (const QString problem = rateListProblem(file->date, result.day); !problem.isEmpty())
        return refuseList(problem);

    if (!m_db.transaction())
        throw DatabaseError(m_db.lastError());
    try {
        // The newest list today's rates came from, read in the transaction
        // that writes them.
        QSqlQuery stored = prepare(m_db, QStringLiteral("SELECT MAX(LISTETARIHI) FROM KUR_HAREKET WHERE TARIH = ?"));
        exec(stored, {result.day});
        // The maximum over no rows is null, which becomes an invalid date: the day's first
        // download has nothing to be older than.
        const QDate storedListDate = stored.next() ? stored.value(0).toDate() : QDate();
        stored.finish();
        if (const QString problem = rateListProblem(file->date, result.day, storedListDate); !problem.isEmpty()) {
            // Returning does not pass through the handler below, so the transaction has to be
            // ended here.
            m_db.rollback();
            return refuseList(problem);
        }
        // Works inside the transaction, so currencies it adds or gives a code disappear again if a
        // later rate fails.
        CurrencyMatcher currencies(m_db);
        // Matching on currency and day keeps one rate for each pair; a second download on the same
        // day replaces the first one's values.
        QSqlQuery put = prepare(m_db, QStringLiteral("UPDATE OR INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR, LISTETARIHI) "
                                                     "VALUES (?, ?, ?, ?) MATCHING (KURNO, TARIH)"));
        for (const BankRate& rate : file->rates) {
            const std::optional<int> kurNo = currencies.numberOf(rate, &result.newCurrencies);
            if (!kurNo)
                continue;
            // The list's date is stored beside each rate, as the next update of the day reads it
            // to tell which list is newer.
            exec(put, {result.day, *kurNo, QVariant::fromValue(rate.rate), file->date});
            ++result.stored;
        }
        if (!m_db.commit())
            throw DatabaseError(m_db.lastError());
    } catch (...) {
        // Covers a failed commit as well. The exception goes on to the caller, so the counts
        // gathered so far are never reported.
        m_db.rollback();
        throw;
    }
    // Set after the commit, so a true value means the rates are stored.
    result.ok = true;
    return result;
}

} // namespace darvo
