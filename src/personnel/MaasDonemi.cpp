/*
 * Separates the salary calendar, which is plain arithmetic on months and days, from the queries
 * that feed it. The database form of siradakiTahakkukAyi reads the start date and the accrued
 * months, then leaves the decision to the form that takes plain values. maasTarihi underlies the
 * date calculations: avansAraligi calls it for both ends of a window, and avansToplami sums the
 * advances inside that window. Nothing is cached or written, so each answer reflects the rows as
 * they are at the call.
 */
#include "personnel/MaasDonemi.h"

#include "db/Connection.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace darvo::personnel {

namespace {

// DISTINCT and ORDER BY matter: the walk in siradakiTahakkukAyi steps once per entry and would
// stop early at a repeated or misplaced month. `sonrasi` is excluded, so 0 gives January onwards
// and 3 gives April onwards.
QList<int> tahakkukAylari(const QSqlDatabase& db, const QString& kod, int sonrasi)
{
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT DISTINCT MAASAYI FROM PERSONEL_HAREKET "
                                          "WHERE PERSONELKODU = ? AND ISLEMKODU = 7 AND MAASAYI > ? "
                                          "ORDER BY MAASAYI"),
                           {kod, sonrasi});
    QList<int> aylar;
    while (q.next())
        aylar << q.value(0).toInt();
    return aylar;
}

} // namespace

std::optional<int> siradakiTahakkukAyi(const QList<int>& tahakkuklar, int buAy, std::optional<int> baslangicAyi)
{
    int ay = 1;
    if (baslangicAyi) {
        // The start month itself is never due: someone who started in March gets none in March,
        // and April is the first candidate.
        if (buAy <= *baslangicAyi)
            return std::nullopt;
        ay = *baslangicAyi + 1;
    } else if (tahakkuklar.isEmpty()) {
        return buAy;
    }
    // Walk the months alongside the accrued ones; the first month that is
    // not the next accrued one is due. Past the last accrued month nothing
    // matches any more.
    qsizetype i = 0;
    // With 1, 2 and 4 accrued and May as the current month, 1 and 2 match, then 3 meets the entry
    // 4 and is returned.
    for (; ay <= buAy; ++ay) {
        if (i >= tahakkuklar.size() || tahakkuklar.at(i) != ay)
            return ay;
        ++i;
    }
    // Each month up to the current one is accrued. In December this is 13, which maasTarihi turns
    // into January of the next year.
    return buAy + 1;
}

// Month 13 of 2024 becomes January 2025, while month 12 stays in 2024. `ay` must be at least 1,
// since the division does not roll backwards.
QDate maasTarihi(int yil, int ay, int maasGunu)
{
    yil += (ay - 1) / 12;
    ay = (ay - 1) % 12 + 1;
    const QDate ayBasi(yil, ay, 1);
    // Day 31 in April becomes 30, and an unset day 0 becomes 1.
    const int gun = std::clamp(maasGunu, 1, ayBasi.daysInMonth());
    return QDate(yil, ay, gun);
}

// For 2024, donem 5, tahakkukAyi 5 and salary day 15 the window runs from 15 May up to, not
// including, 15 June. A tahakkukAyi before donem leaves it empty.
AvansAraligi avansAraligi(int yil, int donem, int tahakkukAyi, int maasGunu)
{
    return {maasTarihi(yil, donem, maasGunu), maasTarihi(yil, tahakkukAyi + 1, maasGunu)};
}

// An unknown code returns the defaults, a null date and day 0, which read the same as a card with
// neither field filled.
PersonelMaasBilgisi personelMaasBilgisi(const QSqlDatabase& db, const QString& personelKodu)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT IS_BAS_TARIHI, MAASGUNU FROM PERSONEL WHERE PERSONELKODU = ?"),
                           {personelKodu});
    PersonelMaasBilgisi b;
    if (q.next()) {
        b.isBaslangici = q.value(0).toDate();
        b.maasGunu = q.value(1).toInt();
    }
    return b;
}

std::optional<int> siradakiTahakkukAyi(const QSqlDatabase& db, const QString& personelKodu, const QDate& bugun)
{
    const PersonelMaasBilgisi b = personelMaasBilgisi(db, personelKodu);
    // The start month counts only in the year of `bugun`; an unknown start date or another year is
    // judged from January. `bas` goes to both calls so that the list and the walk begin at the
    // same month.
    if (b.isBaslangici.isValid() && b.isBaslangici.year() == bugun.year()) {
        const int bas = b.isBaslangici.month();
        return siradakiTahakkukAyi(tahakkukAylari(db, personelKodu, bas), bugun.month(), bas);
    }
    return siradakiTahakkukAyi(tahakkukAylari(db, personelKodu, 0), bugun.month(), std::nullopt);
}

// Code 9 counts here too, while tahakkukAylari looks at code 7 alone, so a month can be reported
// as done here and still come up as due there.
bool ayTahakkukEdilmis(const QSqlDatabase& db, const QString& personelKodu, int ay)
{
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT FIRST 1 1 FROM PERSONEL_HAREKET "
                                          "WHERE PERSONELKODU = ? AND ISLEMKODU IN (7, 9) AND MAASAYI = ?"),
                           {personelKodu, ay});
    return q.next();
}

// Both sums come back in one row, RDB$DATABASE being Firebird's one-row table, and COALESCE turns
// a sum over no rows into 0. Slips are compared by date, postings by timestamp, so their limits
// are midnight: the first day counts in full and the end day not at all.
Decimal avansToplami(const QSqlDatabase& db, const QString& personelKodu, const AvansAraligi& aralik)
{
    // Advances are the type 3 lines of payment slips (FISTIPI 1) and the
    // cash advances posted to the employee (code 4).
    QSqlQuery q = runQuery(
        db,
        QStringLiteral("SELECT "
                       "(SELECT COALESCE(SUM(H.TUTARI), 0) FROM PERSONEL_FISI F "
                       "   JOIN PERSONEL_FISI_HAREKET H ON H.LINEINDEX = F.INDEXNO "
                       "  WHERE F.PERSONELKODU = ? AND F.FISTIPI = 1 AND F.TARIH >= ? AND F.TARIH < ? "
                       "    AND H.ISLEMKODU = 3), "
                       "(SELECT COALESCE(SUM(P.BORC), 0) FROM PERSONEL_HAREKET P "
                       "  WHERE P.PERSONELKODU = ? AND P.ISLEMKODU = 4 AND P.TARIHSAAT >= ? AND P.TARIHSAAT < ?) "
                       "FROM RDB$DATABASE"),
        {personelKodu, aralik.bas, aralik.bit, personelKodu, QDateTime(aralik.bas, QTime(0, 0)),
         QDateTime(aralik.bit, QTime(0, 0))});
    if (!q.next())
        return Decimal();
    return Decimal::fromVariant(q.value(0)) + Decimal::fromVariant(q.value(1));
}

} // namespace darvo::personnel
