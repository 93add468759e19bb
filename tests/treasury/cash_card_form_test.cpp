// The cash card window: a new account through its buttons, tabs hidden while
// it is new, the movement tab with its running balance and sums, the list
// tab, and drill-downs to documents not built yet.

#include "support/ReportText.h"
#include "TreasuryFirm.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "core/Rights.h"
#include "treasury/forms/TF_Kasa_Tanim.h"
#include "report/Report.h"
#include "treasury/KasaGenelHareket.h"
#include "treasury/forms/KasaGenelHareketSayfasi.h"
#include "ui/report/ReportPainter.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include "ui/InputQuery.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <memory>

namespace darvo::test {
namespace {

// Fixture that swaps the application's prompt and rights hooks for recorders, so the buttons run
// without a dialog. A test queues replies in answers beforehand and afterwards reads what was
// asked from prompts and rights.
class CashCardForm : public TreasuryFirm {
protected:
    void SetUp() override
    {
        TreasuryFirm::SetUp();
        // The prompt is logged as title|question|default before the reply is chosen, so one left
        // unanswered still shows in prompts. With answers empty the presenter returns no value;
        // otherwise each prompt uses up one answer, in order.
        setInputPresenter([this](const InputRequest& r) {
            prompts << r.baslik + QLatin1Char('|') + r.soru + QLatin1Char('|') + r.deger;
            if (answers.isEmpty())
                return std::optional<QString>();
            return std::optional<QString>(answers.takeFirst());
        });
        // Grants whatever is asked and logs code and letter as one string, so a check of a031 with
        // letter E is found as "a031E".
        setRightsCheck([this](const QString& code, QChar letter) {
            rights << code + letter;
            return true;
        });
    }
    void TearDown() override
    {
        // Both hooks are lambdas that captured this fixture. They are emptied before the base
        // teardown so that nothing can call into a fixture that is gone.
        setInputPresenter({});
        setRightsCheck({});
        TreasuryFirm::TearDown();
    }
    std::unique_ptr<TF_Kasa_Tanim> card()
    {
        auto f = std::make_unique<TF_Kasa_Tanim>(m_db);
        // The unique_ptr owns the form. If Qt also deleted it on close, the pointer would delete
        // it a second time.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->show();
        QApplication::setActiveWindow(f.get());
        return f;
    }
    // Reads one column through the view's model in its display role, so the tests compare the text
    // a user sees, such as "749.50 (B)", and in the order shown.
    static QStringList cells(const QTableView* t, int column)
    {
        QStringList out;
        for (int r = 0; r < t->model()->rowCount(); ++r)
            out << t->model()->index(r, column).data().toString();
        return out;
    }

    QStringList prompts;
    QStringList answers;
    QStringList rights;
};

TEST_F(CashCardForm, ANewAccountIsEnteredOnTheFirstTabAndListedAfterItsSave)
{
    MessageRecorder messages;
    auto f = card();
    EXPECT_EQ(f->Sayfalar->currentIndex(), 3) << "opens on the account list";
    // These three accounts are there before the test adds any; the list test further down counts
    // on them too.
    EXPECT_EQ(cells(f->Liste, 0), (QStringList{"0001", "0003", "0005"}));

    // The group code typed at the prompt. No account begins with KS yet, so numbering starts at
    // 001 and the code becomes KS001.
    answers = {QStringLiteral("KS")};
    f->BtnEkle->click();
    EXPECT_EQ(f->Sayfalar->currentIndex(), 0);
    EXPECT_FALSE(f->Sayfalar->isTabVisible(1));
    EXPECT_TRUE(f->Sayfalar->isTabVisible(2)) << "the general movements stay";
    EXPECT_FALSE(f->Sayfalar->isTabVisible(3));
    EXPECT_EQ(f->KASAKODU->text(), QStringLiteral("KS001"));
    EXPECT_EQ(prompts, QStringList{"Otomatik KasaKod Üret|Kasa Kartı için Grup Kodu Girin|0"});
    EXPECT_TRUE(rights.contains(QStringLiteral("a031E")));

    // Saved without a kind: told, and nothing saved.
    f->KASAADI->setText(QStringLiteral("Şube Kasası"));
    // setText does not emit textEdited, which Qt sends for a user's typing alone. It is emitted by
    // hand so that whatever the form does on typing takes place.
    emit f->KASAADI->textEdited(f->KASAADI->text());
    f->BtnKaydet->click();
    EXPECT_EQ(messages.texts(MessageRequest::Kind::UyariEkrani), QStringList{"Kasa Tipi Seçilmemiş"});
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM KASA WHERE KASAKODU = 'KS001'")), "0");

    // Finds the kind by its stored value 0, not by its caption. findData gives -1 when there is no
    // such entry, and the assert stops the test before that index is used.
    const int nakit = f->TIPI->findData(0);
    ASSERT_GE(nakit, 0);
    f->TIPI->setCurrentIndex(nakit);
    // As with the name field, changing the index in code does not emit activated, so the user's
    // choice is imitated here.
    emit f->TIPI->activated(nakit);
    f->BtnKaydet->click();
    // The test set neither currency nor active flag, so the last two values, 0 and 1, are the
    // defaults a new account is saved with.
    EXPECT_EQ(one(QStringLiteral("SELECT KASAADI, TIPI, PBIRIMI, AKTIF FROM KASA WHERE KASAKODU = 'KS001'")),
              "Şube Kasası|0|0|1");
    // The movement tab was hidden while the account was new; the save brings it back.
    EXPECT_TRUE(f->Sayfalar->isTabVisible(1));
    // Either way of locking the field will do: the check fails only if it is both enabled and
    // writable.
    EXPECT_FALSE(f->KASAKODU->isEnabled() && !f->KASAKODU->isReadOnly()) << "the code is fixed once saved";
    saveShot(f.get(), QStringLiteral("kasa_kart.png"));
}

TEST_F(CashCardForm, TheMovementTabRunsTheBalanceAndSumsWhatItLists)
{
    MessageRecorder messages;
    // The rows added through this entry land in KASA_HAREKET, which the UPDATE below relies on.
    const HesapTablosu& t = kHesaplar[0];
    addCard(t, QStringLiteral("K1"));
    addMove(t, QStringLiteral("K1"), at(2026, 1, 1), "1000", "0", 0, 0);
    // addMove returns the new row's INDEXNO, used just below to give this one movement its
    // document number, text and party.
    const qint64 slip = addMove(t, QStringLiteral("K1"), at(2026, 2, 1, 10), "0", "250.5", 2, 2);
    exec(QStringLiteral("UPDATE KASA_HAREKET SET DOSYANO = 'KT7', ACIKLAMA = 'Kira', ILGILI = 'Ev Sahibi' WHERE INDEXNO = ?"),
         {slip});
    // The last two arguments are direction and then operation code: 1 shows as "Giriş" and 29 as
    // "Satış Fatura Tahsilat". The ekle helper of the general movement tests takes the same pair
    // the other way round.
    addMove(t, QStringLiteral("K1"), at(2026, 3, 1, 9), "80", "0", 1, 29);
    auto f = card();
    // Makes K1 the current account before the tab is opened, since the tab lists the movements of
    // the card's current record.
    ASSERT_TRUE(f->kart().kart().locate(QStringLiteral("KASAKODU"), QStringLiteral("K1")));
    // The list button is not pressed before the checks that follow, so switching to the tab has to
    // load the rows by itself.
    f->Sayfalar->setCurrentIndex(1);
    EXPECT_EQ(cells(f->Hareketler, 1), (QStringList{"Devir", "Kasa Tediye Fişi", "Satış Fatura Tahsilat"}));
    EXPECT_EQ(cells(f->Hareketler, 2), (QStringList{"Devir", "Çıkış", "Giriş"}));
    // The balance runs from row to row: 1000 in, less 250.50 gives 749.50, plus 80 gives 829.50.
    // (B) marks a debit balance and (A) a credit one.
    EXPECT_EQ(cells(f->Hareketler, 8), (QStringList{"1,000.00 (B)", "749.50 (B)", "829.50 (B)"}));
    EXPECT_EQ(f->HBakiye->text(), QStringLiteral("829.50 (B)"));
    // Only what goes out.
    f->HDevir->setChecked(false);
    f->HGiris->setChecked(false);
    f->BtnListele->click();
    EXPECT_EQ(cells(f->Hareketler, 3), QStringList{"KT7"});
    EXPECT_EQ(f->HToplamAlacak->text(), QStringLiteral("250.50"));
    // The balance under the grid is that of the rows listed, 0 less 250.50, hence the credit side.
    // It is not the account's own 829.50 (B).
    EXPECT_EQ(f->HBakiye->text(), QStringLiteral("250.50 (A)"));
    // All three movements are listed again, because the calls to belgeyiAc below pass row
    // positions: 1 is the payment slip and 2 the invoice collection.
    f->HDevir->setChecked(true);
    f->HGiris->setChecked(true);
    f->BtnListele->click();
    saveShot(f.get(), QStringLiteral("kasa_hareketleri.png"));

    // The cash payment slip is not built yet: the user is told, nothing opens.
    f->belgeyiAc(1);
    // An assert and not an expect, because the next line reads the first message and would index
    // an empty list.
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_NE(messages.shown[0].mesaj.indexOf(QStringLiteral("henüz yok")), -1) << messages.shown[0].mesaj.toStdString();
    // A movement without a document form opens nothing and says nothing.
    f->belgeyiAc(2);
    EXPECT_EQ(messages.shown.size(), 1);
}

TEST_F(CashCardForm, TheGeneralMovementGridShowsItsColumnsUnderTheirCaptions)
{
    auto f = card();
    // The expected list fixes the order as well as the wording. Other checks read this grid by
    // position; column 3, for one, is taken as the operation's name.
    const QAbstractItemModel* m = f->GenelHareket->Izgara->model();
    QStringList basliklar;
    for (int c = 0; c < m->columnCount(); ++c)
        basliklar << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(basliklar, (QStringList{"Kasa Kodu", "Kasa Adı", "Tarih", "İşlem Türü", "Belge No", "İlgili", "Açıklama",
                                      "Borç", "Alacak", "S Merkezi"}));
}

TEST_F(CashCardForm, TheListFiltersByTypedPrefixAndSumsTheAccountsListed)
{
    const HesapTablosu& t = kHesaplar[0];
    // The two codes start with the dotted and the dotless capital I, which are different letters
    // in Turkish. The filter checks below depend on that difference.
    addCard(t, QStringLiteral("İZ1"));
    addCard(t, QStringLiteral("IS2"));
    addMove(t, QStringLiteral("İZ1"), at(2026, 1, 1), "100", "0");
    addMove(t, QStringLiteral("IS2"), at(2026, 1, 1), "0", "40");
    auto f = card();
    EXPECT_EQ(cells(f->Liste, 0), (QStringList{"0001", "0003", "0005", "IS2", "İZ1"}));
    f->LKod->setText(QStringLiteral("i"));
    EXPECT_EQ(cells(f->Liste, 0), QStringList{"İZ1"});
    f->LKod->setText(QStringLiteral("ı"));
    EXPECT_EQ(cells(f->Liste, 0), QStringList{"IS2"});
    // Column 5 is the account's balance: 0 debit less 40 credit, shown as 40.00 on the credit
    // side.
    EXPECT_EQ(cells(f->Liste, 5), QStringList{"40.00 (A)"});
    // A quote is matched like any other character. No code begins with it, so the list is empty.
    f->LKod->setText(QStringLiteral("'"));
    EXPECT_TRUE(cells(f->Liste, 0).isEmpty());
    f->LKod->clear();
    // With the filter cleared all five accounts count: 100 less 40 leaves 60.00 (B), the three
    // without movements here adding nothing.
    EXPECT_NE(f->LToplamlar->text().indexOf(QStringLiteral("Listenen Bakiye : 60.00 (B)")), -1)
        << f->LToplamlar->text().toStdString();
    saveShot(f.get(), QStringLiteral("kasa_listesi.png"));
}

} // namespace
} // namespace darvo::test

namespace darvo::test {
namespace {

// A print-out's first page as a picture, for a person to look at.
void saveReportShot(const report::Report& r, const QString& name)
{
    // Pictures are drawn only when this variable names a folder; otherwise the function returns
    // before laying anything out.
    const QString folder = qEnvironmentVariable("DARVO_SHOTS_DIR");
    if (folder.isEmpty())
        return;
    const auto doc = report::layout(r);
    // A failed assert leaves this helper, not the test that called it, so the caller goes on with
    // its next line.
    ASSERT_GT(doc.pageCount(), 0);
    // Pixels per unit of page size: a page 210 wide becomes 840 pixels. The same factor goes to
    // paintPage, so drawing and image agree in scale.
    const double ppmm = 4;
    QImage image(int(r.page.width * ppmm), int(r.page.height * ppmm), QImage::Format_RGB32);
    // A new QImage has undefined contents, so the paper has to be painted first.
    image.fill(Qt::white);
    QPainter p(&image);
    report::paintPage(p, doc, 0, ppmm);
    // Painting has to be finished before the image is saved.
    p.end();
    QDir().mkpath(folder);
    EXPECT_TRUE(image.save(QDir(folder).filePath(name)));
}

TEST_F(CashCardForm, TheGeneralMovementTabListsEveryAccountUnderItsKindBoxes)
{
    exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K001', 'Ana Kasa', 0, 0)"));
    exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K002', 'Şube Kasası', 0, 0)"));
    // Together the four rows give K001 500 + 120 = 620 debit and K002 10 - 45.50 = 35.50 credit,
    // so 584.50 debit overall. Changing an amount changes the figures expected further down.
    const struct {
        const char* kod;
        int islem, tipi;
        const char* borc;
        const char* alacak;
    } satirlar[] = {{"K001", 0, 0, "500", "0"}, {"K001", 1, 1, "120", "0"}, {"K002", 2, 2, "0", "45.5"},
                    {"K002", 8, 1, "10", "0"}};
    // The rows are stamped with the current time and their order is not fixed by the data, so the
    // checks below use counts, sums and contains.
    for (const auto& s : satirlar)
        exec(QStringLiteral("INSERT INTO KASA_HAREKET (KASAKODU, TARIHSAAT, ISLEMKODU, TIPI, BORC, ALACAK, ACIKLAMA) "
                            "VALUES (?, CURRENT_TIMESTAMP, ?, ?, ?, ?, 'Açıklama')"),
             {QString::fromLatin1(s.kod), s.islem, s.tipi, QString::fromLatin1(s.borc), QString::fromLatin1(s.alacak)});
    MessageRecorder messages;
    auto f = card();
    f->resize(1280, 760);
    f->Sayfalar->setCurrentWidget(f->GenelHareket);
    KasaGenelHareketSayfasi* g = f->GenelHareket;
    EXPECT_EQ(f->Sayfalar->tabText(2), QStringLiteral("&3 Kasa Genel Hareket"));
    // The hidden expense box is among the boxes, never shown.
    EXPECT_EQ(g->Turler.size(), treasury::KasaGenelHareket::kutular().size());
    EXPECT_EQ(std::count_if(g->Turler.begin(), g->Turler.end(), [](QCheckBox* c) { return c->isHidden(); }), 1);
    g->BtnListele->click();
    EXPECT_EQ(g->hareketler().recordCount(), 4) << "every box ticked lists every kind";
    EXPECT_EQ(g->Tutar->text(), QStringLiteral("Tutar : 584.50 (B)"));
    // A personnel slip's code is named from the employee's side here.
    QStringList turler;
    for (int r = 0; r < g->Izgara->model()->rowCount(); ++r)
        turler << g->Izgara->model()->index(r, 3).data().toString();
    EXPECT_TRUE(turler.contains(QStringLiteral("Per. Tahsilat Fişi"))) << turler.join(QLatin1Char('|')).toStdString();
    saveShot(f.get(), QStringLiteral("kasa_genel_hareket.png"));

    // "Seçimi Çevir" turns every box; ticking one lists its kind only.
    g->BtnCevir->click();
    EXPECT_TRUE(std::none_of(g->Turler.begin(), g->Turler.end(), [](QCheckBox* c) { return c->isChecked(); }));
    // Boxes are addressed by position here, so this depends on the order of kutular(). One row has
    // operation code 1, the 120 debit of K001.
    g->Turler[1]->setChecked(true);  // "Kasa Tahsilat Fişi"
    g->BtnListele->click();
    ASSERT_EQ(g->hareketler().recordCount(), 1);
    EXPECT_EQ(g->ToplamBorc->text(), QStringLiteral("120.00"));
    g->BtnTumu->click();
    g->BtnListele->click();
    EXPECT_EQ(g->hareketler().recordCount(), 4);
    saveReportShot(g->dokum(), QStringLiteral("kasa_genel_faliyet_raporu.png"));

    // The account list prints what it lists.
    f->Sayfalar->setCurrentIndex(3);
    const auto doc = report::layout(f->listeDokumu());
    const QString all = sayfaMetinleri(doc);
    // The two balances are each account's own net of the rows inserted above, worked out for the
    // list and not taken from the movement tab.
    for (const char* beklenen : {"KASA LİSTESİ", "Ana Kasa", "Şube Kasası", "620.00 (B)", "35.50 (A)", "TOPLAMLAR :"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(beklenen))) << beklenen << "\n" << all.toStdString();
    saveReportShot(f->listeDokumu(), QStringLiteral("kasa_liste_dokum.png"));
    EXPECT_TRUE(messages.texts(MessageRequest::Kind::UyariEkrani).isEmpty());
}

} // namespace
} // namespace darvo::test
