/*
 * Turns the list's filter into one condition and uses it twice, for the rows of the list and for
 * the sum of their totals. Both go through adisyonListeKosulu, so a new bound added there reaches
 * the two together. Typed amounts are parsed while the condition is built, so an unreadable one
 * throws before the list's Dataset is touched.
 */
#include "restaurant/AdisyonListesi.h"

#include "db/Connection.h"
#include "document/FisListesi.h"
#include "restaurant/Adisyon.h"

#include <QSqlQuery>
#include <QVariant>

namespace darvo::restaurant {

std::optional<Decimal> tutarSiniri(const QString& metin)
{
    const QString m = metin.trimmed();
    if (m.isEmpty())
        return std::nullopt;
    // The program's own form ("1,250.50", "1250.50"); failing that, the
    // Turkish one ("1.250,50", "12,50").
    std::optional<Decimal> d = Decimal::parseDisplay(m);
    if (!d) {
        // The dots must go before the comma becomes one: "1.250,50" turns into "1250,50" and then
        // "1250.50". The other way round the decimal point would be removed as well, leaving
        // 125050.
        QString tr = m;
        tr.remove(QLatin1Char('.'));
        tr.replace(QLatin1Char(','), QLatin1Char('.'));
        d = Decimal::parse(tr);
    }
    if (!d)
        throw AdisyonHatasi(QStringLiteral("\"%1\" geçerli bir tutar değil.").arg(m));
    // A 0 taken literally as the upper bound would hide every bill with a total above it, so it
    // counts as an empty box.
    if (d->isZero())
        return std::nullopt;
    return d;
}

SqlKosulu adisyonListeKosulu(const AdisyonListeFiltresi& f)
{
    SqlKosulu k = fisListeKosulu({QStringLiteral("ADISYON_FIS"), QString(), QString(), QStringLiteral("TARIH"),
                                  QStringLiteral("FIS_NO")},
                                 0, f);
    // Both ends are inclusive: 100 in both boxes lists the bills of exactly 100. An open end adds
    // no text and no value.
    if (const auto alt = tutarSiniri(f.tutarAlt)) {
        k.ekle(QStringLiteral("TUTAR >= CAST(:TUTAR1 AS NUMERIC(18, 2))"));
        k.deger(QStringLiteral("TUTAR1"), QVariant::fromValue(*alt));
    }
    if (const auto ust = tutarSiniri(f.tutarUst)) {
        k.ekle(QStringLiteral("TUTAR <= CAST(:TUTAR2 AS NUMERIC(18, 2))"));
        k.deger(QStringLiteral("TUTAR2"), QVariant::fromValue(*ust));
    }
    return k;
}

void adisyonListesiniAc(Dataset& ds, const AdisyonListeFiltresi& f)
{
    fisListesiniAc(ds, QStringLiteral("FIS_NO, TARIH, TUTAR, ACIKLAMA, INDEXNO"), QStringLiteral("ADISYON_FIS"),
                   adisyonListeKosulu(f), QStringLiteral("FIS_NO DESC"));
}

Decimal adisyonListeToplami(const QSqlDatabase& db, const AdisyonListeFiltresi& f)
{
    const SqlKosulu k = adisyonListeKosulu(f);
    Dataset ds(db);
    ds.setReadOnly(true);
    // SUM over no rows is NULL; COALESCE makes it 0, so a filter that matches nothing still has a
    // total.
    ds.setSql(QStringLiteral("SELECT COALESCE(SUM(TUTAR), 0) AS TOPLAM FROM ADISYON_FIS") + k.whereIle());
    k.bagla(ds);
    ds.open();
    return ds.isEmpty() ? Decimal() : Decimal::fromVariant(ds.valueAt(0, 0));
}

} // namespace darvo::restaurant
