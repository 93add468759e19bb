// Every test program runs inside one application object, offscreen, so
// database, widget and timer code behaves as in the program, with the
// areas' rules registered as the program registers them.
#include "app/Areas.h"
#include "app/StartUp.h"
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <unistd.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    // What the program writes under its data folder (the e-documents sent,
    // the downloads) goes to a folder of this process, not the user's own,
    // where test processes running side by side would overwrite each other.
    QTemporaryDir dataFolder;
    if (qEnvironmentVariableIsEmpty("DARVO_DATA_DIR") && dataFolder.isValid())
        qputenv("DARVO_DATA_DIR", dataFolder.path().toUtf8());
    // The web view's tests show the tests' own pages only. Run as root (a
    // build container), its renderer cannot start its sandbox and the
    // program refuses the view unless the sandbox was switched off on
    // purpose, which is done here for the tests, never by the program.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    ::testing::InitGoogleTest(&argc, argv);
    darvo::DarvoApplication app(argc, argv);
    // The toolkit speaks Turkish, as in the program.
    darvo::useTurkishLanguage();
    // The areas' lookups, document kinds, which the rules' drill-downs look
    // up, and their print kinds.
    darvo::registerLookups();
    darvo::registerDocumentKinds();
    return RUN_ALL_TESTS();
}
