#pragma once
// The wait form: a message with a moving bar, shown while the program is
// busy on its own thread (start-up, the exit backup). Its timer lets pending
// events through so the window keeps repainting between steps of the work.

#include <QDialog>

#include "ui/WidgetsFwd.h"
class QTimer;

namespace darvo {

class TF_Uyari : public QDialog {
    Q_OBJECT
public:
    explicit TF_Uyari(QWidget* parent = nullptr);

    QLabel* Label1;
    QProgressBar* ProgressBar1;
    QTimer* Timer1;

    // Shows the form with a message and paints it at once.
    void showMessage(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void tick();
};

} // namespace darvo
