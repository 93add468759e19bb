#pragma once
// TF_Sorumluluk_Merkezi_Kriter: the criteria window of the centre analysis,
// on top of the others. "Sorumluluk Merkezi" offers the active centres
// ("<Hepsi>" for all) and starts on the user's own centre, or on "<Hepsi>"
// when the user has none or it is passive now; "Hareket Tarihleri "
// (ticked) limits the moments to whole days, 1 January to today at first.
// "Yazdır" runs the analysis of the kind the menu asked for (RaporTipi 1
// detailed, 2 summary) and shows TF_Sorumluluk_Merkezi_Aliz; the window
// stays open. Rules: accounts/SorumlulukMerkezleri, the print-out
// accounts/SorumlulukMerkeziDokumu.

#include "accounts/SorumlulukMerkezleri.h"
#include "ui/AreaRegistry.h"
#include "ui/CriteriaDialog.h"

namespace darvo {

ReportDefinition sorumlulukMerkeziRaporu(accounts::MerkezRaporTipi tip);
// The chosen values as the analysis reads them.
accounts::MerkezAnalizKriteri merkezAnalizKriteri(const report::Criteria& c);

class TF_Sorumluluk_Merkezi_Kriter : public CriteriaDialog {
    Q_OBJECT
public:
    TF_Sorumluluk_Merkezi_Kriter(accounts::MerkezRaporTipi tip, const QSqlDatabase& db, QWidget* parent = nullptr);
    int RaporTipi() const { return int(m_tip); }

private:
    accounts::MerkezRaporTipi m_tip;
};

// The menu's opening: the kind of the request's number (2, the summary,
// when it has none), modally, with the item's caption.
void sorumlulukMerkeziKriterAc(const MenuCall& call);

} // namespace darvo
