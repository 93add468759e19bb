// The stock card's movements page: which movements the grid shows, the
// entry, transfer and exit totals against sums worked out here, the document
// a movement opens, the cost runs, the print-out, and the page itself.

#include "support/ReportText.h"
#include "StockFirm.h"
#include "support/Shots.h"

#include "db/Dataset.h"
#include "db/Decimal.h"
#include "report/Report.h"
#include "stock/StokDokumleri.h"
#include "stock/StokHareketFiltresi.h"
#include "stock/forms/HareketRenkleri.h"
#include "stock/forms/StokHareketSayfasi.h"
#include "support/MessageRecorder.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <functional>

namespace darvo::test {
namespace {

using stock::StokHareketFiltresi;
using darvo::StokHareketSayfasi;
using stock::StokHareketKriteri;
using stock::StokHareketToplamlari;

// One movement of the fixture, with everything the totals read.
struct Hareket {
    // The document number is different on every fixture row. The grid walks, the row lookups by
    // BELGENO and the model searches below all rely on that to name one row, so a new row needs
    // its own number.
    const char* belge;
    // The direction of the movement: 0 is an opening, 1 an entry and 2 an exit.
    int tipi;
    // The kind of operation behind the movement: 1 is an invoice, 2 a slip, 3 the opening, 7 the
    // "Zai" exit and 10 a warehouse transfer. The INSERT in SetUp binds this before tipi, the
    // reverse of the order here.
    int islem;
    // ISO text, parsed with Qt::ISODate both when the row is stored and when the expected totals
    // test it against a date range.
    const char* tarih;
    int depo;
    const char* miktar;
    const char* fiyat;     // VAT included
    const char* kur;       // PARAKUR
    const char* kurFiyat;  // price in the currency
    // The profit flag. An exit with 0 here is still listed in the grid but left out of the exit
    // totals, as FIS2 shows.
    int kar;
    int iade;
    // An empty QVariant is stored as NULL, so the row belongs to no cost centre and drops out as
    // soon as one is asked for.
    QVariant sMerkezi;
    // GIR1 and FIS1 carry a lot with a quote in it, GIR2 one that differs by just that quote, so a
    // filter that lost the quote would pick the wrong rows.
    QVariant parti;
    QVariant maliyetOrt;   // cost columns as the cost runs leave them
    QVariant sonMaliyet;
    QVariant dovizMaliyetOrt;
    QVariant dovizSonMaliyet;
    QVariant fifo;
};

// SetUp stores these rows and beklenen() adds them up, so the expected totals come from the same
// data the database holds. The list is const and built on first use. Changing a row also changes
// the figures written by hand in the tests, such as 12,500.00, 144.00 and the counts of 7.
const QList<Hareket>& hareketler()
{
    // The rows are deliberately out of date order: FAT1 of 31 March is inserted before FIS1 of 15
    // March, so a grid that listed rows as inserted would fail. FAT1 at 23:59 and ZAI at midnight
    // sit on either side of a month's end. FIS1 has no last cost, which exercises the missing-cost
    // rule.
    static const QList<Hareket> h = {
        {"DEV", 0, 3, "2026-01-05T00:00:00", 0, "10", "5", "1", "5", 0, 0, {}, {}, {}, {}, {}, {}, {}},
        {"GIR1", 1, 2, "2026-03-01T09:00:00", 0, "20", "12.5", "1", "10", 0, 0, 3, "L'1", {}, {}, {}, {}, {}},
        {"GIR2", 1, 1, "2026-03-05T10:00:00", 1, "4", "100", "30.5", "3.25", 0, 0, {}, "L1", {}, {}, {}, {}, {}},
        {"FAT1", 2, 1, "2026-03-31T23:59:00", 0, "3", "20", "1", "18", 1, 0, {}, {}, "9.5", "11", "9.5", "11", "8"},
        {"FIS1", 2, 2, "2026-03-15T12:00:00", 0, "2", "21", "2", "10.5", 1, 1, 3, "L'1", "9", {}, "4.5", "5", "7"},
        {"FIS2", 2, 2, "2026-03-16T12:00:00", 0, "1", "30", "1", "30", 0, 0, {}, {}, "9", "9", "9", "9", "9"},
        {"ZAI", 2, 7, "2026-04-01T00:00:00", 0, "1", "0", "1", "0", 1, 0, {}, {}, {}, {}, {}, {}, {}},
        {"DA-C", 2, 10, "2026-03-10T08:00:00", 0, "5", "0", "1", "0", 0, 0, {}, {}, {}, {}, {}, {}, {}},
        {"DA-G", 1, 10, "2026-03-10T08:00:00", 1, "5", "0", "1", "0", 0, 0, {}, {}, {}, {}, {}, {}, {}},
    };
    return h;
}

QVariant decDeger(const char* text)
{
    // The number travels as text, so it never passes through a double and keeps all its decimals,
    // as a rate like 12.34567891 needs.
    return QString::fromLatin1(text);
}

class MovementsPageTest : public StockFirm {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the helpers called after it work on what it
        // prepares.
        StockFirm::SetUp();
        addDepo(1, QStringLiteral("ŞUBE"));
        addStock(QStringLiteral("S1"));
        // This card gets no movements, so it stands for the empty case in the totals, the page and
        // the refill test.
        addStock(QStringLiteral("BOS"));
        for (const Hareket& h : hareketler()) {
            // Values are bound by position, and ISLEMTURU comes before TIPI here. RETURNING hands
            // back the generated key, which the UPDATE further down needs to reach this very row.
            QSqlQuery q = run(QStringLiteral(
                                  "INSERT INTO STOK_HAREKET (STOKKODU, BELGENO, LINEINDEX, ISLEMTURU, TIPI, TARIH, "
                                  "DEPOKODU, MIKTAR, FIYAT, PARAKUR, KUR_FIYAT, KAR, IADE, S_MERKEZI, PARTINO) "
                                  "VALUES ('S1', ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING INDEXNO"),
                              {QString::fromLatin1(h.belge), h.islem, h.tipi,
                               QDateTime::fromString(QString::fromLatin1(h.tarih), Qt::ISODate), h.depo,
                               decDeger(h.miktar), decDeger(h.fiyat), decDeger(h.kur), decDeger(h.kurFiyat), h.kar, h.iade, h.sMerkezi,
                               h.parti});
            // This both checks the insert and moves the query onto the returned row. Without it
            // q.value(0) would have nothing to read.
            ASSERT_TRUE(q.next());
            // The cost columns belong to the cost runs; set here as they leave them.
            exec(QStringLiteral("UPDATE STOK_HAREKET SET MALIYETORT = ?, SONMALIYET = ?, DOVIZ_MALIYETORT = ?, "
                                "DOVIZ_SONMALIYET = ?, MALIYETFIFO = ? WHERE INDEXNO = ?"),
                 {h.maliyetOrt, h.sonMaliyet, h.dovizMaliyetOrt, h.dovizSonMaliyet, h.fifo, q.value(0)});
        }
    }

    // The document numbers the grid shows, in its order: all rows read at
    // once, which the grid read a window at a time must show alike, walked
    // forwards from the first window, backwards from the last, and from a
    // row located in the middle.
    std::vector<std::string> grid(const StokHareketKriteri& k, const QString& stok = QStringLiteral("S1"))
    {
        // A window of 0 reads all rows at once. This list is the reference the windowed reads are
        // held against, and it is also what the caller gets back.
        Dataset hepsi(m_db);
        StokHareketFiltresi::ac(hepsi, stok, k, 0);
        std::vector<std::string> out;
        for (hepsi.first(); !hepsi.eof(); hepsi.next())
            out.push_back(hepsi.text(QStringLiteral("BELGENO")).toStdString());
        // Such small windows force even the seven default rows across window borders: at 3 a time
        // they arrive as 3, 3 and 1, at 1 a time a border lies between any two rows. Duplicated or
        // skipped rows at a border would show as a difference from the reference list.
        for (int pencere : {1, 2, 3}) {
            Dataset ds(m_db);
            StokHareketFiltresi::ac(ds, stok, k, pencere);
            std::vector<std::string> ileri, geri;
            for (; !ds.eof(); ds.next())
                ileri.push_back(ds.text(QStringLiteral("BELGENO")).toStdString());
            EXPECT_EQ(ileri, out) << "forwards, " << pencere << " at a time";
            // Opening again gives the backward walk a fresh window at the start, so last() has to
            // reach the end by itself rather than profit from rows the forward walk already read.
            StokHareketFiltresi::ac(ds, stok, k, pencere);
            // Rows come in last to first and are put in at the front, so the finished list is in
            // grid order and can be compared directly.
            for (ds.last(); !ds.bof(); ds.prior())
                geri.insert(geri.begin(), ds.text(QStringLiteral("BELGENO")).toStdString());
            EXPECT_EQ(geri, out) << "backwards, " << pencere << " at a time";
            // With two rows or fewer there is no middle row with neighbours on both sides, so the
            // locate step is skipped.
            if (out.size() > 2) {
                // With seven rows this is index 3, FIS1 under the defaults, and the walk from
                // there must give FIS1, FIS2, FAT1 and ZAI.
                const std::string orta = out[out.size() / 2];
                StokHareketFiltresi::ac(ds, stok, k, pencere);
                EXPECT_TRUE(ds.locate(QStringLiteral("BELGENO"), QString::fromStdString(orta))) << orta;
                std::vector<std::string> sonrasi;
                // The walk starts on the located row itself, which is why the expected tail begins
                // at that row and not after it.
                for (; !ds.eof(); ds.next())
                    sonrasi.push_back(ds.text(QStringLiteral("BELGENO")).toStdString());
                EXPECT_EQ(sonrasi, std::vector<std::string>(out.begin() + std::ptrdiff_t(out.size() / 2), out.end()))
                    << "from " << orta << ", " << pencere << " at a time";
            }
        }
        return out;
    }

    static StokHareketKriteri kriter(const std::function<void(StokHareketKriteri&)>& set = {})
    {
        // The defaults are taken for a fixed day, so the result does not depend on the date the
        // tests run.
        StokHareketKriteri k = StokHareketKriteri::varsayilan(QDate(2026, 6, 1));
        // A case may pass no change at all. Calling an empty std::function would throw, so it is
        // tested first.
        if (set)
            set(k);
        return k;
    }
};

TEST_F(MovementsPageTest, TheGridShowsWhatTheFiltersLeave)
{
    using V = std::vector<std::string>;
    // This is the order by date, not by insertion. The two transfers are missing because the
    // defaults leave them out.
    const V hepsi = {"DEV", "GIR1", "GIR2", "FIS1", "FIS2", "FAT1", "ZAI"};
    struct Case {
        const char* what;
        std::function<void(StokHareketKriteri&)> set;
        // The order counts as well as the content. Where DA-G and DA-C share one timestamp, DA-G
        // is expected first although DA-C was inserted first.
        V expected;
    };
    const Case cases[] = {
        {"defaults: every movement but the transfers", {}, hepsi},
        {"only exits: every exit but the transfers (profit flag does not matter)",
         [](auto& k) { k.devir = k.giris = false; },
         {"FIS1", "FIS2", "FAT1", "ZAI"}},
        {"no kind ticked: transfers show with the rest",
         [](auto& k) { k.devir = k.giris = k.cikis = false; },
         {"DEV", "GIR1", "GIR2", "DA-G", "DA-C", "FIS1", "FIS2", "FAT1", "ZAI"}},
        {"transfers with a warehouse: every transfer row of the stock",
         [](auto& k) {
             // In transfer view the grid passes over the other limits: DA-C lies in warehouse 0
             // and both rows are dated 2026, yet warehouse 1 and a day in 2020 still leave both
             // listed.
             k.depoAktarim = true;
             k.depo = 1;
             k.tarihSiniri = true;
             k.baslangic = k.bitis = QDate(2020, 1, 1);
         },
         {"DA-G", "DA-C"}},
        {"1 to 31 March takes 31 March at 23:59 and leaves 1 April",
         [](auto& k) {
             // Both end days are included whole. A comparison with midnight of 31 March would lose
             // FAT1, and one that let the next midnight in would add ZAI.
             k.tarihSiniri = true;
             k.baslangic = QDate(2026, 3, 1);
             k.bitis = QDate(2026, 3, 31);
         },
         {"GIR1", "GIR2", "FIS1", "FIS2", "FAT1"}},
        {"a date limit that is not ticked limits nothing",
         [](auto& k) { k.baslangic = k.bitis = QDate(2026, 3, 1); }, hepsi},
        {"warehouse 1", [](auto& k) { k.depo = 1; }, {"GIR2"}},
        {"cost centre 3", [](auto& k) { k.sMerkezi = 3; }, {"GIR1", "FIS1"}},
        {"returns only", [](auto& k) { k.iade = StokHareketKriteri::Iade::Olanlar; }, {"FIS1"}},
        {"no returns",
         [](auto& k) { k.iade = StokHareketKriteri::Iade::Olmayanlar; },
         {"DEV", "GIR1", "GIR2", "FIS2", "FAT1", "ZAI"}},
        {"a lot with a quote in it is just text", [](auto& k) { k.parti = QStringLiteral(" L'1 "); }, {"GIR1", "FIS1"}},
        {"a lot nobody has", [](auto& k) { k.parti = QStringLiteral("' OR 1=1 --"); }, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid(kriter(c.set)), c.expected) << c.what;
}

// The totals worked out here from the fixture's rows, by the page's rules.
StokHareketToplamlari beklenen(const StokHareketKriteri& k)
{
    StokHareketToplamlari t;
    auto d = [](const QVariant& v) { return Decimal::fromVariant(v); };
    // Applies the limits that the totals share with the grid: warehouse, cost centre, returns and
    // dates. The lot is left out on purpose, since the totals do not follow it. A limit that is
    // unset lets every row through, and a row with an empty cost centre never equals a chosen one.
    auto uyar = [&](const Hareket& h) {
        const QDateTime when = QDateTime::fromString(QString::fromLatin1(h.tarih), Qt::ISODate);
        return (!k.depo || h.depo == *k.depo) && (!k.sMerkezi || h.sMerkezi == QVariant(*k.sMerkezi))
            && (k.iade == StokHareketKriteri::Iade::Hepsi
                || h.iade == (k.iade == StokHareketKriteri::Iade::Olanlar ? 1 : 0))
            && (!k.tarihSiniri || (when.date() >= k.baslangic && when.date() <= k.bitis));
    };
    // Fills the three entry sums from the rows that pass both the limits and the given choice. It
    // clears them first, so a second call replaces the first result instead of adding to it.
    auto giris = [&](auto secim) {
        t.girisMiktar = t.girisTl = t.girisDoviz = Decimal();
        for (const Hareket& h : hareketler()) {
            if (!uyar(h) || !secim(h))
                continue;
            t.girisMiktar += d(decDeger(h.miktar));
            // The lira amount is price × rate × quantity. GIR2 gives 100 × 30.5 × 4 = 12,200,
            // while its currency amount in the next line is 3.25 × 4 = 13 with no rate.
            t.girisTl += d(decDeger(h.fiyat)) * d(decDeger(h.kur)) * d(decDeger(h.miktar));
            t.girisDoviz += d(decDeger(h.kurFiyat)) * d(decDeger(h.miktar));
        }
    };
    if (k.devir || k.giris)
        giris([&](const Hareket& h) {
            // Transfers are ruled out by operation, because DA-G has the direction of an ordinary
            // entry and would otherwise add its 5 to the entries.
            return h.islem != 10 && ((k.devir && h.tipi == 0) || (k.giris && h.tipi == 1));
        });
    // This must come after the ordinary entries, whose sums it overwrites. For warehouse 1 the
    // limits leave DA-G, so the entry quantity becomes 5. Here, unlike in the grid, the warehouse
    // does apply, so the count is 2 while just one of the rows is summed.
    if (k.depoAktarim)
        giris([](const Hareket& h) { return h.islem == 10; });
    if (k.cikis) {
        for (const Hareket& h : hareketler()) {
            // An exit counts when it is an invoice or a slip and carries the profit flag. FIS2
            // fails on the flag and ZAI on its operation, which leaves FAT1 and FIS1 under the
            // defaults.
            if (!uyar(h) || h.tipi != 2 || (h.islem != 1 && h.islem != 2) || h.kar != 1)
                continue;
            const Decimal m = d(decDeger(h.miktar));
            // Profit starts from the currency price times the rate, not from the VAT-included
            // price used for the exit amount. For FIS1 that is 10.5 × 2 = 21, whereas its exit
            // amount is 21 × 2 × 2 = 84.
            const Decimal tl = d(decDeger(h.kurFiyat)) * d(decDeger(h.kur));
            t.cikisMiktar += m;
            t.cikisTl += d(decDeger(h.fiyat)) * d(decDeger(h.kur)) * m;
            t.cikisDoviz += d(decDeger(h.kurFiyat)) * m;
            // Adds one row's profit to one sum. A missing cost adds nothing, since counting it as
            // zero would turn the whole price into profit. Last-cost profit therefore comes from
            // FAT1 alone, (18 − 11) × 3 = 21, while average-cost profit is 25.5 + 24 = 49.5.
            auto kar = [&](Decimal& sum, const Decimal& price, const QVariant& cost) {
                if (!cost.isNull())
                    sum += (price - d(cost)) * m;
            };
            kar(t.tlOrtalamaKar, tl, h.maliyetOrt);
            kar(t.tlSonAlisKar, tl, h.sonMaliyet);
            kar(t.sbfOrtalamaKar, d(decDeger(h.kurFiyat)), h.dovizMaliyetOrt);
            kar(t.sbfSonAlisKar, d(decDeger(h.kurFiyat)), h.dovizSonMaliyet);
            kar(t.tlFifoKar, tl, h.fifo);
        }
    }
    return t;
}

std::string metin(const StokHareketToplamlari& t)
{
    // Turning all the figures into one text lets a single comparison cover them and prints the
    // complete set when it fails. The remaining quantity is included, so kalan() is checked too.
    const Decimal all[] = {t.girisMiktar,   t.girisTl,      t.girisDoviz,     t.cikisMiktar,
                           t.cikisTl,       t.cikisDoviz,   t.tlOrtalamaKar,  t.tlSonAlisKar,
                           t.sbfOrtalamaKar, t.sbfSonAlisKar, t.tlFifoKar,     t.kalan()};
    QStringList out;
    for (const Decimal& d : all)
        out << d.round(6).toString();
    return out.join(QLatin1Char('|')).toStdString();
}

TEST_F(MovementsPageTest, TotalsAreTheSumsOfTheRowsTheyCount)
{
    struct Case {
        const char* what;
        std::function<void(StokHareketKriteri&)> set;
    };
    const Case cases[] = {
        {"defaults", {}},
        {"only exits: invoice and slip exits with the profit flag", [](auto& k) { k.devir = k.giris = false; }},
        {"only the opening", [](auto& k) { k.giris = k.cikis = false; }},
        {"transfers of warehouse 1 replace the entries",
         [](auto& k) {
             k.depoAktarim = true;
             k.depo = 1;
         }},
        {"March with returns only",
         [](auto& k) {
             k.tarihSiniri = true;
             k.baslangic = QDate(2026, 3, 1);
             k.bitis = QDate(2026, 3, 31);
             k.iade = StokHareketKriteri::Iade::Olanlar;
         }},
        {"the lot is not applied to the totals", [](auto& k) { k.parti = QStringLiteral("L1"); }},
        {"cost centre 3", [](auto& k) { k.sMerkezi = 3; }},
    };
    for (const Case& c : cases) {
        // The expected and the actual totals get the same criteria. With lot L1 the sums stay
        // those of the defaults, while the count shrinks to the one listed row, GIR2.
        const StokHareketKriteri k = kriter(c.set);
        const auto t = StokHareketFiltresi::toplamlar(m_db, QStringLiteral("S1"), k);
        EXPECT_EQ(metin(t), metin(beklenen(k))) << c.what;
        // The count under the totals is the grid's, lot and kinds included.
        EXPECT_EQ(t.kayitSayisi, int(grid(k).size())) << c.what;
    }
    // A figure checked by hand: exits FAT1 (3 × 20) and FIS1 (2 × 21 at rate 2).
    const auto t = StokHareketFiltresi::toplamlar(m_db, QStringLiteral("S1"), kriter());
    // These literals do not go through beklenen(), so a mistake shared by it and the engine would
    // still be noticed here: 60 + 84 = 144.
    EXPECT_EQ(t.cikisTl, Decimal(144));
    EXPECT_EQ(t.cikisMiktar, Decimal(5));
    EXPECT_EQ(t.girisTl.round(2), *Decimal::parse("12500.00")); // 50 + 250 + 4 × 100 × 30.5
}

// Prices, rates and costs of every decimal they hold, losses among them:
// the engine's sums come back exact, to the last decimal of a price times a
// rate times a quantity, both for amounts the whole products hold and for
// amounts past them, summed by parts.
TEST_F(MovementsPageTest, TotalsAreExactToEveryDecimalOfTheirProducts)
{
    struct Satir {
        int tipi;
        int islem;
        const char* miktar;
        const char* fiyat;
        const char* kur;
        const char* kurFiyat;
        // One figure fills all five cost columns, so the three lira profits must come out equal,
        // and so must the two currency ones.
        const char* maliyet; // every cost column, above the price on a loss
    };
    struct Kart {
        const char* kod;
        QList<Satir> satirlar;
    };
    // The smallest row multiplies 0.0001, 0.000001 and 0.00000001, which is 1 in the eighteenth
    // decimal. On the second card it is added to an exit of about 7 × 10^11, so the exact sum
    // needs some thirty digits, far more than a double holds. The exit priced at −2.5 with a cost
    // of 1.25 gives a loss of 3.75 × 3.5 = 13.125.
    const Kart kartlar[] = {
        {"KESIR",
         {{1, 2, "12.3456", "123.123457", "12.34567891", "99.999999", "0"},
          {1, 1, "0.0001", "0.000001", "0.00000001", "0.000001", "0"},
          {2, 1, "7.0003", "19.999999", "38.12345678", "0.524999", "20.123457"},
          {2, 2, "1000", "0.333333", "1.00000001", "0.333333", "0.333334"},
          {2, 1, "3.5", "-2.5", "1", "-2.5", "1.25"}}},
        {"BUYUK",
         {{1, 1, "50000", "999999.123456", "41.12345678", "24999.500001", "0"},
          {2, 2, "20000", "888888.654321", "39.87654321", "22000.250001", "900000.5"},
          {2, 1, "0.0001", "0.000001", "0.00000001", "0.000001", "0"}}},
    };
    // The literals are parsed straight to Decimal. The result is dereferenced without a test, so
    // each text in the table has to be a valid number.
    const auto d = [](const char* v) { return *Decimal::parse(v); };
    for (const Kart& kart : kartlar) {
        const QString kod = QString::fromLatin1(kart.kod);
        addStock(kod);
        StokHareketToplamlari beklenen;
        for (const Satir& r : kart.satirlar) {
            const QVariant indexNo = scalar(
                QStringLiteral("INSERT INTO STOK_HAREKET (STOKKODU, BELGENO, LINEINDEX, ISLEMTURU, TIPI, TARIH, MIKTAR, "
                               "FIYAT, PARAKUR, KUR_FIYAT, KAR) VALUES (?, 'K', 0, ?, ?, '2026-02-01', ?, ?, ?, ?, 1) "
                               "RETURNING INDEXNO"),
                {kod, r.islem, r.tipi, decDeger(r.miktar), decDeger(r.fiyat), decDeger(r.kur), decDeger(r.kurFiyat)});
            exec(QStringLiteral("UPDATE STOK_HAREKET SET MALIYETORT = ?, SONMALIYET = ?, DOVIZ_MALIYETORT = ?, "
                                "DOVIZ_SONMALIYET = ?, MALIYETFIFO = ? WHERE INDEXNO = ?"),
                 {decDeger(r.maliyet), decDeger(r.maliyet), decDeger(r.maliyet), decDeger(r.maliyet),
                  decDeger(r.maliyet), indexNo});
            // The price in lira is the database's, as stored.
            const Decimal tlFiyat = Decimal::fromVariant(
                scalar(QStringLiteral("SELECT TL_FIYAT FROM STOK_HAREKET WHERE INDEXNO = ?"), {indexNo}));
            const Decimal m = d(r.miktar);
            // Entries have no profit, so they stop after quantity and amounts. What follows
            // handles the exits.
            if (r.tipi == 1) {
                beklenen.girisMiktar += m;
                beklenen.girisTl += d(r.fiyat) * d(r.kur) * m;
                beklenen.girisDoviz += d(r.kurFiyat) * m;
                continue;
            }
            beklenen.cikisMiktar += m;
            beklenen.cikisTl += d(r.fiyat) * d(r.kur) * m;
            beklenen.cikisDoviz += d(r.kurFiyat) * m;
            // Price × rate can carry 14 decimals, six from the price and eight from the rate.
            // Starting from the stored lira price keeps the expected profit independent of how
            // many of them the column holds. The currency profit uses the price as given.
            const Decimal tl = (tlFiyat - d(r.maliyet)) * m, sbf = (d(r.kurFiyat) - d(r.maliyet)) * m;
            beklenen.tlOrtalamaKar += tl;
            beklenen.tlSonAlisKar += tl;
            beklenen.tlFifoKar += tl;
            beklenen.sbfOrtalamaKar += sbf;
            beklenen.sbfSonAlisKar += sbf;
        }
        const auto t = StokHareketFiltresi::toplamlar(m_db, kod, kriter());
        // This list and the one after it must keep the same order, because figures are compared by
        // position and a failure names just the index: 0 to 5 are quantities and amounts, 6 to 10
        // profits.
        const Decimal bulunan[] = {t.girisMiktar, t.girisTl, t.girisDoviz, t.cikisMiktar, t.cikisTl, t.cikisDoviz,
                                   t.tlOrtalamaKar, t.tlSonAlisKar, t.sbfOrtalamaKar, t.sbfSonAlisKar, t.tlFifoKar};
        const Decimal istenen[] = {beklenen.girisMiktar, beklenen.girisTl, beklenen.girisDoviz,
                                   beklenen.cikisMiktar, beklenen.cikisTl, beklenen.cikisDoviz,
                                   beklenen.tlOrtalamaKar, beklenen.tlSonAlisKar, beklenen.sbfOrtalamaKar,
                                   beklenen.sbfSonAlisKar, beklenen.tlFifoKar};
        // Compared without rounding, since a difference in the eighteenth decimal is exactly what
        // this test looks for and the text from metin() would hide it.
        for (size_t i = 0; i < std::size(istenen); ++i)
            EXPECT_TRUE(bulunan[i] == istenen[i])
                << kart.kod << " figure " << i << ": " << bulunan[i].toString().toStdString() << " for "
                << istenen[i].toString().toStdString();
        EXPECT_EQ(t.kayitSayisi, int(kart.satirlar.size())) << kart.kod;
    }
}

TEST_F(MovementsPageTest, AStockWithoutMovementsHasZeroTotals)
{
    EXPECT_EQ(grid(kriter(), QStringLiteral("BOS")), std::vector<std::string>{});
    // Default-built totals are all zero, so an engine sum over no rows must come back as zero and
    // not as a null or an error.
    EXPECT_EQ(metin(StokHareketFiltresi::toplamlar(m_db, QStringLiteral("BOS"), kriter())), metin({}));
}

// The card's stored figures, every one to its last decimal, against the
// engine's sum of the rows; empty when they agree.
std::string kartIleSatirlar(const QSqlDatabase& db, const QString& kod)
{
    const auto a = StokHareketFiltresi::kartToplamlari(db, kod);
    // The stored figures take no criteria, so the rows are summed under the defaults: openings,
    // entries and counted exits, without transfers, warehouse or date limits.
    const auto b = StokHareketFiltresi::satirToplamlari(db, kod, StokHareketKriteri::varsayilan(QDate(2026, 6, 1)));
    const std::pair<const char*, std::pair<Decimal, Decimal>> figures[] = {
        {"girisMiktar", {a.girisMiktar, b.girisMiktar}},     {"girisTl", {a.girisTl, b.girisTl}},
        {"girisDoviz", {a.girisDoviz, b.girisDoviz}},        {"cikisMiktar", {a.cikisMiktar, b.cikisMiktar}},
        {"cikisTl", {a.cikisTl, b.cikisTl}},                 {"cikisDoviz", {a.cikisDoviz, b.cikisDoviz}},
        {"tlOrtalamaKar", {a.tlOrtalamaKar, b.tlOrtalamaKar}}, {"tlSonAlisKar", {a.tlSonAlisKar, b.tlSonAlisKar}},
        {"sbfOrtalamaKar", {a.sbfOrtalamaKar, b.sbfOrtalamaKar}},
        {"sbfSonAlisKar", {a.sbfSonAlisKar, b.sbfSonAlisKar}}, {"tlFifoKar", {a.tlFifoKar, b.tlFifoKar}},
    };
    // Each figure that differs adds its name with the stored and the summed value, so a caller
    // that expects empty text prints precisely what drifted apart.
    std::string out;
    for (const auto& [name, f] : figures)
        if (!(f.first == f.second))
            out += std::string(name) + " " + f.first.toString().toStdString() + " for "
                + f.second.toString().toStdString() + "; ";
    if (a.kayitSayisi != b.kayitSayisi)
        out += "count " + std::to_string(a.kayitSayisi) + " for " + std::to_string(b.kayitSayisi);
    return out;
}

// Whatever writes the movements, the card's stored figures stay the sums of
// its rows: the fixture's rows as written and costed, then each change in
// turn on top of the last, the stock a row leaves checked with S1.
TEST_F(MovementsPageTest, TheCardsStoredTotalsFollowEveryChangeOfItsRows)
{
    addStock(QStringLiteral("S2"));
    // The key is looked up when a change runs, not when the table is built, so it reads the rows
    // as the earlier changes left them.
    const auto satir = [&](const char* belge) {
        return scalar(QStringLiteral("SELECT INDEXNO FROM STOK_HAREKET WHERE BELGENO = ?"), {QString::fromLatin1(belge)});
    };
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The order of the cases matters, because each works on the result of those before it. FAT1,
    // for example, changes its quantity on S1 and only later moves to S2, which must then take
    // over the changed quantity.
    const Case cases[] = {
        {"as written", [] {}},
        {"an entry's price and rate corrected",
         [&] {
             exec(QStringLiteral("UPDATE STOK_HAREKET SET FIYAT = 101.123457, PARAKUR = 29.87654321, "
                                 "KUR_FIYAT = 3.123457 WHERE INDEXNO = ?"),
                  {satir("GIR2")});
         }},
        {"an exit's quantity changed and its profit flag dropped",
         [&] {
             exec(QStringLiteral("UPDATE STOK_HAREKET SET MIKTAR = 2.5 WHERE INDEXNO = ?"), {satir("FAT1")});
             exec(QStringLiteral("UPDATE STOK_HAREKET SET KAR = 0 WHERE INDEXNO = ?"), {satir("FIS2")});
         }},
        {"a sales return and a purchase return",
         [&] {
             // Returns are stored by their direction: the sales return comes in as an entry, the
             // purchase return goes out as an exit with the profit flag. The stored sums must
             // place each on its own side.
             exec(QStringLiteral("INSERT INTO STOK_HAREKET (STOKKODU, BELGENO, LINEINDEX, ISLEMTURU, TIPI, TARIH, "
                                 "MIKTAR, FIYAT, PARAKUR, KUR_FIYAT, KAR, IADE) VALUES ('S1', 'IAD1', 0, 1, 1, "
                                 "'2026-04-02', 1.5, 20, 1, 18, 0, 1)"));
             exec(QStringLiteral("INSERT INTO STOK_HAREKET (STOKKODU, BELGENO, LINEINDEX, ISLEMTURU, TIPI, TARIH, "
                                 "MIKTAR, FIYAT, PARAKUR, KUR_FIYAT, KAR, IADE) VALUES ('S1', 'IAD2', 0, 1, 2, "
                                 "'2026-04-03', 0.75, 12.5, 1.5, 10.333333, 1, 1)"));
         }},
        {"the cost runs",
         [&] {
             // The runs rewrite cost columns without touching quantities or prices, so the stored
             // profits have to follow a change of cost alone.
             StokHareketFiltresi::maliyetHesapla(m_db, QStringLiteral("S1"));
             exec(QStringLiteral("EXECUTE PROCEDURE STOK_SON_MALIYET_RUN('S1')"));
         }},
        {"an exit made a warehouse transfer",
         [&] { exec(QStringLiteral("UPDATE STOK_HAREKET SET ISLEMTURU = 10 WHERE INDEXNO = ?"), {satir("FIS2")}); }},
        {"a row moved to another stock",
         [&] { exec(QStringLiteral("UPDATE STOK_HAREKET SET STOKKODU = 'S2' WHERE INDEXNO = ?"), {satir("FAT1")}); }},
        {"a row removed", [&] { exec(QStringLiteral("DELETE FROM STOK_HAREKET WHERE INDEXNO = ?"), {satir("DEV")}); }},
    };
    for (const Case& c : cases) {
        c.change();
        // Both cards are checked after every change. When a row moves, the old card must lose its
        // amounts and the new one gain them, and a look at one card would miss half of that.
        for (const char* kod : {"S1", "S2"})
            EXPECT_EQ(kartIleSatirlar(m_db, QString::fromLatin1(kod)), "") << c.what << ", " << kod;
    }
    // FAT1 is the row that moved, so S2 holds one. This also shows that the agreement on S2 was
    // not just zero against zero.
    EXPECT_EQ(StokHareketFiltresi::kartToplamlari(m_db, QStringLiteral("S2")).kayitSayisi, 1);

    // The figures are the database's: a card saved from outside keeps them,
    // and the fill works them out again from the rows.
    exec(QStringLiteral("UPDATE STOK SET HAREKET_SAYISI = 0, GIRIS_TL = 1, KAR_TL_ORT_ALT = 5 WHERE STOKKODU = 'S1'"));
    // The update wrote wrong values to three columns, so agreement here means the database kept
    // its own figures.
    EXPECT_EQ(kartIleSatirlar(m_db, QStringLiteral("S1")), "");
    // With this context variable set, the same update does take hold. USER_TRANSACTION variables
    // last for one transaction, so the flag and the UPDATE share a block. There is no WHERE, so
    // every card is spoiled, the empty one included.
    exec(QStringLiteral("EXECUTE BLOCK AS DECLARE X INTEGER; BEGIN "
                        "X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_STOK_TOPLAM', 1); "
                        "UPDATE STOK SET HAREKET_SAYISI = 0, GIRIS_TL = 1, KAR_TL_ORT_ALT = 5; END"));
    // If the figures were not really spoiled, the checks after the refill would pass without
    // proving anything, so the test stops here.
    ASSERT_NE(kartIleSatirlar(m_db, QStringLiteral("S1")), "");
    // With NULL the procedure covers all cards, which is why S1, S2 and the card without movements
    // are each checked afterwards.
    exec(QStringLiteral("EXECUTE PROCEDURE STOK_TUTAR_TOPLAM_DOLDUR(NULL)"));
    for (const char* kod : {"S1", "S2", "BOS"})
        EXPECT_EQ(kartIleSatirlar(m_db, QString::fromLatin1(kod)), "") << "filled, " << kod;

    // Exits first: a lot never goes below zero on the way.
    exec(QStringLiteral("DELETE FROM STOK_HAREKET WHERE STOKKODU = 'S1' AND TIPI = 2"));
    exec(QStringLiteral("DELETE FROM STOK_HAREKET WHERE STOKKODU = 'S1'"));
    // After the last row goes, nothing may remain, not even a rest in the late decimals that
    // metin() would show.
    EXPECT_EQ(metin(StokHareketFiltresi::kartToplamlari(m_db, QStringLiteral("S1"))), metin({}));
}

TEST_F(MovementsPageTest, ADoubleClickOpensTheDocumentOfItsKind)
{
    // Invoice 5 with its line 77, which the drill-down reads back.
    exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('FAT.C', 'Cari')"));
    exec(QStringLiteral("INSERT INTO FATURA (INDEXNO, TIP, CARIKOD, TARIH, FATNOSOL, FATNOSAG) "
                        "VALUES (5, 2, 'FAT.C', '2026-03-10', 'F', 5)"));
    exec(QStringLiteral("INSERT INTO FATURA_HAREKET (INDEXNO, LINEINDEX, STOKKODU, MIKTAR, FIYAT) VALUES (77, 5, 'S1', 1, 1)"));
    // Dispatch notes 6 (purchase) and 7 (sale), both numbered "B9", with
    // their lines 88 and 89: a note opens at its line, not by the number
    // two suppliers may share.
    exec(QStringLiteral("INSERT INTO IRSALIYE (INDEXNO, TIP, CARIKOD, TARIH, IRSNOSOL, IRSNOSAG) "
                        "VALUES (6, 1, 'FAT.C', '2026-03-10', 'B', 9)"));
    exec(QStringLiteral("INSERT INTO IRSALIYE (INDEXNO, TIP, CARIKOD, TARIH, IRSNOSOL, IRSNOSAG) "
                        "VALUES (7, 2, 'FAT.C', '2026-03-10', 'B', 9)"));
    exec(QStringLiteral("INSERT INTO IRSALIYE_HAREKET (INDEXNO, LINEINDEX, STOKKODU, MIKTAR, FIYAT) VALUES (88, 6, 'S1', 1, 1)"));
    exec(QStringLiteral("INSERT INTO IRSALIYE_HAREKET (INDEXNO, LINEINDEX, STOKKODU, MIKTAR, FIYAT) VALUES (89, 7, 'S1', 1, 1)"));

    struct Case {
        int islem;
        int tipi;
        // The INDEXNO of the document line behind the movement. Slips and production receipts open
        // by their document number, so they pass 0.
        qint64 line;
        // Empty when there is no document to open: an opening, a transfer, or a line that no
        // longer exists.
        std::optional<stock::BelgeAcma> expected;
    };
    const QString s = QStringLiteral("S1");
    // A dispatch note's key is note, stock and line, so 6;S1;88 and 7;S1;89 stay apart although
    // both notes are numbered B9. Purchase or sale follows the movement's direction: invoice 5 has
    // TIP 2, yet direction 1 opens the purchase form.
    const Case cases[] = {
        {0, 1, 88, stock::BelgeAcma{QStringLiteral("TF_Irsaliye_Alis"), QStringLiteral("6;S1;88"), s}},
        {0, 2, 89, stock::BelgeAcma{QStringLiteral("TF_Irsaliye_Satis"), QStringLiteral("7;S1;89"), s}},
        {0, 2, 90, std::nullopt}, // the line is gone
        {1, 1, 77, stock::BelgeAcma{QStringLiteral("TF_Fatura_Alis"), QStringLiteral("5"), s}},
        {1, 2, 77, stock::BelgeAcma{QStringLiteral("TF_Fatura_Satis"), QStringLiteral("5"), s}},
        {1, 2, 78, std::nullopt}, // the line is gone
        {2, 1, 0, stock::BelgeAcma{QStringLiteral("TF_Stok_Giris_Fisleri"), QStringLiteral("B9"), s}},
        {2, 2, 0, stock::BelgeAcma{QStringLiteral("TF_Stok_Cikis_Fisleri"), QStringLiteral("B9"), s}},
        {3, 0, 0, std::nullopt},  // opening
        {5, 1, 0, stock::BelgeAcma{QStringLiteral("TF_Uretim_Fisi"), QStringLiteral("B9"), s}},
        {5, 2, 0, stock::BelgeAcma{QStringLiteral("TF_Uretim_Fisi"), QStringLiteral("B9"), s}},
        {10, 2, 0, std::nullopt}, // transfer
        {2, 0, 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StokHareketFiltresi::belgeAcma(m_db, c.islem, c.tipi, QStringLiteral("B9"), c.line, s), c.expected)
            << c.islem << "/" << c.tipi;
}

TEST_F(MovementsPageTest, TheCostRunIsAllOrNothingAndReportsAMissingProcedure)
{
    // Asks the Firebird catalogue whether a procedure exists, so the test can expect success or
    // failure according to the database it runs on.
    auto var = [&](const char* name) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = ?"),
                      {QString::fromLatin1(name)})
                   .toInt()
            > 0;
    };
    if (var("STOK_FIFO_MALIYET_RUN") && var("STOK_ORTALAMA_MALIYET_RUN")) {
        EXPECT_NO_THROW(StokHareketFiltresi::maliyetHesapla(m_db, QStringLiteral("S1")));
    } else {
        // A plain try block is used because the message matters too: it has to name the cost
        // procedure, so the user learns what is missing.
        try {
            StokHareketFiltresi::maliyetHesapla(m_db, QStringLiteral("S1"));
            ADD_FAILURE() << "a missing procedure ran";
        } catch (const DatabaseError& e) {
            EXPECT_NE(e.message().indexOf(QStringLiteral("MALIYET_RUN")), -1) << e.message().toStdString();
        }
    }
    if (!var("STOK_ORTALMA_MIKTAR")) {
        EXPECT_THROW(StokHareketFiltresi::aylikSatisHesapla(m_db, QStringLiteral("S1")), DatabaseError);
    }
}

TEST_F(MovementsPageTest, ThePrintOutListsTheGridsRowsWithTheirTexts)
{
    Dataset ds(m_db);
    // A window of 0 loads the whole list, since the print-out takes its rows from this dataset.
    StokHareketFiltresi::ac(ds, QStringLiteral("S1"), kriter(), 0);
    const auto ozet = StokHareketFiltresi::ozet(m_db, QStringLiteral("S1"));
    // The print-out is built from this summary, so the test ends here if the card was not found.
    ASSERT_TRUE(ozet.var);
    const auto t = StokHareketFiltresi::toplamlar(m_db, QStringLiteral("S1"), kriter());
    const report::RenderedDocument doc = report::layout(stock::stokHareketDokumu(
        report::FirmaBasligi::oku(m_db), ozet, report::TableSource::fromDataset(ds), t));
    const QString all = sayfaMetinleri(doc);
    // The entry total is 10 + 20 + 4 = 34, and the present quantity 27 takes off all four exits, 3
    // + 2 + 1 + 1. That differs from the page's remaining 29, which takes off the 5 counted ones.
    // The line breaks after 27 and 34 make sure the number ends there.
    for (const char* expected : {"STOK HAREKET", "Stok Kodu :", "S1", "DEVİR", "GİRİŞ", "ÇIKIŞ", "Stokfişi",
                                 "Fatura", "Zai", "31/03/2026", "FAT1", "12,500.00", "144.00",
                                 " Listelenen Kayıt Sayısı : 7 ", "Toplamlar : 39 ", "Real Stok Değeri :",
                                 "Mevcut Miktar 27\n", "Giriş Toplam : 34\n"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected << "\n" << all.toStdString();
}

// The page itself, hosted in a plain window as the card hosts it.
TEST_F(MovementsPageTest, ThePageShowsFiltersTotalsAndOpensDocuments)
{
    // The recorder answers the page's questions and collects its errors, so no dialog waits for a
    // user during the test.
    MessageRecorder messages;
    QWidget window;
    window.resize(1366, 768);
    // The window is the parent and deletes the page when the test ends.
    auto* page = new StokHareketSayfasi(m_db, &window);
    page->setGeometry(0, 0, 1366, 768);
    QSignalSpy opened(page, &StokHareketSayfasi::openDocument);
    QSignalSpy changed(page, &StokHareketSayfasi::stockChanged);

    // The empty card comes first, so the figures of S1 must replace real zeros afterwards, and the
    // zero texts are checked too: plain 0 for quantities, 0.00 for amounts.
    page->setStock(QStringLiteral("BOS"));
    EXPECT_EQ(page->ToplamKutusu->title(), QStringLiteral(" Listelenen Kayıt Sayısı : 0 "));
    EXPECT_EQ(page->LGirisMik->text(), QStringLiteral("0"));
    EXPECT_EQ(page->LCikisTl->text(), QStringLiteral("0.00"));
    EXPECT_EQ(page->LKalan->text(), QStringLiteral("0"));
    EXPECT_EQ(page->LTlOrtKar->text(), QStringLiteral("0.00"));

    page->setStock(QStringLiteral("S1"));
    // Needed for the isVisible() check at the end, because a widget inside a hidden window never
    // counts as visible.
    window.show();
    EXPECT_EQ(page->LStokAdi->text(), QStringLiteral("Stok S1"));
    EXPECT_EQ(page->ToplamKutusu->title(), QStringLiteral(" Listelenen Kayıt Sayısı : 7 "));
    EXPECT_EQ(page->LGirisTl->text(), QStringLiteral("12,500.00"));
    EXPECT_EQ(page->LKalan->text(), QStringLiteral("29")); // 34 in, 5 counted out
    saveShot(&window, QStringLiteral("movements.png"));

    // Only exits: the grid takes every exit, the totals only the counted ones.
    page->CDevir->setChecked(false);
    page->CGiris->setChecked(false);
    // The four are FIS1, FIS2, FAT1 and ZAI. The exit amount stays at 144.00 because FIS2 and ZAI
    // are listed but not counted.
    EXPECT_EQ(page->movements().recordCount(), 4);
    EXPECT_EQ(page->LCikisTl->text(), QStringLiteral("144.00"));
    EXPECT_EQ(page->LGirisTl->text(), QStringLiteral("0.00"));
    // Setting the text is enough to refresh the page. GIR1 has the same lot, but entries are still
    // switched off, so FIS1 alone remains and is row 0 for the next step.
    page->Parti->setText(QStringLiteral("L'1"));
    EXPECT_EQ(page->ToplamKutusu->title(), QStringLiteral(" Listelenen Kayıt Sayısı : 1 "));

    // The row of the slip exit opens its slip; nothing else asks anything.
    page->openRow(0);
    // The test must stop if no signal came, as the next lines read the first one.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0][0].toString(), QStringLiteral("TF_Stok_Cikis_Fisleri"));
    EXPECT_EQ(opened[0][1].toString(), QStringLiteral("FIS1"));
    EXPECT_EQ(opened[0][2].toString(), QStringLiteral("S1"));

    // The cost run asks first; a procedure the database lacks reaches the
    // error handler and the card is not told to re-read.
    const bool hazir = scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES "
                                             "WHERE RDB$PROCEDURE_NAME = 'STOK_FIFO_MALIYET_RUN'"))
                           .toInt()
        > 0;
    // Declining comes first: the run must not start and the card must not be told of a change. The
    // later count of 1 then belongs entirely to the second click.
    messages.answer = false;
    page->BtnMaliyet->click();
    EXPECT_EQ(changed.size(), 0);
    messages.answer = true;
    page->BtnMaliyet->click();
    EXPECT_EQ(changed.size(), hazir ? 1 : 0);
    EXPECT_EQ(messages.errors.size(), hazir ? 0 : 1) << messages.errors.join(QLatin1Char('\n')).toStdString();
    // The FIFO profit is shown just when the database has the procedure that works it out.
    EXPECT_EQ(page->LTlFifoKar->isVisible(), hazir);
}

// A history longer than a window: the page reads its first rows, counts
// all of them, goes to the last row with Ctrl+End and prints every row.
TEST_F(MovementsPageTest, ALongHistoryShowsAWindowCountsAllRowsAndPrintsThemAll)
{
    addStock(QStringLiteral("UZUN"));
    // Derived from the page's own window size, so the history stays 50 rows longer than a window
    // if that size changes.
    const int adet = StokHareketFiltresi::kPencere + 50;
    // One transaction holds all the inserts, and it is committed before the page opens and reads
    // them.
    m_db.transaction();
    QSqlQuery q(m_db);
    // Prepared once and executed again for each row, with the document number and the date bound
    // in that order.
    ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO STOK_HAREKET (STOKKODU, BELGENO, LINEINDEX, ISLEMTURU, TIPI, "
                                         "TARIH, MIKTAR, FIYAT, PARAKUR, KUR_FIYAT) "
                                         "VALUES ('UZUN', ?, 0, 2, 1, ?, 1, 2, 1, 2)")));
    for (int i = 0; i < adet; ++i) {
        // Zero-padded to three digits, so row 0 is U000 and the numbers are easy to search for in
        // the print-out.
        q.addBindValue(QStringLiteral("U%1").arg(i, 3, 10, QLatin1Char('0')));
        // Two rows a day: the order holds within a day too.
        q.addBindValue(QDateTime(QDate(2026, 1, 1).addDays(i / 2), QTime(9, 0)));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    m_db.commit();

    QWidget window;
    auto* page = new StokHareketSayfasi(m_db, &window);
    page->setGeometry(0, 0, 1366, 768);
    window.show();
    page->setStock(QStringLiteral("UZUN"));
    // The dataset counts the rows it has loaded, while the title counts all rows of the stock.
    // Both are checked, since mixing them up would go unnoticed on a short history.
    EXPECT_EQ(page->movements().recordCount(), StokHareketFiltresi::kPencere);
    EXPECT_EQ(page->ToplamKutusu->title(), QStringLiteral(" Listelenen Kayıt Sayısı : %1 ").arg(adet));
    // Each row brings in a quantity of 1, so the total equals the number of rows and proves that
    // the sum is not limited to the window.
    EXPECT_EQ(page->LGirisMik->text(), QString::number(adet));

    page->Izgara->setFocus();
    QTest::keyClick(page->Izgara, Qt::Key_End, Qt::ControlModifier);
    // The current index is taken from the view after the key press, because the last record need
    // not sit at model row adet − 1 when rows are loaded in windows.
    const QModelIndex son = page->Izgara->currentIndex();
    ASSERT_TRUE(son.isValid());
    // The number is built without padding here, which matches the stored one as long as adet − 1
    // has three digits or more.
    EXPECT_EQ(page->movements().valueAt(son.row(), page->movements().fieldIndex(QStringLiteral("BELGENO"))).toString(),
              QStringLiteral("U%1").arg(adet - 1));

    const QString yazi = sayfaMetinleri(report::layout(page->printOut()));
    // Checks the first row, the first one beyond the initial window and the very last, so a
    // print-out limited to the loaded rows would fail.
    for (int i : {0, StokHareketFiltresi::kPencere, adet - 1})
        EXPECT_TRUE(yazi.contains(QStringLiteral("U%1").arg(i, 3, 10, QLatin1Char('0')))) << i;
    EXPECT_TRUE(yazi.contains(QStringLiteral(" Listelenen Kayıt Sayısı : %1 ").arg(adet)));
}

TEST_F(MovementsPageTest, TheGridShowsEachRowsKindAmountAndColourByItsDirection)
{
    QWidget window;
    auto* page = new StokHareketSayfasi(m_db, &window);
    page->setStock(QStringLiteral("S1"));
    const QAbstractItemModel* m = page->Izgara->model();
    // Finds a column by its full caption, so the test survives a change of column order. A missing
    // caption is reported by name and gives −1.
    auto column = [m](const QString& caption) {
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == caption)
                return c;
        ADD_FAILURE() << caption.toStdString();
        return -1;
    };
    const int belge = column(QStringLiteral("Belge No")), tipi = column(QStringLiteral("İşlem")),
              tur = column(QStringLiteral("İşlem Turu")), giris = column(QStringLiteral("Giriş Toplam")),
              cikis = column(QStringLiteral("Çıkış Toplam")), iade = column(QStringLiteral("İade"));

    struct Case {
        const char* belge;
        const char* tipi;
        const char* tur;
        const char* giris; // quantity x price on an entry or opening row
        const char* cikis; // on an exit row
        const char* iade;
        QColor renk;
    };
    // The amounts are quantity × price without the rate: GIR2 shows 4 × 100 = 400.00 even though
    // its rate is 30.5, and FIS1 shows 2 × 21 = 42.00. The column of the other direction must stay
    // empty, while ZAI with its zero price still shows 0.00.
    const Case cases[] = {
        {"DEV", "Devir", "Devir", "50.00", "", "Normal", kDevirRenk},
        {"GIR1", "Giriş", "Stok Fişi", "250.00", "", "Normal", kGirisRenk},
        {"GIR2", "Giriş", "Fatura", "400.00", "", "Normal", kGirisRenk},
        {"FIS1", "Çıkış", "Stok Fişi", "", "42.00", "Iade", kCikisRenk},
        {"FAT1", "Çıkış", "Fatura", "", "60.00", "Normal", kCikisRenk},
        {"ZAI", "Çıkış", "Zai", "", "0.00", "Normal", kCikisRenk},
    };
    for (const Case& c : cases) {
        // Rows are found by document number, so the check does not depend on the sort order.
        // Exactly one hit is required before its row is used.
        const auto hit = m->match(m->index(0, belge), Qt::DisplayRole, QString::fromLatin1(c.belge), 1, Qt::MatchExactly);
        ASSERT_EQ(hit.size(), 1) << c.belge;
        const int row = hit[0].row();
        auto text = [&](int col) { return m->index(row, col).data().toString().toStdString(); };
        EXPECT_EQ(text(tipi), c.tipi) << c.belge;
        EXPECT_EQ(text(tur), c.tur) << c.belge;
        EXPECT_EQ(text(giris), c.giris) << c.belge;
        EXPECT_EQ(text(cikis), c.cikis) << c.belge;
        EXPECT_EQ(text(iade), c.iade) << c.belge;
        // The colour is checked on the number and on both amount columns, including the one left
        // empty, since it belongs to the row's direction and not to a filled cell.
        for (int col : {belge, giris, cikis})
            EXPECT_EQ(m->index(row, col).data(Qt::BackgroundRole).value<QColor>(), c.renk) << c.belge;
    }
    // Alignment is checked on one row: amounts to the right, text to the left, both centred
    // vertically.
    EXPECT_EQ(m->index(0, giris).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(m->index(0, tur).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
}

} // namespace
} // namespace darvo::test
