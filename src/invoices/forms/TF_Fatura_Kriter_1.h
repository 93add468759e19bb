#pragma once
// "Fatura Kriter 1": the criteria window of the invoiced stock movements and
// the invoiced-stock inventory (ui/CriteriaDialog.h over
// invoices/FaturaRaporlari.h). The main menu's item gives the report
// (FaturaStokRaporTuru 1 or 2); "Yazdır" prints it.
#include "invoices/FaturaRaporlari.h"
#include "ui/AreaRegistry.h"
#include "ui/CriteriaDialog.h"

namespace darvo {

ReportDefinition faturaKriter1Raporu(invoices::FaturaStokRaporTuru tur);

void faturaKriter1Ac(const MenuCall& call);

} // namespace darvo
