#pragma once
// The start-up registration of the integrator's bindings into a registry
// (SoapKayitDefteri.h), in this order:
//   1. the e-invoice binding in use: its 24-operation port description and
//      the types its records are written under;
//   2. the e-dispatch port's description;
//   3. the complete e-invoice binding (GenisBaglama.h): its 25-operation
//      description under the same identity, then 584 classes, 75 arrays and
//      enumerations, 302 member-name pairs and 49 option sets.
// A step already made in a registry is not made again.
//
// The order is checked when the steps are done: a port identity whose first
// description is the complete binding's (it would send the calls of the
// binding in use as other operations from slot 11 on), or a pair or option
// set left without its type, is a fault. Tests stop on it; the program logs
// it and goes on.

#include "edocs/SoapKayitDefteri.h"

#include <span>
#include <stdexcept>

namespace darvo::edocs::soap {

enum class KayitAdimi { Kullanilan, Irsaliye, Genis };
enum class SiraHatasi { Gunluk, Durdur };

inline constexpr KayitAdimi kBaslangicSirasi[] = {KayitAdimi::Kullanilan, KayitAdimi::Irsaliye, KayitAdimi::Genis};

struct KayitSirasiHatasi : std::logic_error {
    using std::logic_error::logic_error;
};

// Makes the steps in the order given (the start-up order unless a test
// names another) and checks the result; with SiraHatasi::Durdur a fault
// throws KayitSirasiHatasi, otherwise it is logged.
void baglamalariKaydet(KayitDefteri& defter, std::span<const KayitAdimi> adimlar = kBaslangicSirasi,
                       SiraHatasi tepki = SiraHatasi::Gunluk);

// The faults of a registry's order (empty when sound).
QStringList kayitSirasiniDenetle(const KayitDefteri& defter);

// The types the binding in use registers: its records under the names the
// binding gives them (each message as its type record XRequest2 and its
// element record XRequest), its plain arrays and its enumerations.
struct KullanilanTip {
    QString ad;
    TipTuru tur;
    QString adAlani;
    QString disAd;
    bool literalParam = false;
};
std::vector<KullanilanTip> kullanilanBaglamaTipleri();

} // namespace darvo::edocs::soap
