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

Choices kullaniciDepolari(const QSqlDatabase& db, const OturumAyarlari& oturum, DepoListesi tur)
{
    Choices hepsi = depoSecimleri(db);
    bool ok = false;
    const int kendi = oturum.OturumDepo.trimmed().toInt(&ok);
    const bool sinirli = tur == DepoListesi::Secim ? oturum.DigerDepolarIslem != 0 : oturum.DigerDepolarIslem == 2;
    if (!ok || !sinirli)
        return hepsi;
    Choices c;
    for (const auto& d : hepsi)
        if (d.first.toInt() == kendi)
            c.append(d);
    return c;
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

Choices ozelKodSecimleri(const QSqlDatabase& db, int n)
{
    static const char* const tablolar[] = {"STOK_OZELKOD1", "STOK_OZELKOD2", "STOK_OZELKOD3", "STOK_OZELKOD4"};
    if (n < 1 || n > 4)
        return {};
    // The table name is one of the four above.
    return oku(db, QStringLiteral("SELECT OZELKOD, OZELKOD FROM %1 ORDER BY 1").arg(QLatin1String(tablolar[n - 1])));
}

} // namespace darvo::stock
