#pragma once
// The bank card's cross-account lists: the customer card receipts of the POS
// accounts (tab "&3 Banka Visa Durum"), the company-card charges (tab
// "&4 Firma Kredi Kartı") and the account listing with each account's
// position (tab "&6 Listeleme", where the card opens). Every filter is a
// bound value; the listing's per-account sums come from one grouped query
// per table, never one subquery per account.

#include "db/Dataset.h"
#include "db/Decimal.h"
#include "treasury/BekleyenVisalar.h"
#include "treasury/KasaKart.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace darvo::treasury {

// A date limit: both days whole.
struct TarihAraligi {
    QDate bas;
    QDate bit;
};

// Which card items a card list shows: VisaTuru::Tahsil the customer card
// receipts (BANKA_VISA), VisaTuru::FirmaOdeme the company-card charges
// (BANKA_FIRMA_VISA).

struct VisaListeFiltresi {
    QString bankaKodu;                 // empty: "<Hepsi>"
    std::optional<TarihAraligi> tarih; // TARIHI
    std::optional<TarihAraligi> vade;  // VADE
    std::optional<TarihAraligi> islem; // TAHSILTARIHI (receipts) / ODEMETARIHI (charges)
    std::optional<int> durum;          // DURUMU; none: "Hepsi"
    std::optional<int> merkez;         // S_MERKEZI
};

struct VisaListeToplami {
    int sayi = 0;
    Decimal tutar;
};

class VisaListesi {
public:
    // The captions of the tab's "Durum" radio; item i selects DURUMU = i - 1,
    // item 0 every state. The tab opens on item 1 (the pending items).
    static QStringList durumSecenekleri(VisaTuru tur);
    // The status text of a DURUMU.
    static QString durumMetni(VisaTuru tur, int durum);
    // "Komisyon" of a receipt row: TUTAR x KOMISYON / 100 to kuruş when the
    // item was settled before its due date or is not settled, else 0.
    static Decimal komisyon(const Decimal& tutar, const Decimal& oran, const QDate& vade, const QDate& tahsil);

    // Opens `ds` on BANKAKODU, BANKAADI, HESAPNO, PORTFOYNO, DURUMU, CARI,
    // CARIADI, ACIKLAMA, TARIHI, VADE, TUTAR, KOMISYON (receipts only),
    // TAHSILTARIHI or ODEMETARIHI, S_MERKEZI and the centre's name
    // MERKEZADI, ordered by VADE.
    static void listele(Dataset& ds, VisaTuru tur, const VisaListeFiltresi& f);
    // The count and sum of TUTAR under the same conditions.
    static VisaListeToplami toplam(const QSqlDatabase& db, VisaTuru tur, const VisaListeFiltresi& f);
};

// The listing tab's filters.
struct BankaListeFiltresi {
    QString bankaKodu;
    QString subeAdi;
    QString hesapNo;
    QString kod1;
    QString kod2;
    int hesapTipi = 0; // 0 "Hepsi", 1 "Mevduat", 2 "Visa"
    int durum = 0;     // 0 "Hepsi", 1 "Aktif", 2 "Pasif"
};

struct BankaListeSatiri {
    QString bankaKodu;
    QString bankaAdi;
    QString subeAdi;
    QString hesapNo;
    Decimal musteriVisa; // pending BANKA_VISA
    Decimal firmaVisa;   // pending BANKA_FIRMA_VISA
    Decimal firmaCek;    // unpaid CEKLER_VERILEN drawn on the account
    Decimal senetToplam;
    Decimal cekToplam;
    Decimal nakit;       // BAKIYE
    // BAKIYE + CEK_TOPLAM + SENET_TOPLAM + customer cards - firm cheques; the
    // company-card charges are not in it.
    Decimal genelDurum() const { return nakit + cekToplam + senetToplam + musteriVisa - firmaCek; }
};

struct BankaListeToplamlari {
    int sayi = 0;
    Decimal musteriVisa;
    Decimal firmaVisa;
    Decimal firmaCek;
    Decimal cekToplam;
    Decimal senetToplam;
    Decimal nakit;
    // "G. Durum": the sum of the rows' "Genel Durum", so the footer agrees
    // with the column it totals; the company-card charges have their own.
    Decimal genelDurum;
};

class BankaListesi {
public:
    // Opens `ds` on the accounts (INDEXNO > 0, no credit accounts) by
    // BANKAKODU: BANKAKODU, BANKAADI, SUBEADI, HESAPNO, VISA (pending
    // customer cards), FIRMAVISA (pending company-card charges), BANKACEK
    // (unpaid firm cheques), SENET_TOPLAM, CEK_TOPLAM, BAKIYE and GENELDURUM.
    // Each per-account sum is one grouped statement joined to the accounts,
    // never a subquery per account.
    static void listele(Dataset& ds, const BankaListeFiltresi& f);
    // The same rows read out of such a dataset, or listed afresh.
    static std::vector<BankaListeSatiri> satirlar(const Dataset& ds);
    static std::vector<BankaListeSatiri> listele(const QSqlDatabase& db, const BankaListeFiltresi& f);
    static BankaListeToplamlari toplamla(const std::vector<BankaListeSatiri>& satirlar);
};

// An account the lists' account lookups offer (no credit accounts).
struct BankaSecenegi {
    QString kod;
    QString ad;
    QString sube;
    QString hesapNo;
};
// The lookups' accounts by code; the listing's branch and account-number
// values (SUBEADI, HESAPNO of the listed accounts, each once, sorted); the
// values of the special-code list BANKA_OZELKOD1 (`liste` 1) or 2.
std::vector<BankaSecenegi> bankaSecenekleri(const QSqlDatabase& db);
QStringList bankaSubeleri(const QSqlDatabase& db);
QStringList bankaHesapNolari(const QSqlDatabase& db);
QStringList bankaOzelKodlari(const QSqlDatabase& db, int liste);

// Tab "&5 Banka Genel Hareket": the movements of every account.
struct BankaGenelHareketFiltresi : YonVeDonem {
    QString bankaKodu;
    QString kod1; // BANKA.KOD1
    QString kod2; // BANKA.KOD2
    int visa = 0; // "Visa Hesabı": 0 "Hepsi", 1 "Visa Olmayanlar", 2 "Visa Olanlar"
    std::vector<BankaIslemKosulu> islemler; // the operation boxes ticked; none: every operation
    std::vector<int> turler;                // the payment forms ticked; none: every form
    std::optional<int> merkez;
};

class BankaGenelHareket {
public:
    // Opens `ds` on BANKAKODU, TARIHSAAT, ISLEMKODU, DOSYANO, BORC, ALACAK,
    // ACIKLAMA, TIPI, ISLEMTURU, S_MERKEZI, BANKAADI, SUBEADI, HESAPNO and
    // the centre's name MERKEZADI by TARIHSAAT.
    static void listele(Dataset& ds, const BankaGenelHareketFiltresi& f);
    // The row count and the sums of BORC and ALACAK under the same conditions.
    static HareketToplamlari toplamlar(const QSqlDatabase& db, const BankaGenelHareketFiltresi& f);
};

} // namespace darvo::treasury
