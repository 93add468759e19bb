#pragma once
// Test fixtures: an empty database, or a firm database made from the
// program's template, each in its own temporary folder and removed after.

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

namespace darvo::test {

// Makes sure a Qt application object exists (drivers and timers need one).
void ensureApplication();

class TestDatabase {
public:
    // An empty database (dialect 3, UTF8) opened as a new named connection.
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    QSqlDatabase db() const;
    QString connectionName() const { return m_name; }
    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }

    // Runs one statement, failing the test on error. Returns rows affected.
    int exec(const QString& sql, const QVariantList& values = {}) const;
    // First column of the first row.
    QVariant scalar(const QString& sql, const QVariantList& values = {}) const;

    // Another connection to the same file (a second workstation).
    QSqlDatabase openSecond(const QString& suffix, const QString& options = {}) const;

private:
    QTemporaryDir m_dir;
    QString m_path;
    QString m_name;
    mutable QStringList m_extra;
};

} // namespace darvo::test
