#include "yearend/forms/TFormYeniFirmaAdi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace darvo::yearend {

TFormYeniFirmaAdi::TFormYeniFirmaAdi(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Yeni Firma Adı"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Yeni Firma Adı"), this));
    EditFirmaAdi = new QLineEdit(this);
    EditFirmaAdi->setMinimumWidth(280);
    lay->addWidget(EditFirmaAdi);
    Tus1 = new QPushButton(QStringLiteral("Tamam"), this);
    Tus1->setDefault(true);
    lay->addWidget(Tus1);
    connect(Tus1, &QPushButton::clicked, this, &QDialog::accept);
    connect(EditFirmaAdi, &QLineEdit::returnPressed, this, &QDialog::accept);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

std::optional<QString> TFormYeniFirmaAdi::sor(QWidget* parent, const QString& oneri)
{
    TFormYeniFirmaAdi d(parent);
    d.EditFirmaAdi->setText(oneri);
    d.EditFirmaAdi->selectAll();
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return d.EditFirmaAdi->text();
}

} // namespace darvo::yearend
