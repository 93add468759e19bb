#pragma once
// The rules of the card's movement page ("Cari Hareketleri") without a
// window: which movements each of the three tabs shows, their totals, the
// sums of the account's documents, and which document a movement opens.
//
// One condition serves a tab's grid, its totals and its print, so the sums
// under a grid are always the sums of the rows in it. The official-state
// choice ("GR", "R") holds on every tab: a user held to official movements
// must not see the others in any view or sum. On the detailed tab the
// payment-form boxes and the movement filter apply together.
//
// Running balances are computed when read (CARI_*_PENCERE, by the rules of
// CARI_*_BAKIYELI): with the date limit on, the walk starts at the first
// date and the balance before it comes from the card's totals, so a period
// costs its own rows. The grids read a window at a time: a window next to
// one read carries on from the balance of the row at its edge, so an account
// with a long history shows its first rows at once.

#include "db/Decimal.h"
#include "db/SqlKosulu.h"
#include "document/BelgeTurleri.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

namespace darvo {

class Dataset;

enum class CariHareketSekmesi { Genel = 0, Ayrinti = 1, Kurlu = 2 };

struct CariHareketKriteri {
    enum class Iade { Hepsi, Normal, Iade }; // "İade Durum"
    // The document-kind boxes.
    enum Tur { Fatura, CariFisi, StokFisi, KasaFisi, DevirTuru, GenelGider, ServisHizmet, CekSenet, TurSayisi };
    // The payment-form boxes of the detailed tab.
    enum Odeme { Nakit, Cek, Senet, Dekont, Stok, Visa, Virman, OdemeSayisi };

    bool tarihSiniri = false; // "Tarih Sınırı Uygula"
    QDate baslangic, bitis;   // the whole of the second day counts
    Iade iade = Iade::Hepsi;
    std::optional<int> sMerkezi; // none is "<Hepsi>"
    bool devir = true, giris = true, cikis = true; // "Devir", "Giriş", "Çıkış" (TIPI 0, 1, 2)
    std::array<bool, TurSayisi> turler{true, true, true, true, true, true, true, true};
    bool gr = false; // "GR": unofficial (RESMI 0)
    bool r = false;  // "R": official (RESMI not 0, or empty)
    std::array<bool, OdemeSayisi> odemeler{true, true, true, true, true, true, true};

    // The page's defaults on `bugun`: 1 January to today with the limit off.
    // A user without the "Genel Parametreler" right sees official movements
    // only ("R" ticked, both boxes hidden).
    static CariHareketKriteri varsayilan(const QDate& bugun, bool genelParametreHakki);
    // The ISLEMKODU values of a kind box.
    static QList<int> turKodlari(Tur tur);
};

struct CariHareketToplami {
    int sayi = 0;
    Decimal borc, alacak;
    Decimal tutar() const { return borc - alacak; }
};

// One line of the detailed tab's per-currency totals: amounts in that
// currency, the average rate weighted by amount (firm's-currency debit and
// credit over the currency's), empty when the rows have no amount.
struct ParaBirimiToplami {
    int paraBirimi = 0;
    QString ad;
    Decimal borc, alacak;
    Decimal bakiye() const { return borc - alacak; }
    std::optional<Decimal> ortKur;
};

// The sums of the account's documents beside their buttons; empty for a
// kind whose table this firm does not have yet.
struct CariBelgeToplamlari {
    std::optional<Decimal> alis, satis, giris, cikis, senetler, cekler;
};

class CariHareketleri {
public:
    // Where the kind boxes' condition goes: into the statement, or left to
    // the grid's walk (its :KODLAR).
    enum class TurKosulu { Dahil, Yordamda };
    // The tab's conditions on its movement table, columns prefixed by
    // `alias` ("H." for the grids, "" for a view's own columns).
    static SqlKosulu kosul(const CariHareketKriteri& k, CariHareketSekmesi sekme,
                           const QString& alias = QStringLiteral("H."), TurKosulu turKosulu = TurKosulu::Dahil);
    // The ISLEMKODU values of the ticked kind boxes as bits (bit n for code
    // n); none when no box is ticked, which lists every code.
    static std::optional<qint64> turMaskesi(const CariHareketKriteri& k);

    // The tab's grid statement: the account (:CARIKOD), the period's bounds
    // (:BASLANGIC, :BITIS, empty for all rows) and where the walk starts
    // (:GERI, :KT, :KD, :KI, :DAHIL, :SINIR and on tab 1 :SINIR_PB, :SINIR_K;
    // see the *_PENCERE procedures), the kinds listed (:KODLAR, turMaskesi;
    // empty for all) with the condition, in the card's order
    // (TARIHSAAT, DOSYANO, INDEXNO); `pencereli` reads at most :PENCERE rows.
    // Besides the table's columns: DURUM_BAKIYE (running, firm's currency; on
    // tab 2 the account's) and on tab 2 KURADI, the account's currency. The
    // codes' names (ISLEM_ADI, TIPI_ADI, ISLEMTURU_ADI, MERKEZ_ADI and on
    // tab 1 KURADI) are not in it: ac() adds them as fields calculated from
    // the session's code tables.
    static QString gridSql(CariHareketSekmesi sekme, const SqlKosulu& kosul, bool pencereli = true);
    // The rows a grid reads at a time.
    static constexpr int kPencere = 200;
    // Sets `ds` up with that statement and its values and opens it on the
    // first rows. With `pencere` the rows are read that many at a time as
    // the dataset moves (each window's balances continuing from the rows
    // next to it); 0 reads all of them at once (a print).
    static void ac(Dataset& ds, CariHareketSekmesi sekme, const QString& cariKod, const CariHareketKriteri& k,
                   int pencere = kPencere);

    // The count and sums of the tab's rows under the condition. With no
    // condition but every kind box ticked or none (and no row of a code
    // outside the boxes) they are what the postings keep (the card's totals and
    // HAREKET_SAYISI on tab 0, CARI_HAREKET_AYRINTI_TOPLAM on tab 1), so a
    // long history costs nothing here; otherwise, and on tab 2, which keeps
    // no totals, one aggregate of the rows.
    static CariHareketToplami toplam(const QSqlDatabase& db, CariHareketSekmesi sekme, const QString& cariKod,
                                     const CariHareketKriteri& k);
    // Per currency over the detailed tab's rows under the same condition
    // (with none, from CARI_HAREKET_AYRINTI_TOPLAM).
    static QList<ParaBirimiToplami> paraBirimiToplamlari(const QSqlDatabase& db, const QString& cariKod,
                                                         const CariHareketKriteri& k);
    static CariBelgeToplamlari belgeToplamlari(const QSqlDatabase& db, const QString& cariKod);

    // The document a double click on a row opens, as the areas registered
    // their kinds (document/BelgeTurleri.h); none for the codes and types
    // that open nothing. Tab 0's row stands for the whole document, a row
    // of tabs 1 and 2 for one of its lines (ISLEMNO an invoice's line, whose
    // invoice FATURA_HAREKET knows).
    static std::optional<BelgeHedefi> belgeHedefi(const QSqlDatabase& db, CariHareketSekmesi sekme,
                                                  const QVariant& islemKodu, const QVariant& tipi,
                                                  const QString& dosyaNo, const QVariant& islemNo);


    // The new-document buttons: the form each opens for the account, as
    // the document's area registered its kind (no form class when none did).
    enum class YeniBelge { SatisFaturasi, AlisFaturasi, TediyeFisi, TahsilatFisi, StokGiris, StokCikis, CekSenet };
    static BelgeHedefi yeniBelge(YeniBelge tur, const QString& cariKod);
    // The account's purchase (`alis`) or sales invoice list, as the
    // invoices' kinds name it.
    static BelgeHedefi faturaListesi(bool alis, const QString& cariKod);
    // The account's stock entry (`giris`) or exit slip list, as the slips'
    // kinds name it (shown modally).
    static BelgeHedefi stokFisListesi(bool giris, const QString& cariKod);
    // The cheque and note listing on the account's notes (`senet`) or cheques.
    static BelgeHedefi portfoyListesi(bool senet, const QString& cariKod);
};

} // namespace darvo
