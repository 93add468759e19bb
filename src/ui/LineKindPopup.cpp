#include "ui/LineKindPopup.h"

#include "ui/FormSupport.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

namespace darvo {

LineKindPopup::LineKindPopup(QWidget* parent, bool emptyEnterCloses)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint), m_emptyEnterCloses(emptyEnterCloses)
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    Liste = new QListWidget(this);
    v->addWidget(Liste);
    // The keys go to the list: Up and Down move through the kinds.
    setFocusProxy(Liste);
    Liste->setFocus();
    connect(Liste, &QListWidget::itemDoubleClicked, this, [this] { take(); });
    // The popup's keys before the list's own.
    new KeyPreview(this, [this](QKeyEvent* e) { return key(e); });
}

void LineKindPopup::addKind(int kind, const QString& name)
{
    auto* item = new QListWidgetItem(name, Liste);
    item->setData(Qt::UserRole, kind);
    if (Liste->count() == 1)
        Liste->setCurrentRow(0);
}

void LineKindPopup::take()
{
    if (QListWidgetItem* item = Liste->currentItem()) {
        m_kind = item->data(Qt::UserRole).toInt();
        m_save = false;
        accept();
    } else if (m_emptyEnterCloses) {
        accept();
    }
}

bool LineKindPopup::key(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        take();
        return true;
    case Qt::Key_F2:
        m_kind.reset();
        m_save = true;
        accept();
        return true;
    case Qt::Key_Escape:
        m_kind.reset();
        m_save = false;
        reject();
        return true;
    default:
        return false;
    }
}

void LineKindPopup::keyPressEvent(QKeyEvent* e)
{
    if (!key(e))
        QDialog::keyPressEvent(e);
}

} // namespace darvo
