// The collection and payment windows of current accounts: a slip opened
// from the account card for its account, lines entered through the kind
// popup and the column steps, the keys F4, F7, F8, F9 and the print
// buttons handing the slip's key to their windows, a number asked for and
// not found, a slip opened for an invoice, and the slip lists' filters.

#include "AccountSlipFirm.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "accounts/forms/CariFisFormu.h"
#include "accounts/forms/CariFisListesi.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "ui/AreaRegistry.h"
#include "ui/TDBLabel.h"
#include "accounts/AccountSlipPicks.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>
#include <tuple>

namespace darvo::test {
namespace {

using accounts::CariFisTuru;
namespace satir = accounts::cariSatir;

class AccountSlipFormTest : public AccountSlipFirm {
protected:
    void SetUp() override
    {
        // The base goes first because `m_dir`, used for the database path below, is its member.
        AccountSlipFirm::SetUp();
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        Connection::open(Connection::mainName(), p);
        // Both checks answer yes for any right, so no result below depends on the rights of a
        // user.
        setRightsCheck([](const QString&, QChar) { return true; });
        setSilentRightsCheck([](const QString&, QChar) { return true; });
        // The popup takes its answers from the front of `kinds`. An empty queue still gives an
        // answer, an empty text, which the form treats like Esc; a test that queues too few kinds
        // therefore gets a line without a kind rather than a window that waits.
        Pickers::registerWindow<AccountLineKindPopup>([this](const AccountLineKindPopup::Args&) {
            return std::optional<QString>(kinds.isEmpty() ? QString() : kinds.takeFirst());
        });
        // A print is recorded as slip key and template number, so slip 7 with template 8 leaves
        // "7/8". The value true is returned without a print window being opened.
        Pickers::registerWindow<AccountSlipPrint>([this](const AccountSlipPrint::Args& a) {
            prints << QStringLiteral("%1/%2").arg(a.indexNo).arg(a.sablonTuru);
            return std::optional<bool>(true);
        });
    }
    void TearDown() override
    {
        // The registered callbacks capture the fixture or locals of a single test by reference,
        // while the registrations are not tied to either. Empty handlers replace them here so that
        // a later test cannot call into a destroyed object.
        Pickers::registerWindow<AccountLineKindPopup>({});
        Pickers::registerWindow<AccountSlipPrint>({});
        Pickers::registerWindow<InstalmentPlanner>({});
        Pickers::registerWindow<FirmChequeBatch>({});
        Pickers::registerWindow<CardInstalments>({});
        registerForm(QStringLiteral("TF_Cari_Bilgi"), {});
        registerForm(QStringLiteral("TF_Cari_Giris_Fis"), {});
        // Undoes `SetUp` in reverse: the connection opened there is closed before the base clears
        // up.
        Connection::close(Connection::mainName());
        AccountSlipFirm::TearDown();
    }
    // Builds a form, shows it and only then activates it with the request. Callers own the form
    // and must keep the pointer for as long as they use its document or datasets.
    template <class Form>
    std::unique_ptr<Form> open(const OpenRequest& r)
    {
        auto f = std::make_unique<Form>();
        // The unique_ptr owns the form; were it also to delete itself on closing, it would be
        // destroyed twice.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->resize(1180, 620);
        f->show();
        // Keyboard focus works only in the active window, and many tests start a line or send a
        // key by setting focus, so the window is made active before the request is handled.
        QApplication::setActiveWindow(f.get());
        f->activate(r);
        QApplication::processEvents();
        return f;
    }
    // Handling one event may put off further work to the next turn of the event loop. Several
    // passes let such short chains finish before a test looks at the result; a single pass could
    // stop halfway.
    static void settle()
    {
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
    }
    static void key(QWidget* w, int k)
    {
        // The key goes to the given widget, but a form may also look at which widget has the
        // focus, so the focus is moved first.
        w->setFocus();
        QTest::keyClick(w, Qt::Key(k));
        settle();
    }
    // A form key pressed in the slip's note field.
    static void key_(CariFisFormu* f, int k)
    {
        key(f->findChild<QLineEdit*>(QStringLiteral("aciklama")), k);
    }
    // A line through the popup and the column steps, then its amount.
    void enterLine(CariFisFormu& f, int kind, const char* amount, int fromColumn = 1)
    {
        // The kind is queued before the line is begun, because beginning it opens the popup at
        // once. Then the steps for columns 1 to 4 run in order, as if the cursor moved through
        // them, and column 5, the amount, is set directly before the line is posted.
        Document& d = f.document();
        kinds << QString::number(kind);
        // A first line is begun by the grid taking the focus, a further one by appending. When a
        // line is already being entered neither is done, since that would start a second one.
        if (!d.lines().isEditing()) {
            if (d.lines().isEmpty())
                f.grid()->setFocus();
            else
                d.lines().append();
        }
        settle();
        // Each step may ask for something or fill fields that the next step reads, so the events
        // are settled between columns. Column 0 holds the kind and is already answered by the
        // popup.
        for (int c = fromColumn; c <= 4; ++c) {
            f.sutunaGirildi(c);
            settle();
        }
        // Amounts are parsed from text so that 2750.50 is held as an exact decimal. The result is
        // dereferenced unchecked, so `amount` must be a valid number.
        d.lines().setValue(QStringLiteral("TUTARI"), *Decimal::parse(amount));
        d.lines().post();
        settle();
    }
    // A new slip of the series with a line of the kind being entered (the
    // popup answers the kind).
    Dataset& yeniSatir(CariFisFormu& f, const QString& seri, int tur)
    {
        // The series has to be set before the number is proposed, as numbers run within a series,
        // and the kind queued before the focus enters the grid and starts the line. The returned
        // dataset belongs to the form's document and is valid only while the form lives.
        Document& d = f.document();
        d.header().setValue(QStringLiteral("BORNOSOL"), seri);
        d.proposeNumber();
        kinds << QString::number(tur);
        f.grid()->setFocus();
        settle();
        return d.lines();
    }
    // Joins the two ways a text can reach the user, the base's warnings and the recorded message
    // boxes. Warnings come first whatever the order in time, so compare the whole list only where
    // a single text is expected.
    QStringList shown() const
    {
        QStringList out = warnings;
        for (const auto& r : msgs.shown)
            out << r.mesaj;
        return out;
    }
    // Message boxes land here; a test that checks two windows in turn clears `msgs.shown` between
    // them.
    MessageRecorder msgs;
    QStringList kinds, prints;
};

TEST_F(AccountSlipFormTest, ACollectionFromTheAccountCardTakesLinesOfEveryKind)
{
    // With `newRecord` set, `key` is read as the account code. Without it the same field is a slip
    // number to look up, as in the test of a number of the other kind.
    auto f = open<TF_Cari_Giris_Fis>(OpenRequest{.newRecord = true, .key = QStringLiteral("C1")});
    Document& d = f->document();
    ASSERT_EQ(d.header().state(), Dataset::State::Insert);
    EXPECT_EQ(d.header().text(QStringLiteral("CARIKOD")), QStringLiteral("C1"));
    EXPECT_EQ(f->cariAdi()->text(), QStringLiteral("Işık Ticaret"));
    d.header().setValue(QStringLiteral("BORNOSOL"), QStringLiteral("CT"));
    d.header().setValue(QStringLiteral("TARIH"), QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
    d.proposeNumber();
    // The due date is 22 days after the slip's 10 March. The final check that nothing was shown
    // relies on it lying inside the account's term.
    due = QDate(2026, 4, 1);  // within the account's 30 days

    enterLine(*f, satir::Nakit, "1500");
    enterLine(*f, satir::Cek, "2750.50");
    enterLine(*f, satir::Dekont, "40");
    enterLine(*f, satir::Virman, "60");
    enterLine(*f, satir::Visa, "300");
    // Rows come back with fields joined by "|" and nulls as "<null>". The voucher (3) and the
    // transfer (4) have no cash box, while the other three carry K1. No note was typed: the texts
    // come from the column steps, and ordering by key gives the order of entry.
    EXPECT_EQ(rows(QStringLiteral("SELECT ISLEMKODU, KASAKODU, ACIKLAMA, TUTARI FROM CARI_BORDRO_HAREKET "
                                  "ORDER BY INDEXNO")),
              (std::vector<std::string>{"0|K1|NAKİT TAHSİLAT|1500.00", "1|K1|Garanti / İzmir|2750.50",
                                        "3|<null>|Cari Alacak Dekontu|40.00", "4|<null>|Öztürk Gıda / VİRMAN|60.00",
                                        "5|K1|Ziraat / Merkez / 123|300.00"}));
    // Type 1 marks a collection, and the number is 1 because no slip of series CT existed before.
    // The note was not entered either, so this also checks the default text of the header.
    EXPECT_EQ(one(QStringLiteral("SELECT BORDROTIPI, CARIKOD, BORNOSOL, BORNOSAG, ACIKLAMA, RESMI FROM CARI_BORDRO")),
              "1|C1|CT|1|TAHSİLAT MAKBUZU|1");
    // The line grid shows names, not codes.
    EXPECT_EQ(f->linesModel()->index(0, 0).data().toString(), QStringLiteral("Nakit"));
    EXPECT_EQ(f->linesModel()->index(0, 1).data().toString(), QStringLiteral("Merkez Kasa"));
    saveShot(f.get(), QStringLiteral("cari_tahsilat_fisi.png"));
    // Both message channels must be empty; on failure the texts themselves are printed.
    EXPECT_TRUE(shown().isEmpty()) << shown().join(QLatin1Char('\n')).toStdString();
}

TEST_F(AccountSlipFormTest, APaymentEndorsesMarkedChequesAndShowsThemLocked)
{
    // Here the account comes in the request's `account` field rather than in `key`; both ways fill
    // the header's account.
    auto f = open<TF_Cari_Cikis_Fisi>(OpenRequest{.newRecord = true, .account = QStringLiteral("C1")});
    Document& d = f->document();
    d.header().setValue(QStringLiteral("BORNOSOL"), QStringLiteral("CO"));
    d.header().setValue(QStringLiteral("TARIH"), QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
    d.proposeNumber();
    // A cash line comes first so that the cheque lines can be compared with an ordinary one, both
    // in the table and in the editing flags.
    enterLine(*f, satir::Nakit, "500");
    // Two cheques marked in the portfolio list of box "0003".
    for (const auto& [no, tutar, vade] : {std::tuple{21, "1000", QDate(2026, 5, 1)}, std::tuple{22, "1250", QDate(2026, 6, 1)}})
        exec(QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKNO, ALINANKISI, TUTAR, VADE, CEKDURUMU, KASA) "
                            "VALUES (?, ?, 'C2', ?, ?, 0, '0003')"),
             {no, QStringLiteral("X%1").arg(no), QString::fromLatin1(tutar), vade});
    // These are the answers the base fixture gives: the box chosen in the cash box column, then
    // the items marked in that box's list. They repeat the numbers and amounts of the rows just
    // inserted, 21 with 1000 and 22 with 1250.
    cashBox = QStringLiteral("0003");
    marked = {SecilenEvrak{QStringLiteral("21"), QStringLiteral("C2"), QStringLiteral("1000"), QDate(2026, 5, 1),
                           QStringLiteral("Çek 21 / Akbank"), 0, false},
              SecilenEvrak{QStringLiteral("22"), QStringLiteral("C2"), QStringLiteral("1250"), QDate(2026, 6, 1),
                           QStringLiteral("Çek 22 / Yapı Kredi"), 0, false}};
    kinds << QString::number(satir::Cek);
    d.lines().append();
    settle();
    // Column 1 asks for the box and column 2 for the cheques lying in it, so the order matters. No
    // amount is set and nothing is posted by the test: the step itself turns the one line begun
    // into a saved line for each marked cheque.
    f->sutunaGirildi(1);
    settle();
    f->sutunaGirildi(2);
    settle();
    // Three rows from two lines begun. The cheque lines carry the portfolio number, the cheque's
    // own amount and type 1, and take box 0003, while the cash line keeps K1 and has neither
    // number nor type.
    EXPECT_EQ(rows(QStringLiteral("SELECT ISLEMKODU, PORTFOYNO, TUTARI, BORDROTIPI, KASAKODU FROM CARI_BORDRO_HAREKET "
                                  "ORDER BY INDEXNO")),
              (std::vector<std::string>{"0|<null>|500.00|<null>|K1", "1|21|1000.00|1|0003", "1|22|1250.00|1|0003"}));
    // The endorsed line is the item's: its amount takes no typing.
    d.lines().last();
    settle();
    // `recNo()` counts from zero and so serves directly as the model row. Column 5 is the amount.
    const QModelIndex tutar = f->linesModel()->index(d.lines().recNo(), 5);
    EXPECT_FALSE(f->linesModel()->flags(tutar) & Qt::ItemIsEditable);
    // The same column on the cash line stays editable, which shows that the lock depends on the
    // line and not on the column.
    d.lines().first();
    settle();
    EXPECT_TRUE(f->linesModel()->flags(f->linesModel()->index(0, 5)) & Qt::ItemIsEditable);
    EXPECT_EQ(one(QStringLiteral("SELECT BORDROTIPI, ACIKLAMA FROM CARI_BORDRO")), "2|TEDİYE MAKBUZU");
    saveShot(f.get(), QStringLiteral("cari_tediye_fisi.png"));

    // Nor does Alt+Down give it another currency.
    f->kurSor = [](const QDate&) { return std::make_pair(1, *Decimal::parse("32.4567")); };
    d.lines().last();
    // The line is put into edit before the key is sent; otherwise an unchanged currency could
    // simply mean that no line was being entered.
    d.lines().edit();
    f->grid()->setCurrentIndex(f->linesModel()->index(d.lines().recNo(), 5));
    f->grid()->setFocus();
    QTest::keyClick(f->grid(), Qt::Key_Down, Qt::AltModifier);
    settle();
    // The rate question would have answered currency 1, so 0 shows that the answer was never taken
    // over.
    EXPECT_EQ(d.lines().toInt(QStringLiteral("PARABIRIMI")), 0);
    // Drops the edit so that the form is not closed with a line still open.
    d.lines().cancel();
}

// In the grid of a line being entered: Ctrl+C takes the slip's note, and
// Alt+Down or an Enter held with a modifier in the amount or currency column
// takes the currency and rate chosen, the lira nothing.
TEST_F(AccountSlipFormTest, CtrlCAndTheRateKeysWorkOnTheLineBeingEntered)
{
    auto f = open<TF_Cari_Giris_Fis>(OpenRequest{.newRecord = true, .account = QStringLiteral("C1")});
    Document& d = f->document();
    d.header().setValue(QStringLiteral("BORNOSOL"), QStringLiteral("CT"));
    d.header().setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Mart ödemesi"));
    d.proposeNumber();
    // Taking the focus starts the first line and opens the popup, so the kind must already be
    // queued.
    kinds << QString::number(satir::Dekont);
    f->grid()->setFocus();
    settle();
    Dataset& l = d.lines();
    ASSERT_TRUE(l.isEditing());
    // The line gets a note different from the slip's, so that finding the slip's note afterwards
    // proves the copy and not a default.
    l.setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("başka"));
    f->grid()->setFocus();
    QTest::keyClick(f->grid(), Qt::Key_C, Qt::ControlModifier);
    settle();
    EXPECT_EQ(l.text(QStringLiteral("ACIKLAMA")), QStringLiteral("Mart ödemesi"));

    // `cevaplar` holds the answers to the rate question and `soruldu` counts how often it was put.
    // `takeFirst` needs an entry, so each case supplies one even where no question is expected.
    QList<std::pair<int, Decimal>> cevaplar;
    int soruldu = 0;
    f->kurSor = [&](const QDate&) {
        ++soruldu;
        return cevaplar.takeFirst();
    };
    // One key press: the column it is sent in, the currency and rate that would be answered,
    // whether the question should come at all, and the currency the line must hold afterwards.
    struct Case {
        const char* field;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int currency;
        const char* rate;
        bool asked;
        int expectCurrency;
    };
    // The cases run in order on one line, so each starts from the currency left by the one before.
    // The note column asks nothing and an answer of lira changes nothing, leaving 0 twice. The
    // third sets currency 1 at 32.4567. The fourth finds currency 1 already there, so only its
    // rate of 33.5 proves that the second answer was taken.
    const Case cases[] = {
        {"ACIKLAMA", Qt::Key_Down, Qt::AltModifier, 1, "30", false, 0},
        {"TUTARI", Qt::Key_Down, Qt::AltModifier, 0, "1", true, 0},
        {"TUTARI", Qt::Key_Down, Qt::AltModifier, 1, "32.4567", true, 1},
        {"PARABIRIMI", Qt::Key_Return, Qt::ControlModifier, 1, "33.5", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Assigning the whole list also removes the answer left over from a case that asked
        // nothing, which would otherwise be given to the next one.
        cevaplar = {{c.currency, *Decimal::parse(c.rate)}};
        const int once = soruldu;
        f->grid()->setCurrentIndex(f->linesModel()->index(l.recNo(), f->linesModel()->columnOf(QString::fromLatin1(c.field))));
        settle();
        // Moving to another column must not post the line, or the key would meet a line that is no
        // longer being entered.
        ASSERT_TRUE(l.isEditing());
        f->grid()->setFocus();
        QTest::keyClick(f->grid(), c.key, c.mods);
        settle();
        EXPECT_EQ(soruldu - once, c.asked ? 1 : 0);
        EXPECT_EQ(l.toInt(QStringLiteral("PARABIRIMI")), c.expectCurrency);
        // The rate is compared only where a foreign currency was taken; in the other cases the
        // answered rate must have no effect.
        if (c.asked && c.currency != 0) {
            EXPECT_EQ(l.decimal(QStringLiteral("PARAKUR")), *Decimal::parse(c.rate));
        }
    }
}

// The line keys: on the collection slip an Enter held with a modifier asks
// for the kind again (Esc keeps it); Down on a new line adds nothing and Up
// drops a line without a kind. The payment slip never asks again, and
// without currencies its Tab and Enter step right along the line, ending
// the line only in "P.Birimi", the last column shown.
TEST_F(AccountSlipFormTest, TheLineKeysOfBothSlips)
{
    // Set before either form is opened, so that both are built and used without currencies.
    Session::instance().Ayarlar.DovizleIslem = false;
    // The focus is given back to the grid before each key, because the step before may have moved
    // it elsewhere.
    auto press = [](CariFisFormu& f, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        f.grid()->setFocus();
        QTest::keyClick(f.grid(), k, m);
        settle();
    };
    // Columns are addressed by field name, so the test does not depend on their positions.
    auto toColumn = [](CariFisFormu& f, const char* field) {
        Dataset& l = f.document().lines();
        f.grid()->setCurrentIndex(f.linesModel()->index(l.recNo(), f.linesModel()->columnOf(QString::fromLatin1(field))));
        settle();
    };
    // Gives the field under the cursor. With no current cell the column is -1, and `value` then
    // returns a default entry, so the comparison fails cleanly instead of reading outside the
    // list.
    auto field = [](CariFisFormu& f) {
        return f.linesModel()->columns().value(f.grid()->currentIndex().column()).field;
    };
    // A new slip of the series with a voucher line being entered.
    auto satirla = [this](CariFisFormu& f, const QString& seri) -> Dataset& { return yeniSatir(f, seri, satir::Dekont); };
    {
        auto f = open<TF_Cari_Giris_Fis>(OpenRequest{.newRecord = true, .account = QStringLiteral("C1")});
        Dataset& l = satirla(*f, QStringLiteral("KT"));
        ASSERT_TRUE(l.isEditing());
        ASSERT_EQ(l.toInt(QStringLiteral("ISLEMKODU")), satir::Dekont);
        // The cursor leaves the kind column first: the kind must be asked again from another
        // column too.
        toColumn(*f, "ACIKLAMA");

        // A used-up queue is the proof that the popup ran; the new kind in the line proves that
        // its answer was taken.
        kinds << QString::number(satir::Nakit);
        press(*f, Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_TRUE(kinds.isEmpty()) << "the popup was asked";
        EXPECT_EQ(l.toInt(QStringLiteral("ISLEMKODU")), satir::Nakit);
        // One empty text is queued, not nothing. The queue becoming empty shows that the popup was
        // opened, and the unchanged kind shows that Esc left the line alone.
        kinds << QString();
        press(*f, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(kinds.isEmpty());
        ASSERT_TRUE(l.isEditing()) << "Esc in the popup keeps the line";
        EXPECT_EQ(l.toInt(QStringLiteral("ISLEMKODU")), satir::Nakit);

        press(*f, Qt::Key_Down);
        EXPECT_EQ(l.state(), Dataset::State::Insert) << "Down on a new line does nothing";
        EXPECT_EQ(l.recordCount(), 1);

        // Up drops only a line without a kind, so the kind is cleared by hand to reach that case.
        l.clearValue(QStringLiteral("ISLEMKODU"));
        press(*f, Qt::Key_Up);
        EXPECT_FALSE(l.isEditing()) << "Up drops a line without a kind";
        // Gone from the dataset, and the table count shows that the line had never been written
        // either.
        EXPECT_EQ(l.recordCount(), 0);
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_BORDRO_HAREKET")), "0");
    }
    {
        auto f = open<TF_Cari_Cikis_Fisi>(OpenRequest{.newRecord = true, .account = QStringLiteral("C1")});
        Dataset& l = satirla(*f, QStringLiteral("KO"));
        ASSERT_TRUE(l.isEditing());
        toColumn(*f, "ACIKLAMA");
        kinds << QString::number(satir::Nakit);
        press(*f, Qt::Key_Return, Qt::ControlModifier);
        // The opposite check to the collection slip: the queued answer must still be there. It is
        // then cleared, or the popup of the next line would take it.
        EXPECT_EQ(kinds.size(), 1) << "the payment slip does not ask for the kind again";
        kinds.clear();
        EXPECT_EQ(l.toInt(QStringLiteral("ISLEMKODU")), satir::Dekont);

        // Enter steps right into "Vade", whose step sends a voucher line on
        // to its amount.
        press(*f, Qt::Key_Return);
        // The cursor was in the note column and is now past the due date in a single key press,
        // still on the same line.
        EXPECT_EQ(field(*f), QStringLiteral("TUTARI"));
        EXPECT_EQ(f->grid()->currentIndex().row(), l.recNo());
        l.setValue(QStringLiteral("TUTARI"), *Decimal::parse("125.40"));
        // With an amount entered, Tab goes on to the currency column and the line stays unsaved in
        // the dataset, one record in total.
        press(*f, Qt::Key_Tab);
        EXPECT_EQ(field(*f), QStringLiteral("PARABIRIMI"));
        EXPECT_EQ(l.recordCount(), 1);
        // Ending this line begins another, whose popup needs an answer.
        kinds << QString::number(satir::Dekont);
        press(*f, Qt::Key_Tab);
        // Just one row is stored: the finished line is saved, while the new one exists only in the
        // dataset, in Insert state.
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_BORDRO_HAREKET")), "1")
            << "Tab in the last column shown saves the line";
        EXPECT_EQ(l.state(), Dataset::State::Insert) << "and starts the next one";
    }
}

// The responsibility centre shows "<Seçimsiz>" when empty; Delete empties a
// chosen one while the header is being entered.
TEST_F(AccountSlipFormTest, AnEmptyCentreShowsNoneChosen)
{
    // The centre must exist before the form is opened to be offered in its box; 4 is the key
    // looked up below.
    exec(QStringLiteral("INSERT INTO SORUMLULUK_MERKEZI (INDEXNO, ACIKLAMA, AKTIF) VALUES (4, 'Depo', 1)"));
    auto f = open<TF_Cari_Cikis_Fisi>(OpenRequest{.newRecord = true, .account = QStringLiteral("C1")});
    Document& d = f->document();
    QComboBox* merkez = f->merkez();
    ASSERT_TRUE(d.header().isNull(QStringLiteral("S_MERKEZI")));
    EXPECT_EQ(merkez->currentIndex(), -1);
    EXPECT_EQ(merkez->placeholderText(), QStringLiteral("<Seçimsiz>"));
    merkez->setFocus();
    // Setting the index from code does not emit `activated`, which Qt sends only for a choice made
    // by the user. The signal is emitted by hand so that the form writes the choice into the
    // header.
    merkez->setCurrentIndex(merkez->findData(4));
    emit merkez->activated(merkez->currentIndex());
    EXPECT_EQ(d.header().toInt(QStringLiteral("S_MERKEZI")), 4);
    QTest::keyClick(merkez, Qt::Key_Delete);
    settle();
    EXPECT_TRUE(d.header().isNull(QStringLiteral("S_MERKEZI")));
    EXPECT_EQ(merkez->currentIndex(), -1);
    saveShot(f.get(), QStringLiteral("cari_tediye_merkez_secimsiz.png"));
    // A series and number are given before the slip is posted. The stored value must be null: an
    // emptied centre is not written as 0.
    d.header().setValue(QStringLiteral("BORNOSOL"), QStringLiteral("CO"));
    d.proposeNumber();
    d.header().post();
    EXPECT_EQ(one(QStringLiteral("SELECT S_MERKEZI FROM CARI_BORDRO")), "<null>");
}

// Opens one saved slip of each kind and presses the same keys on both. F7 leads to the instalment
// planner on a collection but to the firm cheques on a payment; F8 leads to the card window on
// both, told apart by its `firma` value, 0 or 1.
TEST_F(AccountSlipFormTest, TheKeysHandTheSavedSlipToTheirWindows)
{
    const qint64 key = slip(1, QStringLiteral("CT"), 5);
    line(key, satir::Nakit, "10");
    const qint64 payKey = slip(2, QStringLiteral("CO"), 5);
    line(payKey, satir::Nakit, "20");
    QStringList opened;
    registerForm(QStringLiteral("TF_Cari_Bilgi"), [&](const MenuCall& c) { opened << c.formClass + ':' + c.key; });
    // One list for the three windows, so that it checks their order as well as their arguments. It
    // is separate from the base's `asked`, which records the pickers.
    QStringList asked2;
    Pickers::registerWindow<InstalmentPlanner>([&](const InstalmentPlanner::Args& a) {
        asked2 << QStringLiteral("taksit %1 %2 %3").arg(a.cariKod).arg(a.hedefBordroIndexNo).arg(a.kur);
        return std::optional<int>(0);
    });
    Pickers::registerWindow<FirmChequeBatch>([&](const FirmChequeBatch::Args& a) {
        asked2 << QStringLiteral("firma çekleri %1 %2 %3").arg(a.cariKod, a.evrakKasaKodu).arg(a.hedefBordroIndexNo);
        return std::optional<int>(0);
    });
    Pickers::registerWindow<CardInstalments>([&](const CardInstalments::Args& a) {
        asked2 << QStringLiteral("visa %1 %2 %3").arg(a.firma).arg(a.cariKod).arg(a.hedefBordroIndexNo);
        return std::optional<int>(0);
    });

    auto c = open<TF_Cari_Giris_Fis>(OpenRequest{});
    // Showing the slip by its key leaves it saved and not being entered, so the keys have a stored
    // slip to hand over.
    ASSERT_TRUE(c->document().showSlipByKey(key));
    key_(c.get(), Qt::Key_F4);
    key_(c.get(), Qt::Key_F7);
    key_(c.get(), Qt::Key_F8);
    key_(c.get(), Qt::Key_F9);
    // The buttons are found by caption, including the space at the end of "Tahsilat Fişi ". They
    // are clicked in the order in which `findChildren` meets them, and the expected prints below
    // list templates 8 and 23 in that order.
    for (QPushButton* b : c->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Senet Döküm") || b->text() == QStringLiteral("Tahsilat Fişi "))
            b->click();
    settle();

    // The answer for the account question that F7 on the payment slip puts before its window
    // opens; it comes back as "0003" in the arguments.
    cashBox = QStringLiteral("0003");
    auto p = open<TF_Cari_Cikis_Fisi>(OpenRequest{});
    ASSERT_TRUE(p->document().showSlipByKey(payKey));
    key_(p.get(), Qt::Key_F7);
    key_(p.get(), Qt::Key_F8);
    for (QPushButton* b : p->findChildren<QPushButton*>()) {
        // The payment slip must not offer this print at all.
        EXPECT_NE(b->text(), QStringLiteral("Senet Döküm"));
        if (b->text() == QStringLiteral("Tediye Fişi "))
            b->click();
    }
    settle();

    EXPECT_EQ(opened, QStringList{QStringLiteral("TF_Cari_Bilgi:C1")});
    // Each entry ends in the key of the slip it was called from, so a window given the other
    // slip's key would show up here.
    EXPECT_EQ(asked2, (QStringList{QStringLiteral("taksit C1 %1 1").arg(key), QStringLiteral("visa 0 C1 %1").arg(key),
                                   QStringLiteral("firma çekleri C1 0003 %1").arg(payKey),
                                   QStringLiteral("visa 1 C1 %1").arg(payKey)}));
    EXPECT_TRUE(asked.contains(QStringLiteral("kasa tip 1"))) << "the firm cheques' account is asked first";
    // F9 without text printing shows the banded print-out of the slip by its
    // key; the buttons their templates.
    EXPECT_EQ(prints, (QStringList{QStringLiteral("%1/0").arg(key), QStringLiteral("%1/8").arg(key),
                                   QStringLiteral("%1/23").arg(key), QStringLiteral("%1/22").arg(payKey)}));
}

TEST_F(AccountSlipFormTest, ANumberOfTheOtherKindIsNotFound)
{
    // A payment slip, type 2. Its joined number is written explicitly so that the lookup by "CO9"
    // has something to find.
    const qint64 key = slip(2, QStringLiteral("CO"), 9);
    exec(QStringLiteral("UPDATE CARI_BORDRO SET BORDRONO = 'CO9' WHERE INDEXNO = ?"), {key});
    auto f = open<TF_Cari_Giris_Fis>(OpenRequest{.key = QStringLiteral("CO9")});
    // The number exists in the table, but under the other type, so the collection window must
    // report it as missing.
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Kayıt Bulunamadı !\rF5 Yapın")});
    // Only the recorded message boxes are cleared. The check after the next window therefore also
    // requires that the warnings have been empty from the start.
    msgs.shown.clear();
    auto g = open<TF_Cari_Cikis_Fisi>(OpenRequest{.key = QStringLiteral("CO9")});
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(g->document().header().toLongLong(QStringLiteral("INDEXNO")), key);
}

TEST_F(AccountSlipFormTest, AnInvoiceOpensACollectionForItsAccount)
{
    QStringList opened;
    // The window is only recorded, not built. The request made for the invoice thus stays waiting
    // until a form is activated below, which lets the test choose which form meets it first.
    registerForm(QStringLiteral("TF_Cari_Giris_Fis"), [&](const MenuCall& c) { opened << c.formClass; });
    ASSERT_TRUE(cariFisiBelgedenAc(CariFisTuru::Tahsilat, {QStringLiteral("C2"), QDate(2026, 2, 14),
                                                             QStringLiteral("SF12 Nolu Fatura")}));
    EXPECT_EQ(opened, QStringList{QStringLiteral("TF_Cari_Giris_Fis")});
    // The payment window leaves the collection's request alone.
    auto p = open<TF_Cari_Cikis_Fisi>(OpenRequest{});
    // The payment form is opened while the request is waiting; had it taken the request, the
    // collection form after it would not be in Insert.
    EXPECT_NE(p->document().header().state(), Dataset::State::Insert);
    auto f = open<TF_Cari_Giris_Fis>(OpenRequest{});
    Dataset& h = f->document().header();
    EXPECT_EQ(h.state(), Dataset::State::Insert);
    EXPECT_EQ(h.text(QStringLiteral("CARIKOD")), QStringLiteral("C2"));
    EXPECT_EQ(h.date(QStringLiteral("TARIH")), QDate(2026, 2, 14));
    // The note is the invoice text handed over, followed by " Tahsilat Kaydı". The number is
    // proposed as well, 1 because no slip exists yet.
    EXPECT_EQ(h.text(QStringLiteral("ACIKLAMA")), QStringLiteral("SF12 Nolu Fatura Tahsilat Kaydı"));
    EXPECT_EQ(h.toLongLong(QStringLiteral("BORNOSAG")), 1);
    // Once: the next activation is a plain one.
    auto g = open<TF_Cari_Giris_Fis>(OpenRequest{});
    // The first form used up the request, so this one opens without starting a slip.
    EXPECT_NE(g->document().header().state(), Dataset::State::Insert);
}

TEST_F(AccountSlipFormTest, TheListsFilterTheirKindByAccountDateAndNumber)
{
    // One slip to be stored, its number written as a letter for the series followed by digits.
    struct Slip {
        int kind;
        const char* no;
        QDate date;
        const char* account;
        const char* total;
    };
    // The four collections add up to 1,000. The payment shares number, day and account with the
    // first of them, so a list that did not filter by type would show a second A1 and a total too
    // high by 999.
    const Slip slips[] = {
        {1, "A1", QDate(2026, 3, 1), "C1", "100"},  {1, "A10", QDate(2026, 3, 5), "C2", "200"},
        {1, "A2", QDate(2026, 3, 5), "C1", "300"},  {1, "B1", QDate(2026, 4, 1), "C1", "400"},
        {2, "A1", QDate(2026, 3, 1), "C1", "999"},
    };
    // The database joins the number and keeps the total from the lines.
    for (const Slip& s : slips) {
        // The number is split for the two fields: "A10" becomes series "A" and number 10.
        const QString no = QString::fromLatin1(s.no);
        QSqlQuery q = run(QStringLiteral("INSERT INTO CARI_BORDRO (BORDROTIPI, CARIKOD, TARIH, BORNOSOL, BORNOSAG) "
                                         "VALUES (?, ?, ?, ?, ?) RETURNING INDEXNO"),
                          {s.kind, QString::fromLatin1(s.account), QDateTime(s.date, QTime(0, 0)), no.left(1),
                           no.mid(1).toInt()});
        // The key returned by the insert is needed for the line that follows, so the test stops if
        // there is none.
        ASSERT_TRUE(q.next());
        // Currency 0 at rate 1 makes the slip's total equal to the line's amount.
        exec(QStringLiteral("INSERT INTO CARI_BORDRO_HAREKET (LINEINDEX, ISLEMKODU, VADE, TUTARI, PARABIRIMI, PARAKUR) "
                            "VALUES (?, 3, ?, ?, 0, 1)"),
             {q.value(0), QDateTime(s.date, QTime(0, 0)), QString::fromLatin1(s.total)});
    }
    // The filter fields as a user would fill them, with the numbers and total the list must then
    // show. `from` and `to` are used only when `dates` is set.
    struct Case {
        const char* what;
        QString account;
        bool dates;
        QDate from, to;
        QString no1, no2;
        QStringList listed;
        QString total;
    };
    // The totals follow from the slips: account C1 has 400 + 300 + 100 = 800. From 2 to 5 March
    // there are 200 + 300 = 500, without 1 March and 1 April. Between A1 and A2 lie 200 + 300 +
    // 100 = 600, with B1 outside. A10 and A2 share a day, and A10 is listed first.
    const QList<Case> cases = {
        {"everything of the kind, newest first", {}, false, {}, {}, {}, {},
         {"B1", "A10", "A2", "A1"}, "1,000.00"},
        {"one account", "C1", false, {}, {}, {}, {}, {"B1", "A2", "A1"}, "800.00"},
        {"a period ending on a day includes that day", {}, true, QDate(2026, 3, 2), QDate(2026, 3, 5), {}, {},
         {"A10", "A2"}, "500.00"},
        {"numbers compare as text: A10 lies between A1 and A2", {}, false, {}, {}, "A1", "A2",
         {"A10", "A2", "A1"}, "600.00"},
        {"a typed quote is only text", "C1' OR '1'='1", false, {}, {}, {}, {}, {}, "0.00"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TF_Cari_Giris_Fis_Liste l;
        // Typed into the box rather than chosen from it, so that a text which is no account, such
        // as the one with quotes, also reaches the filter.
        l.cariKod()->setEditText(k.account);
        l.tarihSiniri()->setChecked(k.dates);
        if (k.dates) {
            l.baslangic()->setDate(k.from);
            l.bitis()->setDate(k.to);
        }
        l.noBaslangic()->setText(k.no1);
        l.noBitis()->setText(k.no2);
        l.listele();
        QStringList listed;
        // The numbers are trimmed, so padding from the database does not disturb the comparison;
        // the order of the rows is compared too.
        for (int r = 0; r < l.liste().recordCount(); ++r)
            listed << l.liste().valueAt(r, l.liste().fieldIndex(QStringLiteral("BORDRONO"))).toString().trimmed();
        EXPECT_EQ(listed, k.listed);
        EXPECT_EQ(l.toplam()->text(), QStringLiteral("Listelene Toplam Tutar : ") + k.total);
        EXPECT_EQ(l.sayi()->text(), QStringLiteral("Listelenen Kayıt Sıyası : %1").arg(k.listed.size()));
    }
    // Without a filter the payment list finds its single slip and none of the four collections.
    TF_Cari_Cikis_Fisi_Liste p;
    p.listele();
    EXPECT_EQ(p.liste().recordCount(), 1);
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Cari Ödeme Fişi Listesi"));
    // A fresh list without filters, so that the picture does not depend on the last case above.
    TF_Cari_Giris_Fis_Liste shot;
    shot.resize(900, 480);
    shot.show();
    shot.listele();
    QApplication::processEvents();
    saveShot(&shot, QStringLiteral("cari_tahsilat_fis_listesi.png"));
}


// Typing in the series of a new slip empties its number, for the number of
// the new series to be proposed.
TEST_F(AccountSlipFormTest, TypingInTheSeriesEmptiesTheNumber)
{
    auto f = open<TF_Cari_Giris_Fis>(OpenRequest{.newRecord = true, .key = QStringLiteral("C1")});
    Document& d = f->document();
    d.header().setValue(QStringLiteral("BORNOSOL"), QStringLiteral("CT"));
    d.proposeNumber();
    // There must be a number first, or finding it empty at the end would prove nothing.
    ASSERT_FALSE(d.header().isNull(QStringLiteral("BORNOSAG")));
    // The control is reached through the field it is bound to, and the cast makes sure that it is
    // a line edit that can be typed into.
    auto* seri = qobject_cast<QLineEdit*>(f->headerFields().controlOf(QStringLiteral("BORNOSOL")));
    ASSERT_NE(seri, nullptr);
    seri->setFocus();
    // Real key presses are used because setting the value from code, as done above, does not empty
    // the number. End removes any selection made on focus, so Backspace takes just the last letter
    // and "CT" becomes "C".
    QTest::keyClick(seri, Qt::Key_End);
    QTest::keyClick(seri, Qt::Key_Backspace);
    settle();
    EXPECT_TRUE(d.header().isNull(QStringLiteral("BORNOSAG")));
}

// On a new slip the account is taken by its name as well as by its code:
// the name box offers the names holding the typed text (Turkish case), a
// chosen name is the account, Enter there opens the account picker. Leaving
// the number empty puts the cursor back into it. A saved slip's name box
// takes nothing.
TEST_F(AccountSlipFormTest, ANewSlipTakesItsAccountByNameAndKeepsTheCursorOnAnEmptyNumber)
{
    auto f = open<TF_Cari_Giris_Fis>(OpenRequest{.newRecord = true});
    Document& d = f->document();
    QComboBox* ad = f->hesapAdiKutusu();
    ASSERT_NE(ad, nullptr);
    ASSERT_EQ(d.header().state(), Dataset::State::Insert);
    EXPECT_TRUE(ad->isEnabled());

    ad->setFocus();
    // Typed as one key carrying the Turkish letters.
    QKeyEvent yazi(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ışık"));
    // Sent straight to the line edit inside the combo box, since a key click cannot carry these
    // letters as one text.
    QApplication::sendEvent(ad->lineEdit(), &yazi);
    settle();
    // The completion model holds only the names that match. The typed text begins with a dotless
    // "ı" and must find the capital "I" of "Işık", a pair that ordinary case folding does not
    // join.
    QAbstractItemModel* offer = ad->completer()->completionModel();
    ASSERT_EQ(offer->rowCount(), 1);
    EXPECT_EQ(offer->index(0, 0).data().toString(), QStringLiteral("Işık Ticaret"));
    // The entries carry the account code as their data, so the name is chosen by its code and then
    // announced by hand as a user's choice.
    const int i = ad->findData(QStringLiteral("C1"));
    ASSERT_GE(i, 0);
    ad->setCurrentIndex(i);
    emit ad->activated(i);
    settle();
    EXPECT_EQ(d.header().text(QStringLiteral("CARIKOD")), QStringLiteral("C1"));
    EXPECT_EQ(f->cariAdi()->text(), QStringLiteral("Işık Ticaret"));
    // Once the account is known, the cursor goes on to the series.
    EXPECT_EQ(QApplication::focusWidget(), f->seri());

    key(ad, Qt::Key_Return);
    // The list holds a single question: choosing the name earlier opened no picker, and Enter
    // opened it once. Its answer, C2, replaces C1 in the header and in the name box.
    EXPECT_EQ(asked, QStringList{QStringLiteral("cari")});
    EXPECT_EQ(d.header().text(QStringLiteral("CARIKOD")), QStringLiteral("C2"));
    EXPECT_EQ(ad->currentText(), QStringLiteral("Öztürk Gıda"));

    // A number can only be proposed within a series, so this comes before the focus moves to the
    // number.
    d.header().setValue(QStringLiteral("BORNOSOL"), QStringLiteral("CT"));
    QLineEdit* no = f->numara();
    no->setFocus();
    settle();
    ASSERT_FALSE(no->text().isEmpty()) << "entering the number proposes one";
    // Emptied by keys, and then left as with Tab, because it is the move of the focus that makes
    // the form look at the empty field.
    QTest::keyClick(no, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(no, Qt::Key_Backspace);
    f->tarih()->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), no);

    // Saved, the slip keeps its account.
    d.header().post();
    settle();
    EXPECT_FALSE(ad->isEnabled());
    EXPECT_EQ(ad->currentText(), QStringLiteral("Öztürk Gıda"));
}

// After the kind popup the cursor stays in the kind column: the cash box is
// asked for when the user moves into its column, not before.
TEST_F(AccountSlipFormTest, TheKindPopupLeavesTheCursorOnTheKind)
{
    auto f = open<TF_Cari_Giris_Fis>(OpenRequest{.newRecord = true, .account = QStringLiteral("C1")});
    Dataset& l = yeniSatir(*f, QStringLiteral("CT"), satir::Nakit);
    ASSERT_TRUE(l.isEditing());
    EXPECT_EQ(l.toInt(QStringLiteral("ISLEMKODU")), satir::Nakit);
    // Column 0 is the kind. The empty `asked` list shows that no picker was opened along with the
    // popup.
    EXPECT_EQ(f->grid()->currentIndex().column(), 0);
    EXPECT_TRUE(asked.isEmpty()) << asked.join(QLatin1Char(',')).toStdString();
    QTest::keyClick(f->grid(), Qt::Key_Tab);
    settle();
    // Tab moves into the cash box column and puts the question for type 0; the firm cheques of the
    // payment slip ask for type 1.
    EXPECT_EQ(asked, QStringList{QStringLiteral("kasa tip 0")});
    EXPECT_EQ(l.text(QStringLiteral("KASAKODU")), QStringLiteral("K1"));
}

// F2 in the kind popup of a new line finishes the slip as F2 on the slip
// does: the slip with its saved line stays, the empty line is dropped, and
// the cursor waits in the account code of the next slip, not in the lines
// of a header not saved yet.
TEST_F(AccountSlipFormTest, F2InTheKindPopupStartsTheNextSlipAtItsAccount)
{
    auto f = open<TF_Cari_Giris_Fis>(OpenRequest{.newRecord = true, .account = QStringLiteral("C1")});
    Document& d = f->document();
    d.header().setValue(QStringLiteral("BORNOSOL"), QStringLiteral("KP"));
    d.proposeNumber();
    enterLine(*f, satir::Dekont, "40");
    // The key of the slip is kept because the header will have moved on to the next slip when its
    // lines are counted.
    const qint64 ilk = d.header().toLongLong(QStringLiteral("INDEXNO"));
    ASSERT_EQ(d.savedLineCount(), 1);
    // The popup answers "kay" in place of a kind number when F2 is pressed in it.
    kinds << QStringLiteral("kay");
    d.lines().append();
    settle();
    EXPECT_EQ(d.header().state(), Dataset::State::Insert);
    EXPECT_TRUE(d.header().text(QStringLiteral("CARIKOD")).isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), f->hesapKodu());
    // The old slip keeps its one saved line. A single header in the table shows that the next slip
    // has been started but not stored.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_BORDRO_HAREKET WHERE LINEINDEX = ?"), {ilk}), "1");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_BORDRO")), "1");
}

// F10 leaves the slip on screen as it is, a saved slip without lines and a
// new one being entered alike, unless the list hands back another slip.
TEST_F(AccountSlipFormTest, TheSlipListLeavesTheSlipUnlessAnotherIsChosen)
{
    // Two saved slips, one without lines and one with a line. The empty one matters because the
    // form can drop a slip left without lines, and F10 must not do so.
    const qint64 bos = slip(1, QStringLiteral("CT"), 3);
    const qint64 dolu = slip(1, QStringLiteral("CT"), 4);
    line(dolu, satir::Nakit, "10");
    QString secim;
    int sorulan = 0;
    auto f = open<TF_Cari_Giris_Fis>(OpenRequest{});
    // An empty answer means that the list was closed without a choice. `secim` is captured by
    // reference, so changing it later changes what the list returns.
    f->listeSor = [&] {
        ++sorulan;
        return secim;
    };
    Document& d = f->document();
    ASSERT_TRUE(d.showSlipByKey(bos));
    key_(f.get(), Qt::Key_F10);
    EXPECT_EQ(sorulan, 1);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_BORDRO WHERE INDEXNO = ?"), {bos}), "1");
    EXPECT_EQ(d.header().toLongLong(QStringLiteral("INDEXNO")), bos);

    auto g = open<TF_Cari_Giris_Fis>(OpenRequest{.newRecord = true, .account = QStringLiteral("C1")});
    // The copied function shares the same counter and answer with the first form, which is why the
    // count reaches 3 at the end.
    g->listeSor = f->listeSor;
    key_(g.get(), Qt::Key_F10);
    EXPECT_EQ(g->document().header().state(), Dataset::State::Insert);
    EXPECT_EQ(g->document().header().text(QStringLiteral("CARIKOD")), QStringLiteral("C1"));

    // Now the list returns a slip: the new one being entered gives way to it, and the header is in
    // Browse on the chosen key.
    secim = QString::number(dolu);
    key_(g.get(), Qt::Key_F10);
    EXPECT_EQ(g->document().header().state(), Dataset::State::Browse);
    EXPECT_EQ(g->document().header().toLongLong(QStringLiteral("INDEXNO")), dolu);
    EXPECT_EQ(sorulan, 3);
}

// F2 in the amount column of a line without an amount: the payment slip
// drops the line and stays on its slip; the collection slip drops the line,
// then the slip left without lines, and starts a new one.
TEST_F(AccountSlipFormTest, F2OnALineWithoutAnAmount)
{
    // Both kinds run through the same steps and differ only in what is left of the header.
    for (const CariFisTuru tur : {CariFisTuru::Tediye, CariFisTuru::Tahsilat}) {
        SCOPED_TRACE(static_cast<int>(tur));
        std::unique_ptr<CariFisFormu> f;
        if (tur == CariFisTuru::Tediye)
            f = open<TF_Cari_Cikis_Fisi>(OpenRequest{.newRecord = true, .account = QStringLiteral("C1")});
        else
            f = open<TF_Cari_Giris_Fis>(OpenRequest{.newRecord = true, .account = QStringLiteral("C1")});
        Document& d = f->document();
        Dataset& l = yeniSatir(*f, QStringLiteral("KF"), satir::Dekont);
        ASSERT_TRUE(l.isEditing());
        // By the time a line is being entered the header has its key. It is read here because on
        // the collection slip the header moves on to a new slip.
        const qint64 anahtar = d.header().toLongLong(QStringLiteral("INDEXNO"));
        // The cursor is put on the amount while it is still without a value, which is the case F2
        // has to recognise.
        f->grid()->setCurrentIndex(f->linesModel()->index(l.recNo(), f->linesModel()->columnOf(QStringLiteral("TUTARI"))));
        settle();
        QTest::keyClick(f->grid(), Qt::Key_F2);
        settle();
        EXPECT_FALSE(l.isEditing());
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_BORDRO_HAREKET")), "0");
        if (tur == CariFisTuru::Tediye) {
            // The payment header is untouched and still shows the same slip, although that slip
            // now has no lines.
            EXPECT_EQ(d.header().state(), Dataset::State::Browse);
            EXPECT_EQ(d.header().toLongLong(QStringLiteral("INDEXNO")), anahtar);
        } else {
            EXPECT_EQ(d.header().state(), Dataset::State::Insert);
            EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_BORDRO WHERE INDEXNO = ?"), {anahtar}), "0");
        }
        // The form is closed before the table is emptied, so it never holds a slip deleted beneath
        // it, and the second kind starts without the payment slip left by the first.
        f.reset();
        exec(QStringLiteral("DELETE FROM CARI_BORDRO"));
    }
}

// Compares two places that show the same hints, the navigation bar and a label on the form, and
// checks which buttons the bar offers.
TEST_F(AccountSlipFormTest, TheBarAndThePanelShowTheSlipsKeys)
{
    // The payment slip's bar spaces its hint line unlike its panel, and the
    // bar offers no print there; neither slip's bar offers a find.
    auto tahsilat = open<TF_Cari_Giris_Fis>(OpenRequest{});
    auto tediye = open<TF_Cari_Cikis_Fisi>(OpenRequest{});
    // The expected hint in the bar, the one on the panel, and whether the bar offers printing. The
    // texts are compared exactly, so the double space in the payment slip's bar counts.
    struct Case {
        CariFisFormu* form;
        QString bar, panel;
        bool print;
    } cases[] = {
        {tahsilat.get(), QStringLiteral("F7 Çoklu Evrak Oluştur  -  F8 Çoklu Visa"),
         QStringLiteral("F7 Çoklu Evrak Oluştur  -  F8 Çoklu Visa"), true},
        {tediye.get(), QStringLiteral("F7 Çoklu Firma Çeki -  F8 Çoklu Firna Visa"),
         QStringLiteral("F7 Çoklu Firma Çeki - F8 Çoklu Firna Visa"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar.toStdString());
        EXPECT_EQ(c.form->nav()->SmartLine(), c.bar);
        // The panel's label is not looked up by name; the texts of the form's labels are collected
        // and one of them must be the hint.
        QStringList labels;
        for (QLabel* l : c.form->findChildren<QLabel*>())
            labels << l->text();
        EXPECT_TRUE(labels.contains(c.panel));
        EXPECT_FALSE(c.form->nav()->isButtonVisible(TDBLabel::Bul));
        EXPECT_EQ(c.form->nav()->isButtonVisible(TDBLabel::Yazdir), c.print);
    }
}

} // namespace
} // namespace darvo::test
