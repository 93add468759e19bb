#pragma once
// "İrsaliye Faturalaştırma" of an invoice (F8 of the sales and purchase
// invoice): the uninvoiced notes of the invoice's account and kind, marked
// in the list and carried into the invoice by "&Faturalaştır (F2)"
// (dispatch::irsaliyeleriFaturayaAktar); with "İrsaliyenin  Ödeme &Tarihini
// Faturaya Aktar" ticked the invoice takes the notes' average due date.
#include "dispatch/forms/IrsaliyeSecimFormu.h"

namespace darvo {

class TF_Irsaliye_Secim : public IrsaliyeSecimFormu {
    Q_OBJECT
public:
    TF_Irsaliye_Secim(qint64 fatura, const QString& cariKod, int faturaTipi, QWidget* parent = nullptr);

    bool faturalastir() override;
    int aktarilan() const { return m_aktarilan; }
    QCheckBox* odemeTarihiAktar() const { return m_odeme; }

private:
    qint64 m_fatura;
    QCheckBox* m_odeme = nullptr;
    int m_aktarilan = 0;
};

} // namespace darvo
