// The counter screens as a new user meets them: the whole program on a
// fresh firm, the screen opened from the menu by keys, barcodes typed into
// the scanner box and Enter, and what the database stored checked.

#include "app/TF_Main.h"
#include "db/Connection.h"
#include "invoices/forms/TF_Fatura_Satis_Barkot.h"
#include "invoices/ParakendeSatis.h"
#include "invoices/forms/TF_Fatura_Satis_parakende.h"

#include "support/KeyboardProgram.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace darvo::test {
namespace {

class CounterSaleKeysTest : public KeyboardProgram {
protected:
    void SetUp() override
    {
        KeyboardProgram::SetUp();
        if (HasFatalFailure())
            return;
        // A stock card as a new firm makes it: no default quantity of its own.
        exec("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('120.01.001', 'Peşin Müşteri')");
        // The sale is paid into the firm's own lira cash box, "0001".
        exec("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, DEPO, SATISFIYATI1, BARKODNO) "
             "VALUES ('S1', 'Tükenmez Kalem', 0, 4, 0, 12.5, '8691234567890')");
        ASSERT_EQ(one(QStringLiteral("SELECT CAST(COALESCE(ZORUNLUMIKTAR, 0) AS INTEGER) FROM STOK WHERE STOKKODU = 'S1'")),
                  QStringLiteral("0"));
    }

    // Alt+5, the item, Enter: the window it opened.
    template <class Form>
    Form* menudenAc(const QString& item)
    {
        etkinlestir();
        QTest::keyClick(F_Main, Qt::Key_5, Qt::AltModifier);
        QApplication::processEvents();
        menudenSec(item);
        tus(Qt::Key_Return);
        QMdiSubWindow* sub = F_Main->findChild<QMdiArea*>()->activeSubWindow();
        return sub ? dynamic_cast<Form*>(sub->widget()) : nullptr;
    }
    static void okut(const QString& barcode)
    {
        yaz(barcode);
        tus(Qt::Key_Return);
    }
};

// "Hızlı Fatura" starts a new invoice, not the last one saved; two scans of
// one barcode are two lines of one (the card names no default quantity),
// stored with their total; the cash box shows by its name.
TEST_F(CounterSaleKeysTest, TheBarcodeSaleStartsANewInvoiceAndTwoScansSellTwo)
{
    exec("INSERT INTO FATURA (TIP, FATNOSOL, FATNOSAG, CARIKOD, TARIH, ACIKKAPALI, KASAKODU) "
         "VALUES (2, 'A', 1, '120.01.001', CURRENT_DATE, 1, '0001')");
    auto* form = menudenAc<TF_Fatura_Satis_Barkot>(QStringLiteral("Hızlı Fatura"));
    ASSERT_NE(form, nullptr) << "the barcode sale did not open";
    Dataset& h = form->document().header();
    ASSERT_EQ(h.state(), Dataset::State::Insert) << "the menu starts a new invoice";
    EXPECT_EQ(h.toLongLong(QStringLiteral("FATNOSAG")), 2);
    ASSERT_EQ(QApplication::focusWidget(), form->cariKodu());

    // The customer through the account picker, then on to the scanner box;
    // entering it saves the header, whose closed invoice asks its cash box.
    m_aranan = QStringLiteral("120.01.001");
    tus(Qt::Key_Return);
    EXPECT_EQ(h.text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.001"));
    for (int i = 0; i < 8 && QApplication::focusWidget() != form->barkod(); ++i) {
        tus(Qt::Key_Return);
    }
    ASSERT_EQ(QApplication::focusWidget(), form->barkod());
    ASSERT_EQ(h.state(), Dataset::State::Browse) << "the header was saved on the way";
    const qint64 fatura = h.toLongLong(QStringLiteral("INDEXNO"));

    okut(QStringLiteral("8691234567890"));
    okut(QStringLiteral("8691234567890"));

    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*), CAST(SUM(MIKTAR) AS INTEGER) FROM FATURA_HAREKET WHERE LINEINDEX = %1")
                      .arg(fatura)),
              QStringLiteral("2|2"))
        << "the same barcode twice is two lines of one";
    EXPECT_EQ(one(QStringLiteral("SELECT KASAKODU, CAST(GENELTOPLAM AS NUMERIC(9,2)) FROM FATURA WHERE INDEXNO = %1")
                      .arg(fatura)),
              QStringLiteral("0001|30.00"))
        << "2 × 12.50 with 20 % VAT";
    EXPECT_EQ(form->genelToplam()->text(), QStringLiteral("30.00"));
    // The amount in words follows the last line at once, as stored.
    EXPECT_FALSE(h.text(QStringLiteral("YAZIILE")).isEmpty());
    EXPECT_EQ(h.text(QStringLiteral("YAZIILE")),
              one(QStringLiteral("SELECT YAZIILE FROM FATURA WHERE INDEXNO = %1").arg(fatura)));
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("kasa"))->text(), QStringLiteral("Nakit Kasa"));
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.front().mesaj.toStdString();
}

// A firm without a cash box (its own removed): the barcode sale's save asks for one,
// Esc cancels it, and the scanner box the focus comes back to does not
// ask again (it used to, at every return, so Esc never let go).
TEST_F(CounterSaleKeysTest, TheCashBoxQuestionCancelledIsNotAskedAgainAndAgain)
{
    exec("DELETE FROM KASA");
    auto* form = menudenAc<TF_Fatura_Satis_Barkot>(QStringLiteral("Hızlı Fatura"));
    ASSERT_NE(form, nullptr);
    Dataset& h = form->document().header();
    cevap = [](QWidget* modal, int) {
        if (!modal->windowTitle().startsWith(QLatin1String("Kasa Listesi")))
            return false;
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal, Qt::Key_Escape);
        return true;
    };
    m_aranan = QStringLiteral("120.01.001");
    tus(Qt::Key_Return);
    for (int i = 0; i < 8 && QApplication::focusWidget() != form->barkod(); ++i)
        tus(Qt::Key_Return);
    bekle();
    bekle();
    EXPECT_EQ(m_modallar.count(QStringLiteral("Kasa Listesi")), 1) << m_modallar.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(h.state(), Dataset::State::Insert) << "the save was given up";
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA")), QStringLiteral("0"));
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
}

// "Parakende Satış" on a new firm, its settings still empty: a scan is
// not lost in silence.
TEST_F(CounterSaleKeysTest, ARetailScanOnANewFirmIsNotLostInSilence)
{
    auto* form = menudenAc<TF_Fatura_Satis_parakende>(QStringLiteral("Parakende Satış"));
    ASSERT_NE(form, nullptr) << "the retail sale did not open";
    ASSERT_EQ(form->document().header().state(), Dataset::State::Insert) << "the menu starts a new sale";
    ASSERT_EQ(QApplication::focusWidget(), form->barkod());

    okut(QStringLiteral("8691234567890"));

    // No default customer, none chosen: the status line names the setting,
    // nothing is written, no error box.
    EXPECT_EQ(form->durum()->text().toStdString(), invoices::ParakendeSatis::musteriYokMesaji().toStdString());
    EXPECT_EQ(QApplication::focusWidget(), form->barkod());
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_FIS")), QStringLiteral("0"));
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(messages.shown.isEmpty());

    // With the default customer set, the same scan is a line of one.
    exec("UPDATE FATURA_PARAKENDE_AYARLAR SET VARSAYILAN_MUSTERI = '120.01.001'");
    form->close();
    QApplication::processEvents();
    form = menudenAc<TF_Fatura_Satis_parakende>(QStringLiteral("Parakende Satış"));
    ASSERT_NE(form, nullptr);
    okut(QStringLiteral("8691234567890"));
    EXPECT_EQ(one(QStringLiteral("SELECT F.CARIKOD, CAST(H.MIKTAR AS INTEGER), CAST(F.GENELTOPLAM AS NUMERIC(9,2)) "
                                 "FROM STOK_FIS F JOIN STOK_FIS_HAREKET H ON H.LINEINDEX = F.INDEXNO")),
              QStringLiteral("120.01.001|1|12.50"))
        << "one item at the card's price";
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
}

} // namespace
} // namespace darvo::test
