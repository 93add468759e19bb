/*
 * Inserts one document line and returns the key that the insert's own RETURNING clause gives;
 * fisSatiriEkle merely supplies the table of the stock slips.
 */
#include "stock/SatirEkleme.h"

#include "db/Connection.h"

#include <QSqlQuery>

namespace darvo::stock {

qint64 satirEkle(const QSqlDatabase& db, const QString& ekleme, qint64 belge, const SatirAlanlari& alanlar)
{
    QString sutunlar;
    // The document key goes first to match LINEINDEX, and the loop adds names and values in one
    // order, so two fields give three columns and three placeholders.
    QVariantList degerler{belge};
    for (const auto& a : alanlar) {
        sutunlar += QStringLiteral(", ") + a.first;
        degerler << a.second;
    }
    QSqlQuery q = runQuery(db,
                           ekleme + QStringLiteral(" (LINEINDEX") + sutunlar + QStringLiteral(") VALUES (?")
                               + QStringLiteral(", ?").repeated(alanlar.size()) + QStringLiteral(") RETURNING INDEXNO"),
                           degerler);
    q.next();
    return q.value(0).toLongLong();
}

qint64 fisSatiriEkle(const QSqlDatabase& db, qint64 fis, const SatirAlanlari& alanlar)
{
    return satirEkle(db, QStringLiteral("INSERT INTO STOK_FIS_HAREKET"), fis, alanlar);
}

} // namespace darvo::stock
