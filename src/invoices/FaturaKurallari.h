#pragma once
// What the sales and the purchase invoice share without their windows:
// the Document over FATURA with its stock lines (FATURA_HAREKET, the stock
// slips' line rules) and service lines (FATURA_MASRAF), the rate a foreign
// currency line needs, the amount in words after every change of the
// totals, the payment date, the cash account of a closed invoice, the line
// calculator, the note and the barcode entry, F2 and closing.
//
// The database computes every amount and posts the movements; see
// docs/INVOICES.md.
#include "document/Document.h"
#include "stock/StokFisSatirlari.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace darvo {
class UserPort;
}

namespace darvo::invoices {

// The amount in words of invoice `fatura`'s total (YAZIILE): the total
// rounded to kuruş in the firm's currency, "Krs" the subunit; nothing when
// the invoice does not exist.
std::optional<QString> faturaYazisi(const QSqlDatabase& db, qint64 fatura);
// The same of any document with a stored GENELTOPLAM: the one keyed
// `anahtar` in header table `tablo` (the program's own name: "IRSALIYE",
// "SIPARIS_FIS"); none when it does not exist.
std::optional<QString> belgeYazisi(const QSqlDatabase& db, const QString& tablo, qint64 anahtar);
// A total in words: rounded to kuruş, in `paraBirimi`, "Krs" the subunit.
QString yaziyla(const QString& paraBirimi, const Decimal& toplam);
// Puts a header's total in words (YAZIILE): into the header while it is
// being edited, else written alone into its stored row: an invoice's by
// yaziKaydet, another header's by Dataset::writeDerived.
void yaziIleYaz(Dataset& baslik, const QString& yazi);
// Writes an invoice's total in words, and nothing else of it, where it
// holds other words (FATURA_YAZI_YAZ); in the caller's transaction if one
// is open, a write meeting another transaction's tried again.
void yaziKaydet(const QSqlDatabase& db, qint64 fatura, const QString& yazi);

class FaturaKurallari {
public:
    virtual ~FaturaKurallari();
    FaturaKurallari(const FaturaKurallari&) = delete;
    FaturaKurallari& operator=(const FaturaKurallari&) = delete;

    Document& belge() { return m_belge; }
    Dataset& baslik() { return m_belge.header(); }
    Dataset& satirlar() { return m_belge.lines(); }
    Dataset& hizmetler() { return m_belge.secondLines(); }
    stock::StokFisSatirlari& stokSatirlari() { return *m_satirlar; }

    void ac();
    // Moves the service grid's cursor to a field of the current line.
    std::function<void(const QString& alan)> hizmetAlaninaGit;

    // The payment date prompt: the account's term from the invoice date.
    std::optional<QDate> odemeTarihiSor();
    // YAZIILE := the grand total in words, in the firm's currency. With
    // `baslikTaze` the header row in hand was read again after the last
    // write (a line's save or delete reads it) and its total is taken as it
    // is; otherwise the total is read.
    void yaziIleYenile(bool baslikTaze = false);
    // F2: the line being entered is kept when it has a price, the invoice
    // gets its amount in words (one without lines is deleted), a new one
    // starts.
    void kaydetVeYeni();
    // Closing: an invoice without lines is deleted.
    void kapat();
    // The barcode quick entry: the stock with this barcode becomes a saved
    // line ("Kayıt Bulunamadı" and false when none has it). With `fiyatSor`
    // the price is the one it gives back, preset with the line's price.
    bool barkodGiris(const QString& barkod, const std::function<Decimal(const Decimal&)>& fiyatSor = {});
    // F6 in the quantity (`miktarSutunu`) or unit-price column of a line
    // being entered: the line calculator works out the quantity or the unit
    // price from a total; false when no line is being entered or the user
    // cancelled.
    bool satirHesapla(bool miktarSutunu);
    // Alt+Down or Enter in the stock code or name of a line: the stock
    // picker straight away. The chosen stock replaces the line's with the
    // card's price (turned to the invoice's VAT setting), unit, quantity,
    // warehouse, currency and its rate of the invoice's day, and on a sale
    // the card's first discount; the account's prices, lots and the
    // shortage questions are not asked. False when nothing was chosen.
    bool stokDogrudanSec();
    // The cursor left the stock code of a new line without a stock: the
    // line's picker again. When it chooses nothing, the line goes where the
    // invoice drops such lines at once (the sale) and stays for the user
    // otherwise (the purchase).
    void stoksuzSatirStokSor();
    // Leaving the currency column of a line being entered, which held
    // `oncekiParaBirimi` when it was entered: the rate of the invoice's day
    // for the line's currency (1 for the lira), when the currency changed
    // there or the e-invoice is written in lira ("TRY").
    void paraBirimiSutunundanCikis(int oncekiParaBirimi);
    // Alt+Down or Enter in the first column of a service line being
    // entered: the card picker again; a chosen card replaces the line's and
    // the cursor goes to the description. False when none was chosen.
    bool hizmetKalemiSec();
    // The invoice note (FATURANOTU) of the saved invoice.
    void notYaz(const QString& metin);
    // Why the invoice shown keeps what it holds, in the database's words
    // for a change or, with `silme`, a removal; empty while it may change
    // (a sales invoice that went out as an e-document says so).
    virtual QString belgeKilidi(bool silme = false) const;

    static QString cariBosMesaji(); // "CariKodu Boş Geçilemez"
    static QString kurYokMesaji();  // a foreign-currency line without a rate

protected:
    // `satirKurallari`: what the stock lines of this kind of invoice do
    // (direction, prices, warnings); the rate question is added here.
    // `hizmetKalemi`: the card picker of a new service line (income cards
    // on sales, expense cards on purchases).
    FaturaKurallari(Document& belge, UserPort& port, stock::SatirKurallari satirKurallari,
                    std::function<std::optional<QString>()> hizmetKalemi);

    // The line rules every invoice's stock lines start from: the direction
    // (`cikis` on sales), the invoice's series and last-price source, and
    // the card's price turned to the invoice's VAT-included setting. Called
    // before the invoice's base is made: it keeps only the document.
    static stock::SatirKurallari faturaSatirKurallari(Document& belge, bool cikis);

    // Why a payment or collection cannot be made for the invoice: no saved
    // invoice with an account, or no number; empty when it can.
    QString cariVeNumaraEngeli() const;

    // The checks every invoice's save makes after the document's own (the
    // back-date lock, the customer, the number): a date without a time of
    // day, the cash account of a closed invoice.
    void ortakKayitKontrolleri(Dataset& b);

    QSqlDatabase m_db;
    UserPort& m_port;
    Document& m_belge;
    std::unique_ptr<stock::StokFisSatirlari> m_satirlar;

private:
    void hizmetKurallari();
    // The firm's currency the words are in, read once per window.
    const QString& firmaParaBirimi();
    std::optional<QString> m_firmaParaBirimi;
    std::function<std::optional<QString>()> m_hizmetKalemi;
    bool m_secimsizSatirIptal = false;
};

} // namespace darvo::invoices
