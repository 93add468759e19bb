#pragma once
// The barcode sale ("Hızlı Fatura", "Barkotlu Satış Faturası"): a counter
// screen over invoices::BarkodluSatis. A scanner fills one box; each read
// becomes a saved line of a closed sales invoice at once. A refused scan
// beeps and says why in the status line under the grid, never in a box,
// so the next scan can follow straight away.
//
// Open requests: a new invoice (newRecord), or the invoice whose INDEXNO
// is the key (the sales list's Enter).
//
// On the base of the counter screens (TezgahFormu): the scanner box and
// the status line, the account code's picker, the stock names, the totals.
#include "invoices/BarkodluSatis.h"
#include "invoices/forms/TezgahFormu.h"

#include <functional>
#include <memory>

#include "ui/WidgetsFwd.h"

namespace darvo {

class TF_Fatura_Satis_Barkot : public TezgahFormu {
    Q_OBJECT
public:
    explicit TF_Fatura_Satis_Barkot(QWidget* parent = nullptr);
    ~TF_Fatura_Satis_Barkot() override;

    invoices::BarkodluSatis& satis() { return *m_satis; }
    QLabel* genelToplam() const { return m_buyukToplam; }
    QCheckBox* fiyatSor() const { return m_fiyatSor; }

    // "Yazdır - F9" prints the saved invoice of this key through the sales
    // invoice's print; tests replace it.
    std::function<bool(qint64 indexNo)> yazdirici;

protected:
    bool formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers) override;
    // The screen's keys, typed or clicked.
    bool formKeyBeforeBar(int key, Qt::KeyboardModifiers modifiers) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool istekAlindi(OpenRequest& istek) override;
    void acildi(const OpenRequest& istek) override;
    void belgeGoster(Dataset& baslik, bool var) override;
    void cariSecildiktenSonra() override;
    invoices::TaramaSonucu tara(const QString& kod) override;

private:
    void kur();
    void yazdir();
    void listedenAc();

    std::unique_ptr<invoices::BarkodluSatis> m_satis;
    QLabel* m_cariAdi = nullptr;
    QLabel* m_kasa = nullptr;
    QLabel* m_personel = nullptr;
    QCheckBox* m_fiyatSor = nullptr;
    QLabel* m_buyukToplam = nullptr;
};

} // namespace darvo
