/*
 * Catches key presses on the grid before the view sees them and turns those in amount columns into
 * field values. eventFilter() reduces a key to one character, lets m_suzgec work out the new text
 * from the old, and writes the parsed Decimal through the model. The filter remembers the entry in
 * progress, so it is told whenever the current cell changes.
 */
#include "ui/AmountCells.h"

#include "db/DatasetModel.h"
#include "ui/ErrorReporting.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace darvo {

namespace {

// Amount cells open no editor: the grid's own editor would take the keys
// the filter is there for, and what it left in the cell would be text.
class NoEditor : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }
};

} // namespace

// The grid needs its model before this runs: without a selection model the connection is skipped,
// and moving by mouse would no longer start a new entry.
AmountCells::AmountCells(QAbstractItemView* grid, DatasetModel* model, const QStringList& amountFields)
    : QObject(grid), m_grid(grid), m_model(model)
{
    for (const auto& f : amountFields)
        m_fields.append(f.toUpper());
    grid->installEventFilter(this);
    auto* noEditor = new NoEditor(this);
    const QList<DatasetModel::Column>& columns = model->columns();
    for (int c = 0; c < columns.size(); ++c) {
        if (m_fields.contains(columns[c].field.toUpper()))
            grid->setItemDelegateForColumn(c, noEditor);
    }
    if (grid->selectionModel()) {
        connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this] { m_suzgec.newEntry(); });
    }
}

bool AmountCells::isAmountColumn(int column) const
{
    if (!m_model || !m_model->dataset())
        return false;
    const int field = m_model->fieldOfColumn(column);
    return field >= 0 && m_fields.contains(m_model->dataset()->fields()[field].name);
}

bool AmountCells::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_grid || event->type() != QEvent::KeyPress || !m_model)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QModelIndex index = m_grid->currentIndex();
    if (!index.isValid() || !isAmountColumn(index.column()))
        return false;
    Dataset* ds = m_model->dataset();
    if (!ds || !ds->isActive() || ds->isReadOnly())
        return false;

    QChar k;
    // Tab and Enter in both their forms, and Backspace, get fixed characters, so the code below
    // does not depend on the text the event carries. Keys without a single character leave k null
    // and go on to the grid.
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        k = u'\t';
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        k = u'\r';
        break;
    case Qt::Key_Backspace:
        k = u'\b';
        break;
    default:
        if (key->text().size() == 1)
            k = key->text().at(0);
        break;
    }
    if (k.isNull())
        return false;
    if (k == u'\t' || k == u'\r') {
        // The grid moves on; the next digit there replaces the value.
        m_suzgec.suz(QString(), k);
        return false;
    }
    const bool entryKey = (k >= u'0' && k <= u'9') || k == u'.' || k == u',' || k == u'-' || k == u' ' || k == u'\b';
    if (!entryKey)
        return false;

    const int field = m_model->fieldOfColumn(index.column());
    runAction([&] {
        // Typing into a cell edits its row, as the grid's editor would.
        const QString before = SayiGirisSuzgeci::fieldText(ds->valueAt(index.row(), field));
        const QString after = m_suzgec.suz(before, k);
        // Unchanged text is skipped only if the row is already being edited; otherwise the write
        // goes ahead so that the key still puts the row into edit.
        if (after == before && ds->isEditing())
            return;
        QVariant value;
        // Emptied text leaves value invalid, so the field is cleared and not set to zero. Text
        // that does not parse leaves the field as it was.
        if (!after.isEmpty()) {
            const auto d = Decimal::parse(after);
            if (!d)
                return;
            value = QVariant::fromValue(*d);
        }
        m_model->setData(index, value, Qt::EditRole);
    });
    // The key counts as used even when nothing was written or the action failed, so the view does
    // not handle it a second time.
    return true;
}

} // namespace darvo
