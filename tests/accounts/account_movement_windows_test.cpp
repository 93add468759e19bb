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
#include <QSqlQuery>

using namespace darvo;
using darvo::test::AccountsFirm;

namespace {

// Both detail and general tables of C1 get this many rows. The print test compares a record count
// with it directly, so rows added to C1 in SetUp must be counted here too.
constexpr int kSatir = 160;

// The expected side of a comparison. The balances are keyed by INDEXNO because the procedures know
// nothing of the kind or end-date filters: the maps may hold rows that sira leaves out, and only
// those in sira are looked up.
struct Beklenen {
    QList<qint64> sira;                 // INDEXNO in the card's order under the condition
    QHash<qint64, Decimal> bakiye;      // the running balance per row
    QHash<qint64, Decimal> kbakiye;     // tab 1: per currency
};

// What a walk over a dataset gave, as three parallel lists: index i is the same row in all of
// them, so additions must go through satirEkle. kbakiye holds a default Decimal where the tab has
// no KBAKIYE field.
struct Okunan {
    QList<qint64> sira;
    QList<Decimal> bakiye, kbakiye;
};

class MovementWindows : public AccountsFirm {
protected:
    // Gives C1 the same 160 movements in the general and the detail table, and C2 one row that
    // must stay out of all that is read for C1. The steps of j are chosen with different divisors
    // (2, 3, 4, 5, 7), so sides, kinds, currencies and officialness mix instead of falling
    // together.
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
            // Integer division puts three neighbouring values of j on one day at 09:00: j = 3, 4,
            // 5 all land on 2 January. The last, j = 159, stands alone on day 53, 23 February.
            const QDateTime t = bas.addSecs(qint64(j / 3) * 86400);
            // A typed null for each seventh j, else B0 to B4. Inside one moment the document
            // number decides the order: j = 3, 4, 5 carry B3, B4, B0, so the row of j = 5 comes
            // first although its j is highest.
            const QVariant dosya = j % 7 == 0 ? QVariant(QMetaType::fromType<QString>())
                                              : QVariant(QStringLiteral("B%1").arg(j % 5));
            // Code 25 falls on j % 7 == 5, which makes 23 of the 160 rows. That is the sparse kind
            // of the cases below, a result that fits a window of 50 but not one of 7.
            const int kod = QList<int>{1, 2, 4, 3, 12, 25, 11}.at(j % 7);
            const bool borc = j % 2 == 0;
            // The amount is built as text so that it reaches the database as an exact decimal. For
            // j = 31: 10 + 403 % 400 = 13, and the cents are 31, so 13.31; the padding keeps j = 5
            // at .05 rather than .5.
            const QString tutar = QStringLiteral("%1.%2").arg(10 + (j * 13) % 400).arg(j % 100, 2, 10, QLatin1Char('0'));
            exec(QStringLiteral("INSERT INTO CARI_HAREKET (CARIKOD, DOSYANO, TARIHSAAT, ISLEMKODU, TIPI, RESMI, "
                                "BORC, ALACAK) VALUES ('C1', ?, ?, ?, ?, ?, ?, ?)"),
                 {dosya, t, kod, borc ? 2 : 1, j % 3 == 0 ? 0 : 1, borc ? tutar : QStringLiteral("0"),
                  borc ? QStringLiteral("0") : tutar});
            // Five currencies, so the walk meets more than it keeps at once.
            const int pb = (j / 2) % 5;
            // Only the currency amounts KBORC and KALACAK and the rate are written. Currency 0 has
            // rate 1 and the others pb + 10.5, for example 13.5 for currency 3, so the firm-side
            // and the per-currency running balance differ from each other.
            exec(QStringLiteral("INSERT INTO CARI_HAREKET_AYRINTI (CARIKOD, DOSYANO, TARIHSAAT, ISLEMKODU, TIPI, "
                                "ISLEMTURU, RESMI, PARABIRIMI, PARAKUR, KBORC, KALACAK) "
                                "VALUES ('C1', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {dosya, t, kod, borc ? 2 : 1, j % 4, j % 3 == 0 ? 0 : 1, pb, pb == 0 ? QStringLiteral("1") : QStringLiteral("%1.5").arg(pb + 10),
                  borc ? tutar : QStringLiteral("0"), borc ? QStringLiteral("0") : tutar});
        }
        // Document number X exists on this account alone, which lets a test ask C1's dataset for
        // it and expect no match.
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
        // The condition comes from the same CariHareketleri::kosul the page uses. The comparison
        // therefore proves windows, order and balances, not the filter itself; the filter's rows
        // are checked by name in the tests of the movement page.
        const SqlKosulu kosul = CariHareketleri::kosul(k, s);
        Dataset sira(m_db);
        sira.setReadOnly(true);
        // INDEXNO closes the ordering, so rows equal in time and document number still have one
        // fixed place. Without such a last key two queries could disagree on which side of a
        // window's edge a row falls.
        sira.setSql(QStringLiteral("SELECT H.INDEXNO FROM ") + tablo(s) + QStringLiteral(" H WHERE H.CARIKOD = 'C1'")
                    + kosul.veIle() + QStringLiteral(" ORDER BY H.TARIHSAAT, H.DOSYANO, H.INDEXNO"));
        kosul.bagla(sira);
        sira.open();
        for (sira.first(); !sira.eof(); sira.next())
            b.sira << sira.toLongLong(QStringLiteral("INDEXNO"));
        // Without a date limit the procedure gets a typed null as its start. It is told no end
        // date and no kinds, so it returns balances for more rows than the condition lists.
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

    // Adds the dataset's current row to all three lists. With basa the row goes to the front, so a
    // walk from the last row back to the first leaves the lists in forward order and one
    // comparison serves both directions.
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

    // ASSERT_EQ leaves this function only, not the test that called it: on a different row order
    // the balances are skipped, since comparing them by index would say nothing, and the caller
    // carries on with its next step.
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

// The filters the walk is repeated under. Each case changes a fresh default criteria object, so
// the cases don't build on each other. They differ in length on purpose: some results span many
// windows, one fits into the larger window whole.
const QList<PencereVakasi>& durumlar()
{
    using K = CariHareketKriteri;
    static const QList<PencereVakasi> d = {
        {"every row", [](K&) {}},
        {"a period", [](K& k) {
             // Days 9 to 42 of the fixture, three rows each: 102 rows. The period starts after
             // other movements, so the first balance must already carry what came before 10
             // January.
             k.tarihSiniri = true;
             k.baslangic = QDate(2025, 1, 10);
             k.bitis = QDate(2025, 2, 12);
         }},
        {"a sparse kind", [](K& k) {
             k.turler.fill(false);
             k.turler[K::CekSenet] = true;
         }},
        {"official rows of a period", [](K& k) {
             // Official rows leave out j % 3 == 0, the RESMI 0 row of each moment. From 5 January
             // on that leaves two rows on each of 49 days, 98 in all, while the left-out rows
             // still count in the running balances.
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
            // A window of 7 is no multiple of the three rows that share a moment, so its edges cut
            // through such groups, where reading on by timestamp alone would repeat or lose rows.
            // A window of 50 gives fewer edges and, for the sparse kind, none.
            for (int pencere : {7, 50}) {
                SCOPED_TRACE(QStringLiteral("tab %1, %2, window %3").arg(int(s)).arg(QString::fromUtf8(d.ad)).arg(pencere).toStdString());
                CariHareketKriteri k = CariHareketKriteri::varsayilan(QDate(2025, 6, 30), true);
                d.ayarla(k);
                const Beklenen b = beklenen(s, k);
                // An empty expectation would match an empty dataset, and the case would pass
                // without having compared a row.
                ASSERT_FALSE(b.sira.isEmpty());
                Dataset ds(m_db);
                CariHareketleri::ac(ds, s, QStringLiteral("C1"), k, pencere);
                // Only a window is read when the page opens.
                EXPECT_LE(ds.recordCount(), pencere);
                // The end is known at opening exactly when the result fits the window. The 23
                // cheque rows give true with a window of 50 and false with 7; a result of exactly
                // the window's size must also count as complete.
                EXPECT_EQ(ds.atTableEnd(), b.sira.size() <= pencere);

                Okunan ileri;
                for (ds.first(); !ds.eof(); ds.next())
                    satirEkle(ds, ileri, false);
                karsilastir(ileri, b, s);

                // Back from the end: the last window is read on its own.
                Dataset geri(m_db);
                // A second dataset is opened because the first has read all its rows by now, and
                // going back over those would not make it fetch windows from the end.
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
        // Far beyond the first window of 10, so locate has to fetch the row, and its balance
        // cannot come from adding up rows the dataset already holds.
        const int hedef = 97;
        ASSERT_TRUE(ds.locate(QStringLiteral("INDEXNO"), b.sira[hedef]));
        EXPECT_EQ(ds.toLongLong(QStringLiteral("INDEXNO")), b.sira[hedef]);
        Okunan o;
        satirEkle(ds, o, false);
        // Fifteen steps from the located row are more than one window of 10, so the walk forward
        // crosses an edge. With the located row itself, o then holds 16 rows, positions 97 to 112.
        for (int i = 0; i < 15; ++i) {
            ds.next();
            satirEkle(ds, o, false);
        }
        // Back past the located row into rows read before it.
        for (ds.locate(QStringLiteral("INDEXNO"), b.sira[hedef]), ds.prior(); o.sira.size() < 36; ds.prior())
            satirEkle(ds, o, true);
        // The 20 rows taken backwards are positions 77 to 96, so o covers 77 to 112: mid(97 - 20,
        // 36). Only the order is cut; the balances stay in the maps and are looked up by INDEXNO.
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
    // Forty-five steps with a window of 20 end in the third window, so the refresh happens with
    // the current row well away from the first rows.
    for (int i = 0; i < 45; ++i)
        ds.next();
    const qint64 cari = ds.toLongLong(QStringLiteral("INDEXNO"));
    const Decimal once = ds.decimal(QStringLiteral("DURUM_BAKIYE"));
    // Dated before C1's first row, a debit of 1000.25 raises the running balance of each row after
    // it by just that amount. The row the dataset stands on must show it after the refresh
    // although the row itself was not touched.
    addMovement(QStringLiteral("C1"), QStringLiteral("2024-12-31T10:00:00"), "1000.25", "0", QStringLiteral("GERI"));
    ds.refresh();
    EXPECT_EQ(ds.toLongLong(QStringLiteral("INDEXNO")), cari);
    EXPECT_EQ(ds.decimal(QStringLiteral("DURUM_BAKIYE")), once + *Decimal::parse("1000.25"));
    // The rows above the first one kept are read again when the grid goes back.
    Okunan o;
    for (ds.last(); !ds.bof(); ds.prior())
        satirEkle(ds, o, true);
    // The expectation is computed after the insert, so it contains the back-dated movement as its
    // first row, which the walk back must reach.
    karsilastir(o, beklenen(CariHareketSekmesi::Genel, k), CariHareketSekmesi::Genel);
}

// The running balances of C1's general rows summed here from the rows
// themselves, in the card's order, for checks that owe nothing to the
// procedures.
QHash<qint64, Decimal> satirBakiyeleri(const QSqlDatabase& db)
{
    QHash<qint64, Decimal> b;
    Decimal toplam;
    // No kind or period is applied here: a balance counts the movements a filter hides. Keyed by
    // INDEXNO, the one map serves all the cases of the test that uses it.
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT INDEXNO, BORC - ALACAK FROM CARI_HAREKET WHERE CARIKOD = 'C1' "
                                              "ORDER BY TARIHSAAT, DOSYANO, INDEXNO"));
    while (q.next()) {
        toplam += Decimal::fromVariant(q.value(1));
        b.insert(q.value(0).toLongLong(), toplam);
    }
    return b;
}

TEST_F(MovementWindows, APeriodsBalancesAreTheRowsSumsWhereverItStartsAndWhateverKindIsListed)
{
    using K = CariHareketKriteri;
    // A posting after the period and one moved out of its month, so the
    // months on both sides of the start hold rows written in every way.
    addMovement(QStringLiteral("C1"), QStringLiteral("2025-03-15T10:00:00"), "500", "0", QStringLiteral("SONRA"));
    // Changes the date and the amount in one statement, taking C1's row with the lowest INDEXNO to
    // 2 March. Its old month must lose the old amount and March must gain the new one for the
    // balances below to come out right.
    exec(QStringLiteral("UPDATE CARI_HAREKET SET TARIHSAAT = '2025-03-02 08:00', BORC = BORC + 1 "
                        "WHERE INDEXNO = (SELECT MIN(INDEXNO) FROM CARI_HAREKET WHERE CARIKOD = 'C1')"));
    const QHash<qint64, Decimal> bakiye = satirBakiyeleri(m_db);
    struct Vaka {
        const char* ad;
        QDate bas, bit;
        std::function<void(K&)> turler;
    };
    // The starts differ in what the opening balance has to be made of: part of a month before 17
    // January, whole months before 1 February, nothing before December 2024. The last case ends on
    // 2 March so that the moved row, at 08:00 that day, is still inside.
    const QList<Vaka> vakalar = {
        {"mid-month, invoices", QDate(2025, 1, 17), QDate(2025, 2, 9),
         [](K& k) { k.turler.fill(false); k.turler[K::Fatura] = true; }},
        {"from a month's first day, cheques", QDate(2025, 2, 1), QDate(2025, 3, 31),
         [](K& k) { k.turler.fill(false); k.turler[K::CekSenet] = true; }},
        {"before the first row, every kind", QDate(2024, 12, 20), QDate(2025, 12, 31), [](K&) {}},
        {"the period's last day holds the moved row", QDate(2025, 2, 15), QDate(2025, 3, 2), [](K&) {}},
    };
    for (const Vaka& v : vakalar) {
        SCOPED_TRACE(v.ad);
        K k = K::varsayilan(QDate(2025, 6, 30), true);
        k.tarihSiniri = true;
        k.baslangic = v.bas;
        k.bitis = v.bit;
        v.turler(k);
        const Beklenen b = beklenen(CariHareketSekmesi::Genel, k);
        // With at least four rows, index size / 2 + 1 used below exists and is at least 3, which
        // is past the window of 2 the located row must lie outside of.
        ASSERT_GT(b.sira.size(), 3);
        Dataset ds(m_db);
        CariHareketleri::ac(ds, CariHareketSekmesi::Genel, QStringLiteral("C1"), k, 4);
        int n = 0;
        for (ds.first(); !ds.eof(); ds.next(), ++n) {
            const qint64 no = ds.toLongLong(QStringLiteral("INDEXNO"));
            // value(n) gives 0 beyond the list's end, so a surplus row shows as a failed
            // comparison instead of an access out of range; the count after the loop catches rows
            // that are missing.
            EXPECT_EQ(no, b.sira.value(n));
            EXPECT_EQ(ds.decimal(QStringLiteral("DURUM_BAKIYE")), bakiye.value(no)) << "INDEXNO " << no;
        }
        EXPECT_EQ(n, b.sira.size());
        // A row located before it was read: its balance from the edge alone.
        Dataset bul(m_db);
        CariHareketleri::ac(bul, CariHareketSekmesi::Genel, QStringLiteral("C1"), k, 2);
        const qint64 orta = b.sira[b.sira.size() / 2 + 1];
        ASSERT_TRUE(bul.locate(QStringLiteral("INDEXNO"), orta));
        EXPECT_EQ(bul.decimal(QStringLiteral("DURUM_BAKIYE")), bakiye.value(orta));
        bul.prior();
        EXPECT_EQ(bul.decimal(QStringLiteral("DURUM_BAKIYE")), bakiye.value(bul.toLongLong(QStringLiteral("INDEXNO"))));
        // The last window read on its own, back from the end.
        Dataset son(m_db);
        CariHareketleri::ac(son, CariHareketSekmesi::Genel, QStringLiteral("C1"), k, 3);
        son.last();
        EXPECT_EQ(son.toLongLong(QStringLiteral("INDEXNO")), b.sira.last());
        EXPECT_EQ(son.decimal(QStringLiteral("DURUM_BAKIYE")), bakiye.value(b.sira.last()));
    }
}

TEST_F(MovementWindows, MonthSumsFollowEveryChangeOfTheRowsAndTheRepairRebuildsThem)
{
    // What CARI_HAREKET_AY should hold: the rows' own sums per month, a
    // month left without rows at zero.
    auto farklar = [&] {
        QStringList f;
        // The full join reports a difference from either side: a month with rows but no kept sums,
        // and kept sums without rows. For the latter COALESCE turns the missing row sums into 0,
        // so a kept month at zero is accepted.
        QSqlQuery q = run(QStringLiteral(
            "SELECT COALESCE(A.CARIKOD, S.CARIKOD), COALESCE(A.AY, S.AY), A.BORC, A.ALACAK, S.BORC, S.ALACAK "
            "FROM CARI_HAREKET_AY A FULL JOIN (SELECT CARIKOD, CAST(EXTRACT(YEAR FROM TARIHSAAT) || '-' || "
            "EXTRACT(MONTH FROM TARIHSAAT) || '-1' AS DATE) AS AY, SUM(BORC) AS BORC, SUM(ALACAK) AS ALACAK "
            "FROM CARI_HAREKET GROUP BY 1, 2) S ON S.CARIKOD = A.CARIKOD AND S.AY = A.AY "
            "WHERE A.CARIKOD IS NULL OR A.BORC IS DISTINCT FROM COALESCE(S.BORC, 0) "
            "OR A.ALACAK IS DISTINCT FROM COALESCE(S.ALACAK, 0)"));
        while (q.next())
            f << QStringLiteral("%1 %2: kept %3/%4, rows %5/%6")
                     .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                          q.value(4).toString(), q.value(5).toString());
        return f;
    };
    EXPECT_EQ(farklar(), QStringList());
    const QString ilk = QStringLiteral("(SELECT MIN(INDEXNO) FROM CARI_HAREKET WHERE CARIKOD = 'C1')");
    // An amount, a date into another month, both at once, another account,
    // the last row of a month taken away.
    exec(QStringLiteral("UPDATE CARI_HAREKET SET BORC = BORC + 3.5 WHERE INDEXNO = ") + ilk);
    exec(QStringLiteral("UPDATE CARI_HAREKET SET TARIHSAAT = '2025-04-30 23:59' WHERE INDEXNO = ") + ilk);
    // Takes the same row out of April, where it was C1's only one, so April's kept sums must drop
    // to zero while November 2024 gains the row with its new credit.
    exec(QStringLiteral("UPDATE CARI_HAREKET SET TARIHSAAT = '2024-11-03 10:00', ALACAK = ALACAK + 7 "
                        "WHERE INDEXNO = ") + ilk);
    exec(QStringLiteral("UPDATE CARI_HAREKET SET CARIKOD = 'C2' WHERE INDEXNO = "
                        "(SELECT MAX(INDEXNO) FROM CARI_HAREKET WHERE CARIKOD = 'C1')"));
    // An update that changes nothing must leave the sums alone: subtracting the old values and
    // adding the new ones has to cancel out for each row.
    exec(QStringLiteral("UPDATE CARI_HAREKET SET TARIHSAAT = TARIHSAAT WHERE CARIKOD = 'C1'"));
    exec(QStringLiteral("DELETE FROM CARI_HAREKET WHERE CARIKOD = 'C2' AND DOSYANO = 'X'"));
    EXPECT_EQ(farklar(), QStringList());

    // Off by a direct write: the account's repair, then the firm's.
    exec(QStringLiteral("UPDATE CARI_HAREKET_AY SET BORC = BORC + 1"));
    // A kept month that has no rows at all. Adding up the movements would never come across it, so
    // the repair must deal with kept months as well as with those that have rows.
    exec(QStringLiteral("INSERT INTO CARI_HAREKET_AY (CARIKOD, AY, BORC, ALACAK) VALUES ('C2', '2020-01-01', 0, 9)"));
    exec(QStringLiteral("EXECUTE PROCEDURE CARI_BAKIYE ('C1')"));
    // Repairing C1 must leave C2's wrong sums as they are. Each text begins with the account code,
    // so the prefix tells whose differences remain.
    const QStringList kalan = farklar();
    EXPECT_FALSE(kalan.isEmpty());
    for (const QString& f : kalan)
        EXPECT_TRUE(f.startsWith(QLatin1String("C2"))) << f.toStdString();
    exec(QStringLiteral("EXECUTE PROCEDURE CARI_BAKIYE ('')"));
    EXPECT_EQ(farklar(), QStringList());
}

TEST_F(MovementWindows, APrintReadsEveryRowAtOnce)
{
    const CariHareketKriteri k = CariHareketKriteri::varsayilan(QDate(2025, 6, 30), true);
    Dataset ds(m_db);
    // A window of 0 means no windows: all rows are there after opening, so recordCount is the full
    // 160 and the end is known at once.
    CariHareketleri::ac(ds, CariHareketSekmesi::Kurlu, QStringLiteral("C1"), k, 0);
    EXPECT_EQ(ds.recordCount(), kSatir);
    EXPECT_TRUE(ds.atTableEnd());
    Okunan o;
    for (ds.first(); !ds.eof(); ds.next())
        satirEkle(ds, o, false);
    karsilastir(o, beklenen(CariHareketSekmesi::Kurlu, k), CariHareketSekmesi::Kurlu);
}

} // namespace
