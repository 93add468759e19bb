#pragma once
// Tab "&5 Banka Genel Hareket" of the bank card: the movements of every bank
// account under the tab's filters, by date, with their count and sums. The
// filters apply on "&Listele" only. The rules live in
// treasury::BankaGenelHareket.

#include "treasury/BankaListeleri.h"
#include "treasury/forms/BankaFiltreParcalari.h"
#include "ui/MovementPage.h"

namespace darvo {

class BankaGenelHareketSayfasi : public MovementPage {
    Q_OBJECT
public:
    explicit BankaGenelHareketSayfasi(const QSqlDatabase& db, QWidget* parent = nullptr);

    // The account by code, name, branch or account number, "<Hepsi>" first.
    BankaHesapKutulari Hesap;
    QComboBox* Kod1; // "Özel Kod 1 :", the values of BANKA_OZELKOD1
    QComboBox* Kod2;
    QComboBox* VisaHesabi; // "Hepsi", "Visa Olmayanlar", "Visa Olanlar"
    // The movement tab's "Hareket Türü" and "Hareket Tipleri", with its
    // conditions; they apply on "&Listele" as every filter here does.
    BankaHareketKutulari Kutular;
    QTableView* Izgara;
    QLabel* ToplamBorc;
    QLabel* ToplamAlacak;
    QLabel* Fark;

    treasury::BankaGenelHareketFiltresi filtre() const;
    void listele();
    // The filters the rows on screen were listed with (F9 prints those rows).
    const treasury::BankaGenelHareketFiltresi& listelenen() const { return m_listelenen; }

protected:
    void list() override { listele(); }

private:
    treasury::BankaGenelHareketFiltresi m_listelenen;
};

} // namespace darvo
