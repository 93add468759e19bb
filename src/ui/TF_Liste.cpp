#include "ui/TF_Liste.h"

#include "core/MessageList.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace darvo {

TF_Liste::TF_Liste(const QStringList& lines, QWidget* parent)
    : QDialog(parent),
      Memo1(new QPlainTextEdit(this)),
      OkButton(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("Liste"));
    setWindowTitle(QStringLiteral("Liste"));

    // The lines are laid out in columns with blanks, so they need a font
    // in which every character is equally wide.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setBold(true);
    Memo1->setFont(font);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setPlainText(lines.join(u'\n'));

    OkButton->setDefault(true);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    layout->addWidget(OkButton, 0, Qt::AlignHCenter);
    resize(560, 420);
}

void MessageListShow(QWidget* parent)
{
    TF_Liste viewer(MessageListSaveAndLoad(), parent);
    viewer.exec();
}

} // namespace darvo
