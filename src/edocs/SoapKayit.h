#pragma once
// Records of the integrator's SOAP service as plain structs, each described
// once by a table of its fields, and one writer and one reader that follow
// those tables.
//
// A field's form decides how it goes over the wire:
//   - Opt<T>            optional: written only once assigned (an assigned
//                       empty text is an empty element), left out otherwise;
//   - T                 required: always written, with its default (0, false,
//                       empty text, the enumeration's first value) when
//                       nothing was assigned;
//   - std::optional<R>  a nested record, written when present;
//   - std::vector<...>  a run of sibling elements, one per item, no wrapper
//                       (Sarili: one wrapping element whose items carry the
//                       item name);
//   - Nitelik           an attribute of the record's own element;
//   - Metin             the record's character content;
//   - Nitelikli         the element or attribute in the namespace of its
//                       record (or the namespace the field names).
// Children are unqualified unless marked. A field read back that is missing
// keeps its default.
//
// The namespaces are settings (SoapAdAlanlari); a record names which of them
// it belongs to.

#include "db/Decimal.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

class QXmlStreamWriter;

namespace darvo::edocs::soap {

// Which namespace a record, element or attribute belongs to. Udt is the
// UN/CEFACT data types of the binding in use's amount; UblUdt, Cbc, Cac and
// Cct are the UBL 2 and core component namespaces of the complete binding.
enum class Ad { Yok, Servis, Ortak, Gib, Xsd, Xmime, Para54217, Udt, Cbc, Cac, UblUdt, Cct };

struct SoapAdAlanlari {
    QString servis = QStringLiteral("http://schemas.i2i.com/ei/wsdl");
    QString ortak = QStringLiteral("http://schemas.i2i.com/ei/common");
    QString gib = QStringLiteral("http://gib.gov.tr/vedop3/eFatura");
    QString uri(Ad ad) const;
};

// An optional field: `var` tells whether it was assigned.
template <class T>
struct Opt {
    T deger{};
    bool var = false;

    Opt() = default;
    Opt(T d) : deger(std::move(d)), var(true) {} // NOLINT: assignment marks the field present
    Opt& operator=(T d)
    {
        deger = std::move(d);
        var = true;
        return *this;
    }
    const T& operator*() const { return deger; }
    bool operator==(const Opt&) const = default;
};

// Field flags.
enum Bayrak : unsigned {
    Element = 0,
    Nitelik = 1u << 0,   // attribute
    Metin = 1u << 1,     // text content of the record's element
    Nitelikli = 1u << 2, // qualified
    Bos = 1u << 3,       // nillable
    Sarili = 1u << 4,    // array inside one wrapping element
    HerCocuk = 1u << 5,  // a plain-array response: every child element is one
                         // item, whatever its name (written under the item name)
};

// An enumeration's names on the wire, in declared order (the first is the
// default). Each enumeration specialises this.
template <class E>
struct EnumAdlari;

// A parsed XML element: local name, namespace, attributes by local name,
// character content, child elements.
struct XmlDugum {
    QString ad;
    QString ns;
    QHash<QString, QString> nitelikler;
    QString metin;
    std::vector<XmlDugum> cocuklar;
    bool nil = false;

    const XmlDugum* cocuk(const QString& yerelAd) const;
};

// Parses a whole document into its root element; nullopt and the parser's
// complaint in `hata` when it is not well-formed XML.
std::optional<XmlDugum> xmlOku(const QByteArray& xml, QString* hata = nullptr);

struct AlanTanimi {
    QString ad; // the name on the wire
    unsigned bayrak = Element;
    Ad ad_alani = Ad::Yok; // namespace of a qualified element or attribute
    QString ogeAdi;        // item name of a wrapped array
    // Writes the field: an attribute, the text content or its element(s).
    std::function<void(const void* kayit, QXmlStreamWriter& w, const SoapAdAlanlari& a)> yaz;
    std::function<void(void* kayit, const XmlDugum& dugum)> oku;
};

struct KayitTanimi {
    QString tip; // the record's type name
    Ad ad = Ad::Servis;
    std::vector<AlanTanimi> alanlar;
};

// ---- values ----

template <class T>
struct Deger;

template <>
struct Deger<QString> {
    static QString yaz(const QString& v) { return v; }
    static void oku(const QString& s, QString& v) { v = s; }
};
template <>
struct Deger<qint32> {
    static QString yaz(qint32 v) { return QString::number(v); }
    static void oku(const QString& s, qint32& v) { v = s.trimmed().toInt(); }
};
template <>
struct Deger<qint64> {
    static QString yaz(qint64 v) { return QString::number(v); }
    static void oku(const QString& s, qint64& v) { v = s.trimmed().toLongLong(); }
};
template <>
struct Deger<bool> {
    static QString yaz(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
    static void oku(const QString& s, bool& v)
    {
        const QString t = s.trimmed();
        v = t == QLatin1String("true") || t == QLatin1String("1");
    }
};
// xsd:double, in its shortest form that reads back to the same value. Only
// quantities of records the program never fills; money is never a double.
template <>
struct Deger<double> {
    static QString yaz(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }
    static void oku(const QString& s, double& v) { v = s.trimmed().toDouble(); }
};
template <>
struct Deger<Decimal> {
    static QString yaz(const Decimal& v);
    static void oku(const QString& s, Decimal& v);
};
template <>
struct Deger<QDate> {
    static QString yaz(const QDate& v) { return v.toString(Qt::ISODate); }
    static void oku(const QString& s, QDate& v);
};
template <>
struct Deger<QDateTime> {
    // Local time with its offset from UTC ("2026-12-14T11:51:15+03:00").
    static QString yaz(const QDateTime& v);
    static void oku(const QString& s, QDateTime& v);
};
template <>
struct Deger<QTime> {
    // xs:time: "14:05:09", with milliseconds when it has any.
    static QString yaz(const QTime& v);
    static void oku(const QString& s, QTime& v);
};
template <>
struct Deger<QByteArray> {
    static QString yaz(const QByteArray& v) { return QString::fromLatin1(v.toBase64()); }
    static void oku(const QString& s, QByteArray& v) { v = QByteArray::fromBase64(s.trimmed().toLatin1()); }
};
template <class E>
    requires std::is_enum_v<E>
struct Deger<E> {
    static QString yaz(E v) { return EnumAdlari<E>::adlar().value(static_cast<int>(v)); }
    static void oku(const QString& s, E& v)
    {
        const int i = EnumAdlari<E>::adlar().indexOf(s.trimmed());
        v = static_cast<E>(i < 0 ? 0 : i);
    }
};

template <class T>
concept Kayit = requires { T::tanim(); };
template <class T>
concept YalinDeger = requires(const T& v, const QString& s, T& out) {
    Deger<T>::yaz(v);
    Deger<T>::oku(s, out);
};

// ---- writing and reading a record ----

namespace detail {
void elemanBaslat(QXmlStreamWriter& w, const QString& ad, unsigned bayrak, Ad ad_alani, const SoapAdAlanlari& a);
void elemanBitir(QXmlStreamWriter& w);
void metinYaz(QXmlStreamWriter& w, const QString& s);
void nitelikYaz(QXmlStreamWriter& w, const QString& ad, unsigned bayrak, Ad ad_alani, const QString& deger,
                const SoapAdAlanlari& a);
void degerElemaniYaz(QXmlStreamWriter& w, const QString& ad, unsigned bayrak, Ad ad_alani, const QString& deger,
                     const SoapAdAlanlari& a);
void kayitYazTanimla(QXmlStreamWriter& w, const KayitTanimi& t, const void* kayit, const QString& ad, unsigned bayrak,
                     Ad ad_alani, const SoapAdAlanlari& a);
void kayitOkuTanimla(const KayitTanimi& t, void* kayit, const XmlDugum& d);
std::vector<const XmlDugum*> adliCocuklar(const XmlDugum& d, const QString& ad);
} // namespace detail

// Writes `kayit` as the element `ad`: qualified in the record's namespace
// when `nitelikli`, else in no namespace.
template <Kayit R>
void kayitYaz(QXmlStreamWriter& w, const R& kayit, const QString& ad, bool nitelikli, const SoapAdAlanlari& a)
{
    const KayitTanimi& t = R::tanim();
    detail::kayitYazTanimla(w, t, &kayit, ad, nitelikli ? Nitelikli : Element, t.ad, a);
}
template <Kayit R>
void kayitOku(const XmlDugum& d, R& kayit)
{
    detail::kayitOkuTanimla(R::tanim(), &kayit, d);
}

// ---- building a field's entry from a member pointer ----

namespace detail {

template <class R, class M>
AlanTanimi degerAlani(M R::*uye, const QString& ad, unsigned bayrak, Ad ad_alani)
{
    AlanTanimi f{ad, bayrak, ad_alani, {}, {}, {}};
    f.yaz = [uye, ad, bayrak, ad_alani](const void* p, QXmlStreamWriter& w, const SoapAdAlanlari& a) {
        const auto& alan = static_cast<const R*>(p)->*uye;
        QString s;
        if constexpr (requires { alan.var; }) {
            if (!alan.var)
                return;
            s = Deger<std::decay_t<decltype(alan.deger)>>::yaz(alan.deger);
        } else {
            s = Deger<M>::yaz(alan);
        }
        if (bayrak & Nitelik)
            nitelikYaz(w, ad, bayrak, ad_alani, s, a);
        else if (bayrak & Metin)
            metinYaz(w, s);
        else
            degerElemaniYaz(w, ad, bayrak, ad_alani, s, a);
    };
    f.oku = [uye, ad, bayrak](void* p, const XmlDugum& d) {
        auto& alan = static_cast<R*>(p)->*uye;
        std::optional<QString> s;
        if (bayrak & Nitelik) {
            if (d.nitelikler.contains(ad))
                s = d.nitelikler.value(ad);
        } else if (bayrak & Metin) {
            s = d.metin;
        } else if (const XmlDugum* c = d.cocuk(ad); c && !c->nil) {
            s = c->metin;
        }
        if (!s)
            return;
        if constexpr (requires { alan.var; }) {
            Deger<std::decay_t<decltype(alan.deger)>>::oku(*s, alan.deger);
            alan.var = true;
        } else {
            Deger<M>::oku(*s, alan);
        }
    };
    return f;
}

} // namespace detail

// One entry of a record's table. The member's type decides the kind.
template <class R, class M>
AlanTanimi alan(M R::*uye, const QString& ad, unsigned bayrak = Element, Ad ad_alani = Ad::Yok,
                const QString& ogeAdi = {})
{
    if constexpr (requires(M m) { m.var; }) {
        return detail::degerAlani(uye, ad, bayrak, ad_alani);
    } else if constexpr (YalinDeger<M>) {
        return detail::degerAlani(uye, ad, bayrak, ad_alani);
    } else if constexpr (requires(M m) { m.has_value(); }) {
        using T = typename M::value_type;
        static_assert(Kayit<T>, "std::optional holds a record");
        AlanTanimi f{ad, bayrak, ad_alani, {}, {}, {}};
        f.yaz = [uye, ad, bayrak, ad_alani](const void* p, QXmlStreamWriter& w, const SoapAdAlanlari& a) {
            const M& v = static_cast<const R*>(p)->*uye;
            if (v)
                detail::kayitYazTanimla(w, T::tanim(), &*v, ad, bayrak, ad_alani, a);
        };
        f.oku = [uye, ad](void* p, const XmlDugum& d) {
            if (const XmlDugum* c = d.cocuk(ad); c && !c->nil) {
                M& v = static_cast<R*>(p)->*uye;
                v.emplace();
                detail::kayitOkuTanimla(T::tanim(), &*v, *c);
            }
        };
        return f;
    } else {
        using T = typename M::value_type; // std::vector
        AlanTanimi f{ad, bayrak, ad_alani, ogeAdi.isEmpty() ? ad : ogeAdi, {}, {}};
        const QString oge = f.ogeAdi;
        f.yaz = [uye, ad, oge, bayrak, ad_alani](const void* p, QXmlStreamWriter& w, const SoapAdAlanlari& a) {
            const M& v = static_cast<const R*>(p)->*uye;
            const bool sarili = bayrak & Sarili;
            if (sarili)
                detail::elemanBaslat(w, ad, bayrak, ad_alani, a);
            for (const T& oge_ : v) {
                if constexpr (Kayit<T>)
                    detail::kayitYazTanimla(w, T::tanim(), &oge_, oge, bayrak, ad_alani, a);
                else
                    detail::degerElemaniYaz(w, oge, bayrak, ad_alani, Deger<T>::yaz(oge_), a);
            }
            if (sarili)
                detail::elemanBitir(w);
        };
        f.oku = [uye, ad, oge, bayrak](void* p, const XmlDugum& d) {
            M& v = static_cast<R*>(p)->*uye;
            v.clear();
            const XmlDugum* kap = &d;
            if (bayrak & Sarili) {
                kap = d.cocuk(ad);
                if (!kap)
                    return;
            }
            std::vector<const XmlDugum*> cocuklar;
            if (bayrak & HerCocuk) {
                for (const XmlDugum& c : kap->cocuklar)
                    cocuklar.push_back(&c);
            } else {
                cocuklar = detail::adliCocuklar(*kap, oge);
            }
            for (const XmlDugum* c : cocuklar) {
                T t{};
                if constexpr (Kayit<T>)
                    detail::kayitOkuTanimla(T::tanim(), &t, *c);
                else
                    Deger<T>::oku(c->metin, t);
                v.push_back(std::move(t));
            }
        };
        return f;
    }
}

// The fields of base record B, as entries of the derived record R's table.
template <class R, Kayit B>
std::vector<AlanTanimi> tabanAlanlari()
{
    static_assert(std::is_base_of_v<B, R>);
    std::vector<AlanTanimi> out;
    for (const AlanTanimi& f : B::tanim().alanlar) {
        AlanTanimi g = f;
        g.yaz = [y = f.yaz](const void* p, QXmlStreamWriter& w, const SoapAdAlanlari& a) {
            y(static_cast<const B*>(static_cast<const R*>(p)), w, a);
        };
        g.oku = [o = f.oku](void* p, const XmlDugum& d) { o(static_cast<B*>(static_cast<R*>(p)), d); };
        out.push_back(std::move(g));
    }
    return out;
}

// A table made of a base's fields followed by the record's own.
inline std::vector<AlanTanimi> birlestir(std::vector<AlanTanimi> a, std::vector<AlanTanimi> b)
{
    for (auto& f : b)
        a.push_back(std::move(f));
    return a;
}

} // namespace darvo::edocs::soap
