// The stock entry and exit slip windows over a real firm database, driven as
// a user drives them: the open request, the account picker, the grid with
// its stock picker, the quick entry, F2; what the database posted is read
// back from the movement tables.

#include "StockFirm.h"
#include "support/KeyboardUser.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "accounts/AccountPicks.h"
#include "accounts/forms/CariFisFormu.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "stock/StockPicks.h"
#include "stock/StokHareketFiltresi.h"
#include "stock/StokYardimcilari.h"
#include "stock/forms/StokFisFormu.h"
#include "stock/forms/Register.h"
#include "stock/forms/StokFisListeFormu.h"
#include "support/ActivatingHost.h"
#include "ui/AreaRegistry.h"
#include "ui/DatasetGridModel.h"

#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace darvo::test {
namespace {

class StockSlipFormsTest : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        Connection::open(Connection::mainName(), p);
        Session::instance().reset();
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, ISADRES1, HANGIADRES) "
                            "VALUES ('120.01.001', 'Çağdaş Kırtasiye Ltd. Şti.', 'Atatürk Cad. No: 12', 1)"));
        addStock(QStringLiteral("S1"));
        addStock(QStringLiteral("S2"));
        exec(QStringLiteral("UPDATE STOK SET STOKAD = 'A4 Fotokopi Kağıdı', SATISFIYATI1 = 125, ALISFIYATI = 90, "
                            "ZORUNLUMIKTAR = 1 WHERE STOKKODU = 'S1'"));
        exec(QStringLiteral("UPDATE STOK SET STOKAD = 'Tükenmez Kalem Mavi', SATISFIYATI1 = 12.5, ALISFIYATI = 8, "
                            "ZORUNLUMIKTAR = 10 WHERE STOKKODU = 'S2'"));
        move(QStringLiteral("S1"), 1, "50", 0, 0, 0);
        move(QStringLiteral("S2"), 1, "500", 0, 0, 0);
        Pickers::registerWindow<AccountPicker>([](const NoPickerArgs&) {
            return std::optional<AccountChoice>(AccountChoice{QStringLiteral("120.01.001"), {}});
        });
        Pickers::registerWindow<stock::StockPicker>([this](const stock::StockPickerArgs&) {
            return std::optional<stock::StokSecimi>(
                stock::StokSecimi{{*stock::stokBul(Connection::main(), stock::StokKolon::Kod, m_stok)}, false});
        });
    }
    void TearDown() override
    {
        Pickers::registerWindow<AccountPicker>({});
        Pickers::registerWindow<stock::StockPicker>({});
        Connection::close(Connection::mainName());
        StockFirm::TearDown();
    }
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
    static void tus(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { keyToFocusedControl(key, mods); }

    // The window on a laptop's screen, active, on a new slip.
    static void yeniFisle(StokFisFormu& form)
    {
        form.resize(1366, 768);
        form.show();
        QApplication::setActiveWindow(&form);
        form.activate(OpenRequest{.newRecord = true});
    }

    QString m_stok = QStringLiteral("S1");
};

TEST_F(StockSlipFormsTest, AnExitSlipIsEnteredByKeysAndPostedByTheDatabase)
{
    MessageRecorder messages;
    TF_Stok_Cikis_Fisleri form;
    yeniFisle(form);
    Document& b = form.document();
    ASSERT_EQ(b.header().state(), Dataset::State::Insert);
    EXPECT_EQ(b.header().value(QStringLiteral("TIP")).toInt(), 2);
    EXPECT_EQ(b.header().text(QStringLiteral("SAAT")).size(), 5);
    EXPECT_EQ(b.header().text(QStringLiteral("FISSOL")), QString()) << "a user without a series of his own";
    // A user's own series (USERS.STOKFISSERINO) is proposed for a new exit slip.
    exec(QStringLiteral("UPDATE OR INSERT INTO USERS (USERNAME, STOKFISSERINO) VALUES ('ALI', 'ÇS') MATCHING (USERNAME)"));
    Session::instance().AktifKullanici = QStringLiteral("ALI");
    b.header().cancel();
    form.activate(OpenRequest{.newRecord = true});
    EXPECT_EQ(b.header().text(QStringLiteral("FISSOL")), QStringLiteral("ÇS"));

    // Enter in the account code opens the picker.
    form.cariKodu()->setFocus();
    tus(Qt::Key_Return);
    EXPECT_EQ(b.header().text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.001"));
    if (b.header().text(QStringLiteral("FISSOL")).isEmpty())
        b.header().setValue(QStringLiteral("FISSOL"), QStringLiteral("SC"));
    b.proposeNumber();

    // Entering the grid saves the header and starts a line: the picker
    // gives S1 with its sales price; the quantity is typed.
    form.grid()->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(b.lines().state(), Dataset::State::Insert);
    EXPECT_EQ(b.lines().text(QStringLiteral("STOKKODU")), QStringLiteral("S1"));
    auto* satirSayisi = form.findChild<QLabel*>(QStringLiteral("satirSayisi"));
    ASSERT_NE(satirSayisi, nullptr);
    EXPECT_EQ(satirSayisi->text(), QStringLiteral("Satır Sayısı :0")) << "the line being typed is not counted";
    b.lines().setValue(QStringLiteral("MIKTAR"), Decimal(4));
    b.lines().post();

    // The second line by its typed code.
    form.hizliGiris()->setFocus();
    QTest::keyClicks(form.hizliGiris(), QStringLiteral("S2"));
    tus(Qt::Key_Return);
    EXPECT_EQ(b.lines().recordCount(), 2);
    EXPECT_EQ(form.genelToplam()->text(), QStringLiteral("625.00"));
    EXPECT_EQ(satirSayisi->text(), QStringLiteral("Satır Sayısı :2"));

    QApplication::processEvents();
    saveShot(&form, QStringLiteral("stok_cikis_fisi.png"));
    // The window fits the screen it is made for.
    EXPECT_LE(form.minimumSizeHint().width(), 1366);
    EXPECT_LE(form.minimumSizeHint().height(), 768);

    const QString fisNo = b.header().text(QStringLiteral("FISNO"));
    tus(Qt::Key_F2);
    EXPECT_EQ(b.header().state(), Dataset::State::Insert);

    EXPECT_EQ(rows(QStringLiteral("SELECT STOKKODU, TIPI, CAST(MIKTAR AS NUMERIC(18,2)), BELGENO FROM STOK_HAREKET "
                                  "WHERE ISLEMTURU = 2 ORDER BY STOKKODU")),
              (std::vector<std::string>{"S1|2|4.00|" + fisNo.toStdString(), "S2|2|10.00|" + fisNo.toStdString()}));
    EXPECT_EQ(one(QStringLiteral("SELECT ISLEMKODU, DOSYANO, CAST(BORC AS NUMERIC(18,2)) FROM CARI_HAREKET")),
              "11|" + fisNo.toStdString() + "|625.00");
    EXPECT_EQ(cardTotals(QStringLiteral("S1")), "46.00|50.00|4.00|0.00");
    EXPECT_TRUE(messages.shown.isEmpty());
}

// A currency added (as the rate window adds one) while a slip is open is
// offered by the line's currency cell; the cell's list drops down as a list,
// and the window's keys typed while it is open act as in the closed box.
TEST_F(StockSlipFormsTest, ACurrencyAddedWhileTheSlipIsOpenIsOfferedAndItsListLetsTheWindowKeysThrough)
{
    Session::instance().Ayarlar.DovizleIslem = true;
    TF_Stok_Cikis_Fisleri form;
    yeniFisle(form);
    Document& b = form.document();
    form.cariKodu()->setFocus();
    tus(Qt::Key_Return);
    b.header().setValue(QStringLiteral("FISSOL"), QStringLiteral("SC"));
    b.proposeNumber();
    form.grid()->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(b.lines().state(), Dataset::State::Insert);

    exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI, MERKEZBANKASI) VALUES (7, 'USD', 'DOLAR')"));
    const int para = form.linesModel()->columnOf(QStringLiteral("PARABIRIMI"));
    ASSERT_GE(para, 0);
    form.grid()->setCurrentIndex(form.linesModel()->index(b.lines().recNo(), para));
    QApplication::processEvents();
    QApplication::processEvents();
    auto* liste = form.grid()->viewport()->findChild<QComboBox*>();
    ASSERT_NE(liste, nullptr) << "entering the cell opens its list box";
    EXPECT_GE(liste->findText(QStringLiteral("USD")), 0) << "the currency added meanwhile is offered";

    QStyleOptionComboBox secenek;
    secenek.initFrom(liste);
    EXPECT_EQ(liste->style()->styleHint(QStyle::SH_ComboBox_Popup, &secenek, liste), 0)
        << "the list drops down under the cell, not laid over it";

    // F3 in the open list: the list closes and the line being typed is cancelled.
    liste->showPopup();
    QApplication::processEvents();
    ASSERT_TRUE(liste->view()->isVisible());
    QTest::keyClick(liste->view(), Qt::Key_F3);
    QApplication::processEvents();
    EXPECT_FALSE(liste->view()->isVisible());
    EXPECT_NE(b.lines().state(), Dataset::State::Insert) << "F3 acted as in the closed box";
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_FIS_HAREKET")), "0");
}

TEST_F(StockSlipFormsTest, AnEntrySlipForAnAccountStartsWithTheAccountAndBuysAtThePurchasePrice)
{
    MessageRecorder messages;
    TF_Stok_Giris_Fisleri form;
    form.show();
    form.activate(OpenRequest{.newRecord = true, .key = QStringLiteral("120.01.001")});
    Document& b = form.document();
    ASSERT_EQ(b.header().state(), Dataset::State::Insert);
    EXPECT_EQ(b.header().text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.001"));
    EXPECT_EQ(b.header().text(QStringLiteral("FISSOL")), QStringLiteral("SG"));
    // Choosing "<Seçimsiz>" in the centre list leaves the centre empty.
    auto* merkez = qobject_cast<QComboBox*>(form.headerFields().controlOf(QStringLiteral("S_MERKEZI")));
    ASSERT_NE(merkez, nullptr);
    ASSERT_EQ(merkez->itemText(0), QStringLiteral("<Seçimsiz>"));
    merkez->setCurrentIndex(0);
    emit merkez->activated(0);
    EXPECT_TRUE(b.header().isNull(QStringLiteral("S_MERKEZI")));
    b.proposeNumber();
    b.enterLines();
    b.lines().post();
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(FIYAT AS NUMERIC(18,2)) FROM STOK_FIS_HAREKET")), "90.00");
    EXPECT_EQ(one(QStringLiteral("SELECT ISLEMKODU, CAST(ALACAK AS NUMERIC(18,2)) FROM CARI_HAREKET")), "10|90.00");

    // The grid shows a price with two decimals at least and the rest it
    // has, a discount with the decimals it has, the amounts on the right.
    exec(QStringLiteral("UPDATE STOK_FIS_HAREKET SET FIYAT = 90.125, ISK1 = 12.5"));
    b.lines().refresh();
    DatasetGridModel* m = form.linesModel();
    const auto hucre = [&](const char* alan) {
        return m->data(m->index(0, m->columnOf(QString::fromLatin1(alan)))).toString();
    };
    EXPECT_EQ(hucre("FIYAT"), QStringLiteral("90.125"));
    EXPECT_EQ(hucre("ISK1"), QStringLiteral("% 12.5"));
    EXPECT_EQ(hucre("ISK2"), QStringLiteral("% 0"));
    // The rate's sign is the display's only: the cell is edited and
    // stored as the number alone.
    const QModelIndex isk2 = m->index(0, m->columnOf(QStringLiteral("ISK2")));
    EXPECT_EQ(Decimal::fromVariant(m->data(m->index(0, m->columnOf(QStringLiteral("ISK1"))), Qt::EditRole)),
              *Decimal::parse("12.5"));
    ASSERT_TRUE(m->setData(isk2, QStringLiteral("7.5"), Qt::EditRole));
    b.lines().post();
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(ISK1 AS NUMERIC(18,2)), CAST(ISK2 AS NUMERIC(18,2)) FROM STOK_FIS_HAREKET")),
              "12.50|7.50");
    EXPECT_EQ(m->data(isk2).toString(), QStringLiteral("% 7.5"));
    EXPECT_EQ(m->data(m->index(0, 6)).toString(), QStringLiteral("90.13")) << "Tutar: quantity times price";
    EXPECT_TRUE(m->data(m->index(0, 6), Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(StockSlipFormsTest, TheFinderListsOneKindNewestFirstAndReturnsTheChosenNumber)
{
    MessageRecorder messages;
    exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('C2', 'Diğer')"));
    const struct {
        int tip;
        const char* cari;
        const char* tarih;
        int no;
    } fisler[] = {{1, "120.01.001", "2026-03-01", 10}, {1, "120.01.001", "2026-03-01", 100},
                  {1, "120.01.001", "2026-03-01", 11}, {1, "C2", "2026-03-05", 9},
                  {2, "120.01.001", "2026-03-09", 12}};
    for (const auto& f : fisler)
        exec(QStringLiteral("INSERT INTO STOK_FIS (TIP, CARIKOD, TARIH, FISSOL, FISSAG) VALUES (?, ?, ?, 'SG', ?)"),
             {f.tip, QString::fromLatin1(f.cari), QDate::fromString(QString::fromLatin1(f.tarih), Qt::ISODate), f.no});
    auto fisNolari = [](StokFisListeFormu& l) {
        QStringList n;
        for (int i = 0; i < l.liste().recordCount(); ++i)
            n << l.liste().valueAt(i, l.liste().fieldIndex(QStringLiteral("FISNO"))).toString();
        return n;
    };
    const struct {
        const char* cari;
        const char* noBas;
        const char* noBit;
        QStringList beklenen;
    } durumlar[] = {
        // Every slip of the kind (the date bound starts unticked), the
        // newest day first and, within a day, the highest number first,
        // numbers compared as text.
        {"", "", "", {"SG9", "SG11", "SG100", "SG10"}},
        {"120.01.001", "", "", {"SG11", "SG100", "SG10"}},
        {"", "SG10", "SG11", {"SG11", "SG100", "SG10"}},
        {"", "SG2", "SG1", {}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(std::string(d.cari) + "/" + d.noBas + "-" + d.noBit);
        TF_Stok_Giris_Fisleri_Liste liste(QString::fromLatin1(d.cari));
        liste.noBaslangic()->setText(QString::fromLatin1(d.noBas));
        liste.noBitis()->setText(QString::fromLatin1(d.noBit));
        liste.listele();
        EXPECT_EQ(fisNolari(liste), d.beklenen);
        EXPECT_EQ(liste.sayi()->text(),
                  QStringLiteral("Listelenen Kayıt Sayısı : ") + QString::number(d.beklenen.size()));
    }
    EXPECT_TRUE(messages.shown.isEmpty());

    // Choosing the account by its name sets its code too, and lists by it.
    TF_Stok_Giris_Fisleri_Liste adla;
    EXPECT_EQ(adla.cariKodu()->currentText(), QStringLiteral("<Hepsi>"));
    adla.cariAdi()->setCurrentIndex(adla.cariAdi()->findData(QStringLiteral("C2")));
    EXPECT_EQ(adla.cariKodu()->currentText(), QStringLiteral("C2"));
    adla.listele();
    EXPECT_EQ(fisNolari(adla), QStringList{QStringLiteral("SG9")});

    // The exit list shows its own kind; a typed quote is a bound value.
    TF_Stok_Cikis_Fisleri_Liste cikislar;
    EXPECT_EQ(fisNolari(cikislar), QStringList{QStringLiteral("SG12")});
    cikislar.noBitis()->setText(QStringLiteral("SG12' OR ''='"));
    cikislar.listele();
    EXPECT_EQ(fisNolari(cikislar), QStringList{QStringLiteral("SG12")});
    EXPECT_TRUE(messages.shown.isEmpty());

    // Enter in the grid chooses; Esc leaves nothing chosen.
    cikislar.show();
    cikislar.izgara()->setFocus();
    QTest::keyClick(cikislar.izgara(), Qt::Key_Return);
    EXPECT_EQ(cikislar.secilen(), QStringLiteral("SG12"));
    TF_Stok_Giris_Fisleri_Liste girisler;
    girisler.show();
    QTest::keyClick(&girisler, Qt::Key_Escape);
    EXPECT_EQ(girisler.secilen(), QString());
}

// An exit slip filled with the keyboard alone: Enter through the header
// (the account picker on Enter in its code, the number proposed on entering
// its box), the stock picker as the grid starts a line, typed cells, Enter
// from the last column to the next line, Ctrl+F5 and F10 in the grid, F2.
TEST_F(StockSlipFormsTest, AnExitSlipIsFilledWithTheKeyboardAlone)
{
    MessageRecorder messages;
    QStringList history;
    Pickers::registerWindow<stock::PriceHistoryPicker>([&](const stock::PriceHistoryArgs& a) {
        history << a.stokKodu + QLatin1Char('/') + a.cariKod;
        return std::optional<bool>(true);
    });
    Pickers::registerWindow<stock::PricePicker>([](const stock::PricePickerArgs&) {
        return std::optional<stock::FiyatSecimi>(stock::FiyatSecimi{*Decimal::parse("11.75"), QString()});
    });
    Session::instance().Ayarlar.StokAciklama = true; // the firm writes line descriptions
    TF_Stok_Cikis_Fisleri form;
    yeniFisle(form);
    Document& b = form.document();
    Dataset& l = b.lines();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), form.cariKodu()) << "a new slip starts at the account";

    tus(Qt::Key_Return); // the account picker
    EXPECT_EQ(b.header().text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.001"));
    yaz(QStringLiteral("KB"));                          // the series
    tus(Qt::Key_Return);                                // the number: proposed
    EXPECT_EQ(b.header().value(QStringLiteral("FISSAG")).toInt(), 1);
    for (int i = 0; i < 2; ++i)                         // date, payment date
        tus(Qt::Key_Return);
    tus(Qt::Key_Return);                                // the note
    yaz(QStringLiteral("Kargo"));
    tus(Qt::Key_Return);                                // the special code
    tus(Qt::Key_Return);                                // the receiver
    yaz(QStringLiteral("Ali"));
    tus(Qt::Key_Return);                                // the lines: the header is saved
    ASSERT_TRUE(form.grid()->hasFocus() || form.grid()->isAncestorOf(QApplication::focusWidget()));
    ASSERT_EQ(b.header().state(), Dataset::State::Browse);
    EXPECT_EQ(b.header().text(QStringLiteral("FISNO")), QStringLiteral("KB1"));

    // The picker gave S1; the cursor waits in "Açıklama".
    ASSERT_EQ(l.state(), Dataset::State::Insert);
    EXPECT_EQ(l.text(QStringLiteral("STOKKODU")), QStringLiteral("S1"));
    const int aciklama = form.linesModel()->columnOf(QStringLiteral("ACIKLAMA"));
    const int miktar = form.linesModel()->columnOf(QStringLiteral("MIKTAR"));
    const int fiyat = form.linesModel()->columnOf(QStringLiteral("FIYAT"));
    EXPECT_EQ(form.grid()->currentIndex().column(), aciklama);
    // The stock code of a line being inserted is not typed into.
    form.grid()->setCurrentIndex(form.linesModel()->index(l.recNo(), 0));
    QApplication::processEvents();
    EXPECT_EQ(form.grid()->currentIndex().column(), aciklama);
    yaz(QStringLiteral("Vitrin"));
    tus(Qt::Key_Return);
    EXPECT_EQ(form.grid()->currentIndex().column(), miktar);
    yaz(QStringLiteral("4"));
    tus(Qt::Key_F5, Qt::ControlModifier);               // the price history of S1
    EXPECT_EQ(history, QStringList{QStringLiteral("S1/120.01.001")});
    // Enter column by column to the last one, which saves the line and
    // starts the next: the picker gives S2 this time.
    m_stok = QStringLiteral("S2");
    for (int i = 0; i < 20 && l.recordCount() < 2; ++i)
        tus(Qt::Key_Return);
    ASSERT_EQ(l.recordCount(), 2);
    ASSERT_EQ(l.state(), Dataset::State::Insert);
    EXPECT_EQ(l.text(QStringLiteral("STOKKODU")), QStringLiteral("S2"));
    // F10 in the price column chooses the price.
    tus(Qt::Key_Return);
    EXPECT_EQ(form.grid()->currentIndex().column(), miktar);
    for (int i = 0; i < 6 && form.grid()->currentIndex().column() != fiyat; ++i)
        tus(Qt::Key_Return);
    ASSERT_EQ(form.grid()->currentIndex().column(), fiyat);
    tus(Qt::Key_F10);
    EXPECT_EQ(l.decimal(QStringLiteral("FIYAT")), *Decimal::parse("11.75"));
    tus(Qt::Key_F2);                                     // saves the line, starts the next slip
    EXPECT_EQ(b.header().state(), Dataset::State::Insert);

    EXPECT_EQ(rows(QStringLiteral("SELECT STOKKODU, COALESCE(ACIKLAMA, ''), CAST(MIKTAR AS NUMERIC(18,2)), "
                                  "CAST(FIYAT AS NUMERIC(18,2)) FROM STOK_FIS_HAREKET ORDER BY INDEXNO")),
              (std::vector<std::string>{"S1|Vitrin|4.00|125.00", "S2||10.00|11.75"}));
    EXPECT_EQ(one(QStringLiteral("SELECT FISNO, ACIKLAMA, TESLIM_ALAN, CAST(GENELTOPLAM AS NUMERIC(18,2)) FROM STOK_FIS")),
              "KB1|Kargo|Ali|617.50");
    EXPECT_EQ(rows(QStringLiteral("SELECT STOKKODU, TIPI, CAST(MIKTAR AS NUMERIC(18,2)), BELGENO FROM STOK_HAREKET "
                                  "WHERE ISLEMTURU = 2 ORDER BY STOKKODU")),
              (std::vector<std::string>{"S1|2|4.00|KB1", "S2|2|10.00|KB1"}));
    EXPECT_EQ(one(QStringLiteral("SELECT ISLEMKODU, DOSYANO, CAST(BORC AS NUMERIC(18,2)) FROM CARI_HAREKET")),
              "11|KB1|617.50");
    EXPECT_TRUE(messages.shown.isEmpty());
    Pickers::registerWindow<stock::PriceHistoryPicker>({});
    Pickers::registerWindow<stock::PricePicker>({});
}

// The stock card's drill-down: a movement of a stock slip opens its slip,
// on the line of the card's stock; a number no slip of the kind has is
// told and closes the window; other documents are not this opener's.
TEST_F(StockSlipFormsTest, AStockMovementOpensItsSlipOnTheLineOfTheStock)
{
    MessageRecorder messages;
    exec(QStringLiteral("INSERT INTO STOK_FIS (TIP, CARIKOD, TARIH, FISSOL, FISSAG) "
                        "VALUES (2, '120.01.001', '2026-03-02', 'SC', 7)"));
    exec(QStringLiteral("INSERT INTO STOK_FIS (TIP, CARIKOD, TARIH, FISSOL, FISSAG) "
                        "VALUES (2, '120.01.001', '2026-03-03', 'SC', 8)"));
    for (const char* line : {"S1|SC7", "S2|SC7", "S1|SC8"}) {
        const QStringList p = QString::fromLatin1(line).split(QLatin1Char('|'));
        exec(QStringLiteral("INSERT INTO STOK_FIS_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO) "
                            "SELECT INDEXNO, ?, 0, 1, 10, 0 FROM STOK_FIS WHERE FISNO = ?"),
             {p[0], p[1]});
    }
    ActivatingHost host;
    setFormHost(&host);
    const struct {
        const char* name;
        const char* stok;
        const char* fisNo;
        bool opens;
        const char* currentLine; // the grid's current stock; empty: the window closed
    } cases[] = {
        {"the movement of S2 on SC7", "S2", "SC7", true, "S2"},
        {"the movement of S1 on SC8", "S1", "SC8", true, "S1"},
        {"a slip without a line of the stock", "S2", "SC8", true, "S1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The movement the card's page lists, and what it opens.
        const QString belgeNo = QString::fromLatin1(c.fisNo);
        const std::string row = one(QStringLiteral("SELECT ISLEMTURU, TIPI, LINEINDEX FROM STOK_HAREKET "
                                                   "WHERE BELGENO = ? AND STOKKODU = ?"),
                                    {belgeNo, QStringLiteral("S1")});
        const QStringList h = QString::fromStdString(row).split(QLatin1Char('|'));
        const auto acma = stock::StokHareketFiltresi::belgeAcma(Connection::main(), h[0].toInt(), h[1].toInt(),
                                                               belgeNo, h[2].toLongLong(), QString::fromLatin1(c.stok));
        ASSERT_TRUE(acma);
        EXPECT_EQ(acma->formSinifi, QStringLiteral("TF_Stok_Cikis_Fisleri"));
        EXPECT_TRUE(stokFisiniAc(acma->formSinifi, acma->anahtar, acma->stokKodu));
        auto* form = qobject_cast<StokFisFormu*>(host.opened.data());
        ASSERT_NE(form, nullptr);
        Document& b = form->document();
        EXPECT_EQ(b.header().text(QStringLiteral("FISNO")), belgeNo);
        EXPECT_EQ(b.lines().text(QStringLiteral("STOKKODU")), QString::fromLatin1(c.currentLine));
        EXPECT_EQ(form->grid()->currentIndex().row(), b.lines().recNo());
    }
    EXPECT_EQ(host.openings, 3);
    EXPECT_TRUE(messages.shown.isEmpty());

    // The exit slip's number is no entry slip's.
    EXPECT_TRUE(stokFisiniAc(QStringLiteral("TF_Stok_Giris_Fisleri"), QStringLiteral("SC7"), QStringLiteral("S1")));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].mesaj, QStringLiteral("Kayıt Bulunamadı !\rF5 Yapın"));
    QApplication::processEvents();
    EXPECT_TRUE(!host.opened || !host.opened->isVisible()) << "the window closed";

    EXPECT_FALSE(stokFisiniAc(QStringLiteral("TF_Fatura_Satis"), QStringLiteral("1"), QStringLiteral("S1")));
    EXPECT_EQ(host.openings, 4);
    setFormHost(nullptr);
}

// F4 of an exit slip: without an account it stops; with one it saves the
// slip and starts the account's collection slip for it.
TEST_F(StockSlipFormsTest, F4StartsTheAccountsCollectionForTheExitSlip)
{
    MessageRecorder messages;
    QStringList opened;
    registerForm(QStringLiteral("TF_Cari_Giris_Fis"), [&](const MenuCall& c) { opened << c.formClass; });
    TF_Stok_Cikis_Fisleri form;
    yeniFisle(form);
    Document& b = form.document();
    b.header().setValue(QStringLiteral("FISSOL"), QStringLiteral("SC"));
    b.header().setValue(QStringLiteral("FISSAG"), 41);
    b.header().setValue(QStringLiteral("TARIH"), QDateTime(QDate(2026, 3, 12), QTime(0, 0)));
    form.cariKodu()->setFocus();
    tus(Qt::Key_F4);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].mesaj, QStringLiteral("Cari girilmemiş işleme devam edilemez!"));
    EXPECT_TRUE(opened.isEmpty());

    b.header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("120.01.001"));
    tus(Qt::Key_F4);
    EXPECT_EQ(opened, QStringList{QStringLiteral("TF_Cari_Giris_Fis")});
    EXPECT_EQ(b.header().state(), Dataset::State::Browse) << "the slip was saved first";
    TF_Cari_Giris_Fis tahsilat;
    tahsilat.activate(OpenRequest{});
    Dataset& h = tahsilat.document().header();
    EXPECT_EQ(h.text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.001"));
    EXPECT_EQ(h.date(QStringLiteral("TARIH")), QDate(2026, 3, 12));
    EXPECT_EQ(h.text(QStringLiteral("ACIKLAMA")), b.header().text(QStringLiteral("FISNO")).trimmed()
                                                      + QStringLiteral(" Nolu Stok Çıkış Fişi Tahsilat Kaydı"));
    registerForm(QStringLiteral("TF_Cari_Giris_Fis"), {});
}


// F9 prints a saved slip only; the exit slip first drops a line being typed
// that names no stock.
TEST_F(StockSlipFormsTest, F9PrintsTheSavedSlipAndDropsAnEmptyLineFirst)
{
    MessageRecorder messages;
    TF_Stok_Cikis_Fisleri form;
    QList<qint64> basilan;
    form.yazdirici = [&](qint64 k) {
        basilan << k;
        return true;
    };
    yeniFisle(form);
    Document& b = form.document();
    b.header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("120.01.001"));
    b.header().setValue(QStringLiteral("FISSOL"), QStringLiteral("SC"));
    b.header().setValue(QStringLiteral("FISSAG"), 42);
    form.cariKodu()->setFocus();
    tus(Qt::Key_F9);
    EXPECT_TRUE(basilan.isEmpty()) << "a slip not saved yet is not printed";

    b.header().post();
    const qint64 anahtar = b.header().value(QStringLiteral("INDEXNO")).toLongLong();
    // A new line takes its stock from the picker: F9 saves it, then prints.
    b.lines().append();
    ASSERT_EQ(b.lines().text(QStringLiteral("STOKKODU")), QStringLiteral("S1"));
    tus(Qt::Key_F9);
    EXPECT_EQ(basilan, QList<qint64>{anahtar});
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_FIS_HAREKET")), "1");
    // A line whose stock was taken out is dropped, not saved.
    b.lines().append();
    b.lines().setValue(QStringLiteral("STOKKODU"), QVariant());
    tus(Qt::Key_F9);
    EXPECT_EQ(basilan, (QList<qint64>{anahtar, anahtar}));
    EXPECT_FALSE(b.lines().isEditing());
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_FIS_HAREKET")), "1");
}


// Typing in the series of a new entry or exit slip empties its number.
TEST_F(StockSlipFormsTest, TypingInTheSeriesEmptiesTheNumber)
{
    TF_Stok_Giris_Fisleri giris;
    TF_Stok_Cikis_Fisleri cikis;
    for (StokFisFormu* form : {static_cast<StokFisFormu*>(&giris), static_cast<StokFisFormu*>(&cikis)}) {
        SCOPED_TRACE(form->windowTitle().toStdString());
        yeniFisle(*form);
        Document& b = form->document();
        b.header().setValue(QStringLiteral("FISSOL"), QStringLiteral("SG"));
        b.proposeNumber();
        ASSERT_FALSE(b.header().isNull(QStringLiteral("FISSAG")));
        auto* seri = qobject_cast<QLineEdit*>(form->headerFields().controlOf(QStringLiteral("FISSOL")));
        ASSERT_NE(seri, nullptr);
        seri->setFocus();
        QTest::keyClick(seri, Qt::Key_End);
        QTest::keyClick(seri, Qt::Key_Backspace);
        QApplication::processEvents();
        EXPECT_TRUE(b.header().isNull(QStringLiteral("FISSAG")));
        b.header().cancel();
    }
}


// The account card's "Giriş" and "Çıkış" open the stock area's lists of the
// account's slips; the slip chosen there opens in its window.
TEST_F(StockSlipFormsTest, TheAccountCardsSlipListsOpenTheChosenSlip)
{
    exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('C2', 'Diğer')"));
    exec(QStringLiteral("INSERT INTO STOK_FIS (TIP, CARIKOD, TARIH, FISSOL, FISSAG) VALUES "
                        "(2, '120.01.001', '2026-03-09', 'SC', 12)"));
    exec(QStringLiteral("INSERT INTO STOK_FIS (TIP, CARIKOD, TARIH, FISSOL, FISSAG) VALUES "
                        "(2, 'C2', '2026-03-10', 'SC', 13)"));
    clearMenuRegistry();
    AreaRegistry area;
    registerStockArea(area);
    QList<MenuCall> acilan;
    registerForm(QStringLiteral("TF_Stok_Cikis_Fisleri"), [&](const MenuCall& c) { acilan << c; });
    const FormOpener liste = formOpenerOf(QStringLiteral("TF_Stok_Cikis_Fisleri_Liste"));
    ASSERT_TRUE(liste);
    ASSERT_TRUE(formOpenerOf(QStringLiteral("TF_Stok_Giris_Fisleri_Liste")));

    int satir = -1;
    QTimer::singleShot(0, [&] {
        auto* l = qobject_cast<StokFisListeFormu*>(QApplication::activeModalWidget());
        ASSERT_NE(l, nullptr) << "the list is shown modally";
        satir = l->liste().recordCount();
        l->izgara()->setFocus();
        QTest::keyClick(l->izgara(), Qt::Key_Return);
    });
    liste(MenuCall{.formClass = QStringLiteral("TF_Stok_Cikis_Fisleri_Liste"), .key = QStringLiteral("120.01.001"),
                   .modal = true});
    EXPECT_EQ(satir, 1) << "only the card's account";
    ASSERT_EQ(acilan.size(), 1);
    EXPECT_EQ(acilan.first().key, QStringLiteral("SC12"));
    clearMenuRegistry();
}


// A new slip's number emptied by the user keeps the cursor until it holds one.
TEST_F(StockSlipFormsTest, AnEmptiedNumberKeepsTheCursor)
{
    MessageRecorder messages;
    TF_Stok_Giris_Fisleri form;
    yeniFisle(form);
    auto* numara = form.findChild<QLineEdit*>(QStringLiteral("numara"));
    ASSERT_NE(numara, nullptr);
    numara->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(numara->text().isEmpty()) << "entering the number proposes one";
    numara->selectAll();
    tus(Qt::Key_Backspace);
    tus(Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), numara);
    EXPECT_EQ(messages.texts(MessageRequest::Kind::UyariEkrani),
              QStringList{QStringLiteral("Fiş no Girilmemiş. Lüten Giriniz !")})
        << "the cursor kept, the user is told why";
    yaz(QStringLiteral("7"));
    tus(Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), numara);
}

} // namespace
} // namespace darvo::test
