#include "ui/LookupCombo.h"

#include "db/Connection.h"
#include "db/Errors.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QSqlError>
#include <QSqlQuery>

namespace darvo {

namespace {

void refill(QComboBox* combo, const QList<QPair<QVariant, QString>>& items)
{
    const QVariant chosen = combo->currentData();
    const QString typed = combo->isEditable() ? combo->currentText() : QString();
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (const auto& [key, name] : items)
        combo->addItem(name, key);
    const int at = chosen.isValid() ? combo->findData(chosen) : -1;
    combo->setCurrentIndex(at);
    if (at < 0 && combo->isEditable())
        combo->setEditText(typed);
}

} // namespace

void fillLookup(QComboBox* combo, const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery q = runQuery(db, sql, values);
    QList<QPair<QVariant, QString>> items;
    while (q.next())
        items.append({q.value(0), q.value(1).toString().trimmed()});
    refill(combo, items);
}

void fillLookup(QComboBox* combo, const QList<QPair<QVariant, QString>>& items)
{
    refill(combo, items);
}

void fillFilterLookup(QComboBox* combo, const QList<QPair<QVariant, QString>>& items, const QString& emptyCaption)
{
    const QVariant chosen = combo->currentData();
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItem(emptyCaption, QVariant());
    for (const auto& [key, name] : items)
        combo->addItem(name, key);
    const int at = chosen.isValid() ? combo->findData(chosen) : 0;
    combo->setCurrentIndex(at < 0 ? 0 : at);
}

std::optional<int> chosenFilterKey(const QComboBox* combo)
{
    const QVariant v = combo->currentData();
    return v.isValid() && !v.isNull() ? std::optional<int>(v.toInt()) : std::nullopt;
}

} // namespace darvo
