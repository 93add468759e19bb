#pragma once
// What a recipe costs now ("  Reçete Mali Analiz (Anlık)  " of the recipe
// card), in a currency the user chooses.
//
//   G  the overheads of one run (sum of STOK_URETIM_RECETESI_GIDER.TUTAR);
//   A  the raw materials at their average cost: per row, its quantity times
//      the average cost in the stock's currency after the stock's newest
//      movement (STOK_HAREKET.DOVIZ_MALIYETORT, 0 without movements), times
//      the stock currency's rate;
//   L  the raw materials at their last purchase price: quantity times
//      STOK.ALISFIYATI times the stock currency's rate.
// Under KDV_EKLE 1 both A and L carry the stock's VAT rate. Our movements
// keep costs without VAT, so nothing is divided out of them.
//
// A rate is the newest one on or before the day (the lira, KURNO 0, is 1).
// A currency without any such rate is never counted as 0: the analysis names
// it and has no figures. All raw materials are read by one statement.

#include "db/Decimal.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace darvo::production {

// A currency of the panel's currency box ("P. Birimi:").
struct ParaBirimi {
    int kurNo = 0;
    QString ad; // KURADI
};

// Every currency of KUR_BASLIK, the lira (KURNO 0) first, then by number.
QVector<ParaBirimi> receteParaBirimleri(const QSqlDatabase& db);

// The rate of a currency on `gun`: 1 for the lira, else the newest rate on or
// before the day; nothing when it has none.
std::optional<Decimal> receteKuru(const QSqlDatabase& db, int kurNo, const QDate& gun);

// The recipe's figures in lira (before the currency's rate).
struct ReceteMaliyeti {
    int stokKalemAdet = 0;  // raw-material rows
    int giderKalemAdet = 0; // overhead rows
    Decimal giderToplam;    // G
    Decimal ortalamaToplam; // A
    Decimal alisToplam;     // L
    int maliyetTuru = 2;    // the recipe's MALIYETTURU
    // Currency names of raw materials without a rate: A and L are unknown.
    QStringList kursuzParaBirimleri;
    bool tamam() const { return kursuzParaBirimleri.isEmpty(); }
};

// Reads the recipe `receteNo` (STOK_URETIM_RECETESI.INDEXNO) on `gun`.
ReceteMaliyeti receteMaliyetiOku(const QSqlDatabase& db, qint64 receteNo, const QDate& gun);

// The fields the recipe print reads, in the chosen currency (texts ",0.00").
struct ReceteMaliyetAlanlari {
    QString StokKalemAdet;
    QString GiderKalemAdet;
    Decimal GiderMasrafToplam; // G / R
    QString StokOrtMaliyeti;   // A / R
    QString StokAlisMaliyeti;  // L / R
    QString OrtUretimBirimMaliyet;     // (A + G) / R
    QString SonAlisUretimBirimMaliyet; // (L + G) / R
};

// The panel's five lines, caption and value; the value names the currency,
// or says what is missing.
struct ReceteMaliyetPaneli {
    QString hammaddeSayisi;   // "K. Hammadde Sayısı : " ...
    QString giderSayisi;      // "Ek Gider(Masraf) Sayısı : " ...
    QString giderMaliyeti;    // "Öngörülmeyen Ek Gider Maliyeti : " ...
    QString hammaddeMaliyeti; // "K. Hammade Maliyeti : " ...
    QString receteMaliyeti;   // "Anlık Reçete Maliyeti : " ...
    ReceteMaliyetAlanlari alanlar;
};

// The captions alone: while the header is being edited, or without a recipe.
ReceteMaliyetPaneli bosMaliyetPaneli();

// The panel in the currency `para` whose rate is `kur` (nothing: that
// currency has no rate, which the panel says).
ReceteMaliyetPaneli maliyetPaneli(const ReceteMaliyeti& m, const ParaBirimi& para,
                                  const std::optional<Decimal>& kur);

// "Kur girilmemiş: USD" and the like.
QString kurYokMetni(const QStringList& paraBirimleri);

// A product's unit cost ("Maliyet Birim Fiyatı"): its share of the recipe's
// current cost (the database's ANLIK_* columns: overheads plus the average
// or the last purchase total by the basis) divided by the quantity one run
// yields, in the product's currency at `kur`. Nothing for basis 3, for a
// zero quantity or a currency without a rate.
std::optional<Decimal> urunBirimMaliyeti(int maliyetTuru, const Decimal& anlikGider, const Decimal& anlikOrtalama,
                                         const Decimal& anlikAlis, const Decimal& maliyetOrani,
                                         const Decimal& miktar, const std::optional<Decimal>& kur);

// A raw material's "Birim Fiyatı" on the recipe card, by the recipe's cost
// basis: 1 the stock card's average cost (STOK.MALIYETORT), 2 its last
// purchase price in lira (STOK.TL_ALISFIYATI), each with the stock's VAT
// rate added under KDV_EKLE 1; 3 the row's typed price `fiyat` as it
// stands. Nothing for another basis or an unknown stock.
std::optional<Decimal> hammaddeBirimFiyati(const QSqlDatabase& db, const QString& stokKodu, int maliyetTuru,
                                           bool kdvEkle, const QVariant& fiyat);

// The cost-basis text of lists and grids: "Ort. Maliyet", "Son Alış Mal.",
// "Elle Fiyat Girilmiş" (empty for anything else).
QString maliyetTuruMetni(int maliyetTuru);

} // namespace darvo::production
