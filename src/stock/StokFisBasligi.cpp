/*
 * Hooks the cash-box question into the header's beforePost, so a closed slip meets it whichever
 * method posts the header. The box and closed mark remembered from the slip left behind count only
 * while hizliGirisIcinKaydet is posting. Invoicing settles the open line first, then the header,
 * and only then opens the picker.
 */
#include "stock/StokFisBasligi.h"

#include "document/OdemeTarihi.h"
#include "document/SatisPersoneli.h"

#include "core/Pickers.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "document/Document.h"
#include "stock/StockPicks.h"
#include "accounts/AccountSlipPicks.h"

#include "db/Formats.h"

#include <QDateTime>
#include <QScopedValueRollback>
#include <QSqlQuery>

namespace darvo::stock {

StokFisBasligi::StokFisBasligi(Document& belge, StokFisTuru tur, UserPort& port)
    : m_belge(belge), m_tur(tur), m_port(port)
{
    // The handler captures this, so the object has to exist for as long as the header can still be
    // posted.
    m_belge.header().beforePost += [this](Dataset& b) { kasaSor(b); };
}

// A closed slip is not saved without the cash box it was settled through.
void StokFisBasligi::kasaSor(Dataset& b)
{
    if (b.toInt(QStringLiteral("KAPALI")) != 1)
        return;
    const QString kasaAlani = QStringLiteral("KASAKODU");
    if (m_tur == StokFisTuru::Cikis) {
        // The quick entry goes on in the box of the slip F2 left.
        if (m_hizliGiris && m_sonKapali)
            b.setValue(kasaAlani, m_sonKasaKodu);
        if (!b.text(kasaAlani).trimmed().isEmpty())
            return;
    }
    // The entry slip asks at every save; a box named before stands when
    // the picker hands back none.
    do {
        const auto kasa = Pickers::pick<CashBoxPicker>(CashBoxPicker::Args{0, QString()});
        if (!kasa)
            throw SilentAbort();
        if (!kasa->kasaKodu.trimmed().isEmpty())
            b.setValue(kasaAlani, kasa->kasaKodu.trimmed());
    } while (b.text(kasaAlani).trimmed().isEmpty());
}

std::optional<QDate> StokFisBasligi::odemeTarihiSor()
{
    Dataset& b = m_belge.header();
    // The exit slip's account gives its term; the other slips have none.
    return darvo::odemeTarihiSor(
        m_belge.database(), b,
        {.alan = QStringLiteral("ODEME_TARIHI"),
         .cariKod = m_tur == StokFisTuru::Cikis && b.isActive() ? b.text(QStringLiteral("CARIKOD")) : QString(),
         .baslangic = b.isActive() ? b.date(QStringLiteral("TARIH")) : QDate()});
}

void StokFisBasligi::sonKasayiHatirla()
{
    const Dataset& b = m_belge.header();
    // With no slip to read, the values remembered earlier stay as they are.
    if (m_tur != StokFisTuru::Cikis || !b.isActive() || (b.isEmpty() && !b.isEditing()))
        return;
    m_sonKasaKodu = b.text(QStringLiteral("KASAKODU")).trimmed();
    m_sonKapali = b.toInt(QStringLiteral("KAPALI")) == 1;
}

void StokFisBasligi::hizliGirisIcinKaydet()
{
    Dataset& b = m_belge.header();
    if (!b.isActive() || !b.isEditing())
        return;
    // The rollback clears the flag even when the post throws, as it does when the cash-box picker
    // is cancelled. Left set, it would make a later ordinary save take the remembered box.
    const QScopedValueRollback<bool> bayrak(m_hizliGiris, true);
    b.post();
}

void StokFisBasligi::satiriBitir()
{
    Dataset& s = m_belge.lines();
    if (!s.isActive() || !s.isEditing())
        return;
    // Both conditions are needed: a line priced 12.50 with a blank STOKKODU is cancelled just like
    // one priced 0.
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
    // Tested after the post, so a slip that was being entered is already saved when its INDEXNO
    // goes to the picker.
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
