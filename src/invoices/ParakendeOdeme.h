#pragma once
// The payment of a retail sale ("Nakit Öde", "Visa Öde") without its window.
//
// A paid sale gets a collection slip of its customer in series "PT"
// (CARI_BORDRO, BORDROTIPI 1) with one line for the sale's grand total:
// cash (ISLEMKODU 0) into the dialog's cash box, or card (5) with the bank
// account that receives it. The database posts the rest as for any
// collection slip (docs/ACCOUNT_SLIPS.md).
//
//   OdemeOnerisi o = odemeOnerisi(db, fisIndexNo, OdemeTuru::Nakit, ayarlar);
//   ... the dialog shows o, the cashier types what was received ...
//   const auto banka = kartBankasi(db, ayarlar, picker); // card: before anything is written
//   const auto bordro = tahsilatYaz(db, fisIndexNo, odeme, banka, port);
//
// Order of things: a card payment's bank account is known before anything
// is written; the header and its line are one transaction, so a refused
// line leaves no header behind; the receipt is printed by the caller after
// the payment is written, so a receipt that cannot be printed never costs
// the payment.

#include "db/Decimal.h"
#include "invoices/ParakendeSatis.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

namespace darvo {
class UserPort;
}

namespace darvo::invoices {

enum class OdemeTuru { Nakit, Visa };

// What the payment dialog ("Parakende Satış  Tahsilat") starts with.
struct OdemeOnerisi {
    OdemeTuru tur = OdemeTuru::Nakit;
    QString cariKod;
    QString cariAdi;          // "Cari Hesap :"
    Decimal toplam;           // "Toplam Tutar :", the slip's GENELTOPLAM
    Decimal alinan;           // "Alınan  Tutar :", the total to begin with
    QString kullanici;        // "Kullanıcı :"
    int sMerkezi = 0;         // "Sorumluluk Merkezi :"
    QString merkezAdi;
    QString kasaKodu;         // "Ödme Kasa :": NAKIT_KASA or VIZA_KASA
    bool kasaDegistirilemez = false;
    QString aciklama;         // "Tahsilat Açıklama :"
    bool alinanDegistirilir = true; // a card pays the total, no more
};

// Reads the saved slip `fisIndexNo` and the settings into the dialog's
// starting values. The description is the slip's own, or "Nakit Tahsilat"
// / "Visa Tahsilat" when it has none.
OdemeOnerisi odemeOnerisi(const QSqlDatabase& db, qint64 fisIndexNo, OdemeTuru tur, const ParakendeAyarlari& ayarlar);

// What the cashier confirmed.
struct Odeme {
    OdemeTuru tur = OdemeTuru::Nakit;
    QString kasaKodu;
    QString aciklama;
    Decimal alinan;
};

// The dialog's rules: change is received minus total; "Tamamla" refuses a
// received amount below the total and a received amount of 0.
Decimal paraUstu(const Decimal& alinan, const Decimal& toplam);
// Empty when "Tamamla" may go on, else the message it shows.
QString odemeKontrolu(const Decimal& alinan, const Decimal& toplam);
// A cash payment names the cash box its money goes into, or it would be in
// no cash book: empty when it may go on, else the message.
QString kasaKontrolu(const Odeme& odeme);
QString kasaYokMesaji(); // "Kasa Seçimi Yapılmamış !"
QString kucukAlinanMesaji(); // "Alınan Para Toplam Tutardan Küçük olamaz"
QString sifirAlinanMesaji(); // "Alınan Para 0 (sıfır) olamaz"
// The amounts of the quick buttons "5 TL" .. "200 TL".
const QList<int>& hizliTutarlar();

// The bank account that receives a card payment and the line's description.
struct KartBankasi {
    QString bankaKodu;
    QString aciklama;
};
// The card bank picker's answer: code and description, or nothing.
using KartBankasiSec = std::function<std::optional<KartBankasi>()>;
// VISA_BANKA of the settings with its name, branch and account number
// joined by " / "; without one the picker chooses (its code + " / " + its
// name). Nothing when none was chosen: the payment stops before it writes.
std::optional<KartBankasi> kartBankasi(const QSqlDatabase& db, const ParakendeAyarlari& ayarlar,
                                       const KartBankasiSec& sec);

// Writes the collection slip of the saved sale `fisIndexNo`: header and
// line in one transaction, for the slip's GENELTOPLAM as the database has
// it. A card payment needs `banka`. Returns the collection slip's key;
// nothing when there is nothing to collect (a total of 0) or the user may
// not add collection slips (`port` told them, nothing written). Another
// workstation taking the number meanwhile moves the slip to the next one.
// Errors of the database (an unknown account, a bank account the posting
// refuses) are thrown after everything was rolled back.
std::optional<qint64> tahsilatYaz(const QSqlDatabase& db, qint64 fisIndexNo, const Odeme& odeme,
                                  const std::optional<KartBankasi>& banka, UserPort& port);

// The day chart: the user's cash and card collections of a day in series
// "PT", whole liras.
struct GunRaporu {
    Decimal nakit;
    Decimal visa;
    Decimal toplam() const { return nakit + visa; }
    // "Toplam Satış : 125 TL"
    QString baslik() const;
};
GunRaporu gunRaporu(const QSqlDatabase& db, const QString& kullanici, const QDate& gun);

// The receipt's print setup title: "Parakende Satış Fiş No PS-12".
QString fisBasligi(const QSqlDatabase& db, qint64 fisIndexNo);
// The design kind the receipt prints as.
inline constexpr int FisBelgeTuru = 21;

} // namespace darvo::invoices
