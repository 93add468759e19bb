#pragma once
// The rows a print-out walks: named columns and their values, read once.
//
// A print-out never holds a cursor on a live query while it lays out pages:
// the rows are read into memory first (or a dataset that already holds them
// is viewed), so a long preview does not keep a transaction open.

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace darvo {
class Dataset;
}

namespace darvo {
struct SqlKosulu;
}

namespace darvo::report {

class ReportSource {
public:
    virtual ~ReportSource() = default;
    virtual int rowCount() const = 0;
    // Upper-case column names.
    virtual const QStringList& fieldNames() const = 0;
    virtual QVariant value(int row, int field) const = 0;

    // -1 when the source has no such column (names compare without case).
    virtual int fieldIndex(const QString& name) const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    QVariant value(int row, const QString& field) const;
};

using SourcePtr = std::shared_ptr<const ReportSource>;

// Rows held by the source itself.
class TableSource : public ReportSource {
public:
    explicit TableSource(QStringList fields = {});

    void addRow(QVariantList values);
    int rowCount() const override { return int(m_rows.size()); }
    const QStringList& fieldNames() const override { return m_fields; }
    QVariant value(int row, int field) const override;
    int fieldIndex(const QString& name) const override;
    using ReportSource::value;

    // Every row of a statement of the program with bound values. Throws
    // DatabaseError when it fails.
    static std::shared_ptr<TableSource> fromSql(const QSqlDatabase& db, const QString& sql,
                                                const QVariantList& values = {});
    // The same with the ":NAME" values of a condition (db/SqlKosulu.h)
    // bound in place: the driver's cells go straight into the rows, which a
    // print-out of 100,000 rows and more feels.
    static std::shared_ptr<TableSource> fromCondition(const QSqlDatabase& db, const QString& sql,
                                                      const SqlKosulu& kosul);
    // The report work table in the order the lines were written.
    static std::shared_ptr<TableSource> fromTemp(const QSqlDatabase& db);
    // A copy of a dataset's visible rows.
    static std::shared_ptr<TableSource> fromDataset(const Dataset& ds);
    // The rows of `source` whose `field` equals `value` (a master's lines).
    static std::shared_ptr<TableSource> filtered(const ReportSource& source, const QString& field,
                                                 const QVariant& value);

private:
    QStringList m_fields;
    QHash<QString, int> m_index; // upper-case name -> column
    std::vector<QVariantList> m_rows;
};

// Renames columns of another source, for templates that know a column by
// another name than the statement gives it; unnamed columns stay hidden.
class RenamedSource : public ReportSource {
public:
    struct Column {
        QString from;
        QString as;
    };
    RenamedSource(SourcePtr inner, const QList<Column>& columns);
    int rowCount() const override { return m_inner->rowCount(); }
    const QStringList& fieldNames() const override { return m_names; }
    QVariant value(int row, int field) const override;
    using ReportSource::value;

private:
    SourcePtr m_inner;
    QStringList m_names;
    QList<int> m_map;
};

} // namespace darvo::report
