#include "stock/StokSecimleri.h"

#include "db/Connection.h"

#include <QSqlQuery>

namespace darvo::stock {

namespace {

Choices oku(const QSqlDatabase& db, const QString& sql)
{
    Choices c;
    QSqlQuery q = runQuery(db, sql);
    while (q.next())
        c.append({q.value(0), q.value(1).toString().trimmed()});
    return c;
}

} // namespace

Choices birimSecimleri(const QSqlDatabase& db)
{
    return oku(db, QStringLiteral("SELECT BIRIMKODU, BIRIMADI FROM STOK_BIRIMLER ORDER BY BIRIMKODU"));
}

Choices depoSecimleri(const QSqlDatabase& db)
{
    return oku(db, QStringLiteral("SELECT DEPONO, DEPOADI FROM STOK_DEPO ORDER BY DEPONO"));
}

Choices grupSecimleri(const QSqlDatabase& db)
{
    return oku(db, QStringLiteral("SELECT STOKGRUBU, GRUPADI FROM STOK_STOKGRUBU ORDER BY GRUPADI"));
}

Choices ureticiSecimleri(const QSqlDatabase& db)
{
    return oku(db, QStringLiteral("SELECT FIRMAKODU, FIRMAADI FROM STOK_URETICI_FIRMA ORDER BY FIRMAADI"));
}

Choices stokTipiSecimleri(const QSqlDatabase& db)
{
    return oku(db, QStringLiteral("SELECT INDEXNO, STOK_TIPI FROM STOK_TIPI ORDER BY INDEXNO"));
}

Choices merkezSecimleri(const QSqlDatabase& db)
{
    return oku(db, QStringLiteral("SELECT INDEXNO, ACIKLAMA FROM SORUMLULUK_MERKEZI ORDER BY INDEXNO"));
}

} // namespace darvo::stock
