#pragma once
// Tabs " &3 Banka Visa Durum  " and " &4  Firma Kredi Kartı" of the bank
// card: the customer card receipts of the POS accounts, or the company-card
// charges, under the tab's filters, with their count and sum, and the button
// that starts a settlement slip. The rules live in treasury::VisaListesi.

#include "treasury/BankaListeleri.h"
#include "treasury/forms/BankaFiltreParcalari.h"
#include "ui/MovementPage.h"

class QRadioButton;

namespace darvo {

class VisaDurumSayfasi : public MovementPage {
    Q_OBJECT
public:
    VisaDurumSayfasi(treasury::VisaTuru tur, const QSqlDatabase& db, QWidget* parent = nullptr);

    // The slip form the button opens with a new slip.
    QString fisFormu() const;

    // The account by code, name, branch or account number, "<Hepsi>" first.
    BankaHesapKutulari Hesap;
    // "Tarih Sınırı Uygula" is the page's TarihSiniri, Bas, Bit.
    QCheckBox* VadeSiniri;
    QDateEdit* VadeBas;
    QDateEdit* VadeBit;
    QCheckBox* IslemSiniri; // "T.Tarihi" / "Ö.Tarihi Sınırı Uygula"
    QDateEdit* IslemBas;
    QDateEdit* IslemBit;
    QList<QRadioButton*> Durum;
    QPushButton* BtnFis; // "Visa Tahsilat " / "Firma Visa Ödeme"
    QTableView* Izgara;
    QLabel* Tutar;

    treasury::VisaListeFiltresi filtre() const;
    void listele();
    bool listelendi() const { return m_listelendi; }
    // Lists the first time the tab is entered; later entries keep the list.
    void ilkGiris();

protected:
    void list() override { listele(); }
    void showEvent(QShowEvent* e) override;

private:
    void listele(const treasury::VisaListeFiltresi& f);

    treasury::VisaTuru m_tur;
    bool m_listelendi = false;
};

} // namespace darvo
