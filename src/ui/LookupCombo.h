#pragma once
// A combo box that offers a list of (key, name) pairs: the item shows the
// name, carries the key as its data, and a FieldBinder binding stores the
// key. The lists are the areas' lookups (core/Lookups.h):
//
//   fillLookup(ui.il, lookup(db, Lookup::Provinces));

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QComboBox;

namespace darvo {

class Dataset;
struct LookupName;

// Replaces the combo's items with the (key, name) pairs, keeping the chosen
// key when it is still offered.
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

// A special-code list that a code typed joins when `rows` is saved (the
// database adds it): the list is read again, after an empty first entry,
// after every save of `rows`.
void refillAfterSave(Dataset& rows, QComboBox* combo, const LookupName& list);

} // namespace darvo
