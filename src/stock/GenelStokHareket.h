#pragma once
// The rules of the stock card's general movement list ("&3 Genel Stok
// Hareket Listesi"), without a window: the movements of every stock that the
// filters leave, read a window at a time in date and document order, the
// quantity and amount totals, and the names the rows show.
//
// Every condition is program text with bound values. Typed numbers are
// checked here (a text that is not a number is refused with a Turkish
// message, not handed to the engine); typed texts (codes, special codes,
// account, lot) compare by the Turkish case rules, so "ı" meets "I" and
// "i" meets "İ". The date limit takes the whole to-date: TARIH < the day
// after it.
//
// The list reads STOK_HAREKET in the order of STOK_HAREKET_IDX4 (TARIH,
// BELGENO, INDEXNO): the first rows come from the index without sorting the
// table, and no other index is asked for a bitmap of the whole table first
// (the kind condition is kept off its index). A code that names one stock or
// one account walks that code's own index in the same order instead
// (STOK_HAREKET_LISTE_STOK, STOK_HAREKET_CARI), so its first window costs
// the same however long its history; only where the movements hold several
// codes that differ from the typed one in case alone are their few rows read
// by the code's index and sorted. The stock group, manufacturer and special codes are looked
// up on the movement's stock by its key. The totals are one aggregate over the rows
// the filters leave, exact: quantity times a price carries ten decimals,
// which the engine's 64-bit NUMERIC holds in a sum up to about 922 million;
// past that the price is summed in two parts (CarpimToplami).

#include "accounts/SlipLookups.h"
#include "db/Decimal.h"
#include "stock/StokHareketFiltresi.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <stdexcept>

namespace darvo {
class Dataset;
}

namespace darvo::stock {

// A filter value the user typed that the list cannot take.
class GenelHareketFiltreHatasi : public std::runtime_error {
public:
    explicit GenelHareketFiltreHatasi(const QString& mesaj)
        : std::runtime_error(mesaj.toStdString()), m_mesaj(mesaj)
    {
    }
    const QString& mesaj() const { return m_mesaj; }

private:
    QString m_mesaj;
};

struct GenelStokHareketKriteri : StokHareketOrtakKriteri {
    // The eight "İşlem Türü" boxes, in the page's order.
    enum Tur { Irsaliye, Fatura, StokFisi, SarfZayi, Adisyon, Uretim, Devir, DepoFisleri, TurSayisi };

    QString kodBas, kodBit;         // stock code from / to, both included
    QString miktarBas, miktarBit;   // "Hareket Miktarı :" as typed
    std::array<bool, TurSayisi> turler{true, true, true, true, true, true, true, true};
    std::optional<int> stokGrubu, uretici;
    std::array<QString, 4> ozelKod; // "Özel Kod 1 :" .. "Özel Kod 4 :"
    QString cariKod;
    std::optional<int> paraBirimi;

    // The page's defaults on `bugun`: every box ticked, dates from 1 January.
    static GenelStokHareketKriteri varsayilan(const QDate& bugun);
    // The ISLEMTURU values the ticked boxes take; empty when none is ticked
    // (then every kind is listed, order delivery slips too).
    QList<int> islemTurleri() const;
};

struct GenelStokHareketToplamlari {
    int kayitSayisi = 0;
    Decimal miktar;   // every row's quantity
    Decimal giris;    // MIKTAR x FIYAT of the opening and entry rows
    Decimal cikis;    // of the exit rows
    Decimal realDurum() const { return giris - cikis; }
};

class GenelStokHareket {
public:
    // The conditions on the movement table named `tablo` ("STOK_HAREKET" or
    // an alias), joined with AND; empty when nothing narrows the list. The
    // kinds are asked off their index unless `turIndeksiyle` (a read of
    // every row, as the totals make, is quicker through it).
    // Throws GenelHareketFiltreHatasi for a quantity that is not a number.
    static SqlKosulu kosul(const GenelStokHareketKriteri& k, const QString& tablo, bool turIndeksiyle = false);
    // The one stored code a typed stock or account code stands for, when the
    // movements hold no other code that meets it case-blind: the code is then
    // asked by equality, which its index answers in the list's order.
    struct TekKod {
        std::optional<QString> stok, cari;
    };
    static SqlKosulu kosul(const GenelStokHareketKriteri& k, const QString& tablo, bool turIndeksiyle,
                           const TekKod& tek);

    // Sets `ds` up as the page's list: STOK_HAREKET in date and document
    // order, `pencere` rows at a time, and opens it.
    static void listeAc(Dataset& ds, const GenelStokHareketKriteri& k, int pencere);
    // The statement of the list's first window (":PENCERE" rows, the
    // conditions' values as in kosul, the one code's as ":STOKKODU" or
    // ":CARIKOD"), as listeAc sends it on `db`.
    static QString ilkPencereSql(const QSqlDatabase& db, const GenelStokHareketKriteri& k);

    // Reads the next window after the rows read; false at the end of the list
    // (any windowed list: the stock list reads on the same way).
    static bool devamOku(Dataset& ds);

    // The whole list with the names the print-out shows (STOKAD, CARI_AD,
    // BIRIMADI, KURADI, DEPOADI), in the list's order.
    static QString dokumSql(const GenelStokHareketKriteri& k);
    static void dokumAc(Dataset& ds, const GenelStokHareketKriteri& k);

    // The totals of the rows the filters leave, exact: summed by the engine
    // in one aggregate pass. A sum past the engine's exact range (totals of
    // about 922 billion) is summed here from the rows instead.
    static GenelStokHareketToplamlari toplamlar(const QSqlDatabase& db, const GenelStokHareketKriteri& k);
    // The same, reading every row and summing here.
    static GenelStokHareketToplamlari satirSatirToplamlar(const QSqlDatabase& db, const GenelStokHareketKriteri& k);
};

// Sums of quantity x price, exact, in one aggregate of the engine: the
// product carries ten decimals, more than the engine's 64-bit NUMERIC holds
// in a sum of any size, so the price is summed in two parts (sutunlar) that
// the program adds as decimals (deger).
struct CarpimToplami {
    static constexpr int SutunSayisi = 2;
    // Ikili: the two parts, exact up to about 922 billion. Tek: the products
    // summed whole (the second column 0), exact up to about 922 million and
    // as cheap as a plain sum; a list whose sums are mostly small asks this
    // way first and the other on an overflow.
    enum class Yol { Ikili, Tek };
    // The SUM columns for the SQL expressions `miktar` and `fiyat`, each
    // product times the integer SQL expression `carpan` when one is given
    // (1 on the rows to count, 0 on the others).
    static QStringList sutunlar(const QString& miktar, const QString& fiyat, const QString& carpan = {},
                                Yol yol = Yol::Ikili);
    // The sum from those columns of the aggregate's row `satir`, from column
    // `ilk` on.
    static Decimal deger(const QVariantList& satir, int ilk);
    // The one row of the aggregate `sql` makes for each way in turn, Tek
    // first, with `kosul`'s values bound, run straight through the driver:
    // the row once one way stays in the engine's range, nothing when both
    // overflow (the caller sums another way). Other errors are thrown.
    static std::optional<QVariantList> oku(const QSqlDatabase& db, const SqlKosulu& kosul,
                                           const std::function<QString(Yol)>& sql);
};

// Names by code for the rows on screen: each code is read once, by its key.
CardNames stokAdlari(const QSqlDatabase& db);
CardNames cariAdlari(const QSqlDatabase& db);

} // namespace darvo::stock
