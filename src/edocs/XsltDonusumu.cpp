/*
 * Turns an e-document into viewable output. belgeGorunumu() first looks for a stylesheet inside
 * the document, takes the caller's when that yields nothing, and passes the chosen one to
 * xsltUygula(), which runs it through the loaded module. Success and the reason for a failure
 * travel back in the XsltSonucu.
 */
#include "edocs/XsltDonusumu.h"

#include <QXmlStreamReader>

#include "modules/Modules.h"
#include "modules/XsltModule.h"

namespace darvo::edocs {

namespace {

bool xsltAdi(const QString& ad)
{
    const QString a = ad.trimmed().toLower();
    return a.endsWith(QLatin1String(".xslt")) || a.endsWith(QLatin1String(".xsl"));
}

} // namespace

QByteArray gomuluXslt(const QByteArray& ubl)
{
    QXmlStreamReader r(ubl);
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement() || r.name() != QLatin1String("EmbeddedDocumentBinaryObject"))
            continue;
        const QString ad = r.attributes().value(QLatin1String("filename")).toString();
        const QString tur = r.attributes().value(QLatin1String("mimeCode")).toString();
        // The attributes are read before this call, which moves the reader on to the end tag,
        // where they are gone.
        const QString icerik = r.readElementText();
        // Either mark is enough: "Fatura.XSLT " passes once trimmed and lowered, and so does a
        // nameless attachment with "xsl" in its MIME type.
        if (xsltAdi(ad) || tur.contains(QLatin1String("xsl"), Qt::CaseInsensitive))
            return QByteArray::fromBase64(icerik.toLatin1());
    }
    return {};
}

XsltSonucu xsltUygula(const QByteArray& xml, const QByteArray& xslt)
{
    // libxslt comes with its module, loaded the first time a document is shown.
    XsltSonucu s;
    const auto* donusum = modules::load<modules::XsltTable>(QStringLiteral("E-belge görünümü"), &s.hata);
    if (!donusum)
        return s;
    modules::XsltResult r = donusum->apply(xml, xslt);
    s.tamam = r.ok;
    s.html = std::move(r.output);
    s.hata = std::move(r.error);
    return s;
}

XsltSonucu belgeGorunumu(const QByteArray& ubl, const QByteArray& yedekXslt)
{
    QByteArray xslt = gomuluXslt(ubl);
    // An embedded attachment that decodes to nothing also falls back.
    if (xslt.isEmpty())
        xslt = yedekXslt;
    if (xslt.isEmpty()) {
        XsltSonucu s;
        s.hata = QStringLiteral("Belgede görünüm dosyası (XSLT) yok ve fatura serisine tanımlı bir görünüm dosyası "
                                "bulunmuyor.");
        return s;
    }
    return xsltUygula(ubl, xslt);
}

} // namespace darvo::edocs
