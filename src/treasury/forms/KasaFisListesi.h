#pragma once
// The finders of the cash receipt and payment slips (F10 on the slip):
// the slips of one kind, of a cash box, a period and a range of visible
// numbers, with their total. Keys and choice: ui/FinderForm.h.

#include "treasury/KasaFisi.h"
#include "ui/FinderForm.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

namespace darvo {

class KasaFisListesi : public FinderForm {
    Q_OBJECT
public:
    explicit KasaFisListesi(treasury::KasaFisTuru tur, QWidget* parent = nullptr);

    QComboBox* KasaKodu = nullptr;
    QComboBox* KasaAdi = nullptr;
    QCheckBox* TarihSiniri = nullptr;
    QDateEdit* Bas = nullptr;
    QDateEdit* Bit = nullptr;
    QLineEdit* NoBas = nullptr;
    QLineEdit* NoBit = nullptr;

protected:
    void search() override;

private:
    treasury::KasaFisTuru m_tur;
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
