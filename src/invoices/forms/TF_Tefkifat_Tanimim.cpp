/*
 * Sets up an editable grid over the rows of m_liste, which is opened first. The buttons, columns
 * and key handling come from ListEditorForm, while new rows and deletions are handed to m_liste
 * through the two actions set here.
 */
#include "invoices/forms/TF_Tefkifat_Tanimim.h"

#include <QTableView>

namespace darvo {

TF_Tefkifat_Tanimim::TF_Tefkifat_Tanimim(const QSqlDatabase& db, QWidget* parent)
    : ListEditorForm(parent), m_liste(db, m_port)
{
    setObjectName(QStringLiteral("F_Tefkifat_Tanimim"));
    setWindowTitle(QStringLiteral("Tefkifat Tanım"));
    m_liste.open();
    // The key and the value are the database's.
    setUpList(m_liste.rows(),
              {{QStringLiteral("INDEXNO"), QStringLiteral("#")},
               {QStringLiteral("KODU"), QStringLiteral("Kodu")},
               {QStringLiteral("GOSTER"), QStringLiteral("Tefkifat Orani")},
               {QStringLiteral("SONUC"), QStringLiteral("R.Değer")},
               {QStringLiteral("ADI"), QStringLiteral("Tefikat Adı")}},
              {Button::Yeni, Button::Kaydet, Button::Iptal, Button::Sil, Button::Kapat},
              {QStringLiteral("INDEXNO"), QStringLiteral("SONUC")}, 1);
    model()->setDecimalRange(QStringLiteral("SONUC"), 0, 8);
    setNewRowAction([this] { return m_liste.yeniKayit(); }, 1);
    setDeleteAction([this] { m_liste.kayitSil(); });
    m_port.setControl(QStringLiteral("GOSTER"), Grid);
    // Widths go by position in the column list above: 0 is INDEXNO, 3 is SONUC, and ADI gets none
    // here. Reordering that list means changing these numbers too.
    Grid->setColumnWidth(0, 50);
    Grid->setColumnWidth(1, 110);
    Grid->setColumnWidth(2, 110);
    Grid->setColumnWidth(3, 100);
    resize(720, 420);
    setMinimumSize(700, 380); // the frame sizes a new window by its minimum
}

} // namespace darvo
