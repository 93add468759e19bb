#pragma once
// The print-outs of the stock card's pages: the movements of one stock
// (TF_Stok_Hareket_Dokum) and the stock list (TF_Stok_Litesi). Built as
// banded reports from the rows the page shows; the page hands them to
// Yazdir.

#include "report/Report.h"
#include "stock/StokHareketFiltresi.h"
#include "stock/StokListesi.h"

namespace darvo::stock {

// "STOK HAREKET": the card's figures, one line per movement of `hareketler`
// (the grid's rows: TIPI, ISLEMTURU, MIKTAR, FIYAT, TARIH, BELGENO, CARI_AD)
// and the totals the page shows.
report::Report stokHareketDokumu(const report::FirmaBasligi& firma, const StokOzeti& stok,
                                 report::SourcePtr hareketler, const StokHareketToplamlari& toplamlar);

// The stock's figures as the movement print-outs show them over its
// movements, each a value of the band's row.
struct StokBandiDegerleri {
    report::Expr ad, kod, birim, miktar, giren, cikan, deger;
};
void stokBandi(report::Band& b, double y, const StokBandiDegerleri& d);
// The movement columns of TF_Stok_Hareket_Dokum (TIPI, ISLEMTURU, MIKTAR,
// FIYAT, TARIH, BELGENO, CARI_AD; the entry and exit amounts).
QList<report::Column> stokHareketKolonlari();

// TF_Stok_Hareket_Dokum for many stocks: one row per stock and movement
// (the stock's STOK_STOKKODU, STOKAD, BIRIMADI, STOK_MIKTAR, TOPGIREN,
// TOPCIKAN, ALISFIYATI; the movement's columns as above, INDEXNO NULL for a
// stock without movements), by stock: each stock's figures, its movements
// and their entry and exit totals, and the totals of all.
report::Report grupluStokHareketDokumu(const report::FirmaBasligi& firma, report::SourcePtr satirlar);

// "Stok Listesi ": the listed rows (StokListesi::liste()) and their sums.
report::Report stokListesiDokumu(report::SourcePtr satirlar, const StokListeToplamlari& toplamlar);

// The five footer texts of the general movement list as its page shows them.
struct GenelHareketDokumAltBilgisi {
    QString toplamMiktar, toplamTutar, girisToplam, cikisToplam, realDurum;
};

// TF_Genel_Stok_Hareket_Dokum, "Genel Stok Hareket Listesi": one line per
// movement of `hareketler` (GenelStokHareket::dokumSql()'s columns), the
// page's five footer texts and the number of lines.
report::Report genelStokHareketDokumu(const QString& firmaAdi, report::SourcePtr hareketler,
                                      const GenelHareketDokumAltBilgisi& alt);

// The movement kind as the movement print-out spells it ("Stokfişi",
// "Depo Aktar", ...; "Devir" for unknown kinds).
QString dokumIslemTuru(const QVariant& islemTuru);

} // namespace darvo::stock
