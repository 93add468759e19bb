/*
 * Edits the menu groups in a one-column grid with a navigator, over a list that is opened before
 * the grid is set up.
 */
#include "restaurant/forms/TF_Adisyon_Stok_Grup.h"

#include "core/UserPort.h"
#include "ui/DbNavigator.h"

#include <QTableView>
#include <QToolButton>

namespace darvo {

TF_Adisyon_Stok_Grup::TF_Adisyon_Stok_Grup(const QSqlDatabase& db, QWidget* parent)
    : ListEditorForm(parent), m_liste(db, m_port)
{
    setObjectName(QStringLiteral("F_Adisyon_Stok_Grup"));
    setWindowTitle(QStringLiteral("Grup Tanim"));
    m_liste.open();
    setUpList(m_liste.gruplar(), {{QStringLiteral("GRUP"), QStringLiteral("Grup Adı ")}}, {Button::Kapat});
    setCaption(Button::Kapat, QStringLiteral("Kapat"));
    DbNavigator* nav = addNavigator();
    nav->setDeleteQuestion(deleteQuestion());
    // The other navigator buttons stay; names are typed straight into the grid.
    for (DbNavigator::Button b : {DbNavigator::First, DbNavigator::Last, DbNavigator::Edit})
        nav->button(b)->hide();
    m_port.setControl(QStringLiteral("GRUP"), Grid);
    resize(360, 420);
}

TF_Adisyon_Stok_Grup::~TF_Adisyon_Stok_Grup()
{
    // Child widgets outlive the members, so the grid must go before m_liste does.
    deleteGrid();
}

} // namespace darvo
