#pragma once
// The date box of the filters and criteria windows: "05/03/2026", with the
// calendar dropping down.

#include "db/Formats.h"

#include <QDate>
#include <QDateEdit>

namespace darvo {

inline QDateEdit* tarihKutusu(const QDate& tarih, QWidget* parent)
{
    auto* kutu = new QDateEdit(tarih, parent);
    kutu->setDisplayFormat(ProgramDateFormat);
    kutu->setCalendarPopup(true);
    return kutu;
}

} // namespace darvo
