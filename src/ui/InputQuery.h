#pragma once
// The one-line text prompt of the program ("Otomatik Cari Kayıt Üret",
// "Il Girişi " ...): a caption, a prompt, a preset value, OK and Cancel.
//
// Tests replace the presenter to answer the prompt without a modal window.

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace darvo {

// The typed text, or nullopt when the user cancelled.
std::optional<QString> InputQuery(const QString& caption, const QString& prompt, const QString& value,
                                  QWidget* parent = nullptr);

using InputPresenter =
    std::function<std::optional<QString>(const QString& caption, const QString& prompt, const QString& value)>;
// An empty function restores the real dialog.
void setInputPresenter(InputPresenter presenter);

} // namespace darvo
