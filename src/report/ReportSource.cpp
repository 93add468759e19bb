/*
 * Holds report rows in memory and serves them by row and column, whether they came from a
 * statement, a dataset or another source. The statement readers all end in fromSql, which fills
 * the rows directly. An unknown column gives an empty value instead of an error, so a caller may
 * ask for one the source lacks. RenamedSource keeps no rows and passes each request on to the
 * source it wraps.
 */
#include "report/ReportSource.h"

#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/Errors.h"
#include "db/SqlKosulu.h"
#include "db/fbsql/FbDriver.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace darvo::report {

// A linear search in which the first match wins; TableSource overrides it with a hash lookup.
int ReportSource::fieldIndex(const QString& name) const
{
    const QStringList& names = fieldNames();
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant ReportSource::value(int row, const QString& field) const
{
    const int i = fieldIndex(field);
    return i < 0 ? QVariant() : value(row, i);
}

TableSource::TableSource(QStringList fields) : m_fields(std::move(fields))
{
    for (int i = 0; i < m_fields.size(); ++i) {
        m_fields[i] = m_fields[i].toUpper();
        // For a repeated name the later column replaces the earlier one, which can then be reached
        // only by its number.
        m_index.insert(m_fields[i], i);
    }
}

int TableSource::fieldIndex(const QString& name) const
{
    // The name is tried as given first, which spares the upper-casing when it is already in
    // capitals.
    auto it = m_index.constFind(name);
    if (it == m_index.constEnd())
        it = m_index.constFind(name.toUpper());
    return it == m_index.constEnd() ? -1 : it.value();
}

void TableSource::addRow(QVariantList values)
{
    // A short row is filled up with empty values and a long one is cut to the fields.
    values.resize(m_fields.size());
    m_rows.push_back(std::move(values));
}

QVariant TableSource::value(int row, int field) const
{
    // The field is checked against m_fields, not against the row's own length, so whatever fills
    // m_rows must add full-width rows.
    if (row < 0 || row >= rowCount() || field < 0 || field >= m_fields.size())
        return QVariant();
    return m_rows[size_t(row)][field];
}

std::shared_ptr<TableSource> TableSource::fromSql(const QSqlDatabase& db, const QString& sql,
                                                  const QVariantList& values)
{
    QSqlQuery q = runQuery(db, sql, values);
    const QSqlRecord rec = q.record();
    QStringList names;
    for (int i = 0; i < rec.count(); ++i)
        names << rec.fieldName(i);
    auto src = std::make_shared<TableSource>(names);
    // The driver's cells are moved over rather than copied one by one.
    if (fbsql::takeRows(q, [&src](QList<QVariant>&& row) { src->m_rows.push_back(std::move(row)); }) >= 0)
        return src;
    // Reached when takeRows returns a negative number; the rows are then read through the ordinary
    // cursor.
    while (q.next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row << q.value(i);
        src->m_rows.push_back(std::move(row));
    }
    return src;
}

std::shared_ptr<TableSource> TableSource::fromCondition(const QSqlDatabase& db, const QString& sql,
                                                        const SqlKosulu& kosul)
{
    QVariantList degerler;
    // Fills degerler along with the returned text, so it must run before the list is passed on.
    const QString konumlu = kosul.konumlu(sql, degerler);
    return fromSql(db, konumlu, degerler);
}

std::shared_ptr<TableSource> TableSource::fromTemp(const QSqlDatabase& db)
{
    return fromSql(db, QStringLiteral("SELECT * FROM TEMP ORDER BY INDEXNO"));
}

std::shared_ptr<TableSource> TableSource::fromDataset(const Dataset& ds)
{
    QStringList names;
    for (const FieldInfo& f : ds.fields())
        names << f.name;
    auto src = std::make_shared<TableSource>(names);
    for (int r = 0; r < ds.recordCount(); ++r) {
        QVariantList row;
        for (int f = 0; f < names.size(); ++f)
            row << ds.valueAt(r, f);
        src->m_rows.push_back(std::move(row));
    }
    return src;
}

std::shared_ptr<TableSource> TableSource::filtered(const ReportSource& source, const QString& field,
                                                   const QVariant& value)
{
    auto src = std::make_shared<TableSource>(source.fieldNames());
    // An unknown field gives an empty table that still has the source's columns.
    const int f = source.fieldIndex(field);
    if (f < 0)
        return src;
    for (int r = 0; r < source.rowCount(); ++r) {
        // The comparison as text lets keys of different types match, such as 5 and "5". It also
        // makes a null cell match an empty string.
        if (source.value(r, f) != value && source.value(r, f).toString() != value.toString())
            continue;
        QVariantList row;
        for (int i = 0; i < source.fieldNames().size(); ++i)
            row << source.value(r, i);
        src->m_rows.push_back(std::move(row));
    }
    return src;
}

RenamedSource::RenamedSource(SourcePtr inner, const QList<Column>& columns) : m_inner(std::move(inner))
{
    for (const Column& c : columns) {
        m_names << c.as.toUpper();
        // A column the inner source lacks is stored as -1: its name is still listed, but its
        // values are empty. The positions are looked up once, here, so the inner source must keep
        // its column order.
        m_map << m_inner->fieldIndex(c.from);
    }
}

QVariant RenamedSource::value(int row, int field) const
{
    if (field < 0 || field >= m_map.size() || m_map[field] < 0)
        return QVariant();
    return m_inner->value(row, m_map[field]);
}

} // namespace darvo::report
