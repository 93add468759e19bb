// The e-invoice panel inside the sales invoice window: approve and send
// from its button, the state and comment it shows, F9 on a sent invoice.

#include "core/Session.h"
#include "edocs/EBelgeYardimcilari.h"
#include "edocs/forms/EFaturaPaneli.h"
#include "invoices/SatisFaturasi.h"
#include "invoices/forms/TF_Fatura_Satis.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"
#include "GonderimTest.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace darvo::test {
namespace {

class EInvoicePanelTest : public GonderimTest {
protected:
    void SetUp() override
    {
        GonderimTest::SetUp();
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        Connection::open(Connection::mainName(), p);
        Session::instance().reset();
        exec(QStringLiteral("UPDATE FIRMA SET CARIYIL = 2026, PBIRIMI = 'TL'"));
        invoices::setEFaturaDurumuKaynagi([] { return invoices::EFaturaDurumu{true, QStringLiteral("Edm")}; });
        edocs::setInternetSorusu([] { return true; });
        edocs::setBelgeAcici([this](const QString& f) { m_acilan << f; });
        kurEFaturaPaneli();
    }
    void TearDown() override
    {
        setEFaturaEkiKurucu({});
        edocs::setBelgeAcici({});
        edocs::setInternetSorusu({});
        invoices::setEFaturaDurumuKaynagi({});
        Connection::close(Connection::mainName());
        GonderimTest::TearDown();
    }
    QStringList m_acilan;
};

TEST_F(EInvoicePanelTest, ApproveAndSendFromThePanelThenF9ShowsThePdf)
{
    MessageRecorder mesajlar;
    const qint64 f = fatura(2);
    // The PDF the integrator's portal gave earlier is kept under the data folder.
    QDir(m_veri.path()).mkpath(QStringLiteral("EFatura/GIDEN"));
    TF_Fatura_Satis form;
    form.resize(1366, 768);
    form.show();
    form.activate(OpenRequest{.key = QString::number(f)});
    QApplication::processEvents();
    auto* panel = form.findChild<EFaturaPaneli*>(QStringLiteral("eFaturaPaneli"));
    ASSERT_NE(panel, nullptr) << "no e-invoice panel in the header";
    // The panel works on the program's data folder; this test's is its own.
    panel->kurallar().setKokKlasor(m_veri.path());
    panel->kurallar().dosyaAcici = [this](const QString& d) { m_acilan << d; };
    auto* durum = form.findChild<QLineEdit*>(QStringLiteral("durumu"));
    ASSERT_NE(durum, nullptr);
    EXPECT_TRUE(durum->text().isEmpty());

    QFile pdf(QDir(m_veri.path()).filePath(QStringLiteral("EFatura/GIDEN/EFA2026000000001.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4");
    pdf.close();
    form.findChild<QPushButton*>(QStringLiteral("taslagiOnaylaGonder"))->click();
    QApplication::processEvents();
    EXPECT_EQ(istekSayisi(QStringLiteral("SendInvoiceRequest")), 1);
    EXPECT_EQ(durum->text(), edocs::efaturaDurum::Gonderildi);
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("durumYorumu"))->text(), QStringLiteral("SUCCEED"));
    EXPECT_EQ(m_acilan.size(), 1) << "approve and send shows the invoice";
    saveShot(&form, QStringLiteral("edocs-invoice-einvoice-panel.png"));

    // F9 on the sent invoice shows it again without sending.
    QWidget* odak = QApplication::focusWidget();
    QTest::keyClick(odak ? odak : static_cast<QWidget*>(&form), Qt::Key_F9);
    QApplication::processEvents();
    EXPECT_EQ(istekSayisi(QStringLiteral("SendInvoiceRequest")), 1);
    EXPECT_EQ(m_acilan.size(), 2);
    EXPECT_TRUE(mesajlar.errors.isEmpty()) << mesajlar.errors.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace darvo::test
