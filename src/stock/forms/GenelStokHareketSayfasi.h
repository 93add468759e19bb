#pragma once
// Page "&3 Genel Stok Hareket Listesi" of the stock card: the movements of
// every stock the filters leave, their totals, the drill-down to a row's
// document and the print-out. "&Listele" runs the list; changing a filter
// does not. The rules live in stock/GenelStokHareket.h.

#include "report/Report.h"
#include "stock/GenelStokHareket.h"
#include "stock/forms/StokHareketTabani.h"

#include <array>

#include "ui/WidgetsFwd.h"

namespace darvo {

class GenelStokHareketSayfasi : public StokHareketTabani {
    Q_OBJECT
public:
    GenelStokHareketSayfasi(const QSqlDatabase& db, QWidget* parent = nullptr);
    ~GenelStokHareketSayfasi() override;

    // Re-reads the warehouse, group, manufacturer, special-code, currency,
    // unit and cost-centre lists.
    void refreshLookups();

    // The filter as the controls set it.
    stock::GenelStokHareketKriteri criteria() const;
    // "&Listele": the list and its totals.
    void list() override;
    // F9 on this page.
    void print();
    report::Report printOut() const;
    void openRow(int row) override;

    Dataset& movements() { return rows(); }
    const stock::GenelStokHareketToplamlari& totals() const { return m_toplamlar; }

    // Controls, named as the page's designer named them.
    QLineEdit *KodBas, *KodBit, *AdBas, *AdBit, *MiktarBas, *MiktarBit, *CariKod, *CariAd;
    QPushButton *KodBasSec, *KodBitSec, *CariSec;
    std::array<QCheckBox*, stock::GenelStokHareketKriteri::TurSayisi> Turler{};
    QPushButton *TumunuSec, *SecimiCevir, *Listele;
    QComboBox *StokGrubu, *Uretici, *ParaBirimi;
    std::array<QComboBox*, 4> OzelKod{};
    QLabel *LKayitSayisi, *LToplamMiktar, *LToplamTutar, *LGirisToplam, *LCikisToplam, *LRealDurum;

signals:
    // A movement's source document: the form class and the document number
    // or invoice key. The host opens it.
    void openDocument(const QString& formClass, const QString& key);

private:
    void kur();
    // The page's parts top to bottom, then what its boxes and buttons do.
    void filtreleriKur(QVBoxLayout* v);
    void hareketleriKur();
    void toplamlariKur(QVBoxLayout* v);
    void baglantilariKur();
    void stokSec(QLineEdit* kod, QLineEdit* ad);
    void cariSec();
    void toplamlariGoster();

    CardNames m_stokAdlari;
    CardNames m_cariAdlari;
    stock::GenelStokHareketKriteri m_listelenen; // what the list shows
    stock::GenelStokHareketToplamlari m_toplamlar;
};

} // namespace darvo
