#pragma once
// Today's rates from the central bank's daily XML list ("İnternetten
// Güncelle" of the exchange-rate window).
//
// The list is downloaded into memory, read as XML in the encoding its
// declaration names, and only then written: every rate of one update in one
// short transaction, so a failure anywhere leaves the rates as they were.
// A download that fails changes nothing and says so; it never writes older
// rates again under a new date.
//
// The rate kept is the banknote selling rate, of one unit: currencies the bank
// quotes per 100 (or any other number of) units are divided down exactly and
// rounded half away from zero to the rate column's scale. A currency without a
// banknote selling rate is left out, not stored as 0. A list with a rate the
// column cannot hold (zero or negative, so small that one unit rounds to 0,
// or too large for its digits) is refused whole, the user told which
// currency's rate it is, and nothing written.
//
// Currencies are found by their code (KUR_BASLIK.DOVIZKODU). A currency
// entered by hand without a code is recognised by its central-bank name or
// short name and gets the code; a currency the bank lists and the firm lacks
// is added with the next number of the generator. Existing currencies are
// never removed or renumbered.
//
// The list bears the date the bank published it on. Before 15:30, at
// weekends and on holidays the bank serves its last list, which is stored as
// today's rates all the same; a list that cannot be the day's is refused
// with nothing changed: one dated after today, one older than the last
// working day before today (a stale copy, a wrong file), and one older than
// the list today's rates already came from. Each rate keeps the date of its
// list (KUR_HAREKET.LISTETARIHI).
//
// An update adds and changes rates and may add currencies, so it asks the
// user's add and change rights of the exchange-rate table ("s010") before
// anything is downloaded; the first refusal ends it with nothing changed.

#include "db/Decimal.h"
#include "core/Settings.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace darvo {

// One currency of the bank's list, as it is stored.
struct BankRate {
    QString code; // three letters, "USD"
    QString isim; // the bank's Turkish name, "ABD DOLARI"
    Decimal rate; // banknote selling rate of one unit, at the requested scale

    bool operator==(const BankRate&) const = default;
};

struct RateFile {
    QDate date;            // the bulletin's date (its Tarih attribute)
    QList<BankRate> rates; // in the order of the file
};

// Reads a rate file. Returns nullopt, and the reason in *error, when the
// bytes are not well-formed XML of the bank's list, or a currency in it has
// no code, no valid unit or a rate that is not a plain decimal number. A
// rate of 0 or less, or one whose unit rounds to 0 at `scale`, sets *badRate
// too: the refusal for the user, naming the currency. An empty rate is no
// rate: that currency is left out.
std::optional<RateFile> parseRateFile(const QByteArray& xml, int scale, QString* error = nullptr,
                                      QString* badRate = nullptr);
// The refusal of `file` for the user, naming the currency, when one of its
// rates is `limit` or more (rateLimit: too large for the rate column);
// empty when all fit.
QString rateOutOfRange(const RateFile& file, const std::optional<Decimal>& limit);

// The last working day (Monday to Friday) before `day`: the newest list the
// bank can have published before its list of `day`.
QDate previousWorkingDay(const QDate& day);
// Why a list dated `listDate` may not become the rates of `day`, whose rates
// so far came from a list dated `storedListDate` (null: none); empty when it
// may. The text names the list's date, for the user.
QString rateListProblem(const QDate& listDate, const QDate& day, const QDate& storedListDate = {});

// The base address of the bank's rate service: the workstation's setting
// "MerkezBankasiAdresi" under the program's key, or the bank's public address
// when none is set.
inline constexpr const char* DefaultRateServiceAddress = "https://www.tcmb.gov.tr/";
QString rateServiceAddress(const Settings& settings);
void setRateServiceAddress(Settings& settings, const QString& address);

// The rate file to ask for at local time `now`: before 15:30 (hours and
// minutes) "kurlar/today.xml", which holds the last published list; from
// 15:30 on today's own file "kurlar/yyyyMM/ddMMyyyy.xml".
QUrl rateFileUrl(const QString& baseAddress, const QDateTime& now);

class RateDownload {
public:
    // The system's messages, shown in a box titled "Hata".
    static const QString DownloadFailed; // no answer, or not a successful one
    static const QString NoRateFile;     // an answer that is not a rate list

    using Clock = std::function<QDateTime()>;

    // The rights code of the exchange-rate table the update writes.
    static constexpr const char* RightsCode = "s010";

    // `clock` gives local time; the system clock when empty.
    RateDownload(const QSqlDatabase& db, const Settings& settings, Clock clock = {});

    // How long a download may take in all before it counts as failed.
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

    // The file update() asks for now; the window's address line opens it.
    QUrl url() const;

    struct Result {
        bool ok = false;
        bool refused = false;  // the user lacks a right; the check has told them
        QString message;       // for the user when !ok and not refused: DownloadFailed, NoRateFile
                               // or why the list cannot be the day's (rateListProblem)
        QString detail;        // why, for the log
        QDate day;             // the day the rates were stored under: today
        QDate listDate;        // the date the downloaded list bears
        int stored = 0;        // rates written
        int newCurrencies = 0; // currencies added to KUR_BASLIK
    };

    // Downloads the list and stores its rates as today's, when the rights
    // check (checkRight, Rights.h) allows adding and changing rates and the
    // list can be today's (rateListProblem). A refusal, download and file
    // problems and a list of another day come back as a result that is not
    // ok, with nothing changed; a database error while writing rolls the
    // whole update back and is thrown as DatabaseError.
    Result update();

private:
    QSqlDatabase m_db;
    Settings m_settings;
    Clock m_clock;
    int m_timeoutMs = 30000;
};

} // namespace darvo
