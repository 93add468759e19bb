#pragma once
// The windows of the bank entry slip (TF_Banka_Giris_Fisi) and the bank exit
// slip (TF_Banka_Cikis_Fisi): a DocumentForm over the Document of
// treasury::BankaFisi. The twins differ in the data of bankaFisTanim() only.
//
// The bank is chosen with Enter in its code; a new line opens the line-kind
// popup (TF_Banka_Hareket_Tipleri) at the edited row, except for the lines
// a cheque or note selection appends; entering the cash or counterpart
// column runs the picker of the line's kind.

#include "treasury/BankaFisi.h"
#include "ui/DocumentForm.h"

class QDateEdit;
class QLabel;
class QLineEdit;

namespace darvo {

class BankaFisFormu : public DocumentForm {
    Q_OBJECT
public:
    BankaFisFormu(treasury::BankaFisTuru tur, QWidget* parent = nullptr);
    ~BankaFisFormu() override;

    treasury::BankaFisi& fis() { return *m_fis; }
    QLineEdit* bankaKodu() const { return m_bankaKodu; }

    // Shows the popup for the line being entered (tests replace it).
    std::function<QString(const QList<QPair<int, QString>>& kinds, const QPoint& at)> turSor;

protected:
    bool formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers) override;
    void lineStarted() override;

private:
    BankaFisFormu(std::unique_ptr<treasury::BankaFisi> fis, QWidget* parent);
    void kur();
    void bankaSec();
    void baslikGoster();

    std::unique_ptr<treasury::BankaFisi> m_fis;
    QLineEdit* m_bankaKodu = nullptr;
    QLabel* m_bankaAdi = nullptr;
    QLabel* m_sube = nullptr;
    QLabel* m_hesapNo = nullptr;
    QLabel* m_yetkili = nullptr;
    QLineEdit* m_seri = nullptr;
    QLineEdit* m_numara = nullptr;
    QDateEdit* m_tarih = nullptr;
    QLineEdit* m_ozelKod = nullptr;
    QLineEdit* m_aciklama = nullptr;
    QLabel* m_toplam = nullptr;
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
