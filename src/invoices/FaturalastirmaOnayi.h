#pragma once
// The confirmation asked before other documents (a stock slip, dispatch
// notes) are made into a new invoice ("Faturalaştırma"): the new invoice's
// series, number, date, payment date and note, shown with the account and
// the document it is made of. The window is invoices/forms'
// TF_FaturalastirmaOnay; the rules that make the invoice ask through the
// picker kind InvoiceConfirmation (invoices/InvoicePicks.h), so a test
// answers instead of a window.
//
// The header is then written by faturaBasligiEkle: the number given is
// kept when free; one another workstation saved meanwhile is replaced by
// the series' next, and the caller tells the user which number the invoice
// really got (yenidenNumaraMesaji) once the work is committed.
#include "stock/SatirEkleme.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

namespace darvo {
class UserPort;
}

namespace darvo::invoices {

struct FaturaOnayi {
    // Shown for information.
    QString cariKod;
    QString cariAd;
    QString irsaliyeNo;
    // The results.
    QString seri;            // at most 10 characters
    QString numara;          // digits, at most 13 (FATNOSAG)
    QDateTime tarih;         // "FaturaTarih :"
    QDate odemeTarihi;       // "Ödeme Tarihi :"
    QString aciklama;        // "Açıklama:", its first 39 characters
};

inline constexpr int kOnaySeriUzunlugu = 10;
inline constexpr int kOnayNumaraUzunlugu = 13;
inline constexpr int kOnayAciklamaUzunlugu = 39;

QString seriBosMesaji();    // "Fatura SeriNo Girilmemiş"
QString numaraBosMesaji();  // "Fatura No Girilmemiş"

// "Tamam (F2)": the refusal's text and the field the cursor goes to
// ("FATNOSOL", "FATNOSAG"), or nothing when the values may be taken.
struct OnayHatasi {
    QString mesaj;
    QString alan;
};
std::optional<OnayHatasi> onayDenetimi(const FaturaOnayi& onay);
// The values as the dialog gives them: trimmed and cut to their widths.
FaturaOnayi onayKirp(FaturaOnayi onay);

// The series a paper invoice of the current user takes (GonderimSerisi.h:
// his paper row, his FATURASERINO, "A").
QString kullaniciFaturaSerisi(const QSqlDatabase& db);
// The series' next number: among sales invoices, or among the purchase
// invoices of supplier `cari`.
qint64 sonrakiFaturaNo(const QSqlDatabase& db, int tip, const QString& seri, const QString& cari);

// "<taken> Nolu Fatura Oluşturulmuş Seri No <given> Olaral Değiştirilecek"
QString yenidenNumaraMesaji(qint64 alinmis, qint64 verilen);
// Told once the invoice is written, when the number asked for, `alinmis`,
// had been taken meanwhile and it got `verilen`.
void yenidenNumaraSoyle(UserPort& port, const std::optional<qint64>& alinmis, qint64 verilen);

// Inserts an invoice header of kind `tip` in series `seri` numbered
// `numara`, with the other columns `alanlar` (names are the program's own),
// inside the caller's open transaction, and gives its key. The series is
// locked first; a number already taken is replaced by the series' next
// (`numara` then holds it and `alinmis` the number asked for).
qint64 faturaBasligiEkle(const QSqlDatabase& db, int tip, const QString& cari, const QString& seri, qint64& numara,
                         const QList<QPair<QString, QVariant>>& alanlar, std::optional<qint64>* alinmis = nullptr);

// The header columns a confirmed new invoice takes from `onay`: its day,
// its time `saat`, its payment date and its note (none when empty).
QList<QPair<QString, QVariant>> onayBasligi(const FaturaOnayi& onay, const QTime& saat);

// The rules a new invoice of kind `tip` (1 purchase, 2 sales) made of other
// documents meets as one typed would: the user's add right, and its
// back-date lock for `tarih`, told as an error. False when refused.
bool faturaEklenebilir(int tip, UserPort& port);
bool faturaTarihiAcik(const QSqlDatabase& db, int tip, const QDate& tarih, UserPort& port);

// The invoice is complete as written (it may have no lines): it is no
// longer a new slip that the clean-up of unfinished slips removes.
void faturaTamamlandi(const QSqlDatabase& db, qint64 fatura);

// What other documents write into an invoice they become goes through the
// calls below, inside the caller's open transaction: the invoice's tables
// are written by this area alone. Column names are the program's own.

// Adds a line to invoice `fatura` with the columns `alanlar` (a line
// carried from a note names it in IRS_NO, one from an order in SIP_NO) and
// gives its key.
qint64 faturaSatiriEkle(const QSqlDatabase& db, qint64 fatura, const stock::SatirAlanlari& alanlar);
// Merges note line `irsaliyeSatiri` into the invoice line `satir` carried
// from a note: its quantity grows by `miktar` and it names the new note
// line. The database lets a carried line change only in a merge it is told
// of.
void tasinanSatiraEkle(const QSqlDatabase& db, qint64 satir, const QVariant& miktar, qint64 irsaliyeSatiri);
// Sets the header columns `alanlar` of invoice `fatura`.
void faturaBasliginiYaz(const QSqlDatabase& db, qint64 fatura, const QList<QPair<QString, QVariant>>& alanlar);
// Writes the invoice's total in words (YAZIILE) again after its lines
// changed.
void faturaYazisiniYenile(const QSqlDatabase& db, qint64 fatura);

} // namespace darvo::invoices
