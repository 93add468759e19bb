#pragma once
// What the e-document objects read from the firm database: the integrator
// switches, the sender, the customer, stock texts and units, currency
// codes, withholding definitions; the integrator status turned into the
// program's Turkish comment and the invoice's status history.
//
// Each routine runs its own statements with bound values on the connection
// it is given; a missing row gives empty texts, 0 or the stated default,
// and a database error is thrown (DatabaseError).

#include "edocs/EFatura.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

namespace darvo::edocs {

// STOK by code: Barkodu and Aciklamasi (Stokkodu left as it was); empty when there is no such stock.
void StokBilgileriGetir(const QSqlDatabase& db, const QString& StokKodu, TStokBilgileri& Bilgi);
// The switches and fixed notes of the integrator's settings row (any FAALMI).
void EntegratorStokParametreleriGetir(const QSqlDatabase& db, const QString& EntegratorAdi,
                                      TEntegratorStokParametreleri& Parametreler);
// The name a stock line carries in an e-document, by the integrator's
// switches: the stock's name (StokAdi), its code in front (StokKodu), the
// line's own description after (StokHareketEkAciklama), the stock card's
// description after (StokKartiAciklama), its barcode in front (StokBarkod);
// blanks at the ends dropped. Empty when every switch is off.
QString StokSatirAdi(const QSqlDatabase& db, const TEntegratorStokParametreleri& Parametreler, const QString& StokKodu,
                     const QString& StokAdi, const QString& HareketAciklamasi);
// The customer: AdresTipi 1 the work address, any other value the home one.
void CariBilgileriGetir(const QSqlDatabase& db, const QString& CariKod, int AdresTipi, TCari& Cari);
// The receiver of an e-document, account `CariKod` at the address its card
// chose, into `Cari`: code, names, tax number without blanks, tax office,
// type ("ŞAHIS" with 11 digits, else "FİRMA"), the address without the
// building's name and number (the street only of the work address), no
// sender mailbox. The mailboxes are the caller's: the invoice and the
// dispatch note address different ones. The account's card and its balance
// come back.
struct DocumentReceiver {
    TCari card;
    Decimal balance;
};
DocumentReceiver readDocumentReceiver(const QSqlDatabase& db, const QString& CariKod, TCari& Cari);
// Why an e-invoice (not an e-archive invoice) cannot go to account
// `cariKod`: its card is set to paper or holds no e-invoice mailbox ("E-Fatura
// PK"), so the document would leave addressed to nobody
// (receiverMailboxMissing); empty when it can, or when there is no such card.
QString eInvoiceReceiverRefusal(const QSqlDatabase& db, const QString& cariKod);
// The notes every e-document ends with, by the integrator's switches: the
// document's description (FaturaAciklama) and the two fixed notes.
void addClosingNotes(TBelge& Belge, const TEntegratorStokParametreleri& Parametreler, const QString& Aciklama);
// The balance note ("Bakiyesi : ..."), when the switch FaturaSonBakiye asks for it.
void addBalanceNote(TBelge& Belge, const TEntegratorStokParametreleri& Parametreler, const Decimal& Bakiye);
// The ISO code of currency `ParaBirimi` (KUR_BASLIK.KURNO): its DOVIZKODU
// when set, else read from its name ("TL", "Dolar", "€" ...), else the name
// itself; empty when the currency does not exist.
QString ParaBirimiKodu(const QSqlDatabase& db, int ParaBirimi);
// The firm as sender with the active "Edm" row's service account.
void GondericiBilgileriGetir(const QSqlDatabase& db, TGonderici& Gonderici);
// The stock's unit (STOK_BIRIM of STOK.STOK_BIRIM_ID); both texts empty without one.
TOlcuBirimi OlcuBirimiGetir(const QSqlDatabase& db, const QString& StokKodu);

// The stock movements of a document line: STOK_HAREKET.ISLEMTURU of its kind.
enum class SatirHareketTuru { Irsaliye = 0, Fatura = 1 };

// A stock line as its document stored it.
struct StoredStockLine {
    SatirHareketTuru kind = SatirHareketTuru::Fatura;
    qint64 key = 0;     // the line's INDEXNO, its stock movement's LINEINDEX
    int position = 0;   // from 1, for the messages
    QString stockCode;
    QVariant unit;      // the line's BIRIM (STOK_BIRIMLER.BIRIMKODU)
    Decimal quantity;   // MIKTAR, in the line's unit
    Decimal price;      // the price of the line's unit the document carries
    Decimal amount;     // what quantity times price makes on the document, to the cent
};
// What an e-document says a stock line is: its quantity, the official unit
// it is counted in, and the unit price.
struct EDocumentLineUnit {
    TOlcuBirimi unit;
    Decimal quantity;
    Decimal price;
};
// The e-invoice and the e-dispatch note write a stock line as the line
// stored it, so quantity times price on the document is the line's amount:
//   - a line in its card's main unit: the card's official unit
//     (OlcuBirimiGetir), the line's quantity and price;
//   - a line in another of the card's units that has an official unit of its
//     own (STOK_BIRIMLER.STOK_BIRIM_ID): that unit, the line's quantity and
//     price (2 KOLİ at 100.00 go out as 2 CT at 100.00);
//   - a line in a unit without one, or with the card's own code while it is
//     not as large as the main unit: the card's official unit, the quantity
//     in the main unit as the ledger counted it (the line's stock movement,
//     else MIKTAR_CARP_CARPAN with STOK_BIRIM_CARPANI) and `amount` over it
//     as the price, only when that price, to the 5 decimals the document
//     carries, times the quantity is `amount` exactly.
// Nothing, with the refusal in `message` (naming the line of `document`,
// "fatura" or "irsaliye", and where the unit's code is set), for a unit none
// of the card's and for a price that does not divide exactly.
std::optional<EDocumentLineUnit> eDocumentLineUnit(const QSqlDatabase& db, const StoredStockLine& line,
                                                   const QString& document, QString& message);
// The withholding definition TEFKIFAT_TANIM `IndexNo`; empty texts and rate 0 without one.
TVergi TevkifatVergisiGetir(const QSqlDatabase& db, qint64 IndexNo);
// The newest status comment of invoice `IndexNo`; `Yorum` unchanged when
// there is no key or no ETTN, empty when the history has no row.
void SonDurumYorumu(const QSqlDatabase& db, const QString& ETTN, QString& Yorum, qint64 IndexNo);
// The program's comment on an integrator status.
QString DurumYorumuOlustur(const TFaturaDurumu& Durum);
// One history row of invoice `IndexNo` with the status and its comment;
// nothing when the status carries neither number nor ETTN. True when written.
bool DurumTarihcesineEkle(const QSqlDatabase& db, const TFaturaDurumu& Durum, qint64 IndexNo);
// KUR_BASLIK.KURNO of an ISO code: by DOVIZKODU, else by the names "TL",
// "DOLAR", "EURO" of TRY, USD and EUR; -1 when not found (an unknown code
// is not taken for the lira).
int KurNoBul(const QSqlDatabase& db, const QString& Kodu);

} // namespace darvo::edocs
