#pragma once
// Quick amount typing in a grid: the keys typed in the grid's amount columns
// go through the grid's own SayiGirisSuzgeci and straight into the field,
// without opening the cell editor. Other columns behave as usual.
//
//   new AmountCells(ui.grid, model, {"TUTARI", "PARAKUR"});
//
// Each grid has its own filter, so a half-typed entry in one grid never
// changes what the keys do in another; moving to another cell, by keys or by
// mouse, starts a new entry whose first digit replaces the old value.
// The amount columns open no cell editor, so no key typed there goes past
// the filter. Set the model's columns before making the filter.

#include "core/SayiGirisSuzgeci.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class QAbstractItemView;

namespace darvo {

class DatasetModel;

class AmountCells : public QObject {
    Q_OBJECT
public:
    AmountCells(QAbstractItemView* grid, DatasetModel* model, const QStringList& amountFields);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isAmountColumn(int column) const;

    QPointer<QAbstractItemView> m_grid;
    QPointer<DatasetModel> m_model;
    QStringList m_fields;
    SayiGirisSuzgeci m_suzgec;
};

} // namespace darvo
