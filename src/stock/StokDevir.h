#pragma once
// The opening balance of a stock item ("Stok Devir Bilgileri"): its quantity
// and unit price carried into the year, kept as the one movement of the
// item with TIPI 0 and ISLEMTURU 3 ("Devir"). The database posts it into
// the item's quantities like any other movement.
//
// Changing it (the movements page's "Devir Bilgilerini Değiştir"):
//   1. the change right a021 "D";
//   2. the dialog (picker kind StokDevirSorusu), preset by oneri();
//   3. the remaining-quantity check (kalanMiktar, reddedilir);
//   4. "Devir Bilgilerini Değiştirmek İstediğinizden Eminmisin?";
//   5. every opening row of the item (any warehouse) is deleted and the new
//      one inserted in one transaction: a refused insert (a warehouse or
//      unit the database does not accept) leaves the old openings as they
//      were;
//   6. after the commit the cost runs STOK_ORTALAMA_MALIYET_RUN and
//      STOK_FIFO_MALIYET_RUN, each by itself. An error of theirs is thrown
//      as DatabaseError for the global handler; the new opening stays.
//
// The remaining-quantity check counts the item's own movements, whatever a
// window shows of them: the entered quantity (in the main unit, by the
// factor of the chosen unit) plus every entry (TIPI 1) less every exit
// (TIPI 2), in the main unit (STOKMIKTAR), warehouse transfers (ISLEMTURU
// 10) left out and the present openings not counted. A result below 0 is
// refused only when the item has a movement other than an opening (TIPI
// 1 or 2, transfers included); an item without one accepts any opening,
// also a negative one.

#include "db/Decimal.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace darvo {

class UserPort;

// The dialog's values.
struct StokDevirBilgisi {
    QDate tarih;           // "Devir Tarihi :"
    Decimal miktar;        // "Devir Miktari :"
    Decimal fiyat;         // "Devir Fiyatı :"
    int paraBirimi = 0;    // "Para Cinsi :" (KUR_BASLIK.KURNO; below 0: none chosen)
    Decimal kur = Decimal(1); // "Para Kuru :"
    int birim = 0;         // "Devir Birim :" (STOK_BIRIMLER.BIRIMKODU)
    int depo = 0;          // "Depo :" (STOK_DEPO.DEPONO)

    bool operator==(const StokDevirBilgisi&) const = default;
};

class StokDevir {
public:
    static constexpr const char* HakKodu = "a021";

    StokDevir(const QSqlDatabase& db, const QString& stokKodu);

    const QString& stokKodu() const { return m_kod; }
    // STOKAD of the item; empty when it does not exist.
    QString stokAdi() const;

    // The dialog's presets: 1 January of `bugun`'s year, the lira at rate 1,
    // the item's main unit, warehouse 0, quantity and price 0.
    StokDevirBilgisi oneri(const QDate& bugun = QDate::currentDate()) const;

    // The rate the dialog fills in when a currency is chosen: 1 for the lira,
    // the currency's KUR_HAREKET rate of `tarih`, or nothing (the field keeps
    // its value) when that day has none or no currency is chosen.
    std::optional<Decimal> kurOnerisi(int paraBirimi, const QDate& tarih) const;

    // The quantity that would remain with this opening (see above).
    Decimal kalanMiktar(const StokDevirBilgisi& b) const;
    // True when the item has a movement that is not an opening.
    bool devirDisiHareketVar() const;
    // True when the check refuses this opening.
    bool reddedilir(const StokDevirBilgisi& b) const;

    // Steps 3 to 6 for the values the dialog gave. False when the check or
    // the user stopped it (nothing written).
    bool degistir(const StokDevirBilgisi& b, UserPort& port);

    // Step 5 alone: replaces the openings in one transaction. A refusal of
    // the database is thrown as DatabaseError after the rollback.
    void yaz(const StokDevirBilgisi& b);
    // Step 6 alone.
    void maliyetleriHesapla();

    // Texts.
    static QString azMetni() { return QStringLiteral("Girilen Miktar Stoktan Az"); }
    static QString azBasligi() { return QStringLiteral("Hatalı veri"); }
    static QString onayMetni() { return QStringLiteral("Devir Bilgilerini Değiştirmek İstediğinizden Eminmisin?"); }

private:
    Decimal anaBirimde(const Decimal& miktar, int birim) const;

    QSqlDatabase m_db;
    QString m_kod;
};

// What the stock card's "Devir Bilgilerini Değiştir" runs: the right, the
// dialog and degistir(). True when a new opening was written and costed.
// The card re-reads itself and its movements then, and also when a
// DatabaseError comes out of it (the opening may have been written before
// the cost runs failed).
bool stokDevirDegistir(const QSqlDatabase& db, const QString& stokKodu, UserPort& port);

} // namespace darvo
