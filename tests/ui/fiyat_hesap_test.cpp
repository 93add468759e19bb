// The line calculator: its arithmetic exact in Decimal, the dialog's boxes
// and ticks, and TolapToBFiyat through the registered window.

#include "core/FiyatHesapSorusu.h"
#include "support/Shots.h"
#include "ui/ShellPickers.h"
#include "ui/TF_Fiyat_Hesap.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace darvo;

namespace {

Decimal D(const char* text)
{
    return Decimal::parse(text).value();
}

std::string metin(const Decimal& d)
{
    return FiyatHesabi::metin(d).toStdString();
}

using Kutu = FiyatHesabi::Kutu;
using Hesapla = FiyatHesabi::Hesapla;

// One change of one box on a calculator opened in a mode with a total, a
// quantity and a price, and the four values afterwards.
TEST(FiyatHesabi, ChangesRecomputeTheTickedValue)
{
    struct Case {
        const char* name;
        int mod;
        const char *tutar, *miktar, *fiyat;
        Kutu kutu;
        const char* yeni;
        const char *beklenenTutar, *beklenenMiktar, *beklenenFiyat;
    } cases[] = {
        // Quantity from the total: 100 / (4 x 1) = 25.
        {"quantity from total", 2, "0", "1", "4", Kutu::Tutar, "100", "100", "25", "4"},
        {"quantity from price", 2, "100", "1", "0", Kutu::BirimFiyat, "8", "100", "12.5", "8"},
        {"quantity at a rate", 2, "100", "1", "4", Kutu::Kur, "2.5", "100", "10", "4"},
        {"price from total", 3, "0", "3", "0", Kutu::Tutar, "100", "100", "3", "33.3333"},
        {"price from quantity", 3, "10", "0", "0", Kutu::Miktar, "6", "10", "6", "1.6667"},
        // Rounded once, half away from zero: 2 / 3 x 1 = 0.66666.. -> 0.6667.
        {"price rounds half away", 3, "2", "3", "0", Kutu::Kur, "1", "2", "3", "0.6667"},
        {"total from quantity", 1, "0", "0", "2.5", Kutu::Miktar, "3", "7.5", "3", "2.5"},
        {"total from price", 1, "0", "4", "0", Kutu::BirimFiyat, "0.1", "0.4", "4", "0.1"},
        // The rate counts as the total: with the total ticked it waits for
        // the quantity or the price.
        {"rate with total ticked", 1, "0", "3", "1.1", Kutu::Kur, "1.05", "3.3", "3", "1.1"},
        {"total to four decimals", 1, "0", "0.3333", "0.3333", Kutu::Kur, "1", "0.1111", "0.3333", "0.3333"},
        // What a value is made from must be above 0.
        {"no price, no quantity", 2, "0", "7", "0", Kutu::Tutar, "100", "100", "7", "0"},
        {"no total, no price", 3, "0", "0", "0", Kutu::Miktar, "5", "0", "5", "0"},
        // The ticked box itself typed: nothing else changes.
        {"ticked box typed", 2, "100", "25", "4", Kutu::Miktar, "30", "100", "30", "4"},
        // No box ticked: nothing is computed.
        {"mode 0", 0, "100", "0", "4", Kutu::Tutar, "200", "200", "0", "4"},
        {"mode 4", 4, "100", "0", "4", Kutu::BirimFiyat, "5", "100", "0", "5"},
    };
    for (const Case& c : cases) {
        FiyatHesabi h;
        h.baslat(c.mod, D(c.tutar), D(c.miktar), D(c.fiyat));
        h.degistir(c.kutu, D(c.yeni));
        EXPECT_EQ(metin(h.tutar()), c.beklenenTutar) << c.name;
        EXPECT_EQ(metin(h.miktar()), c.beklenenMiktar) << c.name;
        EXPECT_EQ(metin(h.birimFiyat()), c.beklenenFiyat) << c.name;
    }
}

TEST(FiyatHesabi, RateZeroComputesNothing)
{
    FiyatHesabi h;
    h.baslat(2, Decimal(0), Decimal(1), Decimal(4));
    EXPECT_FALSE(h.degistir(Kutu::Kur, Decimal(0)));
    EXPECT_FALSE(h.degistir(Kutu::Tutar, Decimal(100)));
    EXPECT_EQ(h.miktar(), Decimal(1));
    // Back at a rate, the total counts again.
    EXPECT_EQ(h.degistir(Kutu::Kur, Decimal(1)), Kutu::Miktar);
    EXPECT_EQ(h.miktar(), Decimal(25));
}

TEST(FiyatHesabi, TotalAtARate)
{
    FiyatHesabi h;
    h.baslat(1, Decimal(0), Decimal(0), D("1.1"));
    EXPECT_FALSE(h.degistir(Kutu::Kur, D("1.05")));
    EXPECT_EQ(h.degistir(Kutu::Miktar, Decimal(3)), Kutu::Tutar);
    EXPECT_EQ(metin(h.tutar()), "3.465");
}

TEST(FiyatHesabi, OpeningInModeOneShowsTheTotalAtOnce)
{
    FiyatHesabi h;
    h.baslat(1, Decimal(0), D("2.5"), D("3.3"));
    EXPECT_EQ(h.isaretli(), Hesapla::Tutar);
    EXPECT_EQ(h.kur(), Decimal(1));
    EXPECT_EQ(metin(h.tutar()), "8.25");
    // Opening in mode 2 with total 0 keeps the line's quantity.
    h.baslat(2, Decimal(0), D("7"), D("3"));
    EXPECT_EQ(h.miktar(), Decimal(7));
}

TEST(FiyatHesabi, TextHasAtMostFourDecimals)
{
    EXPECT_EQ(metin(D("12.50000")), "12.5");
    EXPECT_EQ(metin(D("0.33335")), "0.3334");
    EXPECT_EQ(metin(D("-0.33335")), "-0.3334");
    EXPECT_EQ(metin(D("-0.00001")), "0");
    EXPECT_EQ(metin(D("25.0000")), "25");
}

// ---- the dialog ----

TEST(TF_Fiyat_Hesap, DesignBorderlessWithItsCaptions)
{
    TF_Fiyat_Hesap d;
    EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(d.BtnTamam->text(), QStringLiteral("Tamam   [F2]"));
    EXPECT_EQ(d.BtnIptal->text(), QStringLiteral("İptal   [ESC]"));
    EXPECT_EQ(d.ParaKur->text(), QStringLiteral("1"));
    EXPECT_LE(d.width(), 1366);
    EXPECT_LE(d.height(), 768);
}

TEST(TF_Fiyat_Hesap, TypingATotalComputesTheQuantity)
{
    TF_Fiyat_Hesap d;
    d.baslat(2, {Decimal(0), Decimal(1), Decimal(4)});
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_TRUE(d.CheckBox2->isChecked());
    d.Tutar->setFocus();
    d.Tutar->selectAll();
    QTest::keyClicks(d.Tutar, QStringLiteral("100"));
    EXPECT_EQ(d.Miktar->text(), QStringLiteral("25"));
    // A comma is the point.
    d.ParaKur->setFocus();
    d.ParaKur->selectAll();
    QTest::keyClicks(d.ParaKur, QStringLiteral("2,5"));
    EXPECT_EQ(d.ParaKur->text(), QStringLiteral("2.5"));
    EXPECT_EQ(d.Miktar->text(), QStringLiteral("10"));
    // Rate 0: the quantity stays as it was.
    d.ParaKur->selectAll();
    QTest::keyClicks(d.ParaKur, QStringLiteral("0"));
    d.Tutar->setFocus();
    d.Tutar->selectAll();
    QTest::keyClicks(d.Tutar, QStringLiteral("300"));
    EXPECT_EQ(d.Miktar->text(), QStringLiteral("10"));
    test::saveShot(&d, QStringLiteral("fiyat_hesap.png"));
}

TEST(TF_Fiyat_Hesap, TickingOneBoxUnticksTheOthers)
{
    TF_Fiyat_Hesap d;
    d.baslat(2, {Decimal(0), Decimal(3), Decimal(4)});
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QCheckBox* boxes[] = {d.CheckBox1, d.CheckBox2, d.CheckBox3};
    const Hesapla kinds[] = {Hesapla::Tutar, Hesapla::Miktar, Hesapla::BirimFiyat};
    // Each box in turn, including the one already ticked: always exactly it.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i : {0, 2, 2, 1, 0}) {
            QTest::mouseClick(boxes[i], Qt::LeftButton);
            for (int j = 0; j < 3; ++j)
                EXPECT_EQ(boxes[j]->isChecked(), i == j) << "clicked " << i << ", box " << j;
            EXPECT_EQ(d.hesap().isaretli(), kinds[i]);
        }
    }
    // With the total ticked, the quantity's change computes it.
    QTest::mouseClick(d.CheckBox1, Qt::LeftButton);
    d.Miktar->setFocus();
    d.Miktar->selectAll();
    QTest::keyClicks(d.Miktar, QStringLiteral("5"));
    EXPECT_EQ(d.Tutar->text(), QStringLiteral("20"));
}

// TolapToBFiyat opens the registered window; F2 hands back the boxes, Esc
// nothing.
TEST(TF_Fiyat_Hesap, TolapToBFiyatThroughTheRegisteredWindow)
{
    registerShellPickers();
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TF_Fiyat_Hesap*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->CheckBox3->isChecked());
        EXPECT_EQ(d->Miktar->text(), QStringLiteral("8"));
        d->Tutar->setFocus();
        d->Tutar->selectAll();
        QTest::keyClicks(d->Tutar, QStringLiteral("100"));
        QTest::keyClick(d->Tutar, Qt::Key_F2);
    });
    const auto ok = TolapToBFiyat(3, Decimal(0), Decimal(8), Decimal(2));
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(*ok, (FiyatHesapDegerleri{Decimal(100), Decimal(8), D("12.5")}));

    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TF_Fiyat_Hesap*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        QTest::keyClicks(d->Tutar, QStringLiteral("5"));
        QTest::keyClick(d->Tutar, Qt::Key_Escape);
    });
    EXPECT_FALSE(TolapToBFiyat(2, Decimal(0), Decimal(8), Decimal(2)).has_value());
}

} // namespace
