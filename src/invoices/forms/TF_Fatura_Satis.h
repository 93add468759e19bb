#pragma once
// The sales invoice window ("Satış Faturası"): a DocumentForm over the
// document of invoices::satisFaturasiTanimi(), its rules in
// invoices::SatisFaturasi, the stock lines on the page "&Stok Kalem
// Bilgileri" and the service lines on "Servis &Hizmet"; every total is the
// database's and shown read-only.
//
// Open requests: a new invoice (newRecord), a new invoice for a customer
// (newRecord with the customer's code as key), or the invoice whose INDEXNO
// is the key ("INDEXNO;STOKKODU" also selects the line of that stock).
#include "accounts/SlipLookups.h"
#include "invoices/SatisFaturasi.h"
#include "ui/DocumentForm.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace darvo {

class TF_Fatura_Satis : public DocumentForm {
    Q_OBJECT
public:
    explicit TF_Fatura_Satis(QWidget* parent = nullptr);
    ~TF_Fatura_Satis() override;

    void FormActivate() override;

    invoices::SatisFaturasi& fatura() { return *m_fatura; }
    QLineEdit* cariKodu() const { return m_cariKodu; }
    QLineEdit* barkod() const { return m_barkod; }
    QLineEdit* teslimAlan() const { return m_teslimAlan; }
    QTabWidget* sayfalar() const { return m_sayfalar; }
    QLabel* genelToplam() const { return m_toplamlar[5]; }

    // F9 prints the saved invoice of this key; true when its design file
    // was found. The print setup and the printers by default; tests
    // replace it.
    std::function<bool(qint64 indexNo)> yazdirici;

protected:
    bool formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void kur();
    void kurBaslik(class QVBoxLayout* kok);
    void kurSatirlar();
    void kurHizmetler();
    void kurToplamlar(class QVBoxLayout* kok);
    void cariSec();
    void baslikGoster();
    void barkodGir();
    void notDuzenle();
    void yazdir();

    std::unique_ptr<invoices::SatisFaturasi> m_fatura;
    CardNames m_stokAdlari;
    CardNames m_gelirAdlari;
    bool m_aciliyor = false;
    // A print started: the next activation begins a new invoice.
    bool m_yeniFaturaSonra = false;
    QTabWidget* m_sayfalar = nullptr;
    QLineEdit* m_seri = nullptr;
    QLineEdit* m_numara = nullptr;
    QComboBox* m_gonderim = nullptr;
    QLineEdit* m_cariKodu = nullptr;
    QLineEdit* m_cariAdi = nullptr;
    QLabel* m_adres = nullptr;
    QLabel* m_cariBakiye = nullptr;
    QLineEdit* m_odemeTarihi = nullptr;
    QLineEdit* m_teslimAlan = nullptr;
    QLineEdit* m_barkod = nullptr;
    QCheckBox* m_fiyatSor = nullptr;
    QLabel* m_satirSayisi = nullptr;
    QLabel* m_yaziIle = nullptr;
    QLabel* m_toplamlar[8] = {};
};

} // namespace darvo
