#pragma once
// The picker kinds of the invoices area (see core/Pickers.h). The windows
// are registered by the area (invoices/forms/Register.cpp).

#include "core/Pickers.h"
#include "invoices/FaturalastirmaOnayi.h"

namespace darvo::invoices {

// "Paket Arama": the key (FATURA_PAKET_BASLIK.INDEXNO) of the item package
// chosen; nothing when the user closed the picker without a choice.
struct PackagePicker : PickerKind<NoPickerArgs, qint64, "Paket Arama"> {};

// "Faturalaştırma": the new invoice's series, number, dates and note for
// documents made into an invoice, shown with the proposal given; nothing
// when the user cancelled ("İptal ", Esc, the window's close button).
struct InvoiceConfirmation : PickerKind<FaturaOnayi, FaturaOnayi, "Faturalaştırma"> {};

} // namespace darvo::invoices
