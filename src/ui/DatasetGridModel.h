#pragma once
// The model of a data-entry grid: a DatasetModel whose cell edits run as the
// user's action (a refused edit ends quietly after its check told the user,
// any other error goes to the global handler, none unwinds through the
// grid's own code), with columns that may be shown but not typed into and
// amounts shown with a range of decimals (",0.00##": at least two, up to
// four).

#include "core/Choices.h"
#include "db/DatasetModel.h"

#include <functional>

#include <QHash>
#include <QSet>

namespace darvo {

class DatasetGridModel : public DatasetModel {
    Q_OBJECT
public:
    using DatasetModel::DatasetModel;

    // Fields shown but not typed into.
    void setReadOnlyFields(const QStringList& fields);
    // A numeric field shown with at least `minDecimals` and at most
    // `maxDecimals` decimals: rounded to the most, trailing zeros dropped
    // down to the least.
    void setDecimalRange(const QString& field, int minDecimals, int maxDecimals);
    // A field shown after a fixed text ("% " before a rate): the display
    // only; what is typed and stored is the number alone. An empty cell
    // stays empty.
    void setDisplayPrefix(const QString& field, const QString& prefix);

    // A field holding the key of a choice list shows the key's name.
    void setChoices(const QString& field, const Choices& choices);
    // A column shown beside the row's own fields (a card's name looked up
    // by the row's code): its text comes from `text`, and it is not typed
    // into. With `when`, only the rows it answers true for: the others show
    // and type the column's own field (a price computed for some rows and
    // typed for the others).
    void setColumnText(int column, std::function<QString(int row)> text, std::function<bool(int row)> when = {});
    // A column of setColumnText that shows an amount: right-aligned as the
    // numeric fields are.
    void setAmountColumn(int column);
    // The model column of a field; -1 when none shows it.
    int columnOf(const QString& field) const;
    // After the user gave a cell of `field` a value (typed, or chosen in its
    // list), not one the program wrote: `typed` with the value it held
    // before (a stock code typed fills its line, a unit chosen takes the
    // price along).
    void onTyped(const QString& field, std::function<void(const QVariant& before)> typed);

    // The text of an amount between the two counts of decimals.
    static QString formatRange(const Decimal& value, int minDecimals, int maxDecimals);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    QString fieldName(int column) const;

    QSet<QString> m_readOnly;
    QHash<QString, QPair<int, int>> m_ranges;
    QHash<QString, QString> m_prefixes;
    QHash<QString, Choices> m_choices;
    QHash<int, std::function<QString(int)>> m_texts;
    QHash<int, std::function<bool(int)>> m_textWhen;
    QSet<int> m_amountColumns;
    QHash<QString, std::function<void(const QVariant&)>> m_typed;
    bool textShown(const QModelIndex& index) const;
    QVariant fieldText(const QModelIndex& index) const;
};

} // namespace darvo
