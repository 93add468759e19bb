/*
 * Runs the life of one card being added: showing the dialog starts it through newCard(), the
 * buttons save or drop it, and done() drops what is left on the way out. The subclass supplies the
 * card's rules; this class decides when they run. watchCard() has to come before the dialog is
 * shown, or no button is connected and no card starts.
 */
#include "ui/QuickCardDialog.h"

#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace darvo {

QuickCardDialog::QuickCardDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    BtnYeni = new QPushButton(QStringLiteral("&Yeni Kayıt"), this);
    BtnKaydet = new QPushButton(QStringLiteral("K&aydet"), this);
    BtnIptal = new QPushButton(QStringLiteral("İ&ptal"), this);
    BtnKapat = new QPushButton(QStringLiteral("&Kapat"), this);
}

QHBoxLayout* QuickCardDialog::buttonRow()
{
    auto* row = new QHBoxLayout;
    for (QPushButton* b : {BtnYeni, BtnKaydet, BtnIptal, BtnKapat}) {
        // Push buttons in a QDialog are auto-default, so without this Enter in a field could press
        // one of them.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        row->addWidget(b);
    }
    return row;
}

QFormLayout* QuickCardDialog::fieldForm()
{
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    return form;
}

void QuickCardDialog::layOut(const QList<QObject*>& parts, int width)
{
    QHBoxLayout* buttons = buttonRow();
    auto* column = new QVBoxLayout(this);
    for (QObject* part : parts) {
        if (auto* layout = qobject_cast<QLayout*>(part))
            column->addLayout(layout);
        else if (auto* widget = qobject_cast<QWidget*>(part))
            column->addWidget(widget);
    }
    column->addLayout(buttons);
    resize(width, sizeHint().height());
}

void QuickCardDialog::watchCard(Dataset& card, QWidget* codeBox, QPushButton* codeButton, CodeButton when)
{
    m_card = &card;
    m_codeBox = codeBox;
    m_codeButton = codeButton;
    m_codeWhen = when;
    connect(&card, &Dataset::stateChanged, this, [this] { applyState(); });
    connect(codeButton, &QPushButton::clicked, this, [this] { runAction([this] { generateCode(); }); });
    connect(BtnYeni, &QPushButton::clicked, this, [this] { YeniKayit(); });
    connect(BtnKaydet, &QPushButton::clicked, this, [this] { Kaydet(); });
    connect(BtnIptal, &QPushButton::clicked, this, [this] { Iptal(); });
    connect(BtnKapat, &QPushButton::clicked, this, [this] { reject(); });
    new KeyPreview(this, [this](QKeyEvent* e) { return applyDialogKeys(this, e); });
    // The buttons take their first state here, since stateChanged only reports later changes.
    applyState();
}

void QuickCardDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A show event also comes when a minimised window is restored; a card already in progress is
    // then kept.
    if (m_card && !m_card->isEditing())
        YeniKayit();
}

void QuickCardDialog::YeniKayit()
{
    runAction([this] {
        newCard();
        if (m_codeBox)
            m_codeBox->setFocus();
    });
}

void QuickCardDialog::Kaydet()
{
    // accept() ends in done() and so in dropCard(), which must therefore leave a card that was
    // just saved alone.
    if (runAction([this] { saveCard(); }))
        accept();
}

void QuickCardDialog::Iptal()
{
    // reject() leads to done(), so dropCard() runs twice on this path and must bear having nothing
    // left to drop.
    dropCard();
    reject();
}

void QuickCardDialog::done(int result)
{
    // Closing drops what was not saved.
    if (m_card)
        dropCard();
    QDialog::done(result);
}

void QuickCardDialog::applyState()
{
    const Dataset::State s = m_card->state();
    const bool adding = s == Dataset::State::Insert;
    const bool writing = adding || s == Dataset::State::Edit;
    m_codeButton->setEnabled(m_codeWhen == CodeButton::WhileAdding ? adding : writing);
    BtnYeni->setEnabled(!adding);
    BtnKaydet->setEnabled(writing);
    BtnIptal->setEnabled(writing);
}

} // namespace darvo
