#pragma once
// "Stok Fişi Faturalaştırma": the uninvoiced entry or exit slips an invoice
// may take (invoices/StokFisAktarimi.h), marked in the list (a click or
// Space toggles a row, "&Tümünü Seç" marks all) with their count and total,
// and carried in by "&Faturalaştır (F2)". "&Kapat" or Esc closes.
#include "ui/FinderForm.h"

#include "ui/WidgetsFwd.h"

namespace darvo {

class CariKutulari;

class TF_StokFis_Secim : public FinderForm {
    Q_OBJECT
public:
    // For invoice `fatura` of `cariKod`, type `faturaTipi` (1 purchase:
    // entry slips, 2 sales: exit slips).
    TF_StokFis_Secim(qint64 fatura, const QString& cariKod, int faturaTipi, QWidget* parent = nullptr);

    // Marks every listed slip.
    void tumunuSec();
    // Carries the marked slips in; true when they went in (the window closes).
    bool faturalastir();
    int aktarilan() const { return m_aktarilan; }
    CariKutulari* cari() const { return m_cari; }

protected:
    void search() override;
    bool choose() override;
    bool pickerKey(int key) override;

private:
    void secimGoster();
    QList<qint64> secilenler() const;

    qint64 m_fatura;
    CariKutulari* m_cari = nullptr;
    QRadioButton* m_alis = nullptr;
    QCheckBox* m_tarihSiniri = nullptr;
    QDateEdit* m_bas = nullptr;
    QDateEdit* m_bit = nullptr;
    int m_aktarilan = 0;
};

} // namespace darvo
