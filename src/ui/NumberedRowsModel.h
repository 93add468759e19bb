#pragma once
// A read-only grid shown like a worksheet: the rows numbered from 1 down the
// side, each column under the title the model gives it.

#include <QAbstractTableModel>

namespace darvo {

class NumberedRowsModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Vertical)
            return section + 1;
        return columnTitle(section);
    }

protected:
    virtual QString columnTitle(int column) const = 0;
};

} // namespace darvo
