#pragma once
// The text layout file (".Mvr") of the dot-matrix invoice and dispatch-note
// prints: where each value of a document goes on a page of fixed-width text.
// The designers write it, the text renderers read it; both go through here.
//
// The file is text in the workstation's ANSI code page (Windows-1254), one
// record per line, each ended by CR LF:
//   15                   rows of the header band
//   5                    rows of the detail band (document lines per page)
//   5                    rows of the footer band
//   #Ondalik#2           decimals of the unit-price columns (2..5)
//   #BB#FaturaX_X12122026101530123$FATNO{Satir [3] - Sutun [10] - Uzunluk[12]}
//   ...                  one line per placed item, in placement order
// An item line is the band code (#BB# header, #DB# detail, #AB# footer), the
// item's name up to "$", its caption up to "{", and its position text in
// braces. A data item's name is its table word, "X_X" and a suffix that only
// keeps names unique; its caption is the column printed. A name without
// "X_X" ("Mesaj" + suffix) is free text, printed as its caption.
//
// The position's three numbers are found by brackets, not by a fixed
// layout, since the designer lets the user edit the text: the row is what
// stands between the first "]" from the fourth character on and the last
// "[" before it; the column the same in the rest of the line from eight
// characters after that "]"; the width the same from eight characters after
// the column's "]".

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <stdexcept>
#include <vector>

namespace darvo::report {

enum class MvrBant { Baslik, Detay, Alt };

struct MvrOge {
    MvrBant bant = MvrBant::Baslik;
    QString ad;       // "FaturaX_X12122026101530123", "Mesaj12122026101530123"
    QString baslik;   // the column printed, or the free text
    QString konum;    // "Satir [3] - Sutun [10] - Uzunluk[12]"
    int satir = 0;    // in the band, from 0 (detail items: unused)
    int sutun = 0;    // from 0; the page has 140 columns
    int uzunluk = 0;  // characters the value takes; 0 when the text names none

    // A data item names a table; free text does not.
    bool veriMi() const { return ad.contains(QLatin1String("X_X")); }
    // The table word of a data item ("Fatura", "Cari_Baslik", ...).
    QString tablo() const { return veriMi() ? ad.left(ad.indexOf(QLatin1String("X_X"))) : QString(); }

    bool operator==(const MvrOge&) const = default;
};

struct MvrDuzeni {
    int baslikSatir = 15;
    int detaySatir = 5;
    int altSatir = 5;
    int ondalik = 2;
    // False for a file without a "#Ondalik#" line: its unit prices print
    // with up to six decimals. The writer always writes the line.
    bool ondalikSatiri = true;
    std::vector<MvrOge> ogeler;
    // Item lines (numbered from 1) a reader left out: no name, caption,
    // row or column to be found. Not written back.
    std::vector<int> atlananSatirlar;

    bool operator==(const MvrDuzeni&) const = default;
};

// A first, second or third line that is not a whole number.
class MvrHatasi : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "Satir [r] - Sutun [c] - Uzunluk[n]".
QString mvrKonumMetni(int satir, int sutun, int uzunluk);

struct MvrKonum {
    int satir = 0;
    int sutun = 0;
    std::optional<int> uzunluk;
};
// The three numbers of a whole item line by the bracket rule; nothing when
// the row or the column is not there.
std::optional<MvrKonum> mvrKonumOku(const QString& satirMetni);

// The file's bytes: Windows-1254, CR LF after every line.
QByteArray mvrYaz(const MvrDuzeni& duzen);
// Reads a layout. The "#Ondalik#" line counts wherever it stands; an item
// line whose name, caption or position cannot be found is left out, and
// every other line that is not an item is ignored. Throws MvrHatasi when
// a row count is not a whole number.
MvrDuzeni mvrOku(const QByteArray& veri);

// The file name typed into a designer: surrounding double quotes go; when
// saving, ".Mvr" is added unless the name already ends in ".mvr" in any
// letter case.
QString mvrDosyaAdi(const QString& yazilan, bool kaydederken);

// A new item's name: the table word (or "Mesaj" for free text), "X_X" for a
// data item, then the moment of placing as day, month, four-digit year,
// hour, minute, second (two digits each) and the milliseconds without
// leading zeros.
QString mvrOgeAdi(const QString& tablo, const QDateTime& an);

// Appends an item as a designer would have placed it: a data item of
// `tablo`'s column `baslik`, or free text when `tablo` is empty; named by
// its place in the layout, so a default layout is the same on every run.
void mvrOgeEkle(MvrDuzeni& duzen, MvrBant bant, const QString& tablo, const QString& baslik, int satir, int sutun,
                int uzunluk);

} // namespace darvo::report
