/*
 * Generates four pairs of thin windows, a slip and its list, from one macro. The pairs differ only
 * in their class names and in the StokFisTuru value handed to the shared base classes, which is
 * where the behaviour lives.
 */
#pragma once
// The transfer, waste, consumption and other-entry slips and their lists,
// each the shared window of its kind (StokAktarimFisFormu.h,
// StokAktarimFisListeFormu.h). The menu items a251..a254 open them for a
// new slip.

#include "stock/forms/StokAktarimFisFormu.h"
#include "stock/forms/StokAktarimFisListeFormu.h"

namespace darvo {

// Tur is pasted in as a constant, which is why the lambda needs no capture. The lambda lets the
// slip window call sec() for its own kind, so a slip and its list cannot end up with different
// kinds. The classes carry no Q_OBJECT, so className() reports a base class for them.
#define DARVO_STOK_AKTARIM_FISI(Form, Liste, Tur)                                                               \
    class Liste : public StokAktarimFisListeFormu {                                                            \
    public:                                                                                                    \
        explicit Liste(QWidget* parent = nullptr) : StokAktarimFisListeFormu(Tur, parent) {}                   \
    };                                                                                                         \
    class Form : public StokAktarimFisFormu {                                                                  \
    public:                                                                                                    \
        explicit Form(QWidget* parent = nullptr)                                                               \
            : StokAktarimFisFormu(                                                                             \
                  Tur, [](QWidget* p) { return StokAktarimFisListeFormu::sec(Tur, p); }, parent)              \
        {                                                                                                      \
        }                                                                                                      \
    };

// The slip class comes first and the list class second.
DARVO_STOK_AKTARIM_FISI(TF_Stok_Depo_Aktarim, TF_Stok_Depo_Aktarim_Liste, StokFisTuru::DepoAktarim)
DARVO_STOK_AKTARIM_FISI(TF_Stok_Zai, TF_Stok_Zai_Fisleri_Liste, StokFisTuru::Zai)
DARVO_STOK_AKTARIM_FISI(TF_Stok_Sarf, TF_Stok_Sarf_Fisleri_Liste, StokFisTuru::Sarf)
DARVO_STOK_AKTARIM_FISI(TF_Stok_Sair, TF_Stok_Sair_Fisleri_Liste, StokFisTuru::Sair)

#undef DARVO_STOK_AKTARIM_FISI

} // namespace darvo
