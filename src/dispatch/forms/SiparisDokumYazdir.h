#pragma once
// The order's print-outs from its windows (dispatch/SiparisDokum.h builds
// them): each previewed through the output chooser, or, for the design
// file print, after the print setup of kind 3.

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

} // namespace darvo::dispatch
