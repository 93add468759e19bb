#include "ui/InputQuery.h"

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

std::optional<QString> InputQuery(const QString& caption, const QString& prompt, const QString& value,
                                  QWidget* parent)
{
    if (presenter())
        return presenter()(caption, prompt, value);
    bool ok = false;
    const QString text = QInputDialog::getText(parent ? parent : QApplication::activeWindow(), caption, prompt,
                                               QLineEdit::Normal, value, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

} // namespace darvo
