#pragma once
// Tabs "&3 Banka Visa Durum" and "&4 Firma Kredi Kartı" of the bank card:
// the customer card receipts of the POS accounts, or the company-card
// charges, under the tab's filters, with their count and sum, and the button
// that starts a settlement slip. The rules live in treasury::VisaListesi.

#include "db/Dataset.h"
#include "treasury/BankaListeleri.h"

#include <QSqlDatabase>
#include <QWidget>

#include "ui/WidgetsFwd.h"

class QStandardItemModel;
class QRadioButton;

namespace darvo {

class VisaDurumSayfasi : public QWidget {
    Q_OBJECT
public:
    VisaDurumSayfasi(treasury::VisaTuru tur, const QSqlDatabase& db, QWidget* parent = nullptr);

    // The slip form the button opens with a new slip.
    QString fisFormu() const;

    QLineEdit* BankaKodu;
    QCheckBox* TarihSiniri;
    QDateEdit* TarihBas;
    QDateEdit* TarihBit;
    QCheckBox* VadeSiniri;
    QDateEdit* VadeBas;
    QDateEdit* VadeBit;
    QCheckBox* IslemSiniri; // "T.Tarihi" / "Ö.Tarihi Sınırı Uygula"
    QDateEdit* IslemBas;
    QDateEdit* IslemBit;
    QList<QRadioButton*> Durum;
    QComboBox* Merkez; // "S Merkezi", "<Hepsi>" first
    QPushButton* BtnListele;
    QPushButton* BtnFis; // "Visa Tahsilat " / "Firma Visa Ödeme"
    QTableView* Izgara;
    QLabel* Sayi;
    QLabel* Tutar;

    treasury::VisaListeFiltresi filtre() const;
    void listele();
    bool listelendi() const { return m_listelendi; }
    // Lists the first time the tab is entered; later entries keep the list.
    void ilkGiris();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void listele(const treasury::VisaListeFiltresi& f);

    treasury::VisaTuru m_tur;
    QSqlDatabase m_db;
    Dataset m_satirlar;
    QStandardItemModel* m_model;
    bool m_listelendi = false;
};

} // namespace darvo
