#pragma once
// The recipe card's rules below its window: the recipe list, the product
// and raw-material clash, the copy, the closing rules, and the two read
// pages (the runs of the recipe and its work-order lines).

#include "db/Dataset.h"
#include "db/Decimal.h"
#include "core/Choices.h"
#include "db/SqlKosulu.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <optional>

namespace darvo::production {

// The recipe list page: code and name prefixes (Turkish case rules), group,
// type and status ("Hepsi", "Aktif", "Pasif").
struct ReceteListeFiltresi {
    enum class Durum { Hepsi, Aktif, Pasif };
    QString kod;
    QString ad;
    std::optional<qint64> grup;
    std::optional<qint64> tip;
    Durum durum = Durum::Hepsi;
};

// The condition on STOK_URETIM_RECETESI (no alias) with bound values.
SqlKosulu receteListeKosulu(const ReceteListeFiltresi& f);

// Opens `ds` read-only on INDEXNO, RECETEKODU, RECETEADI, ACIKLAMA,
// URETIM_ADET, TARIH, MALIYETTURU, SON_URETIM_MALIYET, SON_URETIM_TARIHI of
// the recipes that pass, by code.
void receteListesiniAc(Dataset& ds, const ReceteListeFiltresi& f);

// "Stok Kalemi ile Ürün aynı olamaz." (the database's URETIM_URUN_HAMMADDE
// says the same).
QString urunHammaddeAyniMetni();

// True when `stokKodu` is already on the other side of recipe `receteNo`:
// among its raw materials when it is to be a product (`urunOlarak`), among
// its products when it is to be a raw material.
bool urunHammaddeCakisir(const QSqlDatabase& db, qint64 receteNo, const QString& stokKodu, bool urunOlarak);

// Copies recipe `kaynakNo` as `yeniKod` named `yeniAd` in one transaction:
// the header's fields but its code, key and last production date (the
// production count starts at 0), and every raw material, overhead and product
// row; a raw material's currency and a product's lot stay behind. The new
// recipe's INDEXNO. Throws DatabaseError (a code in use, ...), leaving
// nothing behind.
qint64 receteKopyala(const QSqlDatabase& db, qint64 kaynakNo, const QString& yeniKod, const QString& yeniAd);

// What closing the card does with the current recipe.
enum class KapanisKarari {
    Kapat,  // neither raw materials nor overheads: close without asking
    Sor,    // it has products: the user decides
    UrunYok // raw materials or overheads but no product: "Reçeteye Ürün Tanımı yapılmamış"
};
KapanisKarari kapanisKarari(const QSqlDatabase& db, qint64 receteNo);
inline QString urunYokMetni() { return QStringLiteral("Reçeteye Ürün Tanımı yapılmamış"); }

// Deletes recipe `receteNo` when it still has neither raw materials nor
// overheads (a recipe the card started and left empty); true when deleted.
// The card calls it only for a recipe it started itself.
bool bosReceteyiSil(const QSqlDatabase& db, qint64 receteNo);

// The runs of a recipe ("Üretim Reçeteri Hareketleri"): optional date limit,
// both days included.
struct ReceteHareketFiltresi {
    QString receteKodu;
    bool tarihSiniri = false;
    QDate baslangic;
    QDate bitis;
};
// Opens `ds` read-only on TARIH, FISNO, ACIKLAMA, MIKTAR, BIRIM_FIYATI,
// GENEL_TUTAR, MALIYET_TIPI, PERSONEL (the person's name) of the slip lines
// of the recipe, by slip date and number.
void receteHareketleriniAc(Dataset& ds, const ReceteHareketFiltresi& f);
struct ReceteHareketToplami {
    int fisSayisi = 0;
    Decimal miktar;
    Decimal tutar; // sum of MIKTAR x BIRIM_FIYATI
};
ReceteHareketToplami receteHareketToplami(const QSqlDatabase& db, const ReceteHareketFiltresi& f);

// The work-order lines of a recipe ("Üretim İş Emri Hareketleri"): two date
// limits (the order's date, its planned production date; both ends
// included) and the status boxes, any of which lets a line through; none
// ticked lists every line.
struct ReceteIsEmriFiltresi {
    QString receteKodu;
    bool fisTarihiSiniri = false;
    QDate fisBaslangic;
    QDate fisBitis;
    bool uretimTarihiSiniri = false;
    QDate uretimBaslangic;
    QDate uretimBitis;
    bool bekleyenler = false;   // nothing produced yet
    bool tamamlananlar = false; // nothing pending
    bool kismiler = false;      // partly produced
};
// Opens `ds` read-only on FISNO, TARIH, ACIKLAMA, RECETEKODU, RECETEADI,
// MIKTAR, URETIM_TARIHI, URETILEN_MIKTAR, BEKLEYEN_MIKTAR, INDEXNO.
void receteIsEmirleriniAc(Dataset& ds, const ReceteIsEmriFiltresi& f);

// The card's datasets: the recipe (table mode, the rows the card browses),
// its raw materials, overheads and products (children of the current
// recipe), and the read-only lists of its pages.
class ReceteKartVerisi {
public:
    // `recete`: the recipe dataset when the window owns it (a card form's
    // own); otherwise the object keeps its own.
    explicit ReceteKartVerisi(const QSqlDatabase& db, Dataset* recete = nullptr);
    ReceteKartVerisi(const ReceteKartVerisi&) = delete;
    ReceteKartVerisi& operator=(const ReceteKartVerisi&) = delete;

    void open();
    Dataset& recete() { return *m_recete; }
    Dataset& hammaddeler() { return m_stok; }
    Dataset& giderler() { return m_gider; }
    Dataset& urunler() { return m_urun; }
    Dataset& liste() { return m_liste; }
    Dataset& hareketler() { return m_hareket; }
    Dataset& isEmirleri() { return m_isEmri; }
    QSqlDatabase database() const { return m_db; }

    // The current recipe's key and code (0 / empty without one).
    qint64 receteNo() const;
    QString receteKodu() const;
    // Moves the recipe to the one of `kod`; false when there is none.
    bool receteyeGit(const QString& kod);

    // The group, type and special-code lists of the header's boxes.
    Choices gruplar() const;
    Choices tipler() const;
    QStringList ozelKodlar() const;
    // Names shown beside codes in the detail grids (empty when unknown).
    QString stokAdi(const QString& kod) const;
    QString birimAdi(const QString& stokKodu) const;
    QString giderAdi(const QString& kod) const;

private:
    QSqlDatabase m_db;
    std::unique_ptr<Dataset> m_kendiRecetem;
    Dataset* m_recete;
    Dataset m_stok;
    Dataset m_gider;
    Dataset m_urun;
    Dataset m_liste;
    Dataset m_hareket;
    Dataset m_isEmri;
};

} // namespace darvo::production
