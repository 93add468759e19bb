// The production reports against runs the database posted: two work orders,
// two production slips fulfilling their lines (one slip sharing a work
// order's number), each report's rows and totals hand-computed from them;
// date ranges taking their last day whole; the work order's print-out
// showing the runs that fulfil it; typed text never reaching SQL.

#include "production/ProductionPrintKinds.h"
#include "production/UretimRaporlari.h"
#include "production/forms/TF_Uretim_Kriter.h"
#include "report/PrintKinds.h"
#include "support/Shots.h"
#include "ui/report/TF_Onizleme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include "report/Report.h"
#include "support/FirmTest.h"

#include <QMetaType>
#include <QRegularExpression>

namespace darvo::test {
namespace {

// The criteria window's values.
report::Criteria secim(const QVariantMap& degerler)
{
    report::Criteria c;
    // The keys are the criteria boxes' names; a range adds ".from" and ".to" to the name, as
    // gunler() shows below.
    for (auto it = degerler.cbegin(); it != degerler.cend(); ++it)
        c.set(it.key(), it.value());
    return c;
}
// Its date range ticked, both days given.
report::Criteria gunler(const QDate& bas, const QDate& bit)
{
    return secim({{"tarih", true}, {"tarih.from", bas}, {"tarih.to", bit}});
}
using production::UretimRaporu;
using production::UretimStokRaporu;

// A fixed day, so that print-outs don't depend on when the tests run. It also lies between the two
// dollar rates of 10 and 20 December in the recipe test, which makes the first of them the valid
// one.
const QDate kBasilis(2026, 12, 16);

// The fixture posts real runs through the database, and the tests then compare each report with
// sums made by hand. Order A1 has line A (10 of REC0001) and line B (5 of REC0002); order A2 has
// line C (40 of REC0001). Slip A1 makes 3 for A and 5 for B, slip A2 makes 2 for A. So A is
// partial, B complete and C waiting, and both raw materials end below their opening stock: HAM1 at
// 70, HAM2 at 7.5.
class ProductionReportsTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        stok("HAM1", "10.00", "12.00");
        stok("HAM2", "2.50", "3.00");
        stok("URUN1", "0", "0");
        stok("URUN2", "0", "0");
        acilis(1, "HAM1", "100");
        acilis(2, "HAM2", "10");
        // The group and type get fixed keys, 7 and 8, so the tests can filter by them. Only
        // REC0002 carries them; REC0001 has NULL in both, which shows that a filter leaves such
        // recipes out.
        exec(QStringLiteral("INSERT INTO STOK_URETIM_GRUP (INDEXNO, GRUP) VALUES (7, 'Pasta')"));
        exec(QStringLiteral("INSERT INTO STOK_URETIM_TIPI (INDEXNO, TIPI) VALUES (8, 'Fırın')"));
        // REC0001: 2 HAM1 + 0.5 HAM2 at average cost = 21.25 a unit.
        const qint64 r1 = recete("REC0001", "Kek", QVariant(), QVariant());
        icerik(r1, "HAM1", "2");
        icerik(r1, "HAM2", "0.5");
        urun(r1, "URUN1");
        // REC0002 (group 7, type 8): 4 HAM1 = 40.00 a unit.
        const qint64 r2 = recete("REC0002", "Pasta", 7, 8);
        icerik(r2, "HAM1", "4");
        urun(r2, "URUN2");

        exec(QStringLiteral("INSERT INTO STOK_URETIM_EMRI_FISI (INDEXNO, FISNOSOL, FISNOSAG, TARIH) "
                            "VALUES (1, 'A', 1, '2026-03-01 08:00')"));
        // The last minutes of 31 March: inside a range ending that day.
        exec(QStringLiteral("INSERT INTO STOK_URETIM_EMRI_FISI (INDEXNO, FISNOSOL, FISNOSAG, TARIH) "
                            "VALUES (2, 'A', 2, '2026-03-31 23:30')"));
        // The order lines must exist before the slip lines, because a run names the line it
        // fulfils by the key returned here.
        emirA = emirSatiri(1, "REC0001", "10");
        emirB = emirSatiri(1, "REC0002", "5");
        emirC = emirSatiri(2, "REC0001", "40");

        // Slip A1 shares the first work order's number, slip A2 the second's.
        exec(QStringLiteral("INSERT INTO STOK_URETIM_FISI (INDEXNO, FISNOSOL, FISNOSAG, TARIH) "
                            "VALUES (1, 'A', 1, '2026-03-15 18:00')"));
        // Only this slip has personnel, so a filter on P1 must leave the rows of slip A1 out, even
        // where both slips fulfil the same order line.
        exec(QStringLiteral("INSERT INTO STOK_URETIM_FISI (INDEXNO, FISNOSOL, FISNOSAG, TARIH, PERSONEL) "
                            "VALUES (2, 'A', 2, '2026-04-01 10:00', 'P1')"));
        // 6 HAM1 at 10.00 and 1.5 HAM2 at 2.50 make 60.00 + 3.75.
        satir(1, "REC0001", "3", emirA);  // 63.75
        satir(1, "REC0002", "5", emirB);  // 200.00, the line complete
        // With this run line A stands at 3 + 2 = 5 of 10, made by two slips on two days. The tests
        // of rows per run and of partial orders depend on it.
        satir(2, "REC0001", "2", emirA);  // 42.50
    }

    void stok(const char* kod, const char* ort, const char* alis) const
    {
        // The name differs from the code by its "Ad " prefix, so a report that mixed up the two
        // columns would not match.
        exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, ALISFIYATI) VALUES (?, ?, ?)"),
             {QString::fromLatin1(kod), QStringLiteral("Ad ") + QString::fromLatin1(kod), QString::fromLatin1(alis)});
        exec(QStringLiteral("UPDATE STOK SET MALIYETORT = ? WHERE STOKKODU = ?"),
             {QString::fromLatin1(ort), QString::fromLatin1(kod)});
    }
    // The caller numbers the entries, and each call needs a number of its own.
    void acilis(int no, const char* kod, const char* miktar) const
    {
        exec(QStringLiteral("EXECUTE PROCEDURE STOK_HAREKET_YAZ (3, ?, 0, ?, 'DEVIR', '2026-01-01', NULL, 0, "
                            "NULL, NULL, ?, 0)"),
             {no, QString::fromLatin1(kod), QString::fromLatin1(miktar)});
    }
    // Every recipe here uses basis 1, the average cost. An invalid QVariant for the group or the
    // type is stored as NULL.
    qint64 recete(const char* kod, const char* ad, const QVariant& grup, const QVariant& tip) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI (RECETEKODU, RECETEADI, MALIYETTURU, "
                                         "URETIM_GURUBU, URETIM_TIPI) VALUES (?, ?, 1, ?, ?) RETURNING INDEXNO"),
                          {QString::fromLatin1(kod), QString::fromLatin1(ad), grup, tip});
        q.next();
        return q.value(0).toLongLong();
    }
    void icerik(qint64 r, const char* kod, const char* miktar) const
    {
        exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI_STOK (LINEINDEX, STOKKODU, MIKTAR, DEPO) "
                            "VALUES (?, ?, ?, 0)"),
             {r, QString::fromLatin1(kod), QString::fromLatin1(miktar)});
    }
    // One product, one to a unit and without a cost share, so it bears the whole cost of the run:
    // 63.75 over 3 gives URUN1 21.25.
    void urun(qint64 r, const char* kod) const
    {
        exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI_URUN (LINEINDEX, STOKKODU, MIKTAR, DEPO) "
                            "VALUES (?, ?, 1, 0)"),
             {r, QString::fromLatin1(kod)});
    }
    qint64 emirSatiri(qint64 emir, const char* recete, const char* miktar) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO STOK_URETIM_EMRI_FISI_HAREKET (LINEINDEXNO, RECETEKODU, "
                                         "MIKTAR) VALUES (?, ?, ?) RETURNING INDEXNO"),
                          {emir, QString::fromLatin1(recete), QString::fromLatin1(miktar)});
        q.next();
        return q.value(0).toLongLong();
    }
    // emir is the key of an order line, not of the work order. That link ties a run to an order;
    // the slip's number plays no part in it, even where both are A1.
    void satir(qint64 fis, const char* recete, const char* miktar, qint64 emir) const
    {
        exec(QStringLiteral("INSERT INTO STOK_URETIM_FISI_HAREKET (LINEINDEXNO, RECETEKODU, MIKTAR, URETIM_INDEXNO) "
                            "VALUES (?, ?, ?, ?)"),
             {fis, QString::fromLatin1(recete), QString::fromLatin1(miktar), emir});
    }

    // The rows of a report's source, the named columns joined with '|':
    // numbers without trailing zeros, dates as yyyy-MM-dd, NULL as "-".
    static std::vector<std::string> satirlar(const report::SourcePtr& s, const QStringList& alanlar)
    {
        std::vector<std::string> out;
        for (int i = 0; i < s->rowCount(); ++i) {
            QStringList hucreler;
            for (const QString& a : alanlar) {
                // Cells are read by field name, so the expected text follows the order of the
                // names the test passes and not the order of columns in the query.
                const QVariant v = s->value(i, a);
                hucreler << metin(v);
            }
            out.push_back(hucreler.join(QLatin1Char('|')).toStdString());
        }
        return out;
    }
    static QString metin(const QVariant& v)
    {
        // Comes first, because a NULL keeps its column's type and would otherwise be formatted as
        // an empty date or a number instead of "-".
        if (v.isNull())
            return QStringLiteral("-");
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().date().toString(Qt::ISODate);
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().toString(Qt::ISODate);
        // Numbers come as the engine's text or as numbers: without trailing
        // zeros either way.
        QString s = v.typeId() == QMetaType::QString ? v.toString().trimmed() : Decimal::fromVariant(v).toString();
        // Asks for a decimal point and matches the whole text. So "100" keeps its zeros, and codes
        // such as REC0001 or texts such as "21.25 TL" pass through untouched.
        static const QRegularExpression sayi(QStringLiteral("^-?[0-9]+\\.[0-9]+$"));
        if (sayi.match(s).hasMatch()) {
            // "10.0000" becomes "10." here and "10" below. The point stops the loop, which
            // protects the zeros of the whole part, so the point can only be removed afterwards.
            while (s.endsWith(QLatin1Char('0')))
                s.chop(1);
            if (s.endsWith(QLatin1Char('.')))
                s.chop(1);
        }
        return s;
    }
    static QString sayfalar(const report::Report& r)
    {
        // Lays the report out with the fixed print date and joins the text of all pages, so a test
        // can look for words without knowing the page they fall on. The line break keeps the end
        // of one page from merging with the start of the next.
        const auto doc = report::layout(r, {.printDate = kBasilis});
        QString t;
        for (int p = 0; p < doc.pageCount(); ++p)
            t += doc.pageText(p) + QLatin1Char('\n');
        return t;
    }

    qint64 emirA = 0, emirB = 0, emirC = 0;
};

// FISNO and TARIH belong to the slip that made the run, not to the work order, so an order line
// without a run shows "-" in both.
const QStringList kDurumAlanlari{QStringLiteral("IS_EMRI_FISNO"), QStringLiteral("RECETEKODU"),
                                 QStringLiteral("MIKTAR"), QStringLiteral("URETILEN_MIKTAR"),
                                 QStringLiteral("FISNO"), QStringLiteral("TARIH")};

TEST_F(ProductionReportsTest, WorkOrderStatusListsEachLineOncePerRunAndFiltersByState)
{
    // One case of the table below: a name for the failure message, the criteria, and the rows in
    // the order the report must give them.
    struct Durum {
        const char* ad;
        report::Criteria k;
        std::vector<std::string> beklenen;
    };
    // Line A appears twice, once for each slip, and both rows carry the line's full 5 produced,
    // not 3 and 2. Summing that column over the rows would therefore count line A double.
    const std::string a1 = "A1|REC0001|10|5|A1|2026-03-15", a2 = "A1|REC0001|10|5|A2|2026-04-01",
                      b = "A1|REC0002|5|5|A1|2026-03-15", c = "A2|REC0001|40|0|-|-";
    const report::Criteria tamamBekliyor = secim({{"tamamlandi", true}, {"bekliyor", true}});
    const report::Criteria kismen = secim({{"kismen", true}});
    // The range applies to the order's date and not the slip's: row a2 stays in although its slip
    // is of 1 April.
    const report::Criteria mart = gunler(QDate(2026, 3, 1), QDate(2026, 3, 31));
    // Order A2 is dated 31 March at 23:30, so ending a day earlier drops line C and nothing else.
    // Together with the range above this tells a whole last day from one cut off at midnight.
    const report::Criteria martOtuz = gunler(QDate(2026, 3, 1), QDate(2026, 3, 30));
    const report::Criteria grup = secim({{"grup", 7}});
    // The filter works on single runs: line A keeps its row for slip A2 and loses the one for slip
    // A1.
    const report::Criteria personel = secim({{"personel", "P1"}});
    const std::vector<Durum> durumlar{
        {"nothing chosen", {}, {a1, a2, b, c}},
        {"complete or waiting, not partial", tamamBekliyor, {b, c}},
        {"partial", kismen, {a1, a2}},
        {"the last day whole", mart, {a1, a2, b, c}},
        {"a day before", martOtuz, {a1, a2, b}},
        {"group", grup, {b}},
        {"the slip's personnel", personel, {a2}},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(satirlar(production::isEmriDurumu(m_db, d.k), kDurumAlanlari), d.beklenen) << d.ad;

    const QString t = sayfalar(production::uretimRaporu(m_db, UretimRaporu::IsEmriDurumu, {}));
    EXPECT_TRUE(t.contains(QStringLiteral("ÜRETİM İŞ EMRİ DURUM RAPORU"))) << t.toStdString();
    // The state is printed on every row, so the partial line A counts twice, while B and C count
    // once each.
    EXPECT_EQ(t.count(QStringLiteral("Kısmi Üretim")), 2) << t.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("Tamamlandı")), 1) << t.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("Bekliyor")), 1) << t.toStdString();
    // The footer counts rows, 4, and not the 3 order lines.
    EXPECT_TRUE(t.contains(QStringLiteral("Listelenen Kayıt Sayısı : 4"))) << t.toStdString();
}

TEST_F(ProductionReportsTest, SlipReportRowsAndTotalsMatchThePostedSlips)
{
    const QStringList alanlar{QStringLiteral("FISNO"), QStringLiteral("RECETEKODU"), QStringLiteral("MIKTAR"),
                              QStringLiteral("STOK_MALIYET"), QStringLiteral("GIDER_MALIYET"), QStringLiteral("TUTAR"),
                              QStringLiteral("MALIYET_TIPI")};
    // The recipes have no overheads, so the amount equals the material cost. The last field is the
    // basis, 1, which the print-out shows as words.
    const std::string f1a = "A1|REC0001|3|63.75|0|63.75|1", f1b = "A1|REC0002|5|200|0|200|1",
                      f2 = "A2|REC0001|2|42.5|0|42.5|1";
    const report::Criteria recete = secim({{"recete", "REC0001"}});
    // Both ends are the same day, and slip A1 is dated 18:00. It is found only if the end means
    // the whole day and not its midnight.
    const report::Criteria gun = gunler(QDate(2026, 3, 15), QDate(2026, 3, 15));
    // Type 8 belongs to REC0002, so of slip A1's two lines only the second remains: the filter
    // picks lines, not whole slips.
    const report::Criteria tip = secim({{"tip", 8}});
    const report::Criteria personel = secim({{"personel", "P1"}});
    EXPECT_EQ(satirlar(production::uretimFisleri(m_db, {}), alanlar), (std::vector<std::string>{f1a, f1b, f2}));
    EXPECT_EQ(satirlar(production::uretimFisleri(m_db, recete), alanlar), (std::vector<std::string>{f1a, f2}));
    EXPECT_EQ(satirlar(production::uretimFisleri(m_db, gun), alanlar), (std::vector<std::string>{f1a, f1b}));
    EXPECT_EQ(satirlar(production::uretimFisleri(m_db, tip), alanlar), (std::vector<std::string>{f1b}));
    EXPECT_EQ(satirlar(production::uretimFisleri(m_db, personel), alanlar), (std::vector<std::string>{f2}));

    // The print-out's amount total is the slips' stored total.
    EXPECT_EQ(one(QStringLiteral("SELECT SUM(TOPLAM_TUTAR) FROM STOK_URETIM_FISI")), "306.25");
    // Without criteria all three lines are printed, and the amounts add up to 63.75 + 200.00 +
    // 42.50 = 306.25, the sum of the totals stored on the slips.
    const QString t = sayfalar(production::uretimRaporu(m_db, UretimRaporu::FisRaporu, {}));
    EXPECT_TRUE(t.contains(QStringLiteral("306.25"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Ort. Maliyet"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Listelenen Kayıt Sayısı : 3"))) << t.toStdString();

    // The recipe card's movements print: each run's quantity x unit cost.
    const QString h = sayfalar(production::receteHareketDokumu(
        report::FirmaBasligi{},
        {QStringLiteral("REC0001"), QStringLiteral("Kek"), QDateTime(QDate(2026, 4, 1), QTime(10, 0)), Decimal(5),
         QStringLiteral("5"), QStringLiteral("106.25")},
        production::uretimFisleri(m_db, recete)));
    // The heading's figures were passed in by hand, but 63.75 and 42.50 must come from the rows.
    // Pages show two decimals, unlike satirlar(), which would give 42.5. The words are decoded as
    // UTF-8 because of their Turkish letters; Latin-1 would garble them and nothing would be
    // found.
    for (const char* beklenen : {"ÜRETİM REÇETESİ HAREKET DÖKÜM", "REÇETE KODU :", "Son Üretim Tarihi :", "63.75",
                                 "42.50", "Ort. Maliyet", "Listelenen Üretim Tutarı : 106.25"})
        EXPECT_TRUE(h.contains(QString::fromUtf8(beklenen))) << beklenen << "\n" << h.toStdString();
}

TEST_F(ProductionReportsTest, RawMaterialNeedListsOnlyWhatThePendingOrdersLack)
{
    // Pending: line A 5 and line C 40 of REC0001 (line B is complete). HAM1
    // needs 2 x 45 = 90 against 100 - 26 - 4 = 70 on hand: 20 short at
    // 12.00 = 240.00; HAM2 0.5 x 45 = 22.5 against 7.5: 15 at 3.00 = 45.00.
    EXPECT_EQ(one(QStringLiteral("SELECT MIKTAR FROM STOK WHERE STOKKODU = 'HAM1'")), "70.0000");
    // The fields follow the calculation: stock on hand, need, need less stock, last purchase
    // price, and the shortage at that price.
    const QStringList alanlar{QStringLiteral("STOKKODU"), QStringLiteral("MEVCUT"), QStringLiteral("IHTIYAC"),
                              QStringLiteral("EKSIK"), QStringLiteral("ALISFIYATI"), QStringLiteral("EKSIK_TUTAR")};
    EXPECT_EQ(satirlar(production::hammaddeIhtiyaci(m_db, {}), alanlar),
              (std::vector<std::string>{"HAM1|70|90|20|12|240", "HAM2|7.5|22.5|15|3|45"}));
    // Only the first work order (line A's 5): nothing short.
    const report::Criteria mart = gunler(QDate(2026, 3, 1), QDate(2026, 3, 30));
    // The range ends before order A2, so just line A's pending 5 count: 10 HAM1 against 70 and 2.5
    // HAM2 against 7.5. An item with enough stock gets no row at all, not a row with a zero
    // shortage.
    EXPECT_TRUE(satirlar(production::hammaddeIhtiyaci(m_db, mart), alanlar).empty());
    // REC0002's only line is complete.
    const report::Criteria recete = secim({{"recete", "REC0002"}});
    // The pending quantity is what counts, not the ordered one: the 5 ordered of REC0002 are made,
    // so it needs no more HAM1.
    EXPECT_TRUE(satirlar(production::hammaddeIhtiyaci(m_db, recete), alanlar).empty());

    const QString t = sayfalar(production::uretimRaporu(m_db, UretimRaporu::HammaddeIhtiyaci, {}));
    // The total of both shortages, 240.00 + 45.00.
    EXPECT_TRUE(t.contains(QStringLiteral("285.00"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Listelenen Kayıt Sayısı : 2"))) << t.toStdString();
}

TEST_F(ProductionReportsTest, ProducedAndConsumedStocksSumTheRunsMovements)
{
    // URETILENMIKTAR holds the quantity the runs moved in both kinds of this report, for consumed
    // items too. MIKTAR is the item's stock on hand.
    const QStringList alanlar{QStringLiteral("STOKKODU"), QStringLiteral("URETILENMIKTAR"), QStringLiteral("MIKTAR"),
                              QStringLiteral("TUTAR")};
    // Produced: URUN1 3 + 2 at 21.25, URUN2 5 at 40.00; consumed: HAM1 6 +
    // 20 + 4 at 10.00, HAM2 1.5 + 1 at 2.50.
    EXPECT_EQ(satirlar(production::uretimStokDurumu(m_db, UretimStokRaporu::Uretilen, {}), alanlar),
              (std::vector<std::string>{"URUN1|5|5|106.25", "URUN2|5|5|200"}));
    // HAM1 shows 30 consumed and 70 left of its opening 100. Its 26 from slip A1 and 4 from slip
    // A2 are added into a single row.
    EXPECT_EQ(satirlar(production::uretimStokDurumu(m_db, UretimStokRaporu::Harcanan, {}), alanlar),
              (std::vector<std::string>{"HAM1|30|70|300", "HAM2|2.5|7.5|6.25"}));

    // The dates apply, the last day whole; the stock range too.
    const report::Criteria nisan = gunler(QDate(2026, 4, 1), QDate(2026, 4, 1));
    // The dates limit the movements and not the stock: 2 were made on 1 April, but the stock
    // column still shows all 5 on hand.
    EXPECT_EQ(satirlar(production::uretimStokDurumu(m_db, UretimStokRaporu::Uretilen, nisan), alanlar),
              (std::vector<std::string>{"URUN1|2|5|42.5"}));
    // With HAM2 at both ends the range must include its limits, or nothing would be listed.
    const report::Criteria aralik = secim({{"stok.from", QStringLiteral("HAM2")}, {"stok.to", QStringLiteral("HAM2")}});
    EXPECT_EQ(satirlar(production::uretimStokDurumu(m_db, UretimStokRaporu::Harcanan, aralik), alanlar),
              (std::vector<std::string>{"HAM2|2.5|7.5|6.25"}));

    // The stock criteria's window for kind 11 hands its dates to the query.
    CriteriaDialog w(uretimStokKriterRaporu(UretimStokRaporu::Uretilen), m_db);
    // A criterion is made up of several widgets under one name, and the second argument picks the
    // part: here the tick box, then the two date boxes.
    auto* tarih = w.control<QCheckBox>(QStringLiteral("tarih"), CriteriaDialog::Toggle);
    auto* ilk = w.control<QDateEdit>(QStringLiteral("tarih"), CriteriaDialog::From);
    auto* son = w.control<QDateEdit>(QStringLiteral("tarih"), CriteriaDialog::To);
    // The pointers are used right below, so a missing widget must end the test here instead of
    // crashing it.
    ASSERT_TRUE(tarih && ilk && son);
    tarih->setChecked(true);
    ilk->setDate(QDate(2026, 4, 1));
    son->setDate(QDate(2026, 4, 1));
    const auto r = w.build();
    ASSERT_TRUE(r && r->main.source);
    // The same row as the direct query for 1 April above, which shows that the tick and both dates
    // passed through the window. Without them URUN1 would read 5 and 106.25, and URUN2 would be
    // listed too.
    EXPECT_EQ(satirlar(r->main.source, alanlar), (std::vector<std::string>{"URUN1|2|5|42.5"}));

    const QString t = sayfalar(production::uretimStokDokumu(report::FirmaBasligi{}, UretimStokRaporu::Harcanan,
                                                            production::uretimStokDurumu(m_db, UretimStokRaporu::Harcanan,
                                                                                         {})));
    EXPECT_TRUE(t.contains(QStringLiteral("ÜRETİM SARFİYAT VE STOK DURUM RAPORU"))) << t.toStdString();
    // 300.00 for HAM1 and 6.25 for HAM2. It matches the slips' total because these runs have no
    // overheads.
    EXPECT_TRUE(t.contains(QStringLiteral("306.25"))) << t.toStdString();
}

TEST_F(ProductionReportsTest, TypedTextIsABoundValueNeverSql)
{
    // Two texts with quotes that would change a statement if they were pasted into it, and two far
    // longer than any code in the data. Each must simply match nothing; an error from the database
    // would be as wrong as a row.
    for (const QString& yazilan : {QStringLiteral("REC0001' OR '1'='1"), QStringLiteral("\" OR 1=1 --"),
                                   QString(120, u'X'), QString(2000, u'X')}) {
        const report::Criteria k = secim({{"recete", yazilan}, {"personel", yazilan}});
        EXPECT_EQ(production::isEmriDurumu(m_db, k)->rowCount(), 0) << yazilan.toStdString();
        EXPECT_EQ(production::uretimFisleri(m_db, k)->rowCount(), 0) << yazilan.toStdString();
        EXPECT_EQ(production::hammaddeIhtiyaci(m_db, k)->rowCount(), 0) << yazilan.toStdString();
        // The stock report has criteria of its own, so the text goes into both ends of the item
        // range and a special code. Without these criteria the report would list the two products.
        const report::Criteria s = secim({{"stok.from", yazilan}, {"stok.to", yazilan}, {"ozelkod1", yazilan}});
        EXPECT_EQ(production::uretimStokDurumu(m_db, UretimStokRaporu::Uretilen, s)->rowCount(), 0)
            << yazilan.toStdString();
    }
}

TEST_F(ProductionReportsTest, WorkOrderPrintShowsTheRunsFulfillingItsLinesNotASlipOfItsNumber)
{
    // Work order A1: line A fulfilled by slips A1 (15 March) and A2 (1 April).
    const QString birinci = sayfalar(production::isEmriFisiDokumu(m_db, 1));
    EXPECT_TRUE(birinci.contains(QStringLiteral("Stok Üretim Emir Fişi"))) << birinci.toStdString();
    // Prints write dates as day/month/year. This date and the next are those of the slips, while
    // the order itself is of 1 March, so finding both shows that both runs of line A are printed.
    EXPECT_TRUE(birinci.contains(QStringLiteral("15/03/2026"))) << birinci.toStdString();
    EXPECT_TRUE(birinci.contains(QStringLiteral("01/04/2026"))) << birinci.toStdString();
    // The count is of the order's lines, A and B. Line A's second run adds a printed row but not
    // another line.
    EXPECT_TRUE(birinci.contains(QStringLiteral("Fiş Kalem Sayısı : 2"))) << birinci.toStdString();
    // Work order A2 has no run: slip A2 shares its number, not its lines.
    const QString ikinci = sayfalar(production::isEmriFisiDokumu(m_db, 2));
    // 1 April is the date of slip A2 alone. Joining orders to slips by number would bring it into
    // this print, since this order is A2 as well.
    EXPECT_FALSE(ikinci.contains(QStringLiteral("01/04/2026"))) << ikinci.toStdString();
    EXPECT_TRUE(ikinci.contains(QStringLiteral("Fiş Kalem Sayısı : 1"))) << ikinci.toStdString();

    // The slip print-out: its lines with what each run consumed, and the
    // stored total.
    const QString fis = sayfalar(production::uretimFisiDokumu(m_db, 1));
    EXPECT_TRUE(fis.contains(QStringLiteral("Harcana Stok Bilgileri"))) << fis.toStdString();
    // Slip A1 only: 63.75 + 200.00. The 42.50 of slip A2 doesn't belong here, although it fulfils
    // the same order.
    EXPECT_TRUE(fis.contains(QStringLiteral("263.75"))) << fis.toStdString();
    EXPECT_TRUE(fis.contains(QStringLiteral("Fiş Kalem Sayısı : 2"))) << fis.toStdString();
}

TEST_F(ProductionReportsTest, DefaultTemplatesPrintTheLinesAndTheStocksTheRunsMoved)
{
    // The kinds have to be registered before PrintKinds::find() looks them up at the end of this
    // test.
    production::registerProductionPrintKinds();
    const QStringList alanlar{QStringLiteral("STOKKODU"), QStringLiteral("MIKTAR"), QStringLiteral("TUTAR")};

    // The bindings map a data set's name, as the templates use it, to its source of rows. The
    // names are therefore part of what is tested: renaming one here or in a template breaks the
    // link between them.
    const report::Bindings fis = production::uretimFisiSablonVerisi(m_db, 1);
    EXPECT_EQ(satirlar(fis.value(QStringLiteral("frxUretimFisDetay")),
                       {QStringLiteral("RECETEKODU"), QStringLiteral("MIKTAR"), QStringLiteral("BIRIM_FIYATI"),
                        QStringLiteral("TUTAR"), QStringLiteral("MALIYET_TURU")}),
              (std::vector<std::string>{"REC0001|3|21.25|63.75|Ort. Maliyet", "REC0002|5|40|200|Ort. Maliyet"}));
    // Stocks are summed over the whole slip: HAM1 is 6 from the first line and 20 from the second,
    // in one row of 26.
    EXPECT_EQ(satirlar(fis.value(QStringLiteral("frxHarcananStok")), alanlar),
              (std::vector<std::string>{"HAM1|26|260", "HAM2|1.5|3.75"}));
    EXPECT_EQ(satirlar(fis.value(QStringLiteral("frxUretilenStok")), alanlar),
              (std::vector<std::string>{"URUN1|3|63.75", "URUN2|5|200"}));

    // The work order's stocks are those of the runs fulfilling its lines:
    // all three runs for the first; none for the second, whose number slip
    // A2 shares.
    const report::Bindings birinci = production::isEmriSablonVerisi(m_db, 1);
    // These sums reach across both slips: HAM1 6 + 20 + 4 = 30, HAM2 1.5 + 1 = 2.5. Looking at
    // slip A1 alone would give 26 and 1.5.
    EXPECT_EQ(satirlar(birinci.value(QStringLiteral("frxHarcananStok")), alanlar),
              (std::vector<std::string>{"HAM1|30|300", "HAM2|2.5|6.25"}));
    const report::Bindings ikinci = production::isEmriSablonVerisi(m_db, 2);
    // The source has to be there even though it holds no rows, because rowCount() is called on it.
    // Below, the order's own line is still listed without any run.
    EXPECT_EQ(ikinci.value(QStringLiteral("frxHarcananStok"))->rowCount(), 0);
    EXPECT_EQ(ikinci.value(QStringLiteral("frxUretimFisDetay"))->rowCount(), 1);

    // Every field the default templates name is in their data.
    for (const auto& [tur, veri] : std::vector<std::pair<int, report::Bindings>>{
             {production::kUretimFisiDokumTuru, fis},
             {production::kIsEmriDokumTuru, birinci},
             {production::kReceteDokumTuru, production::receteSablonVerisi(m_db, QStringLiteral("REC0001"), kBasilis)}}) {
        const auto kind = report::PrintKinds::find(tur);
        // Stops before the template function is called: a kind that isn't registered, or one
        // without a default template, could not be checked any further.
        ASSERT_TRUE(kind && kind->defaultTemplate) << tur;
        // The check returns the problems it finds as a list. Joined into one text and compared
        // with an empty one, they all appear in the failure message at once.
        EXPECT_EQ(report::checkTemplate(kind->defaultTemplate(), veri).join(QLatin1Char('|')).toStdString(), "") << tur;
    }
}

TEST_F(ProductionReportsTest, RecipePrintCarriesItsCostsAndTheRatesByCurrencyCode)
{
    // The dollar under an odd name found by its code, its newest rate on or
    // before the day; no euro rate at all is said, not printed as 0.
    exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI, DOVIZKODU) VALUES (5, 'ABD', 'USD')"));
    // The euro is defined but gets no rate, which is the case that must print "Kur Girilmemiş"
    // instead of a number.
    exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI, DOVIZKODU) VALUES (6, 'AVRO', 'EUR')"));
    exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES ('2026-12-10', 5, 32.5)"));
    // Later than the print day of 16 December, so the dollar must stay at 32.5 and not take this
    // 40.
    exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES ('2026-12-20', 5, 40)"));
    exec(QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD) VALUES ('ISC', 'İşçilik')"));
    // The recipe's key is looked up by its code, because the fixture doesn't keep it. The overhead
    // is added after the runs were posted and concerns only this test, so the other tests work
    // with recipes free of overheads.
    exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI_GIDER (LINEINDEX, GIDERKODU, TUTAR) "
                        "SELECT INDEXNO, 'ISC', 1.50 FROM STOK_URETIM_RECETESI WHERE RECETEKODU = 'REC0001'"));
    const report::Bindings veri = production::receteSablonVerisi(m_db, QStringLiteral("REC0001"), kBasilis);
    // The unit costs include the overheads: 21.25 + 1.50 = 22.75 by average cost and 25.50 + 1.50
    // = 27.00 by last purchase price. These cells are finished texts with their currency, so
    // metin() leaves their decimals alone.
    EXPECT_EQ(satirlar(veri.value(QStringLiteral("frxToplam")),
                       {QStringLiteral("StokKalemAdet"), QStringLiteral("StokOrtMaliyet"),
                        QStringLiteral("OrtUretimBirimMaliyet"), QStringLiteral("SonAlisUretimBirimMaliyet"),
                        QStringLiteral("GiderMasrafToplam"), QStringLiteral("PARABIRIMLERI")}),
              // Average 2 x 10.00 + 0.5 x 2.50 = 21.25; last purchase 2 x
              // 12.00 + 0.5 x 3.00 = 25.50; overheads 1.50.
              (std::vector<std::string>{"2|21.25 TL|22.75 TL|27.00 TL|1.50 TL|Dolar Kuru:32.5000 Euro Kuru:Kur Girilmemiş"}));
    EXPECT_EQ(satirlar(veri.value(QStringLiteral("frxRecete")), {QStringLiteral("RECETEKODU")}),
              (std::vector<std::string>{"REC0001"}));
}

TEST_F(ProductionReportsTest, CriteriaWindowAsksEachKindsBoxesAndPrintsWhatTheyChoose)
{
    const QDate bugun = QDate::currentDate();
    // What each kind of report must ask for: whether its window has a personnel box and the state
    // boxes, how many rows it gives for REC0001, and the name of its picture.
    struct Tur {
        int tip;
        bool personel, durum;
        int satir; // rows with the recipe REC0001 chosen
        const char* resim;
    };
    // The row counts follow from the tests above: lines A, A and C in the status report, one line
    // on each slip in the slip report, and HAM1 and HAM2 in the raw material need.
    for (const Tur& t : {Tur{1, true, true, 3, "uretim_is_emri_durum_raporu.png"},
                         Tur{2, true, false, 2, "uretim_fis_raporu.png"},
                         Tur{3, false, false, 2, "hammadde_ihtiyac_raporu.png"}}) {
        SCOPED_TRACE(t.tip);
        TF_Uretim_Kriter w(t.tip, m_db);
        // control() gives null for a box the window doesn't have, so one comparison covers kinds
        // that ask for it and kinds that don't.
        EXPECT_EQ(w.control<QComboBox>(QStringLiteral("personel")) != nullptr, t.personel);
        EXPECT_EQ(w.control<QCheckBox>(QStringLiteral("kismen")) != nullptr, t.durum);
        // The dates start at 1 January and today, not at a stored day.
        auto* ilk = w.control<QDateEdit>(QStringLiteral("tarih"), CriteriaDialog::From);
        auto* son = w.control<QDateEdit>(QStringLiteral("tarih"), CriteriaDialog::To);
        ASSERT_TRUE(ilk && son);
        EXPECT_EQ(ilk->date(), QDate(bugun.year(), 1, 1));
        EXPECT_EQ(son->date(), bugun);
        // The recipe's code box chosen, its name box follows.
        auto* kod = w.control<QComboBox>(QStringLiteral("recete"), CriteriaDialog::CodeFrom);
        auto* ad = w.control<QComboBox>(QStringLiteral("recete"), CriteriaDialog::NameFrom);
        ASSERT_TRUE(kod && ad);
        // The entry is found by the code stored with it and not by its visible text. Only the code
        // box is touched, so the name "Kek" below shows that the windows keep the two boxes in
        // step.
        kod->setCurrentIndex(kod->findData(QStringLiteral("REC0001")));
        EXPECT_EQ(ad->currentText(), QStringLiteral("Kek"));
        const auto r = w.build();
        ASSERT_TRUE(r.has_value());
        // A report can be built and still have no source, so both are checked before rowCount() is
        // called through the pointer.
        ASSERT_TRUE(r->main.source);
        EXPECT_EQ(r->main.source->rowCount(), t.satir);

        // The print-out as the preview shows it, for a person to look at.
        kod->setCurrentIndex(0);
        // The code box is back at its first entry, so this second build replaces the one limited
        // to REC0001 for the picture.
        const auto hepsi = w.build();
        ASSERT_TRUE(hepsi.has_value());
        // The preview gets the laid-out document as a shared pointer to const, so it shows
        // finished pages and can't change them.
        report::TF_Onizleme onizleme(std::make_shared<const report::RenderedDocument>(report::layout(*hepsi)));
        // A fixed size, so that pictures from different runs can be compared. Nothing is asserted
        // about the picture; the checks end with the build above.
        onizleme.resize(1366, 768);
        onizleme.show();
        saveShot(&onizleme, QString::fromLatin1(t.resim));
    }
}

} // namespace
} // namespace darvo::test
