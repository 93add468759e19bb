#pragma once
// The windows of the sales order (TF_Siparis_Satis, "Satış Sipariş Formu")
// and the purchase order (TF_Siparis_Alis, "Alış Sipariş Formu"): a
// StokluBelgeFormu over the Document of dispatch::siparisTanimi(), its rules
// in dispatch::SiparisKurallari, the lines ruled by StokFisSatirlari and the
// totals the database computes (read-only).
//
// The sales order's header: "Cari Bilgileri" (the customer, "Sipariş
// Kopyala"), "Sipariş  Bilgileri" (number, dates, special code, note,
// centre, personnel, option, discount and surcharge, "KDV Ekle", delivery
// place, carrier, period, addressee, form and quote numbers, revision, the
// general remarks) and "Sipariş  Durum" (approval, rejection). Under the
// lines the barcode box, the actions ("Fiyatı Dövize Çevir", "Toplu Fiyat
// Güncelle", the print-outs), the currency block, "Satır Sayısı :" and the
// totals. The purchase order is the slimmer twin: payment date and "Teslim
// Alan", "Sipariş Onaylandı", no actions besides its print.
//
// The way into the lines: Enter in "İlgil Personel" (the end of a sales
// order's usual entry; the boxes after it are reached by their Alt keys or
// a click) or past the header's last box, Tab, or a click on the grid;
// each saves the header first. The bar's hint line says so.
//
// Keys: F2 finishes the line (one at price 0 is dropped) and starts a new
// order (an order without lines only once the user agreed to drop it); F7 makes the order an invoice, F9 prints it, F10 opens the order
// list (in the price column of a sales line being entered: the price
// chooser); Ctrl+F5 the line's price history; Enter or Alt+Down in the stock
// code or name picks the line's stock again. F7, F9, F10 and the
// print-outs are hooks the transfer and list windows provide
// (dispatch/forms/SiparisKancalari.h).
//
// Open requests: a new order (newRecord), a new order for an account
// (newRecord with the account's code as key), the order whose INDEXNO is
// the key.
#include "dispatch/SiparisKurallari.h"
#include "stock/forms/StokluBelgeFormu.h"

#include <memory>

#include "ui/WidgetsFwd.h"

namespace darvo {

class SiparisFormu : public StokluBelgeFormu {
    Q_OBJECT
public:
    ~SiparisFormu() override;

    dispatch::SiparisKurallari& kurallar() { return *m_kurallar; }
    QLabel* genelToplam() const { return toplam(4); }
    QLabel* satirSayisi() const { return m_satirSayisi; }

protected:
    SiparisFormu(dispatch::SiparisTipi tip, QWidget* parent);

    void belgeGoster(Dataset& baslik, bool var) override;
    void cariSecildiktenSonra() override;
    bool hizliGir(const QString& kod) override;
    bool istekAlindi(OpenRequest& istek) override;
    bool aktarim() override;
    bool formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers) override;
    bool formKeyBeforeBar(int key, Qt::KeyboardModifiers modifiers) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // "Red Açıklama" on a sales order, "Teslim Alan" on a purchase order.
    QLineEdit* sonBaslikKutusu() override { return m_sonKutu; }

private:
    void kur();
    // The header boxes of each order, in their order of entry; the sales
    // order's approval and rejection beside its header.
    static QList<HeaderField> satisBasligi();
    static QList<HeaderField> satisDurumu();
    static QList<HeaderField> alisBasligi();
    // The header laid out and given its behaviour; `sira` gets the boxes in
    // their order of entry.
    QWidget* satisBaslikKutusu(QList<QWidget*>& sira);
    QWidget* alisBaslikKutusu(QList<QWidget*>& sira);
    // The barcode row and the lines; the actions, the currency block and
    // the totals under them.
    void kurSatirlar(QVBoxLayout* kok);
    void kurAlt(QVBoxLayout* kok);
    QLayout* satisDugmeleri();
    void listedenAc();
    void ozelKodKutusu(QComboBox* kutu);
    void yazdir();
    // F2 on an order that has no line: whether it may go (a new order
    // starts); the user is asked first, as what was typed would be lost.
    bool satirsizBirakilsin();
    // Before the header is saved on the way to the lines: a number the
    // user passed by (a click on the grid, the personnel box left early) is
    // proposed as entering its box proposes it.
    void numaraOner();
    // Runs the sales order's action `is` on the saved order, with the line
    // and header being edited saved first.
    void kayitliSiparisle(const std::function<void(qint64)>& is);

    // The header boxes the two orders share.
    static QList<HeaderField> siparisNoVeTarih();
    static HeaderField siparisOzelKodu(Yer yer);
    static HeaderField siparisMerkezi(Yer yer);

    dispatch::SiparisTipi m_tip;
    std::unique_ptr<dispatch::SiparisKurallari> m_kurallar;
    QLabel* m_dovizBirimi = nullptr;
    QLabel* m_dovizKuru = nullptr;
    QLabel* m_dovizToplam = nullptr;
    QPushButton* m_kopyala = nullptr;
    QLineEdit* m_sonKutu = nullptr;
    QComboBox* m_personel = nullptr;
};

class TF_Siparis_Satis : public SiparisFormu {
    Q_OBJECT
public:
    explicit TF_Siparis_Satis(QWidget* parent = nullptr);
};

class TF_Siparis_Alis : public SiparisFormu {
    Q_OBJECT
public:
    explicit TF_Siparis_Alis(QWidget* parent = nullptr);
};

} // namespace darvo
