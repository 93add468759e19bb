#pragma once
// The windows of the bank entry slip (TF_Banka_Giris_Fisi) and the bank exit
// slip (TF_Banka_Cikis_Fisi): a SlipForm over the Document of
// treasury::BankaFisi. The twins differ in the data of bankaFisTanim() only.
//
// The bank is chosen with Enter in its code; a new line opens the line-kind
// popup (TF_Banka_Hareket_Tipleri) at the edited row, except for the lines
// a cheque or note selection appends; entering the cash or counterpart
// column runs the picker of the line's kind. The special code offers the
// slip special codes (BORDRO_OZELKODLARI). F9 prints the slip as text or
// as the banded print-out (TF_Banka_Bordro_Dokum) by the layout row; F10
// opens the slip list of the kind (TF_Banka_Giris_Fisi_Liste,
// TF_Banka_Cikis_Fisi_Liste), which shows the chosen slip here.

#include "treasury/BankaFisi.h"
#include "ui/ParaFisFormu.h"

#include "accounts/SlipLookups.h"
#include "report/Report.h"
#include "report/TextPrint.h"

namespace darvo {

class BankaFisFormu : public ParaFisFormu<treasury::BankaFisi> {
    Q_OBJECT
public:
    BankaFisFormu(treasury::BankaFisTuru tur, QWidget* parent = nullptr);
    ~BankaFisFormu() override;

    QLineEdit* bankaKodu() const { return hesapKodu(); }

    // F9: the saved slip as text when its layout row says so, else its
    // banded print-out. False when nothing was printed.
    bool yazdir();

protected:
    std::optional<QString> pickAccount() override;
    QString accountName(const QString& kod) const override;
    void showHeader() override;
    void lineColumnEntered(int column, int before) override;
    void rateChosen(int currency, const Decimal& rate) override;

private:
    void kur();

    CardNames m_kasalar;
    QLabel* m_sube = nullptr;
    QLabel* m_hesapNo = nullptr;
    QLabel* m_yetkili = nullptr;
    QLabel* m_ortGun = nullptr;
    QLabel* m_ortVade = nullptr;
    QLabel* m_personel = nullptr;
};

class TF_Banka_Giris_Fisi : public BankaFisFormu {
    Q_OBJECT
public:
    explicit TF_Banka_Giris_Fisi(QWidget* parent = nullptr) : BankaFisFormu(treasury::BankaFisTuru::Giris, parent) {}
};

class TF_Banka_Cikis_Fisi : public BankaFisFormu {
    Q_OBJECT
public:
    explicit TF_Banka_Cikis_Fisi(QWidget* parent = nullptr) : BankaFisFormu(treasury::BankaFisTuru::Cikis, parent) {}
};

} // namespace darvo
