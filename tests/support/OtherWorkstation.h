#pragma once
// Another workstation on the same database: a connection of its own, made
// like `like` (same file, user and options), on a thread of its own, runs a
// statement in a transaction and holds the rows it wrote for `hold` before
// it commits. The constructor returns once the rows are held; the
// destructor waits for the commit.
//
//   OtherWorkstation other(m_db, "UPDATE STOK SET ... WHERE STOKKODU = ?", {"S1"}, 300ms);
//   ds.post();   // meets the held row, waits, lands once the other commits

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <atomic>
#include <chrono>
#include <thread>

namespace darvo::test {

class OtherWorkstation {
public:
    OtherWorkstation(const QSqlDatabase& like, const QString& sql, const QVariantList& values,
                     std::chrono::milliseconds hold)
    {
        static std::atomic<int> counter{0};
        const QString name = QStringLiteral("other-workstation-%1").arg(++counter);
        const QString driver = like.driverName();
        const QString path = like.databaseName();
        const QString host = like.hostName();
        const int port = like.port();
        const QString user = like.userName();
        const QString password = like.password();
        const QString options = like.connectOptions();
        m_thread = std::thread([=, this] {
            {
                QSqlDatabase t = QSqlDatabase::addDatabase(driver, name);
                t.setDatabaseName(path);
                t.setHostName(host);
                t.setPort(port);
                t.setUserName(user);
                t.setPassword(password);
                t.setConnectOptions(options);
                if (t.open() && t.transaction()) {
                    QSqlQuery q(t);
                    q.prepare(sql);
                    for (int i = 0; i < values.size(); ++i)
                        q.bindValue(i, values[i]);
                    if (q.exec())
                        m_wrote = true;
                    else
                        m_error = q.lastError().text();
                    m_holding = true;
                    std::this_thread::sleep_for(hold);
                    t.commit();
                } else {
                    m_error = t.lastError().text();
                    m_holding = true;
                }
                t.close();
            }
            QSqlDatabase::removeDatabase(name);
        });
        while (!m_holding)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~OtherWorkstation() { finish(); }
    OtherWorkstation(const OtherWorkstation&) = delete;
    OtherWorkstation& operator=(const OtherWorkstation&) = delete;

    // Whether its statement wrote (and so holds) the rows; the engine's
    // message otherwise.
    bool wrote() const { return m_wrote; }
    QString error() const { return m_error; }
    // Waits for its commit.
    void finish()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::thread m_thread;
    std::atomic<bool> m_holding{false};
    std::atomic<bool> m_wrote{false};
    QString m_error;
};

} // namespace darvo::test
