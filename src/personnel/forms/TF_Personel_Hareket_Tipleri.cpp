/*
 * Sets up the grid window for the personnel movement types, leaving the list handling to the
 * AdListesiFormu base.
 */
#include "personnel/forms/TF_Personel_Hareket_Tipleri.h"

#include <QTableView>

namespace darvo {

TF_Personel_Hareket_Tipleri::TF_Personel_Hareket_Tipleri(const QSqlDatabase& db, QWidget* parent)
    : AdListesiFormu(parent, db)
{
    using personnel::PersonelHareketTipleri;
    // The unit is typed next, in the new row.
    turListesiKur(QStringLiteral("F_Personel_Hareket_Tipleri"), QStringLiteral("Personel Hareket Tipleri"),
                  PersonelHareketTipleri::HakKodu,
                  {{QStringLiteral("ADI"), QStringLiteral("Personel Hareket Tipleri")},
                   {QStringLiteral("BIRIM"), QStringLiteral("Birim")},
                   {QStringLiteral("BIRIM_UCRET"), QStringLiteral("Birim Ücret"), 2}},
                  {PersonelHareketTipleri::girisBasligi(), PersonelHareketTipleri::girisSorusu(), 15, 1});
    // Every edit trigger is on, so merely moving onto a cell opens its editor and a new row can be
    // filled from the keyboard.
    Grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    resize(480, 360);
}

} // namespace darvo
