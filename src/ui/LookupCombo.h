#pragma once
// A combo box that offers the rows of a lookup table: the item shows the
// name, carries the key as its data, and a FieldBinder binding stores the
// key. The statement is the program's own, its values bound.
//
//   fillLookup(ui.il, db, "SELECT ILKODU, ILADI FROM CARI_ILX ORDER BY ILADI");

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

class QComboBox;

namespace darvo {

// Replaces the combo's items with the rows of `sql` (key, name), keeping the
// chosen key when it is still offered. A failing statement throws
// DatabaseError.
void fillLookup(QComboBox* combo, const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

// Replaces the items with fixed (key, name) pairs.
void fillLookup(QComboBox* combo, const QList<QPair<QVariant, QString>>& items);

// A filter's lookup: a first entry `emptyCaption` ("<Hepsi>", "<Seçimsiz>")
// standing for no filter, then the pairs. The chosen key stays chosen when
// it is still offered, else the empty entry; no change signal is sent.
void fillFilterLookup(QComboBox* combo, const QList<QPair<QVariant, QString>>& items, const QString& emptyCaption);
// The key chosen in a filter's lookup; none for the empty entry.
std::optional<int> chosenFilterKey(const QComboBox* combo);

// A list that drops down when the user enters it (by Tab, Enter, Up/Down or
// a click), while `when` answers true (always without one). Coming back
// from its own popup does not open it again. The watch belongs to the combo.
void dropDownWhenEntered(QComboBox* combo, std::function<bool()> when = {});

} // namespace darvo
