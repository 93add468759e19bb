#pragma once
// The card items waiting at one bank account, as the card settlement slips
// take them: customer card receipts at a POS account (BANKA_VISA) or
// company-card charges (BANKA_FIRMA_VISA), status 0 only, ordered by due
// date. The picker windows keep the marks (ui/MarkingPickerForm.h); this
// class lists, adds up and hands back the marked rows.
//
// Conditions are the program's text with bound values; which conditions the
// statement has depends only on which filters are set. A date range takes
// its last day whole and nothing after it.
//
// The commission a settlement line proposes is decided on the slip's date,
// the same date the database settles the item on: an item due after it
// takes its own rate (status 2, settled early), one due on or before it 0.

#include "db/Dataset.h"
#include "db/Decimal.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace darvo::treasury {

// 1: customer card receipts (BANKA_VISA), 2: company-card charges
// (BANKA_FIRMA_VISA); the BORDROTIPI of the slips that settle them.
enum class VisaTuru { Tahsil = 1, FirmaOdeme = 2 };

struct BekleyenFiltresi {
    QString bankaKodu;  // required: nothing is listed without it
    QString cariKod;    // exact; empty: every account
    QString cariAdi;    // prefix of the account's name; empty: any
    std::optional<QDate> vadeBas, vadeBit;    // VADE, both ends included
    std::optional<QDate> tarihBas, tarihBit;  // TARIHI, both ends included
};

// One marked item as a settlement line takes it.
struct BekleyenVisa {
    QString portfoyNo;  // as text, the line's PORTFOYNO
    Decimal tutar;
    QDate vade;
    QString aciklama;
    Decimal komisyon;   // the item's own rate, percent
};

class BekleyenVisalar {
public:
    BekleyenVisalar(const QSqlDatabase& db, VisaTuru tur);
    BekleyenVisalar(const BekleyenVisalar&) = delete;
    BekleyenVisalar& operator=(const BekleyenVisalar&) = delete;

    VisaTuru tur() const { return m_tur; }
    // "Bankada Bekleyen Visalar " / "Bankada Bekleyen Firma Visa  Ödemeleri".
    static QString baslik(VisaTuru tur);

    // PORTFOYNO (as text), TARIHI, BANKAKODU, CARI, ACIKLAMA, TUTAR, VADE,
    // DURUMU, KOMISYON.
    Dataset& liste() { return m_liste; }
    const Dataset& liste() const { return m_liste; }
    void listele(const BekleyenFiltresi& filtre);

    Decimal listeToplami() const;
    // Listed rows (in the order given) as the slip's lines take them.
    QList<BekleyenVisa> secilenler(const QList<int>& satirlar) const;
    // The due date of a listed row.
    QDate vadeOf(int satir) const;

private:
    QSqlDatabase m_db;
    VisaTuru m_tur;
    Dataset m_liste;
};

// Not yet due on the slip's date: settling it now costs the commission.
bool vadesiGelmemis(const QDate& vade, const QDate& fisTarihi);
// The commission rate a line proposes for the item on the slip's date.
Decimal onerilenKomisyon(const BekleyenVisa& visa, const QDate& fisTarihi);
// The question before marking an item not yet due.
QString vadesiGelmemisSorusu();

} // namespace darvo::treasury
