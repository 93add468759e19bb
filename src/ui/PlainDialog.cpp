/*
 * Gives small dialogs a vertical body, captioned fields, and lines and buttons already wired to
 * accept or reject. askLine() shows the dialog and turns the outcome into a text or nothing.
 */
#include "ui/PlainDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace darvo {

PlainDialog::PlainDialog(const QString& objectName, const QString& caption, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_body(new QVBoxLayout(this))
{
    if (!objectName.isEmpty())
        setObjectName(objectName);
    setWindowTitle(caption);
}

void PlainDialog::addField(const QString& caption, QWidget* field)
{
    // The grid takes its place in the body when the first field is added; later fields join it
    // there, whatever was put in the body since.
    if (!m_fields) {
        m_fields = new QGridLayout;
        m_body->addLayout(m_fields);
    }
    auto* label = new QLabel(caption, this);
    label->setBuddy(field);
    // An empty QGridLayout already reports one row, hence the 1 taken off: the first field gets 1
    // - 1 = 0, the second 1, the third 2.
    const int row = m_fields->rowCount() - (m_fields->isEmpty() ? 1 : 0);
    m_fields->addWidget(label, row, 0);
    m_fields->addWidget(field, row, 1);
}

namespace {

// A new control, named `name` when given.
template <class Control>
Control* named(Control* control, const QString& name)
{
    if (!name.isEmpty())
        control->setObjectName(name);
    return control;
}

} // namespace

QLineEdit* PlainDialog::acceptingLine(const QString& name)
{
    auto* line = named(new QLineEdit(this), name);
    connect(line, &QLineEdit::returnPressed, this, &QDialog::accept);
    return line;
}

QPushButton* PlainDialog::acceptingButton(const QString& text, const QString& name)
{
    auto* button = named(new QPushButton(text, this), name);
    // Keeps QDialog from choosing this button for Enter; a line from acceptingLine() accepts
    // through its own returnPressed.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, &QDialog::accept);
    return button;
}

QPushButton* PlainDialog::rejectingButton(const QString& text, const QString& name)
{
    auto* button = named(new QPushButton(text, this), name);
    connect(button, &QPushButton::clicked, this, &QDialog::reject);
    return button;
}

// Blocks in exec() until the dialog closes. An empty line that was accepted comes back as an empty
// string, while a rejected dialog gives nullopt, so callers can tell the two apart.
std::optional<QString> PlainDialog::askLine(QLineEdit* line, const QString& text)
{
    line->setText(text);
    line->selectAll();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return line->text();
}

} // namespace darvo
