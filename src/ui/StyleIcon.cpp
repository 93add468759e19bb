/*
 * Defers a style's standard icon by wrapping its number in an icon engine that asks a QStyle for
 * the real icon the first time it is painted, measured or turned into a pixmap. The loaded icon
 * then stays in the engine and serves later calls. styleIcon leaves the style open until that
 * moment, while the proxy style binds its two extension icons to its base style.
 */
#include "ui/StyleIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QProxyStyle>
#include <QStyleOption>

#include <optional>

namespace darvo {

namespace {

class StyleIconEngine : public QIconEngine {
public:
    // The icon of `style`, or of the application's style when none, in the
    // layout direction given.
    explicit StyleIconEngine(QStyle::StandardPixmap which, const QStyle* style = nullptr,
                             Qt::LayoutDirection direction = Qt::LeftToRight)
        : m_which(which), m_style(style), m_direction(direction)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QString key() const override { return QStringLiteral("darvo.styleIcon"); }
    // A copy takes the loaded icon along; one made before loading loads for itself.
    QIconEngine* clone() const override { return new StyleIconEngine(*this); }
    // Answered without calling icon(), since a mere test would otherwise read the images.
    bool isNull() override { return false; }

private:
    const QIcon& icon()
    {
        if (!m_icon) {
            if (m_style) {
                QStyleOption option;
                // Only the direction is kept from the caller's option, because that option need
                // not outlive the call that made the icon.
                option.direction = m_direction;
                m_icon = m_style->standardIcon(m_which, &option);
            } else {
                // The style is looked up at first use, so one set after the icon was made still
                // counts.
                m_icon = QApplication::style()->standardIcon(m_which);
            }
        }
        return *m_icon;
    }

    QStyle::StandardPixmap m_which;
    const QStyle* m_style;
    Qt::LayoutDirection m_direction;
    std::optional<QIcon> m_icon;
};

class LazyBarIconStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        // The engine gets baseStyle(), not the application's style: that is this proxy, which
        // would answer the first paint with another lazy icon, and so on without end.
        if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
            return QIcon(new StyleIconEngine(which, baseStyle(), option ? option->direction : Qt::LeftToRight));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

} // namespace

QIcon styleIcon(QStyle::StandardPixmap which)
{
    return QIcon(new StyleIconEngine(which));
}

void useLazyBarIcons()
{
    // A style of the same name made afresh: the proxy owns its base style,
    // and the application deletes the style it replaces.
    QApplication::setStyle(new LazyBarIconStyle(QApplication::style()->name()));
}

} // namespace darvo
