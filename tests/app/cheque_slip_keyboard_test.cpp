// The cheque and note transaction slip as a user at a laptop fills it: the
// menu opened with Alt and the arrows, the account found by its code, the
// header left with Enter, the type taken in its popup, the cash box in its
// list and the customer's cheque marked with Space and taken with F2, the
// slip finished with F2. Every key goes to the control that has the focus
// (the pickers' keys to the picker's list); the database's rows are checked.

#include "app/TF_Main.h"
#include "portfolio/forms/CekSenetFisFormu.h"

#include "support/KeyboardProgram.h"
#include "support/Shots.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace darvo;
using darvo::test::saveShot;

namespace {

class ChequeSlipKeyboardTest : public test::KeyboardProgram {
protected:
    void SetUp() override
    {
        KeyboardProgram::SetUp();
        if (HasFatalFailure())
            return;
        exec("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, HANGIADRES) VALUES ('120.01', 'Güney Gıda', 1)");
        // The firm's own cash box, under the code the walk names.
        exec("UPDATE KASA SET KASAKODU = 'K1', KASAADI = 'Merkez Kasa' WHERE KASAKODU = '0001'");
        exec("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKDURUMU, CEKNO, TUTAR, VADE, ALINANKISI, KASA, ACIKLAMA) "
             "VALUES (41, 0, 'A-41', 1250.75, '2026-09-30', '120.01', '0003', 'Güney çeki')");
    }
};

} // namespace

TEST_F(ChequeSlipKeyboardTest, ACustomersChequeCollectedByKeysAlone)
{
    // Alt+7 drops the cheque menu; the arrows reach the transaction slip.
    QTest::keyClick(F_Main, Qt::Key_7, Qt::AltModifier);
    QApplication::processEvents();
    menudenSec(QStringLiteral("Çek/ Senet İşlemleri  (Ödeme/Tahsilat/Karşılıksız)"));
    tus(Qt::Key_Right);
    menudenSec(QStringLiteral("Cari Çek / Senet İşlemleri"));
    tus(Qt::Key_Return);

    QMdiSubWindow* sub = F_Main->findChild<QMdiArea*>()->activeSubWindow();
    ASSERT_NE(sub, nullptr) << "the slip window did not open";
    auto* form = dynamic_cast<TF_Cek_senet*>(sub->widget());
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), form->hesapKodu()) << "a new slip starts at the account";

    // The type popup: two rows down to "Çek Tahsil". The cheque list: Space
    // marks the cheque, F2 takes it.
    cevap = [](QWidget* modal, int deneme) {
        if (deneme > 1)
            return false;
        const QString sinif = QString::fromLatin1(modal->metaObject()->className());
        if (sinif == QStringLiteral("darvo::TF_Cek_Senet_Hareket_Tipleri")) {
            QWidget* hedef = QApplication::focusWidget() ? QApplication::focusWidget() : modal;
            QTest::keyClick(hedef, Qt::Key_Down);
            QTest::keyClick(hedef, Qt::Key_Down);
            QTest::keyClick(hedef, Qt::Key_Return);
            return true;
        }
        if (modal->windowTitle() == QStringLiteral("Portfoydeki Çekler Liste")) {
            auto* liste = modal->findChild<QTableView*>();
            if (!liste)
                return false;
            liste->setFocus();
            saveShot(modal, QStringLiteral("app_portfoydeki_cekler.png"));
            QTest::keyClick(liste, Qt::Key_Space);
            QTest::keyClick(liste, Qt::Key_F2);
            return true;
        }
        return false;
    };
    // Enter in the code: the account picker takes the typed code.
    m_aranan = QStringLiteral("120.01");
    tus(Qt::Key_Return);
    bekle();
    EXPECT_EQ(form->document().header().text(QStringLiteral("CARIKOD")), QStringLiteral("120.01"));
    ASSERT_EQ(QApplication::focusWidget(), form->tarih()) << "the account chosen, the date follows";

    // Enter through the date, special code and description saves the header
    // and goes into the lines: the type, the cash box, then the cheques.
    for (int i = 0; i < 6 && form->document().savedLineCount() == 0; ++i) {
        tus(Qt::Key_Return);
        bekle();
    }
    ASSERT_EQ(form->document().savedLineCount(), 1) << m_modallar.join(QLatin1Char(',')).toStdString();
    const QString no = form->document().header().text(QStringLiteral("DOSYANO"));
    saveShot(form->window(), QStringLiteral("app_cek_senet_islemleri.png"));

    // F2 finishes the slip and starts the next.
    tus(Qt::Key_F2);
    bekle();
    EXPECT_EQ(form->document().header().state(), Dataset::State::Insert);

    EXPECT_EQ(one(QStringLiteral("SELECT F.DOSYANO, F.CARIKOD, F.TOPLAMTUTAR, H.ISLEMTIPI, H.PORTFOYNO, H.KASAKODU, "
                                 "H.TUTAR, C.CEKDURUMU FROM CEKSENET_ISLEMLERI F JOIN CEKSENET_ISLEMLERI_HAREKET H "
                                 "ON H.DOSYANO = F.DOSYANO JOIN CEKLER_ALINAN C ON C.PORTFOYNO = 41")),
              no + QStringLiteral("|120.01|1250.75|2|41|K1|1250.75|2"));
    // The cash box took the cheque's amount under the slip's number.
    EXPECT_EQ(one(QStringLiteral("SELECT K.DOSYANO, K.BORC, K.ISLEMKODU FROM KASA_HAREKET K JOIN "
                                 "CEKSENET_ISLEMLERI_HAREKET H ON H.INDEXNO = K.ISLEMNO WHERE K.KASAKODU = 'K1'")),
              no + QStringLiteral("|1250.75|13"));
    EXPECT_EQ(m_modallar, (QStringList{QStringLiteral("Cari Arama"), QString(), QStringLiteral("Kasa Listesi"),
                                       QStringLiteral("Portfoydeki Çekler Liste")}))
        << m_siniflar.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
    for (const MessageRequest& m : messages.shown)
        ADD_FAILURE() << "a message came up: " << m.baslik.toStdString() << " / " << m.mesaj.toStdString();
}

TEST_F(ChequeSlipKeyboardTest, ABankCollectsALodgedChequeByKeysAlone)
{
    exec("INSERT INTO BANKA (BANKAKODU, BANKAADI, SUBEADI, AKTIF) VALUES ('B1', 'Ziraat', 'Ulus', 1)");
    exec("UPDATE CEKLER_ALINAN SET CEKDURUMU = 3, VERILENBANKAKODU = 'B1' WHERE PORTFOYNO = 41");
    // Alt+8 drops the bank menu; the arrows reach the bank's cheque slip.
    QTest::keyClick(F_Main, Qt::Key_8, Qt::AltModifier);
    QApplication::processEvents();
    menudenSec(QStringLiteral("Banka İşlemleri (Ödeme/Tahsilat - Çek/Senet )"));
    tus(Qt::Key_Right);
    menudenSec(QStringLiteral("Bankadaki    Çek / Senet  İşlemleri"));
    tus(Qt::Key_Return);
    QMdiSubWindow* sub = F_Main->findChild<QMdiArea*>()->activeSubWindow();
    ASSERT_NE(sub, nullptr) << "the slip window did not open";
    auto* form = dynamic_cast<TF_Banka_Cek_senet*>(sub->widget());
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), form->hesapKodu()) << "a new slip starts at the bank";

    // The lodged cheques: Space marks the cheque, F2 takes it.
    cevap = [](QWidget* modal, int deneme) {
        if (deneme > 1 || modal->windowTitle() != QStringLiteral("Çek Arama"))
            return false;
        auto* liste = modal->findChild<QTableView*>();
        if (!liste)
            return false;
        liste->setFocus();
        QTest::keyClick(liste, Qt::Key_Space);
        QTest::keyClick(liste, Qt::Key_F2);
        return true;
    };
    // Enter in the code: the bank picker; then Enter through the header into
    // the lines, whose first line collects a lodged cheque: Enter on its
    // type goes on to its number, which opens the lodged cheques.
    tus(Qt::Key_Return);
    bekle();
    EXPECT_EQ(form->document().header().text(QStringLiteral("BANKAKOD")), QStringLiteral("B1"));
    for (int i = 0; i < 8 && form->document().savedLineCount() == 0; ++i) {
        tus(Qt::Key_Return);
        bekle();
    }
    ASSERT_EQ(form->document().savedLineCount(), 1) << m_modallar.join(QLatin1Char(',')).toStdString();
    const QString no = form->document().header().text(QStringLiteral("DOSYANO"));
    saveShot(form->window(), QStringLiteral("app_banka_cek_senet_islemleri.png"));
    tus(Qt::Key_F2);
    bekle();

    EXPECT_EQ(one(QStringLiteral("SELECT F.DOSYANO, F.BANKAKOD, F.TOPLAMTUTAR, H.ISLEMTIPI, H.PORTFOYNO, C.CEKDURUMU "
                                 "FROM BANKA_CEKSENET_ISLEMLERI F JOIN BANKA_CEKSENET_ISLEMLERI_H H ON H.DOSYANO = F.DOSYANO "
                                 "JOIN CEKLER_ALINAN C ON C.PORTFOYNO = 41")),
              no + QStringLiteral("|B1|1250.75|2|41|8"));
    EXPECT_EQ(one(QStringLiteral("SELECT B.DOSYANO, B.BORC, B.ISLEMKODU FROM BANKA_HAREKET B JOIN "
                                 "BANKA_CEKSENET_ISLEMLERI_H H ON H.INDEXNO = B.ISLEMNO")),
              no + QStringLiteral("|1250.75|6"));
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
    for (const MessageRequest& m : messages.shown)
        ADD_FAILURE() << "a message came up: " << m.baslik.toStdString() << " / " << m.mesaj.toStdString();
}
