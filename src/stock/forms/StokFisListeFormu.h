#pragma once
// The finders of the stock entry and exit slips (TF_Stok_Giris_Fisleri_Liste,
// TF_Stok_Cikis_Fisleri_Liste): the slips of one kind by account, period and
// number range, with their count and total. Keys and choice: ui/FinderForm.h.
#include "stock/StokFisi.h"
#include "ui/FinderForm.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;

namespace darvo {

class StokFisListeFormu : public FinderForm {
    Q_OBJECT
public:
    // `cariKod` presets the account (the account card's openers).
    StokFisListeFormu(StokFisTuru tur, const QString& cariKod = {}, QWidget* parent = nullptr);
    QLineEdit* noBaslangic() const { return m_noBas; }
    QLineEdit* noBitis() const { return m_noBit; }

protected:
    void search() override;

private:
    StokFisTuru m_tur;
    QLineEdit* m_cari = nullptr;
    QDateEdit* m_bas = nullptr;
    QDateEdit* m_bit = nullptr;
    QLineEdit* m_noBas = nullptr;
    QLineEdit* m_noBit = nullptr;
    QCheckBox* m_tarihSiniri = nullptr;
};

class TF_Stok_Giris_Fisleri_Liste : public StokFisListeFormu {
    Q_OBJECT
public:
    explicit TF_Stok_Giris_Fisleri_Liste(const QString& cariKod = {}, QWidget* parent = nullptr)
        : StokFisListeFormu(StokFisTuru::Giris, cariKod, parent)
    {
    }
};

class TF_Stok_Cikis_Fisleri_Liste : public StokFisListeFormu {
    Q_OBJECT
public:
    explicit TF_Stok_Cikis_Fisleri_Liste(const QString& cariKod = {}, QWidget* parent = nullptr)
        : StokFisListeFormu(StokFisTuru::Cikis, cariKod, parent)
    {
    }
};

} // namespace darvo
