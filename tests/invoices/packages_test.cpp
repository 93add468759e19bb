// Item packages: the editor's rules (a new line from the stock picker, an
// empty line dropped, rights a055, a line only in a saved package), the
// package search with Turkish letter case, the picker window's keys, and
// the editor window.

#include "stock/ScriptedPort.h"
#include "stock/StockFirm.h"
#include "support/Shots.h"

#include "core/Rights.h"
#include "invoices/FaturaPaketleri.h"
#include "invoices/InvoicePicks.h"
#include "invoices/forms/TF_Fatura_Paket.h"
#include "invoices/forms/Register.h"
#include "invoices/forms/TF_Fatura_paket_Arama.h"
#include "stock/StockPicks.h"
#include "stock/StokYardimcilari.h"
#include "ui/AreaRegistry.h"
#include "ui/DbNavigator.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace darvo::test {
namespace {

using invoices::FaturaPaketleri;
using invoices::PaketArama;

class Packages : public StockFirm {
protected:
    void SetUp() override
    {
        // The base comes first, because the inserts below need the firm database it prepares.
        StockFirm::SetUp();
        // Warehouse 3 is the one S1 is given below. Its name comes back in the Depo column of the
        // editor window.
        addDepo(3, QStringLiteral("ŞUBE"));
        // A stock with a sales price, a minimum quantity, a warehouse, a
        // unit and a currency of its own; one with no minimum quantity.
        exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (2, 'USD')"));
        addStock(QStringLiteral("S1"), 3);
        // The second sales price of 99 is there to be ignored: a line that took the wrong price
        // would show 99.00 instead of 12.75.
        exec(QStringLiteral("UPDATE STOK SET SATISFIYATI1 = '12.75', SATISFIYATI2 = 99, ZORUNLUMIKTAR = 6, "
                            "BIRIM = 5, PARABIRIMI = 2 WHERE STOKKODU = 'S1'"));
        addStock(QStringLiteral("S2"));
        Pickers::registerWindow<stock::StockPicker>([this](const stock::StockPickerArgs& a) -> std::optional<stock::StokSecimi> {
            // Counted before the cancel check, so a cancelled picker still counts as opened.
            ++m_pickerOpened;
            m_pickerDepo = a.aramaDepo;
            if (m_choice.isEmpty())
                return std::nullopt;
            // The stock is read from the database by its code, so m_choice must name a stock that
            // exists or the expectation fails.
            const auto st = stock::stokBul(m_db, stock::StokKolon::Kod, m_choice);
            EXPECT_TRUE(st.has_value()) << m_choice.toStdString();
            return stock::StokSecimi{{*st}, false};
        });
    }
    void TearDown() override
    {
        // The registration outlives the test while the function holds this fixture's pointer, so
        // it is cleared before the fixture goes.
        Pickers::registerWindow<stock::StockPicker>({});
        StockFirm::TearDown();
    }
    qint64 addPackage(const QString& name) const
    {
        // Written by plain SQL, past the editor's rules and rights, so a test can start from a
        // package that is already saved. The key is the one the database gave.
        return scalar(QStringLiteral("INSERT INTO FATURA_PAKET_BASLIK (ACIKLAMA) VALUES (?) RETURNING INDEXNO"), {name})
            .toLongLong();
    }
    // STOKKODU|ADET|FIYAT|BIRIM|DEPO|PARABIRIMI of every line, by key.
    std::vector<std::string> lines() const
    {
        // The cast fixes the price at two decimals, so it compares as text: 12.75, or 0.00 for a
        // stock without a price.
        return rows(QStringLiteral("SELECT STOKKODU, ADET, CAST(FIYAT AS NUMERIC(18,2)), BIRIM, DEPO, PARABIRIMI "
                                   "FROM FATURA_PAKET_AYRINTI ORDER BY INDEXNO"));
    }

    ScriptedPort m_port;
    QString m_choice;      // the stock the picker hands back; empty: cancelled
    int m_pickerOpened = 0;
    QString m_pickerDepo;  // the warehouse the picker was opened on
};

TEST_F(Packages, ANewLineTakesTheChosenStock)
{
    addPackage(QStringLiteral("Kış Paketi"));
    FaturaPaketleri paketler(m_db, m_port);
    paketler.open();
    for (const char* kod : {"S1", "S2"}) {
        m_choice = QString::fromLatin1(kod);
        // The append alone opens the picker and fills the line from the chosen stock; the post
        // then writes it.
        paketler.satirlar().append();
        paketler.satirlar().post();
    }
    // Two lines, two openings: saving a line that has its stock does not ask again.
    EXPECT_EQ(m_pickerOpened, 2);
    // Not on the user's own warehouse.
    EXPECT_EQ(m_pickerDepo, QStringLiteral("0"));
    // The first sales price, the warehouse, the unit, the minimum quantity
    // (none: once) and the currency of each.
    EXPECT_EQ(lines(), (std::vector<std::string>{"S1|6|12.75|5|3|2", "S2|1|0.00|0|0|0"}));
    EXPECT_EQ(paketler.satirlar().recordCount(), 2);
    EXPECT_EQ(paketler.stokAdi(QStringLiteral("S2")), QStringLiteral("Stok S2"));
    EXPECT_TRUE(m_port.warnings.isEmpty());
}

TEST_F(Packages, ALineWhosePickerWasCancelledDisappearsWhenSaved)
{
    addPackage(QStringLiteral("Paket"));
    FaturaPaketleri paketler(m_db, m_port);
    paketler.open();
    m_choice.clear();
    // The picker opens and hands back nothing, which leaves an insert without a stock code.
    paketler.satirlar().append();
    // The empty line waits for the user.
    EXPECT_EQ(paketler.satirlar().state(), Dataset::State::Insert);
    // The post is stopped by an exception, so code after it in a caller does not run as if a line
    // had been saved.
    EXPECT_THROW(paketler.satirlar().post(), SilentAbort);
    // The abort must also end the insert; otherwise the empty line would stay pending and block or
    // follow the next move.
    EXPECT_FALSE(paketler.satirlar().isEditing());
    EXPECT_EQ(paketler.satirlar().recordCount(), 0);
    EXPECT_TRUE(lines().empty());
    EXPECT_TRUE(m_port.warnings.isEmpty());
}

TEST_F(Packages, MovingToAnotherPackageDropsAnEmptyLine)
{
    const qint64 first = addPackage(QStringLiteral("Bir"));
    const qint64 second = addPackage(QStringLiteral("İki"));
    // The second package gets its line by SQL, so there is one known row to see after the move.
    exec(QStringLiteral("INSERT INTO FATURA_PAKET_AYRINTI (LINEINDEX, STOKKODU) VALUES (?, 'S2')"), {second});
    FaturaPaketleri paketler(m_db, m_port);
    paketler.open();
    // The steps below count on the editor opening on the first package, so that next() leads to
    // the second.
    ASSERT_EQ(paketler.basliklar().toLongLong(QStringLiteral("INDEXNO")), first);
    m_choice.clear();
    paketler.satirlar().append();
    // Typed into, but without a stock.
    paketler.satirlar().setValue(QStringLiteral("ADET"), 4);
    // Moving the package cursor settles the pending line. Here it is dropped without an exception,
    // so the move itself goes through, unlike a direct post().
    paketler.basliklar().next();
    EXPECT_FALSE(paketler.satirlar().isEditing());
    ASSERT_EQ(paketler.satirlar().recordCount(), 1);
    EXPECT_EQ(paketler.satirlar().text(QStringLiteral("STOKKODU")), QStringLiteral("S2"));
    // A line with its stock is saved into its own package on the way.
    paketler.basliklar().first();
    m_choice = QStringLiteral("S1");
    paketler.satirlar().append();
    // This time the pending line has a stock, so the move saves it, and it must carry the key of
    // the package being left, not of the one arrived at.
    paketler.basliklar().next();
    // Subtracting the first package's key frees the expected text from the generated numbers: S1
    // must give 0, and S2 the distance between the two keys.
    EXPECT_EQ(rows(QStringLiteral("SELECT LINEINDEX - CAST(? AS BIGINT), STOKKODU FROM FATURA_PAKET_AYRINTI "
                                  "ORDER BY LINEINDEX"),
                   {first}),
              (std::vector<std::string>{"0|S1", std::to_string(second - first) + "|S2"}));
    EXPECT_TRUE(m_port.warnings.isEmpty());
}

TEST_F(Packages, ALineGoesIntoASavedPackage)
{
    FaturaPaketleri paketler(m_db, m_port);
    paketler.open();
    // No package: no line, and no picker.
    EXPECT_THROW(paketler.satirlar().append(), SilentAbort);
    // The check for a package comes before the picker, so the user is not asked for a stock that
    // could not be kept.
    EXPECT_EQ(m_pickerOpened, 0);
    // A package being typed is saved first; its key is the database's.
    paketler.basliklar().append();
    paketler.basliklar().setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Yeni"));
    m_choice = QStringLiteral("S1");
    // One call does two things in order: it posts the pending package, whose key the line needs
    // for LINEINDEX, and then opens the picker.
    paketler.satirlar().append();
    paketler.satirlar().post();
    EXPECT_FALSE(paketler.basliklar().isEditing());
    // Read from the dataset and not by SQL, to see that the generated key came back into the open
    // record.
    const qint64 key = paketler.basliklar().toLongLong(QStringLiteral("INDEXNO"));
    EXPECT_GT(key, 0);
    // The join finds the line only if its LINEINDEX is the package's real key, so "Yeni|1" proves
    // the link as well as the count.
    EXPECT_EQ(one(QStringLiteral("SELECT B.ACIKLAMA, COUNT(*) FROM FATURA_PAKET_BASLIK B "
                                 "JOIN FATURA_PAKET_AYRINTI A ON A.LINEINDEX = B.INDEXNO GROUP BY B.ACIKLAMA")),
              "Yeni|1");
    // Each package shows its own lines.
    paketler.basliklar().append();
    paketler.basliklar().setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("İkinci"));
    paketler.basliklar().post();
    EXPECT_EQ(paketler.satirlar().recordCount(), 0);
    paketler.basliklar().first();
    EXPECT_EQ(paketler.satirlar().recordCount(), 1);
}

TEST_F(Packages, RightsA055ForPackagesAndLines)
{
    addPackage(QStringLiteral("Paket"));
    m_choice = QStringLiteral("S1");
    {
        // A line saved with nothing refused, so the edit and remove cases below have a record to
        // act on.
        FaturaPaketleri paketler(m_db, m_port);
        paketler.open();
        paketler.satirlar().append();
        paketler.satirlar().post();
    }
    // Each case pairs the one right that is refused with the action that must ask for it, once for
    // packages and once for lines.
    struct Case {
        QChar refused;
        std::function<void(FaturaPaketleri&)> action;
    } cases[] = {
        {hak::Ekle, [](FaturaPaketleri& p) { p.basliklar().append(); }},
        {hak::Ekle, [](FaturaPaketleri& p) { p.satirlar().append(); }},
        {hak::Degistir, [](FaturaPaketleri& p) { p.basliklar().edit(); }},
        {hak::Degistir, [](FaturaPaketleri& p) { p.satirlar().edit(); }},
        {hak::Sil, [](FaturaPaketleri& p) { p.basliklar().remove(); }},
        {hak::Sil, [](FaturaPaketleri& p) { p.satirlar().remove(); }},
    };
    // The line saved above has already opened the picker once, so the check at the end compares
    // with this count and not with zero.
    const int before = m_pickerOpened;
    for (const Case& c : cases) {
        // A new port for each case keeps rightsAsked to that case's own question.
        ScriptedPort port;
        port.refused = {c.refused};
        FaturaPaketleri paketler(m_db, port);
        paketler.open();
        EXPECT_THROW(c.action(paketler), SilentAbort);
        // The whole list is compared, so the right must be asked exactly once and under a055.
        EXPECT_EQ(port.rightsAsked, QStringList{QStringLiteral("a055/") + c.refused});
        EXPECT_FALSE(paketler.basliklar().isEditing());
        EXPECT_FALSE(paketler.satirlar().isEditing());
    }
    // Refusing the insert of a line has to come before the picker opens.
    EXPECT_EQ(m_pickerOpened, before);
    EXPECT_EQ(lines().size(), 1u);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FATURA_PAKET_BASLIK")).toInt(), 1);
}

// ---- the package search ----

TEST_F(Packages, SearchByTheStartOfTheNameInTurkishCase)
{
    // The names differ in dotted and dotless i, in both cases. AKIL holds "KI" but does not start
    // with it, so it shows that only the beginning counts.
    for (const char* name : {"KIRMIZI", "kılıf", "KİLİT", "kilim", "Kasa", "AKIL", "iplik", "IŞIK"})
        addPackage(QString::fromUtf8(name));
    PaketArama arama(m_db);
    // Reads the list anew at each call, so it shows the result of the latest search.
    const auto names = [&arama] {
        QStringList out;
        for (int r = 0; r < arama.liste().recordCount(); ++r)
            out << arama.liste().valueAt(r, arama.liste().fieldIndex(QStringLiteral("ACIKLAMA"))).toString();
        return out;
    };
    EXPECT_EQ(names().size(), 8);
    struct Case {
        const char* typed;
        QStringList found;
    } cases[] = {
        {"KI", {QStringLiteral("KIRMIZI"), QStringLiteral("kılıf")}},
        {"kı", {QStringLiteral("KIRMIZI"), QStringLiteral("kılıf")}},
        {"ki", {QStringLiteral("KİLİT"), QStringLiteral("kilim")}},
        {"Kİ", {QStringLiteral("KİLİT"), QStringLiteral("kilim")}},
        {"İ", {QStringLiteral("iplik")}},
        {"ı", {QStringLiteral("IŞIK")}},
        {"kilit", {QStringLiteral("KİLİT")}},
        {"K'", {}},                 // a bound value, not SQL text
        {"KIRMIZI ve daha uzun bir paket adı", {}},
    };
    // Both sides are sorted, since the order of the hits is not what is tested. The last case is
    // longer than the stored names and must find nothing instead of failing.
    for (const Case& c : cases) {
        arama.ara(QString::fromUtf8(c.typed));
        QStringList got = names();
        QStringList want = c.found;
        got.sort();
        want.sort();
        EXPECT_EQ(got, want) << c.typed;
    }
    // An empty text lifts the filter and brings all eight names back.
    arama.ara({});
    EXPECT_EQ(names().size(), 8);
    arama.ara(QStringLiteral("yok"));
    // With no row in the list there is nothing to choose, so the choice is empty and not some key.
    EXPECT_FALSE(arama.sec().has_value());
}

// Shows the picker, lets `steps` act on it once it is up, and returns its
// result.
std::optional<qint64> runPicker(TF_Fatura_paket_Arama& picker, std::function<void(TF_Fatura_paket_Arama&)> steps)
{
    // exec() below blocks in its own event loop, so the steps are queued first and run once that
    // loop is turning.
    QTimer::singleShot(0, [&picker, steps] {
        EXPECT_EQ(QApplication::activeModalWidget(), &picker);
        picker.activateWindow();
        // The steps check keyboard focus, which Qt reports only for an active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&picker));
        steps(picker);
        // Steps that leave the window open would keep exec() from returning. The failure is
        // recorded without leaving the function, and the window is then closed, so the test fails
        // instead of hanging.
        if (picker.isVisible()) {
            ADD_FAILURE() << "the picker is still open";
            picker.reject();
        }
    });
    picker.exec();
    return picker.secim();
}

TEST_F(Packages, PickerKeys)
{
    const qint64 kirmizi = addPackage(QStringLiteral("KIRMIZI"));
    addPackage(QStringLiteral("KİLİT"));
    const qint64 kasa = addPackage(QStringLiteral("Kasa"));
    // One window serves all the runs below, so a choice left over from an earlier run would show
    // up in a later one.
    TF_Fatura_paket_Arama picker(m_db);
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Paket Arama "));
    EXPECT_EQ(picker.Liste->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Paket Başlığı"));

    // Typing filters; Enter in the box moves to the list, Enter there chooses.
    EXPECT_EQ(runPicker(picker,
                        [](TF_Fatura_paket_Arama& p) {
                            p.Ara->setFocus();
                            QTest::keyClicks(p.Ara, QStringLiteral("KI"));
                            // KİLİT has the dotted letter and falls out, which leaves KIRMIZI as
                            // the row that Enter will choose.
                            EXPECT_EQ(p.arama().liste().recordCount(), 1);
                            QTest::keyClick(p.Ara, Qt::Key_Return);
                            EXPECT_TRUE(p.isVisible());
                            EXPECT_EQ(QApplication::focusWidget(), p.Liste);
                            QTest::keyClick(p.Liste, Qt::Key_Return);
                        }),
              kirmizi);
    // F12 after that choice: no package.
    EXPECT_EQ(runPicker(picker, [](TF_Fatura_paket_Arama& p) { QTest::keyClick(p.Liste, Qt::Key_F12); }),
              std::nullopt);
    // A double click chooses the row.
    EXPECT_EQ(runPicker(picker,
                        [](TF_Fatura_paket_Arama& p) {
                            // Starts from an empty box, whatever the earlier runs left in it.
                            p.Ara->clear();
                            QTest::keyClicks(p.Ara, QStringLiteral("ka"));
                            // visualRect() answers in the viewport's coordinates, so the mouse
                            // events go to the viewport and not to the table.
                            const QRect cell = p.Liste->visualRect(p.Liste->model()->index(0, 0));
                            // A failed ASSERT leaves only this lambda; runPicker then finds the
                            // window open and closes it.
                            ASSERT_TRUE(cell.isValid());
                            // A real double click follows a press on the row.
                            QTest::mousePress(p.Liste->viewport(), Qt::LeftButton, {}, cell.center());
                            QTest::mouseDClick(p.Liste->viewport(), Qt::LeftButton, {}, cell.center());
                        }),
              kasa);
    // Esc and closing the window: nothing.
    EXPECT_EQ(runPicker(picker, [](TF_Fatura_paket_Arama& p) { QTest::keyClick(p.Ara, Qt::Key_Escape); }),
              std::nullopt);
    EXPECT_EQ(runPicker(picker, [](TF_Fatura_paket_Arama& p) { p.close(); }), std::nullopt);
}

// ---- the editor window ----

TEST_F(Packages, TheEditorWindow)
{
    addPackage(QStringLiteral("Kış Paketi"));
    TF_Fatura_Paket form(m_db);
    form.resize(1366, 768);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Fatura Paket"));
    QStringList headers;
    for (int c = 0; c < form.Ayrinti->model()->columnCount(); ++c)
        headers << form.Ayrinti->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{QStringLiteral("Stokkodu"), QStringLiteral("Stok Adı"), QStringLiteral("Miktar"),
                                    QStringLiteral("Birim"), QStringLiteral("Fiyat"), QStringLiteral("Depo"),
                                    QStringLiteral("Para Birimi")}));
    EXPECT_EQ(form.Kapat->text(), QStringLiteral("&Kapat"));

    // The navigator follows the grid with the cursor: its insert on the
    // lines opens the stock picker.
    form.Ayrinti->setFocus();
    // Compared by address: the navigator must work on the editor's own lines dataset, not on a
    // copy.
    EXPECT_EQ(form.Navigator->dataSource(), &form.paketler().satirlar());
    m_choice = QStringLiteral("S1");
    EXPECT_TRUE(form.Navigator->press(DbNavigator::Insert));
    EXPECT_EQ(m_pickerOpened, 1);
    EXPECT_TRUE(form.Navigator->press(DbNavigator::Post));
    const QAbstractItemModel* m = form.Ayrinti->model();
    // The grid shows names where the table holds numbers: unit 5 as KUTU, warehouse 3 as ŞUBE,
    // currency 2 as USD.
    EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("Stok S1"));
    EXPECT_EQ(m->index(0, 3).data().toString(), QStringLiteral("KUTU"));
    EXPECT_EQ(m->index(0, 4).data().toString(), QStringLiteral("12.75"));
    EXPECT_EQ(m->index(0, 5).data().toString(), QStringLiteral("ŞUBE"));
    EXPECT_EQ(m->index(0, 6).data().toString(), QStringLiteral("USD"));
    m_choice = QStringLiteral("S2");
    EXPECT_TRUE(form.Navigator->press(DbNavigator::Insert));
    EXPECT_TRUE(form.Navigator->press(DbNavigator::Post));
    // Focus on the packages' grid must hand the navigator back to the packages.
    form.Baslik->setFocus();
    EXPECT_EQ(form.Navigator->dataSource(), &form.paketler().basliklar());
    test::saveShot(&form, QStringLiteral("fatura_paket.png"));

    // F12 closes.
    QTest::keyClick(form.Baslik, Qt::Key_F12);
    EXPECT_FALSE(form.isVisible());
    // Both lines were posted before the window closed, so both must be in the table.
    EXPECT_EQ(lines().size(), 2u);
}

} // namespace
} // namespace darvo::test

namespace darvo::test {
namespace {

// The menu items "Paket Tanımları" and "Tefkifat Tanımları" open once the
// area is registered, and the sales invoice can ask for a package.
TEST(InvoicesArea, RegistersTheDefinitionFormsAndThePackagePicker)
{
    // Needs no fixture, since registering only fills the lists of forms and pickers and opens no
    // window.
    AreaRegistry area;
    registerInvoicesArea(area);
    EXPECT_TRUE(isFormRegistered(QStringLiteral("TF_Fatura_Paket")));
    EXPECT_TRUE(isFormRegistered(QStringLiteral("TF_Tefkifat_Tanimim")));
    EXPECT_TRUE(Pickers::isRegistered<invoices::PackagePicker>());
    // Registering an empty function takes the entry out of use, so later tests in the same process
    // do not find these windows.
    registerForm(QStringLiteral("TF_Fatura_Paket"), {});
    registerForm(QStringLiteral("TF_Tefkifat_Tanimim"), {});
    Pickers::registerWindow<invoices::PackagePicker>({});
}

} // namespace
} // namespace darvo::test
