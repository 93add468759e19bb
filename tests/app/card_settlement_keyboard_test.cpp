// The card receipt slip as a user at a laptop fills it: the menu opened
// with Alt and the arrows, the POS account found in its picker, Enter
// through the header into the lines, the pending items marked with Space
// in their list (the one not yet due asks first) and taken with F2, the
// slip finished with F2. The database's rows are checked against figures
// worked out by hand.

#include "app/TF_Main.h"
#include "treasury/BekleyenVisalar.h"
#include "treasury/forms/VisaFisFormu.h"
#include "ui/TDBLabel.h"

#include "support/KeyboardProgram.h"
#include "support/Shots.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace darvo;
using darvo::test::saveShot;

namespace {

class CardSettlementKeyboardTest : public test::KeyboardProgram {
protected:
    void SetUp() override
    {
        KeyboardProgram::SetUp();
        if (HasFatalFailure())
            return;
        exec("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD) VALUES ('G1', 'Banka Komisyon')");
        exec("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('C1', 'Kart Sahibi')");
        exec("INSERT INTO BANKA (BANKAKODU, BANKAADI, VISA, VISAKOMISYON, KOMISYON_GIDER_KODU, AKTIF) "
             "VALUES ('V1', 'Pos Ziraat', 1, 2.5, 'G1', 1)");
        exec("INSERT INTO BANKA (BANKAKODU, BANKAADI, VISA, KOMISYON_GIDER_KODU, AKTIF) "
             "VALUES ('V2', 'Pos Halk', 1, 'G1', 1)");
        // 11 fell due three days ago, 12 falls due in a month; 13 waits at
        // another account.
        const QDate bugun = QDate::currentDate();
        item(11, "V1", "100.00", bugun.addDays(-3), "2.5");
        item(12, "V1", "200.00", bugun.addDays(30), "2.5");
        item(13, "V2", "50.00", bugun.addDays(-3), "0");
    }
    static void item(int no, const char* bank, const char* amount, const QDate& due, const char* rate)
    {
        exec(QStringLiteral("INSERT INTO BANKA_VISA (INDEXNO, PORTFOYNO, BANKAKODU, DURUMU, CARI, ACIKLAMA, TARIHI, "
                            "VADE, TUTAR, KOMISYON) VALUES (%1, %1, '%2', 0, 'C1', 'Kart %1', '%3', '%4', %5, %6)")
                 .arg(no)
                 .arg(QLatin1String(bank), QDate::currentDate().addDays(-10).toString(Qt::ISODate),
                      due.toString(Qt::ISODate), QLatin1String(amount), QLatin1String(rate))
                 .toUtf8()
                 .constData());
    }
};

TEST_F(CardSettlementKeyboardTest, PendingCardReceiptsSettledByKeysAlone)
{
    // Alt+8 drops the bank menu; the arrows reach the card receipt slip.
    QTest::keyClick(F_Main, Qt::Key_8, Qt::AltModifier);
    QApplication::processEvents();
    menudenSec(QStringLiteral("Banka Visa Tahsil"));
    tus(Qt::Key_Return);

    QMdiSubWindow* sub = F_Main->findChild<QMdiArea*>()->activeSubWindow();
    ASSERT_NE(sub, nullptr) << "the slip window did not open";
    auto* form = dynamic_cast<TF_Banka_Visa_Tahsil*>(sub->widget());
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), form->hesapKodu()) << "a new slip starts at the account";
    // The slip's keys are F2 and F10: the bar offers no find and no print.
    EXPECT_FALSE(form->nav()->isButtonVisible(TDBLabel::Bul));
    EXPECT_FALSE(form->nav()->isButtonVisible(TDBLabel::Yazdir));

    // The pending list: its account filter offers every account in code and
    // name boxes; the due-date limit is lifted with a click (the item not
    // yet due lies beyond it), Space marks both rows, F2 takes them.
    QStringList cariKutulari;
    cevap = [&cariKutulari](QWidget* modal, int deneme) {
        if (deneme > 1 || modal->windowTitle() != treasury::BekleyenVisalar::baslik(treasury::VisaTuru::Tahsil))
            return false;
        auto* liste = modal->findChild<QTableView*>();
        if (!liste)
            return false;
        for (const char* ad : {"CariKod", "CariAdi"})
            if (auto* kutu = modal->findChild<QComboBox*>(QLatin1String(ad)))
                cariKutulari << kutu->currentText() + QLatin1Char('/') + kutu->itemText(1);
        for (QCheckBox* c : modal->findChildren<QCheckBox*>())
            if (c->isChecked())
                QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
        liste->setFocus();
        QTest::keyClick(liste, Qt::Key_Space);
        QTest::keyClick(liste, Qt::Key_Down);
        QTest::keyClick(liste, Qt::Key_Space);
        saveShot(modal, QStringLiteral("app_bankada_bekleyen_visalar.png"));
        QTest::keyClick(liste, Qt::Key_F2);
        return true;
    };
    // Enter in the code: the POS accounts' picker takes the typed code.
    m_aranan = QStringLiteral("V1");
    tus(Qt::Key_Return);
    bekle();
    EXPECT_EQ(form->document().header().text(QStringLiteral("BANKAKOD")), QStringLiteral("V1"));
    ASSERT_EQ(QApplication::focusWidget(), form->tarih()) << "the account chosen, the date follows";

    // Enter through the date, special code and description saves the header
    // and goes into the lines; Enter on the kind goes on to "Portfoyno",
    // which opens the pending list.
    for (int i = 0; i < 8 && form->document().savedLineCount() == 0; ++i) {
        tus(Qt::Key_Return);
        bekle();
    }
    ASSERT_EQ(form->document().savedLineCount(), 2) << m_modallar.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(cariKutulari, (QStringList{QStringLiteral("<Hepsi>/C1"), QStringLiteral("<Hepsi>/Kart Sahibi")}));
    // "K. Oran" shows each line's stored rate with its percent sign.
    const int oran = form->linesModel()->columnOf(QStringLiteral("KOMISYON"));
    const auto* hucre = qobject_cast<QStyledItemDelegate*>(form->grid()->itemDelegateForColumn(oran));
    ASSERT_NE(hucre, nullptr);
    QStringList oranlar;
    for (int r = 0; r < form->document().lines().recordCount(); ++r)
        oranlar << hucre->displayText(form->linesModel()->index(r, oran).data(Qt::EditRole), QLocale());
    EXPECT_EQ(oranlar, (QStringList{QStringLiteral("% 0"), QStringLiteral("% 2.5")}));
    const QString no = form->document().header().text(QStringLiteral("DOSYANO"));
    saveShot(form->window(), QStringLiteral("app_banka_visa_tahsil.png"));

    tus(Qt::Key_F2);
    bekle();
    EXPECT_EQ(form->document().header().state(), Dataset::State::Insert);

    const QString bugun = QDate::currentDate().toString(Qt::ISODate);
    // 11 is due: no commission; 12 settled a month early costs 2.5 % of
    // 200.00 = 5.00.
    EXPECT_EQ(one(QStringLiteral("SELECT F.DOSYANO, F.BANKAKOD, F.BORDROTIPI, F.TOPLAMTUTAR, LIST(H.PORTFOYNO || '/' || "
                                 "H.ISLEMTIPI || '/' || H.TUTAR || '/' || H.KOMISYONTUTARI, ' ') FROM BANKA_VISA_ISLEMLERI F "
                                 "JOIN (SELECT * FROM BANKA_VISA_ISLEMLERI_H ORDER BY INDEXNO) H ON H.DOSYANO = F.DOSYANO "
                                 "GROUP BY 1, 2, 3, 4")),
              no + QStringLiteral("|V1|1|300.00|11/1/100.00/0.00 12/1/200.00/5.00"));
    EXPECT_EQ(one(QStringLiteral("SELECT LIST(PORTFOYNO || '/' || DURUMU || '/' || COALESCE(TAHSILTARIHI, '-'), ' ') "
                                 "FROM (SELECT * FROM BANKA_VISA ORDER BY PORTFOYNO)")),
              QStringLiteral("11/1/%1 12/2/%1 13/0/-").arg(bugun));
    // The account takes both receipts and pays the commission under the
    // slip's number.
    EXPECT_EQ(one(QStringLiteral("SELECT LIST(ISLEMKODU || '/' || TIPI || '/' || BORC || '/' || ALACAK || '/' || DOSYANO, ' ') "
                                 "FROM (SELECT * FROM BANKA_HAREKET WHERE BANKAKODU = 'V1' ORDER BY ISLEMKODU, BORC)")),
              QStringLiteral("3/1/100.00/0.00/%1 3/1/200.00/0.00/%1 7/2/0.00/5.00/%1").arg(no));
    EXPECT_EQ(m_modallar, (QStringList{QStringLiteral("Visa Arama"),
                                       treasury::BekleyenVisalar::baslik(treasury::VisaTuru::Tahsil)}))
        << m_siniflar.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
    // Only the item not yet due asked.
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.first().mesaj, treasury::vadesiGelmemisSorusu());
}

} // namespace
