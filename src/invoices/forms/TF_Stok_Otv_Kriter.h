#pragma once
// "ÖTV Kriter ": the criteria window of the list of invoice lines with ÖTV
// (ui/CriteriaDialog.h over invoices/FaturaRaporlari.h), printed upright or,
// with "Raporu Yatay Dök ", across the page.
#include "invoices/FaturaRaporlari.h"
#include "ui/CriteriaDialog.h"

namespace darvo {

ReportDefinition stokOtvKriterRaporu();

} // namespace darvo
