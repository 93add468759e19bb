#pragma once

#include <QtGlobal>

namespace darvo {

// Ends the program: the application's event loop returns with code 0 (open
// modal loops as well), as soon as control is back in an event loop. The
// close of the main window that asked for it goes on. Called before the main
// loop has started, the program ends when it starts. The process id is not
// used; callers pass their own.
void CloseProgram(qint64 processId = 0);

} // namespace darvo
