#include "ui/InputQuery.h"

#include "ui/PresenterSlot.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

namespace darvo {

void setInputPresenter(InputPresenter p)
{
    presenterSlot<InputPresenter>() = std::move(p);
}

std::optional<QString> InputQuery(const InputRequest& request, QWidget* parent)
{
    if (presenterSlot<InputPresenter>())
        return presenterSlot<InputPresenter>()(request);
    QInputDialog box(parent ? parent : QApplication::activeWindow());
    box.setWindowTitle(request.baslik);
    box.setLabelText(request.soru);
    box.setInputMode(QInputDialog::TextInput);
    box.setTextValue(request.deger);
    if (request.gizli)
        box.setTextEchoMode(QLineEdit::Password);
    box.setOkButtonText(QStringLiteral("Tamam"));
    box.setCancelButtonText(QStringLiteral("İptal"));
    // The line must not take more than the column holds: the engine would
    // refuse the row only when it is saved.
    if (request.maxLength > 0) {
        if (auto* line = box.findChild<QLineEdit*>())
            line->setMaxLength(request.maxLength);
    }
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

} // namespace darvo
