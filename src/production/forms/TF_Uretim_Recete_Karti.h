#pragma once
// "Üretim Reçetesi Kartı": the recipe card (menu a211). Four pages: the
// recipe with its raw materials, overheads and products and the cost panel,
// its production runs, its work-order lines, and the list of recipes (shown
// first). The rules are production/ReceteKarti.h and ReceteMaliyeti.h; the
// prints production/ProductionPrintKinds.h and UretimRaporlari.h.

#include "production/ReceteKarti.h"
#include "production/ReceteMaliyeti.h"
#include "report/Report.h"
#include "ui/KartForm.h"
#include "ui/WidgetUserPort.h"

#include <QSet>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace darvo {

class DatasetGridModel;
class DatasetModel;

class TF_Uretim_Recete_Karti : public KartForm {
    Q_OBJECT
public:
    explicit TF_Uretim_Recete_Karti(QWidget* parent = nullptr);
    ~TF_Uretim_Recete_Karti() override;

    production::ReceteKartVerisi& veri() { return *m_veri; }

    // Reruns the cost analysis for the current recipe.
    void ReceteMaliyetAnalizi();
    // The figures the recipe print reads.
    const production::ReceteMaliyetAlanlari& maliyetAlanlari() const { return m_panel.alanlar; }

    // The list page's search ("Listele ").
    void Ara();
    void HareketListele();
    void IsEmriListele();
    // "Üretim Reçetsi &Kopyala".
    void kopyala();
    // "&Kod Üret".
    void kodUret();
    // "Yeni Üretim Reçtesi".
    void yeniRecete();
    // "Kaydet Ve Güncelle".
    void kaydetVeGuncelle();
    // "Detay &Ekle" / "&Detay Çıkart" on the shown detail page.
    void detayEkle();
    void detayCikart();
    // Opens the recipe of the list's current row on the card page.
    void listedenAc();
    // F9 and the pages' "Yazdır (F9)": the card page prints the recipe
    // through the print setup of kind 18, the movements page and the list
    // page their banded print-outs of the rows they show; the work-order
    // page prints nothing.
    void yazdir();
    // Where the banded print-outs go (the output chooser; tests replace it).
    std::function<void(const report::Report&)> yazdirici;

    QTabWidget* PageControl1 = nullptr;
    QTabWidget* DetayPageControl = nullptr;

    // The main window's client area on a 1366x768 screen.
    QSize sizeHint() const override { return {1185, 650}; }

protected:
    bool formKeyBeforeBar(int key, Qt::KeyboardModifiers modifiers) override;
    bool formKey(int key, Qt::KeyboardModifiers modifiers) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void kurulumBaslik(QWidget* sayfa);
    QGroupBox* receteKutusu(QWidget* sayfa);
    QGroupBox* maliyetKutusu(QWidget* sayfa);
    QHBoxLayout* dugmeSatiri(QWidget* sayfa);
    QTabWidget* detaySayfalari(QWidget* sayfa);
    // The detail grids' shown columns: names, costs, lists and amounts.
    void detaySutunlari();
    void kurulumListe(QWidget* sayfa);
    void kurulumHareket(QWidget* sayfa);
    void kurulumIsEmri(QWidget* sayfa);
    QTableView* detayGrid(Dataset& ds, DatasetGridModel*& model, const QList<QPair<QString, QString>>& sutunlar);
    void detayKancalari();
    void satirSayilari();
    void paraBirimiDegisti();
    void secimListeleriniDoldur();
    Dataset& gosterilenDetay();
    // The bar on the rows of the detail grid holding `odak`, else on the
    // recipe.
    void cubuguBagla(QWidget* odak);

    std::unique_ptr<production::ReceteKartVerisi> m_veri;
    WidgetUserPort m_port;
    QVector<production::ParaBirimi> m_paraBirimleri;
    std::optional<Decimal> m_kur;
    production::ReceteMaliyetPaneli m_panel;
    // Recipes this form inserted: only those are deleted when left empty.
    QSet<qint64> m_baslattiklarim;
    bool m_yeniEklenen = false;

    // card page
    QLineEdit* KodEdit = nullptr;
    QLineEdit* AdEdit = nullptr;
    QComboBox* OzelKodBox = nullptr;
    QComboBox* GrupBox = nullptr;
    QComboBox* TipBox = nullptr;
    QPlainTextEdit* NotEdit = nullptr;
    QButtonGroup* DurumGrubu = nullptr;
    QPushButton* KodUretButton = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* HammaddeSayisiLabel = nullptr;
    QLabel* GiderSayisiLabel = nullptr;
    QLabel* GiderMaliyetLabel = nullptr;
    QLabel* HammaddeMaliyetLabel = nullptr;
    QLabel* ReceteMaliyetLabel = nullptr;
    QLabel* SonUretimLabel = nullptr;
    QLabel* UretimAdetLabel = nullptr;
    QTableView* StokGrid = nullptr;
    QTableView* GiderGrid = nullptr;
    QTableView* UrunGrid = nullptr;
    DatasetGridModel* m_stokModel = nullptr;
    DatasetGridModel* m_giderModel = nullptr;
    DatasetGridModel* m_urunModel = nullptr;
    QLabel* SatirSayisi[3] = {};
    struct DetayIzgarasi {
        QTableView* grid;
        Dataset* rows;
        QString baslik;
    };
    QVector<DetayIzgarasi> m_detayIzgaralari;

    // list page
    QLineEdit* AraKod = nullptr;
    QLineEdit* AraAd = nullptr;
    QComboBox* AraGrup = nullptr;
    QComboBox* AraTip = nullptr;
    QButtonGroup* AraDurum = nullptr;
    QTableView* ListeGrid = nullptr;
    DatasetGridModel* m_listeModel = nullptr;
    QLabel* ListeSayisi = nullptr;

    // movements page
    QDateEdit* HareketBas = nullptr;
    QDateEdit* HareketSon = nullptr;
    QCheckBox* HareketSinir = nullptr;
    QTableView* HareketGrid = nullptr;
    DatasetGridModel* m_hareketModel = nullptr;
    QLabel* HareketFisSayisi = nullptr;
    QLabel* HareketMiktar = nullptr;
    QLabel* HareketTutar = nullptr;
    QString m_hareketMiktari, m_hareketTutari; // the page's totals as shown

    // work-order page
    QDateEdit* EmirFisBas = nullptr;
    QDateEdit* EmirFisSon = nullptr;
    QDateEdit* EmirUretimBas = nullptr;
    QDateEdit* EmirUretimSon = nullptr;
    QCheckBox* EmirFisSinir = nullptr;
    QCheckBox* EmirUretimSinir = nullptr;
    QCheckBox* Bekleyenler = nullptr;
    QCheckBox* Tamamlananlar = nullptr;
    QCheckBox* Kismiler = nullptr;
    QTableView* IsEmriGrid = nullptr;
    DatasetGridModel* m_isEmriModel = nullptr;
};

} // namespace darvo
