#pragma once
// What the banded print-outs of one document (a slip, an order, a
// collection slip) share: the firm's lines at the top, a numeric column
// read as a Decimal so its pattern applies, the line table's captions and
// cells from one list, a caption and its amount among the totals.

#include "report/Report.h"

#include <QList>
#include <QString>

namespace darvo::report {

// A numeric column as a Decimal, whatever type the driver hands it over in.
Expr ondalik(const QString& alan);

// The firm's name, address and phone, centred in the column header band
// that starts every page; returns the height they take.
double firmaSatirlari(Report& r, const FirmaBasligi& firma);
// The same at the top of band `b`, `w` wide (a title printed once).
double firmaSatirlari(Band& b, double w, const FirmaBasligi& firma);

struct BandKolonu {
    const char* baslik;
    const char* alan; // a column of the lines
    double genislik;
    const char* bicim; // a number's pattern; empty: text
};

// The lines' captions at `y` of the column header, with a rule under them,
// and their cells in the main detail band, left to right; numbers right.
void kolonlar(Report& r, double y, const QList<BandKolonu>& k);
// The same with each column's cell given (an amount the lines compute).
struct HesapliKolon {
    QString baslik;
    Expr deger;
    double genislik;
    QString bicim; // empty: text
};
void kolonlar(Report& r, double y, const QList<HesapliKolon>& k);

// A caption and its amount on the right half of a band.
void ozetSatiri(Band& b, double y, const QString& etiket, Expr deger);

} // namespace darvo::report
