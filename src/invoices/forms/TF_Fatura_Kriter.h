#pragma once
// "Fatura Kriter": the criteria window of the invoice list, the detailed
// list, the purchase and sales VAT status and the salesperson analysis
// (ui/CriteriaDialog.h over invoices/FaturaRaporlari.h). The main menu's
// item gives the report (FaturaRaporTuru 0, 1, 2 or 5); "Yazdır" prints it.
#include "invoices/FaturaRaporlari.h"
#include "ui/AreaRegistry.h"
#include "ui/CriteriaDialog.h"

namespace darvo {

ReportDefinition faturaKriterRaporu(invoices::FaturaRaporTuru tur);

// The menu's opening: the report of the item's number, modally.
void faturaKriterAc(const MenuCall& call);

} // namespace darvo
