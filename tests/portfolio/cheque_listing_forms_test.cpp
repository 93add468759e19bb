// The cheque and note listing window and the bank card's item windows: the
// account preset of the account card, the status boxes, the title click,
// the history beside the list and the texts under it, all read against the
// stored rows; pictures at the laptop size.

#include "PortfolioFirm.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "core/Rights.h"
#include "portfolio/forms/BankadakiEvrakFormu.h"
#include "report/Report.h"
#include "portfolio/forms/Register.h"
#include "portfolio/forms/TF_Cek_Senet_Listeleme.h"
#include "treasury/forms/TF_Bankalar.h"
#include "ui/AreaRegistry.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>

namespace darvo::test {
namespace {

using portfolio::ListeSayfasi;

// Gives each test two accounts and one bank to list against. Items are added by the tests
// themselves, since the due dates and statuses decide which rows appear and in what order.
class ChequeListingForms : public PortfolioFirm {
protected:
    void SetUp() override
    {
        PortfolioFirm::SetUp();
        addCustomer(QStringLiteral("C1"), QStringLiteral("Ayşe Kara"));
        addCustomer(QStringLiteral("C2"), QStringLiteral("Ömer Işık"));
        // addCustomer fills only the company title, so the name column is copied from it here.
        // Accounts added later in a test do not get this copy.
        exec(QStringLiteral("UPDATE CARI_BASLIK SET ADISOYADI = FIRMAUNVANI1"));
        exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI, SUBEADI) VALUES ('B1', 'Ziraat', 'Kadıköy')"));
    }

    // Reads the display text through the view's own model, so the row number follows the order the
    // list currently has.
    static QString hucre(QTableView* v, int satir, int kolon)
    {
        return v->model()->index(satir, kolon).data().toString();
    }
    // Finds a column by its exact header text, so the checks survive a change in column order.
    // Returns -1 when no header matches, and callers pass that on unchecked.
    static int kolonu(QTableView* v, const QString& baslik)
    {
        for (int i = 0; i < v->model()->columnCount(); ++i)
            if (v->model()->headerData(i, Qt::Horizontal).toString() == baslik)
                return i;
        return -1;
    }
};

TEST_F(ChequeListingForms, OpenedForAnAccountEveryTabListsItAndTheChequesTabShows)
{
    // Due dates are relative to today because the average term is counted in days from today;
    // fixed dates would change the expected text daily.
    const qint64 bir = addItem("CEKLER_ALINAN", 0, "1500", QDate::currentDate().addDays(10));
    const qint64 iki = addItem("CEKLER_ALINAN", 5, "250", QDate::currentDate().addDays(-5));
    addItem("CEKLER_ALINAN", 3, "999", QDate::currentDate().addDays(3));               // not ticked at start
    addItem("CEKLER_ALINAN", 0, "777", QDate::currentDate(), QStringLiteral("C2"));    // another account
    // Moves the first cheque from 0 to 5 under document B-12. Both listed cheques are now bounced,
    // and this change is what the history check further down reads.
    changeStatus("CEKLER_ALINAN", bir, 5, QStringLiteral("B-12"), 5);

    TF_Cek_Senet_Listeleme w(m_db);
    w.resize(1366, 768);
    // The key carries the account and the number picks the tab to show, so 1 must match the tab
    // index checked below.
    OpenRequest r;
    r.key = QStringLiteral("C1");
    r.number = 1;
    w.activate(r);
    w.show();

    ASSERT_EQ(w.Sayfalar->currentIndex(), 1) << "AcilacakSayfa 1: the received cheques";
    // The account is preset on all four tabs, not just the visible one, so switching tabs keeps
    // the same account.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w.sayfa(ListeSayfasi(i))->CariKod->currentData().toString(), QStringLiteral("C1")) << i;
    // The page and its grid are held across the later activate calls, so these checks rely on the
    // window refilling its pages rather than rebuilding them.
    CekSenetListeSayfasi* s = w.sayfa(ListeSayfasi::PortfoyCekleri);
    QTableView* g = s->Izgara;
    ASSERT_EQ(g->model()->rowCount(), 2) << "that account's cheques in the portfolio or bounced";
    // By due date: the bounced one first; its words and the stored values.
    EXPECT_EQ(hucre(g, 0, kolonu(g, QStringLiteral("Portfoy No"))), QString::number(iki));
    EXPECT_EQ(hucre(g, 0, kolonu(g, QStringLiteral("Durum"))), QStringLiteral("Karşılıksız"));
    EXPECT_EQ(hucre(g, 1, kolonu(g, QStringLiteral("Cari"))), QStringLiteral("Ayşe Kara"));
    EXPECT_EQ(s->Sayi->text(), QStringLiteral("Listelenen Kayıt Sayısı : 2"));
    // The expected sum is read back from the table with the same account and statuses and
    // formatted the same way, so the test does not spell out separators.
    EXPECT_EQ(s->Toplam->text(), QStringLiteral("Toplam Tutar : ") +
                                     Decimal::fromVariant(scalar(QStringLiteral(
                                         "SELECT SUM(TUTAR) FROM CEKLER_ALINAN WHERE ALINANKISI = 'C1' "
                                         "AND CEKDURUMU IN (0, 5)"))).format(2));
    // (−5 × 250 + 10 × 1500) / 1750 = 7.86 → 8.
    EXPECT_EQ(s->OrtVade->text(), QStringLiteral("Ort Vade : 8"));

    // A title click on "Tutar": largest first.
    g->horizontalHeader()->sectionClicked(kolonu(g, QStringLiteral("Tutar")));
    // By due date this cheque was second; with 1500 against 250 it comes first, which proves the
    // order changed.
    EXPECT_EQ(hucre(g, 0, kolonu(g, QStringLiteral("Portfoy No"))), QString::number(bir));
    // The chosen item's history beside the list.
    g->setCurrentIndex(g->model()->index(0, 0));
    // One row only: the status change is recorded, while adding the cheque left no history row of
    // its own.
    ASSERT_EQ(s->HareketIzgarasi->model()->rowCount(), 1);
    EXPECT_EQ(hucre(s->HareketIzgarasi, 0, 0), QStringLiteral("Karşılıksız"));
    EXPECT_EQ(hucre(s->HareketIzgarasi, 0, 2), QStringLiteral("B-12"));
    saveShot(&w, QStringLiteral("cek_senet_listesi.png"));

    // An account made while the window is open is found when asked for.
    addCustomer(QStringLiteral("C9"), QStringLiteral("Yeni Hesap"));
    // The window was built before this account existed, so its account box must be refreshed on
    // activate for C9 to be selectable.
    addItem("CEKLER_ALINAN", 0, "5", QDate::currentDate(), QStringLiteral("C9"));
    OpenRequest yeni;
    yeni.key = QStringLiteral("C9");
    yeni.number = 1;
    w.activate(yeni);
    EXPECT_EQ(s->CariKod->currentData().toString(), QStringLiteral("C9"));
    EXPECT_EQ(g->model()->rowCount(), 1);
    // Going back to the first request must replace the C9 filter, which brings the list from one
    // row back to two.
    w.activate(r);
    ASSERT_EQ(g->model()->rowCount(), 2);

    // Every box unticked: every status of that account, the one at the bank too.
    for (QCheckBox* c : s->Durumlar)
        if (c->isChecked())
            c->click();
    // The third row is the 999 cheque with status 3. The cheques of C2 and C9 stay out, because
    // clearing the status boxes does not clear the account.
    EXPECT_EQ(g->model()->rowCount(), 3);
    // Any filter change lists by due date again.
    EXPECT_EQ(hucre(g, 0, kolonu(g, QStringLiteral("Portfoy No"))), QString::number(iki));
}

// F9 prints the rows the tab read, as stored, with the tab's average text.
TEST_F(ChequeListingForms, ThePrintOutOfATabShowsItsStoredRowsAndItsAverage)
{
    const QDate bugun = QDate::currentDate();
    // Inserted directly because addItem gives every cheque the number A-1, and this test finds its
    // printed lines by distinct cheque numbers.
    exec(QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKDURUMU, CEKNO, TUTAR, VADE, ALINANKISI) VALUES "
                        "(0, 0, 'KX-71', 1234.5, ?, 'C1')"),
         {bugun.addDays(4)});
    exec(QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKDURUMU, CEKNO, TUTAR, VADE, ALINANKISI) VALUES "
                        "(0, 5, 'KX-72', 10, ?, 'C1')"),
         {bugun.addDays(-9)});
    // Same status and due date as the first cheque, so only the account filter can keep it off the
    // print-out.
    exec(QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKDURUMU, CEKNO, TUTAR, VADE, ALINANKISI) VALUES "
                        "(0, 0, 'KX-99', 55, ?, 'C2')"),
         {bugun.addDays(4)});
    TF_Cek_Senet_Listeleme w(m_db);
    OpenRequest r;
    r.key = QStringLiteral("C1");
    r.number = 1;
    w.activate(r);
    CekSenetListeSayfasi* s = w.sayfa(ListeSayfasi::PortfoyCekleri);
    // The landscape box is read when the report is built, so it has to be ticked before dokum is
    // called.
    s->YatayDok->setChecked(true);
    const report::Report rapor = w.dokum();
    EXPECT_TRUE(rapor.page.isLandscape());
    const report::RenderedDocument d = report::layout(rapor);
    // Pages are joined with a line break so the last line of one page cannot merge with the first
    // line of the next.
    QString metin;
    for (int p = 0; p < d.pageCount(); ++p)
        metin += d.pageText(p) + QLatin1Char('\n');
    const QStringList satirlar = metin.split(QLatin1Char('\n'));
    // Each stored cheque of the account once, with its stored amount; not the other account's.
    for (const char* no : {"KX-71", "KX-72"}) {
        const QString tutar = Decimal::fromVariant(scalar(QStringLiteral("SELECT TUTAR FROM CEKLER_ALINAN WHERE CEKNO = ?"),
                                                          {QString::fromLatin1(no)}))
                                  .format(2);
        const QStringList bu = satirlar.filter(QString::fromLatin1(no));
        // Exactly one matching line over all pages catches both a dropped row and one printed
        // twice.
        ASSERT_EQ(bu.size(), 1) << no << "\n" << metin.toStdString();
        EXPECT_TRUE(bu.first().contains(tutar)) << bu.first().toStdString() << " " << tutar.toStdString();
    }
    EXPECT_FALSE(metin.contains(QStringLiteral("KX-99")));
    // Compared with the tab's label rather than a fixed number. Here the average is (4 × 1234.5 −
    // 9 × 10) / 1244.5, about 3.9 days.
    EXPECT_TRUE(metin.contains(s->OrtVade->text())) << s->OrtVade->text().toStdString();
    // The label and the count must be on the same printed line, so the lines are filtered by the
    // label first.
    EXPECT_TRUE(satirlar.filter(QStringLiteral("Listelenen Kayıt Sayısı")).join(' ').contains(QStringLiteral(": 2")))
        << metin.toStdString();
}

TEST_F(ChequeListingForms, TheLodgedChequesOfABankAndTheirBoxes)
{
    const QDate bugun = QDate::currentDate();
    const qint64 tahsil = addItem("CEKLER_ALINAN", 3, "1000", bugun.addDays(10));
    const qint64 teminat = addItem("CEKLER_ALINAN", 4, "3000", bugun.addDays(-2));
    const qint64 portfoy = addItem("CEKLER_ALINAN", 0, "50", bugun.addDays(1));
    // There is no WHERE on purpose of the data: the portfolio cheque gets the bank code too, so
    // only its status keeps it out of the first listing.
    exec(QStringLiteral("UPDATE CEKLER_ALINAN SET VERILENBANKAKODU = 'B1'"));

    BankadakiEvrakFormu w(m_db, portfolio::BankadakiEvrak::Cekler, QStringLiteral("B1"));
    w.resize(1000, 600);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Bankadaki Çekler"));
    EXPECT_EQ(w.BankaAdi->text(), QStringLiteral("Ziraat"));
    EXPECT_EQ(w.SubeAdi->text(), QStringLiteral("Kadıköy"));
    // This is the total stored on the bank's row, separate from the total of the listed rows
    // checked below.
    EXPECT_EQ(w.EvrakToplam->text(),
              Decimal::fromVariant(scalar(QStringLiteral("SELECT CEK_TOPLAM FROM BANKA WHERE BANKAKODU = 'B1'"))).format(2));
    QTableView* g = w.Izgara;
    ASSERT_EQ(g->model()->rowCount(), 2) << "lodged for collection or as collateral";
    // By due date: the collateral first, worded as lodged there.
    EXPECT_EQ(hucre(g, 0, 0), QString::number(teminat));
    EXPECT_EQ(hucre(g, 0, kolonu(g, QStringLiteral("Durum"))), QStringLiteral("Bankaya Teminata Verildi"));
    EXPECT_EQ(hucre(g, 1, 0), QString::number(tahsil));
    EXPECT_EQ(w.Sayi->text(), QStringLiteral("Listelenen Kayıt Sayısı : 2"));
    EXPECT_EQ(w.Toplam->text(), QStringLiteral("Listelenen Toplam Tutar : ") + Decimal(4000).format(2));
    // (10 × 1000 − 2 × 3000) / 4000 = 1, so an overdue item pulls the average down by its amount.
    EXPECT_EQ(w.OrtVade->text(), QStringLiteral("Ort. Vade : 1"));
    saveShot(&w, QStringLiteral("bankadaki_cekler.png"));

    for (QCheckBox* c : w.Durumlar)
        if (c->isChecked())
            c->click();
    ASSERT_EQ(g->model()->rowCount(), 3) << "no box: everything at that bank";
    // With due dates of −2, 1 and 10 days the portfolio cheque lands between the two lodged ones.
    EXPECT_EQ(hucre(g, 1, 0), QString::number(portfoy));
}

// The bank card's three buttons open their windows for the bank on screen.
TEST_F(ChequeListingForms, TheBankCardsButtonsOpenTheItemsOfTheBankOnScreen)
{
    exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI) VALUES ('B2', 'Halk')"));
    const qint64 no = addItem("CEKLER_ALINAN", 3, "400", QDate::currentDate().addDays(3));
    // The cheque added above is the only one in the table, so B2 gets one cheque and B1 none; a
    // window opened for the wrong bank would show an empty list.
    exec(QStringLiteral("UPDATE CEKLER_ALINAN SET VERILENBANKAKODU = 'B2'"));
    // The registered windows read the program's firm connection.
    ConnectionParams p;
    p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    // Opened on the same database file as the fixture's connection, so the windows see the rows
    // written above. It is closed again at the end of the test.
    Connection::open(Connection::mainName(), p);
    MessageRecorder messages;
    // The rights check is shared by the whole program, so it is allowed everything here and reset
    // after the last click.
    setRightsCheck([](const QString&, QChar) { return true; });
    AreaRegistry area;
    registerPortfolioArea(area);
    TF_Bankalar banka(m_db);
    // The window lives on the stack; deleting itself on close would free memory that the heap does
    // not own.
    banka.setAttribute(Qt::WA_DeleteOnClose, false);
    banka.show();
    // The buttons act on the record the card stands on, so it must be moved to B2 first.
    ASSERT_TRUE(banka.kart().kart().locate(QStringLiteral("BANKAKODU"), QStringLiteral("B2")));
    banka.Sayfalar->setCurrentIndex(1);

    QStringList acilan;
    // Queues a look at the open modal window, notes its title, bank code and first cell, or a dash
    // for an empty list, and then rejects it. If another kind of window or none is active, nothing
    // is noted and the final comparison fails.
    auto dinle = [&] {
        QTimer::singleShot(0, [&] {
            if (auto* w = qobject_cast<BankadakiEvrakFormu*>(QApplication::activeModalWidget())) {
                QString ilk = w->Izgara->model()->rowCount() ? hucre(w->Izgara, 0, 0) : QStringLiteral("-");
                acilan << w->windowTitle() + QLatin1Char('|') + w->BankaKodu->text() + QLatin1Char('|') + ilk;
                w->reject();
            }
        });
    };
    for (QPushButton* b : {banka.BtnTahsildekiCekler, banka.BtnTahsildekiSenetler, banka.BtnFirmaCekleri}) {
        // Must come before the click: the modal window runs its own event loop and click does not
        // return until it closes, so only an already queued timer can reach it.
        dinle();
        b->click();
    }
    // Order follows the clicks. Only the cheque window has a row, as no notes or firm cheques were
    // added. The space after Senetler is part of the title and is compared exactly.
    EXPECT_EQ(acilan, (QStringList{QStringLiteral("Bankadaki Çekler|B2|%1").arg(no),
                                   QStringLiteral("Bankadaki Senetler |B2|-"), QStringLiteral("Firma Çekleri|B2|-")}));
    EXPECT_EQ(banka.BtnFirmaCekleri->text(), QStringLiteral("Firma Çekleri "));
    // Catches a message shown along the way, even if all three windows opened as expected.
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.value(0).mesaj.toStdString();
    setRightsCheck({});
    Connection::close(Connection::mainName());
}

} // namespace
} // namespace darvo::test
