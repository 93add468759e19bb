#pragma once
// A few statements that must stand or fall together.
//
//   Transaction tr(db);          // begins; throws DatabaseError
//   runQuery(db, ...); ds.post(); ...
//   tr.commit();                 // throws DatabaseError
//
// Leaving the scope without commit() (an exception, an early return) rolls
// everything back. While it is open every statement on the connection runs
// in it, a Dataset's post included (Dataset::inExplicitTransaction): the
// dataset then sends a conflict to the caller at once instead of trying the
// insert again, since inside one snapshot it would only conflict again.
//
// One at a time per connection: beginning a second one while the first is
// open is refused. Never keep one open while a window waits for the user.

#include <QSqlDatabase>

namespace darvo {

class Transaction {
public:
    explicit Transaction(QSqlDatabase db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Makes the work permanent. A failed commit throws and leaves the work
    // to the destructor's rollback.
    void commit();
    bool committed() const { return m_done; }

private:
    QSqlDatabase m_db;
    bool m_done = false;
};

} // namespace darvo
