#pragma once
// The SOAP client's two process-wide registries as one: port descriptions
// by identity, and the types of each binding (classes, arrays,
// enumerations) with their member-name pairs and serialization options.
//
// Lookups by identity and by namespace + XML name give the FIRST
// registration made; a lookup by a binding's own type gives its own entry.
// Two bindings describe the e-invoice port under one identity: the binding
// in use registers first at start-up (BaglamaKayitlari.h), so the port the
// program calls (EFaturaEDMPort) always takes the 24-operation description,
// and an answer naming its type resolves to the binding in use.
//
// A pair or an option for a type without an entry is not attached: it is
// kept in sahipsizKayitlar() for the start-up check to report.

#include "edocs/SoapTipTanimi.h"

#include <QHash>

namespace darvo::edocs::soap {

// The bindings, as ArayuzTanimi::birim and TipKaydi::birim name them.
inline const QString kKullanilanBaglama = QStringLiteral("kullanilan"); // the e-invoice binding the program calls
inline const QString kIrsaliyeBaglama = QStringLiteral("eirsaliye");    // the e-dispatch port
inline const QString kGenisBaglama = QStringLiteral("genis");           // the complete e-invoice binding

inline const QString kEFaturaPortKimligi = QStringLiteral("{EB171C5E-26CB-CE65-55D7-B4A73F4E2387}");
inline const QString kEIrsaliyePortKimligi = QStringLiteral("{0164E736-86E7-59AB-B5E5-03D33F301AAE}");

struct TipKaydi {
    QString birim; // the binding that registered it
    QString ad;
    TipTuru tur = TipTuru::Sinif;
    QString adAlani;
    QString disAd;
    QList<QPair<QString, QString>> adCiftleri; // member-name pairs, in registration order
    bool secenekKayitli = false;               // an option set was registered
    bool literalParam = false;                 // ... and it is [xoLiteralParam]

    QString xmlAdi() const { return disAd.isEmpty() ? ad : disAd; }
};

class KayitDefteri {
public:
    // A port description. The same binding's description of an identity
    // registered again is ignored (false); another binding's is added after it.
    bool arayuzKaydet(const ArayuzTanimi& arayuz);
    // The first description registered under `kimlik`; nullptr when none.
    const ArayuzTanimi* arayuz(const QString& kimlik) const;
    std::vector<const ArayuzTanimi*> kimliginArayuzleri(const QString& kimlik) const;
    const std::vector<ArayuzTanimi>& arayuzler() const { return m_arayuzler; }

    // A type of binding `birim`; the same type of the same binding again is
    // ignored (false).
    bool tipKaydet(const QString& birim, const QString& ad, TipTuru tur, const QString& adAlani,
                   const QString& disAd = {});
    // A member-name pair / option set attached to the binding's type; false,
    // and noted in sahipsizKayitlar(), when the type has no entry.
    bool adCiftiKaydet(const QString& birim, const QString& tip, const QString& ic, const QString& dis);
    bool secenekKaydet(const QString& birim, const QString& tip, bool literalParam);

    // The first type registered under this namespace and XML name.
    const TipKaydi* xmlAdiyla(const QString& adAlani, const QString& xmlAdi) const;
    // The binding's own entry of its type `ad`.
    const TipKaydi* tipi(const QString& birim, const QString& ad) const;
    const std::vector<TipKaydi>& tipler() const { return m_tipler; }

    const QStringList& sahipsizKayitlar() const { return m_sahipsiz; }

    // Start-up steps already done (a second initialization skips them).
    bool adimYapildi(const QString& adim) const { return m_adimlar.contains(adim); }
    void adimiBitir(const QString& adim) { m_adimlar.append(adim); }

private:
    std::vector<ArayuzTanimi> m_arayuzler;
    std::vector<TipKaydi> m_tipler;
    QHash<QString, size_t> m_tipDizini; // birim + type name -> entry
    QHash<QString, size_t> m_xmlDizini; // namespace + XML name -> first entry
    QStringList m_sahipsiz;
    QStringList m_adimlar;
};

// The process's registry, filled at its first use by the start-up
// registration (BaglamaKayitlari.h): the binding in use, the e-dispatch
// port, then the complete e-invoice binding.
const KayitDefteri& kayitDefteri();

} // namespace darvo::edocs::soap
