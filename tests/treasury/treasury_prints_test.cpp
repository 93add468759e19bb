// The cash and bank print-outs: the cash account list, the bank statement
// with its running balance from the carried balance, and the bank status
// report of each account's opening, period and closing figures.

#include "support/ReportText.h"
#include "TreasuryFirm.h"

#include "report/Report.h"
#include "report/ReportSource.h"
#include "treasury/HazineDokumleri.h"

namespace darvo::test {
namespace {

using namespace treasury;

// Adds a Dataset over the firm's database. The tests fill it with a list call and then hand it to
// the totals and print functions, so those work on whatever was listed last.
class TreasuryPrintsTest : public TreasuryFirm {
protected:
    void SetUp() override
    {
        TreasuryFirm::SetUp();
        // Made after the base SetUp, since the Dataset is built on m_db.
        m_ds = std::make_unique<Dataset>(m_db);
    }
    void TearDown() override
    {
        // Released before the base TearDown, so the Dataset does not outlive the database it was
        // built on.
        m_ds.reset();
        TreasuryFirm::TearDown();
    }
    // Inserts one bank movement and derives TIPI from the arguments: islem 0 gives 0, otherwise a
    // borc of "0" gives 2 and another borc gives 1. So "500"/"0" with islem 1 is stored as 1, and
    // "0"/"200" with islem 2 as 2.
    void bankaHareketi(const char* kod, const QDateTime& t, int islem, int tur, const char* borc, const char* alacak,
                       const char* aciklama)
    {
        // The test for no debit compares text, so pass exactly "0": "0.00" would be stored as TIPI
        // 1. Code and amounts are read as Latin-1, the description as UTF-8.
        exec(QStringLiteral("INSERT INTO BANKA_HAREKET (BANKAKODU, TARIHSAAT, ISLEMKODU, ISLEMTURU, TIPI, BORC, "
                            "ALACAK, ACIKLAMA) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {QString::fromLatin1(kod), t, islem, tur, islem == 0 ? 0 : (QByteArray(borc) == "0" ? 2 : 1),
              QString::fromLatin1(borc), QString::fromLatin1(alacak), QString::fromUtf8(aciklama)});
    }
    std::unique_ptr<Dataset> m_ds;
};

TEST_F(TreasuryPrintsTest, TheCashListPrintsTheListedAccountsAndTheirSums)
{
    exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K001', 'Ana Kasa', 0, 0)"));
    exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K002', 'Şube Kasası', 0, 0)"));
    // A debit of 100 on one box and a credit of 250.5 on the other leave a net 150.50 on the
    // credit side, the "150.50 (A)" looked for in the totals.
    addMove(kHesaplar[0], QStringLiteral("K001"), at(2026, 1, 2), "100", "0");
    addMove(kHesaplar[0], QStringLiteral("K002"), at(2026, 1, 2), "0", "250.5");
    KasaListeFiltresi f;
    // Besides testing the folding, the prefix keeps out the firm's own boxes with codes such as
    // 0001, so the count below is just the boxes added here.
    f.kod = QStringLiteral("k");  // typed in lower case, folded
    KasaKart::listele(*m_ds, f);
    ASSERT_EQ(m_ds->recordCount(), 2);
    const auto t = KasaKart::listeToplamlari(*m_ds);
    const QString all = raporMetni(kasaListeDokumu(denemeFirmasi(), report::TableSource::fromDataset(*m_ds), t));
    for (const char* beklenen : {"KASA LİSTESİ", "Kasa Kodu ", "P Birimi", "Ana Kasa", "Şube Kasası", "Nakit Kasa",
                                 "100.00 (B)", "250.50 (A)", "TOPLAMLAR :", "150.50 (A)", "Kayıt Sayısı : 2"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(beklenen))) << beklenen << "\n" << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("Çek Portföyü")));

    // A dollar box is summed on its own: lira and dollars never make one figure.
    exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
    // PBIRIMI 1 matches the KURNO 1 row just added, which is where the printed USD comes from. The
    // first two boxes have 0 and print as TL.
    exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K003', 'Döviz Kasası', 0, 1)"));
    addMove(kHesaplar[0], QStringLiteral("K003"), at(2026, 1, 3), "40", "0");
    // The list must be run again for K003 to be in the Dataset, as the totals and the print both
    // read from it.
    KasaKart::listele(*m_ds, f);
    ASSERT_EQ(m_ds->recordCount(), 3);
    const auto iki = KasaKart::listeToplamlari(*m_ds);
    // One entry for each currency, not for each box: the two lira boxes share one.
    ASSERT_EQ(iki.size(), 2);
    // The function given picks which figure to write for each currency. Only debits are picked
    // here, so K002's 250.50 credit does not show.
    EXPECT_EQ(KasaKart::paraBirimleriyle(iki, [](const HareketToplamlari& h) { return h.borc.format(2); }).toStdString(),
              "100.00 TL  40.00 USD");
    const QString ikiDokum = raporMetni(kasaListeDokumu(denemeFirmasi(), report::TableSource::fromDataset(*m_ds), iki));
    // With two currencies each totals line names its own, where the single-currency print above
    // had a plain "TOPLAMLAR :".
    for (const char* beklenen : {"TOPLAMLAR (TL) :", "150.50 (A)", "TOPLAMLAR (USD) :", "40.00 (B)", "Kayıt Sayısı : 3"})
        EXPECT_TRUE(ikiDokum.contains(QString::fromUtf8(beklenen))) << beklenen << "\n" << ikiDokum.toStdString();
    // 110.50 is what 250.50 - 100 - 40 would give if the dollars were netted against the lira.
    EXPECT_FALSE(ikiDokum.contains(QStringLiteral("110.50"))) << "a sum over two currencies";
}

// The statement runs its balance over the rows it prints, starting from what
// the account carried into the period, so the last row's balance is the
// summary's total balance.
TEST_F(TreasuryPrintsTest, TheBankStatementRunsItsBalanceFromTheCarriedBalance)
{
    exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI, SUBEADI, HESAPNO, YETKILI, TELEFON1, TELEFON2) "
                        "VALUES ('BAN-001', 'Ziraat', 'Çarşı', '12345', 'Ömer Güneş', '(312)111-22-33', '(312)444-55-66')"));
    // With islem 0 this row gets TIPI 0. It lies before March, so its 1,000 counts towards the
    // carried balance.
    bankaHareketi("BAN-001", at(2026, 1, 1), 0, 0, "1000", "0", "Devir");
    bankaHareketi("BAN-001", at(2026, 2, 10, 11), 1, 5, "500", "0", "Gelen havale");
    // Stands at the very start of the first day, to show that the lower limit is inclusive.
    bankaHareketi("BAN-001", at(2026, 3, 1), 2, 3, "0", "200", "Dekont");
    bankaHareketi("BAN-001", at(2026, 3, 15, 16), 1, 0, "50.25", "0", "Nakit yatan");
    // At 23:00 on the end date, this row is lost if the limit is taken as midnight at the start of
    // that day.
    bankaHareketi("BAN-001", at(2026, 3, 31, 23), 2, 5, "0", "10", "Ayın son günü");
    bankaHareketi("BAN-001", at(2026, 4, 1), 1, 0, "999", "0", "Dönem dışı");

    HareketFiltresi f;
    f.tarihSiniri = true;
    f.baslangic = QDate(2026, 3, 1);
    f.bitis = QDate(2026, 3, 31);
    hareketleriListele(*m_ds, HesapTuru::Banka, QStringLiteral("BAN-001"), f);
    // Reads the header with the same filter as the list. The two must agree, or the carried
    // balance would not join up with the first printed row.
    const auto baslik = BankaEkstreBasligi::oku(m_db, QStringLiteral("BAN-001"), f);
    // The two movements before 1 March: 1,000 + 500.
    EXPECT_EQ(baslik.devir.format(2), QStringLiteral("1,500.00"));
    EXPECT_EQ(baslik.sube, QStringLiteral("Çarşı"));
    // Adds the running balance and the kind's name to the listed rows. The carried balance is
    // passed in as the starting figure.
    const auto satirlar = ekstreSatirlari(*m_ds, baslik.devir, bankaHareketTipleri(m_db));
    ASSERT_EQ(satirlar->rowCount(), 3);
    QStringList bakiyeler, turler;
    for (int i = 0; i < satirlar->rowCount(); ++i) {
        bakiyeler << Decimal::fromVariant(satirlar->value(i, QStringLiteral("BAKIYE"))).format(2);
        turler << satirlar->value(i, QStringLiteral("TURADI")).toString();
    }
    // From 1,500: less 200 is 1,300, plus 50.25 is 1,350.25, less 10 is 1,340.25.
    EXPECT_EQ(bakiyeler, (QStringList{"1,300.00", "1,350.25", "1,340.25"}));
    // The names belong to ISLEMTURU 3, 0 and 5 of the three March rows.
    EXPECT_EQ(turler, (QStringList{"Dekont", "Nakit", "Havale"}));

    const QString all = raporMetni(bankaHesapEkstresi(denemeFirmasi(), baslik, satirlar));
    // The period's debits are 50.25 and its credits 200 + 10 = 210, a net of -159.75. Added to the
    // carried 1,500 this gives the 1,340.25 of the last row.
    for (const char* beklenen :
         {"BANKA HESAP EKSTRESİ", "KODU / ADI", "BAN-001 / Ziraat", "BANKA ŞUBE", "HESAP NO", "12345",
          "YETKİLİ - TEL", "Ömer Güneş - (312)111-22-33  (312)444-55-66",
          "(01/03/2026 ile 31/03/2026 Tarihler arası hareketler)", "Devir Bakiye = 1,500.00", "TARİH", "İŞLEM TÜRÜ",
          "AYRINTI", "EVRAK NO", "BAKİYE", "Bankaya Ödeme", "Bankadan Tahsilat", "Ayın son günü",
          "Liste Toplamları :", "50.25", "210.00", "-159.75", "Ara Devir :", "Toplam Bakiye :", "1,340.25"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(beklenen))) << beklenen << "\n" << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("Dönem dışı")));

    // Without the date limit every row prints from zero and the header and
    // summary say nothing of a carried balance.
    f.tarihSiniri = false;
    // The dates are still set in the filter, but with tarihSiniri off they no longer limit the
    // rows, so all six movements are listed.
    hareketleriListele(*m_ds, HesapTuru::Banka, QStringLiteral("BAN-001"), f);
    const auto tum = BankaEkstreBasligi::oku(m_db, QStringLiteral("BAN-001"), f);
    EXPECT_TRUE(tum.devir.isZero());
    const auto hepsi = ekstreSatirlari(*m_ds, tum.devir, bankaHareketTipleri(m_db));
    ASSERT_EQ(hepsi->rowCount(), 6);
    // The opening 1,000 is now a row of its own instead of a carried figure. The balance reaches
    // 1,340.25 as before, and the April 999 makes it 2,339.25.
    EXPECT_EQ(Decimal::fromVariant(hepsi->value(5, QStringLiteral("BAKIYE"))).format(2), QStringLiteral("2,339.25"));
    const QString tumu = raporMetni(bankaHesapEkstresi(denemeFirmasi(), tum, hepsi));
    EXPECT_FALSE(tumu.contains(QStringLiteral("Devir Bakiye")));
    EXPECT_FALSE(tumu.contains(QStringLiteral("Ara Devir")));
}

TEST_F(TreasuryPrintsTest, TheBankStatusReportGivesEachAccountsOpeningPeriodAndClosing)
{
    for (const char* kod : {"B1", "B2", "B3", "C1"})
        exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI) VALUES (?, ?)"),
             {QString::fromLatin1(kod), QStringLiteral("Banka ") + QString::fromLatin1(kod)});
    // One hour before the period starts, so it belongs to the opening balance and not to the
    // period's debits.
    bankaHareketi("B1", at(2025, 12, 31, 23), 1, 0, "300", "0", "önce");
    bankaHareketi("B1", at(2026, 1, 1), 2, 0, "0", "100", "ilk gün");
    // Late on the last day and still in the period. The next row, at the start of 1 February, is
    // already outside and must change none of B1's figures.
    bankaHareketi("B1", at(2026, 1, 31, 22), 1, 0, "40", "0", "son gün saatli");
    bankaHareketi("B1", at(2026, 2, 1), 1, 0, "7777", "0", "sonra");
    bankaHareketi("B2", at(2025, 6, 1), 2, 0, "0", "80", "önce");
    // C1 lies outside the B1 to B3 code range, so its movement must not appear though its date
    // fits.
    bankaHareketi("C1", at(2026, 1, 5), 1, 0, "1", "0", "aralık dışı hesap");

    BankaDurumKriteri k{QStringLiteral("B1"), QStringLiteral("B3"), QDate(2026, 1, 1), QDate(2026, 1, 31)};
    const auto satirlar = bankaDurumSatirlari(m_db, k);
    QStringList l;
    for (int i = 0; i < satirlar->rowCount(); ++i) {
        QStringList s{satirlar->value(i, QStringLiteral("BANKAKODU")).toString()};
        // Opening, debit, credit and closing, in the order of the joined text compared below.
        for (const char* alan : {"DEVIR", "BORC", "ALACAK", "KAPANIS"})
            s << Decimal::fromVariant(satirlar->value(i, QString::fromLatin1(alan))).format(2);
        l << s.join(QLatin1Char('|'));
    }
    // B1 closes at 300 + 40 - 100 = 240. B2 has only an earlier credit, so it opens and closes at
    // -80. B3 has no movement at all and still gets a row of zeros.
    EXPECT_EQ(l, (QStringList{"B1|300.00|40.00|100.00|240.00", "B2|-80.00|0.00|0.00|-80.00",
                              "B3|0.00|0.00|0.00|0.00"}));
    // The closing balance of one period is the opening of the next.
    const auto sonraki = bankaDurumSatirlari(m_db, {QStringLiteral("B1"), QStringLiteral("B1"), QDate(2026, 2, 1),
                                                    QDate(2026, 2, 28)});
    ASSERT_EQ(sonraki->rowCount(), 1);
    // The 7,777 of 1 February falls on the new period's first day, so it counts as a movement
    // there and leaves the opening at 240.
    EXPECT_EQ(Decimal::fromVariant(sonraki->value(0, QStringLiteral("DEVIR"))).format(2), QStringLiteral("240.00"));
    // Codes typed into the range are bound.
    EXPECT_EQ(bankaDurumSatirlari(m_db, {QStringLiteral("C' OR ''='"), QString(), k.baslangic, k.bitis})->rowCount(), 1);

    const QString all = raporMetni(bankaSonDurumRaporu(denemeFirmasi(), k, satirlar));
    // The totals run over the three accounts: openings 300 - 80 + 0 = 220 and closings 240 - 80 +
    // 0 = 160.
    for (const char* beklenen : {"BANKA SON DURUM RAPORU", "(01/01/2026 ile 31/01/2026 Tarihler arası)", "Devir Bakiye",
                                 "Dönem Borç", "Dönem Alacak", "Kapanış Bakiye", "Banka B2", "TOPLAMLAR :", "220.00",
                                 "160.00"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(beklenen))) << beklenen << "\n" << all.toStdString();
}

} // namespace
} // namespace darvo::test
