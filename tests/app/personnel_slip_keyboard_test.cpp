// A personnel payment slip made by keys alone on a new firm (the movement
// types it starts with), from the "&9 Personel" menu to the stored rows: the
// employee through his search window, the series typed, the number
// proposed, the line's type as proposed, its cash box
// through the search window that entering "Kasa" opens, its description as
// the slip writes it, its amount typed.

#include "app/TF_Main.h"
#include "personnel/forms/PersonelFisFormu.h"

#include "support/KeyboardProgram.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace darvo;

namespace {

class PersonnelSlipKeyboardTest : public test::KeyboardProgram {
protected:
    void SetUp() override
    {
        KeyboardProgram::SetUp();
        if (HasFatalFailure())
            return;
        // The firm's own cash box, under the code the walk names.
        exec("UPDATE KASA SET KASAKODU = 'K1', KASAADI = 'Merkez Kasa' WHERE KASAKODU = '0001'");
        exec("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD, MAAS, IS_BAS_TARIHI) "
             "VALUES (0, 'P1', 'Ayşe', 'Öztürk', 1000, '2020-01-06')");
    }
};

} // namespace

TEST_F(PersonnelSlipKeyboardTest, APaymentSlipTypedFromTheMenuIsStoredAndPosted)
{
    QTest::keyClick(F_Main, Qt::Key_9, Qt::AltModifier);
    QApplication::processEvents();
    menudenSec(QStringLiteral("Personel Ödeme DEKONT FİŞİ"));
    tus(Qt::Key_Return);
    QMdiSubWindow* sub = F_Main->findChild<QMdiArea*>()->activeSubWindow();
    auto* form = sub ? dynamic_cast<PersonelFisFormu*>(sub->widget()) : nullptr;
    ASSERT_NE(form, nullptr) << "the slip window did not open";
    ASSERT_EQ(QApplication::focusWidget(), form->hesapKodu()) << "a new slip starts at the employee";

    // Enter in the code: his search window; the cursor goes on to the series.
    m_aranan = QStringLiteral("P1");
    tus(Qt::Key_Return);
    bekle();
    ASSERT_EQ(form->document().header().text(QStringLiteral("PERSONELKODU")), QStringLiteral("P1"));
    ASSERT_EQ(QApplication::focusWidget(), form->seri());
    yaz(QStringLiteral("PF"));

    // Enter through the header to the lines: the header is saved, a line
    // started in its "Hareket" column.
    Dataset& satirlar = form->document().lines();
    for (int i = 0; i < 12 && !satirlar.isEditing(); ++i)
        tus(Qt::Key_Return);
    ASSERT_EQ(form->document().header().state(), Dataset::State::Browse) << "the header was not saved";
    ASSERT_TRUE(satirlar.isEditing()) << "the grid took no line";
    EXPECT_EQ(form->grid()->currentIndex().column(), form->linesModel()->columnOf(QStringLiteral("ISLEMKODU")));
    EXPECT_EQ(form->grid()->currentIndex().data().toString(), QStringLiteral("Maaş")) << "the proposed type, by name";

    // On to "Kasa": its search window; then the description and the amount.
    m_aranan = QStringLiteral("K1");
    const int tutarSutunu = form->linesModel()->columnOf(QStringLiteral("TUTARI"));
    for (int i = 0; i < 10 && form->grid()->currentIndex().column() != tutarSutunu; ++i)
        tus(Qt::Key_Return);
    ASSERT_EQ(form->grid()->currentIndex().column(), tutarSutunu);
    yaz(QStringLiteral("150"));
    for (int i = 0; i < 6 && satirlar.state() == Dataset::State::Insert; ++i)
        tus(Qt::Key_Return);
    ASSERT_EQ(satirlar.state(), Dataset::State::Browse) << "the line was not saved";

    EXPECT_EQ(one(QStringLiteral("SELECT F.FISNO, F.PERSONELKODU, F.TOPLAMTUTAR, H.ISLEMKODU, H.KASAKODU, "
                                 "H.ACIKLAMA, H.TUTARI FROM PERSONEL_FISI F "
                                 "JOIN PERSONEL_FISI_HAREKET H ON H.LINEINDEX = F.INDEXNO")),
              QStringLiteral("PF1|P1|150.00|3|K1|Maaş Ödemesi Yapıldı|150.00"));
    EXPECT_EQ(one(QStringLiteral("SELECT ISLEMKODU, TIPI, BORC, ALACAK, DOSYANO FROM PERSONEL_HAREKET")),
              QStringLiteral("1|1|150.00|0.00|PF1"));
    EXPECT_EQ(one(QStringLiteral("SELECT ISLEMKODU, KASAKODU, TIPI, BORC, ALACAK, DOSYANO FROM KASA_HAREKET")),
              QStringLiteral("7|K1|2|0.00|150.00|PF1"));
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
    for (const MessageRequest& m : messages.shown)
        ADD_FAILURE() << "a message came up: " << m.baslik.toStdString() << " / " << m.mesaj.toStdString();
}
