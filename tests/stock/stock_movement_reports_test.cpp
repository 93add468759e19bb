// The stock movement and profit reports on a small firm: two warehouses, a
// stock sold in boxes of 12, a purchase and a sales invoice, a transfer
// between the warehouses, two exit slips (one not counted in profit) and a
// sale after the range. Every figure the print-outs show is worked out here
// from the stored movement and document rows; a sale in the last minutes of
// the range's last day is counted; typed codes with a quote stay values.

#include "stock/StokHareketRaporlari.h"
#include "stock/forms/StokHareketKriterleri.h"
#include "StockFirm.h"
#include "support/ReportText.h"
#include "support/Shots.h"
#include "ui/report/TF_Onizleme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <map>

namespace darvo::test {
namespace {

using namespace stock;

// One row of STOK_HAREKET, from which the tests work out their expected figures. hareketler()
// fills it by position, so the order of the fields must match the order of its SELECT.
struct Hareket {
    QString stok, cari;
    int tipi = 0, islemTuru = 0, kar = 0;
    QDateTime tarih;
    Decimal miktar, stokMiktar, tlFiyat, fiyat, paraKur, ort, son, fifo;
    // Picks the unit cost of the chosen kind; whatever is neither average nor FIFO falls to the
    // last purchase cost.
    Decimal maliyet(KarMaliyeti t) const
    {
        return t == KarMaliyeti::Ortalama ? ort : t == KarMaliyeti::Fifo ? fifo : son;
    }
    // A sale that counts for profit: an exit by invoice (1) or slip (2) that is marked for it.
    // Testing tipi alone would also take in the transfer's exit.
    bool karli() const { return tipi == 2 && (islemTuru == 1 || islemTuru == 2) && kar == 1; }
};

Decimal dec(const QVariant& v)
{
    return Decimal::fromVariant(v);
}

class StockMovementReportsTest : public StockFirm {
protected:
    // The order matters at the end: costs are written by one UPDATE over the exits, so these must
    // all be booked before it. The three costs are different shares of the lira price, so a report
    // using the wrong kind shows other figures: the invoice's 150 gives 90 average, 105 last
    // purchase and 82.50 FIFO.
    void SetUp() override
    {
        StockFirm::SetUp();
        addDepo(1, QStringLiteral("Ana Depo"));
        addDepo(2, QStringLiteral("Şube"));
        for (const char* kod : {"A1", "B2", "C'3"})
            addStock(QString::fromUtf8(kod), 1);
        // C3 gets no document at all, so that the account summary has someone to leave out.
        for (const char* kod : {"C1", "C2", "C3"})
            exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, KOD1) VALUES (?, ?, ?)"),
                 {QString::fromLatin1(kod), QStringLiteral("Cari ") + QString::fromLatin1(kod), QStringLiteral("K")});

        // The opening quantities are dated on the range's first morning, so the lists for March
        // include them.
        move(QStringLiteral("A1"), 0, "50", 1, 0, 3, QStringLiteral("2026-03-01T08:00:00"), "8");
        move(QStringLiteral("B2"), 0, "20", 1, 0, 3, QStringLiteral("2026-03-01T08:00:00"), "5");
        move(QStringLiteral("C'3"), 0, "4", 1, 0, 3, QStringLiteral("2026-03-01T08:00:00"), "5");
        // Two boxes bought, one box sold in the last minutes of 31 March.
        fatura(1, 1, QStringLiteral("C2"), day(2), QStringLiteral("A1"), 4, "2", "96", 0);
        // Unit 4 is the box of 12. At 23:30 the sale is lost by any bound that stops at the start
        // of 31 March.
        fatura(2, 2, QStringLiteral("C1"), QDateTime(QDate(2026, 3, 31), QTime(23, 30)), QStringLiteral("A1"), 4,
               "1", "150", 1);
        // Ten pieces from the main warehouse to the branch.
        move(QStringLiteral("A1"), 2, "10", 1, 0, 10, QStringLiteral("2026-03-03T09:00:00"), "8");
        // The entry that matches the exit above. Together they leave A1's total unchanged, yet
        // each is a movement of its own in the lists.
        move(QStringLiteral("A1"), 1, "10", 2, 0, 10, QStringLiteral("2026-03-03T09:00:00"), "8");
        fis(1, QStringLiteral("C1"), day(10), QStringLiteral("A1"), "5", "12", 1);
        // Marked 0 for profit: it belongs in the movement lists but not in the profit figures.
        fis(2, QStringLiteral("C1"), day(11), QStringLiteral("A1"), "3", "11", 0);
        // Dated 1 April, so it counts only where no dates are ticked. It is also B2's one sale.
        fis(3, QStringLiteral("C1"), day(1, 4), QStringLiteral("B2"), "4", "9", 1);
        // What a cost run leaves on the exits.
        exec(QStringLiteral("UPDATE STOK_HAREKET SET MALIYETORT = TL_FIYAT * 0.6, SONMALIYET = TL_FIYAT * 0.7, "
                            "MALIYETFIFO = TL_FIYAT * 0.55 WHERE TIPI = 2"));
    }

    // Writes an invoice head and a single line, with tip 1 for a purchase and 2 for a sale. It
    // adds no row to STOK_HAREKET itself; the tests rely on the line having its movement there.
    void fatura(int tip, int no, const QString& cari, const QDateTime& tarih, const QString& stok, int birim,
                const char* miktar, const char* fiyat, int kar) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO FATURA (TIP, FATNOSOL, FATNOSAG, CARIKOD, TARIH) "
                                         "VALUES (?, 'F', ?, ?, ?) RETURNING INDEXNO"),
                          {tip, no, cari, tarih});
        // Steps onto the returned row, without which the head's INDEXNO could not be read. The
        // line below is tied to its head by that number.
        ASSERT_TRUE(q.next());
        exec(QStringLiteral("INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO, KAR) "
                            "VALUES (?, ?, ?, ?, ?, 1, ?)"),
             {q.value(0), stok, birim, QString::fromLatin1(miktar), QString::fromLatin1(fiyat), kar});
    }
    // The same for an exit slip, with type 2, the basic unit, rate 1 and warehouse 2 fixed, so
    // quantity times price is already in lira.
    void fis(int no, const QString& cari, const QDateTime& tarih, const QString& stok, const char* miktar,
             const char* fiyat, int kar) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO STOK_FIS (TIP, CARIKOD, TARIH, FISSOL, FISSAG) "
                                         "VALUES (2, ?, ?, 'S', ?) RETURNING INDEXNO"),
                          {cari, tarih, no});
        ASSERT_TRUE(q.next());
        exec(QStringLiteral("INSERT INTO STOK_FIS_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, PARAKUR, DEPONO, "
                            "KAR) VALUES (?, ?, 0, ?, ?, 1, 2, ?)"),
             {q.value(0), stok, QString::fromLatin1(miktar), QString::fromLatin1(fiyat), kar});
    }

    // Reads every movement, unfiltered and in no set order. Callers therefore count, sum or
    // search, and apply the range and the sale test themselves.
    std::vector<Hareket> hareketler() const
    {
        std::vector<Hareket> h;
        QSqlQuery q = run(QStringLiteral("SELECT STOKKODU, CARIKOD, TIPI, ISLEMTURU, KAR, TARIH, MIKTAR, STOKMIKTAR, "
                                         "TL_FIYAT, FIYAT, PARAKUR, MALIYETORT, SONMALIYET, MALIYETFIFO "
                                         "FROM STOK_HAREKET"));
        while (q.next())
            h.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt(),
                         q.value(4).toInt(), q.value(5).toDateTime(), dec(q.value(6)), dec(q.value(7)),
                         dec(q.value(8)), dec(q.value(9)), dec(q.value(10)), dec(q.value(11)), dec(q.value(12)),
                         dec(q.value(13))});
        return h;
    }

    // The chosen values of a window: the stock range, the dates (none: not
    // ticked), no quantity bound unless given.
    static report::Criteria secim(const QString& kodBas, const QString& kodBit, std::optional<QDate> bitis)
    {
        report::Criteria c;
        // Empty codes leave the stock range open; equal ones narrow it to a single stock.
        c.set(QStringLiteral("stok.from"), kodBas);
        c.set(QStringLiteral("stok.to"), kodBit);
        c.set(QStringLiteral("miktar.from"), QString());
        c.set(QStringLiteral("miktar.to"), QString());
        c.set(QStringLiteral("tarih"), bitis.has_value());
        c.set(QStringLiteral("tarih.from"), QDate(2026, 3, 1));
        // The date fields hold values even when the tick is off, as in a window, so a report must
        // go by the tick and not by the dates being there.
        c.set(QStringLiteral("tarih.to"), bitis.value_or(QDate(2026, 3, 31)));
        return c;
    }
    static bool aralikta(const Hareket& h, std::optional<QDate> bitis)
    {
        // The upper bound is the start of the day after and is itself excluded: for 31 March that
        // is 1 April 00:00, so the sale at 23:30 is in. Without an end date every row is in range.
        return !bitis || (h.tarih >= QDateTime(QDate(2026, 3, 1), QTime(0, 0))
                          && h.tarih < QDateTime(bitis->addDays(1), QTime(0, 0)));
    }
    // Keeps the rows in the report's order, so comparing the result with a list checks the sorting
    // as well.
    static std::vector<QString> kolon(const report::ReportSource& s, const QString& ad)
    {
        std::vector<QString> v;
        for (int i = 0; i < s.rowCount(); ++i)
            v.push_back(s.value(i, s.fieldIndex(ad)).toString());
        return v;
    }
};

TEST_F(StockMovementReportsTest, ProfitPerSaleCountsMarkedInvoiceAndSlipExitsThroughTheLastDay)
{
    const auto hepsi = hareketler();
    // The invoice's sales price is the lira price without VAT: the movement's
    // FIYAT holds the VAT on top.
    const auto fatura = std::find_if(hepsi.begin(), hepsi.end(), [](const Hareket& h) {
        // Invoice rows share islemTuru 1 whether bought or sold; tipi 2 leaves the sale.
        return h.islemTuru == 1 && h.tipi == 2;
    });
    ASSERT_NE(fatura, hepsi.end());
    EXPECT_EQ(fatura->tlFiyat, Decimal(150));
    EXPECT_GT(fatura->fiyat, Decimal(150));

    struct Durum {
        KarMaliyeti tur;
        std::optional<QDate> bitis;
        int satir; // the sales counted
    };
    // Through 31 March the marked sales are the invoice and the first slip, 2. Ending on the 30th
    // drops the invoice, leaving 1, and without dates April's slip makes it 3.
    for (const Durum& d : {Durum{KarMaliyeti::Ortalama, QDate(2026, 3, 31), 2},
                           Durum{KarMaliyeti::SonAlis, QDate(2026, 3, 31), 2},
                           Durum{KarMaliyeti::Fifo, QDate(2026, 3, 31), 2},
                           Durum{KarMaliyeti::Ortalama, QDate(2026, 3, 30), 1},
                           Durum{KarMaliyeti::SonAlis, std::nullopt, 3}}) {
        SCOPED_TRACE(int(d.tur));
        SCOPED_TRACE(d.bitis ? d.bitis->toString(Qt::ISODate).toStdString() : "no dates");
        Decimal kar, maliyet, oranlar;
        int satir = 0;
        for (const Hareket& h : hepsi)
            if (h.karli() && aralikta(h, d.bitis)) {
                ++satir;
                // Quantity and price are both in the unit sold, so the box counts as 1 and not as
                // 12. At average cost the invoice brings 150 - 90 = 60. Nothing is rounded until
                // the totals are printed.
                kar += h.miktar * h.tlFiyat - h.miktar * h.maliyet(d.tur);
                maliyet += h.miktar * h.maliyet(d.tur);
                // A sale without cost has no ratio and would divide by zero. It adds nothing to
                // the sum but still counts in satir, by which the average is divided. The invoice
                // at average cost gives 60 * 100 / 90, kept to two decimals.
                if (h.maliyet(d.tur).sign() > 0)
                    oranlar += ((h.tlFiyat - h.maliyet(d.tur)) * Decimal(100)).divide(h.maliyet(d.tur), 2);
            }
        // Checks the fixture before the report is blamed, and also makes sure the average below is
        // not divided by zero.
        ASSERT_EQ(satir, d.satir);
        report::Criteria c = secim(QString(), QString(), d.bitis);
        c.set(QStringLiteral("maliyet"), int(d.tur));
        const report::Report r = stokRaporu(m_db, StokRaporu::KarZarar, c);
        ASSERT_TRUE(r.main.source);
        EXPECT_EQ(r.main.source->rowCount(), d.satir);
        const QString metin = raporMetni(r);
        EXPECT_TRUE(metin.contains(QStringLiteral("Genel Toplam Kar / Zarar : ") + kar.format(2))) << metin.toStdString();
        // Only the last purchase cost has a label of its own; FIFO prints under the same one as
        // the average.
        EXPECT_TRUE(metin.contains((d.tur == KarMaliyeti::SonAlis ? QStringLiteral("Genel Toplam Son Alış Maliyet : ")
                                                                  : QStringLiteral("Genel Toplam Ortalam Maliyet : "))
                                   + maliyet.format(2)))
            << metin.toStdString();
        // The sales' ratios averaged, one a sale.
        EXPECT_TRUE(metin.contains(QStringLiteral("Ortalama K/Z Oran : ")
                                   + oranlar.divide(Decimal(satir), 2).format(2)))
            << metin.toStdString();
    }
}

TEST_F(StockMovementReportsTest, GroupedListShowsEachStocksMovementsAndTotals)
{
    const QDate bitis(2026, 3, 31);
    const report::Report r = stokRaporu(m_db, StokRaporu::GrupluHareket, secim(QString(), QString(), bitis));
    // Every stock on hand; A1 with its movements of March, transfers too.
    std::map<QString, int> beklenen{{QStringLiteral("A1"), 0}, {QStringLiteral("B2"), 0}, {QStringLiteral("C'3"), 0}};
    // Movements that are not exits count as entries, the opening quantities included. Amounts use
    // FIYAT, which for an invoice holds the VAT, and not the lira price of the profit report.
    Decimal giris, cikis;
    for (const Hareket& h : hareketler())
        if (aralikta(h, bitis)) {
            ++beklenen[h.stok];
            (h.tipi == 2 ? cikis : giris) += h.miktar * h.fiyat;
        }
    const report::ReportSource& s = *r.main.source;
    // Seeded with the same three codes as the expected map: a stock without a movement would
    // otherwise be missing from one side and make the maps differ.
    std::map<QString, int> listelenen{{QStringLiteral("A1"), 0}, {QStringLiteral("B2"), 0}, {QStringLiteral("C'3"), 0}};
    // A row with a null INDEXNO carries no movement, so it is not counted.
    for (int i = 0; i < s.rowCount(); ++i)
        if (!s.value(i, s.fieldIndex(QStringLiteral("INDEXNO"))).isNull())
            ++listelenen[s.value(i, s.fieldIndex(QStringLiteral("STOK_STOKKODU"))).toString()];
    EXPECT_EQ(listelenen, beklenen);
    // The opening, the purchase, the invoice, both halves of the transfer and the two slips of
    // March.
    EXPECT_EQ(beklenen[QStringLiteral("A1")], 7); // the last-day sale too
    const QString metin = raporMetni(r);
    EXPECT_TRUE(metin.contains(QStringLiteral("Genel Toplam : ") + giris.format(2) + u' ' + cikis.format(2)))
        << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("Depo Aktar")));
}

TEST_F(StockMovementReportsTest, CodesHoldingAQuoteAreValues)
{
    struct Durum {
        StokRaporu tur;
        const char* kod;
        int satir;
    };
    // The first code exists and finds its card. The second is no stock's code and must find
    // nothing; read as part of the SQL, its OR would hold for every row. The third finds no profit
    // rows because C'3 was never sold.
    for (const Durum& d : {Durum{StokRaporu::OzelRapor, "C'3", 1}, Durum{StokRaporu::OzelRapor, "C' OR '1'='1", 0},
                           Durum{StokRaporu::KarZarar, "C'3", 0}}) {
        SCOPED_TRACE(d.kod);
        const QString kod = QString::fromUtf8(d.kod);
        // The same code at both ends, with the dates off, so the row count depends on the code
        // alone.
        const report::Report r = stokRaporu(m_db, d.tur, secim(kod, kod, std::nullopt));
        ASSERT_TRUE(r.main.source);
        EXPECT_EQ(r.main.source->rowCount(), d.satir);
    }
    // The special report prints the card's own figures.
    const report::Report r = stokRaporu(m_db, StokRaporu::OzelRapor, secim(QStringLiteral("C'3"), QStringLiteral("C'3"), {}));
    ASSERT_EQ(r.main.source->rowCount(), 1);
    // The four pieces of its opening movement, the only one C'3 has.
    EXPECT_EQ(dec(r.main.source->value(0, r.main.source->fieldIndex(QStringLiteral("MIKTAR")))), Decimal(4));
}

TEST_F(StockMovementReportsTest, MovementsPerAccountAndTheAccountSummary)
{
    const QDate bitis(2026, 3, 31);
    report::Criteria c = secim(QString(), QString(), bitis);
    c.set(QStringLiteral("cari.from"), QStringLiteral("C1"));
    c.set(QStringLiteral("cari.to"), QStringLiteral("C3"));
    // Names the accounts that are asked for, so the count() test below skips movements of other
    // accounts or of none, while C3 stays in the map at zero.
    std::map<QString, int> beklenen{{QStringLiteral("C1"), 0}, {QStringLiteral("C2"), 0}, {QStringLiteral("C3"), 0}};
    for (const Hareket& h : hareketler())
        if (aralikta(h, bitis) && beklenen.count(h.cari))
            ++beklenen[h.cari];
    // The exchange rate option may change the columns but not the rows: the same counts are
    // expected both times, and the heading appears only when it is on.
    for (bool kur : {false, true}) {
        SCOPED_TRACE(kur);
        c.set(QStringLiteral("kur"), kur);
        const report::Report r = cariStokRaporu(m_db, CariStokRaporu::Hareketler, c);
        const report::ReportSource& s = *r.main.source;
        std::map<QString, int> listelenen{{QStringLiteral("C1"), 0}, {QStringLiteral("C2"), 0}, {QStringLiteral("C3"), 0}};
        for (int i = 0; i < s.rowCount(); ++i)
            if (!s.value(i, s.fieldIndex(QStringLiteral("INDEXNO"))).isNull())
                ++listelenen[s.value(i, s.fieldIndex(QStringLiteral("CARIKOD"))).toString()];
        EXPECT_EQ(listelenen, beklenen);
        EXPECT_EQ(raporMetni(r).contains(QStringLiteral("Para Kuru")), kur);
    }
    // The invoice of the last evening and the two March slips.
    EXPECT_EQ(beklenen[QStringLiteral("C1")], 3); // the April slip is out of range

    // The summary: the documents' totals per account, C3 (none) left out.
    auto toplam = [&](const char* tablo, int tip, const QString& cari) {
        // Sums the stored document totals with no date condition, so April's slip is part of what
        // the summary must show for C1, although c still holds the dates of March.
        Decimal t;
        // A table name cannot be bound as a value, so it is put into the text; the type and the
        // account are bound.
        QSqlQuery q = run(QStringLiteral("SELECT GENELTOPLAM FROM %1 WHERE TIP = ? AND CARIKOD = ?").arg(QLatin1String(tablo)),
                          {tip, cari});
        while (q.next())
            t += dec(q.value(0));
        return t;
    };
    const report::Report ozet = cariStokRaporu(m_db, CariStokRaporu::Ozet, c);
    const report::ReportSource& s = *ozet.main.source;
    EXPECT_EQ(kolon(s, QStringLiteral("CARIKOD")), (std::vector<QString>{QStringLiteral("C1"), QStringLiteral("C2")}));
    for (int i = 0; i < s.rowCount(); ++i) {
        // Relies on CARIKOD being the summary's first column.
        const QString cari = s.value(i, 0).toString();
        SCOPED_TRACE(cari.toStdString());
        EXPECT_EQ(dec(s.value(i, s.fieldIndex(QStringLiteral("ALIS_FATURA")))), toplam("FATURA", 1, cari));
        EXPECT_EQ(dec(s.value(i, s.fieldIndex(QStringLiteral("SATIS_FATURA")))), toplam("FATURA", 2, cari));
        EXPECT_EQ(dec(s.value(i, s.fieldIndex(QStringLiteral("CIKIS_FISI")))), toplam("STOK_FIS", 2, cari));
    }
    // Shows that the slip totals are really filled; otherwise the comparisons above could pass as
    // zero against zero.
    EXPECT_GT(toplam("STOK_FIS", 2, QStringLiteral("C1")), Decimal(0));
}

TEST_F(StockMovementReportsTest, GeneralListWithOnlyExitsTickedKeepsTheDates)
{
    const QDate bitis(2026, 3, 31);
    report::Criteria c = secim(QString(), QString(), bitis);
    // With entries and openings off, the exits' condition must still be joined with the dates. If
    // the range were lost, April's slip would make five rows instead of four.
    c.set(QStringLiteral("giris"), false);
    c.set(QStringLiteral("cikis"), true);
    c.set(QStringLiteral("devir"), false);
    int satir = 0;
    Decimal tutar;
    for (const Hareket& h : hareketler())
        if (h.tipi == 2 && aralikta(h, bitis)) {
            ++satir;
            // The price is multiplied by the row's exchange rate, so the total is in lira whatever
            // currency the row was written in.
            tutar += h.fiyat * h.paraKur * h.miktar;
        }
    EXPECT_EQ(satir, 4); // the transfer's exit, the invoice and two slips; not April's
    const report::Report r = genelStokRaporu(m_db, GenelStokRaporu::HareketListesi, c);
    EXPECT_EQ(r.main.source->rowCount(), satir);
    const QString metin = raporMetni(r);
    EXPECT_TRUE(metin.contains(QStringLiteral("Toplam Tutar : ") + tutar.format(2))) << metin.toStdString();
}

TEST_F(StockMovementReportsTest, SalesProfitPerStockSumsMainUnitsAndSortsByProfit)
{
    // Each row's amounts to kuruş as the database rounds them.
    auto kurus = [](const Decimal& miktar, const Decimal& fiyat) { return (miktar * fiyat).round(2); };
    // The cost kind changes both the amounts and the profit that the rows are sorted by, so the
    // whole expectation is built anew for each.
    for (KarMaliyeti t : {KarMaliyeti::Ortalama, KarMaliyeti::SonAlis, KarMaliyeti::Fifo}) {
        SCOPED_TRACE(int(t));
        struct Toplam {
            Decimal miktar, satis, maliyet;
        };
        std::map<QString, Toplam> beklenen;
        for (const Hareket& h : hareketler())
            if (h.karli()) {
                Toplam& x = beklenen[h.stok];
                // The quantity is summed in the stock's main unit, where the box counts as 12,
                // while the amounts below use the quantity in the unit sold, which is what the
                // price refers to.
                x.miktar += h.stokMiktar;
                // Rounded row by row before summing, unlike the profit per sale above, since
                // rounding only the sum could differ by a kuruş.
                x.satis += kurus(h.miktar, h.tlFiyat);
                x.maliyet += kurus(h.miktar, h.maliyet(t));
            }
        // A1: one box (12 pieces) and five pieces.
        EXPECT_EQ(beklenen[QStringLiteral("A1")].miktar, Decimal(17));
        // With the profit first in the pair, the sort goes from the lowest profit up and falls
        // back on the code for equal ones. At average cost A1's box alone brings 60, more than
        // B2's whole sale of 4 at 9, so B2 comes first.
        std::vector<std::pair<Decimal, QString>> karlar;
        for (const auto& [kod, x] : beklenen)
            karlar.push_back({x.satis - x.maliyet, kod});
        std::sort(karlar.begin(), karlar.end());
        std::vector<QString> sira;
        for (const auto& k : karlar)
            sira.push_back(k.second);

        // No dates, so B2's April sale counts and there are two stocks to put in order.
        report::Criteria c = secim(QString(), QString(), std::nullopt);
        c.set(QStringLiteral("maliyet"), int(t));
        c.set(QStringLiteral("sira"), int(KarSirasi::Kar));
        const report::Report r = genelStokRaporu(m_db, GenelStokRaporu::SatisKar, c);
        const report::ReportSource& s = *r.main.source;
        EXPECT_EQ(kolon(s, QStringLiteral("STOKKODU")), sira);
        Decimal satis, maliyet;
        for (int i = 0; i < s.rowCount(); ++i) {
            // The first column is the stock code. The order check above has already compared the
            // codes, so this lookup should find an entry rather than add an empty one.
            const Toplam& x = beklenen[s.value(i, 0).toString()];
            EXPECT_EQ(dec(s.value(i, s.fieldIndex(QStringLiteral("MIKTAR")))), x.miktar);
            EXPECT_EQ(dec(s.value(i, s.fieldIndex(QStringLiteral("FIYAT")))), x.satis);
            EXPECT_EQ(dec(s.value(i, s.fieldIndex(QStringLiteral("MALIYET")))), x.maliyet);
            satis += x.satis;
            maliyet += x.maliyet;
        }
        // The footer prints sales, cost, ratio and profit in this order, built from the sums of
        // the rounded rows.
        const QString metin = raporMetni(r);
        EXPECT_TRUE(metin.contains(QStringLiteral("ALT TOPLAMLAR ") + satis.format(2) + u' ' + maliyet.format(2) + u' '
                                   + karOrani(satis, maliyet).format(2) + u' ' + (satis - maliyet).format(2)))
            << metin.toStdString();
    }
}

TEST_F(StockMovementReportsTest, WindowsFollowTheirKindAndTheCardPresetsItsStock)
{
    // One window to open: its class, its kind, which groups of controls it must have, and the name
    // of its picture.
    struct Pencere {
        const char* sinif;
        int tip;
        bool tarih, maliyet, cari, tipler;
        const char* resim;
    };
    for (const Pencere& p : {Pencere{"TF_Stok_Kriter", 1, true, true, false, false, "stok_kriter_1.png"},
                             Pencere{"TF_Stok_Kriter", 2, true, false, false, false, "stok_kriter_2.png"},
                             Pencere{"TF_Stok_Kriter", 3, false, false, false, false, "stok_kriter_3.png"},
                             Pencere{"TF_Stok_Kriter_3", 0, true, false, true, false, "stok_kriter3_0.png"},
                             Pencere{"TF_Stok_Kriter_3", 1, false, false, true, false, "stok_kriter3_1.png"},
                             Pencere{"TF_Stok_Kriter_4", 0, true, false, false, true, "stok_kriter4_0.png"},
                             Pencere{"TF_Stok_Kriter_4", 1, true, true, false, false, "stok_kriter4_1.png"}}) {
        SCOPED_TRACE(p.resim);
        // Held by the base class so that the checks below are written once for the three window
        // classes.
        std::unique_ptr<CriteriaDialog> w;
        const QString sinif = QString::fromLatin1(p.sinif);
        if (sinif == QLatin1String("TF_Stok_Kriter"))
            w = std::make_unique<TF_Stok_Kriter>(p.tip, m_db);
        else if (sinif == QLatin1String("TF_Stok_Kriter_3"))
            w = std::make_unique<TF_Stok_Kriter_3>(p.tip, m_db);
        else
            w = std::make_unique<TF_Stok_Kriter_4>(p.tip, m_db);
        // control() gives null for a control the window lacks, so comparing with the flag checks
        // that it is present where it belongs and absent elsewhere.
        EXPECT_EQ(w->control<QDateEdit>(QStringLiteral("tarih"), CriteriaDialog::From) != nullptr, p.tarih);
        EXPECT_EQ(w->control<QRadioButton>(QStringLiteral("maliyet"), 0) != nullptr, p.maliyet);
        EXPECT_EQ(w->control<QComboBox>(QStringLiteral("cari"), CriteriaDialog::CodeFrom) != nullptr, p.cari);
        EXPECT_EQ(w->control<QCheckBox>(QStringLiteral("cikis")) != nullptr, p.tipler);
        // Asked only where the cost choice exists, as the pointer would be null in the other
        // windows.
        if (p.maliyet) { // "Son Alış Maliyet" first
            EXPECT_TRUE(w->control<QRadioButton>(QStringLiteral("maliyet"), 1)->isChecked());
        }
        // Nothing has been chosen yet: a window must be able to build its report from its presets
        // alone.
        EXPECT_TRUE(w->build().has_value());
        w->setWindowTitle(sinif);
        // Sized before it is shown, so the pictures are taken at one fixed size.
        w->resize(1366, 768);
        w->show();
        saveShot(w.get(), QString::fromLatin1(p.resim));
    }

    // The stock card's "Stok Kar/Zarar Analiz": the range on its stock.
    TF_Stok_Kriter w(1, m_db);
    // Sets both ends of the range at once; the checks below read it back from the criteria and
    // from the name box at the upper end.
    w.stokAraliginaKoy(QStringLiteral("A1"));
    const report::Criteria c = w.chosen();
    EXPECT_EQ(c.from(QStringLiteral("stok")).toString(), QStringLiteral("A1"));
    EXPECT_EQ(c.to(QStringLiteral("stok")).toString(), QStringLiteral("A1"));
    EXPECT_EQ(w.control<QComboBox>(QStringLiteral("stok"), CriteriaDialog::NameTo)->currentText(), QStringLiteral("Stok A1"));

    // A preview for a person to look at: the sales profit per stock.
    TF_Stok_Kriter_4 kar(1, m_db);
    const auto r = kar.build();
    // The report is dereferenced below, so the test stops here if the window gave none.
    ASSERT_TRUE(r.has_value());
    // The report is laid out into a finished document first, and the preview holds that through a
    // shared pointer.
    report::TF_Onizleme onizleme(std::make_shared<const report::RenderedDocument>(report::layout(*r)));
    onizleme.resize(1366, 768);
    onizleme.show();
    saveShot(&onizleme, QStringLiteral("stok_satis_kar_onizleme.png"));
}

} // namespace
} // namespace darvo::test
