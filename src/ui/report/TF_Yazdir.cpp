/*
 * Takes a print-out from the user's choice to its destination. Either Yazdir overload hands gonder
 * a preview and two callbacks; gonder runs the chooser modally, copies its choice and file name,
 * destroys it, and then previews, prints or writes. Clicks and keys meet in choose(), which stores
 * the result before accept(), so the caller goes by secim() and not by the dialog's return code.
 * The chooser reaches the machine through replaceable function members, which it reads when shown
 * or used, not while it is built.
 */
#include "ui/report/TF_Yazdir.h"

#include "report/PrintSetup.h"
#include "ui/Printers.h"
#include "ui/report/ReportView.h"
#include "ui/report/TF_Onizleme.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

namespace darvo::report {

SecimPaneli::SecimPaneli(int digit, const QString& caption, QWidget* parent) : QFrame(parent), m_digit(digit)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    // Without this the frame would not paint its own Window colour, and the highlight set through
    // the palette would not show.
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(6, 3, 6, 3);
    auto* d = new QLabel(QString::number(digit), this);
    d->setStyleSheet(QStringLiteral("color: red; font-weight: bold; font-size: 14pt;"));
    d->setFixedWidth(22);
    m_caption = new QLabel(caption, this);
    l->addWidget(d);
    l->addWidget(m_caption, 1);
    setHighlighted(false);
}

QString SecimPaneli::caption() const
{
    return m_caption->text();
}

// Only the Window role is written, while the colours come from Base and Button, so switching back
// and forth never shifts them.
void SecimPaneli::setHighlighted(bool on)
{
    m_highlighted = on;
    QPalette p = palette();
    p.setColor(QPalette::Window, on ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    setPalette(p);
    setFrameShadow(on ? QFrame::Sunken : QFrame::Raised);
}

void SecimPaneli::mousePressEvent(QMouseEvent*)
{
    emit clicked(m_digit);
}

void SecimPaneli::enterEvent(QEnterEvent*)
{
    emit entered(m_digit);
}

TF_Yazdir::TF_Yazdir(std::shared_ptr<const RenderedDocument> doc, QWidget* parent)
    : QDialog(parent), m_doc(std::move(doc))
{
    setObjectName(QStringLiteral("F_Yazdir"));
    setWindowTitle(QStringLiteral("Yazıcı Seçimi"));
    auto* outer = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    // Made without a parent: the scroll area takes ownership in setWidget().
    QRPreview1 = new ReportView;
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(QRPreview1);
    scroll->setAlignment(Qt::AlignHCenter);
    scroll->setMinimumSize(420, 460);
    left->addWidget(scroll, 1);
    TrackBar1 = new QSlider(Qt::Horizontal, this);
    TrackBar1->setRange(1, 100);
    TrackBar1->setTickInterval(10);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    left->addWidget(TrackBar1);
    outer->addLayout(left, 1);

    auto* group = new QGroupBox(QStringLiteral("Yazdırma Türü"), this);
    auto* g = new QVBoxLayout(group);
    const QStringList captions{QStringLiteral("Ekrana"),     QStringLiteral("Yazıcıya"),
                               QStringLiteral("Resim Çevir"), QStringLiteral("Excel Cevir"),
                               QStringLiteral("World Çevir"), QStringLiteral("PDF Çevir"),
                               QStringLiteral("Comma Seperated"), QString()};
    for (int i = 0; i < captions.size(); ++i) {
        auto* p = new SecimPaneli(i + 1, captions[i], group);
        connect(p, &SecimPaneli::clicked, this, &TF_Yazdir::choose);
        connect(p, &SecimPaneli::entered, this, &TF_Yazdir::highlight);
        m_panels << p;
        g->addWidget(p);
    }
    g->addSpacing(8);
    g->addWidget(new QLabel(QStringLiteral("Yazıcı :"), group));
    ComboBox1 = new QComboBox(group);
    ComboBox1->setEditable(false);
    g->addWidget(ComboBox1);
    g->addStretch();
    group->setFixedWidth(230);
    outer->addWidget(group);

    connect(TrackBar1, &QSlider::valueChanged, this, [this](int v) {
        QRPreview1->setZoom(v);
        TrackBar1->setToolTip(QStringLiteral("% ") + QString::number(v));
    });
    // activated fires for the user's choice only, so refilling the list from yaziciSecildi() does
    // not call it again.
    connect(ComboBox1, &QComboBox::activated, this, &TF_Yazdir::yaziciSecildi);

    // The defaults only need to be in place before the window is shown; a caller can replace them
    // between construction and exec().
    askFile = [this](YazdirmaSecimi output) {
        return QFileDialog::getSaveFileName(this, QString(), QString(), outputFilter(output));
    };
    installedPrinters = [] { return QPrinterInfo::availablePrinterNames(); };
    programPrinter = [] { return DefaultPrinterName(); };
    setProgramPrinter = [](const QString& name) { DefaultPrinterName(name); };

    QRPreview1->setDocument(m_doc);
    QRPreview1->setZoom(30);
    highlight(1);
    setFixedSize(sizeHint().expandedTo(QSize(720, 560)));
}

// Everything that depends on the machine or on an earlier run is renewed at each show: the
// printers, the choice and the zoom.
void TF_Yazdir::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    yaziciListesiniDoldur();
    // Closing the window without choosing must read as "nothing chosen", also when the same
    // chooser is shown a second time.
    m_secim = Hicbiri;
    // At the first show the slider still stands at 1, the low end of its range, so this emits
    // valueChanged and the preview goes from the constructor's zoom of 30 to 26.
    TrackBar1->setValue(26);
}

void TF_Yazdir::yaziciListesiniDoldur()
{
    const YaziciListesi list = yaziciListesi(installedPrinters(), programPrinter());
    ComboBox1->clear();
    // Only the installed printers: the chooser prints through them.
    for (int i = 0; i < list.windowsCount; ++i)
        ComboBox1->addItem(list.entries[i]);
    // The selected entry may lie past the installed printers, which were not added to the box.
    // With 3 installed, selected 1 picks the second row, while selected 3 gives -1 and leaves the
    // box without a selection.
    ComboBox1->setCurrentIndex(list.selected < list.windowsCount ? list.selected : -1);
}

void TF_Yazdir::yaziciSecildi(int index)
{
    if (index < 0)
        return;
    QString name = yaziciAdi(ComboBox1->itemText(index));
    // Keeps what stands before the first " on ": "Lazer on LPT1:" is stored as "Lazer".
    const qsizetype on = name.indexOf(QStringLiteral(" on "));
    if (on >= 0)
        name = name.left(on);
    // Stored before the refill, because yaziciListesiniDoldur() asks programPrinter() again to
    // find the row to select.
    setProgramPrinter(name);
    yaziciListesiniDoldur();
}

void TF_Yazdir::highlight(int digit)
{
    for (SecimPaneli* p : m_panels)
        p->setHighlighted(p->digit() == digit);
}

// The one place where a choice is made. The screen and the printer close the chooser at once; a
// file output first needs a path. The highlight moves even when the digit leads to no output.
void TF_Yazdir::choose(int digit)
{
    highlight(digit);
    if (digit == Ekrana || digit == Yaziciya) {
        m_secim = YazdirmaSecimi(digit);
        accept();
        return;
    }
    // A digit outside the file outputs does nothing more, and the chooser stays open.
    if (digit < Resim || digit > Csv)
        return;
    // Asked before m_secim is touched, so a cancelled save dialog leaves the choice as it was.
    const QString path = askFile(YazdirmaSecimi(digit));
    if (path.isEmpty())
        return; // a cancelled save dialog keeps the chooser open
    m_secim = YazdirmaSecimi(digit);
    m_dosya = path;
    accept();
}

void TF_Yazdir::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // Escape clears the choice itself, since gonder looks at secim() and ignores what exec()
    // returns.
    case Qt::Key_Escape:
        m_secim = Hicbiri;
        reject();
        return;
    case Qt::Key_1:
        choose(Ekrana);
        return;
    case Qt::Key_2:
        choose(Yaziciya);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        choose(m_panels.first()->isHighlighted() ? Ekrana : Yaziciya);
        return;
    case Qt::Key_Up:
        highlight(Ekrana);
        return;
    case Qt::Key_Down:
        highlight(Yaziciya);
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

namespace {

using Belge = std::shared_ptr<const RenderedDocument>;

// The chooser on `preview`, then the output chosen: the screen and the
// printer take the whole document `whole` gives, a file goes to `toFile`.
void gonder(Belge preview, const std::function<Belge()>& whole,
            const std::function<void(YazdirmaSecimi, const QString&)>& toFile, QWidget* parent)
{
    YazdirmaSecimi secim = Hicbiri;
    QString dosya;
    {
        // The inner block ends the chooser before any output starts: its window is gone while a
        // long print runs, and its hold on the preview document is released.
        TF_Yazdir chooser(std::move(preview), parent);
        chooser.exec();
        secim = chooser.secim();
        dosya = chooser.dosya();
    }
    // whole() is called only in the branches that need it, so a cancel lays out nothing. What the
    // layout or the output throws as std::exception is shown here and does not reach the caller of
    // Yazdir.
    try {
        switch (secim) {
        case Hicbiri:
            return;
        case Ekrana:
            onizle(whole(), parent);
            return;
        case Yaziciya:
            printOnProgramPrinter(*whole());
            return;
        default:
            toFile(secim, dosya);
            return;
        }
    } catch (const std::exception& e) {
        showOutputError(QString::fromStdString(e.what()), parent);
    }
}

} // namespace

void Yazdir(const Report& report, QWidget* parent)
{
    // The chooser shows the first page only; the output chosen lays the
    // print-out out again for itself, so a PDF never holds every page (it is
    // written a page at a time) and nothing more is laid out for a cancel.
    const LayoutOptions options;
    int pageCount = 0;
    Belge preview;
    try {
        // Counted first because both the one-page preview and the later file output are given the
        // total.
        pageCount = countPages(report, options);
        preview = std::make_shared<const RenderedDocument>(layoutFirstPages(report, 1, pageCount, options));
    } catch (const std::exception& e) {
        showOutputError(QString::fromStdString(e.what()), parent);
        return;
    }
    // The callbacks capture locals by reference, which holds only because gonder finishes its work
    // before it returns.
    gonder(
        std::move(preview), [&] { return std::make_shared<const RenderedDocument>(layout(report, options)); },
        [&](YazdirmaSecimi secim, const QString& dosya) { writeOutput(report, secim, dosya, options, pageCount); },
        parent);
}

void Yazdir(Belge doc, QWidget* parent)
{
    // Preview and output share the same finished document, so nothing is laid out a second time.
    gonder(
        doc, [&] { return doc; }, [&](YazdirmaSecimi secim, const QString& dosya) { writeOutput(*doc, secim, dosya); },
        parent);
}

} // namespace darvo::report
