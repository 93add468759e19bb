/*
 * Creates the firm's own cheques and notes and hands each back as a SecilenEvrak for the caller. A
 * cheque goes through FirmaCeki, whose kaydet looks up the bank, checks the number and inserts the
 * row only when both pass. A note needs no such checks: one insert writes it and returns its key.
 * The bank lookups serve both the list of accounts and the cheque's checks and description.
 */
#include "portfolio/FirmaEvraki.h"

#include "core/UserPort.h"
#include "db/Connection.h"
#include "portfolio/EvrakGirisi.h"
#include "accounts/AccountSlipPicks.h"

#include <QSqlQuery>

namespace darvo::portfolio {

namespace {

// Relies on both SELECTs below naming code, bank, branch and account in this order, and on the
// query standing on a row. Trimming here keeps column padding out of the descriptions.
BankaHesabi hesapOku(const QSqlQuery& q)
{
    return {q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
            q.value(3).toString().trimmed()};
}

} // namespace

QList<BankaHesabi> bankaHesaplari(const QSqlDatabase& db)
{
    QList<BankaHesabi> out;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT BANKAKODU, BANKAADI, SUBEADI, HESAPNO FROM BANKA ORDER BY BANKAKODU"));
    while (q.next())
        out << hesapOku(q);
    return out;
}

std::optional<BankaHesabi> bankaHesabi(const QSqlDatabase& db, const QString& kod)
{
    // A blank code is answered without a query; kaydet then treats it like an unknown bank.
    if (kod.trimmed().isEmpty())
        return std::nullopt;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT BANKAKODU, BANKAADI, SUBEADI, HESAPNO FROM BANKA WHERE BANKAKODU = ?"),
                           {kod.trimmed()});
    if (!q.next())
        return std::nullopt;
    return hesapOku(q);
}

QString firmaCekiAciklamasi(const QString& cariAdi, const QString& cekNo, const BankaHesabi& banka)
{
    // The name is cut before trimming, the other parts stay whole: "Demir Ticaret" with number
    // 000123 begins "Demir Tica/000123/". The total length is not limited here; kaydet cuts to 40.
    return QStringList{cariAdi.left(10).trimmed(), cekNo.trimmed(), banka.banka, banka.sube}.join(QLatin1Char('/'));
}

bool cekNoVerilmis(const QSqlDatabase& db, const QString& cekNo)
{
    // Looks at the number alone, so one used at another bank counts as taken too. It is trimmed as
    // kaydet trims it before storing, so both compare the same text.
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT COUNT(*) FROM CEKLER_VERILEN WHERE CEKNO = ?"), {cekNo.trimmed()});
    return q.next() && q.value(0).toInt() > 0;
}

FirmaCeki::FirmaCeki(const QSqlDatabase& db, QString cariKod, QString cariAdi, QString kasaKodu)
    : m_db(db), m_cariKod(std::move(cariKod)), m_cariAdi(std::move(cariAdi)), m_kasaKodu(std::move(kasaKodu))
{
}

std::optional<BankaHesabi> FirmaCeki::banka() const
{
    return bankaHesabi(m_db, bankaKodu);
}

QString FirmaCeki::onerilenAciklama() const
{
    // With no bank chosen yet the last two parts are empty, as in "Demir Tica/000123//", so a
    // suggestion can be shown at any time.
    return firmaCekiAciklamasi(m_cariAdi, cekNo, banka().value_or(BankaHesabi{}));
}

std::optional<SecilenEvrak> FirmaCeki::kaydet(UserPort& port)
{
    const auto hesap = banka();
    if (!hesap) {
        port.warn(QStringLiteral("Hata"), kBankaSecimiMesaji);
        port.focus(QStringLiteral("CEKBANKA"));
        return std::nullopt;
    }
    const QString no = cekNo.trimmed();
    if (no.isEmpty()) {
        port.warn(QStringLiteral("Hata"), kCekNoBosMesaji);
        port.focus(QStringLiteral("CEKNO"));
        return std::nullopt;
    }
    // The key refuses a number in use as well; asked first, the user reads
    // which field to change instead of the engine's words.
    if (cekNoVerilmis(m_db, no)) {
        port.warn(QStringLiteral("Hata"), kCekNoVarMesaji);
        port.focus(QStringLiteral("CEKNO"));
        return std::nullopt;
    }
    // Trimmed after the cut, which may end on a blank. The same text goes into the row and back to
    // the caller.
    const QString metin = kes(aciklama, 40).trimmed();
    runQuery(m_db,
             QStringLiteral("INSERT INTO CEKLER_VERILEN (CEKNO, CEKDURUMU, KESIDETARIHI, CEKBANKA, VERILENKISI, "
                            "ACIKLAMA, KASA) VALUES (?, 0, ?, ?, ?, ?, ?)"),
             {no, kesideTarihi.isValid() ? QVariant(kesideTarihi) : QVariant(QDate::currentDate()), hesap->kod,
              m_cariKod, metin, m_kasaKodu.isEmpty() ? QVariant() : QVariant(m_kasaKodu)});
    SecilenEvrak e;
    e.anahtar = no;
    e.cariKod = m_cariKod;
    e.aciklama = metin;
    e.firmaEvraki = true;
    return e;
}

QString firmaSenediAciklamasi(const QString& cariAdi)
{
    // The fixed part takes 20 of the 40 characters, which leaves 20 for the name.
    return kes(QStringLiteral("Firma Borç Senedi / ") + cariAdi, 40);
}

SecilenEvrak firmaSenediYaz(const QSqlDatabase& db, const QString& cariKod, const QString& cariAdi,
                            const QString& kasaKodu, const QDate& kesideTarihi)
{
    // INDEXNO goes in as 0 and is read back through RETURNING, so the caller gets the key the row
    // was stored with even when the database assigns it during the insert. The date is bound as
    // given, with no fallback to today.
    QSqlQuery q = runQuery(db,
                           QStringLiteral("INSERT INTO SENETLER_VERILEN (INDEXNO, SENETDURUMU, KESIDETARIHI, VERILENKISI, "
                                          "ACIKLAMA, KASA) VALUES (0, 0, ?, ?, 'Yeni Senet', ?) RETURNING INDEXNO"),
                           {kesideTarihi, cariKod, kasaKodu.isEmpty() ? QVariant() : QVariant(kasaKodu)});
    q.next();
    SecilenEvrak e;
    e.anahtar = QString::number(q.value(0).toLongLong());
    e.cariKod = cariKod;
    // This text is for the caller only; the row itself is stored with 'Yeni Senet'.
    e.aciklama = firmaSenediAciklamasi(cariAdi);
    e.firmaEvraki = true;
    return e;
}

} // namespace darvo::portfolio
