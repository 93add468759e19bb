// The counter screens as a new user meets them: the whole program on a
// fresh firm, the screen opened from the menu by keys, barcodes typed into
// the scanner box and Enter, and what the database stored checked.

#include "app/TF_Main.h"
#include "db/Connection.h"
#include "invoices/forms/TF_Fatura_Satis_Barkot.h"
#include "invoices/ParakendeSatis.h"
#include "invoices/forms/TF_Fatura_Satis_parakende.h"

#include "support/FirmFolder.h"
#include "support/KeyboardUser.h"
#include "support/MessageRecorder.h"
#include "support/ProgramSession.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace darvo::test {
namespace {

class CounterSaleKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(startProgram(folder));
        // A stock card as a new firm makes it: no default quantity of its own.
        for (const char* sql : {
                 "INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('120.01.001', 'Peşin Müşteri')",
                 "INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('0001', 'Merkez Kasa', 0, 0)",
                 "INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, DEPO, SATISFIYATI1, BARKODNO) "
                 "VALUES ('S1', 'Tükenmez Kalem', 0, 4, 0, 12.5, '8691234567890')",
             })
            ASSERT_TRUE(run(QString::fromUtf8(sql)));
        ASSERT_EQ(one(QStringLiteral("SELECT CAST(COALESCE(ZORUNLUMIKTAR, 0) AS INTEGER) FROM STOK WHERE STOKKODU = 'S1'")),
                  QStringLiteral("0"));
        F_Main->resize(1366, 768);
        F_Main->show();
        QApplication::setActiveWindow(F_Main);
        QApplication::processEvents();
    }
    void TearDown() override { stopProgram(); }

    static bool run(const QString& sql)
    {
        QSqlQuery q(Connection::main());
        const bool ok = q.exec(sql);
        EXPECT_TRUE(ok) << sql.toStdString();
        return ok;
    }
    static QString one(const QString& sql)
    {
        QSqlQuery q(Connection::main());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        if (!q.next())
            return QStringLiteral("<none>");
        QStringList out;
        for (int i = 0; i < q.record().count(); ++i)
            out << q.value(i).toString();
        return out.join(QLatin1Char('|'));
    }
    template <class Form>
    static Form* activeForm()
    {
        QMdiSubWindow* sub = F_Main->findChild<QMdiArea*>()->activeSubWindow();
        return sub ? dynamic_cast<Form*>(sub->widget()) : nullptr;
    }
    void scan(const QString& barcode)
    {
        user.type(barcode);
        user.key(Qt::Key_Return);
    }

    FirmFolder folder;
    MessageRecorder messages;
    KeyboardUser user;
};

// "Hızlı Fatura" starts a new invoice, not the last one saved; two scans of
// one barcode are two lines of one (the card names no default quantity),
// stored with their total; the cash box shows by its name.
TEST_F(CounterSaleKeysTest, TheBarcodeSaleStartsANewInvoiceAndTwoScansSellTwo)
{
    ASSERT_TRUE(run(QStringLiteral("INSERT INTO FATURA (TIP, FATNOSOL, FATNOSAG, CARIKOD, TARIH, ACIKKAPALI, KASAKODU) "
                                   "VALUES (2, 'A', 1, '120.01.001', CURRENT_DATE, 1, '0001')")));
    user.openFromMenu(Qt::Key_5, QStringLiteral("Hızlı Fatura"));
    auto* form = activeForm<TF_Fatura_Satis_Barkot>();
    ASSERT_NE(form, nullptr) << "the barcode sale did not open";
    Dataset& h = form->document().header();
    ASSERT_EQ(h.state(), Dataset::State::Insert) << "the menu starts a new invoice";
    EXPECT_EQ(h.toLongLong(QStringLiteral("FATNOSAG")), 2);
    ASSERT_EQ(QApplication::focusWidget(), form->cariKodu());

    // The customer through the account picker, then on to the scanner box;
    // entering it saves the header, whose closed invoice asks its cash box.
    user.searchText = QStringLiteral("120.01.001");
    user.key(Qt::Key_Return);
    EXPECT_EQ(h.text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.001"));
    for (int i = 0; i < 8 && QApplication::focusWidget() != form->barkod(); ++i) {
        user.searchText = QStringLiteral("0001");
        user.key(Qt::Key_Return);
    }
    ASSERT_EQ(QApplication::focusWidget(), form->barkod());
    ASSERT_EQ(h.state(), Dataset::State::Browse) << "the header was saved on the way";
    const qint64 fatura = h.toLongLong(QStringLiteral("INDEXNO"));

    scan(QStringLiteral("8691234567890"));
    scan(QStringLiteral("8691234567890"));

    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*), CAST(SUM(MIKTAR) AS INTEGER) FROM FATURA_HAREKET WHERE LINEINDEX = %1")
                      .arg(fatura)),
              QStringLiteral("2|2"))
        << "the same barcode twice is two lines of one";
    EXPECT_EQ(one(QStringLiteral("SELECT KASAKODU, CAST(GENELTOPLAM AS NUMERIC(9,2)) FROM FATURA WHERE INDEXNO = %1")
                      .arg(fatura)),
              QStringLiteral("0001|30.00"))
        << "2 × 12.50 with 20 % VAT";
    EXPECT_EQ(form->genelToplam()->text(), QStringLiteral("30.00"));
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("kasa"))->text(), QStringLiteral("Merkez Kasa"));
    EXPECT_TRUE(user.stuck.isEmpty()) << user.stuck.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.front().mesaj.toStdString();
}

// "Parakende Satış" on a new firm, its settings still empty: a scan is
// not lost in silence.
TEST_F(CounterSaleKeysTest, ARetailScanOnANewFirmIsNotLostInSilence)
{
    user.openFromMenu(Qt::Key_5, QStringLiteral("Parakende Satış"));
    auto* form = activeForm<TF_Fatura_Satis_parakende>();
    ASSERT_NE(form, nullptr) << "the retail sale did not open";
    ASSERT_EQ(form->document().header().state(), Dataset::State::Insert) << "the menu starts a new sale";
    ASSERT_EQ(QApplication::focusWidget(), form->barkod());

    scan(QStringLiteral("8691234567890"));

    // No default customer, none chosen: the status line names the setting,
    // nothing is written, no error box.
    EXPECT_EQ(form->durum()->text().toStdString(), invoices::ParakendeSatis::musteriYokMesaji().toStdString());
    EXPECT_EQ(QApplication::focusWidget(), form->barkod());
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_FIS")), QStringLiteral("0"));
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(messages.shown.isEmpty());

    // With the default customer set, the same scan is a line of one.
    ASSERT_TRUE(run(QStringLiteral("UPDATE FATURA_PARAKENDE_AYARLAR SET VARSAYILAN_MUSTERI = '120.01.001'")));
    form->close();
    QApplication::processEvents();
    user.openFromMenu(Qt::Key_5, QStringLiteral("Parakende Satış"));
    form = activeForm<TF_Fatura_Satis_parakende>();
    ASSERT_NE(form, nullptr);
    scan(QStringLiteral("8691234567890"));
    EXPECT_EQ(one(QStringLiteral("SELECT F.CARIKOD, CAST(H.MIKTAR AS INTEGER), CAST(F.GENELTOPLAM AS NUMERIC(9,2)) "
                                 "FROM STOK_FIS F JOIN STOK_FIS_HAREKET H ON H.LINEINDEX = F.INDEXNO")),
              QStringLiteral("120.01.001|1|12.50"))
        << "one item at the card's price";
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(user.stuck.isEmpty()) << user.stuck.join(QLatin1Char(',')).toStdString();
}

} // namespace
} // namespace darvo::test
