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
//   - the sending method takes the user's series for that method;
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
//   - an invoiced note (FATURANO) is changed or deleted by nobody;
//   - the lines: the stock slips' line rules (stock/StokFisSatirlari.h):
//     the picker, the card's price turned to the note's VAT setting, the
//     account's discounts, lots (issue on a sale, receipt on a purchase),
//     serial numbers and the stock-level warnings, all decided before the
//     line's transaction commits;
//   - the amount in words after every line.

#include "core/Choices.h"
#include "dispatch/IrsaliyeTurleri.h"
#include "document/Document.h"
#include "stock/StokFisSatirlari.h"

#include <QDate>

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

// The user's series for a sending method (IRSALIYE_SERI), "A" without one.
QString kullaniciSerisi(const QSqlDatabase& db, const QString& kullanici, int gonderimSekli);

// The sending methods a note offers (IRSALIYE_GONDERIM_SEKLI), by number.
Choices gonderimSekilleri(const QSqlDatabase& db);
// The e-dispatch document types (IRSALIYE_TIPI) and scenarios
// (IRSALIYE_SENARYO) a sales note offers, each its own text.
Choices irsaliyeTipleri(const QSqlDatabase& db);
Choices irsaliyeSenaryolari(const QSqlDatabase& db);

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
    // loses its number, to be proposed again in that series.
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

    // The fiscal year the electronic numbers start with.
    int maliYil() const { return m_maliYil; }

private:
    void yeniIrsaliyeVarsayilanlari(Dataset& b);
    void kayitKontrolleri(Dataset& b);
    void kullaniciNumarasiniYaz(Dataset& b);

    Document& m_belge;
    Tip m_tip;
    UserPort& m_port;
    QSqlDatabase m_db;
    int m_maliYil = 0;
    Dataset m_soforler;
    Dataset m_plakalar;
    qint64 m_ekAnahtar = 0; // the note whose drivers and plates were read
    std::unique_ptr<stock::StokFisSatirlari> m_satirlar;
};

} // namespace darvo::dispatch
