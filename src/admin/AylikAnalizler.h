#pragma once
// The main window's five monthly analyses of one fiscal year: the invoice
// status (VAT), the sales profitability at average, last or FIFO cost, and
// the firm's financial position. Each reads its sources with one grouped
// statement per source over the year (the year's first day inclusive, the
// next year's first day exclusive, bound as dates), computes twelve month
// rows in Decimal and writes them into the connection's TEMP, where the
// print-outs of invoices/FaturaRaporDokumleri.h read them.
//
// TEMP's columns per analysis:
//   invoice status  ALAN1 " OCAK " ... and "TOPLAMLAR"; ALAN11..13 the
//                   sales invoices' VAT base, VAT and grand total, ALAN14..16
//                   the purchase invoices', ALAN17 the VAT carried in (NULL
//                   on the totals row), ALAN18 the payable (negative: carried
//                   on; the totals row sums the positive payables)
//   profitability   ALAN1 "OCAK" ...; ALAN11 sales, ALAN12 their cost,
//                   ALAN13 income, ALAN14 expenses, ALAN15 personnel,
//                   ALAN16 net profit %, ALAN17 net profit
//   firm position   ALAN1 "OCAK 2026 MİZAN DURUM" ...; ALAN11 accounts,
//                   ALAN12 personnel, ALAN13 stock (in minus out at average
//                   cost), ALAN14 cash (lira cash boxes), ALAN15 cheques in
//                   portfolio, ALAN16 own cheques (negated), ALAN17 bank,
//                   ALAN18 0, ALAN19 cheques at a bank for collection,
//                   ALAN20 card receipts waiting

#include "db/Decimal.h"
#include "report/Report.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace darvo::admin {

enum class AylikAnaliz {
    FaturaDurum,      // "Aylara Göre Fatura Durum Analiz"
    KarlilikOrtalama, // ... Satış Karlılık Analizi (Ortalama Maliyet): MALIYETORT
    KarlilikSon,      // (Son Maliyet): SONMALIYET
    KarlilikFifo,     // (FİFO Maliyet): MALIYETFIFO
    FirmaMali,        // "Aylara Göre Frima Mali Analiz"
};

// "OCAK" ... "ARALIK".
const QStringList& ayAdlari();

// One TEMP row: ALAN1 and ALAN11 .. ALAN20 (an empty one is NULL).
struct AylikSatir {
    QString etiket;
    std::array<std::optional<Decimal>, 10> alan;

    // ALAN<no> (11 .. 20); NULL reads as 0.
    Decimal deger(int no) const { return alan[no - 11].value_or(Decimal()); }
};

struct AylikTablo {
    AylikAnaliz tur = AylikAnaliz::FaturaDurum;
    int yil = 0;
    QList<AylikSatir> satirlar; // the twelve months (and the VAT status' totals row)
};

// The year typed: digits only (blanks around allowed), 1 .. 9998; none for
// anything else, which the analyses refuse before touching TEMP.
std::optional<int> yilOku(const QString& metin);

// FIRMA.CARIYIL as text; empty when the firm has none.
QString cariYilMetni(const QSqlDatabase& db);

// The analyses; DatabaseError when the engine refuses a statement.
AylikTablo faturaDurumAnalizi(const QSqlDatabase& db, int yil);
AylikTablo satisKarlilikAnalizi(const QSqlDatabase& db, int yil, AylikAnaliz maliyet);
AylikTablo firmaMaliAnalizi(const QSqlDatabase& db, int yil);
AylikTablo aylikAnaliz(const QSqlDatabase& db, AylikAnaliz tur, int yil);

// The statements the analysis of `tur` runs, one per source, each taking
// the year's first day and the next year's first day (for the plan check).
QStringList analizSorgulari(AylikAnaliz tur);

// Empties the connection's TEMP and writes the rows, in one transaction.
void tempeYaz(const QSqlDatabase& db, const AylikTablo& tablo);

// The print-out's title ("2026 YILI AYLARA GÖRE ..."); empty for the VAT
// status, whose print-out has its own.
QString analizBasligi(AylikAnaliz tur, int yil);
// The print-out over the connection's TEMP.
report::Report analizDokumu(const QSqlDatabase& db, AylikAnaliz tur, int yil);

// What the chart of a table shows: a bar per column for each month and a
// line (the net profit, the payable VAT, the month's total position).
struct GrafikSerisi {
    QString ad;
    QList<Decimal> degerler; // one per month
};
struct AnalizGrafigi {
    QString baslik;
    QStringList aylar;
    QList<GrafikSerisi> cubuklar;
    GrafikSerisi cizgi;
};
AnalizGrafigi analizGrafigi(const AylikTablo& tablo);

// One run from the menu: the year (asked in the year picker except for the
// firm position), refused with the analysis' message when it is not one,
// then the table into TEMP and the chart. The picker, the messages and the
// chart are the caller's.
struct AylikAnalizAkisi {
    QSqlDatabase db;
    // The year picker preset with the text given: the text typed.
    std::function<QString(const QString&)> yilSor;
    // A message: `sistem` the plain system box (the VAT status'), else the
    // program's box of kind 1 with the button "Tamam".
    std::function<void(bool sistem, const QString& baslik, const QString& mesaj)> uyar;
    std::function<void(const AylikTablo&)> goster;

    // False when it stopped before writing TEMP.
    bool calistir(AylikAnaliz tur);
};

} // namespace darvo::admin
