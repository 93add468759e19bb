/*
 * Supplies the building blocks of a movement page, reads further rows as its grid is scrolled, and
 * opens the document behind a row. The grid, the totals row and the totals lines are appended to
 * one column, so the order of the calls is the order on screen; the filter helpers only create
 * their controls and leave placing them to the page. The list button goes through relist to the
 * page's own list. A double click passes the grid's row number to documentOf, which reads that row
 * in m_rows, so the grid's model must show that dataset in its own order.
 */
#include "ui/MovementPage.h"

#include "core/Lookups.h"
#include "db/DatasetModel.h"
#include "ui/BelgeAcici.h"
#include "ui/ErrorReporting.h"
#include "ui/LookupCombo.h"
#include "ui/TarihKutusu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace darvo {

QLabel* amountBox(QWidget* parent, int minimumWidth)
{
    auto* l = new QLabel(parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(minimumWidth);
    return l;
}

// Being a child of the view, the follower needs no owner of its own. The view must have its model
// before the user scrolls or presses a key, because goTo asks the model for its row count.
WindowFollower::WindowFollower(QTableView* view, Dataset* ds) : QObject(view), m_view(view), m_ds(ds)
{
    view->installEventFilter(this);
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) { scrolled(v); });
}

bool WindowFollower::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_view && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->modifiers() & Qt::ControlModifier) && (k->key() == Qt::Key_End || k->key() == Qt::Key_Home)
            && m_ds->isActive()) {
            const bool last = k->key() == Qt::Key_End;
            // Reading another window can move the scroll bar; the flag makes scrolled ignore those
            // signals instead of starting a second read.
            m_busy = true;
            runAction([this, last] { last ? m_ds->last() : m_ds->first(); });
            m_busy = false;
            // Row numbers count within the rows read so far, so the last row of the table is
            // recordCount() - 1 here, not its place in the whole table.
            goTo(last ? m_ds->recordCount() - 1 : 0);
            // Taking the key keeps the view from handling it as well, which would move only within
            // the rows already read.
            return true;
        }
    }
    return QObject::eventFilter(o, e);
}

void WindowFollower::goTo(int row)
{
    QAbstractItemModel* m = m_view->model();
    // Also covers an empty dataset, where Ctrl+End asks for row -1.
    if (row < 0 || row >= m->rowCount())
        return;
    // Keeps the user's column; with no current cell the column is -1 and becomes 0.
    const QModelIndex i = m->index(row, std::max(0, m_view->currentIndex().column()));
    m_view->setCurrentIndex(i);
    m_view->scrollTo(i);
}

void WindowFollower::scrolled(int value)
{
    QScrollBar* b = m_view->verticalScrollBar();
    // A maximum of 0 means all the rows fit on screen. The bar would then stand at both ends at
    // once, so its position says nothing about where the user wants to go.
    if (m_busy || !m_ds->isActive() || m_ds->isEmpty() || b->maximum() <= 0)
        return;
    const int row = m_view->currentIndex().row();
    const int before = m_ds->recordCount();
    m_busy = true;
    if (value >= b->maximum() && !m_ds->atTableEnd()) {
        // Stepping on from the last row read is what makes the dataset read the rows after it; the
        // other branch does the same backwards from row 0.
        runAction([this, before] {
            m_ds->setRecNo(before - 1);
            m_ds->next();
        });
        b->setValue(value);
        goTo(row);
    } else if (value <= b->minimum() && !m_ds->atTableStart()) {
        runAction([this] {
            m_ds->setRecNo(0);
            m_ds->prior();
        });
        // The rows read before the window push the rows on screen down.
        const int added = m_ds->recordCount() - before;
        // With 100 rows before and 50 read in front of them, current row 3 becomes 53. With no
        // current row, -1 is taken as 0 and the old first row, now 50, becomes current.
        goTo(std::max(row, 0) + added);
        // Comes after goTo, which scrolls as well: the row that was first before the read goes to
        // the top, so the rows on screen seem to stay put.
        m_view->scrollTo(m_view->model()->index(added, 0), QAbstractItemView::PositionAtTop);
    }
    m_busy = false;
}

MovementPage::MovementPage(const QSqlDatabase& db, QWidget* parent)
    : QWidget(parent), m_rows(db), m_column(new QVBoxLayout(this))
{
}

void MovementPage::relist()
{
    runAction([this] { list(); });
}

MovementPage::DateRange MovementPage::dateRange(const QString& caption, const QDate& from, const QDate& to,
                                               QWidget* box)
{
    QWidget* parent = box ? box : this;
    DateRange r;
    r.limit = new QCheckBox(caption, parent);
    r.from = tarihKutusu(from, parent);
    r.to = tarihKutusu(to, parent);
    return r;
}

MovementPage::TickGroup MovementPage::tickGroup(const QString& title, const QStringList& captions, bool column)
{
    TickGroup g{new QGroupBox(title, this), {}};
    // The two layouts are different pointer types, so one is cast to the shared base to let the
    // conditional compile.
    QBoxLayout* l = column ? static_cast<QBoxLayout*>(new QVBoxLayout(g.box)) : new QHBoxLayout(g.box);
    for (const QString& caption : captions) {
        auto* tick = new QCheckBox(caption, g.box);
        tick->setChecked(true);
        l->addWidget(tick);
        g.ticks << tick;
    }
    return g;
}

QComboBox* MovementPage::centreBox(const LookupName& centres)
{
    auto* box = new QComboBox(this);
    // A failure to read the lookup is reported here, and the page still gets its box, only without
    // the entries.
    runAction([&] { fillFilterLookup(box, lookup(database(), centres), QStringLiteral("<Hepsi>")); });
    return box;
}

QPushButton* MovementPage::listButton(const QString& caption, QWidget* box)
{
    auto* b = new QPushButton(caption, box ? box : this);
    connect(b, &QPushButton::clicked, this, [this] { relist(); });
    return b;
}

MovementPage::TickButtons MovementPage::tickButtonsFor(const QList<QCheckBox*>& ticks, QWidget* parent)
{
    TickButtons b{new QPushButton(QStringLiteral("Tümünü Seç "), parent),
                  new QPushButton(QStringLiteral("Seçimi Çevir"), parent)};
    // The lambda keeps its own copy of the list, so ticks added to the caller's list later are not
    // covered, and those in it must live as long as the button.
    connect(b.all, &QPushButton::clicked, parent, [ticks] {
        for (QCheckBox* c : ticks)
            c->setChecked(true);
    });
    connect(b.invert, &QPushButton::clicked, parent, [ticks] {
        for (QCheckBox* c : ticks)
            c->setChecked(!c->isChecked());
    });
    return b;
}

QTableView* MovementPage::movementGrid(DatasetModel* model, const QString& selectionColour, bool singleRow)
{
    m_grid = new QTableView(this);
    m_grid->setModel(model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    if (singleRow)
        m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->setStyleSheet(
        QStringLiteral("QTableView { selection-background-color: %1; selection-color: black; }").arg(selectionColour));
    // The stretch of 1 gives the grid the height that the other parts of the column leave over.
    m_column->addWidget(m_grid, 1);
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        // The flag is read at the click, so setDocumentColumns may be called before or after the
        // grid is built.
        if (m_opensDocuments)
            runAction([&] { openRowDocument(i.row()); });
    });
    return m_grid;
}

void MovementPage::followWindows(QTableView* view)
{
    new WindowFollower(view, &m_rows);
}

QGridLayout* MovementPage::totals()
{
    // The row joins the column at the first call that needs it, so a page asks for totals after
    // its grid to have them below it. Column 0 stretches and pushes the amounts to the right.
    if (!m_totals) {
        m_totals = new QGridLayout;
        m_totals->setColumnStretch(0, 1);
        m_column->addLayout(m_totals);
    }
    return m_totals;
}

QLabel* MovementPage::totalsCount()
{
    auto* l = new QLabel(this);
    totals()->addWidget(l, 0, 0);
    return l;
}

QLabel* MovementPage::totalsAmount(const QString& caption, QLabel* value)
{
    if (!value)
        value = amountBox(this);
    // Column 0 belongs to the count, so amounts start at 1: a captioned amount takes columns 1 and
    // 2, and a following one without a caption takes 3.
    if (!caption.isEmpty())
        totals()->addWidget(new QLabel(caption, this), 0, m_totalsColumn++);
    totals()->addWidget(value, 0, m_totalsColumn++);
    return value;
}

// Each call adds a line of its own, whose labels do not align with the columns of the totals grid.
void MovementPage::totalsLine(const QList<QLabel*>& left, const QList<QLabel*>& right)
{
    auto* line = new QHBoxLayout;
    for (QLabel* l : left)
        line->addWidget(l);
    line->addStretch(1);
    for (QLabel* l : right)
        line->addWidget(l);
    m_column->addLayout(line);
}

std::optional<BelgeHedefi> MovementPage::documentOf(int row) const
{
    if (!m_document || !m_rows.isActive() || row < 0 || row >= m_rows.recordCount())
        return std::nullopt;
    auto value = [&](const QString& field) {
        // An empty name or a column the rows lack gives an invalid value rather than an error, so
        // a listing without one of the columns can still be looked up by the others.
        const int f = field.isEmpty() ? -1 : m_rows.fieldIndex(field);
        return f < 0 ? QVariant() : m_rows.valueAt(row, f);
    };
    HareketSatiri satir;
    satir.tablo = m_document->table;
    satir.kod = value(m_document->code);
    satir.tipi = value(m_document->type);
    satir.belgeNo = value(m_document->number).toString();
    satir.hareketNo = value(m_document->key);
    return BelgeTurleri::hedef(database(), satir);
}

bool MovementPage::openRowDocument(int row)
{
    const auto hedef = documentOf(row);
    // A row without a document returns false before any form is tried, and no message is shown
    // from here.
    return hedef && kayitliFormuAc(hedef->formSinifi, hedef->ad, hedef->anahtar);
}

} // namespace darvo
