#pragma once
// The kinds of document a movement row can be traced back to, and the one
// place the drill-down from a movement to its document asks ("open the
// document of this movement"): the account card's tabs, the stock card's
// movements, the cash, bank and employee cards.
//
// The registry knows no kind. Each area registers its own documents from a
// function of its rules library (registerAccountsDocumentKinds, ...), which
// the program calls at start-up from its list of areas (app/Areas.cpp):
//
//   BelgeTurleri::ekle({QStringLiteral("TF_Fatura_Satis"), QStringLiteral("Satış Faturası"),
//                       {{QStringLiteral("CARI_HAREKET"), 1}, {QStringLiteral("STOK_HAREKET"), 1, 2}},
//                       BelgeTurleri::satirinBelgesi(QStringLiteral("FATURA_HAREKET"))});
//
// A movement row names its document by its table's code column (ISLEMKODU,
// on STOK_HAREKET ISLEMTURU) and, where one code serves two documents, by
// its direction (TIPI). The account's detail rows (CARI_HAREKET_AYRINTI)
// use the codes of CARI_HAREKET and are looked up under that name. Where
// one code and direction serve two documents all the same (the cash
// account's code 11: the cheque transaction slip and the bank's cheque
// slip), each kind finds its own line by the row's ISLEMNO and answers
// nothing for a row that is not its own; the kinds are asked in the order
// they were registered and the first that answers opens.
//
// A kind also names its list window, where it has one, and the print kinds
// it prints through (report/PrintKinds.h, registered by the same area).
//
// A kind may carry e-document actions (sending a draft, approving and
// sending, reading the status back), attached by the area that sends them
// (the e-documents, above the area whose window shows the buttons):
//
//   BelgeTurleri::eBelgeEylemleriEkle(QStringLiteral("TF_Irsaliye_Satis"), {taslak, onayla, durum});
//
// The window asks for them by its form class and shows its buttons only
// when some are attached.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace darvo {

class UserPort;

// A form to open: its class in the form registry, the name the user knows it
// by (for "not there yet"), and the record it is asked to show.
struct BelgeHedefi {
    QString formSinifi;
    QString ad;
    QString anahtar;
    std::optional<int> sayfa; // the page a listing opens on (AcilacakSayfa)
    bool modal = false;       // a list shown modally and freed
    bool operator==(const BelgeHedefi&) const = default;
};

// One way a movement table names a document kind.
struct HareketKodu {
    QString tablo;           // "CARI_HAREKET", "STOK_HAREKET", "KASA_HAREKET", ...
    int kod = 0;             // ISLEMKODU (ISLEMTURU on STOK_HAREKET)
    std::optional<int> tipi; // TIPI; none: any direction the code has no kind of its own for
};

// A movement row as the drill-down reads it.
struct HareketSatiri {
    QString tablo;      // the table whose codes the row uses
    QVariant kod;       // ISLEMKODU / ISLEMTURU; NULL names nothing
    QVariant tipi;      // TIPI
    QString belgeNo;    // the document's number as the row shows it (DOSYANO, BELGENO)
    QVariant islemNo;   // the document's record (ISLEMNO) or, with `satirda`, one of its lines
    bool satirda = false; // the row stands for a line of the document, not the whole of it
    QVariant hareketNo; // the movement's own key (INDEXNO of `tablo`), to read ISLEMNO by when not given
};

// How a kind finds the key its form opens on; none when the row leads nowhere
// (its line is gone).
using BelgeAnahtari = std::function<std::optional<QString>(const QSqlDatabase& db, const HareketSatiri& satir)>;

struct BelgeTuru {
    QString formSinifi;        // "TF_Fatura_Satis"
    QString ad;                // "Satış Faturası"
    QList<HareketKodu> kodlar; // the movement codes the document posts
    BelgeAnahtari anahtar;     // empty: the row's document number
    BelgeHedefi liste;         // the list of its documents; no form class: none
    QStringList dokumTurleri;  // the names of the print kinds it prints through
};

// The e-document actions of a kind, each on the document's record
// (INDEXNO): true when done; `mesaj` is what the window shows, the session's
// answer or, on false, the refusal. An action tells the user nothing itself
// beyond its own questions through the port.
struct EBelgeEylemleri {
    using Eylem = std::function<bool(const QSqlDatabase& db, qint64 indexNo, UserPort& port, QString& mesaj)>;
    Eylem taslakGonder;
    Eylem onaylaGonder;
    Eylem durumGuncelle;
    bool bos() const { return !taslakGonder && !onaylaGonder && !durumGuncelle; }
};

class BelgeTurleri {
public:
    // Registers a kind; a kind of the same form class is replaced.
    static void ekle(BelgeTuru tur);
    // Forgets the kind of that form class (a test's own kind).
    static void kaldir(const QString& formSinifi);
    // Every kind, in the order they were registered.
    static QList<BelgeTuru> hepsi();

    // The kind a movement's code and direction name; none when no area
    // registered one. A kind registered for the exact direction wins over
    // one registered for the code alone; a NULL direction meets only the latter.
    static std::optional<BelgeTuru> bul(const QString& tablo, const QVariant& kod, const QVariant& tipi = {});
    // The same, its form class only; empty when none.
    static QString formSinifi(const QString& tablo, const QVariant& kod, const QVariant& tipi = {});

    // Attaches the e-document actions of a form class; actions without any
    // function take them away again.
    static void eBelgeEylemleriEkle(const QString& formSinifi, EBelgeEylemleri eylemler);
    // The actions attached to a form class; none when no area attached any.
    static std::optional<EBelgeEylemleri> eBelgeEylemleri(const QString& formSinifi);

    // The kinds a code and direction name, in the order they are asked: those
    // registered for the exact direction, then those for the code alone.
    static QList<BelgeTuru> adaylar(const QString& tablo, const QVariant& kod, const QVariant& tipi = {});

    // The document a row opens, with the key its kind derives: the first
    // kind of `adaylar` whose key answers.
    static std::optional<BelgeHedefi> hedef(const QSqlDatabase& db, const HareketSatiri& satir);

    // The row's ISLEMNO: as given, else read from its movement table by
    // `hareketNo`; none when neither names one.
    static std::optional<qint64> islemNumarasi(const QSqlDatabase& db, const HareketSatiri& satir);

    // ---- the keys kinds share ----

    // The row's document number (the default).
    static std::optional<QString> belgeNumarasi(const QSqlDatabase& db, const HareketSatiri& satir);
    // The record the row names; a row that stands for a line names the
    // line's INDEXNO in `satirTablosu`, whose LINEINDEX is the record.
    static BelgeAnahtari satirinBelgesi(const QString& satirTablosu);
};

} // namespace darvo
