#pragma once
// The windows of the personnel payment slip (TF_Personel_Giris_Fisi) and
// the personnel collection slip (TF_Personel_Cikis_Fisi): a SlipForm over
// the Document of personnel::PersonelParaFisi. The twins differ in the data of
// personelParaFisTanim() and in the payment's account panel ("HESAP DURUMU",
// the salary, the centre and "Hesap Kapandı").
//
// The employee is chosen with Enter in his code or name; a line's type is
// chosen in the "Hareket" column, its cash box by the picker that entering
// "Kasa" opens (money boxes).

#include "personnel/PersonelParaFisi.h"
#include "ui/ParaFisFormu.h"

#include <QHash>

#include <functional>

class QCheckBox;
class QPushButton;

namespace darvo {

class PersonelFisFormu : public ParaFisFormu<personnel::PersonelParaFisi> {
    Q_OBJECT
public:
    PersonelFisFormu(personnel::PersonelParaFisTuru tur, QWidget* parent = nullptr);
    ~PersonelFisFormu() override;

    // The card's new slip for an employee (YeniFisKodu), the drill-down's
    // slip (AcilacakFisNo; one that is not of this kind leaves the form
    // where it is), then the account panel read again.
    void FormActivate() override;

    // F9: the saved slip as text when the layout row says so, else the
    // banded print-out. False when nothing was printed.
    bool yazdir();

    // "&Hesap Kesim Bordrosu": previews the employee's account settlement
    // print-out (PERSONEL HESAP KESİM BORDROSU); tests replace it.
    std::function<void(const QString& personelKodu)> hesapKesimBordrosu;

    // The payment slip's panel; null on the collection slip.
    QLabel* maasTutari() const { return m_maas; }
    QLabel* maasGunu() const { return m_maasGunu; }
    QLabel* toplamAlacak() const { return m_alacak; }
    QLabel* toplamBorc() const { return m_borc; }
    QLabel* bakiye() const { return m_bakiye; }
    QCheckBox* hesapKapandi() const { return m_hesapKapandi; }
    QPushButton* hesapKesimDugmesi() const { return m_hesapKesim; }

protected:
    std::optional<QString> pickAccount() override;
    QString accountName(const QString& kod) const override;
    void showHeader() override;
    void lineStarted() override;
    void lineColumnEntered(int column, int before) override;
    // The payment asks only while a line is being entered or changed on a
    // slip with lines; the collection whenever it has lines.
    bool leaveQuestionNeeded() override;

private:
    void kur();
    void paneliKur();
    QString kasaAdiBelle(const QString& kod);

    QLabel* m_maas = nullptr;
    QLabel* m_maasGunu = nullptr;
    QLabel* m_alacak = nullptr;
    QLabel* m_borc = nullptr;
    QLabel* m_bakiye = nullptr;
    QCheckBox* m_hesapKapandi = nullptr;
    QPushButton* m_hesapKesim = nullptr;
    QHash<QString, QString> m_kasaAdlari;
};

class TF_Personel_Giris_Fisi : public PersonelFisFormu {
    Q_OBJECT
public:
    explicit TF_Personel_Giris_Fisi(QWidget* parent = nullptr)
        : PersonelFisFormu(personnel::PersonelParaFisTuru::Odeme, parent) {}
};

class TF_Personel_Cikis_Fisi : public PersonelFisFormu {
    Q_OBJECT
public:
    explicit TF_Personel_Cikis_Fisi(QWidget* parent = nullptr)
        : PersonelFisFormu(personnel::PersonelParaFisTuru::Tahsilat, parent) {}
};

} // namespace darvo
