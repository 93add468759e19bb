#include "admin/forms/TFormYilSec.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace darvo {

TFormYilSec::TFormYilSec(QWidget* parent) : PlainDialog(QStringLiteral("FormYilSec"), QStringLiteral("Yıl Seç"), parent)
{
    setModal(true);
    Edit1 = acceptingLine(QStringLiteral("Edit1"));
    Edit1->setAlignment(Qt::AlignCenter);
    QFont f = Edit1->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    Edit1->setFont(f);
    Button1 = acceptingButton(QStringLiteral("Yılı Seç"), QStringLiteral("Button1"));
    body()->addWidget(Edit1);
    body()->addWidget(Button1);
    setFixedWidth(220);
}

// Esc (and the title bar's close) end the picker as the button does.
void TFormYilSec::reject()
{
    accept();
}

QString TFormYilSec::yilSec(const QString& yil, QWidget* parent)
{
    if (!parent)
        parent = QApplication::activeWindow();
    TFormYilSec f(parent);
    f.adjustSize();
    if (parent) {
        const QWidget* ust = parent->window();
        f.move(ust->mapToGlobal(ust->rect().center()) - f.rect().center());
    }
    // Every way out accepts (reject does), so the line's text always comes back.
    return f.askLine(f.Edit1, yil).value_or(f.Edit1->text());
}

} // namespace darvo
