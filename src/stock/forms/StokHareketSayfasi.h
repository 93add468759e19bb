#pragma once
// Page " &2 Stok Hareketleri" of the stock card: the movements of the
// card's stock with their filters, row colours and totals, the monthly
// averages, the cost and monthly-average runs, the drill-down and the
// print-out. The card hosts it and calls setStock() on every change of the
// card; the rules live in stock/StokHareketFiltresi.h.

#include "db/Dataset.h"
#include "report/Report.h"
#include "stock/StokHareketFiltresi.h"
#include "stock/forms/StokHareketTabani.h"

#include "ui/WidgetsFwd.h"

namespace darvo {

class DatasetGridModel;

class StokHareketSayfasi : public StokHareketTabani {
    Q_OBJECT
public:
    StokHareketSayfasi(const QSqlDatabase& db, QWidget* parent = nullptr);
    ~StokHareketSayfasi() override;

    // The card's stock: re-reads the header, the movements, the totals and
    // the monthly averages. The card calls it on every change of the card
    // or of one of its fields.
    void setStock(const QString& code);
    QString stock() const { return m_kod; }
    // Re-reads the warehouse, unit, currency and cost-centre lists.
    void refreshLookups();

    // F9 on this page: the movement print-out through Yazdir.
    void print();
    // The print-out as print() hands it on.
    report::Report printOut() const;

    // The filter as the controls set it.
    stock::StokHareketKriteri criteria() const;
    const stock::StokHareketToplamlari& totals() const { return m_toplamlar; }
    Dataset& movements() { return rows(); }
    Dataset& monthlyAverages() { return m_ortalama; }

    void openRow(int row) override;

    // The buttons' work.
    void runCosts();        // "Maliyet Hesapla"
    void runMonthlySales(); // "Aylık Satış Adeti  Hesapla"

    // Controls, named as the page's designer named them.
    QCheckBox* CDepoAktarim;
    QTableView* OrtalamaIzgara;
    QGroupBox* ToplamKutusu;
    QLabel *LGirisMik, *LGirisTl, *LGirisDoviz, *LCikisMik, *LCikisTl, *LCikisDoviz;
    QLabel *LTlOrtKar, *LTlSonKar, *LSbfOrtKar, *LSbfSonKar, *LTlFifoKar, *LTlFifoKarBaslik, *LKalan;
    QLabel *LStokKodu, *LStokAdi, *LMiktar, *LMaliyet, *LSatisFiyati, *LTopGiren, *LTopCikan, *LAlisFiyati,
        *LStokDegeri, *LKdv, *LBirim;
    QPushButton *BtnDevir, *BtnKarZarar, *BtnMaliyet, *BtnAylik;

signals:
    // A movement's source document: the form class, the document number or
    // invoice key, and the stock whose line it selects. The host opens it.
    void openDocument(const QString& formClass, const QString& key, const QString& stockCode);
    // The cost run changed the card's figures: the card re-reads itself.
    void stockChanged();
    // "Devir Bilgilerini Değiştir": the opening-balance dialog of the stock.
    void openingBalanceRequested(const QString& stockCode);
    // "Stok Kar/Zarar Analiz": the profit report's criteria for the stock.
    void profitAnalysisRequested(const QString& stockCode);

protected:
    // Re-reads the header, the movements, the totals and the monthly averages.
    void list() override;

private:
    void kur();
    // The page's parts top to bottom, then what its boxes and buttons do.
    void kartDegerleriKur(QVBoxLayout* v);
    void filtreleriKur(QVBoxLayout* v);
    void hareketleriKur();
    void toplamlariKur(QVBoxLayout* v);
    void ortalamalariKur(QVBoxLayout* v);
    void baglantilariKur();
    void filtreDegisti();
    void basligiDoldur(const stock::StokOzeti& o);
    void toplamlariGoster();

    QString m_kod;
    Dataset m_ortalama;
    DatasetGridModel* m_ortalamaModel = nullptr;
    stock::StokHareketToplamlari m_toplamlar;
    stock::StokOzeti m_ozet;
    bool m_kuruluyor = true;
};

} // namespace darvo
