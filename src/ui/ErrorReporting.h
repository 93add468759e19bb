#pragma once
// The global error handler: every error that no code of the program caught
// ends here, whether it escaped an event handler (DarvoApplication::notify)
// or a control's own handler (runAction). Known messages become their
// Turkish texts (ErrorTranslation.h); the result shows in the program's
// message box with the error picture, the title "Hata" and "Tamam".
//
// A silent abort never gets here: the check that raised it has already told
// the user.

#include <QString>

#include <functional>

namespace darvo {

class DatabaseError;

void ApplicationEvents1Exception(const QString& message);
// An error of the database: its Turkish text (translateDatabaseError), never
// the engine's English alone. While a text is on the screen the same text is
// not shown again: a lost connection fails every query the windows run
// behind the box (a repaint, a timer), and one box says it.
void reportDatabaseError(const DatabaseError& error);

// Replaces how the translated text is shown (tests watch it); an empty
// function restores the message box.
void setErrorReporter(std::function<void(const QString& text)> reporter);

// Runs the work of one user action (a key, a click, a typed character) the
// way an event handler's work ends: a silent abort stops it quietly, any
// other error goes to the global handler. False when it ended early. Controls
// use it so that an error never unwinds through the toolkit's own code.
bool runAction(const std::function<void()>& action);

} // namespace darvo
