#pragma once
// Reading what the fake integrator received: the request element of a
// recorded POST, its children's names in order, a child's text by path,
// any element in a namespace below it, and the request validated against
// the integrator's published schema (EFaturaOIB4.xsd of the refdata).

#include "edocs/SoapKayit.h"
#include "support/FakeIntegrator.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

namespace darvo::test {

using edocs::soap::XmlDugum;

// The body's child of a recorded request.
inline XmlDugum istekElemani(const FakeIntegrator::Istek& i)
{
    const auto zarf = edocs::soap::xmlOku(i.govde);
    EXPECT_TRUE(zarf.has_value());
    if (!zarf || !zarf->cocuk(QStringLiteral("Body")) || zarf->cocuk(QStringLiteral("Body"))->cocuklar.empty())
        return {};
    return zarf->cocuk(QStringLiteral("Body"))->cocuklar.front();
}

inline QStringList cocukAdlari(const XmlDugum* d)
{
    QStringList out;
    if (d) {
        for (const XmlDugum& c : d->cocuklar)
            out << c.ad;
    }
    return out;
}

inline QString metin(const XmlDugum& d, const QString& yol)
{
    const XmlDugum* c = &d;
    for (const QString& ad : yol.split(QLatin1Char('/'))) {
        c = c->cocuk(ad);
        if (!c)
            return QStringLiteral("<yok>");
    }
    return c->metin;
}

// Elements in a namespace below the request element (none may be).
inline void nitelikliTopla(const XmlDugum& d, QStringList& out)
{
    for (const XmlDugum& c : d.cocuklar) {
        if (!c.ns.isEmpty())
            out << c.ad;
        nitelikliTopla(c, out);
    }
}

// The body's child validated against the service description's schema.
inline QString servisSemasiHatalari(const QByteArray& zarf)
{
    const QString xsd =
        QDir(darvo::test::refDataDir()).filePath(QStringLiteral("integrator-wsdl/efatura-oib/EFaturaOIB4.xsd"));
    xmlDocPtr doc = xmlReadMemory(zarf.constData(), int(zarf.size()), "istek.xml", nullptr, XML_PARSE_NONET);
    if (!doc)
        return QStringLiteral("not well-formed");
    xmlNodePtr n = xmlDocGetRootElement(doc);
    auto ilkEleman = [](xmlNodePtr p) {
        for (xmlNodePtr c = p ? p->children : nullptr; c; c = c->next) {
            if (c->type == XML_ELEMENT_NODE)
                return c;
        }
        return xmlNodePtr(nullptr);
    };
    xmlNodePtr govde = ilkEleman(n);
    xmlNodePtr istek = ilkEleman(govde);
    QString hatalar;
    if (!istek) {
        xmlFreeDoc(doc);
        return QStringLiteral("no request element");
    }
    xmlDocPtr tek = xmlNewDoc(BAD_CAST "1.0");
    xmlDocSetRootElement(tek, xmlDocCopyNode(istek, tek, 1));
    xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(QFile::encodeName(xsd).constData());
    xmlSchemaPtr sema = xmlSchemaParse(pc);
    if (!sema) {
        hatalar = QStringLiteral("schema not loaded");
    } else {
        xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(sema);
        xmlSchemaSetValidStructuredErrors(
            vc,
            [](void* ctx, xmlErrorPtr e) {
                *static_cast<QString*>(ctx) += QString::fromUtf8(e->message);
            },
            &hatalar);
        if (xmlSchemaValidateDoc(vc, tek) != 0 && hatalar.isEmpty())
            hatalar = QStringLiteral("invalid");
        xmlSchemaFreeValidCtxt(vc);
        xmlSchemaFree(sema);
    }
    xmlSchemaFreeParserCtxt(pc);
    xmlFreeDoc(tek);
    xmlFreeDoc(doc);
    return hatalar;
}

} // namespace darvo::test
