// What the cheque and note slips' finders list: every filter bound, slip
// numbers compared as numbers, the whole last day of a period, the account
// or bank with its name; and the names each slip gives its types.

#include "PortfolioFirm.h"

#include "portfolio/CekSenetIslemleri.h"

namespace darvo::test {
namespace {

using portfolio::CekSenetFisFiltresi;
using portfolio::CekSenetFisTuru;

// Stores four transaction slips with chosen numbers, accounts, dates and special codes, and checks
// what the slip listing returns for different filters. The listing fills a dataset, which a helper
// reads from first to last row into a list of slip numbers, so both the choice and the order of
// slips are compared. Further tests check the account or bank names joined to the list and the
// names that the slip types give their line types.
class ChequeSlipFinder : public PortfolioFirm {
protected:
    void SetUp() override
    {
        PortfolioFirm::SetUp();
        addCustomer(QStringLiteral("C1"), QStringLiteral("Müşteri Bir"));
        addCustomer(QStringLiteral("C'2"), QStringLiteral("Tırnaklı"));
        // The values sit at the borders the filters must respect: 50 sorts between 5 and 7 as
        // text, 31 March and 1 April lie on either side of a month's end, and one account code
        // contains a quote.
        const QList<std::tuple<int, const char*, const char*, const char*>> fisler{
            {5, "C1", "2026-03-01", "OK1"}, {6, "C'2", "2026-03-31", ""}, {7, "C1", "2026-04-01", "OK1"},
            {50, "C1", "2026-02-01", "OK2"}};
        // An empty special code is stored as NULL, so slip 6 has none at all.
        for (const auto& [no, cari, tarih, ozel] : fisler)
            exec(QStringLiteral("INSERT INTO CEKSENET_ISLEMLERI (DOSYANO, CARIKOD, TARIH, OZELKOD) VALUES (?, ?, ?, ?)"),
                 {no, QLatin1String(cari), QLatin1String(tarih), *ozel ? QVariant(QLatin1String(ozel)) : QVariant()});
    }

    QStringList listed(const CekSenetFisFiltresi& f)
    {
        // Each call has its own dataset, so nothing from an earlier filter can remain in the
        // result.
        Dataset ds(m_db);
        portfolio::cekSenetFisleriniListele(ds, CekSenetFisTuru::Islem, f);
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.text(QStringLiteral("DOSYANO"));
        return out;
    }
};

TEST_F(ChequeSlipFinder, EachFilterNarrowsTheListAndTypedTextStaysAValue)
{
    // The name is printed when a case fails, which tells the cases apart inside the one loop.
    struct Case {
        const char* name;
        CekSenetFisFiltresi filtre;
        QStringList listed;
    };
    // A field not named in a case keeps its default and does not limit the list. In the last case
    // C1 leaves 50, 7 and 5, OK1 leaves 7 and 5, and the upper number 6 leaves only 5. Designated
    // fields must stay in the order the struct declares them.
    const QList<Case> cases{
        {"no filter, newest number first", {}, {"50", "7", "6", "5"}},
        {"5 to 7 does not take 50", {.noBaslangic = "5", .noBitis = "7"}, {"7", "6", "5"}},
        {"from 7 takes 50", {.noBaslangic = "7"}, {"50", "7"}},
        {"a quote in the number lists nothing", {.noBaslangic = "5'"}, {}},
        {"an account with a quote", {.hesapKodu = "C'2"}, {"6"}},
        {"an account", {.hesapKodu = "C1"}, {"50", "7", "5"}},
        {"a special code", {.ozelKod = "OK1"}, {"7", "5"}},
        {"a special code with a quote", {.ozelKod = "O'K"}, {}},
        {"the last day of the period whole",
         {.tarihSiniri = true, .baslangic = QDate(2026, 3, 1), .bitis = QDate(2026, 3, 31)},
         {"6", "5"}},
        {"filters together", {.hesapKodu = "C1", .ozelKod = "OK1", .noBitis = "6"}, {"5"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listed(c.filtre), c.listed) << c.name;
}

TEST_F(ChequeSlipFinder, ListsTheAccountOrBankByName)
{
    Dataset ds(m_db);
    portfolio::cekSenetFisleriniListele(ds, CekSenetFisTuru::Islem, {.noBaslangic = "6", .noBitis = "6"});
    // The field is read from the current row, so there must be exactly one before its text means
    // anything.
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.text(QStringLiteral("HESAPADI")), QStringLiteral("Tırnaklı"));

    exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI, SUBEADI) VALUES ('B1', 'Ziraat', 'Ulus')"));
    exec(QStringLiteral("INSERT INTO BANKA_CEKSENET_ISLEMLERI (DOSYANO, BANKAKOD, TARIH) VALUES (3, 'B1', '2026-01-02')"));
    // Slip 4 is dated one day before slip 3, so ordering by number would put 4 first, and only
    // ordering by date gives 3.
    exec(QStringLiteral("INSERT INTO BANKA_CEKSENET_ISLEMLERI (DOSYANO, BANKAKOD, TARIH) VALUES (4, 'B1', '2026-01-01')"));
    portfolio::cekSenetFisleriniListele(ds, CekSenetFisTuru::Banka, {.hesapKodu = "B1"});
    // The bank slips by date, newest first.
    ASSERT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.text(QStringLiteral("DOSYANO")), QStringLiteral("3"));
    // The same dataset now holds the bank list, with the branch as a further column that comes
    // from the bank's card.
    EXPECT_EQ(ds.text(QStringLiteral("HESAPADI")) + QLatin1Char('/') + ds.text(QStringLiteral("SUBEADI")),
              QStringLiteral("Ziraat/Ulus"));
}

TEST_F(ChequeSlipFinder, EverySlipNamesEachOfItsTypes)
{
    // Names fit the slip: bounced on the transaction and bank slips, moved
    // on the bulk slip; a type a slip lacks has no name there.
    EXPECT_EQ(portfolio::cekSenetIslemTipiAdi(CekSenetFisTuru::Islem, 4), QStringLiteral("Karşılıksız Çek"));
    // Type 4 is named differently here than on the transaction slip, so a type number means
    // nothing without its slip.
    EXPECT_EQ(portfolio::cekSenetIslemTipiAdi(CekSenetFisTuru::Toplu, 4), QStringLiteral("Çek Virman"));
    EXPECT_EQ(portfolio::cekSenetIslemTipiAdi(CekSenetFisTuru::Banka, 5), QStringLiteral("Karşılıksız Senet"));
    EXPECT_TRUE(portfolio::cekSenetIslemTipiAdi(CekSenetFisTuru::Banka, 1).isEmpty());
    EXPECT_TRUE(portfolio::cekSenetIslemTipiAdi(CekSenetFisTuru::Toplu, 6).isEmpty());
    for (const auto tur : {CekSenetFisTuru::Islem, CekSenetFisTuru::Toplu, CekSenetFisTuru::Banka}) {
        // A set keeps equal names once, so two types sharing a name make it smaller than the list
        // of types.
        QSet<QString> adlar;
        for (const auto& t : portfolio::cekSenetIslemTipleri(tur)) {
            EXPECT_FALSE(t.adi.isEmpty()) << t.tip;
            adlar.insert(t.adi);
        }
        EXPECT_EQ(adlar.size(), portfolio::cekSenetIslemTipleri(tur).size()) << "two types share a name";
    }
}

} // namespace
} // namespace darvo::test
