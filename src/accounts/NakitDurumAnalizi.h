#pragma once
// Two analyses of the account reports that ask a few values and go straight
// to their sheet:
//
//  - the cash position up to a day ("Nakit Durum ve Tahsilat - Ödeme
//    Analiz"): what the firm holds and may collect by that day (cash, debtor
//    accounts, received cheques and notes in the portfolio or at a bank for
//    collection, pending card receipts, two typed amounts) against what it
//    may pay (creditor accounts, its own unpaid cheques and notes, bank
//    credit, pending company card payments, two typed amounts); 22 amounts,
//    t1 to t22;
//  - the dormant customers: the accounts whose newest sales invoice or stock
//    exit lies more than a number of days back, that movement itself listed.
//
// Cheques and notes in another currency count in lira at the newest rate
// up to today; a currency that has none is refused by name before anything
// is shown. Every value is bound; a due day counts whole.

#include "db/Decimal.h"
#include "report/Report.h"
#include "report/ReportSource.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <array>
#include <optional>
#include <stdexcept>

namespace darvo {

// A typed value the user must correct; what() is the Turkish text.
class AnalizHatasi : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    QString metin() const { return QString::fromUtf8(what()); }
};

struct NakitDurumu {
    QDate bugun;                 // the sheet's heading
    QDate tarih;                 // the analysis day: due dates up to it count
    std::array<Decimal, 22> t{}; // t1..t22 at t[0]..t[21]
    Decimal tahsilat() const { return t[10]; }
    Decimal odeme() const { return t[18]; }
};

// The four typed amounts: two collections (t9, t10), two payments (t17, t18).
struct YazilanTutarlar {
    Decimal tahsilat1, tahsilat2, odeme1, odeme2;
};

// A typed amount: the program's "1,234.56", the Turkish "1.234,56" or
// "1234,56", or plain "1234.56"; empty is 0. Throws AnalizHatasi otherwise.
Decimal yazilanTutar(const QString& metin);
// A typed day count: digits only ("3O" is refused). Throws AnalizHatasi.
int yazilanGun(const QString& metin);

NakitDurumu nakitDurumu(const QSqlDatabase& db, const QDate& tarih, const YazilanTutarlar& yazilan,
                        const QDate& bugun = QDate::currentDate());
// The sheet (TF_Cari_Bakiye_Listesi1): one page of captions and amounts.
report::Report nakitDurumDokumu(const report::FirmaBasligi& firma, const NakitDurumu& d);

// The dormant accounts by code: CARIKOD, ADISOYADI, TARIH (the
// movement's date and time), GUN (whole days up to `bugun`), INDEXNO,
// ISLEMKODU, DOSYANO, BORC of each account's newest sales invoice (code 1)
// or stock exit (11), ties by document number then key; listed when GUN is
// above `gun`.
report::SourcePtr duraganCariler(const QSqlDatabase& db, int gun, const QDate& bugun = QDate::currentDate());
// TF_Duragan_Cari_Raporu titled n + " GÜNDEN FAZLA DURAGAN MÜŞTERİLER RAPORU ",
// without the firm's header block; "Sayfa " and the page number at the foot.
report::Report duraganCariDokumu(report::SourcePtr satirlar, int gun);

} // namespace darvo
