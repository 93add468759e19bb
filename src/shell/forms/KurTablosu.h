#pragma once
// What the two rate windows (TF_ParaKuru, TF_Kur_Secim) build alike: the
// date box with a Turkish calendar and the rates grid.

#include <QDate>

class QAbstractItemModel;
#include "ui/WidgetsFwd.h"

namespace darvo {

// A "dd/MM/yyyy" date box whose calendar names months and days in Turkish
// (the program's own formats stay as they are).
QDateEdit* kurTarihiKutusu(const QDate& tarih, QWidget* parent);

// The rates grid: whole rows, one at a time, not edited in its cells.
QTableView* kurTablosu(QAbstractItemModel* model, QWidget* parent);

} // namespace darvo
