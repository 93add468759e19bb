#pragma once
// The rules of the stock card's movements page, without a window: which
// movements the grid shows, the entry, transfer and exit totals with their
// profit figures, the card's figures in the page header, which document a
// movement opens, and the cost and monthly-average runs.
//
// Every condition is program text with bound values. The date limit takes
// the whole to-date: TARIH < the day after it.
//
// The grid reads a window of rows at a time (ac), in the card's order down
// the stock's index, so a stock with a long history shows its first rows at
// once. Its count and the totals under no filter are the card's own, kept
// by the database as movements are written (kartToplamlari); under a filter
// they are one pass of the engine over the rows the conditions leave
// (satirToplamlari), never a walk of the rows in the program. The sums of
// that pass stay exact: a price times a rate times a quantity carries up to
// 18 decimals, more than the engine's 64-bit NUMERIC holds, so each factor
// goes in cut into integer parts of three decimals, every part's sum keeps
// the quantity's four decimals, and the program adds the parts back as
// decimals. A row whose operand of a sum is NULL adds nothing to that sum,
// as SQL's SUM has it.

#include "db/SqlKosulu.h"
#include "db/Decimal.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

namespace darvo {
class Dataset;
}

namespace darvo::stock {

// What the card's movements and the general movement list filter the same
// way: the directions, the date limit, warehouse, cost centre, return state
// and lot.
struct StokHareketOrtakKriteri {
    enum class Iade { Hepsi, Olmayanlar, Olanlar }; // "İade Durum"

    bool devir = true;        // "Devir"
    bool giris = true;        // "Giriş"
    bool cikis = true;        // "Çıkış"
    bool tarihSiniri = false; // "Tarih Sınırı Uygula"
    QDate baslangic;          // from 1 January of the current year
    QDate bitis;              // to today, the whole day
    std::optional<int> depo;      // warehouse; none is "<Hepsi>"
    std::optional<int> sMerkezi;  // cost centre; none is "<Hepsi>"
    Iade iade = Iade::Hepsi;
    QString parti;            // "Parti & Lot", trimmed

protected:
    // The pages' dates on `bugun`: from 1 January of its year to it.
    void yilBasindan(const QDate& bugun)
    {
        baslangic = QDate(bugun.year(), 1, 1);
        bitis = bugun;
    }
};

struct StokHareketKriteri : StokHareketOrtakKriteri {
    bool depoAktarim = false; // "D.A.Fişi": only warehouse transfers

    // The page's defaults on `bugun`.
    static StokHareketKriteri varsayilan(const QDate& bugun);
};

struct StokHareketToplamlari {
    Decimal girisMiktar, girisTl, girisDoviz;
    Decimal cikisMiktar, cikisTl, cikisDoviz;
    Decimal tlOrtalamaKar, tlSonAlisKar, sbfOrtalamaKar, sbfSonAlisKar, tlFifoKar;
    int kayitSayisi = 0; // the rows the grid lists under the same filter
    Decimal kalan() const { return girisMiktar - cikisMiktar; }
};

// The card's figures the page header shows.
struct StokOzeti {
    bool var = false;
    QString kod, ad, birimAdi, paraBirimiAdi;
    Decimal miktar, maliyetOrt, satisFiyati1, topGiren, topCikan, alisFiyati, kdvOrani;
    // "Stok Değeri :" (Son Alış Fiyatına Göre)
    Decimal stokDegeri() const { return miktar * alisFiyati; }
};

// The document a movement opens: the form class and what it is asked to show.
struct BelgeAcma {
    QString formSinifi; // "TF_Fatura_Satis", "TF_Stok_Giris_Fisleri", ...
    QString anahtar;    // the document number, or the invoice key
    QString stokKodu;   // the line of this stock is selected
    bool operator==(const BelgeAcma&) const = default;
};

class StokHareketFiltresi {
public:
    // The grid's statement for one stock, all its rows in the card's order.
    // Its columns: the movement's own, CARI_AD (the account's name).
    static QString gridSql(const StokHareketKriteri& k);
    // The rows a grid reads at a time.
    static constexpr int kPencere = 200;
    // Sets `ds` up with the grid's rows of `stokKodu` and opens it on the
    // first ones: `pencere` rows at a time as the dataset moves (first,
    // last, next and prior past the rows read, locate by the movement's own
    // columns read the window there), or all of them with 0 (a print).
    static void ac(Dataset& ds, const QString& stokKodu, const StokHareketKriteri& k, int pencere = kPencere);
    // The conditions of the grid after "STOKKODU = :STOKKODU".
    static SqlKosulu gridKosulu(const StokHareketKriteri& k);
    // The conditions the totals share (warehouse, cost centre, return state,
    // date; never the lot).
    static SqlKosulu toplamKosulu(const StokHareketKriteri& k);

    // The totals and the grid's row count: the card's stored figures when
    // `k` filters nothing (suzgecsiz), else one statement over the rows.
    static StokHareketToplamlari toplamlar(const QSqlDatabase& db, const QString& stokKodu,
                                           const StokHareketKriteri& k);
    // Every kind ticked, no date limit, warehouse, cost centre, return
    // state, lot nor "D.A.Fişi": the whole history the card's figures hold.
    static bool suzgecsiz(const StokHareketKriteri& k);
    // The figures the database keeps on the card (STOK.HAREKET_SAYISI,
    // GIRIS_*, KAR_*; schema/0121_stock.sql), one row read.
    static StokHareketToplamlari kartToplamlari(const QSqlDatabase& db, const QString& stokKodu);
    // The same figures under `k`, summed by the engine over the rows.
    static StokHareketToplamlari satirToplamlari(const QSqlDatabase& db, const QString& stokKodu,
                                                 const StokHareketKriteri& k);

    static StokOzeti ozet(const QSqlDatabase& db, const QString& stokKodu);

    // The document a double click opens, as the areas registered their
    // kinds (document/BelgeTurleri.h); none for the kinds that open
    // nothing. An invoice is found through its line (FATURA_HAREKET).
    static std::optional<BelgeAcma> belgeAcma(const QSqlDatabase& db, const QVariant& islemTuru,
                                              const QVariant& tipi, const QString& belgeNo, qint64 lineIndex,
                                              const QString& stokKodu);

    // "Maliyet Hesapla": the FIFO run, then the average-cost run, for one
    // stock, together. A failing procedure (one this database lacks, too)
    // throws DatabaseError and leaves nothing done.
    static void maliyetHesapla(const QSqlDatabase& db, const QString& stokKodu);
    // "Aylık Satış Adeti  Hesapla": STOK_ORTALMA_MIKTAR for one stock.
    static void aylikSatisHesapla(const QSqlDatabase& db, const QString& stokKodu);
};

} // namespace darvo::stock
