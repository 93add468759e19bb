#pragma once
// What a document line asks about its stock once one is chosen: the
// account's special price or price group, its discount for the stock's
// group, the last price the account got or paid, an exact lookup by code or
// barcode, the price, equivalent and lot choosers, and whether the stock can
// be produced.
//
// Every value travels bound; a column to search by comes from a fixed list,
// never from text. Engine errors are thrown (DatabaseError) and leave the
// caller's values as they were.

#include "db/Decimal.h"
#include "stock/FiyatSecim.h"
#include "stock/StokArama.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

namespace darvo {
class Dataset;
class UserPort;
}

namespace darvo::stock {

// ---- prices and discounts of an account ----

// The price the account pays for the stock, and what it does to `secilen`:
//  - a special price (CARI_FIYAT) is stored with its rate ORAN included:
//    the price is FIYAT / ((ORAN + 100) / 100), worked out exactly and
//    rounded half away from zero to the six decimals of the card's prices
//    (118 at 18 gives 100.000000); both discounts of `secilen` become 0,
//    the special price being the account's whole deal;
//  - else the account's price group (CARI_BASLIK.FIYATGRUBU 1, 2 or 3)
//    gives the stock's SATISFIYATI1, 2 or 3; the discounts stay;
//  - else (no group, no such account or stock) nothing: the line keeps its
//    price.
std::optional<Decimal> cariOzelFiyat(const QSqlDatabase& db, const QString& cariKod, const QString& stokKodu,
                                     SecilenStok& secilen);

// The account's purchase and sales discount for the group of the stock
// (CARI_STOK_GROUP_INDIRIM); none when the account has none for it or the
// stock has no group.
struct GrupIskontosu {
    Decimal alisOran;
    Decimal satisOran;
    bool operator==(const GrupIskontosu&) const = default;
};
std::optional<GrupIskontosu> cariStokGroupOran(const QSqlDatabase& db, const QString& cariKod,
                                               const QString& stokKodu);

// Where the last price comes from: invoices (FATURA / FATURA_HAREKET) or
// stock slips (STOK_FIS / STOK_FIS_HAREKET).
enum class SonFiyatKaynagi { Fatura, StokFisi };
// The document type within the source (TIP): 1 purchase or entry, 2 sales
// or exit.
enum class BelgeTipi { Alis = 1, Satis = 2 };

struct SonFiyat {
    Decimal fiyat;
    Decimal isk1;
    Decimal isk2;   // an empty value reads as 0
    bool operator==(const SonFiyat&) const = default;
};
// The price and discounts of the stock on the account's newest document of
// that type that has a line of the stock (newest by date, then by line);
// documents without the stock do not count. None when there is no such
// document. The document tables must exist: until they do the engine's
// error is thrown.
std::optional<SonFiyat> cariStokSonFiyat(const QSqlDatabase& db, const QString& cariKod, const QString& stokKodu,
                                         SonFiyatKaynagi kaynak, BelgeTipi tip);

// ---- exact lookups ----

// The account columns a code can be read from (a barcode reader, a typed
// code or tax number, the whole name an imported row gives).
enum class CariKolon { Kod, Barkod, VergiNo, Unvan, AdiSoyadi };
// The account code whose column holds exactly `deger`; none when no account
// or more than one does.
std::optional<QString> cariBul(const QSqlDatabase& db, CariKolon kolon, const QString& deger);

// The stock columns a line can be keyed by (the name: an imported row).
enum class StokKolon { Kod, Barkod, UreticiKodu, Ad };
// The stock whose column holds exactly `deger`, as a line takes it: card
// prices and discounts, ZORUNLUMIKTAR cut to a whole number, VAT rate,
// unit, currency (SecilenParaBirimi) and their names, its default warehouse
// and the quantity there, its lot and serial tracking. None when no stock
// or more than one matches.
std::optional<SecilenStok> stokBul(const QSqlDatabase& db, StokKolon kolon, const QString& deger);
// The same, telling the user "Kayıt Bulunamadı" when it finds none.
std::optional<SecilenStok> stokBulYoksaUyar(const QSqlDatabase& db, StokKolon kolon, const QString& deger,
                                            UserPort& port);
// The lot and serial tracking of the stock, both in one read (none for an
// unknown code).
StokTakibi stokTakibi(const QSqlDatabase& db, const QString& stokKodu);

// ---- a line entered at once (a barcode, a code typed in) ----

// What a quick-entry box's text names: a barcode, a stock code, or a barcode
// first and a stock code when no card carries it.
enum class HizliArama { Barkod, Kod, BarkodVeyaKod };
// The stock the box's text names (trimmed), telling the user "Kayıt
// Bulunamadı" when none does. Empty text names nothing and is not told.
// `sessiz` tells nothing either way: for a caller whose own answer carries
// the message (a counter sale's scan result).
std::optional<SecilenStok> hizliStokBul(const QSqlDatabase& db, HizliArama arama, const QString& metin,
                                        UserPort& port, bool sessiz = false);

// Appends a line to `satirlar`, fills it through `doldur` and posts it;
// true when it stands saved. A post refused without a word (SilentAbort)
// gives the line up: false; but with `sessizKayit` a line the refusal left
// saved (a serial-tracked line saved with its numbers) counts as saved. Any
// other error gives the line up and goes on to the caller.
bool satirEkleVeKaydet(Dataset& satirlar, const std::function<void()>& doldur, bool sessizKayit = false);

// ---- the choosers of a line ----

// The price chooser ("Fiyat Seçim") for the stock: the chosen price with the
// description of a chosen special price; none after Esc, so the line keeps
// its price.
std::optional<FiyatSecimi> stokFiyatget(const QString& stokKodu);

// The equivalents chooser for a stock that runs short. A choice makes
// `secilen` that equivalent (its card's values, the chosen price, the same
// warehouse and its quantity there) and returns true; Esc leaves `secilen`
// as it was.
bool stokMuadilget(const QSqlDatabase& db, const QString& kod, const QString& ad, SecilenStok& secilen);

// The lot chooser: a lot of the stock, receipts (tipi 1) may define new
// ones, issues (tipi 2) see only lots with stock. Empty when none was chosen.
QString stokPartiLotSecim(const QString& stokKodu, int tipi);

// ---- production ----

// Whether some production recipe makes the stock.
bool stokUretimiVarmi(const QSqlDatabase& db, const QString& stokKodu);

// Opens a new production slip with its number filled and the recipe asked
// at once (YeniFisAc and OtomatikDoldur); the stock is not handed on. The
// windows provide how (stock/forms), a hook (core/Hooks.h), through the
// form registry; the opener answers false while the production slip form
// is not part of the program, and so does this without an opener. Returns
// whether a slip was opened.
struct UretimFisiAcici {
    using Function = std::function<bool()>;
};
bool stokUretimiYap();

// The series the user proposes for a new stock exit slip
// (USERS.STOKFISSERINO of the user logged in); empty without one.
QString kullaniciStokFisSerisi(const QSqlDatabase& db);

} // namespace darvo::stock
