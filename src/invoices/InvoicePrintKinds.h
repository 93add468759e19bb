#pragma once
// The print kinds of the invoices area (report/PrintKinds.h): the invoice's
// text layout and template, the retail receipt and the VAT list.

#include "report/MvrDuzeni.h"

#include <QList>
#include <QPair>
#include <QString>

#include <tuple>

namespace darvo {

// The kinds the area's documents print through (BelgeTuru::dokumTurleri).
inline const QString kFaturaDokumu = QStringLiteral("Fatura"); // 1

// The default text layout of a document of stock lines for an account (the
// invoice's, the dispatch note's): up to three captioned values on the right
// of the header, the account's title, address, tax office, tax number and
// code; a line's stock code and name, quantity, unit, price, VAT and
// amount; the amount in words, then the footer's own items and, on the
// right, the captioned totals.
struct BelgeDuzeniTanimi {
    int baslikSatir = 14;
    int detaySatir = 20;
    int altSatir = 10;
    QString belge;                          // the header's table word: "Fatura"
    QString satirlar;                       // the lines' table word: "Fatura_Hareket"
    QString tutar;                          // the line's amount column: "TUTAR"
    QList<QPair<QString, QString>> sag;     // (caption, column) on header rows 1..3
    QList<QPair<QString, QString>> toplamlar; // (caption, column) on footer rows 1..
    // Further footer items of the document's table: (column, row, width) at column 0.
    QList<std::tuple<QString, int, int>> alt;
};
report::MvrDuzeni varsayilanBelgeDuzeni(const BelgeDuzeniTanimi& t);

// Registers them; registerInvoicesDocumentKinds calls it.
void registerInvoicesPrintKinds();

} // namespace darvo
