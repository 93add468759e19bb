// The cash receipt and bank entry slips as a user at a laptop opens them
// from the menu: the account taken by its name, typed in part and chosen
// from the names offered, and the bar offering the slip's own keys. The
// cash slip then goes on by keys through a voucher line, saved as the
// database keeps it.

#include "app/TF_Main.h"
#include "treasury/forms/BankaFisFormu.h"
#include "treasury/forms/KasaFisFormu.h"
#include "ui/TDBLabel.h"

#include "support/KeyboardProgram.h"
#include "support/Shots.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace darvo;
using darvo::test::saveShot;

namespace {

class CashBankSlipKeyboardTest : public test::KeyboardProgram {
protected:
    void SetUp() override
    {
        KeyboardProgram::SetUp();
        if (HasFatalFailure())
            return;
        exec("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K1', 'Merkez Kasa', 0, 0)");
        exec("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K2', 'Şube Kasası', 0, 0)");
        // A note portfolio account is no cash box: never offered by name.
        exec("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('SN1', 'Şube Senetleri', 2, 0)");
        exec("INSERT INTO BANKA (BANKAKODU, BANKAADI, SUBEADI, HESAPNO) VALUES ('B1', 'Ziraat', 'Kızılay', '123')");
        exec("INSERT INTO BANKA (BANKAKODU, BANKAADI, SUBEADI, HESAPNO) VALUES ('B2', 'İş Bankası', 'Ulus', '456')");
        // The receipt's line-kind popup (kinds 0, 1, 2, 4, 5, 6) takes the
        // voucher, its fifth row.
        cevap = [](QWidget* w, int deneme) {
            if (deneme > 1 || !adOf(w).contains(QLatin1String("HareketTipiPopup")))
                return false;
            QWidget* liste = QApplication::focusWidget();
            for (int i = 0; i < 4; ++i)
                QTest::keyClick(liste, Qt::Key_Down);
            QTest::keyClick(liste, Qt::Key_Return);
            return true;
        };
    }

    // Alt+`menu`, the group, Right, the slip: the slip window opened.
    SlipForm* ac(Qt::Key menu, const QString& grup, const QString& fis)
    {
        QTest::keyClick(F_Main, menu, Qt::AltModifier);
        QApplication::processEvents();
        menudenSec(grup);
        tus(Qt::Key_Right);
        menudenSec(fis);
        tus(Qt::Key_Return);
        QMdiSubWindow* sub = F_Main->findChild<QMdiArea*>()->activeSubWindow();
        return sub ? dynamic_cast<SlipForm*>(sub->widget()) : nullptr;
    }
};

} // namespace

TEST_F(CashBankSlipKeyboardTest, EachSlipTakesItsAccountByANameTypedInPart)
{
    const struct {
        Qt::Key menu;
        const char* grup;
        const char* fis;
        const char* field;
        const char* typed;
        const char* code;
        const char* name;
        int offered;
        const char* shot;
        bool startsAtName; // the cash slip starts at the box's name, the bank slip at the code
    } slips[] = {
        {Qt::Key_3, "Kasa İşlemleri (Tahsilat / Tediye)",
         "Kasa Tahsilat Fişi (Nakit Giriş / Kasa Borç Dekont / Kasa Borç Virman)", "KASAKODU", "şube", "K2",
         "Şube Kasası", 1, "app_kasa_tahsilat_adla.png", true},
        {Qt::Key_8, "Banka İşlemleri (Ödeme/Tahsilat - Çek/Senet )", "Bankaya GİRİŞ Fişi (Çek / Senet Giriş)",
         "BANKAKOD", "iş", "B2", "İş Bankası", 1, "app_banka_giris_adla.png", false},
    };
    for (const auto& s : slips) {
        SCOPED_TRACE(s.fis);
        SlipForm* form = ac(s.menu, QString::fromUtf8(s.grup), QString::fromUtf8(s.fis));
        ASSERT_NE(form, nullptr) << "the slip window did not open";
        QComboBox* ad = form->hesapAdiKutusu();
        ASSERT_NE(ad, nullptr) << "the name is a box to choose in";
        const auto inNameBox = [ad] {
            return ad->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == ad;
        };
        if (s.startsAtName) {
            ASSERT_TRUE(inNameBox()) << "a new cash slip starts at the box's name";
        } else {
            ASSERT_EQ(QApplication::focusWidget(), form->hesapKodu()) << "a new slip starts at the account";
        }
        // F8 finds nothing on a slip, F9 prints it.
        EXPECT_FALSE(form->nav()->isButtonVisible(TDBLabel::Bul));
        EXPECT_TRUE(form->nav()->isButtonVisible(TDBLabel::Yazdir));

        if (!s.startsAtName)
            tus(Qt::Key_Tab);
        ASSERT_TRUE(inNameBox());
        yaz(QString::fromUtf8(s.typed));
        QAbstractItemModel* offer = ad->completer()->completionModel();
        ASSERT_EQ(offer->rowCount(), s.offered);
        EXPECT_EQ(offer->index(0, 0).data().toString(), QString::fromUtf8(s.name));
        tus(Qt::Key_Down);
        tus(Qt::Key_Return);
        bekle();
        EXPECT_EQ(form->document().header().text(QString::fromLatin1(s.field)), QString::fromLatin1(s.code));
        EXPECT_EQ(ad->currentText(), QString::fromUtf8(s.name));
        EXPECT_EQ(QApplication::focusWidget(), form->seri()) << "the account chosen, the series follows";
        saveShot(form->window(), QString::fromLatin1(s.shot));
        form->window()->findChild<QMdiArea*>()->closeAllSubWindows();
        bekle();
    }
    EXPECT_TRUE(m_modallar.isEmpty()) << m_modallar.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
    for (const MessageRequest& m : messages.shown)
        ADD_FAILURE() << "a message came up: " << m.baslik.toStdString() << " / " << m.mesaj.toStdString();
}

// A new slip's series left empty keeps the cursor, and the user is told
// why; a series typed lets it go without a further word.
TEST_F(CashBankSlipKeyboardTest, AnEmptySeriesKeepsTheCursorAndSaysWhy)
{
    const struct {
        Qt::Key menu;
        const char* grup;
        const char* fis;
    } slips[] = {
        {Qt::Key_3, "Kasa İşlemleri (Tahsilat / Tediye)",
         "Kasa Tahsilat Fişi (Nakit Giriş / Kasa Borç Dekont / Kasa Borç Virman)"},
        {Qt::Key_8, "Banka İşlemleri (Ödeme/Tahsilat - Çek/Senet )", "Bankaya GİRİŞ Fişi (Çek / Senet Giriş)"},
    };
    for (const auto& s : slips) {
        SCOPED_TRACE(s.fis);
        messages.shown.clear();
        SlipForm* form = ac(s.menu, QString::fromUtf8(s.grup), QString::fromUtf8(s.fis));
        ASSERT_NE(form, nullptr) << "the slip window did not open";
        form->seri()->setFocus();
        bekle();
        tus(Qt::Key_A, Qt::ControlModifier);
        tus(Qt::Key_Backspace);
        for (int key : {Qt::Key_Tab, Qt::Key_Return}) {
            tus(key);
            bekle();
            EXPECT_EQ(QApplication::focusWidget(), form->seri()) << "the cursor left the empty series";
        }
        ASSERT_EQ(messages.shown.size(), 2) << "each move out of the empty series is answered";
        EXPECT_EQ(messages.shown[0].mesaj, QStringLiteral("Seri No Boş Geçilemez"));
        EXPECT_EQ(messages.shown[0].baslik, QStringLiteral("Uyarı"));

        yaz(QStringLiteral("A"));
        tus(Qt::Key_Tab);
        bekle();
        EXPECT_NE(QApplication::focusWidget(), form->seri()) << "a series typed lets the cursor go";
        EXPECT_EQ(messages.shown.size(), 2);
        form->window()->findChild<QMdiArea*>()->closeAllSubWindows();
        bekle();
    }
}

TEST_F(CashBankSlipKeyboardTest, ACashReceiptByNameGoesOnToAVoucherLine)
{
    SlipForm* form = ac(Qt::Key_3, QStringLiteral("Kasa İşlemleri (Tahsilat / Tediye)"),
                        QStringLiteral("Kasa Tahsilat Fişi (Nakit Giriş / Kasa Borç Dekont / Kasa Borç Virman)"));
    ASSERT_NE(form, nullptr);
    // The cursor starts in the box's name: the name is typed at once.
    yaz(QStringLiteral("merk"));
    tus(Qt::Key_Down);
    tus(Qt::Key_Return);
    bekle();
    ASSERT_EQ(form->document().header().text(QStringLiteral("KASAKODU")), QStringLiteral("K1"));
    // The user has no series of his own: typed. Enter through the header
    // saves it and goes into the lines, where the popup takes the voucher;
    // Enter on to the amount.
    ASSERT_EQ(QApplication::focusWidget(), form->seri());
    yaz(QStringLiteral("KT"));
    Dataset& satirlar = form->document().lines();
    for (int i = 0; i < 12 && !satirlar.isEditing(); ++i)
        tus(Qt::Key_Return);
    ASSERT_TRUE(satirlar.isEditing()) << "the grid took no line; the cursor in "
                                      << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
    const int tutar = form->linesModel()->columnOf(QStringLiteral("TUTARI"));
    for (int i = 0; i < 8 && form->grid()->currentIndex().column() != tutar; ++i)
        tus(Qt::Key_Return);
    ASSERT_EQ(form->grid()->currentIndex().column(), tutar);
    yaz(QStringLiteral("125.50"));
    EXPECT_EQ(satirlar.decimal(QStringLiteral("TUTARI")).toString(2), QStringLiteral("125.50"));
    EXPECT_EQ(satirlar.text(QStringLiteral("CARI")), QStringLiteral("Dekont"));
    for (const MessageRequest& m : messages.shown)
        ADD_FAILURE() << "a message came up: " << m.baslik.toStdString() << " / " << m.mesaj.toStdString();
    tus(Qt::Key_F2);
    bekle();
    EXPECT_EQ(one(QStringLiteral("SELECT F.KASAKODU, H.ISLEMKODU, H.CARI, H.TUTARI FROM KASA_FISI F "
                                 "JOIN KASA_FISI_HAREKET H ON H.LINEINDEX = F.INDEXNO")),
              QStringLiteral("K1|5|Dekont|125.50"));
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
}
