#pragma once
// What the text prints of the cash and bank slips share: the first row of
// the slip family's layout table (KASA_FISI_PARAMETRE,
// BANKA_BORDRO_PARAMETRE) and the padding of a cell to its width.

#include "core/PrinterText.h"
#include "db/Decimal.h"
#include "report/TextPrint.h"

#include <QSqlQuery>
#include <QString>

namespace darvo::treasury {

// Cut to the width and padded with blanks: texts on the right, numbers and
// the right-hand header values on the left.
inline QString sag(const QString& t, int n) { return PadRightSpaces(t, n); }
inline QString sol(const QString& t, int n) { return PadLeftSpaces(t, n); }

// A header line of a slip's text print: `etiket`, the value cut and padded
// to its width and then to the left block, `etiket2` and its value padded
// on the left.
QString basSatiri(const QString& etiket, const QString& deger, int genislik, int solBosluk, const QString& etiket2,
                  const QString& deger2, int genislik2);

// The end of a slip's text print: a blank line, the total when its width is
// set (moved right by the left block), and the blank lines that end the form
// after the slip's lines plus twelve, at least one.
void fisSonu(textprint::TextDocument& doc, const Decimal& toplam, int toplamGenisligi, int solBosluk,
             int satirSayisi, int formUzunlugu);

class FisDuzeniSatiri {
public:
    // `tablo` is a program constant. Throws DatabaseError.
    FisDuzeniSatiri(const QSqlDatabase& db, const char* tablo);

    // False when the table has no row: the slip then reads all zeros.
    bool var() const { return m_var; }
    // A column's width, 0..255.
    int genislik(const char* sutun) const;
    // A count of lines, never below zero (SATIRSAYISI).
    int sayi(const char* sutun) const;
    // A plain number (YAZDIRMA_TIPI).
    int deger(const char* sutun) const;

private:
    QSqlQuery m_q;
    bool m_var = false;
};

} // namespace darvo::treasury
