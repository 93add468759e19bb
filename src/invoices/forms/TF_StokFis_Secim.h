#pragma once
// "Stok Fişi Faturalaştırma": the uninvoiced entry or exit slips an invoice
// may take (invoices/StokFisAktarimi.h), marked in the list (a click or
// Space toggles a row, "&Tümünü Seç" marks all) with their count and total,
// and carried in by "&Faturalaştır (F2)". "&Kapat" or Esc closes.
#include "invoices/forms/BelgeSecimFormu.h"

namespace darvo {

class TF_StokFis_Secim : public BelgeSecimFormu {
    Q_OBJECT
public:
    // For invoice `fatura` of `cariKod`, type `faturaTipi` (1 purchase:
    // entry slips, 2 sales: exit slips).
    TF_StokFis_Secim(qint64 fatura, const QString& cariKod, int faturaTipi, QWidget* parent = nullptr);

    // Carries the marked slips in; true when they went in (the window closes).
    bool faturalastir() override;
    int aktarilan() const { return m_aktarilan; }

protected:
    void search() override;
    void secimDegisti() override;

private:
    qint64 m_fatura;
    int m_aktarilan = 0;
};

} // namespace darvo
