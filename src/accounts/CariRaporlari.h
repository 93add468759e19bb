#pragma once
// The account list-and-balance reports of TF_Cari_Kirter1, without a window:
// per report kind the boxes the dialog shows, the chosen values, the one
// bound query of the kind and the datasets its user templates read.
//
//   0 the address list, 1 debit/credit/balance/risk status (templates 13,
//   14), 2 the invoice status, 3 addresses with balances, 4 the credits per
//   payment instrument, 5 the reconciliation letter (template 5 or the
//   built-in letter), 6 address labels (template 17); 7 to 10 are the
//   open-items analyses (AcikKalemler.h).
//
// Every choice is bound. With the movement dates ticked (kinds 1 and 2) the
// card's balance state is left out of the account condition; kind 1 then
// filters on the period's balance instead, keeping a debit of at least 1.00,
// a credit of at least 1.00, or either above 1.00 (without dates the card's
// state keeps balances beyond 0.01). The period's debit and credit are one
// grouped query over the movements, the letter's balance as of a day is the
// sum of the movements up to the end of that day.

#include "accounts/CariKriterleri.h"
#include "accounts/CariListesi.h"
#include "db/SqlKosulu.h"
#include "report/Criteria.h"
#include "report/ReportSource.h"
#include "report/Template.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace darvo {

enum class CariRaporTipi {
    AdresListesi = 0, // "Cari Adres -Tel - Fax - Vergi Dairesi / No  Listesi "
    BakiyeRisk = 1,   // "Cari Borç /Alacak/Bakiye/Risk Durum Raporu"
    FaturaDurum = 2,  // "Fatura Durum Raporu"
    AdresBakiye = 3,  // "Cari Adres - Bakiye - Durum - Bilgi Raporu"
    FinansAnaliz = 4, // "Cari Finans Analiz"
    Mutabakat = 5,    // "Mutabakat Mektubu"
    AdresEtiket = 6,  // "Cari Adres Etiket Döküm"
    TahsilatDetayli = 7,
    Tahsilat = 8,
    OdemeDetayli = 9,
    Odeme = 10,
};
bool cariRaporTipiMi(int raporTipi);
inline bool acikKalemTipiMi(CariRaporTipi t) { return int(t) >= 7; }

// The boxes of a kind: the account range and special codes always, the
// movement dates (1, 2), "Bakiye Durum" (0 to 6), "Vadeleri  Göster" (1),
// "Sıralama :" (8, 9; "Vade"/"TarihSaat" for 9), "Raporu Yatay Dök" (8) and
// the balance limits ("1" from 7 and 8 on, "-1" for 9 and 10).
QList<report::Criterion> cariRaporKriterleri(CariRaporTipi tur);

struct CariRaporSecimi {
    CariListeKriteri cari;          // the balance state as the kind applies it
    CariListeKriteri::Bakiye donemBakiyesi = CariListeKriteri::Bakiye::Hepsi; // kind 1 with dates
    CariTarihAraligi tarih;         // kinds 1 and 2
    bool vadeGoster = false;        // "Vadeleri  Göster"
    int siralama = 0;               // "Sıralama :" item
    bool yatay = false;             // "Raporu Yatay Dök"
};
CariRaporSecimi cariRaporSecimi(CariRaporTipi tur, const report::Criteria& c);

// The accounts of the condition (every CARI_BASLIK column), by code.
report::SourcePtr cariHesaplari(const QSqlDatabase& db, const CariListeKriteri& k);

// Kind 1 with dates: per account of the condition CARIKOD, ORTVADE_BORC,
// ORTVADE_ALACAK, ORTVADE, ORTGUN and the period's BORC and ALACAK (0 when
// it has no movement), the period balance filtered by `donem`.
report::SourcePtr donemBakiyeleri(const QSqlDatabase& db, const CariListeKriteri& k, const CariTarihAraligi& t,
                                  CariListeKriteri::Bakiye donem);
// Its statement and bound values.
struct CariSorgusu {
    QString sql;
    SqlKosulu kosul;
};
CariSorgusu donemBakiyeSorgusu(const CariListeKriteri& k, const CariTarihAraligi& t, CariListeKriteri::Bakiye donem);

// Kind 2: the invoices of the accounts of the condition (within the dates
// when given): CARIKOD, INDEXNO, TARIH, TIP, FATNO, GENELTOPLAM, KALANTUTAR,
// by account, date and number.
report::SourcePtr faturaDurumlari(const QSqlDatabase& db, const CariListeKriteri& k, const CariTarihAraligi& t);

// Kind 4: per account of the condition with a movement of a payment form
// CARIKOD, ADISOYADI and its credits NAKIT (0), CEK (1), SENET (2), DEKONT
// (3), VISA (5) (NULL where it has none) and TOPLAM, their sum.
report::SourcePtr finansAnalizi(const QSqlDatabase& db, const CariListeKriteri& k);

// Kind 5: the accounts of the condition as of `tarih`, by code. On another
// day than `bugun`: CARIKOD, FIRMAUNVANI1, FIRMAUNVANI2, ADISOYADI,
// PARABIRIMI, KURADI, KOD1..KOD4, BAKIYE (the sum of the movements up to the
// end of that day), TOPLAMBORC and TOPAMALACAK (0) and TARIH ("dd/mm/yyyy");
// today the cards as they stand (every column, their balance) with KURADI
// and TARIH.
report::SourcePtr mutabakatCarileri(const QSqlDatabase& db, const CariListeKriteri& k, const QDate& tarih,
                                    const QDate& bugun);
// Their invoices up to the end of `tarih`, per account and kind: CARIKOD,
// FATURATIPI ("BA" purchases, "BS" sales), TIP, ADET, TOPLAMFATURATUTARI.
report::SourcePtr mutabakatFaturalari(const QSqlDatabase& db, const CariListeKriteri& k, const QDate& tarih);

// ---- the user's templates ----

inline constexpr int kMutabakatSablonu = 5;
inline constexpr int kCariDurumSablonu = 13;
inline constexpr int kCariDurumTarihSablonu = 14;
inline constexpr int kTopluAdresEtiketSablonu = 17;

// The design kind a run prints through (0: none): 1 gives 14 with dates or
// "Vadeleri  Göster", else 13; 5 gives 5; 6 gives 17.
int cariRaporSablonTuru(CariRaporTipi tur, const CariRaporSecimi& s);
// The print setup's title: "Cari Durum", "Cari Durum Tarih", "Mutabakat
// Mektubu", "Toplu Adres Etiket".
QString cariRaporSablonBasligi(CariRaporTipi tur, const CariRaporSecimi& s);

// The datasets of the run's template, with "frxSirket" (the firm's row):
//  - 13: "frxCariBakiyeListesi" and "frxCariBaslik", the accounts;
//  - 14: "frxCariBakiyeListesiTarih" (CARIKOD, ORT_VADE_BORC, ORT_VADE_ALACAK,
//    ORT_VADE, ORT_GUN, "BORÇ", "ALACAK", INDEXNO: the period's sums with
//    dates, the card's totals without) and "frxCariBaslik", the accounts;
//  - 5: "frxCariBaslik" (the letter's accounts as of `tarih`; today the
//    cards themselves with TARIH) and "MutabakatFatura";
//  - 17: "frxCari", the accounts.
report::Bindings cariRaporSablonVerisi(const QSqlDatabase& db, CariRaporTipi tur, const CariRaporSecimi& s,
                                       const QDate& tarih, const QDate& bugun);

} // namespace darvo
