// The current-account carry: cards and opening balances from the old year's
// movements, the tab's filters and options, the checks, and the balance
// re-carry into a new year that has postings of its own.
//
// The old year, posted by its slips and the account card's opening dialog:
//   C1  opening 1,000.00 + payment 250.40       = 1,250.40 debit (risk 500)
//   C2  collection 310.00                       =   310.00 credit
//   D1  dollars: payment 600 @ 32.10 and 400 @ 32.226375
//                                               = 1,000.00 USD / 32,150.55 TL
//   C3  payment 500.00, collection 500.00       = 0, with documents
//   P1  payment 75.25, then made passive        =    75.25 debit
//   C4  payment 7.50                            =     7.50 (inside the ±10 bands)
//   Z1  no movement at all                      = 0

#include "IkiYilTest.h"

#include "accounts/CariDevir.h"
#include "support/Shots.h"
#include "yearend/CariDevri.h"
#include "yearend/forms/CariDevirSekmesi.h"

#include <QApplication>
#include <QDateTime>
#include <QRadioButton>

#include <algorithm>

namespace darvo::test {
namespace {

using yearend::CariDevirSecenekleri;
using yearend::CariDevri;
using yearend::CariDurumu;
using yearend::DevirHatasi;
using yearend::DevirRaporu;

class CariDevriTest : public IkiYilTest {
protected:
    void SetUp() override
    {
        IkiYilTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
        // The transfer date's rate, as the window brings it into the new year.
        yeniRun(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
        yeniRun(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES (?, 1, '35.00')"),
                {QDate(2027, 1, 1)});

        hesap(QStringLiteral("C1"));
        hesap(QStringLiteral("C2"));
        hesap(QStringLiteral("D1"), 1);
        hesap(QStringLiteral("C3"));
        hesap(QStringLiteral("P1"));
        hesap(QStringLiteral("C4"));
        hesap(QStringLiteral("Z1"));
        exec(QStringLiteral("INSERT INTO CARI_KOD1 (KOD) VALUES ('BAYİ')"));
        exec(QStringLiteral("UPDATE CARI_BASLIK SET RISK = 500, KOD1 = 'BAYİ' WHERE CARIKOD = 'C1'"));
        exec(QStringLiteral("INSERT INTO CARI_BANKA_HESAPLARI (INDEXNO, CARIKOD, BANKA_ADI, HESAPNO) "
                            "VALUES (0, 'C1', 'Ziraat', 'TR01')"));

        CariDevirBilgisi acilis = CariDevir::varsayilan(m_db, QStringLiteral("C1"), 2026, std::nullopt);
        acilis.borc = Decimal(1000);
        CariDevir::degistir(m_db, acilis);
        fis(2, QStringLiteral("C1"), "250.40");
        fis(1, QStringLiteral("C2"), "310.00");
        fis(2, QStringLiteral("D1"), "600.00", 1, "32.10");
        fis(2, QStringLiteral("D1"), "400.00", 1, "32.226375");
        fis(2, QStringLiteral("C3"), "500.00");
        fis(1, QStringLiteral("C3"), "500.00");
        fis(2, QStringLiteral("P1"), "75.25");
        exec(QStringLiteral("UPDATE CARI_BASLIK SET AKTIF = 0 WHERE CARIKOD = 'P1'"));
        fis(2, QStringLiteral("C4"), "7.50");
    }

    void hesap(const QString& kod, int paraBirimi = 0)
    {
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, PARABIRIMI) VALUES (?, ?, ?)"),
             {kod, kod + QStringLiteral(" Ticaret"), paraBirimi});
    }
    // A collection (1) or payment (2) slip of one transfer line, in year
    // `yil` of the database `db`.
    void fis(int tur, const QString& cari, const char* tutar, int paraBirimi = 0, const char* kur = "1",
             const QSqlDatabase* db = nullptr, int yil = 2026)
    {
        const QSqlDatabase& d = db ? *db : m_db;
        ++m_fisNo;
        QSqlQuery q = runQuery(d,
                               QStringLiteral("INSERT INTO CARI_BORDRO (BORDROTIPI, CARIKOD, TARIH, BORNOSOL, BORNOSAG, "
                                              "ACIKLAMA) VALUES (?, ?, ?, 'A', ?, 'FİŞ') RETURNING INDEXNO"),
                               {tur, cari, QDateTime(QDate(yil, 3, 10), QTime(0, 0)), m_fisNo});
        ASSERT_TRUE(q.next());
        runQuery(d,
                 QStringLiteral("INSERT INTO CARI_BORDRO_HAREKET (LINEINDEX, ISLEMKODU, VADE, TUTARI, PARABIRIMI, "
                                "PARAKUR) VALUES (?, 3, ?, ?, ?, ?)"),
                 {q.value(0), QDateTime(QDate(yil, 4, 1), QTime(0, 0)), QString::fromLatin1(tutar), paraBirimi,
                  QString::fromLatin1(kur)});
    }

    static CariDevirSecenekleri hepsi()
    {
        CariDevirSecenekleri s;
        s.durum = CariDurumu::Hepsi;
        return s;
    }

    std::vector<std::string> acilislar() const
    {
        return yeniRows(QStringLiteral("SELECT CARIKOD, PARABIRIMI, BORC, ALACAK, KBORC, KALACAK, ACIKLAMA, "
                                       "CAST(TARIHSAAT AS DATE) FROM CARI_HAREKET_AYRINTI WHERE ISLEMKODU = 0 "
                                       "ORDER BY CARIKOD"));
    }
    std::vector<std::string> kartlar() const
    {
        return yeniRows(QStringLiteral("SELECT CARIKOD, BAKIYE, AKTIF, RISK FROM CARI_BASLIK ORDER BY CARIKOD"));
    }


    int m_fisNo = 0;
};

TEST_F(CariDevriTest, FullCarryOpensEachCardAtItsClosingBalanceInBothCurrencies)
{
    // D2: one dollar in at 10.00 and out at 12.00: no dollars left, 2.00
    // lira of difference, which no rate can turn a zero into.
    hesap(QStringLiteral("D2"), 1);
    fis(2, QStringLiteral("D2"), "1.00", 1, "10.00");
    fis(1, QStringLiteral("D2"), "1.00", 1, "12.00");
    CariDevri adim(hepsi());
    const DevirRaporu r = tasi(adim);
    EXPECT_TRUE(hatalar(r).empty()) << ::testing::PrintToString(hatalar(r));
    EXPECT_TRUE(r.notlar.isEmpty()) << ::testing::PrintToString(notlar(r));

    // Cards: totals from the openings, risk 0, the passive one passive again.
    EXPECT_EQ(kartlar(), (std::vector<std::string>{"C1|1250.40|1|0.00", "C2|-310.00|1|0.00", "C3|0.00|1|0.00",
                                                   "C4|7.50|1|0.00", "D1|32150.55|1|0.00", "D2|-2.00|1|0.00",
                                                   "P1|75.25|0|0.00", "Z1|0.00|1|0.00"}));
    // One opening row each; the dollar account's gives both sides as the
    // old year's movements have them.
    EXPECT_EQ(acilislar(), (std::vector<std::string>{
                               "C1|0|1250.40|0.00|1250.40|0.00|Devir|2027-01-01",
                               "C2|0|0.00|310.00|0.00|310.00|Devir|2027-01-01",
                               "C3|0|0.00|0.00|0.00|0.00|Devir|2027-01-01",
                               "C4|0|7.50|0.00|7.50|0.00|Devir|2027-01-01",
                               "D1|1|32150.55|0.00|1000.00|0.00|Devir|2027-01-01",
                               "D2|1|0.00|2.00|0.00|0.00|Devir|2027-01-01",
                               "P1|0|75.25|0.00|75.25|0.00|Devir|2027-01-01",
                               "Z1|0|0.00|0.00|0.00|0.00|Devir|2027-01-01"}));
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT BORC, ALACAK FROM CARI_HAREKET_KURLU WHERE CARIKOD = 'D1'")),
              (std::vector<std::string>{"1000.00|0.00"}));
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT CARIKOD, BANKA_ADI, HESAPNO FROM CARI_BANKA_HESAPLARI")),
              (std::vector<std::string>{"C1|Ziraat|TR01"}));

    // Every account is checked in lira and in its own currency, and the
    // cards' totals against the new year's movements.
    int tl = 0, doviz = 0, kart = 0;
    for (const auto& k : r.kontroller) {
        tl += k.kontrol == QStringLiteral("Cari devir bakiyesi (TL)");
        doviz += k.kontrol == QStringLiteral("Cari devir bakiyesi (döviz)");
        kart += k.kontrol == QStringLiteral("Cari kart bakiyesi");
    }
    EXPECT_EQ(tl, 8);
    EXPECT_EQ(doviz, 8);
    EXPECT_EQ(kart, 8);
}

TEST_F(CariDevriTest, ChecksCatchAnOpeningThatDiffersFromTheOldYear)
{
    CariDevri adim(hepsi());
    calistir([&](const yearend::DevirBaglami& b) {
        adim.tasi(b);
        // Someone else's opening for C2 slips in between.
        runQuery(b.yeni, QStringLiteral("INSERT INTO CARI_HAREKET_AYRINTI (CARIKOD, TARIHSAAT, ISLEMKODU, TIPI, "
                                        "PARABIRIMI, BORC, ALACAK) VALUES ('C2', ?, 0, 0, 0, 10, 0)"),
                 {QDateTime(QDate(2027, 1, 1), QTime(0, 0))});
        adim.denetle(b);
        EXPECT_EQ(hatalar(*b.rapor), (std::vector<std::string>{"Cari devir bakiyesi (TL) C2: -310.00 / -300.00",
                                                                "Cari devir bakiyesi (döviz) C2: -310.00 / -300.00"}));
    });
}

TEST_F(CariDevriTest, FiltersListTheAccountsTheTabAsksFor)
{
    struct Durum {
        const char* ad;
        std::function<void(CariDevirSecenekleri&)> ayar;
        QStringList beklenen;
    };
    const std::vector<Durum> durumlar{
        {"active by default", [](CariDevirSecenekleri&) {}, {"C1", "C2", "C3", "C4", "D1", "Z1"}},
        {"passive", [](CariDevirSecenekleri& s) { s.durum = CariDurumu::Pasif; }, {"P1"}},
        {"debit band", [](CariDevirSecenekleri& s) { s.durum = CariDurumu::Hepsi; s.borcBakiyesiVerenler = true; },
         {"C1", "D1", "P1"}},
        {"credit band", [](CariDevirSecenekleri& s) { s.alacakBakiyesiVerenler = true; }, {"C2"}},
        {"both bands", [](CariDevirSecenekleri& s) {
             s.borcBakiyesiVerenler = true;
             s.alacakBakiyesiVerenler = true;
         }, {}},
        {"special code 1", [](CariDevirSecenekleri& s) { s.ozelKod[0] = QStringLiteral("BAYİ"); }, {"C1"}},
        {"zero and never moved left out", [](CariDevirSecenekleri& s) { s.hareketsizSifirlariAktarma = true; },
         {"C1", "C2", "C3", "C4", "D1"}},
    };
    for (const Durum& d : durumlar) {
        CariDevirSecenekleri s;
        d.ayar(s);
        QStringList bulunan;
        for (const auto& satir : yearend::cariListesi(m_db, s))
            bulunan << satir.cariKod;
        EXPECT_EQ(bulunan, d.beklenen) << d.ad;
    }

    // The list carries the balances from the movements, not the card's
    // stored totals.
    exec(QStringLiteral("EXECUTE BLOCK AS DECLARE X INTEGER; BEGIN "
                        "X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_CARI_TOPLAM', 1); "
                        "UPDATE CARI_BASLIK SET BAKIYE = 999 WHERE CARIKOD = 'C4'; END"));
    CariDevirSecenekleri bant;
    bant.borcBakiyesiVerenler = true;
    QStringList bulunan;
    for (const auto& satir : yearend::cariListesi(m_db, bant))
        bulunan << satir.cariKod;
    EXPECT_EQ(bulunan, (QStringList{"C1", "D1"}));
    const auto liste = yearend::cariListesi(m_db, hepsi());
    const auto d1 = std::find_if(liste.begin(), liste.end(), [](const auto& x) { return x.cariKod == "D1"; });
    ASSERT_NE(d1, liste.end());
    EXPECT_EQ(d1->bakiye.toString(2), QStringLiteral("32150.55"));
    EXPECT_EQ(d1->dovizBakiye.toString(2), QStringLiteral("1000.00"));
}

TEST_F(CariDevriTest, ABalanceBandCarriesTheListedAccountsOnly)
{
    // The bands choose from the movements' balances; the cards, their bank
    // accounts and the checks follow the list.
    struct Durum {
        const char* ad;
        std::function<void(CariDevirSecenekleri&)> ayar;
        std::vector<std::string> kartlar, bankalar;
    };
    const std::vector<Durum> durumlar{
        {"debit band", [](CariDevirSecenekleri& s) { s.durum = CariDurumu::Hepsi; s.borcBakiyesiVerenler = true; },
         {"C1", "D1", "P1"}, {"C1"}},
        {"credit band", [](CariDevirSecenekleri& s) { s.alacakBakiyesiVerenler = true; }, {"C2"}, {}},
    };
    for (const Durum& d : durumlar) {
        yeniRun(QStringLiteral("DELETE FROM CARI_BANKA_HESAPLARI"));
        yeniRun(QStringLiteral("DELETE FROM CARI_HAREKET_AYRINTI"));
        yeniRun(QStringLiteral("DELETE FROM CARI_BASLIK"));
        CariDevirSecenekleri s;
        d.ayar(s);
        CariDevri adim(s);
        const DevirRaporu r = tasi(adim);
        EXPECT_TRUE(hatalar(r).empty()) << d.ad << ::testing::PrintToString(hatalar(r));
        EXPECT_EQ(yeniRows(QStringLiteral("SELECT TRIM(CARIKOD) FROM CARI_BASLIK ORDER BY 1")), d.kartlar) << d.ad;
        EXPECT_EQ(yeniRows(QStringLiteral("SELECT TRIM(CARIKOD) FROM CARI_BANKA_HESAPLARI ORDER BY 1")), d.bankalar)
            << d.ad;
    }
    // The rates asked are those of the listed accounts: the dollar account
    // D1 is in the debit band, no foreign one in the credit band.
    CariDevirSecenekleri borc;
    borc.borcBakiyesiVerenler = true;
    CariDevirSecenekleri alacak;
    alacak.alacakBakiyesiVerenler = true;
    CariDevri borcAdim(borc), alacakAdim(alacak);
    calistir([&](const yearend::DevirBaglami& b) {
        EXPECT_EQ(borcAdim.gerekenKurlar(b), (QList<int>{1}));
        EXPECT_TRUE(alacakAdim.gerekenKurlar(b).isEmpty());
    });
}

TEST_F(CariDevriTest, RatesAreAskedForTheListedForeignAccountsOnly)
{
    CariDevri hepsiAdim(hepsi());
    CariDevirSecenekleri pasif;
    pasif.durum = CariDurumu::Pasif;
    CariDevri pasifAdim(pasif);
    calistir([&](const yearend::DevirBaglami& b) {
        EXPECT_EQ(hepsiAdim.gerekenKurlar(b), (QList<int>{1}));
        EXPECT_TRUE(pasifAdim.gerekenKurlar(b).isEmpty());
    });
}

TEST_F(CariDevriTest, OptionsThatChangeABalanceAreNotedAndStillChecked)
{
    {
        CariDevirSecenekleri s = hepsi();
        s.bolen = 4;
        CariDevri adim(s);
        const DevirRaporu r = tasi(adim);
        EXPECT_TRUE(hatalar(r).empty()) << ::testing::PrintToString(hatalar(r));
        // Lira balances divided and rounded; the dollar account as it was.
        EXPECT_EQ(yeniRows(QStringLiteral("SELECT CARIKOD, BAKIYE FROM CARI_BASLIK WHERE CARIKOD IN "
                                          "('C1', 'C2', 'C4', 'D1') ORDER BY 1")),
                  (std::vector<std::string>{"C1|312.60", "C2|-77.50", "C4|1.88", "D1|32150.55"}));
        EXPECT_EQ(notlar(r), (std::vector<std::string>{"C1: Bölen 4: 1,250.40 yerine 312.60 aktarıldı",
                                                       "C2: Bölen 4: -310.00 yerine -77.50 aktarıldı",
                                                       "C4: Bölen 4: 7.50 yerine 1.88 aktarıldı",
                                                       "P1: Bölen 4: 75.25 yerine 18.81 aktarıldı"}));
    }
    for (const bool bakiyesiz : {true, false}) {
        SCOPED_TRACE(bakiyesiz ? "Bakiyesiz Aktar" : "Bakiyeyi TL Aktar");
        yeniRun(QStringLiteral("DELETE FROM CARI_HAREKET_AYRINTI"));
        yeniRun(QStringLiteral("DELETE FROM CARI_BANKA_HESAPLARI"));
        yeniRun(QStringLiteral("DELETE FROM CARI_BASLIK"));
        CariDevirSecenekleri s = hepsi();
        (bakiyesiz ? s.bakiyesizAktar : s.bakiyeyiTlAktar) = true;
        CariDevri adim(s);
        const DevirRaporu r = tasi(adim);
        EXPECT_TRUE(hatalar(r).empty()) << ::testing::PrintToString(hatalar(r));
        if (bakiyesiz) {
            EXPECT_EQ(yeniRows(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET_AYRINTI WHERE BORC <> 0 OR "
                                              "ALACAK <> 0 OR KBORC <> 0 OR KALACAK <> 0")),
                      (std::vector<std::string>{"0"}));
            EXPECT_EQ(notlar(r).size(), 5u) << ::testing::PrintToString(notlar(r)); // C1 C2 C4 D1 P1
        } else {
            // In lira; the dollar side follows the transfer date's rate.
            EXPECT_EQ(yeniRows(QStringLiteral("SELECT A.PARABIRIMI, A.BORC, K.BORC FROM CARI_HAREKET_AYRINTI A "
                                              "JOIN CARI_HAREKET_KURLU K ON K.AYRINTI_INDEXNO = A.INDEXNO "
                                              "WHERE A.CARIKOD = 'D1'")),
                      (std::vector<std::string>{"0|32150.55|918.59"}));
            EXPECT_EQ(notlar(r), (std::vector<std::string>{
                                     "D1: Bakiyeyi TL Aktar: döviz bakiyesi 1,000.00 yerine TL bakiyesi aktarıldı"}));
        }
    }
}

TEST_F(CariDevriTest, RefusalsAndAFailingRowLeaveTheNewYearEmpty)
{
    struct Durum {
        const char* ad;
        int bolen;
        QDate tarih;
        std::function<bool(const QString&, qint64)> kanca;
        const char* adim;
        const char* satir;
        const char* neden;
    };
    const std::vector<Durum> durumlar{
        {"divisor 0", 0, QDate(2027, 1, 1), {}, "Cari Devir", "", "Bölen 1 veya daha büyük olmalı"},
        {"year", 1, QDate(2100, 1, 1), {}, "Cari Devir", "", "Geçersiz Cari Yıl Bilgisi"},
        {"third opening", 1, QDate(2027, 1, 1),
         [](const QString& adim, qint64 n) { return adim == QStringLiteral("Cari Devir - Bakiyeler") && n == 3; },
         "Cari Devir - Bakiyeler", "C3", "Satır yazılamadı (sınama)"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        CariDevirSecenekleri s = hepsi();
        s.bolen = d.bolen;
        CariDevri adim(s);
        m_ilerleme.hataKancasi = d.kanca;
        try {
            tasi(adim, d.tarih);
            ADD_FAILURE() << "the carry must be refused";
        } catch (const DevirHatasi& e) {
            EXPECT_EQ(e.adim(), QString::fromUtf8(d.adim));
            EXPECT_EQ(e.satir(), QString::fromUtf8(d.satir));
            EXPECT_EQ(e.neden(), QString::fromUtf8(d.neden));
        }
        EXPECT_EQ(yeniRows(QStringLiteral("SELECT COUNT(*) FROM CARI_BASLIK")), (std::vector<std::string>{"0"}));
        EXPECT_EQ(yeniRows(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET")), (std::vector<std::string>{"0"}));
    }
}

TEST_F(CariDevriTest, BalanceReCarryReplacesOpeningsOnlyAndFailsWhole)
{
    CariDevri ilk(hepsi());
    ASSERT_TRUE(tasi(ilk).hepsiTamam());

    // The new year posts its own slips; the old year moves on afterwards
    // and gains an account the new year does not have.
    fis(2, QStringLiteral("C1"), "100.00", 0, "1", &m_yeni, 2027);
    fis(1, QStringLiteral("D1"), "50.00", 1, "35.00", &m_yeni, 2027);
    const QString kendi = QStringLiteral("SELECT INDEXNO, CARIKOD, ISLEMKODU, BORC, ALACAK, KBORC, KALACAK "
                                         "FROM CARI_HAREKET_AYRINTI WHERE ISLEMKODU <> 0 ORDER BY INDEXNO");
    const std::vector<std::string> kendiSatirlari = yeniRows(kendi);
    ASSERT_EQ(kendiSatirlari.size(), 2u);
    fis(2, QStringLiteral("C1"), "49.60");
    fis(2, QStringLiteral("D1"), "100.00", 1, "33.00");
    hesap(QStringLiteral("N1"));
    fis(2, QStringLiteral("N1"), "20.00");

    // "Sadece Devir Aktar" needs every listed card: N1 fails it whole.
    CariDevri sadece(hepsi());
    try {
        calistir([&](const yearend::DevirBaglami& b) {
            sadece.bakiyeleriTasi(b, false);
            sadece.denetle(b);
        });
        ADD_FAILURE() << "an account without a card must fail the re-carry";
    } catch (const DatabaseError&) {
    }
    // A failing row fails it whole as well.
    CariDevri olanlara(hepsi());
    m_ilerleme.hataKancasi = [](const QString&, qint64 n) { return n == 5; };
    EXPECT_THROW(calistir([&](const yearend::DevirBaglami& b) { olanlara.bakiyeleriTasi(b, true); }), DevirHatasi);
    m_ilerleme.hataKancasi = nullptr;
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT BORC FROM CARI_HAREKET_AYRINTI WHERE CARIKOD = 'C1' AND ISLEMKODU = 0")),
              (std::vector<std::string>{"1250.40"}));

    // "Yanlız  Bakiye Aktar": the openings of the cards the new year has.
    const DevirRaporu r = calistir([&](const yearend::DevirBaglami& b) {
        olanlara.bakiyeleriTasi(b, true);
        olanlara.denetle(b);
    });
    EXPECT_TRUE(hatalar(r).empty()) << ::testing::PrintToString(hatalar(r));
    EXPECT_EQ(notlar(r), (std::vector<std::string>{"N1: Yeni yılda kartı yok: 20.00 bakiye aktarılmadı"}));
    EXPECT_EQ(yeniRows(kendi), kendiSatirlari);
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT CARIKOD, PARABIRIMI, BORC, KBORC FROM CARI_HAREKET_AYRINTI "
                                      "WHERE ISLEMKODU = 0 AND CARIKOD IN ('C1', 'D1') ORDER BY 1")),
              (std::vector<std::string>{"C1|0|1300.00|1300.00", "D1|1|35450.55|1100.00"}));
    // Cards: the new opening and the new year's own postings.
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT CARIKOD, BAKIYE FROM CARI_BASLIK WHERE CARIKOD IN ('C1', 'D1') "
                                      "ORDER BY 1")),
              (std::vector<std::string>{"C1|1400.00", "D1|33700.55"}));
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT COUNT(*) FROM CARI_BASLIK WHERE CARIKOD = 'N1'")),
              (std::vector<std::string>{"0"}));
}

// The window's side of the tab, for the tab alone: both years open, the
// re-carry run as the window runs it (one transaction, the report kept).

TEST_F(CariDevriTest, TabListsCarriesWithItsOptionsAndReCarriesBalances)
{
    DenemeOrtami ortam(m_db, m_yeni, [this](const auto& is) { return calistir(is); });
    yearend::CariDevirSekmesi tab(ortam);
    tab.resize(1366, 700);
    tab.show();
    EXPECT_EQ(tab.baslik(), QStringLiteral("Cari Devir"));
    EXPECT_TRUE(tab.YalnizBakiye->isVisible());
    EXPECT_EQ(tab.C4->text(), QStringLiteral("Yanlız  Bakiye Aktar (Olan Carilere Bakiye Aktarır)"));

    // "&Listele" with the defaults: the active accounts, balances from the
    // movements.
    tab.listele();
    EXPECT_EQ(tab.Label2->text(), QStringLiteral("Listelenen Cari Sayısı :6"));
    EXPECT_EQ(tab.Label30->text(), QStringLiteral("Listelenen Bakiye : 33,098.45"));
    EXPECT_EQ(tab.Sol->model()->rowCount(), 6);

    // The controls make the step's options.
    tab.C1->setChecked(true);
    tab.SpinEdit1->setValue(3);
    tab.PBirimi->setChecked(true);
    tab.CAktifPasif->button(0)->setChecked(true);
    tab.o[0]->setCurrentIndex(tab.o[0]->findData(QStringLiteral("BAYİ")));
    const CariDevirSecenekleri s = tab.secenekler();
    EXPECT_TRUE(s.borcBakiyesiVerenler);
    EXPECT_FALSE(s.alacakBakiyesiVerenler);
    EXPECT_EQ(s.bolen, 3);
    EXPECT_TRUE(s.bakiyeyiTlAktar);
    EXPECT_EQ(s.durum, CariDurumu::Hepsi);
    EXPECT_EQ(s.ozelKod[0], QStringLiteral("BAYİ"));
    EXPECT_EQ(tab.adim()->ad(), QStringLiteral("Cari Devir"));

    // Into the new year that has the cards: "Sadece Devir Aktar" with every
    // account listed, then the right-hand side shows them.
    tab.C1->setChecked(false);
    tab.SpinEdit1->setValue(1);
    tab.PBirimi->setChecked(false);
    tab.o[0]->setCurrentIndex(0);
    CariDevri ilk(hepsi());
    ASSERT_TRUE(tasi(ilk).hepsiTamam());
    fis(2, QStringLiteral("C1"), "49.60");
    tab.SadeceDevir->click();
    EXPECT_EQ(ortam.basliklar, QStringList{QStringLiteral("Sadece Devir Aktar")});
    EXPECT_EQ(ortam.degisti, 1);
    EXPECT_TRUE(ortam.rapor.hepsiTamam());
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT BAKIYE FROM CARI_BASLIK WHERE CARIKOD = 'C1'")),
              (std::vector<std::string>{"1300.00"}));
    EXPECT_EQ(tab.Label3->text(), QStringLiteral("Aktarılan Cari : 7"));
    EXPECT_EQ(tab.Sag->model()->rowCount(), 7);
    EXPECT_EQ(tab.Sag->model()->index(0, 3).data().toString(), QStringLiteral("1,300.00"));
    EXPECT_EQ(tab.Sag->model()->index(5, 4).data().toString(), QStringLiteral("Pasif"));
    tab.listele();
    QApplication::processEvents();
    EXPECT_EQ(tab.StringGrid1->rowCount(), 0) << "no card chosen yet";

    // The card view: the chosen account as its card goes into the new year,
    // every column both years have, totals and risk 0 and active.
    tab.Sol->setCurrentIndex(tab.Sol->model()->index(0, 0));
    ASSERT_EQ(tab.Sol->model()->index(0, 0).data().toString(), QStringLiteral("C1"));
    QHash<QString, QString> kart;
    for (int r = 0; r < tab.StringGrid1->rowCount(); ++r)
        kart.insert(tab.StringGrid1->item(r, 0)->text(), tab.StringGrid1->item(r, 1)->text());
    EXPECT_EQ(tab.StringGrid1->rowCount(), yearend::yazilabilirKolonlar(m_yeni, QStringLiteral("CARI_BASLIK")).size());
    for (const auto& [kolon, deger] : {std::pair{"CARIKOD", "C1"}, {"FIRMAUNVANI1", "C1 Ticaret"}, {"KOD1", "BAYİ"},
                                       {"BAKIYE", "0"}, {"TOPLAMBORC", "0"}, {"RISK", "0"}, {"AKTIF", "1"}})
        EXPECT_EQ(kart.value(QString::fromUtf8(kolon)), QString::fromUtf8(deger)) << kolon;
    saveShot(&tab, QStringLiteral("yearend-cari-devir.png"));
}

} // namespace
} // namespace darvo::test
