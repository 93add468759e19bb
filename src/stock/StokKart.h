#pragma once
// The rules under the stock card (TF_Stok, page " &1 Stok Kartı").
//
// StokKart hooks its rules onto the card's dataset over STOK: the rights of
// "a021" with the new-card exemption, the new-card defaults, the automatic
// stock code, the barcode, the save checks with the taken-code path, the
// guard of the required quantity and the card copy. The window binds its
// fields to the dataset, calls the methods named after its buttons and asks
// durum() which controls to enable. Everything that needs the user goes
// through the UserPort and the calculator the window supplies, so a test
// drives the same rules with a scripted port.
//
// Rights: inserting asks "E", deleting "S", editing "D" — except for the card
// the user has just inserted himself (menu, navigator bar, copy): he may
// complete and correct it without the change right. The exemption belongs to
// that one card; it ends when the insert or an edit is cancelled, on a page
// change, after the stock search, on a plain activation and for a card begun
// with F2 or "Yeni Stok Kartı (F2)".
//
// A code taken meanwhile by another workstation reaches the database's
// STOK_TANIMLI at insert; the save then takes the same path as a typed code
// that exists (the prompt offers the next code) instead of failing.

#include "core/UserPort.h"
#include "db/Dataset.h"
#include "db/Decimal.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace darvo {

// The stock-card settings of the logged-in user and the firm.
struct StokKartAyarlari {
    QString grupKodu;        // USERS.STOKGRUPKODU: prefix of the automatic code
    int kodUzunlugu = 4;     // FIRMA.STOKKODUZUNLUK: digits after the prefix
    Decimal zorunluMiktar;   // FIRMA.ZORUNLUMIKTAR, whole part
    int eksiyeDusmesin = 0;  // FIRMA.EKSIYE_DUSMESIN

    // Read from the user's USERS row (`kullanici` upper-cased) and FIRMA.
    static StokKartAyarlari oku(const QSqlDatabase& db, const QString& kullanici);
};

// The barcode "&Barkod Üret" makes of what is typed: an EAN-8 code from up
// to 7 digits, an EAN-13 code from 8 to 12 (more are cut to the first 12);
// nothing typed gives a random EAN-8 code. `hata` holds the message when the
// text has a character that is not a digit, and `kod` is then empty.
struct BarkodSonucu {
    QString kod;
    QString hata;
    bool tamam() const { return hata.isEmpty(); }
};
// `rastgele` gives the number of an empty field (0..9999998); the default
// draws one.
BarkodSonucu BarkodUret(const QString& yazilan, const std::function<quint32()>& rastgele = {});

// What the card asks of its window beyond the port: the calculator
// (TF_Data.HesapMakinesi) titled `baslik`, preset with `deger`, giving back
// the value, or the preset when the user cancelled.
using HesapMakinesiSor = std::function<Decimal(const QString& baslik, const Decimal& deger)>;

class StokKart {
public:
    static constexpr const char* HakKodu = "a021";

    // The rules on a dataset the window owns (the card form's own, which its
    // bar and bindings watch); it is set up here over STOK, on `db`.
    StokKart(Dataset& kart, const QSqlDatabase& db, UserPort& port, StokKartAyarlari ayarlar,
             HesapMakinesiSor hesap = {});
    StokKart(const StokKart&) = delete;
    StokKart& operator=(const StokKart&) = delete;
    ~StokKart();

    Dataset& kart() { return m_kart; }
    const StokKartAyarlari& ayarlar() const { return m_ayarlar; }
    // Opens on the stock with this code (the first by code when empty or
    // unknown).
    void open(const QString& kod = {});
    static constexpr int kKartPenceresi = 20;

    // A new card with the defaults and the automatic-code prompt (the
    // navigator bar's insert does the same). True when the prompt gave a
    // code; false when it was cancelled and the card waits for a typed code.
    bool yeni();
    // F2 and "Yeni Stok Kartı (F2)": a new card that does not carry the
    // change-right exemption once it is saved. A card being inserted or
    // edited is saved first; a refused save begins nothing.
    bool yeniF2();
    // "&Stok Kodu Üret" (SonrakiStokKodu), only while inserting: asks for
    // the prefix and writes the next code into STOKKODU. The code, or
    // nullopt when cancelled or not inserting.
    std::optional<QString> stokKoduUret();
    // "&Barkod Üret", while inserting or editing: writes the barcode made of
    // the field's text, or tells the user why it cannot. False when nothing
    // was written.
    bool barkodUret();
    // "Stok &Kopyala": a new card with the current card's values, its name,
    // quantity and two prices asked for; left in insert.
    void kopyala();
    // Saves the card being inserted or edited after the checks; a code that
    // another workstation took meanwhile takes the taken-code path.
    void kaydet();

    // The next code of prefix `onEk`: the largest number of the codes made
    // of the prefix and kodUzunlugu characters (a character that is not a
    // digit counts as 0), plus one, padded to kodUzunlugu (a longer number is
    // kept whole); a code in use is passed over. nullopt when the code would
    // not fit the column.
    std::optional<QString> sonrakiKod(const QString& onEk) const;

    // The exemption from the change right.
    bool duzeltmeIzni() const { return m_izin; }
    void izinVer() { m_izin = true; }
    void izniKaldir();

    // The prefix the next prompt offers (KodOnEki) and the one confirmed
    // last (SonKodOnEki).
    QString kodOnEki() const { return m_kodOnEki; }
    QString sonKodOnEki() const { return m_sonKodOnEki; }

    // Enabling of the card's controls by the card's state.
    struct Durum {
        bool kodDuzenlenir = false;     // STOKKODU, "&Stok Kodu Üret"
        bool girisAlanlari = false;     // DEVIR_MIKTAR, DEVIRALISFIYATI, MIKTAR
        bool barkodUret = false;        // "&Barkod Üret"
        bool yeniKart = false;          // "Yeni Stok Kartı (F2)"
        bool kopyala = false;           // "Stok &Kopyala"
        bool sayfalarGorunur = false;   // pages 2 to 4
    };
    Durum durum() const;

    // Texts of the checks before saving, in their order, and of the barcode.
    static QString kdvEksikMetni() { return QStringLiteral("KDV Oran Girilmemiş"); }
    static QString birim2AyniMetni() { return QStringLiteral("Birim 1 ile Birim 2 Aynı İşleme devan edilemez"); }
    static QString birim3AyniMetni() { return QStringLiteral("Birim 1 ile Birim 3 Aynı İşleme devan edilemez"); }
    static QString carpan2EksikMetni() { return QStringLiteral("Birim 2 ye çarpan girilmemiş. İşleme Devam edilemez"); }
    static QString carpan3EksikMetni() { return QStringLiteral("Birim 3 ye çarpan girilmemiş. İşleme Devam edilemez"); }
    static QString kodEksikMetni() { return QStringLiteral("Stok Kodu Girilmemiş"); }
    static QString adEksikMetni() { return QStringLiteral("Stok Adı Girilmemiş"); }
    static QString barkodRakamMetni() { return QStringLiteral("Barkod Numarası Sadece Rakamlardan Oluşabilir."); }
    static QString miktarSayiMetni() { return QStringLiteral("Mevcut Miktar Sayı Olmalıdır."); }
    static QString hataBasligi() { return QStringLiteral("Hata"); }

    // Columns a copy does not carry over: the identity, the barcode, every
    // quantity and every price but the two it asks for, and what the
    // database keeps.
    static const QStringList& kopyalanmayanlar();

private:
    void yeniKartDegerleri(Dataset& ds);
    void kodSor();
    std::optional<QString> onEkSor(const QString& oneri);
    void kaydetmedenOnce(Dataset& ds);
    void kaydettikten(Dataset& ds);
    void kodAlinmis(Dataset& ds);
    bool kodVar(const QString& kod) const;
    void duzeltmeHakki();

    QSqlDatabase m_db;
    UserPort& m_port;
    StokKartAyarlari m_ayarlar;
    HesapMakinesiSor m_hesap;
    Dataset& m_kart;

    QString m_kodOnEki;
    QString m_sonKodOnEki;
    bool m_kodVerildi = false;      // the last new card's prompt gave a code
    bool m_izin = false;            // YeniKartDuzeltmeIzni
    QString m_izinKodu;             // the saved card it covers
    bool m_ekleniyor = false;       // a post of a new card is running
    bool m_zorunluKoru = false;     // ZorunluMiktarKoru
    Decimal m_kaydedilenZorunlu;    // KaydedilenZorunluMiktar
    bool m_icDuzeltme = false;      // the card corrects itself after a save
};

} // namespace darvo
