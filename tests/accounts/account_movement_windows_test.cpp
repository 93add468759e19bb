// The movement page's grids read an account's movements a window at a time.
// Walked to the end and back, across many window edges, they must give the
// rows of the condition in the card's order with the running balances the
// whole-history procedures (CARI_*_BAKIYELI) compute, on an account whose
// movements share timestamps, have empty document numbers and run in
// several currencies.

#include "AccountsFirm.h"

#include "accounts/CariHareketleri.h"
#include "db/Dataset.h"

#include <QDateTime>
#include <QHash>

using namespace darvo;
using darvo::test::AccountsFirm;

namespace {

constexpr int kSatir = 160;

struct Beklenen {
    QList<qint64> sira;                 // INDEXNO in the card's order under the condition
    QHash<qint64, Decimal> bakiye;      // the running balance per row
    QHash<qint64, Decimal> kbakiye;     // tab 1: per currency
};

struct Okunan {
    QList<qint64> sira;
    QList<Decimal> bakiye, kbakiye;
};

class MovementWindows : public AccountsFirm {
protected:
    void SetUp() override
    {
        AccountsFirm::SetUp();
        addAccount(QStringLiteral("C1"), QStringLiteral("Uzun Geçmişli"));
        addAccount(QStringLiteral("C2"), QStringLiteral("Başka"));
        const QDateTime bas(QDate(2025, 1, 1), QTime(9, 0));
        for (int i = 0; i < kSatir; ++i) {
            // Written out of order; every third moment holds three rows; some
            // rows have no document number, some the same one.
            const int j = (i * 37) % kSatir;
            const QDateTime t = bas.addSecs(qint64(j / 3) * 86400);
            const QVariant dosya = j % 7 == 0 ? QVariant(QMetaType::fromType<QString>())
                                              : QVariant(QStringLiteral("B%1").arg(j % 5));
            const int kod = QList<int>{1, 2, 4, 3, 12, 25, 11}.at(j % 7);
            const bool borc = j % 2 == 0;
            const QString tutar = QStringLiteral("%1.%2").arg(10 + (j * 13) % 400).arg(j % 100, 2, 10, QLatin1Char('0'));
            exec(QStringLiteral("INSERT INTO CARI_HAREKET (CARIKOD, DOSYANO, TARIHSAAT, ISLEMKODU, TIPI, RESMI, "
                                "BORC, ALACAK) VALUES ('C1', ?, ?, ?, ?, ?, ?, ?)"),
                 {dosya, t, kod, borc ? 2 : 1, j % 3 == 0 ? 0 : 1, borc ? tutar : QStringLiteral("0"),
                  borc ? QStringLiteral("0") : tutar});
            // Five currencies, so the walk meets more than it keeps at once.
            const int pb = (j / 2) % 5;
            exec(QStringLiteral("INSERT INTO CARI_HAREKET_AYRINTI (CARIKOD, DOSYANO, TARIHSAAT, ISLEMKODU, TIPI, "
                                "ISLEMTURU, RESMI, PARABIRIMI, PARAKUR, KBORC, KALACAK) "
                                "VALUES ('C1', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {dosya, t, kod, borc ? 2 : 1, j % 4, j % 3 == 0 ? 0 : 1, pb, pb == 0 ? QStringLiteral("1") : QStringLiteral("%1.5").arg(pb + 10),
                  borc ? tutar : QStringLiteral("0"), borc ? QStringLiteral("0") : tutar});
        }
        exec(QStringLiteral("INSERT INTO CARI_HAREKET (CARIKOD, DOSYANO, TARIHSAAT, ISLEMKODU, TIPI, BORC, ALACAK) "
                            "VALUES ('C2', 'X', '2025-02-01', 1, 2, 999, 0)"));
    }

    static QString tablo(CariHareketSekmesi s)
    {
        return s == CariHareketSekmesi::Genel     ? QStringLiteral("CARI_HAREKET")
               : s == CariHareketSekmesi::Ayrinti ? QStringLiteral("CARI_HAREKET_AYRINTI")
                                                  : QStringLiteral("CARI_HAREKET_KURLU");
    }
    static QString yordam(CariHareketSekmesi s)
    {
        return s == CariHareketSekmesi::Genel     ? QStringLiteral("CARI_HAREKET_BAKIYELI")
               : s == CariHareketSekmesi::Ayrinti ? QStringLiteral("CARI_AYRINTI_BAKIYELI")
                                                  : QStringLiteral("CARI_KURLU_BAKIYELI");
    }

    // The rows and balances as the whole-history procedures give them.
    Beklenen beklenen(CariHareketSekmesi s, const CariHareketKriteri& k) const
    {
        Beklenen b;
        const SqlKosulu kosul = CariHareketleri::kosul(k, s);
        Dataset sira(m_db);
        sira.setReadOnly(true);
        sira.setSql(QStringLiteral("SELECT H.INDEXNO FROM ") + tablo(s) + QStringLiteral(" H WHERE H.CARIKOD = 'C1'")
                    + kosul.veIle() + QStringLiteral(" ORDER BY H.TARIHSAAT, H.DOSYANO, H.INDEXNO"));
        kosul.bagla(sira);
        sira.open();
        for (sira.first(); !sira.eof(); sira.next())
            b.sira << sira.toLongLong(QStringLiteral("INDEXNO"));
        const QVariant bas = k.tarihSiniri ? QVariant(QDateTime(k.baslangic, QTime(0, 0)))
                                           : QVariant(QMetaType::fromType<QDateTime>());
        QSqlQuery q = run(QStringLiteral("SELECT * FROM ") + yordam(s) + QStringLiteral("('C1', ?)"), {bas});
        while (q.next()) {
            b.bakiye.insert(q.value(QStringLiteral("INDEXNO")).toLongLong(),
                            Decimal::fromVariant(q.value(QStringLiteral("BAKIYE"))));
            if (s == CariHareketSekmesi::Ayrinti)
                b.kbakiye.insert(q.value(QStringLiteral("INDEXNO")).toLongLong(),
                                 Decimal::fromVariant(q.value(QStringLiteral("KBAKIYE"))));
        }
        return b;
    }

    static void satirEkle(const Dataset& ds, Okunan& o, bool basa)
    {
        const qint64 no = ds.toLongLong(QStringLiteral("INDEXNO"));
        const Decimal b = ds.decimal(QStringLiteral("DURUM_BAKIYE"));
        const Decimal kb = ds.hasField(QStringLiteral("KBAKIYE")) ? ds.decimal(QStringLiteral("KBAKIYE")) : Decimal();
        if (basa) {
            o.sira.prepend(no);
            o.bakiye.prepend(b);
            o.kbakiye.prepend(kb);
        } else {
            o.sira << no;
            o.bakiye << b;
            o.kbakiye << kb;
        }
    }

    static void karsilastir(const Okunan& o, const Beklenen& b, CariHareketSekmesi s)
    {
        ASSERT_EQ(o.sira, b.sira);
        for (int i = 0; i < o.sira.size(); ++i) {
            EXPECT_EQ(o.bakiye[i], b.bakiye.value(o.sira[i])) << "row " << i << " INDEXNO " << o.sira[i];
            if (s == CariHareketSekmesi::Ayrinti) {
                EXPECT_EQ(o.kbakiye[i], b.kbakiye.value(o.sira[i])) << "row " << i << " INDEXNO " << o.sira[i];
            }
        }
    }
};

struct PencereVakasi {
    const char* ad;
    std::function<void(CariHareketKriteri&)> ayarla;
};

const QList<PencereVakasi>& durumlar()
{
    using K = CariHareketKriteri;
    static const QList<PencereVakasi> d = {
        {"every row", [](K&) {}},
        {"a period", [](K& k) {
             k.tarihSiniri = true;
             k.baslangic = QDate(2025, 1, 10);
             k.bitis = QDate(2025, 2, 12);
         }},
        {"a sparse kind", [](K& k) {
             k.turler.fill(false);
             k.turler[K::CekSenet] = true;
         }},
        {"official rows of a period", [](K& k) {
             k.r = true;
             k.tarihSiniri = true;
             k.baslangic = QDate(2025, 1, 5);
             k.bitis = QDate(2025, 12, 31);
         }},
    };
    return d;
}

TEST_F(MovementWindows, WalkedBothWaysTheWindowsGiveTheWholeHistorysRowsAndBalances)
{
    const QList<CariHareketSekmesi> sekmeler{CariHareketSekmesi::Genel, CariHareketSekmesi::Ayrinti,
                                             CariHareketSekmesi::Kurlu};
    for (CariHareketSekmesi s : sekmeler) {
        for (const PencereVakasi& d : durumlar()) {
            for (int pencere : {7, 50}) {
                SCOPED_TRACE(QStringLiteral("tab %1, %2, window %3").arg(int(s)).arg(QString::fromUtf8(d.ad)).arg(pencere).toStdString());
                CariHareketKriteri k = CariHareketKriteri::varsayilan(QDate(2025, 6, 30), true);
                d.ayarla(k);
                const Beklenen b = beklenen(s, k);
                ASSERT_FALSE(b.sira.isEmpty());
                Dataset ds(m_db);
                CariHareketleri::ac(ds, s, QStringLiteral("C1"), k, pencere);
                // Only a window is read when the page opens.
                EXPECT_LE(ds.recordCount(), pencere);
                EXPECT_EQ(ds.atTableEnd(), b.sira.size() <= pencere);

                Okunan ileri;
                for (ds.first(); !ds.eof(); ds.next())
                    satirEkle(ds, ileri, false);
                karsilastir(ileri, b, s);

                // Back from the end: the last window is read on its own.
                Dataset geri(m_db);
                CariHareketleri::ac(geri, s, QStringLiteral("C1"), k, pencere);
                Okunan geriye;
                for (geri.last(); !geri.bof(); geri.prior())
                    satirEkle(geri, geriye, true);
                karsilastir(geriye, b, s);
            }
        }
    }
}

TEST_F(MovementWindows, ARowNotReadYetIsLocatedWithItsBalanceAndTheWalkGoesOnBothWays)
{
    for (CariHareketSekmesi s : {CariHareketSekmesi::Genel, CariHareketSekmesi::Ayrinti}) {
        SCOPED_TRACE(int(s));
        const CariHareketKriteri k = CariHareketKriteri::varsayilan(QDate(2025, 6, 30), true);
        const Beklenen b = beklenen(s, k);
        Dataset ds(m_db);
        CariHareketleri::ac(ds, s, QStringLiteral("C1"), k, 10);
        const int hedef = 97;
        ASSERT_TRUE(ds.locate(QStringLiteral("INDEXNO"), b.sira[hedef]));
        EXPECT_EQ(ds.toLongLong(QStringLiteral("INDEXNO")), b.sira[hedef]);
        Okunan o;
        satirEkle(ds, o, false);
        for (int i = 0; i < 15; ++i) {
            ds.next();
            satirEkle(ds, o, false);
        }
        // Back past the located row into rows read before it.
        for (ds.locate(QStringLiteral("INDEXNO"), b.sira[hedef]), ds.prior(); o.sira.size() < 36; ds.prior())
            satirEkle(ds, o, true);
        Beklenen parca = b;
        parca.sira = b.sira.mid(hedef - 20, 36);
        karsilastir(o, parca, s);
        // A row of another account or not under the condition is not found.
        EXPECT_FALSE(ds.locate(QStringLiteral("DOSYANO"), QStringLiteral("X")));
    }
}

TEST_F(MovementWindows, RefreshKeepsTheCurrentRowAndShowsABackDatedMovementsEffect)
{
    const CariHareketKriteri k = CariHareketKriteri::varsayilan(QDate(2025, 6, 30), true);
    Dataset ds(m_db);
    CariHareketleri::ac(ds, CariHareketSekmesi::Genel, QStringLiteral("C1"), k, 20);
    for (int i = 0; i < 45; ++i)
        ds.next();
    const qint64 cari = ds.toLongLong(QStringLiteral("INDEXNO"));
    const Decimal once = ds.decimal(QStringLiteral("DURUM_BAKIYE"));
    addMovement(QStringLiteral("C1"), QStringLiteral("2024-12-31T10:00:00"), "1000.25", "0", QStringLiteral("GERI"));
    ds.refresh();
    EXPECT_EQ(ds.toLongLong(QStringLiteral("INDEXNO")), cari);
    EXPECT_EQ(ds.decimal(QStringLiteral("DURUM_BAKIYE")), once + *Decimal::parse("1000.25"));
    // The rows above the first one kept are read again when the grid goes back.
    Okunan o;
    for (ds.last(); !ds.bof(); ds.prior())
        satirEkle(ds, o, true);
    karsilastir(o, beklenen(CariHareketSekmesi::Genel, k), CariHareketSekmesi::Genel);
}

TEST_F(MovementWindows, APrintReadsEveryRowAtOnce)
{
    const CariHareketKriteri k = CariHareketKriteri::varsayilan(QDate(2025, 6, 30), true);
    Dataset ds(m_db);
    CariHareketleri::ac(ds, CariHareketSekmesi::Kurlu, QStringLiteral("C1"), k, 0);
    EXPECT_EQ(ds.recordCount(), kSatir);
    EXPECT_TRUE(ds.atTableEnd());
    Okunan o;
    for (ds.first(); !ds.eof(); ds.next())
        satirEkle(ds, o, false);
    karsilastir(o, beklenen(CariHareketSekmesi::Kurlu, k), CariHareketSekmesi::Kurlu);
}

} // namespace
