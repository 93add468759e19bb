#pragma once
// What the sales and the purchase invoice windows share, on the base of the
// documents with stock lines (stock/forms/StokluBelgeFormu.h, which gives
// the account box, the barcode entry, the totals row and the keys of the
// line grid): the stock-line page, the service page, the amount in words,
// the open requests, F6 and F10, F7 (the account's stock slips into the
// invoice), the payment date and "received by" boxes, the note and
// closing. Each window adds its own header boxes and its F4 and Ctrl+F7.
//
// Open requests: a new invoice (newRecord), a new invoice for an account
// (newRecord with the account's code as key), or the invoice whose INDEXNO
// is the key ("INDEXNO;STOKKODU" also selects the line of that stock).
#include "accounts/CariFisi.h"
#include "accounts/SlipLookups.h"
#include "invoices/FaturaKurallari.h"
#include "stock/forms/StokluBelgeFormu.h"
#include "ui/HeaderFields.h"

#include <QModelIndex>

#include <functional>

#include "ui/WidgetsFwd.h"

namespace darvo {

// F8 of an invoice: the window that carries uninvoiced dispatch notes of
// the invoice's account into it (the dispatch area's, above this one), and
// the number of notes it carried. A hook (core/Hooks.h); without it F8 says
// the window is not in the program.
struct IrsaliyeAktarimi {
    using Function = std::function<int(qint64 fatura, const QString& cariKod, int tip, QWidget* ebeveyn)>;
};

// Ctrl+F8 of an invoice: the window that carries open order lines of the
// invoice's account into it (the dispatch area's), and the number of lines
// it carried. A hook, as above.
struct SiparisAktarimi {
    using Function = std::function<int(qint64 fatura, const QString& cariKod, int tip, QWidget* ebeveyn)>;
};

class FaturaFormu : public StokluBelgeFormu {
    Q_OBJECT
public:
    ~FaturaFormu() override;

    QLineEdit* barkod() const { return hizliGiris(); }
    QLineEdit* teslimAlan() const { return m_teslimAlan; }
    QTabWidget* sayfalar() const { return m_sayfalar; }
    QLabel* genelToplam() const { return toplam(5); }

    // The header boxes the invoice windows share, beside those of every
    // document with stock lines (StokluBelgeFormu::Yer for their places).
    // "Fatura No": the series and number boxes bound to FATNOSOL and FATNOSAG.
    static QList<HeaderField> faturaNoAlanlari(Yer yer);
    // The invoices' special code (picked only) and responsibility centre.
    using StokluBelgeFormu::merkezAlani;
    using StokluBelgeFormu::ozelKodAlani;
    static HeaderField ozelKodAlani(Yer yer);
    static HeaderField merkezAlani(Yer yer);
    // "&Kapalı", "KDV &Dahil" and "İ&ade" in one cell.
    static QList<HeaderField> bayrakAlanlari(Yer yer);
    // The note, read-only, with its button ("..." unless `dugme` says).
    static QList<HeaderField> notAlanlari(const QString& baslik, Yer yer, const QString& dugme = QStringLiteral("..."));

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

    // Lays out one header box of the window and gives the shared boxes it
    // holds their behaviour: leaving the series or the number asks the rules
    // first (seriKutusundanCikis, numaraKutusundanCikis), entering the
    // payment date asks for it and goes on to "received by", leaving
    // "received by" saves the header and goes to the lines, "..." edits the
    // note, "&Kapalı" needs the cash accounts.
    HeaderControls baslikKutusu(QWidget* kutu, const QList<HeaderField>& alanlar);
    virtual bool seriKutusundanCikis() = 0;
    virtual bool numaraKutusundanCikis() = 0;
    // F10: the window's invoice list, modally; the chosen invoice's key.
    // `numarada`: F10 was pressed in the number box.
    virtual std::optional<qint64> listedenSec(bool numarada) = 0;
    // The price asked for a barcode line; none keeps the card's price.
    virtual std::function<Decimal(const Decimal&)> barkodFiyatSorusu() { return {}; }

    // An account is taken on a new invoice only.
    bool cariAlinabilir() override;
    void belgeGoster(Dataset& baslik, bool var) override;
    bool hizliGir(const QString& barkod) override;
    bool istekAlindi(OpenRequest& istek) override;
    void acildi(const OpenRequest& istek) override;
    // F7: the uninvoiced stock slips of the account into this invoice.
    bool aktarim() override;
    // F8: the uninvoiced dispatch notes of the account into this invoice.
    void irsaliyeAktar();
    // Ctrl+F8: the open order lines of the account into this invoice.
    void siparisAktar();
    bool formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // F4: unless `engel` stops it (said as a warning), the header is saved
    // and the account's slip of `tur` opens for this invoice, described by
    // what `aciklama` gives then.
    bool cariFisiAc(const QString& engel, accounts::CariFisTuru tur, const std::function<QString()>& aciklama);

    void notDuzenle();
    // F10: the chosen invoice is shown (from outside the number box it ends
    // the new-invoice mode); with none chosen a new invoice starts.
    void listedenAc(bool numarada);
    // Moves the service grid's cursor to a field of its current line.
    void hizmetAlaninaGit(const QString& alan);

    invoices::FaturaKurallari* m_kurallar = nullptr;
    CardNames m_kalemAdlari;
    // The sales invoice's "Kâr/Zarar " column and its F10 in the price
    // column choosing the line's price (set before kur()).
    bool m_karSutunu = false;
    bool m_fiyatSecimi = false;
    // The totals row shows the special consumption tax, the amount before
    // it, the lines' gross total and what is left to pay too (set before
    // kur()).
    bool m_tumToplamlar = false;
    // The stock page's title and the caption of its quick-entry box (set
    // before kur()).
    QString m_stokSayfasi = QStringLiteral("&Stok Kalem Bilgileri");
    QString m_hizliGirisEtiketi = QStringLiteral("&Barkot  Stok Girşi  ");
    // Enter or Alt+Down in the stock code or name opens the stock picker,
    // and a new line left without a stock asks for it again when the cursor
    // moves right of the code (set before kur()).
    bool m_stokKoduSecimi = false;
    QTabWidget* m_sayfalar = nullptr;
    QLabel* m_cariBakiye = nullptr;
    QLineEdit* m_teslimAlan = nullptr;
    bool m_baslikSirasiVar = false; // the first header box laid out gave Shift+Tab's target
    // Why the invoice shown keeps what it holds; hidden while it may change.
    QLabel* m_kilitNedeni = nullptr;

private:
    // F8 and Ctrl+F8: the saved invoice handed to `pencere` (the window
    // named `ad` is told missing without it); read again when it carried
    // something.
    void belgeAktar(const AktarmaPenceresi& pencere, const QString& ad);
    // The cursor of the stock lines moved from `onceki` to `simdiki`.
    void satirSutunuDegisti(const QModelIndex& simdiki, const QModelIndex& onceki);
    // The currency of the line when the cursor entered its column.
    int m_paraBirimiGirisi = 0;
    // The cells of the stock and service lines never typed into.
    QStringList m_satirSabitleri;
    QStringList m_hizmetSabitleri;
    void kurSatirlar();
    void kurHizmetler();
    void kurToplamlar(QVBoxLayout* kok);
};

} // namespace darvo
