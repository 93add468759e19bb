#pragma once
// The lines of the stock entry and exit slips, below their grid: what a new
// line takes from the chosen stock, and what guards its save.
//
// The object hooks itself onto the document's line table, so every road that
// writes a line (the grid, F2, closing, a bulk run, the quick entry) goes
// through the same checks:
//   - a new line opens the stock picker (the default warehouse preset); a
//     bulk choice becomes one line per marked row (TopluGiris.h);
//   - the defaults: unit, quantity, the purchase price on an entry slip and
//     the sales price on an exit slip, the account's special price, group
//     discount and last price, the account's own discount, currency and
//     rate (the lira at 1), warehouse, lot;
//   - a lot-tracked stock is not saved without a lot, a serial-tracked one
//     not without its numbers (gathered before the save, written with the
//     line in its transaction);
//   - on a line taking goods to the account, its credit limit, and on a line
//     taking stock out, a stock that may not go below zero: both are read
//     inside the line's own transaction, after the database has posted it,
//     and a refused line is rolled back, so neither a half-saved line nor a
//     race with another workstation gets through.
//
// The user is spoken to through UserPort; the pickers through core/Pickers.
#include "db/Dataset.h"
#include "db/Decimal.h"
#include "stock/SeriNo.h"
#include "stock/StokArama.h"
#include "stock/FiyatSecim.h"
#include "stock/StokFisi.h"
#include "stock/StokYardimcilari.h"
#include "stock/TopluGiris.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace darvo {
class Document;
class Transaction;
class UserPort;
} // namespace darvo

namespace darvo::stock {

// What differs between the documents whose lines these rules serve: the
// stock entry and exit slips, and the invoices.
struct SatirKurallari {
    bool cikis = false;                 // the lines give goods out (exit slip, sales invoice)
    int seriBelge = seri_fis::StokFisi; // the document kind of the lines' serial numbers
    SonFiyatKaynagi sonFiyatKaynagi = SonFiyatKaynagi::StokFisi;
    // The unit price a picked stock takes, from the price chosen for it
    // (an invoice turns it in or out of VAT); unset keeps it.
    std::function<Decimal(const SecilenStok& stok, const Decimal& fiyat)> fiyat;
    // The warnings after a line was written, before the stock's own (the
    // line's values as saved).
    std::function<void(Dataset& satir, QStringList& uyarilar)> kayitUyarilari;
    // The rate when the line's day has none for its currency; unset or
    // empty leaves 0.
    std::function<std::optional<Decimal>(int paraBirimi, const QDate& gun)> kurYok;
    // The quick entry takes the card as it stands: its first sales price
    // (on an entry slip out of VAT when the card's price includes it), its
    // default quantity, the user's warehouse, its currency at the day's
    // rate, no account price or discount. Unset runs the picker's defaults.
    bool hizliGirisKartFiyatiyla = false;
    // The title of "Stok Seçimi Yapınız" when the price history is asked for
    // a line without a stock.
    QString stokSecimiBasligi = QStringLiteral("Hata");
    // The currency a picked stock's line takes, from the stock's (an
    // e-invoice written in one currency puts its lines in it); unset keeps it.
    std::function<int(int paraBirimi)> paraBirimi;
    // A new line whose picker chose nothing is dropped at once; otherwise it
    // stays for the grid to drop.
    bool secimsizSatirIptal = false;
    // The quick entry takes the card as it is: its sales price and first
    // discount without the account's prices and discounts, into the user's
    // own warehouse (0 without one).
    bool hizliGiristeKartDegerleri = false;
    // What the document writes with each saved line, in the line's
    // transaction after its checks passed (the header already read again):
    // an invoice's total in words. A line refused takes it back with it.
    std::function<void(Dataset& satir)> kayitIcinde;

    // The lines move no goods (an order's): no lot, serial numbers, credit
    // limit or stock-level checks, no shortage questions, and the line table
    // has no PARTINO.
    bool hareketsiz = false;
    // The account's own discount (SATISISKONTO / ALISISKONTO) and its last
    // price of the same kind reach a picked stock's line; false leaves them
    // out (a purchase order takes neither, a sales order no last price).
    bool cariIskontosu = true;
    bool sonFiyat = true;
    // The kind's own defaults after a pick filled the line (an order's
    // discount from its header).
    std::function<void(Dataset& satir)> doldurulunca;
    // A price taken from the price chooser (fiyatSec) or one of its
    // dimension rows (fiyatSatirlariEkle, before the line's save): what the
    // kind keeps of it besides price and description (an order's
    // dimensions and special cost, its surcharge and discount).
    std::function<void(Dataset& satir, const FiyatSecimi& secim)> fiyatSecilince;
    std::function<void(Dataset& satir, const BoyutSatiri& boyut)> boyutSatirinda;
};

class StokFisSatirlari {
public:
    // `belge` is an entry or exit slip document (stokFisiTanimi(tur)).
    StokFisSatirlari(Document& belge, StokFisTuru tur, UserPort& port);
    // Any other document with stock lines (STOKKODU, BIRIM, MIKTAR, FIYAT,
    // ISK1, ISK2, DEPONO, PARABIRIMI, PARAKUR, PARTINO) under a header
    // with CARIKOD, TARIH and IADE.
    StokFisSatirlari(Document& belge, SatirKurallari kurallar, UserPort& port);
    ~StokFisSatirlari();
    StokFisSatirlari(const StokFisSatirlari&) = delete;
    StokFisSatirlari& operator=(const StokFisSatirlari&) = delete;

    bool cikis() const { return m_kurallar.cikis; }

    // Moves the grid's cursor to a field of the line (the window's); a line
    // picked by hand goes on at "Açıklama".
    std::function<void(const QString& alan)> satirAlaninaGit;

    // The picker's preset warehouse and the warehouse of a line whose stock
    // came without one ("Varsayılan Depo"); the user's own until set.
    void setVarsayilanDepo(std::optional<int> depo) { m_varsayilanDepo = depo; }
    std::optional<int> varsayilanDepo() const { return m_varsayilanDepo; }

    // A new line: the stock picker, then the defaults. Runs by itself after
    // an insert of the line table (not while a bulk run or the quick entry
    // fills the line). False when nothing was chosen: the empty line stays
    // for the grid to drop.
    bool stokSec();
    // The defaults of one pick on the line being edited or inserted.
    void doldur(const SatirStogu& secim);

    // A stock code typed into the current line's code column: a code that
    // names a stock fills the line as picking it does (doldur: its unit,
    // price, quantity, warehouse, currency). False when the code names none
    // (the line keeps what was typed, for the save to refuse).
    bool koduYazildi();

    // Enter or Alt+Down in the stock code or name column: the stock picker
    // (no warehouse preset) for the current line; a chosen stock gives it
    // its code, the sales price (on either slip), unit, default quantity,
    // warehouse, currency and the day's rate, without the account's prices.
    // False when nothing was chosen or there is no line.
    bool stokuYenidenSec();

    // Quick entry of a typed stock code: a posted line with the stock's
    // defaults. An unknown code is told ("Kayıt Bulunamadı") and gives
    // false, as does a line its checks refused.
    // With `fiyatSor`, the price is asked of it, preset with the card's.
    bool hizliGiris(const QString& stokKodu, const std::function<Decimal(const Decimal&)>& fiyatSor = {});

    // What a document's barcode-or-code entry does its own way.
    struct BarkodGirisi {
        HizliArama arama = HizliArama::Barkod;
        // Lines need a saved document: saves it, false when there is none
        // to add to. Without it the header is posted and must hold a row.
        std::function<bool()> belgeyiKaydet;
        // With it, the price is asked of it, preset with the card's.
        std::function<Decimal(const Decimal&)> fiyatSor;
        // A document that adds to the stock's own line rather than a second
        // line: its answer when it did, none to enter a new line.
        std::function<std::optional<bool>(const SecilenStok&)> varOlanSatir;
    };
    // The one quick entry of every document with stock lines: the document
    // saved, the stock looked up as `giris.arama` says (an unknown one told,
    // "Kayıt Bulunamadı"), then a posted line with its defaults. False when
    // nothing was entered.
    bool barkodVeyaKodGiris(const QString& metin, const BarkodGirisi& giris);

    // Leaving the currency column: the rate of the slip's day, 1 for the
    // lira, else the kind's own (SatirKurallari::kurYok), 0 when there is
    // none. A change of the currency takes the day's rate by itself
    // (paraBirimiKuruTazeler).
    void paraBirimiDegisti();

    // Ctrl+F5 in the grid: the price history of the current line's stock
    // with the slip's account. A line naming no stock is refused ("Stok
    // Seçimi Yapınız"); false then.
    bool fiyatGecmisi();
    // F10 in the price column of an exit slip's line being entered: the
    // price chooser of the line's stock. A chosen price goes into FIYAT and
    // its description (a special price's dimensions, else nothing) into
    // ACIKLAMA; dimension rows handed back replace the line by one saved
    // line each (fiyatSatirlariEkle). False when the slip or the line does
    // not take a price choice (an entry slip, no line being entered): F10
    // is then the finder's.
    bool fiyatSec();
    // The dimension rows of the price chooser as lines of `stokKodu`, up to
    // the first row without a width: its description, its count (the
    // stock's default quantity when none was typed), its price and no
    // discount. A line being entered is dropped first. A row whose line is
    // refused (its lot, its serial numbers, the credit limit) is told and
    // skipped. The number of lines saved.
    int fiyatSatirlariEkle(const QString& stokKodu, const std::vector<BoyutSatiri>& satirlar);

    // The slip was opened from a movement of `stokKodu` (the stock card's
    // drill-down): its first line of that stock becomes current. False when
    // the slip has none.
    bool stokSatirinaGit(const QString& stokKodu);

    // "Stok Fişi Faturalaşmış ..." and the rights are the document's and the
    // database's; these are the texts of the line's own checks.
    static QString stokSecimiMesaji();  // "Stok Seçimi Yapınız"
    static QString partiEksikMesaji();  // a lot-tracked stock without a lot
    static QString krediMesaji();       // "Carinin Borcu Kredisine Ulaştı!..."
    // The credit limit of account `cariKod` after a write that took its
    // balance from `oncekiBakiye` to what the card says now: a debt raised
    // to or over a limit is over (Asildi), and refused (Reddedildi) unless
    // the firm allows going over (FIRMA.KREDI_ASIMINA_IZIN_VER).
    enum class Kredi { Icinde, Asildi, Reddedildi };
    static Kredi krediDurumu(const QSqlDatabase& db, const QString& cariKod, const Decimal& oncekiBakiye);
    static QString iptalMesaji();       // "İşlem İptal Ediliyor!..."
    static QString yetersizMesaji();    // "Stoktaki Miktar Satış İçin Yeterli Değil!..."
    static QString eksiyeDusmezMesaji(); // "Bu Stok Eksiye Düşürülemez İşlem İptal Ediliyor!..."

private:
    // Whether the line moves goods in (an entry slip, an exit slip's return).
    bool girisYonu() const;
    QVariant fisTarihi() const;
    void baglan();
    void kayitOncesi(Dataset& satirlar);
    void kayitSonrasi(Dataset& satirlar);
    void silmeOncesi(Dataset& satirlar);
    void kartFiyatiyla(const SecilenStok& stok);
    bool satirGir(const SecilenStok& st, const std::function<Decimal(const Decimal&)>& fiyatSor);
    void islemiBitir(bool basarili);
    // Begins the line's transaction and runs what it does before the line's
    // own write; islemiYenidenBaslat rolls it back and begins it again the
    // same way (Dataset::restartTransaction).
    void islemiBaslat(const QSqlDatabase& db, std::function<void()> basi);
    void islemiYenidenBaslat(Dataset& satirlar);
    // The account's balance and the saved stock's quantity as committed:
    // inside the line's transaction, after its write, what they were before it.
    std::pair<Decimal, Decimal> oncekiDegerler(const QSqlDatabase& db) const;
    // The lot and serial tracking of the line's stock: what the quick entry's
    // lookup read with the card, else read now.
    StokTakibi takibi(const QSqlDatabase& db, const QString& kod);

    Document& m_belge;
    SatirKurallari m_kurallar;
    UserPort& m_port;
    std::optional<int> m_varsayilanDepo;
    bool m_hizliGiris = false;
    struct BilinenTakip {
        QString stokKodu;
        StokTakibi takip;
    };
    std::optional<BilinenTakip> m_bilinenTakip;

    // Between the line's beforePost and afterPost: its transaction with what
    // it does before the line's write and the serial numbers gathered for it.
    std::unique_ptr<Transaction> m_islem;
    std::function<void()> m_islemBasi;
    std::optional<QStringList> m_seriNolar;
    QString m_kaydedilenStok;
};

// The line being typed in `satirlar` before the document goes on to
// something else: saved when it names a stock, dropped when it names none.
void yazilanSatiriBitir(Dataset& satirlar);

// The rate a line in currency `paraBirimi` may be written at: any for the
// lira (written at 1); above 0 and not 1 for a foreign currency, since
// converting at 1 or 0 would book the foreign amount as lira or as nothing
// (the line tables refuse it too, DOVIZLI_SATIR_KURSUZ).
bool satirKuruYazilabilir(int paraBirimi, const Decimal& kur);
bool satirKuruYazilabilir(const Dataset& satir); // its PARABIRIMI and PARAKUR

// Hooks the line table `satirlar` so that every change of a line's
// currency (PARABIRIMI) takes its rate (PARAKUR) again: the rate of the day
// `gun` gives, 1 for the lira, 0 when the day has none. Whichever cell was
// filled first, the rate of the old currency (a lira line's 1) never stays
// with the new one. Nothing is asked here; the save asks or refuses.
void paraBirimiKuruTazeler(Dataset& satirlar, std::function<QDate()> gun);

// A foreign-currency line (PARABIRIMI, PARAKUR) is written only at a rate
// satirKuruYazilabilir allows: one missing (empty, 0, or the lira's 1)
// takes the rate of `gun`; a day without one is refused with the currency
// and the day named (missingRateMessage), the cursor sent to the currency
// cell through `alanaGit`, and a SilentAbort, before anything is written.
void satirKurunuDenetle(Dataset& satir, const QDate& gun, UserPort& port,
                        const std::function<void(const QString&)>& alanaGit = {});

} // namespace darvo::stock
