// The salary accrual slip's window and the personnel accrual and payment
// slips' window: the opening from the personnel card, the days typed into
// the header, the lines, the print-out against the stored rows, the finder's
// count and total of the slips listed, and the drill-down from each movement
// code to the slip that made it. Screenshots when DARVO_SHOTS_DIR is set.

#include "support/Decimals.h"
#include "support/FirmTest.h"
#include "support/MessageRecorder.h"
#include "support/ReportText.h"
#include "support/Shots.h"

#include "core/Pickers.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/EngineErrors.h"
#include "document/BelgeTurleri.h"
#include "personnel/MaasTahakkukDokumu.h"
#include "personnel/PersonnelDocumentKinds.h"
#include "personnel/forms/TF_Maas_Tahakkuk.h"
#include "personnel/forms/TF_Maas_Tahakkuk_Liste.h"
#include "personnel/forms/TF_Personel_Fisi.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

namespace darvo::test {
namespace {

// Drives the real windows through a second connection to the test firm's database and compares
// what they show with what is stored. SetUp opens that connection, grants the rights, seeds two
// employees and two movement types, and puts a stub in place of the employee picker. open() then
// shows a form and hands it an OpenRequest, after which a test types keys or writes into the
// form's Document. Results are read back three ways: from widgets, from the header dataset and by
// SQL. The hooks set in SetUp are process-wide, so TearDown has to undo them.
class SalaryAccrualFormTest : public FirmTest {
protected:
    // The print-out and the drill-down are called with Connection::main(), so that connection must
    // be open before a test body runs. The base SetUp goes first because the path and the inserts
    // depend on what it prepares.
    void SetUp() override
    {
        FirmTest::SetUp();
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        Connection::open(Connection::mainName(), p);
        Session::instance().reset();
        Session::instance().Ayarlar.CalismaYili = QStringLiteral("2026");
        // Both checks, the one that speaks and the silent one, grant everything, so no test in
        // this fixture can fail for a missing right.
        setRightsCheck([](const QString&, QChar) { return true; });
        setSilentRightsCheck([](const QString&, QChar) { return true; });
        setWarningSink([this](const QString& t) { warnings << t; });
        exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD, MAAS, MAASGUNU, IS_BAS_TARIHI) "
                            "VALUES (1, 'P1', 'Ayşe', 'Işık', 3000, 1, '2020-01-10')"));
        exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD, MAAS, MAASGUNU) "
                            "VALUES (2, 'P2', 'Mehmet', 'Öz', 2000, 1)"));
        // MATCHING (TIP) makes this work whether or not the type is already in the table. The
        // wages are chosen for the totals below: 8 x 12.50 is exact, while 7.5 x 33.33 needs
        // rounding.
        exec(QStringLiteral("UPDATE OR INSERT INTO PERSONEL_HAREKET_TIPLERI (TIP, ADI, BIRIM, BIRIM_UCRET) "
                            "VALUES (2, 'Prim', 'Gün', 12.50) MATCHING (TIP)"));
        exec(QStringLiteral("UPDATE OR INSERT INTO PERSONEL_HAREKET_TIPLERI (TIP, ADI, BIRIM, BIRIM_UCRET) "
                            "VALUES (3, 'Mesai', 'Saat', 33.33) MATCHING (TIP)"));
        // The stub answers at once instead of opening a window, which would wait for a user. It
        // reads `picked` when it is called, so a test may change the employee after SetUp.
        Pickers::registerWindow<PersonnelPicker>([this](const NoPickerArgs&) {
            return std::optional<PersonnelChoice>(PersonnelChoice{picked, 0, QStringLiteral("2000"), {}});
        });
    }
    // The picker stub and the warning sink capture this fixture, so they are replaced by empty
    // ones before it is destroyed; a later call would otherwise reach a dead object.
    void TearDown() override
    {
        Pickers::registerWindow<PersonnelPicker>({});
        setRightsCheck({});
        setSilentRightsCheck({});
        setWarningSink({});
        Connection::close(Connection::mainName());
        FirmTest::TearDown();
    }
    // Builds a form the way a test needs it: shown, active and already handed its request.
    // FormActivate() is called by hand after activate(), and the event loop is drained so that
    // queued work is done before the caller looks at the form.
    template <class Form>
    std::unique_ptr<Form> open(const OpenRequest& r)
    {
        auto f = std::make_unique<Form>();
        // The unique_ptr owns the form. If closing it also deleted it, a test that calls close()
        // would end in a double delete.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->resize(1366, 768);
        f->show();
        // Keyboard focus belongs to the active window, and the tests that call setFocus() or read
        // focusWidget() rely on it.
        QApplication::setActiveWindow(f.get());
        f->activate(r);
        f->FormActivate();
        QApplication::processEvents();
        return f;
    }
    QStringList warnings;
    MessageRecorder msgs;
    // P2 is deliberately not the employee the other tests open with: a line that holds P2 without
    // the test writing it got it from the picker stub.
    QString picked = QStringLiteral("P2");
};

// Follows one slip from the card to paper. The salary part is 3000 x 15 / 31 = 1451.61, the lines
// are 100.00 and 249.98, and the same 1801.59 must appear in the header, in the window, in the
// stored row and on the print-out.
TEST_F(SalaryAccrualFormTest, TheCardsButtonStartsASlipThatPrintsWhatItStored)
{
    auto f = open<TF_Maas_Tahakkuk>(OpenRequest{.newRecord = true, .account = QStringLiteral("P1")});
    Document& d = f->document();
    ASSERT_EQ(d.header().state(), Dataset::State::Insert);
    EXPECT_EQ(d.header().text(QStringLiteral("PERSONELKODU")), QStringLiteral("P1"));
    EXPECT_EQ(d.header().decimal(QStringLiteral("MAAS")), dec("3000")) << "the card's salary";
    // Only the first digit is compared, which leaves the separators and decimals of the display
    // format out of this check.
    EXPECT_TRUE(f->maas()->text().startsWith(QStringLiteral("3"))) << f->maas()->text().toStdString();
    EXPECT_EQ(f->donem()->currentData().toInt(), QDate::currentDate().month());

    // Days typed into the header: the salary for them follows at once.
    f->gun()->setFocus();
    // Without selecting the old content first, the typed digits would be added to the number
    // already in the box.
    f->gun()->selectAll();
    QTest::keyClicks(f->gun(), QStringLiteral("31"));
    f->gunCalis()->setFocus();
    f->gunCalis()->selectAll();
    QTest::keyClicks(f->gunCalis(), QStringLiteral("15"));
    QApplication::processEvents();
    // The cursor is still in the days-worked box here, so the amount has to follow the typing
    // itself and not the leaving of the field. 45000 / 31 = 1451.6129, shown as 1451.61.
    EXPECT_EQ(f->maasTutari()->text(), dec("1451.61").format(2));

    // The number comes before the lines, because entering them saves the header and the slip needs
    // its number by then.
    d.proposeNumber();
    d.enterLines();
    ASSERT_TRUE(d.lines().isEditing());
    // No type is written for this line, so it keeps the default type 2 with its wage of 12.50: 8 x
    // 12.50 = 100.00.
    d.lines().setValue(QStringLiteral("BIRIM_MIKTAR"), dec("8"));
    d.lines().post();
    d.lines().append();
    d.lines().setValue(QStringLiteral("ISLEMKODU"), 3);
    // 7.5 x 33.33 = 249.975, rounded to 249.98. With the first line that makes 349.98, and 1451.61
    // + 349.98 = 1801.59.
    d.lines().setValue(QStringLiteral("BIRIM_MIKTAR"), dec("7.5"));
    d.lines().post();
    QApplication::processEvents();
    EXPECT_EQ(d.header().decimal(QStringLiteral("TOPLAMTUTAR")).toString(2), QStringLiteral("1801.59"));
    EXPECT_TRUE(f->toplam()->text().contains(dec("1801.59").format(2))) << f->toplam()->text().toStdString();
    saveShot(f.get(), QStringLiteral("maas_tahakkuk.png"));

    // The print-out says what the database stored.
    const qint64 key = d.header().toLongLong(QStringLiteral("INDEXNO"));
    const QString text = raporMetni(personnel::maasTahakkukDokumu(Connection::main(), key));
    const std::vector<std::string> stored =
        rows(QStringLiteral("SELECT FISNO, NET_TUTARI, TOPLAMTUTAR FROM PERSONEL_MAAS_TAHAKKUK WHERE INDEXNO = ?"), {key});
    ASSERT_EQ(stored.size(), 1u);
    // A row comes back as one string with its columns joined by '|', so the pieces are in SELECT
    // order: number, net salary, total.
    const QStringList s = QString::fromStdString(stored[0]).split(QLatin1Char('|'));
    EXPECT_TRUE(text.contains(QStringLiteral("PERSONEL MAAŞ TAHAKKUK BORDROSU")));
    EXPECT_TRUE(text.contains(s[0])) << "the slip's number";
    // The stored text is turned into a decimal and formatted again, because the print-out uses the
    // display format and the database text does not.
    EXPECT_TRUE(text.contains(dec(qPrintable(s[1])).format(2))) << "the salary for the days worked";
    EXPECT_TRUE(text.contains(dec(qPrintable(s[2])).format(2))) << "the slip's total";
    for (const std::string& l : rows(QStringLiteral("SELECT ACIKLAMA, TUTARI FROM PERSONEL_MAAS_TAHAKKUK_HAREKET "
                                                    "WHERE LINEINDEX = ?"),
                                     {key})) {
        const QStringList v = QString::fromStdString(l).split(QLatin1Char('|'));
        EXPECT_TRUE(text.contains(v[0])) << l;
        EXPECT_TRUE(text.contains(dec(qPrintable(v[1])).format(2))) << l;
    }
    // A fixed figure besides the stored ones: the loop above would check nothing if no line had
    // been stored, but this sum of 100.00 + 249.98 would then be absent.
    EXPECT_TRUE(text.contains(dec("349.98").format(2))) << "the lines' sum";

    // Closing asks nothing and keeps the slip as saved.
    int asked = 0;
    // Counts how often the leave question is put. The answer false is only there to satisfy the
    // caller, since the test expects no call at all.
    Pickers::registerWindow<LeaveQuestion>([&](const NoPickerArgs&) {
        ++asked;
        return std::optional<bool>(false);
    });
    EXPECT_TRUE(f->close());
    // The stub holds a reference to the local `asked`, so it has to go before this test returns.
    Pickers::registerWindow<LeaveQuestion>({});
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*), SUM(TOPLAMTUTAR) FROM PERSONEL_MAAS_TAHAKKUK")), "1|1801.59");
}

// From the menu, by keys: the employee's code typed brings his card's
// salary (not 0.00), and the read-only salary box is on the cursor's way
// from the month to the days.
TEST_F(SalaryAccrualFormTest, ATypedEmployeeBringsHisCardsSalaryAndTheBoxTakesTheCursor)
{
    auto f = open<TF_Maas_Tahakkuk>(OpenRequest{.newRecord = true});
    Document& d = f->document();
    ASSERT_EQ(d.header().state(), Dataset::State::Insert);
    // The code box is reached by its object name, so renaming the widget in the form makes the
    // assertion below fail.
    auto* kod = f->findChild<QLineEdit*>(QStringLiteral("personelKodu"));
    ASSERT_TRUE(kod);
    kod->setFocus();
    QTest::keyClicks(kod, QStringLiteral("P1"));
    // Tab takes the cursor out of the box, so the checks below run after both the typing and the
    // leaving have been handled.
    QTest::keyClick(kod, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(d.header().text(QStringLiteral("PERSONELKODU")), QStringLiteral("P1"));
    EXPECT_EQ(d.header().decimal(QStringLiteral("MAAS")), dec("3000")) << "the card's salary";
    EXPECT_EQ(f->maas()->text(), dec("3000").format(2));
    EXPECT_EQ(f->maasTutari()->text(), dec("3000").format(2)) << "30 days of 30";

    f->donem()->setFocus();
    QTest::keyClick(f->donem(), Qt::Key_Return);
    QApplication::processEvents();
    // The salary box is read-only yet must accept focus; if it were skipped, Return on the month
    // would land on the days at once.
    EXPECT_EQ(QApplication::focusWidget(), f->maas());
    EXPECT_TRUE(f->maas()->isReadOnly());
    QTest::keyClick(f->maas(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f->gun());

    // Saved, the slip accrues the card's salary.
    d.proposeNumber();
    // Posting the header alone is enough to store the slip: no line is entered, and the net salary
    // is still the full 3000.00.
    d.header().post();
    EXPECT_EQ(one(QStringLiteral("SELECT PERSONELKODU, MAAS, NET_TUTARI FROM PERSONEL_MAAS_TAHAKKUK")), "P1|3000.00|3000.00");
}

// Checks the footer before and after a filter. All three slips give 3000 + 3100.50 + 2000 =
// 8100.50; with P1 alone, 3000 + 3100.50 = 6100.50 and a count of 2.
TEST_F(SalaryAccrualFormTest, TheFinderCountsAndTotalsTheSlipsItLists)
{
    // The insert names no day counts, and the totals expected below equal the plain salaries, so
    // the columns' defaults have to stand for a full month.
    auto slip = [&](const char* code, int number, int month, const char* salary) {
        exec(QStringLiteral("INSERT INTO PERSONEL_MAAS_TAHAKKUK (PERSONELKODU, FISNOSOL, FISNOSAG, TARIH, DONEM, MAAS) "
                            "VALUES (?, 'MT', ?, ?, ?, ?)"),
             {QString::fromLatin1(code), number, QDate(2026, month, 1), month, QString::fromLatin1(salary)});
    };
    slip("P1", 1, 3, "3000");
    slip("P1", 2, 4, "3100.50");
    slip("P2", 3, 4, "2000");
    TF_Maas_Tahakkuk_Liste liste;
    liste.show();
    QApplication::processEvents();
    // Joins the text of every label in the window, so the checks do not depend on which label
    // carries the count and which the total.
    auto footer = [&] {
        QStringList texts;
        for (QLabel* l : liste.findChildren<QLabel*>())
            texts << l->text();
        return texts.join(QLatin1Char('\n'));
    };
    EXPECT_TRUE(footer().contains(dec("8100.50").format(2))) << footer().toStdString();
    // The caption is matched letter for letter, so a change of wording in the window has to be
    // made here as well.
    EXPECT_TRUE(footer().contains(QStringLiteral("Listelenen Kayıt Sıyası :3"))) << footer().toStdString();
    // One employee's slips: the total and the count are of those listed.
    liste.HesapKodu->setCurrentIndex(liste.HesapKodu->findText(QStringLiteral("P1")));
    // The button is searched by its caption. The pointer stays null when no caption matches, and
    // the assertion after the loop stops the test before the click would use it.
    QPushButton* listele = nullptr;
    for (QPushButton* b : liste.findChildren<QPushButton*>())
        if (b->text().contains(QStringLiteral("Listele")))
            listele = b;
    ASSERT_TRUE(listele);
    QTest::mouseClick(listele, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(footer().contains(dec("6100.50").format(2))) << footer().toStdString();
    // The old total must be gone as well; a footer that added the new figure but kept the old one
    // would pass the check above.
    EXPECT_FALSE(footer().contains(dec("8100.50").format(2))) << footer().toStdString();
    EXPECT_TRUE(footer().contains(QStringLiteral("Listelenen Kayıt Sıyası :2"))) << footer().toStdString();
    saveShot(&liste, QStringLiteral("maas_tahakkuk_liste.png"));
}

// Each amount is different, so ordering by credit plus debit fixes the sequence: 5 for the salary
// payment, 10 and 20 for the two accrual lines, 30 for the payment line and 100 for the salary
// itself. The expected list follows that order.
TEST_F(SalaryAccrualFormTest, EachMovementOpensTheSlipThatMadeIt)
{
    // The kinds are registered before hedef() is asked, since it is through them that a movement
    // finds its form.
    registerPersonnelDocumentKinds();
    // A salary accrual with a line, a personnel accrual slip with a line, a
    // payment slip with a line: the accrual lines' keys never meet.
    QSqlQuery m = run(QStringLiteral("INSERT INTO PERSONEL_MAAS_TAHAKKUK (PERSONELKODU, FISNOSOL, FISNOSAG, TARIH, DONEM, "
                                     "MAAS) VALUES ('P1', 'MT', 5, '2026-05-01', 5, 100) RETURNING INDEXNO"));
    ASSERT_TRUE(m.next());
    const qint64 mk = m.value(0).toLongLong();
    exec(QStringLiteral("INSERT INTO PERSONEL_MAAS_TAHAKKUK_HAREKET (LINEINDEX, ISLEMKODU, TUTARI) VALUES (?, 2, 10)"), {mk});
    exec(QStringLiteral("INSERT INTO PERSONEL_TAHAKKUK_FISI (INDEXNO, FISNOSOL, FISNOSAG, TARIH) VALUES (1, 'MT', 5, '2026-05-02')"));
    exec(QStringLiteral("INSERT INTO PERSONEL_TAHAKKUK_FISI_HAREKET (LINEINDEX, PERSONELKODU, ISLEMKODU, TUTAR) "
                        "VALUES (1, 'P1', 2, 20)"));
    exec(QStringLiteral("INSERT INTO PERSONEL_ODEME_FISI (INDEXNO, FISNOSOL, FISNOSAG, TARIH) VALUES (1, 'PO', 8, '2026-05-03')"));
    exec(QStringLiteral("INSERT INTO PERSONEL_ODEME_FISI_HAREKET (LINEINDEX, PERSONELKODU, ISLEMKODU, TUTAR) "
                        "VALUES (1, 'P1', 2, 30)"));
    // A salary payment row (code 8) names its slip by number.
    exec(QStringLiteral("EXECUTE PROCEDURE PERSONEL_HAREKET_YAZ(8, 99, 'P1', '2026-05-04', 1, 'MT5', 5, 0)"));
    std::vector<std::string> opened;
    QSqlQuery q = run(QStringLiteral("SELECT INDEXNO, ISLEMKODU, TIPI, DOSYANO FROM PERSONEL_HAREKET "
                                     "WHERE PERSONELKODU = 'P1' ORDER BY ALACAK + BORC"));
    while (q.next()) {
        HareketSatiri s;
        s.tablo = QStringLiteral("PERSONEL_HAREKET");
        s.kod = q.value(1);
        s.tipi = q.value(2);
        s.belgeNo = q.value(3).toString();
        s.hareketNo = q.value(0);
        const auto h = BelgeTurleri::hedef(Connection::main(), s);
        // A movement without a target still adds an entry, so the later ones keep their places and
        // the comparison shows which row failed.
        opened.push_back(h ? (h->formSinifi + QLatin1Char(' ') + h->anahtar).toStdString() : "none");
    }
    // Both accrual slips are numbered MT5: the line's own table decides.
    EXPECT_EQ(opened, (std::vector<std::string>{"TF_Maas_Tahakkuk MT5", "TF_Maas_Tahakkuk MT5", "TF_Personel_Tahakkuk MT5",
                                                "TF_Personel_Odeme PO8", "TF_Maas_Tahakkuk MT5"}));
    QSqlQuery key = run(QStringLiteral("SELECT ISLEMNO FROM PERSONEL_HAREKET WHERE ISLEMKODU = 9 AND ALACAK = 20"));
    ASSERT_TRUE(key.next());
    // The salary slip numbered MT5 is still stored. An answer based on the number alone would
    // therefore open the wrong slip, and the expected result is no target at all.
    exec(QStringLiteral("DELETE FROM PERSONEL_TAHAKKUK_FISI"));
    HareketSatiri gone{QStringLiteral("PERSONEL_HAREKET"), 9, 2, QStringLiteral("MT5"), key.value(0), false, {}};
    EXPECT_FALSE(BelgeTurleri::hedef(Connection::main(), gone)) << "a line that is gone leads nowhere";
}

// Two lines for two employees on one payment slip: 1250.40 + 99.60 = 1350.00 in the header, and
// one debit movement for each employee under the slip's number.
TEST_F(SalaryAccrualFormTest, ThePaymentSlipTakesAnEmployeePerLine)
{
    auto f = open<TF_Personel_Odeme>(OpenRequest{.newRecord = true});
    Document& d = f->document();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Personel Tahkkuk Fişi"));
    ASSERT_EQ(d.header().state(), Dataset::State::Insert);
    d.header().setValue(QStringLiteral("FISNOSOL"), QStringLiteral("PO"));
    d.header().setValue(QStringLiteral("TARIH"), QDate(2026, 5, 31));
    d.header().setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Mayıs ödemeleri"));
    d.proposeNumber();
    // Entering the grid saves the header and asks for the line's employee.
    f->grid()->setFocus();
    QApplication::processEvents();
    // A second round takes what the first one may have left queued, so the line is examined only
    // after the window has settled.
    QApplication::processEvents();
    ASSERT_TRUE(d.lines().isEditing());
    EXPECT_EQ(d.lines().text(QStringLiteral("PERSONELKODU")), QStringLiteral("P2"));
    d.lines().setValue(QStringLiteral("ISLEMKODU"), 2);
    d.lines().setValue(QStringLiteral("TUTAR"), dec("1250.40"));
    d.lines().post();
    d.lines().append();
    QApplication::processEvents();
    QApplication::processEvents();
    // Written over whatever the new line was given, so that the second line belongs to the other
    // employee.
    d.lines().setValue(QStringLiteral("PERSONELKODU"), QStringLiteral("P1"));
    d.lines().setValue(QStringLiteral("ISLEMKODU"), 3);
    d.lines().setValue(QStringLiteral("TUTAR"), dec("99.60"));
    d.lines().post();
    QApplication::processEvents();
    EXPECT_EQ(d.header().decimal(QStringLiteral("TOPLAMTUTAR")).toString(2), QStringLiteral("1350.00"));
    // The line types were 2 and 3, but both movements carry code 10: the code tells the kind of
    // slip, not the type of line. Sorting by employee puts the second line, P1's, first.
    EXPECT_EQ(rows(QStringLiteral("SELECT PERSONELKODU, ISLEMKODU, BORC, DOSYANO FROM PERSONEL_HAREKET "
                                  "ORDER BY PERSONELKODU")),
              (std::vector<std::string>{"P1|10|99.60|PO1", "P2|10|1250.40|PO1"}));
    saveShot(f.get(), QStringLiteral("personel_odeme_fisi.png"));
}

} // namespace
} // namespace darvo::test
