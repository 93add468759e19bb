#pragma once
// One table of the table screen: a big button with the table's caption and,
// inside it at the bottom, the read-only box of its opening time ("Boş" or
// "hh:nn"). It speaks the same for a mouse, a finger and the keyboard:
//
//   a click or a tap                 -> dokunuldu(n, false)
//   the second of a double click or
//   a double tap                     -> dokunuldu(n, true)
//   a press held ~600 ms, right-click
//   or the context-menu key          -> adDegistir(n)
//   an arrow key                     -> ok(n, dx, dy)
//   Enter                            -> enter(n)
//
// The screen selects on a tap and opens on a tap on the selected table; the
// second half of a double click opens only when its first half selected.

#include <QPushButton>
#include <QElapsedTimer>
#include <QTimer>

class QLineEdit;

namespace darvo {

class MasaDugmesi : public QPushButton {
    Q_OBJECT
public:
    static constexpr int UzunBasma = 600; // ms

    MasaDugmesi(int masa, QWidget* parent = nullptr);

    int masa() const { return m_masa; }
    QLineEdit* saatKutusu() const { return m_saat; }

    // Teal and "Boş", or red with the opening time.
    void durumYaz(bool dolu, const QString& saat);
    bool dolu() const { return m_dolu; }
    void setSecili(bool secili);
    bool secili() const { return m_secili; }

signals:
    void dokunuldu(int masa, bool cift);
    void adDegistir(int masa);
    void ok(int masa, int dx, int dy);
    void enter(int masa);

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void basildi(bool cift);
    void birakildi(bool icinde);
    void boya();

    int m_masa;
    QLineEdit* m_saat;
    QTimer m_uzunBasma;
    bool m_basili = false;
    bool m_cift = false;        // this press is the second of a double one
    QElapsedTimer m_sonDokunma; // the last tap's end, for a double tap
    bool m_sonCiftti = false;
    bool m_dolu = false;
    bool m_secili = false;
};

} // namespace darvo
