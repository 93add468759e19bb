#pragma once
// The current-account carry of the year-end transfer ("Cari Devir"): the
// listed accounts' cards copied into the new year, each with one opening row
// of its closing balance, and the balances alone carried again into a new
// year that already has its own postings.
//
// Which accounts: those the tab's options list (special codes, the balance
// bands, active or passive, the last check box), the balances in the filters
// computed from the old year's movements. The balance carried is the one the
// old year's movements give: the firm's-currency side from CARI_HAREKET, the
// account's own currency side from CARI_HAREKET_KURLU. A foreign-currency
// account's opening row gives both sides, so no rate has to turn one into
// the other; "Bakiyeyi TL Aktar" carries it in lira, the divisor divides the
// lira balances, "Bakiyesiz Aktar" carries none: each such change is a note
// of the report.
//
// Openings go through CariDevir (accounts/CariDevir.h), as the account card's
// "Cari Devir Bilgileri" writes them: the database posts the general row, the
// row in the account's currency and the totals. A carry replaces only the
// account's opening rows; the new year's own postings are never touched.

#include "yearend/DevirAdimi.h"

#include <QVariantList>

#include <array>
#include <optional>
#include <vector>

namespace darvo::yearend {

// "Aktif/Pasif" of the tab.
enum class CariDurumu { Hepsi, Aktif, Pasif };

// The tab's options.
struct CariDevirSecenekleri {
    std::array<QString, 4> ozelKod;  // "Özel Kod 1".."4", empty: "< Tümü >"
    bool borcBakiyesiVerenler = false;   // "Borç Bakiyesi Verenler": balance above 10
    bool alacakBakiyesiVerenler = false; // "Alacak Bakiyesi Verenler": balance below -10
    bool bakiyesizAktar = false;         // "Bakiyesiz Aktar": cards without balances
    int bolen = 1;                       // lira balances divided by it; 1 and up
    bool bakiyeyiTlAktar = false;        // "Bakiyeyi TL Aktar"
    bool hareketsizSifirlariAktarma = false; // "Bakiyesi sıfır olan hareket görmemişleri aktarma"
    CariDurumu durum = CariDurumu::Aktif;
    bool yalnizBakiye = false; // "Yanlız  Bakiye Aktar": balances of existing cards only
};

// One listed account with its closing balance from the old year's
// movements.
struct CariDevirSatiri {
    QString cariKod;
    QString ad;
    int paraBirimi = 0;
    bool aktif = true;
    Decimal bakiye;    // firm's currency, debit positive (CARI_HAREKET)
    Decimal dovizBakiye; // the account's own currency (CARI_HAREKET_KURLU)
    bool belgesiVar = false; // a movement of a document (not an opening)
};

// The filter of the list: a WHERE body over CARI_BASLIK (named so, no
// alias) with its bound values, in the order the tab's options read, and
// the options that look at an account's balance, which the program applies
// to the balances of one grouped pass (cariListesi) instead of the
// statement looking each account's balance up.
struct CariSuzgeci {
    QString kosul;
    QVariantList degerler;
    bool borcBakiyesi = false, alacakBakiyesi = false, hareketsizSifirHaric = false;

    bool bakiyeyeBakar() const { return borcBakiyesi || alacakBakiyesi || hareketsizSifirHaric; }
    // Whether an account of lira balance `tl` (movements with a document:
    // `belgesiVar`) passes the balance options. The bands keep balances of
    // more than 10 either way; those between -10 and 10 pass neither.
    bool bakiyeUygun(const Decimal& tl, bool belgesiVar) const;
};
CariSuzgeci cariSuzgeci(const CariDevirSecenekleri& s);

// "&Listele": the listed accounts in code order, read from `db` (the old
// year).
std::vector<CariDevirSatiri> cariListesi(const QSqlDatabase& db, const CariDevirSecenekleri& s);

// What the options make of one account's balance: the opening row to write.
struct CariAcilis {
    int paraBirimi = 0;
    Decimal tl;    // firm's currency, debit positive
    std::optional<Decimal> doviz; // the account's currency; none: worked out by the database
    QStringList notlar; // why it differs from the old year's balance, if it does
};
CariAcilis cariAcilisi(const CariDevirSatiri& satir, const CariDevirSecenekleri& s);

// The card of `cariKod` as the carry writes it into `yeni`: every column
// the two years' tables share, in the old year's order, with the value the
// insert binds (totals and risk 0, active while its opening is posted; a
// passive card is set back afterwards). Empty when the old year has no such
// card.
QList<QPair<QString, QVariant>> cariKartSatiri(const QSqlDatabase& eski, const QSqlDatabase& yeni,
                                               const QString& cariKod);

// The new year's accounts as the tab shows them (code, name, currency,
// balance, active; in code order), ready for a model: scrollable, run.
QSqlQuery aktarilanCariler(const QSqlDatabase& yeni);
// How many accounts the new year holds and the sum of their balances.
struct CariToplami {
    qint64 adet = 0;
    Decimal bakiye;
};
CariToplami aktarilanCariToplami(const QSqlDatabase& yeni);

class CariDevri : public DevirAdimi {
public:
    explicit CariDevri(CariDevirSecenekleri s);

    QString ad() const override;
    QStringList referansTablolari() const override;
    QList<int> gerekenKurlar(const DevirBaglami& b) const override;
    // The full carry: cards (totals 0, risk 0), their bank accounts and
    // special prices, the openings, passive cards set back to passive. With
    // "Yanlız  Bakiye Aktar" ticked, the openings of existing cards only.
    void tasi(const DevirBaglami& b) override;
    void denetle(const DevirBaglami& b) override;

    // Re-carry into a new year with postings of its own: every listed
    // account's opening replaced. `olanlara` ("Yanlız  Bakiye Aktar") skips
    // accounts the new year has no card for, with a note; otherwise
    // ("Sadece Devir Aktar") such an account fails the re-carry, naming it.
    // Checked as a carry is.
    void bakiyeleriTasi(const DevirBaglami& b, bool olanlara);

    const CariDevirSecenekleri& secenekler() const { return m_s; }

private:
    void secenekleriDenetle() const;
    void acilislariYaz(const DevirBaglami& b, const std::vector<CariDevirSatiri>& liste, bool olanlara);

    CariDevirSecenekleri m_s;
    bool m_kartlarKopyalandi = false;
    QStringList m_atlananlar; // accounts a balance-only carry skipped
};

} // namespace darvo::yearend
