// Cash, bank and personnel accounts carried into the new year: one opening
// row per account from the old year's movements, the options of the three
// tabs, the checks, and the balance re-carry into a year with postings of
// its own.
//
// The old year, hand-computed (every amount posted the way the program does:
// card openings through the card's opening writer, money through cash slips):
//   K1    cash box      opening 1,000.00 + receipt 250.40 (from B1) - payment 300.00 (to P1) =   950.40
//   0003  cheque portfolio (template card)  opening 1,500.00                                   = 1,500.00
//   B1    bank          opening 5,000.00 - 250.40 taken to K1                                  = 4,749.60
//                       (two cheques of 700.00 and 300.00 lodged for collection: CEK_TOPLAM 1,000.00)
//   B2    visa account  opening credit 1,200.00                                                = -1,200.00
//   B3    bank          opening 5.00 (inside the ±10 band)                                     =     5.00
//   P1    employee      opening credit 1,000.00 + paid 300.00                                  =  -700.00
//   P2    passive       opening 150.00                                                         =   150.00
//   P3    passive       nothing                                                                =     0.00

#include "IkiYilTest.h"

#include "support/Shots.h"
#include "treasury/DevirYazici.h"
#include "yearend/KasaBankaPersonelDevri.h"
#include "yearend/forms/KasaBankaPersonelSekmeleri.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace darvo::test {
namespace {

using yearend::BankaDevri;
using yearend::DevirHatasi;
using yearend::DevirRaporu;
using yearend::KasaDevri;
using yearend::PersonelDevri;

// Every test starts from the old year in the table above, built in m_db, and carries it into
// m_yeni. acilis and fisSatiri take the database as a parameter because the re-carry test also
// posts in the new year; the reading helpers for openings look only at the new year, and
// eskiHareketler only at the old one. A change to an amount in SetUp changes the expected figures
// in nearly every test below.
class KasaBankaPersonelDevirTest : public IkiYilTest {
protected:
    void SetUp() override
    {
        // A failed ASSERT in the base SetUp only returns from that function, so it has to be asked
        // for here before the databases are used.
        IkiYilTest::SetUp();
        if (HasFatalFailure())
            return;
        // The cards go in before the openings and slips that name them by code. 0003 is not
        // inserted because the template already has it.
        exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K1', 'Merkez Kasa', 0, 0)"));
        exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI, VISA) VALUES ('B1', 'Ziraat', 0)"));
        exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI, VISA) VALUES ('B2', 'Pos Hesabı', 1)"));
        exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI, VISA) VALUES ('B3', 'Vakıf', 0)"));
        exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD, AKTIF) VALUES (0, 'P1', 'Ayşe', 'Öz', 1)"));
        exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD, AKTIF) VALUES (0, 'P2', 'Ali', 'Işık', 0)"));
        exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD, AKTIF) VALUES (0, 'P3', 'Can', 'Er', 0)"));

        // Each pair is debit, then credit. B2 and P1 open on the credit side, which makes their
        // balances negative: -1,200.00 and -1,000.00.
        acilis(m_db, treasury::HesapTuru::Kasa, QStringLiteral("K1"), "1000", "0");
        acilis(m_db, treasury::HesapTuru::Kasa, QStringLiteral("0003"), "1500", "0");
        acilis(m_db, treasury::HesapTuru::Banka, QStringLiteral("B1"), "5000", "0");
        acilis(m_db, treasury::HesapTuru::Banka, QStringLiteral("B2"), "0", "1200");
        acilis(m_db, treasury::HesapTuru::Banka, QStringLiteral("B3"), "5", "0");
        acilis(m_db, treasury::HesapTuru::Personel, QStringLiteral("P1"), "0", "1000");
        acilis(m_db, treasury::HesapTuru::Personel, QStringLiteral("P2"), "150", "0");

        // One receipt moves both accounts: K1 goes from 1,000.00 to 1,250.40 and B1 from 5,000.00
        // to 4,749.60.
        fisSatiri(m_db, 1, 1, QStringLiteral("B1"), "250.40", QDate(2026, 3, 10));
        // The payment takes K1 from 1,250.40 to 950.40 and P1 from -1,000.00 to -700.00.
        fisSatiri(m_db, 2, 2, QStringLiteral("P1"), "300", QDate(2026, 4, 10));

        // Two received cheques lodged at B1 for collection.
        for (const auto& [no, tutar] : {std::pair{"C-1", "700"}, std::pair{"C-2", "300"}})
            exec(QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKDURUMU, CEKNO, TUTAR, VADE, TARIH, "
                                "VERILENBANKAKODU) VALUES (0, 3, ?, ?, ?, ?, 'B1')"),
                 {QString::fromLatin1(no), QString::fromLatin1(tutar), QDate(2027, 2, 1), QDate(2026, 6, 1)});
        // The test never writes CEK_TOPLAM; inserting the two cheques brings it to 700 + 300.
        // Confirming it here gives meaning to the 0.00 expected in the new year later: there is a
        // total that could have been carried by mistake.
        ASSERT_EQ(one(QStringLiteral("SELECT CEK_TOPLAM FROM BANKA WHERE BANKAKODU = 'B1'")), "1000.00");
    }

    // The opening is dated 1 January 2026 whichever database it goes to. The amounts are passed as
    // text to stay exact decimals, and both must parse, since the result is dereferenced without a
    // check.
    void acilis(const QSqlDatabase& db, treasury::HesapTuru tur, const QString& kod, const char* borc,
                const char* alacak) const
    {
        treasury::Devir d;
        d.tarih = QDate(2026, 1, 1);
        d.borc = *Decimal::parse(borc);
        d.alacak = *Decimal::parse(alacak);
        treasury::DevirYazici(db, tur).yaz(kod, d);
    }

    // A cash slip (1 receipt, 2 payment) on K1 with one line to a bank (kind
    // 1) or an employee (kind 2), as the slip form saves them.
    void fisSatiri(const QSqlDatabase& db, int fisTipi, int satirTuru, const QString& karsi, const char* tutar,
                   const QDate& tarih) const
    {
        // The counter is static, so slip numbers go on rising across calls, databases and tests in
        // the same process and no two slips share one.
        static int no = 0;
        // RETURNING hands back the key of the new slip, which the line below needs for its
        // LINEINDEX, so the header has to be written first.
        QSqlQuery f = runQuery(db,
                               QStringLiteral("INSERT INTO KASA_FISI (FISTIPI, KASAKODU, TARIH, FISNOSOL, FISNOSAG) "
                                              "VALUES (?, 'K1', ?, 'A', ?) RETURNING INDEXNO"),
                               {fisTipi, QDateTime(tarih, QTime(9, 0)), ++no});
        ASSERT_TRUE(f.next());
        // Only the slip line is written here. The movements of K1 and of the other account follow
        // from it in the database, and those are what the carry reads.
        runQuery(db,
                 QStringLiteral("INSERT INTO KASA_FISI_HAREKET (LINEINDEX, ISLEMKODU, CARI, TUTARI, PARABIRIMI, "
                                "PARAKUR) VALUES (?, ?, ?, ?, 0, 1)"),
                 {f.value(0), satirTuru, karsi, QString::fromLatin1(tutar)});
    }

    // The new year's opening rows of a movement table: "code|BORC|ALACAK|
    // ACIKLAMA|its number is the card's INDEXNO|written by the program (KAYITSEKLI 1)".
    std::vector<std::string> acilislar(const char* hareket, const char* kart, const char* kod, const char* kosul) const
    {
        // The four names are put in by one arg call, so text already inserted is not searched for
        // markers again. The LEFT JOIN keeps an opening whose card is missing; its number then
        // compares with NULL and the row reads 'başka' instead of vanishing from the result.
        // TARIHSAAT comes as the fifth field, after ACIKLAMA.
        return yeniRows(QStringLiteral("SELECT H.%3, H.BORC, H.ALACAK, H.ACIKLAMA, H.TARIHSAAT, "
                                       "IIF(H.ISLEMNO = K.INDEXNO, 'kart', 'başka'), "
                                       "IIF(H.KAYITSEKLI = 1, 'program', H.KAYITSEKLI) FROM %1 H "
                                       "LEFT JOIN %2 K ON K.%3 = H.%3 WHERE H.%4 ORDER BY 1")
                            .arg(QLatin1String(hareket), QLatin1String(kart), QLatin1String(kod), QLatin1String(kosul)));
    }
    std::vector<std::string> kasaAcilislari() const
    {
        return acilislar("KASA_HAREKET", "KASA", "KASAKODU", "TIPI = 0");
    }
    std::vector<std::string> bankaAcilislari() const
    {
        // Bank movements mark an opening by ISLEMKODU = 0, where the cash and personnel tables use
        // TIPI = 0.
        return acilislar("BANKA_HAREKET", "BANKA", "BANKAKODU", "ISLEMKODU = 0");
    }
    std::vector<std::string> personelAcilislari() const
    {
        return acilislar("PERSONEL_HAREKET", "PERSONEL", "PERSONELKODU", "TIPI = 0");
    }


    // Every movement of the old year, to see it untouched.
    std::vector<std::string> eskiHareketler() const
    {
        // Each row gets its table's name in front, because the three tables may use the same
        // INDEXNO.
        std::vector<std::string> out;
        for (const char* t : {"KASA_HAREKET", "BANKA_HAREKET", "PERSONEL_HAREKET"})
            for (const auto& r : rows(QStringLiteral("SELECT INDEXNO, BORC, ALACAK FROM %1 ORDER BY 1").arg(QLatin1String(t))))
                out.push_back(t + std::string(":") + r);
        return out;
    }

};

TEST_F(KasaBankaPersonelDevirTest, EveryAccountOpensWithItsBalanceFromTheMovementsAndEveryCheckHolds)
{
    // A stored total gone wrong must not travel: the opening comes from the movements.
    exec(QStringLiteral("EXECUTE BLOCK AS DECLARE X INTEGER; BEGIN "
                        "X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_KASA_TOPLAM', '1'); "
                        "UPDATE KASA SET BAKIYE = 1, TOPLAMBORC = 1 WHERE KASAKODU = 'K1'; END"));
    // K1's card now says 1 while its movements still add up to 950.40. The snapshot is compared at
    // the end of the test to show that none of the three runs touched the old year's movements.
    const auto eski = eskiHareketler();

    KasaDevri kasa(KasaDevri::Secenekler{});
    BankaDevri banka(BankaDevri::Secenekler{});
    PersonelDevri personel(PersonelDevri::Secenekler{});
    for (yearend::DevirAdimi* adim : {static_cast<yearend::DevirAdimi*>(&kasa), static_cast<yearend::DevirAdimi*>(&banka),
                                      static_cast<yearend::DevirAdimi*>(&personel)}) {
        // Each step runs on its own and gives its own report, in the order cash, bank, personnel.
        const DevirRaporu r = tasi(*adim);
        EXPECT_TRUE(r.hepsiTamam()) << adim->ad().toStdString() << "\n" << ::testing::PrintToString(hatalar(r));
        // A report without a single check must not count as a good one.
        EXPECT_FALSE(r.kontroller.isEmpty()) << adim->ad().toStdString();
        // P2 is named because 150.00 stays behind. P3 is passive as well, but its balance is zero
        // and it gets no note.
        if (adim == &personel)
            EXPECT_EQ(notlar(r), (std::vector<std::string>{"P2: Pasif personel, devir yazılmadı; eski yıl bakiyesi 150.00"}));
        else
            EXPECT_TRUE(r.notlar.isEmpty()) << adim->ad().toStdString();
    }

    // K1 is 1,000.00 + 250.40 - 300.00 = 950.40, not the 1 stored on its card. Boxes with nothing
    // in them, 0001 and 0005, still get an opening row of zero.
    EXPECT_EQ(kasaAcilislari(), (std::vector<std::string>{"0001|0.00|0.00|Devir|2027-01-01T00:00:00.000|kart|program",
                                                          "0003|1500.00|0.00|Devir|2027-01-01T00:00:00.000|kart|program",
                                                          "0005|0.00|0.00|Devir|2027-01-01T00:00:00.000|kart|program",
                                                          "K1|950.40|0.00|Devir|2027-01-01T00:00:00.000|kart|program"}));
    // One opening row per bank (each numbered by its own card), the lodged
    // cheques not counted and no cheque or note rows of their own.
    EXPECT_EQ(bankaAcilislari(), (std::vector<std::string>{"B1|4749.60|0.00|Devir|2027-01-01T00:00:00.000|kart|program",
                                                           "B2|0.00|1200.00|Devir|2027-01-01T00:00:00.000|kart|program",
                                                           "B3|5.00|0.00|Devir|2027-01-01T00:00:00.000|kart|program"}));
    // Any row here would mean that the 1,000.00 of lodged cheques, or the receipt from the old
    // year, had been posted again in the new one.
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT COUNT(*) FROM BANKA_HAREKET WHERE ISLEMKODU <> 0")),
              (std::vector<std::string>{"0"}));
    // Passive employees keep their card, without an opening.
    EXPECT_EQ(personelAcilislari(), (std::vector<std::string>{"P1|0.00|700.00|Devir|2027-01-01T00:00:00.000|kart|program"}));

    // The cards' totals must agree with the openings just written, and K1's spoilt BAKIYE of 1
    // must not appear.
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT KASAKODU, KASAADI, TOPLAMBORC, TOPLAMALACAK, BAKIYE FROM KASA ORDER BY 1")),
              (std::vector<std::string>{"0001|Nakit Kasa|0.00|0.00|0.00", "0003|Çek Portföyü|1500.00|0.00|1500.00",
                                        "0005|Senet Portföyü|0.00|0.00|0.00",
                                        "K1|Merkez Kasa|950.40|0.00|950.40"}));
    // CEK_TOPLAM is 1,000.00 for B1 in the old year but 0.00 here, since no cheques have been
    // carried into the new year. B2 keeps its visa flag and its negative balance.
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT BANKAKODU, BAKIYE, CEK_TOPLAM, SENET_TOPLAM, VISA FROM BANKA ORDER BY 1")),
              (std::vector<std::string>{"B1|4749.60|0.00|0.00|0", "B2|-1200.00|0.00|0.00|1", "B3|5.00|0.00|0.00|0"}));
    // P2's card arrives with a balance of 0.00 although the old year ends at 150.00, matching the
    // note in the report.
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT PERSONELKODU, AKTIF, BAKIYE FROM PERSONEL ORDER BY 1")),
              (std::vector<std::string>{"P1|1|-700.00", "P2|0|0.00", "P3|0|0.00"}));

    EXPECT_EQ(eskiHareketler(), eski);
}

// Each case gives the options, the openings they must produce and the notes for the rest. The
// outcomes show the first three flags as debit side, credit side and without balance. A bank that
// is not chosen gets neither a card nor an opening, only a note with its old balance.
TEST_F(KasaBankaPersonelDevirTest, BankListOptionsChooseTheAccountsAndNameWhatStaysBehind)
{
    struct Durum {
        const char* ad;
        BankaDevri::Secenekler s;
        std::vector<std::string> acilislar;
        std::vector<std::string> notlar;
    };
    using T = BankaDevri::Tur;
    // Notes write the balance with its sign and a thousands separator, while the opening rows hold
    // plain amounts split into debit and credit.
    const std::string b2not = "B2: Listeye girmedi, aktarılmadı; eski yıl bakiyesi -1,200.00";
    const std::string b3not = "B3: Listeye girmedi, aktarılmadı; eski yıl bakiyesi 5.00";
    const std::string b1not = "B1: Listeye girmedi, aktarılmadı; eski yıl bakiyesi 4,749.60";
    // B3's 5.00 lies inside the ±10 band, so it drops out as soon as a side is ticked, even with
    // both ticked. With neither side ticked the band plays no part, and the "normal" case takes B3
    // along with B1. "Without balance" takes all three cards, opens them at zero and notes what
    // each one lost.
    const Durum durumlar[] = {
        {"debit side", {true, false, false, false, T::Hepsi}, {"B1|4749.60|0.00"}, {b2not, b3not}},
        {"credit side", {false, true, false, false, T::Hepsi}, {"B2|0.00|1200.00"}, {b1not, b3not}},
        {"both sides", {true, true, false, false, T::Hepsi}, {"B1|4749.60|0.00", "B2|0.00|1200.00"}, {b3not}},
        {"visa", {false, false, false, false, T::Visa}, {"B2|0.00|1200.00"}, {b1not, b3not}},
        {"normal", {false, false, false, false, T::Normal}, {"B1|4749.60|0.00", "B3|5.00|0.00"}, {b2not}},
        {"without balance",
         {false, false, true, false, T::Hepsi},
         {"B1|0.00|0.00", "B2|0.00|0.00", "B3|0.00|0.00"},
         {"B1: Bakiyesiz aktarıldı; eski yıl bakiyesi 4,749.60", "B2: Bakiyesiz aktarıldı; eski yıl bakiyesi -1,200.00",
          "B3: Bakiyesiz aktarıldı; eski yıl bakiyesi 5.00"}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // The new year's banks are emptied before each case, movements first and then cards, so
        // that a case sees only what its own options carried.
        runQuery(m_yeni, QStringLiteral("DELETE FROM BANKA_HAREKET"));
        runQuery(m_yeni, QStringLiteral("DELETE FROM BANKA"));
        BankaDevri adim(d.s);
        const DevirRaporu r = tasi(adim);
        EXPECT_TRUE(r.hepsiTamam()) << ::testing::PrintToString(hatalar(r));
        EXPECT_EQ(yeniRows(QStringLiteral("SELECT BANKAKODU, BORC, ALACAK FROM BANKA_HAREKET ORDER BY 1")), d.acilislar);
        // There must be as many cards as openings, so a bank left off the list does not arrive as
        // a bare card.
        EXPECT_EQ(yeniRows(QStringLiteral("SELECT COUNT(*) FROM BANKA")),
                  (std::vector<std::string>{std::to_string(d.acilislar.size())}));
        auto n = notlar(r);
        // The order of the notes is not under test. They are sorted before comparing, so the
        // expected lists in the table have to be in sorted order too.
        std::sort(n.begin(), n.end());
        EXPECT_EQ(n, d.notlar);
    }
}

// The first flag leaves passive employees without an opening and the second carries without
// balances. Unlike the banks, an employee who gets no opening still gets a card.
TEST_F(KasaBankaPersonelDevirTest, PersonnelOptionsDecideWhoOpensAndWithWhat)
{
    struct Durum {
        const char* ad;
        PersonelDevri::Secenekler s;
        std::vector<std::string> acilislar;
        std::vector<std::string> notlar;
    };
    // With both flags off, P3 opens with a zero row. With both on, P1 opens at zero and its
    // -700.00 goes into a note, while P2 is noted as passive and not as carried without balance;
    // P3 has nothing to lose and is not named.
    const Durum durumlar[] = {
        {"passive ones too", {false, false}, {"P1|0.00|700.00", "P2|150.00|0.00", "P3|0.00|0.00"}, {}},
        {"without balance",
         {true, true},
         {"P1|0.00|0.00"},
         {"P1: Bakiyesiz aktarıldı; eski yıl bakiyesi -700.00",
          "P2: Pasif personel, devir yazılmadı; eski yıl bakiyesi 150.00"}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        runQuery(m_yeni, QStringLiteral("DELETE FROM PERSONEL_HAREKET"));
        runQuery(m_yeni, QStringLiteral("DELETE FROM PERSONEL"));
        PersonelDevri adim(d.s);
        const DevirRaporu r = tasi(adim);
        EXPECT_TRUE(r.hepsiTamam()) << ::testing::PrintToString(hatalar(r));
        EXPECT_EQ(yeniRows(QStringLiteral("SELECT PERSONELKODU, BORC, ALACAK FROM PERSONEL_HAREKET ORDER BY 1")),
                  d.acilislar);
        // Three cards in both cases, however many openings were written.
        EXPECT_EQ(yeniRows(QStringLiteral("SELECT COUNT(*) FROM PERSONEL")), (std::vector<std::string>{"3"}));
        auto n = notlar(r);
        std::sort(n.begin(), n.end());
        EXPECT_EQ(n, d.notlar);
    }
}

// Each case must throw a DevirHatasi that names the step, the account and the reason, and must
// leave the new year as empty as it was. The cases share one new year, so rows left by one of them
// would also fail the ones after it.
TEST_F(KasaBankaPersonelDevirTest, RefusalsNameStepAndAccountAndLeaveNothing)
{
    // The step comes from a factory and is built only when its case runs. satir is the account the
    // refusal has to name; it is empty where the step as a whole is refused and no account is to
    // blame.
    struct Durum {
        const char* ad;
        std::function<std::unique_ptr<yearend::DevirAdimi>()> adim;
        QDate tarih;
        std::string satir, neden;
    };
    // The new year has no bank cards yet, so a run for balances only stops at the first bank, B1.
    // For cash the template's boxes 0001, 0003 and 0005 are already there, which makes K1 the
    // first one without a card.
    const Durum durumlar[] = {
        {"bank year out of range", [] { return std::make_unique<BankaDevri>(BankaDevri::Secenekler{}); },
         QDate(2100, 1, 1), "", "Geçersiz Cari Yıl Bilgisi"},
        {"balances only without the bank cards",
         [] {
             BankaDevri::Secenekler s;
             s.yalnizBakiye = true;
             return std::make_unique<BankaDevri>(s);
         },
         QDate(2027, 1, 1), "B1", "Banka kartı yeni yılda yok"},
        {"cash balances without the cash cards",
         [] { return std::make_unique<KasaDevri>(KasaDevri::Secenekler{false, true}); }, QDate(2027, 1, 1), "K1",
         "Kasa kartı yeni yılda yok"},
        {"a failing row",
         [] { return std::make_unique<PersonelDevri>(PersonelDevri::Secenekler{}); }, QDate(2027, 1, 1), "P1",
         "Satır yazılamadı (sınama)"},
    };
    // The hook stays set for the whole loop but answers only to the personnel step, so the other
    // cases are refused for their own reasons.
    m_ilerleme.hataKancasi = [](const QString& adim, qint64 satir) {
        // the three cards come first, then P1's opening
        return adim == QStringLiteral("Personel Devir") && satir == 4;
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        auto adim = d.adim();
        try {
            tasi(*adim, d.tarih);
            // Reached only when tasi returns normally. Without it, a step that wrongly succeeds
            // could pass unnoticed.
            ADD_FAILURE() << "must be refused";
        } catch (const DevirHatasi& e) {
            EXPECT_EQ(e.adim(), adim->ad());
            EXPECT_EQ(e.satir().toStdString(), d.satir);
            EXPECT_EQ(e.neden().toStdString(), d.neden);
        }
        // RDB$DATABASE holds exactly one row, so the five counts come back as a single sum. In the
        // last case three employee cards were already written when the fourth row failed, and a
        // sum of 0 shows that they were undone. The KASA cards are not counted because the
        // template brings its own.
        EXPECT_EQ(yeniRows(QStringLiteral("SELECT (SELECT COUNT(*) FROM KASA_HAREKET) + (SELECT COUNT(*) FROM "
                                          "BANKA_HAREKET) + (SELECT COUNT(*) FROM PERSONEL_HAREKET) + (SELECT COUNT(*) "
                                          "FROM BANKA) + (SELECT COUNT(*) FROM PERSONEL) FROM RDB$DATABASE")),
                  (std::vector<std::string>{"0"}));
    }
}

// Both steps first carry cleanly, then the new year is changed behind their backs. The checks have
// to report exactly the two changes and nothing about the other accounts.
TEST_F(KasaBankaPersonelDevirTest, ChecksCatchAnOpeningOrACardThatDoesNotMatch)
{
    KasaDevri kasa(KasaDevri::Secenekler{});
    BankaDevri banka(BankaDevri::Secenekler{});
    ASSERT_TRUE(tasi(kasa).hepsiTamam());
    ASSERT_TRUE(tasi(banka).hepsiTamam());
    // An opening off by a cent, and a lodged cheque the bank's total missed.
    runQuery(m_yeni, QStringLiteral("UPDATE KASA_HAREKET SET BORC = 950.39 WHERE KASAKODU = 'K1'"));
    // The cheque goes in before the total is changed, because inserting it raises B3's CEK_TOPLAM
    // by itself.
    runQuery(m_yeni, QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKDURUMU, CEKNO, TUTAR, VERILENBANKAKODU) "
                                    "VALUES (0, 3, 'X', 80, 'B3')"));
    // Setting the total back to 0 leaves 80.00 in lodged cheques against a stored 0.00. The
    // context variable and the UPDATE share one block, so they run in the same transaction.
    runQuery(m_yeni, QStringLiteral("EXECUTE BLOCK AS DECLARE X INTEGER; BEGIN "
                                    "X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_BANKA_CEKSENET', '1'); "
                                    "UPDATE BANKA SET CEK_TOPLAM = 0 WHERE BANKAKODU = 'B3'; END"));
    // Only denetle is called. Running the steps again would replace the openings and wipe out the
    // missing cent before it could be found.
    const DevirRaporu r = calistir([&](const yearend::DevirBaglami& b) {
        kasa.denetle(b);
        banka.denetle(b);
    });
    // Each failed check becomes one string: its name, its key, then expected/found.
    std::vector<std::string> hatali;
    for (const auto& k : r.hatalilar())
        hatali.push_back((k.kontrol + QLatin1Char(' ') + k.anahtar + QLatin1Char(' ') + k.beklenen +
                          QLatin1Char('/') + k.bulunan)
                             .toStdString());
    // K1 is expected at 950.40 from the old year and found at 950.39, so a difference of one cent
    // is enough to fail. The cash entry comes first because the cash step is checked first.
    EXPECT_EQ(hatali, (std::vector<std::string>{"Kasa bakiyesi K1 950.40/950.39", "Bankadaki çek toplamı B3 80.00/0.00"}));
}

TEST_F(KasaBankaPersonelDevirTest, ABankCarriedAfterTheItemsLodgedThereStartsFromThem)
{
    // The cheque and note step ran first: B1's items are in the new year
    // before its card.
    runQuery(m_yeni, QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKDURUMU, CEKNO, TUTAR, VERILENBANKAKODU) "
                                    "VALUES (0, 3, 'C-1', 700, 'B1')"));
    runQuery(m_yeni, QStringLiteral("INSERT INTO SENETLER_ALINAN (PORTFOYNO, SENETDURUMU, TUTAR, VERILENBANKAKODU) "
                                    "VALUES (0, 3, 45.50, 'B1')"));
    // By now the new year holds a cheque of 700 and a note of 45.50 for B1, but no bank cards. The
    // step has to give the new card the totals of items that arrived before it.
    BankaDevri banka(BankaDevri::Secenekler{});
    const DevirRaporu r = tasi(banka);
    EXPECT_TRUE(r.hepsiTamam()) << ::testing::PrintToString(hatalar(r));
    // CEK_TOPLAM is 700.00, the cheque present in the new year, and not the old year's 1,000.00.
    // The lodged items do not enter BAKIYE, which stays at 4,749.60.
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT BANKAKODU, BAKIYE, CEK_TOPLAM, SENET_TOPLAM FROM BANKA ORDER BY 1")),
              (std::vector<std::string>{"B1|4749.60|700.00|45.50", "B2|-1200.00|0.00|0.00", "B3|5.00|0.00|0.00"}));
}

// The openings are carried once, both years then move on, and the carry is repeated. The repeat
// has to replace the opening rows with the current old-year balances and leave the new year's own
// postings alone. A repeat that fails halfway has to leave everything as it was.
TEST_F(KasaBankaPersonelDevirTest, BalanceReCarryReplacesOpeningsOnlyAndAFailingOneChangesNothing)
{
    KasaDevri kasa(KasaDevri::Secenekler{});
    BankaDevri banka(BankaDevri::Secenekler{});
    ASSERT_TRUE(tasi(kasa).hepsiTamam());
    ASSERT_TRUE(tasi(banka).hepsiTamam());

    // The new year posts on its own; the old year gets a late receipt of
    // 50.00 from B1 (K1 1,000.40, B1 4,699.60).
    fisSatiri(m_yeni, 1, 1, QStringLiteral("B1"), "100", QDate(2027, 1, 5));
    // These are the new year's own movements, one on K1 and one on B1. INDEXNO is part of each
    // row, so deleting and rewriting a movement with the same amounts would still show up below.
    const auto yeniFis = yeniRows(QStringLiteral("SELECT INDEXNO, KASAKODU, BORC, ALACAK FROM KASA_HAREKET "
                                                 "WHERE TIPI <> 0 UNION ALL SELECT INDEXNO, BANKAKODU, BORC, ALACAK "
                                                 "FROM BANKA_HAREKET WHERE ISLEMKODU <> 0"));
    ASSERT_EQ(yeniFis.size(), 2u);
    // The old year's balances change after the first carry, so the openings already in the new
    // year are now out of date by 50.00 for both K1 and B1.
    fisSatiri(m_db, 1, 1, QStringLiteral("B1"), "50", QDate(2026, 12, 30));
    // Someone changed B3's opening on its card in the new year: the re-carry
    // replaces that row too, leaving one opening.
    acilis(m_yeni, treasury::HesapTuru::Banka, QStringLiteral("B3"), "7", "0");

    // Taken after the first carry and before the failing run, for the comparison after the throw.
    const auto oncekiAcilislar = kasaAcilislari();
    // Failing on the second row means that one row has already gone through. The unchanged
    // openings then show that the step is undone as a whole, not just stopped.
    m_ilerleme.hataKancasi = [](const QString& adim, qint64 satir) {
        return adim == QStringLiteral("Kasa Devir") && satir == 2;
    };
    EXPECT_THROW(tasi(kasa), DevirHatasi);
    EXPECT_EQ(kasaAcilislari(), oncekiAcilislar);
    // The hook has to go, or the next cash run would fail at its second row too.
    m_ilerleme.hataKancasi = nullptr;

    // The bank step is repeated for balances only, which works now because the first carry brought
    // the cards. The cash step is the same object that has just failed, run again with its first
    // options.
    BankaDevri::Secenekler yalniz;
    yalniz.yalnizBakiye = true;
    BankaDevri bakiye(yalniz);
    for (yearend::DevirAdimi* adim : {static_cast<yearend::DevirAdimi*>(&kasa), static_cast<yearend::DevirAdimi*>(&bakiye)}) {
        const DevirRaporu r = tasi(*adim);
        EXPECT_TRUE(r.hepsiTamam()) << ::testing::PrintToString(hatalar(r));
    }
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT KASAKODU, BORC, ALACAK FROM KASA_HAREKET WHERE TIPI = 0 ORDER BY 1")),
              (std::vector<std::string>{"0001|0.00|0.00", "0003|1500.00|0.00", "0005|0.00|0.00", "K1|1000.40|0.00"}));
    // B1 follows the late receipt: 4,749.60 - 50.00 = 4,699.60. B3 is back at the old year's 5.00,
    // and the 7 entered in the new year is gone, with no second opening beside it.
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT BANKAKODU, BORC, ALACAK FROM BANKA_HAREKET WHERE ISLEMKODU = 0 ORDER BY 1")),
              (std::vector<std::string>{"B1|4699.60|0.00", "B2|0.00|1200.00", "B3|5.00|0.00"}));
    // The same query as for yeniFis, so the receipt of 100 must still be there on both sides with
    // its INDEXNO unchanged.
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT INDEXNO, KASAKODU, BORC, ALACAK FROM KASA_HAREKET "
                                      "WHERE TIPI <> 0 UNION ALL SELECT INDEXNO, BANKAKODU, BORC, ALACAK "
                                      "FROM BANKA_HAREKET WHERE ISLEMKODU <> 0")),
              yeniFis);
    // The cards: the new opening plus the new year's own receipt.
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT KASAKODU, BAKIYE FROM KASA WHERE KASAKODU = 'K1' UNION ALL "
                                      "SELECT BANKAKODU, BAKIYE FROM BANKA WHERE BANKAKODU = 'B1'")),
              (std::vector<std::string>{"K1|1100.40", "B1|4599.60"}));
}

} // namespace
} // namespace darvo::test

// ---------------------------------------------------------------- the tabs

namespace darvo::test {
namespace {

using yearend::BankaDevirSekmesi;
using yearend::KasaDevirSekmesi;
using yearend::PersonelDevirSekmesi;

// The window as the tabs see it: the fixture's two years, the re-carry run
// as the fixture runs a step.

class HesapDevirSekmeTest : public KasaBankaPersonelDevirTest {
protected:
    // The databases exist only after the base SetUp, so the fake window gets its handles
    // afterwards. Its calistir calls the fixture's own, so a step started by a button runs just as
    // in the tests above.
    void SetUp() override
    {
        KasaBankaPersonelDevirTest::SetUp();
        m_ortam.eski = m_db;
        m_ortam.yeni = m_yeni;
        m_ortam.calistir = [this](const auto& is) { return KasaBankaPersonelDevirTest::calistir(is); };
    }
    // This undoes SetUp in reverse: copies of a QSqlDatabase share one connection, and Qt wants
    // them gone before that connection is removed.
    void TearDown() override
    {
        // The fake window lets go of the two years before they are closed.
        m_ortam.eski = QSqlDatabase();
        m_ortam.yeni = QSqlDatabase();
        KasaBankaPersonelDevirTest::TearDown();
    }
    // Each row of the grid becomes its trimmed cells joined by bars. An empty cell stays as
    // nothing between two bars, so "Ziraat||4,749.60" is three columns with the middle one empty.
    static QStringList satirlar(QTableView* t)
    {
        QStringList out;
        const QAbstractItemModel* m = t->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList h;
            for (int c = 0; c < m->columnCount(); ++c)
                h << m->index(r, c).data().toString().trimmed();
            out << h.join(QLatin1Char('|'));
        }
        return out;
    }

    // Stands in for the window and records what the tabs ask of it: the titles run, the last
    // report and the number of change notices.
    DenemeOrtami m_ortam;
};

// The list and the carry must follow the same options. The first listing uses the two balance
// sides, the second the visa choice without balances, and only the second is carried.
TEST_F(HesapDevirSekmeTest, BankTabListsByItsOptionsAndCarriesWithThem)
{
    BankaDevirSekmesi s(m_ortam);
    s.resize(1366, 768);
    EXPECT_EQ(s.baslik(), QStringLiteral("Banka Devir"));
    EXPECT_EQ(s.Label13->text(), QStringLiteral("Listelenen Banka : 0"));

    // With both sides ticked, B3's 5.00 falls inside the band and is missing from the list, which
    // leaves two banks.
    s.CheckBox1->setChecked(true);
    s.CheckBox2->setChecked(true);
    s.listeleDugmesi()->click();
    EXPECT_EQ(satirlar(s.listeIzgarasi()),
              (QStringList{QStringLiteral("Ziraat||4,749.60"), QStringLiteral("Pos Hesabı||-1,200.00")}));
    EXPECT_EQ(s.Label13->text(), QStringLiteral("Listelenen Banka : 2"));

    s.CheckBox1->setChecked(false);
    s.CheckBox2->setChecked(false);
    // Button 2 of the group is the visa choice, as the list of B2 alone shows. button() gives null
    // for an unknown id, so changed ids would crash here instead of failing a check.
    s.Visa->button(2)->click();
    // CheckBox3 carries without balances, but the list goes on showing the old year's -1,200.00.
    // The difference appears only in the new year's row, which opens at 0.00.
    s.CheckBox3->setChecked(true);
    s.listeleDugmesi()->click();
    EXPECT_EQ(satirlar(s.listeIzgarasi()), (QStringList{QStringLiteral("Pos Hesabı||-1,200.00")}));
    saveShot(&s, QStringLiteral("yearend-banka-devir.png"));

    // "Aktar" into the existing year carries what the options chose.
    s.aktarDugmesi()->click();
    EXPECT_EQ(m_ortam.basliklar, (QStringList{QStringLiteral("Banka Devir")}));
    EXPECT_EQ(m_ortam.degisti, 1);
    EXPECT_TRUE(m_ortam.rapor.hepsiTamam());
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT BANKAKODU, BORC, ALACAK FROM BANKA_HAREKET")),
              (std::vector<std::string>{"B2|0.00|0.00"}));
    // The click also refreshes the grid and the label for the new year; the test does not ask for
    // a listing.
    EXPECT_EQ(satirlar(s.yeniYilIzgarasi()), (QStringList{QStringLiteral("Pos Hesabı||0.00")}));
    EXPECT_EQ(s.Label16->text(), QStringLiteral("Aktarılan Bankar : 1"));
}

// The ticks on the tabs at the moment of the click decide what is listed and carried, and a tab's
// step is built from them afresh.
TEST_F(HesapDevirSekmeTest, CashAndPersonnelTabsGiveTheirStepsTheirTicks)
{
    KasaDevirSekmesi kasa(m_ortam);
    PersonelDevirSekmesi personel(m_ortam);
    EXPECT_TRUE(kasa.KasaBaslik->isChecked());
    EXPECT_TRUE(kasa.KasaBakiyeAktar->isChecked());
    EXPECT_TRUE(personel.PersonelPasif->isChecked());
    EXPECT_FALSE(personel.PersonelBakiyesiz->isChecked());

    // PersonelPasif is ticked from the start and leaves passive employees out, so only P1 is
    // listed. Unticking it brings in P2 and P3, even though P3's balance is zero.
    personel.listeleDugmesi()->click();
    EXPECT_EQ(satirlar(personel.listeIzgarasi()), (QStringList{QStringLiteral("P1|Ayşe Öz|-700.00")}));
    personel.PersonelPasif->setChecked(false);
    personel.listeleDugmesi()->click();
    EXPECT_EQ(satirlar(personel.listeIzgarasi()),
              (QStringList{QStringLiteral("P1|Ayşe Öz|-700.00"), QStringLiteral("P2|Ali Işık|150.00"),
                           QStringLiteral("P3|Can Er|0.00")}));
    personel.resize(1366, 768);
    saveShot(&personel, QStringLiteral("yearend-personel-devir.png"));

    kasa.listeleDugmesi()->click();
    kasa.resize(1366, 768);
    // Both tabs run into the same new year one after the other, and the window records their
    // titles in the order of the clicks.
    kasa.aktarDugmesi()->click();
    personel.aktarDugmesi()->click();
    EXPECT_EQ(m_ortam.basliklar, (QStringList{QStringLiteral("Kasa Devir"), QStringLiteral("Personel Devir")}));
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT KASAKODU, BORC FROM KASA_HAREKET WHERE TIPI = 0 ORDER BY 1")),
              (std::vector<std::string>{"0001|0.00", "0003|1500.00", "0005|0.00", "K1|950.40"}));
    // Unticked "Pasit Personeli Aktarma": the passive ones open too.
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT PERSONELKODU, BORC, ALACAK FROM PERSONEL_HAREKET ORDER BY 1")),
              (std::vector<std::string>{"P1|0.00|700.00", "P2|150.00|0.00", "P3|0.00|0.00"}));
    // The three template boxes and K1.
    EXPECT_EQ(satirlar(kasa.yeniYilIzgarasi()).size(), 4);
    saveShot(&kasa, QStringLiteral("yearend-kasa-devir.png"));

    // Into a year made by this run the window carries; the tabs offer no "Aktar".
    m_ortam.vardi = false;
    // Built after vardi is cleared, because the earlier tabs were made for a window with an
    // existing new year.
    KasaDevirSekmesi taze(m_ortam);
    // The tab has to be shown first: isVisible() is false for any child of a hidden widget, so the
    // check below would otherwise pass even with the button on offer.
    taze.show();
    EXPECT_FALSE(taze.aktarDugmesi()->isVisible());
    // Without "Kasa Bilgileri Aktar" the step asks for no reference tables.
    EXPECT_FALSE(taze.adim()->referansTablolari().isEmpty());
    // adim() is asked again after the tick changes, since a step made earlier would still hold the
    // old options.
    taze.KasaBaslik->setChecked(false);
    EXPECT_TRUE(taze.adim()->referansTablolari().isEmpty());
}

} // namespace
} // namespace darvo::test
