/*
 * Fits the shared account card to bank accounts: the constructor hands over its settings and
 * narrows the rows, and two overrides supply a new record's values and the check before saving.
 * The static queries work apart from the card's dataset, on the connection they are given. They
 * return the expense choices or one account's open sums.
 */
#include "treasury/BankaKart.h"

#include "db/Connection.h"

#include <QSqlQuery>

namespace darvo::treasury {

BankaKart::BankaKart(const QSqlDatabase& db, UserPort& port)
    : HesapKarti(db, port,
                 {HesapTuru::Banka, HakKodu, "Otomatik Banka Kayıt Üret",
                  "Banka Kart için Grup Kodu Girin", "BAN-", 14})
{
    // A NULL KREDI reads as 0 here, so such a row stays visible.
    m_kart.setFilter([](const RecordView& r) { return r.value(QStringLiteral("KREDI")).toInt() == 0; });
    m_kart.setFiltered(true);
}

void BankaKart::yeniKartDegerleri(Dataset& kart)
{
    // The key comes from the database's generator.
    kart.setValue(QStringLiteral("INDEXNO"), 0);
    // KREDI must be 0, or the new record would fail the card's own filter.
    kart.setValue(QStringLiteral("KREDI"), 0);
    kart.setValue(QStringLiteral("VISA"), 0);
    kart.setValue(QStringLiteral("FIRMA_VIZA"), 0);
}

bool BankaKart::kaydedilebilir()
{
    // A code of blanks counts as empty. On refusal the user is warned first, then taken to the
    // field.
    if (m_kart.value(QStringLiteral("VISA")).toInt() == 1
        && m_kart.text(QStringLiteral("KOMISYON_GIDER_KODU")).trimmed().isEmpty()) {
        m_port->warn(QStringLiteral("Hata"), komisyonKoduEksikMetni());
        m_port->focus(QStringLiteral("KOMISYON_GIDER_KODU"));
        return false;
    }
    return true;
}

Choices BankaKart::giderKartlari(const QSqlDatabase& db)
{
    Choices kartlar;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT GIDERKODU, GIDERAD FROM GIDER_BASLIK ORDER BY GIDERAD, GIDERKODU"));
    while (q.next())
        kartlar.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    return kartlar;
}

namespace {

Decimal toplam(const QSqlDatabase& db, const QString& sql, const QString& kod)
{
    QSqlQuery q = runQuery(db, sql, {kod});
    // SUM over no rows still returns one row, holding NULL; that case becomes a default Decimal.
    return q.next() && !q.isNull(0) ? Decimal::fromVariant(q.value(0)) : Decimal();
}

} // namespace

Decimal BankaKart::verilenCekToplami(const QSqlDatabase& db, const QString& bankaKodu)
{
    return toplam(db, QStringLiteral("SELECT SUM(TUTAR) FROM CEKLER_VERILEN WHERE CEKDURUMU = 0 AND CEKBANKA = ?"),
                  bankaKodu);
}

Decimal BankaKart::bekleyenVisaToplami(const QSqlDatabase& db, const QString& bankaKodu)
{
    return toplam(db, QStringLiteral("SELECT SUM(TUTAR) FROM BANKA_VISA WHERE DURUMU = 0 AND BANKAKODU = ?"),
                  bankaKodu);
}

} // namespace darvo::treasury
