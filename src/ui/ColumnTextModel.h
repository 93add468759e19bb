#pragma once
// A list's model seen through words of its own: a column may show each of
// its cells as a text made of the cell's stored value (a status code in the
// window's wording, an amount with its side); every other cell and role is
// the source's.
//
//   auto* gorunum = new ColumnTextModel(this);
//   gorunum->setSourceModel(model);
//   gorunum->setColumnText(3, [](const QVariant& v) { return durumMetni(v.toInt()); });

#include <QHash>
#include <QIdentityProxyModel>

#include <functional>

namespace darvo {

class ColumnTextModel : public QIdentityProxyModel {
public:
    explicit ColumnTextModel(QObject* parent) : QIdentityProxyModel(parent) {}

    // The text of one column's cells, from the cell's stored value.
    void setColumnText(int column, std::function<QString(const QVariant&)> text);
    // Where a column's cells stand (words of a numeric code on the left).
    void setColumnAlignment(int column, Qt::Alignment alignment);
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QHash<int, std::function<QString(const QVariant&)>> m_texts;
    QHash<int, Qt::Alignment> m_alignments;
};

} // namespace darvo
