#pragma once
// The cash slips' finders and banded print-out, and the two cash reports:
// the movements of one cash box over a period (TF_Kasa_Hareket_Dokum, also
// the cash card's movement print) and the day's receipts and payments of
// all cash boxes side by side (TF_Ozek_Hareket_Dokum).

#include "db/Dataset.h"
#include "report/Criteria.h"
#include "report/Report.h"
#include "document/FisListesi.h"
#include "treasury/KasaFisi.h"
#include "treasury/KasaKart.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace darvo::treasury {

// ---- the finders of the cash receipt and payment slips ----

// The finders' filters are the bank slips' too (document/FisListesi.h); the
// account is the cash box.
using KasaFisListeFiltresi = FisListeFiltresi;

// Opens `ds` on the slips of the kind: TARIH, FISNO, KASAKODU, ACIKLAMA,
// OZELKOD, TOPLAMTUTAR, INDEXNO, newest first.
void kasaFisleriniListele(Dataset& ds, KasaFisTuru tur, const KasaFisListeFiltresi& f);
Decimal kasaFisListeToplami(const Dataset& ds);

// ---- TF_Kasa_Fisi_dokum: one slip, read by its key ----

report::Report kasaFisDokumu(const QSqlDatabase& db, qint64 fisKey);

// ---- TF_Kasa_Hareket_Dokum ----

// What the report's header and summary say besides the rows.
struct KasaHareketBasligi {
    QString kasaKodu;
    QString kasaAdi;
    bool tarihSiniri = false;
    QDate baslangic;
    QDate bitis;
    Decimal devir;   // carried into the period (with the date limit)
    Decimal giris;   // the listed receipts
    Decimal cikis;   // the listed payments
    // Behind the two dates of the heading: the report's words, or the
    // card's own (" Tarhinleri Kasa Hareketleri") when the card prints.
    QString donemEki = QStringLiteral(" Tarihleri Kasa Hareketleri");

    // Receipts less payments, plus the carried balance with the date limit.
    Decimal mevcut() const { return giris - cikis + (tarihSiniri ? devir : Decimal()); }
};

// The balance a cash box carries into a period: BORC − ALACAK of its
// movements dated before `bas`, of one responsibility centre when given.
Decimal kasaDevri(const QSqlDatabase& db, const QString& kasaKodu, const QDate& bas, std::optional<int> merkez);

// The header for the movements `hareketler` lists (KasaKart::hareketleriListele
// with `f`): the box's name, the listed receipts and payments, and with the
// date limit the balance carried in (of the filter's centre).
KasaHareketBasligi kasaHareketBasligi(const QSqlDatabase& db, const QString& kasaKodu,
                                      const KasaHareketFiltresi& f, const Dataset& hareketler);

report::Report kasaHareketDokumu(const report::FirmaBasligi& firma, const KasaHareketBasligi& baslik,
                                 report::SourcePtr hareketler);

// ---- TF_Ozek_Hareket_Dokum: one day of every cash box ----

// The report's rows, ALAN1..ALAN8, in the order they print: an opening row
// per cash-box kind (its balance before the day), the two title rows, one
// row per receipt/payment pair, a blank row and the four total rows.
std::shared_ptr<report::TableSource> ozelHareketSatirlari(const QSqlDatabase& db, const QDate& gun);

report::Report ozelHareketDokumu(const report::FirmaBasligi& firma, report::SourcePtr satirlar);

// ---- the two reports' queries, of their criteria windows' values ----

// "Kasa Kriter": "kasa" (the box), "tarih" (the ticked period), "hareket"
// (0 every movement, 1 carried, 2 receipts, 3 payments), "merkez" (the
// centre; none: every centre).
struct KasaHareketKaynagi {
    KasaHareketBasligi baslik;
    report::SourcePtr hareketler;
};
KasaHareketKaynagi kasaHareketKaynagi(const QSqlDatabase& db, const report::Criteria& secilen);
report::Report kasaHareketDokumu(const QSqlDatabase& db, const KasaHareketKaynagi& kaynak);

// "Özel Hareket Raporu ": "gun", the day.
report::SourcePtr ozelHareketKaynagi(const QSqlDatabase& db, const report::Criteria& secilen);
report::Report ozelHareketDokumu(const QSqlDatabase& db, const report::SourcePtr& satirlar);

} // namespace darvo::treasury
