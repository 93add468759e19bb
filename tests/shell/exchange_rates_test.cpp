// Currencies and daily rates: the database's rules, the logic under the rate
// window, the picker and the currency list, and the central bank download
// through a local HTTP server.

#include "support/FirmTest.h"
#include "support/HttpServer.h"
#include "support/TestData.h"
#include "shell/CentralBankRates.h"
#include "db/Connection.h"
#include "core/DateEntry.h"
#include "db/Errors.h"
#include "shell/ExchangeRates.h"
#include "core/FirmDatabase.h"
#include "core/Rights.h"
#include "core/Settings.h"

#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace darvo;
using darvo::test::HttpServer;
using darvo::test::fixture;
using darvo::test::refData;

namespace {

// Small lists shaped as the bank's (tests/shell/data): the same elements and
// attributes, Turkish names, a yen quoted per 100, currencies without a
// banknote rate (RUB, and XDR with its padded name), the pound fifth.
const QString List2015 = QStringLiteral("tcmb-2015-12-04-iso8859-9.xml");
// Encoded in UTF-8 where the 2015 list is ISO-8859-9, so the two together make the reader follow
// the encoding of the file it is given.
const QString List2020 = QStringLiteral("tcmb-2020-10-08-utf8.xml");
// Searched for as bytes in text that toStdString() has turned into UTF-8, so this source has to be
// saved and compiled as UTF-8. Otherwise the Turkish letters of both messages would not match.
const char* const KurGirilmis = "Bir Güne Ait iki Kur Girilemez !";
const char* const KurGirilmemis = "Geçerli Güne Ait Para Kuru Girilmemiş !";

// A decimal as its shortest text, so 2.13800000 and 2.138 read the same.
std::string plain(const Decimal& d)
{
    QString s = d.toString();
    // Zeros are cut only behind a decimal point. Without this check 100 would be shortened to 1.
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        // A whole number has now lost all its decimals but not the point: 40.00000000 has become
        // "40." and ends as "40". In 31.50000000 the loop stops at the 5, so there is no point to
        // cut.
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s.toStdString();
}

using RateMap = std::map<std::string, std::string>;

// ------------------------------------------------------------ firm fixture

// One template for the suite, a fresh firm copied from it for every test.
class CurrencyFirm : public darvo::test::FirmTest {
protected:
    // The caller chooses the number, so a test can lay out gaps or name a currency by number
    // later. A bank name or code left at its default is an invalid QVariant and is stored as NULL,
    // which the tests read back as <null>.
    void addCurrency(int kurNo, const QString& name, const QVariant& bankName = {}, const QVariant& code = {}) const
    {
        exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI, MERKEZBANKASI, DOVIZKODU) VALUES (?, ?, ?, ?)"),
             {kurNo, name, bankName, code});
    }
    void addRate(const QDate& day, int kurNo, const char* rate) const
    {
        // The rate is bound as text and turned into the column's type by the database, so a value
        // such as 31.12345678 never passes through a binary double. LISTETARIHI is not filled,
        // since these rows come from no bank list.
        exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES (?, ?, ?)"),
             {day, kurNo, QString::fromLatin1(rate)});
    }
    // The day's rates by currency number.
    std::map<int, std::string> ratesByNumber(const QDate& day) const
    {
        // The map orders the rows by KURNO itself, so the query needs no ORDER BY and the result
        // can be compared with a literal map.
        std::map<int, std::string> out;
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("SELECT KURNO, KUR FROM KUR_HAREKET WHERE TARIH = ?"));
        q.addBindValue(day);
        q.exec();
        while (q.next())
            out[q.value(0).toInt()] = plain(Decimal::fromVariant(q.value(1)));
        return out;
    }
    // The day's rates by currency code.
    RateMap ratesByCode(const QDate& day) const
    {
        RateMap out;
        QSqlQuery q(m_db);
        // A currency without a code comes out under the empty key, because a NULL turns into an
        // empty string. Several such currencies would share that one entry, so use ratesByNumber
        // where they matter.
        q.prepare(QStringLiteral("SELECT B.DOVIZKODU, H.KUR FROM KUR_HAREKET H "
                                 "JOIN KUR_BASLIK B ON B.KURNO = H.KURNO WHERE H.TARIH = ?"));
        q.addBindValue(day);
        q.exec();
        while (q.next())
            out[q.value(0).toString().toStdString()] = plain(Decimal::fromVariant(q.value(1)));
        return out;
    }
    // Both tables whole, to tell that nothing changed.
    std::vector<std::string> snapshot() const
    {
        // Both queries are ordered, so equal tables give equal vectors. LISTETARIHI is part of it,
        // so a run that wrote the same rates again from a list of another date would still show as
        // a change.
        auto out = rows(QStringLiteral("SELECT KURNO, KURADI, MERKEZBANKASI, DOVIZKODU FROM KUR_BASLIK ORDER BY KURNO"));
        for (auto& r : rows(QStringLiteral("SELECT TARIH, KURNO, KUR, LISTETARIHI FROM KUR_HAREKET ORDER BY TARIH, KURNO")))
            out.push_back(r);
        return out;
    }

};

// The message of a DatabaseError thrown by `action`, empty when none is.
template <typename Fn>
std::string databaseErrorOf(Fn action)
{
    // Only DatabaseError is turned into text. Any other exception passes through and fails the
    // test, so it cannot be taken for the refusal a test expects.
    try {
        action();
    } catch (const DatabaseError& e) {
        return e.message().toStdString();
    }
    return {};
}

// ================================================================ dates

TEST(TarihGirilmis, OnlyDatesAfterTheZeroDateCountAsEntered)
{
    // The cases stand on both sides of the zero date, 30.12.1899: that day and the one before it
    // count as not entered, like an invalid QDate, and 31.12.1899 is the first that counts.
    const struct {
        QDate date;
        bool entered;
    } cases[] = {
        {QDate(), false},
        {QDate(1899, 12, 30), false},
        {QDate(1899, 12, 29), false},
        {QDate(1899, 12, 31), true},
        {QDate(2024, 2, 29), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TarihGirilmis(c.date), c.entered) << c.date.toString(Qt::ISODate).toStdString();
}

// ================================================================ database rules

TEST_F(CurrencyFirm, SecondRateOfACurrencyOnADayIsRefusedWithItsMessage)
{
    const QDate day(2024, 3, 10);
    addCurrency(1, QStringLiteral("DOLAR"));
    addCurrency(2, QStringLiteral("EURO"));
    addRate(day, 1, "31.5");
    addRate(day, 2, "34.25");
    // Gives the third case below a day to collide with: moving the dollar's rate from the 10th
    // back to the 9th meets this row.
    addRate(day.addDays(-1), 1, "31.4");

    RateTable table(m_db);
    table.open(day);
    const struct {
        const char* name;
        std::function<void()> action;
    } cases[] = {
        {"a second rate entered",
         [&] {
             // TARIH is not set here. The case relies on the new record carrying the day the table
             // was opened for, where currency 1 already has 31.5.
             table.rates().append();
             table.rates().setValue(QStringLiteral("KURNO"), 1);
             table.rates().setValue(QStringLiteral("KUR"), Decimal::parse("32").value());
             table.rates().post();
         }},
        {"a rate moved onto a currency that has one",
         [&] {
             // An ASSERT inside a lambda leaves just the lambda, not the test. If the row were not
             // found, the action would end without an error and the message checks in the loop
             // would fail as well.
             ASSERT_TRUE(table.rates().locate(QStringLiteral("KURNO"), 2));
             table.rates().edit();
             table.rates().setValue(QStringLiteral("KURNO"), 1);
             table.rates().post();
         }},
        {"a rate moved onto a day that has one",
         [&] {
             ASSERT_TRUE(table.rates().locate(QStringLiteral("KURNO"), 1));
             table.rates().edit();
             table.rates().setValue(QStringLiteral("TARIH"), day.addDays(-1));
             table.rates().post();
         }},
    };
    for (const auto& c : cases) {
        const std::string message = databaseErrorOf(c.action);
        // The exception's name and its text are both looked for, so a failure for some other
        // reason, such as a missing value, does not pass as the rule at work.
        EXPECT_NE(message.find("KUR_GIRILMIS"), std::string::npos) << c.name << ": " << message;
        EXPECT_NE(message.find(KurGirilmis), std::string::npos) << c.name << ": " << message;
        // Gives up the record whose post was refused, so the next case starts from the stored rows
        // and not from a half-finished edit.
        table.rates().cancel();
    }
    // Read with a query of its own and not through the table, so it shows what the database holds
    // after the three refusals.
    EXPECT_EQ(ratesByNumber(day), (std::map<int, std::string>{{1, "31.5"}, {2, "34.25"}}));
    EXPECT_EQ(ratesByNumber(day.addDays(-1)), (std::map<int, std::string>{{1, "31.4"}}));

    // A rate changed in place is no second rate.
    ASSERT_TRUE(table.rates().locate(QStringLiteral("KURNO"), 1));
    table.rates().edit();
    table.rates().setValue(QStringLiteral("KUR"), Decimal::parse("31.75").value());
    table.rates().post();
    EXPECT_EQ(ratesByNumber(day)[1], "31.75");
}

// What a slip trigger gets from GUNUN_KURU: the rate, 1 for the lira, or
// KUR_GIRILMEMIS.
TEST_F(CurrencyFirm, SlipsGetTheDaysRateOrKurGirilmemis)
{
    const QDate day(2024, 3, 10);
    addCurrency(1, QStringLiteral("DOLAR"));
    addCurrency(2, QStringLiteral("EURO"));
    addRate(day, 1, "31.12345678");
    addRate(day, 2, "0");
    // The lira needs no row in KUR_HAREKET: number 0 gets 1 even five days later, when nothing is
    // stored. kurNo is a QVariant so that a typed null can be bound too, and a slip with no
    // currency number is treated as one in lira.
    const struct {
        QVariant kurNo;
        QDate day;
        const char* rate; // nullptr: refused
    } cases[] = {
        {1, day, "31.12345678"},
        {0, day.addDays(5), "1"},
        {QVariant(QMetaType::fromType<int>()), day, "1"},
        {1, day.addDays(1), nullptr},
        {2, day, nullptr}, // a zero rate converts nothing
        {3, day, nullptr},
    };
    for (const auto& c : cases) {
        QSqlQuery q(m_db);
        // Asserted apart from the execution, so a procedure that is missing or takes other
        // parameters stops the test here and is not mistaken for a refused rate.
        ASSERT_TRUE(q.prepare(QStringLiteral("EXECUTE PROCEDURE GUNUN_KURU(?, ?)")));
        q.addBindValue(c.kurNo);
        q.addBindValue(c.day);
        // The rate comes back as a result row, so next() has to succeed before value(0) can be
        // read. A refusal shows as either call failing, with the reason in lastError().
        const bool ok = q.exec() && q.next();
        const std::string where = c.kurNo.toString().toStdString() + " on " + c.day.toString(Qt::ISODate).toStdString();
        if (c.rate) {
            ASSERT_TRUE(ok) << where << ": " << q.lastError().text().toStdString();
            EXPECT_EQ(plain(Decimal::fromVariant(q.value(0))), c.rate) << where;
        } else {
            EXPECT_FALSE(ok) << where;
            // The text is checked as well as the failure, since a broken call would also give no
            // row. All three refusals carry the same message: no rate that day, a zero rate, and
            // an unknown currency.
            EXPECT_TRUE(q.lastError().text().contains(QString::fromUtf8(KurGirilmemis)))
                << where << ": " << q.lastError().text().toStdString();
        }
    }

    // rateOn answers the same question for the program's own code and should agree with the
    // procedure on the rate and on the lira. It differs where there is no rate: it returns an
    // empty optional and no error.
    EXPECT_EQ(rateOn(m_db, 1, day), Decimal::parse("31.12345678"));
    EXPECT_EQ(rateOn(m_db, TurkLirasiNo, day.addDays(9)), Decimal(1));
    EXPECT_EQ(rateOn(m_db, 1, day.addDays(1)), std::nullopt);
    EXPECT_TRUE(hasRatesOn(m_db, day));
    EXPECT_FALSE(hasRatesOn(m_db, day.addDays(-1)));
}

// ================================================================ rate window

TEST_F(CurrencyFirm, CopyingCarriesTheNewestPositiveRateForward)
{
    // Five currencies, one for each situation the copy has to tell apart. A rate counts as a
    // source only if it lies before the day and is above zero.
    const QDate day(2024, 3, 10);
    for (int n = 1; n <= 5; ++n)
        addCurrency(n, QStringLiteral("K%1").arg(n));
    addRate(day.addDays(-5), 1, "30");
    addRate(day.addDays(-1), 1, "0");   // passed over
    addRate(day.addDays(-2), 2, "0");   // its only earlier rate: nothing to copy
    addRate(day, 4, "40");              // has its rate already
    addRate(day.addDays(1), 5, "50");   // only a later rate: as if it had none

    RateTable table(m_db);
    table.open(day);
    const RateTable::CopyResult first = table.copyLastRates();
    // The three are currency 1 with 30, and 3 and 5 with 0. For currency 1 the newer zero of the
    // day before is skipped and the 30 of five days back is taken. A currency with no earlier row
    // at all gets a zero row to fill in, while currency 2, whose earlier row is itself zero, gets
    // none.
    EXPECT_EQ(first.added, 3);
    EXPECT_FALSE(first.manualEntry);
    EXPECT_FALSE(table.entering());
    EXPECT_EQ(ratesByNumber(day), (std::map<int, std::string>{{1, "30"}, {3, "0"}, {4, "40"}, {5, "0"}}));
    // The open table shows the copied rows at once, without being opened again. The lira, number
    // 0, has no row among them.
    EXPECT_EQ(table.rates().recordCount(), 4);

    // Currency 2 still lacks a rate but has nothing to copy.
    const RateTable::CopyResult again = table.copyLastRates();
    // Adding nothing is not enough to start manual entry. Currency 2 is still without a rate, so
    // the call ends with no new record opened.
    EXPECT_EQ(again.added, 0);
    EXPECT_FALSE(again.manualEntry);

    // With every currency rated, the user enters one by hand.
    addRate(day, 2, "7");
    const RateTable::CopyResult none = table.copyLastRates();
    EXPECT_EQ(none.added, 0);
    EXPECT_TRUE(none.manualEntry);
    // manualEntry means that a new record is already open, dated with the table's day, and waits
    // for the user to fill it in.
    EXPECT_EQ(table.rates().state(), Dataset::State::Insert);
    EXPECT_EQ(table.rates().date(QStringLiteral("TARIH")), day);

    // Another day shows its own rows only, and drops the record being entered.
    table.setDay(day.addDays(1));
    EXPECT_FALSE(table.entering());
    // The one row is currency 5 with 50. The record being entered for the 10th is neither posted
    // nor carried over to the new day.
    ASSERT_EQ(table.rates().recordCount(), 1);
    EXPECT_EQ(table.rates().toInt(QStringLiteral("KURNO")), 5);
}

// save() stores a rate under the day the table was opened for and the currency chosen in the
// record. Whatever date the record itself carries is overruled, and a currency that already has a
// rate that day gets it changed.
TEST_F(CurrencyFirm, SavingSetsTheCalendarDaysRateOfTheChosenCurrency)
{
    const QDate day(2024, 3, 10);
    addCurrency(1, QStringLiteral("DOLAR"));
    addCurrency(2, QStringLiteral("EURO"));
    addRate(day, 1, "31.5");
    addRate(day.addDays(-1), 1, "31.4");

    RateTable table(m_db);
    table.open(day);
    const struct {
        int kurNo;
        QDate recordDate; // what the record's own date field shows
        const char* rate;
    } cases[] = {
        {1, day, "32.125"},           // changes the day's row
        {2, day.addDays(-7), "35.5"}, // adds one, on the calendar's day
    };
    for (const auto& c : cases) {
        // A new record is started even for currency 1, which has its rate for the day. Posted as
        // it is, it would be refused with KUR_GIRILMIS, so save() has to turn it into a change of
        // the existing row.
        table.rates().append();
        table.rates().setValue(QStringLiteral("TARIH"), c.recordDate);
        table.rates().setValue(QStringLiteral("KURNO"), c.kurNo);
        table.rates().setValue(QStringLiteral("KUR"), QString::fromLatin1(c.rate));
        ASSERT_TRUE(table.save()) << c.kurNo;
        EXPECT_FALSE(table.entering());
    }
    EXPECT_EQ(ratesByNumber(day), (std::map<int, std::string>{{1, "32.125"}, {2, "35.5"}}));
    EXPECT_EQ(ratesByNumber(day.addDays(-1)), (std::map<int, std::string>{{1, "31.4"}}));
    // The second record showed a date seven days back, and nothing may be stored there.
    EXPECT_TRUE(ratesByNumber(day.addDays(-7)).empty());
    EXPECT_EQ(table.rates().recordCount(), 2);

    // A record without a currency or a rate stays for the user to complete.
    table.rates().append();
    table.rates().setValue(QStringLiteral("KUR"), QStringLiteral("1"));
    // First the currency is missing, then the rate. In both cases save() returns false without
    // throwing and leaves the record open, as the last check shows, so the user's input is not
    // lost.
    EXPECT_FALSE(table.save());
    table.rates().setValue(QStringLiteral("KURNO"), 1);
    table.rates().clearValue(QStringLiteral("KUR"));
    EXPECT_FALSE(table.save());
    EXPECT_TRUE(table.entering());
}

// ================================================================ picker and currency list

TEST_F(CurrencyFirm, PickerShowsTheDaysRatesAndReturnsTheChoice)
{
    const QDate today(2024, 3, 10);
    addCurrency(1, QStringLiteral("DOLAR"));
    addCurrency(2, QStringLiteral("EURO"));
    addRate(today, 1, "31.5");
    addRate(today, 2, "34.25");
    addRate(today.addDays(-3), 2, "34");

    RatePicker picker(m_db);
    // An invalid date and the zero date both mean that the slip has no date yet, so the picker
    // falls back to the day passed as the second argument.
    for (const QDate& unset : {QDate(), zeroDate()}) {
        picker.activate(unset, today);
        EXPECT_EQ(picker.date(), today);
        EXPECT_EQ(picker.rates().recordCount(), 2);
    }
    picker.activate(today.addDays(-3), today);
    EXPECT_EQ(picker.rates().recordCount(), 1);
    // No row was chosen here: with one rate on that day the picker already stands on it, and
    // choose() returns its number and rate.
    EXPECT_EQ(picker.choose(), (RateChoice{2, Decimal::parse("34").value()}));

    picker.setDate(today.addDays(-1));
    // The 9th has no rates, so there is no row to choose. The answer is the same as when the user
    // cancels, and callers have one case to handle instead of two.
    EXPECT_EQ(picker.choose(), RatePicker::cancelled());
    picker.setDate(today);
    ASSERT_TRUE(picker.rates().locate(QStringLiteral("KURNO"), 1));
    // KURADI is a column of KUR_BASLIK, so the picker's rows carry the currency's name next to its
    // rate.
    EXPECT_EQ(picker.rates().text(QStringLiteral("KURADI")), QStringLiteral("DOLAR"));
    EXPECT_EQ(picker.choose(), (RateChoice{1, Decimal::parse("31.5").value()}));

    // Both answers have currency number 0 and differ only in the rate: 1 for the lira, 0 for a
    // cancelled choice. A caller that looks at the number alone cannot tell them apart.
    EXPECT_EQ(RatePicker::turkLirasi(), (RateChoice{0, Decimal(1)}));
    EXPECT_EQ(RatePicker::cancelled(), (RateChoice{0, Decimal(0)}));
}

TEST_F(CurrencyFirm, NewCurrenciesDrawTheirNumberAndTheLiraIsNotListed)
{
    addCurrency(7, QStringLiteral("EURO")); // copied with its own number
    CurrencyList list(m_db);
    list.open();
    // The table holds two rows, the lira with number 0 from the template and the euro, as the last
    // query of this test shows. The list leaves the lira out.
    EXPECT_EQ(list.currencies().recordCount(), 1);

    // A name of blanks and one of eleven letters are turned down before a record is opened, so
    // there is nothing to cancel afterwards.
    EXPECT_FALSE(list.addNew(QStringLiteral("   ")));
    EXPECT_FALSE(list.addNew(QStringLiteral("ONBİRHARFLİ")));
    EXPECT_FALSE(list.entering());

    // The blanks around the name are trimmed before it is stored. addNew() only opens the record
    // with the name in it; the caller may fill in more fields and has to post it.
    ASSERT_TRUE(list.addNew(QStringLiteral(" YUAN ")));
    EXPECT_TRUE(list.entering());
    list.currencies().setValue(QStringLiteral("MERKEZBANKASI"), QStringLiteral("ÇİN YUANI"));
    list.currencies().post();
    // The number follows the 7 that was put in by hand, so the two cannot clash, and it can be
    // read from the list's own record right after the post.
    EXPECT_EQ(list.currencies().toInt(QStringLiteral("KURNO")), 8);
    EXPECT_EQ(rows(QStringLiteral("SELECT KURNO, KURADI, MERKEZBANKASI FROM KUR_BASLIK ORDER BY KURNO")),
              (std::vector<std::string>{"0|TL|TURK LİRASI", "7|EURO|<null>", "8|YUAN|ÇİN YUANI"}));
}

// ================================================================ rate file

// Builds a list with one currency.
QByteArray oneCurrency(const char* code, const char* unit, const char* selling)
{
    // Unit and selling rate go in exactly as given, so callers can also pass empty or malformed
    // text. ForexBuying is there as a decoy: a reader that took the wrong element would return
    // 1.5.
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<Tarih_Date Tarih=\"08.10.2020\" Date=\"10/08/2020\">\n"
                      "<Currency Kod=\"") + code + "\" CurrencyCode=\"" + code + "\">\n"
        + "<Unit>" + unit + "</Unit><Isim>DENEME</Isim>\n"
        + "<ForexBuying>1.5</ForexBuying><BanknoteSelling>" + selling + "</BanknoteSelling>\n"
        + "</Currency>\n</Tarih_Date>\n";
}

TEST(CentralBankFile, RatesAreOfOneUnitRoundedToTheColumnScale)
{
    // The rate is divided by the unit and the quotient is rounded to 8 decimals. 2.3734 per 100
    // gives 0.023734, and 1.23456785 per 10 gives 0.123456785, whose ninth decimal 5 lifts it to
    // 0.12345679.
    const struct {
        const char* unit;
        const char* selling;
        const char* stored; // nullptr: left out
    } cases[] = {
        {"1", "7.9192", "7.9192"},
        {"100", "2.3734", "0.023734"},
        {"10", "1.23456785", "0.12345679"},   // a half rounds away from zero
        {"1000", "0.00001234", "0.00000001"}, // 0.00000001234
        {"1", "1.000000005", "1.00000001"},
        {"1", "", nullptr},
        {"1", "  \n ", nullptr},
    };
    for (const auto& c : cases) {
        QString error;
        const auto file = parseRateFile(oneCurrency("JPY", c.unit, c.selling), 8, &error);
        ASSERT_TRUE(file) << c.unit << " " << c.selling << ": " << error.toStdString();
        // The file gives its date twice, as 08.10.2020 and as 10/08/2020 with the month first.
        // Mixing up the two orders would give 10 August.
        EXPECT_EQ(file->date, QDate(2020, 10, 8));
        // An empty or blank selling rate is no error. The file still parses and the currency is
        // merely left out, unlike text that is not a number, which the next test has refused.
        if (!c.stored) {
            EXPECT_TRUE(file->rates.isEmpty()) << c.selling;
            continue;
        }
        ASSERT_EQ(file->rates.size(), 1) << c.selling;
        EXPECT_EQ(file->rates[0].code, QStringLiteral("JPY"));
        EXPECT_EQ(file->rates[0].isim, QStringLiteral("DENEME"));
        EXPECT_EQ(plain(file->rates[0].rate), c.stored) << c.unit << " " << c.selling;
    }
}

TEST(CentralBankFile, AnythingButTheBanksListIsRefused)
{
    // One bad entry is enough to lose the whole file: parseRateFile returns nothing and fills in
    // the reason. A comma is not accepted as the decimal point, and a missing or zero unit leaves
    // nothing valid to divide by.
    const QByteArray whole = fixture(List2020);
    const struct {
        const char* name;
        QByteArray xml;
    } cases[] = {
        {"empty", QByteArray()},
        {"cut short", whole.left(whole.size() / 2)},
        {"a web page", "<html><body>Bakım çalışması</body></html>"},
        {"a comma for the point", oneCurrency("USD", "1", "7,9192")},
        {"a negative rate", oneCurrency("USD", "1", "-7.9192")},
        {"text for a rate", oneCurrency("USD", "1", "yok")},
        {"no unit", oneCurrency("USD", "", "7.9192")},
        {"unit 0", oneCurrency("USD", "0", "7.9192")},
        {"a bad code", oneCurrency("US", "1", "7.9192")},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(parseRateFile(c.xml, 8, &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
    }
}

TEST(CentralBankFile, AddressFollowsTheClockAndTheSetting)
{
    QTemporaryDir config;
    Settings settings(config.path());
    EXPECT_EQ(rateServiceAddress(settings), QStringLiteral("https://www.tcmb.gov.tr/"));
    // This address has a path and no slash at its end, unlike the default one. Resolving a
    // relative path against it as it stands would drop "merkez", so the expected addresses below
    // also check how the two are joined.
    setRateServiceAddress(settings, QStringLiteral("http://127.0.0.1:8080/merkez"));
    EXPECT_EQ(rateServiceAddress(settings), QStringLiteral("http://127.0.0.1:8080/merkez"));

    // The switch comes at 15:30 sharp: one second earlier the address is still today.xml. The
    // dated file lies in a folder named year then month, while its own name starts with the day,
    // so 4 January 2015 becomes 201501/04012015.xml.
    const struct {
        QDateTime now;
        const char* url;
    } cases[] = {
        {QDateTime(QDate(2020, 10, 8), QTime(0, 0)), "http://127.0.0.1:8080/merkez/kurlar/today.xml"},
        {QDateTime(QDate(2020, 10, 8), QTime(15, 29, 59)), "http://127.0.0.1:8080/merkez/kurlar/today.xml"},
        {QDateTime(QDate(2020, 10, 8), QTime(15, 30)), "http://127.0.0.1:8080/merkez/kurlar/202010/08102020.xml"},
        {QDateTime(QDate(2015, 1, 4), QTime(23, 59)), "http://127.0.0.1:8080/merkez/kurlar/201501/04012015.xml"},
    };
    for (const auto& c : cases) {
        // The clock is passed in as a function, so a test can pick any moment. An empty database
        // handle will do, because the address is worked out from the clock and the setting alone.
        RateDownload download(QSqlDatabase(), settings, [&] { return c.now; });
        EXPECT_EQ(download.url().toString(), QString::fromLatin1(c.url)) << c.now.toString().toStdString();
    }
}

// ================================================================ download

class CentralBankDownload : public CurrencyFirm {
protected:
    // Every call builds its own Settings and RateDownload, so two runs in one test share what is
    // in the database and on the server, but nothing held in the downloader.
    RateDownload::Result update(const QDateTime& now)
    {
        Settings settings(m_config.path());
        setRateServiceAddress(settings, server.base());
        RateDownload download(m_db, settings, [now] { return now; });
        return download.update();
    }

    HttpServer server;
    QTemporaryDir m_config;
};

// The banknote selling rates of the two small lists, as their files give
// them; the yen per 100 divided down, RUB and XDR left out.
const RateMap Fixture2015 = {
    {"USD", "2.902"},  {"AUD", "2.1406"}, {"DKK", "0.42519"}, {"EUR", "3.1575"},
    {"GBP", "4.3947"}, {"CHF", "2.9113"}, {"JPY", "0.023781"},
};
// The same seven codes as in Fixture2015, each with another rate. A test that serves both lists
// can tell from the stored rates which of them was used, and the second list brings no new
// currency.
const RateMap Fixture2020 = {
    {"USD", "7.9185"},  {"AUD", "5.7117"}, {"DKK", "1.2553"}, {"EUR", "9.3171"},
    {"GBP", "10.2658"}, {"CHF", "8.6611"}, {"JPY", "0.075117"},
};

// The banknote selling rates of the two real lists of the public reference
// data, read off the files by hand; the yen is quoted per 100, the currencies
// without a banknote rate (BGN, RON, RUB, IRR, CNY, PKR, QAR, XDR) are left
// out.
const RateMap Rates2015 = {
    {"USD", "2.9016"}, {"AUD", "2.138"},   {"DKK", "0.42417"}, {"EUR", "3.1567"},
    {"GBP", "4.3925"}, {"CHF", "2.9104"},  {"SEK", "0.3425"},  {"CAD", "2.182"},
    {"KWD", "9.7358"}, {"NOK", "0.34174"}, {"SAR", "0.77781"}, {"JPY", "0.023734"},
};
const RateMap Rates2020 = {
    {"USD", "7.9192"},  {"AUD", "5.7105"},  {"DKK", "1.2548"}, {"EUR", "9.3166"},
    {"GBP", "10.2549"}, {"CHF", "8.6518"},  {"SEK", "0.8966"}, {"CAD", "6.0029"},
    {"KWD", "26.35"},   {"NOK", "0.85653"}, {"SAR", "2.1238"}, {"JPY", "0.075063"},
};

// Runs one minute before the switch on an empty firm, so all seven currencies with a banknote rate
// have to be created together with their rates.
TEST_F(CentralBankDownload, MorningRunStoresTodaysFileInItsOwnEncoding)
{
    server.serve(QStringLiteral("/kurlar/today.xml"), {200, fixture(List2015)});
    const QDate day(2015, 12, 4);
    const RateDownload::Result r = update(QDateTime(day, QTime(15, 29)));
    ASSERT_TRUE(r.ok) << r.detail.toStdString();
    EXPECT_EQ(server.requested(), QStringList{QStringLiteral("/kurlar/today.xml")});
    EXPECT_EQ(r.day, day);
    EXPECT_EQ(r.stored, 7);
    EXPECT_EQ(r.newCurrencies, 7);
    EXPECT_EQ(ratesByCode(day), Fixture2015);
    // Counts the rows of all days. ratesByCode looks at a single day and would not show rows
    // stored under another date.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM KUR_HAREKET")), std::vector<std::string>{"7"});

    // Turkish names decoded from ISO-8859-9; the program's names for the
    // dollar and the euro, the code for the others; the lira untouched.
    EXPECT_EQ(rows(QStringLiteral("SELECT KURNO, KURADI, MERKEZBANKASI FROM KUR_BASLIK "
                                  "WHERE DOVIZKODU IN ('TRY', 'USD', 'EUR', 'GBP', 'CHF') ORDER BY KURNO")),
              (std::vector<std::string>{"0|TL|TURK LİRASI", "1|DOLAR|ABD DOLARI", "4|EURO|EURO",
                                        "5|GBP|İNGİLİZ STERLİNİ", "6|CHF|İSVİÇRE FRANGI"}));
}

TEST_F(CentralBankDownload, ThePublishedListsOfTheBankAreStoredAsRead)
{
    DARVO_REQUIRE_REFDATA("tcmb");
    // Both lists go into the same firm, one after the other. The second must find the twelve
    // currencies the first created, hence its 0 new ones.
    const struct {
        const char* file;
        QDate day;
        const RateMap& rates;
        int newCurrencies;
    } lists[] = {
        {"tcmb/today-2015-12-04-iso8859-9.xml", QDate(2015, 12, 4), Rates2015, 12},
        {"tcmb/today-2020-10-08-utf8.xml", QDate(2020, 10, 8), Rates2020, 0}, // the same twelve
    };
    for (const auto& list : lists) {
        server.serve(QStringLiteral("/kurlar/today.xml"), {200, refData(QString::fromLatin1(list.file))});
        const RateDownload::Result r = update(QDateTime(list.day, QTime(10, 0)));
        ASSERT_TRUE(r.ok) << list.file << ": " << r.detail.toStdString();
        EXPECT_EQ(r.stored, 12) << list.file;
        EXPECT_EQ(r.newCurrencies, list.newCurrencies) << list.file;
        EXPECT_EQ(ratesByCode(list.day), list.rates) << list.file;
    }
    // Twelve rates for each of the two days: storing the second list leaves the first day's rows
    // in place.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM KUR_HAREKET")), std::vector<std::string>{"24"});
    EXPECT_EQ(rows(QStringLiteral("SELECT KURNO, KURADI, MERKEZBANKASI FROM KUR_BASLIK "
                                  "WHERE DOVIZKODU IN ('TRY', 'USD', 'EUR', 'GBP', 'CHF') ORDER BY KURNO")),
              (std::vector<std::string>{"0|TL|TURK LİRASI", "1|DOLAR|ABD DOLARI", "4|EURO|EURO",
                                        "5|GBP|İNGİLİZ STERLİNİ", "6|CHF|İSVİÇRE FRANGI"}));
}

TEST_F(CentralBankDownload, AUserWithoutTheAddOrChangeRightIsRefusedBeforeAnythingIsFetched)
{
    server.serve(QStringLiteral("/kurlar/today.xml"), {200, fixture(List2020)});
    const QDate day(2020, 10, 8);
    addCurrency(1, QStringLiteral("DOLAR"), QStringLiteral("ABD DOLARI"));
    addRate(day, 1, "7.5");
    // Taken once for all cases, so the one case that writes has to stay last. After it the tables
    // no longer match this state.
    const auto before = snapshot();

    // E is asked for first and D only once E is granted, so a user holding D alone is turned away
    // after one question. Both are needed before anything is fetched.
    const struct {
        const char* granted;
        QStringList asked; // the questions, in order, up to the first refusal
        bool writes;
    } cases[] = {
        {"", {"s010E"}, false},
        {"D", {"s010E"}, false},
        {"E", {"s010E", "s010D"}, false},
        {"ED", {"s010E", "s010D"}, true},
    };
    for (const auto& c : cases) {
        QStringList asked;
        setRightsCheck([&](const QString& code, QChar letter) {
            asked << code + letter;
            return QString::fromLatin1(c.granted).contains(letter);
        });
        const RateDownload::Result r = update(QDateTime(day, QTime(10, 0)));
        // Puts the check back to none. The installed function holds references to asked and c,
        // which end with this round of the loop, so it must not stay in place.
        setRightsCheck({});
        EXPECT_EQ(asked, c.asked) << c.granted;
        EXPECT_EQ(r.ok, c.writes) << c.granted;
        EXPECT_EQ(r.refused, !c.writes) << c.granted;
        if (!c.writes) {
            EXPECT_TRUE(r.message.isEmpty()) << "the check has told the user";
            EXPECT_TRUE(server.requested().isEmpty()) << c.granted;
            EXPECT_EQ(snapshot(), before) << c.granted;
        }
    }
    // The rates come from the last case, which had both rights: the dollar's 7.5 has been replaced
    // by the list's 7.9185.
    EXPECT_EQ(ratesByCode(day), Fixture2020);
}

TEST_F(CentralBankDownload, AfternoonRunAsksForTodaysDatedFileAndKeepsExistingCurrencies)
{
    // Only the dated address is served, so the run succeeds only if it asks for that one and not
    // for today.xml.
    server.serve(QStringLiteral("/kurlar/202010/08102020.xml"), {200, fixture(List2020)});
    const QDate day(2020, 10, 8);
    addCurrency(1, QStringLiteral("DOLAR"), QStringLiteral("ABD DOLARI")); // by its bank name
    addCurrency(5, QStringLiteral("EURO"));                                 // by its short name
    addCurrency(7, QStringLiteral("ALTIN"), QStringLiteral("ALTIN"));       // not in the list
    // The small i at the end has İ as its capital in Turkish, not I. If the comparison ignored
    // that, the yen would count as unknown and be added a second time under a new number.
    addCurrency(9, QStringLiteral("YEN"), QStringLiteral("japon yeni"));    // Turkish case
    addRate(day, 1, "7.5");              // replaced, not doubled
    addRate(day.addDays(-1), 1, "7.8");  // another day: kept
    addRate(day, 7, "490.5");            // not in the list: kept

    const RateDownload::Result r = update(QDateTime(day, QTime(15, 30)));
    ASSERT_TRUE(r.ok) << r.detail.toStdString();
    EXPECT_EQ(server.requested(), QStringList{QStringLiteral("/kurlar/202010/08102020.xml")});
    EXPECT_EQ(r.stored, 7);
    // The Australian dollar, the krone, the pound and the franc. The dollar, the euro and the yen
    // were matched to existing rows.
    EXPECT_EQ(r.newCurrencies, 4);

    EXPECT_EQ(ratesByNumber(day)[7], "490.5");
    RateMap got = ratesByCode(day);
    got.erase(""); // ALTIN has no code
    EXPECT_EQ(got, Fixture2020);
    EXPECT_EQ(ratesByNumber(day.addDays(-1)), (std::map<int, std::string>{{1, "7.8"}}));

    // A matched currency receives its code and is otherwise left as the user has it: the euro
    // still has no bank name and the yen keeps its small letters. ALTIN, which the list does not
    // know, stays without a code.
    EXPECT_EQ(rows(QStringLiteral("SELECT KURNO, KURADI, MERKEZBANKASI, DOVIZKODU FROM KUR_BASLIK "
                                  "WHERE KURNO <= 9 ORDER BY KURNO")),
              (std::vector<std::string>{"0|TL|TURK LİRASI|TRY", "1|DOLAR|ABD DOLARI|USD", "5|EURO|<null>|EUR",
                                        "7|ALTIN|ALTIN|<null>", "9|YEN|japon yeni|JPY"}));
    // New currencies come after the highest existing number.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*), MIN(KURNO) FROM KUR_BASLIK WHERE KURNO > 9")),
              std::vector<std::string>{"4|10"});

    // A second run the same day changes the rates in place.
    const RateDownload::Result again = update(QDateTime(day, QTime(17, 0)));
    ASSERT_TRUE(again.ok) << again.detail.toStdString();
    EXPECT_EQ(again.newCurrencies, 0);
    // Seven rates from the list and the one of ALTIN. Had the second run added rows instead of
    // changing them, there would be more or the database would have refused it.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM KUR_HAREKET WHERE TARIH = ?"), {day}),
              std::vector<std::string>{"8"});
}

TEST_F(CentralBankDownload, FailedDownloadChangesNothingAndSaysWhy)
{
    const QByteArray file2020 = fixture(List2020);
    server.serve(QStringLiteral("/kurlar/today.xml"), {200, file2020});
    const QDate day(2020, 10, 8);
    ASSERT_TRUE(update(QDateTime(day, QTime(10, 0))).ok);
    const auto before = snapshot();

    // The next morning, when no good list arrives, yesterday's rates must not
    // turn up again as today's.
    const QDateTime nextMorning(day.addDays(1), QTime(10, 0));
    // Each case changes what the server does just before the run. The HTTP 500 case sends a
    // perfectly good list as its body, so the status alone has to condemn it. The closed server
    // comes last because it is not opened again.
    const struct {
        const char* name;
        std::function<void()> arrange;
        const QString& message;
    } cases[] = {
        {"HTTP 404", [&] { server.serve(QStringLiteral("/kurlar/today.xml"), {404, "yok"}); },
         RateDownload::DownloadFailed},
        {"HTTP 500", [&] { server.serve(QStringLiteral("/kurlar/today.xml"), {500, file2020}); },
         RateDownload::DownloadFailed},
        {"cut short", [&] { server.serve(QStringLiteral("/kurlar/today.xml"), {200, file2020.left(3000)}); },
         RateDownload::NoRateFile},
        {"a web page", [&] { server.serve(QStringLiteral("/kurlar/today.xml"), {200, "<html><body/></html>"}); },
         RateDownload::NoRateFile},
        {"no server", [&] { server.close(); }, RateDownload::DownloadFailed},
    };
    for (const auto& c : cases) {
        c.arrange();
        const RateDownload::Result r = update(nextMorning);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.message, c.message) << c.name << ": " << r.detail.toStdString();
        EXPECT_EQ(r.stored, 0) << c.name;
        // The snapshot covers every day, so it shows both that the earlier rates survived and that
        // no row was added for the new day.
        EXPECT_EQ(snapshot(), before) << c.name;
    }
}

// The bank serves its last list until it publishes at 15:30, and at
// weekends: that list becomes the day's rates. A list that cannot be the
// day's (a stale copy, a wrong file, one dated in the future) changes
// nothing and says which list it was.
TEST_F(CentralBankDownload, OnlyAListThatCanBeTheDaysBecomesItsRates)
{
    // The small lists under another date: the 2020 one stands for the good
    // list, the 2015 one, other rates altogether, for the stale one.
    const auto dated = [](const QString& file, const char* was, const QDate& date) {
        QByteArray list = fixture(file);
        // Only the Tarih attribute is changed and Date keeps its old value, so the list's date has
        // to be taken from Tarih. The text in `was` must be the fixture's own date; with any
        // other, nothing is replaced and the list keeps its real date.
        list.replace(QByteArray("Tarih=\"") + was + '"',
                     "Tarih=\"" + date.toString(QStringLiteral("dd.MM.yyyy")).toLatin1() + '"');
        return list;
    };
    const auto good = [&](const QDate& d) { return dated(List2020, "08.10.2020", d); };
    const auto stale = [&](const QDate& d) { return dated(List2015, "04.12.2015", d); };
    // The weekdays are the real ones for these dates, and they matter. On Monday morning Friday's
    // list is still the newest that can exist, as Monday's comes at 15:30. On Wednesday morning
    // Tuesday's list is already out, so Monday's is too old.
    const QDate fri(2026, 12, 11), sun(2026, 12, 13), mon(2026, 12, 14), tue(2026, 12, 15), wed(2026, 12, 16);
    const QString notWritten = QStringLiteral("Merkez Bankası listesi %1 tarihli; bugünün kurları yerine yazılmadı.");

    // The order counts. The first case stores Tuesday's list, and the last one, on the same
    // evening, is refused because of it. Its message therefore differs from the others and names
    // the dates of both lists.
    const struct {
        const char* what;
        QDateTime now;
        QByteArray list;
        QString told; // empty: stored as the day's rates
    } cases[] = {
        {"today's list in the afternoon", {tue, QTime(16, 0)}, good(tue), {}},
        {"Friday's list on a Monday morning", {mon, QTime(10, 0)}, good(fri), {}},
        {"Friday's list on a Sunday", {sun, QTime(12, 0)}, good(fri), {}},
        {"Wednesday morning: the list of 2015", {wed, QTime(10, 0)}, stale(QDate(2015, 12, 4)), notWritten.arg("04.12.2015")},
        {"Wednesday morning: a list dated 2099", {wed, QTime(10, 0)}, stale(QDate(2099, 1, 1)), notWritten.arg("01.01.2099")},
        {"Wednesday morning: Monday's list, Tuesday's is due", {wed, QTime(10, 0)}, stale(mon), notWritten.arg("14.12.2026")},
        {"Tuesday evening: Monday's list after Tuesday's was stored", {tue, QTime(17, 0)}, stale(mon),
         QStringLiteral("Merkez Bankası listesi 14.12.2026 tarihli; bugünün kurları daha yeni olan 15.12.2026 "
                        "tarihli listeden alınmış, yerine yazılmadı.")},
    };
    for (const auto& c : cases) {
        server.serve(QStringLiteral("/kurlar/today.xml"), {200, c.list});
        // The list is served under the address that fits the case's time as well as under
        // today.xml. The afternoon cases ask for the dated file, and without this they would fail
        // for lack of a file and not because of the list's date.
        server.serve(rateFileUrl(server.base(), c.now).path(), {200, c.list});
        // Taken anew for each case, since the accepted lists before it have added rows.
        const auto before = snapshot();
        const RateDownload::Result r = update(c.now);
        const QDate day = c.now.date();
        if (c.told.isEmpty()) {
            ASSERT_TRUE(r.ok) << c.what << ": " << r.message.toStdString() << " " << r.detail.toStdString();
            EXPECT_EQ(r.day, day) << c.what;
            EXPECT_EQ(ratesByCode(day), Fixture2020) << c.what;
            // One distinct value means that every rate of the day carries the date of the same
            // list. On Monday the rows have Monday as TARIH and Friday as LISTETARIHI.
            EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT LISTETARIHI FROM KUR_HAREKET WHERE TARIH = ?"), {day}),
                      std::vector<std::string>{r.listDate.toString(Qt::ISODate).toStdString()})
                << c.what;
        } else {
            EXPECT_FALSE(r.ok) << c.what;
            // refused is kept for a missing right. A list turned down for its date is a failure
            // with a message for the user.
            EXPECT_FALSE(r.refused) << c.what;
            EXPECT_EQ(r.message, c.told) << c.what;
            EXPECT_EQ(r.stored, 0) << c.what;
            EXPECT_EQ(snapshot(), before) << c.what;
        }
    }
    // The day whose lists were refused has no rates; Tuesday keeps its own list's.
    EXPECT_TRUE(ratesByCode(wed).empty());
    EXPECT_EQ(ratesByCode(tue), Fixture2020);
}

TEST_F(CentralBankDownload, ARateTheColumnCannotHoldRefusesTheWholeList)
{
    // The euro comes first and is good: a refused list writes it neither.
    const auto list = [](const char* unit, const char* selling) {
        QByteArray xml = oneCurrency("USD", unit, selling);
        // Puts a complete euro entry in front of the dollar's by replacing the start of the
        // dollar's tag. The replacement ends with that same start, so the rest of the original tag
        // follows on and the file stays well formed.
        xml.replace("<Currency Kod=\"USD\"", "<Currency Kod=\"EUR\" CurrencyCode=\"EUR\"><Unit>1</Unit>"
                                             "<BanknoteSelling>9.3166</BanknoteSelling></Currency>\n<Currency Kod=\"USD\"");
        return xml;
    };
    const QString hatali = QStringLiteral("Merkez Bankası listesi hatalı: USD kuru (%1) %2; kurlar yazılmadı.");
    const QString sigmiyor = QStringLiteral("kur alanına sığmıyor (10000000000 ve üstü olamaz)");
    // The column takes ten digits before the point and eight after, and the limit applies to the
    // rate of one unit: 1000000000000 per 100 is 10000000000 and too large. There the message
    // shows the computed rate with its eight decimals; for a rate that is zero, negative or too
    // small it shows the file's own text.
    const struct {
        const char* unit;
        const char* selling;
        const char* stored; // the dollar's rate; nullptr: the list refused
        QString told;
    } cases[] = {
        {"1", "12345678901", nullptr, hatali.arg(QStringLiteral("12345678901.00000000"), sigmiyor)},
        {"1", "10000000000", nullptr, hatali.arg(QStringLiteral("10000000000.00000000"), sigmiyor)},
        {"100", "1000000000000", nullptr, hatali.arg(QStringLiteral("10000000000.00000000"), sigmiyor)},
        {"1", "-7.9192", nullptr, hatali.arg(QStringLiteral("-7.9192"), QStringLiteral("sıfırdan büyük değil"))},
        {"1", "0", nullptr, hatali.arg(QStringLiteral("0"), QStringLiteral("sıfırdan büyük değil"))},
        {"1000", "0.000004", nullptr, // 0.000000004 a unit
         hatali.arg(QStringLiteral("0.000004"), QStringLiteral("bir birim için 8 ondalık hanede sıfıra yuvarlanıyor"))},
        {"1000", "0.000005", "0.00000001", {}}, // a half rounds up, away from 0
        {"1", "9999999999.99999999", "9999999999.99999999", {}},
        {"1", "7.919234567891", "7.91923457", {}}, // more decimals than the column's: rounded
    };
    const QDate day(2020, 10, 8);
    for (const auto& c : cases) {
        server.serve(QStringLiteral("/kurlar/today.xml"), {200, list(c.unit, c.selling)});
        const auto before = snapshot();
        const RateDownload::Result r = update(QDateTime(day, QTime(10, 0)));
        if (c.stored) {
            ASSERT_TRUE(r.ok) << c.selling << ": " << r.message.toStdString() << " " << r.detail.toStdString();
            // The euro and the dollar are the day's only rates. Each accepted list overwrites the
            // dollar's rate of the case before, so the cases can share one day.
            EXPECT_EQ(ratesByCode(day), (RateMap{{"EUR", "9.3166"}, {"USD", c.stored}})) << c.selling;
        } else {
            EXPECT_FALSE(r.ok) << c.selling;
            EXPECT_EQ(r.message, c.told) << c.selling;
            EXPECT_EQ(r.stored, 0) << c.selling;
            EXPECT_EQ(snapshot(), before) << c.selling;
        }
    }
}

TEST_F(CentralBankDownload, DatabaseErrorMidwayLeavesNothingHalfWritten)
{
    server.serve(QStringLiteral("/kurlar/today.xml"), {200, fixture(List2015)});
    // The pound comes fifth in the list: the dollar, three more currencies and
    // their rates are written before the database refuses it.
    addCurrency(3, QStringLiteral("STERLİN"), QStringLiteral("İNGİLİZ STERLİNİ"), QStringLiteral("GBP"));
    exec(QStringLiteral("CREATE EXCEPTION TEST_RED 'test: refused'"));
    // Lets every rate through except the one for number 3. Exception and trigger are made in this
    // test's own copy of the firm, so other tests do not meet them.
    exec(QStringLiteral("CREATE TRIGGER TEST_KUR_RED FOR KUR_HAREKET BEFORE INSERT AS "
                        "BEGIN IF (NEW.KURNO = 3) THEN EXCEPTION TEST_RED; END"));
    const auto before = snapshot();

    // A database error leaves update() as an exception, unlike a failed download or a refused
    // list, which come back in the Result.
    const std::string message = databaseErrorOf([&] { update(QDateTime(QDate(2015, 12, 4), QTime(9, 0))); });
    EXPECT_NE(message.find("TEST_RED"), std::string::npos) << message;
    // The snapshot includes KUR_BASLIK, so the currencies created before the error must be gone
    // again too, not just their rates. Currencies and rates therefore have to be written in one
    // transaction.
    EXPECT_EQ(snapshot(), before);
}

} // namespace
