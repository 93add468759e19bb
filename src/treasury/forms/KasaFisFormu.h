#pragma once
// The windows of the cash receipt slip (TF_Kasa_Giris_Fisi) and the cash
// payment slip (TF_Kasa_Cikis_Fisi): a SlipForm over the Document of
// treasury::KasaFisi. The twins differ in the data of kasaFisTanim() only.
//
// The box is chosen with Enter in its code (cash boxes only); a new line
// opens the line-kind popup (TF_Kasa_Hareket_Tipleri) at the edited row;
// entering the counterpart column runs the picker of the line's kind.

#include "treasury/KasaFisi.h"
#include "ui/ParaFisFormu.h"

namespace darvo {

class KasaFisFormu : public ParaFisFormu<treasury::KasaFisi> {
    Q_OBJECT
public:
    KasaFisFormu(treasury::KasaFisTuru tur, QWidget* parent = nullptr);
    ~KasaFisFormu() override;

    QLineEdit* kasaKodu() const { return hesapKodu(); }

    // F9: the saved slip as text when its layout row says so, else the
    // banded print-out. False when nothing was printed.
    bool yazdir();

protected:
    std::optional<QString> pickAccount() override;
    QString accountName(const QString& kod) const override;
    void lineColumnEntered(int column, int before) override;

private:
    void kur();
};

class TF_Kasa_Giris_Fisi : public KasaFisFormu {
    Q_OBJECT
public:
    explicit TF_Kasa_Giris_Fisi(QWidget* parent = nullptr) : KasaFisFormu(treasury::KasaFisTuru::Tahsilat, parent) {}
};

class TF_Kasa_Cikis_Fisi : public KasaFisFormu {
    Q_OBJECT
public:
    explicit TF_Kasa_Cikis_Fisi(QWidget* parent = nullptr) : KasaFisFormu(treasury::KasaFisTuru::Tediye, parent) {}
};

} // namespace darvo
