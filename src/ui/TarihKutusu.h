#pragma once
// The date box of the filters and criteria windows: "05/03/2026", with the
// calendar dropping down.

#include <QDate>
#include <QDateEdit>

namespace darvo {

inline QDateEdit* tarihKutusu(const QDate& tarih, QWidget* parent)
{
    auto* kutu = new QDateEdit(tarih, parent);
    kutu->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    kutu->setCalendarPopup(true);
    return kutu;
}

} // namespace darvo
