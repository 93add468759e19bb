#pragma once
// "Stok Üretim Fişi" list (F10 on the production slip): the slips of a
// period, a range of numbers, a special code and a personnel, with their
// total. Keys and choice: ui/FinderForm.h.

#include "ui/FinderForm.h"

#include "ui/WidgetsFwd.h"

namespace darvo {

class TF_Uretim_Fisi_Liste : public FinderForm {
    Q_OBJECT
public:
    explicit TF_Uretim_Fisi_Liste(QWidget* parent = nullptr);

    QLineEdit* ozelKod() const { return m_ozelKod; }
    QLineEdit* personel() const { return m_personel; }

protected:
    void search() override;

private:
    SlipBounds m_sinir;
    QLineEdit* m_ozelKod = nullptr;
    QLineEdit* m_personel = nullptr;
};

} // namespace darvo
