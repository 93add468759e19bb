#pragma once
// The slip lists of the current-account collection slip
// (TF_Cari_Giris_Fis_Liste, "Cari Tahsilat Fiş liste") and payment slip
// (TF_Cari_Cikis_Fisi_Liste, "Cari Ödeme Fişi Listesi"): the slips of the
// kind for an account, a period and a range of numbers, with their count
// and total. Keys and choice: ui/FinderForm.h; the choice is the slip's key
// (a collection and a payment may carry one number). The account is chosen
// in the code and name boxes (CariKutulari), the name box narrowed by what
// is typed into it; in the collection list Enter in the name box opens the
// account picker.

#include "accounts/CariFisi.h"
#include "ui/FinderForm.h"

#include "ui/WidgetsFwd.h"

namespace darvo {

class CariKutulari;

class CariFisListesi : public FinderForm {
    Q_OBJECT
public:
    explicit CariFisListesi(accounts::CariFisTuru tur, QWidget* parent = nullptr);

    QComboBox* cariKod() const;
    QComboBox* cariAdi() const;
    CariKutulari* cariKutulari() const { return m_cari; }
    QCheckBox* tarihSiniri() const { return m_sinir.limit; }
    QDateEdit* baslangic() const { return m_sinir.from; }
    QDateEdit* bitis() const { return m_sinir.to; }
    QLineEdit* noBaslangic() const { return m_sinir.numberFrom; }
    QLineEdit* noBitis() const { return m_sinir.numberTo; }

protected:
    void search() override;
    void enterInField(QLineEdit* field) override;
    void enterInControl(QWidget* control) override;

private:
    bool adKutusundaEnter(QWidget* control);

    accounts::CariFisTuru m_tur;
    CariKutulari* m_cari = nullptr;
    SlipBounds m_sinir;
};

class TF_Cari_Giris_Fis_Liste : public CariFisListesi {
    Q_OBJECT
public:
    explicit TF_Cari_Giris_Fis_Liste(QWidget* parent = nullptr)
        : CariFisListesi(accounts::CariFisTuru::Tahsilat, parent)
    {
    }
};

class TF_Cari_Cikis_Fisi_Liste : public CariFisListesi {
    Q_OBJECT
public:
    explicit TF_Cari_Cikis_Fisi_Liste(QWidget* parent = nullptr)
        : CariFisListesi(accounts::CariFisTuru::Tediye, parent)
    {
    }
};

} // namespace darvo
