/*
 * Answers the display and alignment roles of chosen columns from two tables keyed by column and
 * leaves the rest to the source model.
 */
#include "ui/ColumnTextModel.h"

namespace darvo {

void ColumnTextModel::setColumnText(int column, std::function<QString(const QVariant&)> text)
{
    m_texts.insert(column, std::move(text));
}

void ColumnTextModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
    m_alignments.insert(column, alignment);
}

QVariant ColumnTextModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        if (const auto it = m_alignments.constFind(index.column()); it != m_alignments.constEnd())
            return QVariant(it->toInt());
    // The function gets the source's edit value, the stored one, and not a text already formatted
    // for display.
    if (role == Qt::DisplayRole)
        if (const auto it = m_texts.constFind(index.column()); it != m_texts.constEnd())
            return (*it)(sourceModel()->data(mapToSource(index), Qt::EditRole));
    return QIdentityProxyModel::data(index, role);
}

} // namespace darvo
