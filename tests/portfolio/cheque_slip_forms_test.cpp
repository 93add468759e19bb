// The windows of the three cheque and note operation slips on a real firm:
// a slip opened for an account or bank, the type popup with the slip's own
// names, the cash account of the type's kind, the picker held to the slip's
// account or bank, and the marked items stored as lines that the database
// applied (items, total); a slip asked for by number, and the finders.

#include "PortfolioFirm.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "accounts/AccountSlipPicks.h"
#include "core/Pickers.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/EngineErrors.h"
#include "portfolio/PortfolioPicks.h"
#include "portfolio/forms/CekSenetFisFormu.h"
#include "portfolio/forms/CekSenetFisListesi.h"
#include "treasury/TreasuryPicks.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>

namespace darvo::test {
namespace {

// Drives the three slip forms and their finder against a firm database and checks both what the
// window shows and what the tables hold. SetUp replaces the type popup and the cash picker with
// functions that answer from the fixture's fields, so a test queues its answers first, then moves
// the form, then reads the result. Forms work through the main connection, while the fixture's own
// queries look at the stored rows. Item pickers are registered by each test that needs one. Nearly
// every test ends by checking that shown() is empty or holds one exact message.
class ChequeSlipForms : public PortfolioFirm {
protected:
    void SetUp() override
    {
        // The base goes first: the rows below are written through its exec, and the path of the
        // database file comes from its m_dir.
        PortfolioFirm::SetUp();
        for (const char* c : {"C1", "C2", "C3"})
            addCustomer(QLatin1String(c), QStringLiteral("Müşteri ") + QLatin1String(c));
        // One cash box of each kind the slips ask for: K1 has TIPI 0, for collecting, and P2 has
        // TIPI 1, for moving cheques between portfolios.
        exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI, AKTIF) VALUES ('K1', 'Merkez Kasa', 0, 0, 1)"));
        exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI, AKTIF) VALUES ('P2', 'İkinci Portföy', 1, 0, 1)"));
        exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI, SUBEADI) VALUES ('B1', 'Ziraat', 'Kızılay')"));
        // The forms look up the main connection by name, so it is opened here on the same file
        // that the fixture has just filled.
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        Connection::open(Connection::mainName(), p);
        // The session is one object for the whole process, so it is reset lest one test's state
        // reach the next.
        Session::instance().reset();
        // Both checks grant everything by default. The back-date test puts a refusing function in
        // place of the silent one after SetUp has run.
        setRightsCheck([](const QString&, QChar) { return true; });
        setSilentRightsCheck([](const QString&, QChar) { return true; });
        setWarningSink([this](const QString& t) { warnings << t; });
        // Answers the type popup from the queue: "2" chooses type 2, "kay" acts as F2 and finishes
        // the slip, and an empty queue acts as Esc. The names are cleared on each call, so
        // popupNames holds what the latest popup offered, not a history.
        Pickers::registerWindow<ChequeNoteOperationType>([this](const ChequeNoteOperationType::Args& a) {
            popupNames.clear();
            for (const auto& [tip, adi] : a.turler)
                popupNames << QString::number(tip) + QLatin1Char(' ') + adi;
            // takeFirst must not be called on an empty list, hence the test before it. The empty
            // string then leads to the cancelled result below.
            const QString cevap = answers.isEmpty() ? QString() : answers.takeFirst();
            if (cevap.isEmpty())
                return std::optional<ChequeNoteOperation>();
            if (cevap == QStringLiteral("kay"))
                return std::optional<ChequeNoteOperation>(ChequeNoteOperation{true, 0});
            // toInt gives 0 for a text that is no number, so a mistyped answer would choose type 0
            // rather than fail.
            return std::optional<ChequeNoteOperation>(ChequeNoteOperation{false, cevap.toInt()});
        });
        // Records the kind asked for and returns cashAnswer whatever that kind is. A test that
        // expects portfolios must therefore set cashAnswer to one itself, as the bulk test does
        // with P2.
        Pickers::registerWindow<CashBoxPicker>([this](const CashBoxPicker::Args& a) {
            cashKinds << a.tip;
            return std::optional<CashBoxPicker::Result>(CashBoxPicker::Result{cashAnswer, a.tip, 0});
        });
    }
    void TearDown() override
    {
        // The registered functions hold `this` or references to a test's local variables, and the
        // registry outlives both. They are emptied here so that no later test can call into a
        // fixture or a stack frame that is gone.
        Pickers::registerWindow<ChequeNoteOperationType>({});
        Pickers::registerWindow<CashBoxPicker>({});
        Pickers::registerWindow<PortfolioItemPicker>({});
        Pickers::registerWindow<LodgedItemPicker>({});
        setRightsCheck({});
        setSilentRightsCheck({});
        setWarningSink({});
        // Closed before the base teardown, in the reverse order of SetUp.
        Connection::close(Connection::mainName());
        PortfolioFirm::TearDown();
    }

    // A received cheque of `hesap` (lodged at B1 when 3) as its picker hands it back.
    SecilenEvrak cek(const QString& hesap, const char* tutar, int durum = 0)
    {
        // addItem returns the portfolio number, which serves as the key both for the update below
        // and for the picked item.
        const qint64 no = addItem("CEKLER_ALINAN", durum, tutar, QDate(2026, 6, 1), hesap);
        // The portfolio and the bank are set afterwards by number. The bank code stays null unless
        // the state is 3, so just a lodged cheque belongs to B1.
        exec(QStringLiteral("UPDATE CEKLER_ALINAN SET KASA = '0003', VERILENBANKAKODU = ? WHERE PORTFOYNO = ?"),
             {durum == 3 ? QVariant(QStringLiteral("B1")) : QVariant(), no});
        // The key travels as text and the amount as the same text that was stored. The date must
        // equal the one given to addItem above, since both describe one cheque.
        return SecilenEvrak{QString::number(no), hesap, QString::fromLatin1(tutar), QDate(2026, 6, 1),
                            QStringLiteral("çek"), 0};
    }

    // Opens a form and hands it over after its start has run to the end. The request must be given
    // before FormActivate, and the window must be shown and active before either, or the focus
    // checks in the tests would find no focus widget.
    template <class Form>
    std::unique_ptr<Form> open(const OpenRequest& r)
    {
        auto f = std::make_unique<Form>();
        // The unique_ptr owns the form. With delete-on-close left on, a form that closes itself,
        // as the one asked for an unknown slip does, would be deleted twice.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->resize(1366, 700);
        f->show();
        // QApplication::focusWidget() answers for the active window alone, so the form is made
        // active explicitly.
        QApplication::setActiveWindow(f.get());
        f->activate(r);
        f->FormActivate();
        settle();
        return f;
    }
    // Runs the event loop several times, because handling one event can queue another, such as a
    // focus change that posts further work. It waits for no timer with a real delay.
    static void settle()
    {
        for (int i = 0; i < 6; ++i)
            QApplication::processEvents();
    }
    // Joins both channels by which a form can speak: the warning sink first, then the recorded
    // messages. Comparing this one list with an empty or a one-item list also catches any message
    // a test did not expect.
    QStringList shown() const
    {
        QStringList out = warnings;
        for (const auto& m : msgs.shown)
            out << m.mesaj;
        return out;
    }
    // The slip's header dated after every cash movement, saved by entering the lines.
    static void intoLines(CekSenetFisFormu& f)
    {
        // The date is written straight into the header's dataset, not typed into the date field.
        // 20 April is also the day on which the back-date test places its cash movement.
        f.document().header().setValue(QStringLiteral("TARIH"), QDateTime(QDate(2026, 4, 20), QTime(0, 0)));
        // Moving the focus to the grid is what makes the form save its header and start a line.
        // Popup answers and item pickers must be in place before this call.
        f.grid()->setFocus();
        settle();
    }
    // Reads the display text of a cell, so coded fields come back as names: ISLEMTIPI 2 reads "Çek
    // Tahsil" and KASAKODU K1 reads "Merkez Kasa". The stored codes are checked by SQL instead.
    static QString cell(CekSenetFisFormu& f, int row, const QString& field)
    {
        return f.linesModel()->index(row, f.linesModel()->columnOf(field)).data().toString();
    }

    MessageRecorder msgs;
    // warnings collects the sink's texts, answers is the queue that the popup consumes from the
    // front, and popupNames keeps the last offer as "number name".
    QStringList warnings, answers, popupNames;
    // One entry per opening of the cash picker, so an empty list proves that it was never opened.
    QList<int> cashKinds;
    QString cashAnswer = QStringLiteral("K1");
};

TEST_F(ChequeSlipForms, TransactionSlipCollectsTheMarkedChequesOfItsAccount)
{
    // The amounts add up to 400.00, the total expected further down: 100.00 + 250.50 + 49.50.
    const QList<SecilenEvrak> cekler{cek(QStringLiteral("C1"), "100.00"), cek(QStringLiteral("C1"), "250.50"),
                                     cek(QStringLiteral("C1"), "49.50")};
    // Keeps a copy of the arguments, so that they can be checked after the picker has returned.
    PortfolioItemPicker::Args istenen;
    Pickers::registerWindow<PortfolioItemPicker>([&](const PortfolioItemPicker::Args& a) {
        istenen = a;
        return std::optional<QList<SecilenEvrak>>(cekler);
    });
    // The account card's button: a new slip for C1, the cursor on the date.
    auto f = open<TF_Cek_senet>(OpenRequest{.newRecord = true, .account = QStringLiteral("C1")});
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Çek Senet İşlemleri"));
    Document& d = f->document();
    // An assertion that stops the test, since all later steps need a header that is being
    // inserted.
    ASSERT_EQ(d.header().state(), Dataset::State::Insert);
    EXPECT_EQ(d.header().text(QStringLiteral("CARIKOD")), QStringLiteral("C1"));
    EXPECT_EQ(f->hesapAdi()->text(), QStringLiteral("Müşteri C1"));
    // The account came with the request, so the cursor skips it and waits on the date.
    EXPECT_EQ(QApplication::focusWidget(), f->tarih());
    EXPECT_TRUE(f->seri()->isHidden());

    // Entering the lines saves the header; the popup offers the slip's
    // twelve types by their names here; type 2 asks a cash box, then its
    // picker runs held to the slip's account.
    answers << QStringLiteral("2");
    intoLines(*f);
    // The messages are printed on failure, because a refused header would leave the popup unopened
    // and the list empty.
    ASSERT_EQ(popupNames.size(), 12) << shown().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(popupNames.mid(2, 3), (QStringList{QStringLiteral("2 Çek Tahsil"), QStringLiteral("3 Senet Tahsil"),
                                                 QStringLiteral("4 Karşılıksız Çek")}));
    EXPECT_EQ(popupNames.last(), QStringLiteral("11 Firma Senet İade"));
    // Exactly one opening, of kind 0: the cash box is asked once for the whole pick, not once per
    // cheque.
    EXPECT_EQ(cashKinds, QList<int>{0});
    EXPECT_EQ(istenen.uye, PortfolioItemPicker::Uye::AlinanCekler);
    EXPECT_EQ(istenen.cariKod, QStringLiteral("C1"));
    EXPECT_FALSE(istenen.cirolu);

    // Three stored lines the database applied: the items collected, the
    // total kept; the grid names the type and the cash box.
    const qint64 no = d.header().toLongLong(QStringLiteral("DOSYANO"));
    // Joins each line to its cheque, so one query proves both halves: the line was stored with its
    // type, amount and cash box, and the cheque's state went from 0 to 2. The rows come back as
    // fields joined by "|", in line order.
    EXPECT_EQ(rows(QStringLiteral("SELECT H.ISLEMTIPI, H.PORTFOYNO, H.TUTAR, H.KASAKODU, C.CEKDURUMU "
                                  "FROM CEKSENET_ISLEMLERI_HAREKET H JOIN CEKLER_ALINAN C ON C.PORTFOYNO = H.PORTFOYNO "
                                  "WHERE H.DOSYANO = ? ORDER BY H.INDEXNO"),
                   {no}),
              (std::vector<std::string>{"2|" + cekler[0].anahtar.toStdString() + "|100.00|K1|2",
                                        "2|" + cekler[1].anahtar.toStdString() + "|250.50|K1|2",
                                        "2|" + cekler[2].anahtar.toStdString() + "|49.50|K1|2"}));
    EXPECT_EQ(one(QStringLiteral("SELECT TOPLAMTUTAR FROM CEKSENET_ISLEMLERI WHERE DOSYANO = ?"), {no}), "400.00");
    EXPECT_EQ(f->toplam()->text(), QStringLiteral("400.00"));
    EXPECT_EQ(cell(*f, 0, QStringLiteral("ISLEMTIPI")), QStringLiteral("Çek Tahsil"));
    EXPECT_EQ(cell(*f, 0, QStringLiteral("KASAKODU")), QStringLiteral("Merkez Kasa"));
    EXPECT_EQ(f->grid()->currentIndex().column(), f->linesModel()->columnOf(QStringLiteral("ISLEMTIPI")));
    saveShot(f.get(), QStringLiteral("cek_senet_islemleri.png"));

    // F9 prints the slip as stored: as text with the layout row's text
    // print on, a line per stored line; else its print-out.
    QStringList basilan;
    int dokum = 0;
    // The two hooks receive the output in place of a printer or a preview: one keeps the text
    // lines, the other counts the reports.
    f->metinGonder = [&](const textprint::TextDocument& m) { basilan = m.lines(); };
    f->dokumGoster = [&](const report::Report&) { ++dokum; };
    // The layout row is changed while the form stays open, and F9 must follow it at once. The
    // second F9 below proves the same for the way back to 0.
    exec(QStringLiteral("UPDATE CEKSENET_ISLEMLERI_PARAMETRE SET YAZDIRMA_TIPI = 1"));
    f->formKeys(Qt::Key_F9, Qt::NoModifier);
    // The expected lines are read from the table rather than from the picked items, so the print
    // is compared with what was really stored.
    for (const std::string& r : rows(QStringLiteral("SELECT PORTFOYNO, TUTAR FROM CEKSENET_ISLEMLERI_HAREKET "
                                                    "WHERE DOSYANO = ? ORDER BY INDEXNO"),
                                     {no})) {
        const QStringList alan = QString::fromStdString(r).split(QLatin1Char('|'));
        // Each stored line must match exactly one printed line. The amount is escaped because its
        // point would match any character, so 250.50 becomes 250\.50, and the blank after it keeps
        // a longer number from matching.
        EXPECT_EQ(basilan.filter(QRegularExpression(QStringLiteral("^Çek Tahsil +%1 +%2 ")
                                                        .arg(alan[0], QRegularExpression::escape(alan[1]))))
                      .size(),
                  1)
            << r << "\n" << basilan.join(QLatin1Char('\n')).toStdString();
    }
    exec(QStringLiteral("UPDATE CEKSENET_ISLEMLERI_PARAMETRE SET YAZDIRMA_TIPI = 0"));
    f->formKeys(Qt::Key_F9, Qt::NoModifier);
    // One and not two: the earlier F9 went out as text and opened no report.
    EXPECT_EQ(dokum, 1);
    EXPECT_TRUE(shown().isEmpty()) << shown().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ChequeSlipForms, TransactionTypesWithoutCashGoStraightToTheirPicker)
{
    // Type 8 takes back a cheque endorsed to the account: no cash box, the
    // picker in its endorsed-items mode; Esc there leaves the line as it was.
    PortfolioItemPicker::Args istenen;
    int acildi = 0;
    Pickers::registerWindow<PortfolioItemPicker>([&](const PortfolioItemPicker::Args& a) {
        istenen = a;
        ++acildi;
        // An empty optional is what a picker returns on Esc, as opposed to a list with no items.
        return std::optional<QList<SecilenEvrak>>();
    });
    auto f = open<TF_Cek_senet>(OpenRequest{.newRecord = true, .account = QStringLiteral("C2")});
    answers << QStringLiteral("8");
    intoLines(*f);
    EXPECT_TRUE(cashKinds.isEmpty());
    // Cancelling must not open the picker a second time.
    EXPECT_EQ(acildi, 1);
    EXPECT_TRUE(istenen.cirolu);
    EXPECT_EQ(istenen.cariKod, QStringLiteral("C2"));
    Dataset& l = f->document().lines();
    // The line stays open with its type chosen but no item, and nothing of it counts as saved. The
    // header, in contrast, was already written when the grid was entered.
    EXPECT_TRUE(l.isEditing());
    EXPECT_EQ(l.toInt(QStringLiteral("ISLEMTIPI")), 8);
    EXPECT_TRUE(l.text(QStringLiteral("PORTFOYNO")).isEmpty());
    EXPECT_EQ(f->document().savedLineCount(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CEKSENET_ISLEMLERI")), 1) << "the header was saved";

    // F2 drops the line without amount, then the slip left without lines,
    // and starts the next slip.
    f->formKeys(Qt::Key_F2, Qt::NoModifier);
    settle();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CEKSENET_ISLEMLERI")), 0);
    EXPECT_EQ(f->document().header().state(), Dataset::State::Insert);
    // The next slip has its number while it is still being inserted, before anything is saved.
    EXPECT_FALSE(f->document().header().isNull(QStringLiteral("DOSYANO")));
}

TEST_F(ChequeSlipForms, BulkSlipTakesItemsOfManyAccountsIntoThePortfolioAsked)
{
    // Five items in mixed account order, so that a line given the account of its neighbour or of
    // the first item would show.
    QList<SecilenEvrak> cekler;
    for (const auto& [hesap, tutar] : QList<QPair<const char*, const char*>>{
             {"C1", "10.00"}, {"C2", "20.00"}, {"C1", "30.00"}, {"C3", "40.00"}, {"C2", "50.00"}})
        cekler << cek(QLatin1String(hesap), tutar);
    PortfolioItemPicker::Args istenen;
    Pickers::registerWindow<PortfolioItemPicker>([&](const PortfolioItemPicker::Args& a) {
        istenen = a;
        return std::optional<QList<SecilenEvrak>>(cekler);
    });
    // Type 4 asks for a cheque portfolio, and the cash picker here returns this field unchecked,
    // so it must name one of kind 1.
    cashAnswer = QStringLiteral("P2");
    auto f = open<TF_Cek_senet_Toplu>(OpenRequest{.newRecord = true});
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Toplu Çek Senet İşlemleri"));
    // A bulk slip belongs to no single account, so the account field is hidden and each line
    // carries its own.
    EXPECT_TRUE(f->hesapKodu()->isHidden());
    // Type 4 moves cheques to another cheque portfolio: the cash picker
    // offers cheque portfolios, the item picker every account's cheques.
    answers << QStringLiteral("4");
    intoLines(*f);
    // The numbers are the slip's own. Type 4 is "Çek Virman" here but "Karşılıksız Çek" on the
    // account slip, so a type number means nothing without its slip.
    EXPECT_EQ(popupNames, (QStringList{QStringLiteral("0 Firma Çek Ödeme"), QStringLiteral("1 Firma Senet Ödeme"),
                                       QStringLiteral("2 Çek Tahsil"), QStringLiteral("3 Senet Tahsil"),
                                       QStringLiteral("4 Çek Virman"), QStringLiteral("5 Senet Virman")}));
    EXPECT_EQ(cashKinds, QList<int>{1});
    EXPECT_EQ(istenen.uye, PortfolioItemPicker::Uye::AlinanCekler);
    EXPECT_TRUE(istenen.cariKod.isEmpty());

    const qint64 no = f->document().header().toLongLong(QStringLiteral("DOSYANO"));
    // The expected rows are built from the picked items in their order: each line keeps its item's
    // account, and P2 appears twice, in the line and as the cheque's new portfolio in place of
    // 0003.
    std::vector<std::string> beklenen;
    for (const SecilenEvrak& e : cekler)
        beklenen.push_back(e.anahtar.toStdString() + "|" + e.cariKod.toStdString() + "|P2|P2");
    EXPECT_EQ(rows(QStringLiteral("SELECT H.PORTFOYNO, H.CARIKOD, H.KASAKODU, C.KASA FROM CEKSENET_ISLEMLERI_TOP_HAREKET H "
                                  "JOIN CEKLER_ALINAN C ON C.PORTFOYNO = H.PORTFOYNO WHERE H.DOSYANO = ? ORDER BY H.INDEXNO"),
                   {no}),
              beklenen);
    // 10 + 20 + 30 + 40 + 50 = 150.00.
    EXPECT_EQ(one(QStringLiteral("SELECT TOPLAMTUTAR FROM CEKSENET_ISLEMLERI_TOPLU WHERE DOSYANO = ?"), {no}), "150.00");
    // Row 1 is the second item, of C2. The cell shows the customer's name where the table holds
    // the code.
    EXPECT_EQ(cell(*f, 1, QStringLiteral("CARIKOD")), QStringLiteral("Müşteri C2"));
    EXPECT_EQ(cell(*f, 1, QStringLiteral("ISLEMTIPI")), QStringLiteral("Çek Virman"));
    saveShot(f.get(), QStringLiteral("toplu_cek_senet_islemleri.png"));
    EXPECT_TRUE(shown().isEmpty()) << shown().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ChequeSlipForms, BankSlipCollectsTheChequesLodgedAtItsBank)
{
    // State 3 makes the helper lodge both cheques at B1. They belong to different accounts,
    // because this slip is held to a bank and not to a customer.
    const QList<SecilenEvrak> cekler{cek(QStringLiteral("C1"), "300.00", 3), cek(QStringLiteral("C2"), "700.00", 3)};
    LodgedItemPicker::Args istenen;
    Pickers::registerWindow<LodgedItemPicker>([&](const LodgedItemPicker::Args& a) {
        istenen = a;
        return std::optional<QList<SecilenEvrak>>(cekler);
    });
    auto f = open<TF_Banka_Cek_senet>(OpenRequest{.newRecord = true, .account = QStringLiteral("B1")});
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Banka Çek Senet İşlemleri"));
    EXPECT_EQ(f->hesapAdi()->text(), QStringLiteral("Ziraat"));
    EXPECT_EQ(QApplication::focusWidget(), f->tarih());
    // A new line collects a lodged cheque without any popup; entering its
    // number opens the lodged cheques of this bank.
    intoLines(*f);
    Dataset& l = f->document().lines();
    ASSERT_TRUE(l.isEditing());
    // The bank slip presets type 2 on a new line, so the queue of answers is neither filled nor
    // used in this test.
    EXPECT_EQ(l.toInt(QStringLiteral("ISLEMTIPI")), 2);
    EXPECT_TRUE(popupNames.isEmpty());
    // Moving the current cell to the number column is what opens the picker. The dataset's record
    // number serves as the row of the grid.
    f->grid()->setCurrentIndex(f->linesModel()->index(l.recNo(), f->linesModel()->columnOf(QStringLiteral("PORTFOYNO"))));
    settle();
    EXPECT_TRUE(istenen.cek);
    EXPECT_EQ(istenen.bankaKodu, QStringLiteral("B1"));
    EXPECT_EQ(istenen.bankaAdi, QStringLiteral("Ziraat"));

    const qint64 no = f->document().header().toLongLong(QStringLiteral("DOSYANO"));
    // Type 2 takes a lodged cheque from state 3 to 8, whereas type 2 on the account slip leads to
    // state 2. The join shows that the change reached the cheque itself.
    EXPECT_EQ(rows(QStringLiteral("SELECT H.ISLEMTIPI, H.TUTAR, C.CEKDURUMU FROM BANKA_CEKSENET_ISLEMLERI_H H "
                                  "JOIN CEKLER_ALINAN C ON C.PORTFOYNO = H.PORTFOYNO WHERE H.DOSYANO = ? ORDER BY H.INDEXNO"),
                   {no}),
              (std::vector<std::string>{"2|300.00|8", "2|700.00|8"}));
    EXPECT_EQ(one(QStringLiteral("SELECT TOPLAMTUTAR FROM BANKA_CEKSENET_ISLEMLERI WHERE DOSYANO = ?"), {no}), "1000.00");
    // After the pick the cursor stands on the description, not on the type column as in the
    // account slip.
    EXPECT_EQ(f->grid()->currentIndex().column(), f->linesModel()->columnOf(QStringLiteral("ACIKLAMA")));
    EXPECT_EQ(cell(*f, 0, QStringLiteral("ISLEMTIPI")), QStringLiteral("Çek Tahsil"));
    saveShot(f.get(), QStringLiteral("banka_cek_senet_islemleri.png"));
    EXPECT_TRUE(shown().isEmpty()) << shown().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ChequeSlipForms, ASlipAskedForByNumberIsShownOrTheWindowCloses)
{
    // Written by SQL without any line, so the form has to load a slip that it did not make.
    exec(QStringLiteral("INSERT INTO CEKSENET_ISLEMLERI (DOSYANO, CARIKOD, TARIH, ACIKLAMA) VALUES (7, 'C3', '2026-04-01', 'yedi')"));
    auto f = open<TF_Cek_senet>(OpenRequest{.key = QStringLiteral("7")});
    EXPECT_EQ(f->document().header().text(QStringLiteral("ACIKLAMA")), QStringLiteral("yedi"));
    EXPECT_EQ(f->hesapAdi()->text(), QStringLiteral("Müşteri C3"));
    EXPECT_TRUE(shown().isEmpty()) << shown().join(QLatin1Char('\n')).toStdString();

    // The bank slip has no slip 7.
    auto b = open<TF_Banka_Cek_senet>(OpenRequest{.key = QStringLiteral("7")});
    // The whole list is compared, so the first form must have stayed silent and the second must
    // have spoken exactly once.
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Kayıt Bulunamadı !\rF5 Yapın")});
    // The form closed itself while it was being opened. The object is still valid here because the
    // unique_ptr keeps it.
    EXPECT_FALSE(b->isVisible());
}

TEST_F(ChequeSlipForms, F2InTheTypePopupFinishesTheSlip)
{
    // A slip with one stored line: F2 in the popup of the next line keeps
    // the slip and starts a new one at the account.
    const SecilenEvrak c = cek(QStringLiteral("C1"), "75.00");
    // The picker hands back a single cheque, so one popup answer leads to one stored line.
    Pickers::registerWindow<PortfolioItemPicker>([&](const PortfolioItemPicker::Args&) {
        return std::optional<QList<SecilenEvrak>>(QList<SecilenEvrak>{c});
    });
    auto f = open<TF_Cek_senet>(OpenRequest{.newRecord = true, .account = QStringLiteral("C1")});
    answers << QStringLiteral("6");
    intoLines(*f);
    // The number is read before F2, since the header then moves on to the next slip and no longer
    // carries it.
    const qint64 no = f->document().header().toLongLong(QStringLiteral("DOSYANO"));
    ASSERT_EQ(f->document().savedLineCount(), 1);
    answers << QStringLiteral("kay");
    // Starting a line opens the type popup again, and the queued "kay" must already be waiting for
    // it.
    f->document().lines().append();
    settle();
    Dataset& h = f->document().header();
    EXPECT_EQ(h.state(), Dataset::State::Insert);
    // An empty account with the cursor on it shows that the new slip does not inherit C1.
    EXPECT_TRUE(h.text(QStringLiteral("CARIKOD")).isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), f->hesapKodu());
    // The finished slip is still in the tables under its old number, and its cheque has state 6.
    EXPECT_EQ(rows(QStringLiteral("SELECT H.ISLEMTIPI, C.CEKDURUMU FROM CEKSENET_ISLEMLERI_HAREKET H "
                                  "JOIN CEKLER_ALINAN C ON C.PORTFOYNO = H.PORTFOYNO WHERE H.DOSYANO = ?"),
                   {no}),
              std::vector<std::string>{"6|6"});
    EXPECT_TRUE(shown().isEmpty()) << shown().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ChequeSlipForms, TheBankSlipKeepsItsBackDateLockUnderA051)
{
    // A cash movement at 10:00 on 20 April closes that day to a user
    // without "D" of "a051": the header stays unsaved, the cursor on the date.
    exec(QStringLiteral("INSERT INTO KASA_HAREKET (KASAKODU, TARIHSAAT, BORC, ALACAK, ISLEMKODU) "
                        "VALUES ('K1', '2026-04-20 10:00:00', 5, 0, 1)"));
    QStringList sorulan;
    // Replaces the granting check of SetUp with one that refuses everything and notes each
    // question as code plus letter, for example "a051D".
    setSilentRightsCheck([&sorulan](const QString& code, QChar letter) {
        sorulan << code + letter;
        return false;
    });
    auto f = open<TF_Banka_Cek_senet>(OpenRequest{.newRecord = true, .account = QStringLiteral("B1")});
    intoLines(*f);
    // The slip's date is midnight of the 20th and the movement is at 10:00 the same day, so the
    // day counts as closed.
    EXPECT_EQ(shown(), QStringList{QStringLiteral("20/04/2026 Tarihli Kayıt Var. Girilen Tarihe Kayıt Giremezsiniz")});
    EXPECT_TRUE(sorulan.contains(QStringLiteral("a051D"))) << sorulan.join(QLatin1Char(',')).toStdString();
    // A refused save must leave three things: a header still being inserted, the cursor back on
    // the date, and no row in the table.
    EXPECT_EQ(f->document().header().state(), Dataset::State::Insert);
    EXPECT_EQ(QApplication::focusWidget(), f->tarih());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BANKA_CEKSENET_ISLEMLERI")), 0);

    // The next day is open.
    warnings.clear();
    // shown() joins both lists, so both are cleared, or the first refusal would be found again
    // below.
    msgs.shown.clear();
    // The steps of intoLines are written out here because that helper would set the date back to
    // the 20th.
    f->document().header().setValue(QStringLiteral("TARIH"), QDateTime(QDate(2026, 4, 21), QTime(0, 0)));
    f->grid()->setFocus();
    settle();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BANKA_CEKSENET_ISLEMLERI")), 1);
    EXPECT_TRUE(shown().isEmpty()) << shown().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ChequeSlipForms, F10AndEscLeaveTheBulkSlipOnANewEmptyHeader)
{
    auto f = open<TF_Cek_senet_Toplu>(OpenRequest{.newRecord = true});
    Dataset& h = f->document().header();
    ASSERT_EQ(h.state(), Dataset::State::Insert);
    // The finder comes up modal; Esc closes it with no choice.
    QString baslik;
    // Queued before F10, because the finder runs its own event loop and formKeys does not return
    // until it is closed. The timer fires inside that loop.
    QTimer::singleShot(0, [&baslik] {
        // If no modal window came up, the title stays empty and the comparison below fails, with
        // no null pointer used.
        if (QWidget* w = QApplication::activeModalWidget()) {
            baslik = w->windowTitle();
            QTest::keyClick(w, Qt::Key_Escape);
        }
    });
    f->formKeys(Qt::Key_F10, Qt::NoModifier);
    settle();
    EXPECT_EQ(baslik, QStringLiteral("Toplu Çek/ Senet İşlemleri Liste"));
    // Leaving the finder without a choice keeps the header as it was, still with its number, and
    // saves nothing.
    EXPECT_EQ(h.state(), Dataset::State::Insert);
    EXPECT_FALSE(h.isNull(QStringLiteral("DOSYANO")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CEKSENET_ISLEMLERI_TOPLU")), 0);
}

TEST_F(ChequeSlipForms, FindersListTheirSlipsWithCountAndTotal)
{
    // Slips 5, 7 and 50 of C1, each bouncing one cheque: the database keeps
    // their totals.
    for (const auto& [dosya, tutar] : QList<QPair<int, const char*>>{{5, "10.00"}, {7, "20.50"}, {50, "40.00"}}) {
        exec(QStringLiteral("INSERT INTO CEKSENET_ISLEMLERI (DOSYANO, CARIKOD, TARIH) VALUES (?, 'C1', CURRENT_DATE)"),
             {dosya});
        // The line names its type and cheque but no amount, so the totals checked below are worked
        // out by the database from the cheque.
        exec(QStringLiteral("INSERT INTO CEKSENET_ISLEMLERI_HAREKET (DOSYANO, ISLEMTIPI, PORTFOYNO) VALUES (?, 4, ?)"),
             {dosya, cek(QStringLiteral("C1"), tutar).anahtar});
    }
    CekSenetFisListesi liste(portfolio::CekSenetFisTuru::Islem);
    EXPECT_EQ(liste.windowTitle(), QStringLiteral("Çek / Senet İşlemleri Liste"));
    // The list is filled by the constructor, without show() or a search. The three totals give
    // 10.00 + 20.50 + 40.00 = 70.50.
    EXPECT_EQ(liste.liste().recordCount(), 3);
    EXPECT_EQ(liste.toplam()->text(), QStringLiteral("Listelenen Tutar : 70.50"));
    // Slip 50 is there for this range: compared as text, "50" lies between "5" and "7". Compared
    // as numbers, with both ends included, just 5 and 7 remain, and 10.00 + 20.50 = 30.50.
    liste.NoBas->setText(QStringLiteral("5"));
    liste.NoBit->setText(QStringLiteral("7"));
    // The new bounds take effect when the list is asked for again.
    liste.listele();
    EXPECT_EQ(liste.sayi()->text(), QStringLiteral("Listelenen Kayıt Sayısı : 2"));
    EXPECT_EQ(liste.toplam()->text(), QStringLiteral("Listelenen Tutar : 30.50"));
    EXPECT_EQ(liste.liste().text(QStringLiteral("HESAPADI")), QStringLiteral("Müşteri C1"));
    saveShot(&liste, QStringLiteral("cek_senet_islemleri_liste.png"));
}

} // namespace
} // namespace darvo::test
