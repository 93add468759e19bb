#pragma once
// The finders of the personnel payment and collection slips (F10 on the
// slip): the slips of one kind, of an active employee, a period and a range
// of visible numbers, with their total (treasury/forms/FisListesiFormu.h).

#include "personnel/PersonelParaFisi.h"
#include "treasury/forms/FisListesiFormu.h"

namespace darvo {


class PersonelFisListesi : public HesapliFisListesi {
    Q_OBJECT
public:
    explicit PersonelFisListesi(personnel::PersonelParaFisTuru tur, QWidget* parent = nullptr);
};

class TF_Personel_Giris_Fisi_Liste : public PersonelFisListesi {
    Q_OBJECT
public:
    explicit TF_Personel_Giris_Fisi_Liste(QWidget* parent = nullptr)
        : PersonelFisListesi(personnel::PersonelParaFisTuru::Odeme, parent) {}
};

class TF_Personel_Cikis_Fisi_Liste : public PersonelFisListesi {
    Q_OBJECT
public:
    explicit TF_Personel_Cikis_Fisi_Liste(QWidget* parent = nullptr)
        : PersonelFisListesi(personnel::PersonelParaFisTuru::Tahsilat, parent) {}
};

} // namespace darvo
