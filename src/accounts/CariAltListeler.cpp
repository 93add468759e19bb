/*
 * Ties three datasets to the card as its details and hangs their default values and checks on the
 * datasets' events. The constructor does the wiring and ac() opens them; from then on the rules
 * run by themselves whenever a row is added or posted. A check stops a save by throwing
 * SilentAbort. Some handlers hold this object's address, so it has to stay where it was built.
 */
#include "accounts/CariAltListeler.h"

#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Errors.h"

#include <QSqlQuery>

namespace darvo {

namespace {

void detay(Dataset& ds, const QString& tablo, Dataset& kart, const QString& sira)
{
    ds.setTable(tablo);
    ds.setOrderBy(sira);
    ds.setMaster(&kart, {{QStringLiteral("CARIKOD"), QStringLiteral("CARIKOD")}});
    // What the database stored (a key from the generator) shows at once.
    ds.afterPost += [](Dataset& d) { d.refresh(); };
}

} // namespace

// port is kept by reference and must outlive this object.
CariAltListeler::CariAltListeler(Dataset& kart, const QSqlDatabase& db, UserPort& port, StokSecici stokSec)
    : m_fiyat(db), m_indirim(db), m_banka(db), m_db(db), m_port(port), m_stokSec(std::move(stokSec))
{
    // Filled in before the handlers can run, because calling an empty std::function throws.
    if (!m_stokSec)
        m_stokSec = [] { return Pickers::pick<PricedStockPicker>(); };
    detay(m_fiyat, QStringLiteral("CARI_FIYAT"), kart, QStringLiteral("STOKKOD"));
    detay(m_indirim, QStringLiteral("CARI_STOK_GROUP_INDIRIM"), kart, QStringLiteral("STOKGRUBU"));
    detay(m_banka, QStringLiteral("CARI_BANKA_HESAPLARI"), kart, QStringLiteral("INDEXNO"));

    // A new special price starts from a chosen stock at its sales price; the
    // key is the database's (0 asks the generator).
    m_fiyat.onNewRecord += [this](Dataset& d) {
        d.setValue(QStringLiteral("INDEXNO"), 0);
        // If nothing is picked, the row keeps no stock and fiyatKontrol drops it on saving. A
        // stock without a sales price leaves FIYAT unset, so the user has to type one.
        if (const auto secim = m_stokSec()) {
            d.setValue(QStringLiteral("STOKKOD"), secim->code);
            if (!secim->salesPrice.isNull())
                d.setValue(QStringLiteral("FIYAT"), secim->salesPrice);
        }
    };
    m_fiyat.beforePost += [this](Dataset& d) { fiyatKontrol(d); };
    m_indirim.onNewRecord += [](Dataset& d) { d.setValue(QStringLiteral("INDEXNO"), 0); };
    m_indirim.beforePost += [this](Dataset& d) { indirimKontrol(d); };
    m_banka.onNewRecord += [](Dataset& d) { d.setValue(QStringLiteral("INDEXNO"), 0); };
}

void CariAltListeler::ac()
{
    m_fiyat.open();
    m_indirim.open();
    m_banka.open();
}

// The two failures end differently: a row without a stock is cancelled, while one without a price
// is not, so it can be completed. Only a null price is refused; 0 passes.
void CariAltListeler::fiyatKontrol(Dataset& d)
{
    if (d.value(QStringLiteral("STOKKOD")).toString().trimmed().isEmpty()) {
        d.cancel();
        throw SilentAbort();
    }
    if (d.value(QStringLiteral("FIYAT")).isNull()) {
        m_port.warn(QStringLiteral("Uyarı"), QStringLiteral("Fiyat geçersiz değer"));
        throw SilentAbort();
    }
}

// As with prices, only the missing key cancels the row. Here a rate of 0 is refused like a null
// one, and the null test comes before the conversion to Decimal.
void CariAltListeler::indirimKontrol(Dataset& d)
{
    if (d.value(QStringLiteral("STOKGRUBU")).isNull()) {
        d.cancel();
        throw SilentAbort();
    }
    const QVariant oran = d.value(QStringLiteral("SATIS_ORAN"));
    if (oran.isNull() || Decimal::fromVariant(oran).isZero()) {
        m_port.warn(QStringLiteral("Uyarı"), QStringLiteral("Oran geçersiz değer"));
        throw SilentAbort();
    }
}

QString CariAltListeler::stokAdi(const QString& stokKodu) const
{
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT STOKAD FROM STOK WHERE STOKKODU = ?"), {stokKodu});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

QString CariAltListeler::grupAdi(const QVariant& grup) const
{
    // NULL equals nothing in SQL, so the query could find no row anyway.
    if (grup.isNull())
        return {};
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT GRUPADI FROM STOK_STOKGRUBU WHERE STOKGRUBU = ?"), {grup});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

} // namespace darvo
