#include "ui/LineKindPopup.h"

#include "ui/FormSupport.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QScrollBar>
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

void LineKindPopup::showEvent(QShowEvent* event)
{
    // The names are the kind tables' data, in the screen's font: the popup
    // grows to show each whole ("Banka Hesabı", not "Banka Hesa").
    constexpr int maxRows = 12;
    const int rows = qBound(1, static_cast<int>(Liste->count()), maxRows);
    const int frame = 2 * Liste->frameWidth();
    const int scrollBar = Liste->count() > maxRows ? Liste->verticalScrollBar()->sizeHint().width() : 0;
    const int wide = Liste->sizeHintForColumn(0) + frame + scrollBar + 2 * Liste->spacing() + 4;
    const int high = qMax(0, Liste->sizeHintForRow(0)) * rows + frame + 2 * rows * Liste->spacing();
    if (wide > width() || high > height()) {
        // A size the popup fixed for itself gives way.
        setMaximumSize(qMax(maximumWidth(), wide), qMax(maximumHeight(), high));
        resize(qMax(width(), wide), qMax(height(), high));
    }
    QDialog::showEvent(event);
}

} // namespace darvo
