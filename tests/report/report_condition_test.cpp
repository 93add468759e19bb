// A report's criteria turned into its one bound condition: every way a
// value narrows the rows, run against stored rows, the end day taken whole,
// and no chosen value ever written into the statement.

#include "report/Criteria.h"
#include "report/ReportKind.h"
#include "db/Decimal.h"

#include "support/FirmTest.h"

#include <gtest/gtest.h>

using namespace darvo;
using namespace darvo::report;

namespace {

// Checks conditions by what they select: a small table is filled for each test, filters and chosen
// values are turned into one condition, and the codes of the rows it leaves are compared. The
// choices travel as a Criteria built from a plain map, then through condition() to a SqlKosulu,
// which openKind() runs with a statement. Comparing rows instead of SQL text lets the wording of a
// condition change freely as long as it picks the same rows.
class ReportCondition : public test::FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        exec(QStringLiteral("CREATE TABLE KOSUL_DENEME (KOD VARCHAR(20), TARIH TIMESTAMP, TIP INTEGER, "
                            "ADI VARCHAR(40))"));
        const QDate mart(2026, 3, 1);
        // The rows sit on the borders the filters must get right: B2 on the last second of 10
        // March, C3 on the midnight right after it, D4 just before March begins. TIP 0 tells a
        // chosen zero from no choice, and the quote in O'Neil would break a statement that had the
        // value pasted in.
        const struct {
            const char* kod;
            QDateTime tarih;
            int tip;
            const char* adi;
        } satirlar[] = {
            {"A1", mart.startOfDay(), 1, "Ali"},
            {"B2", QDateTime(QDate(2026, 3, 10), QTime(23, 59, 59)), 2, "O'Neil"},
            {"C3", QDate(2026, 3, 11).startOfDay(), 2, "Özge"},
            {"D4", QDateTime(QDate(2026, 2, 28), QTime(23, 59)), 0, "Ayşe"},
        };
        for (const auto& s : satirlar)
            exec(QStringLiteral("INSERT INTO KOSUL_DENEME (KOD, TARIH, TIP, ADI) VALUES (?, ?, ?, ?)"),
                 {QString::fromUtf8(s.kod), s.tarih, s.tip, QString::fromUtf8(s.adi)});
    }

    // Runs the condition as a report would, between a statement without a WHERE of its own and a
    // tail. The ORDER BY in the tail fixes the row order, so the result can be compared as a list.
    QStringList kodlar(const SqlKosulu& kosul) const
    {
        ReportKind tur;
        tur.statement = QStringLiteral("SELECT KOD FROM KOSUL_DENEME");
        tur.tail = QStringLiteral(" ORDER BY KOD");
        Dataset ds(m_db);
        openKind(ds, tur, kosul);
        QStringList sonuc;
        for (int i = 0; i < ds.recordCount(); ++i)
            sonuc << ds.valueAt(i, 0).toString();
        return sonuc;
    }
};

// Keys are a filter's name, with ".from" or ".to" added for the ends of a range, as in "kod.from".
Criteria secim(const QVariantMap& degerler)
{
    Criteria c;
    for (auto it = degerler.cbegin(); it != degerler.cend(); ++it)
        c.set(it.key(), it.value());
    return c;
}

TEST_F(ReportCondition, EachModeNarrowsTheStoredRows)
{
    // Every case runs against this whole list, so a filter whose value isn't chosen must add
    // nothing, or rows would vanish from cases that have nothing to do with it. The names have to
    // stay distinct for the same reason. The three day filters share a column and differ in their
    // tick: one under its own name, one with none, one under another name.
    const QList<Filter> filtreler{
        Filter::codeRange(QStringLiteral("kod"), QStringLiteral("KOD")),
        Filter::days(QStringLiteral("tarih"), QStringLiteral("TARIH")),
        Filter::days(QStringLiteral("donem"), QStringLiteral("TARIH"), QStringLiteral("D")).unticked(),
        Filter::days(QStringLiteral("gun"), QStringLiteral("TARIH"), QStringLiteral("G")).tickedBy(QStringLiteral("sinir")),
        Filter::equals(QStringLiteral("adi"), QStringLiteral("ADI")),
        Filter::choice(QStringLiteral("tip"), QStringLiteral("TIP"), {QVariant(), 1, 2}),
        Filter::oneOf(QStringLiteral("secilen"), QStringLiteral("KOD")),
        Filter::textStart(QStringLiteral("bas"), QStringLiteral("ADI")),
        Filter::cases(QStringLiteral("durum"), {QString(), QStringLiteral("TIP > 0"), QStringLiteral("TIP = 0")}),
        Filter::anyTicked({{QStringLiteral("alis"), QStringLiteral("TIP = 1")},
                           {QStringLiteral("acilis"), QStringLiteral("TIP = 0")}}),
        Filter::ticked(QStringLiteral("tipler"), QStringLiteral("TIP")),
        Filter::amounts(QStringLiteral("tutar"), QStringLiteral("TIP")),
        Filter::key(QStringLiteral("anahtar"), QStringLiteral("TIP")),
        Filter::numbers(QStringLiteral("sayi"), QStringLiteral("TIP")),
        saleKindFilter(QStringLiteral("TIP"), QStringLiteral("TUR")),
    };
    const QDate bas(2026, 3, 1);
    const QDate son(2026, 3, 10);
    struct Vaka {
        const char* ad;
        QVariantMap secim;
        QStringList beklenen;
    };
    // Values are given as the form would hold them. For choice and cases the value is a place in
    // the filter's list, and place 0 is empty there and narrows nothing. Ticks by index stand for
    // the column's values themselves: true, false, true asks for TIP 0 or 2, which gives B2, C3
    // and D4. Typed text is trimmed, so " B " starts the range at B, and a blank counts as not
    // chosen.
    const QList<Vaka> vakalar{
        {"nothing chosen", {}, {"A1", "B2", "C3", "D4"}},
        {"code range", {{"kod.from", " B "}, {"kod.to", "C9"}}, {"B2", "C3"}},
        {"code from only", {{"kod.from", "C3"}}, {"C3", "D4"}},
        {"code to only, blank from", {{"kod.from", "  "}, {"kod.to", "B2"}}, {"A1", "B2"}},
        // The last second of the end day is in, the next midnight is not.
        {"days ticked", {{"tarih", true}, {"tarih.from", bas}, {"tarih.to", son}}, {"A1", "B2"}},
        {"days not ticked", {{"tarih", false}, {"tarih.from", bas}, {"tarih.to", son}}, {"A1", "B2", "C3", "D4"}},
        {"one day", {{"tarih", true}, {"tarih.from", son}, {"tarih.to", son}}, {"B2"}},
        {"days ticked apart", {{"sinir", true}, {"gun.from", son}, {"gun.to", son}}, {"B2"}},
        {"days, the tick apart off", {{"gun", true}, {"gun.from", son}, {"gun.to", son}}, {"A1", "B2", "C3", "D4"}},
        {"days without a tick", {{"donem.from", son}, {"donem.to", son.addDays(1)}}, {"B2", "C3"}},
        {"a value with a quote", {{"adi", "O'Neil"}}, {"B2"}},
        {"a blank value", {{"adi", " "}}, {"A1", "B2", "C3", "D4"}},
        {"a Turkish value", {{"adi", "Özge"}}, {"C3"}},
        {"choice none", {{"tip", 0}}, {"A1", "B2", "C3", "D4"}},
        {"choice first", {{"tip", 1}}, {"A1"}},
        {"choice second", {{"tip", 2}}, {"B2", "C3"}},
        {"list", {{"secilen", QVariantList{"A1", "D4"}}}, {"A1", "D4"}},
        {"empty list", {{"secilen", QVariantList{}}}, {"A1", "B2", "C3", "D4"}},
        {"text start with a quote", {{"bas", "O'"}}, {"B2"}},
        {"text start", {{"bas", "A"}}, {"A1", "D4"}},
        {"case none", {{"durum", 0}}, {"A1", "B2", "C3", "D4"}},
        {"case first", {{"durum", 1}}, {"A1", "B2", "C3"}},
        {"case second", {{"durum", 2}}, {"D4"}},
        {"one tick", {{"alis", true}, {"acilis", false}}, {"A1"}},
        {"either tick", {{"alis", true}, {"acilis", true}}, {"A1", "D4"}},
        // With other conditions the ticks are one alternative, not OR-ed into them.
        {"either tick, one code", {{"alis", true}, {"acilis", true}, {"kod.from", "B"}}, {"D4"}},
        {"ticks by index", {{"tipler", QVariantList{true, false, true}}}, {"B2", "C3", "D4"}},
        {"no tick by index", {{"tipler", QVariantList{false, false, false}}}, {"A1", "B2", "C3", "D4"}},
        {"amounts, both ends in", {{"tutar.from", QVariant::fromValue(Decimal(1))}, {"tutar.to", "2"}}, {"A1", "B2", "C3"}},
        {"amount 0 leaves an end open", {{"tutar.from", "0"}, {"tutar.to", QVariant::fromValue(Decimal(1))}}, {"A1", "D4"}},
        {"amount from only", {{"tutar.from", "1.5"}}, {"B2", "C3"}},
        // A key of 0 is a key (the centre's warehouse), none leaves every row.
        {"key none", {{"anahtar", QVariant()}}, {"A1", "B2", "C3", "D4"}},
        {"key 0", {{"anahtar", 0}}, {"D4"}},
        {"key as text", {{"anahtar", "2"}}, {"B2", "C3"}},
        // Typed numbers narrow at 0 and below too, unlike amounts.
        {"numbers to 0", {{"sayi.to", "0"}}, {"D4"}},
        {"numbers from a negative", {{"sayi.from", " -1 "}}, {"A1", "B2", "C3", "D4"}},
        {"numbers with decimals", {{"sayi.from", "1.5"}, {"sayi.to", "2"}}, {"B2", "C3"}},
        {"numbers blank", {{"sayi.from", "  "}, {"sayi.to", QVariant()}}, {"A1", "B2", "C3", "D4"}},
        {"sale kind all", {{"tur", 0}}, {"A1", "B2", "C3", "D4"}},
        {"sale kind sales", {{"tur", 2}}, {"B2", "C3"}},
        {"together", {{"tip", 2}, {"tarih", true}, {"tarih.from", bas}, {"tarih.to", son}}, {"B2"}},
    };
    for (const Vaka& v : vakalar) {
        SCOPED_TRACE(v.ad);
        // The search for a quote in the text below works because none of the filters' own SQL here
        // contains one. A filter added to the list with a quoted literal would fail that check
        // although no chosen value was written in.
        const SqlKosulu kosul = condition(filtreler, secim(v.secim));
        EXPECT_EQ(kodlar(kosul), v.beklenen);
        // Chosen values are bound, never written into the statement.
        EXPECT_FALSE(kosul.metin.contains(u'\'')) << kosul.metin.toStdString();
    }
    // With no choices the condition is empty as a whole, not a clause that happens to be true for
    // all rows.
    EXPECT_TRUE(condition(filtreler, Criteria()).bos());
}

// A typed bound that is no number stops the condition with the text to
// show; a number as the machine writes it is taken too.
TEST_F(ReportCondition, TypedNumbersRefuseWhatIsNoNumber)
{
    // The decimal sign is a point, so "12,34" is refused like a word instead of being read as 12
    // or 1234.
    const QList<Filter> sayi{Filter::numbers(QStringLiteral("sayi"), QStringLiteral("TIP"))};
    for (const char* yazilan : {"on", "12,34"}) {
        // The refusal comes from building the condition, before any query runs. Reaching the line
        // after the call means the text was accepted, which is reported as a failure for that
        // text.
        try {
            condition(sayi, secim({{"sayi.to", QString::fromLatin1(yazilan)}}));
            ADD_FAILURE() << yazilan << " was taken";
        } catch (const std::runtime_error& e) {
            // The message repeats the text as it was typed, so the user can see which entry to
            // correct.
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("'%1' geçerli bir sayı değil").arg(QString::fromLatin1(yazilan)));
        }
    }
    // Trailing zeros make no difference to the value, and a Decimal passes through as it is.
    EXPECT_EQ(typedNumber(QStringLiteral("1234.50")), Decimal::parse(QStringLiteral("1234.5")));
    EXPECT_EQ(typedNumber(QVariant::fromValue(Decimal(3))), Decimal(3));
    // No value gives no number rather than 0. That matters for these filters, where 0 is a real
    // bound and would narrow the rows.
    EXPECT_FALSE(typedNumber(QVariant()));
}

// A fixed condition, and one built before, stand with the chosen ones,
// joined with AND.
TEST_F(ReportCondition, FixedConditionsJoinTheChosenOnes)
{
    // A condition started by the caller is handed in and extended. TIP 2 alone would leave B2 and
    // C3; the earlier part takes C3 away, so B2 alone shows that both are in force.
    SqlKosulu once;
    once.metinKosulu(QStringLiteral("KOD <> "), QStringLiteral("DISI"), QStringLiteral("C3"));
    EXPECT_EQ(kodlar(condition({Filter::choice(QStringLiteral("tip"), QStringLiteral("TIP"), {QVariant(), 1, 2})},
                               secim({{"tip", 2}}), once)),
              (QStringList{"B2"}));
    // The fixed part depends on no key, so it narrows even when nothing is chosen: D4 with TIP 0
    // is gone in the first check. The code range then cuts the remaining A1, B2, C3 down to A1 and
    // B2.
    const QList<Filter> filtreler{
        Filter::fixed(QStringLiteral("TIP > 0")),
        Filter::codeRange(QStringLiteral("kod"), QStringLiteral("KOD")),
    };
    EXPECT_EQ(kodlar(condition(filtreler, Criteria())), (QStringList{"A1", "B2", "C3"}));
    EXPECT_EQ(kodlar(condition(filtreler, secim({{"kod.to", "B2"}}))), (QStringList{"A1", "B2"}));
}

} // namespace
