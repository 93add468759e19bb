#pragma once
// Watches the messages the program would show, instead of modal boxes:
// UyariEkrani, the dataset warnings, confirmations (answered as told) and
// the global error handler's texts.

#include "ui/ErrorReporting.h"
#include "ui/MessageBoxes.h"

#include <QList>
#include <QStringList>

namespace darvo::test {

struct MessageRecorder {
    QList<MessageRequest> shown;
    QStringList errors;  // texts of the global error handler, translated
    bool answer = true;  // how confirmations are answered

    MessageRecorder()
    {
        setMessagePresenter([this](const MessageRequest& r) {
            shown.append(r);
            return answer;
        });
        setErrorReporter([this](const QString& t) { errors.append(t); });
    }
    ~MessageRecorder()
    {
        setMessagePresenter({});
        setErrorReporter({});
    }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    QStringList texts(MessageRequest::Kind kind) const
    {
        QStringList t;
        for (const auto& r : shown) {
            if (r.kind == kind)
                t << r.mesaj;
        }
        return t;
    }
};

} // namespace darvo::test
