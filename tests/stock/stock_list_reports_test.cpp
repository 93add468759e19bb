// The stock list and valuation reports against a small firm: two
// warehouses, stocks counted in a second unit, a transfer, an invoice exit
// late on the month's last day and a slip exit; each kind's rows against
// quantities and values worked out here from those movements; the window's
// boxes per kind, its defaults and what it refuses; the user's templates;
// the period queries' plans.

#include "StockFirm.h"

#include "db/fbsql/FbApi.h"
#include "report/PrintKinds.h"
#include "report/PrintSetup.h"
#include "report/Report.h"
#include "report/Template.h"
#include "stock/StokListeRaporlari.h"
#include "stock/forms/TF_Stok_Kriter_2.h"
#include "support/Shots.h"
#include "ui/report/TF_Onizleme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlError>

namespace darvo::test {
namespace {

using stock::Degerleme;
using stock::StokListeRaporu;

class StockListReportsTest : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        addDepo(1, QStringLiteral("ŞUBE"));
        exec(QStringLiteral("INSERT INTO STOK_STOKGRUBU (STOKGRUBU, GRUPADI) VALUES (1, 'Gıda')"));
        addStock(QStringLiteral("A1"));
        addStock(QStringLiteral("A2"), 1);
        addStock(QStringLiteral("B'1"));
        addStock(QStringLiteral("C1"));
        // A1 excludes VAT (20 %), A2 includes it.
        kart("A1", "100", "110", "120", 0, "50", "55", "118", 1);
        kart("A2", "236", "240", "250", 1, "100", "90", "230", 1);
        kart("C1", "10", "10", "10", 0, "5", "5", "5", QVariant());

        // A1: 10 opened and 2 packets of 12 bought into the centre, 5 moved
        // to the branch, 1 sold there by slip on the 20th and 3 invoiced at
        // the centre on 31 March at 18:00.
        move(QStringLiteral("A1"), 0, "10", 0, 0, 3, QStringLiteral("2026-03-01T09:00:00"), "50");
        move(QStringLiteral("A1"), 1, "2", 0, 4, 1, QStringLiteral("2026-03-05T10:00:00"), "600");
        move(QStringLiteral("A1"), 2, "5", 0, 0, 10, QStringLiteral("2026-03-10T10:00:00"), "50");
        move(QStringLiteral("A1"), 1, "5", 1, 0, 10, QStringLiteral("2026-03-10T10:00:00"), "50");
        move(QStringLiteral("A1"), 2, "1", 1, 0, 2, QStringLiteral("2026-03-20T10:00:00"), "115");
        move(QStringLiteral("A1"), 2, "3", 0, 0, 1, QStringLiteral("2026-03-31T18:00:00"), "120");
        // A2: 2 boxes of 2.5 opened at the branch, 2 sold there.
        move(QStringLiteral("A2"), 0, "2", 1, 5, 3, QStringLiteral("2026-03-01T09:00:00"), "100");
        move(QStringLiteral("A2"), 2, "2", 1, 0, 2, QStringLiteral("2026-03-15T10:00:00"), "230");
        // C1: nothing left at the centre, one short at the branch.
        move(QStringLiteral("C1"), 0, "4", 0, 0, 3, QStringLiteral("2026-03-01T09:00:00"), "5");
        move(QStringLiteral("C1"), 2, "4", 0, 0, 2, QStringLiteral("2026-03-02T10:00:00"), "10");
        move(QStringLiteral("C1"), 2, "1", 1, 0, 2, QStringLiteral("2026-03-03T10:00:00"), "10");
        exec(QStringLiteral("UPDATE STOK SET AKTIF = 0 WHERE STOKKODU = 'B''1'"));
    }

    void kart(const char* kod, const char* s1, const char* s2, const char* s3, int kdvDahil, const char* alis,
              const char* ort, const char* sonSatis, const QVariant& grup) const
    {
        exec(QStringLiteral("UPDATE STOK SET SATISFIYATI1 = ?, SATISFIYATI2 = ?, SATISFIYATI3 = ?, KDVDAHIL = ?, "
                            "ALISFIYATI = ?, MALIYETORT = ?, SONSATISFIYATI = ?, STOKGURUBU = ? WHERE STOKKODU = ?"),
             {QString::fromLatin1(s1), QString::fromLatin1(s2), QString::fromLatin1(s3), kdvDahil,
              QString::fromLatin1(alis), QString::fromLatin1(ort), QString::fromLatin1(sonSatis), grup,
              QString::fromLatin1(kod)});
    }

    // The criteria as the window starts: "den çok" 1.
    static report::Criteria varsayilan()
    {
        report::Criteria k;
        k.set(QStringLiteral("miktar.from"), QStringLiteral("1"));
        return k;
    }
    static report::Criteria donem(int sonGun, std::optional<int> depo = {})
    {
        report::Criteria k = varsayilan();
        k.set(QStringLiteral("tarih"), true);
        k.set(QStringLiteral("tarih.from"), QDate(2026, 3, 1));
        k.set(QStringLiteral("tarih.to"), QDate(2026, 3, sonGun));
        if (depo)
            k.set(QStringLiteral("depo"), *depo);
        return k;
    }
    // The stock code range from `bas` to `bit`.
    static void kodlar(report::Criteria& k, const QString& bas, const QString& bit)
    {
        k.set(QStringLiteral("stok.from"), bas);
        k.set(QStringLiteral("stok.to"), bit);
    }

    std::vector<std::string> satirlar(StokListeRaporu tur, const report::Criteria& k, const QStringList& alanlar) const
    {
        return kaynak(stock::stokListeSatirlari(m_db, tur, k), alanlar);
    }
    static std::vector<std::string> kaynak(const report::SourcePtr& s, const QStringList& alanlar)
    {
        std::vector<std::string> out;
        for (int i = 0; i < s->rowCount(); ++i) {
            QStringList h;
            for (const QString& a : alanlar)
                h << metin(s->value(i, a));
            out.push_back(h.join(QLatin1Char('|')).toStdString());
        }
        return out;
    }
    // Numbers without trailing zeros, whether the engine gave text or numbers.
    static QString metin(const QVariant& v)
    {
        if (v.isNull())
            return QStringLiteral("<null>");
        QString t = v.typeId() == QMetaType::QString ? v.toString().trimmed() : Decimal::fromVariant(v).toString();
        static const QRegularExpression sayi(QStringLiteral("^-?[0-9]+\\.[0-9]+$"));
        if (sayi.match(t).hasMatch()) {
            while (t.endsWith(QLatin1Char('0')))
                t.chop(1);
            if (t.endsWith(QLatin1Char('.')))
                t.chop(1);
        }
        return t;
    }
    static QString sayfalar(const report::Report& r)
    {
        const auto doc = report::layout(r, {.printDate = QDate(2026, 12, 16)});
        QString t;
        for (int p = 0; p < doc.pageCount(); ++p)
            t += doc.pageText(p) + QLatin1Char('\n');
        return t;
    }
    // The engine's plan of a statement (its named values as markers).
    QString planOf(const QString& sql) const
    {
        QSqlQuery q(m_db);
        if (!q.prepare(QString(sql).replace(QRegularExpression(QStringLiteral(":[A-Z0-9]+")), QStringLiteral("?"))))
            return QStringLiteral("not prepared: ") + q.lastError().text();
        return fbsql::statementPlan(q);
    }
};

const QStringList kKod{QStringLiteral("STOKKODU")};

TEST_F(StockListReportsTest, TheFirmsMovementsAddUpAsTheReportsExpect)
{
    // The fixture's own check: the card and warehouse totals the reports
    // read are the main unit's sums of the movements.
    EXPECT_EQ(cardTotals(QStringLiteral("A1")), "30.00|34.00|4.00|10.00");
    EXPECT_EQ(depoTotals(QStringLiteral("A1")), (std::vector<std::string>{"0|26.00", "1|4.00"}));
    EXPECT_EQ(cardTotals(QStringLiteral("A2")), "3.00|5.00|2.00|5.00");
    EXPECT_EQ(cardTotals(QStringLiteral("C1")), "-1.00|4.00|5.00|4.00");
    for (const char* k : {"A1", "A2", "C1"})
        expectTotalsAreTheSums(QString::fromLatin1(k));
}

TEST_F(StockListReportsTest, CardListsTakeTheConditionsAndTheStartingQuantity)
{
    report::Criteria bos;
    report::Criteria tirnak;
    kodlar(tirnak, QStringLiteral("B'1"), QStringLiteral("B'1"));
    report::Criteria ozel = bos;
    ozel.set(QStringLiteral("ozelkod1"), QStringLiteral("X' OR '1'='1"));
    struct Durum {
        const char* ad;
        StokListeRaporu tur;
        report::Criteria k;
        std::vector<std::string> beklenen;
    } durumlar[] = {
        {"the window's 1: at least one", StokListeRaporu::AlisSatisFiyatlari, varsayilan(), {"A1", "A2"}},
        {"emptied: every stock", StokListeRaporu::GenelListe, bos, {"A1", "A2", "B'1", "C1"}},
        {"a quote in the code range", StokListeRaporu::GenelListe, tirnak, {"B'1"}},
        {"typed text stays a value", StokListeRaporu::GenelListe, ozel, {}},
        {"by group, grouped stocks only", StokListeRaporu::GrupluFiyatListesi, bos, {"A1", "A2"}},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(satirlar(d.tur, d.k, kKod), d.beklenen) << d.ad;

    // The count sheet chart: the sheets' rows of the stocks the boxes
    // choose, on the count sheet's print-out.
    {
        QSqlQuery q(m_db);
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO STOK_SAYIM_BASLIK (INDEXNO, ACIKLAMA, AKTIF) VALUES (7, 'Yıl sonu', 1)")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO STOK_SAYIM_AYRINTI (LINEINDEX, STOKKODU, STOKAD, MIKTAR, SAYIM1) "
                                          "SELECT 7, STOKKODU, STOKAD, MIKTAR, MIKTAR + 1 FROM STOK "
                                          "WHERE STOKKODU IN ('A1', 'A2', 'C1')")))
            << q.lastError().text().toStdString();
    }
    EXPECT_EQ(satirlar(StokListeRaporu::SayimCizelgesi, varsayilan(), {QStringLiteral("STOKKODU"), QStringLiteral("SAYIM1")}),
              (std::vector<std::string>{"A1|31", "A2|4"}));
    EXPECT_EQ(satirlar(StokListeRaporu::SayimCizelgesi, tirnak, kKod), std::vector<std::string>{});
    const QString sayim = sayfalar(stock::stokListeRaporu(m_db, StokListeRaporu::SayimCizelgesi, bos));
    EXPECT_TRUE(sayim.contains(QStringLiteral("SAYIM LİSTESİ"))) << sayim.toStdString();
    EXPECT_TRUE(sayim.contains(QStringLiteral("Yıl sonu"))) << sayim.toStdString();

    // The general list's state, the financial list's three values
    // (30 x 55, 30 x 50, 30 x 118 for A1) and their totals.
    const QString genel = sayfalar(stock::stokListeRaporu(m_db, StokListeRaporu::GenelListe, bos));
    EXPECT_EQ(genel.count(QStringLiteral("Aktif")), 3) << genel.toStdString();
    EXPECT_EQ(genel.count(QStringLiteral("Pasif")), 1) << genel.toStdString();
    EXPECT_TRUE(genel.contains(QStringLiteral("Listelenen Kayıt Sayısı : 4"))) << genel.toStdString();
    EXPECT_EQ(satirlar(StokListeRaporu::FinansalGenel, varsayilan(),
                       {QStringLiteral("STOKKODU"), QStringLiteral("MIKTAR"), QStringLiteral("ORT_DEGER"),
                        QStringLiteral("ALIS_DEGER"), QStringLiteral("SATIS_DEGER")}),
              (std::vector<std::string>{"A1|30|1650|1500|3540", "A2|3|270|300|690"}));
    const QString finans = sayfalar(stock::stokListeRaporu(m_db, StokListeRaporu::FinansalGenel, varsayilan()));
    for (const char* toplam : {"1,920.00", "1,800.00", "4,230.00"})
        EXPECT_TRUE(finans.contains(QString::fromLatin1(toplam))) << toplam << "\n" << finans.toStdString();
}

// The stock boxes as the lists' conditions on the cards: a key of 0 is a
// key, a quantity bound narrows below 0 too and takes the program's typed
// form.
TEST_F(StockListReportsTest, TheStockBoxesNarrowTheCardsByCodeGroupMakerAndQuantity)
{
    exec(QStringLiteral("INSERT INTO STOK_URETICI_FIRMA (FIRMAKODU, FIRMAADI) VALUES (0, 'Yerli')"));
    exec(QStringLiteral("INSERT INTO STOK_URETICI_FIRMA (FIRMAKODU, FIRMAADI) VALUES (4, 'İthal')"));
    exec(QStringLiteral("UPDATE STOK SET URETICIKODU = IIF(STOKKODU = 'C1', 0, 4) WHERE STOKKODU IN ('A1', 'C1')"));
    exec(QStringLiteral("UPDATE STOK SET OZELKOD2 = 'K2' WHERE STOKKODU = 'A2'"));
    const struct {
        const char* ad;
        QVariantMap secim;
        std::vector<std::string> beklenen;
    } durumlar[] = {
        {"group", {{"grup", 1}}, {"A1", "A2"}},
        {"maker 0", {{"uretici", 0}}, {"C1"}},
        {"maker none", {{"uretici", QVariant()}}, {"A1", "A2", "B'1", "C1"}},
        {"second special code", {{"ozelkod2", "K2"}}, {"A2"}},
        {"quantity up to 0", {{"miktar.to", "0"}}, {"B'1", "C1"}},
        {"quantity as typed", {{"miktar.from", "3"}, {"miktar.to", "1,000"}}, {"A1", "A2"}},
        {"code range and group", {{"stok.from", "A2"}, {"grup", 1}}, {"A2"}},
    };
    for (const auto& d : durumlar) {
        report::Criteria k;
        for (auto it = d.secim.cbegin(); it != d.secim.cend(); ++it)
            k.set(it.key(), it.value());
        EXPECT_EQ(satirlar(StokListeRaporu::GenelListe, k, kKod), d.beklenen) << d.ad;
    }
}

TEST_F(StockListReportsTest, WarehouseListShowsEachWarehousesQuantity)
{
    const QStringList alanlar{QStringLiteral("STOKKODU"), QStringLiteral("DEPONO"), QStringLiteral("MIKTAR")};
    EXPECT_EQ(satirlar(StokListeRaporu::DepoListesi, varsayilan(), alanlar),
              (std::vector<std::string>{"A1|0|26", "A1|1|4", "A2|1|3"}));
    report::Criteria sube;
    sube.set(QStringLiteral("depo"), 1);
    kodlar(sube, QStringLiteral("A1"), QStringLiteral("C1"));
    EXPECT_EQ(satirlar(StokListeRaporu::DepoListesi, sube, alanlar),
              (std::vector<std::string>{"A1|1|4", "A2|1|3", "C1|1|-1"}));
    const QString t = sayfalar(stock::stokListeRaporu(m_db, StokListeRaporu::DepoListesi, varsayilan()));
    EXPECT_TRUE(t.contains(QStringLiteral("Toplam Miktar : 33"))) << t.toStdString();
}

TEST_F(StockListReportsTest, ValuationOfTheCardsQuantities)
{
    const QStringList alanlar{QStringLiteral("STOKKODU"), QStringLiteral("DEPONO"), QStringLiteral("MIKTAR"),
                              QStringLiteral("FIYAT"), QStringLiteral("TUTAR")};
    report::Criteria k;  // emptied: C1's 0 and -1 are left out by their own rows
    struct Durum {
        Degerleme d;
        std::vector<std::string> beklenen;
    } durumlar[] = {
        // A1's 100 plus 20 % VAT; A2's 236 includes it already.
        {Degerleme::SatisFiyati, {"A1|0|26|120|3120", "A1|1|4|120|480", "A2|1|3|236|708"}},
        {Degerleme::AlisFiyati, {"A1|0|26|60|1560", "A1|1|4|60|240", "A2|1|3|120|360"}},
        {Degerleme::OrtalamaMaliyet, {"A1|0|26|66|1716", "A1|1|4|66|264", "A2|1|3|108|324"}},
    };
    for (const Durum& d : durumlar) {
        k.set(QStringLiteral("degerleme"), int(d.d));
        EXPECT_EQ(satirlar(StokListeRaporu::FinansalDurum, k, alanlar), d.beklenen) << int(d.d);
    }
    k.set(QStringLiteral("degerleme"), int(Degerleme::SatisFiyati));
    k.set(QStringLiteral("depo"), 1);
    EXPECT_EQ(satirlar(StokListeRaporu::FinansalDurum, k, alanlar),
              (std::vector<std::string>{"A1|1|4|120|480", "A2|1|3|236|708"}));

    k.set(QStringLiteral("depo"), QVariant());
    const QString t = sayfalar(stock::stokListeRaporu(m_db, StokListeRaporu::FinansalDurum, k));
    EXPECT_TRUE(t.contains(QStringLiteral("STOK DURUM RAPORU (Satış Fiaytına Göre )"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Toplam Miktar : 33"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Depo Toplam Değer : 4,308.00"))) << t.toStdString();
}

TEST_F(StockListReportsTest, PeriodValuationSumsThePeriodsMovementsWithTheLastDayWhole)
{
    const QStringList alanlar{QStringLiteral("STOKKODU"), QStringLiteral("DEPONO"), QStringLiteral("MIKTAR"),
                              QStringLiteral("FIYAT"), QStringLiteral("TUTAR")};
    struct Durum {
        const char* ad;
        report::Criteria k;
        std::vector<std::string> beklenen;
    } durumlar[] = {
        // To the 30th: the centre 10 + 24 - 5, the branch 5 - 1 (the
        // transfer counts per warehouse); the newest sale the slip's 115.
        {"to the 30th", donem(30), {"A1|0|29|115|3335", "A1|1|4|115|460", "A2|1|3|230|690"}},
        // The 31st takes the invoice of 18:00: 3 out at 120.
        {"to the 31st", donem(31), {"A1|0|26|120|3120", "A1|1|4|120|480", "A2|1|3|230|690"}},
        {"the branch", donem(31, 1), {"A1|1|4|120|480", "A2|1|3|230|690"}},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(satirlar(StokListeRaporu::FinansalDurum, d.k, alanlar), d.beklenen) << d.ad;

    // A period without a sale falls back to the card's price 1; the dates
    // drop the quantity range (C1's card holds -1, "den çok" 1).
    report::Criteria ilkGun = donem(1);
    EXPECT_EQ(satirlar(StokListeRaporu::FinansalDurum, ilkGun, alanlar),
              (std::vector<std::string>{"A1|0|10|100|1000", "A2|1|5|236|1180", "C1|0|4|10|40"}));
    // "Ad Göre": by the names as the database's Turkish order has them
    // (Ç before D), a stock's warehouses together.
    exec(QStringLiteral("UPDATE STOK SET STOKAD = IIF(STOKKODU = 'A1', 'Dut', IIF(STOKKODU = 'A2', 'Çilek', 'Ayva'))"));
    report::Criteria adaGore = donem(31);
    adaGore.set(QStringLiteral("sira"), 1);
    EXPECT_EQ(satirlar(StokListeRaporu::FinansalDurum, adaGore, {QStringLiteral("STOKAD"), QStringLiteral("DEPONO")}),
              (std::vector<std::string>{"Çilek|1", "Dut|0", "Dut|1"}));
    // The purchase price: the packets' 600 a packet is 50 a unit (A2's
    // opening boxes of 2.5 at 100 are 40 a unit); the transfer's entry is
    // no purchase.
    report::Criteria alis = donem(31);
    alis.set(QStringLiteral("degerleme"), int(Degerleme::AlisFiyati));
    const auto a = satirlar(StokListeRaporu::FinansalDurum, alis, {QStringLiteral("STOKKODU"), QStringLiteral("FIYAT")});
    EXPECT_EQ(a, (std::vector<std::string>{"A1|50", "A1|50", "A2|40"}));

    // A second sale at the very moment of the invoice of 18:00, at the
    // branch: the later key is the newer price, for both warehouses.
    move(QStringLiteral("A1"), 2, "1", 1, 0, 2, QStringLiteral("2026-03-31T18:00:00"), "125");
    EXPECT_EQ(satirlar(StokListeRaporu::FinansalDurum, donem(31), alanlar),
              (std::vector<std::string>{"A1|0|26|125|3250", "A1|1|3|125|375", "A2|1|3|230|690"}));

    // The quantities are those the movements give in the main unit.
    EXPECT_EQ(one(QStringLiteral("SELECT SUM(IIF(TIPI = 2, -STOKMIKTAR, STOKMIKTAR)) FROM STOK_HAREKET "
                                 "WHERE STOKKODU = 'A1' AND DEPOKODU = 0 AND TARIH < '2026-03-31'")),
              "29.0000");
}

TEST_F(StockListReportsTest, StockStatusInOutAndLeft)
{
    const QStringList alanlar{QStringLiteral("STOKKODU"), QStringLiteral("BIRIMADI"), QStringLiteral("TOPGIREN"),
                              QStringLiteral("TOPCIKAN"), QStringLiteral("MIKTAR"), QStringLiteral("MIKTAR2")};
    report::Criteria ikinci = varsayilan();
    ikinci.set(QStringLiteral("ikincibirim"), true);
    report::Criteria bosDonem = donem(31);
    bosDonem.set(QStringLiteral("miktar.from"), QVariant());
    struct Durum {
        const char* ad;
        report::Criteria k;
        std::vector<std::string> beklenen;
    } durumlar[] = {
        // The cards' own totals; a transfer is no entry for the stock.
        {"the cards", varsayilan(), {"A1|ADET|34|4|30|30", "A2|ADET|5|2|3|3"}},
        // Packets of 12.
        {"second unit", ikinci, {"A1|PAKET|2.8333|0.3333|2.5|30", "A2|PAKET|0.4167|0.1667|0.25|3"}},
        {"to the 30th", donem(30), {"A1|ADET|34|1|33|30", "A2|ADET|5|2|3|3", }},
        {"to the 31st", donem(31), {"A1|ADET|34|4|30|30", "A2|ADET|5|2|3|3"}},
        // A warehouse counts its transfers.
        {"the branch", donem(31, 1), {"A1|ADET|5|1|4|30", "A2|ADET|5|2|3|3"}},
        // Emptied: every stock that moved, C1's -1 too.
        {"any movement", bosDonem, {"A1|ADET|34|4|30|30", "A2|ADET|5|2|3|3", "C1|ADET|4|5|-1|-1"}},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(satirlar(StokListeRaporu::StokDurumu, d.k, alanlar), d.beklenen) << d.ad;

    const QString t = sayfalar(stock::stokListeRaporu(m_db, StokListeRaporu::StokDurumu, donem(31)));
    EXPECT_TRUE(t.contains(QStringLiteral("GENEL STOK DURUM RAPORU"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Son Toplamlar"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("39"))) << t.toStdString();
}

TEST_F(StockListReportsTest, PriceListShowsTheTickedPricesAtTheRightEdge)
{
    struct Durum {
        bool f[3];
        QStringList basliklar;
    } durumlar[] = {
        {{true, false, false}, {QStringLiteral("Satış Fiyatı")}},
        {{false, true, false}, {QStringLiteral("Satış Fiyatı")}},
        {{true, true, false}, {QStringLiteral("Satış Fiyatı1"), QStringLiteral("Satış Fiyatı2")}},
        {{false, true, true}, {QStringLiteral("Satış Fiyatı"), QStringLiteral("Satış Fiyatı")}},
        {{true, true, true}, {QStringLiteral("Satış Fiyatı1"), QStringLiteral("Satış Fiyatı2"), QStringLiteral("Satış Fiyatı3")}},
    };
    for (const Durum& d : durumlar) {
        QStringList b;
        for (const auto& k : stock::fiyatKolonlari(d.f))
            b << k.second;
        EXPECT_EQ(b, d.basliklar);
    }

    // Only "2.Fiyat": one column headed "Satış Fiyatı" with price 2.
    report::Criteria k = varsayilan();
    k.set(QStringLiteral("fiyat1"), false);
    k.set(QStringLiteral("fiyat2"), true);
    k.set(QStringLiteral("fiyat3"), false);
    k.set(QStringLiteral("sira"), 1);
    const auto r = stock::stokListeRaporu(m_db, StokListeRaporu::FiyatListesi, k);
    const QString t = sayfalar(r);
    EXPECT_TRUE(t.contains(QStringLiteral("Satış Fiyatı"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Satış Fiyatı1"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("110.00"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("100.00"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Hariç")) && t.contains(QStringLiteral("Dahil"))) << t.toStdString();
    // The price column ends at the page's right margin.
    const auto doc = report::layout(r);
    double sag = 0;
    for (const auto& it : doc.pages[0].items)
        sag = std::max(sag, it.rect.right());
    EXPECT_NEAR(sag, r.page.width - r.page.right, 1.5);
}

TEST_F(StockListReportsTest, TemplatesGetTheChosenRowsAndAMissingFileStops)
{
    // Kind 5's data set carries TUTAR; kind 8's takes the dialog's range.
    const auto veri = stock::sablonVerisi(m_db, StokListeRaporu::FinansalDurum, varsayilan());
    ASSERT_TRUE(veri.contains(QStringLiteral("frxFinansalStok")) && veri.contains(QStringLiteral("frxSirket")));
    EXPECT_EQ(kaynak(veri.value(QStringLiteral("frxFinansalStok")), {QStringLiteral("STOKKODU"), QStringLiteral("TUTAR")}),
              (std::vector<std::string>{"A1|3120", "A1|480", "A2|708"}));
    report::Criteria aralik;
    kodlar(aralik, QStringLiteral("C1"), QStringLiteral("C1"));
    const auto fiyat = stock::sablonVerisi(m_db, StokListeRaporu::FiyatListesi, aralik);
    EXPECT_EQ(kaynak(fiyat.value(QStringLiteral("frxFiyatListesi")), {QStringLiteral("STOKKODU")}),
              (std::vector<std::string>{"C1"}));
    // The default templates name only what the data sets carry.
    for (int tur : {stock::kFinansalStokDizaynTuru, stock::kFiyatListesiDizaynTuru}) {
        ASSERT_TRUE(report::PrintKinds::find(tur)) << tur;
        const auto t = report::PrintKinds::defaultTemplate(tur);
        const auto v = stock::sablonVerisi(m_db, tur == 11 ? StokListeRaporu::FinansalDurum : StokListeRaporu::FiyatListesi,
                                           varsayilan());
        EXPECT_TRUE(report::checkTemplate(t, v).isEmpty()) << report::checkTemplate(t, v).join('\n').toStdString();
    }

    // The window: a missing design file is named and nothing more prints;
    // kind 5 shows its print-out first, kind 8 not at all.
    for (StokListeRaporu tur : {StokListeRaporu::FinansalDurum, StokListeRaporu::FiyatListesi}) {
        TF_Stok_Kriter_2 w(tur, m_db);
        int gosterilen = 0, sablon = 0;
        QStringList uyarilar;
        w.goster = [&](const report::Report&) { ++gosterilen; };
        w.yaziciSec = [] { return report::DokumSecimi{.DokumDosyasi = QStringLiteral("/yok/Finansal.FR3")}; };
        w.sablonYazdir = [&](const QString&, const report::Bindings&) { return ++sablon > 0; };
        w.uyar = [&](const QString& m) { uyarilar << m; };
        w.yazdir();
        EXPECT_EQ(uyarilar, QStringList{report::dizaynDosyasiYokMesaji()});
        EXPECT_EQ(gosterilen, tur == StokListeRaporu::FinansalDurum ? 1 : 0);
        EXPECT_EQ(sablon, 0);
        // No design chosen: the price list prints its own print-out.
        w.yaziciSec = [] { return std::optional<report::DokumSecimi>(); };
        gosterilen = 0;
        w.yazdir();
        EXPECT_EQ(gosterilen, 1);
    }
}

TEST_F(StockListReportsTest, TheWindowsBoxesFollowTheKind)
{
    struct Durum {
        StokListeRaporu tur;
        bool depo, tarih, sira, degerleme, fiyat, ikinci;
    } durumlar[] = {
        {StokListeRaporu::AlisSatisFiyatlari, false, false, false, false, false, false},
        {StokListeRaporu::DepoListesi, true, false, false, false, false, false},
        {StokListeRaporu::FinansalDurum, true, true, true, true, false, false},
        {StokListeRaporu::StokDurumu, true, true, true, false, false, true},
        {StokListeRaporu::FiyatListesi, false, false, true, false, true, false},
        {StokListeRaporu::FinansDetayli, false, false, false, false, false, false},
    };
    for (const Durum& d : durumlar) {
        TF_Stok_Kriter_2 w(d.tur, m_db);
        const int tip = int(d.tur);
        EXPECT_EQ(w.windowTitle(), stock::stokListeBasligi(d.tur)) << tip;
        EXPECT_TRUE(w.control<QLineEdit>(QStringLiteral("miktar"), CriteriaDialog::From)) << tip;
        EXPECT_EQ(bool(w.control<QComboBox>(QStringLiteral("depo"))), d.depo) << tip;
        EXPECT_EQ(bool(w.control<QCheckBox>(QStringLiteral("tarih"), CriteriaDialog::Toggle)), d.tarih) << tip;
        EXPECT_EQ(bool(w.control<QRadioButton>(QStringLiteral("sira"))), d.sira) << tip;
        EXPECT_EQ(bool(w.control<QRadioButton>(QStringLiteral("degerleme"))), d.degerleme) << tip;
        EXPECT_EQ(bool(w.control<QCheckBox>(QStringLiteral("fiyat1"))), d.fiyat) << tip;
        EXPECT_EQ(bool(w.control<QCheckBox>(QStringLiteral("ikincibirim"))), d.ikinci) << tip;
        if (d.tur == StokListeRaporu::FinansalDurum || d.tur == StokListeRaporu::StokDurumu
            || d.tur == StokListeRaporu::FiyatListesi) {
            w.resize(1366, 768);
            saveShot(&w, QStringLiteral("stok-kriter-2-%1.png").arg(tip));
        }
    }

    // The window's start: "1" for "den çok", the first price ticked; a
    // typed non-number is refused with a message.
    TF_Stok_Kriter_2 w(StokListeRaporu::FiyatListesi, m_db);
    const report::Criteria k = w.chosen();
    const auto alt = report::typedNumber(k.from(QStringLiteral("miktar")));
    ASSERT_TRUE(alt);
    EXPECT_EQ(alt->toString(), "1");
    const auto fiyat = stock::fiyatSecimi(k);
    EXPECT_TRUE(fiyat[0] && !fiyat[1] && !fiyat[2]);
    w.control<QLineEdit>(QStringLiteral("miktar"), CriteriaDialog::To)->setText(QStringLiteral("on"));
    try {
        stock::stokListeSatirlari(m_db, StokListeRaporu::FiyatListesi, w.chosen());
        ADD_FAILURE() << "a non-number was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("'on' geçerli bir sayı değil"));
    }
}

TEST_F(StockListReportsTest, ValuationPreview)
{
    TF_Stok_Kriter_2 w(StokListeRaporu::FinansalDurum, m_db);
    w.control<QLineEdit>(QStringLiteral("miktar"), CriteriaDialog::From)->clear();
    const auto r = w.build();
    ASSERT_TRUE(r);
    report::TF_Onizleme onizleme(std::make_shared<const report::RenderedDocument>(report::layout(*r)));
    onizleme.resize(1366, 768);
    onizleme.show();
    saveShot(&onizleme, QStringLiteral("stok-kriter-2-5-onizleme.png"));
    EXPECT_EQ(kaynak(r->main.source, {QStringLiteral("STOKKODU"), QStringLiteral("TUTAR")}),
              (std::vector<std::string>{"A1|3120", "A1|480", "A2|708"}));
}

TEST_F(StockListReportsTest, PeriodQueriesReadTheirIndexes)
{
    for (Degerleme d : {Degerleme::SatisFiyati, Degerleme::AlisFiyati, Degerleme::OrtalamaMaliyet}) {
        report::Criteria k = donem(31);
        k.set(QStringLiteral("degerleme"), int(d));
        const QString plan = planOf(stock::finansalDurumSorgusu(k).sql);
        // The movements of the period by their date's index, in one pass
        // that also finds the newest price: no probe per stock, and one
        // sort (the grouping's), which gives the rows their order too.
        EXPECT_FALSE(plan.contains(QStringLiteral("FIYAT_IDX"))) << plan.toStdString();
        EXPECT_TRUE(plan.contains(QStringLiteral("SORT (H INDEX (STOK_HAREKET_IDX4))"))) << plan.toStdString();
        EXPECT_EQ(plan.count(QStringLiteral("SORT")), 1) << plan.toStdString();
        EXPECT_FALSE(plan.contains(QStringLiteral("NATURAL"))) << plan.toStdString();
    }
    // The status walks each chosen stock's movements of the period (by
    // either index led by the stock's code and the date).
    const QString plan = planOf(stock::stokDurumSorgusu(donem(31)).sql);
    EXPECT_TRUE(plan.contains(QRegularExpression(QStringLiteral("X H INDEX \\(STOK_HAREKET_(IDX1|LISTE_STOK)\\)"))))
        << plan.toStdString();
}

} // namespace
} // namespace darvo::test
