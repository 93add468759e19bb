#include "ui/InputBox.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

namespace darvo {

static InputPresenter& presenter()
{
    static InputPresenter p;
    return p;
}

void setInputPresenter(InputPresenter p)
{
    presenter() = std::move(p);
}

std::optional<QString> girdiIste(const QString& baslik, const QString& soru, int maxLength, QWidget* parent)
{
    if (presenter())
        return presenter()(InputRequest{baslik, soru, maxLength});
    QInputDialog box(parent ? parent : QApplication::activeWindow());
    box.setWindowTitle(baslik);
    box.setLabelText(soru);
    box.setInputMode(QInputDialog::TextInput);
    box.setOkButtonText(QStringLiteral("Tamam"));
    box.setCancelButtonText(QStringLiteral("İptal"));
    // The line must not take more than the column holds: the engine would
    // refuse the row only when it is saved.
    if (maxLength > 0) {
        if (auto* line = box.findChild<QLineEdit*>())
            line->setMaxLength(maxLength);
    }
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

} // namespace darvo
