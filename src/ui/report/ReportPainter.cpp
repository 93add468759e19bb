#include "ui/report/ReportPainter.h"

#include "report/ReportExport.h"
#include "report/ValueFormat.h"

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

QColor rgb(quint32 v)
{
    return QColor::fromRgb((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

QPageLayout layoutOf(const RenderedDocument& doc)
{
    const double w = std::min(doc.page.width, doc.page.height);
    const double h = std::max(doc.page.width, doc.page.height);
    return QPageLayout(QPageSize(QSizeF(w, h), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       doc.page.isLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
}

struct Fonts {
    std::vector<QFont> fonts;
    std::vector<QFontMetricsF> metrics;
    explicit Fonts(const RenderedDocument& doc)
    {
        for (const TextStyle& s : doc.styles) {
            fonts.push_back(fontFor(s));
            metrics.emplace_back(fonts.back());
        }
    }
};

// The text cut to what fits in `width`, as the layouts have always cut it.
QString fitted(const QString& text, const QFontMetricsF& fm, double width)
{
    if (fm.horizontalAdvance(text) <= width)
        return text;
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

void paintWith(QPainter& p, const RenderedDocument& doc, int page, double pixelsPerMm, const Fonts& fonts)
{
    p.save();
    p.scale(pixelsPerMm / Unit, pixelsPerMm / Unit);
    QPen pen(Qt::black);
    pen.setWidthF(0.2 * Unit);
    p.setPen(pen);
    int current = -1;
    for (const RenderedItem& it : doc.pages.at(size_t(page)).items) {
        const QRectF r(it.rect.x() * Unit, it.rect.y() * Unit, it.rect.width() * Unit, it.rect.height() * Unit);
        switch (it.kind) {
        case Element::Kind::Line:
            p.drawLine(r.topLeft(), r.topRight());
            continue;
        case Element::Kind::Box:
            p.drawRect(r);
            continue;
        case Element::Kind::Text:
            break;
        }
        const TextStyle& s = doc.styles[size_t(it.style)];
        if (s.background != 0)
            p.fillRect(r, rgb(s.background));
        if (s.frame)
            p.drawRect(r);
        const QString text = doc.textOf(it);
        if (text.isEmpty())
            continue;
        if (current != it.style) {
            p.setFont(fonts.fonts[size_t(it.style)]);
            current = it.style;
        }
        if (s.color != 0)
            p.setPen(rgb(s.color));
        int flags = Qt::AlignVCenter;
        flags |= s.align == Align::Right ? Qt::AlignRight : s.align == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft;
        if (s.wrap) {
            p.drawText(r, flags | Qt::TextWordWrap, text);
        } else {
            p.drawText(r, flags | Qt::TextSingleLine | Qt::TextDontClip,
                       fitted(text, fonts.metrics[size_t(it.style)], r.width()));
        }
        if (s.color != 0)
            p.setPen(pen);
    }
    p.restore();
}

} // namespace

void paintPage(QPainter& painter, const RenderedDocument& doc, int page, double pixelsPerMm)
{
    paintWith(painter, doc, page, pixelsPerMm, Fonts(doc));
}

QImage pageImage(const RenderedDocument& doc, int page, double dpi)
{
    const double ppm = dpi / 25.4;
    QImage img(QSize(int(std::ceil(doc.page.width * ppm)), int(std::ceil(doc.page.height * ppm))),
               QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintPage(p, doc, page, ppm);
    return img;
}

void exportPdf(const RenderedDocument& doc, const QString& path)
{
    QPdfWriter w(path);
    w.setResolution(600);
    w.setTitle(doc.title);
    w.setCreator(QStringLiteral("Darvo"));
    w.setPageLayout(layoutOf(doc));
    QPainter p;
    if (!p.begin(&w))
        throw std::runtime_error(QStringLiteral("Dosya yazılamadı: %1").arg(path).toStdString());
    const Fonts fonts(doc);
    const double ppm = w.resolution() / 25.4;
    for (int i = 0; i < doc.pageCount(); ++i) {
        if (i > 0)
            w.newPage();
        paintWith(p, doc, i, ppm, fonts);
    }
    if (!p.end())
        throw std::runtime_error(QStringLiteral("Dosya yazılamadı: %1").arg(path).toStdString());
}

QStringList exportPageImages(const RenderedDocument& doc, const QString& path, double dpi)
{
    QStringList written;
    const QFileInfo fi(path);
    const QString base = fi.path() + u'/' + fi.completeBaseName();
    for (int i = 0; i < doc.pageCount(); ++i) {
        const QString file = doc.pageCount() == 1 ? base + QStringLiteral(".png")
                                                  : QStringLiteral("%1-%2.png").arg(base).arg(i + 1);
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
    QTextDocumentWriter w(path, "odf");
    if (!w.write(&text))
        throw std::runtime_error(QStringLiteral("Dosya yazılamadı: %1").arg(path).toStdString());
}

void printDocument(const RenderedDocument& doc, QPrinter& printer)
{
    printer.setDocName(doc.title);
    printer.setFullPage(true);
    printer.setPageLayout(layoutOf(doc));
    QPainter p;
    if (!p.begin(&printer))
        throw std::runtime_error(
            QStringLiteral("Yazıcıya gönderilemedi: %1").arg(printer.printerName()).toStdString());
    const Fonts fonts(doc);
    const double ppm = printer.resolution() / 25.4;
    for (int i = 0; i < doc.pageCount(); ++i) {
        if (i > 0)
            printer.newPage();
        paintWith(p, doc, i, ppm, fonts);
    }
    p.end();
}

} // namespace darvo::report
