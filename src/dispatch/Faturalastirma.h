#pragma once
// Dispatch notes made into invoices: the uninvoiced notes a list offers,
// the summary of a selection, and the run that makes one new invoice of
// several notes of one account ("İrsaliye Faturalaştırma", rights "a043").
//
// The run is one transaction: the invoice header, for each note in the
// order chosen the mark that must find the note still uninvoiced (so two
// workstations never invoice one note twice), its lines as invoice lines
// naming their note line (IRS_NO: the goods moved with the note and do not
// move again), the amount in words; all of it, or nothing. The invoice
// passes the rules of an invoice of its kind: the add right, the back-date
// lock and, on a sale, the customer's credit limit. Lines are never
// merged: one product on two notes is two invoice lines.
#include "db/Dataset.h"
#include "db/Decimal.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <set>

namespace darvo {
class UserPort;
}

namespace darvo::dispatch {

struct FaturalanacakSuzgec {
    int tip = 2;                     // 1 purchase notes, 2 sales notes
    QString cariKod;                 // empty: every account
    QVariant merkez;                 // S_MERKEZI; null: every centre
    std::optional<QDate> baslangic;  // "Tarih Sınırı Uygula": both days included
    std::optional<QDate> bitis;
};

// Opens `liste` (read-only) on the uninvoiced notes of the filter, oldest
// first: INDEXNO, IRSNO, CARIKOD, CARIAD, TARIH, ODEMETARIHI, OZELKOD,
// GENELTOPLAM, TIP, S_MERKEZI.
void faturalanacakIrsaliyeler(Dataset& liste, const FaturalanacakSuzgec& suzgec);
// Opens `satirlar` (read-only) on the lines of note `irsaliye`.
void irsaliyeSatirlari(Dataset& satirlar, qint64 irsaliye);

// One selected note as the summary sees it.
struct SeciliIrsaliye {
    Decimal toplam;                     // GENELTOPLAM
    std::optional<QDate> odemeTarihi;   // ODEMETARIHI; none: left out of the average
};
struct SecimOzeti {
    int adet = 0;
    Decimal toplam;
    // The notes' payment dates weighted by their totals, on the day it
    // falls; none when the total is not above 0 or no note has a date.
    std::optional<QDate> ortalamaVade;
};
SecimOzeti secimOzeti(const QList<SeciliIrsaliye>& secilenler);
QString toplamMetni(const SecimOzeti& ozet);   // "Seçilen Toplam Tutar : 1.234,50" ("... : 0")
QString sayiMetni(const SecimOzeti& ozet);     // "Seçilen Kayıt Sayısı : 2"
QString vadeMetni(const SecimOzeti& ozet);     // "Ortalama Vade : 05/03/2026", blank without one

// The header's collecting fields, joined as each note adds "  " and its
// text, cut to their columns' widths.
struct IrsaliyeNoListesi {
    QString irsNolari;     // IRSNOLARI    "  A1  A2"
    QString irsTarihleri;  // IRSTARIHLERI "  05/03/2026  06/03/2026"
    QString irsNoTarih;    // IRSNO_TARIH  "  A1 - 05/03/2026  A2 - 06/03/2026"
    void ekle(const QString& irsNo, const QDate& tarih);
};

// Makes one invoice of `irsaliyeler` (note keys, in the order chosen),
// asking the invoice confirmation (invoices::InvoiceConfirmation) with the
// first note's account and number and `ortalamaVade` (today without one)
// as payment date; a sale is proposed in the user's series with its next
// number. Refused, with nothing written: without the right "a043" or a
// selection, notes of more than one account, kind, return flag or VAT
// setting, a note invoiced meanwhile, the invoice's add right, its
// back-date lock, a customer over the credit limit; stopped when the user
// answers no to gonderilmemisEIrsaliyeSorusu. The new invoice's key.
std::optional<qint64> irsaliyeleriFaturalastir(const QSqlDatabase& db, const QList<qint64>& irsaliyeler,
                                               const std::optional<QDate>& ortalamaVade, UserPort& port);

// The answer to "Fatura İçinde Aynı Üründen var. Birleştirmek ister
// misiniz?": Tumu merges this line and every later one without asking.
enum class Birlestirme { Evet, Hayir, Tumu };
using BirlestirmeSorusu = std::function<Birlestirme(const QString& stokKodu)>;
QString birlestirmeSorusu();  // the question's text

// "İrsaliye Faturalaştırma" of an invoice (F8 of the sales and purchase
// invoice, TF_Irsaliye_Secim): carries `irsaliyeler` (in the order chosen)
// into invoice `fatura`, in one transaction, all or none. Asks first
// (invoices::aktarimSorusu), then needs the notes' change right, notes of
// the invoice's account ("Farklı Carilere ...") and of its kind, return
// flag and VAT setting, none invoiced meanwhile. A note line whose stock,
// unit, price, warehouse, discounts and currency match exactly one line of
// the invoice that was itself carried from a note may be merged into it
// (`sor`, asked before anything is written); a hand-typed line is never
// merged into, and a line matching two is never merged. The invoice names the notes
// (IRSNOLARI, IRSTARIHLERI, IRSNO_TARIH extended, IRSNO, IRSALIYENO and
// IRSALIYE_TARIH the last note's) and takes `odemeTarihi` when given. A
// sale's customer over the credit limit refuses it all. The number of
// notes carried (0 when refused or nothing was chosen).
int irsaliyeleriFaturayaAktar(const QSqlDatabase& db, qint64 fatura, const QList<qint64>& irsaliyeler,
                              const std::optional<QDate>& odemeTarihi, const BirlestirmeSorusu& sor,
                              UserPort& port);

// Asked before sales notes of an electronic sending method that were not
// sent yet (numbers `irsNolari`) are invoiced, by both runs above: yes goes on.
QString gonderilmemisEIrsaliyeSorusu(const QStringList& irsNolari);

QString faturalastirmaHakKodu();            // "a043"
QString farkliKosulMesaji();                // notes that differ in kind, return or VAT setting
QString faturalasmisIrsaliyeMesaji(const QString& irsNo);

} // namespace darvo::dispatch
