#pragma once
// A combo box that offers the rows of a lookup table: the item shows the
// name, carries the key as its data, and a FieldBinder binding stores the
// key. The statement is the program's own, its values bound.
//
//   fillLookup(ui.il, db, "SELECT ILKODU, ILADI FROM CARI_ILX ORDER BY ILADI");

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

class QComboBox;

namespace darvo {

// Replaces the combo's items with the rows of `sql` (key, name), keeping the
// chosen key when it is still offered. A failing statement throws
// DatabaseError.
void fillLookup(QComboBox* combo, const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

// Replaces the items with fixed (key, name) pairs.
void fillLookup(QComboBox* combo, const QList<QPair<QVariant, QString>>& items);

} // namespace darvo
