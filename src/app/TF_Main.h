#pragma once
// The main window: an MDI frame every business form opens in. This is the
// frame start-up needs; the menu, side bar and form opening grow on it.

#include <QMainWindow>

class QMdiArea;
class QLabel;

namespace darvo {

class TF_Main : public QMainWindow {
    Q_OBJECT
public:
    explicit TF_Main(QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return m_mdi; }
    // Status-bar panels: 0 firm, 1 year, 2 user, 3 server.
    void setStatusText(int panel, const QString& text);
    QString statusText(int panel) const;

private:
    QMdiArea* m_mdi;
    QList<QLabel*> m_panels;
};

// The one main window of the run; null before start-up created it.
extern TF_Main* F_Main;

} // namespace darvo
