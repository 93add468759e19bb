#pragma once
// The program's input box: a title, a prompt and one line of text, with OK
// and Cancel. Tests replace the presenter to answer it without a window.

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace darvo {

struct InputRequest {
    QString baslik;    // window title
    QString soru;      // the prompt above the line
    int maxLength = 0; // characters the line takes; 0 for no limit
};

// The typed text, or nullopt when the box was cancelled.
using InputPresenter = std::function<std::optional<QString>(const InputRequest&)>;
// An empty function restores the real box.
void setInputPresenter(InputPresenter presenter);

std::optional<QString> girdiIste(const QString& baslik, const QString& soru, int maxLength = 0,
                                 QWidget* parent = nullptr);

} // namespace darvo
