// The money slips as a user of a fresh firm meets them, by keys alone: the
// collection slip of a user without a series of his own, the line-kind
// popup, and the leave question on closing a slip and on leaving the
// program.

#include "accounts/forms/CariFisFormu.h"
#include "app/Shutdown.h"
#include "app/TF_Data.h"
#include "app/TF_Main.h"
#include "portfolio/forms/EvrakGirisFormu.h"
#include "ui/TF_Sorgu1.h"

#include "support/KeyboardProgram.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace darvo;

namespace {

class MoneySlipKeysTest : public test::KeyboardProgram {
protected:
    void SetUp() override
    {
        KeyboardProgram::SetUp();
        if (HasFatalFailure())
            return;
        exec("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, HANGIADRES) VALUES ('120.01.001', 'Güney Yapı', 1)");
        // The firm's own cash box, under the code the walks name.
        exec("UPDATE KASA SET KASAKODU = 'K1', KASAADI = 'Merkez Kasa' WHERE KASAKODU = '0001'");
        // The line-kind popup takes the kind `turSatiri` rows down and leaves
        // any later one; the leave question is answered as `ayrilma` says.
        cevap = [this](QWidget* w, int deneme) {
            // The question is answered by its letter however often it is
            // still up: on a busy machine the first press can come before
            // the window is active, and Enter would take its default.
            if (qobject_cast<TF_Sorgu1*>(w)) {
                QApplication::setActiveWindow(w);
                QTest::keyClick(w, ayrilma ? Qt::Key_E : Qt::Key_H, Qt::AltModifier);
                return true;
            }
            if (deneme > 1)
                return false;
            if (!adOf(w).contains(QLatin1String("Hareket_Tipleri")))
                return false;
            QWidget* liste = QApplication::focusWidget();
            if (++turSorusu > 1) {
                QTest::keyClick(liste, Qt::Key_Escape);
                return true;
            }
            for (int i = 0; i < turSatiri; ++i)
                QTest::keyClick(liste, Qt::Key_Down);
            QTest::keyClick(liste, Qt::Key_Return);
            return true;
        };
    }

    // Alt+1, then down to the collection slip.
    CariFisFormu* tahsilatFisiAc()
    {
        QTest::keyClick(F_Main, Qt::Key_1, Qt::AltModifier);
        QApplication::processEvents();
        menudenSec(QStringLiteral("Cari İşlemler (Tahsilat/Tediye)"));
        tus(Qt::Key_Right);
        menudenSec(QStringLiteral("Tahsilat Fişi (Nakit Tahsilat/Çek-Senet Giriş/Alacak Dekontu/Virman Alacak)"));
        tus(Qt::Key_Return);
        QMdiSubWindow* sub = F_Main->findChild<QMdiArea*>()->activeSubWindow();
        return sub ? dynamic_cast<CariFisFormu*>(sub->widget()) : nullptr;
    }

    // The account through its picker, Enter through the header, a line of
    // the popup's kind and `tutar` into the cash account `kasa`, Enter past
    // its last column.
    void satirGir(CariFisFormu* form, const QString& kasa, const QString& tutar)
    {
        ASSERT_EQ(QApplication::focusWidget(), form->cariKodu()) << "a new slip starts at the account";
        m_aranan = QStringLiteral("120.01.001");
        tus(Qt::Key_Return);
        ASSERT_EQ(form->document().header().text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.001"));
        Dataset& satirlar = form->document().lines();
        for (int i = 0; i < 12 && !satirlar.isEditing(); ++i)
            tus(Qt::Key_Return);
        ASSERT_EQ(form->document().header().state(), Dataset::State::Browse) << "the header was not saved";
        ASSERT_TRUE(satirlar.isEditing()) << "the grid took no line";
        const int tutarSutunu = form->linesModel()->columnOf(QStringLiteral("TUTARI"));
        m_aranan = kasa;
        for (int i = 0; i < 10 && form->grid()->currentIndex().column() != tutarSutunu; ++i)
            tus(Qt::Key_Return);
        ASSERT_EQ(form->grid()->currentIndex().column(), tutarSutunu);
        yaz(tutar);
        for (int i = 0; i < 8 && satirlar.state() == Dataset::State::Insert
                        && satirlar.text(QStringLiteral("KASAKODU")) == kasa;
             ++i)
            tus(Qt::Key_Return);
        ASSERT_EQ(satirlar.state(), Dataset::State::Browse) << "the line was not saved";
    }

    int soruSayisi() const { return static_cast<int>(m_siniflar.count(QStringLiteral("darvo::TF_Sorgu1"))); }

    bool ayrilma = true; // the leave question's answer
    int turSatiri = 0;   // the kind taken: rows down the popup (0 cash, 1 cheque)
    int turSorusu = 0;   // line-kind popups seen
};

} // namespace

TEST_F(MoneySlipKeysTest, ACollectionSlipWithoutASeriesTakesItsLinesAndCtrlInsStartsTheNext)
{
    // A fresh firm's user has no collection series of his own.
    ASSERT_EQ(one(QStringLiteral("SELECT COALESCE(MAX(CARITAHSILATFISSERINO), '') FROM USERS")), QString());
    CariFisFormu* form = tahsilatFisiAc();
    ASSERT_NE(form, nullptr) << "the slip window did not open";
    ASSERT_TRUE(form->seri()->text().isEmpty());
    satirGir(form, QStringLiteral("K1"), QStringLiteral("250"));
    if (HasFatalFailure())
        return;
    EXPECT_EQ(one(QStringLiteral("SELECT COALESCE(B.BORNOSOL, ''), CAST(B.BORNOSAG AS INTEGER), B.CARIKOD, "
                                 "H.ISLEMKODU, H.KASAKODU, CAST(H.TUTARI AS NUMERIC(18,2)) "
                                 "FROM CARI_BORDRO B JOIN CARI_BORDRO_HAREKET H ON H.LINEINDEX = B.INDEXNO")),
              QStringLiteral("|1|120.01.001|0|K1|250.00"));

    // In the saved lines Ctrl+Ins starts another, which asks its kind.
    const int once = turSorusu;
    tus(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(turSorusu, once + 1) << "Ctrl+Ins asked no kind";
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
    for (const MessageRequest& m : messages.shown)
        ADD_FAILURE() << "a message came up: " << m.baslik.toStdString() << " / " << m.mesaj.toStdString();
}

TEST_F(MoneySlipKeysTest, EscOnASlipWithLinesAsksTheLeaveQuestionOnce)
{
    CariFisFormu* form = tahsilatFisiAc();
    ASSERT_NE(form, nullptr);
    satirGir(form, QStringLiteral("K1"), QStringLiteral("40"));
    if (HasFatalFailure())
        return;
    QMdiArea* alan = F_Main->findChild<QMdiArea*>();

    // "Hayır" keeps the slip open, asked once.
    ayrilma = false;
    tus(Qt::Key_Escape);
    bekle();
    EXPECT_EQ(soruSayisi(), 1);
    ASSERT_EQ(alan->subWindowList().size(), 1) << "Hayır closed the slip";

    // "Evet" closes it, asked once more and not again once it is gone.
    ayrilma = true;
    QApplication::setActiveWindow(F_Main);
    alan->setActiveSubWindow(alan->subWindowList().value(0));
    form->grid()->setFocus();
    tus(Qt::Key_Escape);
    bekle();
    EXPECT_EQ(soruSayisi(), 2);
    EXPECT_TRUE(alan->subWindowList().isEmpty()) << "Evet left the slip open";
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_BORDRO_HAREKET")), QStringLiteral("1"));
}

TEST_F(MoneySlipKeysTest, LeavingTheProgramAsksItsOwnQuestionAndNotTheSlipsAgain)
{
    CariFisFormu* form = tahsilatFisiAc();
    ASSERT_NE(form, nullptr);
    satirGir(form, QStringLiteral("K1"), QStringLiteral("75"));
    if (HasFatalFailure())
        return;
    // The program's exit question is answered Evet; the exit backup is
    // spared (a manual one was taken), the forms close and the firm goes.
    Shutdown* kapanis = installShutdown(F_Main, F_Data, folder.settings());
    kapanis->ElleYedekAlindi = true;
    const auto onceki = cevap;
    int cikisSorusu = 0;
    cevap = [&](QWidget* w, int deneme) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box && deneme == 1) {
            ++cikisSorusu;
            box->button(QMessageBox::Yes)->click();
            return true;
        }
        return onceki(w, deneme);
    };
    QTimer::singleShot(0, F_Main, [] { F_Main->close(); });
    for (int i = 0; i < 20 && F_Main->isVisible(); ++i)
        QTest::qWait(100);
    EXPECT_FALSE(F_Main->isVisible());
    EXPECT_EQ(cikisSorusu, 1);
    EXPECT_EQ(soruSayisi(), 0) << "a slip asked again after the program's own question";
    EXPECT_TRUE(F_Main->findChild<QMdiArea*>()->subWindowList().isEmpty());
}

TEST_F(MoneySlipKeysTest, ACodeTypedBeforeEnterStaysWhenThePickerIsLeftEmpty)
{
    CariFisFormu* form = tahsilatFisiAc();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), form->cariKodu());
    // A code that names no account: Enter opens the picker, which is left
    // with Esc; the code typed stays.
    yaz(QStringLiteral("120.01.9"));
    tus(Qt::Key_Return);
    EXPECT_EQ(m_modallar, QStringList{QStringLiteral("Cari Arama")});
    EXPECT_EQ(form->document().header().text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.9"));
    // The account's own code: Enter takes it with no picker and goes on.
    form->cariKodu()->setFocus();
    form->cariKodu()->selectAll();
    yaz(QStringLiteral("120.01.001"));
    tus(Qt::Key_Return);
    EXPECT_EQ(m_modallar, QStringList{QStringLiteral("Cari Arama")});
    EXPECT_EQ(form->document().header().text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.001"));
    EXPECT_EQ(form->hesapAdiKutusu()->currentText(), QStringLiteral("Güney Yapı"));
    EXPECT_NE(QApplication::focusWidget(), form->cariKodu());
}

// Two empty boxes that may not stay empty: leaving the first by Enter puts
// the cursor back in it once, and no box takes it back from another while
// nobody types; what is typed then lands whole in that box.
TEST_F(MoneySlipKeysTest, TheChequeEntryDialogsCursorSettlesInTheFirstEmptyBox)
{
    turSatiri = 1;
    const auto onceki = cevap;
    int odakDegisimi = -1;
    QString banka;
    cevap = [&](QWidget* w, int deneme) {
        auto* d = qobject_cast<EvrakGirisFormu*>(w);
        if (!d || deneme > 1)
            return onceki(w, deneme);
        d->Banka->setFocus();
        QTest::keyClick(d->Banka, Qt::Key_Return);
        QApplication::processEvents();
        struct Sayac : QObject {
            int n = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::FocusIn)
                    ++n;
                return false;
            }
        } sayac;
        qApp->installEventFilter(&sayac);
        for (int i = 0; i < 20; ++i) {
            QApplication::processEvents();
            QTest::qWait(5);
        }
        qApp->removeEventFilter(&sayac);
        odakDegisimi = sayac.n;
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Garanti"));
        banka = d->Banka->text();
        for (auto [alan, metin] : {std::pair{d->Sube, "Merkez"}, std::pair{d->HesapNo, "4411"}, std::pair{d->CekNo, "C-78"}}) {
            alan->setFocus();
            QTest::keyClicks(alan, QString::fromUtf8(metin));
        }
        QTest::keyClick(d, Qt::Key_K, Qt::AltModifier);
        return true;
    };
    CariFisFormu* form = tahsilatFisiAc();
    ASSERT_NE(form, nullptr);
    satirGir(form, QStringLiteral("0003"), QStringLiteral("500"));
    EXPECT_EQ(odakDegisimi, 0) << "the cursor kept moving with nobody typing";
    EXPECT_EQ(banka, QStringLiteral("Garanti"));
}

TEST_F(MoneySlipKeysTest, AChequeLineTakesTheChequeItsEntryDialogSavesByKeys)
{
    turSatiri = 1;
    // The dialog's four fields that may not stay empty, typed in turn;
    // Alt+K is its "&Kaydet".
    const auto onceki = cevap;
    cevap = [&](QWidget* w, int deneme) {
        auto* d = qobject_cast<EvrakGirisFormu*>(w);
        if (!d || deneme > 1)
            return onceki(w, deneme);
        for (auto [alan, metin] : {std::pair{d->Banka, "Ziraat"}, std::pair{d->Sube, "Merkez"},
                                   std::pair{d->HesapNo, "4411"}, std::pair{d->CekNo, "C-77"}}) {
            alan->setFocus();
            QTest::keyClicks(alan, QString::fromUtf8(metin));
        }
        QTest::keyClick(d, Qt::Key_K, Qt::AltModifier);
        return true;
    };
    CariFisFormu* form = tahsilatFisiAc();
    ASSERT_NE(form, nullptr);
    satirGir(form, QStringLiteral("0003"), QStringLiteral("500"));
    if (HasFatalFailure())
        return;
    EXPECT_EQ(m_siniflar.count(QStringLiteral("darvo::EvrakGirisFormu")), 1);
    EXPECT_EQ(one(QStringLiteral("SELECT H.ISLEMKODU, C.CEKBANKA, C.CEKSUBE, C.CEKHESAPNO, C.CEKNO, C.ALINANKISI, "
                                 "CAST(C.TUTAR AS NUMERIC(18,2)), C.KASA "
                                 "FROM CARI_BORDRO_HAREKET H JOIN CEKLER_ALINAN C ON C.PORTFOYNO = H.PORTFOYNO")),
              QStringLiteral("1|Ziraat|Merkez|4411|C-77|120.01.001|500.00|0003"));
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
}
