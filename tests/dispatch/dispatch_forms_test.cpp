// The sales and purchase dispatch note windows over a real firm database,
// driven as a user drives them: the open request, the account picker with
// the delivery address it presets, the grid with its stock picker, the
// barcode entry, F8 and F2; what the database posted is read back.

#include "DispatchFirm.h"
#include "support/KeyboardUser.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "accounts/AccountPicks.h"
#include "core/Pickers.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "dispatch/forms/IrsaliyeFormu.h"
#include "document/BelgeTurleri.h"
#include "stock/StockPicks.h"
#include "stock/StokYardimcilari.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace darvo::test {
namespace {

// Drives the sales and purchase note windows over a temporary firm database by focus, keys and
// clicks, then checks the datasets, the controls and the rows in the tables. The windows work on
// the application's main connection, which the fixture opens on the same database file the helpers
// write to. Pickers, rights check and e-dispatch actions are process-wide registrations: the
// fixture installs account and stock pickers that answer at once, tests replace what they need,
// and tear-down clears them. A test usually opens a window as new or by key, posts the header so
// that lines and drivers can follow, and then reads the result back.
class DispatchForms : public DispatchFirm {
protected:
    // The order counts: the database file must exist before the main connection opens it, and S1
    // must be stored before a picker answers with it.
    void SetUp() override
    {
        DispatchFirm::SetUp();
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        // The windows look for the main connection by name, so it has to be open before a form is
        // created.
        Connection::open(Connection::mainName(), p);
        Session::instance().reset();
        // The province is stored as the number 35; the form is expected to turn it into the name
        // İzmir when it presets the delivery address.
        exec(QStringLiteral("UPDATE CARI_BASLIK SET FIRMAUNVANI1 = 'Çağdaş Kırtasiye', ISADRES1 = 'Atatürk Cad. 12', "
                            "ISADRES2 = 'Kat 3', ISIL = 35, ISILCE = 'Konak', ISPOSTAKODU = '35250', "
                            "HANGIADRES = 1 WHERE CARIKOD = 'M1'"));
        addStock(QStringLiteral("S1"));
        // ZORUNLUMIKTAR = 2 is why a picked line starts at quantity 2, which the totals and stock
        // checks below count on. The statement has no WHERE, so it sets every card in the table.
        exec(QStringLiteral("UPDATE STOK SET STOKAD = 'A4 Fotokopi Kağıdı', SATISFIYATI1 = 125, ALISFIYATI = 90, "
                            "ZORUNLUMIKTAR = 2, BARKODNO = '8690000000012'"));
        // The opening stock of 50 is what the sales note draws on; its card ends at 46.
        move(QStringLiteral("S1"), 1, "50", 0, 0, 2);
        // The answer reads m_cari when the picker is opened, so a test can choose another account
        // after set-up. It holds a pointer to this fixture and therefore has to be unregistered in
        // TearDown.
        Pickers::registerWindow<AccountPicker>([this](const NoPickerArgs&) {
            return std::optional<AccountChoice>(AccountChoice{m_cari, {}});
        });
        // Answers with the S1 card as it stands in the database at that moment. The lookup result
        // is dereferenced without a check, so S1 must exist whenever a line is started.
        Pickers::registerWindow<stock::StockPicker>([](const stock::StockPickerArgs&) {
            return std::optional<stock::StokSecimi>(
                stock::StokSecimi{{*stock::stokBul(Connection::main(), stock::StokKolon::Kod, QStringLiteral("S1"))},
                                  false});
        });
    }
    // Registrations outlive a test, and some hold references to the fixture or to a test's local
    // variables, so they are emptied here even when this test did not set them. The main
    // connection is closed before the base class takes the database down.
    void TearDown() override
    {
        BelgeTurleri::eBelgeEylemleriEkle(QStringLiteral("TF_Irsaliye_Satis"), {});
        Pickers::registerWindow<EDocumentCurrencyPicker>({});
        Pickers::registerWindow<DatePrompt>({});
        setRightsCheck({});
        Pickers::registerWindow<AccountPicker>({});
        Pickers::registerWindow<stock::StockPicker>({});
        Connection::close(Connection::mainName());
        DispatchFirm::TearDown();
    }
    // The key goes to whatever control has the focus, so a test sets the focus first.
    static void tus(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { keyToFocusedControl(key, mods); }
    // The window is shown and made active before the request is handled, because focus changes and
    // key input depend on an active window.
    static void yeniBelge(IrsaliyeFormu& form)
    {
        form.resize(1366, 768);
        form.show();
        QApplication::setActiveWindow(&form);
        form.activate(OpenRequest{.newRecord = true});
    }
    // A stored electronic note of M1 with its e-dispatch data, one driver
    // and one plate (none with `tam` false).
    qint64 eIrsaliye(qint64 numara, bool tam = true) const
    {
        // The note starts as an ordinary one; the UPDATE turns it electronic with GONDERIM_SEKLI =
        // 2 and fills in the dispatch data. A note from addNote alone counts as paper in the tests
        // below.
        const qint64 no = addNote(2, QStringLiteral("M1"), QStringLiteral("EIR"), numara);
        exec(QStringLiteral("UPDATE IRSALIYE SET GONDERIM_SEKLI = 2, E_SEVK_TARIHI = ?, E_SEVK_SAAT = '09:30', "
                            "E_IRSALIYE_PARABIRIMI = 'TRY', E_IRSALIYE_TIPI = 'SEVK', E_IRSALIYE_SENARYO = 'TEMELIRSALIYE', "
                            "E_TESLIM_ULKE = 'Türkiye', E_TESLIM_IL = 'İzmir', E_TESLIM_ILCE = 'Konak', "
                            "E_TESLIM_POSTA_KODU = '35250', E_TESLIM_ADRES = 'Atatürk Cad. 12', "
                            "E_TASICIYI_UNVAN = 'Öz Nakliyat', E_TASIYICI_VKN = '1234567890' WHERE INDEXNO = ?"),
             {day(2), no});
        // With `tam` false the note differs from a complete one just by its missing driver and
        // plate, so a refusal to send it can be traced to them.
        if (tam) {
            exec(QStringLiteral("INSERT INTO IRSALIYE_SOFOR_BILGILERI (IRSALIYE_INDEXNO, AD, SOYAD, TCKN) "
                                "VALUES (?, 'İsmail', 'Çelik', '12345678901')"),
                 {no});
            exec(QStringLiteral("INSERT INTO IRSALIYE_PLAKA (IRSALIYE_INDEXNO, PLAKA_NO) VALUES (?, '35 ABC 123')"), {no});
        }
        addLine(no, QStringLiteral("S1"), "2", "125");
        return no;
    }
    // Opens a stored note by its key, preparing the window in the same way as yeniBelge.
    static void notuAc(IrsaliyeFormu& form, qint64 no)
    {
        form.resize(1366, 768);
        form.show();
        QApplication::setActiveWindow(&form);
        form.activate(OpenRequest{.key = QString::number(no)});
    }
    // The account the registered picker returns. Purchase tests set it to T1 before they use the
    // picker.
    QString m_cari = QStringLiteral("M1");
};

// Follows one sales note from an empty window to its stock movements: account, number, header, two
// lines, the order dialog, then F2. The steps build on each other, so they cannot be reordered.
TEST_F(DispatchForms, ASalesNoteIsEnteredByKeysAndPostedByTheDatabase)
{
    MessageRecorder messages;
    TF_Irsaliye_Satis form;
    yeniBelge(form);
    Document& b = form.document();
    // The rest of the test types into this new record, so it stops here if the window did not open
    // in insert state.
    ASSERT_EQ(b.header().state(), Dataset::State::Insert);
    EXPECT_EQ(b.header().toInt(QStringLiteral("TIP")), 2);
    EXPECT_EQ(b.header().text(QStringLiteral("IRSNOSOL")), QStringLiteral("A"));

    // Enter in the account code opens the picker; the delivery address is
    // the customer's work address.
    form.cariKodu()->setFocus();
    tus(Qt::Key_Return);
    EXPECT_EQ(b.header().text(QStringLiteral("CARIKOD")), QStringLiteral("M1"));
    // The two address lines of the account are joined with a blank: "Atatürk Cad. 12" and "Kat 3".
    EXPECT_EQ(b.header().text(QStringLiteral("E_TESLIM_ADRES")), QStringLiteral("Atatürk Cad. 12 Kat 3"));
    EXPECT_EQ(b.header().text(QStringLiteral("E_TESLIM_IL")), QStringLiteral("İzmir"));
    EXPECT_EQ(b.header().text(QStringLiteral("E_TESLIM_ULKE")), QStringLiteral("Türkiye"));
    b.proposeNumber();

    // The lines follow a saved note; entering the grid starts a line from
    // the picker.
    EXPECT_FALSE(form.grid()->isEnabled());
    // Posting gives the note its key, which the lines need in order to refer to it; the grid is
    // disabled until then.
    b.header().post();
    EXPECT_TRUE(form.grid()->isEnabled());
    form.grid()->setFocus();
    // The new line starts as a result of the focus change, so pending events are run before its
    // state is checked.
    QApplication::processEvents();
    ASSERT_EQ(b.lines().state(), Dataset::State::Insert);
    EXPECT_EQ(b.lines().text(QStringLiteral("STOKKODU")), QStringLiteral("S1"));
    // The picked line is stored as it is, with the card's quantity 2 and price 125.
    b.lines().post();
    // The second line by its barcode.
    form.hizliGiris()->setFocus();
    // The barcode is S1's own, so the same stock comes in a second time and must add a line, not
    // raise the first one's quantity.
    QTest::keyClicks(form.hizliGiris(), QStringLiteral("8690000000012"));
    tus(Qt::Key_Return);
    EXPECT_EQ(b.lines().recordCount(), 2);
    // 2 + 2 at 125, VAT 20 %: 500 + 100.
    EXPECT_EQ(form.genelToplam()->text(), QStringLiteral("600.00"));

    // F8 opens the open order lines of the note's account.
    {
        // The dialog runs its own event loop, so the key press would not return until something
        // closes it. The watcher rejects it and records its title for the check below.
        ModalWatch izle([](QWidget* modal, QWidget*, int) {
            if (auto* d = qobject_cast<QDialog*>(modal))
                d->reject();
        });
        tus(Qt::Key_F8);
        EXPECT_EQ(izle.modals, QStringList{QStringLiteral("Sipariş Aktarım")});
        // A modal window the watcher could not close would be listed here.
        EXPECT_TRUE(izle.stuck.isEmpty());
    }
    EXPECT_TRUE(messages.shown.isEmpty());
    // The window system gives the note back its activity once the picker
    // closed; the offscreen platform does not.
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    saveShot(&form, QStringLiteral("satis_irsaliyesi.png"));
    // The totals stay between the lines and the buttons, the amount in
    // words beside them.
    const auto ust = [&form](const QWidget* w) { return w->mapTo(&form, QPoint(0, 0)).y(); };
    // Gives a widget's top edge in the form's coordinates, so widgets under different parents can
    // be compared.
    const auto* dugme = form.findChild<QWidget*>(QStringLiteral("siparisAktar"));
    ASSERT_NE(dugme, nullptr);
    // A top edge plus its height may not pass the next widget's top: grid, then totals, then
    // buttons, with no overlap.
    EXPECT_LE(ust(form.grid()) + form.grid()->height(), ust(form.genelToplam()));
    EXPECT_LE(ust(form.genelToplam()) + form.genelToplam()->height(), ust(dugme));
    // The window's smallest size must fit a 1366 x 768 screen, or the layout could not keep the
    // order checked above.
    EXPECT_LE(form.minimumSizeHint().width(), 1366);
    EXPECT_LE(form.minimumSizeHint().height(), 768);

    // The number is read before F2, because F2 moves the header to a new note.
    const std::string irsNo = b.header().text(QStringLiteral("IRSNO")).toStdString();
    EXPECT_EQ(irsNo, "A1");
    // F2 finishes this note and starts the next, so the header is back in insert state.
    tus(Qt::Key_F2);
    EXPECT_EQ(b.header().state(), Dataset::State::Insert);
    EXPECT_EQ(rows(QStringLiteral("SELECT STOKKODU, TIPI, CAST(MIKTAR AS NUMERIC(18,2)), BELGENO FROM STOK_HAREKET "
                                  "WHERE ISLEMTURU = 0")),
              (std::vector<std::string>{"S1|2|2.00|" + irsNo, "S1|2|2.00|" + irsNo}));
    // 50 came in at set-up and 2 + 2 went out, which leaves 46.
    EXPECT_EQ(cardTotals(QStringLiteral("S1")), "46.00|50.00|4.00|0.00");
    // Both movements carry the note's account.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STOK_HAREKET WHERE ISLEMTURU = 0 AND CARIKOD IS NULL")).toInt(),
              0);
    // A dispatch note moves stock but writes nothing to the account's ledger.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET")).toInt(), 0);
}

// Both notes offer the notes' special codes in "Özel Kod"; a code typed
// that the list lacks is saved with the note, joins the list and is offered
// from then on.
TEST_F(DispatchForms, TheSpecialCodeIsPickedOrTypedAndATypedOneJoinsTheList)
{
    // One code is there beforehand, so the box has something to offer on the first window.
    exec(QStringLiteral("INSERT INTO IRSALIYE_OZELKOD (OZELKOD) VALUES ('DEPO')"));
    struct Case {
        int tip;
        const char* cari;
        const char* yazilan;
        QStringList sunulan; // the codes offered before the save
    };
    // The order matters: the purchase case expects MERKEZ, which the sales case before it adds to
    // the list. The empty entry at the top stands for no code.
    const Case cases[] = {
        {2, "M1", "MERKEZ", {QString(), QStringLiteral("DEPO")}},
        {1, "T1", "DEPO", {QString(), QStringLiteral("DEPO"), QStringLiteral("MERKEZ")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        m_cari = QString::fromLatin1(c.cari);
        // The two windows are different classes with a common base, so the rest of the loop runs
        // unchanged for both.
        std::unique_ptr<IrsaliyeFormu> form;
        if (c.tip == 2)
            form = std::make_unique<TF_Irsaliye_Satis>();
        else
            form = std::make_unique<TF_Irsaliye_Alis>();
        yeniBelge(*form);
        Document& b = form->document();
        auto* ozelKod = form->findChild<QComboBox*>(QStringLiteral("ozelKod"));
        ASSERT_NE(ozelKod, nullptr);
        // The list is read before anything is typed, so it shows what the window loaded when it
        // opened.
        QStringList sunulan;
        for (int i = 0; i < ozelKod->count(); ++i)
            sunulan << ozelKod->itemText(i);
        EXPECT_EQ(sunulan, c.sunulan);
        form->cariKodu()->setFocus();
        tus(Qt::Key_Return);
        b.proposeNumber();
        const QString kod = QString::fromLatin1(c.yazilan);
        ozelKod->setFocus();
        QApplication::processEvents();
        // The keys go to the line edit inside the box, which makes this a typed code and not a
        // choice from the list.
        QTest::keyClicks(ozelKod->lineEdit(), kod);
        b.header().post();
        // Each type has a single note in this test, so TIP is enough to find it.
        EXPECT_EQ(one(QStringLiteral("SELECT OZELKOD FROM IRSALIYE WHERE TIP = ?"), {c.tip}), c.yazilan);
        // Index 0 is the empty entry and -1 means not found, so 1 or more proves the code is
        // offered in the open window.
        EXPECT_GE(ozelKod->findText(kod), 1);
    }
    // DEPO was typed again on the purchase note and is still listed once.
    EXPECT_EQ(rows(QStringLiteral("SELECT OZELKOD FROM IRSALIYE_OZELKOD ORDER BY OZELKOD")),
              (std::vector<std::string>{"DEPO", "MERKEZ"}));
}

// A stock movement opens its document with a key of three parts: note, stock code and line.
TEST_F(DispatchForms, APurchaseNoteOpensAtTheLineOfAMovement)
{
    const qint64 note = addNote(1, QStringLiteral("T1"), QStringLiteral("X"), 9);
    addLine(note, QStringLiteral("S1"), "1", "90");
    // Both lines hold the same stock, so the cursor can land on the second one only through the
    // line's key, not through the stock code.
    const qint64 line = addLine(note, QStringLiteral("S1"), "3", "90");
    TF_Irsaliye_Alis form;
    form.resize(1366, 768);
    form.show();
    form.activate(OpenRequest{.key = QStringLiteral("%1;S1;%2").arg(note).arg(line)});
    Document& b = form.document();
    EXPECT_EQ(b.header().toLongLong(QStringLiteral("INDEXNO")), note);
    // The lines must stand on the requested row and not on the first one.
    EXPECT_EQ(b.lines().toLongLong(QStringLiteral("INDEXNO")), line);
    EXPECT_EQ(b.header().text(QStringLiteral("IRSNO")), QStringLiteral("X9"));
    QApplication::processEvents();
    saveShot(&form, QStringLiteral("alis_irsaliyesi.png"));
}

// Drivers and plates live in tables of their own that point to the note's key, so they can be
// entered only once the note is saved, and they must change with the note shown.
TEST_F(DispatchForms, ASavedSalesNoteKeepsItsCarrierDriversAndPlates)
{
    TF_Irsaliye_Satis form;
    yeniBelge(form);
    Document& b = form.document();
    // Finds a tool button by its object name and clicks it; a missing one is reported by name and
    // skipped, so the test goes on to its other checks.
    const auto dugme = [&form](const char* ad) {
        auto* d = form.findChild<QToolButton*>(QString::fromLatin1(ad));
        EXPECT_NE(d, nullptr) << ad;
        if (d)
            d->click();
    };
    auto* soforler = form.findChild<QTableView*>(QStringLiteral("DBGridSoforBilgisi"));
    ASSERT_NE(soforler, nullptr);
    // A note being entered has no drivers yet.
    EXPECT_FALSE(soforler->isEnabled());
    dispatch::IrsaliyeKurallari& k = form.kurallar();
    // The header has no stored key yet, so adding a driver must not start a record.
    dugme("DBGridSoforBilgisiEkle");
    EXPECT_FALSE(k.soforler().isEditing());

    b.header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("M1"));
    b.header().setValue(QStringLiteral("E_TASICIYI_UNVAN"), QStringLiteral("Öz Nakliyat"));
    b.header().setValue(QStringLiteral("E_SEVK_SAAT"), QStringLiteral("09:30"));
    b.proposeNumber();
    b.header().post();
    // The key exists from the post onwards; it is kept here because F2 moves the header to another
    // note.
    const qint64 not1 = b.header().toLongLong(QStringLiteral("INDEXNO"));
    EXPECT_TRUE(soforler->isEnabled());
    dugme("DBGridSoforBilgisiEkle");
    ASSERT_EQ(k.soforler().state(), Dataset::State::Insert);
    k.soforler().setValue(QStringLiteral("AD"), QStringLiteral("İsmail"));
    k.soforler().setValue(QStringLiteral("SOYAD"), QStringLiteral("Çelik"));
    k.soforler().setValue(QStringLiteral("TCKN"), QStringLiteral("12345678901"));
    dugme("DBGridSoforBilgisiKaydet");
    // Two plates go in one after the other through the add and save buttons, to show that a note
    // holds several rows.
    for (const char* plaka : {"35 ABC 123", "35 DEF 45"}) {
        dugme("DBGridPlakalarEkle");
        k.plakalar().setValue(QStringLiteral("PLAKA_NO"), QString::fromLatin1(plaka));
        dugme("DBGridPlakalarKaydet");
    }
    // The line is written by SQL behind the window's back, so the lines dataset has to be
    // refreshed to know about it.
    addLine(not1, QStringLiteral("S1"), "1", "125");
    b.lines().refresh();

    // The next note starts without them; the first one shows its own again.
    tus(Qt::Key_F2);
    // The grids must be empty on the new note, or its drivers would seem to be those of the note
    // before.
    EXPECT_EQ(k.soforler().recordCount(), 0);
    EXPECT_EQ(k.plakalar().recordCount(), 0);
    // Opening the first note again must fetch its rows from the tables, since the grids were
    // emptied in between.
    form.activate(OpenRequest{.key = QString::number(not1)});
    EXPECT_EQ(k.soforler().recordCount(), 1);
    EXPECT_EQ(k.plakalar().recordCount(), 2);
    EXPECT_EQ(rows(QStringLiteral("SELECT IRSALIYE_INDEXNO, AD, SOYAD, TCKN FROM IRSALIYE_SOFOR_BILGILERI")),
              (std::vector<std::string>{std::to_string(not1) + "|İsmail|Çelik|12345678901"}));
    // Ordered by key, which is the order the plates were entered in.
    EXPECT_EQ(rows(QStringLiteral("SELECT IRSALIYE_INDEXNO, PLAKA_NO FROM IRSALIYE_PLAKA ORDER BY INDEXNO")),
              (std::vector<std::string>{std::to_string(not1) + "|35 ABC 123", std::to_string(not1) + "|35 DEF 45"}));
    // The carrier name and dispatch time are columns of the note itself, unlike its drivers and
    // plates.
    EXPECT_EQ(one(QStringLiteral("SELECT E_TASICIYI_UNVAN, E_SEVK_SAAT FROM IRSALIYE WHERE INDEXNO = ?"), {not1}),
              "Öz Nakliyat|09:30");
}

TEST_F(DispatchForms, ThePurchaseNotesDefaultWarehousePresetsTheStockPicker)
{
    // The code 3 of this warehouse is what the picker should receive; the box shows its name.
    addDepo(3, QStringLiteral("Şube Depo"));
    std::vector<QString> presets;
    // Replaces the fixture's picker for this test: it notes the warehouse it was given and answers
    // with no choice, as a cancelled picker does.
    Pickers::registerWindow<stock::StockPicker>([&presets](const stock::StockPickerArgs& a) {
        presets.push_back(a.aramaDepo);
        return std::optional<stock::StokSecimi>();
    });
    m_cari = QStringLiteral("T1");
    TF_Irsaliye_Alis form;
    yeniBelge(form);
    auto* depo = form.findChild<QComboBox*>(QStringLiteral("varsayilanDepo"));
    ASSERT_NE(depo, nullptr);
    // The sending method belongs to the sales window, so the purchase window has no such box.
    EXPECT_EQ(form.findChild<QComboBox*>(QStringLiteral("gonderimSekli")), nullptr);
    // findText gives -1 when the warehouse is not in the box, and the assertion below stops the
    // test before that index is used.
    const int sube = depo->findText(QStringLiteral("Şube Depo"));
    ASSERT_GE(sube, 0);

    Document& b = form.document();
    b.header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("T1"));
    b.header().setValue(QStringLiteral("IRSNOSOL"), QStringLiteral("T"));
    b.header().setValue(QStringLiteral("IRSNOSAG"), 44);
    b.header().post();
    // Each new line asks the picker; the box's warehouse goes with it, and
    // emptying the box sends none.
    for (const auto& [index, expected] : {std::pair{sube, QStringLiteral("3")}, std::pair{0, QString()}}) {
        // The warehouse is chosen first and the empty entry second, so the second pass shows that
        // a preset does not stick from the line before.
        depo->setCurrentIndex(index);
        b.lines().append();
        ASSERT_FALSE(presets.empty());
        EXPECT_EQ(presets.back(), expected);
        // The unfinished line is dropped, so that the next append starts a new one and asks the
        // picker again.
        b.lines().cancel();
    }
}

// The number box takes digits only: what it shows is the number the note
// is saved under, never the series' next one in its place.
TEST_F(DispatchForms, ThePurchaseNotesNumberBoxShowsOnlyWhatItStores)
{
    m_cari = QStringLiteral("T1");
    TF_Irsaliye_Alis form;
    yeniBelge(form);
    Document& b = form.document();
    b.header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("T1"));
    b.header().setValue(QStringLiteral("IRSNOSOL"), QStringLiteral("T"));
    auto* numara = form.findChild<QLineEdit*>(QStringLiteral("numara"));
    ASSERT_NE(numara, nullptr);
    numara->setFocus();
    // The box is emptied first, so that what it shows afterwards comes from the typed keys alone.
    numara->clear();
    QTest::keyClicks(numara, QStringLiteral("A100"));
    // The letter A is swallowed and 100 is left; checking the box before the post shows what the
    // user sees at that moment.
    EXPECT_EQ(numara->text(), QStringLiteral("100"));
    b.header().post();
    // The series T comes from its own field, so the stored number reads T100.
    EXPECT_EQ(one(QStringLiteral("SELECT IRSNOSOL, IRSNOSAG, IRSNO FROM IRSALIYE WHERE TIP = 1")), "T|100|T100");
}

// F10 in the price column of a line being entered offers a sales note the
// stock's sales prices; a purchase note, which buys at other prices, gets
// its list there as everywhere else.
TEST_F(DispatchForms, F10InThePriceColumnOffersSalesPricesOnASalesNoteOnly)
{
    // Collects the stock codes the price picker is asked about; an empty list means it was not
    // opened.
    QStringList fiyatSorulan;
    Pickers::registerWindow<stock::PricePicker>([&](const stock::PricePickerArgs& a) {
        fiyatSorulan << a.stokKodu;
        return std::optional<stock::FiyatSecimi>();
    });
    // The fixture's TearDown does not clear the price picker, and this one refers to local
    // variables, so the guard removes it however the test ends.
    const auto scope = qScopeGuard([] { Pickers::registerWindow<stock::PricePicker>({}); });
    // A stock bought at no price yet: the purchase line stands at 0.
    exec(QStringLiteral("UPDATE STOK SET ALISFIYATI = 0"));
    MessageRecorder messages;
    // The same steps run on both windows, so a difference in what F10 opens comes from the kind of
    // note.
    for (const bool satis : {true, false}) {
        SCOPED_TRACE(satis ? "sales" : "purchase");
        // Cleared for each pass, or the sales pass's request would still be there when the
        // purchase is checked.
        fiyatSorulan.clear();
        m_cari = satis ? QStringLiteral("M1") : QStringLiteral("T1");
        std::unique_ptr<IrsaliyeFormu> form;
        if (satis)
            form = std::make_unique<TF_Irsaliye_Satis>();
        else
            form = std::make_unique<TF_Irsaliye_Alis>();
        yeniBelge(*form);
        Document& b = form->document();
        b.header().setValue(QStringLiteral("CARIKOD"), m_cari);
        b.header().setValue(QStringLiteral("IRSNOSOL"), QStringLiteral("T"));
        b.header().setValue(QStringLiteral("IRSNOSAG"), 44);
        b.header().post();
        // Entering the grid starts a line with S1 from the picker; F10 is tested while that line
        // is still being entered.
        form->grid()->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(b.lines().state(), Dataset::State::Insert);
        // F10 acts by column, so the cursor is put on FIYAT by field name, which holds whatever
        // order the columns are in.
        form->grid()->setCurrentIndex(form->linesModel()->index(b.lines().recNo(), form->linesModel()->columnOf(QStringLiteral("FIYAT"))));
        // The purchase note's list is a real modal window and is rejected here so the test can go
        // on. The sales pass should open none, as the price picker is answered by the lambda
        // above.
        ModalWatch izle([](QWidget* modal, QWidget*, int) {
            if (auto* d = qobject_cast<QDialog*>(modal))
                d->reject();
        });
        tus(Qt::Key_F10);
        if (satis) {
            EXPECT_EQ(fiyatSorulan, QStringList{QStringLiteral("S1")});
            EXPECT_TRUE(izle.modals.isEmpty());
        } else {
            EXPECT_TRUE(fiyatSorulan.isEmpty());
            // The title is compared exactly as the window shows it, spelling included.
            EXPECT_EQ(izle.modals, QStringList{QStringLiteral("Alış Iraliye Listesi")});
        }
        EXPECT_TRUE(izle.stuck.isEmpty());
        EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'|').toStdString();
        // Any message at all fails the test, with its text in the report.
        for (const auto& m : messages.shown)
            ADD_FAILURE() << m.mesaj.toStdString();
    }
}

TEST_F(DispatchForms, TheEDispatchButtonsSendAnElectronicNoteAndAnswerInTheirBox)
{
    // Three notes are used: complete, without driver and plate, and on paper.
    const qint64 tam = eIrsaliye(2026000000001LL);
    const qint64 eksik = eIrsaliye(2026000000002LL, false);
    const qint64 kagit = addNote(2, QStringLiteral("M1"), QStringLiteral("A"), 7);
    MessageRecorder messages;
    // Looks a button up by its object name and reports that name if it is missing.
    const auto dugme = [](IrsaliyeFormu& form, const char* ad) {
        auto* b = form.findChild<QPushButton*>(QString::fromLatin1(ad));
        EXPECT_NE(b, nullptr) << ad;
        return b;
    };
    {
        // Without the e-documents' actions the note shows no button.
        TF_Irsaliye_Satis form;
        notuAc(form, tam);
        ASSERT_EQ(form.document().header().toLongLong(QStringLiteral("INDEXNO")), tam);
        // The buttons exist but stay hidden. isVisibleTo asks about the state relative to the
        // form, so the answer does not depend on the form being on screen.
        for (const char* ad : {"Btn_TaslakGonder", "Btn_TaslagiOnaylaGonder", "Btn_DurumGuncelle"})
            EXPECT_FALSE(dugme(form, ad)->isVisibleTo(&form)) << ad;
    }

    // The test's actions: approval gives the note its number and ETTN.
    QList<QPair<QString, qint64>> cagrilar;
    // The actions capture local variables by reference. They stay registered until TearDown clears
    // them, so nothing may call them once the test body has ended.
    EBelgeEylemleri eylemler;
    eylemler.taslakGonder = [&](const QSqlDatabase&, qint64 no, UserPort&, QString& mesaj) {
        cagrilar.append({QStringLiteral("taslak"), no});
        mesaj = QStringLiteral("Bağlantı başarılı\nTaslak yüklendi");
        return true;
    };
    // Writes the number, ETTN and status through the connection it is handed, as a real send
    // would, so the test can check that the window reads the row again afterwards.
    eylemler.onaylaGonder = [&](const QSqlDatabase& db, qint64 no, UserPort&, QString& mesaj) {
        cagrilar.append({QStringLiteral("onay"), no});
        runWrite(db, QStringLiteral("UPDATE IRSALIYE SET E_IRSALIYE_NO = 'EIR2026000000001', "
                                    "E_IRSALIYE_ETTN = '0B5E4C1A-3F5D-4C3B-9F0E-2A1D2C3B4A59', E_IRSALIYE_DURUM = "
                                    "'Alıcıya iletildi' WHERE INDEXNO = ?"),
                 {no});
        mesaj = QStringLiteral("EIR2026000000001 numaralı e-irsaliye gönderildi.");
        return true;
    };
    // Returns false with a message, which the window is expected to show as a warning and not as
    // information.
    eylemler.durumGuncelle = [&](const QSqlDatabase&, qint64 no, UserPort&, QString& mesaj) {
        cagrilar.append({QStringLiteral("durum"), no});
        mesaj = QStringLiteral("Durum okunamadı; irsaliyenin durumu değişmedi.");
        return false;
    };
    // The actions are registered under the sales window's class name, so the purchase window is
    // not concerned.
    BelgeTurleri::eBelgeEylemleriEkle(QStringLiteral("TF_Irsaliye_Satis"), eylemler);

    TF_Irsaliye_Satis form;
    notuAc(form, kagit);
    EXPECT_FALSE(dugme(form, "Btn_TaslagiOnaylaGonder")->isVisibleTo(&form)) << "a paper note sends nothing";
    form.activate(OpenRequest{.key = QString::number(eksik)});
    ASSERT_TRUE(dugme(form, "Btn_TaslagiOnaylaGonder")->isVisibleTo(&form));

    // No driver or plate: the box says so and nothing goes.
    dugme(form, "Btn_TaslagiOnaylaGonder")->click();
    // One message with the missing fields in its text, and no recorded call: the check comes
    // before the action.
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].baslik, QStringLiteral("Eksik Veri Girişi"));
    EXPECT_EQ(messages.shown[0].mesaj, QStringLiteral(" Şöför Ad Şöför Soyad Şöför TCKN  Plaka Alanları Boş Geçilemez"));
    EXPECT_TRUE(cagrilar.isEmpty());

    // Without the change right of the sales notes nothing goes either.
    form.activate(OpenRequest{.key = QString::number(tam)});
    QStringList sorulan;
    // Records what is asked and refuses the letter D, leaving the other rights granted so that the
    // note still opens and reads.
    setRightsCheck([&sorulan](const QString& kod, QChar harf) {
        sorulan << kod + QLatin1Char('/') + harf;
        return harf != QLatin1Char('D');
    });
    dugme(form, "Btn_TaslakGonder")->click();
    // The right is asked as code a042 with letter D, and the refusal keeps the action from being
    // called.
    EXPECT_TRUE(sorulan.contains(QStringLiteral("a042/D")));
    EXPECT_TRUE(cagrilar.isEmpty());
    // An empty function takes the check away again before the send that should succeed.
    setRightsCheck({});

    // The earlier refusals may have left messages, and the next check expects exactly one.
    messages.shown.clear();
    dugme(form, "Btn_TaslagiOnaylaGonder")->click();
    // The list holds this one call, which also shows that the two refused clicks above got through
    // to nothing.
    EXPECT_EQ(cagrilar, (QList<QPair<QString, qint64>>{{QStringLiteral("onay"), tam}}));
    ASSERT_EQ(messages.shown.size(), 1);
    // The action returned true, so its text comes as information under the window's own title.
    EXPECT_EQ(messages.shown[0].kind, MessageRequest::Kind::Information);
    EXPECT_EQ(messages.shown[0].baslik, QStringLiteral("E-Irsaliye İşlem"));
    EXPECT_EQ(messages.shown[0].mesaj, QStringLiteral("EIR2026000000001 numaralı e-irsaliye gönderildi."));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is gone with the call";
    // The window shows what the action stored.
    auto* ettn = qobject_cast<QLineEdit*>(form.headerFields().controlOf(QStringLiteral("E_IRSALIYE_ETTN")));
    auto* durum = qobject_cast<QLineEdit*>(form.headerFields().controlOf(QStringLiteral("E_IRSALIYE_DURUM")));
    ASSERT_TRUE(ettn && durum);
    EXPECT_EQ(ettn->text().toStdString(), one(QStringLiteral("SELECT E_IRSALIYE_ETTN FROM IRSALIYE WHERE INDEXNO = ?"), {tam}));
    EXPECT_EQ(durum->text(), QStringLiteral("Alıcıya iletildi"));

    // A status that could not be read is a warning; the status asks no right.
    messages.shown.clear();
    // D is refused again, yet the status call must go through.
    setRightsCheck([](const QString&, QChar harf) { return harf != QLatin1Char('D'); });
    dugme(form, "Btn_DurumGuncelle")->click();
    EXPECT_EQ(cagrilar.last(), (QPair<QString, qint64>{QStringLiteral("durum"), tam}));
    ASSERT_EQ(messages.shown.size(), 1);
    // The action's false result turns the same kind of box into a warning.
    EXPECT_EQ(messages.shown[0].kind, MessageRequest::Kind::UyariEkrani);
    EXPECT_EQ(messages.shown[0].baslik, QStringLiteral("E-Irsaliye İşlem"));
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('|')).toStdString();
}

// Walks through the carrier tab: currency list, date prompt, page shortcuts, and then the same
// window once the note counts as sent.
TEST_F(DispatchForms, TheCarrierTabAsksTheDatesAndTheCurrencyAndShowsASentNoteOnly)
{
    // The column that marks a sent note may be missing from the test database, so it is looked up
    // in Firebird's system tables and added if needed.
    if (one(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'IRSALIYE' "
                           "AND RDB$FIELD_NAME = 'E_IRSALIYE_GONDERIM_DURUM'"))
        == "0")
    {
        exec(QStringLiteral("ALTER TABLE IRSALIYE ADD E_IRSALIYE_GONDERIM_DURUM VARCHAR(20)"));
        // The window's connection sees the column from its next start.
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        // The connection is reopened before the form is created, so the window works with the new
        // column from the start.
        Connection::close(Connection::mainName());
        Connection::open(Connection::mainName(), p);
    }
    const qint64 no = eIrsaliye(2026000000001LL);
    MessageRecorder messages;
    TF_Irsaliye_Satis form;
    notuAc(form, no);
    Dataset& h = form.document().header();
    auto* sekmeler = form.findChild<QTabWidget*>(QStringLiteral("tasima"));
    ASSERT_NE(sekmeler, nullptr);

    // The currency list: a choice is the note's, a cancel leaves it.
    std::optional<QString> secilen = QStringLiteral("EUR");
    int listeAcildi = 0;
    Pickers::registerWindow<EDocumentCurrencyPicker>([&](const NoPickerArgs&) {
        ++listeAcildi;
        return secilen;
    });
    auto* paraBirimi = form.findChild<QLineEdit*>(QStringLiteral("RxDBComboEdit_EFaturaParaBirimi"));
    ASSERT_NE(paraBirimi, nullptr);
    // The box cannot be typed into, so a currency gets in through the list.
    EXPECT_TRUE(paraBirimi->isReadOnly());
    form.findChild<QPushButton*>(QStringLiteral("paraBirimiSec"))->click();
    // The choice must put the header into edit state, or it would not be saved with the note.
    EXPECT_EQ(h.state(), Dataset::State::Edit);
    EXPECT_EQ(h.text(QStringLiteral("E_IRSALIYE_PARABIRIMI")), QStringLiteral("EUR"));
    secilen.reset();
    paraBirimi->setFocus();
    tus(Qt::Key_Down, Qt::AltModifier);
    // The currency stays EUR after the cancel, so the counter is what proves the list was opened a
    // second time.
    EXPECT_EQ(listeAcildi, 2) << "Alt+Down in the box opens the list";
    EXPECT_EQ(h.text(QStringLiteral("E_IRSALIYE_PARABIRIMI")), QStringLiteral("EUR"));

    // Entering the dispatch date asks for it and goes on to its time.
    std::vector<DatePromptArgs> sorulan;
    // Keeps the arguments for checking and answers with the 5th of March, which differs from the
    // stored 2nd, so a change can be seen.
    Pickers::registerWindow<DatePrompt>([&](const DatePromptArgs& a) {
        sorulan.push_back(a);
        return std::optional<QDate>(day(5).date());
    });
    auto* sevkTarihi = qobject_cast<QDateEdit*>(form.headerFields().controlOf(QStringLiteral("E_SEVK_TARIHI")));
    ASSERT_NE(sevkTarihi, nullptr);
    // Getting the focus is the trigger; no key is pressed, and the prompt runs while the events
    // are processed.
    sevkTarihi->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(sorulan.size(), 1u);
    EXPECT_EQ(sorulan[0].caption, QStringLiteral("Sevk Tarihi"));
    EXPECT_EQ(h.date(QStringLiteral("E_SEVK_TARIHI")), day(5).date());
    // The focus must move on to the time: if it came back to the date box, the prompt would open
    // again.
    EXPECT_EQ(QApplication::focusWidget(), form.headerFields().controlOf(QStringLiteral("E_SEVK_SAAT")));
    h.post();
    // The stored row confirms both choices: the currency from the list and the date from the
    // prompt.
    EXPECT_EQ(one(QStringLiteral("SELECT E_IRSALIYE_PARABIRIMI, CAST(E_SEVK_TARIHI AS DATE) FROM IRSALIYE WHERE INDEXNO = ?"),
                  {no}),
              "EUR|" + day(5).date().toString(Qt::ISODate).toStdString());
    saveShot(&form, QStringLiteral("satis_irsaliyesi_tasiyici.png"));
    // Alt+2 and Alt+1 take the cursor into their page, also into the page
    // already shown.
    form.cariKodu()->setFocus();
    // Alt+2 comes first, so the first Alt+1 has to change the page and the second finds its page
    // already shown.
    for (const auto& [tus2, hedef] : {std::pair{Qt::Key_2, form.findChild<QWidget*>(QStringLiteral("DBGridSoforBilgisi"))},
                                      std::pair{Qt::Key_1, form.headerFields().controlOf(QStringLiteral("E_TASICIYI_UNVAN"))},
                                      std::pair{Qt::Key_1, form.headerFields().controlOf(QStringLiteral("E_TASICIYI_UNVAN"))}}) {
        // On the second Alt+1 the first page is showing and its field still has the focus, so the
        // focus is moved away first; otherwise the check would pass without the shortcut doing
        // anything.
        if (tus2 == Qt::Key_1 && sekmeler->currentIndex() == 0)
            form.cariKodu()->setFocus();
        tus(tus2, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), hedef) << (tus2 == Qt::Key_1 ? "Alt+1" : "Alt+2");
        if (tus2 == Qt::Key_2)
            saveShot(&form, QStringLiteral("satis_irsaliyesi_soforler.png"));
    }

    // Gone out: what the document says is shown only; the rest stays open.
    exec(QStringLiteral("UPDATE IRSALIYE SET E_IRSALIYE_GONDERIM_DURUM = 'GONDERILDI' WHERE INDEXNO = ?"), {no});
    // Actions that do nothing but exist, because without registered actions the buttons would be
    // hidden and their enabled state could not be told.
    const auto hic = [](const QSqlDatabase&, qint64, UserPort&, QString&) { return false; };
    BelgeTurleri::eBelgeEylemleriEkle(QStringLiteral("TF_Irsaliye_Satis"), {hic, hic, hic});
    // The sent mark was written by SQL, so the header must be read again before the window can
    // lock itself.
    h.refresh();
    QApplication::processEvents();
    // The checks below depend on the rules seeing the document as fixed, so the test stops here if
    // they do not.
    ASSERT_TRUE(form.kurallar().belgesiSabit());
    // It is not sent again; its status is still asked.
    for (const auto& [ad, acik] : {std::pair{"Btn_TaslakGonder", false}, std::pair{"Btn_TaslagiOnaylaGonder", false},
                                   std::pair{"Btn_DurumGuncelle", true}}) {
        auto* b = form.findChild<QPushButton*>(QString::fromLatin1(ad));
        ASSERT_NE(b, nullptr) << ad;
        EXPECT_TRUE(b->isVisibleTo(&form)) << ad;
        // Visible and enabled are checked apart: the two send buttons stay in view but are
        // disabled.
        EXPECT_EQ(b->isEnabled(), acik) << ad;
    }
    for (const char* alan : {"E_TESLIM_ADRES", "E_SEVK_TARIHI", "E_TASIYICI_VKN", "GONDERIM_SEKLI"})
        EXPECT_FALSE(form.headerFields().controlOf(QString::fromLatin1(alan))->isEnabled()) << alan;
    // The button beside the currency box needs its own lock, since the list could otherwise change
    // a value the box merely shows.
    EXPECT_FALSE(form.findChild<QPushButton*>(QStringLiteral("paraBirimiSec"))->isEnabled());
    // The special code is the firm's own note and not part of the sent document, so it can still
    // be changed.
    EXPECT_TRUE(form.headerFields().controlOf(QStringLiteral("OZELKOD"))->isEnabled());
    // The add button still answers on a sent note: the click starts no record and shows the
    // warning checked below.
    form.findChild<QToolButton*>(QStringLiteral("DBGridPlakalarEkle"))->click();
    EXPECT_FALSE(form.kurallar().plakalar().isEditing());
    EXPECT_TRUE(messages.texts(MessageRequest::Kind::UyariEkrani).contains(QStringLiteral("E-İrsaliye Gönderilmiş Değişiklik Yapılamaz")));
}

// Invoiced before it went out: the note's e-dispatch data is still typed
// in, the rest of its header is shown only.
TEST_F(DispatchForms, AnInvoicedNoteNotSentTakesItsEDispatchDataOnly)
{
    // Made without driver and plate, as a note is that was invoiced before its transport was
    // known.
    const qint64 no = eIrsaliye(2026000000001LL, false);
    // The carrier's name is emptied so that the text typed below is the whole value and not an
    // addition to the old one.
    exec(QStringLiteral("UPDATE IRSALIYE SET E_TASICIYI_UNVAN = NULL WHERE INDEXNO = ?"), {no});
    // The invoice is a real row, because the note is marked with that invoice's key as well as
    // with the flag.
    QSqlQuery f = run(QStringLiteral("INSERT INTO FATURA (TIP, CARIKOD, TARIH, FATNOSOL, FATNOSAG) "
                                     "VALUES (2, 'M1', '2026-03-02', 'A', 1) RETURNING INDEXNO"));
    ASSERT_TRUE(f.next());
    exec(QStringLiteral("UPDATE IRSALIYE SET FATURALASTIMI = 1, FATURANO = ? WHERE INDEXNO = ?"), {f.value(0), no});
    MessageRecorder messages;
    TF_Irsaliye_Satis form;
    notuAc(form, no);
    Dataset& h = form.document().header();
    // The locks are checked with the header in edit state, so a disabled field is held back by the
    // invoice and not by the note merely being viewed.
    h.edit();
    QApplication::processEvents();
    ASSERT_EQ(h.state(), Dataset::State::Edit);
    // These fields describe the transport and the delivery, and they stay open although the note
    // is invoiced.
    for (const char* alan : {"E_TASICIYI_UNVAN", "E_TASIYICI_VKN", "E_SEVK_TARIHI", "E_SEVK_SAAT", "E_TESLIM_ADRES"})
        EXPECT_TRUE(form.headerFields().controlOf(QString::fromLatin1(alan))->isEnabled()) << alan;
    // GONDERIM_SEKLI is among the locked fields: the data of the e-dispatch can be filled in, but
    // the way the note is sent can no longer be changed.
    for (const char* alan : {"ACIKLAMA", "OZELKOD", "KDVDAHIL", "DUZLEME_ISKONTO", "TESLIMALAN", "GONDERIM_SEKLI"})
        EXPECT_FALSE(form.headerFields().controlOf(QString::fromLatin1(alan))->isEnabled()) << alan;
    auto* tasiyici = qobject_cast<QLineEdit*>(form.headerFields().controlOf(QStringLiteral("E_TASICIYI_UNVAN")));
    ASSERT_NE(tasiyici, nullptr);
    tasiyici->setFocus();
    QTest::keyClicks(tasiyici, QStringLiteral("Öz Nakliyat"));
    // The post has to pass the database's own lock on invoiced notes, so it succeeds only if the
    // window changes no column that the lock covers.
    h.post();
    EXPECT_TRUE(messages.shown.isEmpty());
    // The carrier is stored and the invoiced flag is still set, so the change went through without
    // lifting the lock.
    EXPECT_EQ(one(QStringLiteral("SELECT E_TASICIYI_UNVAN, FATURALASTIMI FROM IRSALIYE WHERE INDEXNO = ?"), {no}),
              "Öz Nakliyat|1");
    // Its drivers are given too.
    EXPECT_TRUE(form.findChild<QWidget*>(QStringLiteral("DBGridSoforBilgisi"))->isEnabled());
    saveShot(&form, QStringLiteral("satis_irsaliyesi_faturali_gonderilmemis.png"));
}

} // namespace
} // namespace darvo::test
