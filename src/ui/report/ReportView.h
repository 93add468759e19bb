#pragma once
// Shows the pages of a rendered print-out at a zoom, one page at a time,
// for the preview window and the live preview of the output chooser.

#include "report/Report.h"

#include <QImage>
#include <QWidget>

#include <memory>

namespace darvo::report {

class ReportView : public QWidget {
    Q_OBJECT
public:
    explicit ReportView(QWidget* parent = nullptr);

    // The view keeps the document alive while it shows it.
    void setDocument(std::shared_ptr<const RenderedDocument> doc);
    const RenderedDocument* document() const { return m_doc.get(); }

    int page() const { return m_page; }
    int pageCount() const { return m_doc ? m_doc->pageCount() : 0; }
    int zoom() const { return m_zoom; } // percent of the page's real size

    QSize sizeHint() const override;

public slots:
    void setPage(int page);           // clamped to the document's pages
    void setZoom(int percent);        // 5 .. 400
    void nextPage() { setPage(m_page + 1); }
    void previousPage() { setPage(m_page - 1); }
    void firstPage() { setPage(0); }
    void lastPage() { setPage(pageCount() - 1); }

signals:
    void pageChanged(int page);
    void zoomChanged(int percent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize pageSize() const;
    std::shared_ptr<const RenderedDocument> m_doc;
    int m_page = 0;
    int m_zoom = 100;
    QImage m_cache;
    int m_cachePage = -1;
    int m_cacheZoom = -1;
};

} // namespace darvo::report
