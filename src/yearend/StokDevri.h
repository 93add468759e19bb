#pragma once
// The stock carry into the new year ("Stok Devir"): the stock cards, the
// warehouses, the stock lists, recipes and menu items, and for every stock
// one opening movement per warehouse and lot, valued at the cost the user
// chose (FIFO, LIFO or the moving average) with the card's VAT.
//
// The quantities carried are the closing balances of the old year computed
// from its movements: per stock, warehouse and lot the sum of the movements
// in the main unit (entries and openings add, exits take away; a warehouse
// transfer's exit and entry move the two warehouses). Each becomes an
// opening row as the stock card writes one (TIPI 0, ISLEMTURU 3, "Devir"),
// and the database's own trigger (STOK_HAREKET_AIUD) moves the card, the
// warehouse and the lot totals of the new year by it. Serial numbers still
// in stock go onto the opening row of their warehouse.
//
// Options:
//   - "Stok Miktarı Olmadan Aktar" (stokMiktarsiz): the cards without any
//     quantity: no opening rows (it wins over the negative reset);
//   - "Miktarı Eksi Olanın Miktarını Sıfırla" (eksileriSifirla): a negative
//     warehouse or lot balance is not carried;
//   - "Stokta Mevcut Olanlar " / "Yıl İçinde Hareket Görmüşler " and the
//     warehouse narrow the listed stocks (and the warehouse the rows);
//   - "Sadece Stok Miktarı Aktar" (yalnizMiktar): the opening rows only,
//     cards and lists left as the new year has them (the re-carry into a
//     new year that already has its own movements); a stock with a balance
//     and no card there gets the old year's card, as the full carry copies
//     it (with the lists it names where the new year lacks them), and a
//     warehouse with a balance the new year lacks is added.
// What an option leaves out on purpose is listed in the report's notes.
//
// The stock lists the cards name (referansTablolari) are copied by the
// transfer's set-up, once, before any step; the carry itself copies only
// the cards and the rows that belong to them.
//
// A repeated carry replaces the opening rows of the stocks and warehouses it
// carries and nothing else: the new year's own movements stay. The new rows
// are written before the old ones are removed, so no total (a lot's above
// all, which may not go below zero) passes through a false negative.

#include "yearend/DevirAdimi.h"

#include <QSet>
#include <QSqlQuery>

#include <optional>
#include <vector>

namespace darvo::yearend {

// "Devir Maliyeti".
enum class DevirMaliyeti { Fifo = 0, Lifo = 1, Ortalama = 2 };

struct StokDevirSecenekleri {
    bool yalnizMiktar = false;    // S4 "Sadece Stok Miktarı Aktar"
    bool stokMiktarsiz = false;   // S3 "Stok Miktarı Olmadan Aktar"
    bool stoktaOlanlar = false;   // S2 "Stokta Mevcut Olanlar "
    bool hareketGorenler = false; // S1 "Yıl İçinde Hareket Görmüşler "
    DevirMaliyeti maliyet = DevirMaliyeti::Ortalama; // SR1
    bool eksileriSifirla = true;  // S5 "Miktarı Eksi Olanın Miktarını Sıfırla"
    std::optional<int> depo;      // "Aktarılacak Depo"; none is "<Hepsi>"
};

// The listed stocks of the old year, resolved once: the codes the options
// pick, from one pass over the cards and, where a filter needs it, one
// grouped pass over the movements (never a look-up per stock, whose cost
// would hang on the indexes' statistics). "Stokta Mevcut Olanlar " keeps the
// stocks whose balance over every warehouse and lot is above 0, "Yıl İçinde
// Hareket Görmüşler " those with a movement of some quantity, a warehouse
// those with a total row in it.
struct StokListesi {
    QSet<QString> kodlar;
    bool icinde(const QString& kod) const { return kodlar.contains(kod); }
};
StokListesi stokListesi(const QSqlDatabase& eski, const StokDevirSecenekleri& s);

// One row of the left-hand grid: the listed stock with its balance from the
// old year's movements.
struct StokListeSatiri {
    QString kod;
    QString ad;
    Decimal miktar;
    Decimal maliyetOrt; // the card's average cost
};
// "&Listele": the listed stocks in code order.
std::vector<StokListeSatiri> stokListeSatirlari(const QSqlDatabase& eski, const StokDevirSecenekleri& s);

// "&Listele"'s totals: the listed stocks with their quantity and
// average-cost value computed from the old year's movements.
struct StokOnizleme {
    qint64 stokSayisi = 0;
    Decimal toplamMiktar;
    Decimal envanterDegeri; // sum of MALIYETORT x quantity, 2 places
};
StokOnizleme stokOnizle(const std::vector<StokListeSatiri>& satirlar);

// The new year's cards in code order, with the quantity they hold (the
// right-hand grid).
std::vector<StokListeSatiri> aktarilanStoklar(const QSqlDatabase& yeni);
// After a carry: the cards of the new year, their quantity and their value
// at the average cost (AStokSayisi, AtoplamAdet, AEnvanterDegeri).
StokOnizleme yeniYilOzeti(const QSqlDatabase& yeni);

// The warehouses the carry writes rows for: every one, or the chosen one
// and the central warehouse (0).
class StokDevri : public DevirAdimi {
public:
    explicit StokDevri(StokDevirSecenekleri secenekler = {});

    QString ad() const override { return QStringLiteral("Stok Devir"); }
    QStringList referansTablolari() const override;
    QList<int> gerekenKurlar(const DevirBaglami& b) const override;
    void tasi(const DevirBaglami& b) override;
    void denetle(const DevirBaglami& b) override;

    const StokDevirSecenekleri& secenekler() const { return m_s; }

    // The opening rows carried by the last tasi (for the tab's summary).
    qint64 yazilanSatir() const { return m_yazilan; }

private:
    struct Bakiye {
        QString kod;
        int depo = 0;
        QString parti; // empty: no lot
        Decimal miktar;
    };
    QList<Bakiye> bakiyeler(const QSqlDatabase& eski, const StokListesi& liste) const;
    const StokListesi& liste(const DevirBaglami& b);
    void kartlariKopyala(const DevirBaglami& b, const QSet<QString>& kodlar);
    void eksikleriEkle(const DevirBaglami& b, const QList<Bakiye>& hepsi);
    void bagliTablolariKopyala(const DevirBaglami& b, const StokListesi& liste);
    void acilislariYaz(const DevirBaglami& b, const StokListesi& liste, const QList<Bakiye>& hepsi);

    StokDevirSecenekleri m_s;
    qint64 m_yazilan = 0;
    // The list of the last carry: its checks compare the same stocks.
    std::optional<StokListesi> m_liste;
};


} // namespace darvo::yearend
