#pragma once
// TF_Personel_Kriter: the criteria window of the personnel reports. Kind 1
// ("Personel Ektsre") previews the statement of the employees chosen; kind 2
// ("Personel Satış Analiz") hands the employees' sales to the user's
// template of print kind 10 as "frxPersonelSatis", and shows the stock
// criteria too. The window stays open after printing. The conditions are
// built and bound by personnel::PersonelDokumleri.

#include "report/Template.h"
#include "ui/AreaRegistry.h"
#include "ui/CriteriaDialog.h"
#include "ui/report/TF_Dos_Yazdir.h"

#include <functional>
#include <optional>

namespace darvo {

// The window's criteria and print for a kind (1 or 2).
ReportDefinition personelKriterRaporu(int raporTipi);

class TF_Personel_Kriter : public CriteriaDialog {
    Q_OBJECT
public:
    TF_Personel_Kriter(int raporTipi, const QSqlDatabase& db, QWidget* parent = nullptr);

    int raporTipi() const { return m_tip; }
    // Both ends of the employee range on one employee (the card's button).
    void personelSec(const QString& kod);

    // Kind 2's "Yazdır": the print setup, then the template over the rows.
    void analizYazdir();

    // What the machine does; tests replace them.
    std::function<std::optional<report::DokumSecimi>()> yaziciSec;
    std::function<bool(const QString& dosya, const report::Bindings& veri)> sablonYazdir;
    std::function<void(const QString&)> uyar;

private:
    int m_tip;
    QSqlDatabase m_db;
};

// The menu's and the card's opening: the kind of the request's number, the
// employee of its key, modally.
void personelKriterAc(const MenuCall& call);

} // namespace darvo
