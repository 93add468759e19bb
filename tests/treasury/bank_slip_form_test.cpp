// The bank entry and exit windows: a new slip opened for a bank (the bank
// card's slip buttons), the popup offering the slip's kinds, picked cheques
// as lines without the popup, and a slip asked for by a number of the
// other kind.

#include "BankSlipFirm.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "core/Pickers.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/EngineErrors.h"
#include "treasury/forms/BankaFisFormu.h"
#include "treasury/TreasuryPicks.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTableView>

#include <memory>

namespace darvo::test {
namespace {

// Runs the slip windows without a user. SetUp opens the main connection on the firm's database
// file, grants every right and collects warnings. open() swaps the kind popup for a queue of
// answers, and each test registers pickers that return a fixed choice.
class BankSlipFormTest : public BankSlipFirm {
protected:
    void SetUp() override
    {
        BankSlipFirm::SetUp();
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        Connection::open(Connection::mainName(), p);
        Session::instance().reset();
        setRightsCheck([](const QString&, QChar) { return true; });
        setSilentRightsCheck([](const QString&, QChar) { return true; });
        setWarningSink([this](const QString& t) { warnings << t; });
    }
    void TearDown() override
    {
        // These registrations and hooks are global and would outlive the test. The warning sink
        // also holds this fixture's pointer, so it has to go before the fixture does.
        Pickers::registerWindow<PortfolioItemPicker>({});
        Pickers::registerWindow<LodgedItemPicker>({});
        Pickers::registerWindow<CashBoxPicker>({});
        setRightsCheck({});
        setSilentRightsCheck({});
        setWarningSink({});
        Connection::close(Connection::mainName());
        BankSlipFirm::TearDown();
    }
    template <class Form>
    std::unique_ptr<Form> open(const OpenRequest& r)
    {
        auto f = std::make_unique<Form>();
        // The unique_ptr owns the window. If closing deleted it as well, the pointer would delete
        // it a second time.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        // Stands in for the popup: notes the latest kinds offered, counts the call and hands out
        // the next queued answer. With no answer left it returns an empty string.
        f->turSor = [this](const QList<QPair<int, QString>>& kinds, const QPoint&) {
            offered.clear();
            for (const auto& k : kinds)
                offered << k.second;
            ++popups;
            return answers.isEmpty() ? QString() : answers.takeFirst();
        };
        f->resize(1000, 520);
        f->show();
        QApplication::setActiveWindow(f.get());
        f->activate(r);
        // Called by hand after activate(), so the request is already in the document. The event
        // round then runs whatever both have queued.
        f->FormActivate();
        QApplication::processEvents();
        return f;
    }
    // Joins both channels, warnings and message boxes, so one empty check covers them.
    QStringList shown() const
    {
        QStringList out = warnings;
        for (const auto& r : msgs.shown)
            out << r.mesaj;
        return out;
    }
    MessageRecorder msgs;
    QStringList warnings, offered, answers;
    int popups = 0;
};

TEST_F(BankSlipFormTest, AnEntrySlipForABankTakesCashAndPickedCheques)
{
    Pickers::registerWindow<CashBoxPicker>([](const CashBoxPicker::Args&) {
        return std::optional<CashBoxPicker::Result>(CashBoxPicker::Result{QStringLiteral("K1"), 0, 0});
    });
    Pickers::registerWindow<PortfolioItemPicker>([](const PortfolioItemPicker::Args&) {
        QList<SecilenEvrak> s;
        for (const char* no : {"101", "102", "103"})
            s << SecilenEvrak{QString::fromLatin1(no), QStringLiteral("C1"), QStringLiteral("1"), QDate(2026, 4, 1),
                              QStringLiteral("Müşteri çeki"), 0};
        return std::optional<QList<SecilenEvrak>>(s);
    });
    // A new record with an account starts in insert state with the bank filled in, and the branch
    // label follows from it.
    auto f = open<TF_Banka_Giris_Fisi>(OpenRequest{.newRecord = true, .account = QStringLiteral("B1")});
    Document& d = f->document();
    EXPECT_EQ(d.header().state(), Dataset::State::Insert);
    EXPECT_EQ(d.header().text(QStringLiteral("BANKAKOD")), QStringLiteral("B1"));
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("sube"))->text(), QStringLiteral("Kızılay"));
    // The series is set before a number is proposed, since slip numbers start with it, as in BG3.
    d.header().setValue(QStringLiteral("BORNOSOL"), QStringLiteral("BG"));
    d.header().setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Tahsile çekler"));
    d.proposeNumber();

    // Entering the grid saves the header and opens the popup of kinds 0-5;
    // the cash box picker runs on entering its column.
    answers << QStringLiteral("0");
    // The answer is queued first because moving the focus brings up the popup. The second event
    // round lets work queued by the first one finish.
    f->grid()->setFocus();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Nakit"), QStringLiteral("Çek"), QStringLiteral("Senet"),
                                    QStringLiteral("Dekont"), QStringLiteral("Virman"), QStringLiteral("Havale")}));
    ASSERT_TRUE(d.lines().isEditing());
    EXPECT_EQ(d.lines().text(QStringLiteral("KASAKODU")), QStringLiteral("K1"));
    d.lines().setValue(QStringLiteral("TUTARI"), *Decimal::parse("500"));
    d.lines().post();

    // A cheque line: three picked cheques, three lines, no popup for them.
    d.lines().append();
    // The kind is set directly here, so this cheque line does not use the popup either.
    f->fis().turSecildi(QStringLiteral("1"));
    // Counted just before the pick, so a popup raised by any of the picked lines would show as a
    // difference.
    const int before = popups;
    EXPECT_TRUE(f->fis().ilgiliSec());
    QApplication::processEvents();
    EXPECT_EQ(popups, before);
    // One cash line and three cheques make four. The cheques add 390.50 to the 500 in cash, giving
    // 890.50, while the bank's cheque total takes only the 390.50.
    EXPECT_EQ(d.savedLineCount(), 4);
    EXPECT_EQ(d.header().decimal(QStringLiteral("TOPLAMTUTAR")), *Decimal::parse("890.50"));
    EXPECT_EQ(one(QStringLiteral("SELECT CEK_TOPLAM FROM BANKA WHERE BANKAKODU = 'B1'")), "390.50");
    saveShot(f.get(), QStringLiteral("banka_giris_fisi.png"));
    EXPECT_TRUE(shown().isEmpty()) << shown().join(QLatin1Char('\n')).toStdString();
}

// Choosing kind 4 runs a chain: the bank picker fills the line's code and description, the date
// prompt fills the due date, and the cursor ends on the amount.
TEST_F(BankSlipFormTest, ATransferGoesOnToItsDueDate)
{
    Pickers::registerWindow<BankPicker>([](const BankPickerArgs&) {
        return std::optional<BankChoice>(BankChoice{QStringLiteral("B2"), QStringLiteral("Vakıf / Ulus / 9")});
    });
    Pickers::registerWindow<DatePrompt>([](const DatePromptArgs& a) {
        EXPECT_EQ(a.caption, QStringLiteral("Vade Tarihi"));
        return std::optional<QDate>(QDate(2026, 5, 4));
    });
    auto f = open<TF_Banka_Cikis_Fisi>(OpenRequest{.newRecord = true, .account = QStringLiteral("B1")});
    // Focus changes count only in an active window, and the chain starts from the grid taking
    // focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    Document& d = f->document();
    d.header().setValue(QStringLiteral("BORNOSOL"), QStringLiteral("BÇ"));
    d.proposeNumber();
    answers << QStringLiteral("4");
    f->grid()->setFocus();
    // Each step of the chain may be queued by the one before it, so one round of events may not
    // reach the end.
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
    ASSERT_TRUE(d.lines().isEditing());
    EXPECT_EQ(d.lines().text(QStringLiteral("PORTFOYNO")), QStringLiteral("B2"));
    EXPECT_EQ(d.lines().text(QStringLiteral("ACIKLAMA")), QStringLiteral("Vakıf / Ulus / 9"));
    EXPECT_EQ(d.lines().date(QStringLiteral("VADE")), QDate(2026, 5, 4));
    EXPECT_EQ(f->grid()->currentIndex().column(), f->linesModel()->columnOf(QStringLiteral("TUTARI")));
    // The line still has no amount, so it is dropped rather than posted.
    d.lines().cancel();
    // TearDown resets the other pickers; these two are used by this test alone and are reset here.
    Pickers::registerWindow<BankPicker>({});
    Pickers::registerWindow<DatePrompt>({});
}

TEST_F(BankSlipFormTest, AnExitSlipOffersEveryKindAndFindsOnlyItsOwnNumbers)
{
    // An entry slip, so its number BG3 exists but belongs to the other window. Its line also
    // lodges cheque 101, which the exit slip below takes out.
    const qint64 g = slip(1, QStringLiteral("BG"), 3);
    line(g, 1, QStringLiteral("101"), "0");
    auto f = open<TF_Banka_Cikis_Fisi>(OpenRequest{.key = QStringLiteral("BG3")});
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Kayıt Bulunamadı !\rF5 Yapın")});
    // shown() gathers everything since the start, so the expected message is removed before the
    // next check for silence.
    msgs.shown.clear();

    const qint64 c = slip(2, QStringLiteral("BÇ"), 1);
    line(c, 1, QStringLiteral("101"), "0");
    line(c, 6, QStringLiteral("P1"), "1500");
    line(c, 7, QStringLiteral("G1"), "250");
    auto e = open<TF_Banka_Cikis_Fisi>(OpenRequest{.key = QStringLiteral("BÇ1")});
    EXPECT_TRUE(shown().isEmpty()) << shown().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(e->document().header().text(QStringLiteral("BORDRONO")), QStringLiteral("BÇ1"));
    // The cheque line was given "0" as amount, yet it counts with 100: 100 + 1,500 + 250 = 1,850.
    EXPECT_EQ(e->findChild<QLabel*>(QStringLiteral("toplam"))->text(), QStringLiteral("1,850.00"));
    saveShot(e.get(), QStringLiteral("banka_cikis_fisi.png"));
    // Two more kinds than the six an entry slip offers.
    EXPECT_EQ(e->fis().popupTurleri().size(), 8);
}

} // namespace
} // namespace darvo::test
