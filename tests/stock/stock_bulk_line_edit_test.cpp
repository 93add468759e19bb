// The bulk-entry edit dialog: it shows the line's values, hands back what
// was typed exactly, and the second choice stops the asking.

#include "stock/forms/TF_StokFiyatMiktarDuzenle.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace darvo::test {
namespace {

TEST(StockBulkLineEdit, ShowsTheLineAndHandsBackWhatWasTyped)
{
    stock::SatirDuzenleme in;
    in.stokKodu = QStringLiteral("S1");
    in.stokAdi = QStringLiteral("Şişe");
    in.miktar = Decimal(2);
    in.birimFiyat = Decimal::fromVariant(QStringLiteral("12.3456"));
    in.iskonto1 = Decimal(5);
    // The dialog is never run as a modal window: the test sets its fields directly and reads the
    // result with sonuc().
    stock::TF_StokFiyatMiktarDuzenle d(in);
    EXPECT_EQ(d.CurrEd_Miktari->text(), QStringLiteral("2.00"));
    // Four decimals must show in full, although the whole quantity above is padded to two.
    EXPECT_EQ(d.CurrEd_BirimFiyati->text(), QStringLiteral("12.3456"));
    EXPECT_TRUE(d.SormayaDevam->isChecked());

    d.CurrEd_Miktari->setText(QStringLiteral("3.125"));
    // The comma groups thousands and is dropped on reading. The sixth decimal must survive, so the
    // typed text may not be rounded on its way to out.birimFiyat.
    d.CurrEd_BirimFiyati->setText(QStringLiteral("1,000.000001"));
    d.RxSp_Iskonto2->setValue(2.5);
    d.BirDahaSorma->setChecked(true);
    const stock::SatirDuzenleme out = d.sonuc();
    EXPECT_EQ(out.miktar, Decimal::fromVariant(QStringLiteral("3.125")));
    EXPECT_EQ(out.birimFiyat, Decimal::fromVariant(QStringLiteral("1000.000001")));
    EXPECT_EQ(out.iskonto1, Decimal(5));
    EXPECT_EQ(out.iskonto2, Decimal::fromVariant(QStringLiteral("2.5")));
    EXPECT_FALSE(out.sormayaDevam);
    // The code is no input of the dialog, yet it has to come back with the line.
    EXPECT_EQ(out.stokKodu, QStringLiteral("S1"));
}

} // namespace
} // namespace darvo::test
