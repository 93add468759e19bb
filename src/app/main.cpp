#include "app/StartUp.h"

int main(int argc, char** argv)
{
    if (darvo::isCommandLineJob(argc, argv))
        return darvo::runCommandLineJob(argc, argv);
    darvo::DarvoApplication app(argc, argv);
    return darvo::runProgram(app);
}
