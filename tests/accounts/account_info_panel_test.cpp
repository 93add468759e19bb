// The current-account information panel: the four module totals of the
// account shown and of no other, the average due dates recomputed for each
// account shown (also the second one of an open panel), "Kayıt Bulunamadı"
// with nothing shown for an unknown account, the balance rows' colours and
// the cheque listing that is not there yet; the panel a dialog of its own,
// kept on top in the middle of the screen, which the main window brings
// forward with the next account instead of making a second one.

#include "AccountsFirm.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "accounts/CariBilgi.h"
#include "accounts/forms/TF_Cari_Bilgi.h"
#include "app/TF_Main.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QMdiArea>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace darvo::test {
namespace {

using accounts::CariBilgi;

// Each test gets a fresh fixture whose SetUp writes the same accounts, invoices, notes and
// cheques. The expected totals in the tests are sums of those rows, so changing an amount there
// means changing the figures tested below.
class AccountInfoPanel : public AccountsFirm {
protected:
    void SetUp() override
    {
        // The base setup has to come first, before any row is inserted.
        AccountsFirm::SetUp();
        addAccount(QStringLiteral("C1"), QStringLiteral("Ayşe Işık"));
        addAccount(QStringLiteral("C2"), QStringLiteral("İsmail Öz"));
        // C1: invoices of both kinds, notes and cheques in several states;
        // C2 one of each, which C1's totals must not take.
        invoice(1, "C1", "1000.50");
        // A second invoice of type 1 shows that the total is a sum: 1000.50 + 200.25 = 1200.75.
        invoice(1, "C1", "200.25");
        invoice(2, "C1", "12345.67");
        invoice(2, "C2", "99.00");
        // Only status 2 is left out of the totals, so C1's notes come to 300 + 20 = 320 and its
        // cheques to 75.10 without the 1000.
        item("SENETLER_ALINAN", 0, "300", "C1");
        item("SENETLER_ALINAN", 2, "5000", "C1");  // collected
        item("SENETLER_ALINAN", 1, "20", "C1");    // endorsed, still counted
        item("CEKLER_ALINAN", 0, "75.10", "C1");
        item("CEKLER_ALINAN", 2, "1000", "C1");
        item("CEKLER_ALINAN", 0, "8", "C2");
    }
    // An invoice of one line of one item at `toplam`, without VAT.
    void invoice(int tip, const char* cari, const char* toplam)
    {
        // The invoice line refers to item ST, which is inserted once, by the first call that finds
        // STOK empty.
        if (scalar(QStringLiteral("SELECT COUNT(*) FROM STOK")).toInt() == 0)
            exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD) VALUES ('ST', 'Kalem')"));
        // RETURNING hands back the new row's INDEXNO, which the line inserted next needs as its
        // LINEINDEX.
        QSqlQuery q = run(QStringLiteral("INSERT INTO FATURA (TIP, FATNOSOL, FATNOSAG, CARIKOD, TARIH, ODEMETARIHI) "
                                         "VALUES (?, 'T', ?, ?, '2026-03-01', '2026-03-01') RETURNING INDEXNO"),
                          {tip, ++m_faturaNo, QString::fromLatin1(cari)});
        // A failed ASSERT returns from this helper only, so SetUp carries on, but googletest then
        // skips the test body.
        ASSERT_TRUE(q.next());
        const QVariant fatura = q.value(0);
        exec(QStringLiteral("INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO, PARABIRIMI) "
                            "VALUES (?, 'ST', 0, 1, ?, 0, 0)"),
             {fatura, QString::fromLatin1(toplam)});
        // GENELTOPLAM is not set by the insert above, so this checks that the database derived it
        // from the line. The comparison is by text, so the amount must be written with its two
        // decimals, as in "99.00".
        ASSERT_EQ(scalar(QStringLiteral("SELECT GENELTOPLAM FROM FATURA WHERE INDEXNO = ?"), {fatura}).toString(),
                  QString::fromLatin1(toplam));
    }
    // Raised before each use, so the four invoices of SetUp are numbered 1 to 4.
    int m_faturaNo = 0;
    // The two tables name their status column differently, and only the cheque needs a CEKNO. Both
    // statements take status, amount and account in that order, so one argument list serves them.
    void item(const char* table, int status, const char* amount, const char* cari)
    {
        // Wrapping the name in a QByteArray compares the characters; comparing two plain char
        // pointers would compare addresses.
        const bool cek = QByteArray(table) == "CEKLER_ALINAN";
        exec(cek ? QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKDURUMU, CEKNO, TUTAR, VADE, ALINANKISI) "
                                  "VALUES (0, ?, 'A-1', ?, '2026-06-01', ?)")
                 : QStringLiteral("INSERT INTO SENETLER_ALINAN (PORTFOYNO, SENETDURUMU, TUTAR, VADE, ALINANKISI) "
                                  "VALUES (0, ?, ?, '2026-06-01', ?)"),
             {status, QString::fromLatin1(amount), QString::fromLatin1(cari)});
    }
};

TEST_F(AccountInfoPanel, TheFourTotalsAreTheAccountsOwn)
{
    // The expected values stand in the order type 1 invoices, type 2 invoices, notes, cheques.
    // O'NEIL was never added, so its totals are zero, and the apostrophe in the code must not
    // upset the query.
    const struct {
        const char* cari;
        accounts::CariBilgiToplamlari beklenen;
    } cases[] = {
        {"C1", {*Decimal::parse("1200.75"), *Decimal::parse("12345.67"), Decimal(320), *Decimal::parse("75.10")}},
        {"C2", {Decimal(), Decimal(99), Decimal(), Decimal(8)}},
        {"O'NEIL", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CariBilgi::toplamlar(m_db, QString::fromLatin1(c.cari)), c.beklenen) << c.cari;
    // The text is right-aligned to 15 characters: six spaces before the nine of 12,345.67, eleven
    // before 0.00.
    EXPECT_EQ(CariBilgi::toplamMetni(*Decimal::parse("12345.67")), QStringLiteral("      12,345.67"));
    EXPECT_EQ(CariBilgi::toplamMetni(Decimal()), QStringLiteral("           0.00"));
    // Here the decimals are dropped, and zero gives an empty text instead of 0.
    EXPECT_EQ(CariBilgi::krediMetni(*Decimal::parse("1500000.40")), QStringLiteral("1,500,000"));
    EXPECT_EQ(CariBilgi::krediMetni(Decimal()), QString());
    // Days are counted from the second date to the first, so a date already past is negative: 1
    // March seen from 11 March is -10. An invalid date gives an empty text.
    EXPECT_EQ(CariBilgi::gunMetni(QDateTime(QDate(2026, 3, 1), QTime()), QDate(2026, 3, 11)), QStringLiteral("-10"));
    EXPECT_EQ(CariBilgi::gunMetni(QDateTime(), QDate(2026, 3, 11)), QString());
}

TEST_F(AccountInfoPanel, EachAccountShownHasItsAverageDueDatesRecomputed)
{
    // Debits of 100 due 10 March and 300 due 30 March: the weighted average
    // due date is 25 March.
    addAccount(QStringLiteral("C3"), QStringLiteral("Üçüncü"));
    addAccount(QStringLiteral("C4"), QStringLiteral("Dördüncü"));
    for (const char* cari : {"C3", "C4"}) {
        exec(QStringLiteral("INSERT INTO CARI_HAREKET (CARIKOD, TARIHSAAT, VADE, ISLEMKODU, BORC, ALACAK, TIPI) "
                            "VALUES (?, '2026-03-01', '2026-03-10', 1, 100, 0, 2)"),
             {QString::fromLatin1(cari)});
        exec(QStringLiteral("INSERT INTO CARI_HAREKET (CARIKOD, TARIHSAAT, VADE, ISLEMKODU, BORC, ALACAK, TIPI) "
                            "VALUES (?, '2026-03-01', '2026-03-30', 1, 300, 0, 2)"),
             {QString::fromLatin1(cari)});
    }
    // The column must still be null here, otherwise the dates checked below could have been there
    // before goster ran.
    EXPECT_EQ(one(QStringLiteral("SELECT ORTVADE_BORC FROM CARI_BASLIK WHERE CARIKOD = 'C4'")), "<null>")
        << "nothing computed before the panel asks";
    MessageRecorder messages;
    TF_Cari_Bilgi w(m_db);
    w.show();
    w.goster(QStringLiteral("C3"));
    // Weighted by amount: (100 x 10 + 300 x 30) / 400 = 25, hence 25 March.
    EXPECT_EQ(w.BOrtVade->text().toStdString(), "25/03/2026");
    w.goster(QStringLiteral("C4"));
    EXPECT_EQ(w.CariKod->text(), QStringLiteral("C4"));
    EXPECT_EQ(w.BOrtVade->text().toStdString(), "25/03/2026") << "the second account is recomputed too";
    // The boxes follow the account shown.
    w.goster(QStringLiteral("C1"));
    EXPECT_EQ(w.AlisFatura->text(), QStringLiteral("       1,200.75"));
    EXPECT_EQ(w.Senet->text(), QStringLiteral("         320.00"));
    w.goster(QStringLiteral("C2"));
    // C2 has no type 1 invoice, so the zero also shows that C1's 1,200.75 was overwritten.
    EXPECT_EQ(w.AlisFatura->text(), QStringLiteral("           0.00"));
    EXPECT_EQ(w.SatisFatura->text(), QStringLiteral("          99.00"));
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(AccountInfoPanel, AnUnknownAccountSaysSoAndShowsNothing)
{
    MessageRecorder messages;
    TF_Cari_Bilgi w(m_db);
    w.show();
    // A known account is shown first, so that there is something to clear when the unknown one
    // follows.
    w.goster(QStringLiteral("C1"));
    ASSERT_EQ(w.Unvan1->text(), QStringLiteral("Ayşe Işık"));
    w.goster(QStringLiteral("YOK"));
    // ASSERT rather than EXPECT, because the next line reads element 0.
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].mesaj, QStringLiteral("Kayıt Bulunamadı"));
    for (QLineEdit* e : {w.CariKod, w.Unvan1, w.Bakiye, w.AlisFatura, w.Cek})
        EXPECT_TRUE(e->text().isEmpty()) << e->text().toStdString();
    EXPECT_EQ(w.Bakiyeler->model()->rowCount(), 0);
    // The cheque listing is not part of this build: told, nothing opened.
    messages.shown.clear();
    w.goster(QStringLiteral("C1"));
    w.CekGoster->click();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].mesaj.startsWith(QStringLiteral("Çek Senet Listeleme"))) << messages.shown[0].mesaj.toStdString();
}

TEST_F(AccountInfoPanel, BalanceRowsAreRedBelowZeroAndBlueOtherwise)
{
    exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (7, 'EUR')"));
    addAccount(QStringLiteral("C3"), QStringLiteral("Üçüncü"));
    exec(QStringLiteral("INSERT INTO CARI_HAREKET_AYRINTI (CARIKOD, TARIHSAAT, ISLEMKODU, TIPI, ALACAK, PARABIRIMI) "
                        "VALUES ('C3', '2026-03-01', 1, 1, 250, 0)"));
    // 40 at a rate of 35 is 40 / 35 = 1.142..., shown as 1.14 in the currency's own row.
    exec(QStringLiteral("INSERT INTO CARI_HAREKET_AYRINTI (CARIKOD, TARIHSAAT, ISLEMKODU, TIPI, BORC, PARABIRIMI, PARAKUR) "
                        "VALUES ('C3', '2026-03-02', 1, 2, 40, 7, 35)"));
    MessageRecorder messages;
    TF_Cari_Bilgi w(m_db);
    w.resize(800, 600);
    w.show();
    w.goster(QStringLiteral("C3"));
    const QAbstractItemModel* m = w.Bakiyeler->model();
    // Without this check an empty model would skip the loop and no colour would be tested.
    ASSERT_EQ(m->rowCount(), 2);
    QStringList seen;
    for (int r = 0; r < m->rowCount(); ++r) {
        const QString bakiye = m->index(r, 2).data().toString();
        const QColor renk = m->index(r, 0).data(Qt::BackgroundRole).value<QColor>();
        EXPECT_EQ(renk, bakiye.startsWith(QLatin1Char('-')) ? TF_Cari_Bilgi::borcluRenk() : TF_Cari_Bilgi::alacakliRenk())
            << bakiye.toStdString();
        seen << m->index(r, 3).data().toString() + QLatin1Char(' ') + bakiye;
    }
    // A credit (ALACAK) lowers the balance and a debit (BORC) raises it, so 250 credited reads
    // -250.00. The comparison also fixes the order of the rows, TL first.
    EXPECT_EQ(seen.join(',').toStdString(), "TL -250.00,EUR 1.14");
    saveShot(&w, QStringLiteral("account_info_panel.png"));
}

TEST_F(AccountInfoPanel, ThePanelIsADialogKeptOnTopThatTheMainWindowBringsForward)
{
    MessageRecorder messages;
    F_Main = new TF_Main;
    F_Main->show();
    // The factory ignores the request; the account reaches the panel through the key given to
    // OpenForm.
    const FormClass panel = FormClass::of<TF_Cari_Bilgi>(
        [this](const OpenRequest&) { return static_cast<QWidget*>(new TF_Cari_Bilgi(m_db)); });
    // The QPointer becomes null when the panel is destroyed, which the check after Esc relies on.
    QPointer<QWidget> w = F_Main->OpenForm(nullptr, panel, OpenRequest{.key = QStringLiteral("C1")});
    ASSERT_TRUE(w);
    auto* p = qobject_cast<TF_Cari_Bilgi*>(w.data());
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->isWindow());
    EXPECT_EQ(p->windowType(), Qt::Dialog);
    EXPECT_TRUE(p->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(p->minimumSize(), p->maximumSize()) << "a dialog's frame: the user does not size it";
    EXPECT_TRUE(F_Main->mdiArea()->subWindowList().isEmpty()) << "not a child of the main window's work area";
    EXPECT_EQ(p->frameGeometry().center(), p->screen()->availableGeometry().center());
    EXPECT_EQ(p->Unvan1->text(), QStringLiteral("Ayşe Işık"));
    // F4 on another slip: the same panel, now with that account.
    EXPECT_EQ(F_Main->OpenForm(nullptr, panel, OpenRequest{.key = QStringLiteral("C2")}), p);
    EXPECT_EQ(p->CariKod->text(), QStringLiteral("C2"));
    EXPECT_EQ(p->Unvan1->text(), QStringLiteral("İsmail Öz"));
    // Esc closes and frees it.
    QTest::keyClick(p, Qt::Key_Escape);
    // No event loop runs in the test, so the pending deferred delete has to be delivered by hand.
    // From here on p may dangle, and only w can be tested.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(messages.shown.isEmpty());
    delete F_Main;
    // The pointer is global and outlives this test, so it must not be left pointing at the deleted
    // window.
    F_Main = nullptr;
}

} // namespace
} // namespace darvo::test
