// What a document line asks about its stock: the account's special price
// and price group, its group discount, the last price from the newest
// document holding the stock, exact lookups, the choosers and production.

#include "support/Decimals.h"
#include "core/Hooks.h"
#include "ScriptedPort.h"
#include "StockFirm.h"

#include "stock/StockPicks.h"
#include "stock/StokYardimcilari.h"
#include "stock/forms/Register.h"
#include "ui/AreaRegistry.h"

#include <QDateTime>

namespace darvo::test {
namespace {

using stock::BelgeTipi;
using stock::CariKolon;
using stock::SecilenStok;
using stock::SonFiyat;
using stock::SonFiyatKaynagi;
using stock::StokKolon;

// Adds the account, price and table helpers the tests below share, and takes out the windows they
// install.
class StockLineHelpers : public StockFirm {
protected:
    // The registrations are made through static calls and outlive a test's body, while the lambdas
    // capture its local variables by reference. Registering an empty function takes each one out,
    // so that a later test cannot call into variables that are gone.
    void TearDown() override
    {
        Pickers::registerWindow<stock::PricePicker>({});
        Pickers::registerWindow<stock::EquivalentPicker>({});
        Pickers::registerWindow<stock::LotPicker>({});
        Hooks::provide<stock::UretimFisiAcici>({});
        StockFirm::TearDown();
    }

    // A value left out is bound as NULL, which gives an account without a price group, tax number
    // or barcode. The title is built from the code, as in "Ünvan K3", and the lookup by title
    // relies on that form.
    void addAccount(const QString& kod, const QVariant& fiyatGrubu = {}, const QVariant& vergiNo = {},
                    const QVariant& barkod = {}) const
    {
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, FIYATGRUBU, VERGINUMARASI, BARKODU) "
                            "VALUES (?, ?, ?, ?, ?)"),
             {kod, QStringLiteral("Ünvan ") + kod, fiyatGrubu, vergiNo, barkod});
    }
    // The prices are passed as text so that the engine converts them to its exact column type,
    // with no binary floating point value in between.
    void setPrices(const QString& stok, const char* p1, const char* p2, const char* p3) const
    {
        exec(QStringLiteral("UPDATE STOK SET SATISFIYATI1 = ?, SATISFIYATI2 = ?, SATISFIYATI3 = ? WHERE STOKKODU = ?"),
             {QString::fromLatin1(p1), QString::fromLatin1(p2), QString::fromLatin1(p3), stok});
    }
    // Firebird keeps unquoted table names in upper case in RDB$RELATIONS, so the name has to be
    // given in upper case.
    bool hasTable(const char* name) const
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"),
                      {QString::fromLatin1(name)})
                   .toInt() > 0;
    }
};

// ---- the tables ----

TEST_F(StockLineHelpers, PriceListsTakeGeneratedKeysAndStaySound)
{
    // The account, the stock and the group have to exist first, because the lists refer to them;
    // the refused statements below check just that.
    addAccount(QStringLiteral("C1"));
    addStock(QStringLiteral("S1"));
    exec(QStringLiteral("INSERT INTO STOK_STOKGRUBU (STOKGRUBU, GRUPADI) VALUES (7, 'Grup')"));
    // INDEXNO is given as 0 here and left out of the next insert. Both ways must end with a
    // generated key above 0.
    exec(QStringLiteral("INSERT INTO CARI_FIYAT (INDEXNO, CARIKOD, STOKKOD, FIYAT, ORAN) VALUES (0, 'C1', 'S1', 5, 0)"));
    exec(QStringLiteral("INSERT INTO CARI_STOK_GROUP_INDIRIM (CARIKOD, STOKGRUBU, ALIS_ORAN, SATIS_ORAN) "
                        "VALUES ('C1', 7, 1, 2)"));
    EXPECT_GT(scalar(QStringLiteral("SELECT INDEXNO FROM CARI_FIYAT")).toInt(), 0);
    EXPECT_GT(scalar(QStringLiteral("SELECT INDEXNO FROM CARI_STOK_GROUP_INDIRIM")).toInt(), 0);
    EXPECT_EQ(one(QStringLiteral("SELECT FIYAT FROM CARI_FIYAT")), "5.000000"); // exact, not a float

    struct Refused {
        const char* name;
        const char* sql;
    };
    // Each statement breaks one rule against the rows above: C1 already has a price for S1 and a
    // discount for group 7. A rate of -100 is refused because the price is divided by 1 + ORAN /
    // 100, which would be 0.
    const Refused refused[] = {
        {"second special price of the stock",
         "INSERT INTO CARI_FIYAT (CARIKOD, STOKKOD, FIYAT) VALUES ('C1', 'S1', 6)"},
        {"special price of an unknown stock", "INSERT INTO CARI_FIYAT (CARIKOD, STOKKOD, FIYAT) VALUES ('C1', 'YOK', 6)"},
        {"special price of an unknown account",
         "INSERT INTO CARI_FIYAT (CARIKOD, STOKKOD, FIYAT) VALUES ('YOK', 'S1', 6)"},
        {"rate that makes the divisor 0",
         "UPDATE CARI_FIYAT SET ORAN = -100"},
        {"second discount of the group",
         "INSERT INTO CARI_STOK_GROUP_INDIRIM (CARIKOD, STOKGRUBU, SATIS_ORAN) VALUES ('C1', 7, 3)"},
        {"discount above 100", "UPDATE CARI_STOK_GROUP_INDIRIM SET SATIS_ORAN = 101"},
        {"group in use deleted", "DELETE FROM STOK_STOKGRUBU WHERE STOKGRUBU = 7"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        // failure() gives the error text of the statement, so an empty text would mean that the
        // engine accepted it.
        EXPECT_FALSE(failure(QString::fromLatin1(r.sql)).empty());
    }

    // The lists belong to the account: they go with it.
    exec(QStringLiteral("DELETE FROM CARI_BASLIK WHERE CARIKOD = 'C1'"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CARI_FIYAT")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CARI_STOK_GROUP_INDIRIM")).toInt(), 0);
}

// ---- the account's price ----

TEST_F(StockLineHelpers, AccountPriceIsTheSpecialPriceElseThePriceGroupsElseNone)
{
    addStock(QStringLiteral("S1"));
    // Three different prices, so that the result tells which column the group picked.
    setPrices(QStringLiteral("S1"), "10.5", "20.25", "30.125");
    struct Case {
        const char* name;
        const char* cari;
        QVariant grup;
        const char* ozelFiyat; // nullptr: none
        QVariant oran;
        std::optional<Decimal> beklenen;
        // True where a special price applies: it sets both discounts of the line to 0. A price
        // from the group, or no price, leaves them as they were.
        bool iskontolarSifir;
    };
    // A special price includes its rate, which is taken out by division: 118 / 1.18 = 100, and 10
    // / 1.03 = 9.7087378..., rounded to 9.708738. A1 is also in price group 2 but gets 100, not
    // 20.25, since the special price comes first.
    const Case cases[] = {
        {"special price holds its rate", "A1", 2, "118", 18, dec("100"), true},
        {"special price without a rate", "A2", {}, "100", {}, dec("100"), true},
        {"special price rounded to the card's six decimals", "A3", {}, "10", 3, dec("9.708738"), true},
        {"group 1", "A4", 1, nullptr, {}, dec("10.5"), false},
        {"group 2", "A5", 2, nullptr, {}, dec("20.25"), false},
        {"group 3", "A6", 3, nullptr, {}, dec("30.125"), false},
        {"no group leaves the price", "A7", {}, nullptr, {}, std::nullopt, false},
        {"unknown account leaves the price", "YOK", {}, nullptr, {}, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString cari = QString::fromLatin1(c.cari);
        // YOK is deliberately not added, so that one case asks for an account that does not exist.
        if (cari != QLatin1String("YOK"))
            addAccount(cari, c.grup);
        if (c.ozelFiyat)
            exec(QStringLiteral("INSERT INTO CARI_FIYAT (CARIKOD, STOKKOD, FIYAT, ORAN) VALUES (?, 'S1', ?, ?)"),
                 {cari, QString::fromLatin1(c.ozelFiyat), c.oran});
        // Each case starts from a fresh line with discounts of 5 and 7, so a reset to 0 can be
        // seen and cannot carry over to the next case.
        SecilenStok secilen;
        secilen.STOKKODU = QStringLiteral("S1");
        secilen.SATISISKONTOSU = dec("5");
        secilen.ALISISKONTOSU = dec("7");
        // The call returns the price and may also change the discounts in secilen, so the two
        // checks after it must follow the call.
        EXPECT_EQ(stock::cariOzelFiyat(m_db, cari, QStringLiteral("S1"), secilen), c.beklenen);
        EXPECT_EQ(secilen.SATISISKONTOSU, c.iskontolarSifir ? Decimal() : dec("5"));
        EXPECT_EQ(secilen.ALISISKONTOSU, c.iskontolarSifir ? Decimal() : dec("7"));
    }
    // Another stock of the same account does not take its special price.
    addStock(QStringLiteral("S2"));
    // A2 has a special price of 100 for S1 and no price group, so nothing is left to give S2 a
    // price.
    SecilenStok secilen;
    EXPECT_EQ(stock::cariOzelFiyat(m_db, QStringLiteral("A2"), QStringLiteral("S2"), secilen), std::nullopt);
}

TEST_F(StockLineHelpers, GroupDiscountIsTheAccountsRateForTheStocksGroup)
{
    exec(QStringLiteral("INSERT INTO STOK_STOKGRUBU (STOKGRUBU, GRUPADI) VALUES (1, 'Bir')"));
    exec(QStringLiteral("INSERT INTO STOK_STOKGRUBU (STOKGRUBU, GRUPADI) VALUES (2, 'İki')"));
    addStock(QStringLiteral("G1"));
    addStock(QStringLiteral("G2"));
    addStock(QStringLiteral("GRUPSUZ"));
    // The group column is spelled STOKGURUBU on the stock card but STOKGRUBU in the group and
    // discount tables.
    exec(QStringLiteral("UPDATE STOK SET STOKGURUBU = 1 WHERE STOKKODU = 'G1'"));
    exec(QStringLiteral("UPDATE STOK SET STOKGURUBU = 2 WHERE STOKKODU = 'G2'"));
    addAccount(QStringLiteral("A"));
    addAccount(QStringLiteral("B"));
    exec(QStringLiteral("INSERT INTO CARI_STOK_GROUP_INDIRIM (CARIKOD, STOKGRUBU, ALIS_ORAN, SATIS_ORAN) "
                        "VALUES ('A', 1, 2.5, 7.25)"));
    exec(QStringLiteral("INSERT INTO CARI_STOK_GROUP_INDIRIM (CARIKOD, STOKGRUBU, ALIS_ORAN, SATIS_ORAN) "
                        "VALUES ('B', 2, 0, 4)"));
    struct Case {
        const char* cari;
        const char* stok;
        std::optional<stock::GrupIskontosu> beklenen;
    };
    // The rate is found through the group on the stock's card and the account's row for that
    // group. A row with a rate of 0 still counts: B's purchase rate comes back as 0, whereas a
    // missing row gives no result at all.
    const Case cases[] = {
        {"A", "G1", stock::GrupIskontosu{dec("2.5"), dec("7.25")}},
        {"A", "G2", std::nullopt},      // A has no rate for group 2
        {"B", "G2", stock::GrupIskontosu{Decimal(), dec("4")}},
        {"A", "GRUPSUZ", std::nullopt}, // a stock without a group
        {"YOK", "G1", std::nullopt},
    };
    for (const auto& c : cases) {
        // The pair is the trace text, so a failure names its account and stock.
        SCOPED_TRACE(std::string(c.cari) + "/" + c.stok);
        EXPECT_EQ(stock::cariStokGroupOran(m_db, QString::fromLatin1(c.cari), QString::fromLatin1(c.stok)), c.beklenen);
    }
}

// ---- the last price ----

// Invoices and stock slips are not all in the firm schema yet: the test
// makes tables with just the columns the helper reads when the firm has
// none, and uses the real ones once they are there.
class StockLastPrice : public StockLineHelpers, public ::testing::WithParamInterface<SonFiyatKaynagi> {
protected:
    // The parameter decides which pair of tables the whole test works on: invoices with their
    // lines, or stock slips with theirs.
    void SetUp() override
    {
        StockLineHelpers::SetUp();
        const bool fatura = GetParam() == SonFiyatKaynagi::Fatura;
        m_baslik = fatura ? QStringLiteral("FATURA") : QStringLiteral("STOK_FIS");
        m_satir = fatura ? QStringLiteral("FATURA_HAREKET") : QStringLiteral("STOK_FIS_HAREKET");
        // The firm's own tables once they are part of the schema; until
        // then stand-ins with the columns the lookup reads.
        m_gercek = hasTable(m_baslik.toLatin1().constData());
        // m_gercek depends on the header table alone, and belge() and satir() use it to choose
        // what they write. The line table is checked for itself below, so each table is created
        // only when it is absent.
        if (!m_gercek)
            exec(QStringLiteral("CREATE TABLE %1 (INDEXNO INTEGER NOT NULL PRIMARY KEY, TIP SMALLINT, "
                                "CARIKOD VARCHAR(17), TARIH TIMESTAMP)")
                     .arg(m_baslik));
        // The temporary byte array lives until the end of the full expression, so the pointer
        // handed to hasTable stays valid during the call.
        if (!hasTable(m_satir.toLatin1().constData()))
            exec(QStringLiteral("CREATE TABLE %1 (INDEXNO INTEGER NOT NULL PRIMARY KEY, LINEINDEX INTEGER, "
                                "STOKKODU VARCHAR(30), FIYAT NUMERIC(18, 6), ISK1 NUMERIC(9, 4), ISK2 NUMERIC(9, 4))")
                     .arg(m_satir));
    }
    // Adds a document header. The caller chooses the key, which satir() then uses to attach lines
    // to it.
    void belge(int no, const QString& cari, BelgeTipi tip, const char* tarih) const
    {
        // The date is bound as a date and time value rather than as text, so its reading does not
        // depend on the engine's text format.
        const QDateTime when = QDateTime::fromString(QString::fromLatin1(tarih), Qt::ISODate);
        if (m_gercek)
            exec(QStringLiteral("INSERT INTO %1 (INDEXNO, TIP, CARIKOD, TARIH, %2, %3) VALUES (?, ?, ?, ?, 'T', ?)")
                     .arg(m_baslik,
                          m_baslik == QLatin1String("FATURA") ? QStringLiteral("FATNOSOL") : QStringLiteral("FISSOL"),
                          m_baslik == QLatin1String("FATURA") ? QStringLiteral("FATNOSAG") : QStringLiteral("FISSAG")),
                 {no, int(tip), cari, when, no});
        else
            exec(QStringLiteral("INSERT INTO %1 (INDEXNO, TIP, CARIKOD, TARIH) VALUES (?, ?, ?, ?)").arg(m_baslik),
                 {no, int(tip), cari, when});
    }
    void satir(int no, int belgeNo, const QString& stok, const char* fiyat, const QVariant& isk1,
               const QVariant& isk2) const
    {
        exec(QStringLiteral("INSERT INTO %1 (INDEXNO, LINEINDEX, STOKKODU, FIYAT, ISK1, ISK2) VALUES (?, ?, ?, ?, ?, ?)")
                 .arg(m_satir),
             {no, belgeNo, stok, QString::fromLatin1(fiyat), isk1,
              m_gercek && isk2.isNull() ? QVariant(0) : isk2}); // the firm's column has a default of 0
    }
    // Asks the helper with the source of the current parameter, so the same test body serves
    // invoices and slips.
    std::optional<SonFiyat> son(const QString& cari, const QString& stok, BelgeTipi tip) const
    {
        return stock::cariStokSonFiyat(m_db, cari, stok, GetParam(), tip);
    }

    // Table names cannot be bound as values, so they are put into the SQL text. They come only
    // from the fixed names in SetUp.
    QString m_baslik, m_satir;
    bool m_gercek = false;
};

TEST_P(StockLastPrice, ComesFromTheNewestDocumentThatHoldsTheStock)
{
    const QString a = QStringLiteral("A"), s = QStringLiteral("S1"), diger = QStringLiteral("S2");
    addAccount(a);
    addAccount(QStringLiteral("B"));
    addStock(s);
    addStock(diger);
    // The documents get newer from 1 to 5, and each one after the second differs from the question
    // in one respect: its stock, its type or its account. A lookup that ignored one of these would
    // return 99, 50 or 70.
    belge(1, a, BelgeTipi::Satis, "2026-01-10T09:00:00");
    satir(11, 1, s, "10", 1, 2);
    belge(2, a, BelgeTipi::Satis, "2026-01-15T09:00:00");
    satir(21, 2, s, "11", 3, 3);
    satir(22, 2, s, "12.5", 3, QVariant()); // the later line of the same document wins; no ISK2 reads 0
    belge(3, a, BelgeTipi::Satis, "2026-02-01T09:00:00");
    satir(31, 3, diger, "99", 9, 9); // newer, but without the stock
    belge(4, a, BelgeTipi::Alis, "2026-03-01T09:00:00");
    satir(41, 4, s, "50", 0, 0); // a purchase: not a sales price
    belge(5, QStringLiteral("B"), BelgeTipi::Satis, "2026-04-01T09:00:00");
    satir(51, 5, s, "70", 0, 0); // another account's

    // For A's sales of S1, documents 3, 4 and 5 fall away and document 2 is newer than 1. Of its
    // two lines, 22 beats 21, which gives 12.5 with discounts 3 and 0.
    EXPECT_EQ(son(a, s, BelgeTipi::Satis), (SonFiyat{dec("12.5"), dec("3"), Decimal()}));
    // Asking for the purchase type turns to document 4, the only purchase entered.
    EXPECT_EQ(son(a, s, BelgeTipi::Alis), (SonFiyat{dec("50"), Decimal(), Decimal()}));
    EXPECT_EQ(son(a, diger, BelgeTipi::Satis), (SonFiyat{dec("99"), dec("9"), dec("9")}));
    // S2 stands only on a sale, so the purchase question has no answer, not the sales price.
    EXPECT_EQ(son(a, diger, BelgeTipi::Alis), std::nullopt);
    // C has no card and no documents, which gives an empty result and no error.
    EXPECT_EQ(son(QStringLiteral("C"), s, BelgeTipi::Satis), std::nullopt);
}

TEST_P(StockLastPrice, QuotesAndTurkishLettersAreValuesNotSql)
{
    // The account and stock codes hold both kinds of quote and Turkish letters, and must match the
    // stored text exactly.
    const QString cari = QStringLiteral("ÇAĞ'Rİ"), stok = QStringLiteral("ŞİŞE'1 \"B\"");
    addAccount(cari);
    addStock(stok);
    belge(1, cari, BelgeTipi::Satis, "2026-01-10T09:00:00");
    satir(11, 1, stok, "3.25", 0, 0);
    EXPECT_EQ(son(cari, stok, BelgeTipi::Satis), (SonFiyat{dec("3.25"), Decimal(), Decimal()}));
    // As a value this text is just a code that no document carries. Joined into the SQL, its
    // condition would be true for each row and 3.25 would come back.
    EXPECT_EQ(son(QStringLiteral("x' OR '1'='1"), stok, BelgeTipi::Satis), std::nullopt);
}

// Each TEST_P above runs once for invoices and once for stock slips.
INSTANTIATE_TEST_SUITE_P(Kinds, StockLastPrice, ::testing::Values(SonFiyatKaynagi::Fatura, SonFiyatKaynagi::StokFisi),
                         [](const auto& param) {
                             // The text becomes part of the test's name, where GoogleTest accepts
                             // only letters, digits and underscores.
                             return param.param == SonFiyatKaynagi::Fatura ? std::string("Fatura")
                                                                           : std::string("StokFisi");
                         });

// ---- exact lookups ----

TEST_F(StockLineHelpers, AccountLookupFindsOnlyAValueThatNamesOneAccount)
{
    // K1 has a tax number of its own, K2 and K3 share one, and K3 and ÖZ'Ş have no barcode. The
    // cases below depend on this.
    addAccount(QStringLiteral("K1"), {}, QStringLiteral("1234567890"), QStringLiteral("869000000001"));
    addAccount(QStringLiteral("K2"), {}, QStringLiteral("1111111111"), QStringLiteral("869000000002"));
    addAccount(QStringLiteral("K3"), {}, QStringLiteral("1111111111"));
    addAccount(QStringLiteral("ÖZ'Ş"), {}, QStringLiteral("9"));
    struct Case {
        const char* name;
        CariKolon kolon;
        QString deger;
        std::optional<QString> beklenen;
    };
    // A value shared by two accounts gives no result rather than the first match. The tax number
    // that is too long begins with K1's, so it would find K1 if it were cut; it has to give no
    // result, and no error either.
    const Case cases[] = {
        {"code", CariKolon::Kod, QStringLiteral("K2"), QStringLiteral("K2")},
        {"barcode", CariKolon::Barkod, QStringLiteral("869000000001"), QStringLiteral("K1")},
        {"tax number", CariKolon::VergiNo, QStringLiteral("1234567890"), QStringLiteral("K1")},
        {"tax number of two accounts", CariKolon::VergiNo, QStringLiteral("1111111111"), std::nullopt},
        {"title", CariKolon::Unvan, QStringLiteral("Ünvan K3"), QStringLiteral("K3")},
        {"quote and Turkish letters", CariKolon::Kod, QStringLiteral("ÖZ'Ş"), QStringLiteral("ÖZ'Ş")},
        {"text that would be SQL", CariKolon::Kod, QStringLiteral("K1' OR '1'='1"), std::nullopt},
        {"no such code", CariKolon::Kod, QStringLiteral("K9"), std::nullopt},
        {"empty value", CariKolon::Barkod, QString(), std::nullopt}, // K3 and ÖZ'Ş have none
        {"longer than the column", CariKolon::VergiNo, QStringLiteral("1234567890123456"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The lookup returns the account's code, whichever column was searched.
        EXPECT_EQ(stock::cariBul(m_db, c.kolon, c.deger), c.beklenen);
    }
}

TEST_F(StockLineHelpers, StockLookupByBarcodeFillsTheLinesStock)
{
    addStock(QStringLiteral("B1"));
    // The fields get values that differ from each other where possible, so that two columns
    // swapped in the lookup would show.
    exec(QStringLiteral("UPDATE STOK SET BARKODNO = '8690000000011', SATISFIYATI1 = 12.345678, ZORUNLUMIKTAR = 2.75, "
                        "KDVDAHIL = 1, SATISISKONTOSU = 5, ALISISKONTOSU = 3, ALISFIYATI = 8.5 WHERE STOKKODU = 'B1'"));
    // The card's quantity comes from this entry of 4, which MIKTAR is checked against below.
    move(QStringLiteral("B1"), 1, "4");
    addStock(QStringLiteral("B2"));
    addStock(QStringLiteral("B3"));
    // B2 and B3 share a barcode on purpose, for the case in which a barcode does not name one
    // stock.
    exec(QStringLiteral("UPDATE STOK SET BARKODNO = '111' WHERE STOKKODU IN ('B2', 'B3')"));
    addStock(QStringLiteral("Ç'İ\"1"));

    const auto s = stock::stokBul(m_db, StokKolon::Barkod, QStringLiteral("8690000000011"));
    // Everything below reads through s, so the test has to stop here when nothing was found.
    ASSERT_TRUE(s);
    EXPECT_EQ(s->STOKKODU, QStringLiteral("B1"));
    EXPECT_EQ(s->STOKAD, QStringLiteral("Stok B1"));
    EXPECT_EQ(s->SATISFIYATI, dec("12.345678"));
    EXPECT_EQ(s->ZORUNLUMIKTAR, 2); // cut, not rounded
    EXPECT_EQ(s->KDVORAN, 20);     // VAT group 4
    EXPECT_EQ(s->KDVDAHIL, 1);
    EXPECT_EQ(s->BIRIM, 0);
    EXPECT_EQ(s->birimAdi, QStringLiteral("ADET"));
    EXPECT_EQ(s->PARABIRIMI, 0);
    EXPECT_EQ(s->SATISISKONTOSU, dec("5"));
    EXPECT_EQ(s->ALISISKONTOSU, dec("3"));
    EXPECT_EQ(s->ALISFIYATI, dec("8.5"));
    // Comparing with an optional tells warehouse 0, which is a real warehouse, from no warehouse.
    EXPECT_EQ(s->DEPONO, std::optional<int>(0));
    EXPECT_EQ(s->MIKTAR, 4);

    struct Case {
        const char* name;
        StokKolon kolon;
        QString deger;
        std::optional<QString> beklenen;
    };
    // The long barcode begins with B1's and must not match it by being cut. A single space counts
    // as empty and must not find the stocks that have no barcode.
    const Case cases[] = {
        {"barcode of two stocks", StokKolon::Barkod, QStringLiteral("111"), std::nullopt},
        {"code with a quote and Turkish letters", StokKolon::Kod, QStringLiteral("Ç'İ\"1"), QStringLiteral("Ç'İ\"1")},
        {"text that would be SQL", StokKolon::Kod, QStringLiteral("B1' OR '1'='1"), std::nullopt},
        {"barcode longer than the column", StokKolon::Barkod, QStringLiteral("86900000000112345"), std::nullopt},
        {"empty barcode", StokKolon::Barkod, QStringLiteral(" "), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = stock::stokBul(m_db, c.kolon, c.deger);
        // Only the code is compared, and an empty result stays empty, so found and not found go
        // through one check.
        EXPECT_EQ(r ? std::optional<QString>(r->STOKKODU) : std::nullopt, c.beklenen);
    }
}

TEST_F(StockLineHelpers, QuickEntryFindsByBarcodeOrCodeAndTellsOnceWhenNone)
{
    addStock(QStringLiteral("B1"));
    addStock(QStringLiteral("B2"));
    addStock(QStringLiteral("K1"));
    exec(QStringLiteral("UPDATE STOK SET BARKODNO = '8690001' WHERE STOKKODU = 'B1'"));
    // A barcode that is another stock's code: the barcode wins.
    exec(QStringLiteral("UPDATE STOK SET BARKODNO = 'B1' WHERE STOKKODU = 'B2'"));

    using stock::HizliArama;
    // A list with one message: a case that expects it fails both when nothing is told and when the
    // message comes twice.
    const QStringList yok{QStringLiteral("Kayıt Bulunamadı")};
    struct Case {
        const char* name;
        HizliArama arama;
        QString metin;
        std::optional<QString> beklenen;
        QStringList uyarilar;
    };
    // The text B1 is both the code of B1 and the barcode of B2, so the combined search gives B2.
    // Spaces around a barcode are ignored, and a text of spaces alone finds nothing but gives no
    // warning either, unlike a text that is not found.
    const Case cases[] = {
        {"barcode, padded", HizliArama::Barkod, QStringLiteral(" 8690001 "), QStringLiteral("B1"), {}},
        {"a code is no barcode", HizliArama::Barkod, QStringLiteral("K1"), std::nullopt, yok},
        {"code", HizliArama::Kod, QStringLiteral("K1"), QStringLiteral("K1"), {}},
        {"a barcode is no code", HizliArama::Kod, QStringLiteral("8690001"), std::nullopt, yok},
        {"barcode before code", HizliArama::BarkodVeyaKod, QStringLiteral("B1"), QStringLiteral("B2"), {}},
        {"code when no barcode", HizliArama::BarkodVeyaKod, QStringLiteral("K1"), QStringLiteral("K1"), {}},
        {"neither, told once", HizliArama::BarkodVeyaKod, QStringLiteral("YOK"), std::nullopt, yok},
        {"empty names nothing", HizliArama::BarkodVeyaKod, QStringLiteral("  "), std::nullopt, {}},
    };
    // The silent lookup finds the same stock and tells nothing.
    for (const bool sessiz : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (sessiz ? " (silent)" : ""));
            // A new port for each case, so that the warnings of one case are not counted in the
            // next.
            ScriptedPort port;
            const auto r = stock::hizliStokBul(m_db, c.arama, c.metin, port, sessiz);
            EXPECT_EQ(r ? std::optional<QString>(r->STOKKODU) : std::nullopt, c.beklenen);
            EXPECT_EQ(port.warningTexts(), sessiz ? QStringList{} : c.uyarilar);
        }
    }
}

// ---- the choosers ----

TEST_F(StockLineHelpers, PriceChooserGivesThePriceAndItsDescriptionAndEscKeepsTheLine)
{
    QString asked;
    std::optional<stock::FiyatSecimi> answer;
    // The window is replaced by a function that notes the stock it was asked for and returns the
    // current answer. Since answer is captured by reference, the test can change it between calls
    // without registering again.
    Pickers::registerWindow<stock::PricePicker>([&](const stock::PricePickerArgs& a) {
        asked = a.stokKodu;
        return answer;
    });
    stock::FiyatSecimi chosen;
    chosen.fiyat = dec("17.5");
    chosen.aciklama = QStringLiteral("1 * 2 * Mavi");
    answer = chosen;
    // Only the stock's code is passed; the registered window supplies the price and the
    // description.
    const auto r = stock::stokFiyatget(QStringLiteral("S1"));
    EXPECT_EQ(asked, QStringLiteral("S1"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->fiyat, dec("17.5"));
    EXPECT_EQ(r->aciklama, QStringLiteral("1 * 2 * Mavi"));

    // An empty answer is what a window closed without a choice returns, and it must reach the
    // caller as no price.
    answer.reset(); // Esc
    EXPECT_FALSE(stock::stokFiyatget(QStringLiteral("S1")));
}

TEST_F(StockLineHelpers, EquivalentChoiceMakesTheLineThatStockInTheSameWarehouse)
{
    addDepo(2, QStringLiteral("Şube"));
    addStock(QStringLiteral("ANA"));
    addStock(QStringLiteral("MUA"));
    exec(QStringLiteral("UPDATE STOK SET SATISFIYATI1 = 40, BARKODNO = '5' WHERE STOKKODU = 'MUA'"));
    // MUA's 3 pieces are in warehouse 2 alone, so the quantity read at the end depends on the
    // warehouse that is asked for.
    move(QStringLiteral("MUA"), 1, "3", 2);
    const auto ana = stock::stokBul(m_db, StokKolon::Kod, QStringLiteral("ANA"));
    ASSERT_TRUE(ana);
    // The line starts as a copy of ANA's card and is moved to warehouse 2, which the choice of an
    // equivalent has to keep.
    SecilenStok secilen = *ana;
    secilen.DEPONO = 2;

    std::optional<stock::MuadilSecimi> answer;
    stock::EquivalentPickerArgs asked;
    Pickers::registerWindow<stock::EquivalentPicker>([&](const stock::EquivalentPickerArgs& a) {
        asked = a;
        return answer;
    });
    // answer is still empty here, so the call reports no change and the line has to keep ANA, as
    // checked below.
    EXPECT_FALSE(stock::stokMuadilget(m_db, QStringLiteral("ANA"), QStringLiteral("Stok ANA"), secilen)); // Esc
    EXPECT_EQ(asked.kod, QStringLiteral("ANA"));
    EXPECT_EQ(asked.ad, QStringLiteral("Stok ANA"));
    EXPECT_EQ(secilen.STOKKODU, QStringLiteral("ANA"));

    answer = stock::MuadilSecimi{QStringLiteral("MUA"), dec("40")};
    // The same call with an answer looks the chosen stock up and overwrites the line with its
    // code, name and price.
    ASSERT_TRUE(stock::stokMuadilget(m_db, QStringLiteral("ANA"), QStringLiteral("Stok ANA"), secilen));
    EXPECT_EQ(secilen.STOKKODU, QStringLiteral("MUA"));
    EXPECT_EQ(secilen.STOKAD, QStringLiteral("Stok MUA"));
    EXPECT_EQ(secilen.SATISFIYATI, dec("40"));
    EXPECT_EQ(secilen.DEPONO, std::optional<int>(2));
    EXPECT_EQ(secilen.MIKTAR, 3); // in the line's warehouse, not the card's default one
}

TEST_F(StockLineHelpers, LotChooserHandsTheStockAndModeAndGivesTheLot)
{
    stock::LotPickerArgs asked;
    // The first call returns this lot. The answer is emptied afterwards to stand for a cancelled
    // window.
    std::optional<QString> answer = QStringLiteral("L-7");
    Pickers::registerWindow<stock::LotPicker>([&](const stock::LotPickerArgs& a) {
        asked = a;
        return answer;
    });
    EXPECT_EQ(stock::stokPartiLotSecim(QStringLiteral("S1"), 2), QStringLiteral("L-7"));
    EXPECT_EQ(asked.stokKodu, QStringLiteral("S1"));
    EXPECT_EQ(asked.tipi, 2);
    answer.reset();
    // Without a choice the result is an empty string, not an empty optional, so callers have to
    // test for empty text.
    EXPECT_EQ(stock::stokPartiLotSecim(QStringLiteral("S1"), 1), QString());
    // Mode 1 after mode 2 shows that the argument is passed on with each call.
    EXPECT_EQ(asked.tipi, 1);
}

// ---- production ----

TEST_F(StockLineHelpers, ProductionIsOfferedOnlyForAStockARecipeMakes)
{
    addStock(QStringLiteral("URUN"));
    // HAM never enters a recipe, so it must stay without production even after a recipe exists.
    addStock(QStringLiteral("HAM"));
    EXPECT_FALSE(stock::stokUretimiVarmi(m_db, QStringLiteral("URUN"))); // no recipe yet
    exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI (INDEXNO, RECETEKODU, RECETEADI) VALUES (1, 'R1', 'R')"));
    // LINEINDEX 1 ties this product row to the recipe with INDEXNO 1.
    exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI_URUN (LINEINDEX, STOKKODU, MIKTAR) VALUES (1, 'URUN', 1)"));
    EXPECT_TRUE(stock::stokUretimiVarmi(m_db, QStringLiteral("URUN")));
    EXPECT_FALSE(stock::stokUretimiVarmi(m_db, QStringLiteral("HAM")));
    // The text is compared as a code. Joined into the SQL, it would match the product row just
    // added and return true.
    EXPECT_FALSE(stock::stokUretimiVarmi(m_db, QStringLiteral("URUN' OR '1'='1")));
}

TEST_F(StockLineHelpers, ProductionSlipOpensANewSlipOnceItsFormIsPartOfTheProgram)
{
    // The return value tells whether a form took the request, so with nothing installed it is
    // false.
    EXPECT_FALSE(stock::stokUretimiYap()); // nothing installed

    AreaRegistry area;
    registerStockArea(area);
    EXPECT_FALSE(stock::stokUretimiYap()); // the stock forms are there, the production slip is not

    std::vector<MenuCall> calls;
    // A function that records its calls takes the place of the form, and registering it under this
    // class name is enough to make the next call succeed.
    registerForm(QStringLiteral("TF_Uretim_Fisi"), [&](const MenuCall& c) { calls.push_back(c); });
    EXPECT_TRUE(stock::stokUretimiYap());
    // Exactly one call is expected, and the assert also protects the reads of calls[0] below.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].formClass, QStringLiteral("TF_Uretim_Fisi"));
    EXPECT_TRUE(requestOf(calls[0]).newRecord);
    EXPECT_EQ(requestOf(calls[0]).number, 1); // filled in at once

    // The registered form captures calls by reference, so it has to go before this test ends.
    clearMenuRegistry();
    // The stock area is registered above, and TearDown does not take out these two windows, so it
    // is done here.
    Pickers::registerWindow<stock::StockPicker>({});
    Pickers::registerWindow<stock::BulkLineEditPicker>({});
}

} // namespace
} // namespace darvo::test
