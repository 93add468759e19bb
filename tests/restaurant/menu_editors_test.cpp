// The restaurant's three reference editors as a user drives them: the menu
// items with their search, the groups and the print parameters with the
// payment types. What a window saves is read back from the tables.

#include "support/FirmTest.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"
#include "support/WarningRecorder.h"

#include "app/TF_Main.h"
#include "core/Rights.h"
#include "restaurant/Adisyon.h"
#include "restaurant/forms/TF_Adisyon_Parametre.h"
#include "restaurant/forms/TF_Adisyon_Stok.h"
#include "restaurant/forms/TF_Adisyon_Stok_Grup.h"
#include "ui/DbNavigator.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace darvo::test {
namespace {

using restaurant::AdisyonParametreleri;
using restaurant::MenuUrunListesi;

// Drives the item, group and parameter windows through their grids, boxes and buttons, then
// compares the tables with what was typed. The fixture stores a stock card, two groups and five
// items, and its helpers stand for the user: one starts a row with the Insert key, one types text
// character by character, one sets a cell through the grid's model. Two recorders catch the
// messages, so a test can demand an exact refusal or complete silence. Recorders are created
// before the window they listen to, and a rights check installed by a test is removed in TearDown.
class MenuEditors : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        // The stock card behind menu items: ASIL_STOK holds its code, and the item grid shows its
        // name in column 6.
        exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, STOK_BIRIM_ID, EKSIYE_DUSMESIN) "
                            "VALUES ('DEMLIK', 'Demlik çayı', 0, 3, 1, 0)"));
        // Numbered by the database: 1 and 2.
        exec(QStringLiteral("INSERT INTO ADISYON_STOK_GRUP (GRUP) VALUES ('Sıcak')"));
        exec(QStringLiteral("INSERT INTO ADISYON_STOK_GRUP (GRUP) VALUES ('Soğuk')"));
        // The names and codes mix C with Ç and start one item with İ, so the prefix search has
        // pairs it must keep apart and letters whose case follows Turkish rules.
        const char* items[][2] = {{"CA01", "Çay"}, {"CA02", "Cacık"}, {"CB01", "Çorba"},
                                  {"İS01", "İskender"}, {"KO01", "Kola"}};
        for (const auto& [kod, ad] : items)
            exec(QStringLiteral("INSERT INTO ADISYON_STOK (STOKKODU, STOK_ADI, FIYAT) VALUES (?, ?, 10)"),
                 {QString::fromUtf8(kod), QString::fromUtf8(ad)});
    }
    void TearDown() override
    {
        // A test's check may hold references to its local variables. They are gone by now, so the
        // check must not outlive the test.
        setRightsCheck({});
        FirmTest::TearDown();
    }

    // Reads the displayed text and not the stored value: in a lookup column this is the name, not
    // the key behind it.
    static QStringList column(QTableView* grid, int col = 0)
    {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->index(r, col).data().toString();
        return out;
    }
    // Goes through the model like a finished cell edit. The result tells whether the model took
    // the value, and the rights test relies on a false here.
    static bool type(QTableView* grid, int row, int col, const QVariant& value)
    {
        return grid->model()->setData(grid->model()->index(row, col), value);
    }
    // A new row started by the grid's Insert key, as a user starts one.
    static void insertKey(QWidget* form, QTableView* grid)
    {
        // The form has to be shown, active and focused on the grid before the key is sent, as it
        // would be for a user. Tests that use this helper therefore leave the form visible.
        form->show();
        form->activateWindow();
        QApplication::setActiveWindow(form);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Insert);
    }
    // Typed key by key, Turkish letters too (QTest's own clicks take ASCII).
    static void typeInto(QWidget* box, const QString& text)
    {
        for (const QChar ch : text) {
            // The key code is 0 and the letter travels as the event's text, which is what a line
            // edit inserts. sendEvent delivers at once, so the box has the letter before the next
            // one is sent.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(box, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(box, &release);
        }
    }
    // Joins warnings, message boxes and errors. A comparison with a one-element list thus proves
    // that this message came and that no other came with it.
    QStringList allMessages(const MessageRecorder& m, const WarningRecorder& w) const
    {
        QStringList t = w.texts;
        for (const auto& r : m.shown)
            t << r.mesaj;
        return t + m.errors;
    }
};

// The two boxes together, by prefix, the Turkish way; empty boxes list all.
TEST_F(MenuEditors, SearchBoxesListItemsByCodeAndNamePrefixes)
{
    TF_Adisyon_Stok w(m_db);
    // With "CA" and "Ç" both prefixes must hold: CA01 Çay fits, CA02 Cacık does not, since C and Ç
    // are different letters. "i" finds İskender because the Turkish capital of i is İ. "C" with
    // "K" matches nothing, as the item named Kola has the code KO01.
    const struct {
        const char* kod;
        const char* ad;
        QStringList expected;
    } cases[] = {
        {"CA", "Ç", {"CA01"}},
        {"ca", "c", {"CA02"}},
        {"", "ç", {"CA01", "CB01"}},
        {"", "i", {"İS01"}},
        {"is", "", {"İS01"}},
        {"C", "K", {}},
        {"", "", {"CA01", "CA02", "CB01", "İS01", "KO01"}},
    };
    for (const auto& c : cases) {
        w.EditStokKodu->setText(QString::fromUtf8(c.kod));
        // The grid is read straight after this call without running the event loop, so the search
        // has to finish inside the text change. The call before it searches with the new code and
        // the previous name, a state that is not checked.
        w.EditStokAdi->setText(QString::fromUtf8(c.ad));
        EXPECT_EQ(column(w.Grid), c.expected) << c.kod << " / " << c.ad;
    }

    // A new row left empty in the grid does not hold the search up: it goes,
    // without a word, and the search lists at the first key.
    MessageRecorder messages;
    WarningRecorder warnings;
    // The last case emptied both boxes, so the new row starts in the full list.
    insertKey(&w, w.Grid);
    typeInto(w.EditStokKodu, QStringLiteral("K"));
    EXPECT_EQ(allMessages(messages, warnings), QStringList{});
    EXPECT_EQ(column(w.Grid), QStringList{QStringLiteral("KO01")});
    // Still the five items of the fixture: the abandoned row was dropped, not saved.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM ADISYON_STOK")), "5");
}

// An item typed into the grid lands in the table, with its group and stock
// card; its quantity is what a bill line of it takes.
TEST_F(MenuEditors, ItemTypedIntoTheGridIsSavedAndItsQuantityGoesOnBillLines)
{
    MessageRecorder messages;
    WarningRecorder warnings;
    // The second argument replaces the stock card picker. It answers DEMLIK at once, so F10 opens
    // no dialog that would wait for a user.
    TF_Adisyon_Stok w(m_db, [] { return std::optional<QString>(QStringLiteral("DEMLIK")); });
    w.FormActivate();
    insertKey(&w, w.Grid);
    // Everything after this types into the new row; without one, the values would land in an
    // existing item.
    ASSERT_EQ(w.liste().urunler().state(), Dataset::State::Insert);
    // The dataset's record number serves as the grid's row number here and in the tests below.
    const int row = w.liste().urunler().recNo();
    EXPECT_TRUE(type(w.Grid, row, 0, QStringLiteral("SU01")));
    EXPECT_TRUE(type(w.Grid, row, 1, QStringLiteral("Su")));
    EXPECT_TRUE(type(w.Grid, row, 2, QStringLiteral("7.50")));
    EXPECT_TRUE(type(w.Grid, row, 3, QStringLiteral("2")));
    // The group column takes the key, 2, and displays the name that belongs to it, Soğuk, as
    // checked after saving.
    EXPECT_TRUE(type(w.Grid, row, 4, 2));
    // F10 in the stock card's column opens the picker.
    w.Grid->setCurrentIndex(w.Grid->model()->index(row, 5));
    // F10 acts on the current cell, so the stock card's column has to be made current first.
    QTest::keyClick(w.Grid, Qt::Key_F10);
    EXPECT_EQ(w.liste().urunler().text(QStringLiteral("ASIL_STOK")), QStringLiteral("DEMLIK"));
    EXPECT_TRUE(w.Kaydet->isEnabled());
    QTest::mouseClick(w.Kaydet, Qt::LeftButton);

    // ARA_KOD was not typed, yet it comes back as SU01: an item saved without one gets its own
    // code there.
    EXPECT_EQ(rows(QStringLiteral("SELECT STOK_ADI, FIYAT, ZORUNLUMIKTAR, GRUP, ASIL_STOK, ARA_KOD FROM ADISYON_STOK "
                                  "WHERE STOKKODU = 'SU01'")),
              std::vector<std::string>{"Su|7.50|2.0000|2|DEMLIK|SU01"});
    // Asked again after saving, because the saved row need not stand where it was typed.
    const int saved = w.liste().urunler().recNo();
    EXPECT_EQ(w.Grid->model()->index(saved, 0).data().toString(), QStringLiteral("SU01"));
    EXPECT_EQ(w.Grid->model()->index(saved, 4).data().toString(), QStringLiteral("Soğuk"));
    EXPECT_EQ(w.Grid->model()->index(saved, 6).data().toString(), QStringLiteral("Demlik çayı"));
    EXPECT_TRUE(allMessages(messages, warnings).isEmpty()) << allMessages(messages, warnings).join('\n').toStdString();

    const qint64 fis = restaurant::yeniAdisyon(m_db, QStringLiteral("A"), QDateTime::currentDateTime()).indexNo;
    restaurant::satirEkle(m_db, fis, QStringLiteral("SU01"));
    // The same item a second time makes a second line. Two lines of 2.0000 are expected, not one
    // line of 4.0000.
    restaurant::satirEkle(m_db, fis, QStringLiteral("SU01"));
    EXPECT_EQ(rows(QStringLiteral("SELECT MIKTAR FROM ADISYON_FIS_AYRINTI WHERE LINEINDEX = ?"), {fis}),
              (std::vector<std::string>{"2.0000", "2.0000"}));
}

// What a row may not hold: each refusal is told in Turkish and nothing of
// the row reaches the table.
TEST_F(MenuEditors, InvalidItemsAreRefusedInTurkishAndNothingIsWritten)
{
    // Each case breaks a single rule and keeps the other fields valid, so the message can be
    // traced to that field. The expected texts come from the list class itself, which keeps the
    // test valid when a wording changes.
    const struct {
        const char* kod;
        const char* fiyat;
        const char* miktar;
        const char* asil;
        QString message;
    } cases[] = {
        {"", "1", "1", "", MenuUrunListesi::kodBosMetni()},
        {"X1", "1", "0", "", MenuUrunListesi::miktarMetni()},
        {"X2", "1", "-1", "", MenuUrunListesi::miktarMetni()},
        {"X3", "-1", "1", "", MenuUrunListesi::fiyatMetni()},
        {"X4", "1", "1", "YOKBOYLE", MenuUrunListesi::asilStokYokMetni()},
    };
    for (const auto& c : cases) {
        // New recorders and a new window per case: messages or an unfinished row of the previous
        // case would otherwise count in this one.
        MessageRecorder messages;
        WarningRecorder warnings;
        TF_Adisyon_Stok w(m_db);
        // Appended through the dataset, not with the Insert key, so the window need not be shown
        // or focused.
        w.liste().urunler().append();
        const int row = w.liste().urunler().recNo();
        type(w.Grid, row, 0, QString::fromUtf8(c.kod));
        type(w.Grid, row, 2, QString::fromUtf8(c.fiyat));
        type(w.Grid, row, 3, QString::fromUtf8(c.miktar));
        type(w.Grid, row, 5, QString::fromUtf8(c.asil));
        QTest::mouseClick(w.Kaydet, Qt::LeftButton);
        // Exactly one message: a second one about the same row would fail the comparison.
        EXPECT_EQ(allMessages(messages, warnings), QStringList{c.message}) << c.kod;
        EXPECT_EQ(w.liste().urunler().state(), Dataset::State::Insert) << "the row stays for the user to mend";
    }
    // Five is the number of items the fixture stored, so none of the refused rows arrived.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM ADISYON_STOK")), std::vector<std::string>{"5"});
}

// A menu item a bill names stays, and the user is told; one no bill names
// goes after the question.
TEST_F(MenuEditors, DeletingAnItemABillNamesIsRefusedAndTheItemStays)
{
    const qint64 fis = restaurant::yeniAdisyon(m_db, QStringLiteral("A"), QDateTime::currentDateTime()).indexNo;
    // The bill line names CA01, and that reference is what makes the deletion below impossible.
    restaurant::satirEkle(m_db, fis, QStringLiteral("CA01"));

    MessageRecorder messages;
    WarningRecorder warnings;
    TF_Adisyon_Stok w(m_db);
    ASSERT_TRUE(w.liste().urunler().locate({QStringLiteral("STOKKODU")}, {QStringLiteral("CA01")}));
    // The recorder answers the question with yes here, so the deletion goes on to the database and
    // is refused there, not by the question.
    QTest::mouseClick(w.KayitSil, Qt::LeftButton);
    // Stops the test if nothing was asked, since first() on an empty list is not allowed.
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_EQ(messages.shown.first().mesaj, MenuUrunListesi::silmeSorusu());
    // The refusal is the database's, told in Turkish: the foreign key of the
    // bill lines, or the database's own exception where one guards it.
    const QStringList refusals = warnings.texts + messages.errors;
    // The refusal may arrive as a warning or as an error, so both lists are joined and must hold
    // one entry together.
    ASSERT_EQ(refusals.size(), 1) << refusals.join('\n').toStdString();
    // The engine's own English wording for a broken reference must not reach the user.
    EXPECT_FALSE(refusals.first().contains(QLatin1String("FOREIGN KEY"))) << refusals.first().toStdString();
    EXPECT_EQ(messages.shown.size(), 1) << "asked once";
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM ADISYON_STOK WHERE STOKKODU = 'CA01'")),
              std::vector<std::string>{"1"});
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM ADISYON_FIS_AYRINTI")), std::vector<std::string>{"1"});

    // The recorder now answers no: the same click must ask and then leave KO01 alone.
    messages.answer = false;
    ASSERT_TRUE(w.liste().urunler().locate({QStringLiteral("STOKKODU")}, {QStringLiteral("KO01")}));
    QTest::mouseClick(w.KayitSil, Qt::LeftButton);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM ADISYON_STOK WHERE STOKKODU = 'KO01'")),
              std::vector<std::string>{"1"}) << "answered no";
    messages.answer = true;
    // No new search is needed: after the refused question KO01 is still the current row.
    QTest::mouseClick(w.KayitSil, Qt::LeftButton);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM ADISYON_STOK WHERE STOKKODU = 'KO01'")),
              std::vector<std::string>{"0"});
    EXPECT_FALSE(column(w.Grid).contains(QStringLiteral("KO01")));
}

// The rights of each editor, asked before anything is written.
TEST_F(MenuEditors, RightsRefusalsLeaveTheTablesAsTheyWere)
{
    MessageRecorder messages;
    WarningRecorder warnings;
    QStringList asked;
    // Records each question as code plus letter, such as "a092E", and refuses it. It writes to the
    // list declared above by reference, so the list must live as long as the check is installed.
    setRightsCheck([&](const QString& code, QChar letter) {
        asked << code + letter;
        return false;
    });
    // A fingerprint of the tables: the row counts of items, groups and payment types, plus two
    // values of the parameter row. A changed count or a changed firm name or line count makes it
    // differ.
    const auto before = [&] {
        return rows(QStringLiteral("SELECT 'S', COUNT(*) FROM ADISYON_STOK UNION ALL SELECT 'G', COUNT(*) FROM "
                                   "ADISYON_STOK_GRUP UNION ALL SELECT 'O', COUNT(*) FROM ADISYON_ODEME_TIPLERI "
                                   "UNION ALL SELECT P.FIRMAAD1, P.SATIR_SAYISI FROM ADISYON_PARAMETRE P"));
    };
    const auto start = before();
    {
        TF_Adisyon_Stok w(m_db);
        insertKey(&w, w.Grid);
        // Row 0 is an existing item, so this is an attempt to change it, not to fill a new row.
        // The model must turn the value down.
        EXPECT_FALSE(type(w.Grid, 0, 1, QStringLiteral("Değişen")));
        QTest::mouseClick(w.KayitSil, Qt::LeftButton);
        EXPECT_FALSE(w.liste().urunler().isEditing());
        w.hide();
    }
    {
        TF_Adisyon_Stok_Grup w(m_db);
        w.Navigator->press(DbNavigator::Insert);
        EXPECT_FALSE(type(w.Grid, 0, 0, QStringLiteral("Değişen")));
        w.Navigator->press(DbNavigator::Delete);
    }
    // The order shows which action asked what: in both windows the new row asks with E, the change
    // with D and the deletion with S. The item window asks under a092, the group window under
    // a095.
    EXPECT_EQ(asked, (QStringList{"a092E", "a092D", "a092S", "a095E", "a095D", "a095S"}));
    asked.clear();
    {
        TF_Adisyon_Parametre w(m_db);
        // Writing into a parameter box starts an edit of the stored row, and that start is what
        // asks for the right.
        typeInto(w.EditFirmaAdi1, QStringLiteral("Lokanta"));
        EXPECT_FALSE(w.parametreler().parametre().isEditing());
        insertKey(&w, w.Grid);
        EXPECT_FALSE(w.parametreler().odemeTipleri().isEditing());
        w.hide();
    }
    // A refused edit can be tried again at each typed letter, so the same question may be recorded
    // several times. Removing the repeats leaves the order of the first askings: D from the text
    // box, then E from the new payment type.
    asked.removeDuplicates();
    EXPECT_EQ(asked, (QStringList{"a095D", "a095E"}));
    EXPECT_EQ(before(), start);
    EXPECT_TRUE(messages.errors.isEmpty()) << "a refusal ends silently";
}

// Groups: the navigator's insert, the name typed, saved; the database
// numbers the group. A group without a name is refused.
TEST_F(MenuEditors, GroupTypedWithTheNavigatorIsSaved)
{
    MessageRecorder messages;
    WarningRecorder warnings;
    TF_Adisyon_Stok_Grup w(m_db);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Grup Tanim"));
    EXPECT_EQ(column(w.Grid), (QStringList{"Sıcak", "Soğuk"}));
    ASSERT_TRUE(w.Navigator->press(DbNavigator::Insert));
    // Posting the new row while its name is still empty must fail with one message and keep the
    // row open, so the name can be typed into it below.
    w.Navigator->press(DbNavigator::Post);
    EXPECT_EQ(allMessages(messages, warnings), QStringList{restaurant::MenuGrupListesi::adBosMetni()});
    EXPECT_EQ(w.liste().gruplar().state(), Dataset::State::Insert);
    EXPECT_TRUE(type(w.Grid, w.liste().gruplar().recNo(), 0, QStringLiteral("  Tatlı ")));
    ASSERT_TRUE(w.Navigator->press(DbNavigator::Post));
    // The blanks around "  Tatlı " are gone in the table. The group has number 3, so the refused
    // first attempt used up no number.
    EXPECT_EQ(rows(QStringLiteral("SELECT INDEXNO, GRUP FROM ADISYON_STOK_GRUP ORDER BY INDEXNO")),
              (std::vector<std::string>{"1|Sıcak", "2|Soğuk", "3|Tatlı"}));
}

// Parameters and a payment type typed in one go, saved by one "K&aydet";
// the buttons are of use only while something is being typed.
TEST_F(MenuEditors, ParametersAndAPaymentTypeAreSavedTogether)
{
    MessageRecorder messages;
    WarningRecorder warnings;
    TF_Adisyon_Parametre w(m_db);
    EXPECT_FALSE(w.Kaydet->isEnabled());
    // These two payment types belong to the database itself; the fixture adds none.
    EXPECT_EQ(column(w.Grid, 1), (QStringList{"Nakit", "Kredi Kartı"}));

    w.EditFirmaAdi1->clear();
    typeInto(w.EditFirmaAdi1, QStringLiteral("Çınar Lokantası"));
    EXPECT_TRUE(w.Kaydet->isEnabled());
    // The box already shows the stored count. Selecting it lets the typed 40 replace it instead of
    // being added to its digits.
    w.EditSatirSayisi->selectAll();
    typeInto(w.EditSatirSayisi, QStringLiteral("40"));
    insertKey(&w, w.Grid);
    ASSERT_EQ(w.parametreler().odemeTipleri().state(), Dataset::State::Insert);
    // The new payment type shows its number before it is saved: 0 and 1 are taken, so it gets 2.
    EXPECT_EQ(w.Grid->model()->index(2, 0).data().toString(), QStringLiteral("2"));
    EXPECT_TRUE(type(w.Grid, 2, 1, QStringLiteral("Yemek Kartı")));
    // One click has to save two datasets, the parameter row and the open payment type row.
    QTest::mouseClick(w.Kaydet, Qt::LeftButton);

    EXPECT_EQ(rows(QStringLiteral("SELECT FIRMAAD1, SATIR_SAYISI, SOLBOSLUK FROM ADISYON_PARAMETRE")),
              std::vector<std::string>{"Çınar Lokantası|40|0"});
    EXPECT_EQ(rows(QStringLiteral("SELECT TIP, ADI FROM ADISYON_ODEME_TIPLERI ORDER BY TIP")),
              (std::vector<std::string>{"0|Nakit", "1|Kredi Kartı", "2|Yemek Kartı"}));
    EXPECT_FALSE(w.Kaydet->isEnabled());
    EXPECT_TRUE(allMessages(messages, warnings).isEmpty()) << allMessages(messages, warnings).join('\n').toStdString();

    // "İ&ptal " puts both back.
    typeInto(w.EditFirmaAdi2, QStringLiteral("Kadıköy"));
    // Changes an existing payment type while a parameter box is also being edited, so the cancel
    // below has both datasets to restore.
    EXPECT_TRUE(type(w.Grid, 0, 1, QStringLiteral("Peşin")));
    QTest::mouseClick(w.Iptal, Qt::LeftButton);
    EXPECT_EQ(w.EditFirmaAdi2->text(), QString());
    // Yemek Kartı stays because it was saved before; the cancel takes back only what was typed
    // since.
    EXPECT_EQ(column(w.Grid, 1), (QStringList{"Nakit", "Kredi Kartı", "Yemek Kartı"}));
    EXPECT_FALSE(w.Kaydet->isEnabled());
}

// A line count or margin that is no whole number in its range: refused in
// Turkish, the stored row unchanged.
TEST_F(MenuEditors, InvalidPrintNumbersAreRefused)
{
    const struct {
        // A pointer to the window's box member. It lets the table name a box before any window
        // exists, and w.*c.box finds it in the window of the current case.
        QLineEdit* TF_Adisyon_Parametre::*box;
        const char* text;
        QString message;
    } cases[] = {
        {&TF_Adisyon_Parametre::EditSatirSayisi, "otuz", AdisyonParametreleri::satirSayisiMetni()},
        {&TF_Adisyon_Parametre::EditSatirSayisi, "-3", AdisyonParametreleri::satirSayisiMetni()},
        {&TF_Adisyon_Parametre::EditSatirSayisi, "1000", AdisyonParametreleri::satirSayisiMetni()},
        {&TF_Adisyon_Parametre::EditSolBosluk, "2,5", AdisyonParametreleri::boslukMetni()},
        {&TF_Adisyon_Parametre::EditSolBosluk, "300", AdisyonParametreleri::boslukMetni()},
    };
    for (const auto& c : cases) {
        MessageRecorder messages;
        WarningRecorder warnings;
        TF_Adisyon_Parametre w(m_db);
        // A valid change next to the invalid number. The stored name must stay empty as well,
        // which shows that the row is refused as a whole.
        typeInto(w.EditFirmaAdi1, QStringLiteral("Ad"));
        QLineEdit* box = w.*c.box;
        box->selectAll();
        typeInto(box, QString::fromUtf8(c.text));
        QTest::mouseClick(w.Kaydet, Qt::LeftButton);
        // Looks for the message among those recorded and does not require it to be the only one.
        EXPECT_TRUE(allMessages(messages, warnings).contains(c.message)) << c.text;
    }
    // The empty part before the first bar is the firm name, still unset after all five attempts;
    // 30 and 0 are the stored numbers.
    EXPECT_EQ(rows(QStringLiteral("SELECT FIRMAAD1, SATIR_SAYISI, SOLBOSLUK FROM ADISYON_PARAMETRE")),
              std::vector<std::string>{"|30|0"});
}

// Through the main window: "Kapat" only hides the item editor, and the next
// opening shows the same window with its search and row as they were.
TEST_F(MenuEditors, ItemEditorClosedIsOnlyHiddenAndComesBackAsItWas)
{
    // Forms opened through the main window are given no database in the call, so the firm database
    // is also opened under the main connection's name. The lambda is called on the spot to build
    // the parameters.
    Connection::open(Connection::mainName(), [&] {
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        return p;
    }());
    F_Main = new TF_Main;
    F_Main->show();
    QPointer<QWidget> opened;
    // A failed ASSERT leaves the test early, so the clean-up sits in a destructor. The main window
    // goes first, then the form, then the connection they use. The QPointer turns null if the form
    // is already gone, and deleting null does nothing.
    struct Cleanup {
        QPointer<QWidget>& form;
        ~Cleanup()
        {
            delete F_Main;
            F_Main = nullptr;
            delete form.data();
            Connection::close(Connection::mainName());
        }
    } cleanup{opened};

    auto* w = F_Main->OpenForm<TF_Adisyon_Stok>();
    opened = w;
    EXPECT_TRUE(w->isWindow() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    w->EditStokKodu->setText(QStringLiteral("C"));
    ASSERT_TRUE(w->liste().urunler().locate({QStringLiteral("STOKKODU")}, {QStringLiteral("CA02")}));
    QTest::mouseClick(w->Kapat, Qt::LeftButton);
    // Carries out deletions that were put off with deleteLater. Without this a form due to be
    // freed would still exist, and the check below would pass for the wrong reason.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(opened) << "hidden, not freed";
    EXPECT_FALSE(w->isVisible());

    // The same pointer proves that the hidden window was reused and not built anew.
    EXPECT_EQ(F_Main->OpenForm<TF_Adisyon_Stok>(), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->EditStokKodu->text(), QStringLiteral("C"));
    EXPECT_EQ(w->liste().urunler().text(QStringLiteral("STOKKODU")), QStringLiteral("CA02"));
    // The search prefix "C" still limits the grid to the three codes that start with it.
    EXPECT_EQ(column(w->Grid), (QStringList{"CA01", "CA02", "CB01"}));

    // Leaving the program frees it before the firm connection goes.
    w->close();
    EXPECT_TRUE(F_Main->closeForms());
    // The form is freed through a posted deletion, which has to be carried out before the pointer
    // can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(opened);
}

// Fills the windows with sample values and saves a picture of each. The checks confirm that the
// values were loaded before the pictures are taken.
TEST_F(MenuEditors, Pictures)
{
    exec(QStringLiteral("UPDATE ADISYON_STOK SET ASIL_STOK = 'DEMLIK', GRUP = 1, ZORUNLUMIKTAR = 2 "
                         "WHERE STOKKODU = 'CA01'"));
    exec(QStringLiteral("UPDATE ADISYON_PARAMETRE SET FIRMAAD1 = 'Çınar Lokantası', FIRMAAD2 = 'Kadıköy'"));
    TF_Adisyon_Stok stok(m_db);
    stok.show();
    // CA01 comes first in the list, so row 0 is the item that was just given its stock card.
    EXPECT_EQ(stok.Grid->model()->index(0, 6).data().toString(), QStringLiteral("Demlik çayı"));
    saveShot(&stok, QStringLiteral("adisyon_stok.png"));
    stok.hide();
    TF_Adisyon_Stok_Grup grup(m_db);
    grup.show();
    saveShot(&grup, QStringLiteral("adisyon_stok_grup.png"));
    TF_Adisyon_Parametre parametre(m_db);
    parametre.show();
    EXPECT_EQ(parametre.EditFirmaAdi1->text(), QStringLiteral("Çınar Lokantası"));
    saveShot(&parametre, QStringLiteral("adisyon_parametre.png"));
    parametre.hide();
}

} // namespace
} // namespace darvo::test
