/*
 * Lays out a dialog as a form column with a button row under it. The constructor installs the
 * outer box that holds the form; the row helpers append to that form in call order, and
 * addButtons() finds the outer box again through layout(). A click on the first button goes
 * through valuesRead() before the dialog accepts.
 */
#include "ui/OpeningBalanceDialog.h"

#include "ui/FormSupport.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace darvo {

OpeningBalanceDialog::OpeningBalanceDialog(QWidget* parent) : QDialog(parent), m_rows(new QFormLayout)
{
    m_rows->setLabelAlignment(Qt::AlignRight);
    auto* v = new QVBoxLayout(this);
    v->addLayout(m_rows);
}

void OpeningBalanceDialog::addRow(const QString& caption, QWidget* field)
{
    m_rows->addRow(caption, field);
}

QDateEdit* OpeningBalanceDialog::addDate(const QString& caption, const QDate& date, const QString& format)
{
    auto* d = new QDateEdit(date, this);
    if (!format.isEmpty())
        d->setDisplayFormat(format);
    d->setCalendarPopup(true);
    addRow(caption, d);
    return d;
}

QLineEdit* OpeningBalanceDialog::addAmount(const QString& caption, const QString& text)
{
    auto* e = new QLineEdit(text, this);
    e->setAlignment(Qt::AlignRight);
    addRow(caption, e);
    return e;
}

void OpeningBalanceDialog::addButtons(Enter enter)
{
    BtnDegistir = new QPushButton(QStringLiteral("Devir Bilgisini Değiştirr"), this);
    BtnIptal = new QPushButton(QStringLiteral("İptal "), this);
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : {BtnDegistir, BtnIptal}) {
        // QDialog lets Enter press an auto-default button, so both are switched off when Enter is
        // to move between the fields.
        if (enter == Enter::MovesOn)
            b->setAutoDefault(false);
        row->addWidget(b);
    }
    // The cast holds because the constructor made a QVBoxLayout the dialog's own layout; another
    // type there would break it.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    connect(BtnDegistir, &QPushButton::clicked, this, [this] {
        if (valuesRead())
            accept();
    });
    connect(BtnIptal, &QPushButton::clicked, this, &QDialog::reject);
    if (enter == Enter::MovesOn)
        new KeyPreview(this, [this](QKeyEvent* e) { return applyDialogKeys(this, e); });
}

} // namespace darvo
