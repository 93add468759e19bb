// The cash card window: a new account through its buttons, tabs hidden while
// it is new, the movement tab with its running balance and sums, the list
// tab, and drill-downs to documents not built yet.

#include "TreasuryFirm.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "core/Rights.h"
#include "treasury/forms/TF_Kasa_Tanim.h"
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

class CashCardForm : public TreasuryFirm {
protected:
    void SetUp() override
    {
        TreasuryFirm::SetUp();
        setInputPresenter([this](const InputRequest& r) {
            prompts << r.baslik + QLatin1Char('|') + r.soru + QLatin1Char('|') + r.deger;
            if (answers.isEmpty())
                return std::optional<QString>();
            return std::optional<QString>(answers.takeFirst());
        });
        setRightsCheck([this](const QString& code, QChar letter) {
            rights << code + letter;
            return true;
        });
    }
    void TearDown() override
    {
        setInputPresenter({});
        setRightsCheck({});
        TreasuryFirm::TearDown();
    }
    std::unique_ptr<TF_Kasa_Tanim> card()
    {
        auto f = std::make_unique<TF_Kasa_Tanim>(m_db);
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->show();
        QApplication::setActiveWindow(f.get());
        return f;
    }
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
    EXPECT_EQ(f->Sayfalar->currentIndex(), 2) << "opens on the account list";
    EXPECT_EQ(cells(f->Liste, 0), (QStringList{"0003", "0005"}));

    answers = {QStringLiteral("KS")};
    f->BtnEkle->click();
    EXPECT_EQ(f->Sayfalar->currentIndex(), 0);
    EXPECT_FALSE(f->Sayfalar->isTabVisible(1));
    EXPECT_FALSE(f->Sayfalar->isTabVisible(2));
    EXPECT_EQ(f->KASAKODU->text(), QStringLiteral("KS001"));
    EXPECT_EQ(prompts, QStringList{"Otomatik KasaKod Üret|Kasa Kartı için Grup Kodu Girin|0"});
    EXPECT_TRUE(rights.contains(QStringLiteral("a031E")));

    // Saved without a kind: told, and nothing saved.
    f->KASAADI->setText(QStringLiteral("Şube Kasası"));
    emit f->KASAADI->textEdited(f->KASAADI->text());
    f->BtnKaydet->click();
    EXPECT_EQ(messages.texts(MessageRequest::Kind::UyariEkrani), QStringList{"Kasa Tipi Seçilmemiş"});
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM KASA WHERE KASAKODU = 'KS001'")), "0");

    const int nakit = f->TIPI->findData(0);
    ASSERT_GE(nakit, 0);
    f->TIPI->setCurrentIndex(nakit);
    emit f->TIPI->activated(nakit);
    f->BtnKaydet->click();
    EXPECT_EQ(one(QStringLiteral("SELECT KASAADI, TIPI, PBIRIMI, AKTIF FROM KASA WHERE KASAKODU = 'KS001'")),
              "Şube Kasası|0|0|1");
    EXPECT_TRUE(f->Sayfalar->isTabVisible(1));
    EXPECT_FALSE(f->KASAKODU->isEnabled() && !f->KASAKODU->isReadOnly()) << "the code is fixed once saved";
    saveShot(f.get(), QStringLiteral("kasa_kart.png"));
}

TEST_F(CashCardForm, TheMovementTabRunsTheBalanceAndSumsWhatItLists)
{
    MessageRecorder messages;
    const HesapTablosu& t = kHesaplar[0];
    addCard(t, QStringLiteral("K1"));
    addMove(t, QStringLiteral("K1"), at(2026, 1, 1), "1000", "0", 0, 0);
    const qint64 slip = addMove(t, QStringLiteral("K1"), at(2026, 2, 1, 10), "0", "250.5", 2, 2);
    exec(QStringLiteral("UPDATE KASA_HAREKET SET DOSYANO = 'KT7', ACIKLAMA = 'Kira', ILGILI = 'Ev Sahibi' WHERE INDEXNO = ?"),
         {slip});
    addMove(t, QStringLiteral("K1"), at(2026, 3, 1, 9), "80", "0", 1, 29);
    auto f = card();
    ASSERT_TRUE(f->kart().kart().locate(QStringLiteral("KASAKODU"), QStringLiteral("K1")));
    f->Sayfalar->setCurrentIndex(1);
    EXPECT_EQ(cells(f->Hareketler, 1), (QStringList{"Devir", "Kasa Tediye Fişi", "Satış Fatura Tahsilat"}));
    EXPECT_EQ(cells(f->Hareketler, 2), (QStringList{"Devir", "Çıkış", "Giriş"}));
    EXPECT_EQ(cells(f->Hareketler, 8), (QStringList{"1,000.00 (B)", "749.50 (B)", "829.50 (B)"}));
    EXPECT_EQ(f->HBakiye->text(), QStringLiteral("829.50 (B)"));
    // Only what goes out.
    f->HDevir->setChecked(false);
    f->HGiris->setChecked(false);
    f->BtnListele->click();
    EXPECT_EQ(cells(f->Hareketler, 3), QStringList{"KT7"});
    EXPECT_EQ(f->HToplamAlacak->text(), QStringLiteral("250.50"));
    EXPECT_EQ(f->HBakiye->text(), QStringLiteral("250.50 (A)"));
    f->HDevir->setChecked(true);
    f->HGiris->setChecked(true);
    f->BtnListele->click();
    saveShot(f.get(), QStringLiteral("kasa_hareketleri.png"));

    // The cash payment slip is not built yet: the user is told, nothing opens.
    f->belgeyiAc(1);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_NE(messages.shown[0].mesaj.indexOf(QStringLiteral("henüz yok")), -1) << messages.shown[0].mesaj.toStdString();
    // A movement without a document form opens nothing and says nothing.
    f->belgeyiAc(2);
    EXPECT_EQ(messages.shown.size(), 1);
}

TEST_F(CashCardForm, TheListFiltersByTypedPrefixAndSumsTheAccountsListed)
{
    const HesapTablosu& t = kHesaplar[0];
    addCard(t, QStringLiteral("İZ1"));
    addCard(t, QStringLiteral("IS2"));
    addMove(t, QStringLiteral("İZ1"), at(2026, 1, 1), "100", "0");
    addMove(t, QStringLiteral("IS2"), at(2026, 1, 1), "0", "40");
    auto f = card();
    EXPECT_EQ(cells(f->Liste, 0), (QStringList{"0003", "0005", "IS2", "İZ1"}));
    f->LKod->setText(QStringLiteral("i"));
    EXPECT_EQ(cells(f->Liste, 0), QStringList{"İZ1"});
    f->LKod->setText(QStringLiteral("ı"));
    EXPECT_EQ(cells(f->Liste, 0), QStringList{"IS2"});
    EXPECT_EQ(cells(f->Liste, 5), QStringList{"40.00 (A)"});
    f->LKod->setText(QStringLiteral("'"));
    EXPECT_TRUE(cells(f->Liste, 0).isEmpty());
    f->LKod->clear();
    EXPECT_NE(f->LToplamlar->text().indexOf(QStringLiteral("Listenen Bakiye : 60.00 (B)")), -1)
        << f->LToplamlar->text().toStdString();
    saveShot(f.get(), QStringLiteral("kasa_listesi.png"));
}

} // namespace
} // namespace darvo::test
