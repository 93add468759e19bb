// The diagnostic dump of an incoming e-invoice, and the purchase invoice's
// hidden command that writes it into its memo.

#include "core/Hooks.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "edocs/EFaturaGonderimi.h"
#include "edocs/XmlAdAlanlari.h"
#include "invoices/AlisFaturasi.h"
#include "invoices/forms/TF_Fatura_Alis.h"
#include "GonderimTest.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace darvo::test {
namespace {

// A small incoming invoice; its namespaces are the writer's own.
QByteArray gelenFatura()
{
    // The three placeholders take the default, cac and cbc namespaces in that order. The text has
    // two cbc:ID elements, the invoice number and the VKN_TCKN inside cac:Signature, so a dump
    // that took the wrong one would show it in its "Fatura No" line.
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<Invoice xmlns="%1" xmlns:cac="%2" xmlns:cbc="%3">
  <cbc:ID>GIB2026000000042</cbc:ID>
  <cac:Signature attrName="imza">
    <cbc:ID>VKN_TCKN</cbc:ID>
    <cac:SignatoryParty><cac:PartyName><cbc:Name>Tedarikçi A.Ş.</cbc:Name></cac:PartyName></cac:SignatoryParty>
  </cac:Signature>
  <cac:TaxTotal><cbc:TaxAmount currencyID="TRY">36.00</cbc:TaxAmount></cac:TaxTotal>
</Invoice>
)")
        .arg(edocs::ad_alani::UblFatura, edocs::ad_alani::UblCac, edocs::ad_alani::UblCbc)
        .toUtf8();
}

// ASSERT_TRUE can only return from a void function, and it ends this helper alone: the calling
// test runs on after a failed open. The QFile closes as it goes out of scope, so the text is on
// disk when the caller reads it.
void yaz(const QString& yol, const QByteArray& metin)
{
    // Opening a file for writing does not create its folders, and the tests start from an empty
    // temporary root.
    QDir().mkpath(QFileInfo(yol).path());
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(metin);
}

TEST(GelenUblDokumu, DescribesTheNewestIncomingInvoice)
{
    QTemporaryDir kok;
    QStringList satirlar;
    QString mesaj;
    // The root has no EFatura/GELEN folder yet, so this covers the answer for nothing received:
    // false, with a message.
    EXPECT_FALSE(edocs::GelenUblDokumu(kok.path(), satirlar, mesaj));
    EXPECT_TRUE(mesaj.contains(QStringLiteral("gelen fatura yok"))) << mesaj.toStdString();

    const QString yol = kok.filePath(QStringLiteral("EFatura/GELEN/GIB2026000000042.xml"));
    yaz(yol, gelenFatura());
    ASSERT_TRUE(edocs::GelenUblDokumu(kok.path(), satirlar, mesaj)) << mesaj.toStdString();
    EXPECT_EQ(satirlar.value(0), yol);
    // contains on a QStringList compares whole entries, not parts of them. The last expected entry
    // therefore carries its own leading line break.
    for (const char* beklenen : {"Text :Tedarikçi A.Ş.", "NodeName :cbc:Name", "LocalName :Name",
                                 "Fatura No :GIB2026000000042", "CustomerNode :36.00",
                                 "LNodeElement 1:GIB2026000000042", "LNodeElement 2:GIB2026000000042",
                                 "Getting attribute...", "Attribute value: imza", "Traversing child nodes...",
                                 "\r\nNode name: cac:SignatoryParty"})
        EXPECT_TRUE(satirlar.contains(QString::fromUtf8(beklenen))) << beklenen << "\n"
                                                                    << satirlar.join(QLatin1Char('|')).toStdString();

    // Neither element is closed, so the text is not well-formed XML. The dump is asked for this
    // path directly, which leaves the choice of the newest file out of the check.
    yaz(kok.filePath(QStringLiteral("EFatura/GELEN/bozuk.xml")), "<Invoice><cbc:ID>");
    EXPECT_FALSE(edocs::GelenUblDosyasiDokumu(kok.filePath(QStringLiteral("EFatura/GELEN/bozuk.xml")), satirlar, mesaj));
}

class IncomingCommandsTest : public GonderimTest {
protected:
    void SetUp() override
    {
        GonderimTest::SetUp();
        anaBaglantiAc();
    }
    void TearDown() override
    {
        // The provided function refers to a folder local to the test, so it is withdrawn before
        // another test could reach it.
        Hooks::provide<invoices::GelenEFaturaListele>({});
        Connection::close(Connection::mainName());
        GonderimTest::TearDown();
    }
};

TEST_F(IncomingCommandsTest, ThePurchaseInvoiceListsIntoItsHiddenMemo)
{
    QTemporaryDir kok;
    yaz(kok.filePath(QStringLiteral("EFatura/GELEN/a.xml")), gelenFatura());
    Hooks::provide<invoices::GelenEFaturaListele>([&](QStringList& satirlar, QString& mesaj) {
        return edocs::GelenUblDokumu(kok.path(), satirlar, mesaj);
    });
    {
        // The inner scope destroys the form while the folder and the main connection still exist.
        TF_Fatura_Alis form;
        auto* listele = form.findChild<QAction*>(QStringLiteral("EFaturaListele"));
        auto* memo = form.findChild<QPlainTextEdit*>(QStringLiteral("GelenEFaturaNotu"));
        ASSERT_TRUE(listele && memo);
        ASSERT_TRUE(form.findChild<QAction*>(QStringLiteral("EFaturaCek")));
        EXPECT_TRUE(listele->shortcut().isEmpty());
        listele->trigger();
        EXPECT_TRUE(memo->toPlainText().contains(QStringLiteral("Text :Tedarikçi A.Ş.")));
        // isHidden reports a widget hidden on its own account. The form is never shown, so a check
        // of isVisible would prove nothing.
        EXPECT_TRUE(memo->isHidden());
    }
}

} // namespace
} // namespace darvo::test
