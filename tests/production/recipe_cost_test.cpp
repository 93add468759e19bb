// What a recipe costs now, hand-computed: the average cost after each raw
// material's newest movement and its last purchase price, at the newest rate
// of the stock's currency, VAT added when the recipe asks for it, overheads,
// all in a chosen currency; a currency without a rate is said, never 0.

#include "support/FirmTest.h"

#include "production/ReceteMaliyeti.h"

namespace darvo::test {
namespace {

using namespace production;

const QDate Gun(2026, 12, 16);

class RecipeCostTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
        exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (2, 'EUR')"));
        // USD: the newest rate on or before the day is 30 (of the 10th).
        exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES ('2026-12-01', 1, 29)"));
        exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES ('2026-12-10', 1, 30)"));
        // EUR: only a rate after the day.
        exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES ('2026-12-20', 2, 35)"));
        // VAT groups 3 (10 %) and 4 (20 %).
        stok("HAM1", 0, 4, "12");  // lira, average 118 after its opening
        stok("HAMD", 1, 3, "2");   // dollars, no movements
        stok("HAME", 2, 4, "5");   // euros
        exec(QStringLiteral("EXECUTE PROCEDURE STOK_HAREKET_YAZ (3, 1, 0, 'HAM1', 'DEVIR', '2026-01-01', NULL, 0, "
                            "NULL, NULL, 10, 118)"));
        // The average cost after each movement comes from the cost run.
        exec(QStringLiteral("EXECUTE PROCEDURE STOK_ORTALAMA_MALIYET_RUN ('HAM1')"));
        exec(QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD) VALUES ('ISCILIK', 'İşçilik')"));
        recete = receteEkle("REC0001");
        satir(recete, "HAM1", "2");
        satir(recete, "HAMD", "1.5");
        exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI_GIDER (LINEINDEX, GIDERKODU, TUTAR) "
                            "VALUES (?, 'ISCILIK', 40)"),
             {recete});
    }
    void stok(const char* kod, int para, int kdv, const char* alis) const
    {
        exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, KDV, PARABIRIMI, ALISFIYATI) VALUES (?, ?, ?, ?, ?)"),
             {QString::fromLatin1(kod), QString::fromLatin1(kod), kdv, para, QString::fromLatin1(alis)});
    }
    qint64 receteEkle(const char* kod) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI (RECETEKODU, RECETEADI, MALIYETTURU) "
                                         "VALUES (?, 'Reçete', 2) RETURNING INDEXNO"),
                          {QString::fromLatin1(kod)});
        q.next();
        return q.value(0).toLongLong();
    }
    void satir(qint64 r, const char* kod, const char* miktar) const
    {
        exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI_STOK (LINEINDEX, STOKKODU, MIKTAR) VALUES (?, ?, ?)"),
             {r, QString::fromLatin1(kod), QString::fromLatin1(miktar)});
    }
    ReceteMaliyetPaneli panel(int kurNo) const
    {
        const ParaBirimi para{kurNo, kurNo == 0 ? QStringLiteral("TL") : QStringLiteral("USD")};
        return maliyetPaneli(receteMaliyetiOku(m_db, recete, Gun), para, receteKuru(m_db, kurNo, Gun));
    }
    qint64 recete = 0;
};

TEST_F(RecipeCostTest, TotalsByBasisCurrencyAndVat)
{
    // Without VAT: A = 2 x 118 = 236 (the stock without movements adds 0);
    // L = 2 x 12 + 1.5 x 2 x 30 = 114; G = 40.
    ReceteMaliyeti m = receteMaliyetiOku(m_db, recete, Gun);
    EXPECT_TRUE(m.tamam());
    EXPECT_EQ(m.stokKalemAdet, 2);
    EXPECT_EQ(m.giderKalemAdet, 1);
    EXPECT_EQ(m.ortalamaToplam, Decimal(236));
    EXPECT_EQ(m.alisToplam, Decimal(114));
    EXPECT_EQ(m.giderToplam, Decimal(40));

    ReceteMaliyetPaneli tl = panel(0);
    EXPECT_EQ(tl.hammaddeSayisi, QStringLiteral("K. Hammadde Sayısı : 2"));
    EXPECT_EQ(tl.giderSayisi, QStringLiteral("Ek Gider(Masraf) Sayısı : 1"));
    EXPECT_EQ(tl.giderMaliyeti, QStringLiteral("Öngörülmeyen Ek Gider Maliyeti : 40.00 TL"));
    // Basis 2 shows the last purchase figures.
    EXPECT_EQ(tl.hammaddeMaliyeti, QStringLiteral("K. Hammade Maliyeti : 114.00 TL"));
    EXPECT_EQ(tl.receteMaliyeti, QStringLiteral("Anlık Reçete Maliyeti : 154.00 TL"));
    EXPECT_EQ(tl.alanlar.StokOrtMaliyeti, QStringLiteral("236.00"));
    EXPECT_EQ(tl.alanlar.OrtUretimBirimMaliyet, QStringLiteral("276.00"));
    EXPECT_EQ(tl.alanlar.SonAlisUretimBirimMaliyet, QStringLiteral("154.00"));

    // In dollars at 30: every figure divided once.
    ReceteMaliyetPaneli usd = panel(1);
    EXPECT_EQ(usd.giderMaliyeti, QStringLiteral("Öngörülmeyen Ek Gider Maliyeti : 1.33 USD"));
    EXPECT_EQ(usd.alanlar.GiderMasrafToplam, Decimal::parse("1.33").value());
    EXPECT_EQ(usd.alanlar.OrtUretimBirimMaliyet, QStringLiteral("9.20"));
    EXPECT_EQ(usd.receteMaliyeti, QStringLiteral("Anlık Reçete Maliyeti : 5.13 USD"));

    // Basis 1 shows the average figures.
    exec(QStringLiteral("UPDATE STOK_URETIM_RECETESI SET MALIYETTURU = 1"));
    tl = panel(0);
    EXPECT_EQ(tl.hammaddeMaliyeti, QStringLiteral("K. Hammade Maliyeti : 236.00 TL"));
    EXPECT_EQ(tl.receteMaliyeti, QStringLiteral("Anlık Reçete Maliyeti : 276.00 TL"));

    // With VAT: A = 2 x 118 x 1.20 = 283.20; L = 2 x 12 x 1.20 + 1.5 x 2 x 30 x 1.10 = 127.80.
    exec(QStringLiteral("UPDATE STOK_URETIM_RECETESI SET KDV_EKLE = 1"));
    m = receteMaliyetiOku(m_db, recete, Gun);
    EXPECT_EQ(m.ortalamaToplam, Decimal::parse("283.2").value());
    EXPECT_EQ(m.alisToplam, Decimal::parse("127.8").value());
}

TEST_F(RecipeCostTest, AMissingRateIsSaidNeverCountedAsZero)
{
    // The euro's only rate is after the day.
    EXPECT_FALSE(receteKuru(m_db, 2, Gun).has_value());
    EXPECT_EQ(receteKuru(m_db, 1, QDate(2026, 12, 5)), Decimal(29));
    EXPECT_EQ(receteKuru(m_db, 0, Gun), Decimal(1));

    satir(recete, "HAME", "1");
    const ReceteMaliyeti m = receteMaliyetiOku(m_db, recete, Gun);
    EXPECT_EQ(m.kursuzParaBirimleri, QStringList{QStringLiteral("EUR")});
    const ReceteMaliyetPaneli p = maliyetPaneli(m, {0, QStringLiteral("TL")}, Decimal(1));
    EXPECT_EQ(p.hammaddeMaliyeti, QStringLiteral("K. Hammade Maliyeti : Kur girilmemiş: EUR"));
    EXPECT_EQ(p.receteMaliyeti, QStringLiteral("Anlık Reçete Maliyeti : Kur girilmemiş: EUR"));
    EXPECT_TRUE(p.alanlar.OrtUretimBirimMaliyet.isEmpty());
    // The overheads need no stock rate.
    EXPECT_EQ(p.giderMaliyeti, QStringLiteral("Öngörülmeyen Ek Gider Maliyeti : 40.00 TL"));

    // A chosen currency without a rate: nothing is divided.
    const ReceteMaliyetPaneli eur = maliyetPaneli(m, {2, QStringLiteral("EUR")}, std::nullopt);
    EXPECT_EQ(eur.giderMaliyeti, QStringLiteral("Öngörülmeyen Ek Gider Maliyeti : Kur girilmemiş: EUR"));
}

TEST_F(RecipeCostTest, TheLiraIsFoundByItsNumberNotItsPlace)
{
    exec(QStringLiteral("UPDATE KUR_BASLIK SET KURADI = 'ATL' WHERE KURNO = 0"));
    const QVector<ParaBirimi> p = receteParaBirimleri(m_db);
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(p[0].kurNo, 0);
    EXPECT_EQ(p[0].ad, QStringLiteral("ATL"));
    EXPECT_EQ(p[1].ad, QStringLiteral("USD"));
}

TEST_F(RecipeCostTest, AProductsUnitCostIsItsShareOverItsQuantity)
{
    // Database totals 900 (raw materials) and 100 (overheads), 2 units a run.
    const Decimal ort(900), alis(600), gider(100), iki(2);
    struct Durum {
        int turu;
        int oran;
        std::optional<Decimal> kur;
        std::optional<Decimal> beklenen;
    } durumlar[] = {
        {1, 60, Decimal(1), Decimal(300)},
        {1, 40, Decimal(1), Decimal(200)},
        {2, 40, Decimal(1), Decimal(140)},     // (600 + 100) x 40 % / 2
        {1, 60, Decimal(30), Decimal(10)},     // in a currency at 30
        {3, 60, Decimal(1), std::nullopt},     // typed prices: nothing shown
        {1, 60, std::nullopt, std::nullopt},   // no rate: no price
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(urunBirimMaliyeti(d.turu, gider, ort, alis, Decimal(d.oran), iki, d.kur), d.beklenen)
            << d.turu << " " << d.oran;
}

TEST_F(RecipeCostTest, ARawMaterialsUnitPriceIsTheStockCardsCostOfTheBasis)
{
    // HAM1: average cost 118 after its opening, purchase price 12 lira, VAT
    // 20 %; HAMD: purchase price 2 dollars; a typed price counts only under
    // basis 3, as typed.
    exec(QStringLiteral("UPDATE STOK SET TL_ALISFIYATI = 60 WHERE STOKKODU = 'HAMD'"));
    struct Durum {
        const char* stok;
        int turu;
        bool kdv;
        QVariant fiyat;
        std::optional<Decimal> beklenen;
    } durumlar[] = {
        {"HAM1", 1, false, QVariant(), Decimal(118)},
        {"HAM1", 1, true, QVariant(), *Decimal::parse("141.6")},
        {"HAM1", 2, false, QStringLiteral("7.5"), Decimal(12)},
        {"HAM1", 2, true, QVariant(), *Decimal::parse("14.4")},
        {"HAMD", 2, false, QVariant(), Decimal(60)}, // in lira
        {"HAM1", 3, true, QStringLiteral("7.5"), *Decimal::parse("7.5")},
        {"HAM1", 3, false, QVariant(), std::nullopt},
        {"HAM1", 0, false, QStringLiteral("7.5"), std::nullopt},
        {"YOK", 2, false, QVariant(), std::nullopt},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(hammaddeBirimFiyati(m_db, QString::fromLatin1(d.stok), d.turu, d.kdv, d.fiyat), d.beklenen)
            << d.stok << " " << d.turu << " " << d.kdv;
}

} // namespace
} // namespace darvo::test
