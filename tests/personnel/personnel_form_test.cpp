// The personnel card window: a new card through its buttons, the movement
// tab with the kind groups and the running balance.

#include "../treasury/TreasuryFirm.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "core/Rights.h"
#include "personnel/forms/TF_Personel.h"
#include "treasury/forms/HareketSayfasi.h"
#include "ui/InputQuery.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace darvo::test {
namespace {

class PersonnelForm : public TreasuryFirm {
protected:
    void SetUp() override
    {
        TreasuryFirm::SetUp();
        setInputPresenter([this](const InputRequest&) {
            if (answers.isEmpty())
                return std::optional<QString>();
            return std::optional<QString>(answers.takeFirst());
        });
    }
    void TearDown() override
    {
        setInputPresenter({});
        TreasuryFirm::TearDown();
    }
    static QStringList cells(const QTableView* t, int column)
    {
        QStringList out;
        for (int r = 0; r < t->model()->rowCount(); ++r)
            out << t->model()->index(r, column).data().toString();
        return out;
    }
    static void type(QLineEdit* e, const QString& text)
    {
        e->setText(text);
        emit e->textEdited(text);
    }
    QStringList answers;
};

TEST_F(PersonnelForm, ANewCardIsSavedFromItsButtonsAndItsMovementsListed)
{
    MessageRecorder messages;
    TF_Personel f(m_db);
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.show();
    answers = {QStringLiteral("PER-")};
    f.BtnYeni->click();
    EXPECT_EQ(f.PERSONELKODU->text(), QStringLiteral("PER-001"));
    EXPECT_FALSE(f.Sayfalar->isTabVisible(1));
    type(f.AD, QStringLiteral("Şükrü"));
    type(f.SOYAD, QStringLiteral("Öğüt"));
    type(f.MAAS, QStringLiteral("25000"));
    f.BtnKaydet->click();
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.value(0).mesaj.toStdString();
    EXPECT_EQ(one(QStringLiteral("SELECT ADISOYADI, AKTIF, MAASGUNU FROM PERSONEL WHERE PERSONELKODU = 'PER-001'")),
              "Şükrü Öğüt|1|15");

    const HesapTablosu& t = kHesaplar[2];
    addMove(t, QStringLiteral("PER-001"), at(2026, 1, 1), "0", "500", 0, 0);
    addMove(t, QStringLiteral("PER-001"), at(2026, 1, 31, 10), "0", "25000", 2, 7);
    addMove(t, QStringLiteral("PER-001"), at(2026, 2, 5, 10), "20000", "0", 1, 4);
    f.kart().kart().refreshRecord();
    f.Sayfalar->setCurrentIndex(1);
    EXPECT_EQ(cells(f.Hareketler->Izgara, 1), (QStringList{"Devir", "Maaş Boçlanması", "Kasa Tediye Fişi"}));
    EXPECT_EQ(cells(f.Hareketler->Izgara, 7), (QStringList{"500.00 (A)", "25,500.00 (A)", "5,500.00 (A)"}));
    f.Hareketler->GMaas->setChecked(false);
    f.Hareketler->BtnListele->click();
    EXPECT_EQ(cells(f.Hareketler->Izgara, 1), (QStringList{"Devir", "Kasa Tediye Fişi"}));
    EXPECT_EQ(f.Hareketler->ToplamBorc->text(), QStringLiteral("20,000.00"));
    f.Hareketler->GMaas->setChecked(true);
    f.Hareketler->BtnListele->click();
    saveShot(&f, QStringLiteral("personel_hareketleri.png"));
    f.Sayfalar->setCurrentIndex(0);
    saveShot(&f, QStringLiteral("personel_kart.png"));
}

} // namespace
} // namespace darvo::test
