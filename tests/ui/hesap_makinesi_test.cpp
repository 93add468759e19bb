// The calculator: its arithmetic key by key, exact in Decimal, and the
// dialog's contract (preset in, value out, the preset kept on cancel).

#include "ui/HesapMakinesi.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace darvo;

namespace {

// Types `keys` into a calculator started at `start` and returns the display.
QString tuslar(const char* keys, const char* start = "0")
{
    HesapMakinesiHesap h;
    h.baslat(Decimal::parse(start).value());
    for (const char* k = keys; *k; ++k) {
        switch (*k) {
        case 'C': h.temizle(); break;
        case 'E': h.girisiTemizle(); break;
        case '<': h.geriSil(); break;
        case '~': h.isaret(); break;
        default: EXPECT_TRUE(h.tus(QLatin1Char(*k))) << *k;
        }
    }
    return h.ekran();
}

TEST(HesapMakinesiHesap, KeysAsAPocketCalculator)
{
    struct Case {
        const char* keys;
        const char* start;
        const char* display;
    } cases[] = {
        {"", "12.50", "12.5"},                 // the preset shows, without trailing zeros
        {"0.1+0.2=", "0", "0.3"},              // exact, not binary fractions
        {"2+3*4=", "0", "20"},                 // a chain, left to right
        {"10/4=", "0", "2.5"},
        {"1/3=", "0", "0.3333333333"},          // ten decimals
        {"1/3*3=", "0", "0.9999999999"},
        {"*2=", "7.25", "14.5"},               // works on the preset
        {"200+10%=", "0", "220"},              // a share of the running value
        {"50%", "0", "0.5"},
        {"5+*2=", "0", "10"},                  // a second operator replaces the first
        {"12<3", "0", "13"},                   // backspace
        {"5~+2=", "0", "-3"},
        {"~", "4", "-4"},
        {"1,5*2=", "0", "3"},                  // a comma is the point too
        {"7/0=", "0", "Hata"},
        {"7/0=C5", "0", "5"},
        {"9E4=", "0", "4"},
        {"1..5", "0", "1.5"},                  // one point only
        {"007", "0", "7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tuslar(c.keys, c.start).toStdString(), c.display) << c.keys << " from " << c.start;
}

TEST(HesapMakinesiHesap, ValueIsTheEntryOrTheResult)
{
    HesapMakinesiHesap h;
    h.baslat(Decimal(3));
    EXPECT_EQ(h.deger(), Decimal(3));
    h.tus(u'+');
    h.tus(u'4');
    EXPECT_EQ(h.deger(), Decimal(4));
    h.esittir();
    EXPECT_EQ(h.deger(), Decimal(7));
    h.tus(u'/');
    h.tus(u'0');
    h.esittir();
    EXPECT_TRUE(h.hata());
    EXPECT_EQ(h.deger(), Decimal(0));
}

TEST(HesapMakinesiDialog, ConfirmedValueComesBackAndCancelKeepsThePreset)
{
    const Decimal preset = Decimal::parse("10.5").value();
    // Typed and confirmed with Enter: the sum is completed.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<HesapMakinesi*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Alış Fiyatı"));
        QTest::keyClicks(d, QStringLiteral("*2+1"));
        QTest::keyClick(d, Qt::Key_Return);
    });
    EXPECT_EQ(hesapMakinesi(QStringLiteral("Alış Fiyatı"), preset), Decimal(22));

    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<HesapMakinesi*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        QTest::keyClicks(d, QStringLiteral("99"));
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_EQ(hesapMakinesi(QStringLiteral("Satış Fiyatı"), preset), preset);
}

TEST(HesapMakinesiDialog, DesignTitle)
{
    HesapMakinesi d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Hesap Makinasi"));
    d.setDeger(Decimal::parse("1.250").value());
    EXPECT_EQ(d.deger(), Decimal::parse("1.25").value());
}

} // namespace
