// The stock carry: cards, warehouses, and one opening row per stock,
// warehouse and lot from the old year's movements, valued at the chosen
// cost with VAT; serials on their warehouse's row; the checks against the
// old year's movements; a missing rate refused; the quantity-only re-carry
// leaving the new year's own movements alone.
//
// The old year, by hand:
//   LOT1 (VAT group 4 = 20 %, FIFO 90, LIFO 110, average 100), lots P1, P2:
//     warehouse 1: P1 +10, P2 +4               -> (1,P1) 10, (1,P2) 4
//     warehouse 2: P1 +3 -5, P2 -1             -> (2,P1) -2, (2,P2) -1
//     lots P1 8, P2 3; warehouse 2 is negative (-3); the stock 11.
//   SERI1 (VAT 0 %, average 50), serial-tracked, 5 in, 2 out:
//     warehouse 1: A1 A2 A3 in, A1 A2 out      -> (1) 1: A3
//     warehouse 2: A4 A5 in                    -> (2) 2: A4 A5
//   USD1 (dollar card, VAT 0 %, average 64.30 lira), 5 in warehouse 0; the
//     dollar is 32.15 on the transfer day -> price 2 dollars.
//   PASIF1, passive since, no VAT group, FIFO -3, average 7, 2 in warehouse 0.
// Warehouses 1, 2 and 5 in the old year; the new year has 3 already, so
// all three lie below its largest and must still be added.

#include "IkiYilTest.h"

#include "yearend/StokDevri.h"

namespace darvo::test {
namespace {

using yearend::DevirHatasi;
using yearend::kurlarMetni;
using yearend::DevirMaliyeti;
using yearend::DevirRaporu;
using yearend::StokDevirSecenekleri;
using yearend::StokDevri;

class StokDevriTest : public IkiYilTest {
protected:
    void SetUp() override
    {
        IkiYilTest::SetUp();
        if (HasFatalFailure())
            return;
        for (int d : {1, 2, 5})
            exec(QStringLiteral("INSERT INTO STOK_DEPO (DEPONO, DEPOADI) VALUES (?, ?)"),
                 {d, QStringLiteral("DEPO %1").arg(d)});
        yeniRun(QStringLiteral("INSERT INTO STOK_DEPO (DEPONO, DEPOADI) VALUES (3, 'YENİ DEPO')"));
        for (const QSqlDatabase& db : {m_db, m_yeni})
            runQuery(db, QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI, MERKEZBANKASI) VALUES (1, 'USD', 'DOLAR')"));

        exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, KDV, PARTINO_TAKIP, ALISFIYATI) "
                            "VALUES ('LOT1', 'Partili', 4, 1, 100)"));
        exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, KDV, SERINO_TAKIP, ALISFIYATI) "
                            "VALUES ('SERI1', 'Serili', 1, 1, 50)"));
        exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, KDV, PARABIRIMI, ALISFIYATI) "
                            "VALUES ('USD1', 'Dolarlı', 1, 1, 2)"));
        exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, KDV, ALISFIYATI) VALUES ('PASIF1', 'Pasif', NULL, 0)"));

        hareket(1, 1, QStringLiteral("LOT1"), 1, QStringLiteral("10"), QStringLiteral("P1"));
        hareket(2, 1, QStringLiteral("LOT1"), 1, QStringLiteral("4"), QStringLiteral("P2"));
        hareket(3, 1, QStringLiteral("LOT1"), 2, QStringLiteral("3"), QStringLiteral("P1"));
        hareket(4, 2, QStringLiteral("LOT1"), 2, QStringLiteral("5"), QStringLiteral("P1"));
        hareket(5, 2, QStringLiteral("LOT1"), 2, QStringLiteral("1"), QStringLiteral("P2"));

        hareket(101, 1, QStringLiteral("SERI1"), 1, QStringLiteral("3"));
        hareket(102, 2, QStringLiteral("SERI1"), 1, QStringLiteral("2"));
        hareket(103, 1, QStringLiteral("SERI1"), 2, QStringLiteral("2"));
        for (const char* s : {"A1", "A2", "A3"})
            exec(QStringLiteral("INSERT INTO STOK_SERINO (STOKKODU, SERINO, GIRIS_LINEINDEX, GIRIS_TIPI) "
                                "VALUES ('SERI1', ?, 101, 2)"),
                 {QString::fromLatin1(s)});
        for (const char* s : {"A4", "A5"})
            exec(QStringLiteral("INSERT INTO STOK_SERINO (STOKKODU, SERINO, GIRIS_LINEINDEX, GIRIS_TIPI) "
                                "VALUES ('SERI1', ?, 103, 2)"),
                 {QString::fromLatin1(s)});
        exec(QStringLiteral("UPDATE STOK_SERINO SET CIKIS_LINEINDEX = 102, CIKIS_TIPI = 2 "
                            "WHERE SERINO IN ('A1', 'A2')"));

        hareket(201, 1, QStringLiteral("USD1"), 0, QStringLiteral("5"));
        hareket(301, 1, QStringLiteral("PASIF1"), 0, QStringLiteral("2"));
        exec(QStringLiteral("UPDATE STOK SET AKTIF = 0 WHERE STOKKODU = 'PASIF1'"));

        // The costs the cost runs left on the cards.
        exec(QStringLiteral("UPDATE STOK SET MALIYETFIFO = 90, MALIYETLIFO = 110, MALIYETORT = 100 "
                            "WHERE STOKKODU = 'LOT1'"));
        exec(QStringLiteral("UPDATE STOK SET MALIYETFIFO = 50, MALIYETLIFO = 50, MALIYETORT = 50 "
                            "WHERE STOKKODU = 'SERI1'"));
        exec(QStringLiteral("UPDATE STOK SET MALIYETORT = 64.30 WHERE STOKKODU = 'USD1'"));
        exec(QStringLiteral("UPDATE STOK SET MALIYETORT = 7, MALIYETFIFO = -3 WHERE STOKKODU = 'PASIF1'"));

        yeniRun(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES ('2027-01-01', 1, 32.15)"));
    }

    // A stock slip line's movement, posted as the slips post theirs.
    void hareket(int satir, int tipi, const QString& kod, int depo, const QString& miktar,
                 const QString& parti = {}, const QSqlDatabase* db = nullptr, int tur = 2)
    {
        runQuery(db ? *db : m_db,
                 QStringLiteral("EXECUTE PROCEDURE STOK_HAREKET_YAZ (?, ?, ?, ?, 'F1', '2026-05-01', NULL, ?, NULL, "
                                "NULL, ?, 10, NULL, 0, 1, 0, 0, NULL, ?)"),
                 {tur, satir, tipi, kod, depo, miktar, parti.isEmpty() ? QVariant(QMetaType(QMetaType::QString))
                                                                       : QVariant(parti)});
    }

    std::vector<std::string> acilislar(const QString& kod)
    {
        return yeniRows(QStringLiteral("SELECT DEPOKODU, PARTINO, CAST(MIKTAR AS NUMERIC(18,2)), "
                                       "CAST(FIYAT AS NUMERIC(18,2)), CAST(MALIYETFIFO AS NUMERIC(18,2)), "
                                       "CAST(MALIYETLIFO AS NUMERIC(18,2)), CAST(MALIYETORT AS NUMERIC(18,2)), "
                                       "PARABIRIMI, CAST(PARAKUR AS NUMERIC(18,2)), TARIH, CARIKOD "
                                       "FROM STOK_HAREKET WHERE STOKKODU = ? AND TIPI = 0 AND ISLEMTURU = 3 "
                                       "ORDER BY DEPOKODU, PARTINO"),
                        {kod});
    }
    std::string yeniDeger(const QString& sql, const QVariantList& v = {})
    {
        const auto r = yeniRows(sql, v);
        return r.empty() ? std::string("<none>") : r.front();
    }
};

TEST_F(StokDevriTest, CarriesCardsWarehousesAndOneOpeningPerWarehouseAndLotValuedWithVat)
{
    StokDevri adim;
    const DevirRaporu r = kurulumlaTasi(adim);
    EXPECT_TRUE(r.hepsiTamam()) << ::testing::PrintToString(hatalar(r));
    EXPECT_FALSE(r.kontroller.isEmpty());

    // Every missing warehouse, those below the new year's largest too.
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT DEPONO FROM STOK_DEPO ORDER BY 1")),
              (std::vector<std::string>{"0", "1", "2", "3", "5"}));

    // Average cost 100 with 20 % VAT: 120; FIFO 108, LIFO 132. Warehouse 2
    // is negative and reset (the default), so only warehouse 1 is carried.
    EXPECT_EQ(acilislar(QStringLiteral("LOT1")),
              (std::vector<std::string>{"1|P1|10.00|120.00|108.00|132.00|120.00|0|1.00|2027-01-01T00:00:00.000|Devir",
                                        "1|P2|4.00|120.00|108.00|132.00|120.00|0|1.00|2027-01-01T00:00:00.000|Devir"}));
    EXPECT_EQ(notlar(r), (std::vector<std::string>{
                             "LOT1 / 2 / P2: Eski yıl miktarı -1.0000, 0.0000 aktarıldı (Miktarı Eksi Olanın Miktarını Sıfırla)",
                             "LOT1 / 2 / P1: Eski yıl miktarı -2.0000, 0.0000 aktarıldı (Miktarı Eksi Olanın Miktarını Sıfırla)"}));
    // The database's totals follow the openings; the card's carry price is
    // its chosen cost without VAT (0 for a card never bought).
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT STOKKODU, CAST(MIKTAR AS NUMERIC(18,2)), "
                                      "CAST(DEVIR_MIKTAR AS NUMERIC(18,2)), CAST(TOPCIKAN AS NUMERIC(18,2)), AKTIF, "
                                      "CAST(ALISFIYATI AS NUMERIC(18,2)), CAST(MALIYETORT AS NUMERIC(18,2)), "
                                      "CAST(FIYAT AS NUMERIC(18,2)) FROM STOK ORDER BY 1")),
              (std::vector<std::string>{"LOT1|14.00|14.00|0.00|1|0.00|100.00|100.00",
                                        "PASIF1|2.00|2.00|0.00|0|0.00|0.00|0.00",
                                        "SERI1|3.00|3.00|0.00|1|0.00|50.00|50.00",
                                        "USD1|5.00|5.00|0.00|1|0.00|64.30|64.30"}));
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT PARTINO, CAST(ADET AS NUMERIC(18,2)) FROM STOK_PARTINO_LISTESI "
                                      "ORDER BY 1")),
              (std::vector<std::string>{"P1|10.00", "P2|4.00"}));
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT STOKKODU, DEPONO, CAST(MIKTAR AS NUMERIC(18,2)) FROM STOK_DEPO_TOPLAM "
                                      "WHERE MIKTAR <> 0 ORDER BY 1, 2")),
              (std::vector<std::string>{"LOT1|1|14.00", "PASIF1|0|2.00", "SERI1|1|1.00", "SERI1|2|2.00", "USD1|0|5.00"}));

    // A dollar card: 64.30 lira at 32.15 is 2 dollars, the rate on the row.
    EXPECT_EQ(acilislar(QStringLiteral("USD1")),
              (std::vector<std::string>{"0|<null>|5.00|2.00|0.00|0.00|64.30|1|32.15|2027-01-01T00:00:00.000|Devir"}));
    // The passive card has its opening and is passive again; without a VAT
    // group its costs carry no VAT, and a negative cost is written as 0.
    EXPECT_EQ(acilislar(QStringLiteral("PASIF1")),
              (std::vector<std::string>{"0|<null>|2.00|7.00|0.00|0.00|7.00|0|1.00|2027-01-01T00:00:00.000|Devir"}));

    // The three serials left, each on its warehouse's opening row.
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT R.SERINO, H.DEPOKODU, CAST(H.MIKTAR AS NUMERIC(18,2)), R.CIKIS_LINEINDEX "
                                      "FROM STOK_SERINO R JOIN STOK_HAREKET H ON H.ISLEMTURU = R.GIRIS_TIPI "
                                      "AND H.LINEINDEX = R.GIRIS_LINEINDEX AND H.TIPI = 0 "
                                      "WHERE R.STOKKODU = 'SERI1' ORDER BY 1")),
              (std::vector<std::string>{"A3|1|1.00|<null>", "A4|2|2.00|<null>", "A5|2|2.00|<null>"}));

    // The old year is read, never written.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STOK_HAREKET WHERE TIPI = 0")).toInt(), 0);
}

TEST_F(StokDevriTest, OptionsChangeWhatIsCarriedAndTheChecksFollowThem)
{
    struct Durum {
        const char* ad;
        StokDevirSecenekleri s;
        std::vector<std::string> lot1; // warehouse|lot|quantity|price
        std::string lotlar;            // P1, P2 in the new year
    };
    StokDevirSecenekleri eksiler;
    eksiler.eksileriSifirla = false;
    StokDevirSecenekleri miktarsiz; // with the reset ticked too: it wins
    miktarsiz.stokMiktarsiz = true;
    StokDevirSecenekleri fifo;
    fifo.maliyet = DevirMaliyeti::Fifo;
    StokDevirSecenekleri lifoDepo1;
    lifoDepo1.maliyet = DevirMaliyeti::Lifo;
    lifoDepo1.depo = 1;
    const Durum durumlar[] = {
        {"negatives kept", eksiler, {"1|P1|10.00|120.00", "1|P2|4.00|120.00", "2|P1|-2.00|120.00", "2|P2|-1.00|120.00"},
         "P1|8.00,P2|3.00"},
        {"without quantities", miktarsiz, {}, ""},
        {"fifo", fifo, {"1|P1|10.00|108.00", "1|P2|4.00|108.00"}, "P1|10.00,P2|4.00"},
        {"lifo, warehouse 1 and the centre", lifoDepo1, {"1|P1|10.00|132.00", "1|P2|4.00|132.00"},
         "P1|10.00,P2|4.00"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        yeniRun(QStringLiteral("DELETE FROM STOK_SERINO"));
        // Negative rows first: a lot never passes below zero.
        yeniRun(QStringLiteral("DELETE FROM STOK_HAREKET WHERE MIKTAR < 0"));
        yeniRun(QStringLiteral("DELETE FROM STOK_HAREKET"));
        StokDevri adim(d.s);
        DevirRaporu r;
        try {
            r = kurulumlaTasi(adim);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        EXPECT_TRUE(r.hepsiTamam()) << ::testing::PrintToString(hatalar(r));
        std::vector<std::string> lot1;
        for (const std::string& s : yeniRows(QStringLiteral("SELECT DEPOKODU, PARTINO, CAST(MIKTAR AS NUMERIC(18,2)), "
                                                            "CAST(FIYAT AS NUMERIC(18,2)) FROM STOK_HAREKET "
                                                            "WHERE STOKKODU = 'LOT1' ORDER BY 1, 2")))
            lot1.push_back(s);
        EXPECT_EQ(lot1, d.lot1);
        QStringList lotlar;
        for (const std::string& s : yeniRows(QStringLiteral("SELECT PARTINO, CAST(ADET AS NUMERIC(18,2)) "
                                                            "FROM STOK_PARTINO_LISTESI WHERE ADET <> 0 ORDER BY 1")))
            lotlar << QString::fromStdString(s);
        EXPECT_EQ(lotlar.join(QLatin1Char(',')).toStdString(), d.lotlar);
    }
    // Without quantities nothing at all was written for any stock, and the
    // report says why for every balance left behind.
    StokDevri miktarsizAdim(miktarsiz);
    yeniRun(QStringLiteral("DELETE FROM STOK_SERINO"));
    yeniRun(QStringLiteral("DELETE FROM STOK_HAREKET"));
    const DevirRaporu r = kurulumlaTasi(miktarsizAdim);
    EXPECT_EQ(yeniDeger(QStringLiteral("SELECT COUNT(*) FROM STOK_HAREKET")), "0");
    EXPECT_EQ(r.notlar.size(), 8) << "LOT1 x4, SERI1 x2, USD1, PASIF1";
    EXPECT_EQ(yeniDeger(QStringLiteral("SELECT COUNT(*) FROM STOK_SERINO")), "0");
}

TEST_F(StokDevriTest, AMissingRateIsNamedBeforeTheRunAndRefusedInIt)
{
    yeniRun(QStringLiteral("DELETE FROM KUR_HAREKET"));
    StokDevri adim;
    QList<int> kurlar;
    calistir([&](const yearend::DevirBaglami& b) { kurlar = adim.gerekenKurlar(b); });
    EXPECT_EQ(kurlar, QList<int>{1});
    // A line of the year priced in euro, on a lira card, asks for the euro.
    for (const QSqlDatabase& db : {m_db, m_yeni})
        runQuery(db, QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI, MERKEZBANKASI) VALUES (2, 'EUR', 'AVRO')"));
    runQuery(m_db, QStringLiteral("EXECUTE PROCEDURE STOK_HAREKET_YAZ (2, 401, 1, 'LOT1', 'F9', '2026-06-01', NULL, 1, "
                                  "NULL, NULL, 1, 10, 0.25, 2, 40, 0, 0, NULL, 'P1')"));
    calistir([&](const yearend::DevirBaglami& b) { kurlar = adim.gerekenKurlar(b); });
    EXPECT_EQ(kurlar, (QList<int>{1, 2}));
    try {
        kurulumlaTasi(adim);
        ADD_FAILURE() << "a dollar card without the day's rate must be refused";
    } catch (const DevirHatasi& e) {
        EXPECT_EQ(e.satir(), QStringLiteral("USD1"));
        EXPECT_EQ(e.neden(), QStringLiteral("01/01/2027 tarihli USD kuru girilmemiş"));
    }
    // Several rates are named in one sentence, in the plural.
    EXPECT_EQ(kurlarMetni({QStringLiteral("USD"), QStringLiteral("EUR"), QStringLiteral("GBP")}, QDate(2027, 1, 1)),
              QStringLiteral("01/01/2027 tarihli USD, EUR ve GBP kurları"));
    EXPECT_EQ(yeniDeger(QStringLiteral("SELECT COUNT(*) FROM STOK")), "0");
    EXPECT_EQ(yeniDeger(QStringLiteral("SELECT COUNT(*) FROM STOK_HAREKET")), "0");

    // Without quantities no rate is needed.
    StokDevirSecenekleri s;
    s.stokMiktarsiz = true;
    StokDevri miktarsiz(s);
    calistir([&](const yearend::DevirBaglami& b) { kurlar = miktarsiz.gerekenKurlar(b); });
    EXPECT_TRUE(kurlar.isEmpty());
}

TEST_F(StokDevriTest, AFailingRowLeavesNothingAndChecksCatchAWrongOpening)
{
    StokDevri adim;
    // The k-th opening row fails: step and row named, the new year as it was.
    m_ilerleme.hataKancasi = [](const QString& a, qint64 satir) {
        return a == QStringLiteral("Stok Devir Hareket Eklenitor") && satir == 2;
    };
    try {
        kurulumlaTasi(adim);
        ADD_FAILURE() << "the second opening row must fail";
    } catch (const DevirHatasi& e) {
        EXPECT_EQ(e.satir(), QStringLiteral("LOT1 / 1 / P2"));
    }
    EXPECT_EQ(yeniDeger(QStringLiteral("SELECT COUNT(*) FROM STOK")), "0");
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT DEPONO FROM STOK_DEPO ORDER BY 1")),
              (std::vector<std::string>{"0", "3"}));
    m_ilerleme.hataKancasi = nullptr;

    kurulumlaTasi(adim);
    // Someone changes an opening and loses a serial's link in the new year.
    yeniRun(QStringLiteral("UPDATE STOK_HAREKET SET MIKTAR = 9 WHERE STOKKODU = 'LOT1' AND PARTINO = 'P1'"));
    yeniRun(QStringLiteral("UPDATE STOK_SERINO SET GIRIS_LINEINDEX = -1 WHERE SERINO = 'A4'"));
    DevirRaporu r = calistir([&](const yearend::DevirBaglami& b) { adim.denetle(b); });
    QStringList hatali;
    for (const auto& k : r.hatalilar())
        hatali << k.kontrol + QStringLiteral(": ") + k.anahtar + QStringLiteral(" ") + k.beklenen +
                      QStringLiteral(" / ") + k.bulunan;
    EXPECT_EQ(hatali, (QStringList{QStringLiteral("Stok depo/parti devir miktarı: LOT1 / 1 / P1 10.0000 / 9.0000"),
                                   QStringLiteral("Seri numaraları: SERI1 A3, A4, A5 / A3, A5")}));
}

TEST_F(StokDevriTest, QuantityOnlyReCarryReplacesOpeningsAndLeavesTheNewYearsMovements)
{
    StokDevri ilk;
    kurulumlaTasi(ilk);
    // The new year works: LOT1 sells 3 of P1 and buys 2 of P2, SERI1 sells A4
    // (serial on the carried row), and a card of its own.
    hareket(1, 2, QStringLiteral("LOT1"), 1, QStringLiteral("3"), QStringLiteral("P1"), &m_yeni);
    hareket(2, 1, QStringLiteral("LOT1"), 1, QStringLiteral("2"), QStringLiteral("P2"), &m_yeni);
    hareket(3, 2, QStringLiteral("SERI1"), 2, QStringLiteral("1"), {}, &m_yeni);
    yeniRun(QStringLiteral("UPDATE STOK_SERINO SET CIKIS_LINEINDEX = 3, CIKIS_TIPI = 2 WHERE SERINO = 'A4'"));
    const auto kendiHareketleri = [&] {
        return yeniRows(QStringLiteral("SELECT INDEXNO, STOKKODU, TIPI, DEPOKODU, PARTINO, MIKTAR FROM STOK_HAREKET "
                                       "WHERE TIPI <> 0 ORDER BY INDEXNO"));
    };
    const auto once = kendiHareketleri();
    ASSERT_EQ(once.size(), 3u);

    // The old year is corrected afterwards: 5 more of P1 in warehouse 1, A3
    // goes out, A6 comes in at warehouse 2.
    hareket(6, 1, QStringLiteral("LOT1"), 1, QStringLiteral("5"), QStringLiteral("P1"));
    hareket(104, 2, QStringLiteral("SERI1"), 1, QStringLiteral("1"));
    exec(QStringLiteral("UPDATE STOK_SERINO SET CIKIS_LINEINDEX = 104, CIKIS_TIPI = 2 WHERE SERINO = 'A3'"));
    hareket(105, 1, QStringLiteral("SERI1"), 2, QStringLiteral("1"));
    exec(QStringLiteral("INSERT INTO STOK_SERINO (STOKKODU, SERINO, GIRIS_LINEINDEX, GIRIS_TIPI) "
                        "VALUES ('SERI1', 'A6', 105, 2)"));

    StokDevirSecenekleri s;
    s.yalnizMiktar = true;
    StokDevri yeniden(s);
    const DevirRaporu r = tasi(yeniden);
    EXPECT_TRUE(r.hepsiTamam()) << ::testing::PrintToString(hatalar(r));
    EXPECT_EQ(kendiHareketleri(), once);
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT DEPOKODU, PARTINO, CAST(MIKTAR AS NUMERIC(18,2)) FROM STOK_HAREKET "
                                      "WHERE STOKKODU = 'LOT1' AND TIPI = 0 ORDER BY 1, 2")),
              (std::vector<std::string>{"1|P1|15.00", "1|P2|4.00"}));
    // Totals: openings plus the new year's own movements.
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT PARTINO, CAST(ADET AS NUMERIC(18,2)) FROM STOK_PARTINO_LISTESI ORDER BY 1")),
              (std::vector<std::string>{"P1|12.00", "P2|6.00"}));
    EXPECT_EQ(yeniDeger(QStringLiteral("SELECT CAST(MIKTAR AS NUMERIC(18,2)) FROM STOK WHERE STOKKODU = 'SERI1'")),
              "2.00");
    // A3 left the old year's stock and goes; A4, sold in the new year, keeps
    // its sale and stands on the new opening row; A6 is added.
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT R.SERINO, H.DEPOKODU, R.CIKIS_LINEINDEX FROM STOK_SERINO R "
                                      "JOIN STOK_HAREKET H ON H.ISLEMTURU = 3 AND H.LINEINDEX = R.GIRIS_LINEINDEX "
                                      "AND H.TIPI = 0 ORDER BY 1")),
              (std::vector<std::string>{"A4|2|3", "A5|2|<null>", "A6|2|<null>"}));
    EXPECT_EQ(yeniDeger(QStringLiteral("SELECT COUNT(*) FROM STOK_SERINO")), "3");
}

TEST_F(StokDevriTest, StocksInStockAreThoseWhoseBalanceOverEveryWarehouseAndLotIsAbove0)
{
    // SIFIR1 4 in warehouse 1 and -4 in warehouse 2: 0 in all. EKSI1 went
    // out only. BOS1 never moved.
    for (const char* k : {"SIFIR1", "EKSI1", "BOS1"})
        exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, KDV) VALUES (?, 'Ek', 1)"), {QString::fromLatin1(k)});
    hareket(401, 1, QStringLiteral("SIFIR1"), 1, QStringLiteral("4"));
    hareket(402, 2, QStringLiteral("SIFIR1"), 2, QStringLiteral("4"));
    hareket(403, 2, QStringLiteral("EKSI1"), 1, QStringLiteral("2"));

    struct Durum {
        const char* ad;
        bool stokta, hareketli;
        std::optional<int> depo;
        QStringList kodlar;
    };
    const Durum durumlar[] = {
        {"all", false, false, {}, {"BOS1", "EKSI1", "LOT1", "PASIF1", "SERI1", "SIFIR1", "USD1"}},
        // LOT1 is 11 though warehouse 2 and its lots there are negative.
        {"in stock", true, false, {}, {"LOT1", "PASIF1", "SERI1", "USD1"}},
        {"in stock, with a row in warehouse 2", true, false, 2, {"LOT1", "SERI1"}},
        {"moved some quantity", false, true, {}, {"EKSI1", "LOT1", "PASIF1", "SERI1", "SIFIR1", "USD1"}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        StokDevirSecenekleri s;
        s.stoktaOlanlar = d.stokta;
        s.hareketGorenler = d.hareketli;
        s.depo = d.depo;
        QStringList liste;
        for (const auto& r : yearend::stokListeSatirlari(m_eski, s))
            liste << r.kod;
        EXPECT_EQ(liste, d.kodlar);
        QStringList kodlar(yearend::stokListesi(m_eski, s).kodlar.cbegin(), yearend::stokListesi(m_eski, s).kodlar.cend());
        kodlar.sort();
        EXPECT_EQ(kodlar, d.kodlar);
    }

    // The carry takes exactly those cards, each warehouse and lot of them
    // as it stands; the lists came with the set-up and are not copied again
    // (a special code the new year dropped stays dropped).
    exec(QStringLiteral("INSERT INTO STOK_OZELKOD1 (OZELKOD) VALUES ('RAFLI')"));
    StokDevirSecenekleri s;
    s.stoktaOlanlar = true;
    s.eksileriSifirla = false;
    StokDevri adim(s);
    calistir([&adim](const yearend::DevirBaglami& b) { yearend::referanslariKopyala(b, adim.referansTablolari()); });
    ASSERT_EQ(yeniDeger(QStringLiteral("SELECT OZELKOD FROM STOK_OZELKOD1")), "RAFLI");
    yeniRun(QStringLiteral("DELETE FROM STOK_OZELKOD1"));
    const DevirRaporu r = tasi(adim);
    EXPECT_TRUE(r.hepsiTamam()) << ::testing::PrintToString(hatalar(r));
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT STOKKODU FROM STOK ORDER BY 1")),
              (std::vector<std::string>{"LOT1", "PASIF1", "SERI1", "USD1"}));
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT STOKKODU, DEPOKODU, PARTINO, CAST(MIKTAR AS NUMERIC(18,2)) FROM STOK_HAREKET "
                                      "WHERE STOKKODU = 'LOT1' ORDER BY 2, 3")),
              (std::vector<std::string>{"LOT1|1|P1|10.00", "LOT1|1|P2|4.00", "LOT1|2|P1|-2.00", "LOT1|2|P2|-1.00"}));
    EXPECT_EQ(yeniDeger(QStringLiteral("SELECT COUNT(*) FROM STOK_OZELKOD1")), "0");
}

TEST_F(StokDevriTest, QuantityOnlyReCarryAddsAMissingCardWithWhatItNames)
{
    StokDevri ilk;
    kurulumlaTasi(ilk);
    // The old year gets a card afterwards, in a unit and a warehouse of its
    // own that the new year does not have.
    exec(QStringLiteral("INSERT INTO STOK_BIRIMLER (BIRIMKODU, BIRIMADI) VALUES (90, 'KOLİ')"));
    exec(QStringLiteral("INSERT INTO STOK_DEPO (DEPONO, DEPOADI) VALUES (9, 'DOKUZ')"));
    exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, KDV, BIRIM, ALISFIYATI, MALIYETORT) "
                        "VALUES ('YENI1', 'Sonradan', 4, 90, 10, 10)"));
    hareket(501, 1, QStringLiteral("YENI1"), 9, QStringLiteral("6"));
    exec(QStringLiteral("UPDATE STOK SET MALIYETORT = 10 WHERE STOKKODU = 'YENI1'"));
    // And a stock whose card the new year dropped, with nothing left to carry.
    exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD) VALUES ('BITEN1', 'Biten')"));

    StokDevirSecenekleri s;
    s.yalnizMiktar = true;
    StokDevri yeniden(s);
    const DevirRaporu r = tasi(yeniden);
    EXPECT_TRUE(r.hepsiTamam()) << ::testing::PrintToString(hatalar(r));
    EXPECT_EQ(yeniDeger(QStringLiteral("SELECT S.STOKAD || '|' || B.BIRIMADI || '|' || CAST(S.MIKTAR AS NUMERIC(18,2)) "
                                       "|| '|' || CAST(S.ALISFIYATI AS NUMERIC(18,2)) FROM STOK S "
                                       "JOIN STOK_BIRIMLER B ON B.BIRIMKODU = S.BIRIM WHERE S.STOKKODU = 'YENI1'")),
              "Sonradan|KOLİ|6.00|0.00");
    // Valued as every opening: average 10 with 20 % VAT.
    EXPECT_EQ(acilislar(QStringLiteral("YENI1")),
              (std::vector<std::string>{"9|<null>|6.00|12.00|0.00|0.00|12.00|0|1.00|2027-01-01T00:00:00.000|Devir"}));
    EXPECT_EQ(yeniDeger(QStringLiteral("SELECT DEPOADI FROM STOK_DEPO WHERE DEPONO = 9")), "DOKUZ");
    EXPECT_EQ(yeniDeger(QStringLiteral("SELECT COUNT(*) FROM STOK WHERE STOKKODU = 'BITEN1'")), "0");
    EXPECT_EQ(notlar(r), (std::vector<std::string>{"YENI1: Stok kartı yeni yılda yoktu, eski yılın kartından eklendi",
                                                   "LOT1 / 2 / P2: Eski yıl miktarı -1.0000, 0.0000 aktarıldı (Miktarı Eksi Olanın Miktarını Sıfırla)",
                                                   "LOT1 / 2 / P1: Eski yıl miktarı -2.0000, 0.0000 aktarıldı (Miktarı Eksi Olanın Miktarını Sıfırla)"}));
}

TEST_F(StokDevriTest, CopiedKeysMoveTheirGeneratorsUpButNeverDown)
{
    exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI (INDEXNO, RECETEKODU, RECETEADI, URETIM_ADET) "
                        "VALUES (7, 'R7', 'Reçete', 40)"));
    exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI_STOK (INDEXNO, LINEINDEX, STOKKODU, MIKTAR) "
                        "VALUES (12, 7, 'LOT1', 1)"));
    // Special prices and average rows draw their keys without looking back.
    exec(QStringLiteral("INSERT INTO STOK_FIYAT (INDEXNO, STOKKODU, X, Y, Z, FIYAT) VALUES (12, 'LOT1', 1, 2, 3, 4)"));
    exec(QStringLiteral("INSERT INTO STOK_ORTALAMA_HESAP (INDEXNO, STOKKODU) VALUES (3, 'LOT1')"));
    yeniRun(QStringLiteral("SELECT GEN_ID(GEN_STOK_ORTALAMA_HESAP, 100) FROM RDB$DATABASE"));
    StokDevri adim;
    kurulumlaTasi(adim);
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT INDEXNO, RECETEKODU, CAST(URETIM_ADET AS INTEGER) "
                                      "FROM STOK_URETIM_RECETESI")),
              (std::vector<std::string>{"7|R7|0"}));
    EXPECT_EQ(yeniDeger(QStringLiteral("SELECT STOKKODU FROM STOK_URETIM_RECETESI_STOK")), "LOT1");
    EXPECT_EQ(yeniDeger(QStringLiteral("SELECT GEN_ID(GEN_STOK_FIYAT, 0) FROM RDB$DATABASE")), "12");
    EXPECT_EQ(yeniDeger(QStringLiteral("SELECT GEN_ID(GEN_STOK_ORTALAMA_HESAP, 0) FROM RDB$DATABASE")), "100");
    // The next special price gets a key of its own.
    yeniRun(QStringLiteral("INSERT INTO STOK_FIYAT (STOKKODU, X, Y, Z, FIYAT) VALUES ('LOT1', 5, 5, 5, 1)"));
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT INDEXNO FROM STOK_FIYAT ORDER BY 1")),
              (std::vector<std::string>{"12", "13"}));
}

} // namespace
} // namespace darvo::test
