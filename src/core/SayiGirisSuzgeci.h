#pragma once
// Quick typing of amounts and rates in grid cells, without the grid's own
// editor: each key the user types in an amount cell becomes the cell's new
// text.
//
//  - The first digit after Tab or Enter replaces the old value.
//  - "." or "," starts the decimals; the separator itself is written with
//    the next digit, and up to five zeros right after it wait for a digit
//    that gives them a value (1 2 . 0 5 gives 12.05).
//  - Zeros typed after decimals wait the same way (12.5 then 0 3 gives 12.503).
//  - Backspace removes the last character; right after Tab or Enter it
//    empties the cell. Space empties the cell.
//  - "-" turns the sign: typed first it makes the coming amount negative, on
//    a typed amount it negates it. A refund or a correction line needs
//    negative amounts, and the cell has no other way to get one.
//
// The text it works on is the field's value written plainly ("12.5", never
// "12.50" or "1,234.5"): fieldText() makes it from the field's value. Every
// grid keeps its own filter, so an entry half typed in one grid never
// changes what the keys do in another. Leaving a cell starts a clean entry
// (newEntry()).

#include "db/Decimal.h"

#include <QChar>
#include <QString>
#include <QVariant>

namespace darvo {

class SayiGirisSuzgeci {
public:
    // The new text of the cell for the typed character K. Tab is '\t',
    // Enter '\r', Backspace '\b'.
    QString suz(const QString& T, QChar K);
    QString operator()(const QString& T, QChar K) { return suz(T, K); }

    // Forgets a half-typed entry; the next digit replaces the cell's value.
    void newEntry();

    // The text suz() expects for a field's value: no grouping, no trailing
    // decimal zeros (plainNumber, db/Formats.h); empty for NULL.
    static QString fieldText(const QVariant& value);

    // The state, for looking at in tests.
    bool yeniGirisBekliyor() const { return YeniGirisBekliyor; }
    bool ondalikMod() const { return OndalikMod; }

private:
    bool YeniGirisBekliyor = false; // the previous key was Tab or Enter
    bool OndalikMod = false;        // a separator was typed; the next digit goes after it
    int OndalikSifir = 0;           // zeros typed right after the separator, not yet written
    int BekleyenSifir = 0;          // zeros typed after decimals, not yet written
    bool Eksi = false;              // the entry is negative
};

} // namespace darvo
