/*
 * Feeds item views straight from a Dataset, keeping no copy of its rows: data() maps a model
 * column to a field through fieldOfColumn() and reads the value from the dataset on each call.
 * Changes come back as dataset signals, which the constructor ties to a model reset or to
 * dataChanged. Edits go the other way, through setData(), which moves the dataset's current
 * record. The dataset can be destroyed before the model, so the methods test the QPointer for null
 * first.
 */
#include "db/DatasetModel.h"

#include "db/Formats.h"

namespace darvo {

DatasetModel::DatasetModel(Dataset* dataset, QObject* parent)
    : QAbstractTableModel(parent), m_ds(dataset)
{
    connect(dataset, &Dataset::rowsReset, this, &DatasetModel::reset);
    connect(dataset, &Dataset::rowInserted, this, &DatasetModel::reset);
    connect(dataset, &Dataset::rowRemoved, this, &DatasetModel::reset);
    // A row outside the visible range is ignored, so no invalid index reaches the views.
    connect(dataset, &Dataset::rowChanged, this, [this](int row) {
        if (row >= 0 && row < rowCount())
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

// Single insertions and removals end here too, so views drop their selection and persistent
// indexes on each of them.
void DatasetModel::reset()
{
    // The dataset may have opened on other fields.
    m_fieldOfColumn.clear();
    beginResetModel();
    endResetModel();
}

void DatasetModel::setColumns(const QList<Column>& columns)
{
    beginResetModel();
    m_columns = columns;
    m_fieldOfColumn.clear();
    endResetModel();
}

// A new field count rebuilds the lookup on the next call. A dataset reopened on other fields of
// the same number is noticed only because reset() empties the list.
int DatasetModel::fieldOfColumn(int column) const
{
    if (!m_ds)
        return -1;
    if (m_columns.isEmpty())
        return column < m_ds->fieldCount() ? column : -1;
    if (column < 0 || column >= m_columns.size())
        return -1;
    // Every cell a view paints asks this; the names are looked up once per
    // set of fields, not per cell.
    if (m_fieldCount != m_ds->fieldCount() || m_fieldOfColumn.size() != m_columns.size()) {
        m_fieldOfColumn.clear();
        for (const Column& c : m_columns)
            m_fieldOfColumn.append(m_ds->fieldIndex(c.field));
        m_fieldCount = m_ds->fieldCount();
    }
    return m_fieldOfColumn[column];
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a view asks for children of a cell, and a table has none.
    if (parent.isValid() || !m_ds || !m_ds->isActive())
        return 0;
    return m_ds->recordCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_ds)
        return 0;
    return m_columns.isEmpty() ? m_ds->fieldCount() : int(m_columns.size());
}

QString DatasetModel::displayText(const FieldInfo& field, const QVariant& value, int decimals)
{
    if (value.isNull())
        return {};
    if (field.isNumeric)
        return formatAmount(Decimal::fromVariant(value), decimals >= 0 ? decimals : field.scale);
    switch (value.typeId()) {
    case QMetaType::QDate:
        return formatDate(value.toDate());
    case QMetaType::QDateTime:
        return formatDateTime(value.toDateTime());
    case QMetaType::QTime:
        return formatTime(value.toTime(), true);
    default:
        break;
    }
    // The exact type test matters: with the QString converter registered, canConvert alone would
    // also accept text, and "12" in a text field would turn into an amount.
    if (value.canConvert<Decimal>() && value.typeId() == qMetaTypeId<Decimal>())
        return formatAmount(value.value<Decimal>(), decimals >= 0 ? decimals : 2);
    return value.toString();
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_ds)
        return {};
    const int field = fieldOfColumn(index.column());
    if (field < 0)
        return {};
    const QVariant v = m_ds->valueAt(index.row(), field);
    const FieldInfo& info = m_ds->fields()[field];
    switch (role) {
    case Qt::DisplayRole: {
        // Indexing is in range here, since fieldOfColumn() has already turned away columns beyond
        // the list.
        const int decimals = m_columns.isEmpty() ? -1 : m_columns[index.column()].decimals;
        return displayText(info, v, decimals);
    }
    // Editors get the stored value, not the text rounded for display.
    case Qt::EditRole:
        return v;
    case Qt::TextAlignmentRole:
        if (info.isNumeric || info.type.id() == QMetaType::Int || info.type.id() == QMetaType::LongLong
            || info.type.id() == QMetaType::Double)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !m_ds)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (!m_columns.isEmpty())
        return section < m_columns.size() ? m_columns[section].caption : QVariant();
    return section < m_ds->fieldCount() ? m_ds->fields()[section].name : QVariant();
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_ds && !m_ds->isReadOnly())
        f |= Qt::ItemIsEditable;
    return f;
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !m_ds)
        return false;
    const int field = fieldOfColumn(index.column());
    if (field < 0)
        return false;
    // The move must come before edit(), which works on the current record.
    if (m_ds->recNo() != index.row())
        m_ds->setRecNo(index.row());
    m_ds->edit();
    m_ds->setValue(field, value);
    return true;
}

} // namespace darvo
