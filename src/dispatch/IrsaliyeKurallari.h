#pragma once
// A dispatch note without its window: the Document over IRSALIYE of one
// kind (TIP 2 sales, 1 purchase) with its stock lines (IRSALIYE_HAREKET,
// the stock slips' line rules), and the rules of its header.
//
// The window binds its controls to belge().header() and lines() and
// forwards the user's moves here:
//   - a new note: its kind, the time of day, the user's responsibility
//     centre; a sales note paper sending, the e-dispatch type "SEVK",
//     scenario "TEMELIRSALIYE", currency "TRY", and the series of the
//     user's paper method (IRSALIYE_SERI, "A" without one);
//   - the sending method takes the user's series for that method
//     (invoices/GonderimSerisi.h, as the sales invoice): without one an
//     electronic method keeps the series typed and tells the user where the
//     series is set;
//   - the number of a sales note: entering the empty number of a new note
//     proposes the series' next; an electronic note's first number of the
//     series is the fiscal year followed by "000000001". The number is
//     taken at the save (BELGE_NUMARALARI); a number another workstation
//     took restarts the note on the next one, saying the number it gives;
//   - the number of a purchase note is the supplier's: a number the
//     supplier already sent is refused and that note shown;
//   - the save: the back-date lock against the newest cash movement, the
//     date without a time of day; a saved sales note leaves its series and
//     number as the user's last (USERS.IRSALIYESERINO, IRSMAXNO);
//   - an invoiced note (FATURANO) is changed or deleted by nobody, but for
//     the e-dispatch data of one not sent yet (eVerisiAcik), so that it can
//     still be completed and sent;
//   - the lines: the stock slips' line rules (stock/StokFisSatirlari.h):
//     the picker, the card's price turned to the note's VAT setting, the
//     account's discounts, lots (issue on a sale, receipt on a purchase),
//     serial numbers and the stock-level warnings, all decided before the
//     line's transaction commits;
//   - the amount in words after every line;
//   - a sales note's e-dispatch data: the dispatch and order date prompts,
//     the currency chosen from its list, the missing-data check, and the
//     e-document actions the e-documents attach to the kind
//     (document/BelgeTurleri.h), run with the check and the rights first.

#include "core/Choices.h"
#include "dispatch/IrsaliyeTurleri.h"
#include "document/BelgeTurleri.h"
#include "document/Document.h"
#include "stock/StokFisSatirlari.h"

#include <QDate>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace darvo {
class UserPort;
}

namespace darvo::dispatch {

// IRSALIYE.GONDERIM_SEKLI.
namespace gonderim {
constexpr int Kagit = 1;
constexpr int EIrsaliye = 2;
} // namespace gonderim

// How a note of kind `tip` is stored, numbered and guarded.
DocumentSpec irsaliyeTanimi(Tip tip);

// The first electronic number of a fiscal year: 2026 gives 2026000000001.
qint64 elektronikIlkNumara(int yil);

// The sending methods a note offers (IRSALIYE_GONDERIM_SEKLI), by number.
Choices gonderimSekilleri(const QSqlDatabase& db);
// The e-dispatch document types (IRSALIYE_TIPI) and scenarios
// (IRSALIYE_SENARYO) a sales note offers, each its own text.
Choices irsaliyeTipleri(const QSqlDatabase& db);
Choices irsaliyeSenaryolari(const QSqlDatabase& db);

// What an e-dispatch note needs before it goes out, as the missing-data
// check reads it: the header's values and every driver and plate row.
struct EIrsaliyeVerisi {
    QVariant sevkTarihi;
    QString sevkSaati;
    QString paraBirimi, ulke, il, ilce, postaKodu, adres;
    QString tasiyiciUnvan, tasiyiciVkn;
    struct Sofor {
        QString ad, soyad, tckn;
    };
    QList<Sofor> soforler;
    QStringList plakalar;
};

// The box of the missing-data check.
inline QString eksikVeriBasligi() { return QStringLiteral("Eksik Veri Girişi"); }
// What is missing, in three lists in this order, each item with its leading
// blank: the note's (" Sevk Tarihi", " Sevk Saati" also for the empty mask,
// " ParaBirimi", " Ülke", " Il", " Ilçe", " PostaKodu", " Adres"), the
// drivers' and plates' (" Şöför Ad", " Şöför Soyad", " Şöför TCKN" and
// "  Plaka", each once when any row lacks it or there is no row), the
// carrier's (" Taşıyıcı Ünvan", " Taşıyıcı VKN/TCKN"); then " Alanları Boş
// Geçilemez". Empty when nothing is missing. A value of blanks only is empty.
QString eksikAlanMesaji(const EIrsaliyeVerisi& v);

// The e-document actions of a sales note's buttons.
enum class EIrsaliyeIslemi { TaslakGonder, OnaylaGonder, DurumGuncelle };
// The title of the boxes that show their answers.
inline QString eIrsaliyeIslemBasligi() { return QStringLiteral("E-Irsaliye İşlem"); }

class IrsaliyeKurallari {
public:
    IrsaliyeKurallari(Document& belge, Tip tip, UserPort& port);
    ~IrsaliyeKurallari();
    IrsaliyeKurallari(const IrsaliyeKurallari&) = delete;
    IrsaliyeKurallari& operator=(const IrsaliyeKurallari&) = delete;

    Tip tip() const { return m_tip; }
    Document& belge() { return m_belge; }
    Dataset& baslik() { return m_belge.header(); }
    Dataset& satirlar() { return m_belge.lines(); }
    stock::StokFisSatirlari& stokSatirlari() { return *m_satirlar; }

    // Opens the document.
    void ac();
    // The sending method was chosen: the user's series for it; a new note
    // loses its number, to be proposed again in that series. An electronic
    // method without a series of the user keeps the series and says so
    // at once ("Uyarı").
    void gonderimSekliSecildi(int sekil);
    // YAZIILE := the grand total in words, in the firm's currency and "Krs".
    void yaziIleYenile();
    // A sales note's customer chosen: the delivery address starts as the
    // customer's work address, in "Türkiye".
    void teslimAdresiniDoldur(const QString& cariKod);
    // The dispatch date entered (E_SEVK_TARIHI): a note being entered or
    // changed without a dispatch time takes the time of now as "hh:mm".
    void sevkTarihiGirildi();
    // "Ödeme Tarihi" asked as the payment-date box is entered: a sales note
    // starts from the date there with the customer's term as the offset, a
    // purchase note from its own date without one.
    std::optional<QDate> odemeTarihiSor();
    // The number (FATNO) of the invoice the current note went into; empty
    // when it was not invoiced.
    QString faturaNo() const;

    // A sales note's drivers (IRSALIYE_SOFOR_BILGILERI) and vehicle plates
    // (IRSALIYE_PLAKA): the rows of the current note, a new row tied to it.
    // Opened with the first note shown (ekTablolariAc); a note not saved
    // yet has none.
    Dataset& soforler() { return m_soforler; }
    Dataset& plakalar() { return m_plakalar; }
    void ekTablolariAc();

    // ---- the sales note's e-dispatch data ----

    // "Sevk Tarihi" asked as the dispatch date is entered (while the header
    // is entered or changed): the date there as the preset, the customer's
    // term in days as the offset; the answer is E_SEVK_TARIHI and the time
    // of now E_SEVK_SAAT. None when cancelled: nothing changes.
    std::optional<QDate> sevkTarihiSor();
    // "Sipariş Tarihi" asked as the order date is entered: the note's date as
    // the preset, no offset; the answer is E_IRSALIYE_SIPARIS_TARIHI.
    std::optional<QDate> siparisTarihiSor();
    // The currency chosen from its list: E_IRSALIYE_PARABIRIMI, the header
    // put into edit when it is not being changed. An empty code changes nothing.
    void paraBirimiSecildi(const QString& kod);

    // The note as the missing-data check reads it: the header as it stands,
    // the stored driver and plate rows of the saved note.
    EIrsaliyeVerisi eIrsaliyeVerisi() const;
    // The missing-data check (EksikAlanKontrol): true when nothing is
    // missing; else the box "Eksik Veri Girişi" and false.
    bool EksikAlanKontrol();

    // Whether the note shown went out as an e-dispatch note, or is going
    // out now (E_IRSALIYE_GONDERIM_DURUM 'GONDERILDI', 'GONDERILIYOR'): what
    // its document carries is then shown only, as the database keeps it.
    bool belgesiSabit() const;
    // The header's fields the e-dispatch document carries.
    static const QStringList& belgeAlanlari();
    // Whether the note shown was invoiced (FATURALASTIMI, FATURANO).
    bool faturali() const;
    // An e-dispatch sales note invoiced before it went out: its e-dispatch
    // data (eIrsaliyeVeriAlanlari, the drivers and plates) can still be
    // completed and the note sent; everything else, its lines first, stays
    // as the invoice took it ("İrsaliye Faturalaşmış Değişiklik Yapılamaz"
    // at the save, and from the database).
    bool eVerisiAcik() const;
    // The header's e-dispatch data the user types: type, scenario, currency,
    // dispatch date and time, order number and date, delivery address,
    // carrier.
    static const QStringList& eIrsaliyeVeriAlanlari();

    // One of the buttons: the draft and the approval need the change right
    // ("D") of the kind on a note not exempt from it; the header and a
    // driver or plate row being typed are saved, the missing-data check runs
    // (not for the status), then the action on the note's INDEXNO. Its answer
    // shows in "E-Irsaliye İşlem" (information; a refusal as a warning) and
    // the header and its rows are read again. False when nothing was done
    // or the action refused.
    bool eIrsaliyeIslemi(EIrsaliyeIslemi islem, const EBelgeEylemleri& eylemler);

    // The fiscal year the electronic numbers start with.
    int maliYil() const { return m_maliYil; }

private:
    void yeniIrsaliyeVarsayilanlari(Dataset& b);
    void kayitKontrolleri(Dataset& b);
    void kullaniciNumarasiniYaz(Dataset& b);
    // An invoiced note's save changing anything but its e-dispatch data
    // (against the values it had when put into edit) is refused.
    void faturaliDegisiklikReddet(const Dataset& b);
    // A note sent or being sent refuses the change (or, with `silme`, the
    // removal) in the database's words.
    void sabitseReddet(bool silme);

    Document& m_belge;
    Tip m_tip;
    UserPort& m_port;
    QSqlDatabase m_db;
    int m_maliYil = 0;
    Dataset m_soforler;
    Dataset m_plakalar;
    qint64 m_ekAnahtar = 0; // the note whose drivers and plates were read
    QVariantList m_faturaliDegerler; // an invoiced note's values when put into edit
    std::unique_ptr<stock::StokFisSatirlari> m_satirlar;
};

} // namespace darvo::dispatch
