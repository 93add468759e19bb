/*
 * Builds report definitions and lays them out as pages. The builders fill bands with elements,
 * groups and aggregates; Paginator then walks the main section, the following ones and their
 * children row by row, and evaluates expressions through Context, which sees the open rows, the
 * globals and the running sums. The same walk serves whole documents, page-by-page output and
 * plain counting. The order of steps carries the meaning: a row is added to the sums just before
 * its detail prints, and a group's sums are cleared just after its footer.
 */
#include "report/Report.h"

#include "db/Errors.h"
#include "db/Formats.h"
#include "report/ValueFormat.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <stdexcept>

namespace darvo::report {

Expr tarihAlani(const QString& alan)
{
    // The expression runs later, during layout, so it holds its own copy of the field name. A
    // value that is no valid date prints as empty text.
    return [alan](const Context& c) -> QVariant {
        const QDate d = c.field(alan).toDate();
        return d.isValid() ? formatDate(d) : QString();
    };
}

// ------------------------------------------------------------------ bands

static Element& addElement(Band& band, Element::Kind kind, double x, double y, double w, double h)
{
    Element e;
    e.kind = kind;
    e.rect = QRectF(x, y, w, h);
    band.elements.push_back(std::move(e));
    // The band grows to its lowest element: one at y 6 with height 4.5 makes it at least 10.5
    // high. It does not shrink here, so a height set larger by hand stays.
    band.height = std::max(band.height, y + h);
    // A later addition to the same band may move its elements, so finish styling this one through
    // the reference before adding the next.
    return band.elements.back();
}

Element& Band::text(double x, double y, double w, double h, const QString& t)
{
    Element& e = addElement(*this, Element::Kind::Text, x, y, w, h);
    e.text = t;
    return e;
}

Element& Band::field(double x, double y, double w, double h, const QString& name, const QString& format)
{
    Element& e = addElement(*this, Element::Kind::Text, x, y, w, h);
    // The name is resolved when the band prints, so the field may come from any section open at
    // that moment or from a global.
    e.value = [name](const Context& c) { return c.field(name); };
    e.format = format;
    return e;
}

Element& Band::expr(double x, double y, double w, double h, Expr value, const QString& format)
{
    Element& e = addElement(*this, Element::Kind::Text, x, y, w, h);
    e.value = std::move(value);
    e.format = format;
    return e;
}

Element& Band::sum(double x, double y, double w, double h, const QString& aggregate, const QString& format)
{
    Element& e = addElement(*this, Element::Kind::Text, x, y, w, h);
    // The aggregate must be registered in the report by the time the band prints; Context::sum
    // throws for an unknown name.
    e.value = [aggregate](const Context& c) { return QVariant::fromValue(c.sum(aggregate)); };
    e.format = format;
    return e.right();
}

Element& Band::pageNumber(double x, double y, double w, double h, const QString& prefix, bool withCount)
{
    Element& e = addElement(*this, Element::Kind::Text, x, y, w, h);
    e.value = [prefix, withCount](const Context& c) {
        QString t = prefix + QString::number(c.page());
        if (withCount)
            t += QStringLiteral(" / ") + Context::pageCountMark();
        // The total is not known while pages are being laid out, so a mark stands in the text
        // until RenderedDocument::textOf puts the number there.
        return QVariant(t);
    };
    return e;
}

Element& Band::line(double x1, double y, double x2)
{
    return addElement(*this, Element::Kind::Line, x1, y, x2 - x1, 0);
}

Element& Band::box(double x, double y, double w, double h)
{
    return addElement(*this, Element::Kind::Box, x, y, w, h);
}

Group& Section::groupBy(const QString& groupName, Expr key)
{
    Group g;
    g.name = groupName;
    g.key = std::move(key);
    // The order of addition is the nesting order: the first group is the outermost, and a change
    // in its key also closes the ones added after it.
    groups.push_back(std::move(g));
    return groups.back();
}

Group& Section::groupBy(const QString& field)
{
    return groupBy(field, [field](const Context& c) { return c.field(field); });
}

PageSetup PageSetup::a4(bool landscape)
{
    PageSetup p;
    if (landscape)
        std::swap(p.width, p.height);
    return p;
}

Aggregate& Report::addSum(const QString& name, const QString& field, Aggregate::Reset reset,
                          const QString& groupOrSection)
{
    Aggregate a;
    a.name = name;
    a.value = [field](const Context& c) { return c.field(field); };
    a.reset = reset;
    // The last argument has two meanings: for a group reset it names the group whose footer clears
    // the sum, otherwise the section whose rows are added up.
    if (reset == Aggregate::Reset::Group)
        a.group = groupOrSection;
    else
        a.section = groupOrSection;
    aggregates.push_back(std::move(a));
    return aggregates.back();
}

Aggregate& Report::addSum(const QString& name, Expr value, Aggregate::Reset reset, const QString& group)
{
    Aggregate a;
    a.name = name;
    a.value = std::move(value);
    a.reset = reset;
    a.group = group;
    aggregates.push_back(std::move(a));
    return aggregates.back();
}

Aggregate& Report::addCount(const QString& name, Aggregate::Reset reset, const QString& group)
{
    // The value is left empty on purpose: Paginator keeps an aggregate without one as a count of
    // rows, not as a sum.
    Aggregate a;
    a.name = name;
    a.reset = reset;
    a.group = group;
    aggregates.push_back(std::move(a));
    return aggregates.back();
}

// ---------------------------------------------------------------- context

const ReportSource* Context::findSource(const QString& name, int* row) const
{
    // The search goes from the innermost section outwards, so a nested section hides an outer one
    // of the same name.
    for (auto it = m_frames.rbegin(); it != m_frames.rend(); ++it) {
        if (it->section->name.compare(name, Qt::CaseInsensitive) == 0) {
            *row = it->row;
            return it->rows;
        }
    }
    // Globals have no current row; they are read at row 0.
    for (auto it = m_report->globals.cbegin(); it != m_report->globals.cend(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
            *row = 0;
            return it.value().get();
        }
    }
    return nullptr;
}

QVariant Context::field(const QString& name) const
{
    const qsizetype dot = name.indexOf(u'.');
    // A dotted name is looked up in the named source alone: when no such source is found the value
    // is null, with no fallback to a plain search. A dot in first place does not count as a
    // separator.
    if (dot > 0) {
        int row = 0;
        if (const ReportSource* src = findSource(name.left(dot), &row))
            return src->value(row, name.mid(dot + 1));
        return QVariant();
    }
    for (auto it = m_frames.rbegin(); it != m_frames.rend(); ++it) {
        if (!it->rows)
            continue;
        // The innermost section that has the field decides, even if its value there is null; an
        // outer section with the same field is then not asked.
        const int f = it->rows->fieldIndex(name);
        if (f >= 0)
            return it->rows->value(it->row, f);
    }
    for (const SourcePtr& g : m_report->globals) {
        const int f = g->fieldIndex(name);
        if (f >= 0)
            return g->value(0, f);
    }
    return QVariant();
}

bool Context::hasField(const QString& name) const
{
    const qsizetype dot = name.indexOf(u'.');
    if (dot > 0) {
        int row = 0;
        const ReportSource* src = findSource(name.left(dot), &row);
        return src && src->hasField(name.mid(dot + 1));
    }
    for (const Frame& f : m_frames)
        if (f.rows && f.rows->hasField(name))
            return true;
    for (const SourcePtr& g : m_report->globals)
        if (g->hasField(name))
            return true;
    return false;
}

Decimal Context::decimal(const QString& name) const
{
    return toDecimal(field(name));
}

Decimal Context::sum(const QString& aggregate) const
{
    // Sums are tried first, then counts, so a total element can show a count as well. An unknown
    // name throws, because a printed zero would pass for a real total.
    auto it = m_sums->constFind(aggregate);
    if (it == m_sums->constEnd()) {
        auto c = m_counts->constFind(aggregate);
        if (c == m_counts->constEnd())
            throw std::invalid_argument("print-out uses an unknown sum: " + aggregate.toStdString());
        return Decimal(c.value());
    }
    return it.value();
}

qint64 Context::count(const QString& aggregate) const
{
    auto c = m_counts->constFind(aggregate);
    if (c == m_counts->constEnd())
        throw std::invalid_argument("print-out uses an unknown count: " + aggregate.toStdString());
    return c.value();
}

int Context::recordNo() const
{
    // The number is one-based and belongs to the innermost open section. With no section open, as
    // in the summary, it is 0.
    return m_frames.empty() ? 0 : m_frames.back().row + 1;
}

// -------------------------------------------------------------- paginator

class Paginator {
public:
    // What becomes of the pages: all kept, each handed on and dropped when
    // it is finished, or only counted (bands move the pen, nothing is made).
    enum class Keep { All, None, Count };

    Paginator(const Report& r, const LayoutOptions& o, Keep keep = Keep::All, const PageSink* sink = nullptr)
        : m_r(r), m_keep(keep), m_sink(sink)
    {
        m_doc.title = r.title;
        m_doc.page = r.page;
        m_doc.fontFamily = r.fontFamily;
        // The context points at this object's hashes, so expressions see each change to the sums
        // at once.
        m_ctx.m_report = &r;
        m_ctx.m_sums = &m_sums;
        m_ctx.m_counts = &m_counts;
        m_ctx.m_printDate = o.printDate;
        // Each aggregate gets its entry before any band prints, so a sum shown ahead of the first
        // row reads 0 instead of throwing as unknown.
        for (const Aggregate& a : r.aggregates) {
            if (a.value)
                m_sums.insert(a.name, Decimal());
            else
                m_counts.insert(a.name, 0);
        }
    }

    // An object is good for one run: the page number and sums are not set back, and the document
    // is moved out at the end.
    RenderedDocument run()
    {
        newPage();
        walk(m_r.main);
        for (const Section& s : m_r.following)
            walk(s);
        // The section frames are closed by now, so plain field names in the summary resolve
        // against the globals only, while report-wide sums hold their final values.
        place(m_r.summary);
        closePage(true);
        return std::move(m_doc);
    }

    int pages() const { return m_ctx.m_page; }
    // Call it before run, because the sink is given m_doc while the pages are being made.
    void setPagesInAll(int n) { m_doc.pagesInAll = n; }

private:
    // The footer's height is held back on the last page too, even if the footer is not printed
    // there, since the walk cannot know which page is last. A page 297 high with a bottom margin
    // of 10 and a footer of 8 has room down to 279.
    double contentBottom() const
    {
        const double footer = m_r.pageFooter.isOn() ? m_r.pageFooter.height : 0;
        return m_r.page.height - m_r.page.bottom - footer;
    }

    void newPage()
    {
        // The old page is closed before the number rises and the page sums are cleared, so its
        // footer still prints its own number and totals.
        if (m_pageOpen)
            closePage(false);
        if (m_keep != Keep::Count) {
            m_doc.pages.emplace_back();
            // The fullest page so far sets the reserve, which saves regrowing the list on similar
            // pages.
            m_doc.pages.back().items.reserve(m_itemsPerPage);
        }
        m_pageOpen = true;
        ++m_ctx.m_page;
        m_y = m_r.page.top;
        m_body = false;
        for (const Aggregate& a : m_r.aggregates)
            if (a.reset == Aggregate::Reset::Page)
                resetAggregate(a);
        // The frame bands go straight to emitBand, not through place. place could call newPage
        // again from here, and it would set m_body, which must stay false until real content is on
        // the page.
        if (m_r.pageHeader.isOn() && (m_ctx.m_page > 1 || m_r.pageHeaderOnFirstPage))
            emitBand(m_r.pageHeader, m_y);
        if (m_ctx.m_page == 1 && m_r.titleBand.isOn())
            emitBand(m_r.titleBand, m_y);
        if (m_r.columnHeader.isOn())
            emitBand(m_r.columnHeader, m_y);
    }

    void closePage(bool last)
    {
        if (m_r.pageFooter.isOn() && (!last || m_r.pageFooterOnLastPage)) {
            // The footer sits at a fixed height and moves a local y, so the pen m_y is not
            // disturbed.
            double y = m_r.page.height - m_r.page.bottom - m_r.pageFooter.height;
            emitBand(m_r.pageFooter, y);
        }
        m_pageOpen = false;
        if (m_keep == Keep::Count)
            return;
        m_itemsPerPage = std::max(m_itemsPerPage, m_doc.pages.back().items.size());
        // The sink sees a document holding just this page, with a zero-based index. Clearing the
        // pages keeps the style list, so style indexes stay valid for the pages that follow.
        if (m_keep == Keep::None) {
            (*m_sink)(m_doc, m_ctx.m_page - 1);
            m_doc.pages.clear();
        }
    }

    // The small tolerance absorbs rounding from adding up heights, so a band that ends exactly at
    // the limit is not pushed to the next page.
    bool fits(double h) const { return m_y + h <= contentBottom() + 1e-6; }

    void ensureRoom(const Band& b)
    {
        // Without m_body a band taller than the page would ask for new pages forever; on a fresh
        // page it is printed even if it runs over. The same test keeps newPageBefore from leaving
        // a blank page ahead of the first band.
        if (b.newPageBefore && m_body)
            newPage();
        else if (!fits(b.height) && m_body)
            newPage();
    }

    // The condition is evaluated in counting mode as well, so a count pass breaks pages where the
    // real layout does.
    bool printable(const Band& b) const { return b.isOn() && (!b.printIf || b.printIf(m_ctx)); }

    void place(const Band& b)
    {
        if (!printable(b))
            return;
        ensureRoom(b);
        emitBand(b, m_y);
        m_body = true;
    }

    int styleIndex(const Element& e)
    {
        // Elements are remembered by address, so the report's bands must not change while the
        // layout runs.
        auto it = m_styleOf.constFind(&e);
        if (it != m_styleOf.constEnd())
            return it.value();
        TextStyle s = e.style;
        if (s.family.isEmpty())
            s.family = m_r.fontFamily;
        int idx = -1;
        // Equal styles share one entry, whichever elements they come from.
        for (size_t i = 0; i < m_doc.styles.size(); ++i)
            if (m_doc.styles[i] == s)
                idx = int(i);
        if (idx < 0) {
            m_doc.styles.push_back(s);
            idx = int(m_doc.styles.size() - 1);
        }
        m_styleOf.insert(&e, idx);
        return idx;
    }

    void emitBand(const Band& b, double& y)
    {
        // A band's height does not depend on what its elements show, so counting can move the pen
        // and skip their expressions.
        if (m_keep == Keep::Count) {
            y += b.height;
            return;
        }
        RenderedPage& page = m_doc.pages.back();
        RenderedBand rb{b.kind, int(page.items.size()), 0, y, b.height};
        const double x0 = m_r.page.left;
        for (const Element& e : b.elements) {
            // A hidden element leaves a gap; the band keeps its full height.
            if (e.visibleIf && !e.visibleIf(m_ctx))
                continue;
            RenderedItem item;
            item.kind = e.kind;
            item.rect = e.rect.translated(x0, y);
            item.style = styleIndex(e);
            item.qrEncoding = e.qrEncoding;
            item.quietZone = e.quietZone;
            if (carriesValue(e.kind)) {
                if (e.value) {
                    item.value = e.value(m_ctx);
                    item.text = formatValue(item.value, e.format);
                    item.format = e.format;
                } else {
                    item.text = e.text;
                }
            }
            page.items.push_back(std::move(item));
        }
        // The count comes from the items actually added. A band of five elements with one hidden,
        // starting at item 12, gets first 12 and count 4.
        rb.count = int(page.items.size()) - rb.first;
        page.bands.push_back(rb);
        y += b.height;
    }

    void resetAggregate(const Aggregate& a)
    {
        if (a.value)
            m_sums[a.name] = Decimal();
        else
            m_counts[a.name] = 0;
    }

    void accumulate(const Section& s)
    {
        for (const Aggregate& a : m_r.aggregates) {
            // A row feeds only the aggregates tied to its own section by name, so the rows of a
            // child section do not add to the sums of its parent.
            if (a.section.compare(s.name, Qt::CaseInsensitive) != 0)
                continue;
            if (a.onlyIf && !a.onlyIf(m_ctx))
                continue;
            if (a.value)
                m_sums[a.name] += toDecimal(a.value(m_ctx));
            else
                ++m_counts[a.name];
        }
    }

    void groupFooters(const Section& s, int from)
    {
        // Footers close from the innermost group outwards down to level `from`, so inner totals
        // stand above outer ones. Each level's sums are cleared after its footer has printed them
        // and before the next group's rows are added.
        for (int l = int(s.groups.size()) - 1; l >= from; --l) {
            place(s.groups[l].footer);
            for (const Aggregate& a : m_r.aggregates)
                if (a.reset == Aggregate::Reset::Group && a.group == s.groups[l].name)
                    resetAggregate(a);
        }
    }

    void walk(const Section& s)
    {
        // The shared pointer keeps the rows alive for the whole walk, since rowsFor may return a
        // source that nothing else owns.
        SourcePtr holder = s.source;
        // This runs before the section's own frame is pushed, so rowsFor reads the parent's
        // current row.
        if (!holder && s.rowsFor)
            holder = s.rowsFor(m_ctx);
        const ReportSource* rows = holder.get();
        // Child walks push onto the same list and may move its storage, so the code below reaches
        // this frame through back() each time and keeps no reference to it.
        m_ctx.m_frames.push_back({&s, rows, 0});
        const int n = rows ? rows->rowCount() : 0;
        // Clearing comes before the header, so a child section starts from zero again for each row
        // of its parent.
        for (const Aggregate& a : m_r.aggregates)
            if (a.reset == Aggregate::Reset::Section && a.section.compare(s.name, Qt::CaseInsensitive) == 0)
                resetAggregate(a);
        place(s.header);
        QVariantList prev;
        for (int row = 0; row < n; ++row) {
            m_ctx.m_frames.back().row = row;
            QVariantList keys;
            keys.reserve(s.groups.size());
            for (const Group& g : s.groups)
                keys << g.key(m_ctx);
            // breakAt is the outermost level whose key changed; the number of groups means no
            // change. With two groups, going from (A, 1) to (A, 2) gives 1 and only the inner
            // group restarts; going from (A, 2) to (B, 2) gives 0 and both restart, although the
            // inner key is the same. Row 0 opens all levels.
            int breakAt = int(s.groups.size());
            if (row == 0) {
                breakAt = 0;
            } else {
                for (int l = 0; l < keys.size(); ++l) {
                    if (keys[l] != prev[l]) {
                        breakAt = l;
                        break;
                    }
                }
            }
            if (row > 0 && breakAt < int(s.groups.size())) {
                // The footer belongs to the group that just ended, so the frame steps back to that
                // group's last row while it prints; otherwise its fields would show the new group.
                m_ctx.m_frames.back().row = row - 1;
                groupFooters(s, breakAt);
                m_ctx.m_frames.back().row = row;
            }
            for (int l = breakAt; l < int(s.groups.size()); ++l) {
                // The first row is exempt, so a section's first group stays under the section
                // header.
                if (s.groups[l].newPage && row > 0 && m_body)
                    newPage();
                place(s.groups[l].header);
            }
            prev = keys;
            // Room is made before the row is added up. If the page breaks here, the old page's
            // footer must not include this row's amount, and the reset on the new page must not
            // wipe it out.
            if (printable(s.detail))
                ensureRoom(s.detail);
            // Adding first lets the detail show a running total that includes its own row. Rows
            // whose detail is not printed are added as well.
            accumulate(s);
            if (printable(s.detail)) {
                emitBand(s.detail, m_y);
                m_body = true;
            }
            // The row's frame is still open, so child sections can use its fields.
            for (const Section& child : s.children)
                walk(child);
        }
        // With no rows no group was opened, so no group footer is due; the section's header and
        // footer are placed all the same.
        if (n > 0) {
            m_ctx.m_frames.back().row = n - 1;
            groupFooters(s, 0);
        }
        place(s.footer);
        m_ctx.m_frames.pop_back();
    }

    const Report& m_r;
    const Keep m_keep;
    const PageSink* m_sink;
    RenderedDocument m_doc;
    Context m_ctx;
    QHash<QString, Decimal> m_sums;
    QHash<QString, qint64> m_counts;
    QHash<const Element*, int> m_styleOf;
    double m_y = 0;
    bool m_pageOpen = false;
    bool m_body = false; // the page holds a band other than its frame
    size_t m_itemsPerPage = 16;
};

RenderedDocument layout(const Report& report, const LayoutOptions& options)
{
    return Paginator(report, options).run();
}

int countPages(const Report& report, const LayoutOptions& options)
{
    // The count pass still reads the rows, keys, conditions and sums, because page breaks depend
    // on them; it saves making the items.
    Paginator counter(report, options, Paginator::Keep::Count);
    counter.run();
    return counter.pages();
}

int layoutPages(const Report& report, int pageCount, const PageSink& onPage, const LayoutOptions& options)
{
    Paginator p(report, options, Paginator::Keep::None, &onPage);
    // The count is taken as given and feeds the texts that show the number of pages. The return
    // value is the number actually laid out.
    p.setPagesInAll(pageCount);
    p.run();
    return p.pages();
}

RenderedDocument layoutFirstPages(const Report& report, int n, int pageCount, const LayoutOptions& options)
{
    // Thrown from the last page wanted, through the paginator, to end the
    // layout there.
    struct Enough {};
    RenderedDocument first;
    try {
        layoutPages(
            report, pageCount,
            [&](const RenderedDocument& doc, int index) {
                // The first call copies the document's settings along with page 0. Later calls add
                // just their page and take over the longer style list; entries are only appended
                // to it, so the pages already held keep their indexes.
                if (index == 0) {
                    first = doc;
                } else {
                    first.styles = doc.styles;
                    first.pages.push_back(doc.pages.front());
                }
                // The test follows the append, so the result holds at least one page even when n
                // is 0. Throwing is how the walk is left midway from inside the sink.
                if (first.pageCount() >= n)
                    throw Enough{};
            },
            options);
    } catch (const Enough&) {
    }
    first.pagesInAll = pageCount;
    return first;
}

QString RenderedDocument::textOf(const RenderedItem& item) const
{
    // Most texts carry no mark and are returned untouched; the test relies on the page count mark
    // holding this character.
    if (!item.text.contains(u'\u0001'))
        return item.text;
    QString t = item.text;
    return t.replace(Context::pageCountMark(), QString::number(totalPages()));
}

QString RenderedDocument::pageText(int pageIndex) const
{
    QStringList lines;
    const RenderedPage& p = pages.at(size_t(pageIndex));
    std::vector<const RenderedItem*> items;
    for (const RenderedItem& it : p.items)
        if (it.kind == Element::Kind::Text && !it.text.isEmpty())
            items.push_back(&it);
    // Tops no more than 0.5 apart count as one printed line, read from left to right: items at
    // 20.0 and 20.3 share a line, one at 21.0 starts the next.
    std::stable_sort(items.begin(), items.end(), [](const RenderedItem* a, const RenderedItem* b) {
        if (std::abs(a->rect.top() - b->rect.top()) > 0.5)
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    double rowTop = -1;
    QString line;
    for (const RenderedItem* it : items) {
        if (rowTop >= 0 && std::abs(it->rect.top() - rowTop) > 0.5) {
            lines << line;
            line.clear();
        }
        if (!line.isEmpty())
            line += u' ';
        line += textOf(*it);
        rowTop = it->rect.top();
    }
    if (!line.isEmpty())
        lines << line;
    return lines.join(u'\n');
}

// ------------------------------------------------------ declarative helpers

Column col(const QString& caption, const QString& field, double width)
{
    Column c;
    c.caption = caption;
    c.field = field;
    c.width = width;
    return c;
}

Column col(const QString& caption, Expr value, double width)
{
    Column c;
    c.caption = caption;
    c.value = std::move(value);
    c.width = width;
    return c;
}

Column num(const QString& caption, const QString& field, double width, const QString& format)
{
    Column c = col(caption, field, width);
    c.align = Align::Right;
    c.format = format;
    return c;
}

double addSectionColumns(Section& s, const QList<Column>& columns, double x, double headerTop, double headerHeight,
                         double rowHeight, double fontSize)
{
    for (const Column& c : columns) {
        Element& h = s.header.text(x, headerTop, c.width, headerHeight, c.caption).bold().size(fontSize);
        h.style.align = c.align;
        // A column's expression takes precedence over its field name.
        Element& d = c.value ? s.detail.expr(x, 0, c.width, rowHeight, c.value, c.format)
                             : s.detail.field(x, 0, c.width, rowHeight, c.field, c.format);
        d.size(fontSize);
        d.style.align = c.align;
        // Columns stand 1 apart. Widths of 20 and 30 starting at 0 put the second at 21 and return
        // 52, so a further column can start at the returned position.
        x += c.width + 1;
    }
    return x;
}

void addColumns(Report& r, const QList<Column>& columns, const ColumnOptions& o)
{
    Band& head = r.columnHeader;
    Band& detail = r.main.detail;
    // The captions go below whatever the column header already holds.
    const double headTop = head.height;
    double x = 0;
    bool anySum = false;
    double firstSumX = -1;
    for (const Column& c : columns) {
        Element& h = head.text(x, headTop, c.width, o.headerHeight, c.caption).bold().size(o.fontSize);
        h.style.align = c.align;
        Element& d = c.value ? detail.expr(x, 0, c.width, o.rowHeight, c.value, c.format)
                             : detail.field(x, 0, c.width, o.rowHeight, c.field, c.format);
        d.size(o.fontSize);
        d.style.align = c.align;
        if (c.sum) {
            // A field column sums as "sum:TUTAR"; an expression without a field is named by its
            // caption. The paginator keeps one value per name, so summed columns need distinct
            // names or their amounts would run together.
            const QString name = QStringLiteral("sum:") + (c.field.isEmpty() ? c.caption : c.field);
            if (c.value)
                r.addSum(name, c.value);
            else
                r.addSum(name, c.field);
            anySum = true;
            if (firstSumX < 0)
                firstSumX = x;
        }
        x += c.width + o.gap;
    }
    // The rule ends at the content width even if the columns reach past it.
    head.line(0, headTop + o.headerHeight, std::min(x, r.page.contentWidth()));
    head.height = headTop + o.headerHeight + 0.5;

    // Draws one line of totals at the bottom of a band, under the columns they belong to; cx
    // repeats the steps of x above for that. The suffix picks the set of sums: none for the whole
    // report, "@" and the group's name for a group.
    auto totalsRow = [&](Band& band, const QString& caption, const QString& suffix) {
        const double top = band.height;
        band.line(0, top + 0.5, std::min(x, r.page.contentWidth()));
        double cx = 0;
        for (const Column& c : columns) {
            if (c.sum) {
                const QString name = QStringLiteral("sum:") + (c.field.isEmpty() ? c.caption : c.field) + suffix;
                band.sum(cx, top + 1, c.width, o.rowHeight, name, c.format.isEmpty() ? QStringLiteral(",0.00") : c.format)
                    .bold()
                    .size(o.fontSize);
            }
            cx += c.width + o.gap;
        }
        // The caption fills the space left of the first total. If the first column itself is
        // summed, firstSumX is 0 and there is no room for it.
        if (!caption.isEmpty() && firstSumX > 0)
            band.text(0, top + 1, firstSumX - o.gap, o.rowHeight, caption).bold().size(o.fontSize);
        band.height = top + 1 + o.rowHeight;
    };

    if (anySum)
        totalsRow(r.summary, o.totalsCaption, QString());
    if (!o.countCaption.isEmpty()) {
        // The name must match the one the lambda below looks up, or Context::count throws.
        r.addCount(QStringLiteral("count:main"));
        const double top = r.summary.height;
        const QString caption = o.countCaption;
        r.summary
            .expr(0, top + 1, 90, o.rowHeight,
                  [caption](const Context& c) {
                      return QVariant(caption + u' ' + QString::number(c.count(QStringLiteral("count:main"))));
                  })
            .size(o.fontSize);
        r.summary.height = top + 1 + o.rowHeight;
    }
    if (anySum && o.groupTotals) {
        // Only groups that exist by now get totals, so call groupBy before addColumns. A sum on
        // TUTAR in group SEHIR is named "sum:TUTAR@SEHIR" and is cleared after that group's
        // footer.
        for (Group& g : r.main.groups) {
            const QString suffix = QStringLiteral("@") + g.name;
            for (const Column& c : columns) {
                if (!c.sum)
                    continue;
                const QString name = QStringLiteral("sum:") + (c.field.isEmpty() ? c.caption : c.field) + suffix;
                if (c.value)
                    r.addSum(name, c.value, Aggregate::Reset::Group, g.name);
                else
                    r.addSum(name, c.field, Aggregate::Reset::Group, g.name);
            }
            totalsRow(g.footer, QString(), suffix);
        }
    }
}

FirmaBasligi FirmaBasligi::oku(const QSqlDatabase& db, const QString& ayirac)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT FIRMAADI, ADRESI1, ADRESI2, SEHIR, TEL, TEL2, TEL3, FAX, E_MAIL "
                               "FROM FIRMA")))
        throw DatabaseError(q.lastError());
    FirmaBasligi f;
    // An empty table gives a blank heading, while a failed query throws; only the first row is
    // used.
    if (!q.next())
        return f;
    auto v = [&](int i) { return q.value(i).toString(); };
    f.adi = v(0);
    // Empty parts leave extra blanks here; addFirmHeader squeezes them out with simplified.
    f.adres = v(1) + u' ' + v(2) + u' ' + v(3);
    f.telefon = QStringLiteral("Tel :") + v(4) + ayirac + v(5) + ayirac + v(6) + QStringLiteral(" Fax:") + v(7)
        + QStringLiteral("   e-mail :") + v(8);
    return f;
}

Report firmReport(const FirmaBasligi& firm, const QString& title, const PageSetup& page, const QString& name,
                  const FirmHeaderOptions& options)
{
    Report r;
    // The page must be set first, because addFirmHeader measures its content width.
    r.page = page;
    addFirmHeader(r, firm, title, options);
    // addFirmHeader has filled the empty title with the printed heading; a given name then
    // replaces it.
    if (!name.isEmpty())
        r.title = name;
    return r;
}

void addFirmHeader(Report& r, const FirmaBasligi& firm, const QString& title, const FirmHeaderOptions& o)
{
    Band& b = r.pageHeader;
    const double w = r.page.contentWidth();
    // The right-hand 55 is kept for the date and page number, so the firm's lines stop short of
    // it.
    const double right = 55;
    b.text(0, 0, w - right, 6, firm.adi).bold().size(12);
    if (o.date)
        b.expr(w - right, 0, right, 5,
               [](const Context& c) { return QVariant(QStringLiteral("Tarih : ") + formatDate(c.printDate())); })
            .right()
            .size(8);
    b.text(0, 6, w - right, 4.5, firm.adres.simplified()).size(8);
    // The firm's lines end at 6 + 4.5 = 10.5, or at 15 with the phone line. Title, rule and height
    // follow from y, so the band is 20.5 or 25 high.
    double y = 10.5;
    if (o.phoneLine) {
        b.text(0, y, w - right, 4.5, firm.telefon).size(8);
        y += 4.5;
    }
    if (o.pageNumber)
        b.pageNumber(w - right, 6, right, 4.5, QStringLiteral("Sayfa : ")).right().size(8);
    b.text(0, y + 1, w, 7, title).bold().size(o.titleSize).center();
    b.line(0, y + 8.5, w);
    // Set by hand to leave a margin of 1.5 under the rule, which adding the line alone would not
    // give.
    b.height = y + 10;
    if (r.title.isEmpty())
        r.title = title;
}

} // namespace darvo::report
