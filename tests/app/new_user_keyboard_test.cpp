// Keys a new user reaches for first, in the whole program at a laptop: the
// ways out of a sales order's header into its lines, the stock picker taken
// by Down and Enter alone, F2 on an order left without lines, and one F8 on
// a new sales dispatch note. The stored rows and the focused control are
// the judge.

#include "app/TF_Main.h"
#include "dispatch/SiparisKurallari.h"
#include "dispatch/forms/IrsaliyeFormu.h"
#include "dispatch/forms/SiparisFormu.h"
#include "ui/PickerForm.h"

#include "support/KeyboardProgram.h"
#include "support/ProgramSession.h"
#include "support/Shots.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace darvo;

namespace {

class NewUserKeyboardTest : public test::KeyboardProgram {
protected:
    void SetUp() override
    {
        KeyboardProgram::SetUp();
        for (const char* sql : {
                 "INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, HANGIADRES) VALUES ('120.01.001', 'Kuzey Toptan Şirketi', 1)",
                 "INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, DEPO, ALISFIYATI, SATISFIYATI1, ZORUNLUMIKTAR) "
                 "VALUES ('K1', 'Koli Bandı', 0, 4, 0, 40, 60, 1)",
                 "INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, DEPO, ALISFIYATI, SATISFIYATI1, ZORUNLUMIKTAR) "
                 "VALUES ('K2', 'Streç Film Ağır', 0, 4, 0, 80, 125, 1)",
             })
            exec(sql);
    }

    template <class T>
    static T* menudenAc(int menu, const char* grup, const char* kalem)
    {
        tus(menu, Qt::AltModifier);
        if (grup) {
            menudenSec(QString::fromUtf8(grup));
            tus(Qt::Key_Right);
        }
        menudenSec(QString::fromUtf8(kalem));
        tus(Qt::Key_Return);
        QApplication::processEvents();
        QMdiSubWindow* sub = F_Main->mdiArea()->activeSubWindow();
        return sub ? dynamic_cast<T*>(sub->widget()) : nullptr;
    }
    static QWidget* odak() { return QApplication::focusWidget(); }
    // The cursor in the lines' grid or its cell editor.
    static bool satirlarda(DocumentForm* form)
    {
        QWidget* f = odak();
        return f && (f == form->grid() || form->grid()->isAncestorOf(f));
    }
};

} // namespace

// Three ways out of a new order's header, each as the user takes it: Enter
// in "İlgil Personel", a click on the lines, Enter past the last box. Each
// saves the header, numbered after the orders without a series (this user
// has none), and starts the first line; its stock picker is answered with
// Down into the list and Enter, nothing typed.
TEST_F(NewUserKeyboardTest, AnOrderHeaderLeadsIntoItsLines)
{
    exec("INSERT INTO SIPARIS_FIS (TIP, CARIKOD, TARIH, SIPNOSAG) VALUES (2, '120.01.001', CURRENT_DATE, 7)");
    exec("INSERT INTO SIPARIS_FIS (TIP, CARIKOD, TARIH, SIPNOSOL, SIPNOSAG) VALUES (1, '120.01.001', CURRENT_DATE, 'AS', 40)");
    QStringList stokAramalari;
    cevap = [&](QWidget* modal, int deneme) {
        auto* p = qobject_cast<PickerForm*>(modal);
        if (!p || modal->windowTitle() != QStringLiteral("Stok Arama Formu") || deneme > 1)
            return false;
        QWidget* alan = QApplication::focusWidget();
        QTest::keyClick(alan, Qt::Key_Down);
        stokAramalari << (QApplication::focusWidget() == p->Liste ? QStringLiteral("list") : QStringLiteral("field"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return true;
    };
    auto* form = menudenAc<TF_Siparis_Satis>(Qt::Key_2, "Sipariş (Alış / Satış)", "Satış Sipariş && Teklif");
    ASSERT_NE(form, nullptr) << "the sales order did not open";
    Document& b = form->document();
    auto* personel = form->findChild<QComboBox*>(QStringLiteral("personel"));
    auto* redAciklama = form->findChild<QLineEdit*>(QStringLiteral("redAciklama"));
    ASSERT_TRUE(personel && redAciklama);

    const struct {
        const char* yol;
        std::function<void()> git;
    } yollar[] = {
        {"Enter in İlgil Personel",
         [&] {
             for (int i = 0; i < 15 && odak() != personel; ++i)
                 tus(Qt::Key_Return);
             ASSERT_EQ(odak(), personel) << "Enter did not reach the personnel box";
             tus(Qt::Key_Return);
         }},
        {"a click on the lines",
         [&] { QTest::mouseClick(form->grid()->viewport(), Qt::LeftButton, {}, QPoint(20, 20)); }},
        {"Enter past Red Açıklama",
         [&] {
             redAciklama->setFocus();
             tus(Qt::Key_Return);
         }},
    };
    qint64 numara = 8;
    for (const auto& y : yollar) {
        SCOPED_TRACE(y.yol);
        ASSERT_EQ(b.header().state(), Dataset::State::Insert);
        m_aranan = QStringLiteral("120.01.001");
        tus(Qt::Key_Return);
        ASSERT_EQ(b.header().text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.001"));
        y.git();
        bekle();
        EXPECT_EQ(one(QStringLiteral("SELECT SIPNOSAG, COALESCE(SIPNOSOL, '') FROM SIPARIS_FIS WHERE TIP = 2 AND INDEXNO = ")
                      + b.header().text(QStringLiteral("INDEXNO"))),
                  QString::number(numara) + QStringLiteral("|"))
            << "the header was not saved with the next number of the orders without a series";
        EXPECT_EQ(b.lines().text(QStringLiteral("STOKKODU")), QStringLiteral("K1")) << "the first line has no stock";
        EXPECT_TRUE(satirlarda(form));
        if (y.yol == yollar[0].yol)
            test::saveShot(F_Main, QStringLiteral("app_siparis_satirlara_gecis.png"));
        tus(Qt::Key_F2);
        bekle();
        ++numara;
    }
    EXPECT_EQ(stokAramalari, QStringList(3, QStringLiteral("list"))) << "Down in the stock picker's field";
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM SIPARIS_FIS_HAREKET H JOIN SIPARIS_FIS S ON S.INDEXNO = H.LINEINDEX "
                                 "WHERE S.SIPNOSAG IN (8, 9, 10) AND H.STOKKODU = 'K1'")),
              QStringLiteral("3"));
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
}

// F2 on an order whose header was typed but that has no line asks before
// anything is dropped: "Hayır" keeps the header, saved, and goes on to the
// lines; "Evet" drops the order, as an order without lines is not kept.
TEST_F(NewUserKeyboardTest, F2OnAnOrderWithoutLinesAsksBeforeDroppingIt)
{
    auto* form = menudenAc<TF_Siparis_Satis>(Qt::Key_2, "Sipariş (Alış / Satış)", "Satış Sipariş && Teklif");
    ASSERT_NE(form, nullptr) << "the sales order did not open";
    m_aranan = QStringLiteral("120.01.001");
    tus(Qt::Key_Return);
    ASSERT_EQ(form->document().header().text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.001"));
    const QString soru = dispatch::SiparisKurallari::satirsizSiparisSorusu();

    messages.answer = false;
    tus(Qt::Key_F2);
    bekle();
    ASSERT_EQ(messages.texts(MessageRequest::Kind::Confirm).count(soru), 1);
    EXPECT_EQ(one(QStringLiteral("SELECT CARIKOD FROM SIPARIS_FIS")), QStringLiteral("120.01.001"))
        << "the typed header was not kept";
    EXPECT_TRUE(satirlarda(form)) << "the cursor did not go on to the lines";

    // The line the lines started is left without a stock, as the picker was.
    messages.answer = true;
    tus(Qt::Key_F2);
    bekle();
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Confirm).count(soru), 2);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM SIPARIS_FIS")), QStringLiteral("0")) << "the agreed drop";
    EXPECT_EQ(form->document().header().state(), Dataset::State::Insert) << "no new order started";
}

// One F8 on a new sales dispatch note saves it, numbered, and opens the
// order lines of its account.
TEST_F(NewUserKeyboardTest, OneF8SavesANewNoteAndOpensTheOrders)
{
    cevap = [](QWidget* modal, int) {
        if (modal->windowTitle() != QStringLiteral("Sipariş Aktarım"))
            return false;
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal, Qt::Key_Escape);
        return true;
    };
    auto* form = menudenAc<TF_Irsaliye_Satis>(Qt::Key_4, nullptr, "Satış İrsaliyesi");
    ASSERT_NE(form, nullptr) << "the sales note did not open";
    m_aranan = QStringLiteral("120.01.001");
    tus(Qt::Key_Return);
    ASSERT_EQ(form->document().header().text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.001"));
    tus(Qt::Key_F8);
    bekle();
    EXPECT_EQ(m_modallar.count(QStringLiteral("Sipariş Aktarım")), 1) << m_modallar.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(one(QStringLiteral("SELECT CARIKOD, IRSNOSAG FROM IRSALIYE WHERE TIP = 2")), QStringLiteral("120.01.001|1"));
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
}
