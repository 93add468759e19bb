#pragma once
// The base of the windows of documents with stock lines (the stock entry
// and exit slips, the invoices, the stock transfer slips), between
// DocumentForm and them. What it gives:
//
// - the account box (accounts/forms/CariBilgiKutusu.h) bound to CARIKOD:
//   Enter in the code, while the header takes an account, takes a code that
//   names an account and opens the account picker for any other; the name
//   and the address follow the header;
// - the stock lines' rules (stock::StokFisSatirlari): they move the grid's
//   cursor, Ctrl+F5 in the grid shows the line's price history and F10 in
//   the price column chooses the price, where the window asks for it;
// - the stock name column of the line grid;
// - the quick (barcode) entry box: Enter hands the typed code to
//   hizliGir(), a refused code beeps, the box is emptied for the next one;
// - the totals row: captions and header fields, shown read-only;
// - the redisplay when the header or the lines change (baslikGoster, with
//   belgeGoster for the window's own parts);
// - the open request: a new document for an account (newRecord with the
//   account's code as key) takes the account after it started;
// - the header boxes the documents share (the series and number, the
//   payment date, "received by", the special code, the responsibility
//   centre), for a window's declaration of its header;
// - the document's F-keys as hooks: F7 (aktarim), Ctrl+F7 (ekIslem) and F4
//   (odemeKaydi), each false when the window has no such action.
//
// A window builds its own header and lays out the pieces it takes.
#include "accounts/SlipLookups.h"
#include "ui/DocumentForm.h"
#include "ui/HeaderFields.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "ui/WidgetsFwd.h"

namespace darvo {

class CariBilgiKutusu;

namespace stock {
class StokFisSatirlari;
}

class StokluBelgeFormu : public DocumentForm {
    Q_OBJECT
public:
    ~StokluBelgeFormu() override;

    void FormActivate() override;

    QLineEdit* cariKodu() const { return m_cariKodu; }
    QLineEdit* hizliGiris() const { return m_hizli; }

    // An amount box: right-aligned, framed.
    static QLabel* tutarKutusu(QWidget* ebeveyn, int enAzGenislik);

    // The header boxes the documents with stock lines share, for a window's
    // declaration of its header (ui/HeaderFields.h), each where the window
    // places it: `satir`, `sutun` of its grid, `sira` the order of entry of
    // the first box (0: none), `genislik` the columns it spans.
    struct Yer {
        int satir = 0;
        int sutun = 1;
        int sira = 0;
        int genislik = 1;
        // The order of entry of the `i`th box after the first (0: none).
        int sonraki(int i) const;
    };
    // `alan` at the place `yer`.
    static HeaderField yerinde(HeaderField alan, const Yer& yer);
    // The series and number boxes ("seri", "numara") bound to `seriAlani`
    // and `numaraAlani`, in one cell captioned `baslik`: the series
    // `seriGenisligi` pixels wide and of `seriUzunlugu` characters at most,
    // the number taking the room left.
    static QList<HeaderField> numaraAlanlari(const QString& baslik, const QString& seriAlani, const QString& numaraAlani,
                                             int seriUzunlugu, int seriGenisligi, Yer yer);
    // The payment date ("odemeTarihi") and "received by" ("teslimAlan").
    static HeaderField odemeTarihiAlani(Yer yer);
    static HeaderField teslimAlanAlani(Yer yer);
    // "Özel Kod" ("ozelKod") offering the kind's codes `liste`; `yazilir`: a
    // code the list lacks may be typed, `uzunluk` characters at most (0:
    // the box's own).
    static HeaderField ozelKodAlani(LookupKey liste, Yer yer, bool yazilir = false, int uzunluk = 0);
    // The responsibility centre captioned `baslik`, "<Seçimsiz>" while none
    // is chosen; `acilir`: its list opens when the box is entered.
    static HeaderField merkezAlani(const QString& baslik, bool acilir, Yer yer);

protected:
    StokluBelgeFormu(std::unique_ptr<Document> belge, QWidget* parent);

    // A window carrying lines of other documents (dispatch notes, slips,
    // orders) into this one: given the header's INDEXNO, CARIKOD and TIP and
    // the parent, it returns how many lines it carried in.
    using AktarmaPenceresi = std::function<int(qint64, const QString&, int, QWidget*)>;
    // Saves the header being edited and drops the line being typed, opens
    // `pencere` and, when lines came in, reads the lines and the header
    // again (true). Without a window (its area not in the program) says so
    // with `ad`.
    bool disaridanAktar(const AktarmaPenceresi& pencere, const QString& ad);

    // ---- pieces ----

    // The lines' rules; `fiyatSecimi`: F10 in the price column chooses the
    // line's price.
    void satirKurallari(stock::StokFisSatirlari* satirlar, bool fiyatSecimi);
    // Only the grid's cursor following the line the rules name, and a stock
    // code typed into the line filling it (the counter screens, which take
    // no other key of the lines).
    void satirImleci(stock::StokFisSatirlari& satirlar);
    // The account box, its code bound to CARIKOD.
    CariBilgiKutusu* cariKutusu(const QString& kodBasligi, const QString& adBasligi);
    // An account code box the window places itself (bound by the window):
    // Enter there takes a typed code that names an account, and opens the
    // picker otherwise, while cariAlinabilir.
    void cariKoduKutusu(QLineEdit* kod);
    // Column `sutun` of the line grid shows the name of the line's stock.
    void stokAdiSutunu(int sutun);
    // The lines' unit, currency and warehouse chosen from their lists, the
    // warehouses offered being `depolar`.
    void birimParaDepoSecimleri(const Choices& depolar);
    // The lines' unit chosen from the units of the line's stock card, its
    // unit price following the unit chosen (stock/SatirBirimi.h).
    void birimSutunu();
    // The line columns of the fields `doviz` show for a firm that works in
    // foreign currencies only, those of `aciklama` for one that writes
    // descriptions on stock documents only; a field the grid lacks is passed.
    void ayaraGoreSutunlar(const QStringList& doviz, const QStringList& aciklama);
    CardNames& stokAdlari() { return m_stokAdlari; }
    // The quick entry box.
    QLineEdit* hizliGirisKutusu(QWidget* ebeveyn, const QString& ad);
    // Enter in it: the code to hizliGir, a beep when refused, the box
    // emptied for the next code.
    void hizliGirisiIsle();
    // The totals row: a caption and a read-only amount box for each header
    // field, `sutun` pairs to a row. The box of `kalin` (an index) is the
    // bold grand total ("genelToplam").
    struct Toplam {
        QString baslik;
        QString alan;
    };
    QGridLayout* toplamlar(const QList<Toplam>& toplamlar, int sutun, int enAzGenislik, int kalin = -1);
    QLabel* toplam(int sira) const { return m_toplamKutulari.value(sira); }
    // The scanner box of a counter screen ("barkod") and its caption
    // "Barkod :", both in bold type `puntoFarki` points larger, side by side
    // in a row the window goes on filling; the box takes `esneklik` shares
    // of the row's room.
    struct Okuyucu {
        QLineEdit* kutu;
        QLabel* etiket;
        QHBoxLayout* satir;
    };
    Okuyucu okuyucuKutusu(int puntoFarki, int esneklik);
    // The status line of a counter screen: why a scan was refused, in bold
    // dark red ("durum").
    QLabel* durumSatiri();
    // baslikGoster after every change of the header, and of the lines' rows
    // (added, removed, read again); `satirHareketleri`: after every move and
    // change of a line too, and of the second line table's.
    void gosterimiBagla(bool satirHareketleri);

    // ---- hooks ----

    // Shows the totals, the account and what belgeGoster adds.
    void baslikGoster();
    // `var`: a document is shown (saved or being entered).
    virtual void belgeGoster(Dataset& baslik, bool var);
    // Whether Enter in the account code opens the picker now (the header
    // is being entered, by default).
    virtual bool cariAlinabilir();
    // An account chosen (the picker, or the open request): the header takes
    // it; false when it was refused.
    virtual bool cariSecildi(const QString& kod);
    // After an account was taken: the window moves on.
    virtual void cariSecildiktenSonra() {}
    // The quick entry box's code; false when it was refused.
    virtual bool hizliGir(const QString&) { return false; }
    // An open request before the base reads it; true when the window took it
    // (the invoice shown by its key).
    virtual bool istekAlindi(OpenRequest&) { return false; }
    // istekAlindi of a window opened at its document by key: "INDEXNO",
    // "INDEXNO;STOKKODU" (at that stock's first line) or
    // "INDEXNO;STOKKODU;line INDEXNO" (at that line); a number alone is the
    // key. False for a new document or without a key; a key that names no
    // document is told ("Kayıt Bulunamadı") and the window closes.
    bool anahtarlaAc(OpenRequest& istek);
    // After the open request started or showed a document.
    virtual void acildi(const OpenRequest&) {}
    // F7: the transfer between documents (the stock slips into the invoice,
    // the slip into an invoice).
    virtual bool aktarim() { return false; }
    // Ctrl+F7: the salesperson of a sale, the expense slip of a purchase.
    virtual bool ekIslem() { return false; }
    // F4: the account's collection or payment slip for this document.
    virtual bool odemeKaydi() { return false; }
    // The F-keys are taken before the key filter (the invoices) instead of
    // with the bar's keys, as a click on the window's buttons presses them
    // (the stock slips).
    void belgeTuslariSuzgectenOnce(bool once) { m_tuslarSuzgectenOnce = once; }

    // The picker, then cariAl.
    void cariSec();
    // cariSecildi, then the redisplay and cariSecildiktenSonra.
    void cariAl(const QString& kod);
    // `baslik` and the lines saved, without one being typed.
    void satirSayisiniGoster(const QString& baslik = QStringLiteral("Satır Sayısı :"));
    // Leaving the header's last box: the header being entered or changed
    // is saved and the lines are next (entering them starts a line when
    // the slip has none). Nothing while the cursor is in the lines already:
    // entering them saved the header.
    void baslikKaydetSatirlaraGec();
    // The header's last box, after which the lines come: leaving it, or
    // Enter or Tab in it (a box left unchanged says nothing of its own),
    // does baslikKaydetSatirlaraGec. None by default; a window whose last
    // box depends on the document answers anew each time.
    virtual QLineEdit* sonBaslikKutusu() { return nullptr; }
    // Leaving `kutu` goes on to the lines while it is sonBaslikKutusu().
    void satirlaraGecenKutu(QLineEdit* kutu);

    bool formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers) override;
    bool formKeyBeforeBar(int key, Qt::KeyboardModifiers modifiers) override;

    // The series and number boxes, the line count and the amount in words,
    // where the window has them (it sets them as it builds its header).
    QLineEdit* m_seri = nullptr;
    QLineEdit* m_numara = nullptr;
    QLabel* m_satirSayisi = nullptr;
    QLabel* m_yaziIle = nullptr;

private:
    bool belgeTusu(int key, Qt::KeyboardModifiers modifiers);

    CardNames m_stokAdlari;
    stock::StokFisSatirlari* m_satirlar = nullptr;
    bool m_fiyatSecimi = false;
    bool m_tuslarSuzgectenOnce = false;
    bool m_aciliyor = false;
    CariBilgiKutusu* m_cariKutusu = nullptr;
    QLineEdit* m_cariKodu = nullptr;
    QLineEdit* m_hizli = nullptr;
    QList<Toplam> m_toplamlar;
    QList<QLabel*> m_toplamKutulari;
};

} // namespace darvo
