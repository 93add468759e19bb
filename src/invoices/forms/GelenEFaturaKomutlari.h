#pragma once
// The purchase invoice's hidden commands for incoming e-invoices: "E-Fatura
// Çek" (the download, through the e-documents area) and "E-Fatura Listele"
// (the description of the newest downloaded invoice, written into a memo
// that stays hidden on the line page). Neither has a key or a button; they
// are actions of the form, found by their object names (EFaturaCek,
// EFaturaListele) and the memo by its own (GelenEFaturaNotu).

class QWidget;

namespace darvo {

void gelenEFaturaKomutlariniKur(QWidget* form, QWidget* satirSayfasi);

} // namespace darvo
