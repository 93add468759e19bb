/*
 * Asks with two radio buttons which kind of installation this workstation is; a click records the
 * choice as a number and ends the dialog, and the caller then reads it as the text that Settings
 * uses.
 */
#include "shell/forms/TF_Kurulum_Tipi.h"

#include "core/Settings.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace darvo {

TF_Kurulum_Tipi::TF_Kurulum_Tipi(QWidget* parent)
    : QDialog(parent),
      AnaMakina(new QRadioButton(QStringLiteral("Ana Makina"))),
      Terminal(new QRadioButton(QStringLiteral("Terminal")))
{
    setObjectName(QStringLiteral("F_Kurulum_Tipi"));
    setWindowTitle(QStringLiteral("Darvo Ticari Paket"));
    auto* group = new QGroupBox(QStringLiteral("Kurulum Tipi"), this);
    auto* row = new QHBoxLayout(group);
    row->addWidget(AnaMakina);
    row->addWidget(Terminal);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    // Wide enough for its title to show whole beside the window's buttons.
    setMinimumWidth(320);
    // The choice is stored before accept(), because accept() ends the dialog and the caller may
    // read it straight away.
    connect(AnaMakina, &QRadioButton::clicked, this, [this] {
        m_chosen = 0;
        accept();
    });
    connect(Terminal, &QRadioButton::clicked, this, [this] {
        m_chosen = 1;
        accept();
    });
}

QString TF_Kurulum_Tipi::chosenTipi() const
{
    switch (m_chosen) {
    case 0:
        return QString::fromLatin1(Settings::TipiMainMachine);
    case 1:
        return QString::fromLatin1(Settings::TipiTerminal);
    // m_chosen is still -1 here: the dialog was closed without a click.
    default:
        return {};
    }
}

} // namespace darvo
