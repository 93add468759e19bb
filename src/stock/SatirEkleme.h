#pragma once
// Lines one document carries into another (notes and orders made into
// invoices, orders carried into notes and slips). Each line table is
// written by its owner's rules; what they share is the shape of the insert:
// the document's key in LINEINDEX, the other columns by the program's
// names, the new line's key back.
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace darvo::stock {

using SatirAlanlari = QList<QPair<QString, QVariant>>;

// Runs `ekleme` ("INSERT INTO <line table>", the owner's own text) with the
// columns `alanlar` for a line of document `belge`, and gives its key.
qint64 satirEkle(const QSqlDatabase& db, const QString& ekleme, qint64 belge, const SatirAlanlari& alanlar);

// Adds a line with the columns `alanlar` to stock slip `fis` (STOK_FIS).
qint64 fisSatiriEkle(const QSqlDatabase& db, qint64 fis, const SatirAlanlari& alanlar);

} // namespace darvo::stock
