// The cash slips' finders and banded print-out, and the two cash reports:
// the movement report with its carried balance (of the chosen centre), and
// the day's report of every cash box.

#include "support/ReportText.h"
#include "CashSlipFirm.h"

#include "report/Report.h"
#include "report/ReportSource.h"
#include "treasury/KasaRaporlari.h"

namespace darvo::test {
namespace {

using namespace treasury;

// Checks the figures and texts of the cash slip lists, the slip print-out and the two cash reports
// against movements with known amounts. Most tests post slips or movements through CashSlipFirm,
// run a listing or report function, and compare its rows, its totals or the text of the printed
// pages. For the finder and the movement report the listing fills the shared dataset first,
// because the total and the report header are then worked out from those rows. The daily report
// comes as a table source instead, and satir() turns one of its rows into strings so that columns
// can be compared by position.
QStringList satir(const report::TableSource& t, int r)
{
    QStringList l;
    for (int c = 0; c < t.fieldNames().size(); ++c)
        l << t.value(r, c).toString();
    return l;
}

class CashReportsTest : public CashSlipFirm {
protected:
    void SetUp() override
    {
        CashSlipFirm::SetUp();
        m_ds = std::make_unique<Dataset>(m_db);
    }
    void TearDown() override
    {
        // The dataset was built on m_db, so it is released before the base fixture is taken down.
        m_ds.reset();
        CashSlipFirm::TearDown();
    }
    std::unique_ptr<Dataset> m_ds;
};

TEST_F(CashReportsTest, FindersListOneKindWithTheirFiltersAndTotal)
{
    // KT1 and KT3 take the helper's default box K1 and default date, 10 March 2026. KT2 alone
    // differs in box and date, so the box filter and the period filter each have one receipt to
    // separate from the other.
    const qint64 r1 = slip(1, QStringLiteral("KT"), 1);
    line(r1, 5, QStringLiteral("Dekont"), "100");
    const qint64 r2 = slip(1, QStringLiteral("KT"), 2, QStringLiteral("K2"), QDate(2026, 4, 2));
    line(r2, 5, QStringLiteral("Dekont"), "40.25");
    const qint64 p1 = slip(2, QStringLiteral("KT"), 3);
    line(p1, 5, QStringLiteral("Dekont"), "7");

    struct Case {
        const char* name;
        KasaFisTuru tur;
        KasaFisListeFiltresi f;
        QStringList numbers;
        const char* total;
    };
    KasaFisListeFiltresi kutu;
    kutu.hesapKodu = QStringLiteral("K2");
    // KT1 is dated on the end day itself and KT2 falls in April, so the period must include its
    // last day and still leave one receipt out.
    KasaFisListeFiltresi donem;
    donem.tarihSiniri = true;
    donem.baslangic = QDate(2026, 3, 1);
    donem.bitis = QDate(2026, 3, 10);  // the whole end day
    KasaFisListeFiltresi numara;
    numara.noBaslangic = QStringLiteral("KT2");
    numara.noBitis = QStringLiteral("KT2");
    const Case cases[] = {
        {"every receipt, newest first", KasaFisTuru::Tahsilat, {}, {"KT2", "KT1"}, "140.25"},
        {"payments only", KasaFisTuru::Tediye, {}, {"KT3"}, "7.00"},
        {"one box", KasaFisTuru::Tahsilat, kutu, {"KT2"}, "40.25"},
        {"a period", KasaFisTuru::Tahsilat, donem, {"KT1"}, "100.00"},
        {"a number range", KasaFisTuru::Tahsilat, numara, {"KT2"}, "40.25"},
        {"a payment's number among receipts", KasaFisTuru::Tahsilat,
         KasaFisListeFiltresi{{}, false, {}, {}, QStringLiteral("KT3"), QStringLiteral("KT3")}, {}, "0.00"},
    };
    // Each case refills the same dataset, so rows left from the case before would show up as extra
    // numbers. The comparison is of ordered lists and therefore checks the sorting too.
    for (const Case& c : cases) {
        kasaFisleriniListele(*m_ds, c.tur, c.f);
        QStringList got;
        for (int r = 0; r < m_ds->recordCount(); ++r)
            got << m_ds->valueAt(r, m_ds->fieldIndex(QStringLiteral("FISNO"))).toString();
        EXPECT_EQ(got, c.numbers) << c.name;
        // The total is given only the dataset, so it has to follow the listing. For an empty list
        // it is 0.00, as the last case shows.
        EXPECT_EQ(kasaFisListeToplami(*m_ds).format(2), QString::fromLatin1(c.total)) << c.name;
    }
}

TEST_F(CashReportsTest, TheSlipPrintOutIsTheSlipOfItsKeyWhenAReceiptAndAPaymentShareANumber)
{
    // Both slips are KT5, so only the key can tell them apart. Each has a line text of its own,
    // which shows whose lines were printed.
    const qint64 r = slip(1, QStringLiteral("KT"), 5);
    line(r, 5, QStringLiteral("Dekont"), "100", 0, nullptr, QStringLiteral("Tahsilat satırı"));
    const qint64 p = slip(2, QStringLiteral("KT"), 5);
    // 1234.5 and 10 add up to the 1,244.50 expected below.
    line(p, 0, QStringLiteral("C1"), "1234.5", 0, nullptr, QStringLiteral("Ödeme satırı"));
    line(p, 2, QStringLiteral("P1"), "10", 0, nullptr, QStringLiteral("Avans"));

    const QString t = raporMetni(kasaFisDokumu(m_db, p));
    EXPECT_TRUE(t.contains(QStringLiteral("Kasa Çıkış Fişi"))) << qPrintable(t);
    EXPECT_TRUE(t.contains(QStringLiteral("K1 - Merkez Kasa")));
    EXPECT_TRUE(t.contains(QStringLiteral("Ödeme satırı")));
    EXPECT_TRUE(t.contains(QStringLiteral("C1 - Işık Ticaret")));  // the counterpart and the name the database filled
    EXPECT_TRUE(t.contains(QStringLiteral("Avans")));
    EXPECT_TRUE(t.contains(QStringLiteral("1,244.50")));            // the total
    EXPECT_FALSE(t.contains(QStringLiteral("Tahsilat satırı")));
    // The same number printed by the receipt's key must give the receipt's heading.
    EXPECT_TRUE(raporMetni(kasaFisDokumu(m_db, r)).contains(QStringLiteral("Kasa Giriş Fişi")));
}

TEST_F(CashReportsTest, TheMovementReportCarriesTheBalanceOfTheChosenCentreIntoThePeriod)
{
    // Posts a movement on K1 and then writes the responsibility centre into the row by the key
    // addMove returns.
    auto hareket = [&](const QDateTime& t, const char* borc, const char* alacak, int merkez) {
        const qint64 k = addMove(kHesaplar[0], QStringLiteral("K1"), t, borc, alacak);
        exec(QStringLiteral("UPDATE KASA_HAREKET SET S_MERKEZI = ? WHERE INDEXNO = ?"), {merkez, k});
    };
    exec(QStringLiteral("INSERT INTO SORUMLULUK_MERKEZI (INDEXNO, ACIKLAMA) VALUES (1, 'Merkez')"));
    exec(QStringLiteral("INSERT INTO SORUMLULUK_MERKEZI (INDEXNO, ACIKLAMA) VALUES (2, 'Şube')"));
    // For centre 1 the 500 lies before the period and is carried in; 30 comes in and 0.50 goes
    // out, so 500 + 30 - 0.50 = 529.50. The 70 and the 1000 belong to centre 2 and the 9 falls in
    // March, so a slip in either filter changes the figures.
    hareket(at(2026, 1, 5), "500", "0", 1);
    hareket(at(2026, 1, 6), "70", "0", 2);
    hareket(at(2026, 2, 1), "0", "0.5", 1);   // midnight of the first day: in the period
    hareket(at(2026, 2, 3, 15), "30", "0", 1);
    hareket(at(2026, 2, 3, 16), "1000", "0", 2);
    hareket(at(2026, 3, 1), "9", "0", 1);     // after the period

    KasaHareketFiltresi f;
    f.tarihSiniri = true;
    f.baslangic = QDate(2026, 2, 1);
    f.bitis = QDate(2026, 2, 28);
    f.merkez = 1;
    KasaKart::hareketleriListele(*m_ds, QStringLiteral("K1"), f);
    // The header takes both the filter and the listed rows, so the dataset must have been filled
    // with the same filter just before.
    const KasaHareketBasligi b = kasaHareketBasligi(m_db, QStringLiteral("K1"), f, *m_ds);
    EXPECT_EQ(b.kasaAdi, QStringLiteral("Merkez Kasa"));
    EXPECT_EQ(b.devir.format(2), QStringLiteral("500.00"));
    EXPECT_EQ(b.giris.format(2), QStringLiteral("30.00"));
    EXPECT_EQ(b.cikis.format(2), QStringLiteral("0.50"));
    EXPECT_EQ(b.mevcut().format(2), QStringLiteral("529.50"));

    const QString t = raporMetni(kasaHareketDokumu(denemeFirmasi(), b, report::TableSource::fromDataset(*m_ds)));
    EXPECT_TRUE(t.contains(QStringLiteral("01/02/2026 - 28/02/2026 Tarihleri Kasa Hareketleri"))) << qPrintable(t);
    EXPECT_TRUE(t.contains(QStringLiteral("Ö.Devir Kasa  : 500.00")));
    EXPECT_TRUE(t.contains(QStringLiteral("28/02/2026Tarihli Kasa Mevcudu")));
    EXPECT_TRUE(t.contains(QStringLiteral("529.50")));
    EXPECT_TRUE(t.contains(QStringLiteral("29.50 (B)")));

    // Without the date limit: every movement of every centre, no carried balance.
    KasaHareketFiltresi hepsi;
    KasaKart::hareketleriListele(*m_ds, QStringLiteral("K1"), hepsi);
    const KasaHareketBasligi h = kasaHareketBasligi(m_db, QStringLiteral("K1"), hepsi, *m_ds);
    EXPECT_EQ(h.devir.format(2), QStringLiteral("0.00"));
    // All receipts count here: 500 + 70 + 30 + 1000 + 9 = 1609, less 0.50, gives 1,608.50.
    EXPECT_EQ(h.mevcut().format(2), QStringLiteral("1,608.50"));
}

TEST_F(CashReportsTest, TheDailyReportCountsAMidnightMovementInTheDayOnly)
{
    // A box of type 3 has its receipts totalled under "Viza Tahsilat", so its 80 stays apart from
    // the 50 taken in cash.
    exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('V1', 'Pos', 3, 0)"));
    // Dated the day before, the 200 may appear only in the opening balance, not among the day's
    // receipts.
    addMove(kHesaplar[0], QStringLiteral("K1"), at(2026, 5, 9, 10), "200", "0");
    addMove(kHesaplar[0], QStringLiteral("K1"), at(2026, 5, 10), "50", "0", 1, 1);         // midnight
    addMove(kHesaplar[0], QStringLiteral("V1"), at(2026, 5, 10, 11), "80", "0", 1, 39);    // a code past 34
    addMove(kHesaplar[0], QStringLiteral("K1"), at(2026, 5, 10, 12), "0", "20", 2, 7);     // an employee paid
    addMove(kHesaplar[0], QStringLiteral("K1"), at(2026, 5, 10, 13), "0", "5.5", 2, 26);   // an expense
    addMove(kHesaplar[0], QStringLiteral("K1"), at(2026, 5, 10, 14), "0", "3", 2, 4);
    addMove(kHesaplar[0], QStringLiteral("K1"), at(2026, 5, 11), "999", "0");              // the next day

    const auto t = ozelHareketSatirlari(m_db, QDate(2026, 5, 10));
    // Openings per kind: the balance before the day.
    EXPECT_EQ(satir(*t, 0).mid(0, 2), (QStringList{QStringLiteral("Devir  Nakit Kasa"),
                                                  QStringLiteral("200").rightJustified(40)}));
    EXPECT_EQ(satir(*t, 3).value(0), QStringLiteral("Devir  Kredi Kartı Tahsilat"));
    EXPECT_EQ(satir(*t, 3).value(1).trimmed(), QStringLiteral("0"));
    // Rows 0 to 4 are the openings and 5 and 6 the titles, so the movements start at row 7.
    // Receipts fill the left columns and payments the right ones of the same rows.
    const int ilk = 5 + 2;  // five kinds, two title rows
    // Two receipts against three payments: the third row's left side is blank.
    EXPECT_EQ(satir(*t, ilk).value(3), QStringLiteral("50"));
    EXPECT_EQ(satir(*t, ilk + 1).value(3), QStringLiteral("80"));
    // The kind is named for codes up to 34 only.
    EXPECT_EQ(satir(*t, ilk).value(1).trimmed(), QStringLiteral("Kasa Tahsilat Fişi -"));
    EXPECT_EQ(satir(*t, ilk + 1).value(1).trimmed(), QStringLiteral("-"));
    EXPECT_EQ(satir(*t, ilk).value(7), QStringLiteral("20"));
    // Two receipts leave the left half of the third row empty, while the right half still carries
    // the payment of 3.
    EXPECT_EQ(satir(*t, ilk + 2).mid(0, 4), QStringList(4, QString()));
    EXPECT_EQ(satir(*t, ilk + 2).value(7), QStringLiteral("3"));
    EXPECT_EQ(satir(*t, ilk + 3).value(0), QStringLiteral("  "));
    // Three movement rows and one spacer row put the totals at row 11; with four of them the table
    // has 15 rows.
    const int top = ilk + 4;
    ASSERT_EQ(t->rowCount(), top + 4);
    // Receipts give 50 + 80 = 130 and payments 20 + 5.5 + 3 = 28.5. The employee and the expense
    // payment have totals of their own, and the payment with code 4 goes to the account and bank
    // total.
    const QStringList beklenen[] = {
        {"Nakit Tahsilat", "50", "Personel Ödeme Toplam", "20"},
        {"Viza Tahsilat", "80", "Genel Gider Toplam", "5.5"},
        {"Portföye Giren Çek Senet Toplamı", "0", "Cari/Banka Kasa Ödemler Toplamı", "3"},
        {"Kasa Tahsilat Toplam", "130", "Kasa Ödemeler Toplam", "28.5"},
    };
    for (int i = 0; i < 4; ++i) {
        const QStringList s = satir(*t, top + i);
        // Columns 2 and 3 hold the label and amount of the receipts, 5 and 6 those of the
        // payments.
        EXPECT_EQ((QStringList{s[2], s[3], s[5], s[6]}), beklenen[i]) << i;
    }
    EXPECT_TRUE(raporMetni(ozelHareketDokumu(denemeFirmasi(), t)).contains(QStringLiteral("ÖZEL HAREKET RAPORU")));
}

TEST_F(CashReportsTest, ADayWithoutMovementsPrintsOneBlankPairAndZeroTotals)
{
    const auto t = ozelHareketSatirlari(m_db, QDate(2026, 7, 1));
    // The movement part keeps one blank row even on an empty day, followed by the spacer, so the
    // totals begin at row 9 and the table has 13 rows.
    ASSERT_EQ(t->rowCount(), 5 + 2 + 1 + 1 + 4);
    EXPECT_EQ(satir(*t, 7), QStringList(8, QString()));
    for (int i = 9; i < 13; ++i) {
        EXPECT_EQ(satir(*t, i).value(3), QStringLiteral("0")) << i;
        EXPECT_EQ(satir(*t, i).value(6), QStringLiteral("0")) << i;
    }
}

} // namespace
} // namespace darvo::test
