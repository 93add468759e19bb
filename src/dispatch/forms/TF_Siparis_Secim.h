#pragma once
// "Sipariş Aktarım" (Ctrl+F8 of the sales and purchase invoice, F8 of the
// sales and purchase dispatch note): the open order lines of the
// document's account and direction, narrowed by "Sipariş Onay Durum"
// ("Hepsi", "Onaylanmamış", "Onaylanmış") and the date limit, marked in the
// list (a click or Space toggles a line, "&Tümünü Seç" marks all) and
// carried in by "&Aktar (F2)" (dispatch::siparisSatirlariniAktar). "&Kapat"
// or Esc closes.
#include "dispatch/forms/SiparisSecimFormu.h"

namespace darvo {

class TF_Siparis_Secim : public SiparisSecimFormu {
    Q_OBJECT
public:
    // For document `belge` (an invoice, or a dispatch note when
    // `irsaliyeye`) of `cariKod`, of TIP `tip`.
    TF_Siparis_Secim(qint64 belge, const QString& cariKod, int tip, bool irsaliyeye, QWidget* parent = nullptr);

    QRadioButton* hepsi() const { return m_hepsi; }
    QRadioButton* onaylanmamis() const { return m_onaylanmamis; }
    QRadioButton* onaylanmis() const { return m_onaylanmis; }

protected:
    dispatch::AcikSiparisSuzgec suzgec() const override;

private:
    QRadioButton* m_hepsi = nullptr;
    QRadioButton* m_onaylanmamis = nullptr;
    QRadioButton* m_onaylanmis = nullptr;
};

} // namespace darvo
