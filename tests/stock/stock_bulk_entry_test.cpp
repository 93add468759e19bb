// Bulk line entry: the marked rows of the stock picker become one posted line
// each of a document's line table, in the order they were marked, filled by
// the table's own code; the edit dialog until the user says not to ask; an
// error stops the run and keeps what was posted.

#include "support/Decimals.h"
#include "StockFirm.h"

#include "db/Dataset.h"
#include "stock/TopluGiris.h"

#include <functional>

namespace darvo::test {
namespace {

using stock::BelgeYonu;
using stock::SatirDuzenleme;
using stock::SatirStogu;
using stock::SecilenStok;
using stock::StokSecimi;
using stock::StokTopluGiris;

// Builds a picker row in memory without touching the database. The parameters carry the sales
// side. The purchase side defaults to price 1 and discount 2, values that no row of fiveMarked()
// has on its sales side, so a mix-up of the two would show in the stored lines.
SecilenStok stok(const char* kod, const char* fiyat, int miktar, int birim, int kdv, int depo, const char* isk,
                 const char* alisFiyati = "1")
{
    SecilenStok s;
    s.STOKKODU = QString::fromLatin1(kod);
    s.STOKAD = QStringLiteral("Stok ") + s.STOKKODU;
    s.SATISFIYATI = dec(fiyat);
    s.ZORUNLUMIKTAR = miktar;
    s.BIRIM = birim;
    s.KDVORAN = kdv;
    s.DEPONO = depo;
    s.SATISISKONTOSU = dec(isk);
    s.ALISFIYATI = dec(alisFiyati);
    s.ALISISKONTOSU = dec("2");
    return s;
}

// A document's line table as a form would keep it: a new line opens the
// stock picker unless a bulk run fills it; a bulk choice starts the run.
class StockBulkEntry : public StockFirm {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the table, the dataset and the run all work on the
        // firm database it provides.
        StockFirm::SetUp();
        // A line needs a quantity, as document lines do.
        exec(QStringLiteral("CREATE TABLE TEST_SATIR (INDEXNO INTEGER NOT NULL PRIMARY KEY, STOKKODU VARCHAR(30) NOT NULL, "
                            "MIKTAR NUMERIC(18, 4) CHECK (MIKTAR > 0), FIYAT NUMERIC(18, 6), BIRIM SMALLINT, "
                            "KDV SMALLINT, DEPONO SMALLINT, ISK1 NUMERIC(9, 4), ISK2 NUMERIC(9, 4))"));
        exec(QStringLiteral("CREATE GENERATOR GEN_TEST_SATIR"));
        // The trigger numbers a line only when it arrives without INDEXNO, so rising numbers
        // follow the order of insertion. The ORDER BY in stored() relies on this to show the
        // posting order.
        exec(QStringLiteral("CREATE TRIGGER TEST_SATIR_BI FOR TEST_SATIR ACTIVE BEFORE INSERT POSITION 0 AS "
                            "BEGIN IF (NEW.INDEXNO IS NULL) THEN NEW.INDEXNO = NEXT VALUE FOR GEN_TEST_SATIR; END"));
        m_lines = std::make_unique<Dataset>(m_db);
        m_lines->setTable(QStringLiteral("TEST_SATIR"));
        m_lines->setOrderBy(QStringLiteral("INDEXNO"));
        m_lines->open();
        // The run is handed the same doldur() that a single pick uses, so both ways fill a line by
        // one piece of code.
        m_giris = std::make_unique<StokTopluGiris>(*m_lines, [this](Dataset& d, const SatirStogu& s) { doldur(d, s); },
                                                   BelgeYonu::Satis);
        // This handler is where a run begins: append() opens a line, the picker answers, and a
        // bulk answer calls calistir(). The lines which the run opens fire this same handler again
        // while the first call is still waiting.
        m_lines->afterInsert += [this](Dataset& d) {
            if (StokTopluGiris::calisiyor())
                return; // the run fills this line
            ++m_pickerOpened;
            const auto secim = Pickers::pick<stock::StockPicker>();
            if (!secim)
                return;
            // m_posted is set only when calistir() returns. If the run throws, the exception
            // leaves through append() and the earlier value stays.
            if (StokTopluGiris::topluMu(*secim))
                m_posted = m_giris->calistir(*secim);
            else
                doldur(d, SatirStogu::of(secim->ilk()));
        };
        // The picker answers with m_choice as it stands at that moment, so a test sets it before
        // append(). While it is empty, the handler above returns without filling the line.
        Pickers::registerWindow<stock::StockPicker>([this](const stock::StockPickerArgs&) { return m_choice; });
        // The values are recorded before m_edit changes them, so m_shown holds what the dialog was
        // given. Inside m_edit, m_shown.size() is therefore the number of the current dialog,
        // starting at 1.
        Pickers::registerWindow<stock::BulkLineEditPicker>([this](const SatirDuzenleme& s) {
            m_shown.push_back(s);
            SatirDuzenleme r = s;
            if (m_edit)
                m_edit(r);
            return std::optional<SatirDuzenleme>(r);
        });
    }
    void TearDown() override
    {
        // The registered functions hold a pointer to this fixture. Empty ones replace them, so
        // that no later test calls into a fixture already destroyed.
        Pickers::registerWindow<stock::StockPicker>({});
        Pickers::registerWindow<stock::BulkLineEditPicker>({});
        // The run goes before the dataset it was built on, and both go before the base fixture
        // ends its work with the database.
        m_giris.reset();
        m_lines.reset();
        StockFirm::TearDown();
    }

    // What the line table does with a pick, single or bulk; the pick as the
    // edit dialog left it.
    SatirStogu doldur(Dataset& d, const SatirStogu& secim)
    {
        SatirStogu s = secim;
        // The dialog's answer is written into the local copy, so this must come before the
        // setValue calls. The caller's row is const and keeps the picker's values, which is why
        // the edited copy is returned.
        StokTopluGiris::satiriDuzenle(s);
        if (m_fill)
            m_fill(s);
        d.setValue(QStringLiteral("STOKKODU"), s.stok.STOKKODU);
        d.setValue(QStringLiteral("MIKTAR"), s.miktar);
        d.setValue(QStringLiteral("FIYAT"), s.stok.SATISFIYATI);
        d.setValue(QStringLiteral("BIRIM"), s.stok.BIRIM);
        d.setValue(QStringLiteral("KDV"), s.stok.KDVORAN);
        // A row without a warehouse stores NULL. Warehouse 0 is a real value and is stored as 0.
        d.setValue(QStringLiteral("DEPONO"), s.stok.DEPONO ? QVariant(*s.stok.DEPONO) : QVariant());
        d.setValue(QStringLiteral("ISK1"), s.stok.SATISISKONTOSU);
        // The second discount belongs to the line and not to the stock row, so it is 0 unless the
        // dialog gives one.
        d.setValue(QStringLiteral("ISK2"), s.satisIskontosu2);
        return s;
    }

    std::vector<std::string> stored() const
    {
        // The casts fix the number of decimals so that lines compare as text: a quantity of 3.5
        // comes back as 3.50.
        return rows(QStringLiteral("SELECT STOKKODU, CAST(MIKTAR AS NUMERIC(18,2)), CAST(FIYAT AS NUMERIC(18,2)), BIRIM, "
                                   "KDV, DEPONO, CAST(ISK1 AS NUMERIC(9,2)), CAST(ISK2 AS NUMERIC(9,2)) "
                                   "FROM TEST_SATIR ORDER BY INDEXNO"));
    }

    // Five stocks, marked in the order S3, S1, S5, S2, S4.
    static StokSecimi fiveMarked()
    {
        // The marking order differs from the order of the codes, so a run that sorted its rows
        // would fail the comparison. The closing true marks the selection as a bulk one.
        return StokSecimi{{stok("S3", "30", 3, 0, 20, 0, "3"), stok("S1", "10", 1, 1, 1, 2, "1"),
                           stok("S5", "50.5", 5, 0, 10, 0, "0"), stok("S2", "20", 2, 1, 20, 2, "2.5"),
                           stok("S4", "40", 4, 0, 1, 0, "4")},
                          true};
    }

    std::unique_ptr<Dataset> m_lines;
    std::unique_ptr<StokTopluGiris> m_giris;
    std::optional<StokSecimi> m_choice;
    // While this is empty, the dialog hands back exactly what it was shown.
    std::function<void(SatirDuzenleme&)> m_edit;
    std::function<void(const SatirStogu&)> m_fill;
    std::vector<SatirDuzenleme> m_shown;
    int m_pickerOpened = 0;
    // Starts at -1 to tell "no run has finished" from the 0 that calistir() returns when it
    // refuses to start.
    int m_posted = -1;
};

TEST_F(StockBulkEntry, FiveMarkedStocksBecomeFiveLinesInMarkOrder)
{
    m_choice = fiveMarked();
    m_edit = [](SatirDuzenleme& s) { s.sormayaDevam = true; }; // shown every time, values kept
    m_lines->append();

    EXPECT_EQ(m_posted, 5);
    EXPECT_EQ(m_pickerOpened, 1); // the run's own new lines do not open the picker
    EXPECT_EQ(stored(), (std::vector<std::string>{
                            "S3|3.00|30.00|0|20|0|3.00|0.00",
                            "S1|1.00|10.00|1|1|2|1.00|0.00",
                            "S5|5.00|50.50|0|10|0|0.00|0.00",
                            "S2|2.00|20.00|1|20|2|2.50|0.00",
                            "S4|4.00|40.00|0|1|0|4.00|0.00",
                        }));
    EXPECT_EQ(m_lines->state(), Dataset::State::Browse); // nothing pending
    EXPECT_FALSE(StokTopluGiris::calisiyor());
    // An assertion that stops the test, because the checks below read the second element.
    ASSERT_EQ(m_shown.size(), 5u);
    // The dialog shows each line's sales values, the second discount from 0.
    EXPECT_EQ(m_shown[1].stokKodu, QStringLiteral("S1"));
    EXPECT_EQ(m_shown[1].stokAdi, QStringLiteral("Stok S1"));
    EXPECT_EQ(m_shown[1].miktar, Decimal(1));
    EXPECT_EQ(m_shown[1].birimFiyat, dec("10"));
    EXPECT_EQ(m_shown[1].iskonto1, dec("1"));
    // Decimal() is zero: the picker row has no second discount to propose.
    EXPECT_EQ(m_shown[1].iskonto2, Decimal());
}

TEST_F(StockBulkEntry, DontAskAgainAtTheSecondLineKeepsItsValuesAndAsksNoMore)
{
    m_choice = fiveMarked();
    m_edit = [this](SatirDuzenleme& s) {
        // The current dialog is already in m_shown, so size 1 means the first line, S3.
        if (m_shown.size() == 1) {
            s.miktar = dec("3.5");
            s.birimFiyat = dec("29.99");
            s.iskonto2 = dec("1.5");
        } else {
            s.birimFiyat = dec("11");
            // The answer that ends the asking still counts for its own line: S1 is stored at
            // 11.00. S5, S2 and S4 then take the picker's values unchanged.
            s.sormayaDevam = false; // "Varsayılan Fiyat / Miktarı ata ve Bir daha sorma"
        }
    };
    m_lines->append();

    EXPECT_EQ(m_shown.size(), 2u);
    EXPECT_EQ(stored(), (std::vector<std::string>{
                            "S3|3.50|29.99|0|20|0|3.00|1.50",
                            "S1|1.00|11.00|1|1|2|1.00|0.00",
                            "S5|5.00|50.50|0|10|0|0.00|0.00",
                            "S2|2.00|20.00|1|20|2|2.50|0.00",
                            "S4|4.00|40.00|0|1|0|4.00|0.00",
                        }));

    // The next run asks again.
    m_shown.clear();
    // With no edit function the dialog returns sormayaDevam as it came. Five dialogs therefore
    // show that it arrives true and that the earlier "do not ask" ended with its run.
    m_edit = {};
    m_lines->append();
    EXPECT_EQ(m_shown.size(), 5u);
}

TEST_F(StockBulkEntry, AnErrorAtTheThirdRowKeepsTwoLinesAndLeavesNothingPending)
{
    StokSecimi secim = fiveMarked();
    // Index 2 is S5, the third in marking order. Quantity 0 breaks the table's CHECK (MIKTAR > 0),
    // so the database refuses the line when it is posted.
    secim.satirlar[2].ZORUNLUMIKTAR = 0; // refused by the line table
    m_choice = secim;
    m_edit = [](SatirDuzenleme& s) { s.sormayaDevam = false; };
    // The error passes from the run through the afterInsert handler and out of the append() that
    // began it all.
    EXPECT_THROW(m_lines->append(), DatabaseError);

    EXPECT_EQ(stored(), (std::vector<std::string>{"S3|3.00|30.00|0|20|0|3.00|0.00", "S1|1.00|10.00|1|1|2|1.00|0.00"}));
    // The refused line must be dropped from the dataset as well as from the table. Otherwise the
    // form would be left in an unfinished insert.
    EXPECT_EQ(m_lines->state(), Dataset::State::Browse);
    EXPECT_EQ(m_lines->recordCount(), 2);
    // The running mark has to be cleared on the error path too. If it stayed set, the afterInsert
    // handler would return early and the append() below would open no picker.
    EXPECT_FALSE(StokTopluGiris::calisiyor());

    // The line table works on as before: a single pick fills a new line.
    m_choice = StokSecimi{{stok("S9", "9", 1, 0, 20, 0, "0")}, false};
    m_lines->append();
    EXPECT_EQ(m_lines->text(QStringLiteral("STOKKODU")), QStringLiteral("S9"));
    // A single pick only fills the open line and leaves the posting to the user, whereas a run
    // posts its own lines.
    m_lines->post();
    EXPECT_EQ(stored().size(), 3u);
}

TEST_F(StockBulkEntry, AOneRowSelectionNeverStartsARun)
{
    struct Case {
        const char* name;
        StokSecimi secim;
    };
    const Case cases[] = {
        {"single pick", StokSecimi{{stok("S1", "10", 1, 0, 20, 0, "0")}, false}},
        {"one marked row", StokSecimi{{stok("S1", "10", 1, 0, 20, 0, "0")}, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One row is not a bulk choice, whether or not the bulk mark is set.
        EXPECT_FALSE(StokTopluGiris::topluMu(c.secim));
        // calistir() makes the same check for itself, so a caller that skips topluMu() gets 0 and
        // no line is opened.
        EXPECT_EQ(m_giris->calistir(c.secim), 0);
        EXPECT_TRUE(m_shown.empty());
        EXPECT_EQ(m_lines->state(), Dataset::State::Browse);
        EXPECT_TRUE(stored().empty());
    }
}

TEST_F(StockBulkEntry, TheLineHandlersSeeTheRunAndCannotStartAnother)
{
    std::vector<int> nested;
    std::vector<bool> running;
    // doldur() calls this while the run is filling a line, which is the moment when a line handler
    // could try to start a second run.
    m_fill = [&](const SatirStogu&) {
        running.push_back(StokTopluGiris::calisiyor());
        nested.push_back(m_giris->calistir(fiveMarked()));
    };
    m_giris->calistir(fiveMarked(), false);
    // The second to fifth fills come after a refused nested call, so five times true also shows
    // that the refusal leaves the outer run's mark set.
    EXPECT_EQ(running, std::vector<bool>(5, true));
    EXPECT_EQ(nested, std::vector<int>(5, 0));
    EXPECT_EQ(stored().size(), 5u);
    EXPECT_FALSE(StokTopluGiris::calisiyor());
}

TEST_F(StockBulkEntry, APurchaseDocumentEditsThePurchasePriceAndDiscount)
{
    StokTopluGiris alis(*m_lines, [this](Dataset& d, const SatirStogu& secim) {
        // doldur() writes the sales values first, then the three setValue calls replace them with
        // the purchase ones. They read the returned copy, because secim lacks what the dialog
        // changed.
        const SatirStogu s = doldur(d, secim);
        d.setValue(QStringLiteral("FIYAT"), s.stok.ALISFIYATI);
        d.setValue(QStringLiteral("ISK1"), s.stok.ALISISKONTOSU);
        d.setValue(QStringLiteral("ISK2"), s.alisIskontosu2);
    }, BelgeYonu::Alis);
    m_edit = [this](SatirDuzenleme& s) {
        if (m_shown.size() == 1)
            s.birimFiyat = dec("7.25");
        s.iskonto2 = dec("1");
    };
    // The sales prices 100 and 200 and the sales discount 9 are far from the purchase prices 6 and
    // 8 and discount 2, so a wrong side would be seen at once.
    const StokSecimi secim{{stok("A1", "100", 1, 0, 20, 0, "9", "6"), stok("A2", "200", 1, 0, 20, 0, "9", "8")}, true};
    EXPECT_EQ(alis.calistir(secim), 2);
    ASSERT_EQ(m_shown.size(), 2u);
    EXPECT_EQ(m_shown[0].birimFiyat, dec("6"));
    EXPECT_EQ(m_shown[0].iskonto1, dec("2"));
    // A1 was shown at 6 and changed to 7.25, while A2 kept its 8. Both got the second discount of
    // 1 from the dialog.
    EXPECT_EQ(stored(), (std::vector<std::string>{"A1|1.00|7.25|0|20|0|2.00|1.00", "A2|1.00|8.00|0|20|0|2.00|1.00"}));
}

} // namespace
} // namespace darvo::test
