/*
 * Asks a yes/no question whose answer is the dialog's result, and counts the living ProgramExit
 * objects so that underway() can tell whether the program is closing.
 */
#include "ui/TF_Sorgu1.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace darvo {

TF_Sorgu1::TF_Sorgu1(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      Evet(new QPushButton(QStringLiteral("&Evet"), this)),
      Hayir(new QPushButton(QStringLiteral("&Hayır"), this))
{
    setObjectName(QStringLiteral("F_Sorgu1"));
    auto* layout = new QVBoxLayout(this);
    auto* soru = new QLabel(QStringLiteral("Çıkmak İstediğinizden Emin misiniz?"), this);
    QFont f = soru->font();
    f.setBold(true);
    soru->setFont(f);
    layout->addWidget(soru, 0, Qt::AlignCenter);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Evet);
    buttons->addWidget(Hayir);
    layout->addLayout(buttons);
    connect(Evet, &QPushButton::clicked, this, &QDialog::accept);
    connect(Hayir, &QPushButton::clicked, this, &QDialog::reject);
    Evet->setDefault(true);
}

namespace {
// A count and not a flag, so holders may overlap: with two alive it is 2, and when one ends it is
// 1 and underway() still answers true.
int g_programExits = 0;
} // namespace

ProgramExit::ProgramExit()
{
    ++g_programExits;
}

ProgramExit::~ProgramExit()
{
    --g_programExits;
}

bool ProgramExit::underway()
{
    return g_programExits > 0;
}

} // namespace darvo
