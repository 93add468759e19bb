#pragma once
// A test fixture with a fresh firm database for every test, copied from the
// template of the program's schema (support/SharedTemplate.h).

#include "db/Connection.h"
#include "db/Errors.h"
#include "core/FirmDatabase.h"
#include "support/SharedTemplate.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace darvo::test {

class FirmTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A schema script that fails must fail every test of the suite. Left
        // to escape from here, the engine's error would have the tests
        // reported as skipped, and a run with a broken schema would pass.
        s_templateError.clear();
        try {
            s_template = sharedFirmTemplate();
        } catch (const std::exception& e) {
            s_templateError = QString::fromUtf8(e.what());
        }
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_templateError.isEmpty()) << "the firm template was not built: " << s_templateError.toStdString();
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

    // ---- reading and writing the firm in a test ----

    // Runs a statement with bound values; an engine error is thrown.
    QSqlQuery run(const QString& sql, const QVariantList& values = {}) const
    {
        return runQuery(m_db, sql, values);
    }
    // Runs a statement that must succeed; a failure fails the test.
    void exec(const QString& sql, const QVariantList& values = {}) const
    {
        try {
            run(sql, values);
        } catch (const DatabaseError& e) {
            ADD_FAILURE() << sql.toStdString() << ": " << e.message().toStdString();
        }
    }
    // The engine's message when the statement fails, empty when it succeeds.
    std::string failure(const QString& sql, const QVariantList& values = {}) const
    {
        try {
            run(sql, values);
        } catch (const DatabaseError& e) {
            return e.message().toStdString();
        }
        return {};
    }
    // Every row as "a|b|c" (trimmed text, <null> for NULL), in the query's order.
    std::vector<std::string> rows(const QString& sql, const QVariantList& values = {}) const
    {
        return rowsOf(m_db, sql, values);
    }
    // The same on another connection.
    static std::vector<std::string> rowsOf(const QSqlDatabase& db, const QString& sql,
                                           const QVariantList& values = {})
    {
        std::vector<std::string> out;
        QSqlQuery q = runQuery(db, sql, values);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString().trimmed());
            out.push_back(cells.join(QLatin1Char('|')).toStdString());
        }
        return out;
    }
    // The first row as rows() gives it, "<none>" when there is none.
    std::string one(const QString& sql, const QVariantList& values = {}) const
    {
        const auto r = rows(sql, values);
        return r.empty() ? std::string("<none>") : r.front();
    }
    // The first column of the first row; invalid when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& values = {}) const
    {
        QSqlQuery q = run(sql, values);
        return q.next() ? q.value(0) : QVariant();
    }

    QSqlDatabase m_db;
    QTemporaryDir m_dir;
    QString m_name;

private:
    static inline QString s_template;
    static inline QString s_templateError;
    static inline std::atomic<int> s_counter{0};
};

} // namespace darvo::test
