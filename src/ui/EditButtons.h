#pragma once
// The "Kaydet" and "İptal" buttons of rows edited in their grid (the lot
// and serial-number lists): a click posts or cancels the edit, and the
// buttons are enabled by whether a row is being edited.

#include <functional>
#include <initializer_list>

#include "ui/WidgetsFwd.h"

class QObject;

namespace darvo {

class Dataset;

// A click on `save` posts the edit of `rows`, on `cancel` cancels it (an
// error is reported, not thrown); `after` runs after either.
void bindSaveCancel(QPushButton* save, QPushButton* cancel, Dataset& rows, std::function<void()> after);

// `whileEditing` enabled during an edit of `rows`, `otherwise` outside one.
void enableByEditState(const Dataset& rows, std::initializer_list<QPushButton*> whileEditing,
                       std::initializer_list<QPushButton*> otherwise);

} // namespace darvo
