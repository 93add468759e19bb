#pragma once
// Tab 3 of the cash card, "&3 Kasa Genel Hareket": the movements of every
// cash account under the tab's filters, newest first, with their sums, and
// the general movement print-out (TF_Kasa_Genel_Faliyet_Raporu) of them.
// The rules live in treasury::KasaGenelHareket.

#include "treasury/KasaGenelHareket.h"
#include "ui/MovementPage.h"

#include <QList>

namespace darvo {

namespace report {
class Report;
}
class KasaGenelHareketSayfasi : public MovementPage {
    Q_OBJECT
public:
    KasaGenelHareketSayfasi(const QSqlDatabase& db, QWidget* parent = nullptr);

    QComboBox* KodBas;
    QComboBox* AdBas;
    QComboBox* KodBit;
    QComboBox* AdBit;
    QComboBox* Tip;
    QComboBox* ParaBirimi;
    QList<QCheckBox*> Turler;  // one per KasaGenelHareket::kutular(), "Genel Gider" hidden
    QPushButton* BtnTumu;
    QPushButton* BtnCevir;
    QPushButton* BtnYazdir;
    QTableView* Izgara;
    QLabel* ToplamBorc;
    QLabel* ToplamAlacak;
    QLabel* Tutar;

    treasury::KasaGenelHareketFiltresi filtre() const;
    void listele();
    report::Report dokum() const;
    void yazdir();
    Dataset& hareketler() { return rows(); }

protected:
    void list() override { listele(); }

private:
    treasury::KasaGenelHareketFiltresi m_listelenen; // what the list and its sums show
    treasury::HareketToplamlari m_toplamlar;
};

} // namespace darvo
