#pragma once
// The purchase invoice window ("Fatura Alış"): a FaturaFormu over the
// document of invoices::alisFaturasiTanimi(), its rules in
// invoices::AlisFaturasi. The supplier's own number is typed; the service
// page takes expense cards. F4 ("Ödeme Kaydı Oluştur (F4)") opens a payment
// slip for the supplier and Ctrl+F7 an expense slip; F7, F8 and Ctrl+F8 carry
// stock slips, dispatch notes and orders in, each with its button too.
#include "invoices/AlisFaturasi.h"
#include "invoices/forms/FaturaFormu.h"

#include <memory>

class QLineEdit;

namespace darvo {

class TF_Fatura_Alis : public FaturaFormu {
    Q_OBJECT
public:
    explicit TF_Fatura_Alis(QWidget* parent = nullptr);
    ~TF_Fatura_Alis() override;

    invoices::AlisFaturasi& fatura() { return *m_fatura; }
    QLineEdit* seri() const { return m_seri; }
    QLineEdit* numara() const { return m_numara; }

protected:
    void kurBaslik(QHBoxLayout* ust) override;
    bool cariSecildi(const QString& kod) override;
    void cariSecildiktenSonra() override;
    std::optional<qint64> listedenSec(bool numarada) override;
    // F4: the supplier's payment slip; Ctrl+F7: an expense slip.
    bool odemeKaydi() override;
    bool ekIslem() override;
    bool seriKutusundanCikis() override;
    bool numaraKutusundanCikis() override;
    void belgeGoster(Dataset& baslik, bool var) override;

private:
    QLineEdit* m_irsaliyeNo = nullptr;

    std::unique_ptr<invoices::AlisFaturasi> m_fatura;
};

} // namespace darvo
