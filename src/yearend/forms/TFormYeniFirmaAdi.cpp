/*
 * Asks for one line of text: the constructor stacks a label, the edit and the default button, and
 * sor builds the dialog on the stack, so it is gone once askLine's answer is returned.
 */
#include "yearend/forms/TFormYeniFirmaAdi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace darvo::yearend {

TFormYeniFirmaAdi::TFormYeniFirmaAdi(QWidget* parent)
    : PlainDialog({}, QStringLiteral("Yeni Firma Adı"), parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    body()->addWidget(new QLabel(QStringLiteral("Yeni Firma Adı"), this));
    EditFirmaAdi = acceptingLine();
    EditFirmaAdi->setMinimumWidth(280);
    body()->addWidget(EditFirmaAdi);
    Tus1 = acceptingButton(QStringLiteral("Tamam"));
    Tus1->setAutoDefault(true);
    Tus1->setDefault(true);
    body()->addWidget(Tus1);
    // Holds the window at its layout's size hint, so the user cannot resize it.
    body()->setSizeConstraint(QLayout::SetFixedSize);
}

std::optional<QString> TFormYeniFirmaAdi::sor(QWidget* parent, const QString& oneri)
{
    TFormYeniFirmaAdi d(parent);
    return d.askLine(d.EditFirmaAdi, oneri);
}

} // namespace darvo::yearend
