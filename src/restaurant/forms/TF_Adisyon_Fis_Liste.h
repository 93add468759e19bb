#pragma once
// "Adisyon Fişi Liste": the bills of a range of numbers, a period and a
// range of totals (restaurant/AdisyonListesi.h), listed once on opening and
// again on "Listele"; Enter or a double click hands back the bill's FIS_NO,
// Esc closes with none.

#include "ui/FinderForm.h"

#include "ui/WidgetsFwd.h"

namespace darvo {

class TF_Adisyon_Fis_Liste : public FinderForm {
    Q_OBJECT
public:
    explicit TF_Adisyon_Fis_Liste(QWidget* parent = nullptr);

    QLineEdit* NoBas = nullptr;
    QLineEdit* NoBit = nullptr;
    QCheckBox* TarihSiniri = nullptr;
    QDateEdit* Bas = nullptr;
    QDateEdit* Bit = nullptr;
    QLineEdit* TutarAlt = nullptr;
    QLineEdit* TutarUst = nullptr;

protected:
    void search() override;

private:
    SlipBounds m_sinir;
};

} // namespace darvo
