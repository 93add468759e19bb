#pragma once
// TF_Cari_Kirter1 ("Cari Kirter"): the one criteria window of the account
// lists, balances, reconciliation letters, labels and open-items analyses.
// Its boxes follow the report kind (RaporTipi 0 to 10, given by the opener
// with the caption); "Yazdır" prints the kind and leaves the window open:
//  - 0, 2, 3, 4 and 7 to 10 preview their print-out;
//  - 1 and 6 go through the print setup to the user's template (design
//    kinds 13 or 14, 17);
//  - 5 asks the letter's date ("TarihSeçin"), then the print setup of
//    design kind 5: a template confirmed there previews over the accounts as
//    of that date, a setup left without confirming prints the built-in
//    letter.
// A chosen design file that is not there is refused with the message of
// report::dizaynDosyasiYokMesaji(); a file that is not a template prints nothing.
// The queries and print-outs are CariRaporlari and CariRaporDokumleri.

#include "accounts/CariRaporlari.h"
#include "report/Template.h"
#include "ui/AreaRegistry.h"
#include "ui/CriteriaDialog.h"
#include "ui/report/SablonluKriter.h"
#include "ui/report/TF_Dos_Yazdir.h"

#include <QDate>

#include <functional>
#include <optional>

namespace darvo {

// The window's criteria for a kind.
ReportDefinition cariKirter1Raporu(CariRaporTipi tur);

class TF_Cari_Kirter1 : public CriteriaDialog, public SablonluKriter {
    Q_OBJECT
public:
    TF_Cari_Kirter1(CariRaporTipi tur, const QSqlDatabase& db, QWidget* parent = nullptr);
    int RaporTipi() const { return int(m_tur); }

    // The account a card opens the window for, at both ends of the range.
    void cariyeKoy(const QString& cariKod);
    // "Yazdır".
    void yazdir();

    // The print setup's choice; tests replace it (and SablonluKriter's).
    std::function<std::optional<report::DokumSecimi>(const QString& baslik, int tur)> yaziciSec;
    std::function<std::optional<QDate>()> tarihSor;
    std::function<QDate()> bugun = [] { return QDate::currentDate(); };

private:
    enum class Sablon { Secilmedi, Bitti };
    // The print setup of the run's design kind and the template it chose.
    Sablon sablonla(const CariRaporSecimi& s, const QDate& tarih);

    CariRaporTipi m_tur;
    QSqlDatabase m_db;
};

// The menu's and the account card's opening: the kind of the request's
// number (0 when none), the account of its key preselected, modally.
void cariKirter1Ac(const MenuCall& call);

} // namespace darvo
