#pragma once
// The cash and bank reports, each a criteria window (ui/CriteriaDialog.h)
// over a query of the treasury's rules and its print-out:
//   "Kasa Kriter" (TF_Kasa_Kriter): the movements of one cash box,
//     printed as TF_Kasa_Hareket_Dokum;
//   "Özel Hareket Raporu " (TF_Ozek_Hareket_Raporu): one day of every cash
//     box side by side, a window of the main window;
//   "Banka Kriter" (TF_Banka_Kriter): each bank account's carried balance,
//     the period's debit and credit and the closing balance;
//   "Banka Fiş Kriter" (TF_Banka_Fis_Kriter): the bank slips of the
//     criteria with their lines and totals.
// Every window stays open after printing, so several reports print in a row.

#include "ui/CriteriaDialog.h"

namespace darvo {

ReportDefinition kasaKriterRaporu();
ReportDefinition ozelHareketRaporu();
ReportDefinition bankaKriterRaporu();
ReportDefinition bankaFisKriterRaporu();

} // namespace darvo
