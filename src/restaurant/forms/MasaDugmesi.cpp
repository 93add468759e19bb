#include "restaurant/forms/MasaDugmesi.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QStyleHints>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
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
    m_uzunBasma.setSingleShot(true);
    m_uzunBasma.setInterval(UzunBasma);
    connect(&m_uzunBasma, &QTimer::timeout, this, [this] {
        m_basili = false;
        setDown(false);
        emit adDegistir(m_masa);
    });
    boya();
}

void MasaDugmesi::durumYaz(bool dolu, const QString& saat)
{
    m_dolu = dolu;
    m_saat->setText(dolu ? saat : QStringLiteral("Boş"));
    boya();
}

void MasaDugmesi::setSecili(bool secili)
{
    m_secili = secili;
    setFocusPolicy(secili ? Qt::StrongFocus : Qt::ClickFocus);
    boya();
}

void MasaDugmesi::boya()
{
    const QString renk = m_dolu ? QStringLiteral("#ff0000") : QStringLiteral("#008080");
    const QString kenar = m_secili ? QStringLiteral("4px solid #ffd700") : QStringLiteral("1px solid #303030");
    setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; font-weight: bold; border: %2; "
                                 "border-radius: 4px; padding-bottom: 22px; }"
                                 "QPushButton:focus { border: 4px solid #ffd700; }"
                                 "QPushButton:pressed { background: #404040; }"
                                 "QLineEdit { background: white; color: black; border: 1px solid #404040; "
                                 "font-weight: normal; }")
                      .arg(renk, kenar));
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
