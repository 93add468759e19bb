/*
 * Shows one page of a shared rendered document on a grey background at the current zoom.
 * setDocument, setPage and setZoom change the state and request a repaint; paintEvent draws
 * through paintPage into an image that is kept until page, zoom or size changes, so other repaints
 * only copy it.
 */
#include "ui/report/ReportView.h"

#include "ui/report/ReportPainter.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace darvo::report {

namespace {
constexpr int Margin = 12;
}

ReportView::ReportView(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(pal);
}

void ReportView::setDocument(std::shared_ptr<const RenderedDocument> doc)
{
    m_doc = std::move(doc);
    m_page = 0;
    // The cache is keyed by page, zoom and size alone; without this reset a new document matching
    // all three would show the old picture.
    m_cachePage = -1;
    updateGeometry();
    resize(sizeHint());
    update();
    emit pageChanged(m_page);
}

QSize ReportView::pageSize() const
{
    if (!m_doc)
        return {};
    // Pixels per millimetre: 96 dpi at 100 % gives 3.78, so a 210 mm page is 793.7, rounded up to
    // 794 pixels.
    const double ppm = logicalDpiX() / 25.4 * m_zoom / 100.0;
    return QSize(int(std::ceil(m_doc->page.width * ppm)), int(std::ceil(m_doc->page.height * ppm)));
}

QSize ReportView::sizeHint() const
{
    const QSize p = pageSize();
    return p.isEmpty() ? QSize(200, 280) : p + QSize(2 * Margin, 2 * Margin);
}

void ReportView::setPage(int page)
{
    // With no pages std::max holds the upper bound at 0, since std::clamp needs low <= high.
    const int clamped = std::clamp(page, 0, std::max(0, pageCount() - 1));
    if (clamped == m_page)
        return;
    m_page = clamped;
    update();
    emit pageChanged(m_page);
}

void ReportView::setZoom(int percent)
{
    const int z = std::clamp(percent, 5, 400);
    if (z == m_zoom)
        return;
    m_zoom = z;
    updateGeometry();
    resize(sizeHint());
    update();
    emit zoomChanged(m_zoom);
}

void ReportView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_doc || m_doc->pageCount() == 0)
        return;
    const QSize size = pageSize();
    if (m_cachePage != m_page || m_cacheZoom != m_zoom || m_cache.size() != size) {
        m_cache = QImage(size, QImage::Format_RGB32);
        m_cache.fill(Qt::white);
        QPainter ip(&m_cache);
        ip.setRenderHint(QPainter::Antialiasing);
        ip.setRenderHint(QPainter::TextAntialiasing);
        paintPage(ip, *m_doc, m_page, logicalDpiX() / 25.4 * m_zoom / 100.0);
        m_cachePage = m_page;
        m_cacheZoom = m_zoom;
    }
    const int x = std::max(Margin, (width() - size.width()) / 2);
    p.fillRect(QRect(QPoint(x + 4, Margin + 4), size), QColor(60, 60, 60));
    p.drawImage(QPoint(x, Margin), m_cache);
}

} // namespace darvo::report
