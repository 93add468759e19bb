#include "core/ProgramExit.h"

#include <QCoreApplication>

namespace darvo {

// Ending the program

void CloseProgram(qint64 processId)
{
    Q_UNUSED(processId);
    // Posted rather than called: the main window's close that asks for it
    // finishes first, and a request made before the main loop runs is not
    // lost but honoured as soon as it starts.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

} // namespace darvo
