#pragma once
// What the toolkit shows of its own, made the program's: date boxes in the
// program's one date format and the file dialogs wholly in Turkish. The
// start-up installs both once (app/StartUp.h, useTurkishLanguage).

#include <QString>

class QDateTimeEdit;
class QTranslator;

namespace darvo {

// The format every date box shows: "05/03/2026", with the time after it
// where the box holds one ("05/03/2026 14:07").
inline const QString ProgramDateFormat = QStringLiteral("dd/MM/yyyy");

// A date box that kept the toolkit's default, the locale's short date
// ("5.03.2026" in Turkish), takes the program's format before it is first
// shown; a box given a format of its own keeps it.
void useProgramDateFormat();
// The same for one box, at once.
void applyProgramDateFormat(QDateTimeEdit* box);

// The toolkit's Turkish catalogue still files some file dialog words (the
// "Folder" of the type column, "Drive", "Shortcut") under the context the
// toolkit used to ask them in; this finds them there in `toolkit`, which
// must outlive the run. The file dialogs are the toolkit's own, not the
// desktop's, so that they speak Turkish whatever language the desktop has.
void useTurkishFileDialogs(const QTranslator* toolkit);

} // namespace darvo
