/*
 * Reads whether a stock is tracked by lot, and runs the lot grid of one stock: which lots are
 * listed, whether the current one may go, and how a new one is written. PartiListesi opens its
 * dataset in the constructor, where the mode decides both the filter and the read-only state, and
 * the later calls work on that dataset. engel and silmeEngeli just return a text, so a caller asks
 * them before ekle and sil, which do not repeat those checks.
 */
#include "stock/PartiNo.h"

#include "db/Connection.h"
#include "db/Decimal.h"
#include "db/Errors.h"

#include <QSqlQuery>

namespace darvo::stock {

bool stokPartiLotZorunlumu(const QSqlDatabase& db, const QString& stokKodu)
{
    if (stokKodu.isEmpty())
        return false;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT PARTINO_TAKIP FROM STOK WHERE STOKKODU = ?"), {stokKodu});
    // An unknown code gives no row and a NULL column reads as 0; both mean not tracked.
    return q.next() && q.value(0).toInt() == 1;
}

YeniParti YeniParti::oneri(const QString& stokKodu, const QDate& bugun)
{
    return {stokKodu, QString(), bugun, bugun.addDays(365)};
}

QString YeniParti::engel() const
{
    if (partiNo.trimmed().isEmpty())
        return QStringLiteral("Parti & Lot değeri boş bırakılamaz!");
    return {};
}

PartiListesi::PartiListesi(const QSqlDatabase& db, const QString& stokKodu, PartiModu mod)
    : m_db(db), m_stokKodu(stokKodu), m_mod(mod), m_liste(db)
{
    m_liste.setTable(QStringLiteral("STOK_PARTINO_LISTESI"));
    m_liste.setWhere(mod == PartiModu::Cikis ? QStringLiteral("STOKKODU = :STOK AND ADET > 0")
                                             : QStringLiteral("STOKKODU = :STOK"));
    m_liste.setParam(QStringLiteral("STOK"), stokKodu);
    m_liste.setOrderBy(QStringLiteral("PARTINO"));
    m_liste.setReadOnly(mod == PartiModu::Cikis);
    m_liste.open();
}

QString PartiListesi::silmeEngeli() const
{
    if (!m_liste.isActive() || m_liste.isEmpty())
        return {};
    // The fraction is cut off before the comparison: a lot of 0.4 counts as empty and may go,
    // while 1.2 becomes 1 and blocks the delete.
    if (m_liste.decimal(QStringLiteral("ADET")).round(0, Rounding::Truncate) != Decimal(0))
        return QStringLiteral("Adet Sıfır(0) olan kayıtlar silinebilir!");
    return {};
}

void PartiListesi::sil()
{
    if (m_liste.isActive() && !m_liste.isEmpty())
        m_liste.remove();
}

QString PartiListesi::ekle(const YeniParti& parti)
{
    m_liste.append();
    m_liste.setValue(QStringLiteral("STOKKODU"), m_stokKodu);
    m_liste.setValue(QStringLiteral("PARTINO"), parti.partiNo.trimmed());
    m_liste.setValue(QStringLiteral("URETIM_TARIHI"), QDateTime(parti.uretimTarihi, QTime(0, 0)));
    m_liste.setValue(QStringLiteral("SON_KULLANIM_TARIHI"), QDateTime(parti.sonKullanmaTarihi, QTime(0, 0)));
    try {
        // A refused row is cancelled so the dataset does not stay in insert; other errors pass on
        // to the caller.
        m_liste.post();
    } catch (const SilentAbort&) {
        // The dataset told the user (a number the stock has already).
        m_liste.cancel();
    }
    return parti.partiNo.trimmed();
}

} // namespace darvo::stock
