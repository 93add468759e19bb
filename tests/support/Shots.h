#pragma once
// Pictures of windows for a person to look at. A test saves one only when
// DARVO_SHOTS_DIR names a folder; without it nothing is written, so the suite
// leaves no files behind.

#include <QDir>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

namespace darvo::test {

inline void saveShot(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("DARVO_SHOTS_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    EXPECT_TRUE(w->grab().save(QDir(folder).filePath(name))) << name.toStdString();
}

} // namespace darvo::test
