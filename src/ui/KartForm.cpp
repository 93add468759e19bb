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
      m_ds(std::make_unique<Dataset>(Connection::main())),
      m_body(new QWidget(this)),
      m_nav(new TDBLabel(this))
{
    m_fields = new FieldBinder(m_ds.get(), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_body, 1);
    layout->addWidget(m_nav);
    m_nav->setDataSource(m_ds.get());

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

bool KartForm::handleKey(QKeyEvent* event)
{
    bool used = false;
    const bool completed = runAction([&] {
        used = applyFormKeys(this, event, [this](int key, Qt::KeyboardModifiers mods) {
            return formKeyBeforeBar(key, mods) || m_nav->keyp(key, mods) || formKey(key, mods);
        });
    });
    // A key whose action ended early is used up all the same.
    return used || !completed;
}

} // namespace darvo
