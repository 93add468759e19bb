#pragma once
// A grid column whose field holds the key of a choice list (a line's
// currency): the cell shows the name, and its editor is a drop-down of the
// list, so the user picks a currency instead of typing its number (a bare
// number box would step to -1 with the Down key).
//
//   new ChoiceCells(grid, model, "PARABIRIMI", lookup(db, Lookup::Currencies));
//
// Entering the cell while the row is being entered opens its box at once;
// the list drops down under the cell. A list whose codes can be added while
// the window is open (a currency added in the rate window) is read again
// each time the box opens:
//
//   new ChoiceCells(grid, model, "PARABIRIMI", [db] { return lookup(db, Lookup::Currencies); });

#include "core/Choices.h"

#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>

class QAbstractItemView;

namespace darvo {

class DatasetGridModel;

class ChoiceCells : public QStyledItemDelegate {
    Q_OBJECT
public:
    ChoiceCells(QAbstractItemView* grid, DatasetGridModel* model, const QString& field, Choices choices);
    ChoiceCells(QAbstractItemView* grid, DatasetGridModel* model, const QString& field,
                std::function<Choices()> read);

    int column() const { return m_column; }
    const Choices& choices() const { return m_choices; }
    // The list read again (a code added or renamed meanwhile).
    void setChoices(Choices choices);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QPointer<QAbstractItemView> m_grid;
    QPointer<DatasetGridModel> m_model;
    QString m_field;
    int m_column = -1;
    mutable Choices m_choices;
    std::function<Choices()> m_read;
};

} // namespace darvo
