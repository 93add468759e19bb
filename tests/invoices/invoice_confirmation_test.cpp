// The invoice confirmation ("Faturalaştırma"): an empty series or number
// refused with its message and the cursor on the box, the values given
// cut to their columns, and a cancel giving nothing.

#include "invoices/forms/TF_FaturalastirmaOnay.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace darvo::test {
namespace {

using invoices::FaturaOnayi;

// Series "A", number "42" and the payment date are usable as they stand, so each refusal below
// comes from the text a test types into the boxes.
FaturaOnayi oneri()
{
    FaturaOnayi o;
    o.cariKod = QStringLiteral("120.01");
    o.cariAd = QStringLiteral("Çağdaş Kırtasiye");
    o.irsaliyeNo = QStringLiteral("A17");
    o.seri = QStringLiteral("A");
    o.numara = QStringLiteral("42");
    o.odemeTarihi = QDate(2026, 4, 1);
    return o;
}

TEST(InvoiceConfirmation, RefusesAnEmptySeriesOrNumberAndGivesTheValuesCut)
{
    MessageRecorder mesajlar;
    TF_FaturalastirmaOnay d(oneri());
    d.show();
    EXPECT_EQ(d.odemeTarihi()->date(), QDate(2026, 4, 1));
    EXPECT_EQ(d.tarih()->date(), QDate::currentDate()) << "the invoice date starts at today";
    saveShot(&d, QStringLiteral("faturalastirma_onay.png"));

    struct Vaka {
        QString seri, numara, mesaj;
        // Points into the dialog under test, so the table must not outlive `d`.
        QLineEdit* odak;
    };
    // Each case breaks one box and leaves the other good, so the message shows which check spoke.
    // Two blanks count as an empty series, and "0" as no number.
    const Vaka durumlar[] = {
        {QStringLiteral("  "), QStringLiteral("42"), invoices::seriBosMesaji(), d.seri()},
        {QStringLiteral("A"), QString(), invoices::numaraBosMesaji(), d.numara()},
        {QStringLiteral("A"), QStringLiteral("0"), invoices::numaraBosMesaji(), d.numara()},
    };
    for (const Vaka& c : durumlar) {
        SCOPED_TRACE(c.mesaj.toStdString());
        // Without this the size check of 1 would also count the messages of the earlier cases.
        mesajlar.shown.clear();
        d.seri()->setText(c.seri);
        d.numara()->setText(c.numara);
        EXPECT_FALSE(d.tamam());
        ASSERT_EQ(mesajlar.shown.size(), 1);
        EXPECT_EQ(mesajlar.shown.front().mesaj, c.mesaj);
        // focusWidget() of the dialog names its own focus child, so the check does not depend on
        // the window being the active one.
        EXPECT_EQ(d.focusWidget(), c.odak);
        EXPECT_FALSE(d.sonuc());
        EXPECT_TRUE(d.isVisible());
    }

    // The boxes take no more than their columns; the note its first 39.
    d.seri()->setText(QStringLiteral("EFA"));
    // 17 digits go in and the first 13 come back: 2026000000001.
    d.numara()->setText(QStringLiteral("20260000000012345"));
    // QPlainTextEdit has no maximum length of its own, so the cut from 45 to 39 has to come from
    // the dialog's code. The letter takes two bytes in UTF-8, so a cut counted in bytes would give
    // a different text.
    d.aciklama()->setPlainText(QString(45, u'ş'));
    EXPECT_TRUE(d.tamam());
    ASSERT_TRUE(d.sonuc());
    EXPECT_EQ(d.sonuc()->seri, QStringLiteral("EFA"));
    EXPECT_EQ(d.sonuc()->numara, QStringLiteral("2026000000001"));
    EXPECT_EQ(d.sonuc()->aciklama, QString(39, u'ş'));
    EXPECT_EQ(d.sonuc()->cariKod, QStringLiteral("120.01"));
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST(InvoiceConfirmation, CancelGivesNothing)
{
    // Queued before sor(), because that call does not return until the dialog is closed; the timer
    // fires once the dialog's event loop runs.
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<TF_FaturalastirmaOnay*>(QApplication::activeModalWidget()))
            d->reject();
    });
    EXPECT_FALSE(TF_FaturalastirmaOnay::sor(oneri(), nullptr));
}

} // namespace
} // namespace darvo::test
