#pragma once
// Tab "&6 Listeleme" of the bank card: the accounts with their position
// (pending customer-card receipts, company-card charges, unpaid firm
// cheques, cheques and notes at the bank, cash) and the footer totals. The
// rules live in treasury::BankaListesi.

#include "treasury/BankaListeleri.h"

#include <QSqlDatabase>
#include <QWidget>

#include <vector>

#include "ui/WidgetsFwd.h"

class QStandardItemModel;

namespace darvo {

class BankaListeSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit BankaListeSayfasi(const QSqlDatabase& db, QWidget* parent = nullptr);

    QLineEdit* BankaKodu;
    QLineEdit* SubeAdi;
    QLineEdit* HesapNo;
    QLineEdit* Kod1;
    QLineEdit* Kod2;
    QComboBox* HesapTipi; // "Hepsi", "Mevduat", "Visa"
    QComboBox* Durum;     // "Hepsi", "Aktif", "Pasif"
    QPushButton* BtnListele;
    QTableView* Izgara;
    QLabel* Sayi;
    QLabel* MusVisa;
    QLabel* FirmaVisa;
    QLabel* FirmaCek;
    QLabel* CekTop;
    QLabel* SenetTop;
    QLabel* NakitTop;
    QLabel* GDurum;

    treasury::BankaListeFiltresi filtre() const;
    // Lists with the filters as they stand.
    void listele();
    const std::vector<treasury::BankaListeSatiri>& satirlar() const { return m_satirlar; }
    bool listelendi() const { return m_listelendi; }

signals:
    // A double click on an account.
    void hesapSecildi(const QString& bankaKodu);

private:
    QSqlDatabase m_db;
    QStandardItemModel* m_model;
    std::vector<treasury::BankaListeSatiri> m_satirlar;
    bool m_listelendi = false;
};

} // namespace darvo
