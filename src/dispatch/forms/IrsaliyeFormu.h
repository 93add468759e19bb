#pragma once
// The windows of the sales (TF_Irsaliye_Satis, "Irsaliye Satış") and the
// purchase dispatch note (TF_Irsaliye_Alis, "Irsaliye Alış"): a
// StokluBelgeFormu over the Document of dispatch::irsaliyeTanimi(), its
// rules in dispatch::IrsaliyeKurallari, the lines ruled by StokFisSatirlari
// and the totals the database computes (read-only).
//
// The sales note adds the sending method (which chooses the series), the
// e-dispatch type, the delivery address (preset from the customer's work
// address when the customer is chosen), and beside the account two tabs: the
// carrier, the dispatch's date and time, the scenario, the customer's order
// and the e-dispatch state; the drivers' and plates' grids of a saved note.
// Entering the dispatch or the order date asks for it; the currency comes
// from the e-documents' list (its button or Alt+Down). A note sent
// electronically shows "Taslak Gönder", "Taslağı Onayla Gönder " and
// "E-Irsaliye Durum Güncelle" when the e-documents attached their actions to
// the kind (document/BelgeTurleri.h); a note gone out shows what its
// document says without letting it change. Keys: F2 finishes the line and starts a new note, F9
// prints the saved sales note, F10 opens the kind's list (in the price
// column of a line being entered: the price chooser), Ctrl+F5 the line's
// price history, F8 the order lines (until the orders exist, it says so);
// the barcode box enters a line; a multi-selection of the picker enters
// several. The purchase note's "Varsayılan Depo " presets the stock
// picker's warehouse.
//
// Open requests: a new note (newRecord), a new note for an account
// (newRecord with the account's code as key), the note whose INDEXNO is the
// key ("INDEXNO;STOKKODU" also selects the line of that stock).
#include "dispatch/IrsaliyeKurallari.h"
#include "db/DatasetModel.h"
#include "stock/forms/StokluBelgeFormu.h"

#include <QHash>

#include <functional>
#include <memory>

#include "ui/WidgetsFwd.h"

namespace darvo {

class IrsaliyeFormu : public StokluBelgeFormu {
    Q_OBJECT
public:
    ~IrsaliyeFormu() override;

    dispatch::IrsaliyeKurallari& kurallar() { return *m_kurallar; }
    QLabel* genelToplam() const { return toplam(5); }

protected:
    IrsaliyeFormu(dispatch::Tip tip, QWidget* parent);

    void belgeGoster(Dataset& baslik, bool var) override;
    bool cariSecildi(const QString& kod) override;
    void cariSecildiktenSonra() override;
    bool hizliGir(const QString& kod) override;
    bool istekAlindi(OpenRequest& istek) override;
    bool formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The header boxes of each note, in their order of entry.
    static QList<HeaderField> satisBasligi();
    static QList<HeaderField> alisBasligi();
    void kur();
    // The header's boxes laid out in `kutu` and given their behaviour.
    HeaderControls baslikKutulari(QGroupBox* kutu);
    // The quick entry row and the lines; the amount in words and the totals.
    void kurSatirlar(QVBoxLayout* kok);
    void kurToplamlar(QVBoxLayout* kok);
    void listedenAc();
    // F8: the open order lines of the account into the saved note
    // (TF_Siparis_Secim), the note read again when some came.
    void siparisAktar();
    void varsayilanDepoKur(QHBoxLayout* satir);
    QTabWidget* tasimaSekmeleri();
    // The sales note's e-dispatch actions attached to its kind; none on a
    // purchase note or when the e-documents attached none.
    std::optional<EBelgeEylemleri> eBelgeEylemleri() const;
    void eIrsaliyeDugmeleriniGoster();
    void eIrsaliyeIslemi(dispatch::EIrsaliyeIslemi islem);
    // The currency list ("PARA BİRİMLERİ LİSTESİ"); its choice is the note's.
    void paraBirimiSec();
    // The cursor into the first control of the tab shown.
    void sekmeyeGir();
    // The header's last box, whose leaving saves it and goes to the lines:
    // "Teslim Alan" on a purchase note and a sales note sent on paper, the
    // delivery address's street line on an electronic one.
    QLineEdit* sonBaslikKutusu() override;
    QTableView* ekIzgara(Dataset& rows, const QList<DatasetModel::Column>& sutunlar, const QString& ad,
                         QHBoxLayout* yer, int pay);

    dispatch::Tip m_tip;
    std::unique_ptr<dispatch::IrsaliyeKurallari> m_kurallar;
    QComboBox* m_gonderim = nullptr;
    QLabel* m_faturaNo = nullptr;
    QComboBox* m_varsayilanDepo = nullptr; // the purchase note's
    // The sales note's carrier tab and its drivers' and plates' grids.
    QTabWidget* m_tasima = nullptr;
    QTableView* m_soforIzgarasi = nullptr;
    QTableView* m_plakaIzgarasi = nullptr;
    QLineEdit* m_paraBirimi = nullptr;
    QPushButton* m_paraBirimiDugmesi = nullptr;
    QList<QPushButton*> m_eIrsaliyeDugmeleri; // draft, approve and send, status
    QWidget* m_tasiyiciIlk = nullptr;
    QLineEdit* m_teslimAlan = nullptr;
    QLineEdit* m_teslimAdresi = nullptr; // the sales note's         // the carrier tab's first box
    QHash<QObject*, std::function<void()>> m_izgaraEkle; // a driver or plate grid: its new row
};

class TF_Irsaliye_Satis : public IrsaliyeFormu {
    Q_OBJECT
public:
    explicit TF_Irsaliye_Satis(QWidget* parent = nullptr);
};

class TF_Irsaliye_Alis : public IrsaliyeFormu {
    Q_OBJECT
public:
    explicit TF_Irsaliye_Alis(QWidget* parent = nullptr);
};

} // namespace darvo
