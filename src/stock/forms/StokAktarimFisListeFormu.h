#pragma once
// The finders of the transfer, waste, consumption and other-entry slips
// ("Depo Aktarım Fişi Liste", "Stok Zai Fişleri Liste", ...): the slips of
// one kind by period and number range, the transfers also by their source
// warehouse. Keys and choice: ui/FinderForm.h.

#include "stock/StokFisi.h"
#include "ui/FinderForm.h"

#include "ui/WidgetsFwd.h"

namespace darvo {

class StokAktarimFisListeFormu : public FinderForm {
    Q_OBJECT
public:
    explicit StokAktarimFisListeFormu(StokFisTuru tur, QWidget* parent = nullptr);

    // Opens the finder of `tur` modally and returns the chosen slip's number.
    static QString sec(StokFisTuru tur, QWidget* parent);

protected:
    void search() override;

private:
    StokFisTuru m_tur;
    SlipBounds m_sinir;
    QComboBox* m_depo = nullptr;
};

} // namespace darvo
