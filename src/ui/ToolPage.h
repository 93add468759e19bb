#pragma once
// A tool window of the main frame (the server tools, import and export, the
// SQL console, the web tasks, the maintenance runs): a window that edits no
// record, offers a few actions and closes. What they share: their name and
// caption, the button that closes them, and the keys every one of them
// takes: F12 (Esc arrives as F12) closes it, the rest as on every form
// (applyClosingFormKeys). A page with keys of its own overrides pageKeyPress.

#include <QWidget>

class QKeyEvent;
class QPushButton;

namespace darvo {

class ToolPage : public QWidget {
    Q_OBJECT

public:
    // `objectName` and `caption` are set when given (not empty).
    explicit ToolPage(const QString& objectName = {}, const QString& caption = {}, QWidget* parent = nullptr);

protected:
    // A button captioned `text` that closes the page, in `parent` (the page
    // when none); named `name` when given.
    QPushButton* closeButton(const QString& text, const QString& name = {}, QWidget* parent = nullptr);
    // Every key pressed inside the page, before its controls see it; true
    // uses the key up. By default the closing keys.
    virtual bool pageKeyPress(QKeyEvent* event);
};

} // namespace darvo
