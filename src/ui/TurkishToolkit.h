#pragma once
// What the toolkit shows of its own, made the program's: date boxes in the
// program's one date format and the file dialogs wholly in Turkish. The
// start-up installs both once (app/StartUp.h, useTurkishLanguage).

#include "db/Formats.h"

class QTranslator;

namespace darvo {

// A date box that kept the toolkit's default, the locale's short date
// ("5.03.2026" in Turkish), takes the program's format (ProgramDateFormat,
// with " HH:mm" where the box holds a time) before it is first shown; a box
// given a format of its own keeps it.
void useProgramDateFormat();

// The toolkit's Turkish catalogue still files some file dialog words (the
// "Folder" of the type column, "Drive", "Shortcut") under the context the
// toolkit used to ask them in; this finds them there in `toolkit`, which
// must outlive the run. The file dialogs are the toolkit's own, not the
// desktop's, so that they speak Turkish whatever language the desktop has.
void useTurkishFileDialogs(const QTranslator* toolkit);

} // namespace darvo
