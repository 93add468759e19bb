#pragma once
// Where the program keeps its files unless told otherwise: a folder an
// environment variable names (tests and installations point it elsewhere),
// else a path below one of the user's standard locations.

#include <QStandardPaths>
#include <QString>

namespace darvo {

inline QString standardFolder(const char* variable, QStandardPaths::StandardLocation location, const QString& below)
{
    const QString env = qEnvironmentVariable(variable);
    if (!env.isEmpty())
        return env;
    return QStandardPaths::writableLocation(location) + below;
}

} // namespace darvo
