// The bill window driven by its keys on a real firm: a new bill shows the
// number the database gave, items come from the menu grid and the picker,
// F5/F6/F7 take valid values and refuse the others, F3/F4 ask before they
// delete, F9 sends the stored bill's text, F10 and a drill-down show a bill
// by number, and a refused right leaves nothing written. A picture of a bill
// at 1366x768.

#include "support/FirmTest.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "core/Pickers.h"
#include "core/Rights.h"
#include "core/Settings.h"
#include "db/Connection.h"
#include "report/TextPrint.h"
#include "restaurant/Adisyon.h"
#include "restaurant/AdisyonFisi.h"
#include "restaurant/AdisyonMetni.h"
#include "restaurant/forms/Register.h"
#include "restaurant/forms/TF_Adisyon_Fis.h"
#include "restaurant/forms/TF_Adisyon_Fis_Liste.h"
#include "restaurant/forms/TF_Adisyon_Secim.h"
#include "ui/HesapMakinesi.h"
#include "ui/InputQuery.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QSet>

#include <memory>

namespace darvo::test {
namespace {

using namespace restaurant;

// Typed text, Turkish letters included, one key press per character.
void typeText(QWidget* w, const QString& text)
{
    // Sends key presses to the real bill window and compares the stored rows, and in places the
    // window's boxes, with what is expected. The picker, the calculator, the input box and the
    // rights check are replaced in SetUp by functions that answer from fixture members and log
    // their calls in others. A test therefore sets the answer first (picked, calculator, typed,
    // refused), then presses the key, then reads the database and the recorded messages. The
    // window works on the main connection, which SetUp opens on the firm's database file.
    for (const QChar c : text) {
        // The character travels as the event's text, which is what a line edit inserts, so no key
        // code has to exist for letters such as ç. The event goes straight to the widget, whether
        // or not it has the focus.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

class BillFormTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        Connection::open(Connection::mainName(), p);
        // A request is logged as code plus letter, for example "a091E". The refusal looks at the
        // letter alone, so putting E in refused blocks it for whatever code is asked.
        setRightsCheck([this](const QString& code, QChar letter) {
            asked << code + letter;
            return !refused.contains(letter);
        });
        // Stands in for the picker window. An empty picked means it was closed without a choice.
        Pickers::registerWindow<AdisyonUrunSecimi>([this](const NoPickerArgs&) -> std::optional<QString> {
            ++pickerOpened;
            return picked;
        });
        setHesapMakinesiPresenter([this](const QString&, const Decimal& deger) {
            presets << deger;
            return calculator.value_or(deger); // nullopt: cancelled, the preset comes back
        });
        // Logs the title and the question joined by a slash; an empty typed means the box was
        // cancelled.
        setInputPresenter([this](const InputRequest& r) {
            prompts << r.baslik + QLatin1Char('/') + r.soru;
            return typed;
        });
        // CAY and KOFTE differ in price and in starting quantity (2 and 1), so a stored line shows
        // which item's values it took.
        exec(QStringLiteral("INSERT INTO ADISYON_STOK (STOKKODU, STOK_ADI, FIYAT, ZORUNLUMIKTAR) VALUES "
                            "('CAY', 'Çay', 12.50, 2)"));
        exec(QStringLiteral("INSERT INTO ADISYON_STOK (STOKKODU, STOK_ADI, FIYAT, ZORUNLUMIKTAR) VALUES "
                            "('KOFTE', 'Izgara Köfte', 7.25, 1)"));
    }
    void TearDown() override
    {
        // The window goes first, while the connection and the replaced functions it may use are
        // still there.
        f.reset();
        // Empty functions take out the lambdas from SetUp. Those hold a pointer to this fixture,
        // which would dangle once the test object is destroyed.
        Pickers::registerWindow<AdisyonUrunSecimi>({});
        setRightsCheck({});
        setHesapMakinesiPresenter({});
        setInputPresenter({});
        Connection::close(Connection::mainName());
        FirmTest::TearDown();
    }
    void open(const OpenRequest& r = {})
    {
        f = std::make_unique<TF_Adisyon_Fis>();
        // The unique_ptr owns the window; if closing it also deleted it, reset() would delete it a
        // second time.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->resize(1366, 768);
        f->show();
        // Keyboard focus needs an active window, and both press() and the hasFocus checks depend
        // on it.
        QApplication::setActiveWindow(f.get());
        f->activate(r);
        QApplication::processEvents();
    }
    // A key as the user presses it, at the control that has the focus.
    void press(int key)
    {
        // With no focused control, or one outside the bill window, the key goes to the menu grid,
        // so a test may call press() without setting the focus itself.
        QWidget* at = QApplication::focusWidget();
        if (!at || !f->isAncestorOf(at)) {
            f->MenuGrid->setFocus();
            at = f->MenuGrid;
        }
        QTest::keyClick(at, Qt::Key(key));
        QApplication::processEvents();
    }
    // Enter on the menu grid's row of `kod`.
    void addFromMenu(const char* kod)
    {
        // A failed ASSERT ends this helper only; the calling test goes on.
        ASSERT_TRUE(f->menu().locate(QStringLiteral("STOKKODU"), QString::fromLatin1(kod)));
        f->MenuGrid->setFocus();
        // locate moves the data's current record, and recNo is then used as the grid row, so that
        // grid and data agree before Enter is pressed.
        f->MenuGrid->setCurrentIndex(f->MenuGrid->model()->index(f->menu().recNo(), 0));
        press(Qt::Key_Return);
    }
    void toLine(int row)
    {
        // Picks the line F4, F5 and F6 will work on, then gives the focus back to the menu: those
        // keys act on the current line although they are pressed in the menu grid.
        f->SatirGrid->setCurrentIndex(f->SatirGrid->model()->index(row, 0));
        f->MenuGrid->setFocus();
    }
    std::vector<std::string> lines() const
    {
        // Reads the stored lines, not the grid, in the order of their keys, so front() is the
        // first line added and back() the last.
        return rows(QStringLiteral("SELECT STOK, MIKTAR, FIYAT FROM ADISYON_FIS_AYRINTI WHERE LINEINDEX = ? "
                                   "ORDER BY INDEXNO"),
                    {f->fisKey()});
    }
    std::string header() const
    {
        // Gives number and discount together: "A1|15" is bill A1 with 15 percent.
        return one(QStringLiteral("SELECT FIS_NO, ISKONTO FROM ADISYON_FIS WHERE INDEXNO = ?"), {f->fisKey()});
    }
    // Messages pile up over a whole test, so a check of one step compares the count before and
    // after it.
    QStringList shown() const { return msgs.texts(MessageRequest::Kind::UyariEkrani); }
    QStringList questions() const { return msgs.texts(MessageRequest::Kind::Confirm); }

    std::unique_ptr<TF_Adisyon_Fis> f;
    MessageRecorder msgs;
    QStringList asked, prompts;
    // Letters the rights check turns down. In the tests E blocks new bills and new lines, D blocks
    // changes of quantity, price and discount, and S blocks deletes.
    QSet<QChar> refused;
    std::optional<QString> picked;
    int pickerOpened = 0;
    // The calculator's answer; while it is empty the preset is returned, as on a cancel.
    std::optional<Decimal> calculator;
    QList<Decimal> presets;
    std::optional<QString> typed;
};

TEST_F(BillFormTest, ANewBillTakesItemsFromTheMenuAndThePicker)
{
    // A bill A1 exists before the window opens, so the bill made by F2 must become A2.
    exec(QStringLiteral("INSERT INTO ADISYON_FIS (FIS_SOL, FIS_SAG, TARIH) VALUES ('A', 1, CURRENT_TIMESTAMP)"));
    const qint64 eski = scalar(QStringLiteral("SELECT INDEXNO FROM ADISYON_FIS")).toLongLong();
    open();
    // The window shows the bill there is; it starts none by itself.
    EXPECT_EQ(f->fisKey(), eski);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM ADISYON_FIS")), "1");

    press(Qt::Key_F2);
    ASSERT_NE(f->fisKey(), eski);
    EXPECT_EQ(header(), "A2|0");
    EXPECT_EQ(f->FisSol->text(), QStringLiteral("A"));
    EXPECT_EQ(f->FisSag->text(), QStringLiteral("2"));
    // F2 leaves the focus in the menu, so items can be added with Enter at once.
    EXPECT_TRUE(f->MenuGrid->hasFocus());

    // The same item twice: two lines, each with the item's own quantity.
    addFromMenu("CAY");
    addFromMenu("CAY");
    // The picker closed without a choice adds nothing; a choice is added
    // and becomes the menu's current row.
    press(Qt::Key_F1);
    // The first F1 ran with picked still empty. Both openings are counted below, yet only the
    // second adds a line.
    picked = QStringLiteral("KOFTE");
    press(Qt::Key_F1);
    EXPECT_EQ(pickerOpened, 2);
    EXPECT_EQ(lines(), (std::vector<std::string>{"CAY|2.0000|12.50", "CAY|2.0000|12.50", "KOFTE|1.0000|7.25"}));
    EXPECT_EQ(f->menu().text(QStringLiteral("STOKKODU")), QStringLiteral("KOFTE"));
    EXPECT_EQ(f->satirlar().recordCount(), 3);
    // The line just added is the current one, so the name read here is that of KOFTE.
    EXPECT_EQ(f->satirlar().text(QStringLiteral("STOK_ADI")), QStringLiteral("Izgara Köfte"));
    EXPECT_TRUE(shown().isEmpty()) << shown().join(QLatin1Char('\n')).toStdString();
    saveShot(f.get(), QStringLiteral("adisyon_fisi.png"));
}

TEST_F(BillFormTest, AnItemWithNoBillIsRefusedAndNothingWritten)
{
    open();
    // Key 0 stands for no bill in the window.
    EXPECT_EQ(f->fisKey(), 0);
    addFromMenu("CAY");
    picked = QStringLiteral("CAY");
    press(Qt::Key_F1);
    // One message for the menu attempt and one for the picker attempt.
    EXPECT_EQ(shown().size(), 2);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM ADISYON_FIS_AYRINTI")), "0");
    // Adding an item does not create a bill on the side.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM ADISYON_FIS")), "0");
}

TEST_F(BillFormTest, QuantityPriceAndDiscountTakeValidValuesOnly)
{
    open();
    press(Qt::Key_F2);
    addFromMenu("CAY");
    addFromMenu("KOFTE");
    toLine(0);
    struct Case {
        int key;
        std::optional<const char*> value; // the calculator's answer; none: cancelled
        const char* line0;
        bool refusal;
    };
    // The cases run in order on the same line and build on each other. The first sets 3, which the
    // cancel, the 0 and the -2 must leave alone; 1.5 then stays in place while the F6 cases change
    // the price to 15.00 and keep it there.
    const Case cases[] = {
        {Qt::Key_F5, "3", "CAY|3.0000|12.50", false},
        {Qt::Key_F5, std::nullopt, "CAY|3.0000|12.50", false},
        {Qt::Key_F5, "0", "CAY|3.0000|12.50", true},
        {Qt::Key_F5, "-2", "CAY|3.0000|12.50", true},
        {Qt::Key_F5, "1.5", "CAY|1.5000|12.50", false},
        {Qt::Key_F6, "15", "CAY|1.5000|15.00", false},
        {Qt::Key_F6, "-1", "CAY|1.5000|15.00", true},
        {Qt::Key_F6, std::nullopt, "CAY|1.5000|15.00", false},
    };
    for (const Case& c : cases) {
        const qsizetype before = shown().size();
        // A cancel case empties calculator, so the presenter hands the preset back.
        calculator = c.value ? Decimal::parse(*c.value) : std::nullopt;
        // Chosen again for each case, so that the key works on the CAY line wherever the previous
        // step left the grid.
        toLine(0);
        press(c.key);
        EXPECT_EQ(lines().front(), c.line0) << (c.value ? *c.value : "cancel");
        EXPECT_EQ(shown().size() - before, c.refusal ? 1 : 0) << (c.value ? *c.value : "cancel");
    }
    // The calculator opens on the value as it is, and a cancel (which gives
    // the preset back) writes nothing: 1.5 stays 1.5.
    calculator.reset();
    toLine(0);
    press(Qt::Key_F5);
    EXPECT_EQ(presets.back(), *Decimal::parse("1.5"));
    EXPECT_EQ(lines().front(), "CAY|1.5000|15.00");
    // The work on the first line must not touch the second.
    EXPECT_EQ(lines().back(), "KOFTE|1.0000|7.25");

    const struct {
        // What the input box returns; empty means cancelled. Like the lines above, these run in
        // order: 15 must survive three refusals and a cancel until 0, a valid value, takes the
        // discount away.
        std::optional<QString> typed;
        const char* header;
        bool refusal;
    } discounts[] = {
        {QStringLiteral("15"), "A1|15", false},       {QStringLiteral("abc"), "A1|15", true},
        {QStringLiteral("101"), "A1|15", true},       {QStringLiteral("-5"), "A1|15", true},
        {std::nullopt, "A1|15", false},               {QStringLiteral("0"), "A1|0", false},
    };
    for (const auto& d : discounts) {
        const qsizetype before = shown().size();
        typed = d.typed;
        // The discount belongs to the bill, so no line is chosen first.
        press(Qt::Key_F7);
        EXPECT_EQ(header(), d.header) << d.typed.value_or(QStringLiteral("cancel")).toStdString();
        EXPECT_EQ(shown().size() - before, d.refusal ? 1 : 0) << d.typed.value_or(QStringLiteral("x")).toStdString();
    }
    EXPECT_EQ(prompts.front(), QStringLiteral("İskonto Oran Girişi/Yapılacak İskonto Oranını Giriniz"));
    typed = QStringLiteral("15");
    press(Qt::Key_F7);
    // The box shows the percent sign in front of the number, while the table stores the bare 15.
    EXPECT_EQ(f->Iskonto->text(), QStringLiteral("%15"));
}

TEST_F(BillFormTest, HeaderBoxesAreWrittenBeforeAnItemAndDroppedByF3)
{
    open();
    press(Qt::Key_F2);
    const QString sql = QStringLiteral("SELECT ACIKLAMA, ODEME_TIPI FROM ADISYON_FIS WHERE INDEXNO = ?");
    // Typed and not left: F3 drops the edit and keeps the bill.
    f->Aciklama->setFocus();
    QTest::keyClicks(f->Aciklama, QStringLiteral("pencere"));
    press(Qt::Key_F3);
    // With an edit pending, F3 undoes the edit and does not reach the delete question;
    // DeletesAskFirst covers F3 without one.
    EXPECT_TRUE(questions().isEmpty());
    EXPECT_EQ(f->Aciklama->text(), QString());
    EXPECT_EQ(one(sql, {f->fisKey()}), "<null>|0");
    // Typed, then an item added: the header is written first.
    f->Aciklama->setFocus();
    // Goes through typeText because of the ç.
    typeText(f->Aciklama, QStringLiteral("bahçe"));
    addFromMenu("CAY");
    EXPECT_EQ(one(sql, {f->fisKey()}), "bahçe|0");
    EXPECT_EQ(lines().size(), 1u);
    // F8 opens the payment types; the choice is written, Enter goes back
    // to the menu.
    press(Qt::Key_F8);
    ASSERT_TRUE(f->OdemeTipi->view()->isVisible());
    // Closing the list and letting the events run returns the focus to the combo box, where the
    // Enter further down has to arrive.
    f->OdemeTipi->hidePopup();
    QApplication::processEvents();
    EXPECT_TRUE(f->OdemeTipi->hasFocus());
    f->OdemeTipi->setCurrentIndex(1);
    // Qt sends activated only when a user chooses an entry, not on setCurrentIndex, so the test
    // sends it itself.
    emit f->OdemeTipi->activated(1);
    press(Qt::Key_Return);
    EXPECT_TRUE(f->MenuGrid->hasFocus());
    // The stored payment type equals the index of the chosen entry: 1 for the second one.
    EXPECT_EQ(one(sql, {f->fisKey()}), "bahçe|1");
    EXPECT_EQ(f->OdemeTipi->currentText(), QStringLiteral("Kredi Kartı"));
}

TEST_F(BillFormTest, ThePickerNarrowsByCodeAndNamePrefixes)
{
    exec(QStringLiteral("INSERT INTO ADISYON_STOK (STOKKODU, STOK_ADI, FIYAT) VALUES ('CORBA', 'Çorba', 30)"));
    // Collects the first column, the item code, in the order the list shows it.
    const auto listed = [](TF_Adisyon_Secim& p) {
        QStringList out;
        for (int r = 0; r < p.Liste->model()->rowCount(); ++r)
            out << p.Liste->model()->index(r, 0).data().toString();
        return out;
    };
    {
        TF_Adisyon_Secim p(m_db);
        p.show();
        QApplication::setActiveWindow(&p);
        // CORBA was inserted last but stands in the middle: the list is ordered, not shown as
        // entered.
        EXPECT_EQ(listed(p), (QStringList{QStringLiteral("CAY"), QStringLiteral("CORBA"), QStringLiteral("KOFTE")}));
        p.StokAdi->setFocus();
        // The small ç has to find both Çay and Çorba, so upper and lower case match for Turkish
        // letters too.
        typeText(p.StokAdi, QStringLiteral("ç"));
        EXPECT_EQ(listed(p), (QStringList{QStringLiteral("CAY"), QStringLiteral("CORBA")}));
        // Both boxes count together: the name prefix still allows CAY and CORBA, and the code
        // prefix "co" leaves only CORBA.
        QTest::keyClicks(p.StokKodu, QStringLiteral("co"));
        EXPECT_EQ(listed(p), (QStringList{QStringLiteral("CORBA")}));
        // Enter in a box goes to the list; Enter there chooses.
        p.StokKodu->setFocus();
        QTest::keyClick(p.StokKodu, Qt::Key_Return);
        ASSERT_TRUE(p.Liste->hasFocus());
        QTest::keyClick(p.Liste, Qt::Key_Return);
        EXPECT_EQ(p.secim(), std::optional<QString>(QStringLiteral("CORBA")));
    }
    {
        TF_Adisyon_Secim p(m_db);
        p.show();
        QApplication::setActiveWindow(&p);
        p.Liste->setFocus();
        // Escape closes the picker and leaves secim() empty, which a caller can tell apart from a
        // chosen code.
        QTest::keyClick(p.Liste, Qt::Key_Escape);
        EXPECT_FALSE(p.secim().has_value());
        EXPECT_FALSE(p.isVisible());
    }
}

TEST_F(BillFormTest, DeletesAskFirst)
{
    open();
    press(Qt::Key_F2);
    addFromMenu("CAY");
    addFromMenu("KOFTE");
    const qint64 fis = f->fisKey();

    // This is the recorder's reply to confirm questions: first No, which must change nothing, then
    // Yes.
    msgs.answer = false;
    toLine(0);
    press(Qt::Key_F4);
    EXPECT_EQ(lines().size(), 2u);
    msgs.answer = true;
    toLine(0);
    press(Qt::Key_F4);
    // CAY was the first line, so KOFTE remains.
    EXPECT_EQ(lines(), (std::vector<std::string>{"KOFTE|1.0000|7.25"}));

    msgs.answer = false;
    press(Qt::Key_F3);
    EXPECT_EQ(f->fisKey(), fis);
    msgs.answer = true;
    press(Qt::Key_F3);
    // Two of each question: it is asked again on the second press, after the No.
    EXPECT_EQ(questions(), (QStringList{QStringLiteral("Ürün Silinecek!  Emin misiniz?"),
                                        QStringLiteral("Ürün Silinecek!  Emin misiniz?"),
                                        QStringLiteral("Adisyon Fişi Silinecek!  Emin misiniz?"),
                                        QStringLiteral("Adisyon Fişi Silinecek!  Emin misiniz?")}));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM ADISYON_FIS")), "0");
    // The bill still had its KOFTE line; deleting the bill removes that line as well.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM ADISYON_FIS_AYRINTI")), "0");
    // No other bill is left to show, so the window returns to key 0.
    EXPECT_EQ(f->fisKey(), 0);
}

TEST_F(BillFormTest, RefusedRightsLeaveNothingWritten)
{
    open();
    refused = {QLatin1Char('E')};
    press(Qt::Key_F2);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM ADISYON_FIS")), "0");
    // Proves that F2 asked for the right; an unchanged table alone could also mean that the key
    // did nothing.
    EXPECT_TRUE(asked.contains(QStringLiteral("a091E")));

    refused.clear();
    press(Qt::Key_F2);
    addFromMenu("CAY");
    refused = {QLatin1Char('E')};
    addFromMenu("KOFTE");
    EXPECT_EQ(lines(), (std::vector<std::string>{"CAY|2.0000|12.50"}));

    refused = {QLatin1Char('D')};
    // 5 here and 20 below are values the window accepts when the right is given, so only the
    // refused right can keep the line and the discount as they were.
    calculator = Decimal(5);
    toLine(0);
    press(Qt::Key_F5);
    press(Qt::Key_F6);
    typed = QStringLiteral("20");
    press(Qt::Key_F7);
    EXPECT_EQ(lines(), (std::vector<std::string>{"CAY|2.0000|12.50"}));
    EXPECT_EQ(header(), "A1|0");

    // Both deletes are tried with the right refused: F4 on the line, then F3 on the bill.
    refused = {QLatin1Char('S')};
    toLine(0);
    press(Qt::Key_F4);
    press(Qt::Key_F3);
    EXPECT_EQ(lines().size(), 1u);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM ADISYON_FIS")), "1");
}

TEST_F(BillFormTest, PrintSendsTheStoredBillWithYtl)
{
    exec(QStringLiteral("UPDATE ADISYON_PARAMETRE SET FIRMAAD1 = 'Lokanta', SATIR_SAYISI = 20"));
    QTemporaryDir dir;
    const QString hedef = dir.filePath(QStringLiteral("lpt1.prn"));
    const QString key = QString::fromLatin1(textprint::TextPrintSettings::Key);
    // The printer setting lives outside the test's database, so the old value is kept here and
    // written back right after F9, before an ASSERT can end the test.
    const QString eski = Settings().regReadString(key, QStringLiteral("LPT1"));
    // With "file:" in front, the output for LPT1 goes to a file the test can read.
    Settings().regWriteString(key, QStringLiteral("LPT1"), QStringLiteral("file:") + hedef);
    open();
    press(Qt::Key_F2);
    addFromMenu("CAY");
    addFromMenu("KOFTE");
    press(Qt::Key_F9);
    Settings().regWriteString(key, QStringLiteral("LPT1"), eski);
    QFile file(hedef);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The expected bytes are built anew from the database by key, so the printout must match the
    // stored bill. The two checks after it make sure that the currency and the firm's name are
    // really in it.
    EXPECT_EQ(bytes, adisyonMetni(m_db, f->fisKey(), true).bytes());
    EXPECT_TRUE(bytes.contains(" YTL"));
    EXPECT_TRUE(bytes.contains("Lokanta"));
    EXPECT_TRUE(shown().isEmpty()) << shown().join(QLatin1Char('\n')).toStdString();
}

TEST_F(BillFormTest, ADrillDownAndTheListShowABillByNumber)
{
    for (int i = 0; i < 3; ++i)
        yeniAdisyon(m_db, QStringLiteral("A"), QDateTime::currentDateTime());
    const qint64 a1 = fisNoAnahtari(m_db, QStringLiteral("A1"));
    const qint64 a3 = fisNoAnahtari(m_db, QStringLiteral("A3"));
    // The request carries the bill number as text; the window has to turn it into the key of A1,
    // though A3 is the newest bill.
    open(OpenRequest{.key = QStringLiteral("A1")});
    EXPECT_EQ(f->fisKey(), a1);

    // F10: the list comes up newest number first; Enter on A3 shows it.
    QStringList listed;
    // Queued before F10 is pressed, because press() does not come back until the list is closed.
    // The timer fires while the list is open, reads it and chooses from it.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* l = qobject_cast<TF_Adisyon_Fis_Liste*>(w); l && l->isVisible()) {
                for (int r = 0; r < l->liste().recordCount(); ++r)
                    listed << l->liste().valueAt(r, l->liste().fieldIndex(QStringLiteral("FIS_NO"))).toString();
                saveShot(l, QStringLiteral("adisyon_fisi_liste.png"));
                l->izgara()->setFocus();
                // The newest bill comes first, so row 0 is A3.
                l->izgara()->setCurrentIndex(l->izgara()->model()->index(0, 0));
                QTest::keyClick(l->izgara(), Qt::Key_Return);
                return;
            }
        }
    });
    press(Qt::Key_F10);
    // If the list never appeared, listed would be empty and this check would fail.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("A3"), QStringLiteral("A2"), QStringLiteral("A1")}));
    EXPECT_EQ(f->fisKey(), a3);
    EXPECT_EQ(f->FisSag->text(), QStringLiteral("3"));

    // Ctrl+PgUp and Ctrl+PgDn: the bill before and after, staying at the ends.
    const qint64 a2 = fisNoAnahtari(m_db, QStringLiteral("A2"));
    // The list had taken over as active window, so the bill window is activated again and its menu
    // grid focused before more keys are sent.
    QApplication::setActiveWindow(f.get());
    f->MenuGrid->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(f->MenuGrid->hasFocus());
    // press() sends no modifiers, so the Ctrl keys have their own helper, which returns the key of
    // the bill shown afterwards.
    const auto ctrl = [this](int key) {
        QTest::keyClick(f->MenuGrid, Qt::Key(key), Qt::ControlModifier);
        QApplication::processEvents();
        return f->fisKey();
    };
    // A3 is the last bill, so going forward stays there; the steps then lead back to A1, stay
    // there once, and go forward to A2.
    EXPECT_EQ(ctrl(Qt::Key_PageDown), a3);
    EXPECT_EQ(ctrl(Qt::Key_PageUp), a2);
    EXPECT_EQ(ctrl(Qt::Key_PageUp), a1);
    EXPECT_EQ(ctrl(Qt::Key_PageUp), a1);
    EXPECT_EQ(ctrl(Qt::Key_PageDown), a2);
}

} // namespace
} // namespace darvo::test
