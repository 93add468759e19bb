#pragma once
// The retail sale screen ("Parakende Satış") over invoices::ParakendeSatis:
// sixteen shortcut buttons, the sale's lines, the barcode box with "+" and
// "-", the totals, the customer and the note. A refused item beeps and says
// why in the status line, never in a box.
//
// The payment ("Nakit Öde", "Visa Öde") asks the payment dialog, writes a
// "PT" collection slip of the customer, starts the next sale and then, when
// "Ödeme Sonrası Otomatik Yazdır" is ticked, prints the paid sale's receipt
// (design kind 21), on the base of the documents with stock lines
// (StokluBelgeFormu). The page "Gün Raporu" shows the user's cash and card
// collections of the day as two bars.
#include "accounts/SlipLookups.h"
#include "invoices/ParakendeOdeme.h"
#include "invoices/ParakendeSatis.h"
#include "invoices/forms/TezgahFormu.h"

#include <memory>

#include "ui/WidgetsFwd.h"

namespace darvo {

// Two bars, "TL Peşin" and "TL Visa", under the title "Toplam Satış : n TL".
class GunRaporuGrafigi : public QWidget {
    Q_OBJECT
public:
    explicit GunRaporuGrafigi(QWidget* parent = nullptr);
    void setRapor(const invoices::GunRaporu& rapor);
    const invoices::GunRaporu& rapor() const { return m_rapor; }
    QString baslik() const { return m_rapor.baslik(); }
    QSize sizeHint() const override { return {230, 220}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    invoices::GunRaporu m_rapor;
};

class TF_Fatura_Satis_parakende : public TezgahFormu {
    Q_OBJECT
public:
    explicit TF_Fatura_Satis_parakende(QWidget* parent = nullptr);
    ~TF_Fatura_Satis_parakende() override;

    invoices::ParakendeSatis& satis() { return *m_satis; }
    QLabel* genelToplam() const { return m_genelToplam; }
    QPushButton* kisayolDugmesi(int sira) const { return m_kisayollar[sira - 1]; }
    QPushButton* nakitOde() const { return m_nakitOde; }
    QPushButton* visaOde() const { return m_visaOde; }
    QCheckBox* otomatikYazdir() const { return m_otomatikYazdir; }
    GunRaporuGrafigi* grafik() const { return m_grafik; }

    // "Nakit Öde" / "Visa Öde": the dialog, the payment, the next sale, the
    // receipt. The collection slip's key when a payment was written.
    std::optional<qint64> ode(invoices::OdemeTuru tur);
    // "Yazdır": the receipt of the saved sale `fis`; false when nothing
    // was printed.
    bool fisYazdir(qint64 fis);
    void gunRaporunuCiz();

protected:
    bool formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers) override;
    void belgeGoster(Dataset& baslik, bool var) override;
    void acildi(const OpenRequest& istek) override;
    bool cariSecildi(const QString& kod) override;
    void cariSecildiktenSonra() override;
    invoices::TaramaSonucu tara(const QString& kod) override;
    // The cashier with nothing to scan picks the item, as with "+".
    void bosOkutma() override { arti(); }

private:
    void kur();
    // The window's parts, made in this order.
    QVBoxLayout* solPanel();
    void kurSatirlar(QVBoxLayout* orta);
    QGridLayout* altBilgiler();
    void odemeDugmeleri();
    void kisayollariYaz();
    void arti();

    std::unique_ptr<invoices::ParakendeSatis> m_satis;
    CardNames m_birimAdlari;
    QPushButton* m_kisayollar[16] = {};
    QLabel* m_cari = nullptr;
    QLabel* m_brut = nullptr;
    QLabel* m_genelToplam = nullptr;
    QLabel* m_satirOzeti = nullptr;
    QLabel* m_indirim = nullptr;
    QLabel* m_araToplam = nullptr;
    QPushButton* m_nakitOde = nullptr;
    QPushButton* m_visaOde = nullptr;
    QCheckBox* m_otomatikYazdir = nullptr;
    GunRaporuGrafigi* m_grafik = nullptr;
};

} // namespace darvo
