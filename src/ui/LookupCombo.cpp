/*
 * Fills combo boxes with names that carry their keys as item data, opens boxes when they are
 * entered, and reloads a box after a dataset posts. A refill looks the earlier choice up by key,
 * so it survives a changed name or order.
 */
#include "ui/LookupCombo.h"

#include "core/Lookups.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "ui/FormSupport.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QPointer>
#include <QTimer>
#include <QSignalBlocker>

namespace darvo {

namespace {

// The combo owns this filter, which ends with it. It only watches: returning false leaves the
// focus event to the combo.
class DropDownWatch : public QObject {
public:
    DropDownWatch(QComboBox* combo, std::function<bool()> when) : QObject(combo), m_combo(combo), m_when(std::move(when))
    {
        combo->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_combo && event->type() == QEvent::FocusIn) {
            if (!focusMovedWithWindow(event) && m_combo->isEnabled()
                && (!m_when || m_when())) {
                // After the focus has settled: opening a popup inside the
                // focus change would steal it back at once.
                QPointer<QComboBox> combo = m_combo;
                QTimer::singleShot(0, combo, [combo] {
                    // The focus may have moved on before the timer fires, so it is checked again.
                    if (combo && combo->hasFocus() && combo->isVisible())
                        combo->showPopup();
                });
            }
        }
        return false;
    }

private:
    QComboBox* m_combo;
    std::function<bool()> m_when;
};

// If key 7 was chosen and the new items lack it, findData() gives -1: nothing is selected, and an
// editable box gets its typed text back. The combo's signals are blocked meanwhile, so listeners
// do not take the refill for a user's choice.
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
    // A key that is gone falls back to the caption at index 0.
    combo->setCurrentIndex(at < 0 ? 0 : at);
}

// The caption's invalid key becomes no value, which keeps it distinct from a real key 0.
std::optional<int> chosenFilterKey(const QComboBox* combo)
{
    const QVariant v = combo->currentData();
    return v.isValid() && !v.isNull() ? std::optional<int>(v.toInt()) : std::nullopt;
}

void dropDownWhenEntered(QComboBox* combo, std::function<bool()> when)
{
    new DropDownWatch(combo, std::move(when));
}

void refillAfterSave(Dataset& rows, QComboBox* combo, const LookupName& list)
{
    rows.afterPost += [combo, list](Dataset&) {
        // The blank entry's key is invalid, so a refill does not select it again but goes to index
        // -1.
        Choices items{{QVariant(), QString()}};
        items << lookup(Connection::main(), list);
        fillLookup(combo, items);
    };
}

} // namespace darvo
