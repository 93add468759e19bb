#pragma once
// The card settlement slips, without widgets: the card receipt slip
// (TF_Banka_Visa_Tahsil, BANKA_VISA_ISLEMLERI.BORDROTIPI 1) settles customer
// card receipts waiting at a POS account, the company-card payment slip
// (TF_Banka_Firma_Visa_Odeme, BORDROTIPI 2) the charges of a company card.
// One Document (document/Document.h) per kind over the shared header and
// line tables, filtered to the kind, keyed and numbered by DOSYANO, which
// the database gives from the generator VISA_BASLIK over both kinds.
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

namespace darvo::treasury {

enum class VisaFisTuru { Tahsil = 1, FirmaOdeme = 2 };

// How each kind is stored and guarded: the menu's right "a073" whichever
// way the slip is reached (menu, the bank card's buttons, a drill-down);
// no back-date lock.
DocumentSpec visaFisiTanimi(VisaFisTuru tur);

// The items each kind settles: BANKA_VISA or BANKA_FIRMA_VISA.
QString visaKayitTablosu(VisaFisTuru tur);

} // namespace darvo::treasury
