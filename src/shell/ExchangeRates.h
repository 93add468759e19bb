#pragma once
// Currencies and their daily rates, below the windows that show them.
//
// KUR_BASLIK holds the currencies (number 0 is the lira), KUR_HAREKET one
// rate per currency and day. The database itself refuses a second rate of a
// currency on a day (KUR_GIRILMIS) and gives slips their rate through the
// procedure GUNUN_KURU, which raises KUR_GIRILMEMIS when the rate is missing.
//
// RateTable is what the exchange-rate window works on, RatePicker the
// currency-and-rate picker, CurrencyList the currency list editor. Each holds
// its datasets; the window binds its grid and fields to them, asks the user
// what it must ask, and calls the methods named after its buttons. Rights
// checks belong to the window: it hooks them onto the datasets
// (beforeInsert, beforeEdit, beforeDelete), and since every write here goes
// through those datasets a refusal stops the action where it is.
//
// Downloading the central bank's rates is in CentralBankRates.h.

#include "db/Dataset.h"
#include "db/Decimal.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace darvo {

// The lira's number in KUR_BASLIK.
inline constexpr int TurkLirasiNo = 0;

// Digits after the point of KUR_HAREKET.KUR as the database declares the
// column; rates are rounded to it before they are stored.
int rateScale(const QSqlDatabase& db);
// The first rate too large for KUR_HAREKET.KUR: 10 to the power of the
// digits the column declares before the point (10^10 for NUMERIC(18, 8));
// none for a column that is not an exact decimal.
std::optional<Decimal> rateLimit(const QSqlDatabase& db);

// The rate of a currency on a day: 1 for the lira, nullopt when the day has no
// row for it. Slip forms that show a missing rate as 0 do so themselves.
std::optional<Decimal> rateOn(const QSqlDatabase& db, int kurNo, const QDate& day);

// The refusal of a foreign-currency line whose day has no rate, naming the
// currency and the day as the user looks for them in the rate window:
// "USD Para Biriminin 05/03/2026 Tarihli Kuru Girilmemiş !".
QString missingRateMessage(const QSqlDatabase& db, int kurNo, const QDate& day);

// True when some currency has a rate on the day. Forms that need today's
// rates ask for an update ("Lütfen Kuru Güncelleyin! ") when it is false.
bool hasRatesOn(const QSqlDatabase& db, const QDate& day);

// The exchange-rate window's data: the rates of the calendar's day and the
// currencies a rate can be entered for.
class RateTable {
public:
    explicit RateTable(const QSqlDatabase& db);
    RateTable(const RateTable&) = delete;
    RateTable& operator=(const RateTable&) = delete;

    // Opens both datasets on `day` (the window opens on today).
    void open(const QDate& day);
    // The calendar moved to another day: its rates are shown. A record being
    // entered is dropped, since it was started for the day that was shown.
    void setDay(const QDate& day);
    QDate day() const { return m_day; }

    // The day's rates, by currency number: TARIH, KURNO, KURADI (the
    // currency's short name, for the grid; never written) and KUR. Posts go
    // to KUR_HAREKET; a new record takes the day. The window's keys map to it
    // directly: Ctrl+Ins append(), F2 post() (the record as entered, with the
    // date of its own field), F3 and "İ&ptal" cancel(), "&Sil " remove()
    // after the user confirmed. A second rate of a currency on a day is
    // refused by the database with KUR_GIRILMIS, thrown as DatabaseError.
    Dataset& rates() { return m_rates; }
    // KURNO, KURADI, MERKEZBANKASI and DOVIZKODU of every currency but the
    // lira: the entry panel's currency list.
    Dataset& currencies() { return m_currencies; }

    // While a record is being entered "&Kaydet" and "İ&ptal" are enabled and
    // "&Sil " and "&Ekle" are not; otherwise the reverse.
    bool entering() const { return m_rates.isEditing(); }

    struct CopyResult {
        int added = 0;            // rows posted
        bool manualEntry = false; // no currency lacked a rate: rates() now
                                  // holds a new record of the day for the user
    };
    // "&Ekle": every currency but the lira that has no rate on the day gets
    // its newest rate above 0 from an earlier day, or 0 when it never had a
    // rate; a currency whose earlier rates are all 0 or less gets nothing.
    // When no currency lacks a rate, a new record is started instead, for
    // the window to put the focus on its currency list.
    CopyResult copyLastRates();

    // "&Kaydet": the record being entered gives a currency and a rate; that
    // becomes the currency's rate on the calendar's day, changing the day's
    // row when it exists and adding one otherwise (whatever date the record
    // itself shows). The record is dropped and the rates re-read. Returns
    // false, leaving the record as it is, when it names no currency or no
    // rate.
    bool save();

private:
    void reopenRates();

    QSqlDatabase m_db;
    QDate m_day;
    Dataset m_rates;
    Dataset m_currencies;
};

// The currency and rate the picker hands back. Callers take a currency only
// when paraBirimi is not 0.
struct RateChoice {
    int paraBirimi = 0;
    Decimal kur;

    bool operator==(const RateChoice&) const = default;
};

// The currency-and-rate picker's data.
class RatePicker {
public:
    explicit RatePicker(const QSqlDatabase& db);
    RatePicker(const RatePicker&) = delete;
    RatePicker& operator=(const RatePicker&) = delete;

    // On activation the picker shows `kurSecimTarihi` when it holds a date
    // (TarihGirilmis), otherwise `today`. The caller clears its preset.
    void activate(const QDate& kurSecimTarihi, const QDate& today = QDate::currentDate());
    // The date field changed: the grid follows.
    void setDate(const QDate& day);
    QDate date() const { return m_day; }

    // TARIH, KURNO, KURADI and KUR of the day's rates; read-only.
    Dataset& rates() { return m_rates; }

    // Enter or a double-click on the grid: the current row's currency and
    // rate; nothing chosen (0 and 0) on an empty grid.
    RateChoice choose() const;
    // "Türk Lirası".
    static RateChoice turkLirasi() { return {TurkLirasiNo, Decimal(1)}; }
    // Esc.
    static RateChoice cancelled() { return {}; }

private:
    QDate m_day;
    Dataset m_rates;
};

// The currency list editor's data.
class CurrencyList {
public:
    // KURADI's length: the input box of a new currency takes no more.
    static constexpr int MaxNameLength = 10;

    explicit CurrencyList(const QSqlDatabase& db);
    CurrencyList(const CurrencyList&) = delete;
    CurrencyList& operator=(const CurrencyList&) = delete;

    void open();
    // KURNO, KURADI, MERKEZBANKASI and DOVIZKODU of every currency but the
    // lira, by number. "K&aydet" is post(), "İ&ptal" cancel(), "Kayıt &Sil"
    // remove() after the user confirmed.
    Dataset& currencies() { return m_currencies; }
    bool entering() const { return m_currencies.isEditing(); }

    // "Y&eni Kayıt": starts a new currency with the short name typed into the
    // input box; the user completes the central bank's name in the grid and
    // saves. Its number is drawn from the currency generator when it is
    // posted, so two workstations adding at once never pick the same one.
    // False, with nothing started, for a blank name or one longer than
    // MaxNameLength.
    bool addNew(const QString& kurAdi);

private:
    Dataset m_currencies;
};

} // namespace darvo
