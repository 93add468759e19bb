#pragma once
// The "Liste" window: a read-only list of lines in a bold fixed-pitch font
// with an "OK" button, as the system-status tool shows its findings.

#include <QDialog>
#include <QStringList>

#include "ui/WidgetsFwd.h"

namespace darvo {

class TF_Liste : public QDialog {
    Q_OBJECT
public:
    explicit TF_Liste(const QStringList& lines, QWidget* parent = nullptr);

    QPlainTextEdit* Memo1;
    QPushButton* OkButton;
};

// Saves the message list (MessageListBegin/MessageListAdd, core/MessageList.h)
// to "mesaj.txt" in the current folder, shows what the file holds in the
// "Liste" window modally and drops the list. A file that cannot be written
// throws std::runtime_error to the caller.
void MessageListShow(QWidget* parent = nullptr);

} // namespace darvo
