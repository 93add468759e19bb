#pragma once
// A condition as program text with ":NAME" parameters, and the values bound
// to them. Filters hand one to the grid, its totals and its print alike, so
// the three always agree and no typed text ever becomes SQL.

#include "db/Dataset.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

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
};

} // namespace darvo
