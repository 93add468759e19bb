#pragma once
// "Personel Hareket Tipleri": the personnel movement types with their unit
// and unit wage, edited in the grid; rights "a084". The rules live in
// personnel::PersonelHareketTipleri.

#include "personnel/PersonelHareketTipleri.h"
#include "ui/ListEditorForm.h"
#include "ui/WidgetUserPort.h"

namespace darvo {

class TF_Personel_Hareket_Tipleri : public ListEditorForm {
    Q_OBJECT
public:
    explicit TF_Personel_Hareket_Tipleri(const QSqlDatabase& db, QWidget* parent = nullptr);
    ~TF_Personel_Hareket_Tipleri() override;
    personnel::PersonelHareketTipleri& tipler() { return m_tipler; }

private:
    WidgetUserPort m_port;
    personnel::PersonelHareketTipleri m_tipler;
};

} // namespace darvo
