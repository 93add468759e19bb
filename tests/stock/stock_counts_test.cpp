// Count sheets: building the rows, the database's locks, entering counts,
// the views and colours, posting a sheet to stock and its print.

#include "core/Pickers.h"
#include "core/Session.h"
#include "db/Transaction.h"
#include "stock/SerialPicks.h"
#include "stock/StockPicks.h"
#include "stock/StokSayim.h"
#include "stock/StokSayimAktarimi.h"
#include "stock/StokSayimDokumu.h"
#include "support/ReportText.h"

#include "ScriptedPort.h"
#include "StockFirm.h"

#include <QDateTime>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace darvo::test {

using namespace darvo::stock;
using namespace std::chrono_literals;

namespace {

// A nullptr stands for "not counted" and becomes an empty optional, which is not the same as "0",
// a count that found nothing.
std::optional<Decimal> sayimOndalik(const char* t)
{
    if (!t)
        return std::nullopt;
    return Decimal::parse(t);
}

} // namespace

// Runs the counting rules on a real database with the user's side scripted: the port answers
// rights and questions and records warnings, while the lot and serial pickers return whatever the
// test has put in the fields below.
class StockCountsTest : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        Session::instance().reset();
        addDepo(2, QStringLiteral("DEPO2"));
        exec(QStringLiteral("INSERT INTO STOK_RAF (INDEXNO, ACIKLAMA) VALUES (1, 'RAF A')"));
        // The pickers are registered for the whole process and these lambdas hold this fixture's
        // address, so TearDown has to replace them before the fixture goes away.
        Pickers::registerWindow<LotPicker>([this](const LotPickerArgs& a) {
            lotAsked << a.tipi;
            return lot;
        });
        Pickers::registerWindow<SerialPicker>([this](const SerialPickerArgs& a) {
            serialAsked << a.islemTipi;
            return serials;
        });
    }
    void TearDown() override
    {
        // Empty functions take the place of the lambdas, so no later picker call can reach a
        // destroyed fixture.
        Pickers::registerWindow<LotPicker>({});
        Pickers::registerWindow<SerialPicker>({});
        Session::instance().reset();
        StockFirm::TearDown();
    }

    // A sheet as the window saves it: key 0 for the database to replace.
    qint64 sheet(const QVariant& depo = {}, int aktif = 1) const
    {
        // A null DEPO makes a sheet over all warehouses, whereas 0 is a warehouse of its own. The
        // date is fixed because it turns up in the text of the posted slips.
        QSqlQuery q = run(QStringLiteral("INSERT INTO STOK_SAYIM_BASLIK (INDEXNO, TARIH, ACIKLAMA, AKTIF, DEPO) "
                                         "VALUES (0, ?, 'deneme', ?, ?) RETURNING INDEXNO"),
                          {QDateTime(QDate(2026, 3, 5), QTime(14, 30)), aktif, depo});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // A row listed at `miktar` with its counts (nullptr: not counted).
    qint64 row(qint64 fis, const QString& kod, const char* miktar, const char* s1, const char* s2 = nullptr,
               const char* s3 = nullptr, const QVariant& depo = 0) const
    {
        // Binds SQL NULL for a nullptr, so an uncounted row is stored as such and not as zero.
        const auto v = [](const char* t) { return t ? QVariant(QString::fromLatin1(t)) : QVariant(); };
        QSqlQuery q = run(QStringLiteral("INSERT INTO STOK_SAYIM_AYRINTI (LINEINDEX, STOKKODU, STOKAD, MIKTAR, DEPO, "
                                         "SAYIM1, SAYIM2, SAYIM3) VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING INDEXNO"),
                          {fis, kod, QStringLiteral("Stok ") + kod, v(miktar), depo, v(s1), v(s2), v(s3)});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // Builds the rows of `fis` through the rules, with a code range.
    std::vector<std::string> build(qint64 fis, const QString& bas = {}, const QString& son = {})
    {
        // The order matters: ac() loads the sheets, locate() makes one of them current, and
        // listeOlustur() builds the rows of that current sheet.
        StokSayim s(m_db, port);
        s.ac();
        EXPECT_TRUE(s.fisler().locate(QStringLiteral("INDEXNO"), fis));
        s.listeOlustur(bas, son);
        // The cast to two decimals gives a fixed text to compare with, such as
        // "A|14.00|<null>|<null>".
        return rows(QStringLiteral("SELECT STOKKODU, CAST(MIKTAR AS NUMERIC(18,2)), DEPO, RAF FROM STOK_SAYIM_AYRINTI "
                                   "WHERE LINEINDEX = ? ORDER BY STOKKODU"),
                    {fis});
    }
    // Posts the sheet as if today were the day after its date. An empty result means that the
    // posting was refused, failed or was called off.
    std::optional<SayimAktarimSonucu> post(qint64 fis)
    {
        StokSayimAktarimi a(m_db, port);
        // The slips are dated with this day and foreign currencies need a rate for it, so it is
        // fixed to keep the results independent of the clock.
        a.bugun = QDate(2026, 3, 6);
        // Keeps just the total handed over with each step, so a test can see both how many steps
        // there were and how many were announced.
        a.ilerleme = [this](int, int toplam) { progress << toplam; };
        return a.aktar(fis);
    }
    // The slips of the counts: "TIP|FISNO|lines as code:qty:depot".
    std::vector<std::string> slips() const
    {
        // The inner query sorts the lines by key before LIST joins them, giving for example
        // "3|SG1|A:2.00:2,D:2.00:2". Type 2 is the slip of shortages and type 3 that of surpluses.
        return rows(QStringLiteral("SELECT H.TIP, H.FISNO, (SELECT LIST(X.T, ',') FROM (SELECT L.STOKKODU || ':' || "
                                   "CAST(L.MIKTAR AS NUMERIC(18,2)) || ':' || L.DEPONO AS T FROM STOK_ZAI_SARF_HAREKET L "
                                   "WHERE L.LINEINDEX = H.INDEXNO ORDER BY L.INDEXNO) X) FROM STOK_ZAI_SARF H "
                                   "ORDER BY H.TIP"));
    }
    // A snapshot to compare before and after a refused posting: slips, slip lines, the posted
    // mark, the sheet's rows and those with a posted difference. The row count matters because a
    // successful posting also deletes the rows that were not counted.
    std::string nothingWritten(qint64 fis) const
    {
        return one(QStringLiteral("SELECT (SELECT COUNT(*) FROM STOK_ZAI_SARF), (SELECT COUNT(*) FROM "
                                  "STOK_ZAI_SARF_HAREKET), ISLENMIS, (SELECT COUNT(*) FROM STOK_SAYIM_AYRINTI A "
                                  "WHERE A.LINEINDEX = B.INDEXNO), (SELECT COUNT(*) FROM STOK_SAYIM_AYRINTI A "
                                  "WHERE A.LINEINDEX = B.INDEXNO AND A.ISLEM IS NOT NULL) "
                                  "FROM STOK_SAYIM_BASLIK B WHERE B.INDEXNO = ?"),
                   {fis});
    }

    ScriptedPort port;
    // Empty means that the user cancelled the lot picker; a value is the lot chosen.
    std::optional<QString> lot;
    std::optional<SeriSecimi> serials;
    // The types the pickers were opened with, in order, and the totals reported by the posting's
    // progress calls.
    QList<int> lotAsked, serialAsked, progress;
};

TEST_F(StockCountsTest, BuildsOneRowPerStockOfTheSheetsWarehouseOrOverAll)
{
    addStock(QStringLiteral("A"));
    addStock(QStringLiteral("B"));
    addStock(QStringLiteral("C"));
    move(QStringLiteral("A"), 1, "10", 0);
    move(QStringLiteral("A"), 1, "4", 2);
    move(QStringLiteral("B"), 1, "3", 2);
    // One shelf is set on A's warehouse record and one on B's card, so the expected rows show
    // which of the two a sheet reads.
    exec(QStringLiteral("UPDATE STOK_DEPO_TOPLAM SET RAFNO = 1 WHERE STOKKODU = 'A' AND DEPONO = 2"));
    exec(QStringLiteral("UPDATE STOK SET RAFNO = 1 WHERE STOKKODU = 'B'"));

    // Without a warehouse the quantity is the sum (A: 10 + 4 = 14) and the shelf comes from the
    // card. C is listed at 0 although it has no movement.
    EXPECT_EQ(build(sheet()), (std::vector<std::string>{"A|14.00|<null>|<null>", "B|3.00|<null>|RAF A",
                                                        "C|0.00|<null>|<null>"}));
    // For warehouse 2 both quantity and shelf come from the warehouse's record, so A has its
    // shelf, B loses the one on its card, and C, with nothing there, has no row.
    EXPECT_EQ(build(sheet(2)), (std::vector<std::string>{"A|4.00|2|RAF A", "B|3.00|2|<null>"}));
}

// Codes and special codes hold a quote to show that the user's text cannot break the statement,
// and the quantity cases show which table MIKTAR refers to when two of them have such a column.
TEST_F(StockCountsTest, SelectionsAreBoundAndQualified)
{
    for (const char* kod : {"A'1", "A'2", "B1", "P1"})
        addStock(QString::fromUtf8(kod));
    move(QStringLiteral("A'1"), 1, "5", 2);
    move(QStringLiteral("B1"), 1, "5", 0);
    move(QStringLiteral("B1"), 1, "2", 2);
    exec(QStringLiteral("UPDATE STOK SET AKTIF = 0 WHERE STOKKODU = 'P1'"));
    // The doubled quote is SQL's way of writing one, so the stored value is X'Y.
    exec(QStringLiteral("UPDATE STOK SET OZELKOD2 = 'X''Y' WHERE STOKKODU IN ('A''2', 'B1')"));

    struct Case {
        const char* name;
        QVariant depo;
        int aktif;
        const char* set; // extra selection stored on the sheet
        QString bas, son;
        std::vector<std::string> codes;
    };
    // In the warehouse case A'1 has 5 and B1 has 2 in warehouse 2, so MIKTAR = 2 finds B1.
    // Compared with the card's 5 + 2 = 7 it would find nothing.
    const Case cases[] = {
        {"Aktif lists active stocks only", {}, 1, nullptr, {}, {}, {"A'1", "A'2", "B1"}},
        {"Pasif lists every stock", {}, 0, nullptr, {}, {}, {"A'1", "A'2", "B1", "P1"}},
        {"a code range holding a quote", {}, 0, nullptr, QStringLiteral("A'1"), QStringLiteral("A'2"), {"A'1", "A'2"}},
        {"a special code holding a quote", {}, 1, "OZELKOD2 = 'X''Y'", {}, {}, {"A'2", "B1"}},
        // The overall quantity of B1 is 7: the warehouse's 2 is what counts.
        {"a warehouse sheet compares the warehouse's quantity", 2, 1, "MIKTAR = 2", {}, {}, {"B1"}},
        {"an overall sheet compares the card's quantity", {}, 1, "MIKTAR = 7", {}, {}, {"B1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a sheet of its own, because a sheet's rows can be built once only.
        const qint64 fis = sheet(c.depo, c.aktif);
        if (c.set)
            exec(QStringLiteral("UPDATE STOK_SAYIM_BASLIK SET ") + QString::fromUtf8(c.set)
                     + QStringLiteral(" WHERE INDEXNO = ?"),
                 {fis});
        std::vector<std::string> codes;
        for (const std::string& r : build(fis, c.bas, c.son))
            codes.push_back(r.substr(0, r.find('|')));
        EXPECT_EQ(codes, c.codes);
    }
}

// These rules sit in the database itself, so the test goes around the counting classes and sends
// plain SQL.
TEST_F(StockCountsTest, DatabaseKeysAndLocksOfSheets)
{
    addStock(QStringLiteral("A"));
    const qint64 a = sheet();
    const qint64 b = sheet();
    EXPECT_GT(a, 0);
    // Two sheets saved with key 0 get consecutive keys from the generator.
    EXPECT_EQ(b, a + 1);
    // A key brought along stays and pulls the generator up.
    exec(QStringLiteral("INSERT INTO STOK_SAYIM_BASLIK (INDEXNO) VALUES (50)"));
    // After a row was saved with key 50, the generator goes on from there instead of running into
    // that key later.
    EXPECT_EQ(sheet(), 51);

    // Rows are built once: a second build of a sheet with rows is refused.
    build(a);
    // The error text carries the name of the database exception, and the check goes by that name.
    // The refused insert leaves the one row from the build, as the count below confirms.
    EXPECT_NE(failure(QStringLiteral("INSERT INTO STOK_SAYIM_AYRINTI (LINEINDEX, STOKKODU) VALUES (?, 'A')"), {a})
                  .find("SAYIM_LISTESI_VAR"),
              std::string::npos);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STOK_SAYIM_AYRINTI WHERE LINEINDEX = ?"), {a}).toInt(), 1);

    // The mark passes; afterwards the sheet and its rows refuse every change.
    exec(QStringLiteral("UPDATE STOK_SAYIM_BASLIK SET ISLENMIS = 1 WHERE INDEXNO = ?"), {a});
    // Every statement takes the sheet's key as its one parameter, so a single loop can run them
    // all. Setting the mark back to 0 is among them: a posting cannot be undone this way.
    for (const QString& sql : {QStringLiteral("UPDATE STOK_SAYIM_BASLIK SET ACIKLAMA = 'x' WHERE INDEXNO = ?"),
                               QStringLiteral("UPDATE STOK_SAYIM_BASLIK SET ISLENMIS = 0 WHERE INDEXNO = ?"),
                               QStringLiteral("DELETE FROM STOK_SAYIM_BASLIK WHERE INDEXNO = ?"),
                               QStringLiteral("UPDATE STOK_SAYIM_AYRINTI SET SAYIM1 = 4 WHERE LINEINDEX = ?"),
                               QStringLiteral("DELETE FROM STOK_SAYIM_AYRINTI WHERE LINEINDEX = ?")}) {
        SCOPED_TRACE(sql.toStdString());
        const std::string f = failure(sql, {a});
        EXPECT_NE(f.find("SAYIM_AKTARILMIS"), std::string::npos) << f;
        // The user's message must be in the same error text, since the program can then show the
        // reason for the refusal.
        EXPECT_NE(QString::fromStdString(f).indexOf(QStringLiteral("Fiş Aktarılmış Değişiklik Yapılamaz")), -1);
    }
    // This sheet has rows and is posted, so both locks apply; the one for the posted sheet is the
    // one reported.
    EXPECT_NE(failure(QStringLiteral("INSERT INTO STOK_SAYIM_AYRINTI (LINEINDEX, STOKKODU) VALUES (?, 'B')"), {a})
                  .find("SAYIM_AKTARILMIS"),
              std::string::npos);
}

// A row is set to zero when its listed quantity is negative and none of its three counts is filled
// in.
TEST_F(StockCountsTest, ZeroingTouchesOnlyUncountedNegativeRows)
{
    const qint64 fis = sheet();
    Transaction t(m_db); // a sheet's rows are written by one transaction
    row(fis, QStringLiteral("N1"), "-3", nullptr);
    row(fis, QStringLiteral("N2"), "-3", nullptr, "2");
    // A count of 0 is still a count, so this row must stay as it is.
    row(fis, QStringLiteral("N3"), "-1", nullptr, nullptr, "0");
    row(fis, QStringLiteral("Z"), "0", nullptr);
    row(fis, QStringLiteral("P"), "4", nullptr);
    t.commit();
    StokSayim s(m_db, port);
    s.ac();
    ASSERT_TRUE(s.fisler().locate(QStringLiteral("INDEXNO"), fis));
    // The result is the number of rows changed, here N1 alone.
    EXPECT_EQ(s.eksileriSifirla(), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT STOKKODU, SAYIM1 FROM STOK_SAYIM_AYRINTI WHERE LINEINDEX = ? ORDER BY 1"),
                   {fis}),
              (std::vector<std::string>{"N1|0.0000", "N2|<null>", "N3|<null>", "P|<null>", "Z|<null>"}));
    // Without the change right the call throws instead of returning 0, which is what it returns
    // for a sheet already posted.
    port.refused.insert(u'D');
    EXPECT_THROW(s.eksileriSifirla(), SilentAbort);
}

TEST_F(StockCountsTest, RowColours)
{
    struct Case {
        const char *miktar, *s1, *s2, *s3;
        // Written as 0xRRGGBB. The remarks in the table give the same colours with their bytes in
        // the opposite order, so 0xD8DBFC stands there as FCDBD8.
        std::optional<quint32> rgb;
    };
    // The highest-numbered count present decides, and the colour depends on its number as well as
    // on the direction. In the last case count 3 (12) is above 10, which outweighs 8 and 9 in the
    // first two.
    const Case cases[] = {
        {"10", nullptr, nullptr, nullptr, std::nullopt},
        {"10", "12", nullptr, nullptr, 0xD8DBFC},  // count 1 above: FCDBD8
        {"10", "8", nullptr, nullptr, 0xFFC4C4},   // below: C4C4FF
        {"10", "10", nullptr, nullptr, 0xFDDFC1},  // equal: C1DFFD
        {"10", "12", "9", nullptr, 0xFF8080},      // count 2 decides: 8080FF
        {"10", "12", "11", nullptr, 0xBFC4F9},     // F9C4BF
        {"10", nullptr, nullptr, "10", 0xFCC68F},  // count 3 equal: 8FC6FC
        {"10", "8", "9", "12", 0xBFC4F9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.s1 ? c.s1 : "-") + "/" + (c.s2 ? c.s2 : "-") + "/" + (c.s3 ? c.s3 : "-"));
        EXPECT_EQ(sayimSatirRengi(*sayimOndalik(c.miktar), sayimOndalik(c.s1), sayimOndalik(c.s2), sayimOndalik(c.s3)), c.rgb);
    }
    EXPECT_EQ(sayimSeciliRengi(), 0x409FFFu);
}

// The views compare the listed quantity with the count chosen by sayimSec(), not with the last one
// entered as the row colours do.
TEST_F(StockCountsTest, ViewsFollowTheChosenCount)
{
    const qint64 fis = sheet();
    Transaction t(m_db);
    // Goes up by count 1 and down by count 2, so it has to change views when the choice changes.
    row(fis, QStringLiteral("UP"), "10", "12", "9");
    row(fis, QStringLiteral("DOWN"), "10", "8");
    row(fis, QStringLiteral("ZERO"), "5", "0", "5");
    row(fis, QStringLiteral("NONE"), "5", nullptr);
    t.commit();
    StokSayim s(m_db, port);
    s.ac();
    ASSERT_TRUE(s.fisler().locate(QStringLiteral("INDEXNO"), fis));
    // Sorted because the check is about which rows a view holds, not about their order.
    const auto codes = [&](SayimGorunumu g) {
        std::vector<std::string> out;
        Dataset& ds = s.gorunum(g);
        for (int i = 0; i < ds.recordCount(); ++i)
            out.push_back(ds.valueAt(i, ds.fieldIndex(QStringLiteral("STOKKODU"))).toString().toStdString());
        std::sort(out.begin(), out.end());
        return out;
    };
    // No count has been chosen yet, and the results below show that count 1 is the one to start
    // with.
    EXPECT_EQ(codes(SayimGorunumu::Hepsi).size(), 4u);
    EXPECT_EQ(codes(SayimGorunumu::Artan), std::vector<std::string>{"UP"});
    EXPECT_EQ(codes(SayimGorunumu::Azalan), std::vector<std::string>{"DOWN"});
    // A count of 0 against 5 is also below the quantity, but such a row belongs to this view and
    // not to the decreasing ones.
    EXPECT_EQ(codes(SayimGorunumu::Sifirlanan), std::vector<std::string>{"ZERO"});
    s.sayimSec(SayimNo::Iki);
    // By count 2, UP has 9 against 10 and moves to the decreases. DOWN has no count 2 and drops
    // out, and ZERO has 5 against 5, which fits none of the three.
    EXPECT_EQ(codes(SayimGorunumu::Artan), std::vector<std::string>{});
    EXPECT_EQ(codes(SayimGorunumu::Azalan), std::vector<std::string>{"UP"});
    EXPECT_EQ(codes(SayimGorunumu::Sifirlanan), std::vector<std::string>{});
}

TEST_F(StockCountsTest, EntryByCodeOrBarcodeWithItsPrice)
{
    addStock(QStringLiteral("A"));
    addStock(QStringLiteral("B"));
    // Three different prices, so the result shows which column each price type reads.
    exec(QStringLiteral("UPDATE STOK SET BARKODNO = '8690001', ALISFIYATI = 40, MALIYETORT = 45, SONSATISFIYATI = 0 "
                        "WHERE STOKKODU = 'A'"));
    exec(QStringLiteral("UPDATE STOK SET BARKODNO = '8690002' WHERE STOKKODU = 'B'"));
    const qint64 fis = sheet();
    const qint64 a = row(fis, QStringLiteral("A"), "10", "4");
    StokSayim s(m_db, port);
    s.ac();
    ASSERT_TRUE(s.fisler().locate(QStringLiteral("INDEXNO"), fis));

    // The search takes a code or a barcode and gives back the key of the sheet's row, which is
    // what giris() and sayimYaz() work on.
    EXPECT_EQ(s.ara(QStringLiteral("A")).satir, a);
    EXPECT_EQ(s.ara(QStringLiteral("8690001")).satir, a);
    // The stock exists but has no row here, so the two fields differ: stokVar is set and satir is
    // empty. That lets the caller tell this case from an unknown code.
    const SayimArama disarida = s.ara(QStringLiteral("8690002")); // a stock not on the sheet: nothing happens
    EXPECT_TRUE(disarida.stokVar);
    EXPECT_FALSE(disarida.satir);
    EXPECT_FALSE(s.ara(QStringLiteral("YOK")).stokVar);               // "Kayıt Bulunamadı"

    struct Case {
        SayimFiyatTuru tur;
        const char* fiyat;
        bool yazilabilir;
    };
    // The sale price, stored as 0, is the one case here in which the user may type a price.
    for (const Case& c : {Case{SayimFiyatTuru::SonAlis, "40", false}, Case{SayimFiyatTuru::Ortalama, "45", false},
                          Case{SayimFiyatTuru::Satis, "0", true}}) {
        const SayimGirisi g = s.giris(a, c.tur, *sayimOndalik("10"));
        // The rate of 10 is not in this price: 40 stays 40, and hesaplananSayimFiyati() adds the
        // rate separately.
        EXPECT_EQ(g.fiyat, *sayimOndalik(c.fiyat));
        EXPECT_EQ(g.fiyatYazilabilir, c.yazilabilir);
        // The entry starts with the count already stored for the chosen column, here count 1.
        EXPECT_EQ(g.adet, *sayimOndalik("4"));
    }
    EXPECT_EQ(hesaplananSayimFiyati(*sayimOndalik("50"), *sayimOndalik("10")), *sayimOndalik("55"));
    // 0.333333 × 1.125 = 0.374999625: six decimals, rounded half away from zero.
    EXPECT_EQ(hesaplananSayimFiyati(*sayimOndalik("0.333333"), *sayimOndalik("12.5")), *sayimOndalik("0.375"));
    // A rate of 0 leaves the price unchanged.
    EXPECT_EQ(hesaplananSayimFiyati(*sayimOndalik("50"), *sayimOndalik("0")), *sayimOndalik("50"));

    // "Sayım 2" with 7 leaves count 1 as it was.
    s.sayimSec(SayimNo::Iki);
    // The count goes to the column chosen by sayimSec(), while the price and currency belong to
    // the row as a whole.
    ASSERT_TRUE(s.sayimYaz(a, SayimSonucu{*sayimOndalik("7"), *sayimOndalik("55"), 0}));
    EXPECT_EQ(one(QStringLiteral("SELECT SAYIM1, SAYIM2, FIYAT, PARABIRIMI FROM STOK_SAYIM_AYRINTI WHERE INDEXNO = ?"),
                  {a}),
              "4.0000|7.0000|55.000000|0");
    // Writing a count has to ask for the change right, and the port's record proves that it did.
    EXPECT_TRUE(port.rightsAsked.contains(QStringLiteral("a203/D")));
}

// Posting turns each row's difference between the deciding count and the listed quantity into a
// slip line: shortages go on one slip and surpluses on another.
TEST_F(StockCountsTest, PostsSurplusesAndShortagesAsTwoSlips)
{
    for (const char* kod : {"A", "B", "C", "D", "U"})
        addStock(QString::fromLatin1(kod));
    for (const char* kod : {"A", "B", "C"})
        move(QString::fromLatin1(kod), 1, "10", 2);
    move(QStringLiteral("D"), 1, "7", 2);
    // The slips take over the session's cost centre, which the check on S_MERKEZI below expects.
    Session::instance().Ayarlar.OturumSMerkezi = QStringLiteral("3");
    const qint64 fis = sheet(2);
    build(fis);
    // Sets all three counts of a row at once; nullptr leaves one uncounted.
    const auto say = [&](const char* kod, const char* s1, const char* s2, const char* s3) {
        const auto v = [](const char* t) { return t ? QVariant(QString::fromLatin1(t)) : QVariant(); };
        exec(QStringLiteral("UPDATE STOK_SAYIM_AYRINTI SET SAYIM1 = ?, SAYIM2 = ?, SAYIM3 = ? WHERE LINEINDEX = ? "
                            "AND STOKKODU = ?"),
             {v(s1), v(s2), v(s3), fis, QString::fromLatin1(kod)});
    };
    say("A", "12", nullptr, nullptr);
    // Count 2 decides here: 7 against 10 is a shortage of 3, where count 1 would have given 2.
    say("B", "8", "7", nullptr);
    say("C", "10", nullptr, nullptr);
    say("D", "5", nullptr, "9"); // count 3 wins: a surplus of 2
    // U has no row on a warehouse-2 sheet; a row never counted goes.
    ASSERT_TRUE(post(fis));

    // Quantities on the slips are positive, as the slip's type tells the direction. C, with 10
    // counted of 10, appears on neither.
    EXPECT_EQ(slips(), (std::vector<std::string>{"2|SZ1|B:3.00:2", "3|SG1|A:2.00:2,D:2.00:2"}));
    // DISTINCT folds the two slips into one line, so this also proves that they share text, date
    // and cost centre. The text quotes the sheet's own date, while the slip is dated on the
    // posting day.
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT ACIKLAMA, CAST(TARIH AS DATE), S_MERKEZI FROM STOK_ZAI_SARF")),
              std::vector<std::string>{"Stok Sayım " + std::to_string(fis) + " Tarih 05.03.2026 14:30:00|2026-03-06|3"});
    // ISLEM keeps the signed difference, so B is negative here although its slip line shows 3.00.
    // U has no line.
    EXPECT_EQ(rows(QStringLiteral("SELECT STOKKODU, CAST(ISLEM AS NUMERIC(18,2)) FROM STOK_SAYIM_AYRINTI "
                                  "WHERE LINEINDEX = ? ORDER BY 1"),
                   {fis}),
              (std::vector<std::string>{"A|2.00", "B|-3.00", "C|0.00", "D|2.00"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ISLENMIS FROM STOK_SAYIM_BASLIK WHERE INDEXNO = ?"), {fis}).toInt(), 1);
    // Stock and warehouse now hold what was counted.
    for (const auto& [kod, sayilan] : std::vector<std::pair<QString, std::string>>{
             {QStringLiteral("A"), "12.00"}, {QStringLiteral("B"), "7.00"}, {QStringLiteral("C"), "10.00"},
             {QStringLiteral("D"), "9.00"}}) {
        SCOPED_TRACE(kod.toStdString());
        // Warehouse and card must agree, as the stock was moved in warehouse 2 alone.
        EXPECT_EQ(depoTotals(kod), std::vector<std::string>{"2|" + sayilan});
        EXPECT_EQ(cardTotals(kod).substr(0, cardTotals(kod).find('|')), sayilan);
        expectTotalsAreTheSums(kod);
    }
    // Four rows were counted, but the total is 3 because C has no difference to write.
    EXPECT_EQ(progress, (QList<int>{3, 3, 3}));
    // The user is asked for confirmation once for the whole run, not once per slip.
    EXPECT_TRUE(port.questions.size() == 1 && port.questions.front().startsWith(QStringLiteral("Bu işlem sonunda")));
}

TEST_F(StockCountsTest, SheetWithoutWarehousePostsToTheStocksOwnAndEqualCountsWriteNoSlip)
{
    // The second argument makes 2 the stock's own warehouse, where its difference has to go when
    // the sheet names none.
    addStock(QStringLiteral("A"), 2);
    addStock(QStringLiteral("B"));
    move(QStringLiteral("A"), 1, "6", 2);
    move(QStringLiteral("B"), 1, "4", 0);
    const qint64 fis = sheet();
    build(fis);
    // Both stocks are counted as 4: A had 6 and is short by 2, B had 4 and is equal.
    exec(QStringLiteral("UPDATE STOK_SAYIM_AYRINTI SET SAYIM1 = 4 WHERE LINEINDEX = ?"), {fis});
    ASSERT_TRUE(post(fis));
    // A at 6 counted 4 leaves warehouse 2, its own; B equals: no surplus slip.
    EXPECT_EQ(slips(), std::vector<std::string>{"2|SZ1|A:2.00:2"});

    const qint64 ayni = sheet();
    build(ayni);
    exec(QStringLiteral("UPDATE STOK_SAYIM_AYRINTI SET SAYIM1 = MIKTAR WHERE LINEINDEX = ?"), {ayni});
    const auto r = post(ayni);
    ASSERT_TRUE(r);
    // With no differences there are no slip numbers to return, yet the posting succeeds and the
    // sheet is marked, so it is closed to changes like any other posted sheet.
    EXPECT_FALSE(r->sairFis);
    EXPECT_FALSE(r->zaiFis);
    EXPECT_EQ(slips().size(), 1u);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ISLENMIS FROM STOK_SAYIM_BASLIK WHERE INDEXNO = ?"), {ayni}).toInt(), 1);
}

TEST_F(StockCountsTest, LotAndSerialRowsAreAskedBeforeWritingAndSavedWithTheirLines)
{
    addStock(QStringLiteral("L"));
    addStock(QStringLiteral("S"));
    exec(QStringLiteral("UPDATE STOK SET PARTINO_TAKIP = 1 WHERE STOKKODU = 'L'"));
    exec(QStringLiteral("UPDATE STOK SET SERINO_TAKIP = 1 WHERE STOKKODU = 'S'"));
    move(QStringLiteral("L"), 1, "5", 0, 0, 2, QStringLiteral("2026-03-01T10:00:00"), "10", QStringLiteral("LOT1"));
    const qint64 fis = sheet(0);
    build(fis);
    // L goes from 5 to 3, a shortage that needs a lot to take from; S is counted as 2 with nothing
    // in stock, a surplus that needs new serial numbers.
    exec(QStringLiteral("UPDATE STOK_SAYIM_AYRINTI SET SAYIM1 = 3 WHERE LINEINDEX = ? AND STOKKODU = 'L'"), {fis});
    exec(QStringLiteral("UPDATE STOK_SAYIM_AYRINTI SET SAYIM1 = 2 WHERE LINEINDEX = ? AND STOKKODU = 'S'"), {fis});

    // A cancelled lot choice stops the run before anything is written.
    const std::string before = nothingWritten(fis);
    // The lot field is still empty here, which the posting sees as a cancelled picker.
    EXPECT_FALSE(post(fis));
    EXPECT_EQ(nothingWritten(fis), before);
    EXPECT_EQ(lotAsked, QList<int>{2}); // a shortage takes a lot with stock

    lot = QStringLiteral("LOT1");
    // Two serial numbers, matching the surplus of 2.
    serials = SeriSecimi{{QStringLiteral("SN-1"), QStringLiteral("SN-2")}};
    ASSERT_TRUE(post(fis));
    // A single question after two runs: the first one stopped at the lot and did not get as far as
    // the serial numbers.
    EXPECT_EQ(serialAsked, (QList<int>{1}));
    EXPECT_EQ(one(QStringLiteral("SELECT PARTINO, CAST(MIKTAR AS NUMERIC(18,2)) FROM STOK_ZAI_SARF_HAREKET "
                                 "WHERE STOKKODU = 'L'")),
              "LOT1|2.00");
    // The lot held 5 and the slip took 2 from it, so 3 remain.
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(ADET AS NUMERIC(18,2)) FROM STOK_PARTINO_LISTESI WHERE STOKKODU = 'L' "
                                 "AND PARTINO = 'LOT1'")),
              "3.00");
    // The join shows that each serial number points to the slip line that brought it in.
    EXPECT_EQ(rows(QStringLiteral("SELECT N.SERINO, N.GIRIS_TIPI FROM STOK_SERINO N JOIN STOK_ZAI_SARF_HAREKET L "
                                  "ON L.INDEXNO = N.GIRIS_LINEINDEX WHERE N.STOKKODU = 'S' ORDER BY 1")),
              (std::vector<std::string>{"SN-1|9", "SN-2|9"}));
}

// Each case spoils one thing about an otherwise postable sheet. The posting must then return
// nothing and leave slips, rows and mark as they were.
TEST_F(StockCountsTest, RefusalsLeaveNothingWritten)
{
    addStock(QStringLiteral("A"));
    addStock(QStringLiteral("E"), 0, 1); // may not go below zero
    exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
    move(QStringLiteral("A"), 1, "10", 0);

    struct Case {
        const char* name;
        // Runs after the rows are built and A has been counted, so it may change both the sheet
        // and the port.
        std::function<void(qint64 fis)> prepare;
        // The start of the last warning expected; empty means that the run ends without a word, as
        // it does for a missing right or the user's "no".
        QString told;
    };
    const Case cases[] = {
        {"no change right",
         [&](qint64) { port.refused.insert(u'D'); },
         QString()},
        {"a foreign currency without today's rate",
         [&](qint64 fis) {
             exec(QStringLiteral("UPDATE STOK_SAYIM_AYRINTI SET PARABIRIMI = 1, FIYAT = 3 WHERE LINEINDEX = ? "
                                 "AND STOKKODU = 'A'"),
                  {fis});
         },
         QStringLiteral("Geçerli Güne Ait Para Kuru Girilmemiş !")},
        {"a row the database refuses names its stock",
         [&](qint64 fis) {
             exec(QStringLiteral("UPDATE STOK_SAYIM_AYRINTI SET SAYIM1 = 0 WHERE LINEINDEX = ? AND STOKKODU = 'E'"),
                  {fis});
             // The sheet claims 5 while the stock has none, so the counted 0 makes a shortage of 5
             // that would take E below zero. The database refuses the line, and A's surplus in the
             // same run must not stay behind either.
             exec(QStringLiteral("UPDATE STOK_SAYIM_AYRINTI SET MIKTAR = 5 WHERE LINEINDEX = ? AND STOKKODU = 'E'"),
                  {fis});
         },
         QStringLiteral("E Stoğu İşlerken Hata Oluştu. ")},
        {"said no", [&](qint64) { port.answer = false; }, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the refused rights, the scripted answer and the recorded warnings, so one case
        // does not affect the next.
        port = ScriptedPort{};
        const qint64 fis = sheet(0);
        build(fis);
        exec(QStringLiteral("UPDATE STOK_SAYIM_AYRINTI SET SAYIM1 = 12 WHERE LINEINDEX = ? AND STOKKODU = 'A'"), {fis});
        c.prepare(fis);
        // Taken after prepare(), since that step changes the sheet itself and would otherwise look
        // like a trace of the posting.
        const std::string before = nothingWritten(fis);
        EXPECT_FALSE(post(fis));
        EXPECT_EQ(nothingWritten(fis), before);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STOK_ZAI_SARF")).toInt(), 0);
        if (c.told.isEmpty()) {
            EXPECT_TRUE(port.warnings.isEmpty());
        } else {
            EXPECT_TRUE(!port.warnings.isEmpty() && port.warnings.back().second.startsWith(c.told))
                << port.warningTexts().join(QLatin1Char('/')).toStdString();
        }
    }
    // With the day's rate the foreign row is written at it.
    port = ScriptedPort{};
    // The rate is for the day set in post(), which is what was missing in the second case above.
    exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES ('2026-03-06', 1, '32.5')"));
    const qint64 fis = sheet(0);
    build(fis);
    exec(QStringLiteral("UPDATE STOK_SAYIM_AYRINTI SET SAYIM1 = 12, PARABIRIMI = 1, FIYAT = 3 WHERE LINEINDEX = ? "
                        "AND STOKKODU = 'A'"),
         {fis});
    ASSERT_TRUE(post(fis));
    // The surplus of 2 at a price of 3 and a rate of 32.5 comes to 2 × 3 × 32.5 = 195.
    EXPECT_EQ(one(QStringLiteral("SELECT PARABIRIMI, PARAKUR, TOPLAMTUTAR FROM STOK_ZAI_SARF_HAREKET")),
              "1|32.50000000|195.00");
}

TEST_F(StockCountsTest, TwoWorkstationsPostingOneSheetMakeOnePairOfSlips)
{
    addStock(QStringLiteral("A"));
    addStock(QStringLiteral("B"));
    move(QStringLiteral("A"), 1, "10", 0);
    move(QStringLiteral("B"), 1, "10", 0);
    const qint64 fis = sheet(0);
    build(fis);
    exec(QStringLiteral("UPDATE STOK_SAYIM_AYRINTI SET SAYIM1 = 12 WHERE LINEINDEX = ? AND STOKKODU = 'A'"), {fis});
    exec(QStringLiteral("UPDATE STOK_SAYIM_AYRINTI SET SAYIM1 = 9 WHERE LINEINDEX = ? AND STOKKODU = 'B'"), {fis});

    // The other workstation has read the sheet open and posts while this one
    // posts: it waits for the mark, then finds the sheet posted.
    ConnectionParams p;
    p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    // The second workstation needs a connection of its own, as Qt allows a connection to be used
    // only in the thread that created it. It is therefore also opened and closed inside that
    // thread.
    const QString ikinciAd = m_name + QStringLiteral("-2");
    // Filled in by the second thread and read after join(), so it needs no lock.
    std::optional<SayimAktarimSonucu> ikinciSonuc;
    ScriptedPort ikinciPort;
    {
        StokSayimAktarimi ilk(m_db, port);
        ilk.bugun = QDate(2026, 3, 6);
        std::atomic<bool> basladi{false};
        std::thread t;
        // Called in the middle of the first posting, before its transaction ends. The test for
        // step 1 makes sure that just one thread is started.
        ilk.ilerleme = [&](int n, int) {
            if (n != 1)
                return;
            // The first holds its mark; the second starts on a connection
            // of its own and meets it.
            t = std::thread([&] {
                {
                    // The inner block ends the posting object and the database handle before the
                    // connection is closed, since Qt wants no handle in use at that point.
                    QSqlDatabase ikinci = Connection::open(ikinciAd, p);
                    StokSayimAktarimi diger(ikinci, ikinciPort);
                    diger.bugun = QDate(2026, 3, 6);
                    basladi = true;
                    ikinciSonuc = diger.aktar(fis);
                }
                Connection::close(ikinciAd);
            });
            // Holds the first posting open long enough for the second to run into the mark while
            // it is still uncommitted.
            std::this_thread::sleep_for(300ms);
        };
        EXPECT_TRUE(ilk.aktar(fis));
        // A thread that is still joinable when destroyed ends the program, and without a first
        // progress step there is no thread to join.
        if (t.joinable())
            t.join();
        EXPECT_TRUE(basladi);
    }
    // The loser gets an empty result and one warning, the same text as for any change to a posted
    // sheet.
    EXPECT_FALSE(ikinciSonuc);
    EXPECT_EQ(ikinciPort.warningTexts(), QStringList{QStringLiteral("Fiş Aktarılmış Değişiklik Yapılamaz")});
    EXPECT_EQ(slips(), (std::vector<std::string>{"2|SZ1|B:1.00:0", "3|SG1|A:2.00:0"}));
    // 10 plus the surplus of 2, once; a second posting would have made it 14.
    EXPECT_EQ(cardTotals(QStringLiteral("A")).substr(0, 5), "12.00");
}

TEST_F(StockCountsTest, DeletingASheetTakesItsRowsInOneGo)
{
    addStock(QStringLiteral("A"));
    const qint64 fis = sheet();
    build(fis);
    StokSayim s(m_db, port);
    s.ac();
    ASSERT_TRUE(s.fisler().locate(QStringLiteral("INDEXNO"), fis));
    // Refuses the right to delete. The call returns false, and the row is still there.
    port.refused.insert(u'S');
    EXPECT_FALSE(s.sil());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STOK_SAYIM_AYRINTI WHERE LINEINDEX = ?"), {fis}).toInt(), 1);
    port.refused.clear();
    EXPECT_TRUE(s.sil());
    // RDB$DATABASE is Firebird's one-row system table, used here to fetch both counts in a single
    // row.
    EXPECT_EQ(one(QStringLiteral("SELECT (SELECT COUNT(*) FROM STOK_SAYIM_BASLIK WHERE INDEXNO = ?), "
                                 "(SELECT COUNT(*) FROM STOK_SAYIM_AYRINTI WHERE LINEINDEX = ?) FROM RDB$DATABASE"),
                  {fis, fis}),
              "0|0");
}

TEST_F(StockCountsTest, TransferredSheetRefusesEveryChangeWithOneWarning)
{
    addStock(QStringLiteral("A"));
    addStock(QStringLiteral("N"));
    const qint64 fis = sheet();
    build(fis);
    const qint64 satir = scalar(QStringLiteral("SELECT INDEXNO FROM STOK_SAYIM_AYRINTI WHERE LINEINDEX = ? "
                                               "AND STOKKODU = 'A'"),
                                {fis})
                             .toLongLong();
    // The sheet's state as one text, with -1 for a row not counted, so a write that slipped
    // through would change it.
    const QString durum = QStringLiteral("SELECT (SELECT COUNT(*) FROM STOK_SAYIM_BASLIK WHERE INDEXNO = ?), "
                                         "(SELECT LIST(STOKKODU || ':' || COALESCE(SAYIM1, -1), ',') "
                                         "FROM STOK_SAYIM_AYRINTI WHERE LINEINDEX = ?) FROM RDB$DATABASE");
    const std::string once = one(durum, {fis, fis});
    const QString uyari = sayimAktarilmisMesaji();

    // Two windows read the sheet before another workstation transfers it:
    // the database refuses their writes, and each says why instead of failing.
    StokSayim yazan(m_db, port), silen(m_db, port);
    // Both objects load the sheet while it is still open, so they hold an outdated copy once the
    // mark is set below.
    for (StokSayim* s : {&yazan, &silen}) {
        s->ac();
        ASSERT_TRUE(s->fisler().locate(QStringLiteral("INDEXNO"), fis));
    }
    exec(QStringLiteral("UPDATE STOK_SAYIM_BASLIK SET ISLENMIS = 1 WHERE INDEXNO = ?"), {fis});
    // The copy in memory still says open, so this write reaches the database and is refused there.
    // The refusal becomes a warning and a false result, not an exception.
    EXPECT_FALSE(yazan.sayimYaz(satir, SayimSonucu{*sayimOndalik("7"), *sayimOndalik("5"), 0}));
    EXPECT_TRUE(yazan.islenmis()); // read again: later changes stop before the database
    // This object has its own outdated copy, so it also goes as far as the database and gives its
    // own warning.
    EXPECT_FALSE(silen.sil());
    EXPECT_EQ(port.warningTexts(), (QStringList{uyari, uyari}));
    EXPECT_EQ(one(durum, {fis, fis}), once);

    // Once the window knows, nothing is asked or tried: each change warns.
    port.warnings.clear();
    port.questions.clear();
    port.rightsAsked.clear();
    // From here on the object knows about the mark. The five calls differ in how they refuse: 0
    // for the two that return a number, false for writing and deleting, and an exception for the
    // dataset's edit().
    EXPECT_EQ(yazan.listeOlustur({}, {}), 0);
    EXPECT_EQ(yazan.eksileriSifirla(), 0);
    EXPECT_FALSE(yazan.sayimYaz(satir, SayimSonucu{*sayimOndalik("7"), *sayimOndalik("5"), 0}));
    EXPECT_FALSE(yazan.sil());
    EXPECT_THROW(yazan.fisler().edit(), SilentAbort);
    // One warning for each of the five calls; the checks after it show that no question was put
    // and no right asked for first.
    EXPECT_EQ(port.warningTexts(), (QStringList{uyari, uyari, uyari, uyari, uyari}));
    EXPECT_TRUE(port.questions.isEmpty());
    EXPECT_TRUE(port.rightsAsked.isEmpty());
    EXPECT_EQ(one(durum, {fis, fis}), once);
}

TEST_F(StockCountsTest, PrintListsTheStoredRowsUnderTheirSheet)
{
    addStock(QStringLiteral("A"));
    addStock(QStringLiteral("B"));
    exec(QStringLiteral("UPDATE STOK SET OZELKOD1 = 'K' WHERE STOKKODU = 'B'"));
    const qint64 fis = sheet();
    {
        Transaction t(m_db);
        row(fis, QStringLiteral("A"), "10.5", "12.25", nullptr, "11");
        row(fis, QStringLiteral("B"), "3", nullptr);
        t.commit();
    }
    const qint64 diger = sheet();
    // Lies outside the first print, which is for one sheet, and is found by the second, which
    // picks by stock across sheets.
    row(diger, QStringLiteral("B"), "4", "4");

    // The report is turned into plain text, so the checks go by what can be read on it and not by
    // its layout.
    const QString metin = raporMetni(sayimListesiDokumu(denemeFirmasi(), sayimListesiSatirlari(m_db, fis)));
    EXPECT_TRUE(metin.contains(QStringLiteral("SAYIM LİSTESİ")));
    EXPECT_TRUE(metin.contains(QStringLiteral("Sayım No :")));
    // Every stored row of the sheet by its code and name, and the numbers
    // as stored (10.5000, 12.2500, 11.0000 shown ",0.####").
    const auto satirlar = rows(QStringLiteral("SELECT STOKKODU, STOKAD FROM STOK_SAYIM_AYRINTI WHERE LINEINDEX = ?"),
                               {fis});
    // Makes sure that there are rows to look for, as the loop below would pass on an empty list.
    ASSERT_EQ(satirlar.size(), 2u);
    for (const std::string& r : satirlar)
        for (const QString& deger : QString::fromStdString(r).split(QLatin1Char('|')))
            EXPECT_TRUE(metin.contains(deger)) << deger.toStdString();
    for (const QString& deger : {QStringLiteral("10.5"), QStringLiteral("12.25"), QStringLiteral("11")})
        EXPECT_TRUE(metin.contains(deger)) << deger.toStdString() << "\n" << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("Listelenen Kayıt Sayısı : 2")));

    // By stock conditions: every sheet's rows of the stocks chosen.
    SqlKosulu k;
    // The condition names the card's column through the alias S and leaves a placeholder; the
    // value is handed over separately under the same name.
    k.ekle(QStringLiteral("S.OZELKOD1 = :O1"));
    k.deger(QStringLiteral("O1"), QStringLiteral("K"));
    const report::SourcePtr secilen = sayimListesiSatirlari(m_db, k);
    // B is the one stock with special code K and has a row on both sheets, so two rows come back
    // and A's is left out.
    ASSERT_EQ(secilen->rowCount(), 2);
    // The rows come in the order of their sheets, the earlier one first.
    EXPECT_EQ(secilen->value(0, QStringLiteral("LINEINDEX")).toLongLong(), fis);
    EXPECT_EQ(secilen->value(1, QStringLiteral("LINEINDEX")).toLongLong(), diger);
}

} // namespace darvo::test
