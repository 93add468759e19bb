#pragma once
// Program entry: the fixed order in which the program comes up, and the
// window-less command line used by scripts and tests.

#include <QApplication>

#include <functional>

namespace darvo {

// 0 while the main window and the data module are being created, 2 once the
// program runs; a failed login may reopen the login dialog only in phase 2.
extern int BaslangicAsamasi;

// The application object: actions that end early (SilentAbort) stop quietly,
// any other error raised inside an event handler reaches the error handler
// instead of ending the program.
class DarvoApplication : public QApplication {
    Q_OBJECT
public:
    DarvoApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
    // Shows an error that escaped an action through the global error
    // handler (its Turkish text when the message is a known one).
    static void reportError(const QString& text);
    // Replaces how such errors are shown (tests watch the translated text);
    // empty restores the message box.
    static void setErrorReporter(std::function<void(const QString&)> reporter);
};

// The toolkit speaks Turkish: the Turkish locale is the default (month and
// day names, the calendar) and the toolkit's own texts (file and print
// dialogs, standard buttons) come from its Turkish translations where the
// machine has them, the file dialogs the toolkit's own rather than the
// desktop's. The program's own numbers and dates keep their fixed formats
// (db/Formats.h), which never follow the default locale, and so do the date
// boxes (ui/TurkishToolkit.h). Called once per run, before any window
// exists.
void useTurkishLanguage();

// The window start-up; returns the exit code.
int runProgram(DarvoApplication& app);

// True when the arguments ask for a command-line job (no window).
bool isCommandLineJob(int argc, char** argv);
// Runs it; returns the exit code.
int runCommandLineJob(int argc, char** argv);

} // namespace darvo
