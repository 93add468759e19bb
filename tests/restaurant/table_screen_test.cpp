// The table screen and its approval dialog on a real firm: what each table
// shows, the tabs, the bill a table gets and what closing, moving and
// deleting leave in the stored rows, the refusals, the table captions kept
// by the workstation, and a table opened, served, printed and closed by the
// mouse alone, by touch alone and by the keyboard alone.

#include "support/FirmTest.h"
#include "support/KeyboardUser.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "app/TF_Main.h"
#include "core/Pickers.h"
#include "core/Rights.h"
#include "core/Settings.h"
#include "report/TextPrint.h"
#include "restaurant/Adisyon.h"
#include "restaurant/AdisyonMetni.h"
#include "restaurant/MasaTakibi.h"
#include "restaurant/forms/MasaDugmesi.h"
#include "restaurant/forms/TF_Adisyon_Onay.h"
#include "restaurant/forms/TF_Masa_Takibi.h"
#include "ui/HesapMakinesi.h"
#include "ui/InputQuery.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointingDevice>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleHints>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace darvo::test {
namespace {

using namespace restaurant;

// Answers the prompts with the texts queued, in turn; none left: cancelled.
struct Prompts {
    // Consumed from the front, one entry for each prompt. A queued nullopt cancels just that
    // prompt and leaves the later answers in place, as the discount test does between "on" and
    // "15".
    QList<std::optional<QString>> answers;
    // Each request is stored before its answer is chosen, so cancelled prompts are counted here
    // too; the size tells how often a prompt really appeared.
    QList<InputRequest> asked;
    Prompts()
    {
        setInputPresenter([this](const InputRequest& r) -> std::optional<QString> {
            asked << r;
            return answers.isEmpty() ? std::nullopt : answers.takeFirst();
        });
    }
    // The presenter holds `this`, so it has to go before the object does; a prompt raised later
    // would otherwise run on a destroyed queue.
    ~Prompts() { setInputPresenter({}); }
};

// A key pressed with the focus on `w`, its window the active one.
void tus(QWidget* w, Qt::Key key)
{
    // setFocus gives the keyboard focus only inside the active window, so the window is activated
    // first. This matters when the dialog and the screen are used in one test.
    QApplication::setActiveWindow(w->window());
    w->setFocus();
    QTest::keyClick(w, key);
    QApplication::processEvents();
}

// The touch screen's finger, one for the run.
QPointingDevice* parmak()
{
    // Registered on first use and kept, so that a press and its later release come from the same
    // device and belong to one touch sequence.
    static QPointingDevice* p = QTest::createTouchDevice();
    return p;
}

// Each test starts with four menu items in three groups, two people in PERSONEL and no bill. The
// screen is built only when ekran() is first called, so bills a test writes before that are
// already there when it loads.
class TableScreenTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        // The workstation's settings (table captions, the printer port) in a
        // folder of the test's own.
        m_oldConfig = qgetenv("DARVO_CONFIG_DIR");
        // qgetenv returns an empty array both for an unset variable and for an empty one; this
        // flag lets TearDown tell whether to restore the value or remove the variable.
        m_hadConfig = qEnvironmentVariableIsSet("DARVO_CONFIG_DIR");
        // Set before the first Settings() below, so the printer port is written to the temporary
        // folder and not to the settings of whoever runs the tests.
        qputenv("DARVO_CONFIG_DIR", QFile::encodeName(m_config.path()));
        m_lpt = m_config.filePath(QStringLiteral("lpt1.prn"));
        // Maps the printer port LPT1 to a plain file, which yazilan() reads back; printing can
        // then be checked byte by byte without a printer.
        Settings().regWriteString(QString::fromLatin1(textprint::TextPrintSettings::Key), QStringLiteral("LPT1"),
                                  QStringLiteral("file:") + m_lpt);
        exec(QStringLiteral("INSERT INTO ADISYON_STOK_GRUP (INDEXNO, GRUP) VALUES (1, 'Sıcak İçecek')"));
        exec(QStringLiteral("INSERT INTO ADISYON_STOK_GRUP (INDEXNO, GRUP) VALUES (2, 'Yemek')"));
        exec(QStringLiteral("INSERT INTO ADISYON_STOK_GRUP (INDEXNO, GRUP) VALUES (3, 'Tatlı')"));
        exec(QStringLiteral("INSERT INTO ADISYON_STOK (STOKKODU, STOK_ADI, FIYAT, ZORUNLUMIKTAR, GRUP) VALUES "
                            "('CAY', 'Çay', 12.50, 1, 1)"));
        // The 2 in ZORUNLUMIKTAR is the quantity a new line of this item starts with: the tests
        // expect "2.0000" for KAHVE and "1.0000" for the others. CAY and KAHVE share group 1,
        // where the first tab lists them as rows 0 and 1, and later tests address them by those
        // rows.
        exec(QStringLiteral("INSERT INTO ADISYON_STOK (STOKKODU, STOK_ADI, FIYAT, ZORUNLUMIKTAR, GRUP) VALUES "
                            "('KAHVE', 'Türk Kahvesi', 7.25, 2, 1)"));
        exec(QStringLiteral("INSERT INTO ADISYON_STOK (STOKKODU, STOK_ADI, FIYAT, ZORUNLUMIKTAR, GRUP) VALUES "
                            "('KOFTE', 'Köfte', 20.00, 1, 2)"));
        exec(QStringLiteral("INSERT INTO ADISYON_STOK (STOKKODU, STOK_ADI, FIYAT, ZORUNLUMIKTAR, GRUP) VALUES "
                            "('SUTLAC', 'Sütlaç', 9.00, 1, 3)"));
        // The INDEXNO values 7 and 8 are what a bill stores for a person, in ODENMEZ and PERSONEL;
        // the code "P7" and the full name are only for choosing and showing.
        exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD, MAAS, AKTIF) "
                            "VALUES (7, 'P7', 'Ayşe', 'Kaya', 1000, 1)"));
        exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD, MAAS, AKTIF) "
                            "VALUES (8, 'P8', 'Ali', 'Demir', 1000, 1)"));
    }
    void TearDown() override
    {
        // The screen works on m_db, and as a member it would live until the fixture's destructor,
        // after FirmTest::TearDown. It is destroyed here, while the firm is still set up.
        m_form.reset();
        // These hooks are set through free functions and outlast the test, while the lambdas the
        // tests install capture local variables by reference. Emptying them keeps the next test
        // from calling into a stack frame that is gone.
        setRightsCheck({});
        setHesapMakinesiPresenter({});
        Pickers::registerWindow<PersonnelPicker>({});
        if (m_hadConfig)
            qputenv("DARVO_CONFIG_DIR", m_oldConfig);
        else
            qunsetenv("DARVO_CONFIG_DIR");
        FirmTest::TearDown();
    }

    // Builds the screen on the first call and returns the same one afterwards. After
    // m_form.reset() the next call builds a new one that reads everything again, and references
    // taken earlier are no longer valid.
    TF_Masa_Takibi& ekran()
    {
        if (!m_form) {
            m_form = std::make_unique<TF_Masa_Takibi>(m_db);
            // The unique_ptr owns the screen; if closing the window deleted it as well, it would
            // be destroyed twice.
            m_form->setAttribute(Qt::WA_DeleteOnClose, false);
            m_form->resize(1180, 680);
            m_form->show();
            QApplication::setActiveWindow(m_form.get());
            QApplication::processEvents();
        }
        return *m_form;
    }
    // Gives the only row of a query, its columns joined by "|", such as "2|1" for table 2 with an
    // open bill. Any other number of rows gives a text like "<0 rows>", so the comparison fails
    // with the count in its message instead of reading a row that isn't there.
    std::string single(const QString& sql, const QVariantList& v = {}) const
    {
        const auto r = rows(sql, v);
        return r.size() == 1 ? r.front() : std::string("<") + std::to_string(r.size()) + " rows>";
    }
    qint64 acikFis(int masa) const { return acikAdisyon(m_db, masa); }
    // A file that doesn't exist reads as empty, the same as nothing printed. A test that prints
    // more than once has to remove the file in between to tell the prints apart.
    QByteArray yazilan() const
    {
        QFile f(m_lpt);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QString saat(MasaDugmesi* m) { return m->saatKutusu()->text(); }
    // The item `kod` made the current row of its tab, the tab shown.
    void kalemSec(int sekme, const QString& kod)
    {
        // `sekme` counts from 1, as kalemTablosu() does, while the tab widget counts from 0.
        ekran().sekmeler()->setCurrentIndex(sekme - 1);
        QTableWidget* t = ekran().kalemTablosu(sekme);
        const auto bulunan = t->findItems(kod, Qt::MatchExactly);
        // A failed ASSERT leaves only this helper; the calling test runs on with whatever row was
        // current before, and is still marked as failed.
        ASSERT_FALSE(bulunan.isEmpty()) << kod.toStdString();
        t->setCurrentCell(bulunan.first()->row(), 0);
    }

    std::unique_ptr<TF_Masa_Takibi> m_form;
    // A new folder for each test, since the fixture is built anew for each one; captions saved by
    // one test never reach another, but they do survive a screen rebuilt within the same test.
    QTemporaryDir m_config;
    QString m_lpt;
    QByteArray m_oldConfig;
    bool m_hadConfig = false;
    MessageRecorder m_mesajlar;
};

TEST_F(TableScreenTest, EachTableShowsItsOwnStateAndRefreshKeepsTheSelection)
{
    // Fixed dates and times let the captions be compared as exact texts. Table 70, the last one,
    // gets its bill before table 5, so a screen that matched bills to tables by row order would
    // fail.
    const YeniAdisyon yetmis = yeniAdisyon(m_db, QStringLiteral("A"), QDateTime(QDate(2026, 12, 16), QTime(12, 5)), std::nullopt, 70);
    const YeniAdisyon bes = yeniAdisyon(m_db, QStringLiteral("A"), QDateTime(QDate(2026, 12, 16), QTime(9, 30)), std::nullopt, 5);
    TF_Masa_Takibi& f = ekran();
    EXPECT_EQ(saat(f.masa(70)), QStringLiteral("12:05"));
    EXPECT_EQ(saat(f.masa(60)), QStringLiteral("Boş"));
    EXPECT_TRUE(f.masa(70)->dolu());
    EXPECT_FALSE(f.masa(60)->dolu());
    for (int n = 1; n <= MasaSayisi; ++n)
        EXPECT_TRUE(f.masa(n)->saatKutusu()->isReadOnly()) << n;

    f.masaSec(5);
    // The box shows the caption of the table with two spaces in front; the caption itself ends in
    // a space, and both are part of the comparison.
    EXPECT_EQ(f.seciliKutusu()->text(), QStringLiteral("  5. Masa "));
    EXPECT_EQ(f.fisNoEtiketi()->text(), bes.fisNo);
    // Table 70 closed and table 60 opened on another workstation: "Yenile"
    // shows both and stays on table 5 and its bill.
    masaKapat(m_db, yetmis.indexNo);
    // Written straight to the database, so the screen learns of it only when it reads the bills
    // again. Table 5 is left alone to show that the selection and its bill survive that reading.
    yeniAdisyon(m_db, QStringLiteral("A"), QDateTime(QDate(2026, 12, 16), QTime(13, 40)), std::nullopt, 60);
    QTest::mouseClick(f.dugme(QStringLiteral("Yenile")), Qt::LeftButton);
    EXPECT_EQ(saat(f.masa(70)), QStringLiteral("Boş"));
    EXPECT_EQ(saat(f.masa(60)), QStringLiteral("13:40"));
    EXPECT_EQ(f.seciliMasa(), 5);
    EXPECT_EQ(f.seciliAdisyon(), bes.indexNo);
    EXPECT_EQ(f.fisNoEtiketi()->text(), bes.fisNo);
    EXPECT_EQ(f.seciliKutusu()->text(), QStringLiteral("  5. Masa "));
}

// What a table paints follows its state and the selection through every
// refresh: red while its bill is open, teal when free, the gold frame on the
// selected table alone; a refresh that finds a table as it was does not
// even repaint its button.
TEST_F(TableScreenTest, RefreshRepaintsOnlyTheTablesWhoseStateChanged)
{
    const YeniAdisyon uc = yeniAdisyon(m_db, QStringLiteral("A"), QDateTime(QDate(2026, 12, 16), QTime(10, 0)), std::nullopt, 3);
    TF_Masa_Takibi& f = ekran();
    // The colour in the middle of the button and at its frame's inner edge.
    const auto ortasi = [](MasaDugmesi* m) {
        // grab() makes the button paint itself into an image, so the colours are what is really
        // drawn and not what a property says. The sample lies at half the width, 6 pixels below
        // the top edge.
        const QImage i = m->grab().toImage();
        return i.pixelColor(i.width() / 2, 6).name();
    };
    const auto kenari = [](MasaDugmesi* m) {
        const QImage i = m->grab().toImage();
        // Two pixels in from the left edge at half the height, where the gold frame is drawn when
        // the table is selected.
        return i.pixelColor(2, i.height() / 2).name();
    };
    EXPECT_EQ(ortasi(f.masa(3)), QStringLiteral("#ff0000"));
    EXPECT_EQ(ortasi(f.masa(4)), QStringLiteral("#008080"));
    const QString bosKenar = kenari(f.masa(4));
    EXPECT_NE(bosKenar, QStringLiteral("#ffd700"));

    f.masaSec(4);
    EXPECT_EQ(kenari(f.masa(4)), QStringLiteral("#ffd700"));
    // Untouched by a refresh that finds it as it was: not even repainted.
    int boyamalar = 0;
    // Counts paint events and returns false, so the button still receives them and paints as
    // usual. One counter serves both tables: any repaint of either shows.
    struct Sayac : QObject {
        int* n;
        explicit Sayac(int* sayi) : n(sayi) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                ++*n;
            return false;
        }
    } sayac(&boyamalar);
    f.masa(3)->installEventFilter(&sayac);
    f.masa(4)->installEventFilter(&sayac);
    // Selecting table 4 may have left paint events waiting. They are delivered first and the
    // counter is then set to 0, so that only repaints caused by the refresh are counted.
    QApplication::processEvents();
    boyamalar = 0;
    f.yenile();
    // A widget's update() only queues a paint event; without this the count would be 0 even for a
    // button about to be repainted.
    QApplication::processEvents();
    EXPECT_EQ(boyamalar, 0);

    // Closed elsewhere and opened elsewhere: both change at the refresh.
    masaKapat(m_db, uc.indexNo);
    yeniAdisyon(m_db, QStringLiteral("A"), QDateTime(QDate(2026, 12, 16), QTime(11, 15)), std::nullopt, 4);
    f.yenile();
    QApplication::processEvents();
    // Read before the colours below, because each grab() makes the button paint and would raise
    // the count by itself.
    EXPECT_GT(boyamalar, 0) << "a table that changed is repainted";
    EXPECT_EQ(ortasi(f.masa(3)), QStringLiteral("#008080"));
    EXPECT_EQ(saat(f.masa(3)), QStringLiteral("Boş"));
    EXPECT_EQ(ortasi(f.masa(4)), QStringLiteral("#ff0000"));
    EXPECT_EQ(saat(f.masa(4)), QStringLiteral("11:15"));
    // Table 4 has turned from free to occupied but is still the selected one: the fill follows the
    // bill, the frame follows the selection, and a refresh must not mix them.
    EXPECT_EQ(kenari(f.masa(4)), QStringLiteral("#ffd700"));
    f.masaSec(3);
    EXPECT_NE(kenari(f.masa(4)), QStringLiteral("#ffd700")) << "the frame leaves the table no longer selected";
    EXPECT_EQ(kenari(f.masa(3)), QStringLiteral("#ffd700"));
    f.masa(3)->removeEventFilter(&sayac);
    f.masa(4)->removeEventFilter(&sayac);
}

TEST_F(TableScreenTest, TabsAreTheFirstTenGroupsAndListTheirOwnItems)
{
    TF_Masa_Takibi& f = ekran();
    QTabWidget* s = f.sekmeler();
    ASSERT_EQ(s->count(), 10);
    // The "&" makes the digit after it the shortcut key of the tab. Digits run from 1 to 9 and the
    // tenth tab takes 0.
    EXPECT_EQ(s->tabText(0), QStringLiteral("&1   Sıcak İçecek"));
    EXPECT_EQ(s->tabText(2), QStringLiteral("&3   Tatlı"));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(f.grupDugmesi(i + 1)->text(), s->tabText(i));
    // With three groups stored, tabs 4 to 10 have none and keep these captions. Entry 0 belongs to
    // tab index 3, hence the i - 3 below, and the last text ends in a space that counts in the
    // comparison.
    const QStringList tasarim{QStringLiteral("&4  Grup"), QStringLiteral("&5  Grup"), QStringLiteral("&6  Grup"),
                              QStringLiteral("&7  Grup"), QStringLiteral("&8  Grup"), QStringLiteral("&9  Grup"),
                              QStringLiteral("&0  Grup ")};
    for (int i = 3; i < 10; ++i)
        EXPECT_EQ(s->tabText(i), tasarim[i - 3]);
    // Switches tabs through the group button and not through the tab widget, so the button's link
    // to its grid is checked along with the rows. Column 0 holds the item code.
    auto kodlar = [&](int sekme) {
        QTest::mouseClick(f.grupDugmesi(sekme), Qt::LeftButton);
        QStringList k;
        for (int r = 0; r < f.kalemTablosu(sekme)->rowCount(); ++r)
            k << f.kalemTablosu(sekme)->item(r, 0)->text();
        return k;
    };
    EXPECT_EQ(kodlar(1), (QStringList{QStringLiteral("CAY"), QStringLiteral("KAHVE")}));
    EXPECT_EQ(kodlar(2), QStringList{QStringLiteral("KOFTE")});
    EXPECT_EQ(kodlar(4), QStringList{});
    // Stored as 12.50 and shown without the trailing zero; column 2 is the price.
    EXPECT_EQ(f.kalemTablosu(1)->item(0, 2)->text(), QStringLiteral("12.5"));
}

TEST_F(TableScreenTest, AddingWithoutAnOpenBillIsRefusedAndWritesNothing)
{
    TF_Masa_Takibi& f = ekran();
    f.masaSec(4);
    kalemSec(1, QStringLiteral("CAY"));
    // The space at the end is part of the caption the button is looked up by.
    QTest::mouseClick(f.dugme(QStringLiteral("Hesaba Ekle ")), Qt::LeftButton);
    QTest::mouseClick(f.dugme(QStringLiteral("İkram Yap")), Qt::LeftButton);
    EXPECT_EQ(m_mesajlar.texts(MessageRequest::Kind::Warning).size(), 2);
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM ADISYON_FIS_AYRINTI")), "0");
    // The header table is checked too: a refused item must not open a bill on the table by itself.
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM ADISYON_FIS")), "0");
}

TEST_F(TableScreenTest, ATableOpenedOnAnotherWorkstationIsRefusedAndItsBillShown)
{
    TF_Masa_Takibi& f = ekran();
    // The first click only selects the table; a click on the table already selected is the one
    // that would open it. The bill is written between the two clicks, so the second one acts on
    // outdated state.
    QTest::mouseClick(f.masa(15), Qt::LeftButton);
    // Opened elsewhere while this screen still shows it free.
    const YeniAdisyon baska = yeniAdisyon(m_db, QStringLiteral("B"), QDateTime::currentDateTime(), std::nullopt, 15);
    // Any dialog that comes up is closed with Escape and listed in watch.modals. A dialog opened
    // by mistake thus fails the check below instead of blocking the run.
    ModalWatch watch([](QWidget* modal, QWidget*, int) { QTest::keyClick(modal, Qt::Key_Escape); });
    QTest::mouseClick(f.masa(15), Qt::LeftButton);
    EXPECT_TRUE(watch.modals.isEmpty()) << watch.modals.join(u',').toStdString();
    EXPECT_EQ(m_mesajlar.texts(MessageRequest::Kind::Warning).size(), 1);
    // value(0) gives an empty text when there is no warning, so the check fails without reading
    // past the end of the list.
    EXPECT_TRUE(m_mesajlar.texts(MessageRequest::Kind::Warning).value(0).contains(QStringLiteral("15. Masa")));
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM ADISYON_FIS")), "1");
    EXPECT_EQ(f.seciliAdisyon(), baska.indexNo);
    EXPECT_EQ(f.fisNoEtiketi()->text(), baska.fisNo);
    EXPECT_TRUE(f.masa(15)->dolu());
}

TEST_F(TableScreenTest, MovingAndChargingTheBillRefuseWhatIsNotAllowed)
{
    const YeniAdisyon iki = yeniAdisyon(m_db, QStringLiteral("A"), QDateTime::currentDateTime(), std::nullopt, 2);
    yeniAdisyon(m_db, QStringLiteral("A"), QDateTime::currentDateTime(), std::nullopt, 9);
    TF_Masa_Takibi& f = ekran();
    f.masaSec(2);
    Prompts p;
    // Not a number, outside 1..70, a table with its own open bill: refused.
    p.answers = {QStringLiteral("abc"), QStringLiteral("0"), QStringLiteral("71"), QStringLiteral("9")};
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(f.dugme(QStringLiteral("Masayı Aktar")), Qt::LeftButton);
    EXPECT_EQ(m_mesajlar.texts(MessageRequest::Kind::Warning).size(), 4);
    // Still on table 2 with DURUM 1, the value of an open bill; closing sets it to 0.
    EXPECT_EQ(single(QStringLiteral("SELECT MASA, DURUM FROM ADISYON_FIS WHERE INDEXNO = ?"), {iki.indexNo}), "2|1");
    ASSERT_EQ(p.asked.size(), 4);
    EXPECT_EQ(p.asked[0].baslik, QStringLiteral("Masa Aktar"));
    EXPECT_EQ(p.asked[0].soru, QStringLiteral("Masa No Giriniz"));
    // A free table: the bill goes there, the screen follows it.
    p.answers = {QStringLiteral("12")};
    QTest::mouseClick(f.dugme(QStringLiteral("Masayı Aktar")), Qt::LeftButton);
    EXPECT_EQ(single(QStringLiteral("SELECT MASA FROM ADISYON_FIS WHERE INDEXNO = ?"), {iki.indexNo}), "12");
    EXPECT_FALSE(f.masa(2)->dolu());
    EXPECT_TRUE(f.masa(12)->dolu());
    EXPECT_EQ(f.seciliMasa(), 12);
    EXPECT_EQ(f.seciliAdisyon(), iki.indexNo);

    // "Ödenmezler": a choice charges the bill; leaving the picker later
    // without one keeps it.
    QList<std::optional<PersonnelChoice>> secimler{PersonnelChoice{QStringLiteral("P7"), 7, QStringLiteral("1000"), QStringLiteral("Ayşe Kaya")},
                                                   std::nullopt};
    // Each opening of the picker takes one entry, the person first and then nullopt for leaving
    // without a choice. The list being empty afterwards proves that the second click did open the
    // picker, so the unchanged 7 is the result of the cancel.
    Pickers::registerWindow<PersonnelPicker>([&](const NoPickerArgs&) { return secimler.takeFirst(); });
    QTest::mouseClick(f.dugme(QStringLiteral("Ödenmezler")), Qt::LeftButton);
    EXPECT_EQ(single(QStringLiteral("SELECT ODENMEZ FROM ADISYON_FIS WHERE INDEXNO = ?"), {iki.indexNo}), "7");
    QTest::mouseClick(f.dugme(QStringLiteral("Ödenmezler")), Qt::LeftButton);
    EXPECT_TRUE(secimler.isEmpty());
    EXPECT_EQ(single(QStringLiteral("SELECT ODENMEZ FROM ADISYON_FIS WHERE INDEXNO = ?"), {iki.indexNo}), "7");

    // The waiter box writes the waiter; the payment type too.
    QComboBox* g = f.garsonKutusu();
    g->setCurrentIndex(g->findText(QStringLiteral("Ali Demir")));
    // setCurrentIndex doesn't emit activated, which Qt reserves for a choice made by the user; the
    // test emits it so that the screen writes the value.
    emit g->activated(g->currentIndex());
    EXPECT_EQ(single(QStringLiteral("SELECT PERSONEL FROM ADISYON_FIS WHERE INDEXNO = ?"), {iki.indexNo}), "8");
    QComboBox* o = f.odemeTipiKutusu();
    o->setCurrentIndex(o->findText(QStringLiteral("Kredi Kartı")));
    emit o->activated(o->currentIndex());
    EXPECT_EQ(single(QStringLiteral("SELECT ODEME_TIPI FROM ADISYON_FIS WHERE INDEXNO = ?"), {iki.indexNo}), "1");

    // The approval dialog names them.
    TF_Adisyon_Onay d(m_db, iki.indexNo);
    EXPECT_EQ(d.kutu(QStringLiteral("Odenmez"))->text(), QStringLiteral("Ayşe Kaya"));
    EXPECT_EQ(d.kutu(QStringLiteral("Personel"))->text(), QStringLiteral("Ali Demir"));
    EXPECT_EQ(d.kutu(QStringLiteral("OdemeTipi"))->text(), QStringLiteral("Kredi Kartı"));
    EXPECT_EQ(d.kutu(QStringLiteral("Masa"))->text(), QStringLiteral("12"));
}

TEST_F(TableScreenTest, QuantityPriceAndDiscountRefuseBadValuesAndACancelChangesNothing)
{
    const YeniAdisyon a = yeniAdisyon(m_db, QStringLiteral("A"), QDateTime::currentDateTime(), std::nullopt, 3);
    const qint64 satir = satirEkle(m_db, a.indexNo, QStringLiteral("KAHVE"));
    TF_Masa_Takibi& f = ekran();
    f.masaSec(3);
    ASSERT_EQ(f.satirTablosu()->rowCount(), 1);
    f.satirTablosu()->setCurrentCell(0, 0);
    // One result for each opening of the calculator, in turn. Once the list is empty the presenter
    // returns the value it was offered, which stands for a cancel.
    QList<Decimal> hesap{Decimal::parse("0").value(), Decimal::parse("2").value(), Decimal::parse("-1").value()};
    QList<Decimal> onerilen;
    setHesapMakinesiPresenter([&](const QString&, const Decimal& d) {
        onerilen << d;
        return hesap.isEmpty() ? d : hesap.takeFirst();
    });
    tus(f.satirTablosu(), Qt::Key_F5); // 0: refused
    tus(f.satirTablosu(), Qt::Key_F5); // 2 → unchanged since it was 2 already
    tus(f.satirTablosu(), Qt::Key_F6); // -1: refused
    tus(f.satirTablosu(), Qt::Key_F6); // cancelled
    EXPECT_EQ(onerilen.size(), 4);
    // The calculator starts from the stored value: 2 for the quantity of KAHVE. The fourth offer
    // is 7.25 and not -1, so the refused price was not kept anywhere.
    EXPECT_EQ(onerilen.value(0), Decimal(2));
    EXPECT_EQ(onerilen.value(3), Decimal::parse("7.25").value());
    EXPECT_EQ(single(QStringLiteral("SELECT MIKTAR, FIYAT FROM ADISYON_FIS_AYRINTI WHERE INDEXNO = ?"), {satir}),
              "2.0000|7.25");
    // The same keys with values that are allowed, to show that the refusals above came from the
    // values. The columns give back four decimals for the quantity and two for the price:
    // "3.0000|8.50".
    hesap = {Decimal(3), Decimal::parse("8.5").value()};
    tus(f.satirTablosu(), Qt::Key_F5);
    tus(f.satirTablosu(), Qt::Key_F6);
    EXPECT_EQ(single(QStringLiteral("SELECT MIKTAR, FIYAT FROM ADISYON_FIS_AYRINTI WHERE INDEXNO = ?"), {satir}),
              "3.0000|8.50");

    Prompts p;
    // 101 is above the limit, "on" is not a number, nullopt is a cancel and 15 is accepted. Only
    // the first two warn; with the calculator's 0 and -1 that makes the four warnings counted
    // below.
    p.answers = {QStringLiteral("101"), QStringLiteral("on"), std::nullopt, QStringLiteral("15")};
    for (int i = 0; i < 4; ++i)
        tus(f.satirTablosu(), Qt::Key_F7);
    EXPECT_EQ(m_mesajlar.texts(MessageRequest::Kind::Warning).size(), 4) << "two calculator and two discount refusals";
    EXPECT_EQ(single(QStringLiteral("SELECT ISKONTO FROM ADISYON_FIS WHERE INDEXNO = ?"), {a.indexNo}), "15");

    // F8 opens the payment type; Enter there goes on to the lines.
    tus(f.satirTablosu(), Qt::Key_F8);
    EXPECT_TRUE(f.odemeTipiKutusu()->view()->isVisible());
    // An open popup takes the keyboard, so it is closed before Enter is sent; the focus must then
    // be on the box itself.
    f.odemeTipiKutusu()->hidePopup();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f.odemeTipiKutusu());
    keyToFocusedControl(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.satirTablosu());
    EXPECT_EQ(f.iskontoEtiketi()->text(), QStringLiteral("%15"));
    EXPECT_EQ(p.asked.value(0).baslik, QStringLiteral("İskonto Oran Girişi"));
}

TEST_F(TableScreenTest, TheDeletesAskTheRightsAndTheUser)
{
    const YeniAdisyon a = yeniAdisyon(m_db, QStringLiteral("A"), QDateTime::currentDateTime(), std::nullopt, 6);
    satirEkle(m_db, a.indexNo, QStringLiteral("CAY"));
    satirEkle(m_db, a.indexNo, QStringLiteral("KOFTE"));
    // Records each right asked for as the code with its letter: "a093S" is the delete right of
    // a093. All other letters are granted, so with silebilir false only deleting is refused.
    QStringList sorulan;
    bool silebilir = false;
    setRightsCheck([&](const QString& kod, QChar harf) {
        sorulan << kod + harf;
        return harf != hak::Sil || silebilir;
    });
    auto satirSayisi = [&] { return single(QStringLiteral("SELECT COUNT(*) FROM ADISYON_FIS_AYRINTI")); };

    // The approval dialog: refused rights delete nothing and ask nothing.
    {
        TF_Adisyon_Onay d(m_db, a.indexNo);
        d.show();
        EXPECT_EQ(d.kutu(QStringLiteral("FisNo"))->text(), a.fisNo);
        EXPECT_EQ(d.kutu(QStringLiteral("Masa"))->text(), QStringLiteral("6"));
        ASSERT_EQ(d.satirTablosu()->rowCount(), 2);
        // F4 deletes the current line and F3 the whole bill. Each must ask for the right once and
        // stop there, before the confirmation, which is why no confirm message may have been
        // recorded.
        tus(d.satirTablosu(), Qt::Key_F4);
        tus(d.satirTablosu(), Qt::Key_F3);
        EXPECT_EQ(sorulan, (QStringList{QStringLiteral("a093S"), QStringLiteral("a093S")}));
        EXPECT_TRUE(m_mesajlar.texts(MessageRequest::Kind::Confirm).isEmpty());
        EXPECT_EQ(satirSayisi(), "2");

        silebilir = true;
        m_mesajlar.answer = false; // "Hayır"
        // Row 1 is KOFTE, the line added second. It isn't selected again after the "no", so the
        // second F4 also shows that a declined question leaves the current row where it was.
        d.satirTablosu()->setCurrentCell(1, 0);
        tus(d.satirTablosu(), Qt::Key_F4);
        EXPECT_EQ(satirSayisi(), "2");
        m_mesajlar.answer = true;
        tus(d.satirTablosu(), Qt::Key_F4);
        EXPECT_EQ(rows(QStringLiteral("SELECT STOK FROM ADISYON_FIS_AYRINTI")), std::vector<std::string>{"CAY"});
        EXPECT_EQ(d.satirTablosu()->rowCount(), 1);
        // Index 0 is the first confirmation of the whole test, so the two presses without the
        // right added none before it.
        EXPECT_EQ(m_mesajlar.texts(MessageRequest::Kind::Confirm).value(0), QStringLiteral("Ürün Silinecek!  Emin misiniz?"));
        // F3 with the right: asked, the bill and its line gone, the dialog closed.
        tus(d.satirTablosu(), Qt::Key_F3);
        EXPECT_EQ(m_mesajlar.texts(MessageRequest::Kind::Confirm).constLast(), QStringLiteral("Adisyon Fişi Silinecek!  Emin misiniz?"));
        EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM ADISYON_FIS")), "0");
        EXPECT_EQ(satirSayisi(), "0");
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    // The screen's F3 deletes the bill under the same rights.
    const YeniAdisyon b = yeniAdisyon(m_db, QStringLiteral("A"), QDateTime::currentDateTime(), std::nullopt, 6);
    satirEkle(m_db, b.indexNo, QStringLiteral("CAY"));
    TF_Masa_Takibi& f = ekran();
    f.masaSec(6);
    silebilir = false;
    tus(f.satirTablosu(), Qt::Key_F3);
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM ADISYON_FIS")), "1");
    silebilir = true;
    tus(f.satirTablosu(), Qt::Key_F3);
    EXPECT_EQ(m_mesajlar.texts(MessageRequest::Kind::Confirm).constLast(), QStringLiteral("Adisyon Fişi Silinecek!  Emin misiniz?"));
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM ADISYON_FIS")), "0");
    EXPECT_EQ(satirSayisi(), "0");
    EXPECT_FALSE(f.masa(6)->dolu());
    // 0 stands for no bill; the table stays selected but has nothing to work on.
    EXPECT_EQ(f.seciliAdisyon(), 0);
}

TEST_F(TableScreenTest, EveryTableIsRenamedByRightClickOrLongPressAndTheNameIsKept)
{
    Prompts p;
    p.answers = {QStringLiteral("Bahçe 1"), QStringLiteral("Teras")};
    TF_Masa_Takibi& f = ekran();
    // Table 7, like every table, can be renamed.
    QContextMenuEvent sag(QContextMenuEvent::Mouse, QPoint(10, 10), f.masa(7)->mapToGlobal(QPoint(10, 10)));
    // sendEvent returns only when the event has been handled, so the confirmation and the prompt
    // are both over before the checks below.
    QApplication::sendEvent(f.masa(7), &sag);
    ASSERT_EQ(p.asked.size(), 1);
    EXPECT_EQ(p.asked[0].baslik, QStringLiteral("İsin Değiştir"));
    EXPECT_EQ(p.asked[0].soru, QStringLiteral("7. Masa için İsim Girniz"));
    // The prompt starts with the present caption, including the space at its end.
    EXPECT_EQ(p.asked[0].deger, QStringLiteral("7. Masa "));
    EXPECT_EQ(m_mesajlar.texts(MessageRequest::Kind::Confirm).value(0), QStringLiteral("Masanın Adını Değiştirmek İstiyormusun?"));
    EXPECT_EQ(f.masa(7)->text(), QStringLiteral("Bahçe 1"));

    // A finger held on table 33.
    QTest::touchEvent(&f, parmak()).press(0, f.masa(33)->mapTo(&f, QPoint(20, 20)));
    // Waits 200 ms longer than the long press needs, so its time is surely up while the finger is
    // still down. The release must come after this, or the touch would be an ordinary tap and
    // select the table.
    QTest::qWait(MasaDugmesi::UzunBasma + 200);
    QTest::touchEvent(&f, parmak()).release(0, f.masa(33)->mapTo(&f, QPoint(20, 20)));
    EXPECT_EQ(f.masa(33)->text(), QStringLiteral("Teras"));
    EXPECT_EQ(f.seciliMasa(), 0) << "a long press renames and does not select";

    // From here on `f` refers to a destroyed screen. The new one can know the names only from what
    // was stored; table 8 keeps its default, so only the renamed tables changed.
    m_form.reset();
    TF_Masa_Takibi& yeni = ekran();
    EXPECT_EQ(yeni.masa(7)->text(), QStringLiteral("Bahçe 1"));
    EXPECT_EQ(yeni.masa(33)->text(), QStringLiteral("Teras"));
    EXPECT_EQ(yeni.masa(8)->text(), QStringLiteral("8. Masa "));
}

// ---- a table opened, served, printed and closed, three ways ----

struct Kullanici {
    // Shown in the failure trace, and compared in the test to leave out the step the keyboard user
    // doesn't do.
    const char* ad;
    // Opens table `masa` as this user does: a table not selected yet is
    // selected on the way (a double click, a double tap, the arrows).
    std::function<void(TF_Masa_Takibi& f, int masa)> ac;
    // Adds row `satir` of the menu grid `kalemler`, shown through its tab.
    std::function<void(TF_Masa_Takibi& f, QTableWidget* kalemler, int satir, bool ikram)> ekle;
    std::function<void(TF_Masa_Takibi& f)> yazdir;
    // Closes the table in the approval dialog.
    std::function<void(QWidget* onay)> kapat;
};

// The button of the tab of the menu grid `t`.
QPushButton* grupDugmesi(TF_Masa_Takibi& f, QTableWidget* t)
{
    // The menu grids are the pages of the tab widget themselves, so indexOf finds them; it counts
    // from 0 and the group buttons from 1.
    return f.grupDugmesi(f.sekmeler()->indexOf(t) + 1);
}

// A double click as the mouse makes it: a click, then the second press
// (a double-click event) and its release.
void ciftTikla(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton);
    QTest::mouseDClick(w, Qt::LeftButton);
    QTest::mouseRelease(w, Qt::LeftButton);
}

// A tap at a point of the window `pencere`.
void dokunNoktaya(QWidget* pencere, QPoint nokta)
{
    // The sequence returned by touchEvent sends its points when it is destroyed at the end of the
    // statement. Two statements therefore make two events, a press and then a release.
    QTest::touchEvent(pencere, parmak()).press(0, nokta);
    QTest::touchEvent(pencere, parmak()).release(0, nokta);
    QApplication::processEvents();
}

void dokun(QWidget* hedef)
{
    dokunNoktaya(hedef->window(), hedef->mapTo(hedef->window(), hedef->rect().center()));
}

// The user lets a moment pass, so the next tap is not a double tap.
void bekle()
{
    // 50 ms past the double-click interval, so that a tap from the step before and the next one
    // don't join into a double tap.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
}

const QList<Kullanici>& kullanicilar()
{
    static const QList<Kullanici> k{
        {"fare",
         [](TF_Masa_Takibi& f, int m) { ciftTikla(f.masa(m)); },
         [](TF_Masa_Takibi& f, QTableWidget* t, int r, bool ikram) {
             QTest::mouseClick(grupDugmesi(f, t), Qt::LeftButton);
             QApplication::processEvents();
             // visualItemRect gives coordinates of the viewport, so the click has to go there and
             // not to the table widget, whose frame and headers would shift the point.
             QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(r, 1)).center());
             QTest::mouseClick(f.dugme(ikram ? QStringLiteral("İkram Yap") : QStringLiteral("Hesaba Ekle ")), Qt::LeftButton);
         },
         [](TF_Masa_Takibi& f) { QTest::mouseClick(f.dugme(QStringLiteral("Yazdır (F9)")), Qt::LeftButton); },
         [](QWidget* onay) {
             // The cast holds because kapat is called only after the test has recognised the
             // dialog as a TF_Adisyon_Onay.
             QTest::mouseClick(static_cast<TF_Adisyon_Onay*>(onay)->dugme(QStringLiteral("Masa Kapat (F2)")), Qt::LeftButton);
         }},
        {"dokunma",
         [](TF_Masa_Takibi& f, int m) {
             bekle();
             // A double tap on a table not selected; a tap on the selected one.
             const bool secili = f.seciliMasa() == m;
             dokun(f.masa(m));
             if (!secili)
                 dokun(f.masa(m));
         },
         [](TF_Masa_Takibi& f, QTableWidget* t, int r, bool ikram) {
             // Qt makes clicks of taps on the group button and the grid.
             dokun(grupDugmesi(f, t));
             dokunNoktaya(&f, t->viewport()->mapTo(&f, t->visualItemRect(t->item(r, 1)).center()));
             dokun(f.dugme(ikram ? QStringLiteral("İkram Yap") : QStringLiteral("Hesaba Ekle ")));
         },
         [](TF_Masa_Takibi& f) { dokun(f.dugme(QStringLiteral("Yazdır (F9)"))); },
         [](QWidget* onay) { dokun(static_cast<TF_Adisyon_Onay*>(onay)->dugme(QStringLiteral("Masa Kapat (F2)"))); }},
        {"klavye",
         [](TF_Masa_Takibi& f, int m) {
             // Back to the tables from wherever the focus is, the arrows to
             // table m, Enter.
             for (int i = 0; i < 40 && !qobject_cast<MasaDugmesi*>(QApplication::focusWidget()); ++i)
                 keyToFocusedControl(Qt::Key_Backtab, Qt::ShiftModifier);
             auto* odak = qobject_cast<MasaDugmesi*>(QApplication::focusWidget());
             ASSERT_NE(odak, nullptr);
             // The tables stand in rows of 7, so table n is in row (n - 1) / 7. From table 1 to
             // table 47: six times Down reaches 43, which is in row 6 like 47, then four times
             // Right.
             int n = odak->masa();
             for (; (n - 1) / 7 < (m - 1) / 7; n += 7)
                 keyToFocusedControl(Qt::Key_Down);
             for (; (n - 1) / 7 > (m - 1) / 7; n -= 7)
                 keyToFocusedControl(Qt::Key_Up);
             for (; n < m; ++n)
                 keyToFocusedControl(Qt::Key_Right);
             for (; n > m; --n)
                 keyToFocusedControl(Qt::Key_Left);
             // n is only counted along, while the focus is real; a key that moved differently from
             // the count fails here, before Enter opens the wrong table.
             ASSERT_EQ(QApplication::focusWidget(), f.masa(m));
             keyToFocusedControl(Qt::Key_Return);
         },
         [](TF_Masa_Takibi& f, QTableWidget* t, int r, bool ikram) {
             ASSERT_FALSE(ikram) << "the keyboard adds charged items";
             // Tab to the group buttons, the arrows to the group, Tab into
             // its grid.
             auto grupta = [&] {
                 // focusWidget() is null when nothing has the focus, so that is checked first. The
                 // group buttons are told from the others by their object names.
                 QWidget* odak = QApplication::focusWidget();
                 return odak && odak->objectName().startsWith(QStringLiteral("TabSheet"));
             };
             // The limit of 40 steps turns a focus chain that never reaches the group buttons into
             // a failed check instead of an endless loop.
             for (int i = 0; i < 40 && !grupta(); ++i)
                 keyToFocusedControl(Qt::Key_Tab);
             ASSERT_TRUE(grupta());
             const int hedef = f.sekmeler()->indexOf(t);
             // The arrows change the current tab itself. At most 9 steps separate two of the ten
             // tabs, so 20 leaves room and still ends.
             for (int i = 0; i < 20 && f.sekmeler()->currentIndex() != hedef; ++i)
                 keyToFocusedControl(f.sekmeler()->currentIndex() < hedef ? Qt::Key_Right : Qt::Key_Left);
             ASSERT_EQ(f.sekmeler()->currentIndex(), hedef);
             for (int i = 0; i < 40 && QApplication::focusWidget() != t; ++i)
                 keyToFocusedControl(Qt::Key_Tab);
             ASSERT_EQ(QApplication::focusWidget(), t);
             // A grid without a current row reports -1, which is below any row, so Down is pressed
             // in that case as well. `r` has to be an existing row for the loop to end.
             while (t->currentRow() < r)
                 keyToFocusedControl(Qt::Key_Down);
             while (t->currentRow() > r)
                 keyToFocusedControl(Qt::Key_Up);
             keyToFocusedControl(Qt::Key_Return);
         },
         [](TF_Masa_Takibi&) { keyToFocusedControl(Qt::Key_F9); },
         [](QWidget* onay) { QTest::keyClick(onay->focusWidget() ? onay->focusWidget() : onay, Qt::Key_F2); }},
    };
    return k;
}

TEST_F(TableScreenTest, ATableIsOpenedServedPrintedAndClosedByMouseTouchAndKeyboardAlone)
{
    // Raised by 9 for each user, giving tables 29, 38 and 47. Closed bills stay in the table, so
    // sharing one table would break the counts that expect exactly one row for it.
    int masa = 20;
    for (const Kullanici& k : kullanicilar()) {
        SCOPED_TRACE(k.ad);
        // Each user starts on a new screen with nothing selected and no tab chosen by the user
        // before.
        m_form.reset();
        TF_Masa_Takibi& f = ekran();
        // Puts the focus on a known table, from which the keyboard user starts.
        f.masa(1)->setFocus();
        masa += 9;
        k.ac(f, masa);
        EXPECT_EQ(f.seciliMasa(), masa);
        const qint64 fis = acikFis(masa);
        ASSERT_NE(fis, 0);
        EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*), MIN(DURUM), MIN(MASA) FROM ADISYON_FIS WHERE MASA = ?"), {masa}),
                  "1|1|" + std::to_string(masa));
        EXPECT_TRUE(f.masa(masa)->dolu());
        EXPECT_EQ(f.fisNoEtiketi()->text(), QString::fromStdString(single(QStringLiteral("SELECT FIS_NO FROM ADISYON_FIS WHERE INDEXNO = ?"), {fis})));

        // Made a std::string so that the characters are compared; two const char pointers would be
        // compared by address.
        const bool ikramVar = std::string(k.ad) != "klavye";
        // Row 1 of the first tab, since CAY is row 0. The line is expected with quantity 2, which
        // nobody typed.
        k.ekle(f, f.kalemTablosu(1), 1, false); // Türk Kahvesi, 2
        k.ekle(f, f.kalemTablosu(2), 0, false); // Köfte
        if (ikramVar)
            k.ekle(f, f.kalemTablosu(1), 0, true); // Çay, on the house
        std::vector<std::string> beklenen{"KAHVE|2.0000|0", "KOFTE|1.0000|0"};
        if (ikramVar)
            beklenen.push_back("CAY|1.0000|1");
        // Ordered by INDEXNO, the order in which the items were added, so the rows can be compared
        // as a list. The last column is 1 for an item on the house.
        EXPECT_EQ(rows(QStringLiteral("SELECT STOK, MIKTAR, IKRAM FROM ADISYON_FIS_AYRINTI WHERE LINEINDEX = ? ORDER BY INDEXNO"), {fis}),
                  beklenen);
        EXPECT_EQ(f.satirTablosu()->rowCount(), ikramVar ? 3 : 2);
        EXPECT_EQ(f.toplamEtiketi()->text(), tutarMetni(adisyonBilgisi(m_db, fis)->tutar));

        // Removes what the previous user printed; otherwise an old file could stand in for a print
        // that never happened.
        QFile::remove(m_lpt);
        k.yazdir(f);
        EXPECT_EQ(yazilan(), adisyonMetni(m_db, fis, false).bytes());
        EXPECT_FALSE(yazilan().contains("YTL"));

        // The occupied table opens the approval dialog; "Masa Kapat" closes it.
        ModalWatch watch([&](QWidget* modal, QWidget*, int) {
            // Any other dialog is cancelled so the run goes on; its title then appears in
            // watch.modals and fails the comparison below.
            if (qobject_cast<TF_Adisyon_Onay*>(modal))
                k.kapat(modal);
            else
                QTest::keyClick(modal, Qt::Key_Escape);
        });
        // The same gesture that opened the free table now meets an open bill. The call comes back
        // only when the dialog is closed, so the watch has to be in place before it.
        k.ac(f, masa);
        EXPECT_EQ(watch.modals, QStringList{QStringLiteral("Adisyon Onay")});
        EXPECT_TRUE(watch.stuck.isEmpty()) << watch.stuck.join(u',').toStdString();
        // The row is kept and only its state goes from 1 to 0: closing a table is not deleting its
        // bill.
        EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*), MIN(DURUM) FROM ADISYON_FIS WHERE MASA = ?"), {masa}), "1|0");
        EXPECT_FALSE(f.masa(masa)->dolu());
        EXPECT_EQ(saat(f.masa(masa)), QStringLiteral("Boş"));
        EXPECT_EQ(f.seciliAdisyon(), 0);
    }
}

// ---- the screen at the laptop's size ----

TEST_F(TableScreenTest, TheScreenFitsTheMainWindowsFrameWithoutScrolling)
{
    // Only the size of the area for inner windows is kept; the main window is gone again before
    // the table screen is shown on its own at that size.
    QSize alan;
    {
        TF_Main main;
        showAtLaptopSize(&main);
        QApplication::processEvents();
        alan = main.mdiArea()->viewport()->size();
    }
    // An ASSERT, because the checks below mean nothing if the main window was never laid out and
    // its area is still tiny.
    ASSERT_GT(alan.width(), 900);
    const YeniAdisyon a = yeniAdisyon(m_db, QStringLiteral("A"), QDateTime(QDate::currentDate(), QTime(12, 5)), std::nullopt, 3);
    satirEkle(m_db, a.indexNo, QStringLiteral("KAHVE"));
    satirEkle(m_db, a.indexNo, QStringLiteral("CAY"), true);
    yeniAdisyon(m_db, QStringLiteral("A"), QDateTime(QDate::currentDate(), QTime(13, 15)), std::nullopt, 45);
    TF_Masa_Takibi& f = ekran();
    EXPECT_LE(f.minimumSizeHint().width(), alan.width());
    EXPECT_LE(f.minimumSizeHint().height(), alan.height());
    f.resize(alan);
    QApplication::processEvents();
    f.masaSec(3);
    QApplication::processEvents();
    for (int n = 1; n <= MasaSayisi; ++n) {
        MasaDugmesi* m = f.masa(n);
        EXPECT_GE(m->height(), 40) << n;
        // The button's rectangle is mapped into the screen and must lie in it completely, so a row
        // cut off at the edge fails even if the button itself has its full height.
        EXPECT_TRUE(f.rect().contains(QRect(m->mapTo(&f, QPoint(0, 0)), m->size()))) << n;
        EXPECT_GE(m->width(), m->fontMetrics().horizontalAdvance(m->text())) << n;
    }
    // Searches at any depth, so buttons added to the screen later are held to the same height and
    // place.
    for (QPushButton* b : f.findChildren<QPushButton*>()) {
        EXPECT_GE(b->height(), 40) << b->text().toStdString();
        EXPECT_TRUE(f.rect().contains(QRect(b->mapTo(&f, QPoint(0, 0)), b->size()))) << b->text().toStdString();
    }
    for (QTableWidget* t : f.findChildren<QTableWidget*>())
        EXPECT_FALSE(t->horizontalScrollBar()->isVisible()) << t->objectName().toStdString();
    // The caption is measured with its "&", which isn't drawn, so the width asked for is a little
    // more than the visible text needs.
    for (int i = 1; i <= 10; ++i)
        EXPECT_GE(f.grupDugmesi(i)->width(), f.grupDugmesi(i)->fontMetrics().horizontalAdvance(f.grupDugmesi(i)->text())) << i;
    saveShot(&f, QStringLiteral("restaurant-table-screen.png"));

    TF_Adisyon_Onay d(m_db, a.indexNo);
    d.show();
    QApplication::processEvents();
    // The item on the house is listed as a line like the charged one, which makes two rows.
    EXPECT_EQ(d.satirTablosu()->rowCount(), 2);
    EXPECT_LE(d.width(), alan.width());
    saveShot(&d, QStringLiteral("restaurant-approval-dialog.png"));
}

} // namespace
} // namespace darvo::test
