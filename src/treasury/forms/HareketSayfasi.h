#pragma once
// The movement tab of the personnel and bank cards: the direction ticks
// (and the personnel card's kind groups), the date limit and the centre,
// the movements with the balance after each and their sums. The account is
// the card's current row; the card lists again when it moves. The rows are
// read a window at a time as the grid scrolls; the sums come off the card
// when nothing is filtered, else from one aggregate.

#include "treasury/Hesap.h"
#include "treasury/KasaKart.h"
#include "ui/MovementPage.h"

class QHBoxLayout;

namespace darvo {

class HareketSayfasi : public MovementPage {
    Q_OBJECT
public:
    HareketSayfasi(treasury::HesapTuru tur, const QSqlDatabase& db, QWidget* parent = nullptr);

    // Personnel: "Devir", "Personel Fişi", "Kasa Fişi", "Maaş İşlemleri".
    QCheckBox* GDevir = nullptr;
    QCheckBox* GPersonelFisi = nullptr;
    QCheckBox* GKasaFisi = nullptr;
    QCheckBox* GMaas = nullptr;
    // Bank: the operation boxes ("Hareket Türü", treasury::bankaIslemKutulari)
    // and the payment forms ("Hareket Tipleri"); a click lists again.
    QList<QCheckBox*> BankaIslemleri;
    QList<QCheckBox*> OdemeTurleri;
    QTableView* Izgara;
    QLabel* Hesap;
    QLabel* ToplamBorc;
    QLabel* ToplamAlacak;
    QLabel* Bakiye;

    // A row for the card's own buttons, beside "&Listele".
    QHBoxLayout* dugmeler() const { return m_dugmeler; }
    // One more row of the card's buttons, under the rows made before.
    QHBoxLayout* yeniDugmeSatiri();
    Dataset& hareketler() { return rows(); }

    // Lists the movements of `kod`; `baslik` names the account above them.
    void listele(const QString& kod, const QString& baslik);
    // The filter the rows listed were read with (the print-outs take it).
    const treasury::HareketFiltresi& filtre() const { return m_filtre; }
    const QString& kod() const { return m_kod; }
    // Opens `ds` on every row listed at once, with the filter they were
    // read with (the grid reads them a window at a time).
    void hepsiniOku(Dataset& ds) const;
    // The document of a listed row: its form class and number; empty when none.
    QString belgeFormu(int row) const;
    QString belgeNo(int row) const;

signals:
    void belgeIstendi(int row);

protected:
    void list() override { listele(m_kod, Hesap->text()); }

private:
    treasury::HesapTuru m_tur;
    QHBoxLayout* m_dugmeler;
    QHBoxLayout* m_sonDugmeSatiri;
    QString m_kod;
    treasury::HareketFiltresi m_filtre;

    treasury::HareketFiltresi kutulardakiFiltre() const;
};

} // namespace darvo
