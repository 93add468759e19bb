// The bank slips' finders, the slip criteria print and the drill-downs that
// lead to a bank slip: the finders list one kind under bound filters with
// the total of what they list; the criteria window prints each slip with
// its own total and ends with the sum of all; the bank, cash and
// current-account cards open the slip that made a movement.

#include "BankSlipFirm.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "accounts/forms/CariSayfalari.h"
#include "accounts/forms/TF_Cari.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/EngineErrors.h"
#include "db/Formats.h"
#include "report/Report.h"
#include "treasury/BankaFisRaporlari.h"
#include "treasury/forms/BankaFisFormu.h"
#include "treasury/forms/BankaFisListesi.h"
#include "treasury/forms/HareketSayfasi.h"
#include "treasury/forms/Register.h"
#include "treasury/forms/HazineRaporlari.h"
#include "treasury/forms/TF_Bankalar.h"
#include "treasury/forms/TF_Kasa_Tanim.h"
#include "support/ActivatingHost.h"
#include "ui/AreaRegistry.h"
#include "ui/report/ReportPainter.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <memory>

namespace darvo::test {
namespace {

using treasury::BankaFisTuru;

// One slip as the fixture saves it: kind, series, number, bank, date and
// the amount of its single bank-advice line.
struct Fis {
    // 1 is an entry slip, 2 an exit slip.
    int tur;
    // Read as Latin-1, so plain letters only. The tests that need the series BÇ pass a QString to
    // slip() instead.
    const char* seri;
    int no;
    const char* banka;
    QDate tarih;
    // Kept as text and parsed to Decimal, so no binary rounding comes between the saved and the
    // expected amount.
    const char* tutar;
};

// Fixture for the finders, the criteria print and the cards. SetUp opens the main connection on
// the firm's database file, grants every right and collects warnings. slips() saves a small known
// set and remembers each amount by slip number, so toplamOf() can work out the total that a list
// or print must show.
class BankSlipListsTest : public BankSlipFirm {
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
        // The tests set the address of a local host, which is gone by now, so the global pointer
        // must not stay behind.
        setFormHost(nullptr);
        clearMenuRegistry();
        setRightsCheck({});
        setSilentRightsCheck({});
        setWarningSink({});
        Connection::close(Connection::mainName());
        BankSlipFirm::TearDown();
    }

    // The slips of the list and criteria tests; amounts by visible number.
    void slips()
    {
        // Four entry slips and one exit slip. BA10 and BA2 tell text order from number order, and
        // BA1 and BA3 share a day but not a kind, so a filter on the date alone keeps both.
        const Fis fisler[] = {
            {1, "BA", 1, "B1", QDate(2026, 3, 10), "10.00"},
            {1, "BA", 10, "B2", QDate(2026, 3, 20), "20.50"},
            {1, "BA", 2, "B1", QDate(2026, 3, 15), "30.00"},
            {2, "BA", 3, "B1", QDate(2026, 3, 10), "5.00"},
            {1, "XY", 1, "B1", QDate(2026, 4, 1), "7.25"},
        };
        for (const Fis& f : fisler) {
            const qint64 k = slip(f.tur, QString::fromLatin1(f.seri), f.no, QString::fromLatin1(f.banka), f.tarih);
            line(k, 3, QString(), f.tutar);
            // The key is built like the printed number, "BA" and 10 giving BA10. A repeated series
            // and number would overwrite the earlier amount.
            tutarlar.insert(QString::fromLatin1(f.seri) + QString::number(f.no), *Decimal::parse(f.tutar));
        }
    }
    // Adds the remembered amounts: XY1 and BA2 give 7.25 + 30.00 = 37.25. An unknown number adds a
    // default Decimal, so the numbers must be spelled as slips() stored them.
    Decimal toplamOf(const QStringList& numbers) const
    {
        Decimal t;
        for (const QString& n : numbers)
            t += tutarlar.value(n);
        return t;
    }
    // Reads by row index in the dataset's own order, so comparing the result checks the sorting
    // too. Values are trimmed because fixed-width text columns may come back padded with blanks.
    static QStringList column(const Dataset& ds, const char* field)
    {
        QStringList out;
        for (int r = 0; r < ds.recordCount(); ++r)
            out << ds.valueAt(r, ds.fieldIndex(QString::fromLatin1(field))).toString().trimmed();
        return out;
    }

    QMap<QString, Decimal> tutarlar;
    QStringList warnings;
};

TEST_F(BankSlipListsTest, FindersListTheirKindUnderBoundFiltersWithTheTotalOfWhatTheyList)
{
    slips();
    // herSey stays as constructed and so stands for no filter at all.
    FisListeFiltresi herSey, banka, donem, sinirlar, yazilan;
    banka.hesapKodu = QStringLiteral("B2");
    donem.tarihSiniri = true;
    donem.baslangic = QDate(2026, 3, 10);
    donem.bitis = QDate(2026, 3, 15);  // the whole last day
    // As text, BA10 lies between BA1 and BA2, so it belongs to this range although 10 is greater
    // than 2.
    sinirlar.noBaslangic = QStringLiteral("BA1");
    sinirlar.noBitis = QStringLiteral("BA2");
    // Pasted into the SQL, this text would turn the condition into one that holds for every row.
    // Bound as a value it is merely a bank code that no slip has, so the list is empty.
    yazilan.hesapKodu = QStringLiteral("B1' OR '1'='1");
    // The dates fix the expected order: XY1 is from 1 April, BA10 from 20 March, BA2 from 15 March
    // and BA1 from 10 March.
    const struct {
        const char* what;
        BankaFisTuru tur;
        FisListeFiltresi f;
        QStringList numbers;  // newest first, then by number downwards
    } cases[] = {
        {"every entry slip", BankaFisTuru::Giris, herSey, {"XY1", "BA10", "BA2", "BA1"}},
        {"the exit slips alone", BankaFisTuru::Cikis, herSey, {"BA3"}},
        {"one bank", BankaFisTuru::Giris, banka, {"BA10"}},
        {"a period", BankaFisTuru::Giris, donem, {"BA2", "BA1"}},
        {"number bounds compare as text", BankaFisTuru::Giris, sinirlar, {"BA10", "BA2", "BA1"}},
        {"typed text stays a value", BankaFisTuru::Giris, yazilan, {}},
    };
    Dataset ds(m_db);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        treasury::bankaFisleriniListele(ds, c.tur, c.f);
        EXPECT_EQ(column(ds, "BORDRONO"), c.numbers);
        // Both sides are written with two decimals, so a different scale cannot fail the check.
        // All entry slips come to 7.25 + 20.50 + 30.00 + 10.00 = 67.75, and the empty list must
        // come to zero.
        EXPECT_EQ(fisListeToplami(ds).toString(2), toplamOf(c.numbers).toString(2));
    }
    // The bank's name and branch come with each row.
    treasury::bankaFisleriniListele(ds, BankaFisTuru::Giris, banka);
    EXPECT_EQ(column(ds, "BANKAADI"), QStringList{"Garanti"});
    EXPECT_EQ(column(ds, "SUBEADI"), QStringList{"Ulus"});
}

TEST_F(BankSlipListsTest, TheFinderWindowListsOnOpeningAndHandsBackTheChosenNumber)
{
    slips();
    TF_Banka_Giris_Fisi_Liste liste;
    EXPECT_EQ(liste.windowTitle(), QStringLiteral("Banka Giriş Fişi Liste"));
    liste.resize(900, 420);
    liste.show();
    // The window fills its list by itself once shown. Nothing here calls listele() before the
    // count is checked.
    QApplication::processEvents();
    ASSERT_EQ(liste.liste().recordCount(), 4);
    const QStringList all{"XY1", "BA10", "BA2", "BA1"};
    EXPECT_EQ(liste.toplam()->text(), QStringLiteral("Listelenen Tutar : ") + formatAmount(toplamOf(all)));
    EXPECT_EQ(liste.sayi()->text(), QStringLiteral("Listelenen Kayıt Sayısı : 4"));
    const QAbstractItemModel* m = liste.izgara()->model();
    QStringList basliklar;
    for (int c = 0; c < m->columnCount(); ++c)
        basliklar << m->headerData(c, Qt::Horizontal).toString();
    // The headings are compared exactly, including the blank at the end of the first one.
    EXPECT_EQ(basliklar, (QStringList{"Bordro No ", "Tarih", "Banka Kod", "Banka Adi", "Şube", "Açıklama", "Özel Kod",
                                      "Tutar"}));
    saveShot(&liste, QStringLiteral("banka_giris_fisi_liste.png"));

    // The bank's name chosen: its code follows, the list narrows.
    liste.HesapAdi->setCurrentIndex(liste.HesapAdi->findText(QStringLiteral("Ziraat")));
    EXPECT_EQ(liste.HesapKodu->currentText(), QStringLiteral("B1"));
    // Bank B1 has already ruled out BA10, which belongs to B2. From BA2 upwards in text order, BA1
    // drops out too and XY1 stays.
    liste.NoBas->setText(QStringLiteral("BA2"));
    liste.listele();
    EXPECT_EQ(column(liste.liste(), "BORDRONO"), (QStringList{"XY1", "BA2"}));
    EXPECT_EQ(liste.toplam()->text(),
              QStringLiteral("Listelenen Tutar : ") + formatAmount(toplamOf({"XY1", "BA2"})));
    liste.izgara()->setFocus();
    // Row 1 is BA2 in the narrowed list of XY1 and BA2. The model fetched before the filter is
    // still the grid's model after listing again.
    liste.izgara()->setCurrentIndex(m->index(1, 0));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key at once, so the choice can be read on the next line and the event
    // may live on the stack.
    QApplication::sendEvent(liste.izgara(), &enter);
    EXPECT_EQ(liste.secilen(), QStringLiteral("BA2"));

    TF_Banka_Cikis_Fisi_Liste cikis;
    cikis.show();
    QApplication::processEvents();
    EXPECT_EQ(column(cikis.liste(), "BORDRONO"), QStringList{"BA3"});
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(cikis.izgara(), &esc);
    // An empty number is how the finder says that nothing was chosen.
    EXPECT_TRUE(cikis.secilen().isEmpty());
}

// The slip windows open the finders by name through the form registry; a
// slip chosen there is shown in its slip window, Esc leaves it as it was.
TEST_F(BankSlipListsTest, TheRegisteredFinderShowsTheChosenSlipInItsWindow)
{
    // Catches message boxes from here on, so the end of the test can show that none came up.
    MessageRecorder messages;
    slips();
    ActivatingHost host;
    setFormHost(&host);
    AreaRegistry area;
    registerTreasuryArea(area);
    ASSERT_TRUE(isFormRegistered(QStringLiteral("TF_Banka_Giris_Fisi_Liste")));
    ASSERT_TRUE(isFormRegistered(QStringLiteral("TF_Banka_Cikis_Fisi_Liste")));

    // The finder is modal: the key reaches it once it shows.
    auto pressInFinder = [](Qt::Key key, int row) {
        // Allocated on the heap because it must outlive this lambda. It deletes itself once the
        // key is due.
        auto* t = new QTimer;
        t->setInterval(10);
        // Key and row are captured by value, since the call that passed them has returned by the
        // time the timer fires.
        QObject::connect(t, &QTimer::timeout, [t, key, row] {
            // Tries again every 10 ms until the active modal window is a visible finder; other
            // modal windows are left alone.
            auto* finder = qobject_cast<FinderForm*>(QApplication::activeModalWidget());
            if (!finder || !finder->isVisible())
                return;
            // Stopped before the key is sent, so a further tick cannot press it again while the
            // finder is closing.
            t->stop();
            t->deleteLater();
            finder->izgara()->setFocus();
            finder->izgara()->setCurrentIndex(finder->izgara()->model()->index(row, 0));
            QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(finder->izgara(), &e);
        });
        t->start();
    };
    pressInFinder(Qt::Key_Return, 2);  // XY1, BA10, BA2, BA1: the third
    formOpenerOf(QStringLiteral("TF_Banka_Giris_Fisi_Liste"))(MenuCall{});
    auto* giris = qobject_cast<TF_Banka_Giris_Fisi*>(host.opened.data());
    ASSERT_NE(giris, nullptr);
    EXPECT_EQ(giris->document().header().text(QStringLiteral("BORDRONO")), QStringLiteral("BA2"));

    // After Esc the same window object must still be open and still show BA2.
    pressInFinder(Qt::Key_Escape, 0);
    formOpenerOf(QStringLiteral("TF_Banka_Giris_Fisi_Liste"))(MenuCall{});
    ASSERT_EQ(host.opened.data(), giris);
    EXPECT_EQ(giris->document().header().text(QStringLiteral("BORDRONO")), QStringLiteral("BA2"));

    // Row 0 is BA3, the only exit slip that slips() saves.
    pressInFinder(Qt::Key_Return, 0);
    formOpenerOf(QStringLiteral("TF_Banka_Cikis_Fisi_Liste"))(MenuCall{});
    auto* cikis = qobject_cast<TF_Banka_Cikis_Fisi*>(host.opened.data());
    ASSERT_NE(cikis, nullptr);
    EXPECT_EQ(cikis->document().header().text(QStringLiteral("BORDRONO")), QStringLiteral("BA3"));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.value(0).mesaj.toStdString();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

// The values printed after each "Toplam Tutar :" and after "Genel Toplam :",
// in print order.
struct Basilan {
    // One entry per printed slip total, so its length also tells how many slips were printed.
    QStringList fisToplamlari;
    // Stays empty when no grand total is printed, which is what a print of one slip or none is
    // checked for.
    QString genelToplam;
    // The last text on the last page that has any, used to check that nothing follows the grand
    // total.
    QString sonMetin;
    QString metin;
};
// "Banka Fiş Kriter" with its boxes by the names its window gives them.
struct FisKriteri {
    explicit FisKriteri(const QSqlDatabase& db) : d(bankaFisKriterRaporu(), db) {}
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. If the build
    // fails, an empty report lets the test go on and report the failure.
    report::Report rapor()
    {
        auto r = d.build();
        EXPECT_TRUE(r.has_value());
        return r ? *r : report::Report();
    }
    // Must stay the first member. The pointers below are initialised in order of declaration and
    // each asks this dialog for its control.
    CriteriaDialog d;
    QLineEdit* NoBas = d.control<QLineEdit>(QStringLiteral("no"), CriteriaDialog::From);
    QLineEdit* NoBit = d.control<QLineEdit>(QStringLiteral("no"), CriteriaDialog::To);
    QCheckBox* FisTarihi = d.control<QCheckBox>(QStringLiteral("tarih"), CriteriaDialog::Toggle);
    QDateEdit* TarihBas = d.control<QDateEdit>(QStringLiteral("tarih"), CriteriaDialog::From);
    QDateEdit* TarihBit = d.control<QDateEdit>(QStringLiteral("tarih"), CriteriaDialog::To);
    QComboBox* KodBas = d.control<QComboBox>(QStringLiteral("banka"), CriteriaDialog::CodeFrom);
    QComboBox* AdBas = d.control<QComboBox>(QStringLiteral("banka"), CriteriaDialog::NameFrom);
    QComboBox* KodBit = d.control<QComboBox>(QStringLiteral("banka"), CriteriaDialog::CodeTo);
    QComboBox* OzelKod = d.control<QComboBox>(QStringLiteral("ozelKod"));
    // The numbers are the buttons' places in the "tur" group: 0 for all, 1 for entry, 2 for exit.
    QRadioButton* Hepsi = d.control<QRadioButton>(QStringLiteral("tur"), 0);
    QRadioButton* Giris = d.control<QRadioButton>(QStringLiteral("tur"), 1);
    QRadioButton* Cikis = d.control<QRadioButton>(QStringLiteral("tur"), 2);
};

// Lays the report out and reads the text back page by page. A value is recognised by its place, as
// the item right after its label, so the report must go on placing each total directly behind its
// caption.
Basilan basilan(const report::Report& r)
{
    const report::RenderedDocument doc = report::layout(r);
    Basilan b;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const auto& items = doc.pages[size_t(p)].items;
        for (size_t i = 0; i < items.size(); ++i) {
            const QString t = doc.textOf(items[i]);
            // The bound check comes first, since a label could be the last item of its page and
            // then has no value beside it.
            if (i + 1 < items.size() && t == QStringLiteral("Toplam Tutar :"))
                b.fisToplamlari << doc.textOf(items[i + 1]);
            if (i + 1 < items.size() && t == QStringLiteral("Genel Toplam :"))
                b.genelToplam = doc.textOf(items[i + 1]);
            if (!t.isEmpty())
                b.sonMetin = t;
        }
        b.metin += doc.pageText(p);
    }
    return b;
}

TEST_F(BankSlipListsTest, TheCriteriaPrintEachSlipWithItsTotalAndEndWithTheSumOfAll)
{
    slips();
    exec(QStringLiteral("INSERT INTO BORDRO_OZELKODLARI (OZELKOD) VALUES ('X')"));
    // One entry and one exit slip get the code X, so the case that adds a kind has something to
    // leave out: BA2 stays and BA3 goes.
    exec(QStringLiteral("UPDATE BANKA_BORDRO SET OZELKOD = 'X' WHERE BORDRONO IN ('BA2', 'BA3')"));
    const struct {
        const char* what;
        // Changes only the boxes its case is about; the rest keep the window's defaults.
        std::function<void(FisKriteri&)> set;
        QStringList numbers;  // in the order they were saved
    } cases[] = {
        {"nothing set prints every slip", [](FisKriteri&) {}, {"BA1", "BA10", "BA2", "BA3", "XY1"}},
        {"the exit slips alone", [](FisKriteri& k) { k.Cikis->setChecked(true); }, {"BA3"}},
        {"the entry slips alone", [](FisKriteri& k) { k.Giris->setChecked(true); },
         {"BA1", "BA10", "BA2", "XY1"}},
        {"number bounds compare as text",
         [](FisKriteri& k) {
             // Text order again: BA10 falls between BA1 and BA2, whereas the exit slip BA3 lies
             // above the upper bound.
             k.NoBas->setText(QStringLiteral("BA1"));
             k.NoBit->setText(QStringLiteral("BA2"));
         },
         {"BA1", "BA10", "BA2"}},
        {"one day, ticked",
         [](FisKriteri& k) {
             // The tick makes the dates count. BA1 and BA3 are both from 10 March, one of each
             // kind, since no kind is chosen.
             k.FisTarihi->setChecked(true);
             k.TarihBas->setDate(QDate(2026, 3, 10));
             k.TarihBit->setDate(QDate(2026, 3, 10));
         },
         {"BA1", "BA3"}},
        {"dates without the tick change nothing",
         [](FisKriteri& k) { k.TarihBas->setDate(QDate(2026, 3, 20)); },
         {"BA1", "BA10", "BA2", "BA3", "XY1"}},
        {"a range of banks",
         [](FisKriteri& k) {
             // The lower bound is set by name and the upper one by code. Garanti is B2, so the
             // range is B2 to B2. If the name did not reach the query, the slips of B1 would be
             // printed too.
             k.AdBas->setCurrentIndex(k.AdBas->findText(QStringLiteral("Garanti")));
             k.KodBit->setCurrentIndex(k.KodBit->findText(QStringLiteral("B2")));
         },
         {"BA10"}},
        {"a special code with a kind",
         [](FisKriteri& k) {
             // findText gives -1 for a missing entry, so X must be among the window's choices for
             // this case to mean anything.
             k.OzelKod->setCurrentIndex(k.OzelKod->findText(QStringLiteral("X")));
             k.Giris->setChecked(true);
         },
         {"BA2"}},
        {"a typed bound stays a value", [](FisKriteri& k) { k.NoBas->setText(QStringLiteral("Z' OR ''='")); },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new window for each case, so no setting carries over into the next one.
        FisKriteri k(m_db);
        EXPECT_EQ(k.d.windowTitle(), QStringLiteral("Banka Fiş Kriter"));
        c.set(k);
        const Basilan b = basilan(k.rapor());
        QStringList want;
        for (const QString& n : c.numbers) {
            want << formatAmount(tutarlar.value(n));
            EXPECT_TRUE(b.metin.contains(n)) << n.toStdString();
        }
        // Each slip shows its own total ...
        EXPECT_EQ(b.fisToplamlari, want);
        // The grand total is expected only from two slips upwards. BA1 with BA3, for instance,
        // gives 10.00 + 5.00 = 15.00.
        if (c.numbers.size() > 1) {
            // ... and several end with the sum of all the slips printed.
            EXPECT_EQ(b.genelToplam, formatAmount(toplamOf(c.numbers)));
            EXPECT_EQ(b.sonMetin, formatAmount(toplamOf(c.numbers)));
        } else {
            // Also covers the case with no slips, where build() must still return a report, only
            // without totals.
            EXPECT_TRUE(b.genelToplam.isEmpty());
        }
    }
}

TEST_F(BankSlipListsTest, TheCriteriaWindowAndItsPrintOut)
{
    slips();
    // A second exit slip beside BA3, with two lines of different due dates, so that a slip total
    // has something to add up.
    const qint64 k = slip(2, QStringLiteral("BÇ"), 1);
    line(k, 0, QStringLiteral("K1"), "150.00", QDate(2026, 3, 12));
    line(k, 5, QStringLiteral("C1"), "49.90", QDate(2026, 3, 14));
    FisKriteri d(m_db);
    // The untouched window: no special code, all banks, all kinds and dates switched off. This is
    // the state that prints every slip.
    EXPECT_EQ(d.OzelKod->currentText(), QStringLiteral("<Seçimsiz>"));
    EXPECT_EQ(d.KodBas->currentText(), QStringLiteral("<Hepsi>"));
    EXPECT_TRUE(d.Hepsi->isChecked());
    EXPECT_FALSE(d.FisTarihi->isChecked());
    EXPECT_EQ(d.NoBas->maxLength(), 10);
    d.d.show();
    saveShot(&d.d, QStringLiteral("banka_fis_kriter.png"));
    d.Cikis->setChecked(true);
    const report::Report r = d.rapor();
    const Basilan b = basilan(r);
    EXPECT_TRUE(b.metin.contains(QStringLiteral("Banka Tahsilat Fişi"))) << "the exit slips' title";
    EXPECT_FALSE(b.metin.contains(QStringLiteral("Banka Ödeme Fişi")));
    EXPECT_TRUE(b.metin.contains(QStringLiteral("Ziraat")));
    EXPECT_TRUE(b.metin.contains(QStringLiteral("Kızılay")));
    EXPECT_TRUE(b.metin.contains(QStringLiteral("12/03/2026"))) << "a line's due date";
    // The first slip is BA3 with 5.00, the second has 150.00 + 49.90 = 199.90, and together they
    // make 204.90.
    EXPECT_EQ(b.fisToplamlari, (QStringList{"5.00", "199.90"}));
    EXPECT_EQ(b.genelToplam, QStringLiteral("204.90"));
    const QString folder = qEnvironmentVariable("DARVO_SHOTS_DIR");
    // The picture is written only when the environment names a folder, so an ordinary run leaves
    // no file behind. Only the first page is saved.
    if (!folder.isEmpty()) {
        EXPECT_TRUE(report::pageImage(report::layout(r), 0, 96).save(QDir(folder).filePath("banka_fisleri.png")));
    }
}

// A movement a bank slip posted opens that slip from every card that lists
// it: the bank's (codes 1 and 2, and 4 on the other bank by its TIPI), the
// cash box's (16 and 17) and the current account's (6 by its TIPI).
TEST_F(BankSlipListsTest, EveryCardOpensTheBankSlipBehindAMovement)
{
    MessageRecorder messages;
    // Both slips get the same three kinds of line: cash from K1, a transfer with B2 and one for
    // account C1. Each card under test thus has one movement from either slip.
    const qint64 g = slip(1, QStringLiteral("BG"), 1);
    line(g, 0, QStringLiteral("K1"), "100");
    line(g, 4, QStringLiteral("B2"), "50");
    line(g, 5, QStringLiteral("C1"), "25");
    const qint64 c = slip(2, QStringLiteral("BÇ"), 1);
    line(c, 0, QStringLiteral("K1"), "10");
    line(c, 4, QStringLiteral("B2"), "5");
    line(c, 5, QStringLiteral("C1"), "3");
    // A cheque lodged at the bank and taken back: the portfolio's 27 and 28.
    ASSERT_GT(line(g, 1, QStringLiteral("101"), "100"), 0);
    ASSERT_GT(line(c, 1, QStringLiteral("101"), "100"), 0);
    ActivatingHost host;
    setFormHost(&host);
    AreaRegistry area;
    registerTreasuryArea(area);

    // Returns the number itself if the right kind of window shows the right slip, otherwise a text
    // saying which of the two was wrong, so a failed comparison explains itself.
    auto shows = [&](bool entry, const QString& number) {
        QWidget* w = host.opened.data();
        // Both branches are cast to the common base because the conditional operator needs one
        // type. The inner casts give null for a window of the other kind.
        BankaFisFormu* f = entry ? static_cast<BankaFisFormu*>(qobject_cast<TF_Banka_Giris_Fisi*>(w))
                                 : static_cast<BankaFisFormu*>(qobject_cast<TF_Banka_Cikis_Fisi*>(w));
        if (!f)
            return QStringLiteral("<another window>");
        return f->document().header().text(QStringLiteral("BORDRONO")) == number ? number
                                                                                  : QStringLiteral("<another slip>");
    };
    // Finds the first row whose cell holds the value, or gives -1. The callers assert on that
    // before they use the row.
    auto rowOf = [](const QAbstractItemModel* m, int column, const QString& value) {
        for (int r = 0; r < m->rowCount(); ++r) {
            if (m->index(r, column).data().toString().trimmed() == value)
                return r;
        }
        return -1;
    };

    // Each slip is looked up from both ends of its transfer: on B1, the bank it was written for,
    // and on B2, the bank its transfer line names.
    const struct {
        const char* what;
        const char* account;
        const char* number;
        bool entry;
    } bankCases[] = {
        {"code 1 on the slip's bank", "B1", "BG1", true},
        {"code 2 on the slip's bank", "B1", "BÇ1", false},
        {"code 4, TIPI 2, from an entry slip", "B2", "BG1", true},
        {"code 4, TIPI 1, from an exit slip", "B2", "BÇ1", false},
    };
    TF_Bankalar banka(m_db);
    banka.setAttribute(Qt::WA_DeleteOnClose, false);
    banka.show();
    for (const auto& t : bankCases) {
        SCOPED_TRACE(t.what);
        ASSERT_TRUE(banka.kart().kart().locate(QStringLiteral("BANKAKODU"), QString::fromLatin1(t.account)));
        banka.Sayfalar->setCurrentIndex(1);
        // The number is read as UTF-8 because of the Ç in BÇ1; the account codes are plain letters
        // and digits.
        const QString no = QString::fromUtf8(t.number);
        const int row = rowOf(banka.Hareketler->Izgara->model(), 4, no);
        ASSERT_GE(row, 0);
        // Emitting the signal stands in for the user asking for the document behind that row.
        emit banka.Hareketler->belgeIstendi(row);
        EXPECT_EQ(shows(t.entry, no), no);
        // Back to the first page, so that the next move to page 1 is a real page change, made with
        // the next account already located.
        banka.Sayfalar->setCurrentIndex(0);
    }

    auto kasa = std::make_unique<TF_Kasa_Tanim>(m_db);
    kasa->setAttribute(Qt::WA_DeleteOnClose, false);
    kasa->show();
    ASSERT_TRUE(kasa->kart().kart().locate(QStringLiteral("KASAKODU"), QStringLiteral("K1")));
    kasa->Sayfalar->setCurrentIndex(1);
    // K1 is the box named on the cash lines. No line names 0003, yet movements of both slips are
    // expected in that box as well.
    for (const char* hesap : {"K1", "0003"}) {
        ASSERT_TRUE(kasa->kart().kart().locate(QStringLiteral("KASAKODU"), QString::fromLatin1(hesap)));
        kasa->Sayfalar->setCurrentIndex(1);
        for (const auto& [no, entry] : {std::pair{"BG1", true}, std::pair{"BÇ1", false}}) {
            SCOPED_TRACE(std::string(hesap) + " " + no);
            // The slip number is in column 3 here, but in column 4 on the bank and current-account
            // grids.
            const int row = rowOf(kasa->Hareketler->model(), 3, QString::fromUtf8(no));
            ASSERT_GE(row, 0);
            kasa->belgeyiAc(row);
            EXPECT_EQ(shows(entry, QString::fromUtf8(no)), QString::fromUtf8(no));
        }
        kasa->Sayfalar->setCurrentIndex(0);
    }

    TF_Cari cari(m_db);
    cari.setAttribute(Qt::WA_DeleteOnClose, false);
    cari.resize(1280, 980);
    cari.show();
    ASSERT_TRUE(cari.ds().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));
    cari.PageControl1->setCurrentIndex(1);
    CariHareketSayfasi* p = cari.HareketSayfasi;
    // The account's movements are shown on two tabs, each with its own grid, and both must lead to
    // the slip.
    for (int sekme : {0, 1}) {
        p->Sekmeler->setCurrentIndex(sekme);
        for (const auto& [no, entry] : {std::pair{"BG1", true}, std::pair{"BÇ1", false}}) {
            SCOPED_TRACE(std::to_string(sekme) + " " + no);
            const QAbstractItemModel* m = p->Izgara[size_t(sekme)]->model();
            const int row = rowOf(m, 4, QString::fromUtf8(no));
            ASSERT_GE(row, 0);
            // The double click is on column 0, not on the number's cell, so the row alone must be
            // enough to find the slip.
            emit p->Izgara[size_t(sekme)]->doubleClicked(m->index(row, 0));
            EXPECT_EQ(shows(entry, QString::fromUtf8(no)), QString::fromUtf8(no));
        }
    }
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.value(0).mesaj.toStdString();
}

// The bank card's slip buttons start a new slip of the kind for the account
// on screen.
TEST_F(BankSlipListsTest, TheBankCardsSlipButtonsStartASlipForTheAccount)
{
    MessageRecorder messages;
    ActivatingHost host;
    setFormHost(&host);
    AreaRegistry area;
    registerTreasuryArea(area);
    TF_Bankalar banka(m_db);
    banka.setAttribute(Qt::WA_DeleteOnClose, false);
    banka.show();
    // B2 is located so that the account on screen, not a default, has to reach the new slip.
    ASSERT_TRUE(banka.kart().kart().locate(QStringLiteral("BANKAKODU"), QStringLiteral("B2")));
    banka.Sayfalar->setCurrentIndex(1);
    EXPECT_EQ(banka.BtnGirisFisi->text(), QStringLiteral("Bankaya GİRİŞ Fişi"));
    EXPECT_EQ(banka.BtnCikisFisi->text(), QStringLiteral("Bankadan ÇIKIŞ Fişi"));
    saveShot(&banka, QStringLiteral("banka_hareketleri_fis_dugmeleri.png"));

    banka.BtnGirisFisi->click();
    auto* giris = qobject_cast<TF_Banka_Giris_Fisi*>(host.opened.data());
    ASSERT_NE(giris, nullptr);
    // Insert state shows that a new slip was begun and no saved one opened. The kind, 1 here and 2
    // for the exit slip, comes from the window and was not set by the test.
    EXPECT_EQ(giris->document().header().state(), Dataset::State::Insert);
    EXPECT_EQ(giris->document().header().text(QStringLiteral("BANKAKOD")), QStringLiteral("B2"));
    EXPECT_EQ(giris->document().header().value(QStringLiteral("BORDROTIPI")).toInt(), 1);

    banka.BtnCikisFisi->click();
    // The host now holds the window opened last, so the cast fails if the second button opened
    // another entry slip.
    auto* cikis = qobject_cast<TF_Banka_Cikis_Fisi*>(host.opened.data());
    ASSERT_NE(cikis, nullptr);
    EXPECT_EQ(cikis->document().header().state(), Dataset::State::Insert);
    EXPECT_EQ(cikis->document().header().text(QStringLiteral("BANKAKOD")), QStringLiteral("B2"));
    EXPECT_EQ(cikis->document().header().value(QStringLiteral("BORDROTIPI")).toInt(), 2);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.value(0).mesaj.toStdString();

    // The bank cheque and note slip is not there yet: the user is told.
    banka.BtnCekSenet->click();
    // No message had come up so far, so exactly one means that this click caused it. Only a piece
    // of its wording is checked.
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_NE(messages.shown[0].mesaj.indexOf(QStringLiteral("henüz yok")), -1);
}

} // namespace
} // namespace darvo::test
