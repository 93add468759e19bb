/*
 * Keeps the user's marks on the rows of a picker's list, and paints, counts and totals the marked
 * rows. A mark is the text of a row's key field, not a row number; row numbers are worked out
 * afresh from the listed dataset whenever they are needed. The marks are held twice, in a list for
 * their order and in a set for quick lookup while painting, and the two must change together.
 * Changing a mark neither rewrites the labels nor repaints the grid: refreshCounts does both, and
 * it needs the labels that addMarkingButtons creates.
 */
#include "ui/MarkingPickerForm.h"

#include "db/Formats.h"
#include "ui/ErrorReporting.h"

#include <QCheckBox>
#include <QColor>
#include <QDateEdit>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace darvo {

MarkingModel::MarkingModel(std::function<bool(int)> marked, QObject* parent)
    : ColumnTextModel(parent), m_marked(std::move(marked))
{
}

QVariant MarkingModel::data(const QModelIndex& index, int role) const
{
    // The row is passed on as a row number of the dataset, so the colour falls on the right line
    // only while this model keeps the dataset's row order.
    if (role == Qt::BackgroundRole)
        return m_marked(index.row()) ? QColor(64, 159, 255) : QColor(216, 219, 252);
    return ColumnTextModel::data(index, role);
}

void MarkingModel::refresh()
{
    // On an empty list the last index would be invalid, so nothing is emitted. The signal names no
    // roles, which tells the view that the background may have changed too.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

MarkingPickerForm::MarkingPickerForm(QWidget* parent) : PickerForm(parent) {}

void MarkingPickerForm::addMarkingButtons(bool countMarked)
{
    Listele = new QPushButton(QStringLiteral("&Listele"), this);
    SecimiAktar = new QPushButton(QStringLiteral("&Seçimi Aktar  (F2)"), this);
    TumunuSec = new QPushButton(QStringLiteral("&Tümünü Seç"), this);
    addButton(TumunuSec);
    addButton(SecimiAktar);
    addButton(Listele);
    BtnTamam->hide();
    KayitSayisi = new QLabel(this);
    KayitSayisi->setObjectName(QStringLiteral("KayitSayisi"));
    Toplam = new QLabel(this);
    Toplam->setObjectName(QStringLiteral("Toplam"));
    SecilenSayisi = new QLabel(this);
    SecilenSayisi->setObjectName(QStringLiteral("SecilenSayisi"));
    SecilenToplam = new QLabel(this);
    SecilenToplam->setObjectName(QStringLiteral("SecilenToplam"));
    auto* etiketler = new QWidget(this);
    auto* g = new QGridLayout(etiketler);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(KayitSayisi, 0, 0);
    g->addWidget(Toplam, 1, 0);
    g->addWidget(SecilenSayisi, 0, 1);
    g->addWidget(SecilenToplam, 1, 1);
    for (QLabel* l : {KayitSayisi, Toplam, SecilenSayisi, SecilenToplam})
        l->setMinimumWidth(230);
    // The labels are hidden rather than left out, because refreshCounts writes to all four
    // whatever the picker shows.
    SecilenSayisi->setVisible(countMarked);
    SecilenToplam->setVisible(countMarked);
    addBarWidget(etiketler);
    connect(Listele, &QPushButton::clicked, this, [this] { Ara(); });
    connect(SecimiAktar, &QPushButton::clicked, this, [this] { Sec(); });
    connect(TumunuSec, &QPushButton::clicked, this, [this] { runAction([this] { tumunuSec(); }); });
}

MarkingModel* MarkingPickerForm::markingView(QAbstractItemModel* source)
{
    // The model asks the form about each row as it paints and holds no marks itself, so it cannot
    // fall out of step with them.
    m_view = new MarkingModel([this](int row) { return isMarked(row); }, this);
    m_view->setSourceModel(source);
    return m_view;
}

void MarkingPickerForm::addDateRange(const QString& caption, QCheckBox*& box, QDateEdit*& from, QDateEdit*& to)
{
    QHBoxLayout* h = addSearchRow(caption);
    QWidget* w = h->parentWidget();
    auto tarih = [w](const QDate& d) {
        auto* e = new QDateEdit(d, w);
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        return e;
    };
    box = new QCheckBox(QStringLiteral("Tarih Sınırı Uygula"), w);
    from = tarih(QDate(QDate::currentDate().year(), 1, 1));
    to = tarih(QDate::currentDate());
    h->addWidget(from);
    h->addWidget(to);
    h->addWidget(box);
    h->addStretch(1);
    // Connected after the dates have their starting values, so building the row does not search.
    // Ticking and unticking both search, since either changes which rows qualify.
    connect(box, &QCheckBox::toggled, this, [this] { Ara(); });
    // Changed dates list again only while their box is ticked.
    for (QDateEdit* e : {from, to})
        connect(e, &QDateEdit::dateChanged, this, [this, box] {
            if (box->isChecked())
                Ara();
        });
}

void MarkingPickerForm::markBy(const QString& keyField, const QString& amountField)
{
    m_keyField = keyField;
    m_amountField = amountField;
}

QString MarkingPickerForm::keyOf(int row) const
{
    const Dataset* rows = listedRows();
    // A null string means "no such row". Callers test isNull, not isEmpty, so a key that is empty
    // but not null can still be marked.
    if (!rows || !rows->isActive() || row < 0 || row >= rows->recordCount())
        return {};
    return rows->valueAt(row, rows->fieldIndex(m_keyField)).toString();
}

bool MarkingPickerForm::isMarked(int row) const
{
    const QString key = keyOf(row);
    return !key.isNull() && m_marked.contains(key);
}

void MarkingPickerForm::toggleMark(int row)
{
    const QString key = keyOf(row);
    if (key.isNull())
        return;
    // remove() tells whether the key was marked, so one call both decides and unmarks. A key joins
    // the list only when the set lacks it, so removing one entry is enough. With A, B, C marked,
    // unmarking A and marking it again gives B, C, A.
    if (m_marked.remove(key)) {
        m_marks.removeOne(key);
    } else {
        m_marked.insert(key);
        m_marks << key;
    }
}

void MarkingPickerForm::clearMarks()
{
    m_marks.clear();
    m_marked.clear();
}

// Looks each mark up in a map from key to row, so the result follows the marking order: with keys
// 10, 20, 30 listed and 30 then 10 marked, it is 2, 0. A mark whose key is not listed is skipped
// but stays in m_marks, and counts again once its row is back.
QList<int> MarkingPickerForm::markedRows() const
{
    const Dataset* rows = listedRows();
    if (!rows || !rows->isActive())
        return {};
    QHash<QString, int> rowOf;
    // When two rows share a key the later one replaces the earlier in the map, so a mark gives one
    // row at most.
    for (int r = 0; r < rows->recordCount(); ++r)
        rowOf.insert(keyOf(r), r);
    QList<int> out;
    for (const QString& key : m_marks)
        if (const auto it = rowOf.constFind(key); it != rowOf.constEnd())
            out << *it;
    return out;
}

// Call it after the new listing is in place: with the dataset closed no row is found and every
// mark goes. The keys are collected first because markedRows reads m_marks; the marking order
// survives.
void MarkingPickerForm::dropUnlistedMarks()
{
    QStringList listed;
    const QList<int> rows = markedRows();
    for (int r : rows)
        listed << keyOf(r);
    m_marks = listed;
    m_marked = QSet<QString>(listed.begin(), listed.end());
}

Decimal MarkingPickerForm::markedTotal() const
{
    Decimal total;
    const Dataset* rows = listedRows();
    // Without a dataset markedRows is empty, so the null pointer is never followed.
    for (int r : markedRows())
        total += Decimal::fromVariant(rows->valueAt(r, rows->fieldIndex(m_amountField)));
    return total;
}

void MarkingPickerForm::refreshCounts()
{
    KayitSayisi->setText(QStringLiteral("Listelenen Kayıt Sayısı : %1").arg(listedCount()));
    Toplam->setText(QStringLiteral("Toplam Tutar : ") + formatAmount(listedTotal()));
    SecilenSayisi->setText(QStringLiteral("Seçilen Kayıt Sayısı : %1").arg(markedCount()));
    const Decimal marked = markedTotal();
    SecilenToplam->setText(m_markedTotalCaption + (m_markedTotalFormat ? m_markedTotalFormat(marked) : formatAmount(marked)));
    // There is no view to redraw until markingView has been called.
    if (m_view)
        m_view->refresh();
}

void MarkingPickerForm::isaretle()
{
    const int row = chosenRow();
    if (row < 0)
        return;
    toggleMark(row);
    refreshCounts();
}

void MarkingPickerForm::tumunuSec()
{
    const Dataset* rows = listedRows();
    // toggleMark would unmark a row already marked, so those are passed over and keep their place
    // in the order. The labels are written once, after the loop.
    for (int r = 0; rows && rows->isActive() && r < rows->recordCount(); ++r)
        if (!isMarked(r))
            toggleMark(r);
    refreshCounts();
}

bool MarkingPickerForm::pickerKey(int key)
{
    switch (key) {
    case Qt::Key_Space:
        // Space marks only while the list has the focus; elsewhere it is left to the focused
        // control, such as a check box that it ticks.
        if (focusWidget() != Liste)
            return false;
        isaretle();
        return true;
    case Qt::Key_F2:
        Sec();
        return true;
    default:
        return false;
    }
}

} // namespace darvo
