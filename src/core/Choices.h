#pragma once
// A choice list: (key, name) pairs, as a lookup combo or a lookup cell
// offers them; the key is stored, the name shown.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace darvo {

using Choices = QList<QPair<QVariant, QString>>;

// The name of a key; empty when the list does not offer it.
inline QString choiceName(const Choices& choices, const QVariant& key)
{
    if (key.isNull())
        return {};
    for (const auto& c : choices) {
        if (c.first == key || c.first.toString() == key.toString())
            return c.second;
    }
    return {};
}

} // namespace darvo
