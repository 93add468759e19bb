#pragma once
// The banded print-outs of the personnel accounts and the employees'
// sales analysis:
//   "PERSONEL HAREKET LİSTESİ" (the statement, one block per employee),
//   "PERSONEL HESAP KESİM BORDROSU" (the settlement of one employee),
//   "PERSONEL GENEL HAREKET LİSTESİ", "PERSONEL SATIŞ LİSTESİ",
//   "PERSONEL LİSTESİ" and "Personel Durum  Listesi" (the card's tabs 4,
//   3 and 5, printed from the rows the tab lists),
// and the criteria of "Personel Ektsre" and "Personel Satış Analiz"
// (TF_Personel_Kriter) as bound conditions.
//
// Movement print-outs show the print text of ISLEMKODU ("Tanımsız" for an
// unknown code) and the direction of TIPI as "Devir", "Giriş" or, for any
// other value, "Çıkış". A balance prints without its sign, followed by
// "(B)" when above zero and "(A)" otherwise (zero too).

#include "db/Dataset.h"
#include "db/Decimal.h"
#include "db/SqlKosulu.h"
#include "report/Criteria.h"
#include "report/Report.h"
#include "treasury/KasaKart.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>

#include <memory>
#include <optional>

namespace darvo::personnel {

// "1,250.50 (B)": the balance without sign and its side.
QString yanliBakiye(const Decimal& bakiye);
// "Devir", "Giriş", otherwise "Çıkış".
QString baskiYonu(const QVariant& tipi);

// What the statement prints.
struct Ekstre {
    // PERSONELKODU, ADISOYADI, GOREVI, MOBIL, EVTEL, TOPLAMBORC,
    // TOPLAMALACAK, BAKIYE and DEVIR, the balance before the period (NULL:
    // no "Ara Devir : " line), in code order.
    std::shared_ptr<report::TableSource> personeller;
    // Each employee's movements in date order: TARIHSAAT, ISLEMKODU, TIPI,
    // DOSYANO, ACIKLAMA, BORC, ALACAK.
    QHash<QString, std::shared_ptr<report::TableSource>> hareketler;
    QString donemBasligi;  // "… arası hareket dökümü"; empty without a period
    QString sayiMetni;     // the count at the left of the summary
};

// The card's tab 2: the employee's card and `satirlar`, the movements the
// tab lists with `f`; with the date limit the balance before the first
// date and the period's title. `sayiMetni` is the tab's count text.
Ekstre kartEkstresi(const QSqlDatabase& db, const QString& kod, const Dataset& satirlar,
                    const treasury::HareketFiltresi& f, const QString& sayiMetni);

// The choices of TF_Personel_Kriter. Empty texts and keys restrict nothing.
struct PersonelKriteri {
    QString kodBas, kodBit;  // the employee range, both ends included
    QString kod1, kod2;      // PERSONEL_KOD1, PERSONEL_KOD2
    std::optional<int> merkez;
    bool tarihSiniri = false;
    QDate baslangic, bitis;  // both days included
    // The sales analysis only.
    QString stokBas, stokBit;
    QString ozelKod[4];
    std::optional<int> stokGrubu;
    std::optional<int> uretici;
};
// The criteria window's values: "personel" (code range), "kod1", "kod2",
// "merkez", "tarih" (ticked range), "stok" (code range), "ozelkod1".."4",
// "grup", "uretici".
PersonelKriteri personelKriteri(const report::Criteria& c);

// The stock cards the analysis's stock range offers (code, name), in code
// order.
QList<QPair<QString, QString>> stokKartlari(const QSqlDatabase& db);

// "Personel Ektsre": every employee of the range and codes with the
// movements of the period and centre. With a period each block carries its
// balance before the first day.
Ekstre kriterEkstresi(const QSqlDatabase& db, const PersonelKriteri& k);

// "Personel Satış Analiz": the condition on VW_PERSONEL_SATIS (empty when
// nothing is chosen: the whole view) and its rows, the template's dataset
// "frxPersonelSatis".
SqlKosulu satisAnaliziKosulu(const PersonelKriteri& k);
// The analysis's statement over the view under `kosul`.
QString satisAnaliziSorgusu(const SqlKosulu& kosul);
std::shared_ptr<report::TableSource> satisAnalizi(const QSqlDatabase& db, const PersonelKriteri& k);
inline const QString kSatisAnaliziVerisi = QStringLiteral("frxPersonelSatis");
inline constexpr int kSatisAnaliziDokumTuru = 10;
QString satisAnaliziBasligi();
// The design file chosen is not a template file (a missing one is
// report::dizaynDosyasiYokMesaji()).
QString dizaynDosyasiUygunDegilMetni();

// ---- the print-outs ----

report::Report personelHareketListesi(const report::FirmaBasligi& firma, const Ekstre& e);

// The settlement of one employee: the card, every movement, and the
// receipt of the last movement's payment with the balance left.
report::Report hesapKesimBordrosu(const report::FirmaBasligi& firma, const QSqlDatabase& db,
                                  const QString& personelKodu);
report::Report hesapKesimBordrosu(const QSqlDatabase& db, const QString& personelKodu);

// Tab 4: the rows PersonelListeleri::genelHareketleriListele read and the
// tab's totals.
report::Report personelGenelHareketListesi(const report::FirmaBasligi& firma, report::SourcePtr hareketler,
                                           const treasury::HareketToplamlari& t);

// Tab 3: the rows PersonelListeleri::satislariListele read, each with its
// amount, and the employee's name.
report::Report personelSatisListesi(const report::FirmaBasligi& firma, const QString& adiSoyadi,
                                    const Dataset& satislar);
// The same with the firm's header and the name of `personelKodu` read.
report::Report personelSatisListesi(const QSqlDatabase& db, const QString& personelKodu, const Dataset& satislar);

// Tab 5: the rows PersonelListeleri::listele read.
report::Report personelListesi(const report::FirmaBasligi& firma, report::SourcePtr personeller);
report::Report personelDurumListesi(const report::FirmaBasligi& firma, report::SourcePtr personeller);

} // namespace darvo::personnel
