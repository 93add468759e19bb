#pragma once
// The picker kinds of the invoices area (see core/Pickers.h). The windows
// are registered by the area (invoices/forms/Register.cpp).

#include "core/Pickers.h"

namespace darvo::invoices {

// "Paket Arama": the key (FATURA_PAKET_BASLIK.INDEXNO) of the item package
// chosen; nothing when the user closed the picker without a choice.
struct PackagePicker : PickerKind<NoPickerArgs, qint64, "Paket Arama"> {};

} // namespace darvo::invoices
