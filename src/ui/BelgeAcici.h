#pragma once
// Opens another area's form by its class name through the form registry:
// a movement's document, a new slip of the account on screen, a list of the
// account's documents. A form not built yet tells the user so, as a missing
// picker does.

#include "ui/AreaRegistry.h"

#include <QString>

namespace darvo {

// `caption` names the window in the message. `key` is the document's
// visible number (also handed over as a number when it is one); `yeni` asks
// for a new record, for the account `hesap` when given. False when the form
// is not there. A user who may not open it is told so by the opener
// (AreaRegistry.h), and nothing opens.
bool kayitliFormuAc(const QString& formClass, const QString& caption, const QString& key = {}, bool yeni = false,
                    const QString& hesap = {});

// The slip numbered `no` that a finder chose shown in its window; nothing
// when the finder was left without a choice (`no` empty).
void bulunanFisiAc(const QString& no, const QString& formClass, const QString& caption);

// The same for a call the caller has filled in itself (a listing opened on
// one of its pages, a list shown modally).
bool kayitliFormuAc(const MenuCall& call, const QString& caption);

} // namespace darvo
