#pragma once
// The retail sale screen ("Parakende Satış") over invoices::ParakendeSatis:
// sixteen shortcut buttons, the sale's lines, the barcode box with "+" and
// "-", the totals, the customer and the note. A refused item beeps and says
// why in the status line, never in a box.
//
// The payment ("Nakit Öde", "Visa Öde") writes a collection slip of the
// account; it comes with the collection slips and says so until then.
#include "accounts/SlipLookups.h"
#include "invoices/ParakendeSatis.h"
#include "ui/DocumentForm.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace darvo {

class TF_Fatura_Satis_parakende : public DocumentForm {
    Q_OBJECT
public:
    explicit TF_Fatura_Satis_parakende(QWidget* parent = nullptr);
    ~TF_Fatura_Satis_parakende() override;

    invoices::ParakendeSatis& satis() { return *m_satis; }
    QLineEdit* barkod() const { return m_barkod; }
    QLabel* durum() const { return m_durum; }
    QLabel* genelToplam() const { return m_genelToplam; }
    QPushButton* kisayolDugmesi(int sira) const { return m_kisayollar[sira - 1]; }

protected:
    bool formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers) override;

private:
    void kur();
    void kisayollariYaz();
    void baslikGoster();
    void sonucGoster(const invoices::TaramaSonucu& sonuc);
    void barkodOkut();
    void arti();
    void cariSec();

    std::unique_ptr<invoices::ParakendeSatis> m_satis;
    CardNames m_stokAdlari;
    QPushButton* m_kisayollar[16] = {};
    QLineEdit* m_barkod = nullptr;
    QLabel* m_durum = nullptr;
    QLabel* m_cari = nullptr;
    QLabel* m_brut = nullptr;
    QLabel* m_genelToplam = nullptr;
    QLabel* m_satirOzeti = nullptr;
};

} // namespace darvo
