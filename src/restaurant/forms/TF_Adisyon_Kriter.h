#pragma once
// "Adisyon Kriter" (TF_Adisyon_Kriter): the criteria window of the four
// restaurant reports, a window of the main window. The menu item's number is
// the report (RaporTipi: 0 the bill list, 1 the day-end, 2 the payment
// analysis, 3 the waiters' analysis); each activation with a number shows
// that report's criteria (restaurant/AdisyonRaporlari.h). "Yazdır" (Enter)
// hands the print-out to the output chooser and the window stays open;
// "İptal" (Esc) closes it. A typed amount that is not one is refused with a
// warning and the cursor goes back to its box.

#include "restaurant/AdisyonRaporlari.h"
#include "ui/CriteriaDialog.h"
#include "ui/FormSupport.h"

#include <QWidget>

#include <functional>
#include <optional>

#include "ui/WidgetsFwd.h"

namespace darvo {

// The criteria window of one report.
ReportDefinition adisyonKriterRaporu(restaurant::AdisyonRaporu tur);

class TF_Adisyon_Kriter : public QWidget, public ActivatedForm {
    Q_OBJECT
public:
    explicit TF_Adisyon_Kriter(QWidget* parent = nullptr);

    int RaporTipi() const { return static_cast<int>(m_tur); }
    // Shows the criteria of the report `raporTipi`; the boxes of the report
    // shown stay as they are when it is the same.
    void raporTipiSec(int raporTipi);
    CriteriaDialog* kriterler() const { return m_kriterler; }

    // The print-out of the criteria as they stand; none after a refusal
    // (the user was told).
    std::optional<report::Report> dokum();
    // "Yazdır".
    void yazdir();

    void FormActivate() override;

    // Where the print-out goes: the output chooser; tests replace it.
    std::function<void(const report::Report&)> yazdirici;

protected:
    // Esc closes the window wherever the focus is.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void kriterleriKur();

    restaurant::AdisyonRaporu m_tur = restaurant::AdisyonRaporu::FisListe;
    CriteriaDialog* m_kriterler = nullptr;
};

} // namespace darvo
