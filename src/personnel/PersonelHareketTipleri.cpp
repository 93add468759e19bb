#include "personnel/PersonelHareketTipleri.h"

namespace darvo::personnel {

PersonelHareketTipleri::PersonelHareketTipleri(const QSqlDatabase& db, UserPort& port) : AdListesi(db, port)
{
    m_satirlar.setTable(QStringLiteral("PERSONEL_HAREKET_TIPLERI"));
    m_satirlar.setOrderBy(QStringLiteral("TIP"));
    // A row without a name is of no use to a slip.
    adiDenetle(QStringLiteral("ADI"));
}

bool PersonelHareketTipleri::ekle(const QString& ad)
{
    return adlaEkle(QStringLiteral("ADI"), ad, 15, QStringLiteral("Hareket Tipi 1 ile 15 Karakter Arasında Olmalı"));
}

} // namespace darvo::personnel
