#pragma once
// The windows of the cash receipt slip (TF_Kasa_Giris_Fisi) and the cash
// payment slip (TF_Kasa_Cikis_Fisi): a DocumentForm over the Document of
// treasury::KasaFisi. The twins differ in the data of kasaFisTanim() only.
//
// The box is chosen with Enter in its code (cash boxes only); a new line
// opens the line-kind popup (TF_Kasa_Hareket_Tipleri) at the edited row;
// entering the counterpart column runs the picker of the line's kind.

#include "treasury/KasaFisi.h"
#include "ui/DocumentForm.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace darvo {

class KasaFisFormu : public DocumentForm {
    Q_OBJECT
public:
    KasaFisFormu(treasury::KasaFisTuru tur, QWidget* parent = nullptr);
    ~KasaFisFormu() override;

    treasury::KasaFisi& fis() { return *m_fis; }
    QLineEdit* kasaKodu() const { return m_kasaKodu; }

    // F9: the saved slip as text when its layout row says so, else the
    // banded print-out. False when nothing was printed.
    bool yazdir();

    // Shows the popup for the line being entered (tests replace it).
    std::function<QString(const QList<QPair<int, QString>>& kinds, const QPoint& at)> turSor;

protected:
    bool formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers) override;
    void lineStarted() override;

private:
    KasaFisFormu(std::unique_ptr<treasury::KasaFisi> fis, QWidget* parent);
    void kur();
    void kasaSec();
    void baslikGoster();

    std::unique_ptr<treasury::KasaFisi> m_fis;
    QLineEdit* m_kasaKodu = nullptr;
    QLabel* m_kasaAdi = nullptr;
    QLineEdit* m_seri = nullptr;
    QLineEdit* m_numara = nullptr;
    QDateEdit* m_tarih = nullptr;
    QLineEdit* m_ozelKod = nullptr;
    QComboBox* m_merkez = nullptr;
    QLineEdit* m_aciklama = nullptr;
    QLabel* m_toplam = nullptr;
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
