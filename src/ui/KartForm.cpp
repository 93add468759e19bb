#include "ui/KartForm.h"

#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/Errors.h"
#include "core/Rights.h"
#include "ui/ErrorReporting.h"
#include "ui/TDBLabel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace darvo {

namespace {

// The fields' room: as large as the fields want where there is space, with
// scroll bars where the window is smaller (a 768-pixel screen).
class BodyArea : public QScrollArea {
public:
    explicit BodyArea(QWidget* parent) : QScrollArea(parent)
    {
        setObjectName(QStringLiteral("BodyArea"));
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        // Enter and Tab go from field to field, never to the area itself.
        setFocusPolicy(Qt::NoFocus);
    }
    // The whole body, not the scroll area's usual few lines of text: a form
    // opens at its full size where the work area allows it.
    QSize sizeHint() const override
    {
        const int f = 2 * frameWidth();
        return widget() ? widget()->sizeHint() + QSize(f, f) : QScrollArea::sizeHint();
    }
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
    m_bodyArea->setWidget(m_body);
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
    return formKeyBeforeBar(key, modifiers) || m_nav->keyp(key, modifiers) || formKey(key, modifiers);
}

bool KartForm::handleKey(QKeyEvent* event)
{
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
