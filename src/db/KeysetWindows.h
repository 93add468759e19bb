#pragma once
// The windows of a query whose rows need nothing from the rows before them
// (no running value), written for Dataset::setWindowSource.
//
// The statement is `columns` and `from` (its FROM and a WHERE with the fixed
// condition), ordered by `prefix` (terms the condition holds equal, so an
// index that starts with them is walked in order) and then by `order` (the
// field name and its column, never null, unique together: the dataset's
// setOrderBy names the same fields in the same order). The rows after an
// edge start at its first column's value, a bound the index is entered with,
// so a window costs its own rows wherever it starts; backwards the order is
// turned round, for a descending index. With `descending` every term runs
// from the largest value (newest first: the dataset's setOrderBy names each
// field with DESC), for an index built descending. A row is found by the
// fields of `findable` (field name and column).

#include "db/Dataset.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace darvo {

struct KeysetQuery {
    QString columns;
    QString from;
    QStringList prefix;
    QList<QPair<QString, QString>> order;
    QHash<QString, QString> findable;
    bool descending = false;
};

Dataset::WindowSource keysetWindows(const KeysetQuery& query);

} // namespace darvo
