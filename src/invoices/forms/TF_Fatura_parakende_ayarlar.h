#pragma once
// The retail sale's settings ("Fatura Parekende Ayarlar"): the page
// "Parakende Satış Genel Ayarlar" over the one row of
// FATURA_PARAKENDE_AYARLAR, and the page "Parakende Satış Kısayol Tanım"
// with the up to sixteen shortcut buttons of the retail screen.
// "Genel Ayarlar" and "Kısayollar" switch pages, "Kapat" closes. "Kaydet"
// and "Vazgeç " are enabled only while the settings row is being changed.
#include "accounts/SlipLookups.h"
#include "db/Dataset.h"
#include "ui/DatasetGridModel.h"

#include <QWidget>

#include <functional>
#include <memory>

#include "ui/WidgetsFwd.h"

namespace darvo {

class DbNavigator;
class FieldBinder;
class WidgetUserPort;

class TF_Fatura_parakende_ayarlar : public QWidget {
    Q_OBJECT
public:
    explicit TF_Fatura_parakende_ayarlar(QWidget* parent = nullptr);
    ~TF_Fatura_parakende_ayarlar() override;

    Dataset& ayarlar() { return m_ayarlar; }
    Dataset& kisayollar() { return m_kisayollar; }
    QStackedWidget* sayfalar() const { return m_sayfalar; }
    QComboBox* faturaYazici() const { return m_faturaYazici; }
    QComboBox* stokFisiYazici() const { return m_stokFisiYazici; }
    QComboBox* visaBanka() const { return m_visaBanka; }
    QPushButton* kaydet() const { return m_kaydet; }
    QPushButton* vazgec() const { return m_vazgec; }
    QPushButton* urunEkle() const { return m_urunEkle; }
    QPushButton* urunSil() const { return m_urunSil; }
    QTableView* kisayolIzgarasi() const { return m_izgara; }

    // The print queues the printer boxes offer after the ports; tests
    // replace them.
    std::function<QStringList()> kuyruklar;
    void yazicilariDoldur();

    void kaydetBasildi();
    void vazgecBasildi();
    void urunEkleBasildi();
    void urunSilBasildi();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The window's parts: the row that switches the pages, then the pages.
    QHBoxLayout* sayfaDugmeleri();
    QWidget* genelAyarlarSayfasi();
    QWidget* kisayolSayfasi();
    // A code box of the settings row with its picker button ("..."): the
    // code `sec` answers goes into the row.
    void kodKutusu(QFormLayout* form, const QString& etiket, const QString& alan, int uzunluk,
                   std::function<QString()> sec);
    void dugmeleriAyarla();

    Dataset m_ayarlar;
    Dataset m_kisayollar;
    FieldBinder* m_alanlar = nullptr;
    DatasetGridModel* m_model = nullptr;
    CardNames m_stokAdlari;
    std::unique_ptr<WidgetUserPort> m_port;
    QStackedWidget* m_sayfalar = nullptr;
    QComboBox* m_faturaYazici = nullptr;
    QComboBox* m_stokFisiYazici = nullptr;
    QComboBox* m_visaBanka = nullptr;
    QPushButton* m_kaydet = nullptr;
    QPushButton* m_vazgec = nullptr;
    QPushButton* m_urunEkle = nullptr;
    QPushButton* m_urunSil = nullptr;
    QTableView* m_izgara = nullptr;
    DbNavigator* m_gezgin = nullptr;
    bool m_dolduruldu = false;
};

} // namespace darvo
