#include "shell/forms/KurTablosu.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QHeaderView>
#include <QLocale>
#include <QTableView>

namespace darvo {

QDateEdit* kurTarihiKutusu(const QDate& tarih, QWidget* parent)
{
    auto* d = new QDateEdit(tarih, parent);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    d->calendarWidget()->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    return d;
}

QTableView* kurTablosu(QAbstractItemModel* model, QWidget* parent)
{
    auto* t = new QTableView(parent);
    t->setModel(model);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every title shows whole ("Türk Lirası  Karşılığı" is wider than a
    // column's default width); a day holds a few rates, so fitting them costs
    // nothing.
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    t->horizontalHeader()->setStretchLastSection(true);
    t->verticalHeader()->setDefaultSectionSize(22);
    return t;
}

} // namespace darvo
