#pragma once
// "Kontroller": on an existing new year, the missing portfolio account of
// the cheques and notes filled from the account typed beside each button,
// and the checks of the current-account, cash, cheque and note, and bank
// tabs run again with those tabs' options. It carries nothing itself.

#include "yearend/DevirKontrolleri.h"
#include "yearend/forms/DevirSekmesi.h"

class QLineEdit;
class QPushButton;

namespace darvo::yearend {

class KontrollerSekmesi : public DevirSekmesi {
    Q_OBJECT

public:
    explicit KontrollerSekmesi(DevirOrtami& ortam, QWidget* parent = nullptr);

    QString baslik() const override;
    std::unique_ptr<DevirAdimi> adim() const override { return nullptr; }

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QPushButton* AlinanCek;
    QPushButton* AlinanSenet;
    QPushButton* FirmaCek;
    QPushButton* FirmaSenet;
    QPushButton* CariRisk;
    QPushButton* KasaToplam;
    QPushButton* BankaCekSenet;
    QPushButton* BankaBakiye;

    // Fills the items of `tur` without an account from `kod` in one
    // transaction and says how many; a refusal is told.
    void kasaVer(PortfoyEvraki tur, const QString& kod);
    // Runs the checks of the window's tab captioned `sekme`.
    void denetle(const QString& sekme, const QString& baslik);

private:
    DevirSekmesi* kardes(const QString& baslik) const;
};

} // namespace darvo::yearend
