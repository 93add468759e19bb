// The bulk salary payment window: a new slip whose lines come from the
// personnel picker and, on entering the name column, the cash picker; the
// columns show the stored lines' names and types and the total the
// database keeps; a slip asked for by number (the card's drill-down).

#include "BulkSalaryFirm.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "accounts/AccountSlipPicks.h"
#include "core/Pickers.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/EngineErrors.h"
#include "db/Formats.h"
#include "personnel/forms/TF_Personel_Maas.h"
#include "ui/DatasetGridModel.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <memory>

namespace darvo::test {
namespace {

// Runs the real windows against the firm's database with the surroundings replaced: the rights
// checks agree to everything, warnings are collected, and the two pickers answer at once in place
// of a dialog. The tests act on the window as a user would and then compare what it shows with
// rows read back by SQL. The replacements are global and capture the fixture, so TearDown has to
// take them out again.
class BulkSalaryFormTest : public BulkSalaryFirm {
protected:
    void SetUp() override
    {
        // The base set-up comes first: the database file opened below and the tables written to
        // must exist by then.
        BulkSalaryFirm::SetUp();
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        Connection::open(Connection::mainName(), p);
        // The session is shared by the whole process, so it is cleared before the user is set.
        Session::instance().reset();
        Session::instance().AktifKullanici = QStringLiteral("ALI");
        // The user's row carries the series PM, which a new slip is expected to take over as
        // FISNOSOL.
        exec(QStringLiteral("UPDATE OR INSERT INTO USERS (USERNAME, PERSONELFISSERINO) VALUES ('ALI', 'PM') "
                            "MATCHING (USERNAME)"));
        setRightsCheck([](const QString&, QChar) { return true; });
        setSilentRightsCheck([](const QString&, QChar) { return true; });
        setWarningSink([this](const QString& t) { warnings << t; });
        // The answer is read from the field at the time of the call, so a test can change it
        // before the picker runs. An empty code stands for a picker closed without a choice. The
        // salary text is fixed at 2500, which fits P2 only.
        Pickers::registerWindow<PersonnelPicker>([this](const NoPickerArgs&) -> std::optional<PersonnelChoice> {
            if (personel.isEmpty())
                return std::nullopt;
            return PersonnelChoice{personel, 0, QStringLiteral("2500"), {}};
        });
        // Counting the calls lets a test prove that the window asked once and not again on later
        // cell changes.
        Pickers::registerWindow<CashBoxPicker>([this](const CashBoxPicker::Args&) -> std::optional<CashBoxChoice> {
            ++kasaSoruldu;
            return CashBoxChoice{QStringLiteral("K2"), 0, 0};
        });
    }
    // The picker and warning callbacks hold a pointer to this fixture and would dangle after it,
    // so they are replaced by empty ones. The main connection is closed before the base class
    // tears down the firm whose file it has open.
    void TearDown() override
    {
        Pickers::registerWindow<PersonnelPicker>({});
        Pickers::registerWindow<CashBoxPicker>({});
        setRightsCheck({});
        setSilentRightsCheck({});
        setWarningSink({});
        Session::instance().reset();
        Connection::close(Connection::mainName());
        BulkSalaryFirm::TearDown();
    }
    // The caller owns the window through the unique_ptr, so deletion on close is switched off, as
    // it would otherwise be freed twice. It is shown and made active before the request is handed
    // over, because Qt gives keyboard focus only within the active window, and the tests rely on
    // entering the grid. A test's window is a local, so it is gone before TearDown closes the
    // connection.
    std::unique_ptr<TF_Personel_Maas> open(const OpenRequest& r)
    {
        auto f = std::make_unique<TF_Personel_Maas>();
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->resize(1366, 768);
        f->show();
        QApplication::setActiveWindow(f.get());
        f->activate(r);
        f->FormActivate();
        QApplication::processEvents();
        return f;
    }
    // Returns the display text, that is, amounts in the local format and not as stored.
    QString cell(TF_Personel_Maas& f, int row, int column) const
    {
        return f.linesModel()->index(row, column).data().toString();
    }

    MessageRecorder msgs;
    // Filled by the warning sink; the tests that open the slip window end by checking that it
    // stayed empty.
    QStringList warnings;
    QString personel = QStringLiteral("P2");
    int kasaSoruldu = 0;
};

TEST_F(BulkSalaryFormTest, ANewSlipTakesItsLinesFromThePickers)
{
    auto f = open(OpenRequest{.newRecord = true});
    Document& d = f->document();
    // The steps below make sense only on a new, unsaved header, so the test stops here if the
    // window did not start one.
    ASSERT_EQ(d.header().state(), Dataset::State::Insert);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Personel Maaş Formu"));
    EXPECT_EQ(d.header().text(QStringLiteral("FISNOSOL")), QStringLiteral("PM"));
    // The number is set before the grid is entered, since entering it saves the header. In a firm
    // without slips it comes out as 1, which gives the PM1 expected below.
    d.proposeNumber();

    // Entering the grid saves the header and starts a line: the personnel
    // picker runs, the cursor stands on the first column.
    f->grid()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(d.lines().isEditing());
    EXPECT_EQ(d.lines().text(QStringLiteral("PERSONELKODU")), QStringLiteral("P2"));
    EXPECT_EQ(f->grid()->currentIndex().column(), 0);
    // Moving on to the name column asks for the cash box.
    f->grid()->setCurrentIndex(f->linesModel()->index(f->grid()->currentIndex().row(), 1));
    QApplication::processEvents();
    // The count also shows that the box was not asked for twice while the line was started and the
    // column changed.
    EXPECT_EQ(kasaSoruldu, 1);
    EXPECT_EQ(d.lines().text(QStringLiteral("KASAKODU")), QStringLiteral("K2"));
    // The amount differs from the salary of 2500 on purpose of the comparison: the stored line
    // must keep 2500.00 as MAAS and 2400.00 as NETTUTAR.
    d.lines().setValue(QStringLiteral("NETTUTAR"), *Decimal::parse("2400"));
    d.lines().post();
    QApplication::processEvents();

    EXPECT_EQ(one(QStringLiteral("SELECT L.PERSONELKODU, L.KASAKODU, L.MAAS, L.NETTUTAR, F.FISNO "
                                 "FROM PERSONEL_MAAS_FISI_HAREKET L JOIN PERSONEL_MAAS_FISI F ON F.INDEXNO = L.LINEINDEX")),
              "P2|K2|2500.00|2400.00|PM1");
    // The expected text goes through the same formatter as the label, so the check does not depend
    // on the local number format.
    EXPECT_EQ(f->toplam()->text(), formatAmount(*Decimal::parse("2400")));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

TEST_F(BulkSalaryFormTest, F2OnALineWithoutAmountKeepsTheSlipAndStartsANewOne)
{
    auto f = open(OpenRequest{.newRecord = true});
    Document& d = f->document();
    d.proposeNumber();
    f->grid()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(d.lines().isEditing());
    // Read before F2 is pressed, because afterwards the same header dataset stands on the next
    // slip.
    const QString first = d.header().text(QStringLiteral("FISNO"));
    ASSERT_FALSE(first.isEmpty()) << "entering the grid saved the header";

    // F2 on a line without an amount drops the line, keeps the saved slip
    // and starts the next one in the user's series.
    QTest::keyClick(f->grid(), Qt::Key_F2);
    QApplication::processEvents();
    // Exactly one slip is stored, the first one. The next slip is so far only a header in insert
    // state and must not have left a row.
    EXPECT_EQ(rows(QStringLiteral("SELECT FISNO FROM PERSONEL_MAAS_FISI")), std::vector<std::string>{first.toStdString()});
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM PERSONEL_MAAS_FISI_HAREKET")), "0");
    EXPECT_EQ(d.header().state(), Dataset::State::Insert);
    EXPECT_EQ(d.header().text(QStringLiteral("FISNOSOL")), QStringLiteral("PM"));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

TEST_F(BulkSalaryFormTest, ASlipAskedForByNumberShowsItsStoredLines)
{
    const qint64 s = slip(QStringLiteral("PM"), 7);
    line(s, QStringLiteral("P1"), QStringLiteral("K1"), "1500.00", QStringLiteral("Mart maaşı"));
    line(s, QStringLiteral("P2"), QStringLiteral("K1"), "2250.50");
    line(s, QStringLiteral("P1"), QStringLiteral("K2"), "300.25");
    // The third line is found by its amount, which no other line has. It gets type 4 so that the
    // type name column shows two different names, and this happens before the window reads the
    // lines.
    exec(QStringLiteral("UPDATE PERSONEL_MAAS_FISI_HAREKET SET ISLEMKODU = 4 WHERE NETTUTAR = 300.25"));

    auto f = open(OpenRequest{.key = QStringLiteral("PM7")});
    Document& d = f->document();
    ASSERT_EQ(d.header().text(QStringLiteral("FISNO")), QStringLiteral("PM7"));
    // The loop below reads rows 0 to 2, so the count has to be right first. It also shows that
    // opening a stored slip adds no empty line.
    ASSERT_EQ(f->linesModel()->rowCount(), 3);

    // Each row as stored: code, name, box name, type name, description, net.
    std::vector<std::string> shownRows;
    // The six columns read here stand in the same order as the fields of the SELECT below. Column
    // 5 is left out, as it is the hidden month.
    for (int r = 0; r < 3; ++r) {
        QStringList cells;
        for (int c : {0, 1, 2, 3, 4, 6})
            cells << cell(*f, r, c);
        shownRows.push_back(cells.join(QLatin1Char('|')).toStdString());
    }
    // The names come from joins on the card tables, so the grid is checked against the cards and
    // not against literals. The second and third lines have no description, and COALESCE makes
    // that an empty cell; the slip's note must not appear in its place.
    std::vector<std::string> stored;
    for (const auto& r : rows(QStringLiteral(
             "SELECT L.PERSONELKODU, P.ADISOYADI, K.KASAADI, T.ADI, COALESCE(L.ACIKLAMA, ''), L.NETTUTAR "
             "FROM PERSONEL_MAAS_FISI_HAREKET L JOIN PERSONEL P ON P.PERSONELKODU = L.PERSONELKODU "
             "JOIN KASA K ON K.KASAKODU = L.KASAKODU JOIN PERSONEL_HAREKET_TIPLERI T ON T.TIP = L.ISLEMKODU "
             "ORDER BY L.INDEXNO")))
        stored.push_back(r);
    // The joins are inner and would drop a line whose employee, box or type had no card, so the
    // count is checked before the rows are compared by index.
    ASSERT_EQ(stored.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // The grid shows amounts in the local format; compare their digits.
        std::string s2 = shownRows[i];
        std::string t2 = stored[i];
        // Splits at the last bar, keeps the text before it as it is and strips the amount to its
        // digits. Both 2250.50 and 2.250,50 become 225050. This works only while both sides show
        // the same number of decimals.
        auto digitsOfLast = [](std::string v) {
            const auto bar = v.rfind('|');
            std::string amount;
            for (char ch : v.substr(bar + 1))
                if (ch >= '0' && ch <= '9')
                    amount += ch;
            return v.substr(0, bar + 1) + amount;
        };
        EXPECT_EQ(digitsOfLast(s2), digitsOfLast(t2)) << i;
    }
    EXPECT_TRUE(f->grid()->isColumnHidden(5)) << "the month is hidden";
    // The firm has one slip, so the query needs no filter. Its total is 1500.00 + 2250.50 + 300.25
    // = 4050.75.
    EXPECT_EQ(f->toplam()->text(), formatAmount(*Decimal::parse(one(QStringLiteral(
                                        "SELECT TOPLAMTUTAR FROM PERSONEL_MAAS_FISI")).c_str())));
    saveShot(f.get(), QStringLiteral("toplu_personel_odeme_bordrosu.png"));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

TEST_F(BulkSalaryFormTest, TheFinderListsTheStoredSlipsAndTheirTotal)
{
    // slip() runs first and its key goes straight to line(). The two slips lie two days apart, so
    // the order by date is definite: PM2 before PM1.
    line(slip(QStringLiteral("PM"), 1, QDate::currentDate().addDays(-2), QStringLiteral("ŞUBAT"),
              QStringLiteral("MERKEZ")),
         QStringLiteral("P1"), QStringLiteral("K1"), "1000.10");
    line(slip(QStringLiteral("PM"), 2, QDate::currentDate(), QStringLiteral("MART"), QStringLiteral("ŞUBE")),
         QStringLiteral("P2"), QStringLiteral("K2"), "2500.25");

    TF_Personel_Maas_Liste liste;
    liste.resize(820, 480);
    liste.show();
    QApplication::processEvents();
    EXPECT_EQ(liste.windowTitle(), QStringLiteral("Personel Maaş Fişi Liste"));
    // Listed once on opening: every slip, newest first, with their total.
    std::vector<std::string> shown;
    for (int r = 0; r < liste.liste().recordCount(); ++r)
        shown.push_back(liste.liste().valueAt(r, liste.liste().fieldIndex(QStringLiteral("FISNO"))).toString().toStdString());
    std::vector<std::string> stored;
    for (const auto& r : rows(QStringLiteral("SELECT FISNO FROM PERSONEL_MAAS_FISI ORDER BY TARIH DESC")))
        stored.push_back(r);
    EXPECT_EQ(shown, stored);
    // The list is still unfiltered, so the label shows both slips: 1000.10 + 2500.25 = 3500.35.
    EXPECT_EQ(liste.toplam()->text(),
              QStringLiteral("Listelenen Toplam Tutar : ")
                  + formatAmount(*Decimal::parse(one(QStringLiteral("SELECT SUM(TOPLAMTUTAR) FROM PERSONEL_MAAS_FISI")).c_str())));
    saveShot(&liste, QStringLiteral("personel_maas_fisi_liste.png"));

    // The special code narrows the list to its slips.
    liste.OzelKod->setText(QStringLiteral("ŞU"));
    // The first slip's note, ŞUBAT, also begins with ŞU but its special code is MERKEZ. Only a
    // filter on the code leaves a single row, and the beginning of ŞUBE is enough to match.
    liste.listele();
    ASSERT_EQ(liste.liste().recordCount(), 1);
    EXPECT_EQ(liste.liste().valueAt(0, liste.liste().fieldIndex(QStringLiteral("FISNO"))).toString(), QStringLiteral("PM2"));
    // The total is that of the rows listed, not of all slips, so it drops to the one slip left.
    EXPECT_EQ(liste.toplam()->text(), QStringLiteral("Listelenen Toplam Tutar : ") + formatAmount(*Decimal::parse("2500.25")));
}

} // namespace
} // namespace darvo::test
