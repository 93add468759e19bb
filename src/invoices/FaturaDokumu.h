#pragma once
// Printing a saved invoice with the design file the print setup chose:
// a template (".FR3") previewed over the invoice's print views, or a text
// layout (".Mvr") rendered by MsDosDok for each copy, raw to a text port or
// in a fixed-pitch font on a system printer (report/MvrBelgeDokumu.h).

#include "report/MvrBelgeDokumu.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace darvo {
class UserPort;
}

namespace darvo::invoices {

// The shared print of a document's design file (report/MvrBelgeDokumu.h).
using FaturaDokumIstegi = report::BelgeDokumIstegi;
using FaturaDokumCikisi = report::BelgeDokumCikisi;
using FaturaDokumSonucu = report::BelgeDokumSonucu;

// `bugun` gives the day's rates to a template. A missing file, a font
// below 6 for a system printer, a layout that cannot be read or that names
// a column the invoice does not have, and a printer that refuses the text
// are told through `port`; nothing is printed then.
FaturaDokumSonucu faturaDokumu(const QSqlDatabase& db, qint64 indexNo, const FaturaDokumIstegi& istek, UserPort& port,
                               const FaturaDokumCikisi& cikis, const QDate& bugun = QDate::currentDate());

// What the shared print needs of invoice `indexNo`: its messages, its
// template's datasets and its text renderer (MsDosDok).
report::BelgeDokumTuru faturaDokumTuru(const QSqlDatabase& db, qint64 indexNo, const QDate& bugun = QDate::currentDate());

// The template's datasets: frxSirket (the firm's card, FIRMA), frxFaturaBaslik
// (VW_FATURA_BASLIK), frxFaturaDetay (VW_FATURA_HAREKET), frxFaturaKDV (per
// VAT rate KDV, MATRAH and KDVTUTARI, after the invoice's discounts),
// frxDolar and frxEuro (the rates of currencies 1 and 2 on `bugun`).
report::Bindings faturaSablonVerileri(const QSqlDatabase& db, qint64 indexNo, const QDate& bugun);

// "Fatura No " + series + "-" + number: the print setup's title.
QString faturaDokumBasligi(const QSqlDatabase& db, qint64 indexNo);

QString faturaDosyasiYokMesaji();

} // namespace darvo::invoices
