#pragma once
// "Fatura Import": the rows of a worksheet become sales invoices (FATURA
// TIP 2 with FATURA_HAREKET lines) marked for electronic sending, written as
// the sales invoice writes them and posted by the database.
//
// Row 0 is a heading and is skipped. Columns (from 0): 0 the invoice date,
// 1 the invoice number (its first three characters the series, the rest the
// number), 2 the customer's name (CARI_BASLIK.ADISOYADI), 3 the stock's name
// (STOK.STOKAD), 6 the quantity, 7 the unit price (without VAT, in lira).
// Rows of one number that follow each other (rows without a number between
// them are skipped) are one invoice.
//
// What keeps the firm sound:
//   - an invoice and all its lines are one transaction: it goes in whole or
//     not at all, and an invoice none of whose rows is usable is not
//     written (no header without a line);
//   - nothing of a cell reaches the SQL text: dates are read as dates,
//     numbers as exact decimals (a decimal comma is accepted), every value
//     is bound; keys come from the generators;
//   - a row with a bad date, number, quantity or price is refused and the
//     row says why, naming the cell; the invoice's other rows go on. So is
//     a number too large or a name too long for the column it goes to, as
//     the database's catalogue declares the column, before anything is
//     written: no row reaches the database to be refused in its own words;
//     an invoice whose sums overflow the invoice's columns is refused whole
//     and the run goes on;
//   - a number the firm already has (its series and number, or the joined
//     number another series and number make) is told once ("Fatura
//     Tekrarı") and all its rows are skipped; so is one another workstation
//     takes while the invoice is written: the unique key decides;
//   - the first usable row gives the invoice its date and customer; a later
//     row of the number naming another date or customer is refused rather
//     than filed under the wrong one;
//   - a customer or stock name that does not name exactly one card asks
//     whether to stop ("Çıkış Onayı"): stopping writes nothing more (not
//     even the invoice being gathered), going on skips that name's rows for
//     the rest of the run without asking again;
//   - the sales invoice's own save rules hold: the back-date lock, a stock
//     that needs a lot or serial numbers is not sold without them, the
//     credit limit and a stock that may not go below zero refuse the whole
//     invoice before it is committed;
//   - any other database error rolls the invoice back and stops the run;
//     the invoices before it stay.
//
// No question is asked while a transaction is open: an invoice's rows are
// all looked up first, then written.

#include "db/Decimal.h"
#include "report/WorkbookReader.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace darvo {
class Document;
class UserPort;
}

namespace darvo::invoices {

// The worksheet's columns.
namespace import_sutun {
constexpr int Tarih = 0;
constexpr int FaturaNo = 1;
constexpr int Cari = 2;
constexpr int Stok = 3;
constexpr int Miktar = 6;
constexpr int Fiyat = 7;
} // namespace import_sutun

// An invoice number cell: three characters of series (no blanks) and a
// number of one to thirteen digits ("ABC45" is ABC and 45). None for
// anything else.
struct ImportNumarasi {
    QString seri;
    qint64 numara = 0;
};
std::optional<ImportNumarasi> importNumarasi(const QString& metin);
// A quantity or price cell: a number, or text with "." or "," before the
// decimals (no thousands separators). None for anything else.
std::optional<Decimal> importSayisi(const report::SheetCell& hucre);
// A date cell, or text as "dd/MM/yyyy", "dd.MM.yyyy" or "yyyy-MM-dd". None
// for anything else and for days that do not exist.
std::optional<QDate> importTarihi(const report::SheetCell& hucre);

// What became of one row of the worksheet.
struct ImportSatiri {
    enum class Durum {
        Bos,        // the heading, a row without a number, or not reached
        Aktarildi,  // a line of the invoice `aciklama` names
        Atlandi,    // skipped: a repeated number, a name the user skipped
        Reddedildi, // refused: `aciklama` says why
        Iptal,      // the user stopped the import at or before this row
    };
    Durum durum = Durum::Bos;
    QString aciklama;
    qint64 fatura = 0; // FATURA.INDEXNO of the invoice it went into
};

struct ImportOzeti {
    int fatura = 0;      // invoices written
    int satir = 0;       // lines written
    int atlanan = 0;     // rows skipped
    int reddedilen = 0;  // rows refused
    bool durduruldu = false; // the user or a database error stopped the run
};

class FaturaImport {
public:
    FaturaImport(const QSqlDatabase& db, UserPort& port);
    ~FaturaImport();
    FaturaImport(const FaturaImport&) = delete;
    FaturaImport& operator=(const FaturaImport&) = delete;

    // Imports the rows of `sayfa` (row 0 the heading). `ilerleme` hears the
    // number of the row reached.
    ImportOzeti aktar(const report::Worksheet& sayfa, const std::function<void(int satir)>& ilerleme = {});
    // One entry per worksheet row, after aktar().
    const std::vector<ImportSatiri>& satirlar() const { return m_satirlar; }

    static QString soruBasligi();                         // "Çıkış Onayı", No the default answer
    static QString tekrarBasligi();                       // "Fatura Tekrarı"
    static QString tekrarMesaji(const QString& numara);   // "... Nolu Fatura Var. Fatura atlanıyor "
    static QString cariSorusu(const QString& ad);
    static QString stokSorusu(const QString& ad);
    static QString tamamMesaji();                         // "Aktarım Tamamlandı"
    // An invoice whose lines fit their columns but whose sums do not.
    static QString tutarSigmiyorMesaji();
    // The closing message: tamamMesaji() and the counts.
    static QString ozetMesaji(const ImportOzeti& ozet);

private:
    struct Fatura;
    struct Stok;
    struct Cari;
    bool faturaTopla(const report::Worksheet& sayfa, const std::vector<int>& satirlar, Fatura& f);
    void faturaYaz(const Fatura& f);
    const Cari* cariBul(const QString& ad);
    const Stok* stokBul(const QString& ad);
    // A row's account or stock named `ad`, found or not (`bulundu`): a name
    // not found is asked about once (`soru`: yes stops the import), then
    // this row and every later one naming it is skipped, said as `yok` and
    // the name.
    enum class Eksik { Yok, Atla, Dur };
    Eksik eksikMi(int satir, const QString& ad, bool bulundu, QSet<QString>& atlananlar, const QString& soru,
                  const QString& yok);
    void isaretle(int satir, ImportSatiri::Durum durum, const QString& aciklama, qint64 fatura = 0);

    QSqlDatabase m_db;
    UserPort& m_port;
    std::unique_ptr<Document> m_belge; // the sales invoice's numbering rules
    std::vector<ImportSatiri> m_satirlar;
    ImportOzeti m_ozet;
    struct Onbellek;
    std::unique_ptr<Onbellek> m_onbellek;
};

} // namespace darvo::invoices
