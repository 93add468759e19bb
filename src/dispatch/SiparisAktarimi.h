#pragma once
// Orders carried into the documents that deliver them: a whole order made
// into a new invoice (F7 of the order windows), and chosen open order lines
// carried into an invoice or a dispatch note ("Sipariş Aktarım": Ctrl+F8
// of the invoices, F8 of the notes) or into a stock slip ("Stok Fişine
// Aktar": Ctrl+F8 of the slips).
//
// Every transfer is one transaction: all of it, or nothing. Each order line
// is read with its row locked before its open quantity is taken, so two
// workstations never deliver one line twice (the second finds it delivered
// and carries nothing of it). A line is open while MIKTAR > ONAY exactly,
// and carries MIKTAR − ONAY, never the whole ordered quantity; every line
// written names its order line (SIP_NO), through which the database keeps
// the order's deliveries (ONAY, DURUM; docs/ORDERS.md).
//
// The receiving document's rules hold as when its lines are typed: its
// rights, the new invoice's back-date lock, the lot and serial numbers of
// tracked stock (asked before anything is written), a stock that may not
// go below zero and, where goods go to the account, its credit limit (both
// read after the lines were written, inside the transaction).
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

namespace darvo::dispatch {

// ---- the open order lines the pickers list ----

struct AcikSiparisSuzgec {
    int tip = 2;                     // SIPARIS_FIS.TIP: 1 purchase, 2 sales orders
    QString cariKod;                 // empty: every account
    std::optional<int> kabul;        // "Sipariş Onay Durum": 0 unapproved, 1 approved; none: all
    std::optional<QDate> baslangic;  // "Tarih Sınırı Uygula": both days included
    std::optional<QDate> bitis;
};

// Opens `liste` (read-only) on the open lines of the filter, by order date,
// order and line: INDEXNO (the line's key), LINEINDEX, SIPARISNO, TARIH,
// STOKKODU, STOKAD, ACIKLAMA, KALAN (MIKTAR − ONAY, exact), MIKTAR, ONAY,
// BIRIM, BIRIMADI, FIYAT, ISK1, ISK2, NETFIYAT, DEPONO, DEPOADI,
// PARABIRIMI, PBIRIMI (the currency's name), PARAKUR, GENELTOPLAM (the
// open remainder's amount in lira with its discounts, expense and VAT, as
// the order line computes its own: SIPARIS_SATIR_TUTARLARI).
void acikSiparisSatirlari(Dataset& liste, const AcikSiparisSuzgec& suzgec);

// ---- a whole order into a new invoice ----

// F7 of a sales or purchase order: a new invoice of the order's kind with
// its open lines. A sales order must be approved ("Lütfen Siparişi
// Onaylayınız!..") and not delivered (DURUM 2); an order with nothing open
// gets "Fiş öncede aktarılmış işleme devam edilemez!..". The invoice's add
// right is needed; the confirmation (invoices::InvoiceConfirmation) asks,
// preset on a sale with the user's series ("A" without one), its next
// number and the note "Sip No :" + SIPARISNO (39 characters at most); on a
// purchase the supplier's series and number are typed. Cancelled, nothing is
// written. The invoice date meets the back-date lock. Sales lines carry
// their ONAY as information. A sale ends with "Siparişi Aktarım
// Tamamlandı.". The new invoice's key, or nothing when refused.
std::optional<qint64> siparisiFaturalastir(const QSqlDatabase& db, qint64 siparis, UserPort& port);

// ---- chosen order lines into a document being entered ----

enum class AktarimHedefi { Fatura, Irsaliye, StokFisi };

// Carries order lines `satirlar` (SIPARIS_FIS_HAREKET keys, in the order
// chosen) into document `belge` of kind `hedef` (its INDEXNO), each with its
// open quantity, after the question (aktarimSorusu / stokFisiSorusu). Only
// lines of orders of the document's account and direction go in (sales
// orders into a sale or an exit slip, purchase orders into a purchase or an
// entry slip). The document's change right is needed; an invoiced note or
// slip takes none. On an invoice or a note, each order's number (SIPARISNO
// up to its first ".") is added to the header's note when it differs from
// the line before's. The number of lines carried (0 when refused, nothing
// was chosen or nothing was open any more).
int siparisSatirlariniAktar(const QSqlDatabase& db, AktarimHedefi hedef, qint64 belge, const QList<qint64>& satirlar,
                            UserPort& port);

QString onaylanmamisMesaji();   // "Lütfen Siparişi Onaylayınız!.."
QString aktarilmisMesaji();     // "Fiş öncede aktarılmış işleme devam edilemez!.."
QString tamamlandiMesaji();     // "Siparişi Aktarım Tamamlandı."
QString aktarimSorusu();        // invoices::islemSorusu("Aktarım")
QString stokFisiSorusu();       // invoices::islemSorusu("Stok Fişine Aktarım")
QString siparisNotu(const QString& siparisNo);  // "Sip No :" + number, cut to the note's 39 characters
// The order number a document's note names: SIPARISNO up to its first ".".
QString notIcinSiparisNo(const QString& siparisNo);

} // namespace darvo::dispatch
