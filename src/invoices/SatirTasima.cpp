/*
 * Runs a carry of lines into an invoice as one transaction and holds back what the user is to hear
 * until it is over. yeniFaturayaTasi writes the header, lets the caller's function add the lines,
 * and speaks through soyle only after runInTransaction has returned. KrediSiniri has to be built
 * before the first write, because the balance read in its constructor is the earlier value that
 * denetle hands to krediDurumu.
 */
#include "invoices/SatirTasima.h"

#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "document/LineBatch.h"
#include "stock/StokFisSatirlari.h"

#include <QSqlQuery>

namespace darvo::invoices {

void TasimaSonucu::reddet(const QStringList& mesajlar)
{
    // Replaces the warnings gathered so far, so a refused carry tells its refusal alone.
    m_reddedildi = true;
    m_mesajlar = mesajlar;
}

bool TasimaSonucu::soyle(UserPort& port) const
{
    for (const QString& mesaj : m_mesajlar)
        port.warn(QStringLiteral("Uyarı"), mesaj);
    return !m_reddedildi;
}

KrediSiniri::KrediSiniri(const QSqlDatabase& db, const QString& cari) : m_db(db), m_cari(cari)
{
    QSqlQuery b = runQuery(db, QStringLiteral("SELECT BAKIYE FROM CARI_BASLIK WHERE CARIKOD = ?"), {cari});
    // An account without a CARI_BASLIK row counts as a balance of 0.
    m_onceki = b.next() ? Decimal::fromVariant(b.value(0)) : Decimal(0);
}

bool KrediSiniri::denetle(TasimaSonucu& sonuc) const
{
    using stock::StokFisSatirlari;
    // The balance read must hold the invoice's lines written so far.
    endLineBatch(m_db, BatchHeader::Invoice);
    switch (StokFisSatirlari::krediDurumu(m_db, m_cari, m_onceki)) {
    case StokFisSatirlari::Kredi::Reddedildi:
        sonuc.reddet({StokFisSatirlari::krediMesaji() + QLatin1Char(' ') + StokFisSatirlari::iptalMesaji()});
        return false;
    case StokFisSatirlari::Kredi::Asildi:
        sonuc.uyar(StokFisSatirlari::krediMesaji());
        break;
    case StokFisSatirlari::Kredi::Icinde:
        break;
    }
    return true;
}

std::optional<qint64> yeniFaturayaTasi(const QSqlDatabase& db, const YeniFatura& f,
                                       const std::function<bool(qint64 fatura, TasimaSonucu& sonuc)>& tasi,
                                       UserPort& port)
{
    TasimaSonucu sonuc;
    qint64 fatura = 0;
    qint64 numara = 0;
    std::optional<qint64> alinmis;
    runInTransaction(db, [&] {
        // This body can run more than once. A warning or a taken number left from an attempt that
        // was rolled back would otherwise be told for the one that succeeded.
        sonuc.sifirla();
        numara = f.onay.numara.trimmed().toLongLong();
        alinmis.reset();
        fatura = faturaBasligiEkle(db, f.tip, f.cari, f.onay.seri.trimmed(), numara, onayBasligi(f.onay, f.saat) + f.alanlar,
                                   &alinmis);
        // The invoice's totals follow its carried lines once, not once a line.
        if (!writeLinesAtOnce(db, BatchHeader::Invoice, fatura, [&] { return tasi(fatura, sonuc); }))
            return false;
        faturaTamamlandi(db, fatura);
        return true;
    });
    if (!sonuc.soyle(port))
        return std::nullopt;
    yenidenNumaraSoyle(port, alinmis, numara);
    return fatura;
}

} // namespace darvo::invoices
