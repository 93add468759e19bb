#pragma once
// The windows of the card settlement slips on one base: the card receipt
// slip (TF_Banka_Visa_Tahsil, "Banka Visa Tahsil Fişi") settles customer
// card receipts waiting at a POS account, the company-card payment slip
// (TF_Banka_Firma_Visa_Odeme, "Banka Firma Visa Ödeme Fişi") the charges of
// a company card. A SlipForm over the Document of treasury::visaFisiTanimi.
//
// The header: "Makbuz No:" (the window shows the number the slip will get;
// the database gives it when the header is stored), the account by code
// (Enter on a new slip opens the account picker of the kind, the cursor
// then goes to the date) and a name box that picks it by name, the date,
// "Özel kod :" and "Açıklma "; "Toplam Tutar" under the lines, kept by the
// database.
//
// The lines: a new line takes the slip's kind and no popup. Entering
// "Portfoyno" on a line being entered opens the account's pending items
// (PendingCardPicker, on the slip's date); every item marked there becomes
// a stored line, the open line first (treasury::visaSatirlariniYaz). Down on
// a new line adds none; Up drops a line without item. "Komisyon " shows
// Tutar × K. Oran / 100.
//
// Keys: F2 finishes the slip and starts another, F10 opens the finder
// (TF_Banka_Visa_Tahsil_L) and shows the slip chosen there. Nothing prints.

#include "accounts/SlipLookups.h"
#include "treasury/VisaFisi.h"
#include "ui/SlipForm.h"

namespace darvo {

class VisaFisFormu : public SlipForm {
    Q_OBJECT
public:
    explicit VisaFisFormu(treasury::VisaFisTuru tur, QWidget* parent = nullptr);
    ~VisaFisFormu() override;

    treasury::VisaFisTuru tur() const { return m_tur; }
    void FormActivate() override;

protected:
    std::optional<QString> pickAccount() override;
    QString accountName(const QString& code) const override;
    void lineColumnEntered(int column, int before) override;

private:
    void kur();
    void bekleyenleriSec();

    treasury::VisaFisTuru m_tur;
    bool m_dolduruluyor = false;
    CardNames m_bankalar;
};

class TF_Banka_Visa_Tahsil : public VisaFisFormu {
    Q_OBJECT
public:
    explicit TF_Banka_Visa_Tahsil(QWidget* parent = nullptr) : VisaFisFormu(treasury::VisaFisTuru::Tahsil, parent) {}
};

class TF_Banka_Firma_Visa_Odeme : public VisaFisFormu {
    Q_OBJECT
public:
    explicit TF_Banka_Firma_Visa_Odeme(QWidget* parent = nullptr)
        : VisaFisFormu(treasury::VisaFisTuru::FirmaOdeme, parent) {}
};

} // namespace darvo
