/*
 * Reads the old year on a connection of its own under one read-only snapshot, and runs a re-carry
 * as a single transaction on the new year, so that a throw keeps none of it.
 */
#include "yearend/YenidenTasima.h"

#include "db/Errors.h"
#include "db/Transaction.h"
#include "db/fbsql/FbDriver.h"

#include <QSqlDriver>
#include <QSqlError>

#include <atomic>

namespace darvo::yearend {

EskiYilOkumasi::EskiYilOkumasi(const ConnectionParams& eskiYil)
{
    static std::atomic<int> sayac{0};
    // The counter keeps names apart, so several readings can be open at once.
    m_ad = QStringLiteral("devir-eski-%1").arg(++sayac);
    m_db = Connection::open(m_ad, eskiYil);
    if (!fbsql::beginReadOnlySnapshot(m_db)) {
        const QSqlError hata = m_db.driver()->lastError();
        // The handle is released before its connection is removed, and the error is read earlier,
        // while the driver still exists.
        m_db = QSqlDatabase();
        Connection::close(m_ad);
        throw DatabaseError(QStringLiteral("Eski yıl okunamadı"), hata);
    }
}

EskiYilOkumasi::~EskiYilOkumasi()
{
    m_db.rollback();
    m_db = QSqlDatabase();
    Connection::close(m_ad);
}

DevirRaporu yenidenTasi(const ConnectionParams& eskiYil, const QSqlDatabase& yeni, const QDate& devirTarihi,
                        DevirIlerlemesi& ilerleme, const std::function<void(const DevirBaglami&)>& is)
{
    EskiYilOkumasi eski(eskiYil);
    DevirRaporu rapor;
    const DevirBaglami b = baglam(eski.baglanti(), yeni, devirTarihi, devirTarihi.year(), &ilerleme, &rapor);
    Transaction tr(yeni);
    is(b);
    tr.commit();
    return rapor;
}

} // namespace darvo::yearend
