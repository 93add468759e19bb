#pragma once
// A condition as program text with ":NAME" parameters, and the values bound
// to them. Filters hand one to the grid, its totals and its print alike, so
// the three always agree and no typed text ever becomes SQL.

#include "db/Dataset.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace darvo {

struct SqlKosulu {
    QString metin;                     // "" or conditions joined with " AND "
    QHash<QString, QVariant> degerler; // parameter name (without ':') -> value

    bool bos() const { return metin.isEmpty(); }
    // Adds one condition with " AND ".
    void ekle(const QString& parca)
    {
        if (!metin.isEmpty())
            metin += QStringLiteral(" AND ");
        metin += parca;
    }
    void deger(const QString& ad, const QVariant& v) { degerler.insert(ad, v); }
    // A typed text against a column ("S.STOKKODU >= "): the parameter is cast
    // wider than any code column, so a longer typed value matches nothing
    // rather than failing on the column's width.
    void metinKosulu(const QString& kolonVeIslec, const QString& ad, const QString& deger)
    {
        constexpr int kGenislik = 1000;
        ekle(kolonVeIslec + QStringLiteral("CAST(:%1 AS VARCHAR(%2))").arg(ad).arg(kGenislik));
        this->deger(ad, deger.left(kGenislik));
    }
    // Both days whole: from the first day's midnight up to the midnight after
    // the last, so the last day's later movements are in.
    void gunler(const QString& kolon, const QDate& bas, const QDate& bit, const QString& onek = QStringLiteral("T"))
    {
        ekle(QStringLiteral("%1 >= :%2BAS AND %1 < :%2SON").arg(kolon, onek));
        deger(onek + QStringLiteral("BAS"), bas.startOfDay());
        deger(onek + QStringLiteral("SON"), bit.addDays(1).startOfDay());
    }
    // "(a OR b ...)": one condition out of alternatives.
    static QString yaDa(const QStringList& parcalar)
    {
        return QLatin1Char('(') + parcalar.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    // " AND " + the condition, or nothing, for a statement that has its own WHERE.
    QString veIle() const { return metin.isEmpty() ? QString() : QStringLiteral(" AND ") + metin; }
    // " WHERE " + the condition, or nothing.
    QString whereIle() const { return metin.isEmpty() ? QString() : QStringLiteral(" WHERE ") + metin; }
    void bagla(Dataset& ds) const
    {
        for (auto it = degerler.cbegin(); it != degerler.cend(); ++it)
            ds.setParam(it.key(), it.value());
    }
    // Opens `ds` read-only on `sql`, which holds this condition, with its
    // values bound and nothing left of what it held before.
    void okumayaAc(Dataset& ds, const QString& sql) const
    {
        ds.close();
        ds.clearParams();
        ds.setReadOnly(true);
        ds.setSql(sql);
        bagla(ds);
        ds.open();
    }
    // `sql` with each ":NAME" turned into "?", and the values in that order,
    // for a statement run straight through the driver.
    QString konumlu(const QString& sql, QVariantList& sirali) const
    {
        static const QRegularExpression ad(QStringLiteral(":([A-Z][A-Z0-9_]*)"));
        QString sonuc;
        qsizetype son = 0;
        for (auto it = ad.globalMatch(sql); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            sonuc += QStringView(sql).mid(son, m.capturedStart() - son);
            sonuc += QLatin1Char('?');
            sirali << degerler.value(m.captured(1));
            son = m.capturedEnd();
        }
        sonuc += QStringView(sql).mid(son);
        return sonuc;
    }
};

} // namespace darvo
