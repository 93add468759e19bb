#include "ui/DocumentForm.h"

#include "ui/HeaderFields.h"

#include "core/Pickers.h"
#include "db/Errors.h"
#include "db/Formats.h"
#include "ui/AmountCells.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "ui/TDBLabel.h"
#include "ui/TF_Sorgu1.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace darvo {

DocumentForm::DocumentForm(std::unique_ptr<Document> document, QWidget* parent)
    : KartForm(&document->header(), parent), m_doc(std::move(document)), m_port(this, &fields())
{
    Document& d = *m_doc;
    d.message = [this](const QString& title, const QString& text) { m_port.warn(title, text); };
    d.focus = [this](const QString& field) { m_port.focus(field); };
    d.rights = [this](const QString& code, QChar letter) { return m_port.allowed(code, letter); };
    if (!d.header().isActive())
        d.open();

    // A saved slip changes after the bar's edit command only, and its
    // series and number never.
    fields().setEditByTyping(false);
    fields().setInsertOnly({d.spec().seriesField, d.spec().numberField});

    m_grid = new QTableView(body());
    m_grid->setObjectName(QStringLiteral("satirlar"));
    m_linesModel = new DatasetGridModel(&d.lines(), this);
    m_grid->setModel(m_linesModel);
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->installEventFilter(this);

    if (!d.spec().secondLineTable.isEmpty()) {
        m_grid2 = new QTableView(body());
        m_grid2->setObjectName(QStringLiteral("ikinciSatirlar"));
        m_lines2Model = new DatasetGridModel(&d.secondLines(), this);
        m_grid2->setModel(m_lines2Model);
        m_grid2->verticalHeader()->setDefaultSectionSize(22);
        m_grid2->installEventFilter(this);
        connect(&d.secondLines(), &Dataset::stateChanged, this, [this] { bindBar(); });
    }

    // The bar's "Onayla" on a slip being started saves its header and goes
    // on to the lines, as the header's own save does; the F2 the button
    // presses otherwise would drop a slip without lines, and with it what
    // was typed.
    nav()->setKeyRoute([this](int key, Qt::KeyboardModifiers modifiers) {
        bool used = true;
        runAction([&] {
            if (key != Qt::Key_F2 || modifiers != Qt::NoModifier || !saveNewHeader())
                used = formKeys(key, modifiers);
        });
        return used;
    });

    // A slip a killed session left empty and kept for its number looks like
    // any other: the window says why it is there, until its first line is
    // saved or it is deleted.
    QLabel* notice = noticeLine();
    onHeaderShown([this, notice] {
        const bool kept = m_doc->showsKeptEmpty();
        notice->setText(kept ? QStringLiteral("Bu belge yarıda kalan bir kayıttan boş olarak korunuyor; numarası "
                                              "serinin boşluksuz kalması için saklandı. Satır girerek "
                                              "tamamlayabilir ya da silebilirsiniz.")
                             : QString());
        notice->setVisible(kept);
    });

    d.lines().afterInsert += [this](Dataset&) { lineStarted(); };
    connect(&d.lines(), &Dataset::stateChanged, this, [this] { bindBar(); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Only moves inside this form count: a picker or a message box
        // over it leaves the bar as it was.
        if (now && (now == this || isAncestorOf(now)))
            bindBar();
    });
}

DocumentForm::~DocumentForm()
{
    // The control that has the focus loses it while the document is still
    // there: the watchers of a box being left (an empty series or number)
    // read the document, and would otherwise run when the box is destroyed.
    if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f))
        f->clearFocus();
    // The bar and the bindings watch the document's datasets: they go first.
    nav()->setDataSource(nullptr);
}

void DocumentForm::setBarCaptions(const QString& header, const QString& lines, const QString& secondLines)
{
    m_headerCaption = header;
    m_linesCaption = lines;
    m_lines2Caption = secondLines;
    nav()->setDataSourceCaption(header);
}

void DocumentForm::setLineColumns(const QList<DatasetModel::Column>& columns, const QStringList& amountFields,
                                  int guardedFrom)
{
    m_linesModel->setColumns(columns);
    new AmountCells(m_grid, m_linesModel, amountFields);
    m_guardedFrom = guardedFrom;
    if (guardedFrom < 0 || amountFields.isEmpty())
        return;
    const QString amount = m_doc->spec().lineAmountField;
    const int amountColumn = m_linesModel->columnOf(amount);
    // The currency and rate follow an amount: without one the cursor goes
    // back to it.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, amount, amountColumn](const QModelIndex& now) {
                Dataset& l = m_doc->lines();
                if (!now.isValid() || now.column() < m_guardedFrom || !l.isEditing() || amountColumn < 0
                    || !l.decimal(amount).isZero())
                    return;
                QMetaObject::invokeMethod(this, [this, row = now.row(), amountColumn] {
                    m_grid->setCurrentIndex(m_linesModel->index(row, amountColumn));
                }, Qt::QueuedConnection);
            });
}

void DocumentForm::setLineColumnWidths(std::initializer_list<int> widths)
{
    int column = 0;
    for (const int width : widths) {
        if (column >= m_linesModel->columnCount())
            break;
        m_grid->setColumnWidth(column++, width);
    }
}

QLabel* DocumentForm::titleLine(const QString& text)
{
    auto* title = new QLabel(text, body());
    QFont f = title->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    title->setFont(f);
    return title;
}

QLabel* DocumentForm::totalLabel()
{
    auto* total = new QLabel(body());
    total->setObjectName(QStringLiteral("toplam"));
    QFont f = total->font();
    f.setBold(true);
    total->setFont(f);
    return total;
}

QHBoxLayout* DocumentForm::totalLine(const QString& caption, QLabel* total)
{
    auto* line = new QHBoxLayout;
    line->addStretch(1);
    line->addWidget(new QLabel(caption, body()));
    line->addWidget(total);
    return line;
}

bool DocumentForm::headerShown() const
{
    const Dataset& h = m_doc->header();
    return h.isActive() && (h.isEditing() || !h.isEmpty());
}

QString DocumentForm::headerAmountText(const QString& field)
{
    const Dataset& h = m_doc->header();
    return headerShown() && !h.isNull(field) ? formatAmount(h.decimal(field)) : QString();
}

void DocumentForm::onHeaderShown(std::function<void()> show)
{
    Dataset& h = m_doc->header();
    connect(&h, &Dataset::currentChanged, this, show);
    connect(&h, &Dataset::rowChanged, this, show);
    connect(&h, &Dataset::rowsReset, this, show);
    connect(&h, &Dataset::stateChanged, this, show);
}

QPushButton* DocumentForm::addKeyButton(const QString& caption, const QString& name, int key,
                                        Qt::KeyboardModifiers modifiers)
{
    QPushButton* button = keyButton(caption, name, key, modifiers);
    buttonRow()->addWidget(button);
    return button;
}

void DocumentForm::bindNumberEdit(QLineEdit* number)
{
    m_number = number;
    number->installEventFilter(this);
    // The number part is a whole number: a letter typed into it would show
    // in the box and never reach the document, which would then be saved
    // under another number. Only digits are taken; the letters belong in
    // the series box.
    number->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), number));
    const DocumentSpec& spec = m_doc->spec();
    if (spec.seriesTypingClearsNumber)
        if (auto* series = qobject_cast<QLineEdit*>(fields().controlOf(spec.seriesField)))
            connect(series, &QLineEdit::textEdited, this, [this] { runAction([this] { m_doc->seriesTyped(); }); });
}

void DocumentForm::keepFocusWhileEmpty(QLineEdit* edit)
{
    // A new document's box, left for another box of this window.
    const bool series = edit == fields().controlOf(m_doc->spec().seriesField);
    keepCursorWhenLeftEmpty(edit, series ? m_doc->emptySeriesMessage() : m_doc->emptyNumberMessage(), [this, edit] {
        const Dataset& header = m_doc->header();
        QWidget* now = QApplication::focusWidget();
        return isVisible() && header.isActive() && header.state() == Dataset::State::Insert && now && now != edit &&
               isAncestorOf(now);
    });
}

namespace {

// Asks when its box is entered; see DocumentForm::askOnEntry.
class EntryAskWatch : public QObject {
public:
    EntryAskWatch(QWidget* box, std::function<bool()> when, std::function<bool()> ask, QWidget* next)
        : QObject(box), m_when(std::move(when)), m_ask(std::move(ask)), m_next(next)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn || focusCameBack(event) || !m_when())
            return false;
        bool answered = false;
        runAction([&] { answered = m_ask(); });
        if (answered && m_next)
            QMetaObject::invokeMethod(m_next, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
        return false;
    }

private:
    std::function<bool()> m_when;
    std::function<bool()> m_ask;
    QPointer<QWidget> m_next;
};

} // namespace

void DocumentForm::askOnEntry(QWidget* box, std::function<bool()> ask, QWidget* next)
{
    const auto editing = [this] {
        const Dataset& header = m_doc->header();
        return header.isActive() && header.isEditing();
    };
    box->installEventFilter(new EntryAskWatch(box, editing, std::move(ask), next));
}

void DocumentForm::moveToLineField(const QString& field)
{
    const int column = m_linesModel->columnOf(field);
    if (column >= 0 && m_doc->lines().isActive())
        m_grid->setCurrentIndex(m_linesModel->index(m_doc->lines().recNo(), column));
}

void DocumentForm::setHeaderEntry(const QList<QWidget*>& order)
{
    m_headerEntry.clear();
    for (QWidget* w : order)
        m_headerEntry.append(w);
}

bool DocumentForm::backToHeader()
{
    QWidget* target = nullptr;
    for (const QPointer<QWidget>& w : std::as_const(m_headerEntry)) {
        if (w && w->isEnabled() && w->isVisibleTo(this) && (w->focusPolicy() & Qt::TabFocus)) {
            target = w;
            break;
        }
    }
    if (!target)
        return false;
    bool finished = false;
    runAction([&] {
        commitCellEdit();
        m_doc->finishLines();
        finished = true;
    });
    if (finished)
        target->setFocus(Qt::BacktabFocusReason);
    return true;
}

void DocumentForm::bindBar()
{
    Dataset& lines = m_doc->lines();
    QWidget* focus = QApplication::focusWidget();
    const bool inGrid = focus && (focus == m_grid || m_grid->isAncestorOf(focus));
    const bool inGrid2 = focus && m_grid2 && (focus == m_grid2 || m_grid2->isAncestorOf(focus));
    // The focus on one of the form's own controls decides: a grid's rows
    // while it has it, the header once it left, a line being typed or not.
    // Otherwise (the focus on the form itself, or nowhere) a row being typed
    // keeps the bar.
    const bool onControl = focus && focus != this && isAncestorOf(focus);
    const bool onLines2 =
        m_grid2 && (inGrid2 || (!onControl && !inGrid && m_doc->secondLines().isEditing()));
    const bool onLines = !onLines2 && (inGrid || (!onControl && lines.isEditing()));
    Dataset* wanted = onLines2 ? &m_doc->secondLines() : onLines ? &lines : &m_doc->header();
    if (nav()->DataSource() == wanted)
        return;
    nav()->setDataSource(wanted);
    nav()->setDataSourceCaption(onLines2 ? m_lines2Caption : onLines ? m_linesCaption : m_headerCaption);
}

void DocumentForm::FormActivate()
{
    runAction([this] {
        const OpenRequest request = takeRequest();
        const bool yeni = request.newRecord;
        m_doc->activate(yeni);
        const QString accountField = m_doc->spec().openerAccountField.isEmpty() ? m_doc->spec().accountField
                                                                                : m_doc->spec().openerAccountField;
        if (yeni && !request.account.isEmpty() && !accountField.isEmpty() && m_doc->header().isEditing()) {
            // A card's slip button names the account: the user goes on with
            // the number.
            m_doc->header().setValue(accountField, request.account);
            m_port.focus(m_doc->spec().seriesField);
        } else if (yeni && !m_newSlipField.isEmpty()) {
            m_port.focus(m_newSlipField);
        }
        const QString no = request.key;
        if (!no.isEmpty() && !m_doc->showSlip(no) && !m_doc->spec().missingSlipIgnored) {
            closeNotFound();
            return;
        }
        requestRead(request);
    });
}

void DocumentForm::closeNotFound()
{
    closeRefused(QStringLiteral("Hata"), QStringLiteral("Kayıt Bulunamadı !\rF5 Yapın"));
}

void DocumentForm::closeRefused(const QString& title, const QString& text)
{
    m_port.warn(title, text);
    m_closeWithoutAsking = true;
    closeForm(this);
}

void DocumentForm::endCellEdit(bool keep)
{
    QWidget* editor = QApplication::focusWidget();
    if (!editor)
        return;
    for (QTableView* grid : {m_grid, m_grid2}) {
        if (!grid || !grid->viewport()->isAncestorOf(editor))
            continue;
        while (editor->parentWidget() != grid->viewport())
            editor = editor->parentWidget();
        if (keep)
            QMetaObject::invokeMethod(grid, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, editor));
        QMetaObject::invokeMethod(grid, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget*, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint,
                                        keep ? QAbstractItemDelegate::NoHint : QAbstractItemDelegate::RevertModelCache));
        return;
    }
}

void DocumentForm::commitCellEdit()
{
    // Text typed into a cell's editor belongs to the line before the line
    // is saved or dropped.
    endCellEdit(true);
}

bool DocumentForm::dropTypedLine()
{
    // Esc in a cell takes back what the cell holds, never into the line.
    endCellEdit(false);
    Dataset* bar = nav()->DataSource();
    const bool onLines = bar == &m_doc->lines() || (m_grid2 && bar == &m_doc->secondLines());
    if (!onLines || bar->state() != Dataset::State::Insert)
        return false;
    // The line being typed goes, the slip stays: a line is kept only by the
    // keys that keep it, never by leaving it. A new line left empty (its
    // picker closed) goes too, and Esc goes on to close the window.
    const bool typed = m_doc->lineBeingTyped();
    bar->cancel();
    return typed;
}

bool DocumentForm::confirmChange()
{
    Dataset* bar = nav()->DataSource();
    if (!bar || !bar->isActive() || bar->state() != Dataset::State::Edit)
        return false;
    for (Dataset* ds : {&m_doc->header(), &m_doc->lines(), &m_doc->secondLines()}) {
        if (ds->isActive() && ds->state() == Dataset::State::Insert)
            return false;
    }
    commitCellEdit();
    if (bar->isEditing())
        bar->post();
    return true;
}

void DocumentForm::newSlip()
{
    commitCellEdit();
    m_doc->finishAndStartNew();
    if (!m_newSlipField.isEmpty())
        m_port.focus(m_newSlipField);
}

bool DocumentForm::saveNewHeader()
{
    Dataset& header = m_doc->header();
    if (nav()->DataSource() != &header || !header.isActive() || header.state() != Dataset::State::Insert)
        return false;
    header.post();
    if (m_grid->isVisibleTo(this))
        QMetaObject::invokeMethod(m_grid, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    return true;
}

void DocumentForm::openFinder()
{
    // A window without a finder leaves its slip as it is.
    if (!m_finder)
        return;
    m_doc->dropEmptySlip();
    const QString chosen = m_finder(this);
    if (!chosen.isEmpty())
        m_doc->chooseFromFinder(chosen);
}

namespace {

// The last column of a grid the user sees; the columns after it are hidden
// for this firm.
int lastVisibleColumn(const QTableView* grid, const DatasetGridModel* model)
{
    for (int c = model->columnCount() - 1; c >= 0; --c) {
        if (!grid->isColumnHidden(c))
            return c;
    }
    return -1;
}

} // namespace

bool DocumentForm::focusInLines() const
{
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == m_grid || m_grid->isAncestorOf(focus));
}

QList<QLineEdit*> DocumentForm::codeBoxes() const
{
    QList<QLineEdit*> out;
    for (const auto& entry : m_codeBoxes)
        if (entry.first)
            out.append(entry.first.data());
    return out;
}

void DocumentForm::addCodeBox(QLineEdit* box, CodeBox codeBox)
{
    m_codeBoxes.append({box, std::move(codeBox)});
}

bool DocumentForm::codeBoxEnter()
{
    QWidget* focus = QApplication::focusWidget();
    for (const auto& entry : std::as_const(m_codeBoxes)) {
        QLineEdit* box = entry.first.data();
        if (!box || box != focus)
            continue;
        const CodeBox codeBox = entry.second;
        if (codeBox.pickable && !codeBox.pickable())
            return false;
        const QString code = box->text().trimmed();
        runAction([&] {
            if (!code.isEmpty() && codeBox.resolves(code)) {
                QPointer<QLineEdit> watched(box);
                codeBox.take(code);
                // Taking it may have moved the cursor on already.
                if (watched && QApplication::focusWidget() == watched.data())
                    moveFocus(this, FocusMove::Next, watched.data());
            } else {
                codeBox.pick();
            }
        });
        return true;
    }
    return false;
}

bool DocumentForm::formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers)
{
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier && codeBoxEnter())
        return true;
    const bool shiftTab = key == Qt::Key_Backtab || (key == Qt::Key_Tab && (modifiers & Qt::ShiftModifier));
    if (shiftTab && !m_headerEntry.isEmpty()) {
        QWidget* focus = QApplication::focusWidget();
        if (focusInLines() || (focus && m_grid2 && (focus == m_grid2 || m_grid2->isAncestorOf(focus))))
            return backToHeader();
    }
    if (m_emptyLineField.isEmpty() || (modifiers & ~Qt::KeypadModifier) != Qt::NoModifier || !focusInLines())
        return false;
    Dataset& lines = m_doc->lines();
    // A cell's list (a line's unit) takes the arrows: they move in it.
    QWidget* focus = QApplication::focusWidget();
    if ((key == Qt::Key_Down || key == Qt::Key_Up) && qobject_cast<QComboBox*>(focus)
        && m_grid->viewport()->isAncestorOf(focus))
        return false;
    if (key == Qt::Key_Down)
        return lines.state() == Dataset::State::Insert;
    if (key != Qt::Key_Up || !lines.isEditing() || !lines.text(m_emptyLineField).trimmed().isEmpty())
        return false;
    const int column = std::max(0, m_grid->currentIndex().column());
    runAction([&] {
        commitCellEdit();
        if (lines.isEditing() && lines.text(m_emptyLineField).trimmed().isEmpty())
            lines.cancel();
        if (lines.recordCount() > 0)
            m_grid->setCurrentIndex(m_linesModel->index(lines.recNo(), column));
    });
    return true;
}

bool DocumentForm::formKeyBeforeBar(int key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_Tab: {
        // Tab (or Enter) in the cell editor of the last column (a drop-down
        // list) ends the line as it does on the grid itself.
        QWidget* focus = QApplication::focusWidget();
        if (modifiers != Qt::NoModifier || !focus)
            return false;
        if (m_grid->viewport()->isAncestorOf(focus) && m_grid->currentIndex().column() == lastVisibleColumn(m_grid, m_linesModel)) {
            commitCellEdit();
            return gridTab(m_grid, m_linesModel, m_doc->lines());
        }
        if (m_grid2 && m_grid2->viewport()->isAncestorOf(focus)
            && m_grid2->currentIndex().column() == lastVisibleColumn(m_grid2, m_lines2Model)) {
            commitCellEdit();
            return gridTab(m_grid2, m_lines2Model, m_doc->secondLines());
        }
        return false;
    }
    case Qt::Key_F2:
        // A change of a saved header or line ("Düzeltme Onayla") is
        // confirmed where it stands; otherwise F2 finishes the slip and
        // starts the next.
        if (modifiers == Qt::NoModifier && confirmChange())
            return true;
        newSlip();
        return true;
    case Qt::Key_F12:
        return modifiers == Qt::NoModifier && dropTypedLine();
    case Qt::Key_F10:
        openFinder();
        return true;
    case Qt::Key_F9:
        if (!m_print)
            return false;
        m_print();
        return true;
    default:
        return false;
    }
}

void DocumentForm::gridEntered()
{
    runAction([this] {
        bindBar();
        m_doc->enterLines();
        if (!m_grid->currentIndex().isValid() && m_doc->lines().recordCount() > 0)
            m_grid->setCurrentIndex(m_linesModel->index(m_doc->lines().recNo(), 0));
    });
}

void DocumentForm::secondGridEntered()
{
    runAction([this] {
        bindBar();
        Dataset& header = m_doc->header();
        if (header.isEditing())
            header.post();
        if (header.isEmpty())
            return;
        Dataset& lines = m_doc->secondLines();
        if (lines.isEmpty() && !lines.isEditing())
            lines.append();
        if (!m_grid2->currentIndex().isValid() && lines.recordCount() > 0)
            m_grid2->setCurrentIndex(m_lines2Model->index(lines.recNo(), 0));
    });
}

bool DocumentForm::gridTab(QTableView* grid, DatasetGridModel* model, Dataset& lines)
{
    // Tab (and Enter, which the key filter turns into Tab) on the last
    // column ends the line and starts the next one, as a data grid does.
    const QModelIndex current = grid->currentIndex();
    if (!current.isValid() || current.column() != lastVisibleColumn(grid, model))
        return false;
    runAction([&lines] {
        if (lines.isEditing())
            lines.post();
        lines.append();
    });
    return true;
}

bool DocumentForm::eventFilter(QObject* watched, QEvent* event)
{
    // The focus coming back to a grid that had it when the window went
    // behind another (a picker or question closed, the window brought
    // forward again) is no entering: a line the picker left without a
    // choice is gone, and starting another would open the picker again for
    // ever. A grid the program sent the focus to meanwhile is entered.
    if (watched == m_grid || (m_grid2 && watched == m_grid2)) {
        bool& leftWithWindow = watched == m_grid ? m_gridLeftWithWindow : m_grid2LeftWithWindow;
        if (event->type() == QEvent::FocusOut) {
            leftWithWindow = focusMovedWithWindow(event);
        } else if (event->type() == QEvent::FocusIn) {
            // Cleared first: entering may open a picker, which the grid
            // loses the focus to again.
            const bool back = focusCameBack(event) && leftWithWindow;
            leftWithWindow = false;
            if (back) {
                bindBar();
                return KartForm::eventFilter(watched, event);
            }
        }
    }
    if (watched == m_grid) {
        if (event->type() == QEvent::FocusIn) {
            gridEntered();
        } else if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Tab && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
                && gridTab(m_grid, m_linesModel, m_doc->lines()))
                return true;
        }
    } else if (m_grid2 && watched == m_grid2) {
        if (event->type() == QEvent::FocusIn) {
            secondGridEntered();
        } else if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Tab && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
                && gridTab(m_grid2, m_lines2Model, m_doc->secondLines()))
                return true;
        }
    }
    if (watched == m_number) {
        if (event->type() == QEvent::FocusIn) {
            // Sent back into the number the user emptied: no proposal over
            // what he is about to type.
            if (!std::exchange(m_numberLeftEmpty, false))
                runAction([this] { m_doc->proposeNumber(); });
        } else if (event->type() == QEvent::FocusOut) {
            const Dataset& h = m_doc->header();
            m_numberLeftEmpty = m_keepEmptiedNumber && !focusMovedWithWindow(event) && h.isActive()
                                && h.state() == Dataset::State::Insert && m_number->text().trimmed().isEmpty();
            if (m_numberLeftEmpty)
                // Only for the way back that leaving it starts.
                QTimer::singleShot(0, this, [this] { m_numberLeftEmpty = false; });
            if (m_doc->spec().numberCheckedOnLeave)
                runAction([this] { m_doc->checkNumberOnLeave(); });
        }
    }
    return KartForm::eventFilter(watched, event);
}

bool DocumentForm::leaveQuestionNeeded()
{
    // A line typed and not kept counts: leaving drops it.
    return m_doc->lineBeingTyped() || m_doc->savedLineCount() > 0;
}

void DocumentForm::closeEvent(QCloseEvent* event)
{
    bool close = true;
    runAction([&] {
        commitCellEdit();
        // Leaving the program has asked already.
        const bool asking = !m_closeWithoutAsking && !ProgramExit::underway();
        if (asking && leaveQuestionNeeded() && !Pickers::pick<LeaveQuestion>().value_or(false)) {
            close = false;
            return;
        }
        m_doc->close();
    });
    if (close)
        event->accept();
    else
        event->ignore();
}

} // namespace darvo
