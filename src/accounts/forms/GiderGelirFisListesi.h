#pragma once
// The slip finder of the expense slip (TF_Genel_Gider_L) and of the
// service/income slip (TF_SHG_Fisi_Liste): the slips of a period and a
// range of visible numbers, with their total. Keys and choice:
// ui/FinderForm.h. The list runs again each time the finder is shown.

#include "accounts/GiderGelir.h"
#include "ui/FinderForm.h"

#include "ui/WidgetsFwd.h"

namespace darvo {

class GiderGelirFisListesi : public FinderForm {
    Q_OBJECT
public:
    explicit GiderGelirFisListesi(GGTur tur, QWidget* parent = nullptr);

protected:
    void search() override;
    void showEvent(QShowEvent* event) override;

private:
    GGTur m_tur;
    SlipBounds m_sinir;
};

} // namespace darvo
