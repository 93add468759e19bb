#pragma once
// TF_Personel_Hareket_Tipleri without its window: the personnel movement
// types (PERSONEL_HAREKET_TIPLERI) the personnel and salary slips offer as
// line types, with their unit and unit wage. The database numbers TIP.
//
// Rights "a084": 'E' add, 'D' change, 'S' delete (hooked by the window).

#include "treasury/TurListeleri.h"

#include <QSqlDatabase>

namespace darvo::personnel {

// "Kayıt Sil" deletes the current row unless the answer is No; slip lines
// of the type keep their number and lose the name.
class PersonelHareketTipleri : public treasury::AdListesi {
public:
    static constexpr const char* HakKodu = "a084";

    PersonelHareketTipleri(const QSqlDatabase& db, UserPort& port);

    // "Yeni Kayıt" confirmed: a new row with the name, left for the user to
    // give its unit and wage and save. False (the user told) for an empty
    // or too long name.
    bool ekle(const QString& ad);

    static QString girisBasligi() { return QStringLiteral("Personel Hareket Tipleri"); }
    static QString girisSorusu() { return QStringLiteral("Yeni Hareket Tipi Giriniz"); }
};

} // namespace darvo::personnel
