/*
 * Draws laid-out pages through one routine, paintWith(), which the page images, the PDF files and
 * the printer share, so a page looks alike on all of them. Positions come in millimetres and are
 * drawn in a finer unit that the painter scales to the device. The word-processor files take
 * another path: they are built as tables in a QTextDocument and do not keep the painted layout.
 * Output that cannot be written or started ends in a std::runtime_error carrying the user's
 * message.
 */
#include "ui/report/ReportPainter.h"

#include "report/EanBarcode.h"
#include "report/QrCode.h"
#include "report/ReportExport.h"
#include "report/ValueFormat.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>

#include <cmath>
#include <stdexcept>

namespace darvo::report {

namespace {

// Pages are painted in tenths of a millimetre, with fonts sized in the same
// unit, so text measures the same on every device.
constexpr double Unit = 10.0;

// The size is in points and becomes painting units: 10 points are 10 * 25.4 / 72 * 10 = 35.28, so
// 35. It is set in pixels because a point size would be converted by the device's resolution and
// then scaled a second time by the painter. Qt does not accept a pixel size below 1.
QFont fontFor(const TextStyle& s)
{
    QFont f(s.family);
    f.setPixelSize(std::max(1, int(std::lround(s.size * 25.4 / 72.0 * Unit))));
    f.setBold(s.bold);
    f.setItalic(s.italic);
    f.setUnderline(s.underline);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// The value is 0xRRGGBB: 0xC08040 gives red 192, green 128 and blue 64.
QColor rgb(quint32 v)
{
    return QColor::fromRgb((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

QPageLayout layoutOf(const PageSetup& page)
{
    // The size is given short side first and the orientation turns it. A landscape page of 297 by
    // 210 goes in as 210 by 297 with Landscape; given as it is, it would be turned twice.
    const double w = std::min(page.width, page.height);
    const double h = std::max(page.width, page.height);
    return QPageLayout(QPageSize(QSizeF(w, h), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       page.isLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
}

// The fonts of the document's styles, made once each; a document laid out a
// page at a time adds styles as its pages use them.
class Fonts {
public:
    void update(const RenderedDocument& doc)
    {
        // Makes only the fonts that are not there yet. This relies on styles being added at the
        // end and not changed, so one Fonts object must serve one document only. The metrics are
        // kept at the same index as their font.
        for (size_t i = m_fonts.size(); i < doc.styles.size(); ++i) {
            m_fonts.push_back(fontFor(doc.styles[i]));
            m_metrics.emplace_back(m_fonts.back());
        }
    }
    const QFont& font(int style) const { return m_fonts[size_t(style)]; }
    const QFontMetricsF& metrics(int style) const { return m_metrics[size_t(style)]; }

private:
    std::vector<QFont> m_fonts;
    std::vector<QFontMetricsF> m_metrics;
};

// The text cut to what fits in `width`, as the layouts have always cut it.
QString fitted(const QString& text, const QFontMetricsF& fm, double width)
{
    if (fm.horizontalAdvance(text) <= width)
        return text;
    // A binary search for the longest beginning that fits; text.left(lo) fits throughout, starting
    // with the empty text. The middle is rounded up so that the search ends: with lo 3 and hi 4 it
    // tries 4, where rounding down would try 3 for ever.
    qsizetype lo = 0, hi = text.size();
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (fm.horizontalAdvance(text.left(mid)) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    return text.left(lo);
}

// A code that cannot be drawn says why in its place, so a wrong barcode on a
// label is seen before the label is stuck on a shelf.
void paintRefusal(QPainter& p, const QRectF& r, const QString& message, const QFont& font)
{
    p.setPen(QColor(0xB0, 0, 0));
    p.setFont(font);
    p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, message);
}

// Dark runs of one row of modules as single rectangles: fewer shapes in a
// PDF, and no hairline seams between neighbouring modules.
template <typename Dark>
void fillRuns(QPainter& p, int count, double left, double module, double top, double height, Dark dark)
{
    // The modules 1101 give two rectangles, one 2 modules wide at 0 and one 1 module wide at 3.
    for (int i = 0; i < count;) {
        if (!dark(i)) {
            ++i;
            continue;
        }
        int j = i;
        while (j < count && dark(j))
            ++j;
        p.fillRect(QRectF(left + i * module, top, (j - i) * module, height), Qt::black);
        i = j;
    }
}

// A code that cannot be encoded is replaced by its error text, and an empty symbol draws nothing.
// Otherwise bars and both quiet zones together fill the width of the box, so the module width
// follows from the box and not from the font.
void paintEan(QPainter& p, const QRectF& r, EanKind kind, const QString& code, const QFont& font)
{
    const EanSymbol s = encodeEan(code, kind);
    if (!s.ok()) {
        paintRefusal(p, r, s.error, font);
        return;
    }
    if (s.isEmpty())
        return;
    const int bars = int(s.modules.size());
    const int left = eanLeftQuietZone(kind);
    const double module = r.width() / (left + bars + eanRightQuietZone(kind));
    const double x0 = r.left() + left * module;
    // The digits take a line under the bars; the guards reach half into it.
    const double digitsHeight = std::min(double(font.pixelSize()) * 1.15, r.height() * 0.4);
    // The digits' line is capped at 0.4 of the box: a font of 50 in a box 100 high asks for 57.5
    // but gets 40, which leaves 60 for the bars.
    const double barHeight = r.height() - digitsHeight;
    // Guards and other bars are drawn in two passes because they differ in height. Each pass sees
    // the other's bars as light, which ends a run there.
    fillRuns(p, bars, x0, module, r.top(), barHeight,
             [&](int i) { return s.modules[i] == u'1' && !isEanGuard(kind, i); });
    fillRuns(p, bars, x0, module, r.top(), barHeight + digitsHeight / 2,
             [&](int i) { return s.modules[i] == u'1' && isEanGuard(kind, i); });

    p.setPen(Qt::black);
    p.setFont(font);
    const double textTop = r.top() + barHeight;
    // Puts one digit in a cell as wide as its 7 modules, counted from the first bar. Digits too
    // large for the cell run over it and are not cut.
    auto digitAt = [&](int digit, double moduleX) {
        p.drawText(QRectF(x0 + moduleX * module, textTop, 7 * module, digitsHeight),
                   Qt::AlignHCenter | Qt::AlignBottom | Qt::TextDontClip, s.digits.mid(digit, 1));
    };
    const int half = kind == EanKind::Ean8 ? 4 : 6;
    const int first = kind == EanKind::Ean8 ? 0 : 1; // EAN-13's first digit stands before the bars
    if (kind == EanKind::Ean13)
        digitAt(0, -8);
    // Skips the 3 modules of the start guard and, for the right half, the 5 of the middle guard.
    // The right half so begins at 3 + 42 + 5 = 50 in an EAN-13 and at 3 + 28 + 5 = 36 in an EAN-8.
    for (int i = 0; i < half; ++i) {
        digitAt(first + i, 3 + 7 * i);
        digitAt(first + half + i, 3 + 7 * half + 5 + 7 * i);
    }
}

void paintQr(QPainter& p, const QRectF& r, const RenderedItem& it, const QString& text, const QFont& font)
{
    const QrResult q = encodeQr(text, qrEncodingAt(it.qrEncoding), it.quietZone);
    if (!q.ok()) {
        paintRefusal(p, r, q.error, font);
        return;
    }
    const QrMatrix& m = q.matrix;
    if (m.isEmpty())
        return;
    // Square modules from the box's top-left corner, as large as the box's
    // shorter side allows.
    const double module = std::min(r.width(), r.height()) / m.size();
    // Each row is drawn as runs of its own, starting one module lower than the row before.
    for (int y = 0; y < m.size(); ++y)
        fillRuns(p, m.size(), r.left(), module, r.top() + y * module, module, [&](int x) { return m.dark(x, y); });
}

void paintCode(QPainter& p, const QRectF& r, const RenderedItem& it, const QString& text, const QFont& font)
{
    p.save();
    // Bars and modules are drawn crisp; smoothed edges blur what a scanner reads.
    p.setRenderHint(QPainter::Antialiasing, false);
    switch (it.kind) {
    case Element::Kind::Ean8:
        paintEan(p, r, EanKind::Ean8, text, font);
        break;
    case Element::Kind::Ean13:
        paintEan(p, r, EanKind::Ean13, text, font);
        break;
    // paintWith() sends only the two EAN kinds and QR here, so this is the QR code.
    default:
        paintQr(p, r, it, text, font);
        break;
    }
    p.restore();
}

void paintWith(QPainter& p, const RenderedDocument& doc, const RenderedPage& page, double pixelsPerMm, Fonts& fonts)
{
    // Must come before any style index of this page is used, as the page may bring new styles.
    fonts.update(doc);
    p.save();
    // At 600 dpi a millimetre is 23.62 pixels and the scale 2.362, so an item 10 mm from the edge
    // is drawn at 100 units and lands on pixel 236.
    p.scale(pixelsPerMm / Unit, pixelsPerMm / Unit);
    QPen pen(Qt::black);
    pen.setWidthF(0.2 * Unit);
    p.setPen(pen);
    // The style whose font the painter holds, so that a run of texts in one style sets it once; -1
    // means not known.
    int current = -1;
    for (const RenderedItem& it : page.items) {
        const QRectF r(it.rect.x() * Unit, it.rect.y() * Unit, it.rect.width() * Unit, it.rect.height() * Unit);
        switch (it.kind) {
        case Element::Kind::Line:
            // Only the top edge of the item's rectangle is drawn; its height plays no part.
            p.drawLine(r.topLeft(), r.topRight());
            continue;
        case Element::Kind::Box:
            p.drawRect(r);
            continue;
        case Element::Kind::Ean8:
        case Element::Kind::Ean13:
        case Element::Kind::Qr:
            paintCode(p, r, it, doc.textOf(it), fonts.font(it.style));
            // Makes the next text set its font again, whatever was set while the code was painted.
            current = -1;
            p.setPen(pen);
            continue;
        case Element::Kind::Text:
            break;
        }
        const TextStyle& s = doc.styles[size_t(it.style)];
        // Zero stands for no background here, and below for the default black pen.
        if (s.background != 0)
            p.fillRect(r, rgb(s.background));
        if (s.frame)
            p.drawRect(r);
        const QString text = doc.textOf(it);
        // Tested after the background and the frame, so an empty cell still shows both.
        if (text.isEmpty())
            continue;
        if (current != it.style) {
            p.setFont(fonts.font(it.style));
            current = it.style;
        }
        // Set only after the frame is drawn and put back below, so frames and lines stay black
        // beside coloured text.
        if (s.color != 0)
            p.setPen(rgb(s.color));
        int flags = Qt::AlignVCenter;
        flags |= s.align == Align::Right ? Qt::AlignRight : s.align == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft;
        // Wrapped text is laid out within the rectangle. Text on one line has been cut to the
        // width beforehand, so it may go unclipped, and letters taller than the cell keep their
        // tops and tails.
        if (s.wrap) {
            p.drawText(r, flags | Qt::TextWordWrap, text);
        } else {
            p.drawText(r, flags | Qt::TextSingleLine | Qt::TextDontClip,
                       fitted(text, fonts.metrics(it.style), r.width()));
        }
        if (s.color != 0)
            p.setPen(pen);
    }
    p.restore();
}

// A PDF file written a page at a time: each page is painted as it is given
// and the writer keeps only what the file's end needs (its fonts, the
// offsets of its objects).
class PdfFile {
public:
    PdfFile(const QString& path, const QString& title, const PageSetup& page) : m_path(path), m_writer(path)
    {
        m_writer.setResolution(600);
        m_writer.setTitle(title);
        m_writer.setCreator(QStringLiteral("Darvo"));
        // Has to be set before begin(), which already opens the first page.
        m_writer.setPageLayout(layoutOf(page));
        if (!m_painter.begin(&m_writer))
            throw std::runtime_error(QStringLiteral("Dosya yazılamadı: %1").arg(path).toStdString());
    }
    ~PdfFile()
    {
        // Left without finish(): the output failed half way, and half a file
        // is no print-out.
        if (m_painter.isActive()) {
            m_painter.end();
            QFile::remove(m_path);
        }
    }

    void add(const RenderedDocument& doc, const RenderedPage& page)
    {
        // begin() has opened the first page, so a new one is started from the second call on.
        if (m_pages++ > 0)
            m_writer.newPage();
        paintWith(m_painter, doc, page, m_writer.resolution() / 25.4, m_fonts);
    }

    // Must be called after the last page: ending the painter here is what tells the destructor to
    // leave the file in place.
    void finish()
    {
        if (!m_painter.end())
            throw std::runtime_error(QStringLiteral("Dosya yazılamadı: %1").arg(m_path).toStdString());
    }

private:
    QString m_path;
    // Declared before the painter and so destroyed after it; a painter must not outlive the device
    // it paints on.
    QPdfWriter m_writer;
    QPainter m_painter;
    Fonts m_fonts;
    int m_pages = 0;
};

} // namespace

void paintPage(QPainter& painter, const RenderedDocument& doc, int page, double pixelsPerMm)
{
    Fonts fonts;
    // A page number outside the document throws std::out_of_range. The fonts are made anew for
    // each call, so printing many pages goes through paintWith() with one shared Fonts instead.
    paintWith(painter, doc, doc.pages.at(size_t(page)), pixelsPerMm, fonts);
}

QImage pageImage(const RenderedDocument& doc, int page, double dpi)
{
    const double ppm = dpi / 25.4;
    // Rounded up so that no edge is lost: an A4 page at 96 dpi is 793.7 by 1122.5 pixels and
    // becomes 794 by 1123.
    QImage img(QSize(int(std::ceil(doc.page.width * ppm)), int(std::ceil(doc.page.height * ppm))),
               QImage::Format_RGB32);
    // A new QImage holds whatever was in its memory, and the pages paint no paper of their own.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintPage(p, doc, page, ppm);
    return img;
}

void exportPdf(const RenderedDocument& doc, const QString& path)
{
    PdfFile pdf(path, doc.title, doc.page);
    for (const RenderedPage& page : doc.pages)
        pdf.add(doc, page);
    pdf.finish();
}

int exportPdf(const Report& report, const QString& path, const LayoutOptions& options, int pageCount)
{
    // layoutPages() needs the total before its first page, so an unknown count costs an extra
    // pass. It is made before the file is opened, so an error in counting leaves an existing file
    // alone.
    if (pageCount <= 0)
        pageCount = countPages(report, options);
    PdfFile pdf(path, report.title, report.page);
    // The page to paint is the first one of the document handed over. If the layout throws half
    // way, the PdfFile goes out of scope unfinished and removes its file.
    const int pages = layoutPages(
        report, pageCount, [&pdf](const RenderedDocument& doc, int) { pdf.add(doc, doc.pages.front()); }, options);
    pdf.finish();
    return pages;
}

QStringList exportPageImages(const RenderedDocument& doc, const QString& path, double dpi)
{
    QStringList written;
    const QFileInfo fi(path);
    // The ending of the given name is replaced by .png: "list.may.png" with two pages becomes
    // "list.may-1.png" and "list.may-2.png", while a single page keeps the name without a number.
    const QString base = fi.path() + u'/' + fi.completeBaseName();
    for (int i = 0; i < doc.pageCount(); ++i) {
        const QString file = doc.pageCount() == 1 ? base + QStringLiteral(".png")
                                                  : QStringLiteral("%1-%2.png").arg(base).arg(i + 1);
        // A failure stops at this page; the images written before it stay on the disk.
        if (!pageImage(doc, i, dpi).save(file, "PNG"))
            throw std::runtime_error(QStringLiteral("Dosya yazılamadı: %1").arg(file).toStdString());
        written << file;
    }
    return written;
}

void exportOdt(const RenderedDocument& doc, const QString& path)
{
    const ExportTable t = exportTable(doc);
    QTextDocument text;
    QTextCursor c(&text);
    QTextCharFormat titleFormat;
    titleFormat.setFontWeight(QFont::Bold);
    titleFormat.setFontPointSize(13);
    c.insertText(doc.title, titleFormat);
    c.insertBlock();
    const int columns = std::max(1, int(t.columnLeft.size()));
    QTextTableFormat tf;
    tf.setBorder(0.5);
    tf.setCellPadding(2);
    tf.setCellSpacing(0);
    tf.setHeaderRowCount(0);
    // At least one row and one column, so that a document without cells still gives a table. Cells
    // are placed by their own column number, and columns a row does not name stay empty.
    QTextTable* table = c.insertTable(std::max(1, int(t.rows.size())), columns, tf);
    for (int r = 0; r < t.rows.size(); ++r) {
        for (const ExportCell& cell : t.rows[r].cells) {
            QTextCursor cc = table->cellAt(r, cell.column).firstCursorPosition();
            QTextBlockFormat bf;
            if (isNumeric(cell.value))
                bf.setAlignment(Qt::AlignRight);
            cc.setBlockFormat(bf);
            QTextCharFormat cf;
            cf.setFontPointSize(9);
            if (cell.bold)
                cf.setFontWeight(QFont::Bold);
            cc.insertText(cell.text, cf);
        }
    }
    // The format is named, so it does not depend on the ending of the path.
    QTextDocumentWriter w(path, "odf");
    if (!w.write(&text))
        throw std::runtime_error(QStringLiteral("Dosya yazılamadı: %1").arg(path).toStdString());
}

void printDocument(const RenderedDocument& doc, QPrinter& printer)
{
    printer.setDocName(doc.title);
    // Positions count from the edge of the paper, as the items' do, and not from the printer's
    // printable area.
    printer.setFullPage(true);
    printer.setPageLayout(layoutOf(doc.page));
    QPainter p;
    if (!p.begin(&printer))
        throw std::runtime_error(
            QStringLiteral("Yazıcıya gönderilemedi: %1").arg(printer.printerName()).toStdString());
    Fonts fonts;
    const double ppm = printer.resolution() / 25.4;
    for (int i = 0; i < doc.pageCount(); ++i) {
        // begin() has already opened the first page.
        if (i > 0)
            printer.newPage();
        paintWith(p, doc, doc.pages[size_t(i)], ppm, fonts);
    }
    p.end();
}

// ---- A window's grid as a word-processor table ----

void exportTableOdt(const DocumentTable& t, const QString& path)
{
    QTextDocument text;
    QTextCursor c(&text);
    if (!t.heading.isEmpty()) {
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        c.setBlockFormat(centred);
        for (int i = 0; i < t.heading.size(); ++i) {
            if (i > 0)
                c.insertBlock(centred);
            c.insertText(t.heading[i]);
        }
        // The first block ends the centring; the two after it leave blank lines above the table.
        c.insertBlock(QTextBlockFormat());
        c.insertBlock();
        c.insertBlock();
    }
    int columns = 1;
    // The widest row sets the number of columns, and shorter rows leave their last cells empty.
    for (const QStringList& row : t.rows)
        columns = std::max(columns, int(row.size()));
    QTextTableFormat tf;
    tf.setBorder(0.5);
    tf.setCellPadding(2);
    tf.setCellSpacing(0);
    QList<QTextLength> widths;
    for (int i = 0; i < columns; ++i)
        widths << (i < t.columnWidths.size() ? QTextLength(QTextLength::FixedLength, t.columnWidths[i])
                                             : QTextLength(QTextLength::VariableLength, 0));
    tf.setColumnWidthConstraints(widths);
    QTextTable* table = c.insertTable(std::max(1, int(t.rows.size())), columns, tf);
    for (int r = 0; r < t.rows.size(); ++r) {
        QTextCharFormat cf;
        cf.setFontPointSize(10);
        // The first row is taken as the column titles.
        if (r == 0) {
            // The OpenDocument writer keeps a text's shading, not a cell's.
            cf.setFontWeight(QFont::Bold);
            cf.setBackground(QColor(0xC0, 0xC0, 0xC0));
        }
        for (int col = 0; col < t.rows[r].size(); ++col)
            table->cellAt(r, col).firstCursorPosition().insertText(t.rows[r][col], cf);
    }
    QTextDocumentWriter w(path, "odf");
    if (!w.write(&text))
        throw std::runtime_error(QStringLiteral("Dosya yazılamadı: %1").arg(path).toStdString());
}

} // namespace darvo::report
