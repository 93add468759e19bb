#pragma once
// The stock list of the stock card, without a window: the statement built
// from the search fields, its totals, the sort of the title clicks, the row
// colour rule, the purchase price as shown, and the bulk change of the three
// sales prices.
//
// In code order (the list's own) the rows are read a window at a time from
// the code's index, the next window as the grid reaches the end; the totals
// are one aggregate of the engine over the stored quantities of every row
// the conditions leave, and the print-out and the bulk change read every
// row again.
//
// Typed text travels as bound values, so a quote in it is just a quote.
// Code and name are matched against the search columns the database keeps
// (ARA_KOD, ARA_AD: upper-cased the Turkish way), with the typed text
// upper-cased by the same rules (trBuyuk): "i" finds "İ", "ı" finds "I".
// A code or name matches from its start, or anywhere when the firm searches
// that way (FIRMA.STOK_ARAMA_TIPI 1). A name with commas lists the items
// named exactly as one of its pieces, or whose name starts with the whole
// text.

#include "db/Dataset.h"
#include "db/Decimal.h"
#include "stock/FiyatDegisim.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace darvo {
class UserPort;
}

namespace darvo::stock {

struct StokListeKriteri {
    QString kod;        // "StokKodu :"
    QString ad;         // "Stok Adı :"
    QString barkod;     // "Barkodu :", exact
    QString parcaNo;    // "Üretici Parça No :"
    std::optional<int> depo, uretici, grup, paraBirimi, stokTipi;
    std::array<QString, 4> ozelKod; // "Özel Kod 1 :" .. "Özel Kod 4 :"
    bool mevcut = false, bitmis = false, eksi = false, minimum = false;
    bool aktif = true, pasif = false; // "Akitf Stoklar", "Pasif Stoklar"
    bool heryerde = false; // FIRMA.STOK_ARAMA_TIPI 1
};

// The columns a title click sorts by.
enum class StokSiralama { Yok, Kod, Ad, Birim, AlisFiyati, ParaBirimi };

// How a row is tinted by its stock level (later rules win): above 0
// "Mevcut", at or below the minimum "Minimum", below 1 "Yok".
enum class StokSeviyesi { Yok, Minimum, Mevcut, Renksiz };

struct StokListeToplamlari {
    int kayitSayisi = 0;
    Decimal miktar;          // "Listelenen Stok Miktarı :"
    Decimal ikinciTutar;     // with a warehouse quantity × sales price, else quantity × average cost
    Decimal alisTutari;      // "Mevcut Stok TUTARI + KDV  (Alış.Fiy.Gör):"
    Decimal satisTutari;     // quantity × first sales price (the print-out's "(S.F.G)")
};

class StokListesi {
public:
    // The lengths of the columns typed text is compared with.
    static constexpr int KodUzunlugu = 40;   // ARA_KOD
    static constexpr int AdUzunlugu = 60;    // ARA_AD
    static constexpr int BarkodUzunlugu = 15;
    static constexpr int ParcaNoUzunlugu = 30;
    static constexpr int OzelKodUzunlugu = 15;

    explicit StokListesi(const QSqlDatabase& db);
    StokListesi(const StokListesi&) = delete;
    StokListesi& operator=(const StokListesi&) = delete;

    // The list: MIKTAR, STOKAD, DEPONO (-1 without a warehouse), KDV,
    // SATISFIYATI1, STOKKODU, KDVDAHIL, ZORUNLUMIKTAR, MINMIKTAR, BIRIM,
    // PARABIRIMI, SATISISKONTOSU, ALISISKONTOSU, ALISFIYATI, MALIYETORT,
    // TL_ALISFIYATI, ACIKLAMA (shelf), and the names BIRIMADI, KURADI,
    // KDVORAN, DEPOADI.
    Dataset& liste() { return m_liste; }
    const Dataset& liste() const { return m_liste; }

    // Builds and opens the list. With a sort column it sorts by it, in
    // descending order when the same column was clicked last time. A
    // statement the engine refuses throws and the list keeps its rows.
    void ara(const StokListeKriteri& k, StokSiralama siralama = StokSiralama::Yok);
    const StokListeKriteri& kriter() const { return m_kriter; }

    // The statement and its values for the criteria (the print-out reads it).
    struct Sorgu {
        QString sql;     // the whole list: secim + kosul + sira
        QString secim;   // "SELECT <columns> FROM STOK s <joins> "
        QString kosul;   // "WHERE ..."
        QString kaynak;  // "FROM STOK s [JOIN STOK_DEPO_TOPLAM d ...] WHERE ...": the rows, without the names
        QString sira;    // " ORDER BY ..."
        bool pencereli = false; // in code order: read a window at a time
        bool azalan = false;
        QHash<QString, QVariant> degerler;
    };
    Sorgu sorgu(const StokListeKriteri& k, StokSiralama siralama, bool azalan) const;

    // Rows read at a time in code order; the other orders read every row.
    static constexpr int Pencere = 200;
    // Reads the next window after the rows read; false at the end.
    bool devamOku();
    // Opens `ds` on every row of the list shown (the print-out reads them).
    void tumunuAc(Dataset& ds) const;

    // Sums of the listed rows (all of them, not only the window read): one
    // aggregate of the engine over the stored quantities.
    StokListeToplamlari toplamlar() const;
    // The same read row by row and summed here (a sum past the engine's
    // exact range takes this way).
    StokListeToplamlari satirSatirToplamlar() const;

    // The codes of the listed rows, once each.
    QStringList kodlar() const;

    // "Toplu Fiyat Değiştir": the change right (a021 "D"), then the
    // choices (`sor`, the dialog; none is "İptal"), then for every listed
    // item each sales price whose row is set and whose price is above 0
    // moves by its row, all in one transaction. Returns the number of items
    // changed.
    int topluFiyatDegistir(UserPort& port, const std::function<std::optional<FiyatDegisim>()>& sor);
    // The same for given codes, without asking.
    static int fiyatlariDegistir(const QSqlDatabase& db, const QStringList& kodlar, const FiyatDegisim& degisim);

    // "Alış Fiyatı" as the list shows it: with VAT added (at the group's
    // rate as a whole number) when the item's KDVDAHIL is 1.
    static Decimal gosterilenAlisFiyati(const Decimal& alisFiyati, const QVariant& kdvDahil, const Decimal& kdvOrani);
    // The tint of a row by its quantity and minimum, both as whole numbers.
    static StokSeviyesi seviye(const Decimal& miktar, const Decimal& minMiktar);
    // The display format of "TL Ort. Maliyet" by "Maliyet Basamak :"
    // (empty, "1" .. "5").
    static int maliyetBasamagi(const QString& secim);

private:
    void ac(const Sorgu& s);

    QSqlDatabase m_db;
    Dataset m_liste;
    StokListeKriteri m_kriter;
    StokSiralama m_sonSiralama = StokSiralama::Yok;
    std::optional<Sorgu> m_son; // the statement shown
};

} // namespace darvo::stock
