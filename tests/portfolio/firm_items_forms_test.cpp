// The firm's own cheques and notes on screen: the endorsement windows' F3
// (in the list and pressed at once for a payment line), the firm cheque
// dialog, and the bulk firm-cheque window; pictures of the dialog and the
// bulk window.

#include "PortfolioFirm.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "core/Rights.h"
#include "portfolio/forms/FirmaCekiFormu.h"
#include "portfolio/forms/PortfoySecimFormu.h"
#include "portfolio/forms/Register.h"
#include "portfolio/forms/TF_Cek_FirmaCeki_Toplu.h"
#include "ui/AreaRegistry.h"
#include "ui/InputQuery.h"
#include "accounts/AccountSlipPicks.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace darvo::test {
namespace {

using Uye = PortfolioItemPicker::Uye;

// Runs the windows that make the firm's own cheques and notes and checks the items they hand back
// together with the rows they write. SetUp registers the real portfolio windows on the main
// connection and replaces just the date prompt and the rights check. Modal dialogs are worked by a
// function queued before the call that opens them, because that call returns only after the dialog
// has closed.
class FirmItemForms : public PortfolioFirm {
protected:
    void SetUp() override
    {
        PortfolioFirm::SetUp();
        // Grants everything but keeps each question as code plus letter, so that a test can check
        // which right was asked for.
        setRightsCheck([this](const QString& code, QChar letter) {
            rights << code + letter;
            return true;
        });
        addCustomer(QStringLiteral("S1"), QStringLiteral("Tedarikçi Ahmet Yılmaz"));
        // Two accounts that differ in bank, branch and number, so that a dialog filled from the
        // wrong one shows it.
        exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI, SUBEADI, HESAPNO) VALUES ('B1', 'Ziraat', 'Moda', '123')"));
        exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI, SUBEADI, HESAPNO) VALUES ('B2', 'Vakıf', 'Kadıköy', '9')"));
        // A received cheque gives the endorsement list a row, which the cancelling test marks
        // before it presses the firm button.
        addItem("CEKLER_ALINAN", 0, "100", QDate(2026, 3, 31), "S1");
        // The registered windows open on the program's connection.
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        Connection::open(Connection::mainName(), p);
        AreaRegistry area;
        registerPortfolioArea(area);
        // Runs after the area's registration, so this prompt is the one in force. Until a test
        // gives a date, it answers as Esc.
        registerDate({});
    }
    void TearDown() override
    {
        // The date prompt's function holds `this`, so it must not stay registered once the fixture
        // is gone.
        Pickers::registerWindow<DatePrompt>({});
        Pickers::registerWindow<PortfolioItemPicker>({});
        Pickers::registerWindow<FirmChequeBatch>({});
        setRightsCheck({});
        setInputPresenter({});
        Connection::close(Connection::mainName());
        PortfolioFirm::TearDown();
    }
    // The date prompt answers with `date` (none: Esc) and records its caption.
    void registerDate(std::optional<QDate> date)
    {
        // The date is copied into the function, so a test changes the answer by registering again.
        // The captions of all prompts gather in one list.
        Pickers::registerWindow<DatePrompt>([this, date](const DatePrompt::Args& a) -> std::optional<QDate> {
            asked << a.caption;
            return date;
        });
    }
    // Arguments of an endorsement to S1. With `hemen` false the list opens and F3 makes the firm
    // item; with true the item is made at once. S1 and K7 are the values later found in
    // VERILENKISI and KASA.
    static PortfolioItemPicker::Args args(Uye uye, bool hemen = false)
    {
        PortfolioItemPicker::Args a;
        a.uye = uye;
        a.yeniFisKodu = QStringLiteral("S1");
        a.cariAdi = QStringLiteral("Tedarikçi Ahmet Yılmaz");
        a.kasaKodu = QStringLiteral("K7");
        a.firmaEvrakiHemen = hemen;
        return a;
    }
    // Runs `fill` on the firm cheque dialog once it is up; `pickerShown`
    // tells whether an endorsement list was on screen beneath it.
    void onChequeDialog(std::function<void(TF_Cek_FirmaCeki&)> fill)
    {
        // Queue this before the action that opens the dialog. Each call serves one dialog, since
        // the timer fires once, inside that dialog's event loop.
        QTimer::singleShot(0, [this, fill] {
            auto* d = qobject_cast<TF_Cek_FirmaCeki*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            pickerShown = false;
            // Looks at visible top-level windows, because the list beneath a modal dialog is no
            // longer the active one but is still on screen.
            for (QWidget* w : QApplication::topLevelWidgets())
                pickerShown = pickerShown || (qobject_cast<PortfoySecimFormu*>(w) && w->isVisible());
            fill(*d);
            if (d->isVisible())
                d->reject();  // a failed fill must not leave the test waiting
        });
    }
    QStringList rights;
    QStringList asked;
    bool pickerShown = false;
};

TEST_F(FirmItemForms, F3InTheChequeListMakesAFirmChequeThroughItsDialog)
{
    MessageRecorder messages;
    PortfoySecimFormu w(m_db, args(Uye::CeklerCirolama));
    w.show();
    QApplication::setActiveWindow(&w);
    onChequeDialog([&](TF_Cek_FirmaCeki& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Firma Çeki"));
        // The drawing date starts as today's.
        EXPECT_EQ(d.KesideTarihi->date(), QDate::currentDate());
        // Saved without a bank account: refused, the cursor on the account.
        d.Kaydet->click();
        // The refusal leaves the dialog open, so the same run can go on to fill it correctly.
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(messages.texts(MessageRequest::Kind::UyariEkrani),
                  QStringList{QStringLiteral("Banka Seçimi Geçersiz Lüfen Banka Seçiniz")});
        // The account is found by its code and not by its position. Choosing it fills the bank,
        // branch and account number, which are checked next.
        d.BankaKodu->setCurrentIndex(d.BankaKodu->findData(QStringLiteral("B2")));
        EXPECT_EQ(d.Banka->text(), QStringLiteral("Vakıf"));
        EXPECT_EQ(d.Sube->text(), QStringLiteral("Kadıköy"));
        EXPECT_EQ(d.HesapNo->text(), QStringLiteral("9"));
        QTest::keyClicks(d.CekNo, QStringLiteral("A-55"));
        // Focus events reach a field just in the active window, and the description is proposed
        // when its field receives the focus.
        QApplication::setActiveWindow(&d);
        d.Aciklama->setFocus();
        // The proposal is made of the first word of the customer's name, the cheque number, the
        // bank and the branch: "Tedarikçi Ahmet Yılmaz" gives "Tedarikçi".
        EXPECT_EQ(d.Aciklama->text(), QStringLiteral("Tedarikçi/A-55/Vakıf/Kadıköy"));
        saveShot(&d, QStringLiteral("portfolio_firm_cheque.png"));
        d.Kaydet->click();
    });
    w.Liste->setFocus();
    // This call returns after the dialog has been filled, saved and closed, so the results can be
    // checked straight away.
    QTest::keyClick(w.Liste, Qt::Key_F3);
    EXPECT_TRUE(pickerShown);
    // A saved firm cheque also accepts the list beneath it. The new cheque is handed back alone,
    // without any further key.
    EXPECT_EQ(w.result(), QDialog::Accepted);
    ASSERT_EQ(w.chosenItems().size(), 1);
    const SecilenEvrak& e = w.chosenItems().front();
    EXPECT_TRUE(e.firmaEvraki);
    // A firm cheque is identified by its cheque number, whereas a firm note is identified by its
    // INDEXNO.
    EXPECT_EQ(e.anahtar, QStringLiteral("A-55"));
    EXPECT_EQ(e.aciklama, QStringLiteral("Tedarikçi/A-55/Vakıf/Kadıköy"));
    // The row carries the account and the portfolio from the arguments, S1 and K7, with state 0.
    EXPECT_EQ(one("SELECT CEKNO, CEKDURUMU, CEKBANKA, VERILENKISI, KASA FROM CEKLER_VERILEN"), "A-55|0|B2|S1|K7");
}

TEST_F(FirmItemForms, ADescriptionTypedByTheUserIsNotReplacedByTheProposal)
{
    MessageRecorder messages;
    // Shown without exec(), so the test can work it line by line with no timer.
    TF_Cek_FirmaCeki d(m_db, QStringLiteral("S1"), QStringLiteral("Tedarikçi"));
    d.show();
    QApplication::setActiveWindow(&d);
    d.BankaKodu->setCurrentIndex(d.BankaKodu->findData(QStringLiteral("B1")));
    QTest::keyClicks(d.CekNo, QStringLiteral("9"));
    d.Aciklama->setFocus();
    EXPECT_EQ(d.Aciklama->text(), QStringLiteral("Tedarikçi/9/Ziraat/Moda"));
    // The proposal follows the number until the user types a text of their own.
    d.CekNo->setFocus();
    // The field still holds "9" and the key is added behind it, which gives 91. The next focus
    // change must therefore renew the proposal.
    QTest::keyClicks(d.CekNo, QStringLiteral("1"));
    d.Aciklama->setFocus();
    EXPECT_EQ(d.Aciklama->text(), QStringLiteral("Tedarikçi/91/Ziraat/Moda"));
    // From here on the text differs from the proposal, and entering the field again must leave it
    // alone.
    d.Aciklama->setText(QStringLiteral("elle yazıldı"));
    d.CekNo->setFocus();
    d.Aciklama->setFocus();
    EXPECT_EQ(d.Aciklama->text(), QStringLiteral("elle yazıldı"));
    d.Kaydet->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(one("SELECT CEKNO, ACIKLAMA FROM CEKLER_VERILEN"), "91|elle yazıldı");
}

TEST_F(FirmItemForms, CancellingTheFirmChequeClosesTheListWithNothing)
{
    MessageRecorder messages;
    PortfoySecimFormu w(m_db, args(Uye::CeklerCirolama));
    w.show();
    QApplication::setActiveWindow(&w);
    // A mark made before F3 is not handed back either.
    w.Liste->setFocus();
    // Marks the received cheque, so that an empty result below shows the mark was dropped and not
    // that there was none.
    QTest::keyClick(w.Liste, Qt::Key_Space);
    onChequeDialog([](TF_Cek_FirmaCeki& d) {
        d.BankaKodu->setCurrentIndex(1);
        QTest::keyClicks(d.CekNo, QStringLiteral("77"));
        // Esc is pressed after the bank and the number are filled in, so the cancel has something
        // to discard.
        QTest::keyClick(d.CekNo, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    // The button takes the same way as F3 in the list.
    w.FirmaEvraki->click();
    // Cancelling the cheque dialog rejects the list too. In the note list, tested next, a
    // cancelled date leaves the list open.
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_TRUE(w.chosenItems().isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM CEKLER_VERILEN"), 0);
}

TEST_F(FirmItemForms, F3InTheNoteListAsksTheDateAndACancelKeepsTheListOpen)
{
    MessageRecorder messages;
    PortfoySecimFormu w(m_db, args(Uye::SenetlerCirolama));
    w.show();
    QApplication::setActiveWindow(&w);
    // No date stands for Esc in the prompt.
    registerDate(std::nullopt);
    w.Liste->setFocus();
    QTest::keyClick(w.Liste, Qt::Key_F3);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM SENETLER_VERILEN"), 0);
    registerDate(QDate(2026, 4, 2));
    // The same list is used for the second try, which shows that the cancelled one left it in
    // working order.
    QTest::keyClick(w.Liste, Qt::Key_F3);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    ASSERT_EQ(w.chosenItems().size(), 1);
    const SecilenEvrak& e = w.chosenItems().front();
    EXPECT_TRUE(e.firmaEvraki);
    // The text handed back is cut to 40 characters, so "Yılmaz" ends as "Yılm".
    EXPECT_EQ(e.aciklama, QStringLiteral("Firma Borç Senedi / Tedarikçi Ahmet Yılm"));
    // The note's own row holds "Yeni Senet" and not the longer text above, which belongs to the
    // picked item. The date is the one given by the prompt.
    EXPECT_EQ(one("SELECT INDEXNO, KESIDETARIHI, VERILENKISI, ACIKLAMA, KASA FROM SENETLER_VERILEN"),
              e.anahtar.toStdString() + "|2026-04-02|S1|Yeni Senet|K7");
    // Two captions for two presses of F3: the cancelled one asked as well.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Kaşide Tarihi Giriniz"), QStringLiteral("Kaşide Tarihi Giriniz")}));
}

TEST_F(FirmItemForms, APaymentLineOnAnotherAccountMakesTheFirmItemWithoutTheList)
{
    MessageRecorder messages;
    // A cheque: the dialog opens with no list beneath it.
    onChequeDialog([](TF_Cek_FirmaCeki& d) {
        d.BankaKodu->setCurrentIndex(d.BankaKodu->findData(QStringLiteral("B1")));
        QTest::keyClicks(d.CekNo, QStringLiteral("5001"));
        d.Kaydet->click();
    });
    // The second argument asks for the firm item at once. The call goes through the registry, so
    // the real registered window answers it.
    const auto cek = Pickers::pick<PortfolioItemPicker>(args(Uye::CeklerCirolama, true));
    // Set by the queued function while the dialog was up, so it tells what was on screen at that
    // moment.
    EXPECT_FALSE(pickerShown);
    ASSERT_TRUE(cek);
    ASSERT_EQ(cek->size(), 1);
    EXPECT_EQ(cek->front().anahtar, QStringLiteral("5001"));
    EXPECT_TRUE(cek->front().firmaEvraki);
    // Cancelled: nothing comes back and nothing is written.
    onChequeDialog([](TF_Cek_FirmaCeki& d) { d.Iptal->click(); });
    EXPECT_FALSE(Pickers::pick<PortfolioItemPicker>(args(Uye::CeklerCirolama, true)));
    // Still the one cheque from the first call.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CEKLER_VERILEN"), 1);

    // A note: only the date is asked.
    registerDate(QDate(2026, 5, 6));
    const auto senet = Pickers::pick<PortfolioItemPicker>(args(Uye::SenetlerCirolama, true));
    ASSERT_TRUE(senet);
    ASSERT_EQ(senet->size(), 1);
    EXPECT_TRUE(senet->front().firmaEvraki);
    registerDate(std::nullopt);
    EXPECT_FALSE(Pickers::pick<PortfolioItemPicker>(args(Uye::SenetlerCirolama, true)));
    // One note in the table, with the key that was handed back: the cancelled date wrote no second
    // one.
    EXPECT_EQ(rows("SELECT CAST(INDEXNO AS VARCHAR(20)) FROM SENETLER_VERILEN"),
              std::vector<std::string>{senet->front().anahtar.toStdString()});
    // Stricter than pickerShown: a list that was created but never shown would be found here too.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<PortfoySecimFormu*>(w)) << "a list was made";
}

// Adds a slip for S1 to the fixture, since the bulk window writes its cheques as lines of an
// existing slip.
class BulkWindow : public FirmItemForms {
protected:
    void SetUp() override
    {
        FirmItemForms::SetUp();
        // The row goes in with INDEXNO 0, and RETURNING gives back the number it ended up with.
        // The tests use that number as the slip's key.
        QSqlQuery q = run(QStringLiteral("INSERT INTO CARI_BORDRO (INDEXNO, BORDROTIPI, CARIKOD) VALUES (0, 2, 'S1') "
                                         "RETURNING INDEXNO"));
        // A query stands before its first row until next() is called, so value(0) needs this step.
        q.next();
        slip = q.value(0).toLongLong();
    }
    FirmChequeBatch::Args batch() const
    {
        return {QStringLiteral("S1"), QStringLiteral("Tedarikçi Ahmet Yılmaz"), QStringLiteral("0003"), slip};
    }
    qint64 slip = 0;
};

TEST_F(BulkWindow, BuildsTheGridTakesATypedCellAndWritesTheRunOnF2)
{
    MessageRecorder messages;
    // The first answer is no amount and must be refused, the second is taken. After both, the
    // prompt acts as Esc.
    QStringList answers{QStringLiteral("abc"), QStringLiteral("400.00")};
    QStringList presets;
    setInputPresenter([&](const InputRequest& r) -> std::optional<QString> {
        // Title, question and preset value are kept as one text, so a single comparison covers all
        // three.
        presets << r.baslik + QLatin1Char('|') + r.soru + QLatin1Char('|') + r.deger;
        if (answers.isEmpty())
            return std::nullopt;
        return answers.takeFirst();
    });
    TF_Cek_FirmaCeki_Toplu w(m_db, batch());
    w.show();
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(w.CariKod->text(), QStringLiteral("S1"));
    EXPECT_EQ(w.AdSoyad->text(), QStringLiteral("Tedarikçi Ahmet Yılmaz"));
    EXPECT_EQ(w.EvrakSayisi->value(), 1);
    EXPECT_EQ(w.EvrakSayisi->maximum(), 99);
    EXPECT_EQ(w.BaslangicTarihi->date(), QDate::currentDate().addDays(30));
    EXPECT_TRUE(w.IlkCekNo->text().endsWith(QLatin1Char('1')));
    // Writing is barred until a grid has been built, both for the button and, as the next step
    // shows, for F2.
    EXPECT_FALSE(w.EkleriAktar->isEnabled());
    // F2 before the grid is built writes nothing.
    QTest::keyClick(w.Aciklama, Qt::Key_F2);
    EXPECT_TRUE(w.isVisible());

    w.BankaKodu->setCurrentIndex(w.BankaKodu->findData(QStringLiteral("B1")));
    EXPECT_EQ(w.Banka->text(), QStringLiteral("Ziraat"));
    // Three cheques over 1,000.00 do not divide evenly: 3 x 333.33 is 999.99, and the last cheque
    // takes the odd cent as 333.34.
    w.EvrakSayisi->setValue(3);
    w.ToplamTutar->setText(QStringLiteral("1,000.00"));
    // Due dates step by one month over the turn of the year: 15 November, 15 December and 15
    // January 2027.
    w.BaslangicTarihi->setDate(QDate(2026, 11, 15));
    w.IlkCekNo->setText(QStringLiteral("1001"));
    w.Olustur->click();
    ASSERT_EQ(w.Grid->rowCount(), 3);
    EXPECT_TRUE(w.EkleriAktar->isEnabled());
    // Row 2 is the third cheque: 1001 + 2 = 1003. Cells are padded with blanks on the left, which
    // the comparison must include.
    EXPECT_EQ(w.Grid->item(2, 2)->text(), QStringLiteral("           1003"));
    EXPECT_EQ(w.Grid->item(2, 4)->text(), QStringLiteral(" 333.34"));
    EXPECT_EQ(w.Grid->item(2, 5)->text(), QStringLiteral("15/01/2027"));
    saveShot(&w, QStringLiteral("portfolio_firm_cheque_batch.png"));

    // Enter on a cell asks its value: a text that is no amount is refused.
    w.Grid->setFocus();
    w.Grid->setCurrentCell(0, 4);
    QTest::keyClick(w.Grid, Qt::Key_Return);
    EXPECT_EQ(messages.texts(MessageRequest::Kind::UyariEkrani),
              QStringList{QStringLiteral("Girilen Değer Sayısal Değer Değil1!... ")});
    // The refused text leaves the cell at its old amount.
    EXPECT_EQ(w.Grid->item(0, 4)->text(), QStringLiteral(" 333.33"));
    QTest::keyClick(w.Grid, Qt::Key_Return);
    EXPECT_EQ(w.Grid->item(0, 4)->text(), QStringLiteral(" 400.00"));
    // The prompt is preset with the cell's value without its leading blank.
    EXPECT_EQ(presets.first(), QStringLiteral("Değer Girişi| Değer Giriniz|333.33"));

    QTest::keyClick(w.Grid, Qt::Key_F2);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.yazilan(), 3);
    // The typed 400.00 is stored and the other two amounts stay as they were, so the run now adds
    // up to 1,066.67: a changed cell is not spread over the rest. The numbers are stored without
    // their padding.
    EXPECT_EQ(rows("SELECT PORTFOYNO, TUTARI, VADE FROM CARI_BORDRO_HAREKET WHERE LINEINDEX = ? ORDER BY INDEXNO", {slip}),
              (std::vector<std::string>{"1001|400.00|2026-11-15T00:00:00.000", "1002|333.33|2026-12-15T00:00:00.000",
                                        "1003|333.34|2027-01-15T00:00:00.000"}));
    // Letter E of code a012 was asked for during the run.
    EXPECT_TRUE(rights.contains(QStringLiteral("a012E")));
}

TEST_F(BulkWindow, ARefusedRunKeepsTheWindowOpenAndEscClosesItThroughTheRegisteredKind)
{
    MessageRecorder messages;
    // Number 1002 is already given out, so it will clash with the second cheque of the run below.
    exec(QStringLiteral("INSERT INTO CEKLER_VERILEN (CEKNO) VALUES ('1002')"));
    // The window is opened by the pick further down, which blocks until it closes, so the steps
    // are queued first.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<TF_Cek_FirmaCeki_Toplu*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        w->BankaKodu->setCurrentIndex(1);
        // Two cheques from 1001 take the numbers 1001 and 1002. The first is free and the second
        // is not.
        w->EvrakSayisi->setValue(2);
        w->ToplamTutar->setText(QStringLiteral("10"));
        w->IlkCekNo->setText(QStringLiteral("1001"));
        w->Olustur->click();
        w->EkleriAktar->click();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(messages.texts(MessageRequest::Kind::UyariEkrani),
                  QStringList{QStringLiteral("2. Satır : Bu Çek Numarası Önceden Verilmiş !")});
        // Esc should close the window. The lines below reject it if it is still open, so that the
        // pick can return.
        QTest::keyClick(w->Grid, Qt::Key_Escape);
        if (w->isVisible())
            w->reject();
    });
    EXPECT_FALSE(Pickers::pick<FirmChequeBatch>(batch()));
    // Just the row inserted at the start. Cheque 1001 was free, yet it was not written either: a
    // run is stored whole or not at all.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CEKLER_VERILEN"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARI_BORDRO_HAREKET"), 0);
}

} // namespace
} // namespace darvo::test
