#include "restaurant/forms/MasaDugmesi.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QStyleHints>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>

namespace darvo {

MasaDugmesi::MasaDugmesi(int masa, QWidget* parent) : QPushButton(parent), m_masa(masa)
{
    setObjectName(QStringLiteral("Panel%1").arg(masa));
    setAttribute(Qt::WA_AcceptTouchEvents);
    // Tab reaches the selected table only; the arrows move between them.
    setFocusPolicy(Qt::ClickFocus);
    setMinimumSize(72, 54);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_saat = new QLineEdit(this);
    m_saat->setObjectName(QStringLiteral("Edit%1").arg(masa));
    m_saat->setReadOnly(true);
    m_saat->setFocusPolicy(Qt::NoFocus);
    m_saat->setAlignment(Qt::AlignCenter);
    // Taps on the box are taps on the table.
    m_saat->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_saat->setText(QStringLiteral("Boş"));
    m_saat->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; border: 1px solid #404040; }"));
    m_uzunBasma.setSingleShot(true);
    m_uzunBasma.setInterval(UzunBasma);
    connect(&m_uzunBasma, &QTimer::timeout, this, [this] {
        m_basili = false;
        setDown(false);
        emit adDegistir(m_masa);
    });
}

void MasaDugmesi::durumYaz(bool dolu, const QString& saat)
{
    // The screen writes every table on each refresh; only what changed is
    // touched, so a refresh of tables that stayed as they were costs the
    // comparison alone.
    const QString metin = dolu ? saat : QStringLiteral("Boş");
    if (m_saat->text() != metin)
        m_saat->setText(metin);
    if (dolu == m_dolu)
        return;
    m_dolu = dolu;
    boya();
}

void MasaDugmesi::setSecili(bool secili)
{
    setFocusPolicy(secili ? Qt::StrongFocus : Qt::ClickFocus);
    if (secili == m_secili)
        return;
    m_secili = secili;
    boya();
}

void MasaDugmesi::boya()
{
    update();
}

// The button paints itself: teal when free, red while its bill is open,
// dark while pressed, framed in gold when selected or focused. A state is a
// repaint, where a style sheet per state cost a re-polish of the button and
// its box at every change (a refresh of 50 open tables took 12 times the
// plain widgets).
void MasaDugmesi::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const bool altin = m_secili || hasFocus();
    const int kenar = altin ? 4 : 1;
    const QRectF r = QRectF(rect());
    p.setBrush(altin ? QColor(0xff, 0xd7, 0x00) : QColor(0x30, 0x30, 0x30));
    p.drawRoundedRect(r, 4, 4);
    const QColor zemin = isDown() ? QColor(0x40, 0x40, 0x40) : m_dolu ? QColor(0xff, 0x00, 0x00) : QColor(0x00, 0x80, 0x80);
    p.setBrush(zemin);
    p.drawRoundedRect(r.adjusted(kenar, kenar, -kenar, -kenar), 3, 3);
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    // The caption above the time box.
    p.drawText(rect().adjusted(kenar + 2, kenar, -kenar - 2, -26), Qt::AlignCenter | Qt::TextWordWrap, text());
}

void MasaDugmesi::resizeEvent(QResizeEvent* e)
{
    QPushButton::resizeEvent(e);
    const int h = 20;
    m_saat->setGeometry(6, height() - h - 4, width() - 12, h);
}

void MasaDugmesi::basildi(bool cift)
{
    m_basili = true;
    m_cift = cift;
    setDown(true);
    m_uzunBasma.start();
}

void MasaDugmesi::birakildi(bool icinde)
{
    if (!m_basili)
        return; // the long press has renamed the table already
    m_basili = false;
    m_uzunBasma.stop();
    setDown(false);
    m_sonDokunma.start();
    m_sonCiftti = m_cift;
    if (icinde)
        emit dokunuldu(m_masa, m_cift);
}

bool MasaDugmesi::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::TouchBegin:
        e->accept();
        // A tap soon after a single one is its double tap.
        basildi(!m_sonCiftti && m_sonDokunma.isValid()
                && m_sonDokunma.elapsed() <= QGuiApplication::styleHints()->mouseDoubleClickInterval());
        return true;
    case QEvent::TouchUpdate:
        e->accept();
        return true;
    case QEvent::TouchEnd: {
        auto* t = static_cast<QTouchEvent*>(e);
        const bool icinde = t->points().isEmpty() || rect().contains(t->points().constFirst().position().toPoint());
        birakildi(icinde);
        return true;
    }
    case QEvent::TouchCancel:
        m_basili = false;
        m_uzunBasma.stop();
        setDown(false);
        return true;
    default:
        return QPushButton::event(e);
    }
}

void MasaDugmesi::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        basildi(false);
    }
    e->accept();
}

void MasaDugmesi::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The second press of a double click: its release is the second tap.
    if (e->button() == Qt::LeftButton)
        basildi(true);
    e->accept();
}

void MasaDugmesi::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        birakildi(rect().contains(e->position().toPoint()));
    e->accept();
}

void MasaDugmesi::contextMenuEvent(QContextMenuEvent* e)
{
    e->accept();
    emit adDegistir(m_masa);
}

void MasaDugmesi::keyPressEvent(QKeyEvent* e)
{
    if (e->modifiers() & ~Qt::KeypadModifier) {
        QPushButton::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Left: emit ok(m_masa, -1, 0); break;
    case Qt::Key_Right: emit ok(m_masa, 1, 0); break;
    case Qt::Key_Up: emit ok(m_masa, 0, -1); break;
    case Qt::Key_Down: emit ok(m_masa, 0, 1); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: emit enter(m_masa); break;
    case Qt::Key_Space: emit dokunuldu(m_masa, false); break;
    default: QPushButton::keyPressEvent(e); return;
    }
    e->accept();
}

} // namespace darvo
