#pragma once
// The card settlement slips, without widgets: the card receipt slip
// (TF_Banka_Visa_Tahsil, BANKA_VISA_ISLEMLERI.BORDROTIPI 1) settles customer
// card receipts waiting at a POS account, the company-card payment slip
// (TF_Banka_Firma_Visa_Odeme, BORDROTIPI 2) the charges of a company card.
// One Document (document/Document.h) per kind over the shared header and
// line tables, filtered to the kind, keyed and numbered by DOSYANO, which
// the database gives when the slip is saved, one numbering over both kinds.
//
//   Document fis(db, visaFisiTanimi(VisaFisTuru::Tahsil));
//   fis.open();
//   fis.activate(true);
//   fis.proposeNumber();                    // shows the number it will get
//   fis.header().setValue("BANKAKOD", "V1");
//   fis.enterLines();                       // saves the header, starts a line
//   fis.lines().setValue("PORTFOYNO", "11");
//   fis.lines().post();
//
// A line names a pending item of the slip's account by PORTFOYNO; the
// database settles the item, copies its amount and due date onto the line
// and posts the bank and commission movements (schema/0210_card_settlement.sql,
// docs/TREASURY.md "Card settlement slips").

#include "document/Document.h"
#include "document/FisListesi.h"
#include "treasury/BekleyenVisalar.h"

#include <functional>

namespace darvo::treasury {

enum class VisaFisTuru { Tahsil = 1, FirmaOdeme = 2 };

// How each kind is stored and guarded: the menu's right "a073" whichever
// way the slip is reached (menu, the bank card's buttons, a drill-down);
// no back-date lock.
DocumentSpec visaFisiTanimi(VisaFisTuru tur);

// The items each kind settles: BANKA_VISA or BANKA_FIRMA_VISA.
QString visaKayitTablosu(VisaFisTuru tur);

// The pending items the slip's kind settles.
VisaTuru visaTuruOf(VisaFisTuru tur);
// The window's caption, its title line and the name of its lines' kind
// ("Visa Tahsilat", "Firma Visa Ödeme"; empty for another kind).
QString visaFisBasligi(VisaFisTuru tur);
QString visaFisUstYazisi(VisaFisTuru tur);
QString visaIslemTipiAdi(int islemTipi);

// The commission a line costs: amount × rate / 100, rounded to kuruş half
// away from zero as the database keeps it (KOMISYONTUTARI).
Decimal komisyonTutari(const Decimal& tutar, const Decimal& oran);
// A line's rate as "K. Oran" shows it: "% 2", with the decimals a rate
// has ("% 1.75"), never rounded to a whole rate the commission beside it
// was not computed with.
QString komisyonOraniMetni(const Decimal& oran);

// The items marked in the pending list become lines of the slip, one per
// item in the order given: the line being entered takes the first, each
// with the slip's kind, the item's number, amount, due date and note, and
// the commission rate onerilenKomisyon() proposes on the slip's date. Each
// line is stored as it is filled. An item the database refuses (settled
// by another workstation since it was listed) is told through `uyar` with
// the database's reason; its line is dropped, the fill stops there and the
// lines stored before it stay. Returns the lines stored.
int visaSatirlariniYaz(Document& fis, VisaFisTuru tur, const QList<BekleyenVisa>& secilen,
                       const std::function<void(const QString&)>& uyar);

// The slips of one kind the finder lists, newest number first: an account,
// a period (its last day whole) and a range of slip numbers compared as
// numbers (5 to 7 does not take 50; a bound that is no number lists
// nothing). Columns DOSYANO, TARIH, BANKAKOD, BANKAADI, ACIKLAMA, OZELKOD,
// TOPLAMTUTAR. Every value is bound.
void visaFisleriniListele(Dataset& ds, VisaFisTuru tur, const FisListeFiltresi& f);

} // namespace darvo::treasury
