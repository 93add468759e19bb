#pragma once
// The opening-balance dialogs of the cash, bank and personnel cards
// ("Kasa Devir Bilgileri" and its twins): the account, the date, the debit
// and credit amounts, and for a bank the currency and rate. The card writes
// what the dialog gives (treasury::DevirYazici).

#include "core/Choices.h"
#include "treasury/DevirYazici.h"
#include "ui/OpeningBalanceDialog.h"

#include <optional>

#include "ui/WidgetsFwd.h"

namespace darvo {

class DevirDialogu : public OpeningBalanceDialog {
    Q_OBJECT
public:
    DevirDialogu(treasury::HesapTuru tur, const QString& kod, const QString& ad, const treasury::Devir& oneri,
                 const Choices& paraBirimleri = {}, QWidget* parent = nullptr);

    QDateEdit* Tarih;
    QLineEdit* Borc;
    QLineEdit* Alacak;
    QComboBox* ParaBirimi = nullptr;  // bank only
    QLineEdit* ParaKur = nullptr;     // bank only
    QPushButton* BtnTamam;            // "Devir Bilgisini Değiştirr"

    // What was entered; none while an amount does not read as a number.
    std::optional<treasury::Devir> devir() const;

protected:
    // The amounts read, else the user is told they do not.
    bool valuesRead() override;
};

class TF_Kasa_Devir : public DevirDialogu {
    Q_OBJECT
public:
    using DevirDialogu::DevirDialogu;
};
class TF_Banka_Devir : public DevirDialogu {
    Q_OBJECT
public:
    using DevirDialogu::DevirDialogu;
};
class TF_Personel_Devir : public DevirDialogu {
    Q_OBJECT
public:
    using DevirDialogu::DevirDialogu;
};

} // namespace darvo
