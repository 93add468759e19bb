#pragma once
// A dialog's button that runs one action of the window: Enter does not press
// it (it is no auto-default button), and a click runs the action as a user
// action, so an error is reported and never unwinds through the toolkit.
//
//   Kaydet = actionButton(QStringLiteral("Kaydet"), this, [this] { kaydet(); });

#include <QString>

#include <functional>

#include "ui/WidgetsFwd.h"

namespace darvo {

QPushButton* actionButton(const QString& caption, QWidget* parent, std::function<void()> action);

} // namespace darvo
