#pragma once
// The account list of the card ("Cari Listesi") and the general movement
// lists of every account ("Genel Cari Hareket Listesi"), without a window.
//
// Each filter is one condition with bound values that the grid, its totals
// and its print share. The code and name prefixes compare the search
// columns the picker uses (ARA_KOD, ARA_UNVAN1: upper-cased the Turkish way,
// with STARTING WITH on their indexes). The contract choice and the totals
// both use the card's SOZLESME_DURUM, so an account whose contract ends
// today counts alike in the list and in its sums. A balance bound that is
// not a number is refused with a Turkish message (CariListeHatasi).

#include "db/Decimal.h"
#include "db/SqlKosulu.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QVariant>
#include <QSqlDatabase>
#include <QString>

#include <array>
#include <optional>
#include <stdexcept>

namespace darvo {

class Dataset;

// A filter the user must correct; what() is the Turkish text.
class CariListeHatasi : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    QString metin() const { return QString::fromUtf8(what()); }
};

struct CariListeKriteri {
    enum class Bakiye { Hepsi, Borclu, Alacakli, Bakiyeli };
    enum class Durum { Hepsi, Aktif, Pasif };
    enum class Sozlesme { Hepsi, Bitmis, Devam, Bitecek };

    QString kod;          // "Cari Kodu :", a prefix
    QString kodBas, kodBit; // a report's first and last account, both included; empty: open
    QString ad;           // "Cari Ad :", a prefix of the first title line
    QString bakiyeUstu;   // "den Büyük ", as typed
    QString bakiyeAlti;   // "den Küçük Olanlar ", as typed
    Bakiye bakiye = Bakiye::Hepsi;
    Durum durum = Durum::Aktif;
    Sozlesme sozlesme = Sozlesme::Hepsi;
    std::array<QString, 4> ozelKod; // KOD1..KOD4, empty: "<Seçimsiz>"
};

// The columns a title click orders the list by.
enum class CariListeSirasi { Yok, CariKod, Bakiye, Sehir, Yetkili, Risk };

struct CariListeToplami {
    int sayi = 0;
    Decimal borc, alacak, risk;
    Decimal tutar() const { return borc - alacak; }
};

// The report dialogs the list and movement pages open: the dialog's class
// in the form registry, the report kind it starts on (RaporTipi), its
// caption, and the account its account lookups start from (empty: every
// account).
struct RaporHedefi {
    QString formSinifi;
    std::optional<int> raporTipi;
    QString baslik;
    QString cariKod;
    bool operator==(const RaporHedefi&) const = default;
};

enum class CariRaporu {
    DurumRaporu,  // "Cari Durum Raporu"
    AdresTel,     // " Cari Adres -Tel Listesi"
    AdresBakiye,  // "Cari Adres - Bakiye - Durum"
    Mutabakat,    // "Mutabakat Mektubu"
    KarZarar,     // "Kar/ Zarar" of the movement page
};

class CariListesi {
public:
    static RaporHedefi rapor(CariRaporu r, const QString& cariKod = QString());
    // The codes of special-code list `n` (1 to 4, CARI_KOD1..4) for a filter lookup.
    static QList<QPair<QVariant, QString>> ozelKodlar(const QSqlDatabase& db, int n);

    // Throws CariListeHatasi for a balance bound that is not a number. The
    // columns are the account table's, qualified by `takma` when given.
    static SqlKosulu kosul(const CariListeKriteri& k, const QString& takma = QString());
    // The ORDER BY of an ordering column (the key closes it).
    static QString siralama(CariListeSirasi s);
    // The list's statement under the condition, in the order.
    static QString sql(const SqlKosulu& kosul, CariListeSirasi s);
    // Sets `ds` up over CARI_BASLIK with the condition and order. Ordered
    // by code or balance it reads the first `Pencere` rows only (keyset
    // paging fetches the rest as the dataset moves); by city, contact or
    // risk, columns that may be empty, it reads every row.
    static constexpr int Pencere = 200;
    static void ac(Dataset& ds, const CariListeKriteri& k, CariListeSirasi s);
    static CariListeToplami toplam(const QSqlDatabase& db, const CariListeKriteri& k);

    // The list's telephone and fax columns: the first of their columns that
    // is not empty.
    static QString telefon1(const QString& isTel, const QString& evTel, const QString& mobil);
    static QString telefon2(const QString& isTel2, const QString& evTel2);
    static QString faks(const QString& isFax, const QString& isFax2);
    // "Listelenen Tutar : " text: the difference followed by " (Borçlu)" or " (Alacaklı)".
    static QString tutarMetni(const CariListeToplami& t);
};

// ---- the general movement lists (every account) ----

struct GenelHareketKriteri {
    enum Tur { Devir, Fatura, CariFisi, Havale, Virman, StokFisi, VisaKomisyon, KasaFisi, GGiderler, CekSenet,
               ServisHizmet, TurSayisi };
    enum Detay { Nakit, Cek, Senet, Dekont, Virmanli, Visa, DetaySayisi };

    QString kodBas, kodBit;       // "Cari Kodu" from, to (inclusive)
    std::optional<int> sMerkezi;
    bool tarihSiniri = false;
    QDate baslangic, bitis;
    std::array<QString, 4> ozelKod; // the accounts' KOD1..KOD4
    bool sifirDevirGizle = true;    // "Tutarı 0 (Sıfır) Olan Devirleri Gösterme"
    std::optional<int> paraBirimi;  // the detailed list only
    bool devir = true, giris = true, cikis = true;
    std::array<bool, TurSayisi> turler{true, true, true, true, true, true, true, true, true, true, true};
    std::array<bool, DetaySayisi> detaylar{}; // " İşlem Detay", clear at start

    static GenelHareketKriteri varsayilan(const QDate& bugun);
    static QList<int> turKodlari(Tur tur);
    // "Tümünü Seç " and "Seçimi Çevir".
    void tumunuSec() { turler.fill(true); }
    void secimiCevir()
    {
        for (bool& t : turler)
            t = !t;
    }
};

// Columns a title click orders the movement lists by (names of both lists).
enum class GenelHareketSirasi { Yok, CariKod, Tarih, IslemKodu, IslemTuru, Tipi, DosyaNo, Vade, Aciklama, Borc,
                                Alacak, SMerkezi };

struct GenelHareketToplami {
    int paraBirimi = 0; // the detailed list's currency line
    QString paraBirimiAdi;
    Decimal borc, alacak;
    Decimal bakiye() const { return borc - alacak; }
};

class GenelHareketListesi {
public:
    // Conditions on the movement table H (and the card C when a special code is chosen).
    static SqlKosulu kosul(const GenelHareketKriteri& k, bool ayrinti);
    // The list's statement: movements with the account's name (ADISOYADI).
    static QString sql(const GenelHareketKriteri& k, bool ayrinti, GenelHareketSirasi s);
    static void ac(Dataset& ds, const GenelHareketKriteri& k, bool ayrinti, GenelHareketSirasi s);
    // The first list: one line; the detailed list: one line per currency.
    static QList<GenelHareketToplami> toplamlar(const QSqlDatabase& db, const GenelHareketKriteri& k, bool ayrinti);
};

} // namespace darvo
