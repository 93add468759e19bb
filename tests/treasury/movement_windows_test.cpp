// The movement tabs of the cash, bank and personnel cards read an account's
// movements a window at a time. Walked to the end and back across many
// window edges, under each filter, they must give the rows the filter keeps
// in the card's order with the balances the whole-history procedures
// (*_HAREKET_BAKIYELI) compute, on an account whose movements share
// moments and were written out of order; and their sums must be those of
// every row listed, whether they come off the card or from an aggregate.

#include "TreasuryFirm.h"

#include "db/Dataset.h"
#include "treasury/KasaKart.h"

#include <QHash>

#include <functional>

namespace darvo::test {
namespace {

using treasury::HareketFiltresi;
using treasury::HesapTuru;

constexpr int kSatir = 90;

HesapTuru turu(const HesapTablosu& t)
{
    const QByteArray ad(t.name);
    return ad == "cash" ? HesapTuru::Kasa : ad == "bank" ? HesapTuru::Banka : HesapTuru::Personel;
}

struct Okunan {
    QList<qint64> sira;
    QList<Decimal> bakiye;
};

class TreasuryMovementWindows : public TreasuryFirm {
protected:
    // kSatir rows on W1, written out of order, three to a moment, of
    // several kinds, directions, centres and payment forms; one row on W2.
    void hesapKur(const HesapTablosu& t)
    {
        addCard(t, QStringLiteral("W1"));
        addCard(t, QStringLiteral("W2"));
        for (int i = 0; i < kSatir; ++i) {
            const int j = (i * 37) % kSatir;
            const QByteArray tutar = QByteArray::number(10 + (j * 13) % 400) + '.' + QByteArray::number(j % 10) + '5';
            const bool borc = j % 2 == 0;
            const int tipi = j % 11 == 0 ? 0 : borc ? 1 : 2;
            const qint64 no = addMove(t, QStringLiteral("W1"), at(2025, 1, 1, 9).addDays(j / 3), borc ? tutar.constData() : "0",
                                      borc ? "0" : tutar.constData(), tipi, QList<int>{1, 2, 3, 5, 6, 11, 4}.at(j % 7));
            exec(QStringLiteral("UPDATE %1 SET S_MERKEZI = ? WHERE INDEXNO = ?").arg(QLatin1String(t.moves)),
                 {j % 3 == 0 ? QVariant(7) : QVariant(QMetaType::fromType<int>()), no});
            if (turu(t) == HesapTuru::Banka)
                exec(QStringLiteral("UPDATE BANKA_HAREKET SET ISLEMTURU = ? WHERE INDEXNO = ?"),
                     {j % 5 == 4 ? QVariant(QMetaType::fromType<int>()) : QVariant(j % 5), no});
        }
        addMove(t, QStringLiteral("W2"), at(2025, 2, 1), "999", "0");
    }

    // The rows of W1 the filter keeps, in the card's order, with the
    // balance the whole-history procedure gives each.
    std::pair<QList<qint64>, QHash<qint64, Decimal>> beklenen(const HesapTablosu& t, const HareketFiltresi& f) const
    {
        Dataset sira(m_db);
        sira.setReadOnly(true);
        QString sql = QStringLiteral("SELECT H.INDEXNO FROM %1 H WHERE H.%2 = 'W1'")
                          .arg(QLatin1String(t.moves), QLatin1String(t.code));
        sql += treasury::yonKosulu(f.devir, f.giris, f.cikis);
        sql += treasury::islemAralikKosulu(sira, f.islemAraliklari);
        sql += treasury::bankaKutuKosulu(sira, f.bankaIslemleri, f.odemeTurleri);
        sql += treasury::merkezKosulu(sira, QStringLiteral("H"), f.merkez);
        sql += treasury::donemKosulu(sira, f);
        sira.setSql(sql + QStringLiteral(" ORDER BY H.TARIHSAAT, H.INDEXNO"));
        sira.open();
        QList<qint64> s;
        for (sira.first(); !sira.eof(); sira.next())
            s << sira.toLongLong(QStringLiteral("INDEXNO"));
        QHash<qint64, Decimal> b;
        QSqlQuery q = run(QStringLiteral("SELECT INDEXNO, BAKIYE FROM %1_BAKIYELI('W1', ?)").arg(QLatin1String(t.moves)),
                          {f.tarihSiniri ? QVariant(QDateTime(f.baslangic, QTime(0, 0)))
                                         : QVariant(QMetaType::fromType<QDateTime>())});
        while (q.next())
            b.insert(q.value(0).toLongLong(), Decimal::fromVariant(q.value(1)));
        return {s, b};
    }

    static void ekle(const Dataset& ds, Okunan& o, bool basa)
    {
        const qint64 no = ds.toLongLong(QStringLiteral("INDEXNO"));
        const Decimal b = ds.decimal(QStringLiteral("BAKIYE"));
        basa ? o.sira.prepend(no) : o.sira.append(no);
        basa ? o.bakiye.prepend(b) : o.bakiye.append(b);
    }

    static void karsilastir(const Okunan& o, const std::pair<QList<qint64>, QHash<qint64, Decimal>>& b)
    {
        ASSERT_EQ(o.sira, b.first);
        for (int i = 0; i < o.sira.size(); ++i)
            EXPECT_EQ(o.bakiye[i], b.second.value(o.sira[i])) << "row " << i << " INDEXNO " << o.sira[i];
    }
};

struct Vaka {
    const char* ad;
    std::function<void(HareketFiltresi&)> ayarla;
};

const QList<Vaka>& durumlar()
{
    static const QList<Vaka> d = {
        {"every row", [](HareketFiltresi&) {}},
        {"a period", [](HareketFiltresi& f) {
             f.tarihSiniri = true;
             f.baslangic = QDate(2025, 1, 8);
             f.bitis = QDate(2025, 1, 20);
         }},
        {"exits of a centre", [](HareketFiltresi& f) {
             f.devir = f.giris = false;
             f.merkez = 7;
         }},
        {"a kind range and a period from the start",
         [](HareketFiltresi& f) {
             f.islemAraliklari = {{0, 0}, {3, 4}};
             f.tarihSiniri = true;
             f.baslangic = QDate(2024, 6, 1);
             f.bitis = QDate(2025, 1, 25);
         }},
        {"the bank's cash payment forms and two operations",
         [](HareketFiltresi& f) {
             const auto& kutular = treasury::bankaIslemKutulari();
             for (int i : {0, 10})
                 f.bankaIslemleri.insert(f.bankaIslemleri.end(), kutular[std::size_t(i)].kosullar.begin(),
                                         kutular[std::size_t(i)].kosullar.end());
             f.odemeTurleri = treasury::bankaOdemeKutulari()[0].turler;
         }},
    };
    return d;
}

TEST_F(TreasuryMovementWindows, WalkedBothWaysTheWindowsGiveTheWholeHistorysRowsBalancesAndSums)
{
    for (const HesapTablosu& t : kHesaplar) {
        hesapKur(t);
        for (const Vaka& d : durumlar()) {
            if (turu(t) != HesapTuru::Banka && QByteArray(d.ad).contains("bank"))
                continue;
            HareketFiltresi f;
            d.ayarla(f);
            const auto b = beklenen(t, f);
            ASSERT_FALSE(b.first.isEmpty()) << t.name << ", " << d.ad;
            for (int pencere : {7, 40}) {
                SCOPED_TRACE(std::string(t.name) + ", " + d.ad + ", window " + std::to_string(pencere));
                Dataset ds(m_db);
                treasury::hareketleriListele(ds, turu(t), QStringLiteral("W1"), f, pencere);
                // Only a window is read when the tab opens.
                EXPECT_LE(ds.recordCount(), pencere);
                EXPECT_EQ(ds.atTableEnd(), b.first.size() <= pencere);
                Okunan ileri;
                for (ds.first(); !ds.eof(); ds.next())
                    ekle(ds, ileri, false);
                karsilastir(ileri, b);

                // Back from the end: the last window is read on its own.
                Dataset geri(m_db);
                treasury::hareketleriListele(geri, turu(t), QStringLiteral("W1"), f, pencere);
                Okunan geriye;
                for (geri.last(); !geri.bof(); geri.prior())
                    ekle(geri, geriye, true);
                karsilastir(geriye, b);
            }
            // The sums under the grid are those of every row listed, read
            // all at once as a print reads them.
            Dataset hepsi(m_db);
            treasury::hareketleriListele(hepsi, turu(t), QStringLiteral("W1"), f, 0);
            EXPECT_EQ(hepsi.recordCount(), b.first.size());
            const auto beklenenToplam = treasury::toplamla(hepsi, QStringLiteral("BORC"), QStringLiteral("ALACAK"));
            const auto toplam = treasury::hareketToplami(m_db, turu(t), QStringLiteral("W1"), f);
            EXPECT_EQ(toplam.satir, beklenenToplam.satir) << t.name << ", " << d.ad;
            EXPECT_EQ(toplam.borc, beklenenToplam.borc) << t.name << ", " << d.ad;
            EXPECT_EQ(toplam.alacak, beklenenToplam.alacak) << t.name << ", " << d.ad;
            EXPECT_EQ(toplam.bakiye, beklenenToplam.bakiye) << t.name << ", " << d.ad;
        }
    }
}

TEST_F(TreasuryMovementWindows, ARowNotReadYetIsLocatedWithItsBalanceAndTheWalkGoesOnBothWays)
{
    const HesapTablosu& t = kHesaplar[1];
    hesapKur(t);
    for (const Vaka& d : {durumlar()[0], durumlar()[1]}) {
        SCOPED_TRACE(d.ad);
        HareketFiltresi f;
        d.ayarla(f);
        const auto b = beklenen(t, f);
        const int hedef = int(b.first.size()) * 2 / 3;
        ASSERT_GE(hedef, 12);
        Dataset ds(m_db);
        treasury::hareketleriListele(ds, HesapTuru::Banka, QStringLiteral("W1"), f, 5);
        ASSERT_TRUE(ds.locate(QStringLiteral("INDEXNO"), b.first[hedef]));
        Okunan o;
        ekle(ds, o, false);
        for (int i = 0; i < 5; ++i) {
            ds.next();
            ASSERT_FALSE(ds.eof());
            ekle(ds, o, false);
        }
        // Back past the located row into rows not read before.
        ASSERT_TRUE(ds.locate(QStringLiteral("INDEXNO"), b.first[hedef]));
        for (int i = 0; i < 12; ++i) {
            ds.prior();
            ASSERT_FALSE(ds.bof());
            ekle(ds, o, true);
        }
        auto parca = b;
        parca.first = b.first.mid(hedef - 12, 18);
        karsilastir(o, parca);
        // A row of another account is not found.
        EXPECT_FALSE(ds.locate(QStringLiteral("BORC"), QStringLiteral("999.00")));
    }
}

} // namespace
} // namespace darvo::test
