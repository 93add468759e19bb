/*
 * Sets up the single-list editor of the VAT groups: the base class gets the Kdv list, and the
 * constructor adds columns, number format, an amount editor for the rate and the navigator.
 */
#include "stock/forms/TF_Kdv_Gruplar.h"

#include "ui/AmountCells.h"
#include "ui/DbNavigator.h"

#include <QTableView>

namespace darvo {

TF_Kdv_Gruplar::TF_Kdv_Gruplar(const QSqlDatabase& db, QWidget* parent)
    : TekStokListesiEditoru(stock::Liste::Kdv, db, parent)
{
    setObjectName(QStringLiteral("F_Kdv_Gruplar"));
    setUpList(m_liste.rows(),
              {{QStringLiteral("KDVGRUP"), QStringLiteral("KDV Grupları")},
               {QStringLiteral("KDVORAN"), QStringLiteral("KDV Oran ")},
               {QStringLiteral("KDVACIKLAMA"), QStringLiteral("Açıklama")}},
              {Button::Kapat});
    setCaption(Button::Kapat, QStringLiteral("Kapat"));
    model()->setDecimalRange(QStringLiteral("KDVORAN"), 0, 4);
    new AmountCells(Grid, model(), {QStringLiteral("KDVORAN")});
    addNavigator();
    // Both fields name the grid as their control, since neither has a box of its own.
    for (const char* field : {"KDVGRUP", "KDVORAN"})
        m_port.setControl(QString::fromLatin1(field), Grid);
    Grid->setColumnWidth(0, 90);
    Grid->setColumnWidth(1, 80);
    resize(420, 360);
}

} // namespace darvo
