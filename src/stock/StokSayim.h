#pragma once
// Stock count sheets (STOK_SAYIM_BASLIK, STOK_SAYIM_AYRINTI; schema/0223):
// a sheet is built once from a selection of stocks, each row with the
// quantity on hand at that moment; the users enter up to three counts per
// row; posting (StokSayimAktarimi.h) turns the differences into a waste and
// an other-entry slip and locks the sheet.
//
// Rights are those of the menu item a203 "Sayım Fişi": a sheet added "E",
// changed "D", deleted "S"; every count entered and the zeroing change rows
// ("D"). The database refuses any change of a posted sheet
// ("Fiş Aktarılmış Değişiklik Yapılamaz"), whoever tries it.
//
// No widgets: the count window binds the datasets below and forwards its
// buttons here; tests drive the same calls.

#include "db/Dataset.h"
#include "db/Decimal.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace darvo {
class UserPort;
}

namespace darvo::stock {

inline const QString kSayimHakKodu = QStringLiteral("a203");

// "Fiş Aktarılmış Değişiklik Yapılamaz"
QString sayimAktarilmisMesaji();
// True when `e`'s message is the database's refusal of a posted sheet.
bool sayimAktarilmisHatasi(const class DatabaseError& e);

// The selection a sheet's rows are built from: what the sheet stores, and
// the code range the window asks just before building (not stored).
struct SayimSecimi {
    QString kodBas, kodSon;          // "Stok Kod :" from / to; empty: open
    QString ozelKod[4];              // "Özel Kod 1 :" .. "Özel Kod 4 :"
    std::optional<Decimal> miktar;   // "Stok Miktarı :": quantity equal to it
    std::optional<int> depo;         // "Depo :": a warehouse sheet
    std::optional<int> stokGrubu;    // "Stok Grubu :"
    std::optional<int> ureticiKodu;  // "Üretici Kodu :"
    bool sadeceAktif = true;         // "Stok Durum ": "Aktif" (1) lists AKTIF = 1 only, "Pasif" (0) all
};

// The rows' statement of a selection: INSERT INTO STOK_SAYIM_AYRINTI ...
// SELECT over STOK (or, for a warehouse, STOK_DEPO_TOPLAM, whose quantity
// is the row's and the one "Stok Miktarı :" compares), every value bound,
// every column qualified. values[0] is the sheet's key.
struct SayimListesiSorgusu {
    QString sql;
    QVariantList values;
};
SayimListesiSorgusu sayimListesiSorgusu(qint64 fis, const SayimSecimi& secim);

// Which of the three counts the window enters ("Değer Girilecek Sayım").
enum class SayimNo { Bir = 1, Iki = 2, Uc = 3 };
QString sayimAlani(SayimNo n); // "SAYIM1" ..

// The four tabs of the rows.
enum class SayimGorunumu { Hepsi, Artan, Azalan, Sifirlanan };
// The condition of a tab on the rows of a sheet, for count `n`; empty for
// all rows:
//   Artan       MIKTAR < SAYIMn AND SAYIMn > 0
//   Azalan      SAYIMn < MIKTAR AND SAYIMn > 0
//   Sifirlanan  SAYIMn = 0
QString gorunumKosulu(SayimGorunumu g, SayimNo n);

// The colour a row is drawn in, as 0xRRGGBB; none keeps the grid's own
// colours. MIKTAR is compared with each count that is not empty, in the
// order SAYIM1, SAYIM2, SAYIM3, and the last comparison made decides:
//   count 1: above FCDBD8, below C4C4FF, equal C1DFFD
//   counts 2, 3: above F9C4BF, below 8080FF, equal 8FC6FC
// (those are the colours' blue-green-red values; the result is red-green-blue).
std::optional<quint32> sayimSatirRengi(const Decimal& miktar, const std::optional<Decimal>& sayim1,
                                       const std::optional<Decimal>& sayim2, const std::optional<Decimal>& sayim3);
// A selected cell: FF9F40 (blue-green-red).
quint32 sayimSeciliRengi();
// A colour's blue-green-red value as red-green-blue.
constexpr quint32 bgrToRgb(quint32 bgr)
{
    return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

// "Kullanılacak Fiyat Türü"
enum class SayimFiyatTuru { SonAlis = 0, Ortalama = 1, Satis = 2 };

// What the count-entry dialog shows for a stock of a row.
struct SayimGirisi {
    QString stokKodu, stokAdi;
    QString birimAdi;              // "Stok Birimi :"
    int paraBirimi = 0;            // "Para Birimi :", the stock's
    Decimal fiyat;                 // "Sayım Birim Fiyatı :" by the price kind
    bool fiyatYazilabilir = false; // the price may be typed only when it is 0
    Decimal oran;                  // "Ek Maliyet Oran % :"
    Decimal adet;                  // the row's value of the chosen count, 0 when empty
};

// "Hesaplanan Sayım Birim Fiyatı :": fiyat × (oran / 100 + 1) when oran is
// above 0, else fiyat; exact, to six decimals (50 at 10 gives 55).
Decimal hesaplananSayimFiyati(const Decimal& fiyat, const Decimal& oran);

// What the dialog hands back after "Tamam".
struct SayimSonucu {
    Decimal adet;
    Decimal fiyat;    // the calculated price
    int paraBirimi = 0;
};

// A row looked up by what was typed into "Sayım Giriş (Stok Kodu) :".
struct SayimArama {
    bool stokVar = false;             // false: "Kayıt Bulunamadı"
    QString stokKodu;                 // the stock the text names
    std::optional<qint64> satir;      // its row on the sheet; none: not on it
};

class StokSayim {
public:
    StokSayim(const QSqlDatabase& db, UserPort& port);

    // The sheets (oldest first) and the rows of the current one by shelf and
    // code; the three difference views of the same rows.
    Dataset& fisler() { return m_fisler; }
    Dataset& satirlar() { return m_satirlar; }
    Dataset& gorunum(SayimGorunumu g);
    void ac();

    // The current sheet's key; 0 when there is none or it is not saved.
    qint64 fis() const;
    bool islenmis() const;      // ISLENMIS 1
    bool satirVar() const;      // the current sheet has rows

    // "Yeni Kayıt ": a new sheet (right "E"), dated now, key 0 for the
    // database to replace, AKTIF 1.
    void yeniFis();
    // "Kaydet": posts the sheet and reads it again with the key the
    // database gave it.
    void kaydet();

    // The current sheet's stored selection, with the code range given.
    SayimSecimi secim(const QString& kodBas, const QString& kodSon) const;
    // "Sayım Listesi Oluştur": builds the rows of the current sheet from
    // its selection and the code range (right "E" for rows); the number of
    // rows written. A sheet with rows is refused by the database.
    int listeOlustur(const QString& kodBas, const QString& kodSon);

    // "Eksi Stokları Sıfırla": SAYIM1 = 0 on the rows with a negative
    // quantity and no count (right "D"); the number of rows changed.
    int eksileriSifirla();

    // The filters of the three difference views follow count `n`.
    void sayimSec(SayimNo n);
    SayimNo secilenSayim() const { return m_sayim; }

    // Enter in the code box: the row of a stock code, else of a barcode.
    SayimArama ara(const QString& metin) const;
    // The dialog's values for row `satir` (key) by the price kind and the
    // extra cost; the chosen count's current value as the count.
    SayimGirisi giris(qint64 satir, SayimFiyatTuru tur, const Decimal& oran) const;
    // Writes a confirmed entry into the chosen count of row `satir` with the
    // price and currency (right "D"); the other counts stay. A posted sheet
    // is told "Fiş Aktarılmış Değişiklik Yapılamaz"; false then.
    bool sayimYaz(qint64 satir, const SayimSonucu& sonuc);

    // "Sil": asks, then (right "S") deletes the sheet with its rows in one
    // transaction; false when nothing was deleted.
    bool sil();

    // Reads the rows and the views again.
    void yenile();

private:
    void gorunumleriAc();
    // A transferred sheet's counts stay as they were: true, after the
    // warning, when the current sheet is one.
    bool aktarildiysaUyar() const;
    // The current sheet's key when its rows may still change; 0 when there
    // is none, it is not saved, or it is transferred (warned).
    qint64 degisecekFis() const;
    // In a handler of `e`: warns when the database refused the write because
    // another workstation transferred the sheet meanwhile, rethrows any other.
    void aktarildigiIcinReddedildi(const DatabaseError& e) const;

    QSqlDatabase m_db;
    UserPort& m_port;
    Dataset m_fisler;
    Dataset m_satirlar;
    Dataset m_artan, m_azalan, m_sifirlanan;
    SayimNo m_sayim = SayimNo::Bir;
};

} // namespace darvo::stock
