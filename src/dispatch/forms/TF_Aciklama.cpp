/*
 * Asks for a text in a small modal dialog built in code. sor() runs it and, once it has closed,
 * turns the dialog's result into either the typed text or none.
 */
#include "dispatch/forms/TF_Aciklama.h"

#include "ui/DialogResult.h"
#include "ui/PanelGrids.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace darvo {

TF_Aciklama::TF_Aciklama(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Aciklama"));
    setWindowTitle(QStringLiteral("Teklif Mektubu Açıklaması"));
    setModal(true);
    resize(560, 320);
    auto* v = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    v->addWidget(Memo1, 1);
    BtnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    BtnIptal = new QPushButton(QStringLiteral("İptal"), this);
    v->addLayout(dialogButtonRow({BtnTamam, BtnIptal}));
    connect(BtnTamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnIptal, &QPushButton::clicked, this, &QDialog::reject);
    // The focus is set on the text so that typing can begin at once, without a click or Tab.
    Memo1->setFocus();
}

std::optional<QString> TF_Aciklama::sor()
{
    exec();
    // The text is read after exec() has returned, while the dialog and its Memo1 still exist.
    return acceptedValue(this, [this] { return Memo1->toPlainText(); });
}

} // namespace darvo
