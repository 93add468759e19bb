#pragma once
// The print-outs of the dispatch notes and orders from their windows
// (dispatch/IrsaliyeDokum.h and dispatch/SiparisDokum.h build them): the
// order's each previewed through the output chooser, or, for the design
// file print, after the print setup of kind 3; the sales dispatch note's
// after the print setup of kind 2. Both setups take the user's print font,
// as the invoice's does (invoices/forms/FaturaYazdir.h).

#include "dispatch/forms/SiparisKancalari.h"

#include <QSqlDatabase>

class QWidget;

namespace darvo {
class UserPort;
}

namespace darvo::dispatch {

// F9 of the sales order: TF_Siparis_Dokum.
void siparisDokumuGoster(const QSqlDatabase& db, qint64 siparis, QWidget* parent);
// TF_Stok_Teklif_Dokum's reports; the quote letter first asks its text
// (TF_Aciklama) and "Başlık Yazılsınmı?", and prints nothing when the text
// is cancelled.
void teklifDokumuGoster(TeklifDokumu rapor, const QSqlDatabase& db, qint64 siparis, QWidget* parent);
// "Sipariş Dök" and F9 of the purchase order: the print setup titled
// "Sipariş No " + series + "-" + number, then the design file chosen.
void siparisSablonYazdir(const QSqlDatabase& db, qint64 siparis, UserPort& port, QWidget* parent);

// F9 of a saved sales dispatch note: the print setup titled "İrsaliye No "
// + series + "-" + number, its designer previewing this note's datasets,
// then the chosen design file. True when the note went out (see
// report::belgeYazdir).
bool irsaliyeYazdir(const QSqlDatabase& db, qint64 indexNo, UserPort& port, QWidget* parent);

} // namespace darvo::dispatch
