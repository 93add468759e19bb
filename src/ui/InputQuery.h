#pragma once
// The program's one-line text prompt ("Otomatik Cari Kayıt Üret", "Il Girişi ",
// "Cari Özelkod Girişi " ...): a caption, a prompt, a preset value, OK and
// Cancel.
//
// Tests replace the presenter to answer the prompt without a modal window.

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace darvo {

struct InputRequest {
    QString baslik;    // window title
    QString soru;      // the prompt above the line
    QString deger;     // text the line starts with
    int maxLength = 0; // characters the line takes; 0 for no limit
    bool gizli = false; // a password: the line shows no characters
};

// The typed text, or nullopt when the user cancelled.
std::optional<QString> InputQuery(const InputRequest& request, QWidget* parent = nullptr);

using InputPresenter = std::function<std::optional<QString>(const InputRequest&)>;
// An empty function restores the real dialog.
void setInputPresenter(InputPresenter presenter);

} // namespace darvo
