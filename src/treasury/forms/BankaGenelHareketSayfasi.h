#pragma once
// Tab "&5 Banka Genel Hareket" of the bank card: the movements of every bank
// account under the tab's filters, by date, with their count and sums. The
// filters apply on "&Listele" only. The rules live in
// treasury::BankaGenelHareket.

#include "treasury/BankaListeleri.h"
#include "ui/MovementPage.h"

namespace darvo {

class BankaGenelHareketSayfasi : public MovementPage {
    Q_OBJECT
public:
    explicit BankaGenelHareketSayfasi(const QSqlDatabase& db, QWidget* parent = nullptr);

    QLineEdit* BankaKodu;
    QLineEdit* Kod1;
    QLineEdit* Kod2;
    QComboBox* VisaHesabi; // "Hepsi", "Visa Olmayanlar", "Visa Olanlar"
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
