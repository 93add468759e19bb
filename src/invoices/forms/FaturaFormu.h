#pragma once
// What the sales and the purchase invoice windows share: the account box,
// the stock-line page with the barcode entry, the service page, the totals
// and the amount in words, the open requests, the keys of the line grid
// (Ctrl+F5, F6), the payment date and "received by" boxes, the note and
// closing. Each window adds its own header boxes and keys.
//
// Open requests: a new invoice (newRecord), a new invoice for an account
// (newRecord with the account's code as key), or the invoice whose INDEXNO
// is the key ("INDEXNO;STOKKODU" also selects the line of that stock).
#include "accounts/SlipLookups.h"
#include "invoices/FaturaKurallari.h"
#include "ui/DocumentForm.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTabWidget;
class QVBoxLayout;

namespace darvo {

class FaturaFormu : public DocumentForm {
    Q_OBJECT
public:
    ~FaturaFormu() override;

    void FormActivate() override;

    QLineEdit* cariKodu() const { return m_cariKodu; }
    QLineEdit* barkod() const { return m_barkod; }
    QLineEdit* teslimAlan() const { return m_teslimAlan; }
    QTabWidget* sayfalar() const { return m_sayfalar; }
    QLabel* genelToplam() const { return m_toplamlar[5]; }

protected:
    // `kalemTablosu`, `kalemKodu`, `kalemAdi`: the cards of the service
    // page (GELIR_BASLIK on sales, GIDER_BASLIK on purchases).
    FaturaFormu(std::unique_ptr<Document> belge, const QString& kalemTablosu, const QString& kalemKodu,
                const QString& kalemAdi, QWidget* parent);

    // Builds the window around the rules (made by the derived window after
    // the document): the header from kurBaslik, the two pages, the totals.
    void kur(invoices::FaturaKurallari* kurallar, const QString& baslik);
    // The window's own header boxes beside the account box.
    virtual void kurBaslik(QHBoxLayout* ust) = 0;
    // The stock page's bottom row: what stands before the barcode box and
    // what after it.
    virtual void kurBarkodOncesi(QHBoxLayout*) {}
    virtual void kurBarkodSonrasi(QHBoxLayout*) {}
    // The account box ("Cari Bilgileri"): code, name, address, balance.
    QGroupBox* cariKutusu();
    // The payment date and "received by" boxes, with their behaviour.
    QWidget* odemeTarihiKutusu(QWidget* ebeveyn);
    QLineEdit* teslimAlanKutusu(QWidget* ebeveyn);
    // The special-code and responsibility-centre boxes, bound.
    QComboBox* ozelKodKutusu(QWidget* ebeveyn);
    QComboBox* merkezKutusu(QWidget* ebeveyn);
    // "&Kapalı", "KDV &Dahil" and "İ&ade" in one row, bound.
    QHBoxLayout* bayrakSatiri(QWidget* ebeveyn);
    // The note box with its "..." button.
    QHBoxLayout* notSatiri(QWidget* ebeveyn);
    // An account chosen for a new invoice; the window moves on from it.
    virtual bool cariSecildi(const QString& kod) = 0;
    virtual void cariSecildiktenSonra() = 0;
    // F10: the window's invoice list, modally; the chosen invoice's key.
    // `numarada`: F10 was pressed in the number box.
    virtual std::optional<qint64> listedenSec(bool numarada) = 0;
    // The price asked for a barcode line; none keeps the card's price.
    virtual std::function<Decimal(const Decimal&)> barkodFiyatSorusu() { return {}; }

    bool formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    void baslikGoster();
    void cariSec();
    void notDuzenle();
    // F7: the uninvoiced stock slips of the account into this invoice.
    void stokFisAktar();
    // F10: the chosen invoice is shown (from outside the number box it ends
    // the new-invoice mode); with none chosen a new invoice starts.
    void listedenAc(bool numarada);
    // Moves the service grid's cursor to a field of its current line.
    void hizmetAlaninaGit(const QString& alan);

    invoices::FaturaKurallari* m_kurallar = nullptr;
    CardNames m_stokAdlari;
    CardNames m_kalemAdlari;
    // The sales invoice's "Kâr/Zarar " column (set before kur()).
    bool m_karSutunu = false;
    bool m_aciliyor = false;
    // A print started: the next activation begins a new invoice.
    bool m_yeniFaturaSonra = false;
    QTabWidget* m_sayfalar = nullptr;
    QLineEdit* m_cariKodu = nullptr;
    QLineEdit* m_cariAdi = nullptr;
    QLabel* m_adres = nullptr;
    QLabel* m_cariBakiye = nullptr;
    QLineEdit* m_teslimAlan = nullptr;
    QLineEdit* m_barkod = nullptr;
    QLabel* m_satirSayisi = nullptr;
    QLabel* m_yaziIle = nullptr;
    QLabel* m_toplamlar[8] = {};

private:
    void kurSatirlar();
    void kurHizmetler();
    void kurToplamlar(QVBoxLayout* kok);
    void barkodGir();
};

} // namespace darvo
