#pragma once
// What a widget that shows a dataset's position (the navigator, the record
// label) follows: its state, its current row and its rows.

#include "db/Dataset.h"

#include <QList>
#include <QMetaObject>
#include <QObject>

#include <functional>

namespace darvo {

// Drops the links in `links` and, for a dataset, links its changes to
// `changed`, called in `context`.
inline void followDataset(Dataset* dataset, QObject* context, QList<QMetaObject::Connection>& links,
                          const std::function<void()>& changed)
{
    for (const auto& c : links)
        QObject::disconnect(c);
    links.clear();
    if (!dataset)
        return;
    links << QObject::connect(dataset, &Dataset::stateChanged, context, changed)
          << QObject::connect(dataset, &Dataset::currentChanged, context, changed)
          << QObject::connect(dataset, &Dataset::rowsReset, context, changed)
          << QObject::connect(dataset, &Dataset::rowRemoved, context, changed)
          << QObject::connect(dataset, &Dataset::rowInserted, context, changed);
}

} // namespace darvo
