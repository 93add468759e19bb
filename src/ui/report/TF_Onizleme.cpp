/*
 * Shows a rendered document in a dialog with paging, zoom, printing and file outputs. The
 * constructor builds the button bar and the scrolled view, then gives the view the shared
 * document; the view holds the current page and zoom. Buttons and keys act on the view, and its
 * pageChanged signal brings the page label up to date. Printing and export work from the document
 * itself, not from what is on the screen, so the zoom has no part in them. An exception in either
 * is caught and shown, and the preview stays open.
 */
#include "ui/report/TF_Onizleme.h"

#include "ui/report/ReportView.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/Printers.h"
#include "ui/report/ReportPainter.h"

namespace darvo::report {

namespace {
// Percentages for the zoom box. The constructor starts at index 3, which is 100, so a value added
// before it moves the starting choice.
const int Zooms[] = {25, 50, 75, 100, 125, 150, 200};
}

TF_Onizleme::TF_Onizleme(std::shared_ptr<const RenderedDocument> doc, QWidget* parent)
    : QDialog(parent), m_doc(std::move(doc))
{
    setObjectName(QStringLiteral("F_Onizleme"));
    setWindowTitle(QStringLiteral("Darvo Xub"));
    auto* outer = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    // Buttons join the bar in the order of the calls. With autoDefault left on, Enter in the
    // dialog could press one of them.
    auto button = [&](const QString& text, const QString& tip) {
        auto* b = new QPushButton(text, this);
        b->setToolTip(tip);
        b->setAutoDefault(false);
        bar->addWidget(b);
        return b;
    };
    QPushButton* first = button(QStringLiteral("|<"), QStringLiteral("İlk Sayfa (Home)"));
    QPushButton* prev = button(QStringLiteral("<"), QStringLiteral("Önceki Sayfa (PgUp)"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setMinimumWidth(110);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_pageLabel);
    QPushButton* next = button(QStringLiteral(">"), QStringLiteral("Sonraki Sayfa (PgDn)"));
    QPushButton* last = button(QStringLiteral(">|"), QStringLiteral("Son Sayfa (End)"));
    bar->addSpacing(16);
    m_zoom = new QComboBox(this);
    for (int z : Zooms)
        m_zoom->addItem(QStringLiteral("% %1").arg(z), z);
    // Data 0 marks the entry without a fixed percentage; zoomChosen recognises it by that.
    m_zoom->addItem(QStringLiteral("Sayfa Genişliği"), 0);
    bar->addWidget(m_zoom);
    bar->addSpacing(16);
    QPushButton* printButton = button(QStringLiteral("Yazdır"), QStringLiteral("Yazıcıya gönder"));
    QPushButton* exportButton = button(QStringLiteral("Dışa Aktar"), QStringLiteral("Dosyaya kaydet"));
    auto* menu = new QMenu(exportButton);
    const QList<QPair<QString, YazdirmaSecimi>> outputs{{QStringLiteral("PDF"), Pdf},
                                                        {QStringLiteral("Excel"), Excel},
                                                        {QStringLiteral("Word (ODT)"), Word},
                                                        {QStringLiteral("Virgülle Ayrılmış (CSV)"), Csv},
                                                        {QStringLiteral("Resim (PNG)"), Resim}};
    for (const auto& [caption, output] : outputs) {
        // Each action needs its own copy of the output, since the list is gone by the time the
        // action is chosen.
        const YazdirmaSecimi o = output;
        menu->addAction(caption, this, [this, o] { exportTo(o); });
    }
    exportButton->setMenu(menu);
    bar->addStretch();
    QPushButton* close = button(QStringLiteral("Kapat"), QStringLiteral("Esc"));
    outer->addLayout(bar);

    m_view = new ReportView;
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    outer->addWidget(m_scroll, 1);

    connect(first, &QPushButton::clicked, m_view, &ReportView::firstPage);
    connect(prev, &QPushButton::clicked, m_view, &ReportView::previousPage);
    connect(next, &QPushButton::clicked, m_view, &ReportView::nextPage);
    connect(last, &QPushButton::clicked, m_view, &ReportView::lastPage);
    connect(m_view, &ReportView::pageChanged, this, &TF_Onizleme::showPageNumber);
    // activated comes from the user's choice and not from setCurrentIndex, which is why the start
    // below sets the box and the view's zoom separately.
    connect(m_zoom, &QComboBox::activated, this, &TF_Onizleme::zoomChosen);
    connect(printButton, &QPushButton::clicked, this, &TF_Onizleme::print);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    askFile = [this](YazdirmaSecimi output) {
        return QFileDialog::getSaveFileName(this, QString(), QString(), outputFilter(output));
    };
    m_view->setDocument(m_doc);
    m_zoom->setCurrentIndex(3);
    m_view->setZoom(100);
    showPageNumber();
    resize(900, 700);
}

void TF_Onizleme::showPageNumber()
{
    m_pageLabel->setText(QStringLiteral("Sayfa %1 / %2").arg(m_view->page() + 1).arg(m_view->pageCount()));
}

void TF_Onizleme::fitWidth()
{
    if (!m_doc)
        return;
    // The 30 pixels leave room beside the page. A 210 mm page at 96 dpi is 793.7 pixels wide at
    // 100 %, so a viewport of 880 gives 850 * 100 / 793.7, cut to 107.
    const int avail = m_scroll->viewport()->width() - 30;
    const double pageWidth = m_doc->page.width / 25.4 * m_view->logicalDpiX();
    m_view->setZoom(int(avail * 100.0 / pageWidth));
}

void TF_Onizleme::zoomChosen(int index)
{
    const int z = m_zoom->itemData(index).toInt();
    if (z == 0)
        fitWidth();
    else
        m_view->setZoom(z);
}

void TF_Onizleme::exportTo(YazdirmaSecimi output)
{
    const QString path = askFile(output);
    if (path.isEmpty())
        return;
    try {
        writeOutput(*m_doc, output, path);
    } catch (const std::exception& e) {
        showOutputError(QString::fromStdString(e.what()), this);
    }
}

void TF_Onizleme::print()
{
    QPrinter printer(QPrinter::HighResolution);
    // An empty name leaves the printer QPrinter chose itself. The dialog works on the same printer
    // object that is drawn to below, so the user's changes take effect there.
    const QString name = DefaultPrinterName();
    if (!name.isEmpty())
        printer.setPrinterName(name);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        printDocument(*m_doc, printer);
    } catch (const std::exception& e) {
        showOutputError(QString::fromStdString(e.what()), this);
    }
}

// Handled keys return without reaching the base class; the rest go to QDialog, which closes on
// Esc.
void TF_Onizleme::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        m_view->nextPage();
        return;
    case Qt::Key_PageUp:
        m_view->previousPage();
        return;
    case Qt::Key_Home:
        m_view->firstPage();
        return;
    case Qt::Key_End:
        m_view->lastPage();
        return;
    case Qt::Key_Plus:
        m_view->setZoom(m_view->zoom() + 25);
        return;
    case Qt::Key_Minus:
        m_view->setZoom(m_view->zoom() - 25);
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void onizle(std::shared_ptr<const RenderedDocument> doc, QWidget* parent)
{
    TF_Onizleme w(std::move(doc), parent);
    // The preview covers the main frame, whichever window asked for it: a
    // criteria dialog is far too small a window to read a page in.
    QWidget* cerceve = parent ? parent->window() : nullptr;
    // window() of a dialog is the dialog itself, so the climb goes on through its parent until a
    // window without one is reached. With no parent the 900 x 700 from the constructor stays.
    while (cerceve && cerceve->parentWidget())
        cerceve = cerceve->parentWidget()->window();
    if (cerceve) {
        w.resize(cerceve->size());
        w.move(cerceve->pos());
    }
    w.exec();
}

} // namespace darvo::report
