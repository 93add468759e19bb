#pragma once
// The windows of the personnel accrual slip (TF_Personel_Tahakkuk) and the
// personnel payment slip (TF_Personel_Odeme): one SlipForm over the Document
// of personnel::PersonelFisi, the twins differing in its tables and
// captions. A new line asks for its employee (the personnel picker); the
// employee and the type are shown by name and chosen from their lists.

#include "personnel/PersonelTahakkukOdeme.h"
#include "ui/SlipForm.h"

#include <memory>

namespace darvo {

class TF_Personel_Fisi : public SlipForm {
    Q_OBJECT
public:
    TF_Personel_Fisi(personnel::PersonelFisTuru tur, QWidget* parent = nullptr);
    ~TF_Personel_Fisi() override;

    personnel::PersonelFisi& kurallar() { return *m_kural; }

protected:
    void lineStarted() override;

private:
    TF_Personel_Fisi(std::unique_ptr<personnel::PersonelFisi> kural, QWidget* parent);

    std::unique_ptr<personnel::PersonelFisi> m_kural;
};

class TF_Personel_Tahakkuk : public TF_Personel_Fisi {
    Q_OBJECT
public:
    explicit TF_Personel_Tahakkuk(QWidget* parent = nullptr)
        : TF_Personel_Fisi(personnel::PersonelFisTuru::Tahakkuk, parent) {}
};

class TF_Personel_Odeme : public TF_Personel_Fisi {
    Q_OBJECT
public:
    explicit TF_Personel_Odeme(QWidget* parent = nullptr) : TF_Personel_Fisi(personnel::PersonelFisTuru::Odeme, parent) {}
};

} // namespace darvo
