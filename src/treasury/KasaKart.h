#pragma once
// The cash-account card ("Kasa İşlemler") without its window: the card's
// dataset, a new account with its proposed code, the save checks, the
// opening balance, and the account's movements as tab 2 lists them.
//
// Rights "a031": 'E' to add, 'D' to change (the opening balance too), 'S'
// to delete.

#include "treasury/HesapKarti.h"

#include <QDate>
#include <QSqlDatabase>

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace darvo::treasury {

// What every movement list of the cash, bank and personnel accounts
// filters by: the directions ticked (opening, entry, exit) and a period.
struct YonVeDonem {
    bool devir = true;
    bool giris = true;
    bool cikis = true;
    bool tarihSiniri = false;
    QDate baslangic;
    QDate bitis;
};

// One condition of a bank operation box: ISLEMKODU one of `kodlar` and,
// when given, ISLEMTURU equal to `tur`.
struct BankaIslemKosulu {
    std::vector<int> kodlar;
    std::optional<int> tur;
};
// The bank card's operation boxes ("Hareket Türü"), in screen order; a box
// without a condition ("Firma Kredi Kartı Ödeme") restricts nothing.
struct BankaIslemKutusu {
    const char* baslik;
    std::vector<BankaIslemKosulu> kosullar;
};
const std::vector<BankaIslemKutusu>& bankaIslemKutulari();
// Its payment-form boxes ("Hareket Tipleri"): the ISLEMTURU values of each
// and whether it is ticked when the card opens.
struct BankaOdemeKutusu {
    const char* baslik;
    std::vector<int> turler;
    bool secili;
};
const std::vector<BankaOdemeKutusu>& bankaOdemeKutulari();

// The movement list of one account (cash, bank or employee).
struct KasaHareketFiltresi : YonVeDonem {
    std::optional<int> merkez;  // S_MERKEZI; empty: every centre
    // Source kinds ticked, as ranges of ISLEMKODU (the personnel card's
    // groups); empty: every kind.
    std::vector<std::pair<int, int>> islemAraliklari;
    // Bank: the conditions of the operation boxes ticked, any one passing;
    // empty: every operation.
    std::vector<BankaIslemKosulu> bankaIslemleri;
    // Bank: the payment forms ticked (ISLEMTURU; a row without one counts
    // as cash); empty: every form.
    std::vector<int> odemeTurleri;
};
using HareketFiltresi = KasaHareketFiltresi;

// The rows a movement tab reads at a time.
constexpr int kHareketPenceresi = 200;
// Opens `ds` on an account's movements with the balance after each row
// (BAKIYE) and the centre's name (MERKEZADI), in the card's order: INDEXNO,
// TARIHSAAT, ISLEMKODU, TIPI, DOSYANO, ACIKLAMA, BORC, ALACAK, S_MERKEZI;
// cash also ILGILI, bank ISLEMTURU, personnel MAASAYI. The balance runs over
// every row of the account (from the period's start, carried into it),
// whatever else the filter leaves out. With `pencere` the rows are read that
// many at a time as the dataset moves (*_HAREKET_PENCERE: a window next to
// one read carries on from the balance at its edge), so a long history shows
// its first rows at once; 0 reads them all (a print).
void hareketleriListele(Dataset& ds, HesapTuru tur, const QString& kod, const HareketFiltresi& f,
                        int pencere = kHareketPenceresi);

// The account list of tab 4.
struct KasaListeFiltresi {
    QString kod;  // typed, matched as a prefix
    QString ad;
    std::optional<int> tip;
    std::optional<int> paraBirimi;
    using Durum = AktiflikDurumu;
    Durum durum = Durum::Hepsi;
};

struct HareketToplamlari {
    Decimal borc;
    Decimal alacak;
    Decimal bakiye;
    int satir = 0;
};

// The sums of the rows of one currency (its name as KUR_BASLIK gives it).
struct ParaBirimiToplami {
    QString kurAdi;
    HareketToplamlari toplam;
};

// What the movement and account lists of the cash, bank and personnel cards
// build their statements from (the movement alias is H):
// " AND (H.TIPI = 0 OR ...)" for the directions ticked (opening, entry,
// exit); none ticked or all: nothing.
QString yonKosulu(bool devir, bool giris, bool cikis);
// " AND H.TARIHSAAT >= :BAS AND H.TARIHSAAT < :BIT" for a limited period
// (its whole end day), bound on `ds`; no limit: nothing.
QString donemKosulu(Dataset& ds, const YonVeDonem& f);
// " AND (H.ISLEMKODU BETWEEN :IA0 AND :IB0 OR ...)" for the kind ranges,
// bound on `ds`; no range: nothing. `kolon` is what is compared: a list
// that walks another index writes "H.ISLEMKODU + 0", so the engine does
// not read the kind's index for ranges that take most of the table.
QString islemAralikKosulu(Dataset& ds, const std::vector<std::pair<int, int>>& araliklar,
                          const QString& kolon = QStringLiteral("H.ISLEMKODU"));
// The bank's operation conditions (any one) and payment forms, bound on
// `ds`; none: nothing.
QString bankaKutuKosulu(Dataset& ds, const std::vector<BankaIslemKosulu>& islemler, const std::vector<int>& turler);
// `kosul` (" AND H.BANKAKODU = :KOD"), its parameter `ad` bound on `ds` to
// the typed value trimmed; a value left empty: nothing.
QString metinKosulu(Dataset& ds, const QString& deger, const QString& kosul, const QString& ad);
// " AND <alias>.S_MERKEZI = :MERKEZ", bound on `ds`, when a centre is chosen.
QString merkezKosulu(Dataset& ds, const QString& alias, const std::optional<int>& merkez);
// Opens `ds`, an aggregate of the count, the debit and the credit (in that
// order), and reads its one row.
HareketToplamlari sayiVeToplamlar(Dataset& ds);
// The sums of a list's debit and credit columns, the balance and the rows.
HareketToplamlari toplamla(const Dataset& ds, const QString& borcSutunu, const QString& alacakSutunu);
// The count and sums of the rows hareketleriListele gives: with no filter
// the card's own (HAREKET_SAYISI, TOPLAMBORC, TOPLAMALACAK), so a long
// history costs nothing here; otherwise one aggregate on the account's index.
HareketToplamlari hareketToplami(const QSqlDatabase& db, HesapTuru tur, const QString& kod, const HareketFiltresi& f);

// "&Kasa Kodu Üret" proposes the code in the group typed (kodUret).
class KasaKart : public HesapKarti {
public:
    static constexpr const char* HakKodu = "a031";

    KasaKart(const QSqlDatabase& db, UserPort& port);

    // "Kasa &Ekle": rights, a new row active in the firm's own currency
    // (TL), and its proposed code.
    void yeni() { yeniKart(); }
    // A kind and a currency are chosen.
    bool kaydedilebilir() override;

    // The dialog's proposals: 1 January of the current year.
    static QDate devirTarihiOnerisi(const QDate& bugun) { return QDate(bugun.year(), 1, 1); }

    // Opens `ds` on the account's movements with the balance after each row
    // (BAKIYE) and the centre's name (MERKEZADI), in the card's order, a
    // window at a time (treasury::hareketleriListele).
    static void hareketleriListele(Dataset& ds, const QString& kod, const KasaHareketFiltresi& f,
                                   int pencere = kHareketPenceresi);
    // The sums of the rows listed.
    static HareketToplamlari toplamlar(const Dataset& ds);

    // Opens `ds` on the accounts: KASAKODU, KASAADI, TIPI, TIPADI, TOPLAMBORC,
    // TOPLAMALACAK, BAKIYE, PBIRIMI, KURADI.
    static void listele(Dataset& ds, const KasaListeFiltresi& f);
    // The sums of the accounts listed (borc, alacak, bakiye), one per
    // currency in the order the list meets them: a lira box and a dollar box
    // make two sums, never one.
    static QList<ParaBirimiToplami> listeToplamlari(const Dataset& ds);
    // "1,000.00 TL  250.00 USD": a figure of each currency's sums, named
    // when the list holds more than one currency.
    static QString paraBirimleriyle(const QList<ParaBirimiToplami>& t,
                                    const std::function<QString(const HareketToplamlari&)>& rakam);

    static QString tipEksikMetni() { return QStringLiteral("Kasa Tipi Seçilmemiş"); }
    static QString paraBirimiEksikMetni() { return QStringLiteral("Para Birimi Seçilmemiş"); }
    static QString devirSorusu() { return DevirYazici::devirSorusu(); }

protected:
    void yeniKartDegerleri(Dataset& kart) override;
};

} // namespace darvo::treasury
