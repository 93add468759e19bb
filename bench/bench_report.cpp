// What a long print-out costs: a 1,000-page list (firm header, six columns,
// page totals, page x of n, grand totals) written to PDF, against a bare
// QPainter on a QPdfWriter that draws the same texts at the same places in
// the same fonts (a hand-written print of the same rows).
//
// Every figure is taken in a process of its own (the bench starts itself
// again with the path to run), so each path's peak memory (VmHWM) is its
// own: the rows of the list are made in both before the clock starts. Paths:
//   bare     QPainter on a QPdfWriter, texts formatted and drawn row by row;
//   report   exportPdf(report): laid out and painted a page at a time;
//   chooser  the output chooser's way (Yazdir(report) choosing PDF): the
//            pages counted, the first one laid out for the preview, then
//            writeOutput(report, Pdf): laid out and painted a page at a time;
//   whole    layout() then exportPdf(document): every page held, then painted.
// The paths run in turns (bare, report, chooser, whole, bare, ...); medians
// are reported.
//
// DARVO_BENCH_PAGES makes a shorter run, DARVO_BENCH_ROUNDS fewer or more turns.

#include "BenchSupport.h"

#include "db/Decimal.h"
#include "db/Formats.h"
#include "report/Report.h"
#include "report/ValueFormat.h"
#include "ui/report/ReportOutput.h"
#include "ui/report/ReportPainter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <map>

using namespace darvo;
using namespace darvo::report;

namespace {

const int kPages = bench::envOr("DARVO_BENCH_PAGES", 1000);
const int kRounds = bench::envOr("DARVO_BENCH_ROUNDS", 3);
constexpr double kTimeGoal = 1.13;
constexpr double kMemoryGoal = 1.2;

const QDate kPrintDate(2026, 3, 5);
const QString kFirm = QStringLiteral("Çağlayan Gıda Sanayi ve Ticaret A.Ş.");
const QString kAddress = QStringLiteral("Atatürk Bulvarı No:12 Ankara");
const QString kPhone = QStringLiteral("Tel :(312)444-55-66 - (312)444-55-67 -  Fax:(312)444-55-68");
const QString kTitle = QStringLiteral("STOK HAREKET LİSTESİ");

// Kilobytes of the process's resident peak.
long peakKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// The list's columns: caption, field, width, a number pattern for amounts.
struct Col {
    const char* caption;
    const char* field;
    double width;
    const char* format;
    bool sum;
};
const Col kColumns[] = {
    {"Stok Kodu", "KOD", 25, nullptr, false},  {"Stok Adı", "AD", 62, nullptr, false},
    {"Tarih", "TARIH", 20, nullptr, false},    {"Miktar", "MIKTAR", 18, ",0", false},
    {"Fiyat", "FIYAT", 27, ",0.00", false},    {"Tutar", "TUTAR", 32, ",0.00", true},
};
constexpr double kGap = 1, kRowHeight = 5, kHeaderHeight = 6, kFontSize = 8;

std::shared_ptr<TableSource> listRows(int rows)
{
    auto src = std::make_shared<TableSource>(QStringList{"KOD", "AD", "TARIH", "MIKTAR", "FIYAT", "TUTAR"});
    for (int i = 0; i < rows; ++i) {
        const Decimal qty(1 + i % 17);
        const Decimal price = Decimal::fromMantissa(1999 + (i % 500) * 13, 2);
        src->addRow({QStringLiteral("ST-%1").arg(i, 6, 10, QLatin1Char('0')),
                     QStringLiteral("Ürün açıklaması %1 çğışöü").arg(i % 997), QDate(2026, 1, 1).addDays(i % 365),
                     QVariant::fromValue(qty), QVariant::fromValue(price), QVariant::fromValue(qty * price)});
    }
    return src;
}

Report listReport(std::shared_ptr<TableSource> rows)
{
    Report r;
    addFirmHeader(r, FirmaBasligi{kFirm, kAddress, kPhone}, kTitle);
    r.main.source = std::move(rows);
    QList<Column> columns;
    for (const Col& c : kColumns) {
        Column column = c.format ? num(QString::fromUtf8(c.caption), QString::fromUtf8(c.field), c.width,
                                       QString::fromUtf8(c.format))
                                 : col(QString::fromUtf8(c.caption), QString::fromUtf8(c.field), c.width);
        columns << column.summed(c.sum);
    }
    addColumns(r, columns);
    r.addSum(QStringLiteral("sayfa"), QStringLiteral("TUTAR"), Aggregate::Reset::Page);
    r.pageFooter.line(0, 0.5, r.page.contentWidth());
    r.pageFooter.sum(150, 1, 40, 5, QStringLiteral("sayfa")).size(8);
    r.pageFooter.text(100, 1, 50, 5, QStringLiteral("Sayfa Toplamı :")).size(8);
    r.pageFooter.pageNumber(0, 1, 60, 5, QStringLiteral("Sayfa : "), true).size(8);
    r.pageFooter.height = 7;
    return r;
}

int rowsPerPage(const Report& r)
{
    const double body = r.page.height - r.page.top - r.page.bottom - r.pageHeader.height - r.columnHeader.height
        - r.pageFooter.height;
    return int(std::floor(body / r.main.detail.height + 1e-9));
}

// ------------------------------------------------------------ the bare print

// What a hand-written print of the list draws: on every page the firm
// header, the captions, the page's rows and the page's footer; the totals
// after the last row. Millimetres on the page, fonts sized in tenths of a
// millimetre as the report painter sizes them.
class BarePrint {
public:
    BarePrint(const QString& path, const ReportSource& rows, int perPage) : m_rows(rows), m_perPage(perPage)
    {
        m_writer = std::make_unique<QPdfWriter>(path);
        m_writer->setResolution(600);
        m_writer->setTitle(kTitle);
        m_writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    }

    int run()
    {
        QPainter p(m_writer.get());
        const double ppm = m_writer->resolution() / 25.4;
        p.scale(ppm / 10, ppm / 10);
        QPen pen(Qt::black);
        pen.setWidthF(2);
        p.setPen(pen);
        const int n = m_rows.rowCount();
        const int pages = std::max(1, (n + m_perPage - 1) / m_perPage);
        const QString count = QString::number(pages);
        Decimal all;
        for (int page = 0; page < pages; ++page) {
            if (page > 0)
                m_writer->newPage();
            header(p, page + 1);
            double y = 10 + 25 + 6.5;
            Decimal pageSum;
            for (int row = page * m_perPage; row < std::min(n, (page + 1) * m_perPage); ++row, y += kRowHeight) {
                double x = 10;
                for (int c = 0; c < 6; ++c) {
                    const QVariant v = m_rows.value(row, c);
                    text(p, x, y, kColumns[c].width, kRowHeight, formatValue(v, QString::fromUtf8(kColumns[c].format)),
                         kFontSize, false, kColumns[c].format ? Qt::AlignRight : Qt::AlignLeft);
                    x += kColumns[c].width + kGap;
                }
                const Decimal amount = toDecimal(m_rows.value(row, 5));
                pageSum += amount;
                all += amount;
            }
            if (page == pages - 1) {
                line(p, 10, y + 0.5, 200);
                text(p, 10, y + 1, 157 - kGap, kRowHeight, QStringLiteral("TOPLAMLAR"), kFontSize, true, Qt::AlignLeft);
                text(p, 10 + 157, y + 1, 32, kRowHeight, formatNumber(all, QStringLiteral(",0.00")), kFontSize, true,
                     Qt::AlignRight);
            }
            const double f = 297 - 10 - 7;
            line(p, 10, f + 0.5, 200);
            text(p, 160, f + 1, 40, 5, formatNumber(pageSum, QStringLiteral(",0.00")), 8, false, Qt::AlignRight);
            text(p, 110, f + 1, 50, 5, QStringLiteral("Sayfa Toplamı :"), 8, false, Qt::AlignLeft);
            text(p, 10, f + 1, 60, 5, QStringLiteral("Sayfa : %1 / %2").arg(page + 1).arg(count), 8, false,
                 Qt::AlignLeft);
        }
        return pages;
    }

private:
    const QFont& font(double points, bool bold)
    {
        const int key = int(points * 10) * 2 + (bold ? 1 : 0);
        auto it = m_fonts.find(key);
        if (it == m_fonts.end()) {
            QFont f(QStringLiteral("DejaVu Sans"));
            f.setPixelSize(std::max(1, int(std::lround(points * 25.4 / 72.0 * 10))));
            f.setBold(bold);
            it = m_fonts.emplace(key, f).first;
        }
        return it->second;
    }

    void text(QPainter& p, double x, double y, double w, double h, const QString& s, double points, bool bold,
              Qt::Alignment align)
    {
        p.setFont(font(points, bold));
        p.drawText(QRectF(x * 10, y * 10, w * 10, h * 10), int(align | Qt::AlignVCenter) | Qt::TextSingleLine | Qt::TextDontClip, s);
    }

    static void line(QPainter& p, double x1, double y, double x2) { p.drawLine(QPointF(x1 * 10, y * 10), QPointF(x2 * 10, y * 10)); }

    void header(QPainter& p, int page)
    {
        text(p, 10, 10, 135, 6, kFirm, 12, true, Qt::AlignLeft);
        text(p, 145, 10, 55, 5, QStringLiteral("Tarih : ") + formatDate(kPrintDate), 8, false, Qt::AlignRight);
        text(p, 10, 16, 135, 4.5, kAddress, 8, false, Qt::AlignLeft);
        text(p, 10, 20.5, 135, 4.5, kPhone, 8, false, Qt::AlignLeft);
        text(p, 145, 16, 55, 4.5, QStringLiteral("Sayfa : ") + QString::number(page), 8, false, Qt::AlignRight);
        text(p, 10, 26, 190, 7, kTitle, 13, true, Qt::AlignHCenter);
        line(p, 10, 33.5, 200);
        double x = 10;
        for (const Col& c : kColumns) {
            text(p, x, 35, c.width, kHeaderHeight, QString::fromUtf8(c.caption), kFontSize, true,
                 c.format ? Qt::AlignRight : Qt::AlignLeft);
            x += c.width + kGap;
        }
        line(p, 10, 41, 200);
    }

    const ReportSource& m_rows;
    const int m_perPage;
    std::unique_ptr<QPdfWriter> m_writer;
    std::map<int, QFont> m_fonts;
};

// ------------------------------------------------------------ one path, one process

struct Figure {
    double ms = 0;
    long peakKiB = 0;
    int pages = 0;
    qint64 bytes = 0;
};

// Runs `path` in this process and prints its figure on one line.
int runPath(const QString& path)
{
    const Report probe = listReport(listRows(0));
    // Two rows short of full pages: the totals (a line and a row) end the
    // last page instead of starting one of their own.
    const auto rows = listRows(rowsPerPage(probe) * kPages - 2);
    const Report r = listReport(rows);
    const LayoutOptions options{.printDate = kPrintDate};
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("rapor.pdf"));
    QElapsedTimer clock;
    clock.start();
    int pages = 0;
    if (path == QLatin1String("bare")) {
        pages = BarePrint(pdf, *rows, rowsPerPage(r)).run();
    } else if (path == QLatin1String("report")) {
        pages = exportPdf(r, pdf, options);
    } else if (path == QLatin1String("chooser")) {
        const int count = countPages(r, options);
        auto preview = std::make_shared<const RenderedDocument>(layoutFirstPages(r, 1, count, options));
        preview.reset(); // the chooser closes before the output is written
        writeOutput(r, Pdf, pdf, options, count);
        pages = count;
    } else if (path == QLatin1String("whole")) {
        const RenderedDocument doc = layout(r, options);
        exportPdf(doc, pdf);
        pages = doc.pageCount();
    } else {
        return 2;
    }
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    std::printf("figure %.3f %ld %d %lld\n", ms, peakKiB(), pages, qint64(QFileInfo(pdf).size()));
    return 0;
}

Figure measure(const QString& path)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--path"), path});
    child.waitForFinished(-1);
    Figure f;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        if (!line.startsWith("figure "))
            continue;
        const QList<QByteArray> v = line.split(' ');
        f.ms = v.value(1).toDouble();
        f.peakKiB = v.value(2).toLong();
        f.pages = v.value(3).toInt();
        f.bytes = v.value(4).toLongLong();
    }
    if (f.pages == 0)
        std::fprintf(stderr, "path %s gave no figure\n", qPrintable(path));
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--path"))
        return runPath(args[2]);

    const QStringList paths{QStringLiteral("bare"), QStringLiteral("report"), QStringLiteral("chooser"),
                            QStringLiteral("whole")};
    std::map<QString, std::vector<double>> ms, peak;
    std::map<QString, Figure> last;
    for (int round = 0; round < kRounds; ++round) {
        for (const QString& path : paths) {
            const Figure f = measure(path);
            ms[path].push_back(f.ms);
            peak[path].push_back(double(f.peakKiB));
            last[path] = f;
        }
    }
    std::printf("%d pages a run, %d runs a path, each in its own process\n", last["report"].pages, kRounds);
    for (const QString& path : paths)
        std::printf("  %-7s %9.1f ms  peak %8.0f KiB  %5d pages  %7.1f KiB of PDF\n", qPrintable(path),
                    bench::median(ms[path]), bench::median(peak[path]), last[path].pages,
                    double(last[path].bytes) / 1024.0);
    const double bareMs = bench::median(ms["bare"]);
    const double barePeak = bench::median(peak["bare"]);
    bool ok = true;
    for (const QString& path : {QStringLiteral("report"), QStringLiteral("chooser"), QStringLiteral("whole")}) {
        const bool goal = path != QLatin1String("whole");
        const QByteArray name = "PDF time, " + path.toUtf8();
        bench::report(name.constData(), bench::Paired{bareMs, bench::median(ms[path]), 0, 0}, goal ? kTimeGoal : 0);
        const double ratio = barePeak > 0 ? bench::median(peak[path]) / barePeak : 0;
        const bool within = ratio <= kMemoryGoal;
        std::printf("%-44s bare %9.0f KiB measured %9.0f KiB  %6.2fx%s\n", ("PDF peak memory, " + path.toUtf8()).constData(),
                    barePeak, bench::median(peak[path]), ratio,
                    goal ? (within ? "  ok" : "  OVER GOAL") : "");
        if (goal)
            ok = ok && within && last[path].pages == last["bare"].pages;
    }
    // Peak memory in a process of its own is steady from run to run: it
    // decides the exit status. Times move with the machine's load and are
    // printed only.
    return ok ? 0 : 1;
}
