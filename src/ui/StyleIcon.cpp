#include "ui/StyleIcon.h"

#include <QApplication>
#include <QIconEngine>

#include <optional>

namespace darvo {

namespace {

class StyleIconEngine : public QIconEngine {
public:
    explicit StyleIconEngine(QStyle::StandardPixmap which) : m_which(which) {}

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
    QIconEngine* clone() const override { return new StyleIconEngine(*this); }
    bool isNull() override { return false; }

private:
    const QIcon& icon()
    {
        if (!m_icon)
            m_icon = QApplication::style()->standardIcon(m_which);
        return *m_icon;
    }

    QStyle::StandardPixmap m_which;
    std::optional<QIcon> m_icon;
};

} // namespace

QIcon styleIcon(QStyle::StandardPixmap which)
{
    return QIcon(new StyleIconEngine(which));
}

} // namespace darvo
