#pragma once
// The search under the stock picker (TF_Stok_Arama).
//
// One row is one stock in one warehouse (a stock is listed through its
// warehouse-total rows, so a stock held in three warehouses shows three
// times unless a warehouse is chosen). Each filled field must match: code,
// name and manufacturer's part number from their start, or anywhere when
// the firm searches that way (FIRMA.STOK_ARAMA_TIPI 1); the barcode whole.
// Code and name ignore letter case the Turkish way through the upper-cased
// search columns the database keeps (ARA_KOD, ARA_AD). With "Getir" the
// stocks that share a manufacturer's part number with the stocks found are
// listed too. Every branch is the first rows of its own in code order,
// capped at the firm's list size, the part-number expansion at the stocks
// of the first 5000 rows found in code order; the typed text travels as
// bound values.

#include "db/Dataset.h"
#include "db/Decimal.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace darvo::stock {

struct StokAramaKriteri {
    enum class Durum { Hepsi, Aktif, Pasif };

    QString kod;                 // "StokKodu"
    QString ad;                  // "Stok Adı "
    QString barkod;              // "Barkodu ", whole barcode
    QString parcaNo;             // "Üretici Parça No"
    std::optional<int> depo;     // "Depo  :"
    std::optional<int> grup;     // "Stok Grubu :"
    std::optional<int> uretici;  // "Üretici Kodu :"
    Durum durum = Durum::Aktif;  // "Stok Durum"
    bool parcaNoEslesenler = false; // "Üretici Parça No Eşleşenler": "Getir "
    bool heryerde = false;       // FIRMA.STOK_ARAMA_TIPI 1
    int limit = 100;             // FIRMA.STOK_LISTE_ADET, 100 when not above 0
};

// Whether a stock's lines need a lot (STOK.PARTINO_TAKIP) and serial
// numbers (STOK.SERINO_TAKIP).
struct StokTakibi {
    bool parti = false;
    bool seri = false;
    bool operator==(const StokTakibi&) const = default;
};

// What a document line takes from the chosen row.
struct SecilenStok {
    QString STOKKODU;
    QString STOKAD;
    Decimal SATISFIYATI;         // SATISFIYATI1
    int ZORUNLUMIKTAR = 0;       // whole number
    int MIKTAR = 0;              // of the row's warehouse, whole number
    int BIRIM = 0;
    int KDVORAN = 0;             // the VAT group's rate, whole number
    int KDVDAHIL = 0;
    std::optional<int> DEPONO;
    int PARABIRIMI = 0;          // SecilenParaBirimi
    Decimal SATISISKONTOSU;
    Decimal ALISISKONTOSU;
    Decimal ALISFIYATI;
    int EKSIYE_DUSMESIN = 0;
    QString birimAdi;
    QString paraBirimiAdi;
    // Read with the card by an exact lookup (stokBul); a picker's row
    // leaves it empty.
    std::optional<StokTakibi> takip;
    bool operator==(const SecilenStok&) const = default;
};

// The user's warehouse rule (USERS.Depo, USERS.DIGER_DEPOLAR_ISLEM).
struct DepoKurali {
    QString kendiDepo;  // may be empty
    int digerDepolar = 0; // 0 any; 1 lists others, refuses choosing them; 2 lists own only
};

class StokArama {
public:
    static constexpr int KodUzunlugu = 40; // ARA_KOD
    static constexpr int AdUzunlugu = 60;  // ARA_AD
    static constexpr int ParcaNoUzunlugu = 30;
    static constexpr int BarkodUzunlugu = 15;
    // A typed part number matching fewer part numbers than this many times
    // the list size is read from its index and its stocks sorted; one that
    // matches more is looked up per stock while the stocks are walked in
    // code order (see ara()).
    static constexpr int ParcaNoTabloSiniri = 20;

    // The list's columns over the stock S and its warehouse row T, and the
    // joins by key of the names they show (shelf, warehouse, unit, VAT,
    // currency, group, manufacturer).
    static const char* const Sutunlar;
    static const char* const AdBaglari;

    StokArama(const QSqlDatabase& db, DepoKurali kural = {});
    StokArama(const StokArama&) = delete;
    StokArama& operator=(const StokArama&) = delete;

    // STOKKODU, STOKAD, MIKTAR, DEPONO, DEPOADI, BIRIM, BIRIMADI, ALISFIYATI,
    // SATISFIYATI1, MALIYETORT, KDV, KDVORAN, KDVDAHIL, PARABIRIMI, KURADI,
    // GRUPADI, FIRMAADI, AKTIF, RAFACIKLAMA, ZORUNLUMIKTAR, SATISISKONTOSU,
    // ALISISKONTOSU, EKSIYE_DUSMESIN, STOKGURUBU, URETICIKODU.
    Dataset& liste() { return m_liste; }
    const DepoKurali& kural() const { return m_kural; }

    void ara(const StokAramaKriteri& kriter);
    // With "Getir", the statement that filled the work table of the rows
    // found (STOK_ARAMA_BULUNAN) before the list read it; empty otherwise.
    const QString& tabanSql() const { return m_tabanSql; }

    // The warehouse the box starts with: the caller's, else the user's own.
    std::optional<int> baslangicDeposu(const QString& aramaDepo) const;

    // "Tamam", Enter or a double click on the current row: the row, or the
    // message that refuses a row of another warehouse (rule 1). None when
    // the list is empty.
    struct Red {
        QString baslik;
        QString mesaj;
    };
    std::variant<std::monostate, SecilenStok, Red> sec() const;

    // "Toplu Seçim Aktar (F5)": the marked rows (row numbers of the list) in
    // the order they were marked; under rule 1 a row of another warehouse
    // refuses them all, as it refuses a single choice.
    std::variant<std::vector<SecilenStok>, Red> topluSec(const std::vector<int>& satirlar);

    // The current row as a line takes it.
    SecilenStok satir() const;

    // The firm's list size and search kind, and the user's warehouse rule
    // and starting field (USERS.STOKARAMA: 0 code, 1 name, 2 barcode, 3 part
    // number).
    static StokAramaKriteri varsayilanKriter(const QSqlDatabase& db);
    static DepoKurali depoKurali(const QSqlDatabase& db, const QString& kullanici);
    static int baslangicAlani(const QSqlDatabase& db, const QString& kullanici);

private:
    // Rule 1 on the current row.
    std::optional<Red> depoEngeli() const;

    Dataset m_liste;
    DepoKurali m_kural;
    QString m_tabanSql;
};

} // namespace darvo::stock
