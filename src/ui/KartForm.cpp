#include "ui/KartForm.h"

#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/Errors.h"
#include "core/Rights.h"
#include "ui/ErrorReporting.h"
#include "ui/TDBLabel.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace darvo {

KartForm::KartForm(QWidget* parent)
    : QWidget(parent),
      m_ownDs(std::make_unique<Dataset>(Connection::main())),
      m_ds(m_ownDs.get()),
      m_body(new QWidget(this)),
      m_nav(new TDBLabel(this))
{
    setUp();
}

KartForm::KartForm(Dataset* dataset, QWidget* parent)
    : QWidget(parent), m_ds(dataset), m_body(new QWidget(this)), m_nav(new TDBLabel(this))
{
    setUp();
}

void KartForm::setUp()
{
    m_fields = new FieldBinder(m_ds, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_body, 1);
    layout->addWidget(m_nav);
    m_nav->setDataSource(m_ds);
    m_nav->setKeyRoute([this](int key, Qt::KeyboardModifiers mods) {
        bool used = false;
        runAction([&] { used = formKeys(key, mods); });
        return used;
    });

    m_ds->beforeInsert += [this](Dataset&) { requireRight(hak::Ekle); };
    m_ds->beforeEdit += [this](Dataset&) { requireRight(hak::Degistir); };
    m_ds->beforeDelete += [this](Dataset&) { requireRight(hak::Sil); };

    new KeyPreview(this, [this](QKeyEvent* e) { return handleKey(e); });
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

} // namespace darvo
