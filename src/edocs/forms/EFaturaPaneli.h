#pragma once
// The e-invoice panel of the sales invoice's header: type, scenario,
// withholding, exemption, currency and rate, ETTN, sending state and the
// newest status comment, the buttons "Taslak Gönder", "Taslağı Onayla
// Gönder ", "Mükellef Sorgula" and "(F)" with its menu, and the SGK,
// payment and order blocks shown in the panel's place. The rules are
// edocs::SatisFaturasiEBelge's; the panel binds fields and forwards.
#include "edocs/SatisFaturasiEBelge.h"
#include "ui/HeaderFields.h"

#include <QGroupBox>

#include <memory>

#include "ui/WidgetsFwd.h"

namespace darvo {

class TF_Fatura_Satis;

class EFaturaPaneli : public QGroupBox {
    Q_OBJECT
public:
    EFaturaPaneli(TF_Fatura_Satis& form, QWidget* parent);
    ~EFaturaPaneli() override;

    edocs::SatisFaturasiEBelge& kurallar() { return *m_kurallar; }
    // F9 and "Görüntüle && Yazdır".
    void goruntule();
    // Re-reads what the header row shows: state, comment, enabling.
    void guncelle();
    // A customer chosen: the automatic taxpayer query when it is switched on.
    void cariSecildi();

    QMenu* menu() const { return m_menu; }
    // The wider list of the withholding definitions, by their rate, that the
    // window places in its top panel; it shows the same choice as the
    // panel's own list.
    QComboBox* tevkifatSonucListesi() const { return m_tevkifatSonuc; }
    // The page shown: the fields (0) or one of the blocks.
    QStackedWidget* sayfalar() const { return m_sayfalar; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void eylem(const std::function<void()>& is);
    // Enabling by type, the withholding shown, the scenarios of the type
    // and the block shown; no integrator call.
    void alanlariGuncelle();
    void senaryolariDoldur();
    void blokGoster();

    // What of the fields page the wiring connects (the page's buttons that
    // hand their press to the rules are connected where they are declared).
    struct AlanSayfasi {
        QToolButton* paraSec = nullptr;
        QLineEdit* kur = nullptr;
        QPushButton* menu = nullptr; // "(F)"
    };
    void kurallariKur();
    AlanSayfasi alanSayfasiKur();
    void tevkifatListeleriniDoldur();
    // The SGK, payment and order blocks, each a page of its declared fields
    // with "Kaydet " and "Temizle".
    void bloklariKur();
    HeaderControls blokSayfasi(const QString& baslik, edocs::EkBlok blok, const QList<HeaderField>& alanlar);
    void eylemleriBagla(const AlanSayfasi& d);
    void menuKur();
    // The panel follows the header row shown and its type as it changes.
    void baslikIzle();

    TF_Fatura_Satis& m_form;
    std::unique_ptr<edocs::SatisFaturasiEBelge> m_kurallar;
    QComboBox* m_tip = nullptr;
    QComboBox* m_senaryo = nullptr;
    QLineEdit* m_paraBirimi = nullptr;
    QLabel* m_yorum = nullptr;
    QLabel* m_mukellef = nullptr;
    QMenu* m_menu = nullptr;
    QStackedWidget* m_sayfalar = nullptr;
    QToolButton* m_sgkDugmesi = nullptr;
    QToolButton* m_tevkifatSec = nullptr;
    QComboBox* m_tevkifatListesi = nullptr;
    QComboBox* m_tevkifatSonuc = nullptr;
    QLineEdit* m_tevkifatKesirli = nullptr;
    QLineEdit* m_tevkifatKodu = nullptr;
    QToolButton* m_istisnaSec = nullptr;
    QList<QPushButton*> m_temizle;
    QList<QWidget*> m_blokOdaklari; // per block page: the control focused when it opens
    QWidget* m_odemeTarihi = nullptr;
    bool m_gonderimAcik = false;
};

// Installs the panel into every sales invoice window opened afterwards.
void kurEFaturaPaneli();

} // namespace darvo
