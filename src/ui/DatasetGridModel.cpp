/*
 * Puts display and typing rules over what DatasetModel shows and stores. The setters fill hashes
 * and sets keyed by upper-cased field name or by model column, and data(), flags() and setData()
 * consult them on each call. Display text is settled in a fixed order: computed column text, then
 * a choice's name, then a prefix, with the decimal range applied beneath the prefix by
 * fieldText(). Field rules are looked up by the dataset's own field name, unchanged, so they take
 * hold where that name is in upper case.
 */
#include "ui/DatasetGridModel.h"

#include "db/Formats.h"
#include "ui/ErrorReporting.h"

namespace darvo {

// Replaces the whole set: a field of an earlier call that is not named again can be typed into
// once more.
void DatasetGridModel::setReadOnlyFields(const QStringList& fields)
{
    m_readOnly.clear();
    for (const QString& f : fields)
        m_readOnly.insert(f.toUpper());
}

void DatasetGridModel::setDecimalRange(const QString& field, int minDecimals, int maxDecimals)
{
    m_ranges.insert(field.toUpper(), {minDecimals, maxDecimals});
}

void DatasetGridModel::setDisplayPrefix(const QString& field, const QString& prefix)
{
    m_prefixes.insert(field.toUpper(), prefix);
}

void DatasetGridModel::setChoices(const QString& field, const Choices& choices)
{
    m_choices.insert(field.toUpper(), choices);
    // Names shown already follow a list read again.
    const int column = columnOf(field);
    // Without rows the last index would be row -1, so nothing is signalled.
    if (column >= 0 && rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

// Keyed by column position, since the text may belong to no field. A second call for a column
// replaces both functions; one without `when` drops the earlier condition, so the text then covers
// every row.
void DatasetGridModel::setColumnText(int column, std::function<QString(int row)> text, std::function<bool(int row)> when)
{
    m_texts.insert(column, std::move(text));
    if (when)
        m_textWhen.insert(column, std::move(when));
    else
        m_textWhen.remove(column);
}

bool DatasetGridModel::textShown(const QModelIndex& index) const
{
    if (!m_texts.contains(index.column()))
        return false;
    const auto when = m_textWhen.constFind(index.column());
    return when == m_textWhen.constEnd() || (*when)(index.row());
}

int DatasetGridModel::columnOf(const QString& field) const
{
    const QString f = field.toUpper();
    for (int c = 0; c < columns().size(); ++c) {
        if (columns()[c].field.toUpper() == f)
            return c;
    }
    return -1;
}

QString DatasetGridModel::formatRange(const Decimal& value, int minDecimals, int maxDecimals)
{
    QString text = formatAmount(value.round(maxDecimals), maxDecimals);
    const int point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        return text;
    // With 2 to 4 decimals, "12.5000" loses two zeros and stops at "12.50"; "12.3456" keeps all
    // four. With a minimum of 0, "3.00" shrinks to "3." and then loses its point.
    int keep = int(text.size());
    while (keep - point - 1 > minDecimals && text.at(keep - 1) == QLatin1Char('0'))
        --keep;
    if (keep - point - 1 == 0)
        --keep; // no decimals left: no point either
    return text.left(keep);
}

void DatasetGridModel::setAmountColumn(int column)
{
    m_amountColumns.insert(column);
}

// Empty for a column without a field or a model without a dataset, so callers can look the result
// up without checking first.
QString DatasetGridModel::fieldName(int column) const
{
    const int field = fieldOfColumn(column);
    if (field < 0 || !dataset())
        return {};
    return dataset()->fields()[field].name;
}

QVariant DatasetGridModel::data(const QModelIndex& index, int role) const
{
    // A number shown by its name reads as text.
    if (role == Qt::TextAlignmentRole && index.isValid() && m_choices.contains(fieldName(index.column())))
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role == Qt::TextAlignmentRole && index.isValid() && m_amountColumns.contains(index.column()))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::DisplayRole && index.isValid()) {
        if (textShown(index))
            return m_texts.value(index.column())(index.row());
        if (!m_choices.isEmpty()) {
            const auto list = m_choices.constFind(fieldName(index.column()));
            if (list != m_choices.constEnd()) {
                const QVariant key = dataset()->valueAt(index.row(), fieldOfColumn(index.column()));
                const QString name = choiceName(*list, key);
                // A key missing from the list shows as itself rather than as a blank cell; a null
                // key stays blank.
                return name.isEmpty() && !key.isNull() ? key.toString() : name;
            }
        }
    }
    if (role == Qt::DisplayRole && index.isValid() && !m_prefixes.isEmpty()) {
        const auto prefix = m_prefixes.constFind(fieldName(index.column()));
        if (prefix != m_prefixes.constEnd()) {
            // The prefix goes before the already ranged text: 18.5 with 2 to 4 decimals and "% "
            // reads "% 18.50".
            const QString text = fieldText(index).toString();
            return text.isEmpty() ? text : *prefix + text;
        }
    }
    if (role == Qt::DisplayRole && index.isValid())
        return fieldText(index);
    // Other roles, the edit role among them, get the base model's answer, so an editor never
    // receives the prefix or the shortened decimals.
    return DatasetModel::data(index, role);
}

QVariant DatasetGridModel::fieldText(const QModelIndex& index) const
{
    if (!m_ranges.isEmpty()) {
        const auto range = m_ranges.constFind(fieldName(index.column()));
        if (range != m_ranges.constEnd()) {
            const QVariant v = dataset()->valueAt(index.row(), fieldOfColumn(index.column()));
            if (v.isNull())
                return QString();
            return formatRange(Decimal::fromVariant(v), range->first, range->second);
        }
    }
    // Names the base class on purpose: a virtual call to data() would come back here without end.
    return DatasetModel::data(index, Qt::DisplayRole);
}

Qt::ItemFlags DatasetGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = DatasetModel::flags(index);
    // Decided per cell, as textShown() depends on the row: one column can be typed into in some
    // rows and closed in others. The flag is only taken away, so a refusal by the base model
    // stands.
    if (index.isValid() && (m_readOnly.contains(fieldName(index.column())) || textShown(index)
                            || fieldOfColumn(index.column()) < 0))
        f &= ~Qt::ItemIsEditable;
    return f;
}

void DatasetGridModel::onTyped(const QString& field, std::function<void(const QVariant& before)> typed)
{
    m_typed.insert(field.toUpper(), std::move(typed));
}

bool DatasetGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    bool done = false;
    const QString field = index.isValid() ? fieldName(index.column()) : QString();
    const auto typed = m_typed.constFind(field);
    // Read before the edit, because afterwards the old value is gone from the dataset.
    const QVariant before =
        typed != m_typed.cend() ? dataset()->valueAt(index.row(), fieldOfColumn(index.column())) : QVariant();
    runAction([&] {
        done = DatasetModel::setData(index, value, role);
        // The handler runs inside the same action, so its errors are treated like those of the
        // edit. A refused edit or an unchanged value does not call it.
        if (done && typed != m_typed.cend() && dataset() && dataset()->value(field) != before)
            (*typed)(before);
    });
    return done;
}

} // namespace darvo
