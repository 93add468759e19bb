/*
 * Builds a row of ten record buttons and turns each press into a call on the bound dataset. Clicks
 * and press() both end in act(), which runs the command under runAction() and then recomputes
 * which buttons are enabled. updateButtons() derives that from the dataset's state alone, and also
 * runs when the dataset reports a change. Without a dataset every button is disabled.
 */
#include "ui/DbNavigator.h"

#include "db/Dataset.h"
#include "ui/DatasetLinks.h"
#include "ui/ErrorReporting.h"
#include "ui/MessageBoxes.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace darvo {

namespace {

struct Face {
    const char* glyph;
    const char* hint;
};

// Indexed by Button, so the entries must keep the order of the enum.
const Face kFaces[DbNavigator::ButtonCount] = {
    {"|◀", "İlk Kayıt"},   {"◀", "Önceki Kayıt"}, {"▶", "Sonraki Kayıt"}, {"▶|", "Son Kayıt"},
    {"+", "Kayıt Ekle"},   {"−", "Kayıt Sil"},    {"▲", "Kayıt Düzelt"},  {"✔", "Kaydet"},
    {"✖", "İptal"},        {"↻", "Yenile"},
};

} // namespace

DbNavigator::DbNavigator(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DBNavigator"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    for (int i = 0; i < ButtonCount; ++i) {
        auto* b = new QToolButton(this);
        b->setText(QString::fromUtf8(kFaces[i].glyph));
        b->setToolTip(QString::fromUtf8(kFaces[i].hint));
        // A click leaves the keyboard focus where it was, for example in the grid.
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(30, 24);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(b, &QToolButton::clicked, this, [this, i] { act(Button(i)); });
        row->addWidget(b);
        m_buttons[i] = b;
    }
    updateButtons();
}

void DbNavigator::setDataSource(Dataset* dataset)
{
    m_ds = dataset;
    followDataset(dataset, this, m_links, [this] { updateButtons(); });
    updateButtons();
}

// True means the button was enabled, not that the command succeeded, since act() reports no
// result.
bool DbNavigator::press(Button b)
{
    if (!m_buttons[b]->isEnabled())
        return false;
    act(b);
    return true;
}

void DbNavigator::act(Button b)
{
    if (!m_ds)
        return;
    Dataset& ds = *m_ds;
    runAction([&] {
        switch (b) {
        case First: ds.first(); break;
        case Prior: ds.prior(); break;
        case Next: ds.next(); break;
        case Last: ds.last(); break;
        case Insert:
            // inserted() follows only when insert() returns; an exception from it skips the
            // signal.
            ds.insert();
            emit inserted();
            break;
        case Delete:
            // With an empty question the test short-circuits and no box is shown.
            if (m_deleteQuestion.isEmpty() || evetHayir(m_deleteQuestion))
                ds.remove();
            break;
        case Edit: ds.edit(); break;
        case Post: ds.post(); break;
        case Cancel: ds.cancel(); break;
        case Refresh: ds.refresh(); break;
        case ButtonCount: break;
        }
    });
    updateButtons();
}

void DbNavigator::updateButtons()
{
    const bool active = m_ds && m_ds->isActive();
    const bool editing = active && m_ds->isEditing();
    const bool browsing = active && !editing;
    const bool rows = active && !m_ds->isEmpty();
    // Rows count from 0: with three rows, last is 2, so at row 0 First and Prior are off, and at
    // row 2 Next and Last are.
    const int at = active ? m_ds->recNo() : -1;
    const int last = active ? m_ds->recordCount() - 1 : -1;
    m_buttons[First]->setEnabled(browsing && rows && at > 0);
    m_buttons[Prior]->setEnabled(browsing && rows && at > 0);
    m_buttons[Next]->setEnabled(browsing && rows && at < last);
    m_buttons[Last]->setEnabled(browsing && rows && at < last);
    m_buttons[Insert]->setEnabled(browsing);
    m_buttons[Delete]->setEnabled(browsing && rows);
    m_buttons[Edit]->setEnabled(browsing && rows);
    m_buttons[Post]->setEnabled(editing);
    m_buttons[Cancel]->setEnabled(editing);
    m_buttons[Refresh]->setEnabled(browsing);
}

} // namespace darvo
