#include "ui/KartForm.h"

#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/Errors.h"
#include "core/Rights.h"
#include "ui/ErrorReporting.h"
#include "ui/TDBLabel.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace darvo {

namespace {

// The fields' room: as large as the fields want where there is space, with
// scroll bars where the window is smaller (a 768-pixel screen).
//
// The body is sized here rather than by the scroll area's own resizing: a
// body holding a word-wrapped label (an amount in words, a summary line)
// would be given its preferred height for the width there, so its lines
// grid would keep its preferred height and push the totals below the
// screen. Here it gets the room there is, and scrolls only when its least
// size is larger.
class BodyArea : public QScrollArea {
public:
    explicit BodyArea(QWidget* parent) : QScrollArea(parent)
    {
        setObjectName(QStringLiteral("BodyArea"));
        setWidgetResizable(false);
        setFrameShape(QFrame::NoFrame);
        // Enter and Tab go from field to field, never to the area itself.
        setFocusPolicy(Qt::NoFocus);
    }
    void holdBody(QWidget* body)
    {
        setWidget(body);
        body->installEventFilter(this);
        fitBody();
    }
    // The whole body, not the scroll area's usual few lines of text: a form
    // opens at its full size where the work area allows it.
    QSize sizeHint() const override
    {
        const int f = 2 * frameWidth();
        return widget() ? widget()->sizeHint() + QSize(f, f) : QScrollArea::sizeHint();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QScrollArea::resizeEvent(event);
        fitBody();
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The body's layout has just taken its new least size.
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            fitBody();
        return QScrollArea::eventFilter(watched, event);
    }

private:
    // The least height of the body at `width`.
    int leastHeight(const QWidget* body, int width) const
    {
        int h = qMax(body->minimumSizeHint().height(), body->minimumHeight());
        if (const QLayout* l = body->layout(); l && l->hasHeightForWidth())
            h = qMax(h, l->totalMinimumHeightForWidth(width));
        return h;
    }
    void fitBody()
    {
        QWidget* body = widget();
        if (!body || m_fitting)
            return;
        m_fitting = true;
        const QSize room = maximumViewportSize();
        const int leastWidth = qMax(body->minimumSizeHint().width(), body->minimumWidth());
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        int width = qMax(room.width(), leastWidth);
        int height = leastHeight(body, width);
        // An upright scroll bar takes its width from the body, a sideways
        // one its height.
        if (height > room.height()) {
            width = qMax(room.width() - bar, leastWidth);
            height = leastHeight(body, width);
        }
        const int roomHeight = width > room.width() - (height > room.height() ? bar : 0)
            ? room.height() - bar
            : room.height();
        body->resize(width, qMax(height, roomHeight));
        m_fitting = false;
    }

    bool m_fitting = false;
};

// The shown page of the form's page controls whose caption carries `key`
// as its Alt letter ("&2 Cari Hareketleri"); none: {nullptr, -1}.
std::pair<QTabWidget*, int> pageOfAltKey(QWidget* form, int key, Qt::KeyboardModifiers modifiers)
{
    if ((modifiers & ~Qt::KeypadModifier) != Qt::AltModifier || key == Qt::Key_Alt)
        return {nullptr, -1};
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, Qt::Key(key)));
    for (QTabWidget* pages : form->findChildren<QTabWidget*>()) {
        if (!pages->isVisibleTo(form))
            continue;
        for (int i = 0; i < pages->count(); ++i) {
            if (pages->isTabVisible(i) && pages->isTabEnabled(i) && QKeySequence::mnemonic(pages->tabText(i)) == wanted)
                return {pages, i};
        }
    }
    return {nullptr, -1};
}

// The main window's menu bar also takes Alt and a digit ("&2 Stok"); a
// key a page of the form carries is the form's: it is claimed before the
// window's shortcuts are tried, and arrives as a key press.
class AltKeyClaim : public QObject {
public:
    explicit AltKeyClaim(QWidget* form) : QObject(form), m_form(form) { qApp->installEventFilter(this); }
    ~AltKeyClaim() override
    {
        if (qApp)
            qApp->removeEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (w != m_form && !m_form->isAncestorOf(w))
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!pageOfAltKey(m_form, key->key(), key->modifiers()).first)
            return false;
        event->accept();
        return true;
    }

private:
    QWidget* m_form;
};

} // namespace

KartForm::KartForm(QWidget* parent)
    : QWidget(parent),
      m_ownDs(std::make_unique<Dataset>(Connection::main())),
      m_ds(m_ownDs.get()),
      m_bodyArea(new BodyArea(this)),
      m_body(new QWidget),
      m_nav(new TDBLabel(this))
{
    setUp();
}

KartForm::KartForm(Dataset* dataset, QWidget* parent)
    : QWidget(parent),
      m_ds(dataset),
      m_bodyArea(new BodyArea(this)),
      m_body(new QWidget),
      m_nav(new TDBLabel(this))
{
    setUp();
}

void KartForm::setUp()
{
    m_fields = new FieldBinder(m_ds, this);
    m_body->setObjectName(QStringLiteral("Body"));
    static_cast<BodyArea*>(m_bodyArea)->holdBody(m_body);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_bodyArea, 1);
    m_layout->addWidget(m_nav);
    m_nav->setDataSource(m_ds);
    m_nav->setKeyRoute([this](int key, Qt::KeyboardModifiers mods) {
        bool used = false;
        runAction([&] { used = formKeys(key, mods); });
        return used;
    });
    // A field reached by Enter or a click below the visible part is
    // scrolled into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && m_body->isAncestorOf(now))
            m_bodyArea->ensureWidgetVisible(now, 8, 8);
    });

    m_ds->beforeInsert += [this](Dataset&) { requireRight(hak::Ekle); };
    m_ds->beforeEdit += [this](Dataset&) { requireRight(hak::Degistir); };
    m_ds->beforeDelete += [this](Dataset&) { requireRight(hak::Sil); };

    new KeyPreview(this, [this](QKeyEvent* e) { return handleKey(e); });
    new AltKeyClaim(this);
}

QPushButton* KartForm::keyButton(const QString& caption, const QString& name, int key,
                                 Qt::KeyboardModifiers modifiers)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QPushButton::clicked, this, [this, key, modifiers] {
        runAction([&] { formKeys(key, modifiers); });
    });
    return button;
}

QTabWidget* KartForm::bodyPages()
{
    auto* pages = new QTabWidget(m_body);
    pages->setObjectName(QStringLiteral("PageControl1"));
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(4, 4, 4, 4);
    column->addWidget(pages);
    return pages;
}

void KartForm::focusCardField(const QString& field, QTabWidget* pages, QTabWidget* subPages)
{
    QWidget* w = m_fields->controlOf(field);
    if (!w)
        return;
    if (pages->currentIndex() != 0)
        pages->setCurrentIndex(0);
    for (int i = 0; i < subPages->count(); ++i) {
        if (subPages->widget(i)->isAncestorOf(w))
            subPages->setCurrentIndex(i);
    }
    w->setFocus();
}

QHBoxLayout* KartForm::buttonRow()
{
    if (!m_buttonRow) {
        auto* row = new QWidget(this);
        row->setObjectName(QStringLiteral("ButtonRow"));
        m_buttonRow = new QHBoxLayout(row);
        m_buttonRow->addStretch(1);
        m_layout->insertWidget(m_layout->indexOf(m_nav), row);
    }
    return m_buttonRow;
}

QLabel* KartForm::noticeLine()
{
    if (!m_notice) {
        m_notice = new QLabel(this);
        m_notice->setObjectName(QStringLiteral("Uyari"));
        m_notice->setWordWrap(true);
        m_notice->setContentsMargins(6, 3, 6, 3);
        m_notice->setStyleSheet(QStringLiteral("background: #fff4c2; color: #6b4a00;"));
        m_notice->hide();
        // Under the body, above the form's buttons and the bar.
        m_layout->insertWidget(m_layout->indexOf(m_bodyArea) + 1, m_notice);
    }
    return m_notice;
}

KartForm::~KartForm()
{
    // The bar and the bindings go before the dataset they watch.
    delete m_nav;
    delete m_fields;
}

void KartForm::requireRight(QChar letter)
{
    if (m_rightsCode.isEmpty())
        return;
    const bool allowed = m_rightsHook ? m_rightsHook(m_rightsCode, letter) : checkRight(m_rightsCode, letter);
    if (!allowed)
        throw SilentAbort();
}

bool KartForm::formKey(int, Qt::KeyboardModifiers)
{
    return false;
}

bool KartForm::formKeyBeforeBar(int, Qt::KeyboardModifiers)
{
    return false;
}

bool KartForm::formKeyBeforeFilter(int, Qt::KeyboardModifiers)
{
    return false;
}

bool KartForm::formKeys(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_F12 && modifiers == Qt::NoModifier && escapeKeepsTypedRecord())
        return true;
    return formKeyBeforeBar(key, modifiers) || m_nav->keyp(key, modifiers) || formKey(key, modifiers);
}

bool KartForm::escapeKeepsTypedRecord()
{
    // Esc belongs to the box the user is in (a list left closed, a value
    // he means to retype), never to what he typed into the card: a card
    // being entered or changed by him is kept, to be confirmed (F2) or
    // taken back (F3, the bar's "İptal") first. A card the program started
    // and the user has not touched closes as ever.
    return m_ds->isActive() && m_ds->isEditing() && m_fields->typedIntoRow();
}

bool KartForm::handleKey(QKeyEvent* event)
{
    // Alt and the letter of a page's caption brings that page forward.
    if (const auto [pages, index] = pageOfAltKey(this, event->key(), event->modifiers()); pages) {
        pages->setCurrentIndex(index);
        return true;
    }
    // An empty date box keeps Tab for its day, month and year sections,
    // which it does not show: Tab goes on to the next field from it.
    const Qt::KeyboardModifiers shift = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Tab && shift == Qt::NoModifier) || event->key() == Qt::Key_Backtab) {
        auto* box = qobject_cast<QAbstractSpinBox*>(QApplication::focusWidget());
        if (box && isAncestorOf(box) && !box->specialValueText().isEmpty() && box->text() == box->specialValueText())
            return moveFocus(this, event->key() == Qt::Key_Tab ? FocusMove::Next : FocusMove::Previous);
    }
    bool used = false;
    const bool completed = runAction([&] {
        const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
        if (formKeyBeforeFilter(event->key(), mods)) {
            used = true;
            return;
        }
        used = applyFormKeys(this, event, [this](int key, Qt::KeyboardModifiers m) { return formKeys(key, m); });
    });
    // A key whose action ended early is used up all the same.
    return used || !completed;
}

void KartForm::limitTextLengths()
{
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        const QString alan = m_fields->fieldOf(e);
        const int i = alan.isEmpty() ? -1 : m_ds->fieldIndex(alan);
        if (i >= 0 && m_ds->fields()[i].length > 0 && !m_ds->fields()[i].isNumeric)
            e->setMaxLength(m_ds->fields()[i].length);
    }
}

void KartForm::wireCardButtons(const CardButtons& buttons, CardActions actions)
{
    if (buttons.newCard)
        connect(buttons.newCard, &QPushButton::clicked, this, [this, buttons, act = actions.newCard] {
            runAction([&] {
                if (buttons.pages)
                    buttons.pages->setCurrentIndex(0);
                if (buttons.codeBox)
                    buttons.codeBox->setFocus();
                act();
                fields().refresh();
            });
        });
    if (buttons.generateCode)
        connect(buttons.generateCode, &QPushButton::clicked, this, [this, act = actions.generateCode] {
            runAction([&] {
                act();
                fields().refresh();
            });
        });
    if (buttons.save)
        connect(buttons.save, &QPushButton::clicked, this, [act = actions.save] { runAction(act); });
    if (buttons.cancel)
        connect(buttons.cancel, &QPushButton::clicked, this, [act = actions.cancel] { runAction(act); });
    if (buttons.close)
        connect(buttons.close, &QPushButton::clicked, this, [this] { closeForm(this); });
}

} // namespace darvo
