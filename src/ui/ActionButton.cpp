/*
 * Makes a push button owned by its parent; the action is moved into the click handler and lives
 * with the button.
 */
#include "ui/ActionButton.h"

#include "ui/ErrorReporting.h"

#include <QPushButton>

namespace darvo {

QPushButton* actionButton(const QString& caption, QWidget* parent, std::function<void()> action)
{
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, b, [action = std::move(action)] { runAction(action); });
    return b;
}

} // namespace darvo
