// The purchase invoice as the menu opens it in the whole program: the
// cursor starts at the supplier, and the supplier's own number typed after
// it finds that supplier's invoice already entered.

#include "app/TF_Main.h"
#include "invoices/forms/TF_Fatura_Alis.h"

#include "support/KeyboardProgram.h"
#include "support/Shots.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace darvo;

namespace {

class PurchaseInvoiceKeyboardTest : public test::KeyboardProgram {
protected:
    void SetUp() override
    {
        KeyboardProgram::SetUp();
        if (HasFatalFailure())
            return;
        exec("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, HANGIADRES) VALUES ('320.01.001', 'Kuzey Toptan', 1)");
        exec("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, HANGIADRES) VALUES ('320.01.002', 'Güney Toptan', 1)");
        // The number 5521 of series TD, given by both suppliers.
        exec("INSERT INTO FATURA (TIP, CARIKOD, TARIH, FATNOSOL, FATNOSAG) "
             "VALUES (1, '320.01.002', CURRENT_DATE, 'TD', 5521)");
        exec("INSERT INTO FATURA (TIP, CARIKOD, TARIH, FATNOSOL, FATNOSAG) "
             "VALUES (1, '320.01.001', CURRENT_DATE, 'TD', 5521)");
    }
    static TF_Fatura_Alis* faturaFormu()
    {
        QMdiSubWindow* sub = F_Main->mdiArea()->activeSubWindow();
        return sub ? dynamic_cast<TF_Fatura_Alis*>(sub->widget()) : nullptr;
    }
    // The first supplier's invoice TD5521 stands in place of the new one,
    // and the user was told why.
    void kendiFaturasiGosterildi(const Dataset& h)
    {
        EXPECT_EQ(h.state(), Dataset::State::Browse);
        EXPECT_EQ(h.text(QStringLiteral("CARIKOD")), QStringLiteral("320.01.001"));
        EXPECT_EQ(h.text(QStringLiteral("FATNOSAG")), QStringLiteral("5521"));
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown.last().mesaj, QStringLiteral("Fatura Daha Önceden Girilmiş"));
    }
    // Alt+5, down to "Alış Fatura", Enter.
    static void alisFaturasiAc()
    {
        tus(Qt::Key_5, Qt::AltModifier);
        menudenSec(QStringLiteral("Alış Fatura"));
        tus(Qt::Key_Return);
    }
};

} // namespace

TEST_F(PurchaseInvoiceKeyboardTest, TheSupplierComesFirstAndItsOwnNumbersAreCheckedForIt)
{
    alisFaturasiAc();
    TF_Fatura_Alis* form = faturaFormu();
    ASSERT_NE(form, nullptr) << "the invoice window did not open";
    Dataset& h = form->document().header();
    ASSERT_EQ(h.state(), Dataset::State::Insert) << "the menu starts a new invoice";
    bekle();
    ASSERT_EQ(QApplication::focusWidget(), form->cariKodu()) << "a new invoice starts at the supplier";

    // Enter picks the supplier; the cursor goes on to the series.
    m_aranan = QStringLiteral("320.01.001");
    tus(Qt::Key_Return);
    ASSERT_EQ(h.text(QStringLiteral("CARIKOD")), QStringLiteral("320.01.001"));
    bekle();
    ASSERT_EQ(QApplication::focusWidget(), form->seri());
    yaz(QStringLiteral("TD"));
    tus(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form->numara());
    // The number this supplier's invoice holds (another supplier's
    // invoice holds it too): that invoice is shown.
    yaz(QStringLiteral("5521"));
    tus(Qt::Key_Tab);
    kendiFaturasiGosterildi(h);
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
}

// The supplier's number is typed series first: an empty series or number
// keeps the cursor, and the user hears why each time.
TEST_F(PurchaseInvoiceKeyboardTest, AnEmptySeriesOrNumberKeepsTheCursorAndSaysWhy)
{
    alisFaturasiAc();
    TF_Fatura_Alis* form = faturaFormu();
    ASSERT_NE(form, nullptr) << "the invoice window did not open";
    bekle();
    m_aranan = QStringLiteral("320.01.001");
    tus(Qt::Key_Return);
    bekle();
    ASSERT_EQ(QApplication::focusWidget(), form->seri());
    tus(Qt::Key_Tab);
    bekle();
    EXPECT_EQ(QApplication::focusWidget(), form->seri()) << "the empty series let the cursor go";
    yaz(QStringLiteral("TD"));
    tus(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form->numara());
    tus(Qt::Key_A, Qt::ControlModifier);
    tus(Qt::Key_Backspace);
    tus(Qt::Key_Return);
    bekle();
    EXPECT_EQ(QApplication::focusWidget(), form->numara()) << "the empty number let the cursor go";
    QStringList said;
    for (const MessageRequest& m : messages.shown)
        said << m.baslik + QLatin1Char('|') + m.mesaj;
    EXPECT_EQ(said, QStringList(2, QStringLiteral("Uyarı|Fatura Nosu Boş Geçilemez")));
}

// The number typed first (the boxes reached by a click), the supplier
// after it: choosing the supplier checks the number for that supplier.
TEST_F(PurchaseInvoiceKeyboardTest, ANumberTypedBeforeTheSupplierIsCheckedWhenTheSupplierIsChosen)
{
    alisFaturasiAc();
    TF_Fatura_Alis* form = faturaFormu();
    ASSERT_NE(form, nullptr) << "the invoice window did not open";
    Dataset& h = form->document().header();
    bekle();
    form->seri()->setFocus(Qt::MouseFocusReason);
    yaz(QStringLiteral("TD"));
    tus(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form->numara());
    yaz(QStringLiteral("5521"));
    tus(Qt::Key_Tab);
    ASSERT_EQ(h.state(), Dataset::State::Insert) << "without a supplier no invoice holds the number";
    form->cariKodu()->setFocus(Qt::MouseFocusReason);
    m_aranan = QStringLiteral("320.01.001");
    tus(Qt::Key_Return);
    bekle();
    kendiFaturasiGosterildi(h);
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
}

// The window at the laptop's size shows its commands as buttons besides
// their keys; F4 on an invoice without a supplier gets the save's own
// question, not a refusal of its own.
TEST_F(PurchaseInvoiceKeyboardTest, TheCommandsStandAsButtonsAndF4SavesFirst)
{
    alisFaturasiAc();
    TF_Fatura_Alis* form = faturaFormu();
    ASSERT_NE(form, nullptr) << "the invoice window did not open";
    bekle();
    test::saveShot(F_Main, QStringLiteral("app_alis_faturasi.png"));
    const QRect pencere = form->rect();
    for (const char* ad : {"Ödeme Kaydı Oluştur (F4)", "Stok Fiş Aktar (F7)", "İrsaliye Aktar (F8)",
                           "Sipariş Aktar (Ctrl+F8)"}) {
        const QString baslik = QString::fromUtf8(ad);
        QPushButton* dugme = nullptr;
        for (QPushButton* b : form->findChildren<QPushButton*>())
            if (b->text() == baslik)
                dugme = b;
        ASSERT_NE(dugme, nullptr) << ad;
        EXPECT_TRUE(dugme->isVisible()) << ad;
        EXPECT_TRUE(pencere.contains(QRect(dugme->mapTo(form, QPoint(0, 0)), dugme->size()))) << ad;
    }
    tus(Qt::Key_F4);
    bekle();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.last().mesaj, QStringLiteral("CariKodu Boş Geçilemez"));
    EXPECT_EQ(QApplication::focusWidget(), form->cariKodu());
    EXPECT_EQ(form->document().header().state(), Dataset::State::Insert);
}
