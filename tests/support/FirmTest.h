#pragma once
// A test fixture with a fresh firm database for every test, copied from one
// template that the suite builds from the program's schema.

#include "data/Connection.h"
#include "data/FirmDatabase.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>

namespace darvo::test {

class FirmTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        s_template = s_dir->filePath(QStringLiteral("SYS_DARVO.gdb"));
        FirmDatabase().ensureTemplate(s_template);
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }

    void SetUp() override
    {
        const QString path = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        FirmDatabase().createFirm(s_template, path);
        m_name = QStringLiteral("firm-test-%1").arg(++s_counter);
        ConnectionParams p;
        p.databasePath = path;
        m_db = Connection::open(m_name, p);
    }
    void TearDown() override
    {
        m_db = QSqlDatabase();
        Connection::close(m_name);
    }

    QSqlDatabase m_db;
    QTemporaryDir m_dir;
    QString m_name;

private:
    static inline QTemporaryDir* s_dir = nullptr;
    static inline QString s_template;
    static inline std::atomic<int> s_counter{0};
};

} // namespace darvo::test
