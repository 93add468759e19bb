#pragma once
// Where tests find files: the small fixtures kept beside them
// (tests/<area>/data) and the public reference data (the central bank's rate
// lists, the e-document schemas), which lives outside the repository and may
// be missing on a clone.
//
// A test that needs the reference data starts with
//   DARVO_REQUIRE_REFDATA("tcmb");
// and is skipped, naming the folder it looked in, when that folder is absent.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

#if !defined(DARVO_TEST_DATA_DIR) || !defined(DARVO_REFDATA_DIR)
#error "tests/CMakeLists.txt defines the data folders of each test program"
#endif

namespace darvo::test {

inline QByteArray readTestFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return f.readAll();
}

// A fixture of the test program's own folder (tests/<area>/data/<name>).
inline QByteArray fixture(const QString& name)
{
    return readTestFile(QStringLiteral(DARVO_TEST_DATA_DIR "/") + name);
}

// The public reference data: where the environment's DARVO_REFDATA_DIR
// points, else the shared folder beside the project.
inline QString refDataDir()
{
    const QString fromEnvironment = qEnvironmentVariable("DARVO_REFDATA_DIR");
    return QDir::cleanPath(fromEnvironment.isEmpty() ? QStringLiteral(DARVO_REFDATA_DIR) : fromEnvironment);
}

// A file of the reference data ("tcmb/today-2020-10-08-utf8.xml").
inline QByteArray refData(const QString& relative)
{
    return readTestFile(QDir(refDataDir()).filePath(relative));
}

} // namespace darvo::test

#define DARVO_REQUIRE_REFDATA(folder)                                                                    \
    do {                                                                                                 \
        const QString darvoRefFolder_ = QDir(::darvo::test::refDataDir()).filePath(QStringLiteral(folder)); \
        if (!QFileInfo(darvoRefFolder_).isDir())                                                         \
            GTEST_SKIP() << "public reference data not found: " << darvoRefFolder_.toStdString()         \
                         << " (set DARVO_REFDATA_DIR to the folder that holds " << (folder) << ")";      \
    } while (0)
