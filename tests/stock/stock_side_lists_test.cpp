// The lists beside the stock card (StokYanListeler): the special prices with
// their filter, rounding, copy, bulk change and bulk delete; the
// equivalents; the part numbers; and the rights they ask.

#include "ScriptedPort.h"
#include "StockFirm.h"

#include "stock/StokYanListeler.h"

namespace darvo::test {
namespace {

// Runs StokYanListeler against a test database with scripted user answers in place of dialogs.
// SetUp opens the card on stock BU and builds the lists over it, so BU is the stock that edits,
// copies and bulk changes act on. A test seeds rows by SQL, sets what the user would choose
// (secilen, degisim, port.answer, port.answers) or which rights are refused, and then calls one
// action. It checks the result in the tables and in what the port recorded: warnings, questions,
// prompts and rights asked.
class SideLists : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        for (const char* code : {"BU", "KAYNAK", "DIGER", "UCUNCU"})
            addStock(QString::fromLatin1(code));
        kart.setDatabase(m_db);
        kart.setTable(QStringLiteral("STOK"));
        kart.setOrderBy(QStringLiteral("STOKKODU"));
        kart.open();
        ASSERT_TRUE(kart.locate(QStringLiteral("STOKKODU"), QStringLiteral("BU")));
        // The callbacks stand in for the stock picker and the change dialog. They read the
        // fixture's members when they are called, so a test can set secilen or degisim long after
        // SetUp and change them between two actions.
        YanListeEtkilesim e;
        e.stokSec = [this]() -> std::optional<StockChoice> {
            // An empty secilen plays a picker closed without a choice.
            if (secilen.isEmpty())
                return std::nullopt;
            return StockChoice{secilen, 0};
        };
        e.degisimSor = [this](const QString& baslik) {
            // The heading is noted before the answer is given, so even a cancelled dialog leaves
            // its trace and an empty basliklar proves that the dialog was not reached.
            basliklar << baslik;
            return degisim;
        };
        yan = std::make_unique<StokYanListeler>(kart, m_db, port, e);
        yan->open();
    }
    void TearDown() override
    {
        // The lists work on kart, port and the database, so they are released while all of these
        // still stand, before the base fixture tears down.
        yan.reset();
        StockFirm::TearDown();
    }
    // Inserts with plain SQL, past the lists and their rights checks. A test that then counts rows
    // in the open list calls yenile() first. The cost m is 0 unless a test is about costs.
    void fiyat(const char* stok, const char* x, const char* y, const char* z, const char* f, const char* m = "0")
    {
        exec(QStringLiteral("INSERT INTO STOK_FIYAT (STOKKODU, X, Y, Z, FIYAT, MALIYET) VALUES (?, ?, ?, ?, ?, ?)"),
             {QString::fromLatin1(stok), QString::fromLatin1(x), QString::fromLatin1(y), QString::fromLatin1(z),
              QString::fromLatin1(f), QString::fromLatin1(m)});
    }
    // "x/y/z=price" of a stock's special prices, in dimension order.
    std::vector<std::string> fiyatlar(const char* stok)
    {
        // The casts drop the decimals of the dimensions, while the price keeps the form the
        // database gives it: a price of 10 on 1/1/1 reads "1/1/1=10.00".
        return rows(QStringLiteral("SELECT CAST(X AS INTEGER) || '/' || CAST(Y AS INTEGER) || '/' || CAST(Z AS "
                                   "INTEGER) || '=' || FIYAT FROM STOK_FIYAT WHERE STOKKODU = ? ORDER BY X, Y, Z"),
                    {QString::fromLatin1(stok)});
    }

    Dataset kart;
    ScriptedPort port;
    std::unique_ptr<StokYanListeler> yan;
    QString secilen;
    // No value means that the change dialog was cancelled.
    std::optional<OzelFiyatDegisimi> degisim;
    QStringList basliklar;
};

// ---- special prices ----

TEST_F(SideLists, DimensionFilterTakesNumbersOnly)
{
    fiyat("BU", "100", "10", "5", "1");
    fiyat("BU", "100", "20", "5", "2");
    fiyat("BU", "100", "20", "7", "3");
    fiyat("BU", "200", "10", "5", "4");
    // A row of another stock with the same dimensions as the first one: it must not be counted, so
    // the unfiltered list has 4 rows and not 5.
    fiyat("DIGER", "100", "10", "5", "9");
    yan->yenile();
    ASSERT_EQ(yan->fiyatlar().recordCount(), 4);
    struct Case {
        const char *en, *boy, *yukseklik;
        bool accepted;
        int rows;
    } cases[] = {
        {"100", "", "", true, 3},     // every length and height of width 100
        {" 100 ", "20", "", true, 2},
        {"100", "20", "7", true, 1},
        {"100,0", "", "", true, 3},   // a comma as the point
        {"", "", "", true, 4},        // cleared: every row
        {"300", "", "", true, 0},
        {"100 OR 1=1", "", "", false, 0},  // refused, the filter stays as it was
        {"", "abc", "", false, 0},
    };
    // The order of the cases matters. Each accepted filter replaces the one before it, and the
    // refused ones at the end are expected to show 0 rows because the filter for width 300 is
    // still in force. A case put between them has to leave the list empty too.
    for (const Case& c : cases) {
        EXPECT_EQ(yan->boyutFiltresi(QString::fromLatin1(c.en), QString::fromLatin1(c.boy),
                                     QString::fromLatin1(c.yukseklik)),
                  c.accepted)
            << c.en << "|" << c.boy << "|" << c.yukseklik;
        if (c.accepted)
            EXPECT_EQ(yan->fiyatlar().recordCount(), c.rows) << c.en << "|" << c.boy << "|" << c.yukseklik;
        else
            EXPECT_EQ(yan->fiyatlar().recordCount(), 0) << "left as the case before";
    }
}

TEST_F(SideLists, SpecialPriceIsKeptToTwoDecimals)
{
    // Adding opens a new row that already carries the card's stock code; the dimensions and the
    // price are left to fill in.
    yan->fiyatEkle();
    Dataset& f = yan->fiyatlar();
    ASSERT_EQ(f.state(), Dataset::State::Insert);
    EXPECT_EQ(f.text(QStringLiteral("STOKKODU")), QStringLiteral("BU"));
    f.setValue(QStringLiteral("X"), QStringLiteral("1"));
    f.setValue(QStringLiteral("Y"), QStringLiteral("2"));
    f.setValue(QStringLiteral("Z"), QStringLiteral("3"));
    f.setValue(QStringLiteral("FIYAT"), Decimal::parse("12.3456").value());
    yan->fiyatKaydet();
    EXPECT_EQ(fiyatlar("BU"), std::vector<std::string>{"1/2/3=12.35"});
    // The open row shows the rounded price as well, so the list and the table agree after the
    // save.
    EXPECT_EQ(f.decimal(QStringLiteral("FIYAT")), Decimal::parse("12.35").value());
    // Written past the card, the database rounds it the same way.
    fiyat("BU", "4", "4", "4", "7.005");
    // The rows come in dimension order, so 4/4/4 is the second one, after 1/2/3. The half goes up:
    // 7.005 becomes 7.01.
    EXPECT_EQ(fiyatlar("BU")[1], "4/4/4=7.01");
}

TEST_F(SideLists, SpecialPriceNeedsItsDimensions)
{
    yan->fiyatEkle();
    // Only X is given; Y and Z stay unset. The save has to stop with a single warning and write no
    // row.
    yan->fiyatlar().setValue(QStringLiteral("X"), 1);
    yan->fiyatlar().setValue(QStringLiteral("FIYAT"), 5);
    EXPECT_THROW(yan->fiyatKaydet(), SilentAbort);
    EXPECT_EQ(port.warnings.size(), 1);
    EXPECT_TRUE(fiyatlar("BU").empty());
}

TEST_F(SideLists, PriceChangeByPercentOrAmount)
{
    // A price of 0 stays 0 in every case, so taking off 5 does not make it negative. Percentages
    // end on two decimals: 12.35 plus 10% is 13.585, kept as 13.59, and 12.35 less 12.5% is
    // 10.80625, kept as 10.81.
    struct Case {
        const char* name;
        std::optional<OzelFiyatDegisimi> degisim;
        std::vector<std::string> expected;
    } cases[] = {
        {"+10%", OzelFiyatDegisimi{OzelFiyatDegisimi::Yon::Ekle, OzelFiyatDegisimi::Tur::Yuzde, Decimal(10)},
         {"1/1/1=110.00", "2/2/2=0.00", "3/3/3=13.59"}},
        {"-5", OzelFiyatDegisimi{OzelFiyatDegisimi::Yon::Cikar, OzelFiyatDegisimi::Tur::Tutar, Decimal(5)},
         {"1/1/1=95.00", "2/2/2=0.00", "3/3/3=7.35"}},
        {"-12.5%", OzelFiyatDegisimi{OzelFiyatDegisimi::Yon::Cikar, OzelFiyatDegisimi::Tur::Yuzde, Decimal::parse("12.5").value()},
         {"1/1/1=87.50", "2/2/2=0.00", "3/3/3=10.81"}},
        {"amount 0", OzelFiyatDegisimi{OzelFiyatDegisimi::Yon::Ekle, OzelFiyatDegisimi::Tur::Tutar, Decimal(0)},
         {"1/1/1=100.00", "2/2/2=0.00", "3/3/3=12.35"}},
        {"İptal", std::nullopt, {"1/1/1=100.00", "2/2/2=0.00", "3/3/3=12.35"}},
    };
    for (const Case& c : cases) {
        // Clears the rows of both stocks, since each case must start from the same prices and not
        // from the result of the previous one.
        exec(QStringLiteral("DELETE FROM STOK_FIYAT"));
        fiyat("BU", "1", "1", "1", "100");
        fiyat("BU", "2", "2", "2", "0");
        fiyat("BU", "3", "3", "3", "12.35");
        fiyat("DIGER", "1", "1", "1", "100");
        degisim = c.degisim;
        const bool changed = yan->fiyatDegistir();
        // The return value tells whether there was a change to apply: false after a cancel and for
        // a change that is bos().
        EXPECT_EQ(changed, c.degisim && !c.degisim->bos()) << c.name;
        EXPECT_EQ(fiyatlar("BU"), c.expected) << c.name;
        EXPECT_EQ(fiyatlar("DIGER"), std::vector<std::string>{"1/1/1=100.00"}) << c.name;
    }
    // The price change passes no heading of its own, unlike the cost change, which passes
    // maliyetBasligi().
    EXPECT_EQ(basliklar.first(), QString());
}

TEST_F(SideLists, CostChangeRoundsTheAmountNotTheCosts)
{
    fiyat("BU", "1", "1", "1", "100", "50");
    fiyat("BU", "2", "2", "2", "100", "0");
    fiyat("BU", "3", "3", "3", "100", "3.333333");
    // The percentage is rounded to two decimals first, so 10.004 works as 10.00 and 50 becomes
    // 55.000000; unrounded it would give 55.002. The costs keep six decimals: 3.333333 becomes
    // 3.666666. A cost of 0 stays 0.
    degisim = OzelFiyatDegisimi{OzelFiyatDegisimi::Yon::Ekle, OzelFiyatDegisimi::Tur::Yuzde, Decimal::parse("10.004").value()};
    EXPECT_TRUE(yan->maliyetDegistir());
    EXPECT_EQ(basliklar, QStringList{StokYanListeler::maliyetBasligi()});
    EXPECT_EQ(rows(QStringLiteral("SELECT MALIYET FROM STOK_FIYAT WHERE STOKKODU = 'BU' ORDER BY X")),
              (std::vector<std::string>{"55.000000", "0.000000", "3.666666"}));
    degisim = OzelFiyatDegisimi{OzelFiyatDegisimi::Yon::Cikar, OzelFiyatDegisimi::Tur::Tutar, Decimal::parse("0.004").value()};
    EXPECT_FALSE(yan->maliyetDegistir()); // rounds to nothing
}

TEST_F(SideLists, PriceAndCostChangesNeedTheChangeRight)
{
    fiyat("BU", "1", "1", "1", "100", "50");
    // Refuses the change right alone. A valid change is waiting in degisim, so the unchanged row
    // is due to the right and not to a missing answer.
    port.refused = {u'D'};
    degisim = OzelFiyatDegisimi{OzelFiyatDegisimi::Yon::Ekle, OzelFiyatDegisimi::Tur::Yuzde, Decimal(10)};
    EXPECT_THROW(yan->fiyatDegistir(), SilentAbort);
    EXPECT_THROW(yan->maliyetDegistir(), SilentAbort);
    EXPECT_TRUE(basliklar.isEmpty());  // refused before the dialog
    EXPECT_EQ(one(QStringLiteral("SELECT FIYAT, MALIYET FROM STOK_FIYAT")), "100.00|50.000000");
}

TEST_F(SideLists, CopyPricesAddsTheMissingAndReplacesTheSharedOnlyWhenAsked)
{
    // Restores the starting point before each run, as the first copy leaves BU with eight rows. BU
    // has X 1 to 5 at 10 and KAYNAK has X 4 to 8 at 20, so 4 and 5 are shared.
    auto hazirla = [&] {
        exec(QStringLiteral("DELETE FROM STOK_FIYAT"));
        // Two of the source's five triples are also this stock's.
        for (const char* x : {"1", "2", "3", "4", "5"})
            fiyat("BU", x, "1", "1", "10");
        for (const char* x : {"4", "5", "6", "7", "8"})
            fiyat("KAYNAK", x, "1", "1", "20");
        yan->yenile();
    };
    secilen = QStringLiteral("KAYNAK");

    hazirla();
    // A "no" keeps BU's own price on the shared 4 and 5 but does not stop the copy: 6, 7 and 8 are
    // still added at 20, and the call returns true.
    port.answer = false;
    EXPECT_TRUE(yan->fiyatKopyala());
    EXPECT_EQ(port.questions.last(), StokYanListeler::ayniFiyatSorusu());
    EXPECT_EQ(fiyatlar("BU"), (std::vector<std::string>{"1/1/1=10.00", "2/1/1=10.00", "3/1/1=10.00", "4/1/1=10.00",
                                                         "5/1/1=10.00", "6/1/1=20.00", "7/1/1=20.00",
                                                         "8/1/1=20.00"}));
    EXPECT_EQ(port.warningTexts().last(), StokYanListeler::kopyalandiMetni());
    // No yenile() here: the copy itself has to bring the open list up to date, 5 rows plus the 3
    // added.
    EXPECT_EQ(yan->fiyatlar().recordCount(), 8);

    hazirla();
    // With "yes" the shared 4 and 5 take the source's 20, while 1 to 3, which the source lacks,
    // keep 10.
    port.answer = true;
    EXPECT_TRUE(yan->fiyatKopyala());
    EXPECT_EQ(fiyatlar("BU"), (std::vector<std::string>{"1/1/1=10.00", "2/1/1=10.00", "3/1/1=10.00", "4/1/1=20.00",
                                                         "5/1/1=20.00", "6/1/1=20.00", "7/1/1=20.00",
                                                         "8/1/1=20.00"}));
    EXPECT_EQ(fiyatlar("KAYNAK").size(), 5u);
}

TEST_F(SideLists, CopyPricesFromNothingOrItselfChangesNothing)
{
    fiyat("BU", "1", "1", "1", "10");
    secilen.clear();
    EXPECT_FALSE(yan->fiyatKopyala());
    secilen = QStringLiteral("BU");
    // A "yes" is ready, so a copy of BU onto itself would go ahead if the question were reached.
    // The empty question list shows that it ends earlier.
    port.answer = true;
    EXPECT_FALSE(yan->fiyatKopyala());
    EXPECT_TRUE(port.questions.isEmpty());
    EXPECT_EQ(fiyatlar("BU"), std::vector<std::string>{"1/1/1=10.00"});
}

TEST_F(SideLists, BulkDeleteAsksFirstAndTakesOnlyThisStock)
{
    fiyat("BU", "1", "1", "1", "10");
    fiyat("BU", "2", "1", "1", "10");
    fiyat("DIGER", "1", "1", "1", "10");
    port.answer = false;
    yan->topluFiyatSil();
    EXPECT_EQ(fiyatlar("BU").size(), 2u);
    port.answer = true;
    yan->topluFiyatSil();
    // Both calls asked, the refused one included; the answer alone decided whether the rows went.
    EXPECT_EQ(port.questions, (QStringList{StokYanListeler::silSorusu(), StokYanListeler::silSorusu()}));
    EXPECT_TRUE(fiyatlar("BU").empty());
    EXPECT_EQ(fiyatlar("DIGER").size(), 1u);
    EXPECT_EQ(yan->fiyatlar().recordCount(), 0);
    EXPECT_TRUE(port.rightsAsked.contains(QStringLiteral("a021/S")));
}

// ---- equivalents ----

TEST_F(SideLists, EquivalentsRefuseTheStockItselfAndASecondTimeAndContinueTheOrder)
{
    secilen = QStringLiteral("BU");
    EXPECT_FALSE(yan->muadilEkle());
    EXPECT_EQ(port.warningTexts(), QStringList{StokYanListeler::muadilKendisiMetni()});

    secilen = QStringLiteral("KAYNAK");
    EXPECT_TRUE(yan->muadilEkle());
    secilen = QStringLiteral("KAYNAK");
    EXPECT_FALSE(yan->muadilEkle());
    EXPECT_EQ(port.warningTexts().last(), StokYanListeler::muadilVarMetni());

    // Written past the list and with a gap in the order. The next equivalent must follow the
    // highest number, 7 + 1 = 8, and not the count of rows.
    exec(QStringLiteral("INSERT INTO STOK_MUADIL (STOKKODU, MUADIL, SIRA) VALUES ('BU', 'UCUNCU', 7)"));
    secilen = QStringLiteral("DIGER");
    EXPECT_TRUE(yan->muadilEkle());
    EXPECT_EQ(rows(QStringLiteral("SELECT SIRA || ':' || MUADIL FROM STOK_MUADIL WHERE STOKKODU = 'BU' ORDER BY SIRA")),
              (std::vector<std::string>{"1:KAYNAK", "7:UCUNCU", "8:DIGER"}));
    // The list shows the equivalents' names and stands on the one added.
    EXPECT_EQ(yan->muadiller().recordCount(), 3);
    EXPECT_EQ(yan->muadiller().text(QStringLiteral("MUADIL")), QStringLiteral("DIGER"));
    EXPECT_EQ(yan->muadiller().text(QStringLiteral("STOKAD")), QStringLiteral("Stok DIGER"));

    port.answer = true;
    // Removes the row the list stands on, which is DIGER, the one just added.
    yan->muadilCikar();
    EXPECT_EQ(rows(QStringLiteral("SELECT MUADIL FROM STOK_MUADIL ORDER BY SIRA")),
              (std::vector<std::string>{"KAYNAK", "UCUNCU"}));
}

TEST_F(SideLists, EquivalentsFollowTheCard)
{
    // The link runs one way: BU is an equivalent of KAYNAK, so BU's own list stays empty.
    exec(QStringLiteral("INSERT INTO STOK_MUADIL (STOKKODU, MUADIL, SIRA) VALUES ('KAYNAK', 'BU', 1)"));
    yan->yenile();
    EXPECT_EQ(yan->muadiller().recordCount(), 0);
    // Moving the card is enough to reload the list for the new stock; yenile() is not called
    // again.
    ASSERT_TRUE(kart.locate(QStringLiteral("STOKKODU"), QStringLiteral("KAYNAK")));
    EXPECT_EQ(yan->muadiller().recordCount(), 1);
    EXPECT_EQ(yan->muadiller().text(QStringLiteral("STOKAD")), QStringLiteral("Stok BU"));
}

// ---- part numbers and rights ----

TEST_F(SideLists, PartNumbersAreAskedForAndRemovedAfterTheQuestion)
{
    // One answer for each parcaNoEkle() below, in this order. The blanks around PN-1 are dropped
    // before it is stored, and an answer of blanks alone adds nothing.
    port.answers = {QStringLiteral(" PN-1 "), std::nullopt, QStringLiteral("  ")};
    EXPECT_TRUE(yan->parcaNoEkle());
    EXPECT_FALSE(yan->parcaNoEkle());  // cancelled
    EXPECT_FALSE(yan->parcaNoEkle());  // nothing typed
    EXPECT_EQ(port.prompts[0].title, QStringLiteral("Üretici Parça No "));
    EXPECT_EQ(port.prompts[0].question, QStringLiteral("Üretici Parça No Giriniz"));
    EXPECT_EQ(rows(QStringLiteral("SELECT STOKKODU || ':' || PARCA_NO FROM STOK_URETICI_PARCA_NO")),
              std::vector<std::string>{"BU:PN-1"});
    port.answer = false;
    yan->parcaNoCikar();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STOK_URETICI_PARCA_NO")).toInt(), 1);
    port.answer = true;
    yan->parcaNoCikar();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STOK_URETICI_PARCA_NO")).toInt(), 0);
}

TEST_F(SideLists, ListsAskTheStockCardsRights)
{
    // The lists get a price and an equivalent first, so the removals have a row to work on and
    // their refusal comes from the rights.
    fiyat("BU", "1", "1", "1", "10");
    exec(QStringLiteral("INSERT INTO STOK_MUADIL (STOKKODU, MUADIL, SIRA) VALUES ('BU', 'DIGER', 1)"));
    yan->yenile();
    port.refused = {u'E', u'S', u'D'};
    secilen = QStringLiteral("KAYNAK");
    EXPECT_THROW(yan->muadilEkle(), SilentAbort);
    EXPECT_THROW(yan->muadilCikar(), SilentAbort);
    EXPECT_THROW(yan->parcaNoEkle(), SilentAbort);
    EXPECT_THROW(yan->fiyatEkle(), SilentAbort);
    EXPECT_THROW(yan->fiyatCikar(), SilentAbort);
    EXPECT_THROW(yan->topluFiyatSil(), SilentAbort);
    EXPECT_THROW(yan->fiyatKopyala(), SilentAbort);
    // Editing the dataset directly is refused too, so the guard does not depend on going through
    // the methods of StokYanListeler.
    EXPECT_THROW(yan->fiyatlar().edit(), SilentAbort);
    EXPECT_TRUE(port.questions.isEmpty());
    EXPECT_TRUE(port.prompts.isEmpty());
    EXPECT_EQ(fiyatlar("BU").size(), 1u);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STOK_MUADIL")).toInt(), 1);
}

TEST_F(SideLists, ACardBeingInsertedHasNoLists)
{
    // The card is now a new, unsaved row. A valid stock is chosen below, so the refusals come from
    // the state of the card: the two calls that use the picker return false, fiyatEkle() aborts,
    // and none of them warns.
    kart.append();
    secilen = QStringLiteral("KAYNAK");
    EXPECT_FALSE(yan->muadilEkle());
    EXPECT_FALSE(yan->fiyatKopyala());
    EXPECT_THROW(yan->fiyatEkle(), SilentAbort);
    EXPECT_TRUE(port.warnings.isEmpty());
}

} // namespace
} // namespace darvo::test
