// The stock picker's search: what it lists, how typed text matches, the
// part-number expansion, the user's warehouse rule and what a line takes.

#include "StockFirm.h"

#include "db/fbsql/FbApi.h"
#include "stock/StokArama.h"

#include <QRegularExpression>

#include <set>

namespace darvo::test {
namespace {

using stock::StokArama;
using stock::StokAramaKriteri;

class StockSearchTest : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        addDepo(1, QStringLiteral("ŞUBE"));
        addDepo(2, QStringLiteral("DEPO2"));
        const char* const names[][3] = {
            {"A001", "ışık lambası", "8690000000011"},
            {"A002", "İzmir Kalemi", "8690000000028"},
            {"A003", "istanbul defteri", ""},
            {"B001", "O'Neil kupası", ""},
            {"B002", "Kalem kutusu", ""},
        };
        for (const auto& n : names)
            exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BARKODNO, KDV, BIRIM, DEPO, SATISFIYATI1, ZORUNLUMIKTAR) "
                                "VALUES (?, ?, NULLIF(?, ''), 4, 0, 0, '12.5', '2.9')"),
                 {QString::fromUtf8(n[0]), QString::fromUtf8(n[1]), QString::fromUtf8(n[2])});
    }
    std::set<std::string> codes(StokArama& a, const StokAramaKriteri& k)
    {
        a.ara(k);
        std::set<std::string> out;
        Dataset& l = a.liste();
        for (l.first(); !l.eof(); l.next())
            out.insert((l.text(QStringLiteral("STOKKODU")) + u'@' + l.text(QStringLiteral("DEPONO"))).toStdString());
        return out;
    }
};

TEST_F(StockSearchTest, TypedTextMatchesTheTurkishWayAndAsAValue)
{
    // A barcode as wide as the column: a longer scan starting with it is
    // another item's and must not pick this one.
    exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BARKODNO, KDV, BIRIM, DEPO) "
                        "VALUES ('C001', 'uzun barkodlu', '869000000003399', 4, 0, 0)"));
    StokArama a(m_db);
    struct Case {
        const char* what;
        StokAramaKriteri k;
        std::set<std::string> expected;
    };
    auto ad = [](const char* text, bool anywhere = false) {
        StokAramaKriteri k;
        k.ad = QString::fromUtf8(text);
        k.heryerde = anywhere;
        return k;
    };
    StokAramaKriteri barkod;
    barkod.barkod = QStringLiteral("8690000000028");
    StokAramaKriteri yarimBarkod;
    yarimBarkod.barkod = QStringLiteral("869000000002");
    StokAramaKriteri tamBarkod;
    tamBarkod.barkod = QStringLiteral("869000000003399");
    StokAramaKriteri uzunBarkod;
    uzunBarkod.barkod = QStringLiteral("86900000000339912");
    StokAramaKriteri kod;
    kod.kod = QStringLiteral("a00");
    const Case cases[] = {
        {"dotted i finds İ and i, not ı", ad("i"), {"A002@0", "A003@0"}},
        {"dotless I finds ı", ad("I"), {"A001@0"}},
        {"upper İ finds lower i", ad("İST"), {"A003@0"}},
        {"a quote is a character", ad("o'n"), {"B001@0"}},
        {"from the start only", ad("kalem"), {"B002@0"}},
        {"anywhere when the firm searches so", ad("kalem", true), {"A002@0", "B002@0"}},
        {"code in any case", kod, {"A001@0", "A002@0", "A003@0"}},
        {"the whole barcode", barkod, {"A002@0"}},
        {"part of a barcode finds nothing", yarimBarkod, {}},
        {"a barcode as wide as the column", tamBarkod, {"C001@0"}},
        {"a longer scan is not cut to the column", uzunBarkod, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(codes(a, c.k), c.expected);
    }
}

TEST_F(StockSearchTest, RowsArePerWarehouseCappedAndActiveByDefault)
{
    move(QStringLiteral("A001"), 1, "3", 1);           // A001 also in warehouse 1
    exec(QStringLiteral("DELETE FROM STOK_DEPO_TOPLAM WHERE STOKKODU = 'A003'")); // no warehouse row: never listed
    exec(QStringLiteral("UPDATE STOK SET AKTIF = 0 WHERE STOKKODU = 'B002'"));
    StokArama a(m_db);
    StokAramaKriteri k;
    EXPECT_EQ(codes(a, k), (std::set<std::string>{"A001@0", "A001@1", "A002@0", "B001@0"}));
    k.durum = StokAramaKriteri::Durum::Hepsi;
    EXPECT_EQ(codes(a, k).size(), 5u);
    k.durum = StokAramaKriteri::Durum::Pasif;
    EXPECT_EQ(codes(a, k), (std::set<std::string>{"B002@0"}));
    k.durum = StokAramaKriteri::Durum::Hepsi;
    k.depo = 1;
    EXPECT_EQ(codes(a, k), (std::set<std::string>{"A001@1"}));
    k.depo.reset();
    k.limit = 2;
    EXPECT_EQ(codes(a, k).size(), 2u);

    // The firm's list size: not above 0 means 100.
    exec(QStringLiteral("UPDATE FIRMA SET STOK_LISTE_ADET = 0, STOK_ARAMA_TIPI = 1"));
    EXPECT_EQ(StokArama::varsayilanKriter(m_db).limit, 100);
    EXPECT_TRUE(StokArama::varsayilanKriter(m_db).heryerde);
    exec(QStringLiteral("UPDATE FIRMA SET STOK_LISTE_ADET = 250"));
    EXPECT_EQ(StokArama::varsayilanKriter(m_db).limit, 250);
}

TEST_F(StockSearchTest, SharedPartNumbersBringTheirStocks)
{
    exec(QStringLiteral("INSERT INTO STOK_URETICI_PARCA_NO (STOKKODU, PARCA_NO) VALUES ('A001', 'P-77')"));
    exec(QStringLiteral("INSERT INTO STOK_URETICI_PARCA_NO (STOKKODU, PARCA_NO) VALUES ('B002', 'P-77')"));
    exec(QStringLiteral("INSERT INTO STOK_URETICI_PARCA_NO (STOKKODU, PARCA_NO) VALUES ('B001', 'Q-1')"));
    StokArama a(m_db);
    StokAramaKriteri k;
    k.kod = QStringLiteral("A001");
    EXPECT_EQ(codes(a, k), (std::set<std::string>{"A001@0"}));
    k.parcaNoEslesenler = true;
    EXPECT_EQ(codes(a, k), (std::set<std::string>{"A001@0", "B002@0"}));
    StokAramaKriteri p;
    p.parcaNo = QStringLiteral("P-");
    EXPECT_EQ(codes(a, p), (std::set<std::string>{"A001@0", "B002@0"}));
    // A typed part number with "Getir": the stocks found by the number bring
    // the stocks sharing any of their numbers.
    exec(QStringLiteral("INSERT INTO STOK_URETICI_PARCA_NO (STOKKODU, PARCA_NO) VALUES ('A001', 'Q-1')"));
    p.parcaNoEslesenler = true;
    EXPECT_EQ(codes(a, p), (std::set<std::string>{"A001@0", "B001@0", "B002@0"}));
}

// A typed part number lists the first stocks it finds in code order, and
// "Getir" the first of those sharing their numbers, whether the number
// matches a few part numbers or more than the list size twenty times (the
// two are read differently). The stocks are written against their code
// order, so a list in the order they were stored shows.
TEST_F(StockSearchTest, APartNumberListsTheFirstStocksInCodeOrderHoweverManyItMatches)
{
    for (int i = 44; i >= 0; --i) {
        const QString kod = QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'));
        exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, KDV, BIRIM, DEPO) VALUES (?, ?, 4, 0, 0)"),
             {kod, QStringLiteral("parça ") + kod});
        exec(QStringLiteral("INSERT INTO STOK_URETICI_PARCA_NO (STOKKODU, PARCA_NO) VALUES (?, ?)"),
             {kod, QStringLiteral("X-%1").arg(i, 2, 10, QLatin1Char('0'))});
    }
    exec(QStringLiteral("INSERT INTO STOK_URETICI_PARCA_NO (STOKKODU, PARCA_NO) VALUES ('B002', 'X-44')"));
    exec(QStringLiteral("UPDATE STOK SET AKTIF = 0 WHERE STOKKODU IN ('P00', 'P40', 'B002')"));
    move(QStringLiteral("P01"), 1, "1", 1); // P01 also in warehouse 1

    struct Case {
        const char* what;
        QString parcaNo;
        bool heryerde;
        bool getir;
        std::vector<std::string> expected;
        QString kod = {};
        std::optional<int> depo = {};
    };
    const Case cases[] = {
        // 46 part numbers match: more than 20 x 2.
        {"many, from the start", QStringLiteral("X-"), false, false, {"P01@0", "P01@1"}},
        {"many, anywhere", QStringLiteral("-"), true, false, {"P01@0", "P01@1"}},
        // The passive B002 shares X-44 with a stock found: the sharing
        // stocks come in any state, the found ones active only.
        {"many, with the sharing stocks", QStringLiteral("X-"), false, true, {"B002@0", "P01@0", "P01@1"}},
        // Six match.
        {"few, from the start", QStringLiteral("X-4"), false, false, {"P41@0", "P42@0"}},
        {"few, anywhere", QStringLiteral("-4"), true, false, {"P41@0", "P42@0"}},
        {"few, with the sharing stocks", QStringLiteral("X-4"), false, true, {"B002@0", "P41@0", "P42@0"}},
        {"a code with the sharing stocks", QString(), false, true, {"B002@0", "P01@0", "P01@1"}, QStringLiteral("p")},
        // Of warehouse 1, where only P01 is, found or sharing.
        {"a warehouse with the sharing stocks", QStringLiteral("X-0"), false, true, {"P01@1"}, QString(), 1},
        {"none", QStringLiteral("Z"), false, true, {}},
    };
    StokArama a(m_db);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StokAramaKriteri k;
        k.limit = 2;
        k.parcaNo = c.parcaNo;
        k.heryerde = c.heryerde;
        k.parcaNoEslesenler = c.getir;
        k.kod = c.kod;
        k.depo = c.depo;
        a.ara(k);
        std::vector<std::string> rows;
        Dataset& l = a.liste();
        for (l.first(); !l.eof(); l.next())
            rows.push_back((l.text(QStringLiteral("STOKKODU")) + u'@' + l.text(QStringLiteral("DEPONO"))).toStdString());
        EXPECT_EQ(rows, c.expected);
    }
}

TEST_F(StockSearchTest, TheWarehouseRuleAndWhatALineTakes)
{
    move(QStringLiteral("A002"), 1, "7.8", 2);
    StokAramaKriteri k;
    k.kod = QStringLiteral("A002");
    k.depo = 2;
    {
        StokArama a(m_db, {QStringLiteral("1"), 1});
        a.ara(k);
        const auto r = a.sec();
        ASSERT_TRUE(std::holds_alternative<StokArama::Red>(r));
        EXPECT_EQ(std::get<StokArama::Red>(r).baslik, QStringLiteral("Yetki Aşımı"));
        // Marked rows of another warehouse are refused as one row is.
        EXPECT_TRUE(std::holds_alternative<StokArama::Red>(a.topluSec({0})));
    }
    {
        StokArama a(m_db, {QString(), 1}); // bound to an own warehouse he has not got
        a.ara(k);
        EXPECT_TRUE(std::holds_alternative<StokArama::Red>(a.sec()));
    }
    StokArama a(m_db, {QStringLiteral("1"), 0});
    a.ara(k);
    const auto r = a.sec();
    ASSERT_TRUE(std::holds_alternative<stock::SecilenStok>(r));
    const stock::SecilenStok& s = std::get<stock::SecilenStok>(r);
    EXPECT_EQ(s.STOKKODU, QStringLiteral("A002"));
    EXPECT_EQ(s.SATISFIYATI, Decimal::fromVariant(QStringLiteral("12.5")));
    EXPECT_EQ(s.ZORUNLUMIKTAR, 2);
    EXPECT_EQ(s.MIKTAR, 7);
    EXPECT_EQ(s.KDVORAN, 20);
    EXPECT_EQ(s.DEPONO, 2);
    EXPECT_EQ(s.birimAdi, QStringLiteral("ADET"));
    EXPECT_EQ(s.paraBirimiAdi, QStringLiteral("TL"));
    // An empty list gives nothing to choose.
    k.kod = QStringLiteral("YOK");
    a.ara(k);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(a.sec()));
    // The warehouse the box starts with: the caller's, else the user's own.
    EXPECT_EQ(a.baslangicDeposu(QStringLiteral("2")), 2);
    EXPECT_EQ(a.baslangicDeposu(QString()), 1);
}

} // namespace
} // namespace darvo::test

namespace darvo::test {
namespace {

// The list opens on every keystroke: with nothing typed, and with a code or
// name prefix, the engine reads the first rows in code order from the code's
// index instead of sorting every stock.
// The engine's plan of a statement of the search (its named values as
// markers), by default the list's.
QString planOf(StokArama& a, const QString& sql = {})
{
    QSqlQuery q(a.liste().database());
    if (!q.prepare(QString(sql.isEmpty() ? a.liste().sql() : sql)
                       .replace(QRegularExpression(QStringLiteral(":[A-Z]+")), QStringLiteral("?"))))
        return QStringLiteral("not prepared: ") + q.lastError().text();
    return fbsql::statementPlan(q);
}

TEST_F(StockSearchTest, TheOpeningSearchReadsInIndexOrderWithoutSorting)
{
    StokArama a(m_db);
    StokAramaKriteri none;
    StokAramaKriteri ad;
    ad.ad = QStringLiteral("KAL");
    for (const StokAramaKriteri& k : {none, ad}) {
        a.ara(k);
        const QString plan = planOf(a);
        EXPECT_FALSE(plan.contains(QStringLiteral("SORT"))) << plan.toStdString();
        EXPECT_TRUE(plan.contains(QStringLiteral("ORDER STOKPRIMARYKEYKOD"))) << plan.toStdString();
    }
    // A part number with "Getir": the typed number (filling the work table
    // of the rows found) and the numbers shared (in the list) are read from
    // the part number's index, the numbers of the stocks found by their
    // stock's key, never part numbers read whole; the list's first rows are
    // the work table's first by their number, not a sort of all of them.
    StokAramaKriteri parca;
    parca.parcaNo = QStringLiteral("P-");
    parca.parcaNoEslesenler = true;
    a.ara(parca);
    ASSERT_FALSE(a.tabanSql().isEmpty());
    const QString plan = planOf(a, a.tabanSql()) + QLatin1Char('\n') + planOf(a);
    EXPECT_EQ(plan.count(QStringLiteral("INDEX (STOK_URETICI_PARCA_NO_IDX1)")), 2) << plan.toStdString();
    EXPECT_TRUE(plan.contains(QStringLiteral("PB INDEX (FK_STOK_URETICI_PARCA_NO_STOK)"))) << plan.toStdString();
    EXPECT_TRUE(plan.contains(QStringLiteral("W ORDER PK_STOK_ARAMA_BULUNAN"))) << plan.toStdString();
    EXPECT_FALSE(plan.contains(QRegularExpression(QStringLiteral("\\bP[A-Z0-9]* NATURAL")))) << plan.toStdString();

    // A part number matching many numbers (here more than 20 x the list
    // size of 1): the stocks in code order, each one's numbers by its code
    // alone, never the part number's index beside it (read whole per stock).
    for (int i = 0; i < 25; ++i)
        exec(QStringLiteral("INSERT INTO STOK_URETICI_PARCA_NO (STOKKODU, PARCA_NO) VALUES ('A001', ?)"),
             {QStringLiteral("M-%1").arg(i)});
    StokAramaKriteri cok;
    cok.parcaNo = QStringLiteral("M-");
    cok.limit = 1;
    a.ara(cok);
    EXPECT_EQ(a.liste().text(QStringLiteral("STOKKODU")), QStringLiteral("A001"));
    const QString cokPlan = planOf(a);
    EXPECT_TRUE(cokPlan.contains(QStringLiteral("S ORDER STOKPRIMARYKEYKOD"))) << cokPlan.toStdString();
    EXPECT_TRUE(cokPlan.contains(QStringLiteral("(P INDEX (FK_STOK_URETICI_PARCA_NO_STOK))"))) << cokPlan.toStdString();
    EXPECT_FALSE(cokPlan.contains(QStringLiteral("SORT"))) << cokPlan.toStdString();
}

} // namespace
} // namespace darvo::test
