#pragma once
// The list tabs of the personnel card: the sales credited to one employee
// (tab 3), the movements of every employee (tab 4) and the employee list
// (tab 5), each with the sums under it. Typed text is bound and prefix
// matches fold case the Turkish way.

#include "db/Dataset.h"
#include "personnel/PersonelKart.h"
#include "treasury/KasaKart.h"

#include <QDate>
#include <QString>

#include <optional>

namespace darvo::personnel {

struct SatisFiltresi {
    bool tarihSiniri = false;
    QDate baslangic;
    QDate bitis;  // the whole day included
    std::optional<int> merkez;
};

// The employees both lists of every employee filter by.
struct PersonelSuzgeci {
    QString personelKodu;  // empty: every employee
    QString gorevi;        // typed, a prefix
    QString kod1;
    QString kod2;
};

struct GenelHareketFiltresi : treasury::YonVeDonem, PersonelSuzgeci {
    IslemGruplari gruplar;
    std::optional<int> merkez;
};

struct PersonelListeFiltresi : PersonelSuzgeci {
    // The list first shows the active employees.
    using Durum = treasury::AktiflikDurumu;
    Durum durum = Durum::Aktif;
};

struct SatisToplami {
    Decimal tutar;
    int satir = 0;
};

class PersonelListeleri {
public:
    // Tab 3: TARIH, BELGENO, ISLEMTURU, STOKKODU, STOKAD, BIRIM, BIRIMADI,
    // FIYAT, MIKTAR, CARIKOD, CARIADI, PARAKUR, S_MERKEZI, MERKEZADI and an
    // empty TUTAR for satisTutari() to fill on screen, in date order.
    static void satislariListele(Dataset& ds, const QString& personelKodu, const SatisFiltresi& f);
    // A sales row's amount, FIYAT × MIKTAR × PARAKUR to the cent; a row
    // without a rate counts at 1.
    static Decimal satisTutari(const Dataset& ds, int row);
    static SatisToplami satisToplami(const Dataset& ds);
    // "Fatura", "Stok Fişi"; empty for other kinds.
    static QString satisIslemMetni(const QVariant& islemTuru);

    // Tab 4: TARIHSAAT, PERSONELKODU, ADISOYADI, ISLEMKODU, TIPI, DOSYANO,
    // ACIKLAMA, BORC, ALACAK, S_MERKEZI, MERKEZADI, INDEXNO in date order,
    // movements of employees that have a card. The rows are read `pencere`
    // at a time as the dataset moves, down the date index (one employee's
    // down the employee's index), so the first rows show at once however
    // long the history; 0 reads them all.
    static void genelHareketleriListele(Dataset& ds, const GenelHareketFiltresi& f,
                                        int pencere = treasury::kHareketPenceresi);
    // The count and sums of every row tab 4 lists under `f`: with only
    // employees chosen (code, job, special codes) the sums their cards keep,
    // else one aggregate of the rows the filters keep.
    static treasury::HareketToplamlari genelHareketToplami(const QSqlDatabase& db, const GenelHareketFiltresi& f);

    // Tab 5: PERSONELKODU, ADISOYADI, GOREVI, MOBIL, EVTEL, IS_BAS_TARIHI,
    // IS_AYRILMA_TARIHI, MAAS, TOPLAMBORC, TOPLAMALACAK, BAKIYE in code
    // order, read `pencere` rows at a time down the code's index; 0 reads
    // them all.
    static void listele(Dataset& ds, const PersonelListeFiltresi& f, int pencere = treasury::kHareketPenceresi);
    // The number of the employees tab 5 lists under `f` and the sums of
    // their cards' totals (TOPLAMBORC, TOPLAMALACAK): one aggregate.
    static treasury::HareketToplamlari listeToplami(const QSqlDatabase& db, const PersonelListeFiltresi& f);
};

} // namespace darvo::personnel
