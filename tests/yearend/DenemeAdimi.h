#pragma once
// A carry step of the tests' own: the old year's warehouses above 5 into
// the new year (keys the set-up copied kept), checked by count. Options make it need a currency, fail its
// check, or run something while it carries (a picture of the progress).

#include "db/Connection.h"
#include "yearend/DevirAdimi.h"

#include <QSqlQuery>

#include <functional>

namespace darvo::test {

class DenemeAdimi : public yearend::DevirAdimi {
public:
    QString ad() const override { return QStringLiteral("Deneme Devri"); }
    QStringList referansTablolari() const override { return {QStringLiteral("STOK_OZELKOD1")}; }
    QList<int> gerekenKurlar(const yearend::DevirBaglami&) const override { return kurlar; }
    void tasi(const yearend::DevirBaglami& b) override
    {
        if (tasirken)
            tasirken();
        yearend::SatirKopyasi(b, QStringLiteral("STOK_DEPO")).kopyala(QStringLiteral("DEPONO > ? ORDER BY DEPONO"), {5}, true);
    }
    void denetle(const yearend::DevirBaglami& b) override
    {
        auto say = [](const QSqlDatabase& db) {
            QSqlQuery q = runQuery(db, QStringLiteral("SELECT COUNT(*) FROM STOK_DEPO WHERE DEPONO > 5"));
            q.next();
            return q.value(0).toInt();
        };
        const int bulunan = say(b.yeni) + (bozukKontrol ? 1 : 0);
        b.kontrol(QStringLiteral("Depo sayısı"), QString(), QString::number(say(b.eski)), QString::number(bulunan));
    }
    QList<int> kurlar;
    bool bozukKontrol = false;
    std::function<void()> tasirken;
};

} // namespace darvo::test
