// Tab 3 of the cash card: the movements of every cash account under the
// tab's filters, their sums, and the general movement print-out over them.

#include "support/ReportText.h"
#include "TreasuryFirm.h"

#include "report/Report.h"
#include "report/ReportSource.h"
#include "treasury/HazineDokumleri.h"
#include "treasury/KasaGenelHareket.h"

namespace darvo::test {
namespace {

using treasury::KasaGenelHareket;
using treasury::KasaGenelHareketFiltresi;

// Fixture with three accounts and seven movements, each known by a short name. The tests compare
// lists of names, so an expected result reads as which movements were chosen and in what order.
class CashGeneralMovementsTest : public TreasuryFirm {
protected:
    void SetUp() override
    {
        TreasuryFirm::SetUp();
        exec(QStringLiteral("INSERT INTO SORUMLULUK_MERKEZI (INDEXNO, ACIKLAMA) VALUES (1, 'Merkez')"));
        exec(QStringLiteral("INSERT INTO SORUMLULUK_MERKEZI (INDEXNO, ACIKLAMA) VALUES (2, 'Şube')"));
        // Code, name, kind and currency. K002 alone has currency 1 and V001 alone has kind 3, so
        // each of those filters can be told apart by its rows.
        const char* kasalar[][4] = {{"K001", "Ana Kasa", "0", "0"}, {"K002", "Döviz Kasa", "0", "1"},
                                    {"V001", "Visa", "3", "0"}};
        for (const auto& k : kasalar)
            exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES (?, ?, ?, ?)"),
                 {QString::fromUtf8(k[0]), QString::fromUtf8(k[1]), QString::fromLatin1(k[2]).toInt(),
                  QString::fromLatin1(k[3]).toInt()});
        // Created after the base setup, which provides the database it is built on.
        m_ds = std::make_unique<Dataset>(m_db);
        // key name, code, date, ISLEMKODU, TIPI, BORC, ALACAK, centre
        ekle("devir", "K001", at(2026, 1, 1), 0, 0, "100", "0", 1);
        ekle("tahsilat", "K001", at(2026, 3, 2, 10), 1, 1, "50", "0", 1);
        ekle("tediye", "K001", at(2026, 3, 5, 9), 2, 2, "0", "20", 2);
        ekle("gider", "K002", at(2026, 3, 5, 12), 26, 2, "0", "7.5", 1);
        ekle("cariTahsilat", "K002", at(2026, 3, 31, 18), 3, 1, "30", "0", 2);
        ekle("tahsilCari", "V001", at(2026, 4, 1), 5, 1, "12", "0", 1);   // no box of its own
        ekle("tanimsiz", "V001", at(2026, 4, 2), 47, 2, "0", "3", 1);     // no text either
    }
    void TearDown() override
    {
        // Released before the base teardown, so the dataset does not outlive the setup of the
        // database it uses.
        m_ds.reset();
        TreasuryFirm::TearDown();
    }
    // Inserts a movement and files its name under the key that RETURNING hands back; listele()
    // later turns keys into names through that map. Here the operation code comes before the
    // direction.
    void ekle(const char* ad, const char* kod, const QDateTime& t, int islem, int tipi, const char* borc,
              const char* alacak, int merkez)
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO KASA_HAREKET (KASAKODU, TARIHSAAT, ISLEMKODU, TIPI, BORC, "
                                         "ALACAK, S_MERKEZI) VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING INDEXNO"),
                          {QString::fromLatin1(kod), t, islem, tipi, QString::fromLatin1(borc),
                           QString::fromLatin1(alacak), merkez});
        ASSERT_TRUE(q.next());
        // Rows inserted without this helper have no entry, and listele() would give an empty name
        // for them.
        m_ad.insert(q.value(0).toLongLong(), QString::fromLatin1(ad));
    }
    // The names of the listed rows in the list's order.
    QStringList listele(const KasaGenelHareketFiltresi& f)
    {
        KasaGenelHareket::listele(*m_ds, f);
        QStringList l;
        for (int r = 0; r < m_ds->recordCount(); ++r)
            l << m_ad.value(m_ds->valueAt(r, m_ds->fieldIndex(QStringLiteral("INDEXNO"))).toLongLong());
        return l;
    }
    // Finds a kind box by caption, so the cases do not depend on the order of the boxes. An
    // unknown caption gives -1, which is no valid position.
    static int kutu(const QString& baslik)
    {
        const auto& k = KasaGenelHareket::kutular();
        for (int i = 0; i < k.size(); ++i)
            if (k[i].baslik == baslik)
                return i;
        return -1;
    }

    QHash<qint64, QString> m_ad;
    std::unique_ptr<Dataset> m_ds;
};

TEST_F(CashGeneralMovementsTest, TheFiltersSelectTheRowsNewestFirst)
{
    struct Case {
        const char* name;
        // Each case changes a filter that starts at its defaults, so it states only what it
        // restricts.
        std::function<void(KasaGenelHareketFiltresi&)> set;
        QStringList expected;
    };
    const QStringList hepsi = {"tanimsiz", "tahsilCari", "cariTahsilat", "gider", "tediye", "tahsilat", "devir"};
    // Code bounds are inclusive and work alone or together: K002 to V001 keeps both accounts, and
    // from "V" on keeps V001. The directions go by TIPI, so with opening and incoming off the
    // three rows of type 2 remain: codes 47, 26 and 2.
    const Case cases[] = {
        {"nothing chosen", [](auto&) {}, hepsi},
        // Every box ticked, as the tab opens, is no restriction: the codes
        // without a box (5, 47) are listed too.
        {"every kind box", [](auto& f) { f.isaretliKutular = KasaGenelHareket::hepsi(); }, hepsi},
        {"one kind box", [](auto& f) { f.isaretliKutular = {kutu(QStringLiteral("Kasa Tahsilat Fişi"))}; },
         {"tahsilat"}},
        // The hidden "Genel Gider" box carries codes 15 and 26.
        {"the hidden expense box",
         [](auto& f) { f.isaretliKutular = {kutu(QStringLiteral("Genel Gider")), kutu(QStringLiteral("Devir"))}; },
         {"gider", "devir"}},
        {"code range", [](auto& f) { f.kodBas = QStringLiteral("K002"); f.kodBit = QStringLiteral("V001"); },
         {"tanimsiz", "tahsilCari", "cariTahsilat", "gider"}},
        {"code from only", [](auto& f) { f.kodBas = QStringLiteral("V"); }, {"tanimsiz", "tahsilCari"}},
        {"account kind", [](auto& f) { f.tip = 3; }, {"tanimsiz", "tahsilCari"}},
        {"currency", [](auto& f) { f.paraBirimi = 1; }, {"cariTahsilat", "gider"}},
        {"kind and currency", [](auto& f) { f.tip = 0; f.paraBirimi = 0; }, {"tediye", "tahsilat", "devir"}},
        {"centre", [](auto& f) { f.merkez = 2; }, {"cariTahsilat", "tediye"}},
        {"directions out", [](auto& f) { f.devir = false; f.giris = false; }, {"tanimsiz", "gider", "tediye"}},
        {"no direction ticked", [](auto& f) { f.devir = f.giris = f.cikis = false; }, hepsi},
        // The last day counts whole, times of day included.
        {"date limit",
         [](auto& f) {
             // The limit dates count only with this switch on. The row of 31 March at 18:00 is
             // inside, that of 1 April is not.
             f.tarihSiniri = true;
             f.baslangic = QDate(2026, 3, 2);
             f.bitis = QDate(2026, 3, 31);
         },
         {"cariTahsilat", "gider", "tediye", "tahsilat"}},
        {"date limit of one day",
         [](auto& f) {
             f.tarihSiniri = true;
             // With both ends on one day the range still covers that day: the rows of 09:00 and
             // 12:00 are both found.
             f.baslangic = f.bitis = QDate(2026, 3, 5);
         },
         {"gider", "tediye"}},
    };
    for (const Case& c : cases) {
        // A new filter per case, so no restriction leaks into the next.
        KasaGenelHareketFiltresi f;
        c.set(f);
        EXPECT_EQ(listele(f), c.expected) << c.name;
    }
}

TEST_F(CashGeneralMovementsTest, TypedCodesAreBoundNotPartOfTheStatement)
{
    KasaGenelHareketFiltresi f;
    // Used as a plain lower bound, the text leaves the rows of V001. Were it made part of the
    // statement, its OR 1=1 would let the other accounts through as well.
    f.kodBas = QStringLiteral("V' OR 1=1 --");
    EXPECT_EQ(listele(f), (QStringList{"tanimsiz", "tahsilCari"}));
    f.kodBas.clear();
    // As an upper bound this sorts after K001 and before K002, so the three rows of K001 remain.
    f.kodBit = QStringLiteral("K001'");
    EXPECT_EQ(listele(f), (QStringList{"tediye", "tahsilat", "devir"}));
}

TEST_F(CashGeneralMovementsTest, SumsAndTheirSide)
{
    KasaGenelHareketFiltresi f;
    // The sums are asked of the database with a filter; no list has to be open. Debits are 100 +
    // 50 + 30 + 12 = 192, credits 20 + 7.50 + 3 = 30.50, and the difference of 161.50 falls on the
    // debit side.
    auto t = KasaGenelHareket::toplamlar(m_db, f);
    EXPECT_EQ(t.satir, 7);
    EXPECT_EQ(t.borc.format(2), QStringLiteral("192.00"));
    EXPECT_EQ(t.alacak.format(2), QStringLiteral("30.50"));
    EXPECT_EQ(KasaGenelHareket::tutarMetni(t), QStringLiteral("Tutar : 161.50 (B)"));
    // With the outgoing rows alone there is no debit, so the whole 30.50 is a credit balance.
    f.devir = f.giris = false;
    t = KasaGenelHareket::toplamlar(m_db, f);
    EXPECT_EQ(KasaGenelHareket::tutarMetni(t), QStringLiteral("Tutar : 30.50 (A)"));
    // Equal sides are not a debit balance.
    treasury::HareketToplamlari esit;
    EXPECT_EQ(KasaGenelHareket::tutarMetni(esit), QStringLiteral("Tutar : 0.00 (A)"));
}

TEST_F(CashGeneralMovementsTest, ThePrintOutShowsTheListedRowsAndTheirSums)
{
    KasaGenelHareketFiltresi f;
    const auto t = KasaGenelHareket::toplamlar(m_db, f);
    Dataset hepsi(m_db);
    // Opens the complete list. listele() would load the first window only, and the print-out would
    // then stop short of the sums passed beside it.
    KasaGenelHareket::tumunuAc(hepsi, f);
    const report::FirmaBasligi firma = denemeFirmasi();
    const auto doc = report::layout(
        treasury::kasaGenelFaliyetRaporu(firma, report::TableSource::fromDataset(hepsi), t));
    const QString all = sayfaMetinleri(doc);
    // The texts come from several places: the firm heading, the names of operations and
    // directions, the accounts and the totals. The date is printed day first, so 02/03/2026 is the
    // receipt of 2 March.
    for (const char* beklenen :
         {"DENEME FİRMA", "KASA GENEL HAREKET RAPORU", "Kasa Tahsilat Fişi", "Kasa Tediye Fişi", "Genel Gider",
          "T.Cari Tahsilat Fişi", "Tanınsız", "Devir", "Giriş", "Çıkış", "Döviz Kasa", "02/03/2026", "Kayıt Sayısı :",
          "192.00", "30.50", "161.50"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(beklenen))) << beklenen << "\n" << all.toStdString();
}

// More rows than a window, several on one second: read a window at a time
// to the end, the list has every row once, in the order of the whole list,
// and the sums are those of the stored rows the filters leave.
TEST_F(CashGeneralMovementsTest, WindowsReadToTheEndGiveTheWholeListAndItsStoredSums)
{
    // Reaches past one window whatever its size, so at least one further read is needed.
    const int n = KasaGenelHareket::Pencere + 37;
    // Day and hour repeat every 60 rows, so rows 0 and 60 share a time and something besides the
    // time must settle their order. Odd rows are payments on K001 and even ones receipts on K002.
    // Row 107 has debit 107.07 and credit 0.07.
    for (int i = 0; i < n; ++i)
        exec(QStringLiteral("INSERT INTO KASA_HAREKET (KASAKODU, TARIHSAAT, ISLEMKODU, TIPI, BORC, ALACAK) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {i % 2 ? QStringLiteral("K001") : QStringLiteral("K002"), at(2026, 2, 1 + i % 20, i % 3), 1 + i % 2,
              1 + i % 2, QStringLiteral("%1.%2").arg(i).arg(i % 100, 2, 10, QLatin1Char('0')),
              QStringLiteral("0.0%1").arg(i % 10)});
    struct Case {
        const char* ad;
        std::function<void(KasaGenelHareketFiltresi&)> set;
        // The same restriction as the filter, written as plain SQL, so that the expected count and
        // sums do not come from the code being tested.
        const char* kosul;
    } const durumlar[] = {
        {"every row", {}, "1 = 1"},
        {"one box's receipts and payments", [](auto& f) { f.kodBas = f.kodBit = QStringLiteral("K001"); },
         "KASAKODU = 'K001'"},
        {"one kind", [](auto& f) { f.isaretliKutular = {kutu(QStringLiteral("Kasa Tahsilat Fişi"))}; },
         "ISLEMKODU = 1"},
    };
    for (const Case& c : durumlar) {
        SCOPED_TRACE(c.ad);
        KasaGenelHareketFiltresi f;
        // The first case has an empty function, and calling an empty std::function throws.
        if (c.set)
            c.set(f);
        const QString kosul = QString::fromLatin1(c.kosul);
        // Counts the stored rows, those of the fixture's setup included.
        const int satir = scalar(QStringLiteral("SELECT COUNT(*) FROM KASA_HAREKET WHERE ") + kosul).toInt();
        KasaGenelHareket::listele(*m_ds, f);
        EXPECT_EQ(m_ds->recordCount(), std::min(KasaGenelHareket::Pencere, satir)) << "the first window only";
        // Stepping past the last row read reads the next window.
        for (int r = 0; r < satir; ++r) {
            // On rows inside the window next() merely moves. On the last row loaded it has to
            // fetch more, so recordCount() grows during the loop and later values of r become
            // reachable.
            m_ds->setRecNo(r);
            m_ds->next();
        }
        Dataset hepsi(m_db);
        KasaGenelHareket::tumunuAc(hepsi, f);
        // The position is looked up in one dataset and used for both, which holds as long as both
        // lists have the same columns in the same order.
        const int indexNo = hepsi.fieldIndex(QStringLiteral("INDEXNO"));
        QList<qint64> okunan, tum;
        for (int r = 0; r < m_ds->recordCount(); ++r)
            okunan << m_ds->valueAt(r, indexNo).toLongLong();
        for (int r = 0; r < hepsi.recordCount(); ++r)
            tum << hepsi.valueAt(r, indexNo).toLongLong();
        // Compares keys in order, so a row skipped or repeated where two windows meet fails here,
        // even between rows of the same time.
        EXPECT_EQ(okunan, tum);

        const auto t = KasaGenelHareket::toplamlar(m_db, f);
        EXPECT_EQ(t.satir, satir);
        EXPECT_EQ(tum.size(), satir);
        // Compared as decimals with the database's own sum over all matching rows, so adding up
        // just the first window would show as a difference.
        EXPECT_EQ(t.borc, Decimal::fromVariant(scalar(QStringLiteral("SELECT SUM(BORC) FROM KASA_HAREKET WHERE ") + kosul)));
        EXPECT_EQ(t.alacak,
                  Decimal::fromVariant(scalar(QStringLiteral("SELECT SUM(ALACAK) FROM KASA_HAREKET WHERE ") + kosul)));
    }
}

} // namespace
} // namespace darvo::test
