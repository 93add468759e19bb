#pragma once
// A Qt item model over a Dataset, for grids. Rows are the dataset's visible
// rows; columns are its fields, or a chosen list with captions. Editing a
// cell puts the dataset into edit on that row, as typing into a grid does.

#include "db/Dataset.h"

#include <QAbstractTableModel>
#include <QPointer>

namespace darvo {

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString caption;
        int decimals = -1; // NUMERIC shown with this many decimals; -1: the column's scale
    };

    explicit DatasetModel(Dataset* dataset, QObject* parent = nullptr);
    void setColumns(const QList<Column>& columns);
    const QList<Column>& columns() const { return m_columns; }
    Dataset* dataset() const { return m_ds; }
    // Field index of a model column; -1 when unknown.
    int fieldOfColumn(int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Text shown for a value of a field, in the program's fixed formats.
    static QString displayText(const FieldInfo& field, const QVariant& value, int decimals = -1);

private:
    void reset();
    QPointer<Dataset> m_ds;
    QList<Column> m_columns;
    mutable QList<int> m_fieldOfColumn; // field index of each column
    mutable int m_fieldCount = -1;
};

} // namespace darvo
