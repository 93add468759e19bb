#pragma once
// The collection slips' matching against their account's open sales
// invoices and stock exit slips, done by the database (schema/0152:
// FATURA_STOKFISI_KAPAT_IPTAL, FATURA_SOKFISI_KAPAT). A collection slip pays
// the oldest open documents first; the opening-balance change undoes the
// matching of every collection slip of the account before it rewrites the
// opening rows and redoes it after, inside its own transaction.

#include "accounts/CariDevir.h"

#include <QSqlDatabase>
#include <QString>

namespace darvo {

class CariBordroEslestirme {
public:
    // Every collection slip of the account gives back what it paid.
    static void coz(const QSqlDatabase& db, const QString& cariKod);
    // Every collection slip of the account pays again, the oldest slip
    // first, each up to its total.
    static void yenidenEslestir(const QSqlDatabase& db, const QString& cariKod);
    // The two above, as the opening-balance change takes them.
    static CariDevirEslestirme kurulum();
};

} // namespace darvo
