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
//     new year that already has its own movements).
// What an option leaves out on purpose is listed in the report's notes.
//
// A repeated carry replaces the opening rows of the stocks and warehouses it
// carries and nothing else: the new year's own movements stay. The new rows
// are written before the old ones are removed, so no total (a lot's above
// all, which may not go below zero) passes through a false negative.

#include "yearend/DevirAdimi.h"

#include <QSqlQuery>

#include <optional>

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

// The listed stocks of the old year: a sub-select of their codes with its
// bound values, for "STOKKODU IN (...)" on the old year.
struct StokListesi {
    QString altSorgu;
    QVariantList degerler;
};
StokListesi stokListesi(const StokDevirSecenekleri& s);

// "&Listele": the listed stocks with their quantity and average-cost value
// computed from the old year's movements.
struct StokOnizleme {
    qint64 stokSayisi = 0;
    Decimal toplamMiktar;
    Decimal envanterDegeri; // sum of MALIYETORT x quantity, 2 places
};
StokOnizleme stokOnizle(const QSqlDatabase& eski, const StokDevirSecenekleri& s);
// The rows of the left-hand grid: code, name, quantity from the movements.
QSqlQuery stokListesiSorgusu(const QSqlDatabase& eski, const StokDevirSecenekleri& s);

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
    void kartlariKopyala(const DevirBaglami& b, const StokListesi& liste);
    void bagliTablolariKopyala(const DevirBaglami& b, const StokListesi& liste);
    void acilislariYaz(const DevirBaglami& b, const StokListesi& liste);

    StokDevirSecenekleri m_s;
    qint64 m_yazilan = 0;
};


} // namespace darvo::yearend
