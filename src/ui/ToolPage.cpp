/*
 * Gives a tool page its name, caption, closing button and key handling. Keys reach pageKeyPress
 * through a KeyPreview installed by the constructor.
 */
#include "ui/ToolPage.h"

#include "ui/FormSupport.h"

#include <QPushButton>

namespace darvo {

ToolPage::ToolPage(const QString& objectName, const QString& caption, QWidget* parent) : QWidget(parent)
{
    if (!objectName.isEmpty())
        setObjectName(objectName);
    if (!caption.isEmpty())
        setWindowTitle(caption);
    // The virtual call is made when a key arrives, after construction, so a derived page's
    // override is the one that runs.
    new KeyPreview(this, [this](QKeyEvent* e) { return pageKeyPress(e); });
}

QPushButton* ToolPage::closeButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent ? parent : this);
    if (!name.isEmpty())
        b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, [this] { closeForm(this); });
    return b;
}

bool ToolPage::pageKeyPress(QKeyEvent* event)
{
    return applyClosingFormKeys(this, event);
}

} // namespace darvo
