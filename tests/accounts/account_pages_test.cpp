// The card's movement, list and small-list pages and the opening-balance
// dialog, driven as a user drives them, offscreen, on a real firm database.
// Their rules have their own tests (account_movements_test.cpp); these look
// at what the windows add: the filter boxes reaching the rule, the totals
// under the grids, a drill-down to a window that is not built yet, and the
// pictures of each page.

#include "AccountsFirm.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "accounts/forms/CariSayfalari.h"
#include "accounts/forms/TF_Cari.h"
#include "accounts/forms/TF_Cari_Devir.h"
#include "core/Session.h"
#include "db/Formats.h"
#include "ui/AreaRegistry.h"
#include "ui/report/TF_Yazdir.h"
#include "accounts/CariDokumleri.h"
#include "accounts/CariHareketleri.h"
#include "accounts/AccountPicks.h"
#include "accounts/forms/CariKutulari.h"
#include "core/Pickers.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QColor>
#include <QSqlQuery>

using namespace darvo;
using darvo::test::AccountsFirm;
using darvo::test::MessageRecorder;

namespace {

// Drives the account card and its opening-balance dialog against a small firm: two accounts, with
// four movements and one detail row on 120.001. SetUp writes these rows before a window exists,
// and card() then hands a test a shown card standing on 120.001. The tests set boxes, click or
// send signals, and compare row counts and label texts with sums worked out from those rows.
// Session settings and the menu registry outlive a single window, so they are reset around each
// test. Changing a seeded amount or date changes the expected figures in several tests.
class AccountPages : public AccountsFirm {
protected:
    // The base SetUp must run first, because the inserts below need the database it prepares. The
    // session is reset next, so that a currency setting or user name left by another test cannot
    // alter the pages.
    void SetUp() override
    {
        AccountsFirm::SetUp();
        Session::instance().reset();
        exec(QStringLiteral("INSERT INTO SORUMLULUK_MERKEZI (INDEXNO, ACIKLAMA, AKTIF) VALUES (1, 'Merkez', 1)"));
        addAccount(QStringLiteral("120.001"), QStringLiteral("Ege Kırtasiye Ltd."));
        addAccount(QStringLiteral("320.001"), QStringLiteral("Anadolu Toptan AŞ"));
        // The risk of 1500 is also what gives this account its debtor-with-risk colour in the
        // account list test.
        exec(QStringLiteral("UPDATE CARI_BASLIK SET ISILGOS = 'İZMİR', MUHATAPADI = 'Ayşe Yılmaz', ISTEL = '(232) 441 00 00', "
                            "RISK = 1500 WHERE CARIKOD = '120.001'"));
        struct H {
            const char* no;
            const char* tarih;
            int kod, tipi;
            const char* borc;
            const char* alacak;
            QVariant merkez;
        };
        // In date order the balance runs 12,500.75, then 7,500.75, 8,330.95 and 8,090.95. Debits
        // sum to 13,330.95 and credits to 5,240.00. The tests rely on this order too: row 1 is
        // T-0007 and row 3 is GG-12. Only the invoices carry a responsibility centre; the empty
        // QVariant is bound as NULL.
        const H hareketler[] = {
            {"F-1001", "2026-02-10T10:00:00", 1, 2, "12500.75", "0", 1},
            {"T-0007", "2026-03-01T09:00:00", 4, 1, "0", "5000", QVariant()},
            {"F-1002", "2026-04-15T14:00:00", 1, 2, "830.20", "0", 1},
            {"GG-12", "2026-05-02T11:00:00", 14, 1, "0", "240", QVariant()},
        };
        for (const H& h : hareketler)
            exec(QStringLiteral("INSERT INTO CARI_HAREKET (CARIKOD, DOSYANO, TARIHSAAT, ISLEMKODU, TIPI, BORC, ALACAK, "
                                "S_MERKEZI, ACIKLAMA) VALUES ('120.001', ?, ?, ?, ?, ?, ?, ?, 'Deneme')"),
                 {QString::fromLatin1(h.no), QDateTime::fromString(QString::fromLatin1(h.tarih), Qt::ISODate), h.kod,
                  h.tipi, QString::fromLatin1(h.borc), QString::fromLatin1(h.alacak), h.merkez});
        // The only detail row, belonging to the collection slip T-0007. The detailed tab therefore
        // shows one row with every kind ticked, and none when only invoices are.
        exec(QStringLiteral("INSERT INTO CARI_HAREKET_AYRINTI (CARIKOD, DOSYANO, TARIHSAAT, ISLEMKODU, TIPI, ISLEMTURU, "
                            "KBORC, KALACAK, PARABIRIMI, ACIKLAMA) VALUES ('120.001', 'T-0007', '2026-03-01', 4, 1, 0, 0, "
                            "5000, 0, 'Nakit tahsilat')"));
    }
    // Handlers registered by the tests capture their local variables by reference, so the registry
    // is emptied before another test can reach them. The base comes last, in the reverse order of
    // SetUp.
    void TearDown() override
    {
        clearMenuRegistry();
        Session::instance().reset();
        AccountsFirm::TearDown();
    }
    // Returns a card owned by the caller. It is really shown, since the isVisible() checks and the
    // pictures need a visible window, and it is moved to 120.001 afterwards.
    std::unique_ptr<TF_Cari> card()
    {
        auto f = std::make_unique<TF_Cari>(m_db);
        // The unique_ptr owns the window. If closing deleted it as well, it would be destroyed
        // twice.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->resize(1280, 980);
        f->show();
        f->ds().locate(QStringLiteral("CARIKOD"), QStringLiteral("120.001"));
        return f;
    }
};

// Follows one account through the tabs of the movement page, narrowing by kind and then by date,
// and ends with the printed statement built from the rows the page lists.
TEST_F(AccountPages, MovementPageFiltersAndSumsWhatItShows)
{
    // A firm in one currency has no own-currency tab and no rate columns.
    {
        // This card lives in its own block, so it is gone before the currency setting is switched
        // on and a second card is made under the new setting.
        auto tek = card();
        EXPECT_FALSE(tek->HareketSayfasi->Sekmeler->isTabVisible(2));
        EXPECT_TRUE(tek->HareketSayfasi->Izgara[1]->isColumnHidden(13));
    }
    Session::instance().Ayarlar.DovizleIslem = true;
    // The procedure works out the average due date stored on the account. The test reads the
    // stored values back and builds the expected summary from them, so only the display is tested
    // here, not the calculation.
    exec(QStringLiteral("EXECUTE PROCEDURE ORTALAMA_VADE_CARI ('120.001')"));
    QSqlQuery vade = run(QStringLiteral("SELECT BORC_ORTVADE, BORC_ORTGUN FROM CARI_BASLIK WHERE CARIKOD = '120.001'"));
    ASSERT_TRUE(vade.next());
    // Without a due date the text expected below would hold an empty date and prove nothing, so
    // the test stops here.
    ASSERT_FALSE(vade.value(0).isNull()) << "the account has open debt";
    auto f = card();
    f->PageControl1->setCurrentIndex(1);
    CariHareketSayfasi* p = f->HareketSayfasi;
    // The open debt's average due date and its days beside the balance.
    EXPECT_TRUE(p->KartOzeti->text().contains(QStringLiteral("Bakiye : 8,090.95 (B)  %1  %2 Gün   Risk")
                                                  .arg(formatDate(vade.value(0).toDate()))
                                                  .arg(vade.value(1).toInt())))
        << p->KartOzeti->text().toStdString();
    EXPECT_EQ(p->Izgara[0]->model()->rowCount(), 4);
    EXPECT_EQ(p->KayitSayisi->text(), QStringLiteral("Listelenen Kayıt Sayısı : 4"));
    EXPECT_EQ(p->ToplamBorc->text(), QStringLiteral("Toplam Borç : 13,330.95"));
    // The difference of all four movements: 13,330.95 debit less 5,240.00 credit.
    EXPECT_EQ(p->Tutar->text(), QStringLiteral("Tutar : 8,090.95"));
    // Only invoices: two rows, their sums.
    for (int t = 0; t < CariHareketKriteri::TurSayisi; ++t)
        p->Turler[t]->setChecked(t == CariHareketKriteri::Fatura);
    // setChecked() does not emit clicked(), so the loop alone does not act as a user's click.
    // Clicking the same box twice sends the signal and leaves the box as the loop set it.
    p->Turler[0]->click();
    p->Turler[0]->click();
    EXPECT_EQ(p->Izgara[0]->model()->rowCount(), 2);
    EXPECT_EQ(p->ToplamAlacak->text(), QStringLiteral("Toplam Alacak : 0.00"));
    // The running balance carries its side mark and stays the account's.
    const QAbstractItemModel* m = p->Izgara[0]->model();
    // Row 1 is now F-1002. Its balance counts the hidden slip T-0007: 12,500.75 - 5,000 + 830.20 =
    // 8,330.95. Adding up only the two visible invoices would give 13,330.95.
    EXPECT_EQ(m->data(m->index(1, 10)).toString(), QStringLiteral("8,330.95 (B)")) << "the account's balance after the row, filtered rows included";
    test::saveShot(f.get(), QStringLiteral("TF_Cari_Hareket_Genel.png"));

    p->Sekmeler->setCurrentIndex(1);
    EXPECT_EQ(p->Izgara[1]->model()->rowCount(), 0) << "the invoice-only filter holds on the detailed tab too";
    for (QCheckBox* c : p->Turler)
        c->setChecked(true);
    // Again two clicks, to apply the ticks set in code without changing them.
    p->Turler[0]->click();
    p->Turler[0]->click();
    EXPECT_EQ(p->Izgara[1]->model()->rowCount(), 1);
    EXPECT_EQ(p->ParaBirimiToplamlari->model()->rowCount(), 1);
    test::saveShot(f.get(), QStringLiteral("TF_Cari_Hareket_Ayrinti.png"));
    p->Sekmeler->setCurrentIndex(2);
    test::saveShot(f.get(), QStringLiteral("TF_Cari_Hareket_Kurlu.png"));

    // The statement of the general tab, with the date limit on, in its preview.
    p->Sekmeler->setCurrentIndex(0);
    // The limit includes its first day: T-0007 of 1 March stays, with F-1002 and GG-12, and F-1001
    // of 10 February drops out. That leaves three rows.
    p->Tarih1->setDate(QDate(2026, 3, 1));
    p->TarihSiniri->click();
    EXPECT_EQ(p->Izgara[0]->model()->rowCount(), 3);
    const CariHareketKriteri k = p->kriter();
    // The statement is laid out from the dataset behind the general tab, with a heading made from
    // the same criteria, so it prints what the page has just listed. The preview shares ownership
    // of the laid-out document.
    auto doc = std::make_shared<report::RenderedDocument>(report::layout(cariHareketDokumu(
        report::FirmaBasligi::oku(m_db), EkstreCarisi::oku(m_db, QStringLiteral("120.001")), *p->Hareket[0],
        ekstreBasligi(m_db, QStringLiteral("120.001"), k))));
    // What came before the limit is carried forward as one figure, here the 12,500.75 of F-1001
    // alone.
    EXPECT_TRUE(doc->pageText(0).contains(QStringLiteral("Ara Devir  :  12,500.75(B)"))) << doc->pageText(0).toStdString();
    report::TF_Yazdir onizleme(doc);
    onizleme.resize(1000, 900);
    onizleme.show();
    QApplication::processEvents();
    test::saveShot(&onizleme, QStringLiteral("TF_Cari_hareket_Dokum.png"));
}

// The general-parameters right decides whether unofficial movements may be
// shown, and is asked of the stored rights alone: the administrator without
// that row sees the official movements only, like anyone else.
TEST_F(AccountPages, TheGeneralParametersRightIsAskedOfTheStoredRowsEvenForTheAdministrator)
{
    // Set before the card is made and after SetUp's reset, which would otherwise clear it.
    Session::instance().AktifKullanici = QStringLiteral("SYSDBA");
    {
        auto f = card();
        CariHareketSayfasi* p = f->HareketSayfasi;
        // isHidden() asks for the widget's own flag. isVisible() would also be false merely
        // because the movement page is not the current tab, and this test never selects it.
        EXPECT_TRUE(p->GR->isHidden());
        EXPECT_TRUE(p->R->isHidden());
        EXPECT_TRUE(p->R->isChecked()) << "official movements only";
    }
    // The one stored row that makes the difference. The user stays the same, and a new card is
    // made so that the right is asked again.
    exec(QStringLiteral("INSERT INTO USER_RIGHT (USERNAME, HAK, YER) VALUES ('SYSDBA', 'G', 's003')"));
    auto f = card();
    CariHareketSayfasi* p = f->HareketSayfasi;
    EXPECT_FALSE(p->GR->isHidden());
    EXPECT_FALSE(p->R->isHidden());
    EXPECT_FALSE(p->R->isChecked());
}

// Covers both outcomes of a double click on a movement: a warning when no form is registered for
// its document, and a call carrying the document number when one is.
TEST_F(AccountPages, ADrillDownToAWindowNotBuiltYetTellsTheUser)
{
    // Collects the messages the card raises, so the test can compare their exact text.
    MessageRecorder messages;
    auto f = card();
    f->PageControl1->setCurrentIndex(1);
    CariHareketSayfasi* p = f->HareketSayfasi;
    // Row 1 is the collection slip T-0007: its window is not in this program yet.
    emit p->Izgara[0]->doubleClicked(p->Izgara[0]->model()->index(1, 0));
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Warning),
              QStringList{QStringLiteral("Tahsilat Fişi penceresi bu sürümde henüz yok. İşlem yapılamadı.")});

    // A registered target gets the document's number.
    QString acilan;
    // Registered while the card is already open, which shows that the target is looked up at the
    // double click and not when the card is built. Row 3 is GG-12, the movement with process code
    // 14.
    registerForm(QStringLiteral("TF_Genel_Gider"), [&](const MenuCall& c) { acilan = c.key; });
    emit p->Izgara[0]->doubleClicked(p->Izgara[0]->model()->index(3, 0));
    EXPECT_EQ(acilan, QStringLiteral("GG-12"));
}

// Clicks the sum buttons of the movement page and checks the call each one sends: the form class,
// the account as key, and for some a page number and the modal flag.
TEST_F(AccountPages, TheInvoiceSumsOpenTheAccountsInvoiceLists)
{
    auto f = card();
    f->PageControl1->setCurrentIndex(1);
    QStringList acilanlar;
    // The class name is captured by value because it changes with each pass of the loop. The list
    // is captured by reference, so both handlers write to the same one.
    for (const char* sinif : {"TF_Fatura_Alis_Liste", "TF_Fatura_Satis_Liste"})
        registerForm(QString::fromLatin1(sinif),
                     [&acilanlar, sinif](const MenuCall& c) { acilanlar << QString::fromLatin1(sinif) + "=" + c.key; });
    // The buttons are found by their caption. Sales is clicked first although purchases was
    // registered first, so the expected list shows the order of the clicks.
    for (const char* baslik : {"Satış", "Alış"}) {
        QPushButton* dugme = nullptr;
        for (QPushButton* b : f->HareketSayfasi->findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(baslik))
                dugme = b;
        ASSERT_NE(dugme, nullptr) << baslik;
        dugme->click();
    }
    EXPECT_EQ(acilanlar, (QStringList{QStringLiteral("TF_Fatura_Satis_Liste=120.001"),
                                      QStringLiteral("TF_Fatura_Alis_Liste=120.001")}));

    // The stock-slip sums open their lists modally, the portfolio sums the
    // cheque and note listing on the notes' (3) or the cheques' (1) page.
    QList<MenuCall> cagrilar;
    for (const char* sinif : {"TF_Stok_Giris_Fisleri_Liste", "TF_Stok_Cikis_Fisleri_Liste", "TF_Cek_Senet_Listeleme"})
        registerForm(QString::fromLatin1(sinif), [&cagrilar](const MenuCall& c) { cagrilar << c; });
    // One expected call per button. An empty sayfa means that the call must carry no number at
    // all, which differs from carrying 0.
    struct Vaka {
        const char* baslik;
        const char* sinif;
        std::optional<int> sayfa;
        bool modal;
    };
    const Vaka durumlar[] = {{"Giriş", "TF_Stok_Giris_Fisleri_Liste", std::nullopt, true},
                              {"Çıkış", "TF_Stok_Cikis_Fisleri_Liste", std::nullopt, true},
                              {"Senetler", "TF_Cek_Senet_Listeleme", 3, false},
                              {"Çekler", "TF_Cek_Senet_Listeleme", 1, false}};
    for (const Vaka& d : durumlar) {
        SCOPED_TRACE(d.baslik);
        cagrilar.clear();
        // Every button with this caption is clicked, so the size check that follows also fails if
        // two of them open something.
        for (QPushButton* b : f->HareketSayfasi->findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(d.baslik))
                b->click();
        ASSERT_EQ(cagrilar.size(), 1);
        EXPECT_EQ(cagrilar.first().formClass, QString::fromLatin1(d.sinif));
        EXPECT_EQ(cagrilar.first().key, QStringLiteral("120.001"));
        EXPECT_EQ(cagrilar.first().number, d.sayfa);
        EXPECT_EQ(cagrilar.first().modal, d.modal);
    }
}

// Checks the call after requestOf() has turned it into an open request, since that is where a new
// document for an account is told apart from a record to show.
TEST_F(AccountPages, TheNewDocumentButtonsStartTheirDocumentForTheAccount)
{
    // Each names the account as the new document's (YeniFisKodu), not as a
    // record to show: a slip numbered like the account would open instead.
    auto f = card();
    f->PageControl1->setCurrentIndex(1);
    QList<MenuCall> cagrilar;
    // The captions are compared character by character, so the two blanks in "Satış  Faturası"
    // must match the button.
    const std::pair<const char*, const char*> dugmeler[] = {{"Ç/S İşlemleri", "TF_Cek_senet"},
                                                           {"Tediye Fişi", "TF_Cari_Cikis_Fisi"},
                                                           {"Satış  Faturası", "TF_Fatura_Satis"}};
    for (const auto& [baslik, sinif] : dugmeler)
        registerForm(QString::fromLatin1(sinif), [&cagrilar](const MenuCall& c) { cagrilar << c; });
    for (const auto& [baslik, sinif] : dugmeler) {
        SCOPED_TRACE(baslik);
        cagrilar.clear();
        for (QPushButton* b : f->HareketSayfasi->findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(baslik))
                b->click();
        ASSERT_EQ(cagrilar.size(), 1);
        EXPECT_EQ(cagrilar.first().formClass, QString::fromLatin1(sinif));
        // All three parts matter together: the request is for a new record, the account is filled
        // in, and the key stays empty. A key of 120.001 would ask for a document with that number.
        const OpenRequest istek = requestOf(cagrilar.first());
        EXPECT_TRUE(istek.newRecord);
        EXPECT_EQ(istek.account, QStringLiteral("120.001"));
        EXPECT_TRUE(istek.key.isEmpty()) << istek.key.toStdString();
    }
}

// Goes through the account list, by mouse signal and by keyboard, and then through the general
// movement list with its kind ticks. Opening an account from the list must both switch to the
// movement page and move the card's dataset.
TEST_F(AccountPages, AccountListFiltersAndOpensAnAccountsMovements)
{
    MessageRecorder messages;
    auto f = card();
    f->PageControl1->setCurrentIndex(3);
    CariListeSayfasi* l = f->ListeSayfasi;
    EXPECT_EQ(l->Izgara->model()->rowCount(), 2);
    EXPECT_EQ(l->Sayi->text(), QStringLiteral("Listelenen Cari Sayısı :2"));
    test::saveShot(f.get(), QStringLiteral("TF_Cari_Liste.png"));
    // Text that is not a number must be reported with the text itself quoted, so the user sees
    // what was refused.
    l->BakiyeUstu->setText(QStringLiteral("yüz"));
    l->Listele->click();
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Warning),
              QStringList{QStringLiteral("Bakiye sınırı geçerli bir sayı değil: \"yüz\"")});
    // Only 120.001 has a balance above 100, namely 8,090.95. The other account has no movements.
    l->BakiyeUstu->setText(QStringLiteral("100"));
    l->Listele->click();
    ASSERT_EQ(l->Izgara->model()->rowCount(), 1);
    emit l->Izgara->doubleClicked(l->Izgara->model()->index(0, 0));
    EXPECT_EQ(f->PageControl1->currentIndex(), 1);
    EXPECT_EQ(f->ds().value(QStringLiteral("CARIKOD")).toString(), QStringLiteral("120.001"));

    // Enter on a row opens its account as the double click does (the list's
    // Enter is not a step to the next column).
    f->PageControl1->setCurrentIndex(3);
    // The limit is cleared to bring back the second account. 120.001 is already the current one,
    // so opening it again would not show that Enter did anything.
    l->BakiyeUstu->clear();
    l->Listele->click();
    ASSERT_EQ(l->Izgara->model()->rowCount(), 2);
    // The comparison gives the row of the other account, whatever the sort order: if row 0 is
    // 120.001 the result is 1, otherwise 0. This works only with exactly two rows, which the line
    // above asserts.
    const int obur = l->Izgara->model()->data(l->Izgara->model()->index(0, 0)).toString() == QLatin1String("120.001");
    const QString oburKod = l->Izgara->model()->data(l->Izgara->model()->index(obur, 0)).toString();
    ASSERT_NE(oburKod, QStringLiteral("120.001"));
    // Focus is given only within an active window. The window is activated and the events
    // processed first, so that the assertion on the focus widget can hold before the key is sent.
    QApplication::setActiveWindow(f.get());
    l->Izgara->setFocus();
    l->Izgara->setCurrentIndex(l->Izgara->model()->index(obur, 0));
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), l->Izgara);
    QTest::keyClick(l->Izgara, Qt::Key_Return);
    EXPECT_EQ(f->PageControl1->currentIndex(), 1);
    EXPECT_EQ(f->ds().value(QStringLiteral("CARIKOD")).toString(), oburKod);

    f->PageControl1->setCurrentIndex(2);
    f->GenelListeSayfasi->Listele->click();
    EXPECT_EQ(f->GenelListeSayfasi->Izgara[0]->model()->rowCount(), 4);
    test::saveShot(f.get(), QStringLiteral("TF_Cari_Genel_Liste.png"));

    // The kind ticks: "Seçimi Çevir" turns each over, "Tümünü Seç " ticks
    // them all again; the list follows the ticks.
    CariGenelListeSayfasi* g = f->GenelListeSayfasi;
    // Looks a button up by its exact caption, including the blank at the end of "Tümünü Seç ". The
    // cast on the null result gives both returns the same type, which the lambda needs to deduce
    // its own.
    auto dugme = [g](const QString& baslik) {
        for (QPushButton* b : g->findChildren<QPushButton*>())
            if (b->text() == baslik)
                return b;
        return static_cast<QPushButton*>(nullptr);
    };
    ASSERT_NE(dugme(QStringLiteral("Seçimi Çevir")), nullptr);
    ASSERT_NE(dugme(QStringLiteral("Tümünü Seç ")), nullptr);
    // With only box 1 unticked, turning all of them over leaves only box 1 ticked, so the list
    // falls from four movements to F-1001 and F-1002.
    g->Turler[1]->setChecked(false); // "Fatura"
    dugme(QStringLiteral("Seçimi Çevir"))->click();
    for (int i = 0; i < GenelHareketKriteri::TurSayisi; ++i)
        EXPECT_EQ(g->Turler[i]->isChecked(), i == 1) << i;
    g->Listele->click();
    EXPECT_EQ(g->Izgara[0]->model()->rowCount(), 2) << "the two invoices alone";
    dugme(QStringLiteral("Tümünü Seç "))->click();
    for (int i = 0; i < GenelHareketKriteri::TurSayisi; ++i)
        EXPECT_TRUE(g->Turler[i]->isChecked()) << i;
    g->Listele->click();
    EXPECT_EQ(g->Izgara[0]->model()->rowCount(), 4);
}

// Checks the special price list at the foot of the card, then that the opening dialog starts from
// the values it is given and hands back what the user has entered.
TEST_F(AccountPages, SmallListsAndOpeningDialog)
{
    exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, SATISFIYATI1) VALUES ('KLM-01', 'Tükenmez Kalem Mavi', 7.5)"));
    exec(QStringLiteral("INSERT INTO CARI_FIYAT (INDEXNO, CARIKOD, STOKKOD, FIYAT, ORAN) VALUES (0, '120.001', 'KLM-01', 6.9, 0)"));
    auto f = card();
    f->altListeler().fiyatlar().refresh();
    f->PageControl2->setCurrentIndex(3);
    QApplication::processEvents();
    // The table is searched for within the current page, so the tab must be selected first.
    auto* fiyatlar = f->PageControl2->currentWidget()->findChild<QTableView*>();
    ASSERT_NE(fiyatlar, nullptr);
    // The price row stores only the code KLM-01. The name shown has to come from the stock record
    // with that code.
    EXPECT_EQ(fiyatlar->model()->data(fiyatlar->model()->index(0, 1)).toString(), QStringLiteral("Tükenmez Kalem Mavi"));
    test::saveShot(f.get(), QStringLiteral("TF_Cari_Ozel_Fiyat.png"));

    CariDevirBilgisi b = CariDevir::varsayilan(m_db, QStringLiteral("120.001"), 2026, 1);
    // Set before the dialog is made and not touched in it, so it shows that a value the user
    // leaves alone comes back unchanged.
    b.borc = Decimal(1500);
    TF_Cari_Devir d(m_db, b, QStringLiteral("Ege Kırtasiye Ltd."));
    d.show();
    EXPECT_EQ(d.SMerkezi->currentText(), QStringLiteral("Merkez"));
    d.DevirAlacak->setText(QStringLiteral("250.5"));
    // Entry 0 is "<Hepsi>", which must come back as no centre although "Merkez" was selected at
    // the start.
    d.SMerkezi->setCurrentIndex(0);
    const CariDevirBilgisi c = d.bilgi();
    EXPECT_EQ(c.alacak, *Decimal::parse("250.5"));
    EXPECT_EQ(c.borc, Decimal(1500));
    EXPECT_FALSE(c.sMerkezi.has_value()) << "<Hepsi> is no centre";
    test::saveShot(&d, QStringLiteral("TF_Cari_Devir.png"));
}

// The opening's rate is the rate of its date: a date changed after the
// currency was chosen is taken again when the user moves on from the
// currency box; a dialog closing over it, or a day without a rate, keeps
// what the box shows.
TEST_F(AccountPages, OpeningRateFollowsTheDateWhenTheCurrencyBoxIsLeft)
{
    // Updates the currency if number 1 already exists and inserts it otherwise, so the test does
    // not depend on which currencies the firm starts with.
    exec(QStringLiteral("UPDATE OR INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD') MATCHING (KURNO)"));
    exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES ('2026-01-01', 1, 30)"));
    exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES ('2025-12-31', 1, 29.75)"));
    addAccount(QStringLiteral("150.001"), QStringLiteral("Dolar Hesabı"), 1);
    const CariDevirBilgisi b = CariDevir::varsayilan(m_db, QStringLiteral("150.001"), 2026, 1);
    // The default opening takes the rate of 1 January 2026. The later steps need this starting
    // value of 30 to tell a kept rate from a new one.
    ASSERT_EQ(b.paraKur, Decimal(30));
    TF_Cari_Devir d(m_db, b, QStringLiteral("Dolar Hesabı"));
    d.show();
    // Sends the currency box a focus-out event with a chosen reason. The reason decides whether
    // the rate is taken again, and real focus changes would not let the test choose it.
    auto birak = [&d](Qt::FocusReason neden) {
        QFocusEvent e(QEvent::FocusOut, neden);
        QApplication::sendEvent(d.ParaCinsi, &e);
    };

    // Changing the date alone leaves the rate at 30. Leaving the box with Tab then fetches the
    // 29.75 of 31 December.
    d.DevirTarihi->setDate(QDate(2025, 12, 31));
    birak(Qt::ActiveWindowFocusReason);
    EXPECT_EQ(d.bilgi().paraKur, Decimal(30)) << "closing or switching windows is not leaving the box";
    birak(Qt::TabFocusReason);
    EXPECT_EQ(d.bilgi().paraKur, *Decimal::parse("29.75"));

    // Both stored rates are later than this day, so there is none to take and 29.75 stays.
    d.DevirTarihi->setDate(QDate(2025, 6, 1));
    birak(Qt::BacktabFocusReason);
    EXPECT_EQ(d.bilgi().paraKur, *Decimal::parse("29.75")) << "a day without a rate keeps the rate shown";

    // The item is found by its data, the currency number 0, and not by its text. The date still
    // has no stored rate, so the 1 does not come from the rate rows added above.
    d.ParaCinsi->setCurrentIndex(d.ParaCinsi->findData(0));
    birak(Qt::MouseFocusReason);
    EXPECT_EQ(d.bilgi().paraKur, Decimal(1)) << "the lira is at rate 1";
}

} // namespace

namespace {

// The same button is clicked before and after its form is registered: first it warns, then it
// opens the dialog. Each report button is then checked for its form, report kind, caption and
// account.
TEST_F(AccountPages, ReportButtonsOpenTheirDialogsWithTheirKindAndAccount)
{
    MessageRecorder messages;
    auto f = card();
    f->PageControl1->setCurrentIndex(1);
    CariHareketSayfasi* p = f->HareketSayfasi;
    // Not in this program yet: the user is told and nothing opens.
    p->Mutabakat->click();
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Warning),
              QStringList{QStringLiteral("Mutabakat Mektubu penceresi bu sürümde henüz yok. İşlem yapılamadı.")});

    QList<MenuCall> acilanlar;
    for (const char* sinif : {"TF_Cari_Kirter1", "TF_Cari_Kriter3"})
        registerForm(QString::fromLatin1(sinif), [&acilanlar](const MenuCall& c) { acilanlar << c; });
    // An empty raporTipi means the call carries neither a number nor a parameter name. An empty
    // cari means no account is passed.
    struct Vaka {
        QPushButton* dugme;
        const char* sinif;
        std::optional<int> raporTipi;
        const char* baslik;
        const char* cari;
    };
    // The buttons of the list page pass no account although the card stands on 120.001, because
    // their reports are not about the current account. Those of the movement page do pass it.
    const QList<Vaka> durumlar = {
        {p->Mutabakat, "TF_Cari_Kirter1", 5, "Mutabakat Mektubu", "120.001"},
        {p->KarZarar, "TF_Cari_Kriter3", std::nullopt, "Cari Kar / Zarar Analiz", "120.001"},
        {f->ListeSayfasi->DurumRaporu, "TF_Cari_Kirter1", 1, "Cari Bakiye Listesi", ""},
        {f->ListeSayfasi->AdresTel, "TF_Cari_Kirter1", 0, "Cari Adres -Tel - Fax - Vergi Dairesi / No  Listesi ", ""},
        {f->ListeSayfasi->AdresBakiye, "TF_Cari_Kirter1", 3, "Cari Adres - Bakiye - Durum - Bilgi Raporu", ""},
        {f->ListeSayfasi->Mutabakat, "TF_Cari_Kirter1", 5, "Mutabakat Mektubu", ""},
    };
    for (const Vaka& d : durumlar) {
        SCOPED_TRACE(d.baslik);
        acilanlar.clear();
        d.dugme->click();
        ASSERT_EQ(acilanlar.size(), 1);
        const MenuCall& c = acilanlar.first();
        EXPECT_EQ(c.formClass, QString::fromLatin1(d.sinif));
        EXPECT_EQ(c.number, d.raporTipi);
        EXPECT_EQ(c.paramName, d.raporTipi ? QStringLiteral("RaporTipi") : QString());
        EXPECT_EQ(c.caption, QString::fromUtf8(d.baslik));
        EXPECT_EQ(c.key, QString::fromLatin1(d.cari));
        EXPECT_TRUE(c.modal);
    }

    // The new-document panel on the general tab, the print panel on the detailed one.
    p->Sekmeler->setCurrentIndex(0);
    // isVisible() is true only if every parent is visible too, so these checks depend on the
    // movement page still being the current one.
    EXPECT_TRUE(p->YeniBelgePaneli->isVisible());
    EXPECT_FALSE(p->YazdirPaneli->isVisible());
    p->Sekmeler->setCurrentIndex(1);
    EXPECT_FALSE(p->YeniBelgePaneli->isVisible());
    EXPECT_TRUE(p->YazdirPaneli->isVisible());
    EXPECT_TRUE(p->Odemeler[0]->isVisible());
}

// Adds accounts and risks so that each colour rule has one account to show it, then narrows both
// lists by a special code that only 120.001 carries.
TEST_F(AccountPages, SpecialCodesNarrowBothListsAndRowsTakeTheirColours)
{
    exec(QStringLiteral("INSERT INTO CARI_KOD1 (KOD) VALUES ('BAYİ')"));
    exec(QStringLiteral("INSERT INTO CARI_KOD1 (KOD) VALUES ('TOPTAN')"));
    exec(QStringLiteral("UPDATE CARI_BASLIK SET KOD1 = 'BAYİ' WHERE CARIKOD = '120.001'"));
    addAccount(QStringLiteral("400.001"), QStringLiteral("Borçlu Güvenceli"));
    addAccount(QStringLiteral("500.001"), QStringLiteral("Hareketsiz"));
    exec(QStringLiteral("UPDATE CARI_BASLIK SET RISK = -1 WHERE CARIKOD = '400.001'"));
    exec(QStringLiteral("UPDATE CARI_BASLIK SET RISK = 5 WHERE CARIKOD = '320.001'"));
    const QString hareket = QStringLiteral("INSERT INTO CARI_HAREKET (CARIKOD, DOSYANO, TARIHSAAT, ISLEMKODU, TIPI, BORC, "
                                           "ALACAK) VALUES (?, ?, '2026-03-01', 4, ?, ?, ?)");
    // 320.001 ends with a credit balance of 100 and 400.001 with a debit balance of 50. 500.001
    // gets no movement.
    exec(hareket, {QStringLiteral("320.001"), QStringLiteral("T-9"), 1, 0, 100});
    exec(hareket, {QStringLiteral("400.001"), QStringLiteral("F-9"), 2, 50, 0});

    auto f = card();
    f->PageControl1->setCurrentIndex(3);
    CariListeSayfasi* l = f->ListeSayfasi;
    ASSERT_EQ(l->Izgara->model()->rowCount(), 4);
    // Applied in order, the last that holds wins: a creditor is red whatever its risk.
    struct Renk {
        const char* kod;
        QColor renk;
    };
    const Renk renkler[] = {
        {"120.001", QColor(253, 223, 193)}, // debtor with a risk above 1
        {"320.001", QColor(255, 196, 196)}, // creditor, risk 5
        {"400.001", QColor(216, 219, 252)}, // debtor with a risk of -1
        {"500.001", QColor()},              // nothing holds
    };
    const QAbstractItemModel* m = l->Izgara->model();
    for (const Renk& r : renkler) {
        SCOPED_TRACE(r.kod);
        // The row is found by its code, so the colours are checked whatever order the list is in.
        // The -1 is caught by the assertion if the account is not listed.
        int satir = -1;
        for (int i = 0; i < m->rowCount(); ++i)
            if (m->data(m->index(i, 0)).toString() == QLatin1String(r.kod))
                satir = i;
        ASSERT_GE(satir, 0);
        // A row without a colour gives an empty variant, which converts to an invalid QColor and
        // so equals the QColor() expected for 500.001.
        EXPECT_EQ(m->data(m->index(satir, 2), Qt::BackgroundRole).value<QColor>(), r.renk);
    }

    // The entry for no choice plus the two codes added above. TOPTAN is offered although no
    // account uses it.
    ASSERT_EQ(l->OzelKod[0]->count(), 3);
    EXPECT_EQ(l->OzelKod[0]->itemText(0), QStringLiteral("<Seçimsşiz>"));
    l->OzelKod[0]->setCurrentIndex(l->OzelKod[0]->findText(QStringLiteral("BAYİ")));
    // Setting the index in code does not emit activated(), which Qt sends only for a user's
    // choice. The test sends it, and the list narrows without a click on Listele.
    emit l->OzelKod[0]->activated(l->OzelKod[0]->currentIndex());
    ASSERT_EQ(l->Izgara->model()->rowCount(), 1);
    EXPECT_EQ(l->Izgara->model()->data(l->Izgara->model()->index(0, 0)).toString(), QStringLiteral("120.001"));
    EXPECT_EQ(l->Sayi->text(), QStringLiteral("Listelenen Cari Sayısı :1"));
    test::saveShot(f.get(), QStringLiteral("TF_Cari_Liste_OzelKod.png"));

    f->PageControl1->setCurrentIndex(2);
    CariGenelListeSayfasi* g = f->GenelListeSayfasi;
    g->Listele->click();
    // The four movements of 120.001 and one each for 320.001 and 400.001.
    EXPECT_EQ(g->Izgara[0]->model()->rowCount(), 6);
    g->OzelKod[0]->setCurrentIndex(g->OzelKod[0]->findText(QStringLiteral("BAYİ")));
    g->Listele->click();
    EXPECT_EQ(g->Izgara[0]->model()->rowCount(), 4) << "only the movements of the accounts with that code";
}

// Tries the account range with ends chosen by code, chosen by name or typed, checking listed
// accounts and totals, and then does the same with keys alone.
TEST_F(AccountPages, TheGeneralListsAccountRangeIsChosenByCodeOrNameAndBoundsTheRows)
{
    addAccount(QStringLiteral("200.001"), QStringLiteral("Batı Ticaret"));
    addAccount(QStringLiteral("400.001"), QStringLiteral("Zirve Gıda"));
    const QString hareket = QStringLiteral("INSERT INTO CARI_HAREKET (CARIKOD, DOSYANO, TARIHSAAT, ISLEMKODU, TIPI, BORC, "
                                           "ALACAK) VALUES (?, ?, '2026-03-01', 1, 2, ?, 0)");
    exec(hareket, {QStringLiteral("200.001"), QStringLiteral("F-20"), QStringLiteral("70")});
    exec(hareket, {QStringLiteral("320.001"), QStringLiteral("F-32"), QStringLiteral("30")});
    exec(hareket, {QStringLiteral("400.001"), QStringLiteral("F-40"), QStringLiteral("9")});
    int pickerAsked = 0;
    // Stands in for the picker window: it counts how often it is asked and always answers with
    // 320.001.
    Pickers::registerWindow<AccountPicker>([&](const NoPickerArgs&) -> std::optional<AccountChoice> {
        ++pickerAsked;
        return AccountChoice{QStringLiteral("320.001"), QStringLiteral("Anadolu Toptan AŞ")};
    });
    // The registered picker refers to the local counter, so it must be removed before the counter
    // goes. A destructor does this even when an ASSERT leaves the test early.
    struct PickerBack {
        ~PickerBack() { Pickers::registerWindow<AccountPicker>({}); }
    } pickerBack;

    auto f = card();
    f->PageControl1->setCurrentIndex(2);
    CariGenelListeSayfasi* g = f->GenelListeSayfasi;
    // Both pairs offer every account after "<Hepsi>", which bounds nothing.
    for (QComboBox* c : {g->KodBas, g->KodBit})
        EXPECT_EQ(c->count(), 5);
    EXPECT_EQ(g->KodBas->currentText(), QStringLiteral("<Hepsi>"));
    EXPECT_EQ(g->AdBit->currentText(), QStringLiteral("<Hepsi>"));

    // Gives the accounts that have rows in the list, each once. The map keeps its keys sorted, so
    // the expected lists must be in ascending order, whatever order the rows come in.
    auto listed = [g] {
        QMultiMap<QString, QString> out; // account -> document
        const Dataset& ds = *g->Liste[0];
        for (int r = 0; r < ds.recordCount(); ++r)
            out.insert(ds.valueAt(r, ds.fieldIndex(QStringLiteral("CARIKOD"))).toString().trimmed(),
                       ds.valueAt(r, ds.fieldIndex(QStringLiteral("DOSYANO"))).toString().trimmed());
        return QStringList(out.uniqueKeys());
    };
    // A choice in either box of a pair sets the other; a code typed that no
    // account has bounds the range as typed.
    struct Vaka {
        const char* bas; // chosen by code; "ad:" chooses by name; "yaz:" types
        const char* bit;
        QStringList hesaplar;
        const char* toplam;
    };
    // The three added accounts hold debits of 70, 30 and 9, so the full range gives 13,330.95 +
    // 109 = 13,439.95. The typed "3" sorts after 200.001 and before 320.001, so the range starts
    // at 320.001 and gives 30 + 9 = 39. In the last case the first account lies after the last
    // one: the ends are not swapped and nothing is listed.
    const Vaka vakalar[] = {
        {"", "", {"120.001", "200.001", "320.001", "400.001"}, "Toplam Borç : 13,439.95   Toplam Alacak : 5,240.00"},
        {"200.001", "", {"200.001", "320.001", "400.001"}, "Toplam Borç : 109.00   Toplam Alacak : 0.00"},
        {"", "ad:Batı Ticaret", {"120.001", "200.001"}, "Toplam Borç : 13,400.95   Toplam Alacak : 5,240.00"},
        {"ad:Batı Ticaret", "320.001", {"200.001", "320.001"}, "Toplam Borç : 100.00   Toplam Alacak : 0.00"},
        {"yaz:3", "", {"320.001", "400.001"}, "Toplam Borç : 39.00   Toplam Alacak : 0.00"},
        {"400.001", "ad:Ege Kırtasiye Ltd.", {}, "Toplam Borç : 0.00   Toplam Alacak : 0.00"},
    };
    // Sets one end of the range as its prefix says. An empty text picks entry 0, "<Hepsi>", so
    // nothing is left over from the case before.
    auto sec = [](QComboBox* kod, QComboBox* ad, const QString& neyi) {
        if (neyi.startsWith(QLatin1String("yaz:"))) {
            // The selection is cleared before the text is set, because clearing it also empties
            // the edit line. The box then holds typed text with no entry chosen.
            kod->setCurrentIndex(-1);
            kod->setEditText(neyi.mid(4));
        } else if (neyi.startsWith(QLatin1String("ad:"))) {
            ad->setCurrentIndex(ad->findText(neyi.mid(3)));
        } else {
            kod->setCurrentIndex(neyi.isEmpty() ? 0 : kod->findText(neyi));
        }
    };
    for (const Vaka& v : vakalar) {
        SCOPED_TRACE(std::string(v.bas) + " .. " + v.bit);
        sec(g->KodBas, g->AdBas, QString::fromUtf8(v.bas));
        sec(g->KodBit, g->AdBit, QString::fromUtf8(v.bit));
        g->Listele->click();
        EXPECT_EQ(listed(), v.hesaplar);
        // Only the start is compared, so the label may go on after these two totals.
        EXPECT_TRUE(g->Toplamlar->text().startsWith(QString::fromUtf8(v.toplam))) << g->Toplamlar->text().toStdString();
    }
    // The name box follows a code chosen, the code box a name chosen.
    sec(g->KodBas, g->AdBas, QStringLiteral("400.001"));
    EXPECT_EQ(g->AdBas->currentText(), QStringLiteral("Zirve Gıda"));
    sec(g->KodBit, g->AdBit, QStringLiteral("ad:Batı Ticaret"));
    EXPECT_EQ(g->KodBit->currentText(), QStringLiteral("200.001"));

    // By keys: Enter in a code box moves on; Enter in a name box asks the
    // account picker, puts its account into the pair and moves on.
    sec(g->KodBas, g->AdBas, QString());
    sec(g->KodBit, g->AdBit, QString());
    QApplication::setActiveWindow(f.get());
    g->KodBas->setFocus();
    QApplication::processEvents();
    // Keys are sent to whichever widget has the focus, so the test follows the cursor as a user
    // would and fails if Enter moves it elsewhere.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(pickerAsked, 0);
    ASSERT_TRUE(g->CariBas->adKutusu(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(pickerAsked, 1);
    EXPECT_EQ(g->KodBas->currentText(), QStringLiteral("320.001"));
    EXPECT_EQ(g->AdBas->currentText(), QStringLiteral("Anadolu Toptan AŞ"));
    EXPECT_EQ(QApplication::focusWidget(), g->KodBit) << "the cursor went on to the range's last account";
    // A code typed there names its account in the name box.
    QTest::keyClicks(g->KodBit->lineEdit(), QStringLiteral("400.001"));
    QTest::keyClick(g->KodBit->lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(g->KodBit->currentText(), QStringLiteral("400.001"));
    EXPECT_EQ(g->AdBit->currentText(), QStringLiteral("Zirve Gıda"));
    g->Listele->click();
    EXPECT_EQ(listed(), (QStringList{"320.001", "400.001"}));
}

// Checks that rows are read in parts from either end, while the totals, the running balances and
// the user's current row stay right.
TEST_F(AccountPages, ALongHistoryShowsAWindowAndTheGridReadsOnAsItScrolls)
{
    // 450 movements, one a day; the page reads them a window at a time.
    // As it stands: the block's ":I" is its own variable, not a parameter.
    QSqlQuery blok(m_db);
    // The documents run from U000 to U449 and each debits 1, so the movement with number n must
    // show a balance of n + 1. That makes a wrong row or balance easy to spot.
    ASSERT_TRUE(blok.exec(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 450) DO BEGIN "
        "INSERT INTO CARI_HAREKET (CARIKOD, DOSYANO, TARIHSAAT, ISLEMKODU, TIPI, BORC, ALACAK) "
        "VALUES ('320.001', 'U' || LPAD(:I, 3, '0'), DATEADD(:I DAY TO TIMESTAMP '2024-01-01 10:00'), "
        "1, 2, 1, 0); I = I + 1; END END")))
        << blok.lastError().text().toStdString();
    auto f = card();
    // card() stands on 120.001, so the test moves to the account with the long history before
    // opening its page.
    f->ds().locate(QStringLiteral("CARIKOD"), QStringLiteral("320.001"));
    f->PageControl1->setCurrentIndex(1);
    CariHareketSayfasi* p = f->HareketSayfasi;
    QTableView* g = p->Izgara[0];
    const QAbstractItemModel* m = g->model();
    QApplication::processEvents();
    EXPECT_EQ(m->rowCount(), CariHareketleri::kPencere);
    EXPECT_EQ(p->KayitSayisi->text(), QStringLiteral("Listelenen Kayıt Sayısı : 450")) << "the totals count every row";
    auto belge = [&](int satir) { return m->data(m->index(satir, 4)).toString(); };
    auto bakiye = [&](int satir) { return m->data(m->index(satir, 10)).toString(); };

    // Scrolled to the bottom, the next rows come in below.
    g->setCurrentIndex(m->index(150, 0));
    // The bottom is that of the rows read so far. Reaching it is what brings in the second window.
    g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum());
    EXPECT_EQ(m->rowCount(), 2 * CariHareketleri::kPencere);
    EXPECT_EQ(g->currentIndex().row(), 150) << "the row the user was on stays current";
    EXPECT_EQ(belge(399), QStringLiteral("U399"));
    EXPECT_EQ(bakiye(399), QStringLiteral("400.00 (B)"));

    // Ctrl+End: the last row of all, with its balance; Ctrl+Home back.
    QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
    const int son = g->currentIndex().row();
    // The row is compared with the model's own count and not with 449, since the grid need not
    // hold all the rows before the last one. The document number shows that it is the true end.
    EXPECT_EQ(son, m->rowCount() - 1);
    EXPECT_EQ(belge(son), QStringLiteral("U449"));
    EXPECT_EQ(bakiye(son), QStringLiteral("450.00 (B)"));
    test::saveShot(f.get(), QStringLiteral("TF_Cari_Hareket_Son.png"));
    // From the end, scrolling up reads the rows above.
    g->verticalScrollBar()->setValue(0);
    EXPECT_GT(m->rowCount(), CariHareketleri::kPencere);
    EXPECT_EQ(belge(g->currentIndex().row()), QStringLiteral("U449"));
    QTest::keyClick(g, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(g->currentIndex().row(), 0);
    EXPECT_EQ(belge(0), QStringLiteral("U000"));
    EXPECT_EQ(bakiye(0), QStringLiteral("1.00 (B)"));
}

} // namespace
