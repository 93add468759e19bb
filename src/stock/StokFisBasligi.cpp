#include "stock/StokFisBasligi.h"

#include "document/SatisPersoneli.h"

#include "core/Pickers.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "document/Document.h"
#include "stock/StockPicks.h"
#include "accounts/AccountSlipPicks.h"

#include <QSqlQuery>

namespace darvo::stock {

StokFisBasligi::StokFisBasligi(Document& belge, StokFisTuru tur, UserPort& port)
    : m_belge(belge), m_tur(tur), m_port(port)
{
    // A closed slip is not saved without the cash box it was settled
    // through; one chosen before is kept.
    m_belge.header().beforePost += [](Dataset& b) {
        if (b.toInt(QStringLiteral("KAPALI")) != 1 || !b.text(QStringLiteral("KASAKODU")).trimmed().isEmpty())
            return;
        for (;;) {
            const auto kasa = Pickers::pick<CashBoxPicker>(CashBoxPicker::Args{0, QString()});
            if (!kasa)
                throw SilentAbort();
            if (!kasa->kasaKodu.trimmed().isEmpty()) {
                b.setValue(QStringLiteral("KASAKODU"), kasa->kasaKodu.trimmed());
                return;
            }
        }
    };
}

void StokFisBasligi::satiriBitir()
{
    Dataset& s = m_belge.lines();
    if (!s.isActive() || !s.isEditing())
        return;
    if (s.decimal(QStringLiteral("FIYAT")) > Decimal(0) && !s.text(QStringLiteral("STOKKODU")).trimmed().isEmpty())
        s.post();
    else
        s.cancel();
}

QString StokFisBasligi::faturaNo() const
{
    const Dataset& b = m_belge.header();
    if (!b.isActive() || b.isEmpty() || b.isNull(QStringLiteral("FATURANO")))
        return {};
    QSqlQuery q = runQuery(m_belge.database(), QStringLiteral("SELECT FATNO FROM FATURA WHERE INDEXNO = ?"),
                           {b.value(QStringLiteral("FATURANO"))});
    return q.next() ? q.value(0).toString() : QString();
}

std::optional<qint64> StokFisBasligi::faturalastir()
{
    satiriBitir();
    Dataset& b = m_belge.header();
    if (b.isEditing())
        b.post();
    if (!b.isActive() || b.isEmpty())
        return std::nullopt;
    const auto fatura = Pickers::pick<SlipInvoicing>(SlipInvoicingArgs{b.toLongLong(QStringLiteral("INDEXNO")), stokFisTanim(m_tur).tip});
    // Marked invoiced by the invoice's transaction: the slip shows it.
    b.refreshRecord();
    return fatura;
}

bool StokFisBasligi::personelSec()
{
    if (m_tur != StokFisTuru::Cikis)
        return false;
    return satisPersoneliSec(m_belge, m_port, [this] { satiriBitir(); }, false);
}

} // namespace darvo::stock
