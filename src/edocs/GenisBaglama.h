#pragma once
// The complete binding of the integrator's e-invoice port, read from its
// one declaration (edocs/data/genis_baglama.tanim, a resource). Nothing in
// the program calls the port through it: it is registered at start-up
// behind the binding in use (SoapKayitDefteri.h) and describes, as data,
// every class, array and enumeration of the port with its members, flags,
// wire names and namespaces, and the port's 25 operations.
//
// The declaration lists classes compactly; the reader expands them by the
// binding's naming rules:
//   - a class name ending in 2 or 3 is the XML type without the digit
//     ("IDType3" is "IDType"), `Name_` is "Name"; arrays alike;
//   - each basic element of a shape list gets a type class "<X>Type" under
//     the shape (numbered when the name is taken, left out when it is the
//     shape's own XML name) and the element class X under it, both in cbc;
//   - an operation gives its request and response class pairs
//     (XRequest2 + XRequest, XResponse2 + XResponse) or an array response;
//   - a member name ending in "_" is written without it (an ExtName pair),
//     a member in another namespace than its record's gets a Namespace pair,
//     an array member with an item name an ArrayItemName pair.

#include "edocs/SoapTipTanimi.h"

#include <QByteArray>

#include <stdexcept>

namespace darvo::edocs::soap {

struct GenisBaglama {
    std::vector<TipTanimi> tipler; // in registration order: classes, arrays, enumerations
    ArayuzTanimi arayuz;
};

// Reads a declaration; throws std::runtime_error naming the line of the
// first fault (an unknown type, a malformed member, a name given twice).
GenisBaglama genisBaglamaOku(const QByteArray& bildirim);

// The committed declaration, read once.
const GenisBaglama& genisBaglama();
std::vector<TipTanimi> genisBaglamaTipleri();
ArayuzTanimi genisBaglamaArayuzu();

// The namespace URI of an alias of the declaration ("svc", "cbc", ...);
// empty for an unknown alias.
QString genisAdAlani(const QString& takma);

} // namespace darvo::edocs::soap
