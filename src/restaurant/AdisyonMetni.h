#pragma once
// The text bill: what the bill window, the table screen and the approval
// dialog send to the bill printer, read from the stored bill, its lines and
// the print parameters (ADISYON_PARAMETRE).

#include "report/TextPrint.h"

#include <QSqlDatabase>
#include <QString>

namespace darvo::restaurant {

struct AdisyonParametre {
    QString firmaAd1, firmaAd2;
    int satirSayisi = 0;
    int solBosluk = 0; // kept for the layout; the bill is printed from the first column

    // The table's row; none gives empty names and 0 lines. Throws DatabaseError.
    static AdisyonParametre oku(const QSqlDatabase& db);
};

// The bill with key `fisKey`: the two heading lines, the number and date,
// one line per bill line in their order (number, name fitted to 30
// characters, quantity, amount), the total (followed by " YTL" when `ytl`:
// the bill window's print) and empty lines to the slip's length, at least
// one. A bill without lines prints one empty item line. Throws DatabaseError.
textprint::TextDocument adisyonMetni(const QSqlDatabase& db, qint64 fisKey, bool ytl);

} // namespace darvo::restaurant
