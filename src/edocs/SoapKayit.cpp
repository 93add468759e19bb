/*
 * Carries data between SOAP XML and typed records. For reading, xmlOku turns a document into a
 * tree of XmlDugum nodes that own copies of their names, attributes and text, and kayitOkuTanimla
 * hands such a node to the field readers of a record's table. For writing, kayitYazTanimla walks
 * the same kind of table straight into a QXmlStreamWriter without building a tree, taking
 * namespaces from SoapAdAlanlari. The Deger functions convert single values to and from their XML
 * text.
 */
#include "edocs/SoapKayit.h"

#include "edocs/XmlAdAlanlari.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace darvo::edocs::soap {

// Servis, Ortak and Gib come from the object's own members, so they can differ per service; the
// others are fixed. Yok gives an empty string.
QString SoapAdAlanlari::uri(Ad ad) const
{
    switch (ad) {
    case Ad::Yok:
        return {};
    case Ad::Servis:
        return servis;
    case Ad::Ortak:
        return ortak;
    case Ad::Gib:
        return gib;
    case Ad::Xsd:
        return QStringLiteral("http://www.w3.org/2001/XMLSchema");
    case Ad::Xmime:
        return QStringLiteral("http://www.w3.org/2005/05/xmlmime");
    case Ad::Para54217:
        return ad_alani::ParaKodlari;
    case Ad::Udt:
        return ad_alani::UnqualifiedDataTypes;
    case Ad::Cbc:
        return ad_alani::UblCbc;
    case Ad::Cac:
        return ad_alani::UblCac;
    case Ad::UblUdt:
        return ad_alani::UblUdt;
    case Ad::Cct:
        return ad_alani::CoreComponentTypes;
    }
    return {};
}

// Compares the local name only, among direct children, and returns the first match. The pointer
// leads into cocuklar, so this node must outlive it.
const XmlDugum* XmlDugum::cocuk(const QString& yerelAd) const
{
    for (const XmlDugum& c : cocuklar) {
        if (c.ad == yerelAd)
            return &c;
    }
    return nullptr;
}

namespace {

const QString kXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// Expects the reader on a start element and returns on the matching end element. Text around
// children is joined: "<a>x<b/>y</a>" gives "xy" in metin and one child.
void dugumOku(QXmlStreamReader& r, XmlDugum& d)
{
    d.ad = r.name().toString();
    d.ns = r.namespaceUri().toString();
    for (const QXmlStreamAttribute& at : r.attributes()) {
        if (at.namespaceUri() == kXsi && at.name() == QLatin1String("nil"))
            d.nil = at.value() == QLatin1String("true") || at.value() == QLatin1String("1");
        else
            d.nitelikler.insert(at.name().toString(), at.value().toString());
    }
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            d.cocuklar.emplace_back();
            // The recursive call consumes the child's end tag, so an end element seen in this loop
            // is always this node's own.
            dugumOku(r, d.cocuklar.back());
        } else if (r.isCharacters()) {
            d.metin += r.text();
        } else if (r.isEndElement()) {
            return;
        }
    }
}

} // namespace

std::optional<XmlDugum> xmlOku(const QByteArray& xml, QString* hata)
{
    QXmlStreamReader r(xml);
    XmlDugum kok;
    bool bulundu = false;
    // Reading goes on after the root has been taken, so an error behind it still rejects the
    // document instead of returning a tree.
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && !bulundu) {
            dugumOku(r, kok);
            bulundu = true;
        }
    }
    if (r.hasError() || !bulundu) {
        if (hata)
            *hata = r.hasError() ? r.errorString() : QStringLiteral("boş belge");
        return std::nullopt;
    }
    return kok;
}

QString Deger<Decimal>::yaz(const Decimal& v)
{
    return v.toString();
}

void Deger<Decimal>::oku(const QString& s, Decimal& v)
{
    // Text that is no number becomes a default Decimal; the caller gets no sign of the failure.
    v = Decimal::parse(s.trimmed()).value_or(Decimal());
}

void Deger<QDate>::oku(const QString& s, QDate& v)
{
    // xs:date may carry a zone ("2026-12-14+03:00"); the day is its first ten characters.
    v = QDate::fromString(s.trimmed().left(10), Qt::ISODate);
}

QString Deger<QDateTime>::yaz(const QDateTime& v)
{
    // Qt::ISODate writes a numeric offset only for a time that carries one, hence the second
    // conversion. At +03:00, 09:00 UTC is written as 12:00:00+03:00.
    const QDateTime yerel = v.toLocalTime();
    return yerel.toOffsetFromUtc(yerel.offsetFromUtc()).toString(Qt::ISODate);
}

void Deger<QDateTime>::oku(const QString& s, QDateTime& v)
{
    v = QDateTime::fromString(s.trimmed(), Qt::ISODateWithMs);
}

QString Deger<QTime>::yaz(const QTime& v)
{
    return v.toString(v.msec() ? Qt::ISODateWithMs : Qt::ISODate);
}

void Deger<QTime>::oku(const QString& s, QTime& v)
{
    // The zone of an xs:time ("Z", "+03:00") is dropped: the time is read as written.
    QString t = s.trimmed();
    // In "10:05:00+03:00" the sign stands six characters from the end, and cutting those six
    // leaves "10:05:00".
    if (t.endsWith(QLatin1Char('Z')))
        t.chop(1);
    else if (t.size() > 6 && (t.at(t.size() - 6) == QLatin1Char('+') || t.at(t.size() - 6) == QLatin1Char('-')))
        t.chop(6);
    v = QTime::fromString(t, t.contains(QLatin1Char('.')) ? Qt::ISODateWithMs : Qt::ISODate);
}

namespace detail {

void elemanBaslat(QXmlStreamWriter& w, const QString& ad, unsigned bayrak, Ad ad_alani, const SoapAdAlanlari& a)
{
    if (bayrak & Nitelikli)
        w.writeStartElement(a.uri(ad_alani), ad);
    else
        w.writeStartElement(ad);
}

void elemanBitir(QXmlStreamWriter& w)
{
    w.writeEndElement();
}

void metinYaz(QXmlStreamWriter& w, const QString& s)
{
    w.writeCharacters(s);
}

void nitelikYaz(QXmlStreamWriter& w, const QString& ad, unsigned bayrak, Ad ad_alani, const QString& deger,
                const SoapAdAlanlari& a)
{
    if (bayrak & Nitelikli)
        w.writeAttribute(a.uri(ad_alani), ad, deger);
    else
        w.writeAttribute(ad, deger);
}

void degerElemaniYaz(QXmlStreamWriter& w, const QString& ad, unsigned bayrak, Ad ad_alani, const QString& deger,
                     const SoapAdAlanlari& a)
{
    elemanBaslat(w, ad, bayrak, ad_alani, a);
    // An assigned empty text is an empty element, not a missing one.
    if (!deger.isEmpty())
        w.writeCharacters(deger);
    w.writeEndElement();
}

// The stream writer takes attributes only directly after the start tag, so that pass must stay
// first. `kayit` must be of the type `t` describes, as the void pointer hides a mismatch.
void kayitYazTanimla(QXmlStreamWriter& w, const KayitTanimi& t, const void* kayit, const QString& ad, unsigned bayrak,
                     Ad ad_alani, const SoapAdAlanlari& a)
{
    elemanBaslat(w, ad, bayrak & Nitelikli, ad_alani, a);
    // Attributes first, then the text content, then the child elements in
    // the order of the table.
    for (const AlanTanimi& f : t.alanlar) {
        if (f.bayrak & Nitelik)
            f.yaz(kayit, w, a);
    }
    for (const AlanTanimi& f : t.alanlar) {
        if (f.bayrak & Metin)
            f.yaz(kayit, w, a);
    }
    for (const AlanTanimi& f : t.alanlar) {
        if (!(f.bayrak & (Nitelik | Metin)))
            f.yaz(kayit, w, a);
    }
    w.writeEndElement();
}

// Each field reader gets the whole node rather than a child picked for it.
void kayitOkuTanimla(const KayitTanimi& t, void* kayit, const XmlDugum& d)
{
    for (const AlanTanimi& f : t.alanlar)
        f.oku(kayit, d);
}

// Keeps document order and is empty without a match; the pointers lead into `d`, which must
// outlive them.
std::vector<const XmlDugum*> adliCocuklar(const XmlDugum& d, const QString& ad)
{
    std::vector<const XmlDugum*> out;
    for (const XmlDugum& c : d.cocuklar) {
        if (c.ad == ad)
            out.push_back(&c);
    }
    return out;
}

} // namespace detail

} // namespace darvo::edocs::soap
