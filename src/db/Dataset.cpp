#include "db/Dataset.h"

#include "db/Connection.h"
#include "db/EngineErrors.h"
#include "db/Transaction.h"
#include "db/fbsql/FbDriver.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlRecord>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace darvo {

namespace {

// Turns ":NAME" parameters into "?" and lists the names in order. Quoted
// literals, quoted identifiers and comments are copied untouched, so a time
// literal such as '10:30' is not mistaken for a parameter.
void toPositional(const QString& sql, QString* out, QStringList* names)
{
    out->clear();
    out->reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype start = i++;
            while (i < n) {
                if (sql.at(i) == c) {
                    if (i + 1 < n && sql.at(i + 1) == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            out->append(QStringView(sql).mid(start, i - start));
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            const qsizetype start = i;
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
            out->append(QStringView(sql).mid(start, i - start));
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            out->append(QStringView(sql).mid(i, stop - i));
            i = stop;
        } else if (c == QLatin1Char(':') && i + 1 < n
                   && (sql.at(i + 1).isLetter() || sql.at(i + 1) == QLatin1Char('_'))) {
            qsizetype j = i + 1;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_')
                             || sql.at(j) == QLatin1Char('$')))
                ++j;
            names->append(sql.mid(i + 1, j - i - 1).toUpper());
            out->append(QLatin1Char('?'));
            i = j;
        } else {
            out->append(c);
            ++i;
        }
    }
}

QStringList upperCased(const QStringList& names)
{
    QStringList out;
    out.reserve(names.size());
    for (const auto& n : names)
        out.append(n.toUpper());
    return out;
}

struct TableInfoCache {
    QStringList columns;
    QSet<QString> computed;
    QStringList primaryKey;
};

QHash<QString, TableInfoCache>& tableInfoCache()
{
    static QHash<QString, TableInfoCache> cache;
    return cache;
}

} // namespace

// ---------------------------------------------------------------------------

QVariant RecordView::value(const QString& field) const
{
    return value(m_ds.fieldIndexOrThrow(field));
}

Dataset::Dataset(QObject* parent)
    : Dataset(Connection::main(), parent)
{
}

Dataset::Dataset(const QSqlDatabase& db, QObject* parent)
    : QObject(parent), m_db(db)
{
}

Dataset::~Dataset()
{
    if (m_masterConn)
        disconnect(m_masterConn);
}

void Dataset::setDatabase(const QSqlDatabase& db)
{
    requireActive(nullptr);
    m_db = db;
    m_statements.clear();
}

void Dataset::setTable(const QString& table, const QStringList& keyFields)
{
    requireActive(nullptr);
    m_table = table.toUpper();
    m_sql.clear();
    m_updateTable.clear();
    setWriteKeys(keyFields);
}

void Dataset::setWriteKeys(const QStringList& keyFields)
{
    m_keyFields = upperCased(keyFields);
    m_statements.clear();
    m_insertSql.clear();
}

void Dataset::setSql(const QString& sql)
{
    requireActive(nullptr);
    m_sql = sql;
    m_table.clear();
}

void Dataset::setUpdateTable(const QString& table, const QStringList& keyFields)
{
    requireActive(nullptr);
    m_updateTable = table.toUpper();
    setWriteKeys(keyFields);
}

void Dataset::setParam(const QString& name, const QVariant& value)
{
    QString key = name.toUpper();
    if (key.startsWith(QLatin1Char(':')))
        key.remove(0, 1);
    m_params.insert(key, value);
}

bool Dataset::isReadOnly() const
{
    return m_readOnly || writeTable().isEmpty();
}

void Dataset::setMaster(Dataset* master, const QList<Link>& links)
{
    if (m_masterConn)
        disconnect(m_masterConn);
    m_master = master;
    m_links.clear();
    for (const auto& l : links)
        m_links.append({l.detailField.toUpper(), l.masterField.toUpper()});
    if (m_master)
        m_masterConn = connect(m_master, &Dataset::scrolled, this, [this] { masterScrolled(); });
}

void Dataset::setFilter(FilterFn fn)
{
    m_filter = std::move(fn);
    if (isActive() && m_filtered) {
        checkBrowseMode();
        rebuildVisible();
        emit rowsReset();
        moveTo(m_visible.empty() ? -1 : 0);
    }
}

void Dataset::setFiltered(bool on)
{
    if (m_filtered == on)
        return;
    m_filtered = on;
    if (isActive()) {
        checkBrowseMode();
        rebuildVisible();
        emit rowsReset();
        m_cur = -1;
        moveTo(m_visible.empty() ? -1 : 0);
    }
}

// ---------------------------------------------------------------------------
// opening

void Dataset::requireActive(const char* action) const
{
    if (action == nullptr) {
        if (m_state != State::Inactive)
            throw std::logic_error("dataset must be closed to change its set-up");
        return;
    }
    if (m_state == State::Inactive)
        throw std::logic_error(std::string("dataset is not open: ") + action);
}

void Dataset::requireEditing(const char* action) const
{
    if (!isEditing())
        throw std::logic_error(std::string("dataset is not in edit or insert state: ") + action);
}

QString Dataset::quoted(const QString& identifier) const
{
    return m_db.driver() ? m_db.driver()->escapeIdentifier(identifier, QSqlDriver::FieldName)
                         : identifier;
}

void Dataset::loadTableInfo()
{
    const QString table = writeTable();
    if (table.isEmpty())
        return;
    const QString cacheKey = m_db.connectionName() + QLatin1Char('|') + m_db.databaseName()
        + QLatin1Char('|') + table;
    auto& cache = tableInfoCache();
    auto it = cache.find(cacheKey);
    if (it == cache.end()) {
        TableInfoCache info;
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral(
            "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$COMPUTED_BLR IS NOT NULL "
            "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
            "WHERE RF.RDB$RELATION_NAME = ? ORDER BY RF.RDB$FIELD_POSITION"));
        q.addBindValue(table);
        if (!q.exec())
            throw DatabaseError(q.lastError());
        while (q.next()) {
            const QString name = q.value(0).toString();
            info.columns.append(name);
            if (q.value(1).toBool())
                info.computed.insert(name);
        }
        if (info.columns.isEmpty())
            throw DatabaseError(QStringLiteral("Tablo bulunamadı: %1").arg(table));
        const QSqlIndex pk = m_db.primaryIndex(table);
        for (int i = 0; i < pk.count(); ++i)
            info.primaryKey.append(pk.fieldName(i).toUpper());
        it = cache.insert(cacheKey, info);
    }
    m_writeColumns = it->columns;
    m_computed = it->computed;
    if (m_keyFields.isEmpty())
        m_keyFields = it->primaryKey;
}

QStringList Dataset::baseConditions() const
{
    QStringList conds;
    if (!m_where.trimmed().isEmpty())
        conds.append(QLatin1Char('(') + m_where + QLatin1Char(')'));
    for (int i = 0; i < m_links.size(); ++i)
        conds.append(quoted(m_links[i].detailField) + QStringLiteral(" = :DARVO_LINK") + QString::number(i));
    return conds;
}

QString Dataset::selectSql() const
{
    if (!m_sql.isEmpty())
        return m_sql;
    QString sql = QStringLiteral("SELECT * FROM ") + quoted(m_table);
    const QStringList conds = baseConditions();
    if (!conds.isEmpty())
        sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    if (!m_orderBy.trimmed().isEmpty())
        sql += QStringLiteral(" ORDER BY ") + m_orderBy;
    return sql;
}

const Dataset::Prepared& Dataset::prepared(const QString& sql) const
{
    auto it = m_parsed.find(sql);
    if (it == m_parsed.end()) {
        Prepared p;
        toPositional(sql, &p.positional, &p.names);
        it = m_parsed.insert(sql, p);
    }
    return *it;
}

void Dataset::bindParams(QSqlQuery& q, const QString& sql) const
{
    const Prepared& p = prepared(sql);
    for (int i = 0; i < p.names.size(); ++i) {
        const QString& name = p.names[i];
        QVariant v;
        const auto internal = m_internal.constFind(name);
        if (internal != m_internal.cend()) {
            v = *internal;
        } else if (name.startsWith(QLatin1String("DARVO_LINK"))) {
            const int li = QStringView(name).mid(10).toInt();
            if (m_master && m_master->isActive() && !m_master->isEmpty())
                v = m_master->value(m_links[li].masterField);
        } else if (m_params.contains(name)) {
            v = m_params.value(name);
        } else if (m_master && m_master->isActive() && m_master->hasField(name)) {
            // Query-mode details take unset parameters from the master's field of that name.
            if (!m_master->isEmpty())
                v = m_master->value(name);
        } else {
            throw std::logic_error("parameter has no value: " + name.toStdString());
        }
        q.bindValue(i, v);
    }
}

QSqlQuery Dataset::prepareAndBind(const QString& sql) const
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.prepare(prepared(sql).positional))
        throw DatabaseError(q.lastError());
    bindParams(q, sql);
    return q;
}

QSqlQuery Dataset::execBound(const QString& sql) const
{
    QSqlQuery q = prepareAndBind(sql);
    if (!q.exec())
        throw DatabaseError(q.lastError());
    return q;
}

void Dataset::readAll()
{
    QSqlQuery q = execBound(selectSql());
    readRows(q);
}

QSqlQuery Dataset::execWindowSource(const WindowRead& read)
{
    const WindowStatement st = m_windowSource(*this, read);
    for (auto it = st.values.cbegin(); it != st.values.cend(); ++it)
        m_internal.insert(it.key().toUpper(), it.value());
    return execBound(st.sql);
}

bool Dataset::showLocated()
{
    rebuildVisible();
    m_cur = -1;
    emit rowsReset();
    moveTo(0);
    m_bof = m_eof = false;
    return true;
}

void Dataset::loadFields(const QSqlRecord& rec)
{
    m_fields.clear();
    m_nulls.clear();
    m_fieldByName.clear();
    m_writable.clear();
    m_insertSql.clear();
    m_fields.reserve(rec.count());
    for (int i = 0; i < rec.count(); ++i) {
        const QSqlField f = rec.field(i);
        FieldInfo info;
        info.name = f.name().toUpper();
        info.type = f.metaType();
        info.length = int(f.length());
        info.scale = f.precision() > 0 ? int(f.precision()) : 0;
        info.isNumeric = info.type.id() == QMetaType::QString && info.scale > 0;
        info.required = f.requiredStatus() == QSqlField::Required;
        m_fieldByName.insert(info.name, i);
        m_nulls.emplace_back(info.type);
        m_fields.append(info);
    }
    m_statementColumns = int(m_fields.size());
    for (const Calculated& c : m_calculated) {
        FieldInfo info;
        info.name = c.name;
        info.type = QMetaType::fromType<QString>();
        m_fieldByName.insert(info.name, int(m_fields.size()));
        m_nulls.emplace_back(info.type);
        m_fields.append(info);
    }
}

void Dataset::addCalculatedField(const QString& name, CalculateFn fn)
{
    m_calculated.append({name.toUpper(), std::move(fn)});
}

void Dataset::calculate(Cells& cells) const
{
    const int own = m_statementColumns;
    const int width = fieldCount();
    if (width == own || own == 0)
        return;
    const size_t rows = cells.size() / size_t(own);
    Cells wide;
    wide.reserve(rows * size_t(width));
    for (size_t r = 0; r < rows; ++r) {
        auto from = cells.begin() + std::ptrdiff_t(r * size_t(own));
        std::move(from, from + own, std::back_inserter(wide));
        wide.insert(wide.end(), m_nulls.cbegin() + own, m_nulls.cend());
        calculateRow(wide.data() + r * size_t(width));
    }
    cells = std::move(wide);
}

void Dataset::calculateRow(QVariant* row) const
{
    const RecordView view(*this, row, fieldCount());
    for (int c = 0; c < int(m_calculated.size()); ++c)
        row[m_statementColumns + c] = m_calculated[c].fn(view);
}

void Dataset::applyKeyInfo()
{
    m_keyFieldIdx.clear();
    for (const auto& k : m_keyFields) {
        const int idx = fieldIndex(k);
        if (idx < 0) {
            m_keyFieldIdx.clear();
            return;
        }
        m_keyFieldIdx.append(idx);
        m_fields[idx].isKey = true;
    }
}

Dataset::Cells Dataset::fetchRows(QSqlQuery& q) const
{
    // Every row of the buffer has the dataset's fields; a table altered since
    // it opened would read rows of another width.
    const int n = q.record().count();
    if (n != m_statementColumns)
        throw DatabaseError(QStringLiteral("Tablonun sütunları açıldıktan sonra değişti: %1")
                                .arg(m_table.isEmpty() ? writeTable() : m_table));
    Cells cells;
    // Our driver hands its cells over; copying each one out through value()
    // was most of what reading a table cost.
    if (fbsql::takeCells(q, cells) < 0) {
        if (q.size() > 0)
            cells.reserve(size_t(q.size()) * size_t(n));
        while (q.next()) {
            for (int i = 0; i < n; ++i)
                cells.push_back(q.value(i));
        }
    }
    q.finish();
    calculate(cells);
    return cells;
}

void Dataset::readRows(QSqlQuery& q)
{
    m_cells = fetchRows(q);
}

void Dataset::storeRow(int stored, const Row& row)
{
    std::copy(row.cbegin(), row.cend(), storedRow(stored));
}

bool Dataset::sameRow(const QVariant* a, const QVariant* b) const
{
    return std::equal(a, a + m_fields.size(), b);
}

void Dataset::reverseRows(Cells& cells) const
{
    const int n = rowsIn(cells);
    const size_t w = size_t(m_fields.size());
    for (int i = 0, j = n - 1; i < j; ++i, --j)
        std::swap_ranges(cells.begin() + i * w, cells.begin() + (i + 1) * w, cells.begin() + j * w);
}

void Dataset::rebuildVisible()
{
    const int stored = storedCount();
    m_visible.clear();
    m_visible.reserve(size_t(stored));
    const bool filter = isFiltered();
    for (int i = 0; i < stored; ++i) {
        if (!filter || m_filter(RecordView(*this, storedRow(i), fieldCount())))
            m_visible.push_back(i);
    }
}

void Dataset::open()
{
    if (isActive())
        return;
    if (m_table.isEmpty() && m_sql.isEmpty())
        throw std::logic_error("dataset has neither a table nor SQL");
    beforeOpen(*this);
    if (!isReadOnly() || !m_table.isEmpty())
        loadTableInfo();
    const bool openAt = windowed() && !queryWindow() && !m_openAtFields.isEmpty();
    QSqlQuery q;
    if (windowed() && queryWindow()) {
        q = execWindow(nullptr, !m_windowFromEnd, false, m_windowRows);
    } else {
        QString sql;
        if (!windowed()) {
            sql = selectSql();
        } else if (openAt) {
            sql = locateSql(m_openAtFields, m_openAtValues);
        } else {
            sql = windowSql(QString(), m_windowFromEnd);
            m_internal.insert(QStringLiteral("DARVO_WINDOW"), m_windowRows);
        }
        q = execBound(sql);
    }
    loadFields(q.record());
    applyKeyInfo();
    if (!windowed()) {
        readRows(q);
    } else if (openAt) {
        const Cells found = fetchRows(q);
        if (found.empty())
            openWindowAtEnd(m_windowFromEnd);
        else
            openWindowAt(found.data());
    } else {
        m_cells = fetchRows(q);
        settleWindow(m_windowFromEnd);
    }
    rebuildVisible();
    m_state = State::Browse;
    m_cur = m_visible.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_visible.empty();
    emit stateChanged(m_state);
    emit rowsReset();
    emit currentChanged(m_cur);
    afterOpen(*this);
    afterScroll(*this);
    emit scrolled();
}

void Dataset::close()
{
    if (!isActive())
        return;
    beforeClose(*this);
    m_state = State::Inactive;
    // The buffer goes, not only its cells: a closed dataset keeps no memory.
    Cells().swap(m_cells);
    m_haveStart = m_haveEnd = true;
    m_visible.clear();
    m_buffer.clear();
    m_original.clear();
    m_cur = -1;
    m_bof = m_eof = true;
    m_modified = false;
    emit stateChanged(m_state);
    emit rowsReset();
    afterClose(*this);
}

void Dataset::refresh()
{
    requireActive("refresh");
    checkBrowseMode();
    beforeRefresh(*this);
    Row keyRow;
    if (m_cur >= 0)
        keyRow = rowCopy(storedRow(m_visible[m_cur]));
    if (windowed()) {
        // The same stretch of the table again, from the first row shown.
        const int rows = std::max(m_windowRows, recordCount());
        if (m_haveStart || m_visible.empty()) {
            m_cells = readWindow(nullptr, true, false, rows);
            m_haveStart = true;
        } else {
            m_cells = readWindow(storedRow(m_visible.front()), true, true, rows);
        }
        m_haveEnd = storedCount() < rows;
    } else {
        readAll();
    }
    rebuildVisible();
    int target = m_visible.empty() ? -1 : 0;
    if (!keyRow.isEmpty() && (hasKey() || queryWindow())) {
        for (int i = 0; i < int(m_visible.size()); ++i) {
            const QVariant* r = storedRow(m_visible[i]);
            bool same = true;
            if (hasKey()) {
                for (int k : m_keyFieldIdx) {
                    if (r[k] != keyRow[k]) {
                        same = false;
                        break;
                    }
                }
            } else {
                // A query window without a key: its order is unique.
                same = sameOrderKey(r, keyRow.constData());
            }
            if (same) {
                target = i;
                break;
            }
        }
    } else if (m_cur >= 0 && m_cur < int(m_visible.size())) {
        target = m_cur;
    }
    m_cur = target;
    m_bof = m_cur <= 0;
    m_eof = m_visible.empty();
    emit rowsReset();
    emit currentChanged(m_cur);
    afterRefresh(*this);
    afterScroll(*this);
    emit scrolled();
}

Dataset::Row Dataset::fetchRowByKey(const QVariant* keySource, bool* found)
{
    *found = false;
    QString sql;
    QStringList conds;
    for (int k : m_keyFieldIdx)
        conds.append(QStringLiteral("DARVO_R.") + quoted(m_fields[k].name) + QStringLiteral(" = ?"));
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!m_table.isEmpty()) {
        sql = QStringLiteral("SELECT * FROM ") + quoted(m_table) + QStringLiteral(" DARVO_R WHERE ")
            + conds.join(QStringLiteral(" AND "));
        if (!q.prepare(sql))
            throw DatabaseError(q.lastError());
        int pos = 0;
        for (int k : m_keyFieldIdx)
            q.bindValue(pos++, keySource[k]);
    } else {
        // A query-mode row is read again through the same query, narrowed to its key.
        const QString inner = selectSql();
        const Prepared& p = prepared(inner);
        sql = QStringLiteral("SELECT * FROM (") + p.positional + QStringLiteral(") DARVO_R WHERE ")
            + conds.join(QStringLiteral(" AND "));
        if (!q.prepare(sql))
            throw DatabaseError(q.lastError());
        bindParams(q, inner);
        int pos = int(p.names.size());
        for (int k : m_keyFieldIdx)
            q.bindValue(pos++, keySource[k]);
    }
    if (!q.exec())
        throw DatabaseError(q.lastError());
    Cells cells = fetchRows(q);
    if (cells.empty())
        return {};
    *found = true;
    return Row(std::make_move_iterator(cells.begin()), std::make_move_iterator(cells.begin() + fieldCount()));
}

void Dataset::refreshRecord()
{
    requireActive("refreshRecord");
    if (m_cur < 0 || !hasKey() || isEditing())
        return;
    bool found = false;
    const Row r = fetchRowByKey(storedRow(m_visible[m_cur]), &found);
    if (found) {
        storeRow(m_visible[m_cur], r);
        emit rowChanged(m_cur);
    }
}

void Dataset::writeDerived(const QString& field, const QVariant& value)
{
    requireActive("writeDerived");
    if (m_table.isEmpty() || !hasKey() || isEditing() || m_cur < 0)
        throw std::logic_error("writeDerived needs a stored row of a table: " + m_table.toStdString());
    const QString column = quoted(m_fields[fieldIndexOrThrow(field)].name);
    QStringList conds;
    QVariantList values{value};
    const QVariant* stored = storedRow(m_visible[m_cur]);
    for (int k : m_keyFieldIdx) {
        conds.append(quoted(m_fields[k].name) + QStringLiteral(" = ?"));
        values.append(stored[k]);
    }
    values.append(value);
    QStringList ret;
    for (int i = 0; i < m_statementColumns; ++i)
        ret.append(quoted(m_fields[i].name));
    QSqlQuery q = runWrite(m_db,
                           QStringLiteral("UPDATE ") + quoted(m_table) + QStringLiteral(" SET ") + column
                               + QStringLiteral(" = ? WHERE ") + conds.join(QStringLiteral(" AND "))
                               + QStringLiteral(" AND ") + column + QStringLiteral(" IS DISTINCT FROM ? RETURNING ")
                               + ret.join(QLatin1Char(',')),
                           values);
    // A row left alone comes back as NULLs.
    if (!q.next() || q.isNull(m_keyFieldIdx.first())) {
        refreshRecord();
        return;
    }
    Row r = rowCopy(stored);
    for (int i = 0; i < m_statementColumns; ++i)
        r[i] = q.value(i);
    takeCurrentRow(r);
}

void Dataset::storeDerived(const QString& field, const QVariant& value)
{
    requireActive("storeDerived");
    if (isEditing() || m_cur < 0)
        throw std::logic_error("storeDerived needs a stored row, outside an edit: " + m_table.toStdString());
    Row r = rowCopy(storedRow(m_visible[m_cur]));
    r[fieldIndexOrThrow(field)] = value;
    takeCurrentRow(r);
}

void Dataset::takeCurrentRow(Row& r)
{
    calculateRow(r.data());
    storeRow(m_visible[m_cur], r);
    emit rowChanged(m_cur);
}

// ---------------------------------------------------------------------------
// windows

void Dataset::setWindow(int rows, bool fromEnd)
{
    requireActive(nullptr);
    m_windowRows = rows > 0 ? rows : 0;
    m_windowFromEnd = fromEnd;
}

void Dataset::setOpenAt(const QStringList& fields, const QVariantList& values)
{
    m_openAtFields = upperCased(fields);
    m_openAtValues = values;
}

QList<Dataset::OrderTerm> Dataset::orderTerms() const
{
    // The order is program text of plain column names; the key closes it so
    // that "the rows after this one" is always well defined.
    QList<OrderTerm> terms;
    const QStringList parts = m_orderBy.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const QStringList words = part.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        const QString dir = words.size() > 1 ? words[1].toUpper() : QString();
        if (words.size() > 2 || (!dir.isEmpty() && dir != QLatin1String("ASC") && dir != QLatin1String("DESC")))
            throw std::logic_error("a windowed dataset is ordered by plain columns: " + m_orderBy.toStdString());
        OrderTerm t;
        t.name = words[0].toUpper();
        t.descending = dir == QLatin1String("DESC");
        terms.append(t);
    }
    for (const QString& k : m_keyFields) {
        const bool present = std::any_of(terms.cbegin(), terms.cend(), [&k](const OrderTerm& t) { return t.name == k; });
        if (!present)
            terms.append(OrderTerm{k, false, -1});
    }
    if (terms.isEmpty())
        throw std::logic_error("a windowed dataset needs a key or an order: " + m_table.toStdString());
    for (OrderTerm& t : terms)
        t.field = fieldIndex(t.name);
    return terms;
}

QString Dataset::orderClause(bool reverse) const
{
    QStringList parts;
    for (const OrderTerm& t : orderTerms())
        parts.append(quoted(t.name) + (t.descending != reverse ? QStringLiteral(" DESC") : QString()));
    return QStringLiteral(" ORDER BY ") + parts.join(QLatin1Char(','));
}

QString Dataset::windowSql(const QString& condition, bool reverse) const
{
    QStringList conds = baseConditions();
    if (!condition.isEmpty())
        conds.append(QLatin1Char('(') + condition + QLatin1Char(')'));
    QString sql = QStringLiteral("SELECT FIRST (:DARVO_WINDOW) * FROM ") + quoted(m_table);
    if (!conds.isEmpty())
        sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    return sql + orderClause(reverse);
}

QString Dataset::locateSql(const QStringList& fields, const QVariantList& values) const
{
    QStringList conds = baseConditions();
    for (int i = 0; i < fields.size(); ++i) {
        const QString p = QStringLiteral("DARVO_AT") + QString::number(i);
        const QVariant v = values.value(i);
        if (v.isNull()) {
            conds.append(quoted(fields[i].toUpper()) + QStringLiteral(" IS NULL"));
        } else {
            conds.append(quoted(fields[i].toUpper()) + QStringLiteral(" = :") + p);
            m_internal.insert(p, v);
        }
    }
    QString sql = QStringLiteral("SELECT FIRST 1 * FROM ") + quoted(m_table);
    if (!conds.isEmpty())
        sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    return sql + orderClause(false);
}

bool Dataset::sameOrderKey(const QVariant* a, const QVariant* b) const
{
    for (const OrderTerm& t : orderTerms()) {
        if (t.field < 0 || a[t.field] != b[t.field])
            return false;
    }
    return true;
}

Dataset::Cells Dataset::readWindow(const QVariant* from, bool forward, bool inclusive, int rows)
{
    QSqlQuery q = execWindow(from, forward, inclusive, rows);
    Cells result = fetchRows(q);
    // Read backwards, kept forwards.
    if (!forward)
        reverseRows(result);
    return result;
}

QSqlQuery Dataset::execWindow(const QVariant* from, bool forward, bool inclusive, int rows)
{
    if (queryWindow()) {
        WindowRead read;
        read.forward = forward;
        read.inclusive = inclusive;
        read.rows = rows;
        std::optional<RecordView> edge;
        if (from) {
            edge.emplace(*this, from, fieldCount());
            read.edge = &*edge;
        }
        return execWindowSource(read);
    }
    // Keyset paging: the rows after `from` in the order are those greater in
    // the first column, or equal there and greater in the second, and so on.
    QString condition;
    if (from) {
        const QList<OrderTerm> terms = orderTerms();
        QStringList alternatives;
        for (int i = 0; i < terms.size(); ++i) {
            QStringList parts;
            for (int j = 0; j <= i; ++j) {
                const OrderTerm& t = terms[j];
                if (t.field < 0)
                    throw std::logic_error("order column not in the dataset: " + t.name.toStdString());
                const QString p = QStringLiteral("DARVO_K") + QString::number(j);
                m_internal.insert(p, from[t.field]);
                QString op = QStringLiteral(" = ");
                if (j == i) {
                    const bool greater = forward != t.descending;
                    op = greater ? QStringLiteral(" > ") : QStringLiteral(" < ");
                    if (inclusive && i == terms.size() - 1)
                        op = greater ? QStringLiteral(" >= ") : QStringLiteral(" <= ");
                }
                parts.append(quoted(t.name) + op + QLatin1Char(':') + p);
            }
            alternatives.append(QLatin1Char('(') + parts.join(QStringLiteral(" AND ")) + QLatin1Char(')'));
        }
        condition = alternatives.join(QStringLiteral(" OR "));
    }
    m_internal.insert(QStringLiteral("DARVO_WINDOW"), rows);
    return execBound(windowSql(condition, !forward));
}

void Dataset::settleWindow(bool fromEnd)
{
    if (fromEnd) {
        reverseRows(m_cells);
        m_haveEnd = true;
        m_haveStart = storedCount() < m_windowRows;
    } else {
        m_haveStart = true;
        m_haveEnd = storedCount() < m_windowRows;
    }
}

void Dataset::openWindowAtEnd(bool atEnd)
{
    m_cells = readWindow(nullptr, !atEnd, false, m_windowRows);
    // readWindow already turned a backward read round.
    if (atEnd) {
        m_haveEnd = true;
        m_haveStart = storedCount() < m_windowRows;
    } else {
        m_haveStart = true;
        m_haveEnd = storedCount() < m_windowRows;
    }
}

void Dataset::openWindowAt(const QVariant* row)
{
    // `row` is not one of ours: the buffer is replaced here.
    const int rest = std::max(1, m_windowRows - 1);
    Cells after = readWindow(row, true, false, rest);
    m_haveStart = false;
    m_haveEnd = rowsIn(after) < rest;
    Cells cells;
    cells.reserve(size_t(fieldCount()) + after.size());
    cells.insert(cells.end(), row, row + fieldCount());
    cells.insert(cells.end(), std::make_move_iterator(after.begin()), std::make_move_iterator(after.end()));
    m_cells = std::move(cells);
}

QString Dataset::keyText(const QVariant* r) const
{
    QString t;
    for (int k : m_keyFieldIdx)
        t += r[k].toString() + QChar(0x1f);
    return t;
}

bool Dataset::extendWindow(bool forward)
{
    if (forward ? m_haveEnd : m_haveStart)
        return false;
    if (m_visible.empty())
        return false;
    // The anchor stays put: reading the window does not touch the buffer.
    const QVariant* anchor = storedRow(forward ? m_visible.back() : m_visible.front());
    Cells more = readWindow(anchor, forward, false, m_windowRows);
    if (rowsIn(more) < m_windowRows)
        (forward ? m_haveEnd : m_haveStart) = true;
    // A row the user added here may already be among those read.
    const int w = fieldCount();
    Cells fresh;
    if (hasKey()) {
        QSet<QString> have;
        for (int i = 0; i < storedCount(); ++i)
            have.insert(keyText(storedRow(i)));
        fresh.reserve(more.size());
        for (int i = 0; i < rowsIn(more); ++i) {
            const auto row = more.begin() + size_t(i) * size_t(w);
            if (!have.contains(keyText(&*row)))
                fresh.insert(fresh.end(), std::make_move_iterator(row), std::make_move_iterator(row + w));
        }
    } else {
        fresh = std::move(more);
    }
    if (fresh.empty())
        return false;
    const int before = recordCount();
    const int k = rowsIn(fresh);
    if (forward) {
        m_cells.insert(m_cells.end(), std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
        for (int i = storedCount() - k; i < storedCount(); ++i) {
            if (!isFiltered() || m_filter(RecordView(*this, storedRow(i), w)))
                m_visible.push_back(i);
        }
    } else {
        m_cells.insert(m_cells.begin(), std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
        for (int& v : m_visible)
            v += k;
        std::vector<int> front;
        for (int i = 0; i < k; ++i) {
            if (!isFiltered() || m_filter(RecordView(*this, storedRow(i), w)))
                front.push_back(i);
        }
        m_visible.insert(m_visible.begin(), front.begin(), front.end());
        m_cur += int(front.size());
    }
    if (recordCount() == before)
        return false;
    emit rowsReset();
    return true;
}

bool Dataset::fetchLocate(const QStringList& fields, const QVariantList& values)
{
    if (queryWindow()) {
        // The source names the row by its place in the order; the window
        // is read from there, the row first.
        WindowRead read;
        read.find = true;
        read.fields = upperCased(fields);
        read.values = values;
        QSqlQuery q = execWindowSource(read);
        if (!q.next())
            return false;
        Row at(m_nulls.cbegin(), m_nulls.cend());
        const QSqlRecord rec = q.record();
        for (const OrderTerm& t : orderTerms()) {
            const int c = rec.indexOf(t.name);
            if (t.field < 0 || c < 0)
                throw std::logic_error("a window's find gives no order field " + t.name.toStdString());
            at[t.field] = q.value(c);
        }
        q.finish();
        Cells cells = readWindow(at.constData(), true, true, m_windowRows);
        if (cells.empty())
            return false;
        m_cells = std::move(cells);
        m_haveStart = false;
        m_haveEnd = storedCount() < m_windowRows;
        return showLocated();
    }
    // Not among the rows read: the window moves to the row, if the table has it.
    QSqlQuery q = execBound(locateSql(fields, values));
    const Cells found = fetchRows(q);
    if (found.empty())
        return false;
    openWindowAt(found.data());
    return showLocated();
}

// ---------------------------------------------------------------------------
// navigation

void Dataset::moveTo(int row)
{
    const int count = recordCount();
    if (count == 0) {
        m_cur = -1;
        m_bof = m_eof = true;
        return;
    }
    if (row < 0)
        row = 0;
    if (row >= count)
        row = count - 1;
    if (row == m_cur)
        return;
    beforeScroll(*this);
    m_cur = row;
    emit currentChanged(m_cur);
    afterScroll(*this);
    emit scrolled();
}

void Dataset::first()
{
    requireActive("first");
    checkBrowseMode();
    if (!atTableStart()) {
        openWindowAtEnd(false);
        rebuildVisible();
        m_cur = -1;
        emit rowsReset();
    }
    moveTo(0);
    m_bof = true;
    m_eof = m_visible.empty();
}

void Dataset::last()
{
    requireActive("last");
    checkBrowseMode();
    if (!atTableEnd()) {
        openWindowAtEnd(true);
        rebuildVisible();
        m_cur = -1;
        emit rowsReset();
    }
    moveTo(recordCount() - 1);
    m_eof = true;
    m_bof = m_visible.empty();
}

void Dataset::next()
{
    requireActive("next");
    checkBrowseMode();
    if (m_cur >= recordCount() - 1 && !(windowed() && extendWindow(true))) {
        m_eof = true;
        return;
    }
    moveTo(m_cur + 1);
    m_bof = false;
    m_eof = false;
}

void Dataset::prior()
{
    requireActive("prior");
    checkBrowseMode();
    if (m_cur <= 0 && !(windowed() && extendWindow(false))) {
        m_bof = true;
        return;
    }
    moveTo(m_cur - 1);
    m_bof = false;
    m_eof = false;
}

void Dataset::moveBy(int distance)
{
    requireActive("moveBy");
    checkBrowseMode();
    const int target = m_cur + distance;
    moveTo(target);
    m_bof = target < 0 || m_visible.empty();
    m_eof = target >= recordCount() || m_visible.empty();
}

void Dataset::setRecNo(int row)
{
    requireActive("setRecNo");
    checkBrowseMode();
    moveTo(row);
    m_bof = m_eof = m_visible.empty();
}

bool Dataset::locate(const QStringList& fieldNames, const QVariantList& values)
{
    requireActive("locate");
    checkBrowseMode();
    QList<int> idx;
    for (const auto& f : fieldNames)
        idx.append(fieldIndexOrThrow(f));
    for (int i = 0; i < recordCount(); ++i) {
        const QVariant* r = storedRow(m_visible[i]);
        bool match = true;
        for (int j = 0; j < idx.size() && match; ++j) {
            const QVariant& have = r[idx[j]];
            const QVariant& want = values.value(j);
            if (have.isNull() || want.isNull())
                match = have.isNull() && want.isNull();
            else if (m_fields[idx[j]].isNumeric)
                match = Decimal::fromVariant(have) == Decimal::fromVariant(want);
            else
                match = have == want || have.toString() == want.toString();
        }
        if (match) {
            moveTo(i);
            m_bof = m_eof = false;
            return true;
        }
    }
    return windowed() && fetchLocate(fieldNames, values);
}

// ---------------------------------------------------------------------------
// fields

int Dataset::fieldIndex(const QString& name) const
{
    // Field names are nearly always written as the engine reports them;
    // upper-casing only on a miss keeps field access free of allocations.
    const auto it = m_fieldByName.constFind(name);
    if (it != m_fieldByName.cend())
        return *it;
    return m_fieldByName.value(name.toUpper(), -1);
}

int Dataset::fieldIndexOrThrow(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw std::logic_error("unknown field: " + name.toStdString());
    return i;
}

const QVariant& Dataset::value(int index) const
{
    if (index < 0 || index >= int(m_fields.size()))
        throw std::out_of_range("field index out of range");
    if (isEditing())
        return m_buffer[index];
    if (m_cur < 0)
        return m_nulls[size_t(index)];
    return m_cells[size_t(m_visible[m_cur]) * size_t(m_fields.size()) + size_t(index)];
}

QVariant Dataset::valueAt(int row, int field) const
{
    if (row == m_cur && isEditing())
        return m_buffer.value(field);
    if (row < 0 || row >= recordCount() || field < 0 || field >= fieldCount())
        return {};
    return storedRow(m_visible[row])[field];
}

void Dataset::setValue(int index, const QVariant& v)
{
    requireEditing("setValue");
    if (index < 0 || index >= int(m_fields.size()))
        throw std::out_of_range("field index out of range");
    m_buffer[index] = v;
    m_assigned[index] = true;
    m_modified = true;
    emit rowChanged(m_cur);
    onFieldChange(*this, index);
}

// ---------------------------------------------------------------------------
// editing

void Dataset::checkBrowseMode()
{
    if (!isEditing())
        return;
    if (m_modified)
        post();
    else
        cancel();
}

void Dataset::beginNewRow(bool atEnd)
{
    requireActive("insert");
    checkBrowseMode();
    if (isReadOnly())
        throw std::logic_error("dataset is read-only");
    beforeInsert(*this);
    beforeScroll(*this);
    const int n = int(m_fields.size());
    m_buffer = Row(n);
    for (int i = 0; i < n; ++i)
        m_buffer[i] = QVariant(m_fields[i].type);
    m_original = m_buffer;
    m_assigned.assign(n, false);
    m_insertAt = atEnd || m_cur < 0 ? recordCount() : m_cur;
    m_cells.insert(m_cells.end(), m_buffer.cbegin(), m_buffer.cend());
    m_visible.insert(m_visible.begin() + m_insertAt, storedCount() - 1);
    m_cur = m_insertAt;
    m_state = State::Insert;
    m_bof = m_eof = false;
    emit rowInserted(m_cur);
    emit stateChanged(m_state);
    emit currentChanged(m_cur);
    if (m_master && m_master->isActive() && !m_master->isEmpty()) {
        for (const auto& l : m_links) {
            const int idx = fieldIndex(l.detailField);
            if (idx >= 0) {
                m_buffer[idx] = m_master->value(l.masterField);
                m_assigned[idx] = true;
            }
        }
    }
    onNewRecord(*this);
    m_modified = false;
    afterInsert(*this);
    afterScroll(*this);
    emit scrolled();
}

void Dataset::insert()
{
    beginNewRow(false);
}

void Dataset::append()
{
    beginNewRow(true);
}

void Dataset::edit()
{
    requireActive("edit");
    if (isEditing())
        return;
    if (isEmpty()) {
        insert();
        return;
    }
    if (isReadOnly())
        throw std::logic_error("dataset is read-only");
    beforeEdit(*this);
    // Start from the row as it is now, so the update compares against what
    // the user actually saw changing.
    Row current = rowCopy(storedRow(m_visible[m_cur]));
    if (hasKey()) {
        bool found = false;
        Row fresh = fetchRowByKey(current.constData(), &found);
        if (!found) {
            const QString text = engineErrorText(EngineErrorKind::ChangedOrDeleted);
            if (m_translate) {
                showWarning(text);
                throw SilentAbort();
            }
            throw DatabaseError(text);
        }
        if (fresh != current) {
            storeRow(m_visible[m_cur], fresh);
            current = fresh;
            emit rowChanged(m_cur);
        }
    }
    m_buffer = current;
    m_original = current;
    m_assigned.assign(m_fields.size(), false);
    m_modified = false;
    m_state = State::Edit;
    emit stateChanged(m_state);
    afterEdit(*this);
}

void Dataset::post()
{
    requireActive("post");
    if (!isEditing())
        return;
    beforePost(*this);
    if (m_state == State::Insert)
        writeInsert();
    else
        writeUpdate();
    m_state = State::Browse;
    m_modified = false;
    emit stateChanged(m_state);
    emit rowChanged(m_cur);
    afterPost(*this);
}

void Dataset::cancel()
{
    if (!isEditing())
        return;
    beforeCancel(*this);
    if (m_state == State::Insert) {
        const int rowIndex = m_visible[m_cur];
        m_visible.erase(m_visible.begin() + m_cur);
        // The new row is always the last one stored.
        if (rowIndex == storedCount() - 1)
            m_cells.resize(m_cells.size() - size_t(fieldCount()));
        const int removed = m_cur;
        m_state = State::Browse;
        if (m_cur >= recordCount())
            m_cur = recordCount() - 1;
        m_bof = m_eof = m_visible.empty();
        emit rowRemoved(removed);
    } else {
        m_state = State::Browse;
        emit rowChanged(m_cur);
    }
    m_buffer.clear();
    m_modified = false;
    emit stateChanged(m_state);
    emit currentChanged(m_cur);
    afterCancel(*this);
}

void Dataset::remove()
{
    requireActive("remove");
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_state == State::Edit)
        cancel();
    if (isEmpty())
        return;
    if (isReadOnly())
        throw std::logic_error("dataset is read-only");
    beforeDelete(*this);
    writeDelete();
    const int removed = m_cur;
    m_visible.erase(m_visible.begin() + m_cur);
    // The stored row stays as a hole; indexes of the others remain valid.
    if (m_cur >= recordCount())
        m_cur = recordCount() - 1;
    m_bof = m_eof = m_visible.empty();
    emit rowRemoved(removed);
    emit currentChanged(m_cur);
    afterDelete(*this);
    afterScroll(*this);
    emit scrolled();
}

QSqlQuery& Dataset::cachedStatement(const QString& sql)
{
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            failWrite(q.lastError());
        it = m_statements.insert(sql, q);
    }
    return *it;
}

bool Dataset::tryAgain(WriteConflictRetry& retry, const QSqlError& err, const QVariant* asRead)
{
    const DatabaseError e(err);
    if (!retry.allows(e))
        return false;
    // A row changed or deleted meanwhile stays refused: only a row that is
    // still as we read it (held, not changed) or a new one is tried again.
    if (asRead && hasKey()) {
        bool found = false;
        const Row now = fetchRowByKey(asRead, &found);
        if (!found || !sameRow(now.constData(), asRead))
            return false;
    }
    if (restartTransaction && inExplicitTransaction())
        restartTransaction(*this);
    retry.pause();
    return true;
}

bool Dataset::inExplicitTransaction() const
{
    const auto* driver = qobject_cast<const fbsql::FbDriver*>(m_db.driver());
    return driver ? driver->explicitTransaction() != nullptr : m_db.driver() != nullptr;
}

void Dataset::failWrite(const QSqlError& err, const QVariant* asRead)
{
    DatabaseError e(err);
    onWriteError(*this, e);
    EngineErrorKind kind = classifyEngineError(e);
    // A new row cannot have been changed by anyone: a conflict on an insert
    // is another workstation holding a row the insert's triggers update.
    if (kind == EngineErrorKind::ChangedOrDeleted && m_state == State::Insert)
        kind = EngineErrorKind::Locked;
    // The engine reports a row another transaction holds the same way as a
    // row another transaction changed and committed. Reading the row tells
    // them apart: an uncommitted change is invisible to us, so the row still
    // looks as we read it while it is only locked.
    if (kind == EngineErrorKind::ChangedOrDeleted && asRead && hasKey()) {
        bool found = false;
        const Row now = fetchRowByKey(asRead, &found);
        if (found && sameRow(now.constData(), asRead))
            kind = EngineErrorKind::Locked;
    }
    if (m_translate && kind != EngineErrorKind::None) {
        showWarning(engineErrorText(kind));
        throw SilentAbort();
    }
    throw e;
}

void Dataset::execWrite(QSqlQuery& q, const QVariant* asRead)
{
    // The triggers of a line, slip or movement update shared rows (a slip's
    // total, an account's balance, a stock's quantity). Two workstations
    // writing to the same account or stock meet there: the later one waits,
    // and gets an update conflict when the other commits (a lock conflict
    // when it does not wait). Nothing of the failed statement stays, so the
    // same statement is tried again, a few times, after a random pause that
    // keeps the two from colliding in step; our transactions read committed
    // rows, so inside a caller's transaction too (restartTransaction).
    WriteConflictRetry retry(m_db);
    while (!q.exec()) {
        const QSqlError err = q.lastError();
        if (!tryAgain(retry, err, asRead))
            failWrite(err, asRead);
    }
}

const std::vector<char>& Dataset::writableFields()
{
    if (m_writable.size() != size_t(m_fields.size())) {
        if (m_writeColumns.isEmpty())
            loadTableInfo();
        m_writable.assign(m_fields.size(), 0);
        for (int i = 0; i < int(m_fields.size()); ++i) {
            const QString& name = m_fields[i].name;
            m_writable[i] = i < m_statementColumns && !m_computed.contains(name) && m_writeColumns.contains(name);
        }
    }
    return m_writable;
}

void Dataset::writeInsert()
{
    const std::vector<char>& writable = writableFields();
    QByteArray mask(int(m_fields.size()), '0');
    QList<int> idx;
    for (int i = 0; i < int(m_fields.size()); ++i) {
        if (!m_assigned[i] || !writable[i])
            continue;
        mask[i] = '1';
        idx.append(i);
    }
    // The statement depends only on which columns are given; forms give the
    // same ones row after row, so it is built once.
    auto cached = m_insertSql.constFind(mask);
    if (cached == m_insertSql.cend())
        cached = m_insertSql.insert(mask, insertSql(idx));
    const QString& sql = *cached;
    const bool tableMode = !m_table.isEmpty();
    QSqlQuery& q = cachedStatement(sql);
    for (int j = 0; j < idx.size(); ++j)
        q.bindValue(j, m_buffer[idx[j]]);
    execWrite(q);
    Row stored = m_buffer;
    if (q.next()) {
        if (tableMode) {
            for (int i = 0; i < m_statementColumns; ++i)
                stored[i] = q.value(i);
            calculateRow(stored.data());
        } else {
            int pos = 0;
            for (int k : m_keyFieldIdx)
                stored[k] = q.value(pos++);
            bool found = false;
            Row fresh = fetchRowByKey(stored.constData(), &found);
            if (found)
                stored = fresh;
        }
    }
    q.finish();
    storeRow(m_visible[m_cur], stored);
    m_buffer.clear();
}

QString Dataset::insertSql(const QList<int>& idx) const
{
    QString sql;
    if (idx.isEmpty()) {
        sql = QStringLiteral("INSERT INTO ") + quoted(writeTable()) + QStringLiteral(" DEFAULT VALUES");
    } else {
        QStringList quotedCols;
        for (int i : idx)
            quotedCols.append(quoted(m_fields[i].name));
        sql = QStringLiteral("INSERT INTO ") + quoted(writeTable()) + QStringLiteral(" (")
            + quotedCols.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
            + QStringLiteral("?,").repeated(idx.size()).chopped(1) + QLatin1Char(')');
    }
    // The row comes back as the engine stored it (defaults, generated keys,
    // values set by triggers), in the same round trip.
    QStringList ret;
    if (!m_table.isEmpty()) {
        for (int i = 0; i < m_statementColumns; ++i)
            ret.append(quoted(m_fields[i].name));
    } else {
        for (int k : m_keyFieldIdx)
            ret.append(quoted(m_fields[k].name));
    }
    if (!ret.isEmpty())
        sql += QStringLiteral(" RETURNING ") + ret.join(QLatin1Char(','));
    return sql;
}

void Dataset::writeUpdate()
{
    if (!hasKey())
        throw std::logic_error("dataset has no key to update by: " + writeTable().toStdString());
    if (m_writeColumns.isEmpty())
        loadTableInfo();
    QStringList sets;
    QList<int> setIdx;
    for (int i = 0; i < int(m_fields.size()); ++i) {
        const QString& name = m_fields[i].name;
        if (!m_assigned[i] || !writableFields()[i])
            continue;
        if (m_buffer[i] == m_original[i] && m_buffer[i].isNull() == m_original[i].isNull())
            continue;
        sets.append(quoted(name) + QStringLiteral(" = ?"));
        setIdx.append(i);
    }
    if (sets.isEmpty()) {
        m_buffer.clear();
        return;
    }
    QStringList conds;
    QList<int> condIdx;
    for (int k : m_keyFieldIdx) {
        conds.append(quoted(m_fields[k].name) + QStringLiteral(" = ?"));
        condIdx.append(k);
    }
    // Only as it was read: every column this post changes must still hold the
    // value the user started from. Blobs are left out of the comparison.
    for (int i : setIdx) {
        if (m_fields[i].isKey || m_fields[i].type.id() == QMetaType::QByteArray)
            continue;
        conds.append(quoted(m_fields[i].name) + QStringLiteral(" IS NOT DISTINCT FROM ?"));
        condIdx.append(i);
    }
    const bool tableMode = !m_table.isEmpty();
    QStringList ret;
    if (tableMode) {
        for (int i = 0; i < m_statementColumns; ++i)
            ret.append(quoted(m_fields[i].name));
    } else {
        for (int k : m_keyFieldIdx)
            ret.append(quoted(m_fields[k].name));
    }
    const QString sql = QStringLiteral("UPDATE ") + quoted(writeTable()) + QStringLiteral(" SET ")
        + sets.join(QLatin1Char(',')) + QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "))
        + QStringLiteral(" RETURNING ") + ret.join(QLatin1Char(','));
    QSqlQuery& q = cachedStatement(sql);
    int pos = 0;
    for (int i : setIdx)
        q.bindValue(pos++, m_buffer[i]);
    for (int i : condIdx)
        q.bindValue(pos++, m_original[i]);
    execWrite(q, m_original.constData());
    // No row back, or a row of nulls: nothing matched what we read.
    bool matched = q.next();
    Row stored = m_buffer;
    if (matched) {
        const int firstKeyPos = tableMode ? m_keyFieldIdx.first() : 0;
        matched = !q.value(firstKeyPos).isNull();
        if (matched) {
            if (tableMode) {
                for (int i = 0; i < m_statementColumns; ++i)
                    stored[i] = q.value(i);
                calculateRow(stored.data());
            } else {
                int p = 0;
                for (int k : m_keyFieldIdx)
                    stored[k] = q.value(p++);
            }
        }
    }
    q.finish();
    if (!matched) {
        const QString text = engineErrorText(EngineErrorKind::ChangedOrDeleted);
        if (m_translate) {
            showWarning(text);
            throw SilentAbort();
        }
        throw DatabaseError(text);
    }
    if (!tableMode) {
        bool found = false;
        Row fresh = fetchRowByKey(stored.constData(), &found);
        if (found)
            stored = fresh;
    }
    storeRow(m_visible[m_cur], stored);
    m_buffer.clear();
}

void Dataset::writeDelete()
{
    if (!hasKey())
        throw std::logic_error("dataset has no key to delete by: " + writeTable().toStdString());
    QStringList conds;
    for (int k : m_keyFieldIdx)
        conds.append(quoted(m_fields[k].name) + QStringLiteral(" = ?"));
    const QString sql = QStringLiteral("DELETE FROM ") + quoted(writeTable()) + QStringLiteral(" WHERE ")
        + conds.join(QStringLiteral(" AND "));
    QSqlQuery& q = cachedStatement(sql);
    // A copy: a refused delete compares it after the error handlers ran, and
    // they may have read the rows again.
    const Row r = rowCopy(storedRow(m_visible[m_cur]));
    int pos = 0;
    for (int k : m_keyFieldIdx)
        q.bindValue(pos++, r[k]);
    execWrite(q, r.constData());
    if (q.numRowsAffected() == 0) {
        const QString text = engineErrorText(EngineErrorKind::ChangedOrDeleted);
        if (m_translate) {
            showWarning(text);
            throw SilentAbort();
        }
        throw DatabaseError(text);
    }
}

void Dataset::masterScrolled()
{
    if (!isActive())
        return;
    // A master row that is not stored yet reads as nulls, so it has no details.
    checkBrowseMode();
    if (windowed()) {
        openWindowAtEnd(m_windowFromEnd);
    } else {
        readAll();
    }
    rebuildVisible();
    m_cur = m_visible.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_visible.empty();
    emit rowsReset();
    emit currentChanged(m_cur);
    afterScroll(*this);
    emit scrolled();
}

QSqlQuery Dataset::exec(const QString& sql, const QVariantList& values) const
{
    return runQuery(m_db, sql, values);
}

} // namespace darvo
