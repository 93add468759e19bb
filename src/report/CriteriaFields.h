#pragma once
// The names under which the document reports (dispatch notes, orders,
// invoices, stock slips, bills) ask for and read the criteria they have in
// common (report/Criteria.h reads a chosen value by its criterion's name).
// The account and stock boxes (accounts/CariKriterleri.h,
// stock/StokKriterleri.h) fill "cari", "stok" and "tarih" under the same
// names, so a report's filters read those boxes as they read its own.

#include <QString>

namespace darvo::report::fields {

inline const QString Account = QStringLiteral("cari");        // a code range of accounts
inline const QString Stock = QStringLiteral("stok");          // a code range of stocks
inline const QString SpecialCode = QStringLiteral("ozelKod"); // the document's special code
inline const QString Centre = QStringLiteral("merkez");       // the cost centre, none for every one
inline const QString Staff = QStringLiteral("personel");      // the sales person, none for every one
inline const QString Dates = QStringLiteral("tarih");         // the document dates, from and to
inline const QString Amount = QStringLiteral("tutar");        // typed amount bounds, from and to

} // namespace darvo::report::fields
