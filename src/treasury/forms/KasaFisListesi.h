#pragma once
// The finders of the cash receipt and payment slips (F10 on the slip):
// the slips of one kind, of a cash box, a period and a range of visible
// numbers, with their total (treasury/forms/FisListesiFormu.h).

#include "treasury/KasaFisi.h"
#include "treasury/forms/FisListesiFormu.h"

namespace darvo {

class KasaFisListesi : public HesapliFisListesi {
    Q_OBJECT
public:
    explicit KasaFisListesi(treasury::KasaFisTuru tur, QWidget* parent = nullptr);

    // The cash box's code and name boxes.
    QComboBox* KasaKodu = nullptr;
    QComboBox* KasaAdi = nullptr;
};

class TF_Kasa_Giris_Fisi_Liste : public KasaFisListesi {
    Q_OBJECT
public:
    explicit TF_Kasa_Giris_Fisi_Liste(QWidget* parent = nullptr)
        : KasaFisListesi(treasury::KasaFisTuru::Tahsilat, parent) {}
};

class TF_Kasa_Cikis_Fisi_Liste : public KasaFisListesi {
    Q_OBJECT
public:
    explicit TF_Kasa_Cikis_Fisi_Liste(QWidget* parent = nullptr)
        : KasaFisListesi(treasury::KasaFisTuru::Tediye, parent) {}
};

} // namespace darvo
