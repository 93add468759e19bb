// Showing an e-document through its stylesheet: the embedded one first,
// else the user's; a stylesheet that would write a file or read from the
// network is refused; the view renders without script and keeps a PDF; for
// the root user it is refused rather than run without its sandbox.

#include "support/Shots.h"

#include "edocs/XsltDonusumu.h"
#include "edocs/forms/EBelgeGorunumu.h"
#include "modules/HtmlViewModule.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace darvo::test {
namespace {

using namespace edocs;

const QByteArray kStil = R"(<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:cbc="urn:x-test:cbc">
  <xsl:output method="html" encoding="UTF-8"/>
  <xsl:template match="/">
    <html><body><h1>Fatura <xsl:value-of select="//cbc:ID"/></h1>
    <p>Tutar: <xsl:value-of select="//cbc:PayableAmount"/></p></body></html>
  </xsl:template>
</xsl:stylesheet>)";

QByteArray belge(const QByteArray& gomulu)
{
    QByteArray ek;
    if (!gomulu.isEmpty())
        ek = "<cac:AdditionalDocumentReference><cbc:ID>1</cbc:ID><cac:Attachment>"
             "<cbc:EmbeddedDocumentBinaryObject characterSetCode=\"UTF-8\" encodingCode=\"Base64\" "
             "filename=\"GIB_2026.xslt\" mimeCode=\"application/xml\">"
             + gomulu.toBase64() + "</cbc:EmbeddedDocumentBinaryObject></cac:Attachment></cac:AdditionalDocumentReference>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<Invoice xmlns:cbc=\"urn:x-test:cbc\" xmlns:cac=\"urn:x-test:cac\"><cbc:ID>EFA2026000000007</cbc:ID>"
           + ek + "<cbc:PayableAmount>1180.00</cbc:PayableAmount></Invoice>";
}

TEST(XsltView, TheEmbeddedStylesheetComesFirstThenTheUsers)
{
    const QByteArray kullanici = QByteArray(kStil).replace("<h1>Fatura ", "<h1>Kullanıcı ");
    struct Case {
        const char* name;
        QByteArray doc;
        QByteArray user;
        const char* expect;  // in the HTML; empty: a failure
    };
    const Case cases[] = {
        {"embedded", belge(kStil), kullanici, "<h1>Fatura EFA2026000000007</h1>"},
        {"the user's", belge({}), kullanici, "Kullanıcı EFA2026000000007"},
        {"neither", belge({}), {}, ""},
        {"a broken stylesheet", belge({}), "<xsl:stylesheet", ""},
    };
    for (const Case& c : cases) {
        const XsltSonucu s = belgeGorunumu(c.doc, c.user);
        if (*c.expect) {
            ASSERT_TRUE(s.tamam) << c.name << ": " << s.hata.toStdString();
            EXPECT_TRUE(QString::fromUtf8(s.html).contains(QString::fromUtf8(c.expect))) << c.name << s.html.toStdString();
            EXPECT_TRUE(s.html.contains("1180.00")) << c.name;
        } else {
            EXPECT_FALSE(s.tamam) << c.name;
            EXPECT_FALSE(s.hata.isEmpty()) << c.name;
        }
    }
    EXPECT_EQ(gomuluXslt(belge(kStil)), kStil);
    EXPECT_TRUE(gomuluXslt("not xml").isEmpty());
}

TEST(XsltView, AStylesheetMayNotWriteFilesNorReadTheNetwork)
{
    QTemporaryDir dir;
    const QString hedef = dir.filePath(QStringLiteral("yazildi.txt"));
    const QByteArray yazan = R"(<?xml version="1.0"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:exsl="http://exslt.org/common" extension-element-prefixes="exsl">
  <xsl:template match="/"><exsl:document href=")" + hedef.toUtf8() + R"(" method="text">ele geçirildi</exsl:document>
    <html><body>ok</body></html></xsl:template>
</xsl:stylesheet>)";
    const XsltSonucu s = xsltUygula(belge({}), yazan);
    EXPECT_FALSE(s.tamam);
    EXPECT_FALSE(QFile::exists(hedef));

    const QByteArray okuyan = R"X(<?xml version="1.0"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:template match="/"><html><body><xsl:copy-of select="document('http://127.0.0.1:9/x.xml')"/></body></html>
  </xsl:template>
</xsl:stylesheet>)X";
    const XsltSonucu n = xsltUygula(belge({}), okuyan);
    EXPECT_FALSE(n.tamam && n.html.contains("<x"));
}

TEST(XsltView, TheViewRendersWithoutScriptAndKeepsAPdf)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("EFA2026000000007.pdf"));
    const XsltSonucu s = belgeGorunumu(belge(kStil));
    ASSERT_TRUE(s.tamam);
    const QByteArray html = s.html + "<script>document.body.innerHTML='betik';</script>";
    EBelgeGorunumu g(html, QStringLiteral("EFA2026000000007"), pdf);
    g.show();
    QElapsedTimer t;
    t.start();
    while (!g.yuklendi() && t.elapsed() < 30000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(g.yuklendi());
    QSignalSpy yazildi(&g, &EBelgeGorunumu::pdfYazildi);
    g.pdfKaydet();
    ASSERT_TRUE(yazildi.wait(30000));
    EXPECT_TRUE(yazildi.at(0).at(1).toBool());
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess metin;
    metin.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!metin.waitForFinished(20000) || metin.exitCode() != 0)
        GTEST_SKIP() << "pdftotext is not available";
    const QString yazi = QString::fromUtf8(metin.readAllStandardOutput());
    EXPECT_TRUE(yazi.contains(QStringLiteral("Fatura EFA2026000000007"))) << yazi.toStdString();
    EXPECT_FALSE(yazi.contains(QStringLiteral("betik"))) << "script ran";
    const QString shots = qEnvironmentVariable("DARVO_SHOTS_DIR");
    if (!shots.isEmpty()) {
        QFile::copy(pdf, QDir(shots).filePath(QStringLiteral("ebelge_gorunum.pdf")));
        saveShot(&g, QStringLiteral("ebelge_gorunum.png"));
    }
}

TEST(XsltView, RootGetsNoViewUnlessTheSandboxWasSwitchedOffOnPurpose)
{
    const QString gorunum = QStringLiteral("E-belge görünümü");
    const QString red = modules::htmlViewRefusal(gorunum, true, false);
    EXPECT_TRUE(red.startsWith(gorunum + QStringLiteral(" yönetici (root) kullanıcısıyla açılamaz"))) << red.toStdString();
    EXPECT_TRUE(modules::htmlViewRefusal(gorunum, true, true).isEmpty());
    EXPECT_TRUE(modules::htmlViewRefusal(gorunum, false, false).isEmpty());

    // The window as this process opens it without the tests' switch: for
    // root the refusal in place of the view, and no PDF to keep.
    const QByteArray kayitli = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    const auto geriKoy = qScopeGuard([&kayitli] {
        if (!kayitli.isEmpty())
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", kayitli);
    });
    QTemporaryDir dir;
    EBelgeGorunumu g("<html><body>x</body></html>", QStringLiteral("EFA2026000000007"), dir.filePath(QStringLiteral("x.pdf")));
    auto* yazi = qobject_cast<QLabel*>(g.Gorunum);
    if (::geteuid() == 0) {
        ASSERT_NE(yazi, nullptr);
        EXPECT_EQ(yazi->text(), red);
        EXPECT_FALSE(g.BtnPdf->isEnabled());
    } else {
        EXPECT_EQ(yazi, nullptr) << "the view refused to a user that is not root";
    }
}

} // namespace
} // namespace darvo::test
