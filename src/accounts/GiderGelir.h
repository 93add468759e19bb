#pragma once
// The rules under the general-expense and the service/income cards and
// slips: two twins that differ in their tables, names, texts and rights
// codes, so each rule is written once and handed the twin's description.
//
//   - the slips (TF_Genel_Gider, TF_SHG_Fisi) are Documents (document/Document.h)
//     described by fisTanimi();
//   - the cards (TF_Genel_Giderler_Tanim, TF_Servis_Hizmet_Gelir) keep their
//     rules in GiderGelirKart;
//   - the lists (card list, a card's movements, the slip finder) build
//     their statements here, every typed value bound.
//
// The database posts the slips (schema/0100_expenses_income.sql): a line
// becomes a movement of its card, the slip a movement of its account.

#include "accounts/AccountPicks.h"
#include "accounts/KodUretici.h"
#include "db/Dataset.h"
#include "db/Decimal.h"
#include "document/Document.h"
#include "document/FisListesi.h"

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

namespace darvo {

enum class GGTur { Gider, Gelir };

// Names of one twin.
struct GGTanim {
    GGTur tur;
    QString kartTablosu;      // GIDER_BASLIK
    QString kodAlani;         // GIDERKODU
    QString adAlani;          // GIDERAD
    QString hareketTablosu;   // GIDER_HAREKET
    QString kod1Tablosu;      // GIDER_KOD1
    QString kod2Tablosu;      // GIDER_KOD2
    QString kartHakKodu;      // "a034" / "a038"
    QString fisHakKodu;       // "a035" / "a039"
    QString grupBasligi;      // "Otomatik Genel Gider Üret"
    QString grupSorusu;       // "Genel Gider Kartı için Grup Kodu Girin"
    QString grupOnerisi;      // "G" / "SHG"
    QString parekendeMetni;   // the account name of a movement without one
    QString kartSilSorusu;    // "Kart Sil "
    // The card picker (ExpenseItemPicker / IncomeItemPicker); none on cancel.
    std::optional<ItemChoice> (*kartSec)();
    // The slip.
    QString fisTablosu;       // GIDER_BORDRO
    QString fisSatirTablosu;  // GIDER_BORDRO_HAREKET
    QString kodEksikMetni;    // "Gider Kodu Seçilmemiş !"
    QString varsayilanSeri;   // "GF"
    bool bosSeriFisiAtar;     // an empty series drops a new slip (else the cursor goes back to it)

    // The windows' texts: the twins differ in these only.
    struct Metinler {
        // The card window.
        QString kartPencere;      // "Genel Gider "
        QString kartSayfasi;      // "Gider Tanımları "
        QString listeSayfasi;     // "Gider Listesi "
        QString kartKutusu;       // "Gider Kartı Bilgileri "
        QString kodEtiketi;       // "Gider Kodu :"
        QString adEtiketi;        // "Gider Adı :"
        QString hareketKutusu;    // " Gider Hareketleri "
        QString listeleDugmesi;   // "&Listele - [F5]"
        QString listeKodSutunu;   // "Gider Kodu"
        QString listeAdSutunu;    // "Gider Adı"
        bool listeTarihAraligi;   // the list page has a period and "Hareket Gören Kayıtlar"
        bool listedenEnterleAc;   // Enter on a list row opens the card
        // The slip window.
        QString fisPencere;       // "Genel Gider Fişi"
        QString fisBaslikSatiri;  // "                                       GENEL GİDER FİŞİ "
        QString fisKutusu;        // " Genel Gider Fişi Bilgileri "
        QString satirKodSutunu;   // "Gider Kodu"
        QString satirAdSutunu;    // "Gider Adı"
        QString baslikBarBasligi; // the bar over the header once the grid was left: "Genel Gider"
        QString satirBarBasligi;  // the bar over the lines: "Bordro Hareket"
        bool cariAdindanSecer;    // Enter in the account name opens the picker too
        // The slip finder.
        QString listePencere;     // "Genel Gider Fişi Liste"
        QString listeCariSutunu;  // "CariAd"
    } metin;
};

const GGTanim& ggTanim(GGTur tur);

// How a slip of the twin is stored, numbered and guarded.
DocumentSpec fisTanimi(GGTur tur);
// The slip's own checks, wired into its document: a header saved without
// an account is refused in the words of a missing account code ("Cari Kod
// Girilmesi Gerekli !") with the cursor in the code, before the database
// would refuse it in its own.
void fisKontrolleriniBagla(Document& fis);

// The expense slip made from a purchase invoice (Ctrl+F7 of the purchase
// invoice): the invoice's account and date, a note naming the invoice, and
// one line per expense line of the invoice (FATURA_MASRAF) with its expense
// card, description (cut to the slip's 40 characters) and amount without
// VAT (negative on a return), in the firm's currency as the invoice line
// holds it. Each slip line names the invoice line it was made from
// (FATURA_MASRAF_NO); the invoice posted those lines to the expense cards
// and the supplier already, so the database does not post them again
// (schema/0100), and the link tells an invoice transferred before.
struct FaturaGideri {
    qint64 faturaSatiri = 0;   // FATURA_MASRAF.INDEXNO
    QString giderKodu;
    QString aciklama;
    Decimal tutar;
};

struct FaturaGiderAktarimi {
    enum class Durum {
        Hazir,           // a slip can be made
        Bulunamadi,      // no purchase invoice has the key
        Kapali,          // the invoice is closed
        GiderKalemiYok,  // the invoice has no expense lines
        Aktarilmis,      // a slip was made from it before: aktarilmisFis
    };
    Durum durum = Durum::Bulunamadi;
    QString aktarilmisFis;     // BORDRONO of the slip made from it before
    QString cariKod;
    QDateTime tarih;
    QString aciklama;          // FATNO + " Nolu Alış Faturası"
    QList<FaturaGideri> kalemler;

    // What the user is told when no new slip is made; empty when one is.
    QString mesaj() const;
};

FaturaGiderAktarimi faturaGiderAktarimi(const QSqlDatabase& db, qint64 faturaIndexNo);

// Fills the new slip `fis` is entering (its header being inserted) from a
// ready transfer, saves it and its lines, and returns the slip's visible
// number; writes nothing and returns empty when the transfer is not ready
// or no slip is being inserted. The lines are written as the transfer
// holds them.
QString faturadanGiderFisiYaz(Document& fis, const FaturaGiderAktarimi& aktarim);

// "İşlem Türü" of a card movement; empty for a code the twin does not know.
QString islemTuruMetni(GGTur tur, int islemKodu);

// What the card asks of its window.
struct GGKartEtkilesim {
    // The rights check that tells the user when it refuses; empty allows.
    std::function<bool(const QString& kod, QChar harf)> hak;
    std::function<void(const QString& metin)> uyari;
    // The group-code prompt preset with `oneri`; nullopt when cancelled.
    std::function<std::optional<QString>(const QString& oneri)> grupSor;
    std::function<void(const QString& alan)> odakla;
};

class GiderGelirKart {
public:
    GiderGelirKart(const QSqlDatabase& db, GGTur tur, GGKartEtkilesim etkilesim);
    GiderGelirKart(const GiderGelirKart&) = delete;
    GiderGelirKart& operator=(const GiderGelirKart&) = delete;

    const GGTanim& tanim() const { return m_tanim; }
    // What the card asks of its window, once the window exists.
    void setEtkilesim(GGKartEtkilesim etkilesim) { m_etkilesim = std::move(etkilesim); }
    // The cards in code order, read a window at a time.
    Dataset& kart() { return m_kart; }
    void open();
    static constexpr int kKartPenceresi = 20;

    // A new card: rights, then the automatic code and VAT group 4. A
    // cancelled group prompt leaves the new card without a code, the
    // cursor in the code box; the card is not saved until it has one.
    void yeni();
    // "&Kodu Üret": asks for the group and writes the proposal into the code
    // while the card is being edited or inserted. A full group is told to
    // the user. nullopt when the prompt was cancelled.
    std::optional<KodOnerisi> kodUret();

    static QString kdvGrubuEksikMetni() { return QStringLiteral("KDV Gubu Girilmemiş"); }

private:
    void hakIste(QChar harf) const;

    QSqlDatabase m_db;
    const GGTanim& m_tanim;
    GGKartEtkilesim m_etkilesim;
    Dataset m_kart;
};

// The movements of one card ("&Listele " of the card page).
struct KartHareketFiltresi {
    bool tarihSiniri = false;
    QDate baslangic;
    QDate bitis;
    std::optional<int> merkez;  // S_MERKEZI; empty: every centre
};

class KartHareketleri {
public:
    // Opens `ds` (query mode) on the card's movements with the columns
    // TARIH, TUTAR, ISLEMKODU, ISLEMNO, DOSYANO, ACIKLAMA, CARIKOD,
    // S_MERKEZI and ILGILI_CARI (the account's name, or the twin's text for
    // a sale without an account). The end day counts whole, the next
    // day's midnight not.
    static void listele(Dataset& ds, GGTur tur, const QString& kod, const KartHareketFiltresi& f);
    // Their total.
    static Decimal toplam(const QSqlDatabase& db, GGTur tur, const QString& kod, const KartHareketFiltresi& f);
};

// The card list ("Gider Listesi " / "Servis/Hizmet/Gelir Kartları Listesi ").
struct KartListeFiltresi {
    QString kod;             // expense: anywhere in the code; income: its start
    QString ad;              // the same for the name
    QString ozelKod1;
    QString ozelKod2;
    // Expense cards only: the period of the movement totals, and whether only
    // the cards with a positive total over the list dates are listed.
    bool tarihAraligi = false;
    QDate baslangic;
    QDate bitis;
    bool hareketGorenler = false;
};

class KartListesi {
public:
    // Opens `ds` with the columns KOD, AD, ACIKLAMA, TOPLAM_TUTAR: for
    // expense cards the total of their movements over the period, for
    // income cards their own TOPLAMTUTAR. Letter case is ignored the
    // Turkish way.
    static void listele(Dataset& ds, GGTur tur, const KartListeFiltresi& f);
    // The sum of TOPLAM_TUTAR over the listed rows.
    static Decimal toplam(const Dataset& ds);
};

// The slip finder (TF_Genel_Gider_L, TF_SHG_Fisi_Liste): the period and
// BORDRONO from and to (text order of the visible numbers); the finder has
// no account filter.
class FisListesi {
public:
    // Opens `ds` with BORDRONO, TARIH, ACIKLAMA, TOPLAMTUTAR, OZELKOD,
    // CARIKOD and CARIAD, newest first.
    static void listele(Dataset& ds, GGTur tur, const FisListeFiltresi& f);
    static Decimal toplam(const Dataset& ds);
};

} // namespace darvo
