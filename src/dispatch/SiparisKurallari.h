#pragma once
// A sales or purchase order without its window: the Document over
// SIPARIS_FIS of one kind (TIP 2 sales, 1 purchase) with its lines
// (SIPARIS_FIS_HAREKET, on the stock slips' line rules), the rules of its
// header and the sales order's actions.
//
// The window binds its controls to belge().header() and lines() and
// forwards the user's moves here:
//   - a new order: its kind, today as order and delivery date, the user's
//     responsibility centre, VAT added (KDV 1); a sales order in the user's
//     order series (USERS.SIPARISSERI, '' without one) noted "Satış Sipariş
//     Fişi", a purchase order in "AS" noted "Alış Sipariş Fişi";
//   - the number: entering the empty number proposes the largest of the
//     series over both kinds plus one; leaving a typed number another order
//     of the kind holds shows that order ("Fiş Data Önce Girilmiş"); saving
//     without a number is refused ("Sipariş No Girilmemiş. Lüten Giriniz !"),
//     a purchase order without a series too ("Lütfen Seri Nosu Giriniz"); a
//     number taken meanwhile restarts the order on the next one, keeping
//     note, special code, customer and date, and the delivery date (sales)
//     or the payment date (purchase);
//   - rights "a023": a new order asks "E"; changing or deleting an order or
//     a line whose total is above zero asks "D" / "S", except in the
//     new-order mode (the window opened for a new order);
//   - a line picked from the stock picker: a sales order takes the sales
//     price (the customer's special price out of its rate and without group
//     discount, else the price of the customer's price group) raised by the
//     header's surcharge (MASRAF), the group's or the stock's discount, the
//     customer's own discount, the header's discount (ISKONTO) when it has
//     none; a purchase order the purchase price and the purchase discounts;
//     both the stock's unit, default quantity, warehouse and currency at the
//     rate of the order's day (the lira at 1; a day without a rate leaves
//     0, which the database refuses for a foreign line);
//   - the sales order's grand total in words (YAZIILE) after every line.
// Orders post nothing: the database keeps the amounts, the totals, the
// visible number and the deliveries (docs/ORDERS.md).

#include "document/Document.h"
#include "shell/ExchangeRates.h"
#include "stock/StokFisSatirlari.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>

namespace darvo {
class UserPort;
struct FiyatDegisimSatiri;
} // namespace darvo

namespace darvo::dispatch {

// SIPARIS_FIS.TIP.
enum class SiparisTipi : int { Alis = 1, Satis = 2 };

// The rights code of both orders (USER_RIGHT.YER).
inline QString siparisHakKodu()
{
    return QStringLiteral("a023");
}

// How an order of kind `tip` is stored, numbered and guarded.
DocumentSpec siparisTanimi(SiparisTipi tip);

// The user's order series (USERS.SIPARISSERI, trimmed; empty without one).
QString kullaniciSiparisSerisi(const QSqlDatabase& db, const QString& kullanici);

class SiparisKurallari {
public:
    SiparisKurallari(Document& belge, SiparisTipi tip, UserPort& port);
    ~SiparisKurallari();
    SiparisKurallari(const SiparisKurallari&) = delete;
    SiparisKurallari& operator=(const SiparisKurallari&) = delete;

    SiparisTipi tip() const { return m_tip; }
    bool satis() const { return m_tip == SiparisTipi::Satis; }
    Document& belge() { return m_belge; }
    Dataset& baslik() { return m_belge.header(); }
    Dataset& satirlar() { return m_belge.lines(); }
    stock::StokFisSatirlari& stokSatirlari() { return *m_satirlar; }

    // Opens the document.
    void ac();
    // A sales order's YAZIILE := its grand total in words, in the firm's
    // currency and "Krs"; nothing for a purchase order.
    void yaziIleYenile();
    // The current order's key; 0 when there is none saved.
    qint64 anahtar() const;
    // Saves the line being edited (one without a stock is dropped) and the
    // header being edited, as every action and print-out wants the order
    // stored; false when there is no saved order.
    bool kaydedilmisSiparis();
    // The purchase order's payment date ("Ödeme Tarihi", ODEMETARIHI) or
    // delivery date ("Teslim Tarihi", TESLIM_TARIHI) asked as its box is
    // entered while the header is entered or changed, from the date it
    // holds; the answer goes into that field only.
    std::optional<QDate> tarihSor(const QString& alan);

    // ---- the sales order's actions ----
    // "Sipariş Kopyala": asked first, then the customer picked; the copy is
    // a new order of the same series with the next number, dated now (order
    // and delivery), keeping note, special code, discount, surcharge and VAT
    // inclusion, with every line as it stands but nothing delivered (ONAY 0,
    // no delivery columns). Header and lines in one transaction; a "no" or
    // a cancelled picker writes nothing. The copy becomes the current order;
    // its key, or nothing.
    std::optional<qint64> kopyala();
    // "Fiyatı Dövize Çevir" with the chosen currency and rate: lines in
    // another currency move to it, each price turned from the line's rate
    // into the new one and rounded once; lines already in it take the rate;
    // the header takes currency and rate. Asks the change right "a023" "D"
    // outside the new-order mode; a cancelled picker (rate 0) or a line
    // without a rate to turn from changes nothing. One transaction.
    bool dovizeCevir(const RateChoice& kur);
    // "Toplu Fiyat Güncelle": the change right as above, then the bulk price
    // dialog with its first row only, applied by fiyatlariDegistir.
    bool topluFiyatGuncelle();
    // Every line's price changed by the row (a percentage of it or an
    // amount, added or taken), rounded to 2 decimals. A price that would
    // fall below 0 refuses the whole change, naming its line. One
    // transaction; false when nothing changed.
    bool fiyatlariDegistir(const FiyatDegisimSatiri& degisim);
    // The barcode box: the stock of that barcode ("Kayıt Bulunamadı" when
    // none) raises the quantity of its line in the order by 1, or becomes a
    // saved line at the card's sales price and first discount, its default
    // quantity and currency (at the day's rate) in the user's warehouse.
    // A new order is saved first. False when nothing was written.
    bool barkodlaEkle(const QString& barkod);

    // The text asked before a copy, of an order's visible number.
    static QString kopyalamaSorusu(const QString& siparisNo);
    // F2 on an order without lines, before it is dropped for a new one.
    static QString satirsizSiparisSorusu();
    // "Sipariş kopyalama Tamamlandı".
    static QString kopyalamaTamamMesaji();
    // The refusal of a bulk change that would take line `sira` (1 the
    // first) of stock `stokKodu` below 0.
    static QString eksiFiyatMesaji(int sira, const QString& stokKodu);
    // The refusal of a conversion of a foreign line without a rate.
    static QString kursuzSatirMesaji(int sira, const QString& stokKodu);

private:
    void yeniSiparisVarsayilanlari(Dataset& b);
    void kayitKontrolleri(Dataset& b);
    void satirVarsayilanlari(Dataset& s);
    // A sales price raised by the header's surcharge (MASRAF per cent).
    Decimal masrafli(const Decimal& fiyat);
    // The change right of the order's lines, unless in the new-order mode.
    void degisiklikHakki();
    void yenidenOku();

    Document& m_belge;
    SiparisTipi m_tip;
    UserPort& m_port;
    QSqlDatabase m_db;
    // One more of the stock on its line of the saved order; none when the
    // order has no line of it.
    std::optional<bool> stokaBirEkle(const QString& stokKodu);
    bool m_barkodla = false; // a barcode line takes the card's price as it is
    std::unique_ptr<stock::StokFisSatirlari> m_satirlar;
};

} // namespace darvo::dispatch
