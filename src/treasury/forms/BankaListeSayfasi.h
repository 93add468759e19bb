#pragma once
// Tab "&6 Listeleme" of the bank card: the accounts with their position
// (pending customer-card receipts, company-card charges, unpaid firm
// cheques, cheques and notes at the bank, cash) and the footer totals. The
// rules live in treasury::BankaListesi.

#include "treasury/BankaListeleri.h"
#include "treasury/forms/BankaFiltreParcalari.h"
#include "ui/MovementPage.h"

#include <vector>

namespace darvo {

class BankaListeSayfasi : public MovementPage {
    Q_OBJECT
public:
    explicit BankaListeSayfasi(const QSqlDatabase& db, QWidget* parent = nullptr);

    // The account by code or name (linked); the branch and the account
    // number by their values.
    BankaHesapKutulari Hesap;
    QComboBox* SubeAdi;
    QComboBox* HesapNo;
    QComboBox* Kod1;
    QComboBox* Kod2;
    QComboBox* HesapTipi; // "Hepsi", "Mevduat", "Visa"
    QComboBox* Durum;     // "Hepsi", "Aktif", "Pasif"
    QTableView* Izgara;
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
    // The rows listed, as the print-out takes them.
    std::vector<treasury::BankaListeSatiri> satirlar() const { return treasury::BankaListesi::satirlar(rows()); }
    bool listelendi() const { return rows().isActive(); }

signals:
    // A double click on an account.
    void hesapSecildi(const QString& bankaKodu);

protected:
    void list() override { listele(); }
};

} // namespace darvo
