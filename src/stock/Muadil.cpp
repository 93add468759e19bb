/*
 * Finds the stocks that STOK_MUADIL links to a given one and that have a quantity above zero, as a
 * yes/no check and as a read-only list to pick from. Both queries use the same join and
 * conditions, so a change to one belongs in the other too.
 */
#include "stock/Muadil.h"

#include "db/Connection.h"

#include <QSqlQuery>

namespace darvo::stock {

bool stokMuadilVarmi(const QSqlDatabase& db, const QString& stokKodu)
{
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT COUNT(*) FROM STOK_MUADIL M JOIN STOK S ON S.STOKKODU = M.MUADIL "
                                          "WHERE M.STOKKODU = ? AND S.MIKTAR > 0"),
                           {stokKodu});
    return q.next() && q.value(0).toInt() > 0;
}

MuadilListesi::MuadilListesi(const QSqlDatabase& db, const QString& stokKodu) : m_liste(db)
{
    m_liste.setReadOnly(true);
    m_liste.setSql(QStringLiteral("SELECT M.MUADIL, S.STOKAD, S.MIKTAR, S.SATISFIYATI1 FROM STOK_MUADIL M "
                                  "JOIN STOK S ON S.STOKKODU = M.MUADIL "
                                  "WHERE M.STOKKODU = :STOK AND S.MIKTAR > 0 ORDER BY M.SIRA, M.MUADIL"));
    m_liste.setParam(QStringLiteral("STOK"), stokKodu);
    m_liste.open();
}

std::optional<MuadilSecimi> MuadilListesi::sec() const
{
    // A row with an empty STOKAD gives no choice either, just like a closed or empty list.
    if (!m_liste.isActive() || m_liste.isEmpty() || m_liste.text(QStringLiteral("STOKAD")).isEmpty())
        return std::nullopt;
    return MuadilSecimi{m_liste.text(QStringLiteral("MUADIL")), m_liste.decimal(QStringLiteral("SATISFIYATI1"))};
}

} // namespace darvo::stock
