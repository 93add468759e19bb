#include "admin/forms/TFormYilSec.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace darvo {

TFormYilSec::TFormYilSec(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormYilSec"));
    setWindowTitle(QStringLiteral("Yıl Seç"));
    setModal(true);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAlignment(Qt::AlignCenter);
    QFont f = Edit1->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    Edit1->setFont(f);
    Button1 = new QPushButton(QStringLiteral("Yılı Seç"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Edit1);
    l->addWidget(Button1);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Edit1, &QLineEdit::returnPressed, this, &QDialog::accept);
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
    f.Edit1->setText(yil);
    f.Edit1->selectAll();
    f.adjustSize();
    if (parent) {
        const QWidget* ust = parent->window();
        f.move(ust->mapToGlobal(ust->rect().center()) - f.rect().center());
    }
    f.exec();
    return f.Edit1->text();
}

} // namespace darvo
