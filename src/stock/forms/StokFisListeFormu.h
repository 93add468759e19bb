#pragma once
// The finders of the stock entry and exit slips (TF_Stok_Giris_Fisleri_Liste,
// TF_Stok_Cikis_Fisleri_Liste): the slips of one kind by account, period and
// number range, with their count and total. Keys and choice: ui/FinderForm.h.
#include "stock/StokFisi.h"
#include "ui/FinderForm.h"

#include "ui/WidgetsFwd.h"

namespace darvo {

class StokFisListeFormu : public FinderForm {
    Q_OBJECT
public:
    // `cariKod` presets the account (the account card's openers).
    StokFisListeFormu(StokFisTuru tur, const QString& cariKod = {}, QWidget* parent = nullptr);
    QLineEdit* noBaslangic() const { return m_sinir.numberFrom; }
    QLineEdit* noBitis() const { return m_sinir.numberTo; }
    // The account code and name boxes, each following the other.
    QComboBox* cariKodu() const { return m_cari; }
    QComboBox* cariAdi() const { return m_cariAdi; }

protected:
    void search() override;

private:
    StokFisTuru m_tur;
    QComboBox* m_cari = nullptr;
    QComboBox* m_cariAdi = nullptr;
    SlipBounds m_sinir;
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
