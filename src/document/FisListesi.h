#pragma once
// What the slip finders share (cash, bank, current-account and expense
// slips): the filters (an account, a period, a range of visible numbers),
// the condition they make on a slip table with bound values, and the total
// of the listed slips.

#include "db/Dataset.h"
#include "db/Decimal.h"
#include "db/SqlKosulu.h"

#include <QDate>
#include <QString>

namespace darvo {

struct FisListeFiltresi {
    QString hesapKodu;      // the slip's account; empty: every account
    bool tarihSiniri = false;
    QDate baslangic;
    QDate bitis;            // the whole end day is listed
    QString noBaslangic;    // visible number from, compared as text
    QString noBitis;
};

// The columns of a slip table the filters compare.
struct FisListeAlanlari {
    QString tablo;          // with its alias: "KASA_FISI F"
    QString tur;            // the kind column: "F.FISTIPI"; empty for a table of one kind
    QString hesap;          // "F.KASAKODU"; empty when the slips name no account
    QString tarih;          // "F.TARIH"
    QString no;             // the visible number: "F.FISNO"
    bool sayisalNo = false; // `no` is kept as a number: bounded as sayisalNoSiniri() does
};

// The kind (`tur` bound as :TUR, when the table has a kind column) and the
// filters set, joined with AND.
// Typed texts are values, never statement text; the number bounds compare
// the visible numbers as text, so BA10 lies between BA1 and BA2 (as
// numbers with `sayisalNo`).
SqlKosulu fisListeKosulu(const FisListeAlanlari& a, int tur, const FisListeFiltresi& f);

// Bounds on a slip number kept as a number (`alan`, "F.DOSYANO"), from the
// typed texts, bound as :NO1 and :NO2 and compared as numbers; a text that
// is not a number lists nothing.
void sayisalNoSiniri(SqlKosulu& k, const QString& alan, const QString& bas, const QString& bit);

// Opens `ds` read-only on "SELECT <kolonlar> FROM <tablo> [joins] WHERE
// <condition> ORDER BY <siralama>".
void fisListesiniAc(Dataset& ds, const QString& kolonlar, const QString& kaynak, const SqlKosulu& kosul,
                    const QString& siralama);

// The listed slips' `alan` summed.
Decimal fisListeToplami(const Dataset& ds, const QString& alan = QStringLiteral("TOPLAMTUTAR"));

} // namespace darvo
