#include "app/StartUp.h"

#include <QtGlobal>

int main(int argc, char** argv)
{
    // Without TZ the C library re-reads /etc/localtime on every local-time
    // conversion, which makes reading date-time columns several times slower.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    if (darvo::isCommandLineJob(argc, argv))
        return darvo::runCommandLineJob(argc, argv);
    darvo::DarvoApplication app(argc, argv);
    return darvo::runProgram(app);
}
