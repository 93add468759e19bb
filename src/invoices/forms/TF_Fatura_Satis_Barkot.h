#pragma once
// The barcode sale ("Hızlı Fatura", "Barkotlu Satış Faturası"): a counter
// screen over invoices::BarkodluSatis. A scanner fills one box; each read
// becomes a saved line of a closed sales invoice at once. A refused scan
// beeps and says why in the status line under the grid, never in a box,
// so the next scan can follow straight away.
//
// Open requests: a new invoice (newRecord), or the invoice whose INDEXNO
// is the key (the sales list's Enter).
#include "accounts/SlipLookups.h"
#include "invoices/BarkodluSatis.h"
#include "ui/DocumentForm.h"

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace darvo {

class TF_Fatura_Satis_Barkot : public DocumentForm {
    Q_OBJECT
public:
    explicit TF_Fatura_Satis_Barkot(QWidget* parent = nullptr);
    ~TF_Fatura_Satis_Barkot() override;

    void FormActivate() override;

    invoices::BarkodluSatis& satis() { return *m_satis; }
    QLineEdit* barkod() const { return m_barkod; }
    QLineEdit* cariKodu() const { return m_cariKodu; }
    QLabel* durum() const { return m_durum; }
    QLabel* genelToplam() const { return m_buyukToplam; }
    QCheckBox* fiyatSor() const { return m_fiyatSor; }

    // Enter in the scanner box.
    void barkodOkut();

    // "Yazdır - F9" prints the saved invoice of this key through the sales
    // invoice's print; tests replace it.
    std::function<bool(qint64 indexNo)> yazdirici;

protected:
    bool formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers) override;
    // The screen's keys, typed or clicked.
    bool formKeyBeforeBar(int key, Qt::KeyboardModifiers modifiers) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void kur();
    void baslikGoster();
    void cariSec();
    void yazdir();
    void listedenAc();

    std::unique_ptr<invoices::BarkodluSatis> m_satis;
    CardNames m_stokAdlari;
    bool m_aciliyor = false;
    QLineEdit* m_cariKodu = nullptr;
    QLabel* m_cariAdi = nullptr;
    QLabel* m_kasa = nullptr;
    QLabel* m_personel = nullptr;
    QLineEdit* m_barkod = nullptr;
    QCheckBox* m_fiyatSor = nullptr;
    QLabel* m_buyukToplam = nullptr;
    QLabel* m_durum = nullptr;
    QLabel* m_toplamlar[6] = {};
};

} // namespace darvo
