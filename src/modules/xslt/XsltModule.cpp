// The stylesheet transform module: libxslt and EXSLT, loaded on first use.

#include "modules/XsltModule.h"

#include <libexslt/exslt.h>
#include <libxml/parser.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>

namespace {

using darvo::modules::XsltResult;

// libxml2 and libxslt report through printf-like callbacks; the text is
// gathered for the user.
void topla(void* ctx, const char* fmt, ...)
{
    // A single message is cut at 1023 bytes. Pieces are appended without a separator, because the
    // libraries may deliver one message over several calls and send the line breaks themselves.
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    static_cast<QString*>(ctx)->append(QString::fromUtf8(buf));
}

// The static's initializer runs once, on the first call, even with several threads. The set is
// shared by later transforms, so no caller may free it.
xsltSecurityPrefsPtr kisitlar()
{
    // One set for the program: also the default, so that the imports and
    // document() calls a stylesheet makes while it is parsed obey it.
    static xsltSecurityPrefsPtr prefs = [] {
        // The EXSLT functions have to be registered before a stylesheet that uses them is
        // compiled; doing it here puts it ahead of the first parse.
        exsltRegisterAll();
        xsltSecurityPrefsPtr p = xsltNewSecurityPrefs();
        xsltSetSecurityPrefs(p, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
        xsltSetSecurityPrefs(p, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
        xsltSetSecurityPrefs(p, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
        xsltSetSecurityPrefs(p, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
        xsltSetDefaultSecurityPrefs(p);
        return p;
    }();
    return prefs;
}

// The three deleters let unique_ptr release libxml2 and libxslt objects on every early return.
struct DocSil {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
struct StilSil {
    void operator()(xsltStylesheet* s) const { xsltFreeStylesheet(s); }
};
struct BaglamSil {
    void operator()(xsltTransformContext* c) const { xsltFreeTransformContext(c); }
};

// Returns null for malformed input; otherwise the caller owns the document. XML_PARSE_NONET keeps
// the parser from fetching DTDs or entities over the network, and `ad` is the name that parse
// messages show.
xmlDoc* oku(const QByteArray& metin, const char* ad)
{
    return xmlReadMemory(metin.constData(), int(metin.size()), ad, nullptr, XML_PARSE_NONET);
}

// Parses the stylesheet, then the document, applies one to the other and serializes the result. A
// failing step returns through bitir; ok is set to true only after the output has been copied.
XsltResult uygula(const QByteArray& xml, const QByteArray& xslt)
{
    static std::mutex kilit; // libxml2's error callbacks are global
    const std::lock_guard<std::mutex> l(kilit);
    XsltResult s;
    QString hatalar;
    // The callbacks are given the address of a local, so each way out must reset them before
    // hatalar is destroyed.
    xmlSetGenericErrorFunc(&hatalar, topla);
    xsltSetGenericErrorFunc(&hatalar, topla);
    // The failure exit: the reason comes first, the libraries' messages follow on the next line,
    // and trimming drops the line break when there are none.
    const auto bitir = [&](const QString& neden) {
        s.error = (neden + QLatin1Char('\n') + hatalar).trimmed();
        xmlSetGenericErrorFunc(nullptr, nullptr);
        xsltSetGenericErrorFunc(nullptr, nullptr);
        return s;
    };
    // Needed before the stylesheet is parsed, since the first call also installs the default set.
    xsltSecurityPrefsPtr prefs = kisitlar();

    xmlDoc* stilBelgesi = oku(xslt, "stil.xslt");
    if (!stilBelgesi)
        return bitir(QStringLiteral("Görünüm dosyası (XSLT) okunamadı."));
    // The stylesheet owns its document from here on.
    std::unique_ptr<xsltStylesheet, StilSil> stil(xsltParseStylesheetDoc(stilBelgesi));
    // A failed compile does not take ownership, so the document is freed by hand here and nowhere
    // else.
    if (!stil) {
        xmlFreeDoc(stilBelgesi);
        return bitir(QStringLiteral("Görünüm dosyası (XSLT) geçerli değil."));
    }
    std::unique_ptr<xmlDoc, DocSil> belge(oku(xml, "belge.xml"));
    if (!belge)
        return bitir(QStringLiteral("Belge (XML) okunamadı."));
    // Declared after the stylesheet and the document, so it is destroyed before them; it holds
    // pointers to both.
    std::unique_ptr<xsltTransformContext, BaglamSil> baglam(xsltNewTransformContext(stil.get(), belge.get()));
    if (!baglam || xsltSetCtxtSecurityPrefs(prefs, baglam.get()) != 0)
        return bitir(QStringLiteral("Görünüm hazırlanamadı."));
    xsltSetTransformErrorFunc(baglam.get(), &hatalar, topla);
    std::unique_ptr<xmlDoc, DocSil> sonuc(
        xsltApplyStylesheetUser(stil.get(), belge.get(), nullptr, nullptr, nullptr, baglam.get()));
    // The state is checked as well, because a transform that stopped with an error can still hand
    // back a partial document.
    if (!sonuc || baglam->state != XSLT_STATE_OK)
        return bitir(QStringLiteral("Görünüm dosyası (XSLT) uygulanamadı."));
    xmlChar* cikti = nullptr;
    int uzunluk = 0;
    // Serializes by the stylesheet's xsl:output settings, encoding included, so the output is kept
    // as bytes. A result without nodes gives null and length 0, which makes an empty array.
    if (xsltSaveResultToString(&cikti, &uzunluk, sonuc.get(), stil.get()) != 0)
        return bitir(QStringLiteral("Görünüm yazılamadı."));
    // QByteArray copies the bytes, which is why the library's buffer can be freed right after.
    s.output = QByteArray(reinterpret_cast<const char*>(cikti), uzunluk);
    xmlFree(cikti);
    s.ok = true;
    xmlSetGenericErrorFunc(nullptr, nullptr);
    xsltSetGenericErrorFunc(nullptr, nullptr);
    return s;
}

const darvo::modules::XsltTable table{darvo::modules::XsltTable::Version, &uygula};

} // namespace

extern "C" Q_DECL_EXPORT const void* darvo_xslt_api()
{
    return &table;
}
