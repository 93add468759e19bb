#pragma once
// Collects the warnings the rules and datasets show (showWarning) instead
// of a message box, for as long as it lives.

#include "db/EngineErrors.h"

#include <QStringList>

namespace darvo::test {

struct WarningRecorder {
    QStringList texts;
    WarningRecorder()
    {
        setWarningSink([this](const QString& t) { texts.append(t); });
    }
    ~WarningRecorder() { setWarningSink({}); }
    WarningRecorder(const WarningRecorder&) = delete;
    WarningRecorder& operator=(const WarningRecorder&) = delete;
};

} // namespace darvo::test
