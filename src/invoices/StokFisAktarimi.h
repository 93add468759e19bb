#pragma once
// Entry and exit slips carried into an invoice ("Stok Fişi Faturalaştırma"):
// the slips an invoice may take, and the transfer.
//
// A transfer is one transaction: every chosen slip goes in, or none. Each
// slip is first marked as invoiced by a statement that must find it still
// uninvoiced, so two workstations cannot carry one slip twice; the database
// then takes the slip's own movements away (the invoice's lines post them
// now). The slip's lines become invoice lines naming it (STOK_FISNO), never
// merged; the first three slips are named in the invoice's description.
#include "db/Dataset.h"
#include "db/Decimal.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace darvo {
class UserPort;
}

namespace darvo::invoices {

struct StokFisiSuzgeci {
    int faturaTipi = 2;              // 1 purchase: entry slips; 2 sales: exit slips
    QString cariKod;                 // empty: every account
    std::optional<QDate> baslangic;  // "Tarih Sınırı Uygula": both days included
    std::optional<QDate> bitis;
};

// What every list of documents to carry shares, for the document table's
// alias `t`: `ds` started anew, read-only, on documents of kind `tip` (1 or
// 2, bound as :TIP), of the account `cariKod` (empty: every account) and
// of the days from `baslangic` to `bitis`, both included. The condition to
// add after the list's own WHERE, which compares `t`.TIP with :TIP.
QString tasinacaklarKosulu(Dataset& ds, const QString& t, int tip, const QString& cariKod,
                           const std::optional<QDate>& baslangic, const std::optional<QDate>& bitis);

// Opens `liste` (read-only) on the uninvoiced slips of the filter, oldest
// first: INDEXNO, FISNO, TARIH, CARIKOD, CARIAD, OZELKOD, ACIKLAMA,
// GENELTOPLAM.
void aktarilabilirStokFisleri(Dataset& liste, const StokFisiSuzgeci& suzgec);

// Carries `fisler` (slip keys, in the order chosen) into invoice `fatura`.
// Needs the stock slips' change right, then asks; refuses slips of another account than the invoice's, a slip
// without lines ("Siparişten Gelen Fiş Aktarılamaz") and a slip another
// workstation invoiced meanwhile, each before anything stays written. The
// number of slips carried (0 when refused or nothing was chosen).
int stokFisleriniAktar(const QSqlDatabase& db, qint64 fatura, const QList<qint64>& fisler, UserPort& port);

// F7 of an entry or exit slip: a new invoice made of slip `fis` alone (a
// purchase invoice of an entry slip, a sales invoice of an exit slip), in
// one transaction with the transfer above, so the slip's goods and debt
// move once, through the invoice. Refuses an invoiced slip ("Bu Fiş Daha
// Önce Faturalaştırılmış"), one without an account or without lines; needs
// the slips' change right and the invoice's add right. Then the confirmation
// (InvoiceConfirmation, invoices/FaturalastirmaOnayi.h) asks, preset with the slip's
// account, date and payment date and, for a sale, the user's series
// (USERS.FATURASERINO, "A" without one), for a purchase the slip's series,
// with the series' next number; cancelled, nothing is written. The invoice
// takes the confirmed series, number, dates and note and the slip's return
// flag, centre and staff member (and cash box when it is closed); a number
// another workstation saved meanwhile is replaced by the next and said.
// The new invoice's key, or nothing when refused or not confirmed.
std::optional<qint64> stokFisindenFatura(const QSqlDatabase& db, qint64 fis, UserPort& port);

QString faturalasmisFisMesaji();  // "Bu Fiş Daha Önce Faturalaştırılmış"
QString satirsizFaturaMesaji();   // a slip without lines
QString carisizFisMesaji();       // "Cari girilmemiş işleme devam edilemez!"

// The question a transfer between documents asks before it starts, naming
// the work `islem`: "<islem> İşlemi Yapılacak\r Devam Etmek İstediğinizden
// Emin misiniz?".
QString islemSorusu(const QString& islem);
QString aktarimSorusu();        // islemSorusu("Faturalaştırma")
QString farkliCariMesaji();     // "Farklı Carilere Ait İrsaliyeleri Aynı Anda Faturalaştıramazsınız"
QString satirsizFisMesaji();    // "Siparişten Gelen Fiş Aktarılamaz"
QString aktarilmisFisMesaji(const QString& fisNo);

} // namespace darvo::invoices
