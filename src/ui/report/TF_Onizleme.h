#pragma once
// The preview window of a print-out: page navigation, zoom, printing and
// the file outputs.

#include "report/Report.h"
#include "ui/report/ReportOutput.h"

#include <QDialog>

#include <functional>
#include <memory>

#include "ui/WidgetsFwd.h"

namespace darvo::report {

class ReportView;

class TF_Onizleme : public QDialog {
    Q_OBJECT
public:
    explicit TF_Onizleme(std::shared_ptr<const RenderedDocument> doc, QWidget* parent = nullptr);

    ReportView* view() const { return m_view; }
    QLabel* pageLabel() const { return m_pageLabel; }
    QComboBox* zoomBox() const { return m_zoom; }

    // Asks for a file name for an output; replaced by tests.
    std::function<QString(YazdirmaSecimi)> askFile;

    // Zooms so that the page's width fills the window.
    void fitWidth();
    void exportTo(YazdirmaSecimi output);
    void print();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showPageNumber();
    void zoomChosen(int index);
    std::shared_ptr<const RenderedDocument> m_doc;
    ReportView* m_view;
    QScrollArea* m_scroll;
    QLabel* m_pageLabel;
    QComboBox* m_zoom;
};

// Previews a print-out modally. The window takes the size of `parent`'s
// top-level window, as the program's previews always have.
void onizle(std::shared_ptr<const RenderedDocument> doc, QWidget* parent = nullptr);

} // namespace darvo::report
