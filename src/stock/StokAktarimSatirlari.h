#pragma once
// The lines of the stock slips that have no counterparty: the warehouse
// transfer slip (STOK_DEPO_FIS_HAREKET) and the waste, consumption and
// other-entry slips (STOK_ZAI_SARF_HAREKET). No widgets: the form hands its
// line dataset over, calls stokSec() when a line wants its stock, and every
// post of a line (the grid's, F2's, a bulk run's) passes the checks hooked
// here.
//
// What a line takes from a pick: the stock, its unit, its purchase price
// (the other-entry slip raises it by the VAT rate when asked), its currency
// and that currency's rate on the slip date; a transfer line its source
// warehouse from the header and the header's target; a waste-like line the
// picked warehouse and the stock's default quantity. A lot-tracked stock is
// asked for its lot when picked, and a line without one is not saved. A
// serial-tracked stock's numbers are gathered before the save and written
// with the line in one transaction (SeriNo.h).
//
// Before a line is saved: a transfer line needs a quantity above 0, a
// target and a stock (refused silently, the grid keeps it) and a target
// other than its source ("Depo seçimi hatalı lütfen düzeltiniz" / "Depo
// hatalı"; the database refuses it too, DEPO_AKTARIM_HATALI); an
// other-entry line without a stock is dropped instead of saved. A change of
// a line's currency takes the slip day's rate again (paraBirimiKuruTazeler);
// a foreign currency line with no rate of the slip's day is refused, naming
// the currency and the day, the cursor in its currency (satirKurunuDenetle,
// StokFisSatirlari.h).
//
// After a waste or consumption line is saved, the stock's quantity over all
// warehouses is compared with its minimum and the user warned.

#include "db/Dataset.h"
#include "stock/PartiNo.h"
#include "stock/SeriNo.h"
#include "stock/StockPicks.h"
#include "stock/StokFisi.h"
#include "stock/TopluGiris.h"

#include <QSqlDatabase>
#include <QStringList>

#include <functional>
#include <optional>

namespace darvo {
class UserPort;
}

namespace darvo::stock {

class StokAktarimSatirlari {
public:
    // Hooks itself into the lines; `baslik` is the slip's header (date,
    // warehouses). Both outlive this object.
    StokAktarimSatirlari(const QSqlDatabase& db, StokFisTuru tur, Dataset& baslik, Dataset& satirlar,
                         UserPort& port);
    StokAktarimSatirlari(const StokAktarimSatirlari&) = delete;
    StokAktarimSatirlari& operator=(const StokAktarimSatirlari&) = delete;

    StokFisTuru tur() const { return m_tur; }
    bool aktarim() const { return m_tur == StokFisTuru::DepoAktarim; }

    // Moves the grid's cursor to a field of the line (the window's): a
    // line refused for its rate goes back to its currency.
    std::function<void(const QString& alan)> satirAlaninaGit;

    // "Fiyatlara KDV Ekle" of the other-entry slip.
    void setKdvEkle(bool ekle) { m_kdvEkle = ekle; }
    bool kdvEkle() const { return m_kdvEkle; }

    // The current line (being inserted or edited) wants its stock: opens the
    // stock picker (a transfer with the source warehouse as preset) and
    // fills the line; marked rows become one saved line each. False when
    // nothing was chosen.
    bool stokSec();
    // Fills the current line from a pick, as stokSec() does; `miktarla`
    // writes the pick's quantity too (a waste-like line always takes it).
    void doldur(Dataset& satirlar, const SatirStogu& secim, bool miktarla = false);
    // Runs the bulk entry for marked rows; the number of lines saved.
    int topluGiris(const StokSecimi& secim, bool duzenle = true);
    // Alt+Down in the stock columns: the stock picker without a preset (the
    // user's own warehouse comes first) for the current line. A transfer
    // line takes only the stock code; a waste-like line the code, the
    // sales price, unit, default quantity and warehouse, its currency, rate
    // and lot untouched. False when nothing was chosen.
    bool stokKoduSec();

    // A stock code typed into the current line: a code that names a stock
    // fills the line as picking it for a new line does (doldur: its unit
    // among it). False when the code names none.
    bool koduYazildi();

    // A transfer line being entered, its cursor moving right past the
    // columns of `gecilen` (of HEDEFDEPO, STOKKODU, MIKTAR): the field the
    // cursor goes back to, or nothing when the move is allowed. No target
    // or no stock sends it to the target, no quantity to the quantity; a
    // target that is the source is told ("Depo seçimi hatalı lütfen
    // düzeltiniz" / "Depo hatalı") and the cursor stays where it was (an
    // empty field).
    std::optional<QString> sutunGecisi(const QStringList& gecilen);

    // The barcode box of a waste, consumption or other-entry slip: the
    // stock of that barcode as a saved line, in the user's warehouse, at
    // its default quantity and its first sales price (the VAT taken out of
    // a price that includes it), in lira whatever the card's currency.
    // A line being entered is dropped first. An unknown barcode is told
    // ("Kayıt Bulunamadı"); false then, and for a line its checks refused
    // (a lot-tracked stock is asked its lot as on every other road).
    bool barkodGiris(const QString& barkod);
    // True while the program fills a line it appended itself (the barcode
    // box): the window opens no stock picker for it.
    bool satirDolduruluyor() const { return m_satirDolduruluyor; }
    // A sales price that includes VAT at `kdvOrani` percent, without it.
    static Decimal kdvsizFiyat(const Decimal& fiyat, int kdvOrani);

    // The lot mode of the kind: a receipt may define lots, an issue sees
    // lots in stock. A transfer issues from its source warehouse.
    PartiModu partiModu() const;
    // The serial direction and document kind; a transfer has none.
    bool seriTakipli() const { return !aktarim(); }
    SeriIslem seriIslem() const;
    int seriFisTipi() const;

    // The slip's date, today while it has none.
    QDate fisGunu() const;
    // The rate of a currency on the slip date: 1 for the lira, empty when
    // the day has none.
    std::optional<Decimal> kur(int paraBirimi) const;

    // The warnings after a waste or consumption line of `stokKodu` (in
    // order; empty when none applies).
    QStringList stokUyarilari(const QString& stokKodu) const;

    static QString depoHatasiBaslik() { return QStringLiteral("Depo hatalı"); }
    static QString depoHatasiMetni() { return QStringLiteral("Depo seçimi hatalı lütfen düzeltiniz"); }
    static QString partiEksikMetni() { return QStringLiteral("Parti / Lot seçilmeden stok satırı kaydedilemez"); }

private:
    void yeniSatir(Dataset& d);
    void kaydetmedenOnce(Dataset& d);
    void kaydettiktenSonra(Dataset& d);
    QString kodAlani() const { return QStringLiteral("STOKKODU"); }
    QString depoAlani() const { return aktarim() ? QStringLiteral("BASLANGICDEPO") : QStringLiteral("DEPONO"); }

    QSqlDatabase m_db;
    StokFisTuru m_tur;
    Dataset& m_baslik;
    Dataset& m_satirlar;
    UserPort& m_port;
    bool m_kdvEkle = false;
    bool m_seriIleKaydediliyor = false;
    bool m_satirDolduruluyor = false;
};

} // namespace darvo::stock
