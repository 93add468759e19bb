#pragma once
// The whole program started as on a machine it never ran on: configuration
// and data folders of the test's own (empty ones); `tick` called every few
// milliseconds to answer what is up. Returns the program's exit code; the
// environment, the start-up phase and the session are put back.

#include "app/StartUp.h"
#include "core/Session.h"

#include <QCoreApplication>
#include <QTimer>

#include <functional>

namespace darvo::test {

inline int runOnFreshMachine(const QString& configFolder, const QString& dataFolder, const std::function<void()>& tick)
{
    const QByteArray oldConfig = qgetenv("DARVO_CONFIG_DIR");
    const QByteArray oldData = qgetenv("DARVO_DATA_DIR");
    qputenv("DARVO_CONFIG_DIR", configFolder.toUtf8());
    qputenv("DARVO_DATA_DIR", dataFolder.toUtf8());
    QTimer driver;
    driver.setInterval(5);
    QObject::connect(&driver, &QTimer::timeout, tick);
    driver.start();
    const int rc = runProgram(*static_cast<DarvoApplication*>(QCoreApplication::instance()));
    driver.stop();
    BaslangicAsamasi = 0;
    Session::instance().reset();
    qputenv("DARVO_CONFIG_DIR", oldConfig);
    qputenv("DARVO_DATA_DIR", oldData);
    return rc;
}

} // namespace darvo::test
