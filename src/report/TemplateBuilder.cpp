/*
 * Builds a Template step by step: the public calls append bands to m_t.bands, or extend one
 * already there, and return the builder so that calls chain up to result(). Positions are worked
 * out from the page's content width at the moment a band is added, so a change of page size
 * belongs before the bands. ownPage() and codeBelow() act on whichever band is last, which makes
 * the order of calls part of the layout. table() fills the three bands that lines() and subLines()
 * have in common.
 */
#include "report/TemplateBuilder.h"

namespace darvo::report {

TemplateBuilder::TemplateBuilder(const QString& title, const QStringList& datasets, bool landscape)
{
    m_t.title = title;
    m_t.datasets = datasets;
    m_t.page = PageSetup::a4(landscape);
}

TemplateBuilder& TemplateBuilder::firmHeader(const QString& firm, bool pageNumber)
{
    TemplateBand b;
    b.kind = BandKind::PageHeader;
    b.height = 26;
    const double w = m_t.page.contentWidth();
    // The left-hand texts stop 45 mm short of the right edge, which leaves that strip to the date
    // and the page number.
    b.items << text(0, 0, w - 45, 6, u'[' + firm + QStringLiteral(".FIRMAADI]"), 12, true);
    b.items << text(0, 6, w - 45, 4.5,
                    u'[' + firm + QStringLiteral(".ADRESI1] [") + firm + QStringLiteral(".ADRESI2] [") + firm
                        + QStringLiteral(".SEHIR]"),
                    8);
    b.items << text(0, 10.5, w - 45, 4.5,
                    QStringLiteral("Tel : [") + firm + QStringLiteral(".TEL]   V.D. : [") + firm
                        + QStringLiteral(".VERGIDAIRESI] [") + firm + QStringLiteral(".VERGINO]"),
                    8);
    b.items << text(w - 45, 0, 45, 5, QStringLiteral("Tarih : [Date]"), 8, false, Align::Right);
    if (pageNumber)
        b.items << text(w - 45, 5, 45, 5, QStringLiteral("Sayfa : [Page] / [Pages]"), 8, false, Align::Right);
    b.items << text(0, 16, w, 7, m_t.title, 13, true, Align::Center);
    b.items << line(0, 24.5, w);
    m_t.bands << b;
    return *this;
}

TemplateBuilder& TemplateBuilder::fields(const QList<QPair<QString, QString>>& pairs, BandKind kind)
{
    TemplateBand b;
    b.kind = kind;
    const double half = m_t.page.contentWidth() / 2;
    // Pairs fill the rows left to right: i = 3 gives x = half and y = 5.5.
    for (int i = 0; i < pairs.size(); ++i) {
        const double x = (i % 2) * half;
        const double y = (i / 2) * 5.5;
        b.items << text(x, y, 30, 5, pairs[i].first, 9, true);
        b.items << text(x + 30, y, half - 32, 5, pairs[i].second, 9);
    }
    // The + 1 rounds an odd count up to a whole row: 5 pairs take 3 rows, so 3 * 5.5 + 3 = 19.5
    // mm.
    b.height = ((int(pairs.size()) + 1) / 2) * 5.5 + 3;
    m_t.bands << b;
    return *this;
}

TemplateBuilder& TemplateBuilder::column(const QList<QPair<QString, QString>>& pairs, double labelWidth,
                                         BandKind kind, double size)
{
    TemplateBand b;
    b.kind = kind;
    const double w = m_t.page.contentWidth();
    // The row height follows the type size: size 8 gives 4.4 mm, so 5 pairs make a band of 24 mm.
    const double h = size * 0.55;
    for (int i = 0; i < pairs.size(); ++i) {
        b.items << text(0, i * h, labelWidth, h, pairs[i].first, size, true);
        b.items << text(labelWidth, i * h, w - labelWidth, h, pairs[i].second, size);
    }
    b.height = pairs.size() * h + 2;
    m_t.bands << b;
    return *this;
}

// Gives a column's heading, value and sum the same x and width on the three bands, so that they
// line up. Only heights and items are set here; the kind, dataset and link stay with the caller.
void TemplateBuilder::table(const QList<TemplateColumn>& cols, TemplateBand& head, TemplateBand& detail,
                            TemplateBand& summary) const
{
    head.height = 7;
    detail.height = 5;
    summary.height = 8;
    double x = 0;
    bool anySum = false;
    for (const TemplateColumn& c : cols) {
        const Align a = c.format.isEmpty() ? Align::Left : Align::Right;
        head.items << text(x, 0, c.width, 6, c.caption, 8, true, a);
        TemplateItem d = text(x, 0, c.width, 5, u'[' + c.field + u']', 8, false, a);
        d.format = c.format;
        detail.items << d;
        if (c.sum) {
            TemplateItem s = text(x, 1.5, c.width, 5, QStringLiteral("[SUM(") + c.field + QStringLiteral(")]"), 8,
                                  true, Align::Right);
            s.format = c.format;
            summary.items << s;
            anySum = true;
        }
        // Columns stand 1 mm apart: widths 40 and 20 start at 0 and 41 and leave x at 62, so the
        // rules of length x - 1 end at 61, the last column's right edge.
        x += c.width + 1;
    }
    head.items << line(0, 6.5, x - 1);
    if (anySum) {
        summary.items << line(0, 0.5, x - 1);
        summary.items << text(0, 1.5, 40, 5, QStringLiteral("TOPLAMLAR"), 8, true);
    } else {
        // With no summed column this band has neither items nor height. lines() then drops it,
        // while subLines() keeps it as the footer that textBand() can add texts to.
        summary.height = 0;
    }
}

TemplateBuilder& TemplateBuilder::lines(const QString& dataset, const QList<TemplateColumn>& cols)
{
    TemplateBand head, detail, summary;
    head.kind = BandKind::ColumnHeader;
    detail.kind = BandKind::Detail;
    detail.dataset = dataset;
    summary.kind = BandKind::Summary;
    table(cols, head, detail, summary);
    m_t.bands << head << detail;
    if (!summary.items.isEmpty())
        m_t.bands << summary;
    return *this;
}

TemplateBuilder& TemplateBuilder::subLines(const QString& dataset, const QString& field, const QString& masterField,
                                           const QList<TemplateColumn>& cols)
{
    TemplateBand head, detail, sums;
    head.kind = BandKind::SectionHeader;
    head.dataset = dataset;
    detail.kind = BandKind::Detail;
    detail.subDetail = true;
    detail.dataset = dataset;
    detail.link = field + u'=' + masterField;
    sums.kind = BandKind::SectionFooter;
    sums.dataset = dataset;
    table(cols, head, detail, sums);
    m_t.bands << head << detail << sums;
    return *this;
}

TemplateBuilder& TemplateBuilder::rowsAfter(const QString& dataset, const QList<TemplateColumn>& cols)
{
    TemplateBand b;
    b.kind = BandKind::Detail;
    b.dataset = dataset;
    b.height = 5;
    double width = 0;
    for (const TemplateColumn& c : cols)
        width += c.width;
    // The last column ends at the right margin: on a content width of 190, columns of 40 and 50
    // start at x = 100. Columns wider together than the content width would give a negative x.
    double x = m_t.page.contentWidth() - width;
    for (const TemplateColumn& c : cols) {
        // Caption and value share the column's width: 40 mm splits into 18 for the caption and 22
        // for the value.
        const double label = c.width * 0.45;
        b.items << text(x, 0, label, 5, c.caption, 8, true);
        TemplateItem v = text(x + label, 0, c.width - label, 5, u'[' + c.field + u']', 8, false,
                              c.format.isEmpty() ? Align::Left : Align::Right);
        v.format = c.format;
        b.items << v;
        x += c.width;
    }
    m_t.bands << b;
    return *this;
}

TemplateBuilder& TemplateBuilder::pairsAfter(const QString& dataset, const QList<QPair<QString, QString>>& pairs)
{
    TemplateBand b;
    b.kind = BandKind::Detail;
    b.dataset = dataset;
    const double label = 60, gap = 4, value = 32, h = 5;
    // The block is 60 + 4 + 32 = 96 mm wide and ends at the right margin, so it starts at 94 on a
    // content width of 190.
    const double x = m_t.page.contentWidth() - label - gap - value;
    for (int i = 0; i < pairs.size(); ++i) {
        b.items << text(x, i * h, label, h, pairs[i].first, 8, true);
        b.items << text(x + label + gap, i * h, value, h, pairs[i].second, 8, false, Align::Right);
    }
    b.height = pairs.size() * h + 1;
    m_t.bands << b;
    return *this;
}

TemplateBuilder& TemplateBuilder::textBand(BandKind kind, const QStringList& texts, double size,
                                           const QString& dataset, Align align)
{
    // A subDetail's footer is one band: the texts go under its sums.
    TemplateBand* b = nullptr;
    // The loop runs to the end, so the last footer of this dataset is the one extended. Other
    // kinds get a new band on each call.
    if (kind == BandKind::SectionFooter)
        for (TemplateBand& t : m_t.bands)
            if (t.kind == kind && t.dataset.compare(dataset, Qt::CaseInsensitive) == 0)
                b = &t;
    if (!b) {
        m_t.bands << TemplateBand{};
        // The pointer is taken after the append, because a growing list may move its bands.
        // Nothing may be appended to m_t.bands while b is in use.
        b = &m_t.bands.last();
        b->kind = kind;
        b->dataset = dataset;
        // A new band's default height is 5; zero makes the first text start at the top.
        b->height = 0;
    }
    double y = b->height;
    for (const QString& s : texts) {
        b->items << text(0, y, m_t.page.contentWidth(), size * 0.5, s, size, false, align);
        y += size * 0.55;
    }
    // Under a footer with sums (height 8), two texts of size 10 go to y = 8 and 13.5, and the band
    // grows to 20.
    b->height = y + 1;
    return *this;
}

TemplateBuilder& TemplateBuilder::ownPage()
{
    // At least one band must exist. After lines() with a summed column the last band is the
    // summary, and after subLines() it is the section footer, not the detail band.
    m_t.bands.last().newPage = true;
    return *this;
}

TemplateBuilder& TemplateBuilder::codeBelow(TemplateItem::Type type, const QString& field, double w, double h)
{
    TemplateBand& b = m_t.bands.last();
    TemplateItem it;
    it.type = type;
    it.x = 0;
    // The old height is the code's top edge, so it is read before the band grows: height 12 and h
    // = 20 put the code at y = 12 and make the band 33.
    it.y = b.height;
    it.w = w;
    it.h = h;
    it.text = field;
    b.items << it;
    b.height += h + 1;
    return *this;
}

TemplateBuilder& TemplateBuilder::page(double w, double h, double margin)
{
    m_t.page.width = w;
    m_t.page.height = h;
    m_t.page.left = m_t.page.right = m_t.page.top = m_t.page.bottom = margin;
    return *this;
}

TemplateItem TemplateBuilder::text(double x, double y, double w, double h, const QString& s, double size, bool bold,
                                   Align align)
{
    TemplateItem it{.x = x, .y = y, .w = w, .h = h, .text = s};
    it.style.size = size;
    it.style.bold = bold;
    it.style.align = align;
    return it;
}

TemplateItem TemplateBuilder::line(double x, double y, double w)
{
    return {.type = TemplateItem::Type::Line, .x = x, .y = y, .w = w, .h = 0};
}

} // namespace darvo::report
