#pragma once
// What a record of the complete binding (VeriKaydi) writes, in a short form
// that shows every element and attribute with its namespace, for comparing
// with what a case expects or with a recorded answer.

#include "edocs/VeriKaydi.h"

#include <QHash>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <gtest/gtest.h>

#include <vector>

namespace darvo::test {

inline const edocs::soap::SoapAdAlanlari kVeriAdlari;

// The record written as the element `eleman`, qualified in its class's namespace.
inline QByteArray veriYaz(const edocs::soap::VeriKaydi& k, const QString& eleman)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    edocs::soap::veriKaydiYaz(w, k, eleman, kVeriAdlari);
    return out;
}

// An element of `xml` in a short form: prefix:name, [prefix:attribute=value],
// ="text", {children}; prefixes by namespace (tns, cbc, cac, cur, xmime, ...).
// The root element, or the first one named `kok` (the body's child of an
// envelope).
inline QString veriOzeti(const QByteArray& xml, const QString& kok = {})
{
    using edocs::soap::Ad;
    const QHash<QString, QString> onEk = {
        {kVeriAdlari.servis, QStringLiteral("tns")},         {kVeriAdlari.uri(Ad::Cbc), QStringLiteral("cbc")},
        {kVeriAdlari.uri(Ad::Cac), QStringLiteral("cac")},   {kVeriAdlari.uri(Ad::Para54217), QStringLiteral("cur")},
        {kVeriAdlari.uri(Ad::Xmime), QStringLiteral("xmime")}, {kVeriAdlari.gib, QStringLiteral("gib")},
        {kVeriAdlari.ortak, QStringLiteral("ortak")},         {kVeriAdlari.uri(Ad::UblUdt), QStringLiteral("udt")},
        {kVeriAdlari.uri(Ad::Cct), QStringLiteral("cct")}};
    const auto ad = [&](QStringView ns, QStringView yerel) {
        const QString p = ns.isEmpty() ? QString() : onEk.value(ns.toString(), QStringLiteral("?"));
        return (p.isEmpty() ? QString() : p + QLatin1Char(':')) + yerel.toString();
    };
    QXmlStreamReader r(xml);
    QString out;
    std::vector<int> cocukSayisi;
    bool icinde = kok.isEmpty();
    while (!r.atEnd()) {
        r.readNext();
        if (!icinde) {
            icinde = r.isStartElement() && r.name() == kok;
            if (!icinde)
                continue;
        }
        if (r.isStartElement()) {
            if (!cocukSayisi.empty()) {
                out += cocukSayisi.back()++ ? QStringLiteral(" ") : QStringLiteral("{");
            }
            out += ad(r.namespaceUri(), r.name());
            for (const QXmlStreamAttribute& a : r.attributes())
                out += QLatin1Char('[') + ad(a.namespaceUri(), a.name()) + QLatin1Char('=') + a.value().toString()
                       + QLatin1Char(']');
            cocukSayisi.push_back(0);
        } else if (r.isCharacters() && !r.isWhitespace()) {
            out += QLatin1String("=\"") + r.text().toString() + QLatin1Char('"');
        } else if (r.isEndElement()) {
            if (cocukSayisi.back())
                out += QLatin1Char('}');
            cocukSayisi.pop_back();
            if (cocukSayisi.empty())
                break;
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return out;
}

} // namespace darvo::test
