/*
 * Shows a wait message over a bar moved by a one-second timer. showMessage() can be called again
 * to change the text; the timer starts in showEvent() and stops in closeEvent().
 */
#include "ui/TF_Uyari.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace darvo {

TF_Uyari::TF_Uyari(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      Label1(new QLabel(QStringLiteral("Veriler Hazırlanıyor Lütfen Bekleyiniz !...."), this)),
      ProgressBar1(new QProgressBar(this)),
      Timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("F_Uyari"));
    setWindowTitle(QStringLiteral("Uyari"));
    // The form deletes itself once closed, so it must be made with new and its pointer not used
    // after close().
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar1);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(1);
    ProgressBar1->setTextVisible(false);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TF_Uyari::tick);
    setMinimumWidth(360);
}

void TF_Uyari::showMessage(const QString& text)
{
    Label1->setText(text);
    show();
    repaint();
    // User input is held back here, so no click or key starts other work in the middle of the
    // caller's.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TF_Uyari::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Timer1->start();
}

void TF_Uyari::closeEvent(QCloseEvent* event)
{
    Timer1->stop();
    QDialog::closeEvent(event);
}

void TF_Uyari::tick()
{
    // From 99 the next step reaches the maximum of 100, and the bar starts again at 0.
    int v = ProgressBar1->value() + 1;
    if (v >= ProgressBar1->maximum())
        v = 0;
    ProgressBar1->setValue(v);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace darvo
