/*
 * Stores port descriptions and types in vectors that only grow, and finds a type through two
 * hashes that hold its position in the vector. Positions survive a reallocation, but a pointer
 * handed out by a lookup may dangle after the next registration into the same vector. A type has
 * to be registered before its name pairs and options, because those are attached through the index
 * of binding and type name.
 */
#include "edocs/SoapKayitDefteri.h"

namespace darvo::edocs::soap {

namespace {

// The line feed keeps the parts apart: without it "ab" with "c" and "a" with "bc" would give the
// same key.
QString kdAnahtar(const QString& a, const QString& b)
{
    return a + QLatin1Char('\n') + b;
}

} // namespace

bool KayitDefteri::arayuzKaydet(const ArayuzTanimi& arayuz)
{
    for (const ArayuzTanimi& a : m_arayuzler)
        if (a.kimlik == arayuz.kimlik && a.birim == arayuz.birim)
            return false;
    m_arayuzler.push_back(arayuz);
    return true;
}

const ArayuzTanimi* KayitDefteri::arayuz(const QString& kimlik) const
{
    for (const ArayuzTanimi& a : m_arayuzler)
        if (a.kimlik == kimlik)
            return &a;
    return nullptr;
}

std::vector<const ArayuzTanimi*> KayitDefteri::kimliginArayuzleri(const QString& kimlik) const
{
    std::vector<const ArayuzTanimi*> out;
    for (const ArayuzTanimi& a : m_arayuzler)
        if (a.kimlik == kimlik)
            out.push_back(&a);
    return out;
}

bool KayitDefteri::tipKaydet(const QString& birim, const QString& ad, TipTuru tur, const QString& adAlani,
                             const QString& disAd)
{
    const QString anahtar = kdAnahtar(birim, ad);
    if (m_tipDizini.contains(anahtar))
        return false;
    TipKaydi k;
    k.birim = birim;
    k.ad = ad;
    k.tur = tur;
    k.adAlani = adAlani;
    k.disAd = disAd;
    // Both indexes take size() as the position, so they must be filled before the push_back that
    // puts the entry there.
    m_tipDizini.insert(anahtar, m_tipler.size());
    const QString xml = kdAnahtar(adAlani, k.xmlAdi());
    // A later type with the same namespace and XML name is still stored and found by tipi(), but
    // xmlAdiyla() keeps giving the earlier one.
    if (!m_xmlDizini.contains(xml))
        m_xmlDizini.insert(xml, m_tipler.size());
    m_tipler.push_back(std::move(k));
    return true;
}

bool KayitDefteri::adCiftiKaydet(const QString& birim, const QString& tip, const QString& ic, const QString& dis)
{
    const auto it = m_tipDizini.constFind(kdAnahtar(birim, tip));
    if (it == m_tipDizini.cend()) {
        m_sahipsiz << QStringLiteral("%1: %2 tipinin kaydı yokken %3 üye adı").arg(birim, tip, ic);
        return false;
    }
    // Pairs are appended without comparing them, so a repeated pair is kept twice.
    m_tipler[*it].adCiftleri.append({ic, dis});
    return true;
}

bool KayitDefteri::secenekKaydet(const QString& birim, const QString& tip, bool literalParam)
{
    const auto it = m_tipDizini.constFind(kdAnahtar(birim, tip));
    if (it == m_tipDizini.cend()) {
        m_sahipsiz << QStringLiteral("%1: %2 tipinin kaydı yokken yazım seçeneği").arg(birim, tip);
        return false;
    }
    m_tipler[*it].secenekKayitli = true;
    m_tipler[*it].literalParam = literalParam;
    return true;
}

const TipKaydi* KayitDefteri::xmlAdiyla(const QString& adAlani, const QString& xmlAdi) const
{
    const auto it = m_xmlDizini.constFind(kdAnahtar(adAlani, xmlAdi));
    return it == m_xmlDizini.cend() ? nullptr : &m_tipler[*it];
}

const TipKaydi* KayitDefteri::tipi(const QString& birim, const QString& ad) const
{
    const auto it = m_tipDizini.constFind(kdAnahtar(birim, ad));
    return it == m_tipDizini.cend() ? nullptr : &m_tipler[*it];
}

} // namespace darvo::edocs::soap
