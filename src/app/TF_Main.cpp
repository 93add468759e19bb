#include "app/TF_Main.h"

#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>

namespace darvo {

TF_Main* F_Main = nullptr;

TF_Main::TF_Main(QWidget* parent)
    : QMainWindow(parent), m_mdi(new QMdiArea(this))
{
    setObjectName(QStringLiteral("F_Main"));
    setCentralWidget(m_mdi);
    m_mdi->setViewMode(QMdiArea::SubWindowView);
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(this);
        label->setMinimumWidth(120);
        statusBar()->addWidget(label, i == 0 ? 1 : 0);
        m_panels.append(label);
    }
    resize(1024, 700);
}

void TF_Main::setStatusText(int panel, const QString& text)
{
    if (panel >= 0 && panel < m_panels.size())
        m_panels[panel]->setText(text);
}

QString TF_Main::statusText(int panel) const
{
    return panel >= 0 && panel < m_panels.size() ? m_panels[panel]->text() : QString();
}

} // namespace darvo
