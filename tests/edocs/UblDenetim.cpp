/*
 * Validates XML in process with libxml2 and runs schematron rules through external Java processes.
 * A document passes through a cached parsed schema, and libxml2's messages collect in a string
 * whose emptiness means valid. The schematron path first finds its tools, then compiles the rules
 * in three chained Saxon runs, then applies the result to a folder and reads the reports back with
 * the XPath helper. schematronDerle must therefore succeed before schematronCalistir can use its
 * output. The schema cache is the only state shared between calls.
 */
#include "edocs/UblDenetim.h"

#include "edocs/XmlAdAlanlari.h"
#include "support/TestData.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace darvo::test {

namespace {

// Handed to libxml2 as both error and warning handler, so a warning also makes the collected text
// non-empty. The context must point to a live QString; each call appends to it, and a message
// longer than 2047 bytes is cut by vsnprintf.
void hataTopla(void* ctx, const char* msg, ...)
{
    auto* out = static_cast<QString*>(ctx);
    va_list args;
    va_start(args, msg);
    char buf[2048];
    vsnprintf(buf, sizeof buf, msg, args);
    va_end(args);
    out->append(QString::fromUtf8(buf));
}

// A null schema means the parse failed, and hata then says why.
struct Sema {
    xmlSchemaPtr schema = nullptr;
    QString hata;
};

// The schema of one main document, parsed once per run.
const Sema& ublSemasi(const char* anaBelge)
{
    static std::mutex kilit;
    static std::map<std::string, std::unique_ptr<Sema>> semalar;
    // The lock is held through the parse, so a second caller waits for the finished schema instead
    // of seeing a half-filled entry.
    std::lock_guard lock(kilit);
    std::unique_ptr<Sema>& sema = semalar[anaBelge];
    // A failed parse is kept too: later calls get the same error back without another attempt.
    if (!sema) {
        sema = std::make_unique<Sema>();
        const QString yol = QDir(refDataDir()).filePath(QStringLiteral("ubl-tr-1.2.1/xsdrt/maindoc/")
                                                        + QString::fromLatin1(anaBelge));
        xmlSchemaParserCtxtPtr ctx = xmlSchemaNewParserCtxt(QFile::encodeName(yol).constData());
        xmlSchemaSetParserErrors(ctx, hataTopla, hataTopla, &sema->hata);
        sema->schema = xmlSchemaParse(ctx);
        xmlSchemaFreeParserCtxt(ctx);
        // Guarantees a reason beside a null schema; with an empty text, semaHatalari would report
        // the document as valid.
        if (!sema->schema && sema->hata.isEmpty())
            sema->hata = QStringLiteral("schema not parsed: ") + yol;
    }
    return *sema;
}

QString semaHatalari(const char* anaBelge, const QByteArray& xml)
{
    const Sema& sema = ublSemasi(anaBelge);
    if (!sema.schema)
        return sema.hata;
    // XML_PARSE_NONET keeps the parser from fetching anything over the network.
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "document.xml", nullptr, XML_PARSE_NONET);
    if (!doc)
        return QStringLiteral("not well-formed XML");
    QString hata;
    xmlSchemaValidCtxtPtr ctx = xmlSchemaNewValidCtxt(sema.schema);
    xmlSchemaSetValidErrors(ctx, hataTopla, hataTopla, &hata);
    const int rc = xmlSchemaValidateDoc(ctx, doc);
    xmlSchemaFreeValidCtxt(ctx);
    xmlFreeDoc(doc);
    // A non-zero code without any message must not look like success, so a result of -1 becomes
    // "invalid (code -1)".
    if (rc != 0 && hata.isEmpty())
        hata = QStringLiteral("invalid (code %1)").arg(rc);
    return hata;
}

// Runs a program to its end and returns an empty string only for a normal exit with code 0.
// Otherwise the text carries the command line and its standard error. Standard output is stored in
// cikti, when given, even if the exit code is a failure.
QString calistir(const QString& program, const QStringList& args, QString* cikti = nullptr)
{
    QProcess p;
    p.start(program, args);
    // The limit is five minutes in milliseconds. waitForFinished also returns false when the
    // program could not start, so that case gives the same text.
    if (!p.waitForFinished(300000))
        return QStringLiteral("%1 did not finish").arg(program);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    if (cikti)
        *cikti = QString::fromUtf8(p.readAllStandardOutput());
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("%1 %2 failed: %3").arg(program, args.join(QLatin1Char(' ')), err);
    return {};
}

} // namespace

SchematronAraclari schematronAraclari()
{
    SchematronAraclari a;
    // The loop does not stop at a hit, so the last existing path wins: /usr/local over /usr here,
    // and saxon9he.jar over Saxon-HE.jar below.
    for (const QString& yol : {QStringLiteral("/usr/lib/python3/dist-packages/lxml/isoschematron/resources/xsl/"
                                              "iso-schematron-xslt1"),
                               QStringLiteral("/usr/local/lib/python3/dist-packages/lxml/isoschematron/resources/xsl/"
                                              "iso-schematron-xslt1")})
        if (QFileInfo::exists(yol + QStringLiteral("/iso_svrl_for_xslt1.xsl")))
            a.iskelet = yol;
    for (const QString& yol : {QStringLiteral("/usr/share/java/Saxon-HE.jar"), QStringLiteral("/usr/share/java/saxon9he.jar")})
        if (QFileInfo::exists(yol))
            a.saxon = yol;
    a.java = QStandardPaths::findExecutable(QStringLiteral("java"));
    // Each missing tool adds its name and a trailing space, so eksik stays empty only when all
    // three were found.
    if (a.iskelet.isEmpty())
        a.eksik += QStringLiteral("the ISO schematron skeleton (python3-lxml) ");
    if (a.saxon.isEmpty())
        a.eksik += QStringLiteral("Saxon-HE (libsaxonhe-java) ");
    if (a.java.isEmpty())
        a.eksik += QStringLiteral("java (default-jre-headless) ");
    return a;
}

QString xsdHatalari(const QByteArray& xml)
{
    return semaHatalari("UBL-Invoice-2.1.xsd", xml);
}

QString irsaliyeXsdHatalari(const QByteArray& xml)
{
    return semaHatalari("UBL-DespatchAdvice-2.1.xsd", xml);
}

// Malformed XML, an invalid expression and an expression that matches nothing all give the same
// empty list.
QStringList xpathMetinleri(const QByteArray& xml, const QString& ifade)
{
    QStringList sonuc;
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "invoice.xml", nullptr, XML_PARSE_NONET);
    if (!doc)
        return sonuc;
    xmlXPathContextPtr ctx = xmlXPathNewContext(doc);
    const std::pair<const char*, QByteArray> ns[] = {
        {"inv", edocs::ad_alani::UblFatura.toUtf8()},
        {"desp", edocs::ad_alani::UblIrsaliye.toUtf8()},
        {"cac", edocs::ad_alani::UblCac.toUtf8()},
        {"cbc", edocs::ad_alani::UblCbc.toUtf8()},
        {"ext", edocs::ad_alani::UblExt.toUtf8()},
    };
    // XPath matches by namespace URI, so these prefixes work whatever prefixes the document itself
    // uses.
    for (const auto& [p, u] : ns)
        xmlXPathRegisterNs(ctx, reinterpret_cast<const xmlChar*>(p), reinterpret_cast<const xmlChar*>(u.constData()));
    const QByteArray e = ifade.toUtf8();
    xmlXPathObjectPtr r = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(e.constData()), ctx);
    // The node set is null for an expression that yields a number or string, such as count(...),
    // so that gives no texts.
    if (r && r->nodesetval) {
        for (int i = 0; i < r->nodesetval->nodeNr; ++i) {
            // Returns a newly allocated string with the text of all descendants joined; it has to
            // be released with xmlFree.
            xmlChar* t = xmlNodeGetContent(r->nodesetval->nodeTab[i]);
            sonuc << QString::fromUtf8(reinterpret_cast<const char*>(t));
            xmlFree(t);
        }
    }
    xmlXPathFreeObject(r);
    xmlXPathFreeContext(ctx);
    xmlFreeDoc(doc);
    return sonuc;
}

QString schematronDerle(const QString& hedef)
{
    const SchematronAraclari a = schematronAraclari();
    if (!a.eksik.isEmpty())
        return QStringLiteral("missing: ") + a.eksik;
    const QString kaynak =
        QDir(refDataDir()).filePath(QStringLiteral("efatura-paketi/schematron/UBL-TR_Main_Schematron.xml"));
    // Both intermediate files lie beside the target under fixed names, so two compilations into
    // one folder would overwrite each other's steps.
    const QString d = QFileInfo(hedef).absolutePath();
    const QString s1 = d + QStringLiteral("/sch-include.xml");
    const QString s2 = d + QStringLiteral("/sch-expand.xml");
    const QString jar = QStringLiteral("-jar");
    if (QString e = calistir(a.java, {jar, a.saxon, QStringLiteral("-s:") + kaynak,
                                      QStringLiteral("-xsl:") + a.iskelet + QStringLiteral("/iso_dsdl_include.xsl"),
                                      QStringLiteral("-o:") + s1});
        !e.isEmpty())
        return e;
    if (QString e = calistir(a.java, {jar, a.saxon, QStringLiteral("-s:") + s1,
                                      QStringLiteral("-xsl:") + a.iskelet + QStringLiteral("/iso_abstract_expand.xsl"),
                                      QStringLiteral("-o:") + s2});
        !e.isEmpty())
        return e;
    // The rules use xs: casts; the schema declares no prefix for them.
    QFile f(s2);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read ") + s2;
    QByteArray text = f.readAll();
    f.close();
    const QByteArray marker = "<sch:ns prefix=\"cac\"";
    // The search is for exact text, and the new declaration goes in front of the first match,
    // among the other sch:ns elements.
    const qsizetype at = text.indexOf(marker);
    if (at < 0)
        return QStringLiteral("no cac namespace declaration in the expanded schematron");
    text.insert(at, "<sch:ns prefix=\"xs\" uri=\"http://www.w3.org/2001/XMLSchema\"/>");
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size())
        return QStringLiteral("cannot write ") + s2;
    // Closing flushes the buffered text to disk before the next Saxon process reads the file.
    f.close();
    return calistir(a.java, {jar, a.saxon, QStringLiteral("-s:") + s2,
                             QStringLiteral("-xsl:") + a.iskelet + QStringLiteral("/iso_svrl_for_xslt1.xsl"),
                             QStringLiteral("-o:") + hedef});
}

QMap<QString, QStringList> schematronCalistir(const QString& derlenmis, const QString& klasor, const QString& tur,
                                             QString* hata)
{
    QMap<QString, QStringList> sonuc;
    const SchematronAraclari a = schematronAraclari();
    // The reports live only until this function returns, so they are read into the map here.
    QTemporaryDir cikti;
    QStringList args = {QStringLiteral("-jar"), a.saxon, QStringLiteral("-s:") + klasor,
                        QStringLiteral("-xsl:") + derlenmis, QStringLiteral("-o:") + cikti.path()};
    if (!tur.isEmpty())
        args << QStringLiteral("type=") + tur;
    if (QString e = calistir(a.java, args); !e.isEmpty()) {
        if (hata)
            *hata = e;
        return sonuc;
    }
    const QStringList dosyalar = QDir(klasor).entryList({QStringLiteral("*.xml")}, QDir::Files);
    for (const QString& ad : dosyalar) {
        QFile f(QDir(cikti.path()).filePath(ad));
        // A missing report ends the run, and the map then holds only the files read before it.
        if (!f.open(QIODevice::ReadOnly)) {
            if (hata)
                *hata = QStringLiteral("no report for ") + ad;
            return sonuc;
        }
        const QByteArray svrl = f.readAll();
        QStringList mesajlar;
        for (const QString& m :
             xpathMetinleri(svrl, QStringLiteral("//*[local-name()='failed-assert']/*[local-name()='text']")))
            mesajlar << m.simplified();
        // xpathMetinleri knows no svrl prefix; count the elements themselves as well.
        const int sayi = int(svrl.count("<svrl:failed-assert"));
        // Keeps one entry per failed assert: three elements with two texts found add one
        // placeholder.
        while (mesajlar.size() < sayi)
            mesajlar << QStringLiteral("(failed assert)");
        // A file without failures is still entered, with an empty list, which tells it apart from
        // a file that was not checked.
        sonuc.insert(ad, mesajlar);
    }
    return sonuc;
}

} // namespace darvo::test
