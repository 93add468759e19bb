#pragma once
// The dataset component every form, report and rule class uses.
//
// Two modes:
//  - table mode: a table and its key. The component writes its own bound
//    SELECT, INSERT, UPDATE and DELETE statements.
//  - query mode: SQL with ":NAME" parameters. Read-only unless an update
//    table is named, in which case posts go to that table by its key.
//
// Rows are read into memory when the dataset opens (all of them, or a window
// of the table or query: setWindow); the current row moves over them. The cells of all
// rows read lie in one buffer, row after row, so a loop over the rows walks
// memory in order. Each post or delete is one statement that commits by
// itself, so no transaction is ever held while the user types.
//
// A row is written back only as it was read: an update carries the original
// values of the columns it changes, and a delete or update that finds no such
// row reports "changed or deleted by another user" instead of overwriting.
//
// Events run in the order forms expect (before-insert, new-record,
// after-insert, ...). A handler refuses an action by throwing SilentAbort;
// the action stops where it is (a refused post leaves the row in edit) and
// the abort travels on to end the user's action without another message.
//
// Engine errors of ordinary data entry (duplicate key, missing master,
// existing details, locked row, row changed by another user, no permission)
// are shown as Turkish warnings followed by a silent abort when error
// translation is on (the default); every other error is thrown as
// DatabaseError for the global handler.

#include "db/Decimal.h"
#include "db/Errors.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSet>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace darvo {

class Dataset;
class WriteConflictRetry;

// An ordered list of handlers for one event.
template <typename... Args>
class Hook {
public:
    using Fn = std::function<void(Args...)>;
    Hook& operator+=(Fn fn)
    {
        m_fns.push_back(std::move(fn));
        return *this;
    }
    void operator()(Args... args) const
    {
        for (const auto& fn : m_fns)
            fn(args...);
    }
    void clear() { m_fns.clear(); }
    bool empty() const { return m_fns.empty(); }

private:
    std::vector<Fn> m_fns;
};

struct FieldInfo {
    QString name;          // upper-case column name as the engine reports it
    QMetaType type;        // value type the driver delivers
    int length = 0;        // characters for text
    int scale = 0;         // digits after the point for NUMERIC
    bool isNumeric = false; // exact decimal (NUMERIC/DECIMAL)
    bool isKey = false;
    bool required = false;
};

// A field of a dataset, resolved once by name (Dataset::field). Access
// through it is an array index; reading by name looks the name up on every
// call, which is fine for a form's one value but not for a loop over rows.
// A handle stays good while the dataset keeps its columns: across refreshes
// and re-opens of the same table or query.
class Field {
public:
    Field() = default;
    explicit Field(int index) : m_index(index) {}
    int index() const { return m_index; }
    bool isValid() const { return m_index >= 0; }
    bool operator==(const Field&) const = default;

private:
    int m_index = -1;
};

// One row seen through its dataset's field names; used by filters.
class RecordView {
public:
    RecordView(const Dataset& ds, const QList<QVariant>& row)
        : RecordView(ds, row.constData(), int(row.size()))
    {
    }
    // A row of `count` cells in place (the dataset's own rows are not lists).
    RecordView(const Dataset& ds, const QVariant* cells, int count) : m_ds(ds), m_cells(cells), m_count(count) {}
    QVariant value(const QString& field) const;
    QVariant value(int index) const { return index >= 0 && index < m_count ? m_cells[index] : QVariant(); }
    QVariant value(Field field) const { return value(field.index()); }

private:
    const Dataset& m_ds;
    const QVariant* m_cells;
    int m_count;
};

class Dataset : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    Q_ENUM(State)

    explicit Dataset(QObject* parent = nullptr);
    Dataset(const QSqlDatabase& db, QObject* parent = nullptr);
    ~Dataset() override;

    // ---- set-up ----
    void setDatabase(const QSqlDatabase& db);
    QSqlDatabase database() const { return m_db; }

    // Table mode. Key fields default to the table's primary key.
    void setTable(const QString& table, const QStringList& keyFields = {});
    QString table() const { return m_table; }
    // A fixed condition (SQL written by the program, values as ":NAME" parameters)
    // and an order for table mode.
    void setWhere(const QString& condition) { m_where = condition; }
    void setOrderBy(const QString& orderBy) { m_orderBy = orderBy; }

    // A window of the table instead of all of it: at most `rows` rows are
    // read at a time, in the order of setOrderBy (plain column names,
    // optionally ASC/DESC; the key columns are added when missing so the
    // order is unique). The dataset opens on the first rows of that order, or
    // on the last ones with `fromEnd` (the newest slips); next() and prior()
    // past the rows read fetch the neighbours in that order, first() and
    // last() read the window at that end, and locate() finds a row that is
    // not read yet in the table. 0 reads the whole table (the default).
    void setWindow(int rows, bool fromEnd = false);
    int windowRows() const { return m_windowRows; }
    // Opens on the row whose fields hold these values (a card asked for by
    // its code) instead of on an end; an empty list opens on the start or
    // end as usual. Windowed table mode only; used by the next open().
    void setOpenAt(const QStringList& fields, const QVariantList& values);

    // A window of a query: the program writes the statement of each window
    // (a query whose values depend on where it starts, as a running balance
    // does, cannot be cut by the dataset). `rows` of setWindow and the order
    // of setOrderBy (plain field names, unique together) hold as in table
    // mode; the source is asked for
    //  - the rows from an end (no edge): the first ones forwards, the last
    //    ones backwards, nearest the end first;
    //  - the rows after (forward) or before (backward, nearest first) an
    //    edge row already read, which the statement may read values of; with
    //    `inclusive` the edge row itself comes first again (a refresh: its
    //    values may have changed, only its order fields count);
    //  - `find`: the order fields of the first row, in the order, whose
    //    `fields` equal `values` (null: is null); at most one row.
    // Each window is read whole and its statement finished before the user
    // sees it, so no transaction is held between windows.
    struct WindowRead {
        bool find = false;
        bool forward = true;
        const RecordView* edge = nullptr;
        bool inclusive = false;
        int rows = 0;
        QStringList fields;   // find: upper-case field names
        QVariantList values;
    };
    struct WindowStatement {
        QString sql;          // ":NAME" parameters: these values or the dataset's
        QHash<QString, QVariant> values;
    };
    using WindowSource = std::function<WindowStatement(const Dataset&, const WindowRead&)>;
    void setWindowSource(WindowSource source) { m_windowSource = std::move(source); }

    // Query mode.
    void setSql(const QString& sql);
    QString sql() const { return m_sql; }
    // Posts of a query-mode dataset go to this table by these keys.
    void setUpdateTable(const QString& table, const QStringList& keyFields = {});

    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const { return m_params.value(name.toUpper()); }
    void clearParams() { m_params.clear(); }
    // Another statement on the dataset's connection with the same ":NAME"
    // parameters (a work table filled before the dataset opens), executed;
    // throws DatabaseError.
    QSqlQuery execWithParams(const QString& sql) const { return execBound(sql); }

    // A field the program works out from each row as it is read (a code's
    // name from the session's code tables, instead of joining the code
    // table to every row): read and shown like the statement's own columns,
    // after them, and never written; `fn` sees the row's own columns (the
    // calculated ones still null). An edited row keeps the value read. Set
    // before open; kept across opens until clearCalculatedFields().
    using CalculateFn = std::function<QVariant(const RecordView&)>;
    void addCalculatedField(const QString& name, CalculateFn fn);
    void clearCalculatedFields() { m_calculated.clear(); }

    void setReadOnly(bool ro) { m_readOnly = ro; }
    bool isReadOnly() const;
    void setTranslateErrors(bool on) { m_translate = on; }
    bool translatesErrors() const { return m_translate; }

    // Master-detail: this dataset shows the rows whose detail fields equal the
    // master's current values; it re-reads when the master moves and fills the
    // link fields of its new rows.
    struct Link {
        QString detailField;
        QString masterField;
    };
    void setMaster(Dataset* master, const QList<Link>& links);
    Dataset* master() const { return m_master; }

    // Client-side filter over the rows read.
    using FilterFn = std::function<bool(const RecordView&)>;
    void setFilter(FilterFn fn);
    void setFiltered(bool on);
    bool isFiltered() const { return m_filtered && m_filter; }

    // ---- opening ----
    void open();
    void close();
    void refresh(); // re-read, staying on the same key where it still exists
    void refreshRecord(); // re-read only the current row
    // Writes `value` into `field` of the current row, by its key, and takes
    // the row back from the same statement (UPDATE ... RETURNING), where
    // the row holds another value; where it already holds it nothing is
    // written and the row is read again (refreshRecord). Not an edit: no
    // events and no check against what was read, for a value the program
    // derives from the stored row (an invoice's total in words). A write
    // that meets another transaction's is tried again (runWrite). Table
    // mode, outside an edit.
    void writeDerived(const QString& field, const QVariant& value);
    // Takes `value` as the stored value of `field` in the current row, which
    // the caller has just written alone by a statement of its own (a
    // procedure that writes only that column): nothing is written here, and
    // it is not an edit, so no events. Outside an edit.
    void storeDerived(const QString& field, const QVariant& value);
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }

    // ---- navigation ----
    int recordCount() const { return int(m_visible.size()); }
    bool isEmpty() const { return m_visible.empty(); }
    int recNo() const { return m_cur; } // 0-based; -1 when empty
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    void first();
    void last();
    void next();
    void prior();
    void moveBy(int distance);
    void setRecNo(int row);
    // Moves to the first row whose fields equal the values; false when none.
    bool locate(const QStringList& fields, const QVariantList& values);
    bool locate(const QString& field, const QVariant& value)
    {
        return locate(QStringList{field}, QVariantList{value});
    }
    // The rows read so far reach the start / the end of the table (always
    // true without a window).
    bool atTableStart() const { return m_windowRows <= 0 || m_haveStart; }
    bool atTableEnd() const { return m_windowRows <= 0 || m_haveEnd; }

    // ---- editing ----
    void insert(); // a new row before the current one
    void append(); // a new row at the end
    void edit();
    void post();
    void cancel();
    void remove(); // deletes the current row
    // Posts when editing, as moving to another row does.
    void checkBrowseMode();
    bool isModified() const { return m_modified; }

    // ---- fields ----
    const QList<FieldInfo>& fields() const { return m_fields; }
    int fieldCount() const { return int(m_fields.size()); }
    int fieldIndex(const QString& name) const; // -1 when unknown
    int fieldIndexOrThrow(const QString& name) const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    // The handle of a field (the dataset must be open); throws when unknown.
    Field field(const QString& name) const { return Field(fieldIndexOrThrow(name)); }
    // The handle, or an invalid one when the dataset has no such field.
    Field findField(const QString& name) const { return Field(fieldIndex(name)); }

    // The current row's cell, without a copy. The reference holds until the
    // dataset moves, reads, edits or closes.
    const QVariant& value(int index) const;
    const QVariant& value(Field field) const { return value(field.index()); }
    bool isNull(Field field) const { return value(field).isNull(); }
    QString text(Field field) const { return value(field).toString(); }
    int toInt(Field field) const { return value(field).toInt(); }
    qint64 toLongLong(Field field) const { return value(field).toLongLong(); }
    Decimal decimal(Field field) const { return Decimal::fromVariant(value(field)); }
    QDate date(Field field) const { return value(field).toDate(); }
    QDateTime dateTime(Field field) const { return value(field).toDateTime(); }
    bool toBool(Field field) const { return value(field).toBool(); }

    const QVariant& value(const QString& field) const { return value(fieldIndexOrThrow(field)); }
    bool isNull(const QString& field) const { return value(field).isNull(); }
    QString text(const QString& field) const { return value(field).toString(); }
    int toInt(const QString& field) const { return value(field).toInt(); }
    qint64 toLongLong(const QString& field) const { return value(field).toLongLong(); }
    Decimal decimal(const QString& field) const { return Decimal::fromVariant(value(field)); }
    QDate date(const QString& field) const { return value(field).toDate(); }
    QDateTime dateTime(const QString& field) const { return value(field).toDateTime(); }
    bool toBool(const QString& field) const { return value(field).toBool(); }
    // The value of a row other than the current one (visible index).
    QVariant valueAt(int row, int field) const;

    // Needs edit or insert state.
    void setValue(int index, const QVariant& value);
    void setValue(Field field, const QVariant& value) { setValue(field.index(), value); }
    void setValue(Field field, const Decimal& value) { setValue(field.index(), QVariant::fromValue(value)); }
    void setValue(const QString& field, const QVariant& value) { setValue(fieldIndexOrThrow(field), value); }
    void setValue(const QString& field, const Decimal& value) { setValue(field, QVariant::fromValue(value)); }
    // Integers would fit both overloads above.
    void setValue(const QString& field, int value) { setValue(field, QVariant(value)); }
    void setValue(const QString& field, qint64 value) { setValue(field, QVariant(value)); }
    void clearValue(const QString& field) { setValue(field, QVariant()); }

    // ---- events ----
    Hook<Dataset&> beforeOpen, afterOpen, beforeClose, afterClose;
    Hook<Dataset&> beforeInsert, onNewRecord, afterInsert;
    Hook<Dataset&> beforeEdit, afterEdit;
    Hook<Dataset&> beforePost, afterPost;
    Hook<Dataset&> beforeCancel, afterCancel;
    Hook<Dataset&> beforeDelete, afterDelete;
    Hook<Dataset&> beforeScroll, afterScroll;
    Hook<Dataset&> beforeRefresh, afterRefresh;
    Hook<Dataset&, int> onFieldChange; // field index; after the value changed
    // A post or delete the engine refused, before it is translated or thrown:
    // a handler that answers the error itself (a document number another
    // workstation took meanwhile) throws SilentAbort; otherwise the error
    // takes its usual way.
    Hook<Dataset&, const DatabaseError&> onWriteError;
    // A write that meets another workstation's write of a shared row (a
    // total its triggers update, the row itself while it is only locked) is
    // tried again a few times before anything is shown (WriteConflictRetry).
    // Inside a caller's transaction it is tried again in place, since the
    // failed statement alone was undone; but the other side may be waiting
    // for what the transaction holds, which only its end lets go. A caller
    // whose transaction can begin again from the start (rolled back, begun
    // anew, whatever it wrote before the row written again) sets this; each
    // further try then runs in the fresh transaction.
    std::function<void(Dataset&)> restartTransaction;

    // Keeps the rows in memory but lets a caller run its own statement on the
    // dataset's connection; the text is the program's, values are bound.
    QSqlQuery exec(const QString& sql, const QVariantList& values = {}) const;

signals:
    void stateChanged(darvo::Dataset::State state);
    void currentChanged(int row);
    void rowsReset();                  // opened, closed, refreshed or filtered
    void rowChanged(int row);          // a row's values changed
    void rowInserted(int row);
    void rowRemoved(int row);
    void scrolled();                   // after the afterScroll handlers ran

private:
    struct Statement;
    // One row apart from the others: the one being edited, a row read again.
    using Row = QList<QVariant>;
    // Rows of fieldCount() cells each, one after the other.
    using Cells = std::vector<QVariant>;

    void requireActive(const char* action) const;
    void requireEditing(const char* action) const;
    void loadFields(const QSqlRecord& rec);
    void applyKeyInfo();
    QString selectSql() const;
    QSqlQuery prepareAndBind(const QString& sql) const;
    // prepareAndBind, executed; throws DatabaseError.
    QSqlQuery execBound(const QString& sql) const;
    // The whole result of selectSql() into the buffer.
    void readAll();
    // The statement the window source writes for `read`, executed.
    QSqlQuery execWindowSource(const WindowRead& read);
    // After a window moved to a row located: its first row current, neither
    // end reached. Always true, for the locate that asked.
    bool showLocated();
    // The key fields of the table written, the statements made for the old
    // ones forgotten.
    void setWriteKeys(const QStringList& keyFields);
    void bindParams(QSqlQuery& q, const QString& sql) const;
    void readRows(QSqlQuery& q);
    Cells fetchRows(QSqlQuery& q) const;
    // rows held in a buffer of cells
    int rowsIn(const Cells& cells) const { return m_fields.isEmpty() ? 0 : int(cells.size() / size_t(m_fields.size())); }
    int storedCount() const { return rowsIn(m_cells); }
    const QVariant* storedRow(int stored) const { return m_cells.data() + size_t(stored) * size_t(m_fields.size()); }
    QVariant* storedRow(int stored) { return m_cells.data() + size_t(stored) * size_t(m_fields.size()); }
    Row rowCopy(const QVariant* row) const { return Row(row, row + m_fields.size()); }
    void storeRow(int stored, const Row& row);
    void takeCurrentRow(Row& r); // a stored row taken back whole, shown at once
    bool sameRow(const QVariant* a, const QVariant* b) const;
    void reverseRows(Cells& cells) const;
    // windows
    struct OrderTerm {
        QString name;
        bool descending = false;
        int field = -1;
    };
    bool windowed() const { return m_windowRows > 0 && (!m_table.isEmpty() || bool(m_windowSource)); }
    bool queryWindow() const { return m_table.isEmpty() && bool(m_windowSource); }
    QSqlQuery execWindow(const QVariant* from, bool forward, bool inclusive, int rows);
    bool sameOrderKey(const QVariant* a, const QVariant* b) const;
    QStringList baseConditions() const;
    QList<OrderTerm> orderTerms() const;
    QString orderClause(bool reverse) const;
    QString windowSql(const QString& condition, bool reverse) const;
    QString locateSql(const QStringList& fields, const QVariantList& values) const;
    Cells readWindow(const QVariant* from, bool forward, bool inclusive, int rows);
    void settleWindow(bool fromEnd);
    void openWindowAtEnd(bool atEnd);
    void openWindowAt(const QVariant* row);
    bool extendWindow(bool forward);
    bool fetchLocate(const QStringList& fields, const QVariantList& values);
    QString keyText(const QVariant* r) const;
    void rebuildVisible();
    void moveTo(int row);
    void beginNewRow(bool atEnd);
    void writeInsert();
    void writeUpdate();
    void writeDelete();
    QSqlQuery& cachedStatement(const QString& sql);
    void execWrite(QSqlQuery& q, const QVariant* asRead = nullptr);
    bool tryAgain(WriteConflictRetry& retry, const QSqlError& err, const QVariant* asRead);
    bool inExplicitTransaction() const;
    [[noreturn]] void failWrite(const QSqlError& err, const QVariant* asRead = nullptr);
    Row fetchRowByKey(const QVariant* keySource, bool* found);
    void masterScrolled();
    void loadTableInfo();
    QString quoted(const QString& identifier) const;
    QString writeTable() const { return m_updateTable.isEmpty() ? m_table : m_updateTable; }
    const QStringList& writeKeys() const { return m_keyFields; }
    bool hasKey() const { return !m_keyFieldIdx.isEmpty(); }

    QSqlDatabase m_db;
    QString m_table;
    QString m_updateTable;
    QStringList m_keyFields;
    QList<int> m_keyFieldIdx;
    QString m_where;
    QString m_orderBy;
    int m_windowRows = 0;
    bool m_windowFromEnd = false;
    bool m_haveStart = true;      // the rows read reach the table's start
    bool m_haveEnd = true;        // ... and its end
    WindowSource m_windowSource;
    QStringList m_openAtFields;
    QVariantList m_openAtValues;
    mutable QHash<QString, QVariant> m_internal; // values of the dataset's own parameters
    QString m_sql;
    QHash<QString, QVariant> m_params;
    bool m_readOnly = false;
    bool m_translate = true;

    Dataset* m_master = nullptr;
    QList<Link> m_links;
    QMetaObject::Connection m_masterConn;

    FilterFn m_filter;
    bool m_filtered = false;

    State m_state = State::Inactive;
    QList<FieldInfo> m_fields;
    std::vector<QVariant> m_nulls; // per field: the null of its type
    QHash<QString, int> m_fieldByName;
    // Everything read: stored row r, field f at r * fieldCount() + f. A
    // deleted row stays as a hole; a new row goes to the end.
    Cells m_cells;
    std::vector<int> m_visible;    // stored rows that pass the filter, in order
    int m_cur = -1;                // index into m_visible
    bool m_bof = true;
    bool m_eof = true;

    Row m_buffer;                  // the row being edited or inserted
    Row m_original;                // its values when editing began
    std::vector<bool> m_assigned;  // fields set since editing began
    bool m_modified = false;
    int m_insertAt = -1;           // visible index the new row takes

    struct Prepared {
        QString positional;  // ":NAME" turned into "?"
        QStringList names;   // one per "?", in order
    };
    const Prepared& prepared(const QString& sql) const;
    mutable QHash<QString, Prepared> m_parsed;
    QHash<QString, QSqlQuery> m_statements; // prepared writes, by SQL text
    QStringList m_writeColumns;  // columns of the table posts go to
    QSet<QString> m_computed;    // of those, the ones the engine computes
    struct Calculated {
        QString name;
        CalculateFn fn;
    };
    QList<Calculated> m_calculated;
    int m_statementColumns = 0;  // the fields the statement reads; the calculated ones follow
    // Widens rows of m_statementColumns cells to the dataset's fields and
    // works the calculated ones out.
    void calculate(Cells& cells) const;
    void calculateRow(QVariant* row) const;
    std::vector<char> m_writable; // per field: a column posts may write
    QHash<QByteArray, QString> m_insertSql; // by which fields are given
    const std::vector<char>& writableFields();
    QString insertSql(const QList<int>& idx) const;
    friend class RecordView;
};

} // namespace darvo
