#include "personnel/PersonelHareketTipleri.h"

#include "db/Errors.h"

namespace darvo::personnel {

PersonelHareketTipleri::PersonelHareketTipleri(const QSqlDatabase& db, UserPort& port) : m_port(&port), m_satirlar(db)
{
    m_satirlar.setTable(QStringLiteral("PERSONEL_HAREKET_TIPLERI"));
    m_satirlar.setOrderBy(QStringLiteral("TIP"));
    m_satirlar.beforePost += [](Dataset& ds) {
        // A row without a name is of no use to a slip.
        if (ds.text(QStringLiteral("ADI")).trimmed().isEmpty())
            throw SilentAbort();
    };
}

void PersonelHareketTipleri::open()
{
    m_satirlar.open();
}

bool PersonelHareketTipleri::ekle(const QString& ad)
{
    const QString a = ad.trimmed();
    if (a.isEmpty() || a.size() > 15) {
        m_port->warn(QStringLiteral("Uyarı"), QStringLiteral("Hareket Tipi 1 ile 15 Karakter Arasında Olmalı"));
        return false;
    }
    m_satirlar.append();
    m_satirlar.setValue(QStringLiteral("ADI"), a);
    return true;
}

bool PersonelHareketTipleri::sil()
{
    if (m_satirlar.isEmpty() && !m_satirlar.isEditing())
        return false;
    if (!m_port->ask(silmeSorusu()))
        return false;
    m_satirlar.remove();
    return true;
}

} // namespace darvo::personnel
