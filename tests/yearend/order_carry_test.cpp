// Open orders into the new year: which orders and lines go over, with what
// open quantity, under their own keys; the order triggers writing the rows
// as they stood without posting them again; the re-carry into a year that
// has its own orders and deliveries.

#include "IkiYilTest.h"

#include "yearend/SiparisDevri.h"

#include <QDateTime>

namespace darvo::test {
namespace {

using yearend::DevirHatasi;
using yearend::SiparisDevri;
using yearend::SiparisDevriSecenekleri;

// Both years: the customers M1 (active) and M2, and the stocks S1 and S2;
// M2 is passive in the new year. The old year: four sales orders,
//   A (approved, 2 March): line A1 10 ordered, 10 delivered; A2 5 / 2;
//   B (not approved, 3 March, M2): B1 4 / 0;
//   C (approved, 1 March): C1 10 / 10, fully delivered;
//   D (approved, 20 March): D1 7 / 0;
// the deliveries made by an exit stock slip naming the order lines.
class SiparisDevriTest : public IkiYilTest {
protected:
    void SetUp() override
    {
        IkiYilTest::SetUp();
        if (HasFatalFailure())
            return;
        for (const QSqlDatabase& db : {m_db, m_yeni}) {
            for (const char* cari : {"M1", "M2"})
                runQuery(db, QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, SATISISKONTO, ALISISKONTO) "
                                            "VALUES (?, ?, 0, 0)"),
                         {QString::fromLatin1(cari), QStringLiteral("Müşteri ") + QString::fromLatin1(cari)});
            for (const char* stok : {"S1", "S2"})
                runQuery(db, QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, DEPO) VALUES (?, ?, 0, 4, 0)"),
                         {QString::fromLatin1(stok), QStringLiteral("Stok ") + QString::fromLatin1(stok)});
        }
        yeniRun(QStringLiteral("UPDATE CARI_BASLIK SET AKTIF = 0 WHERE CARIKOD = 'M2'"));

        a = siparis("M1", 1, 1, 2);
        a1 = satir(a, "S1", "10");
        a2 = satir(a, "S1", "5");
        b = siparis("M2", 2, 0, 3);
        b1 = satir(b, "S2", "4");
        c = siparis("M1", 3, 1, 1);
        c1 = satir(c, "S2", "10");
        d = siparis("M1", 4, 1, 20);
        d1 = satir(d, "S2", "7");
        const qint64 fis = cikisFisi(m_db, gun(25));
        teslim(m_db, fis, "S1", "10", a1);
        teslim(m_db, fis, "S1", "2", a2);
        teslim(m_db, fis, "S2", "10", c1);
        ASSERT_EQ(rows(QStringLiteral("SELECT INDEXNO, CAST(ONAY AS NUMERIC(18,2)) FROM SIPARIS_FIS_HAREKET ORDER BY 1")),
                  (std::vector<std::string>{k(a1) + "|10.00", k(a2) + "|2.00", k(b1) + "|0.00", k(c1) + "|10.00",
                                            k(d1) + "|0.00"}));
    }

    static QDateTime gun(int g) { return QDateTime(QDate(2026, 3, g), QTime(10, 0)); }
    static std::string k(qint64 v) { return std::to_string(v); }

    qint64 siparis(const char* cari, qint64 no, int kabul, int g) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO SIPARIS_FIS (TIP, CARIKOD, TARIH, SIPNOSOL, SIPNOSAG, KABUL) "
                                         "VALUES (2, ?, ?, 'A', ?, ?) RETURNING INDEXNO"),
                          {QString::fromLatin1(cari), gun(g), no, kabul});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    qint64 satir(qint64 siparis, const char* stok, const char* miktar) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO SIPARIS_FIS_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, "
                                         "DEPONO, PARABIRIMI) VALUES (?, ?, 0, ?, 10, 0, 0) RETURNING INDEXNO"),
                          {siparis, QString::fromLatin1(stok), QString::fromLatin1(miktar)});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // An exit stock slip (it delivers sales orders); returns its key.
    static qint64 cikisFisi(const QSqlDatabase& db, const QDateTime& tarih)
    {
        QSqlQuery q = runQuery(db, QStringLiteral("INSERT INTO STOK_FIS (TIP, CARIKOD, TARIH, FISSOL, FISSAG) "
                                                  "VALUES (2, 'M1', ?, '', 1) RETURNING INDEXNO"),
                               {tarih});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    static void teslim(const QSqlDatabase& db, qint64 fis, const char* stok, const char* miktar, qint64 sip)
    {
        runQuery(db, QStringLiteral("INSERT INTO STOK_FIS_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO, "
                                    "PARABIRIMI, SIP_NO) VALUES (?, ?, 0, ?, 10, 0, 0, ?)"),
                 {fis, QString::fromLatin1(stok), QString::fromLatin1(miktar), sip});
    }
    // The new year's order lines: key, order, MIKTAR, ONAY.
    std::vector<std::string> yeniSatirlar() const
    {
        return yeniRows(QStringLiteral("SELECT INDEXNO, LINEINDEX, CAST(MIKTAR AS NUMERIC(18,2)), "
                                       "CAST(ONAY AS NUMERIC(18,2)) FROM SIPARIS_FIS_HAREKET ORDER BY 1"));
    }
    std::vector<std::string> yeniSiparisler() const
    {
        return yeniRows(QStringLiteral("SELECT INDEXNO FROM SIPARIS_FIS ORDER BY 1"));
    }

    qint64 a = 0, a1 = 0, a2 = 0, b = 0, b1 = 0, c = 0, c1 = 0, d = 0, d1 = 0;
};

TEST_F(SiparisDevriTest, OpenLinesGoOverWithWhatWasDeliveredAndPostNothingAgain)
{
    ASSERT_FALSE(Decimal::fromVariant(scalar(QStringLiteral("SELECT MIKTAR FROM STOK WHERE STOKKODU = 'S1'"))).isZero())
        << "the old year's delivery moved the stock";

    SiparisDevri adim;
    QString bayrakSonra = QStringLiteral("?");
    const yearend::DevirRaporu rapor = calistir([&](const yearend::DevirBaglami& bag) {
        bag.progress().adimBasla(adim.ad());
        adim.tasi(bag);
        adim.denetle(bag);
        QSqlQuery q = runQuery(bag.yeni, QStringLiteral("SELECT COALESCE(RDB$GET_CONTEXT('USER_TRANSACTION', "
                                                        "'DARVO_DEVIR'), 'yok') FROM RDB$DATABASE"));
        q.next();
        bayrakSonra = q.value(0).toString();
    });
    EXPECT_EQ(bayrakSonra, QStringLiteral("yok")) << "the flag must be off once the step is done";

    // (10, 10) and the fully delivered order C stay behind; (5, 2) keeps its
    // 2; the unapproved order goes over with its account passive since.
    EXPECT_EQ(yeniSiparisler(), (std::vector<std::string>{k(a), k(b), k(d)}));
    EXPECT_EQ(yeniSatirlar(), (std::vector<std::string>{k(a2) + "|" + k(a) + "|5.00|2.00", k(b1) + "|" + k(b) + "|4.00|0.00",
                                                        k(d1) + "|" + k(d) + "|7.00|0.00"}));
    EXPECT_EQ(adim.aktarilanSiparis(), 3);
    EXPECT_EQ(adim.aktarilanSatir(), 3);
    // The order's totals and counts are those of the lines carried.
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT SIPARISNO, CAST(ARATOPLAM AS NUMERIC(18,2)), ACIK_SATIR, TESLIMLI_SATIR, "
                                      "DURUM FROM SIPARIS_FIS WHERE INDEXNO = ?"),
                       {a}),
              (std::vector<std::string>{"A1|50.00|1|1|1"}));
    // Nothing posted: no new-slip mark, no series lock, no stock moved.
    EXPECT_TRUE(yeniRows(QStringLiteral("SELECT ANAHTAR FROM BELGE_YENI WHERE TABLO = 'SIPARIS_FIS'")).empty());
    EXPECT_TRUE(yeniRows(QStringLiteral("SELECT SERI FROM BELGE_NUMARALARI WHERE TABLO = 'SIPARIS_FIS'")).empty());
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT CAST(MIKTAR AS NUMERIC(18,2)) FROM STOK ORDER BY STOKKODU")),
              (std::vector<std::string>{"0.00", "0.00"}));

    // One check per carried line, each passing, with the open quantity.
    ASSERT_EQ(rapor.kontroller.size(), 3);
    EXPECT_TRUE(rapor.hepsiTamam());
    EXPECT_EQ(rapor.kontroller[0].anahtar, QStringLiteral("A1 / %1").arg(a2));
    EXPECT_EQ(rapor.kontroller[0].beklenen, QStringLiteral("3.0000"));

    // The generators are past the old year's highest keys (order D's, and
    // line D1's), and a new line after the carry starts undelivered again.
    QSqlQuery g = yeniRun(QStringLiteral("SELECT GEN_ID(GEN_SIPARIS_FIS, 0), GEN_ID(GEN_SIPARIS_FIS_HAREKET, 0) "
                                         "FROM RDB$DATABASE"));
    ASSERT_TRUE(g.next());
    EXPECT_GE(g.value(0).toLongLong(), d);
    EXPECT_GE(g.value(1).toLongLong(), d1);
    QSqlQuery yeniSatir = yeniRun(QStringLiteral("INSERT INTO SIPARIS_FIS_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, "
                                                 "ONAY) VALUES (?, 'S1', 0, 3, 3) RETURNING INDEXNO, ONAY"),
                                  {d});
    ASSERT_TRUE(yeniSatir.next());
    EXPECT_GT(yeniSatir.value(0).toLongLong(), d1);
    EXPECT_TRUE(Decimal::fromVariant(yeniSatir.value(1)).isZero());
}

struct Secenek {
    const char* ad;
    bool tarihli;
    bool onaysiz;
    std::vector<const char*> siparisler; // a, b, d
    int not_;
};

class SiparisSecenekTest : public SiparisDevriTest, public ::testing::WithParamInterface<Secenek> {};

TEST_P(SiparisSecenekTest, OptionsLeaveOrdersBehindAndSayWhich)
{
    const Secenek& s = GetParam();
    SiparisDevriSecenekleri sec;
    if (s.tarihli)
        sec.tarihten = QDate(2026, 3, 3); // B's day: B is kept, A is not
    sec.onaylanmamislarKalsin = s.onaysiz;
    SiparisDevri adim(sec);
    const yearend::DevirRaporu rapor = tasi(adim);

    std::vector<std::string> beklenen;
    for (const char* ad : s.siparisler)
        beklenen.push_back(k(*ad == 'a' ? a : *ad == 'b' ? b : d));
    EXPECT_EQ(yeniSiparisler(), beklenen);
    EXPECT_TRUE(rapor.hepsiTamam());
    EXPECT_EQ(rapor.kontroller.size(), static_cast<qsizetype>(beklenen.size()));
    EXPECT_EQ(rapor.notlar.size(), s.not_);
}

INSTANTIATE_TEST_SUITE_P(Secenekler, SiparisSecenekTest,
                         ::testing::Values(Secenek{"hepsi", false, false, {"a", "b", "d"}, 0},
                                           Secenek{"tarihten", true, false, {"b", "d"}, 1},
                                           Secenek{"onayli", false, true, {"a", "d"}, 1},
                                           Secenek{"ikisi", true, true, {"d"}, 2}),
                         [](const auto& p) { return std::string(p.param.ad); });

TEST_F(SiparisDevriTest, ReCarryKeepsTheNewYearsOrdersAndItsDeliveries)
{
    {
        SiparisDevri ilk;
        ASSERT_TRUE(tasi(ilk).hepsiTamam());
    }
    // The new year delivers 1 more of A2 and removes order D.
    teslim(m_yeni, cikisFisi(m_yeni, QDateTime(QDate(2027, 1, 5), QTime(9, 0))), "S1", "1", a2);
    yeniRun(QStringLiteral("DELETE FROM SIPARIS_FIS WHERE INDEXNO = ?"), {d});

    SiparisDevri tekrar;
    const yearend::DevirRaporu rapor = tasi(tekrar);
    EXPECT_EQ(tekrar.aktarilanSiparis(), 1) << "only the removed order comes back";
    EXPECT_EQ(yeniSatirlar(), (std::vector<std::string>{k(a2) + "|" + k(a) + "|5.00|3.00", k(b1) + "|" + k(b) + "|4.00|0.00",
                                                        k(d1) + "|" + k(d) + "|7.00|0.00"}));
    // The new year's own delivery is not a carry fault.
    EXPECT_TRUE(rapor.hepsiTamam());

    // A changed quantity in the new year is one.
    yeniRun(QStringLiteral("UPDATE SIPARIS_FIS_HAREKET SET MIKTAR = 6 WHERE INDEXNO = ?"), {b1});
    SiparisDevri denetim;
    const yearend::DevirRaporu sonra = calistir([&](const yearend::DevirBaglami& bag) { denetim.denetle(bag); });
    ASSERT_EQ(sonra.hatalilar().size(), 1);
    EXPECT_EQ(sonra.hatalilar()[0].beklenen, QStringLiteral("4.0000"));
    EXPECT_EQ(sonra.hatalilar()[0].bulunan, QStringLiteral("6.0000"));
}

TEST_F(SiparisDevriTest, AFaultNamesTheOrderAndLeavesTheNewYearAsItWas)
{
    struct Durum {
        const char* ad;
        std::function<void()> hazirla;
        const char* neden;
    };
    const std::vector<Durum> durumlar{
        {"stock missing", [&] { yeniRun(QStringLiteral("DELETE FROM STOK WHERE STOKKODU = 'S2'")); }, "Stok kartı"},
        {"number taken",
         [&] {
             yeniRun(QStringLiteral("INSERT INTO SIPARIS_FIS (INDEXNO, TIP, CARIKOD, SIPNOSOL, SIPNOSAG) "
                                    "VALUES (900, 2, 'M1', 'A', 2)"));
         },
         "numarası"},
        {"account missing", [&] { yeniRun(QStringLiteral("DELETE FROM CARI_BASLIK WHERE CARIKOD = 'M2'")); }, "Cari"},
    };
    for (const Durum& durum : durumlar) {
        SCOPED_TRACE(durum.ad);
        durum.hazirla();
        const std::vector<std::string> once = yeniSiparisler();
        try {
            SiparisDevri adim;
            tasi(adim);
            ADD_FAILURE() << "the carry must stop";
        } catch (const DevirHatasi& e) {
            EXPECT_TRUE(e.satir().contains(QStringLiteral("A2"))) << e.metin().toStdString();
            EXPECT_TRUE(e.neden().contains(QString::fromUtf8(durum.neden))) << e.metin().toStdString();
        }
        EXPECT_EQ(yeniSiparisler(), once);
        EXPECT_TRUE(yeniRows(QStringLiteral("SELECT 1 FROM SIPARIS_FIS_HAREKET")).empty());
        // Put the new year back for the next case.
        yeniRun(QStringLiteral("DELETE FROM SIPARIS_FIS"));
        yeniRun(QStringLiteral("UPDATE OR INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, DEPO) "
                               "VALUES ('S2', 'Stok S2', 0, 4, 0) MATCHING (STOKKODU)"));
        yeniRun(QStringLiteral("UPDATE OR INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, SATISISKONTO, ALISISKONTO, "
                               "AKTIF) VALUES ('M2', 'Müşteri M2', 0, 0, 0) MATCHING (CARIKOD)"));
    }

    // A row failing half-way leaves nothing either.
    m_ilerleme.hataKancasi = [](const QString&, qint64 satir) { return satir == 4; };
    SiparisDevri adim;
    EXPECT_THROW(tasi(adim), DevirHatasi);
    EXPECT_TRUE(yeniSiparisler().empty());
}

} // namespace
} // namespace darvo::test
