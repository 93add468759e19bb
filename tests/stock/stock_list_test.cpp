// The stock list page: the search with Turkish letters and quotes, the
// filters, the title sort, the totals, the colour and price rules, and the
// bulk change of the three sales prices.

#include "StockFirm.h"
#include "support/Shots.h"

#include "core/UserPort.h"
#include "db/Decimal.h"
#include "report/Report.h"
#include "stock/StokDokumleri.h"
#include "stock/StokListesi.h"

#include "stock/forms/StokListeSayfasi.h"
#include "support/MessageRecorder.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace darvo::test {
namespace {

using darvo::FiyatDegisim;
using darvo::FiyatDegisimSatiri;
using stock::StokListeKriteri;
using stock::StokListesi;
using stock::StokSiralama;

// Rights as the test says; every question and warning recorded.
class StokListePortu : public UserPort {
public:
    // The answer allowed() gives. A test sets it to false to play a user without the right, and
    // back to true before it goes on.
    bool hak = true;
    QStringList asked;
    bool allowed(const QString& code, QChar letter) override
    {
        // Code and letter are joined into one entry, so code a021 with letter D is recorded as
        // "a021D". The entry is made before the answer, so a refused question is recorded too.
        asked << code + letter;
        return hak;
    }
    void warn(const QString&, const QString&) override {}
    bool ask(const QString&) override { return true; }
    std::optional<QString> prompt(const QString&, const QString&, const QString&, int) override { return {}; }
    void focus(const QString&) override {}
};

// A firm with nine cards, eight active and one passive, and a few stock movements. The expected
// codes, counts and sums in the tests below rest on these rows, so a new active card or movement
// here changes them.
class StockListTest : public StockFirm {
protected:
    // The order matters: the base prepares the firm first, then the warehouse and the unit exist
    // before the cards and movements that name them.
    void SetUp() override
    {
        StockFirm::SetUp();
        m_liste = std::make_unique<StokListesi>(m_db);
        addDepo(1, QStringLiteral("ŞUBE"));
        // code, name, active, barcode, unit, currency
        struct Kart {
            const char* kod;
            const char* ad;
            int aktif;
            const char* barkod;
            int birim;
        };
        // Unit 7 is carried by XABC and IŞK2 only; the other cards have unit 0. The sort tests
        // rely on this split.
        exec(QStringLiteral("INSERT INTO STOK_BIRIMLER (BIRIMKODU, BIRIMADI) VALUES (7, 'AA KUTU')"));
        // The names and codes differ in dotted and dotless i, quotes and commas, so that each
        // search rule has a card it must find and one it must leave out.
        const Kart kartlar[] = {
            {"ABC1", "iğne", 1, "8690000000011", 0},  {"XABC", "İĞNE BÜYÜK", 1, nullptr, 7},
            {"ışk1", "ışık", 1, nullptr, 0},           {"IŞK2", "IŞIK LAMBA", 1, nullptr, 7},
            {"Q'1", "O'Neil vida", 1, nullptr, 0},     {"V1", "vida", 1, nullptr, 0},
            {"V2", "somun", 1, nullptr, 0},            {"V3", "vida, somun takımı", 1, nullptr, 0},
            {"PAS", "pasif iğne", 0, nullptr, 0},
        };
        // Every card gets the same prices (100, 200 and 0), purchase price 10 and minimum 3, so
        // the expected totals can be worked out from the quantities alone. A card without a
        // barcode binds an empty QVariant, not an empty text.
        for (const Kart& k : kartlar)
            exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, AKTIF, BARKODNO, SATISFIYATI1, "
                                "SATISFIYATI2, SATISFIYATI3, ALISFIYATI, MINMIKTAR) "
                                "VALUES (?, ?, ?, 4, ?, ?, 100, 200, 0, 10, 3)"),
                 {QString::fromUtf8(k.kod), QString::fromUtf8(k.ad), k.birim, k.aktif,
                  k.barkod ? QVariant(QString::fromLatin1(k.barkod)) : QVariant()});
        // PAS is active only while its movement is posted, and is made passive again below. It
        // then has stock of 1 but stays out of the default list and its totals.
        exec(QStringLiteral("UPDATE STOK SET AKTIF = 1 WHERE STOKKODU = 'PAS'"));
        // Kind 1 adds and kind 2 takes out: ABC1 ends at 5 and XABC at -2 in warehouse 0, V1 at 4
        // in warehouse 1. The remaining active cards stay at 0.
        move(QStringLiteral("ABC1"), 1, "5");
        move(QStringLiteral("XABC"), 2, "2", 0, 7);
        move(QStringLiteral("V1"), 1, "4", 1);
        move(QStringLiteral("PAS"), 1, "1");
        exec(QStringLiteral("UPDATE STOK SET AKTIF = 0 WHERE STOKKODU = 'PAS'"));
        exec(QStringLiteral("INSERT INTO STOK_URETICI_PARCA_NO (ID, STOKKODU, PARCA_NO) VALUES (1, 'V2', 'P-77')"));
    }

    // Runs one search from fresh default criteria, changed by set, and returns the listed codes in
    // list order. The criteria do not carry over between calls, but the sort state in m_liste
    // does.
    std::vector<std::string> ara(const std::function<void(StokListeKriteri&)>& set,
                                 StokSiralama siralama = StokSiralama::Yok)
    {
        StokListeKriteri k;
        // Calling an empty std::function would throw, and {} is how the tests ask for the default
        // criteria.
        if (set)
            set(k);
        m_liste->ara(k, siralama);
        return kodlar();
    }
    // Reads the codes of the current list without searching again. As std::string they compare
    // directly with the UTF-8 literals in the tests.
    std::vector<std::string> kodlar()
    {
        std::vector<std::string> out;
        for (const QString& k : m_liste->kodlar())
            out.push_back(k.toStdString());
        return out;
    }

    void TearDown() override
    {
        // The list works on m_db, so it is released before the base takes the firm down.
        m_liste.reset();
        StockFirm::TearDown();
    }

    // One list object serves a whole test, so a second ara() with the same title counts as a
    // second click.
    std::unique_ptr<StokListesi> m_liste;
};

TEST_F(StockListTest, TheSearchBindsWhatIsTypedAndFoldsTurkishLetters)
{
    using V = std::vector<std::string>;
    struct Case {
        const char* what;
        std::function<void(StokListeKriteri&)> set;
        V expected;
    };
    // Some results need the fixture's numbers. No active card has a quantity from 1 to 3, so the
    // minimum filter finds none; PAS has 1 but is passive. With "vida, Somun", V1 and V2 match a
    // piece exactly and V3 begins with the whole text, while "O'Neil vida" does neither. The case
    // with neither box ticked also sets a name, which narrows the result to PAS.
    const Case cases[] = {
        {"no filter: the active items by code", {}, {"ABC1", "IŞK2", "Q'1", "V1", "V2", "V3", "XABC", "ışk1"}},
        {"i finds İ, not I", [](auto& k) { k.ad = QStringLiteral("i"); }, {"ABC1", "XABC"}},
        {"İ finds i", [](auto& k) { k.ad = QStringLiteral("İĞN"); }, {"ABC1", "XABC"}},
        {"ı finds I, not İ", [](auto& k) { k.ad = QStringLiteral("ı"); }, {"IŞK2", "ışk1"}},
        {"I finds ı", [](auto& k) { k.ad = QStringLiteral("IşI"); }, {"IŞK2", "ışk1"}},
        {"code from its start", [](auto& k) { k.kod = QStringLiteral("abc"); }, {"ABC1"}},
        {"code anywhere when the firm searches so",
         [](auto& k) {
             // The same text finds only ABC1 in the case before; heryerde is what lets it match
             // inside XABC.
             k.kod = QStringLiteral("abc");
             k.heryerde = true;
         },
         {"ABC1", "XABC"}},
        {"a code in Turkish lower case", [](auto& k) { k.kod = QStringLiteral("IŞK"); }, {"IŞK2", "ışk1"}},
        {"a quote is a character", [](auto& k) { k.ad = QStringLiteral("o'n"); }, {"Q'1"}},
        {"a quote in the code", [](auto& k) { k.kod = QStringLiteral("q'"); }, {"Q'1"}},
        {"an injection attempt finds nothing", [](auto& k) { k.ad = QStringLiteral("' OR ''='"); }, {}},
        {"names with commas: exact pieces or the whole text",
         [](auto& k) { k.ad = QStringLiteral("vida, Somun"); },
         {"V1", "V2", "V3"}},
        {"barcode is exact", [](auto& k) { k.barkod = QStringLiteral("8690000000011"); }, {"ABC1"}},
        {"a barcode longer than the column is no item's",
         [](auto& k) { k.barkod = QStringLiteral("86900000000111111"); },
         {}},
        {"part number prefix", [](auto& k) { k.parcaNo = QStringLiteral("P-7"); }, {"V2"}},
        {"passive only", [](auto& k) { k.aktif = false, k.pasif = true; }, {"PAS"}},
        {"neither box: passive too",
         [](auto& k) { k.aktif = false, k.pasif = false, k.ad = QStringLiteral("pasif"); },
         {"PAS"}},
        {"in stock and negative, not zero", [](auto& k) { k.mevcut = k.eksi = true; }, {"ABC1", "V1", "XABC"}},
        {"minimum: above 0 and at most the minimum", [](auto& k) { k.minimum = true; }, {}},
        {"warehouse 1: items without its row are left out", [](auto& k) { k.depo = 1; }, {"V1"}},
        {"warehouse 0 in stock", [](auto& k) { k.depo = 0, k.mevcut = true; }, {"ABC1"}},
        {"currency", [](auto& k) { k.ad = QStringLiteral("ı"), k.paraBirimi = 0; }, {"IŞK2", "ışk1"}},
    };
    // Which items, not their order: codes sort by the column's collation.
    auto sirali = [](V v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    // Both sides are sorted the same way, so only the set of codes is compared. The case text
    // tells which row failed.
    for (const Case& c : cases)
        EXPECT_EQ(sirali(ara(c.set)), sirali(c.expected)) << c.what;
}

TEST_F(StockListTest, ATitleSortsAscendingThenDescendingAndUnitsSortByCode)
{
    // The calls must stay in this order: the list remembers the last title, so the same call gives
    // ascending the first time and descending the second.
    const auto asc = ara({}, StokSiralama::Ad);
    const auto desc = ara({}, StokSiralama::Ad);
    EXPECT_EQ(desc, std::vector<std::string>(asc.rbegin(), asc.rend())) << "second click: descending";
    EXPECT_EQ(ara({}, StokSiralama::Ad), desc) << "third click stays descending";
    // Ascending by code is also the order without a title, so the two results must be equal.
    EXPECT_EQ(ara({}, StokSiralama::Kod), ara({})) << "another title starts ascending";
    // Unit code 7 sorts after 0, ascending first.
    ara({}, StokSiralama::Birim);
    // Both cards of unit 7 come last, IŞK2 before XABC. In the descending run IŞK2 is first, so
    // only the unit order turns round and cards of the same unit stay in code order.
    EXPECT_EQ(kodlar().back(), "XABC");
    ara({}, StokSiralama::Birim);
    EXPECT_EQ(kodlar().front(), "IŞK2");
    // Another title starts ascending again.
    ara({}, StokSiralama::ParaBirimi);
    // The title before was Birim in descending order. The currency sort in between makes this a
    // first click again, so XABC is back at the end.
    ara({}, StokSiralama::Birim);
    EXPECT_EQ(kodlar().back(), "XABC");
}

TEST_F(StockListTest, TotalsAreTheSumsOfTheListedRows)
{
    // Only ABC1 gets an average cost, so the second total is 5 × 2.5 = 12.5.
    exec(QStringLiteral("UPDATE STOK SET MALIYETORT = '2.5' WHERE STOKKODU = 'ABC1'"));
    ara({});
    auto t = m_liste->toplamlar();
    EXPECT_EQ(t.kayitSayisi, 8);
    EXPECT_EQ(t.miktar, Decimal(7));               // 5 - 2 + 4
    EXPECT_EQ(t.alisTutari, Decimal(70));          // × 10
    EXPECT_EQ(t.satisTutari, Decimal(700));        // × 100
    EXPECT_EQ(t.ikinciTutar, *Decimal::parse("12.5"));
    ara([](auto& k) { k.depo = 1; });
    t = m_liste->toplamlar();
    EXPECT_EQ(t.kayitSayisi, 1);
    EXPECT_EQ(t.miktar, Decimal(4));
    // With a warehouse chosen the second total is the sales value, 4 × 100, and no longer the cost
    // value.
    EXPECT_EQ(t.ikinciTutar, Decimal(400));

    // Prices with VAT included: the print shows the stored purchase price,
    // not the grid's price plus VAT (12.00).
    exec(QStringLiteral("UPDATE STOK SET KDVDAHIL = 1 WHERE STOKKODU = 'V1'"));
    // The list is read again so that its rows carry the new VAT flag. The totals in t are still
    // those of the search before, which listed the same single card.
    ara([](auto& k) { k.depo = 1; });
    const auto doc = report::layout(stock::stokListesiDokumu(report::TableSource::fromDataset(m_liste->liste()), t));
    const QString text = doc.pageText(0);
    // The card's KDV value 4 is printed as %20, 400.00 is the sales total of 4 pieces at 100, and
    // 10.00 is the stored purchase price.
    for (const char* s : {"Stok Listesi", "Sayfa 1 / 1", "Stok Adı", "vida", "ŞUBE", "%20", "Listelenen Kayıt :", "400.00", "10.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("12.00"))) << text.toStdString();
}

// More cards than a window: the list in code order reads a window at a
// time, each row once to the end in the order of the whole list; the
// totals, the print-out and the bulk change take every listed card, and the
// totals are the sums of the stored quantities and prices.
TEST_F(StockListTest, AListLongerThanAWindowIsWholeInItsTotalsPrintAndBulkChange)
{
    // 25 cards more than one window, so at least one further read is needed to reach the end.
    const int n = StokListesi::Pencere + 25;
    // The number in the code is padded to four digits, so that code order is also number order and
    // the highest number ends the list.
    for (int i = 0; i < n; ++i)
        exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, SATISFIYATI1, ALISFIYATI, MALIYETORT) "
                            "VALUES (?, 'pencere', 0, 4, ?, ?, ?)"),
             {QStringLiteral("W%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("%1.123457").arg(i),
              QStringLiteral("%1.5").arg(i % 7), QStringLiteral("0.00%1").arg(i % 10)});
    // Every third card gets 2.5 pieces, in warehouses 0 and 1 by turns. A product such as 2.5 ×
    // 3.123457 = 7.8086425 has seven decimals, one more than the price, so rounding row by row
    // could shift a total.
    for (int i = 0; i < n; i += 3)
        move(QStringLiteral("W%1").arg(i, 4, 10, QLatin1Char('0')), 1, "2.5", i % 2);
    for (const bool depolu : {false, true}) {
        SCOPED_TRACE(depolu ? "one warehouse" : "every warehouse");
        StokListeKriteri k;
        // This name keeps the fixture's own cards out of the list and of the sums.
        k.ad = QStringLiteral("pencere");
        if (depolu)
            k.depo = 0;
        m_liste->ara(k);
        // The same choice of rows written as plain SQL, so the expected counts and sums do not
        // come from the code under test. It must be kept in step with the criteria above.
        const QString kaynak = depolu ? QStringLiteral("FROM STOK s JOIN STOK_DEPO_TOPLAM d ON d.STOKKODU = s.STOKKODU "
                                                       "WHERE d.DEPONO = 0 AND s.STOKAD = 'pencere'")
                                      : QStringLiteral("FROM STOK s WHERE s.STOKAD = 'pencere'");
        const QString q = depolu ? QStringLiteral("d.MIKTAR") : QStringLiteral("s.MIKTAR");
        const int satir = scalar(QStringLiteral("SELECT COUNT(*) ") + kaynak).toInt();
        // Without more rows than a window the checks on further reading would prove nothing, so
        // the test stops here.
        ASSERT_GT(satir, StokListesi::Pencere);
        EXPECT_EQ(m_liste->liste().recordCount(), StokListesi::Pencere) << "the first window only";
        // Each call adds further rows to the same list, and false means the end is reached. The
        // check on the first window must therefore come before this loop.
        while (m_liste->devamOku()) {
        }
        Dataset hepsi(m_db);
        // Opens the whole list in a dataset of its own, as the reference for the rows gathered
        // window by window.
        m_liste->tumunuAc(hepsi);
        // Both counts are asserted, not just expected, because the loop below reads both datasets
        // up to satir.
        ASSERT_EQ(hepsi.recordCount(), satir);
        ASSERT_EQ(m_liste->liste().recordCount(), satir);
        // The column index is taken from one dataset and used for both, so the two must have the
        // same columns in the same order.
        const int kod = hepsi.fieldIndex(QStringLiteral("STOKKODU"));
        for (int r = 0; r < satir; ++r)
            ASSERT_EQ(m_liste->liste().valueAt(r, kod), hepsi.valueAt(r, kod)) << r;
        EXPECT_EQ(int(m_liste->kodlar().size()), satir);

        const auto t = m_liste->toplamlar();
        // Lets the database sum an expression over the rows of kaynak and returns it as a Decimal,
        // so no floating point enters the comparison.
        auto toplam = [&](const QString& ifade) {
            return Decimal::fromVariant(scalar(QStringLiteral("SELECT SUM(") + ifade + QStringLiteral(") ") + kaynak));
        };
        EXPECT_EQ(t.kayitSayisi, satir);
        EXPECT_EQ(t.miktar, toplam(q));
        EXPECT_EQ(t.satisTutari, toplam(q + QStringLiteral(" * s.SATISFIYATI1")));
        // Over all warehouses TL_ALISFIYATI is used where it is filled and ALISFIYATI otherwise;
        // for one warehouse it is ALISFIYATI alone.
        EXPECT_EQ(t.alisTutari, toplam(q + (depolu ? QStringLiteral(" * s.ALISFIYATI")
                                                   : QStringLiteral(" * COALESCE(s.TL_ALISFIYATI, s.ALISFIYATI)"))));
        EXPECT_EQ(t.ikinciTutar, depolu ? t.satisTutari : toplam(q + QStringLiteral(" * s.MALIYETORT")));
        // A second way to the same totals, adding row by row. Both ways must agree.
        const auto satirSatir = m_liste->satirSatirToplamlar();
        EXPECT_EQ(t.miktar, satirSatir.miktar);
        EXPECT_EQ(t.alisTutari, satirSatir.alisTutari);
        EXPECT_EQ(t.ikinciTutar, satirSatir.ikinciTutar);
    }
    // The last card of the list, past the first window, takes the change.
    StokListePortu port;
    FiyatDegisim d;
    // Neither subtract nor percent: 1 is added to the first price. The other two rows stay at 0
    // and move nothing.
    d.satirlar[0] = {false, false, Decimal(1)};
    // The list still holds the last search of the loop, the one for warehouse 0, and the change
    // must reach all n of its cards.
    EXPECT_EQ(m_liste->topluFiyatDegistir(port, [&] { return std::optional(d); }), n);
    // Card n - 1 had the price (n - 1).123457, so after adding 1 it reads n.123457.
    EXPECT_EQ(one(QStringLiteral("SELECT SATISFIYATI1 FROM STOK WHERE STOKKODU = ?"),
                  {QStringLiteral("W%1").arg(n - 1, 4, 10, QLatin1Char('0'))}),
              QStringLiteral("%1.123457").arg(n).toStdString());
}

// Stock values past what the engine sums whole (about 922 million), and
// past what it sums in parts (about 922 billion): the totals stay exact.
TEST_F(StockListTest, TotalsPastTheEnginesRangesStayExact)
{
    // One million pieces of V2, on top of the 7 pieces the other listed cards have together.
    move(QStringLiteral("V2"), 1, "1000000");
    const struct {
        const char* fiyat;
        // 1000000 × 1000.123457 = 1000123457, and the other 7 × 100 = 700 make 1000124157. The
        // second case is 999999999999999 + 700.
        const char* satis; // V2's quantity x price, and the other listed cards' 7 at 100
    } durumlar[] = {
        {"1000.123457", "1000124157"},
        {"999999999.999999", "1000000000000699"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.fiyat);
        // The price is bound as text, so its last decimals do not pass through a double.
        exec(QStringLiteral("UPDATE STOK SET SATISFIYATI1 = ? WHERE STOKKODU = 'V2'"), {QString::fromLatin1(d.fiyat)});
        ara({});
        const auto t = m_liste->toplamlar();
        EXPECT_EQ(t.satisTutari, *Decimal::parse(QString::fromLatin1(d.satis))) << t.satisTutari.toString().toStdString();
        EXPECT_EQ(t.satisTutari, m_liste->satirSatirToplamlar().satisTutari);
        EXPECT_EQ(t.miktar, *Decimal::parse("1000007"));
    }
}

TEST_F(StockListTest, ARefusedStatementKeepsTheRowsShown)
{
    // Fills the list first, so there are rows to lose when the next search fails.
    ara({});
    ASSERT_EQ(m_liste->liste().recordCount(), 8);
    StokListeKriteri k;
    k.grup = 70000; // beyond the column's range: the engine refuses the value
    EXPECT_THROW(m_liste->ara(k), DatabaseError);
    EXPECT_EQ(m_liste->liste().recordCount(), 8);
}

TEST_F(StockListTest, TheBulkChangeMovesEachSetPriceOfEveryListedItem)
{
    // The three sales prices of a card as one text, joined by "|" with six decimals each.
    auto fiyatlar = [&](const char* kod) {
        return one(QStringLiteral("SELECT SATISFIYATI1, SATISFIYATI2, SATISFIYATI3 FROM STOK WHERE STOKKODU = ?"),
                   {QString::fromUtf8(kod)});
    };
    // One row of the change: cikar subtracts instead of adding, yuzde takes m as a percentage
    // instead of an amount.
    auto satir = [](bool cikar, bool yuzde, const char* m) {
        return FiyatDegisimSatiri{cikar, yuzde, *Decimal::parse(m)};
    };
    // V1 gets a third price other than 0 while V3 keeps 0, so one change shows both cases.
    exec(QStringLiteral("UPDATE STOK SET SATISFIYATI3 = '33.33' WHERE STOKKODU = 'V1'"));

    StokListePortu port;
    // The name is matched from its start, which is why V3 "vida, somun takımı" is listed and
    // "O'Neil vida" is not.
    ara([](auto& k) { k.ad = QStringLiteral("vida"); }); // V1, V3 (and not "O'Neil vida")
    ASSERT_EQ(kodlar(), (std::vector<std::string>{"V1", "V3"}));

    // Only the second row set: only the second price moves.
    FiyatDegisim d;
    // Index 1 is the second price: 200 plus 10 percent is 220. The result counts the cards, not
    // the prices.
    d.satirlar[1] = satir(false, true, "10");
    EXPECT_EQ(m_liste->topluFiyatDegistir(port, [&] { return std::optional(d); }), 2);
    // One question for the whole run, not one for each card.
    EXPECT_EQ(port.asked, QStringList{QStringLiteral("a021D")});
    EXPECT_EQ(fiyatlar("V1"), "100.000000|220.000000|33.330000");
    EXPECT_EQ(fiyatlar("V2"), "100.000000|200.000000|0.000000") << "not listed";

    // All three: percent, amount, subtracted percent; a price of 0 stays 0.
    d.satirlar = {satir(true, false, "5"), satir(false, false, "0.125"), satir(true, true, "3")};
    EXPECT_EQ(m_liste->topluFiyatDegistir(port, [&] { return std::optional(d); }), 2);
    // 100 - 5 = 95, 220 + 0.125 = 220.125, and 33.33 less 3 percent is 32.3301. The second price
    // starts from the 220 left by the first change.
    EXPECT_EQ(fiyatlar("V1"), "95.000000|220.125000|32.330100");
    EXPECT_EQ(fiyatlar("V3"), "95.000000|220.125000|0.000000");

    // Refused right: nothing moves.
    port.hak = false;
    bool dialogShown = false;
    // A refused right leaves by SilentAbort and not by a return of 0, which is the result of a
    // cancelled dialog below.
    EXPECT_THROW(m_liste->topluFiyatDegistir(port,
                                            [&] {
                                                dialogShown = true;
                                                return std::optional(d);
                                            }),
                 SilentAbort);
    EXPECT_FALSE(dialogShown) << "the right is asked before the dialog";
    EXPECT_EQ(fiyatlar("V1"), "95.000000|220.125000|32.330100");

    // "İptal": nothing moves.
    port.hak = true;
    EXPECT_EQ(m_liste->topluFiyatDegistir(port, [] { return std::optional<FiyatDegisim>(); }), 0);
    EXPECT_EQ(fiyatlar("V1"), "95.000000|220.125000|32.330100");

    // Rows at 0 change nothing.
    EXPECT_EQ(StokListesi::fiyatlariDegistir(m_db, {QStringLiteral("V1")}, FiyatDegisim{}), 0);
    EXPECT_EQ(fiyatlar("V1"), "95.000000|220.125000|32.330100");
}

TEST_F(StockListTest, TheBulkChangeIsOneTransaction)
{
    // A card whose new price the engine refuses (a check added here) stops
    // the run, and the cards before it keep their prices too.
    exec(QStringLiteral("ALTER TABLE STOK ADD CONSTRAINT CHK_TEST_FIYAT CHECK (SATISFIYATI1 < 150 OR STOKKODU <> 'V3')"));
    FiyatDegisim d;
    // 100 plus 60 percent is 160, which the check refuses for V3 only.
    d.satirlar[0] = {false, true, Decimal(60)};
    // V1 stands before V3 in the list of codes, so there is an earlier card whose price must come
    // back to 100.
    EXPECT_THROW(StokListesi::fiyatlariDegistir(m_db, {QStringLiteral("V1"), QStringLiteral("V3")}, d), DatabaseError);
    EXPECT_EQ(one(QStringLiteral("SELECT SATISFIYATI1 FROM STOK WHERE STOKKODU = 'V1'")), "100.000000");
}

TEST_F(StockListTest, ThePageSearchesAsTypedAndHandsTheChosenStockOn)
{
    MessageRecorder messages;
    QWidget window;
    window.resize(1366, 768);
    // The window is the parent and deletes the page, so the test holds a plain pointer.
    auto* page = new StokListeSayfasi(m_db, &window);
    page->setGeometry(0, 0, 1366, 768);
    QSignalSpy chosen(page, &StokListeSayfasi::stockChosen);
    window.show();

    exec(QStringLiteral("INSERT INTO STOK_OZELKOD2 (OZELKOD) VALUES ('K2')"));
    exec(QStringLiteral("UPDATE STOK SET OZELKOD2 = 'K2' WHERE STOKKODU = 'V2'"));
    // K2 was added after the page was built, so the boxes must be filled again before it can be
    // found in them.
    page->refreshLookups();
    // The array counts from 0, so OzelKod[1] is the box for column OZELKOD2.
    page->OzelKod[1]->setCurrentIndex(page->OzelKod[1]->findText(QStringLiteral("K2")));
    page->BtnListele->click();
    ASSERT_EQ(page->list().liste().recordCount(), 1);
    EXPECT_EQ(page->codeAt(0), QStringLiteral("V2"));
    // Takes the filter off again. Otherwise the search by code below would still be held to K2 and
    // find nothing.
    page->OzelKod[1]->setCurrentIndex(0);
    EXPECT_EQ(page->OzelKod[1]->currentText(), QStringLiteral("<Seçimsiz>"));

    page->Kod->setText(QStringLiteral("ış")); // lists at once
    // ışk1 and IŞK2, without a click on the button.
    EXPECT_EQ(page->list().liste().recordCount(), 2);
    EXPECT_EQ(page->LKayit->text(), QStringLiteral("Listelene Kayıt Sayısı : 2"));
    // Clearing the code lists at once as well, which is why all 8 cards are shown when the name is
    // typed.
    page->Kod->clear();
    page->Ad->setText(QStringLiteral("o'n"));
    EXPECT_EQ(page->list().liste().recordCount(), 8) << "the name takes effect at the next run";
    page->BtnListele->click();
    ASSERT_EQ(page->list().liste().recordCount(), 1);
    EXPECT_EQ(page->codeAt(0), QStringLiteral("Q'1"));

    page->Ad->clear();
    page->BtnListele->click();
    saveShot(&window, QStringLiteral("stock_list.png"));

    page->Izgara->setFocus();
    page->Izgara->setCurrentIndex(page->Izgara->model()->index(3, 0));
    // Return on a row sends its code with stockChosen, once for the key press.
    QTest::keyClick(page->Izgara, Qt::Key_Return);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0][0].toString(), page->codeAt(3));

    // The user's warehouse, locked: only its items, and the box stays.
    page->setDepoFilter(1, true);
    EXPECT_FALSE(page->Depo->isEnabled());
    EXPECT_EQ(page->Depo->currentText(), QStringLiteral("ŞUBE"));
    ASSERT_EQ(page->list().liste().recordCount(), 1);
    EXPECT_EQ(page->codeAt(0), QStringLiteral("V1"));
    // An empty QVariant takes the warehouse away, and false unlocks the box.
    page->setDepoFilter(QVariant(), false);
    EXPECT_TRUE(page->Depo->isEnabled());
    EXPECT_EQ(page->Depo->currentText(), QStringLiteral("<Seçimsiz>"));

    // The unit title sorts by the unit code, twice descending.
    page->Izgara->horizontalHeader()->sectionClicked(3);
    EXPECT_EQ(page->codeAt(page->list().liste().recordCount() - 1), QStringLiteral("XABC"));
    page->Izgara->horizontalHeader()->sectionClicked(3);
    EXPECT_EQ(page->codeAt(0), QStringLiteral("IŞK2"));
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('\n')).toStdString();
}

// These rules are called as static functions on plain values, so the test needs no firm or
// database.
TEST(StockListRules, ColoursPricesAndCostDecimals)
{
    using stock::StokSeviyesi;
    struct Seviye {
        const char* miktar;
        const char* min;
        StokSeviyesi expected;
    };
    // The borders matter here: a quantity equal to the minimum is Minimum, 0.4 with a minimum of 0
    // counts as Yok like 0 and -2, and 1 is Mevcut.
    const Seviye seviyeler[] = {
        {"5", "3", StokSeviyesi::Mevcut}, {"3", "3", StokSeviyesi::Minimum}, {"0", "0", StokSeviyesi::Yok},
        {"-2", "0", StokSeviyesi::Yok},   {"0.4", "0", StokSeviyesi::Yok},   {"1", "0", StokSeviyesi::Mevcut},
    };
    for (const auto& s : seviyeler)
        EXPECT_EQ(StokListesi::seviye(*Decimal::parse(s.miktar), *Decimal::parse(s.min)), s.expected)
            << s.miktar << " / " << s.min;

    // With the flag at 1 the VAT is added, 100 + 20 percent = 120. A flag of 0 or an empty one
    // leaves the price as it is.
    EXPECT_EQ(StokListesi::gosterilenAlisFiyati(Decimal(100), 1, Decimal(20)), Decimal(120));
    EXPECT_EQ(StokListesi::gosterilenAlisFiyati(Decimal(100), 0, Decimal(20)), Decimal(100));
    EXPECT_EQ(StokListesi::gosterilenAlisFiyati(Decimal(100), QVariant(), Decimal(20)), Decimal(100));

    // An empty choice gives 2 decimals, and "5" is held at 4.
    const std::pair<const char*, int> basamak[] = {{"", 2}, {"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 4}};
    for (const auto& [secim, n] : basamak)
        EXPECT_EQ(StokListesi::maliyetBasamagi(QString::fromLatin1(secim)), n) << secim;

    // 10 percent on 200 gives 220; the next row takes the plain amount 5 off and gives 195.
    FiyatDegisimSatiri s{false, true, Decimal(10)};
    EXPECT_EQ(s.uygula(Decimal(200)), Decimal(220));
    s = {true, false, Decimal(5)};
    EXPECT_EQ(s.uygula(Decimal(200)), Decimal(195));
}

} // namespace
} // namespace darvo::test
