#pragma once
// How every date box of the program takes a date (a QDateEdit, or any
// QDateTimeEdit that shows a date and no time):
//
// - a date is typed whole, with or without its separators: "15/03/2026",
//   "15.03.2026", "15032026", "150326" (the year in this century), "15/3"
//   or "1503" (the year the box shows, or this year). What is typed shows
//   as typed; it becomes the box's date once it is a whole day, month and
//   four-digit year, or when the box is left, Enter or Tab pressed. A text
//   that is no date puts the box's date back. The toolkit's own typing goes
//   section by section and loses a date typed from an empty box or typed
//   with its slashes;
// - Tab and Shift+Tab leave the box, not go from its day to its month;
// - Delete or Backspace empties a box that may be empty (one showing a
//   special value at its minimum, as the bound boxes of optional dates);
// - its calendar opens on the box's date, or on this month while it shows
//   none (not on its minimum, January 1900).
//
// useProgramDateBoxes() gives every date box of the application this
// behaviour; the start-up calls it.

#include <QDate>
#include <QString>

#include <optional>

class QDateTimeEdit;

namespace darvo {

void useProgramDateBoxes();

// A typed date as the boxes take it: `year` completes a date typed
// without one.
std::optional<QDate> typedDate(const QString& text, int year);

// Makes what was typed into `box` its date now (a dialog taking the box's
// date on Enter before the box has seen the key). False when nothing was
// being typed.
bool commitTypedDate(QDateTimeEdit* box);

} // namespace darvo
