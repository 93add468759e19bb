/*
 * Reads one account for display: its card, its balances per currency and its totals from invoices,
 * notes and cheques. goster empties both datasets, checks that the account exists, recomputes its
 * averages and only then opens them again. toplamlar and the text helpers are static and need no
 * account to be shown first.
 */
#include "accounts/CariBilgi.h"

#include "db/Connection.h"
#include "db/Formats.h"

#include <QSqlQuery>

namespace darvo::accounts {

CariBilgi::CariBilgi(const QSqlDatabase& db) : m_db(db), m_kart(db), m_bakiyeler(db)
{
    m_kart.setReadOnly(true);
    m_bakiyeler.setReadOnly(true);
    // The LEFT JOIN keeps the card when its currency has no row in KUR_BASLIK; KURADI is then
    // null.
    m_kart.setSql(QStringLiteral("SELECT C.*, K.KURADI FROM CARI_BASLIK C LEFT JOIN KUR_BASLIK K ON K.KURNO = C.PARABIRIMI "
                                 "WHERE C.CARIKOD = :CARIKOD"));
    m_bakiyeler.setSql(QStringLiteral("SELECT T.BORC, T.ALACAK, T.BAKIYE, T.PARABIRIMI, K.KURADI, T.ORT_KUR, T.S_MERKEZI "
                                      "FROM CARI_HAREKET_AYRINTI_TOPLAM T LEFT JOIN KUR_BASLIK K ON K.KURNO = T.PARABIRIMI "
                                      "WHERE T.CARIKOD = :CARIKOD ORDER BY T.PARABIRIMI, T.S_MERKEZI"));
}

bool CariBilgi::goster(const QString& cariKod)
{
    m_kart.close();
    m_bakiyeler.close();
    // Cleared before the check, so an unknown code does not leave the previous account's code
    // behind.
    m_cariKod.clear();
    QSqlQuery var = runQuery(m_db, QStringLiteral("SELECT 1 FROM CARI_BASLIK WHERE CARIKOD = ?"), {cariKod});
    if (!var.next())
        return false;
    // Has to run before m_kart is opened, or the card would show the old averages.
    runQuery(m_db, QStringLiteral("EXECUTE PROCEDURE ORTALAMA_VADE_CARI (?)"), {cariKod});
    m_cariKod = cariKod;
    m_kart.setParam(QStringLiteral("CARIKOD"), cariKod);
    m_kart.open();
    m_bakiyeler.setParam(QStringLiteral("CARIKOD"), cariKod);
    m_bakiyeler.open();
    return true;
}

CariBilgiToplamlari CariBilgi::toplamlar(const QSqlDatabase& db, const QString& cariKod)
{
    // Each statement must hold exactly one "?", for the account's code. SUM gives one row even
    // when nothing matches, with null in it.
    auto toplam = [&](const char* sql) {
        QSqlQuery q = runQuery(db, QString::fromLatin1(sql), {cariKod});
        return q.next() ? Decimal::fromVariant(q.value(0)) : Decimal();
    };
    CariBilgiToplamlari t;
    t.alisFaturasi = toplam("SELECT SUM(GENELTOPLAM) FROM FATURA WHERE TIP = 1 AND CARIKOD = ?");
    t.satisFaturasi = toplam("SELECT SUM(GENELTOPLAM) FROM FATURA WHERE TIP = 2 AND CARIKOD = ?");
    // Status 2 of a received note or cheque is collected.
    t.senet = toplam("SELECT SUM(TUTAR) FROM SENETLER_ALINAN WHERE SENETDURUMU <> 2 AND ALINANKISI = ?");
    t.cek = toplam("SELECT SUM(TUTAR) FROM CEKLER_ALINAN WHERE CEKDURUMU <> 2 AND ALINANKISI = ?");
    return t;
}

QString CariBilgi::toplamMetni(const Decimal& tutar)
{
    // A text longer than 15 characters is not cut, only no longer padded.
    return formatAmount(tutar, 2).rightJustified(15);
}

QString CariBilgi::krediMetni(const Decimal& tutar)
{
    // Rounded before the test, so 0.40 gives an empty text and not "0".
    const Decimal tam = tutar.round(0);
    return tam.isZero() ? QString() : formatAmount(tam, 0);
}

QString CariBilgi::gunMetni(const QDateTime& vade, const QDate& bugun)
{
    if (!vade.isValid())
        return {};
    // Counts calendar days and ignores the time: due on the 10th and seen on the 15th of the same
    // month gives -5.
    return formatAmount(Decimal(bugun.daysTo(vade.date())), 0);
}

} // namespace darvo::accounts
