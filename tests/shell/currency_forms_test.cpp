// The currency windows driven as a user drives them: the exchange-rate
// window (copying, saving, the database's refusal of a second rate, rights,
// the central bank download through a loopback server), the rate picker and
// the currency list.

#include "support/FirmTest.h"
#include "support/HttpServer.h"
#include "support/MessageRecorder.h"
#include "support/TestData.h"

#include "shell/CentralBankRates.h"
#include "db/Dataset.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "ui/DatasetGridModel.h"
#include "ui/InputQuery.h"
#include "shell/forms/TF_Kur_Baslik.h"
#include "shell/forms/TF_Kur_Secim.h"
#include "shell/forms/TF_ParaKuru.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace darvo;
using darvo::test::HttpServer;
using darvo::test::MessageRecorder;

namespace {

// Compared through QString::fromUtf8, since a Latin-1 conversion would garble the ü.
const char* const KurGirilmisMesaji = "Bir Güne Ait iki Kur Girilemez !";

// Fixture for the window tests. The helpers seed KUR_BASLIK and KUR_HAREKET with plain SQL and
// read the stored rates back with their own query, so an expectation about stored rates doesn't
// depend on what a window's dataset believes. Seed before opening a window, as the tests here do,
// so that its first display already has the rows.
class CurrencyForms : public darvo::test::FirmTest {
protected:
    // The tests install lambdas that capture their own local variables by reference. Those
    // variables are gone once the test body returns, so both hooks are cleared here, before the
    // base class takes down the rest.
    void TearDown() override
    {
        setRightsCheck({});
        setInputPresenter({});
        FirmTest::TearDown();
    }

    // Without a bankName an invalid QVariant is passed on for MERKEZBANKASI, which marks a
    // currency that has no central bank name.
    void addCurrency(int kurNo, const QString& name, const QVariant& bankName = {}) const
    {
        exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI, MERKEZBANKASI) VALUES (?, ?, ?)"),
             {kurNo, name, bankName});
    }
    // The rate is passed as text, so a value such as 31.123456 doesn't pass through a double on
    // its way to the statement.
    void addRate(const QDate& day, int kurNo, const char* rate) const
    {
        exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES (?, ?, ?)"),
             {day, kurNo, QString::fromLatin1(rate)});
    }
    // The day's rates by currency number, as their shortest text.
    std::map<int, std::string> ratesOn(const QDate& day) const
    {
        // Keyed by currency number, so the query needs no ORDER BY and a whole day can be compared
        // with one literal map.
        std::map<int, std::string> out;
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("SELECT KURNO, KUR FROM KUR_HAREKET WHERE TARIH = ?"));
        q.addBindValue(day);
        q.exec();
        // The limits 0 and 8 drop padding zeros but keep up to eight decimals: a stored 31.5 reads
        // "31.5" and a zero rate reads "0". The grid's own text pads to two decimals, so the two
        // forms are not interchangeable in expectations.
        while (q.next())
            out[q.value(0).toInt()] = DatasetGridModel::formatRange(Decimal::fromVariant(q.value(1)), 0, 8).toStdString();
        return out;
    }
    // Gives the first column of the first row, or -1 when there is no row. A statement that fails
    // also ends in -1, so it can't be mistaken for a count of 0.
    int count(const QString& sql) const
    {
        QSqlQuery q(m_db);
        q.exec(sql);
        return q.next() ? q.value(0).toInt() : -1;
    }

    // Opens the window on the given day. It is shown and activated first because setFocus and
    // QApplication::focusWidget, which the tests rely on for keys, work only in the active window.
    // The caller owns the window, and it closes with the pointer.
    std::unique_ptr<TF_ParaKuru> openRateWindow(const QDate& day)
    {
        auto w = std::make_unique<TF_ParaKuru>(m_db);
        w->show();
        QApplication::setActiveWindow(w.get());
        w->Takvim->setSelectedDate(day);
        return w;
    }
    // Picks a currency the way a user does. Qt emits activated only for a choice made by the user,
    // not for setCurrentIndex, so the signal is emitted by hand. The assertion stops an unknown
    // kurNo, for which findData gives -1, but it leaves only this helper and not the calling test.
    static void choose(QComboBox* combo, int kurNo)
    {
        const int i = combo->findData(kurNo);
        ASSERT_GE(i, 0) << kurNo;
        combo->setFocus();
        combo->setCurrentIndex(i);
        emit combo->activated(i);
    }
    // Replaces the field's text with real key events. Unlike setText, these reach key handlers and
    // emit textEdited. Without selectAll the new digits would be mixed with the old ones.
    static void type(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Collects the text the grid displays, not the stored value, from the top row down.
    // Expectations therefore also fix the row order and the number format.
    static QStringList column(const QTableView* grid, int col)
    {
        QStringList out;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            out << grid->model()->index(row, col).data().toString();
        return out;
    }
};

// ================================================================ exchange-rate window

TEST_F(CurrencyForms, RateWindowCopiesTheLastRatesAndSavesTheDaysRate)
{
    const QDate day(2024, 3, 11);
    addCurrency(1, QStringLiteral("DOLAR"));
    addCurrency(2, QStringLiteral("EURO"));
    addCurrency(3, QStringLiteral("YEN"));
    // The last known rates lie on different days and YEN has none. This shows that copying looks
    // for the latest rate of each currency, not for the rates of the latest day.
    addRate(day.addDays(-3), 1, "31.5");
    addRate(day.addDays(-1), 2, "34.25");
    MessageRecorder messages;

    auto w = openRateWindow(day);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Para Kurları "));
    EXPECT_EQ(w->ParaBirimi->count(), 3) << "every currency but the lira";
    EXPECT_EQ(w->Grid->model()->rowCount(), 0);

    // With no rates on the day yet, the button copies: DOLAR takes 31.5 from 8 March, EURO takes
    // 34.25 from 10 March, and YEN, which has no earlier rate, gets a row with 0.
    QTest::mouseClick(w->Ekle, Qt::LeftButton);
    EXPECT_EQ(ratesOn(day), (std::map<int, std::string>{{1, "31.5"}, {2, "34.25"}, {3, "0"}}));
    EXPECT_EQ(column(w->Grid, 1), (QStringList{"DOLAR", "EURO", "YEN"}));
    EXPECT_EQ(column(w->Grid, 2), (QStringList{"31.50", "34.25", "0.00"}));

    // Every currency has its rate now: "&Ekle" starts a record by hand.
    QTest::mouseClick(w->Ekle, Qt::LeftButton);
    ASSERT_EQ(w->table().rates().state(), Dataset::State::Insert);
    // The open list is a popup that takes mouse and keyboard input for itself. It has to be closed
    // before the focus is checked and the other controls are used.
    w->ParaBirimi->hidePopup();
    EXPECT_TRUE(w->ParaBirimi->hasFocus()) << "the currency list is opened for the user";
    // The buttons follow the dataset's state. While a record is being entered only saving and
    // cancelling are offered; adding, deleting and downloading come back after the post.
    EXPECT_TRUE(w->Kaydet->isEnabled());
    EXPECT_TRUE(w->Iptal->isEnabled());
    EXPECT_FALSE(w->Ekle->isEnabled());
    EXPECT_FALSE(w->Sil->isEnabled());
    EXPECT_FALSE(w->Guncelle->isEnabled());

    // "&Kaydet" sets the calendar day's rate of the chosen currency, and
    // that row only.
    choose(w->ParaBirimi, 3);
    type(w->Kur, QStringLiteral("0.2345"));
    // YEN already has the row with 0 from the copy. Saving changes that row to 0.2345 instead of
    // adding another, so the refusal of a second rate doesn't arise here. Posting with F2, as in
    // the next test, takes the other path.
    QTest::mouseClick(w->Kaydet, Qt::LeftButton);
    EXPECT_EQ(w->table().rates().state(), Dataset::State::Browse);
    EXPECT_EQ(ratesOn(day), (std::map<int, std::string>{{1, "31.5"}, {2, "34.25"}, {3, "0.2345"}}));
    EXPECT_EQ(ratesOn(day.addDays(-3)), (std::map<int, std::string>{{1, "31.5"}}));
    // Two decimals are the minimum shown, not a limit: 31.5 is padded to "31.50" while 0.2345
    // keeps all four.
    EXPECT_EQ(column(w->Grid, 2), (QStringList{"31.50", "34.25", "0.2345"}));
    EXPECT_TRUE(w->Ekle->isEnabled());
    EXPECT_FALSE(w->Kaydet->isEnabled());

    // Another day in the calendar shows its own rates.
    w->Takvim->setSelectedDate(day.addDays(-3));
    EXPECT_EQ(column(w->Grid, 1), QStringList{"DOLAR"});
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(" | ").toStdString();
}

// F2 posts the entered record as a new row, so a currency that already has a rate on that day runs
// into the database's refusal. The test follows the record through the refusal: it must stay in
// Insert with its typed values, and a corrected currency must be enough to post it.
TEST_F(CurrencyForms, SecondRateOfTheDayPostedWithF2IsShownAndStaysToBeCorrected)
{
    const QDate day(2024, 3, 11);
    addCurrency(1, QStringLiteral("DOLAR"));
    addCurrency(2, QStringLiteral("EURO"));
    addRate(day, 1, "31.5");
    MessageRecorder messages;
    auto w = openRateWindow(day);

    w->Grid->setFocus();
    // The key goes to whichever widget really has the focus after setFocus, as a user's key press
    // would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_EQ(w->table().rates().state(), Dataset::State::Insert);
    // A new record takes its date from the calendar; the user doesn't enter it.
    EXPECT_EQ(w->KurTarihi->date(), day);
    choose(w->ParaBirimi, 1);
    type(w->Kur, QStringLiteral("32"));
    QTest::keyClick(w->Kur, Qt::Key_F2);

    EXPECT_EQ(messages.errors, QStringList{QString::fromUtf8(KurGirilmisMesaji)});
    EXPECT_EQ(w->table().rates().state(), Dataset::State::Insert) << "the record waits to be corrected";
    EXPECT_EQ(ratesOn(day), (std::map<int, std::string>{{1, "31.5"}}));

    // Corrected to the other currency it posts.
    choose(w->ParaBirimi, 2);
    // choose left the focus on the currency list, so this also shows that F2 works from there and
    // not only from the rate field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(w->table().rates().state(), Dataset::State::Browse);
    // The 32 was typed before the refusal and not again. Its arrival under EURO shows that the
    // refused record kept its values.
    EXPECT_EQ(ratesOn(day), (std::map<int, std::string>{{1, "31.5"}, {2, "32"}}));

    // "&Kaydet" without a currency tells so and leaves the record.
    w->Kur->setFocus();
    QTest::keyClick(w->Kur, Qt::Key_Insert, Qt::ControlModifier);
    type(w->Kur, QStringLiteral("5"));
    QTest::mouseClick(w->Kaydet, Qt::LeftButton);
    // The window's own check speaks here, before the database is involved. It arrives as a
    // Warning, apart from the database message collected in errors.
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Warning),
              QStringList{QStringLiteral("Para birimi ve kur girilmeden kayıt yapılamaz.")});
    EXPECT_EQ(w->table().rates().state(), Dataset::State::Insert);
    w->Kur->setFocus();
    // Drops the record the warning left in Insert, so that the next Ctrl+Insert starts from
    // Browse.
    QTest::keyClick(w->Kur, Qt::Key_F3);

    // F3 drops a record; Esc closes the window.
    w->Kur->setFocus();
    QTest::keyClick(w->Kur, Qt::Key_Insert, Qt::ControlModifier);
    type(w->Kur, QStringLiteral("1"));
    QTest::keyClick(w->Kur, Qt::Key_F3);
    EXPECT_EQ(w->table().rates().state(), Dataset::State::Browse);
    // Still the two rates posted above: the dropped record with 1 left no row.
    EXPECT_EQ(ratesOn(day).size(), 2u);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(CurrencyForms, RateWindowAsksForTheRightsOfKurTablosu)
{
    const QDate day(2024, 3, 11);
    addCurrency(1, QStringLiteral("DOLAR"));
    addRate(day.addDays(-1), 1, "31.5");
    addRate(day.addDays(-2), 1, "31");
    QStringList asked;
    // Empty at first, so each right is refused. The check reads it by reference, so assigning
    // "EDS" later grants all three without installing a new check.
    QString allowed;
    setRightsCheck([&](const QString& code, QChar letter) {
        asked << code + letter;
        return allowed.contains(letter);
    });
    MessageRecorder messages;
    auto w = openRateWindow(day);

    QTest::mouseClick(w->Ekle, Qt::LeftButton);
    // The window's code is followed by the letter of the action: E for adding, S for deleting, D
    // for changing. Comparing the whole list shows that opening the window asked for nothing and
    // the click asked once.
    EXPECT_EQ(asked, QStringList{"s010E"});
    EXPECT_TRUE(ratesOn(day).empty());
    EXPECT_EQ(w->table().rates().state(), Dataset::State::Browse);

    // The chosen day is still empty after the refused copy. The day before has a rate, which gives
    // the delete and the change something to work on.
    w->Takvim->setSelectedDate(day.addDays(-1));
    // Set to yes beforehand, so that a kept row can only be due to the refused right and not to
    // the confirmation.
    messages.answer = true;
    QTest::mouseClick(w->Sil, Qt::LeftButton);
    EXPECT_EQ(asked.last(), "s010S");
    EXPECT_EQ(ratesOn(day.addDays(-1)).size(), 1u) << "refused delete removes nothing";

    // Typing into the field is what would turn the current row into an edit, so the change right
    // is asked at that moment. Two keys are sent, hence only the last question is compared.
    type(w->Kur, QStringLiteral("40"));
    EXPECT_EQ(asked.last(), "s010D");
    EXPECT_EQ(w->table().rates().state(), Dataset::State::Browse);
    EXPECT_EQ(ratesOn(day.addDays(-1)), (std::map<int, std::string>{{1, "31.5"}}));

    // With the rights, a delete asks first and "Hayır" keeps the rate.
    allowed = QStringLiteral("EDS");
    messages.answer = false;
    QTest::mouseClick(w->Sil, Qt::LeftButton);
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Confirm).last(),
              QStringLiteral("Kayıt Silmek Üzersiniz Onaylıyormusunuz?"));
    EXPECT_EQ(ratesOn(day.addDays(-1)).size(), 1u);
    messages.answer = true;
    QTest::mouseClick(w->Sil, Qt::LeftButton);
    EXPECT_TRUE(ratesOn(day.addDays(-1)).empty());
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(" | ").toStdString();
}

TEST_F(CurrencyForms, DownloadButtonStoresTheBanksRatesAndShowsAFailure)
{
    const QDate day(2020, 10, 8);
    HttpServer server;
    server.serve(QStringLiteral("/kurlar/today.xml"), {200, darvo::test::fixture("tcmb-2020-10-08-utf8.xml")});
    // The settings live in a directory of their own that is removed with the test. It is declared
    // before the Settings object, so it outlives it.
    QTemporaryDir config;
    Settings settings(config.path());
    setRateServiceAddress(settings, server.base());
    MessageRecorder messages;

    auto w = openRateWindow(day);
    // The clock is a variable captured by reference, so the test can move the time later without
    // setting the rate source again. 10:15 lies before the 15:30 switch and leads to today.xml.
    QDateTime now(day, QTime(10, 15));
    w->setRateSource(settings, [&] { return now; });
    EXPECT_EQ(w->Adres->text().contains(server.base() + QStringLiteral("kurlar/today.xml")), true)
        << w->Adres->text().toStdString();

    QTest::mouseClick(w->Guncelle, Qt::LeftButton);
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(server.requested(), QStringList{QStringLiteral("/kurlar/today.xml")});
    // Only the lira was in KUR_BASLIK before the click, so the download had to add the currencies
    // along with their seven rates.
    EXPECT_EQ(ratesOn(day).size(), 7u);
    EXPECT_EQ(w->Grid->model()->rowCount(), 7) << "the calendar's day is shown again";
    EXPECT_EQ(w->ParaBirimi->count(), 7) << "the currencies the download added are offered";
    // locate also makes the found row current, and the next line reads KUR from that row.
    ASSERT_TRUE(w->table().rates().locate(QStringLiteral("KURADI"), QStringLiteral("DOLAR")));
    EXPECT_EQ(w->table().rates().decimal(QStringLiteral("KUR")), Decimal::parse("7.9185").value());

    // After 15:30 the dated file is asked for; the server has none.
    now = QDateTime(day.addDays(1), QTime(15, 30));
    // Taken after the first download, so the comparison below shows that a failed one neither adds
    // nor removes rates.
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM KUR_HAREKET"));
    QTest::mouseClick(w->Guncelle, Qt::LeftButton);
    // The path is built from the clock's date, 9 October 2020: folder 202010 for year and month,
    // then 09102020 for day, month and year. The time is exactly 15:30, so the switch includes
    // that minute.
    EXPECT_EQ(server.requested().last(), QStringLiteral("/kurlar/202010/09102020.xml"));
    // The successful download showed nothing, so this single message belongs to the failure.
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].kind, MessageRequest::Kind::UyariEkrani);
    EXPECT_EQ(messages.shown[0].baslik, QStringLiteral("Hata"));
    EXPECT_EQ(messages.shown[0].tip, 1);
    EXPECT_EQ(messages.shown[0].mesaj, RateDownload::DownloadFailed);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KUR_HAREKET")), before);
    // The calendar was not moved with the clock, so the grid still shows the seven rates of 8
    // October.
    EXPECT_EQ(w->Grid->model()->rowCount(), 7);
}

TEST_F(CurrencyForms, DownloadButtonRefusesAUserWithoutTheAddAndChangeRights)
{
    const QDate day(2020, 10, 8);
    HttpServer server;
    server.serve(QStringLiteral("/kurlar/today.xml"), {200, darvo::test::fixture("tcmb-2020-10-08-utf8.xml")});
    QTemporaryDir config;
    Settings settings(config.path());
    setRateServiceAddress(settings, server.base());
    MessageRecorder messages;
    QStringList asked;
    // Allows changing but refuses adding, and shows the refusal itself. The window must therefore
    // stop quietly after a refusal, or the user would see two messages for one click.
    setRightsCheck([&](const QString& code, QChar letter) {
        asked << code + letter;
        if (letter == QLatin1Char('D'))
            return true;
        uyariGoster(QStringLiteral("Yetkiniz Yok"));
        return false;
    });

    auto w = openRateWindow(day);
    w->setRateSource(settings, [&] { return QDateTime(day, QTime(10, 15)); });
    QTest::mouseClick(w->Guncelle, Qt::LeftButton);
    // Adding is asked first and its refusal ends the matter: the D right, which would have been
    // granted, is not even asked for.
    EXPECT_EQ(asked, QStringList{"s010E"});
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Warning), QStringList{"Yetkiniz Yok"})
        << "the check's refusal, and no download error after it";
    EXPECT_EQ(messages.shown.size(), 1);
    // The rights are settled before any network traffic, so a refused user causes no request.
    EXPECT_TRUE(server.requested().isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KUR_HAREKET")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KUR_BASLIK")), 1) << "only the lira";
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(" | ").toStdString();
}

TEST_F(CurrencyForms, ModalRateWindowReturnsWhenClosed)
{
    bool sawWindow = false;
    // Queued before the modal call, because showModal doesn't return until the window is closed.
    // The timer fires inside that call's event loop, records whether the window is modal and
    // closes it; without it the test would hang.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* rates = qobject_cast<TF_ParaKuru*>(w); rates && rates->isVisible()) {
                sawWindow = rates->isModal();
                rates->close();
            }
        }
    });
    TF_ParaKuru::showModal(nullptr, m_db);
    EXPECT_TRUE(sawWindow);
    // A deleteLater is normally carried out by a running event loop, and the test body has none at
    // this point. Sending the deferred deletes by hand lets the check below see whether the window
    // was freed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TF_ParaKuru*>(w), nullptr) << "freed when closed";
}

// ================================================================ picker

TEST_F(CurrencyForms, PickerReturnsTheChosenRateOrNothing)
{
    const QDate day(2024, 3, 11);
    addCurrency(1, QStringLiteral("DOLAR"));
    addCurrency(2, QStringLiteral("EURO"));
    addRate(day, 1, "31.123456");
    addRate(day, 2, "34.25");
    // Only EURO has a rate on the previous day. The last part of the test uses this to see the
    // grid change with the date.
    addRate(day.addDays(-1), 2, "34");
    enum class Act { EnterTwice, DoubleClickSecond, TurkLirasi, Esc };
    // Each case is one way to leave the picker and the result it must give. Both the lira and Esc
    // return currency 0; the rate tells them apart, 1 for the lira and 0 for nothing chosen.
    const struct {
        const char* name;
        Act act;
        int paraBirimi;
        const char* kur;
    } cases[] = {
        {"Enter in the date, Enter on the first row", Act::EnterTwice, 1, "31.123456"},
        {"double-click on the second row", Act::DoubleClickSecond, 2, "34.25"},
        {"Türk Lirası", Act::TurkLirasi, 0, "1"},
        {"Esc", Act::Esc, 0, "0"},
    };
    for (const auto& c : cases) {
        // A new picker for each case, so that no selection or focus carries over from the one
        // before.
        TF_Kur_Secim picker(nullptr, m_db, day);
        picker.show();
        QApplication::setActiveWindow(&picker);
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("Kur  Seçim"));
        EXPECT_EQ(picker.Tarih->date(), day);
        EXPECT_EQ(column(picker.Grid, 1), (QStringList{"DOLAR", "EURO"}));
        // The grid rounds 31.123456 to five decimals, but the first case expects the full
        // 31.123456 back. The result must come from the stored rate and not from the displayed
        // text.
        EXPECT_EQ(column(picker.Grid, 2), (QStringList{"31.12346", "34.25"}));
        switch (c.act) {
        case Act::EnterTwice:
            // The first Enter only moves from the date to the grid; the second, sent to the grid,
            // takes the first row.
            QTest::keyClick(picker.Tarih, Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), picker.Grid) << c.name;
            QTest::keyClick(picker.Grid, Qt::Key_Return);
            break;
        case Act::DoubleClickSecond: {
            // The cell's rectangle is needed for the click, so the window must be on screen and
            // laid out first. The rectangle is in viewport coordinates, which is why the mouse
            // events go to the viewport and not to the grid.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
            const QRect cell = picker.Grid->visualRect(picker.Grid->model()->index(1, 1));
            ASSERT_TRUE(cell.isValid()) << c.name;
            // The test library sends the double-click alone; a real one
            // follows a press on the same row.
            QTest::mousePress(picker.Grid->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(picker.Grid->viewport(), Qt::LeftButton, {}, cell.center());
            break;
        }
        case Act::TurkLirasi:
            QTest::mouseClick(picker.TurkLirasi, Qt::LeftButton);
            break;
        case Act::Esc:
            QTest::keyClick(picker.Tarih, Qt::Key_Escape);
            break;
        }
        EXPECT_FALSE(picker.isVisible()) << c.name;
        EXPECT_EQ(picker.secim().paraBirimi, c.paraBirimi) << c.name;
        EXPECT_EQ(picker.secim().kur, Decimal::parse(c.kur).value()) << c.name;
    }

    // The grid follows the date; a picker opened without a day starts from
    // today, not from the previous caller's day.
    TF_Kur_Secim picker(nullptr, m_db);
    picker.show();
    EXPECT_EQ(picker.Tarih->date(), QDate::currentDate());
    // Changing the date must reload the rows without a further step: the previous day has a rate
    // for EURO alone.
    picker.Tarih->setDate(day.addDays(-1));
    EXPECT_EQ(column(picker.Grid, 1), QStringList{"EURO"});
}

// ================================================================ currency list

TEST_F(CurrencyForms, CurrencyListAddsACurrencyNamedInTheInputBox)
{
    addCurrency(1, QStringLiteral("DOLAR"), QStringLiteral("ABD DOLARI"));
    MessageRecorder messages;
    // Holds no value at first, which the input box's caller takes as cancelled. The presenter
    // returns it by reference capture, so assigning a name later makes the next question succeed.
    std::optional<QString> answer;
    QList<InputRequest> asked;
    setInputPresenter([&](const InputRequest& r) {
        asked << r;
        return answer;
    });
    TF_Kur_Baslik w(m_db);
    w.show();
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Kur Başlık"));
    EXPECT_EQ(column(w.Grid, 1), QStringList{"DOLAR"}) << "the lira is not listed";
    EXPECT_FALSE(w.Kaydet->isEnabled());

    // Cancelled: nothing started.
    QTest::mouseClick(w.YeniKayit, Qt::LeftButton);
    ASSERT_EQ(asked.size(), 1);
    // The box is told the longest name the list accepts, so the limit applies while typing.
    EXPECT_EQ(asked[0].maxLength, CurrencyList::MaxNameLength);
    EXPECT_FALSE(w.list().entering());

    answer = QStringLiteral("STERLİN");
    QTest::mouseClick(w.YeniKayit, Qt::LeftButton);
    ASSERT_TRUE(w.list().entering());
    EXPECT_TRUE(w.Kaydet->isEnabled());
    EXPECT_TRUE(w.Iptal->isEnabled());
    // The central bank's name is typed into the grid.
    EXPECT_EQ(QApplication::focusWidget(), w.Grid);
    // The input box has already supplied the name in column 1. The cursor therefore waits in
    // column 2, the one part of the record still to be filled in.
    EXPECT_EQ(w.Grid->currentIndex().column(), 2);
    // Written through the model, the same route a cell editor uses to hand over its text. A true
    // result shows that the cell accepts input while the record is being entered.
    EXPECT_TRUE(w.Grid->model()->setData(w.Grid->currentIndex(), QStringLiteral("İNGİLİZ STERLİNİ")));
    EXPECT_FALSE(w.Grid->model()->flags(w.Grid->model()->index(0, 0)) & Qt::ItemIsEditable)
        << "the number is not typed";
    QTest::mouseClick(w.Kaydet, Qt::LeftButton);
    EXPECT_FALSE(w.list().entering());

    QSqlQuery q(m_db);
    // Row 0 is the lira, which exists without being added by the test and is left out here as it
    // is in the list.
    q.exec(QStringLiteral("SELECT KURNO, KURADI, MERKEZBANKASI FROM KUR_BASLIK WHERE KURNO <> 0 ORDER BY KURNO"));
    QStringList stored;
    while (q.next())
        stored << QStringLiteral("%1|%2|%3").arg(q.value(0).toInt()).arg(q.value(1).toString(), q.value(2).toString());
    // The new currency was given number 2, following DOLAR's 1, though nobody entered a number.
    // The name from the input box and the one set in the grid ended up in the same row.
    EXPECT_EQ(stored, (QStringList{"1|DOLAR|ABD DOLARI", "2|STERLİN|İNGİLİZ STERLİNİ"}));
    EXPECT_EQ(column(w.Grid, 0), (QStringList{"1", "2"}));
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(" | ").toStdString();
}

} // namespace
