#pragma once
// The in-memory form of one e-invoice between the firm database and the
// UBL-TR writer, and the amounts it shows.
//
// Every amount is an exact Decimal. The figures of a line are rounded to two
// decimals (half away from zero) once, where they arise, and every document
// total is the sum of those rounded line figures. So the document's totals
// meet exactly:
//   Σ line net             = TaxExclusiveAmount = LineExtensionAmount − AllowanceTotalAmount
//   TaxInclusiveAmount     = TaxExclusiveAmount + Σ tax subtotals (KDV and ÖTV)
//   PayableAmount          = TaxInclusiveAmount − withholding (− KDV for IHRACKAYITLI)
// which is what the authority adds up on its side.

#include "db/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace darvo::edocs {

// Values in this order; their names are the texts of the document.
enum class TInvoiceTypeCode { SATIS, IADE, TEVKIFAT, ISTISNA, OZELMATRAH, IHRACKAYITLI, SGK };
enum class TProfileID { TEMELFATURA, TICARIFATURA, YOLCUBERABERFATURA, EARSIVFATURA, IHRACAT, OZEL, KAMU, HALKAYITSISTEMI };
enum class THavaleTarzi { ht_YeniTaslak, ht_TaslakOnay, ht_DogrudanOnay };

QString invoiceTypeName(TInvoiceTypeCode code);
QString profileName(TProfileID profile);
// The name the authority's code list knows: the stored names OZEL and
// HALKAYITSISTEMI go out as OZELFATURA and HKS.
QString profileUblName(TProfileID profile);
std::optional<TInvoiceTypeCode> invoiceTypeFromName(const QString& name);
std::optional<TProfileID> profileFromName(const QString& name);

// The KDV's tax type code.
inline const QString kKdvKodu = QStringLiteral("0015");

struct TAdres {
    QString BinaAdi, BinaNo, OdaNo, SokakCadde, PostaKodu, Sehir, Ilce, Ulke, Telefon, Fax, Web, Email;
};

struct TCari {
    QString Kodu;
    QString Unvani;
    QString SahisAdi;
    QString SahisSoyadi;
    QString VKN_TCK;
    QString VergiDairesi;
    TAdres Adres;
    QString Tipi;
    QString GIB_PK_PostaHesabi;
    QString GIB_GB_PostaHesabi;
    QString IRS_PK_PostaHesabi;
};

struct TGonderici {
    TCari Firma;
    QString MersisNo;
    QString TicaretSicilNo;
    QString ServisKullanicisi;
    // The service password is not part of the record: a session reads it
    // for its login only (EdmOturumu::loginWithFirmAccount).
};

struct TOlcuBirimi {
    QString Kodu;
    QString Adi;
};

struct TStokBilgileri {
    QString Stokkodu, Barkodu, Aciklamasi;
};

struct TEntegratorStokParametreleri {
    bool StokKodu = false;
    bool StokAdi = false;
    bool StokHareketEkAciklama = false;
    bool StokKartiAciklama = false;
    bool StokBarkod = false;
    bool FaturaSonBakiye = false;
    bool FaturaAciklama = false;
    QString FaturaNotu_Sabit_1;
    QString FaturaNotu_Sabit_2;
};

struct TFaturaDurumu {
    QString ID, UUID, STATUS, STATUS_DESCRIPTION;
    qint32 GIB_STATUS_CODE = 0;
    QString GIB_STATUS_DESCRIPTION;
};

// A withholding fraction "a/b" read whole: "5/10" is 0.5, "10/10" is 1.
// Nothing for a text that is not two whole numbers around one "/" with a
// denominator above 0 and not below the numerator.
std::optional<Decimal> tevkifatKesri(const QString& kesirli);
// The same fraction as numerator and denominator.
std::optional<std::pair<int, int>> tevkifatKesirParcalari(const QString& kesirli);

// True when `kod` without blanks at its ends has exactly 3 characters.
bool istisnaKoduVar(const QString& kod);

// One tax of a line, or one tax total of the document.
struct TVergi {
    QString Kodu;
    QString Adi;
    QString OraniKesirli; // withholding fraction text ("5/10"); empty for other taxes
    Decimal Orani;        // percentage for KDV and ÖTV; the fraction (0.5) for an attached withholding
    Decimal Tutari;
    Decimal VergiMatrahi;
    Decimal NetTutari;
    QString IstisnaKodu;
    QString IstisnaAdi; // exemption text; the ÖTV carries its tax name here

    bool GetIstisnaVarmi() const { return istisnaKoduVar(IstisnaKodu); }
};

struct TIskonto {
    int Sira = 0;
    Decimal Orani;        // percentage
    Decimal MatrahTutari; // base left after this discount
    Decimal Tutari;       // the discount's amount
    Decimal UrunMiktari;
    QString Sebebi;
};

struct TIrsaliye {
    QString No;
    QString Tarihi; // "yyyy-MM-dd"
};

struct TNot {
    QString Notu;
};

// What an export (IHRACAT) line needs at customs.
struct TIhracatSatiri {
    QString GtipNo;        // customs tariff number (GTİP), 12 digits
    QString TeslimSarti;   // delivery terms (INCOTERMS): "FOB", "CIF" ...
    QString GonderimSekli; // transport mode code: 1 sea, 3 road, 4 air ...
    QString KapCinsi;      // package kind code ("BX")
    QString KapNo;         // package marks
    int KapAdedi = 0;      // number of packages
};

class TSatir {
public:
    explicit TSatir(const QString& dahilMi = QStringLiteral("HARİÇ"));

    int Id = 0;
    QString StokHizmetKodu;
    QString StokHizmetAdi;
    TOlcuBirimi Birimi;
    QString ParaBirimi;
    Decimal Miktar;
    Decimal BirimFiyat; // as entered, with or without KDV (KdvDahilMi)
    bool KdvDahilMi = false;
    std::optional<TVergi> Tevkifat;
    std::optional<TVergi> OTV;
    QList<TIskonto> Iskontolar;
    QList<TVergi> Vergiler; // the e-invoice flows add exactly one, the KDV
    std::optional<TIhracatSatiri> Ihracat;

    // What the invoice stored for the line, in the document's currency. A
    // line built from the firm's rows carries it and is written with these
    // figures (and its discounts with the amounts they were given), not with
    // figures worked out again from its price, whose rounding may differ
    // from the database's.
    struct SaklananTutarlar {
        Decimal HamMatrah; // before discounts, without VAT and ÖTV
        Decimal Kdv;       // the VAT (on the net with the ÖTV)
        Decimal Tevkifat;  // the withheld VAT, when the line has a withholding
    };
    std::optional<SaklananTutarlar> Saklanan;

    // The line's first tax coded "0015", or none.
    const TVergi* GetKDV() const;
    Decimal kdvOrani() const;

    // The unit price without KDV (10 decimals when divided out of a gross price).
    Decimal GetNetBirimFiyat() const;
    // Quantity × net unit price, rounded to 2: the line before discounts
    // (the stored figure on a line that has one).
    Decimal GetHamMatrah() const;
    Decimal GetMatrahTutari() const { return GetHamMatrah(); }
    // The discounts in their order, each on what the ones before left, each
    // rounded to 2; fills the discounts' Tutari and MatrahTutari.
    Decimal GetIskontoTutari();
    // The same without filling anything.
    Decimal iskontoToplami() const;
    // The discounts with their amounts filled (a copy).
    QList<TIskonto> hesaplanmisIskontolar() const;
    // The line after discounts.
    Decimal GetVergiMatrahi() const { return GetHamMatrah() - iskontoToplami(); }
    Decimal GetMalHizmetTutari() const { return GetVergiMatrahi(); }
    Decimal GetNetTutar() const { return GetVergiMatrahi(); }
    // The ÖTV's amount rounded to 2; 0 without one.
    Decimal otvTutari() const;
    // The VAT's base: the line after discounts with its ÖTV, which is inside
    // the VAT base.
    Decimal kdvMatrahi() const { return GetVergiMatrahi() + otvTutari(); }
    // KDV on that base, rounded to 2 (the stored VAT on a line that has one).
    Decimal GetHamKdvTutari() const;
    Decimal GetKdvTutari() const { return GetHamKdvTutari(); }
    // The withholding fraction (0 without a withholding or with a fraction
    // that cannot be read; the writer refuses the latter).
    Decimal GetTevkifatOrani() const;
    // The withheld KDV, rounded to 2.
    Decimal GetTevkifatTutari() const;
    Decimal GetNetKdvTutari() const { return GetHamKdvTutari() - GetTevkifatTutari(); }
    // For KDV the amount less the withholding; for another tax its own amount.
    Decimal GetNetVergiTutari(const TVergi& vergi) const;
    // The line's taxes as the document shows them: KDV computed on the line,
    // other taxes with their amounts rounded to 2; NetTutari filled.
    QList<TVergi> hesaplanmisVergiler() const;
    // The ÖTV as the document shows it (amounts rounded to 2, its base the
    // line after discounts), or none.
    std::optional<TVergi> hesaplanmisOtv() const;
    // Every tax of the line including the ÖTV, before withholding.
    Decimal GetToplamVergi() const;

    void VergiEkle(const TVergi& vergi);
    void IskontoEkle(const TIskonto& iskonto) { Iskontolar.append(iskonto); }
    // Attaches a withholding; a second one is ignored. `adi` is the display
    // name ("5/10" followed by the definition's name) the caller read.
    void TevkifatEkle(TVergi tevkifat);
    void SetKdvTutari(const Decimal& yeniTutar);
};

// What every e-document of the firm carries: the parties, the header's
// identity, date and currency, the notes and the lines. The invoice and the
// dispatch note (edocs/EIrsaliye.h) build on it.
class TBelge {
public:
    QString ProgramKullanicisi;
    TCari Cari;
    TGonderici Gonderici;
    QList<TNot> Notlar;
    QString ETTN;
    QString Tarihi; // "yyyy-MM-dd"
    QString Saati;  // "hh:mm:ss"
    QString ParaBirimi = QStringLiteral("TRY");
    QString SiparisNo;
    QDate SiparisTarihi;
    bool TaslakMi = false;
    bool EArsivMi = false;
    bool CarimizFirmaMi = false;
    THavaleTarzi HavaleTarzi = THavaleTarzi::ht_YeniTaslak;
    QList<TSatir> Satirlar;

    // Appends the note, or puts it at position `indexi`.
    void NotEkle(const QString& notu, int indexi = -1);
};

class TFatura : public TBelge {
public:
    explicit TFatura(const QString& eFaturaNo = {});

    QList<TIrsaliye> Irsaliyeler;
    QString EFaturaNo;
    QString IstisnaKodu;
    QString IstisnaAciklamasi;
    Decimal DovizKuruTutari = Decimal(1);
    TInvoiceTypeCode InvoiceTypeCode = TInvoiceTypeCode::SATIS;
    TProfileID ProfileID = TProfileID::TEMELFATURA;
    QString IlaveFaturaTipi;
    QString MukellefKodu, MukellefAdi, DosyaNo;
    QString DonemStartDate, DonemEndDate;
    QString OdemeTarihi;
    QString OdemeSekli, OdemeKanali, OdemeHesapNo;
    QString HarcamaBirimVKN;
    Decimal GenelToplam, KdvMatrahi, KdvTutari, IskontoTutari;

    // A return invoice (IADE) names the invoice it returns.
    QString IadeFaturaNo;
    QString IadeFaturaTarihi; // "yyyy-MM-dd"
    // On an export invoice (IHRACAT) Cari is the buyer abroad (its VKN_TCK
    // the buyer's tax number in its own country); the document's customer
    // party is then the customs administration.

    void IrsaliyeEkle(const QString& no, const QString& tarih) { Irsaliyeler.append({no, tarih}); }
    QString GetInvoiceTypeCodeStr() const { return invoiceTypeName(InvoiceTypeCode); }
    QString GetProfileIDStr() const { return profileName(ProfileID); }
    bool GetIstisnaVarmi() const { return istisnaKoduVar(IstisnaKodu); }

    // Sum of the lines' discounts (fills each discount's amounts).
    Decimal GetIskontoTutari();
    Decimal iskontoToplami() const;
    Decimal GetKdvlerTutari() const;
    // Goods and services before discounts.
    Decimal GetMalHizmetTutari() const;
    // Goods and services after discounts (TaxExclusiveAmount).
    Decimal GetTevkifataTabiIslemTutari() const;
    Decimal GetTevkifatTutari() const;
    // The tax totals: equal code, rate and exemption code merge, amounts and
    // bases added, in order of first appearance; the ÖTV of a line follows
    // its taxes.
    QList<TVergi> GetToplamVergiler() const;
    // The withholding totals, merged by code; VergiMatrahi is the KDV of
    // the lines they withhold from.
    QList<TVergi> GetToplamTevkifatlar() const;
    // Sum of the tax totals' amounts (KDV before withholding and ÖTV).
    Decimal GetVergiTutari() const;
    Decimal GetVergilerDahilToplamTutar() const;
    // What the buyer pays: withholding off, and the KDV off for an
    // export-registered sale, whose KDV is not collected.
    Decimal GetOdenecekTutar() const;
    Decimal GetMatrahTutari() const;
    Decimal GetHamKdvTutari() const { return GetKdvlerTutari(); }
};

} // namespace darvo::edocs
