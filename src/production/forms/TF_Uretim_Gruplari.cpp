/*
 * Puts one list editor over the production groups and the production types: UretimTanimEditoru
 * ties the grid and its buttons to m_liste, and the two derived windows add only the kind, the
 * object name and the title. New and deleted rows go through m_liste, which is given m_port.
 */
#include "production/forms/TF_Uretim_Gruplari.h"

#include <QTableView>

namespace darvo {

using production::UretimTanimListesi;

UretimTanimEditoru::UretimTanimEditoru(UretimTanimListesi::Tur tur, const QSqlDatabase& db, QWidget* parent)
    : ListEditorForm(parent), m_liste(db, tur, m_port)
{
    const bool tip = tur == UretimTanimListesi::Tur::Tip;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (tip)
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    m_liste.open();
    setUpList(m_liste.rows(), {{m_liste.adAlani(), m_liste.kolonBasligi()}},
              {Button::Yeni, Button::Kaydet, Button::Iptal, Button::Sil, Button::Kapat});
    setNewRowAction([this] { return m_liste.yeniKayit(); });
    setDeleteAction([this] { m_liste.kayitSil(); });
    m_port.setControl(m_liste.adAlani(), Grid);
    resize(380, 420);
}

UretimTanimEditoru::~UretimTanimEditoru()
{
    // The grid shows the rows of m_liste, a member destroyed before the base class frees its
    // widgets, so the grid has to go first.
    deleteGrid();
}

TF_Uretim_Gruplari::TF_Uretim_Gruplari(const QSqlDatabase& db, QWidget* parent)
    : UretimTanimEditoru(UretimTanimListesi::Tur::Grup, db, parent)
{
    setObjectName(QStringLiteral("F_Uretim_Gruplari"));
    setWindowTitle(QStringLiteral("Üretim Grupları"));
}

TF_Uretim_Tipi::TF_Uretim_Tipi(const QSqlDatabase& db, QWidget* parent)
    : UretimTanimEditoru(UretimTanimListesi::Tur::Tip, db, parent)
{
    setObjectName(QStringLiteral("F_Uretim_Tipi"));
    setWindowTitle(QStringLiteral("Üretim Tipleri"));
}

} // namespace darvo
