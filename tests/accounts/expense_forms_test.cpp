// The expense and service/income windows over a real firm database, driven
// like a user drives them: the open requests, the keys, the line picker.
// Pickers are stand-ins registered here; the real search windows belong to
// their own forms.

#include "AccountsFirm.h"
#include "support/KeyboardUser.h"
#include "support/Shots.h"
#include "support/MessageRecorder.h"

#include "accounts/AccountPicks.h"
#include "accounts/forms/TF_Genel_Gider.h"
#include "accounts/forms/TF_Genel_Giderler_Tanim.h"
#include "accounts/forms/TF_SHG_Fisi.h"
#include "accounts/forms/TF_Servis_Hizmet_Gelir.h"
#include "db/Connection.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "ui/TDBLabel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

namespace darvo::test {
namespace {

class ExpenseFormsTest : public AccountsFirm {
protected:
    void SetUp() override
    {
        AccountsFirm::SetUp();
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        Connection::open(Connection::mainName(), p);
        Session::instance().reset();
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, ISADRES1, HANGIADRES, VERGIDAIRESI, VERGINUMARASI) "
                            "VALUES ('120.01.001', 'Çağdaş Kırtasiye Ltd. Şti.', 'Atatürk Cad. No: 12', 1, 'Kadıköy', '1234567890')"));
        exec(QStringLiteral("INSERT INTO SORUMLULUK_MERKEZI (INDEXNO, ACIKLAMA, AKTIF) VALUES (1, 'Merkez Şube', 1)"));
        int n = 0;
        for (const char* ad : {"Kira Gideri", "Elektrik Faturası", "Kırtasiye"}) {
            ++n;
            for (const char* t : {"GIDER_BASLIK (GIDERKODU, GIDERAD)", "GELIR_BASLIK (GELIRKODU, GELIRAD)"})
                exec(QStringLiteral("INSERT INTO %1 VALUES (?, ?)").arg(QLatin1String(t)),
                     {QStringLiteral("G%1").arg(n, 3, 10, QLatin1Char('0')), QString::fromUtf8(ad)});
        }
        m_secilecek = QStringLiteral("G001");
        auto kalem = [this](const NoPickerArgs&) { return std::optional<ItemChoice>(ItemChoice{m_secilecek, {}}); };
        Pickers::registerWindow<ExpenseItemPicker>(kalem);
        Pickers::registerWindow<IncomeItemPicker>(kalem);
        Pickers::registerWindow<AccountPicker>([](const NoPickerArgs&) {
            return std::optional<AccountChoice>(AccountChoice{QStringLiteral("120.01.001"), {}});
        });
    }
    void TearDown() override
    {
        Pickers::registerWindow<ExpenseItemPicker>({});
        Pickers::registerWindow<IncomeItemPicker>({});
        Pickers::registerWindow<AccountPicker>({});
        Connection::close(Connection::mainName());
        AccountsFirm::TearDown();
    }

    static void shot(QWidget* w, const QString& name) { saveShot(w, name); }

    // Enters a line through the grid as a user does: focus in the grid
    // starts a line, the picker names its card, the amount is typed.
    static void satirGir(GiderGelirFisFormu& f, const char* tutar, bool ilk)
    {
        if (ilk) {
            f.izgara()->setFocus();
            QApplication::processEvents();
        } else {
            f.belge().lines().append();
        }
        f.belge().lines().setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Mart ayı"));
        f.belge().lines().setValue(QStringLiteral("TUTARI"), *Decimal::parse(tutar));
        f.belge().lines().post();
    }

    // Keys as a user types them: each goes to the control that has the
    // focus at that moment (a cell's editor once typing opened one).
    static void tus(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { keyToFocusedControl(key, mods); }
    static void yaz(const QString& text)
    {
        for (const QChar c : text) {
            QApplication::processEvents();
            QWidget* w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr) << "no control has the focus";
            QTest::keyClick(w, c.toLatin1());
        }
        QApplication::processEvents();
    }
    static QString sutun(GiderGelirFisFormu& f)
    {
        const QModelIndex i = f.izgara()->currentIndex();
        return i.isValid() ? f.izgara()->model()->headerData(i.column(), Qt::Horizontal).toString() : QString();
    }
    // From the account code of a new slip, Enter by Enter into the grid.
    static void baslikGec(GiderGelirFisFormu& f)
    {
        for (int i = 0; i < 12 && !f.izgara()->isAncestorOf(QApplication::focusWidget())
                        && QApplication::focusWidget() != f.izgara();
             ++i)
            tus(Qt::Key_Return);
    }

    // The window shown and activated for a new slip, as the menu opens it.
    static void yeniFisAc(GiderGelirFisFormu& form)
    {
        form.resize(1000, 560);
        form.show();
        QApplication::setActiveWindow(&form);
        form.activate(OpenRequest{.newRecord = true});
    }

    QString m_secilecek;
};

TEST_F(ExpenseFormsTest, ExpenseSlipFromTheMenuToTheFinder)
{
    MessageRecorder messages;
    TF_Genel_Gider form;
    form.resize(1000, 560);
    form.show();
    form.activate(OpenRequest{.newRecord = true});
    ASSERT_EQ(form.belge().header().state(), Dataset::State::Insert);

    // Enter in the account code opens the account picker.
    QApplication::setActiveWindow(&form);
    auto* cari = form.findChild<QLineEdit*>(QStringLiteral("cariKodu"));
    ASSERT_NE(cari, nullptr);
    cari->setFocus();
    QTest::keyClick(cari, Qt::Key_Return);
    EXPECT_EQ(form.belge().header().text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.001"));
    form.belge().header().setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Mart giderleri"));
    form.belge().proposeNumber();

    satirGir(form, "4500", true);
    m_secilecek = QStringLiteral("G003");
    satirGir(form, "812.40", false);
    satirGir(form, "96.15", false);
    EXPECT_EQ(form.nav()->DataSourceCaption(), QStringLiteral("Bordro Hareket"));
    EXPECT_EQ(form.belge().header().text(QStringLiteral("BORDRONO")), QStringLiteral("GF1"));
    EXPECT_EQ(form.belge().header().decimal(QStringLiteral("TOPLAMTUTAR")), *Decimal::parse("5408.55"));
    EXPECT_EQ(one(QStringLiteral("SELECT LIST(GIDERKODU, ',') FROM GIDER_BORDRO_HAREKET")), "G001,G003,G003");
    QApplication::processEvents();
    shot(&form, QStringLiteral("genel_gider_fisi.png"));

    // F2 leaves the slip and starts the next one.
    QWidget* odak = QApplication::focusWidget();
    ASSERT_NE(odak, nullptr);
    QTest::keyClick(odak, Qt::Key_F2);
    EXPECT_EQ(form.belge().header().state(), Dataset::State::Insert);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM GIDER_BORDRO")), "1");

    TF_Genel_Gider_L finder(&form);
    finder.show();
    EXPECT_EQ(finder.liste().recordCount(), 1);
    QApplication::processEvents();
    shot(&finder, QStringLiteral("genel_gider_fisi_liste.png"));
    EXPECT_TRUE(messages.shown.isEmpty());
}

// Both slips: closing a slip with lines asks first; a slip left without
// lines does not outlive F2.
TEST_F(ExpenseFormsTest, ClosingAsksForASlipWithLinesAndDropsAnEmptyOne)
{
    MessageRecorder messages;
    bool cevap = false;
    int soruldu = 0;
    Pickers::registerWindow<LeaveQuestion>([&](const NoPickerArgs&) {
        ++soruldu;
        return std::optional<bool>(cevap);
    });
    struct Twin {
        std::function<GiderGelirFisFormu*()> yap;
        const char* tablo;
    };
    for (const Twin& t : {Twin{[] { return new TF_Genel_Gider; }, "GIDER_BORDRO"},
                          Twin{[] { return new TF_SHG_Fisi; }, "GELIR_BORDRO"}}) {
        const QString tablo = QString::fromLatin1(t.tablo);
        std::unique_ptr<GiderGelirFisFormu> form(t.yap());
        form->show();
        form->activate(OpenRequest{.newRecord = true});
        form->belge().header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("120.01.001"));
        form->belge().proposeNumber();
        form->belge().header().post();
        // F2 on a slip without lines: it goes, a new one starts.
        form->izgara()->setFocus();
        form->belge().lines().cancel();
        QTest::keyClick(form->izgara(), Qt::Key_F2);
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tablo)), "0") << t.tablo;
        EXPECT_EQ(form->belge().header().state(), Dataset::State::Insert);

        form->belge().header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("120.01.001"));
        form->belge().proposeNumber();
        satirGir(*form, "10", true);
        form->resize(1000, 560);
        QApplication::processEvents();
        shot(form.get(), tablo.toLower() + QStringLiteral(".png"));
        soruldu = 0;
        cevap = false;
        EXPECT_FALSE(form->close()) << "the user said no";
        EXPECT_EQ(soruldu, 1);
        cevap = true;
        EXPECT_TRUE(form->close());
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*), SUM(TOPLAMTUTAR) FROM %1").arg(tablo)), "1|10.00") << t.tablo;
    }
    Pickers::registerWindow<LeaveQuestion>({});
    EXPECT_TRUE(messages.shown.isEmpty());
}

// A user enters a whole slip without the mouse: the account by its picker,
// Enter through the header into the grid, the description and the amount
// typed into their cells, the currency chosen from its list, Enter past the
// last column into the next line, F2 to finish.
TEST_F(ExpenseFormsTest, AnExpenseSlipIsTypedWithTheKeyboardAlone)
{
    MessageRecorder messages;
    exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
    TF_Genel_Gider form;
    form.resize(1000, 560);
    form.show();
    QApplication::setActiveWindow(&form);
    form.activate(OpenRequest{.newRecord = true});
    Document& b = form.belge();
    Dataset& satirlar = b.lines();
    ASSERT_EQ(QApplication::focusWidget(), form.cariKodu()) << "a new slip starts at the account";

    tus(Qt::Key_Return); // the account picker
    EXPECT_EQ(b.header().text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.001"));
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("cariAdi"))->text().isEmpty(), false)
        << "the account's name is read by its code";
    baslikGec(form);
    ASSERT_EQ(QApplication::focusWidget(), form.izgara()) << "Enter walks the header into the lines";
    EXPECT_EQ(b.header().state(), Dataset::State::Browse) << "entering the lines saved the header";
    EXPECT_EQ(b.header().text(QStringLiteral("BORDRONO")), QStringLiteral("GF1"));
    ASSERT_EQ(satirlar.state(), Dataset::State::Insert);
    EXPECT_EQ(form.nav()->DataSource(), &satirlar) << "the bar shows the line being entered";
    EXPECT_EQ(form.nav()->DataSourceCaption(), QStringLiteral("Bordro Hareket"));
    EXPECT_EQ(sutun(form), QStringLiteral("Açıklama")) << "the picker named the card";

    yaz(QStringLiteral("Mart kira"));
    tus(Qt::Key_Return);
    EXPECT_EQ(satirlar.text(QStringLiteral("ACIKLAMA")), QStringLiteral("Mart kira"));
    EXPECT_EQ(sutun(form), QStringLiteral("Tutar"));
    yaz(QStringLiteral("4500"));
    EXPECT_EQ(satirlar.decimal(QStringLiteral("TUTARI")), *Decimal::parse("4500")) << "typed into the amount cell";
    EXPECT_EQ(form.nav()->DataSource(), &satirlar);
    tus(Qt::Key_Tab);
    EXPECT_EQ(sutun(form), QStringLiteral("P.Birimi")) << "an amount lets the cursor on";
    // The currency cell offers the currencies; Down picks the next one.
    auto* liste = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(liste, nullptr) << "the currency cell is a list";
    EXPECT_EQ(liste->count(), 2);
    tus(Qt::Key_Down);
    tus(Qt::Key_Return);
    EXPECT_EQ(satirlar.value(QStringLiteral("PARABIRIMI")).toInt(), 1) << "USD, never -1";
    EXPECT_EQ(sutun(form), QStringLiteral("Para Kuru"));
    yaz(QStringLiteral("32.5"));
    EXPECT_EQ(satirlar.decimal(QStringLiteral("PARAKUR")), *Decimal::parse("32.5"));
    m_secilecek = QStringLiteral("G002");
    tus(Qt::Key_Return); // past the last column: the line is saved, the next one starts
    EXPECT_EQ(one(QStringLiteral("SELECT GIDERKODU || '/' || PARAKUR FROM GIDER_BORDRO_HAREKET")), "G001/32.50000000");
    ASSERT_EQ(satirlar.state(), Dataset::State::Insert);
    EXPECT_EQ(satirlar.text(QStringLiteral("GIDERKODU")), QStringLiteral("G002"));
    EXPECT_EQ(sutun(form), QStringLiteral("Açıklama"));
    yaz(QStringLiteral("Elektrik"));
    tus(Qt::Key_Return);
    yaz(QStringLiteral("812.4"));
    tus(Qt::Key_Tab);
    QApplication::processEvents();
    tus(Qt::Key_F2); // saves the slip and starts the next
    EXPECT_EQ(one(QStringLiteral("SELECT LIST(ACIKLAMA || '=' || TUTARI || '/' || COALESCE(PARABIRIMI, 0), ';') "
                                 "FROM GIDER_BORDRO_HAREKET")),
              "Mart kira=4500.00/1;Elektrik=812.40/0");
    EXPECT_EQ(one(QStringLiteral("SELECT BORDRONO || '=' || TOPLAMTUTAR FROM GIDER_BORDRO")), "GF1=5312.40");
    EXPECT_EQ(b.header().state(), Dataset::State::Insert) << "F2 started the next slip";
    EXPECT_EQ(QApplication::focusWidget(), form.cariKodu());
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'\n').toStdString();
    EXPECT_EQ(one(QStringLiteral("SELECT COALESCE(S_MERKEZI, -1) FROM GIDER_BORDRO")), "-1")
        << "Enter on the centre's empty entry leaves it empty";
}

// The account of an expense or income slip is taken by its name too: typing
// offers the names holding the text the Turkish way ("kırtasiye" finds
// "KIRTASİYE", "kirtasiye" does not), and the name chosen is the account.
TEST_F(ExpenseFormsTest, TheAccountIsTakenByItsName)
{
    exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('120.01.002', 'Işık Ticaret')"));
    TF_Genel_Gider gider;
    TF_SHG_Fisi gelir;
    for (GiderGelirFisFormu* form : {static_cast<GiderGelirFisFormu*>(&gider), static_cast<GiderGelirFisFormu*>(&gelir)}) {
        SCOPED_TRACE(form->windowTitle().toStdString());
        yeniFisAc(*form);
        Dataset& h = form->belge().header();
        ASSERT_EQ(h.state(), Dataset::State::Insert);
        auto* ad = form->findChild<QLineEdit*>(QStringLiteral("cariAdi"));
        ASSERT_NE(ad, nullptr);
        EXPECT_FALSE(ad->isReadOnly());
        QCompleter* oneri = ad->completer();
        ASSERT_NE(oneri, nullptr);
        auto yaz_ = [&](const QString& metin) {
            ad->setFocus();
            ad->clear();
            QKeyEvent tus_(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, metin);
            QApplication::sendEvent(ad, &tus_);
            QApplication::processEvents();
        };
        yaz_(QStringLiteral("kirtasiye"));
        EXPECT_EQ(oneri->completionModel()->rowCount(), 0);
        yaz_(QStringLiteral("kırtasiye"));
        ASSERT_EQ(oneri->completionModel()->rowCount(), 1);
        emit oneri->activated(oneri->completionModel()->index(0, 0));
        QApplication::processEvents();
        EXPECT_EQ(h.text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.001"));
        EXPECT_EQ(ad->text(), QStringLiteral("Çağdaş Kırtasiye Ltd. Şti."));
        form->hide();
    }
}

// Leaving the series of a new expense or income slip empty puts the cursor
// back into it; a saved slip's series is not watched.
TEST_F(ExpenseFormsTest, TheSeriesOfANewSlipIsNotLeftEmpty)
{
    MessageRecorder messages;
    TF_Genel_Gider gider;
    TF_SHG_Fisi gelir;
    for (GiderGelirFisFormu* form : {static_cast<GiderGelirFisFormu*>(&gider), static_cast<GiderGelirFisFormu*>(&gelir)}) {
        SCOPED_TRACE(form->windowTitle().toStdString());
        yeniFisAc(*form);
        ASSERT_EQ(form->belge().header().state(), Dataset::State::Insert);
        auto* seri = qobject_cast<QLineEdit*>(form->headerFields().controlOf(QStringLiteral("BORNOSOL")));
        ASSERT_NE(seri, nullptr);
        seri->setFocus();
        tus(Qt::Key_A, Qt::ControlModifier);
        tus(Qt::Key_Backspace);
        ASSERT_TRUE(seri->text().isEmpty());
        tus(Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), seri);
        EXPECT_EQ(messages.shown.size(), 1) << "the user is told why the cursor stays";
        messages.shown.clear();
        yaz(QStringLiteral("GX"));
        tus(Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), seri) << "a series lets the cursor on";
        form->hide();
    }
}

// A new slip needs its account: saved without one it is refused in the
// words of a missing account code, the cursor in the code and nothing
// written; a code no account has is refused in the database's own words.
TEST_F(ExpenseFormsTest, ASlipWithoutItsAccountIsRefusedInItsOwnWords)
{
    MessageRecorder messages;
    TF_Genel_Gider form;
    yeniFisAc(form);
    Document& d = form.belge();
    ASSERT_EQ(d.header().state(), Dataset::State::Insert);
    ASSERT_EQ(QApplication::focusWidget(), form.cariKodu());
    // Past the empty code (Enter there is the picker's) through the header
    // towards the lines, which saves it.
    form.headerFields().controlOf(QStringLiteral("BORNOSOL"))->setFocus();
    for (int i = 0; i < 12 && messages.shown.isEmpty(); ++i)
        tus(Qt::Key_Return);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].mesaj, QStringLiteral("Cari Kod Girilmesi Gerekli !"));
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'\n').toStdString();
    QWidget* odak = QApplication::focusWidget();
    EXPECT_EQ(odak, form.cariKodu()) << (odak ? odak->objectName().toStdString() : "none");
    EXPECT_EQ(d.header().state(), Dataset::State::Insert);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM GIDER_BORDRO")), "0");

    // A code typed that names no account.
    messages.shown.clear();
    form.cariKodu()->setFocus();
    yaz(QStringLiteral("999"));
    form.izgara()->setFocus();
    QApplication::processEvents();
    QStringList said = messages.errors;
    for (const MessageRequest& m : messages.shown)
        said << m.mesaj;
    ASSERT_EQ(said.size(), 1) << said.join(u'\n').toStdString();
    EXPECT_EQ(said[0], QStringLiteral("Cari Kart Bulunamadı !"));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM GIDER_BORDRO")), "0");
    form.hide();
}

// The number of a new slip emptied and left: the cursor stays in it, empty,
// for the number the user types; entering it again proposes one.
TEST_F(ExpenseFormsTest, TheNumberOfANewSlipIsNotLeftEmpty)
{
    TF_Genel_Gider form;
    yeniFisAc(form);
    auto* numara = qobject_cast<QLineEdit*>(form.headerFields().controlOf(QStringLiteral("BORNOSAG")));
    ASSERT_NE(numara, nullptr);
    numara->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(numara->text(), QStringLiteral("1")) << "entering the number proposes it";
    tus(Qt::Key_A, Qt::ControlModifier);
    tus(Qt::Key_Backspace);
    ASSERT_TRUE(numara->text().isEmpty());
    tus(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), numara);
    EXPECT_EQ(numara->text(), QString()) << "the number was proposed over the emptied one";
    yaz(QStringLiteral("7"));
    tus(Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), numara) << "a number lets the cursor on";
    EXPECT_EQ(form.belge().header().text(QStringLiteral("BORNOSAG")), QStringLiteral("7"));
    // Coming back to it by Tab or a click, an empty number is proposed.
    numara->clear();
    form.belge().header().setValue(QStringLiteral("BORNOSAG"), QVariant());
    numara->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(numara->text(), QStringLiteral("1"));
    form.hide();
}

// The expense slip's centre list drops down when the user enters it; the
// service/income slip's does not.
TEST_F(ExpenseFormsTest, TheExpenseSlipsCentreListDropsDownWhenEntered)
{
    MessageRecorder messages;
    TF_Genel_Gider gider;
    TF_SHG_Fisi gelir;
    const struct {
        GiderGelirFisFormu* form;
        bool acilir;
    } durumlar[] = {{&gider, true}, {&gelir, false}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.acilir);
        GiderGelirFisFormu& f = *d.form;
        f.resize(1000, 560);
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        f.activate(OpenRequest{.newRecord = true});
        auto* merkez = qobject_cast<QComboBox*>(f.headerFields().controlOf(QStringLiteral("S_MERKEZI")));
        ASSERT_NE(merkez, nullptr);
        f.cariKodu()->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        merkez->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(merkez->view()->isVisible(), d.acilir);
        merkez->hidePopup();
        f.hide();
    }
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'\n').toStdString();
}

// F2 pressed while a line is open and a click on the bar's "F2 Onayla" do
// one thing: keep the line, finish the slip, start the next.
TEST_F(ExpenseFormsTest, TheF2KeyAndTheBarsF2ButtonDoTheSame)
{
    MessageRecorder messages;
    struct Way {
        const char* name;
        std::function<void(GiderGelirFisFormu&)> press;
    };
    const Way ways[] = {
        {"key", [](GiderGelirFisFormu&) { tus(Qt::Key_F2); }},
        {"button", [](GiderGelirFisFormu& f) { f.nav()->press(TDBLabel::Onceki); }},
    };
    int slips = 0;
    for (const Way& way : ways) {
        TF_Genel_Gider form;
        form.resize(1000, 560);
        form.show();
        QApplication::setActiveWindow(&form);
        form.activate(OpenRequest{.newRecord = true});
        tus(Qt::Key_Return);
        baslikGec(form);
        ASSERT_EQ(form.belge().lines().state(), Dataset::State::Insert) << way.name;
        tus(Qt::Key_Return);
        yaz(QStringLiteral("75"));
        ASSERT_EQ(form.nav()->DataSource(), &form.belge().lines()) << way.name;
        way.press(form);
        ++slips;
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM GIDER_BORDRO")), std::to_string(slips)) << way.name;
        EXPECT_EQ(one(QStringLiteral("SELECT SUM(TOPLAMTUTAR) FROM GIDER_BORDRO")), std::to_string(75 * slips) + ".00")
            << way.name;
        EXPECT_EQ(form.belge().header().state(), Dataset::State::Insert) << way.name << ": a new slip";
        EXPECT_FALSE(form.belge().lines().isEditing()) << way.name;
        EXPECT_EQ(QApplication::focusWidget(), form.cariKodu()) << way.name;
    }
    EXPECT_TRUE(messages.shown.isEmpty());
}

// A picker closed without a choice leaves the slip as it was: no account is
// set and the cursor stays in the account code; a line keeps no card code.
TEST_F(ExpenseFormsTest, APickerClosedWithoutAChoiceChangesNothing)
{
    MessageRecorder messages;
    Pickers::registerWindow<AccountPicker>([](const NoPickerArgs&) { return std::optional<AccountChoice>(); });
    TF_Genel_Gider form;
    form.resize(1000, 560);
    form.show();
    QApplication::setActiveWindow(&form);
    form.activate(OpenRequest{.newRecord = true});
    Document& b = form.belge();
    ASSERT_EQ(QApplication::focusWidget(), form.cariKodu());

    tus(Qt::Key_Return);
    EXPECT_TRUE(b.header().text(QStringLiteral("CARIKOD")).isEmpty()) << "a cancelled account picker sets no account";
    EXPECT_EQ(QApplication::focusWidget(), form.cariKodu()) << "and the cursor stays in the account code";

    Pickers::registerWindow<AccountPicker>([](const NoPickerArgs&) {
        return std::optional<AccountChoice>(AccountChoice{QStringLiteral("120.01.001"), {}});
    });
    Pickers::registerWindow<ExpenseItemPicker>([](const NoPickerArgs&) { return std::optional<ItemChoice>(); });
    tus(Qt::Key_Return);
    EXPECT_EQ(b.header().text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.001"));
    baslikGec(form);
    ASSERT_EQ(b.lines().state(), Dataset::State::Insert);
    EXPECT_TRUE(b.lines().text(ggTanim(GGTur::Gider).kodAlani).isEmpty()) << "a cancelled item picker sets no card";
    b.lines().cancel();
    EXPECT_TRUE(messages.shown.isEmpty());
}

// Typing into the header of a saved slip changes nothing; the bar's edit
// command opens it, and then typing writes.
TEST_F(ExpenseFormsTest, ASavedSlipChangesOnlyAfterTheBarsEditCommand)
{
    MessageRecorder messages;
    TF_SHG_Fisi form;
    form.resize(1000, 560);
    form.show();
    QApplication::setActiveWindow(&form);
    form.activate(OpenRequest{.newRecord = true});
    Document& b = form.belge();
    b.header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("120.01.001"));
    b.proposeNumber();
    satirGir(form, "20", true);
    auto* fisNotu = form.findChild<QLineEdit*>(QStringLiteral("fisNotu"));
    ASSERT_NE(fisNotu, nullptr);
    fisNotu->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(form.nav()->DataSource(), &b.header()) << "out of the grid the bar works on the header";
    ASSERT_EQ(b.header().state(), Dataset::State::Browse);

    yaz(QStringLiteral("sonradan"));
    EXPECT_EQ(b.header().state(), Dataset::State::Browse) << "typing does not open a saved slip";
    EXPECT_TRUE(b.header().text(QStringLiteral("ACIKLAMA")).isEmpty());
    EXPECT_TRUE(fisNotu->text().isEmpty());
    auto* numara = form.findChild<QLineEdit*>(QStringLiteral("numara"));
    ASSERT_NE(numara, nullptr);
    EXPECT_TRUE(numara->isReadOnly());

    form.nav()->press(TDBLabel::Duzelt);
    ASSERT_EQ(b.header().state(), Dataset::State::Edit);
    EXPECT_TRUE(numara->isReadOnly()) << "a saved slip keeps its number";
    fisNotu->setFocus();
    yaz(QStringLiteral("sonradan"));
    EXPECT_EQ(b.header().text(QStringLiteral("ACIKLAMA")), QStringLiteral("sonradan"));
    form.nav()->press(TDBLabel::Onceki); // "F2 Onayla": F2 keeps the edit and starts a new slip
    EXPECT_EQ(one(QStringLiteral("SELECT ACIKLAMA FROM GELIR_BORDRO")), "sonradan");
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(ExpenseFormsTest, AnUnknownSlipToOpenIsToldAndTheFormCloses)
{
    MessageRecorder messages;
    TF_SHG_Fisi form;
    form.show();
    form.activate(OpenRequest{.key = QStringLiteral("SF99")});
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].mesaj, QStringLiteral("Kayıt Bulunamadı !\rF5 Yapın"));
    EXPECT_EQ(messages.shown[0].baslik, QStringLiteral("Hata"));
}

TEST_F(ExpenseFormsTest, CardWindowsListAndOpenANewCard)
{
    TF_Servis_Hizmet_Gelir form;
    form.resize(1000, 520);
    form.show();
    EXPECT_EQ(form.sayfalar()->currentIndex(), 1) << "opens on the list";
    EXPECT_EQ(form.kart().kart().recordCount(), 3);
    QApplication::processEvents();
    shot(&form, QStringLiteral("servis_hizmet_gelir_liste.png"));

    TF_Genel_Giderler_Tanim gider;
    gider.resize(1100, 520);
    gider.show();
    gider.sayfalar()->setCurrentIndex(0);
    QApplication::processEvents();
    shot(&gider, QStringLiteral("genel_gider_karti.png"));
}

} // namespace
} // namespace darvo::test
