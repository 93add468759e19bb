// The second account criteria window's reports against a small firm: the
// movement and status reports with their dates and running balances, the
// invoices' VAT per rate, the sales turnover with an invoiced slip and
// Form Bs with its bounds; the window's boxes per kind and what it refuses.
// Expected figures are worked out here from the rows the test writes.

#include "AccountsFirm.h"

#include "accounts/CariDurumDokumleri.h"
#include "accounts/CariDurumRaporlari.h"
#include "accounts/CariDokumleri.h"
#include "accounts/forms/TF_Cari_Kirter2.h"
#include "core/Session.h"
#include "report/PrintSetup.h"
#include "report/Report.h"
#include "support/ReportText.h"
#include "support/Shots.h"
#include "ui/report/TF_Onizleme.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QScrollBar>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryFile>

namespace darvo::test {
namespace {

// The rows, the criteria and FIRMA.CARIYIL share this one year. It is read once when the program
// starts, so a run over New Year keeps its dates in step with each other.
const int kYil = QDate::currentDate().year();

// Without a time the moment is 10:00, well inside its day. Tests of a period's edge pass the time
// themselves, as in 23:59 on the 31st or 0:00 on the 1st.
QDateTime an(int ay, int gun, int saat = 10, int dakika = 0)
{
    return QDateTime(QDate(kYil, ay, gun), QTime(saat, dakika));
}

// Fixture that fills a small firm database and gives the tests helpers in three groups: fatura and
// satisFisi write documents, secim and donem build criteria, satirlar and sayfalar turn rows or a
// print-out into text to compare. SetUp writes rates, cards and accounts but no document, so each
// test's figures come from the rows it adds itself.
class AccountStatusReportsTest : public AccountsFirm {
protected:
    void SetUp() override
    {
        AccountsFirm::SetUp();
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        Connection::open(Connection::mainName(), p);
        // The tax office and number are read back in the VAT test through the template's firm
        // data, and TL is the currency named in the movement report's balance line. A change here
        // has to be made there too.
        exec(QStringLiteral("UPDATE FIRMA SET CARIYIL = ?, PBIRIMI = 'TL', VERGIDAIRESI = 'Kadıköy', VERGINO = '1234567890'"),
             {kYil});
        // Rates in KDVGRUP order 0, 1, 10, 20, 18, then 8 (not among the first five).
        exec(QStringLiteral("INSERT INTO KDVTIPLERI (KDVGRUP, KDVORAN, KDVACIKLAMA) VALUES (5, 18, 'KDV %18')"));
        exec(QStringLiteral("INSERT INTO KDVTIPLERI (KDVGRUP, KDVORAN, KDVACIKLAMA) VALUES (6, 8, 'KDV %8')"));
        // The number in a card's code is its VAT rate: H0 is in group 1 (0 %), H1 in group 2 (1
        // %), H18 in group 5 (18 %). The same codes go into both card tables because fatura() uses
        // them for sales and purchase invoices alike.
        for (const auto& [kod, grup] : {std::pair{"H0", 1}, std::pair{"H1", 2}, std::pair{"H18", 5}}) {
            exec(QStringLiteral("INSERT INTO GELIR_BASLIK (GELIRKODU, GELIRAD, KDVGRUP) VALUES (?, 'Hizmet', ?)"),
                 {QString::fromLatin1(kod), grup});
            exec(QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD, KDVGRUP) VALUES (?, 'Gider', ?)"),
                 {QString::fromLatin1(kod), grup});
        }
        // The movement and status tests list every account of the firm and count four of them, so
        // an account added here changes their expected rows.
        addAccount(QStringLiteral("120.01"), QStringLiteral("Çağdaş Kırtasiye"));
        addAccount(QStringLiteral("120.02"), QStringLiteral("Bora Yapı"));
        addAccount(QStringLiteral("120.03"), QStringLiteral("Işık Gıda"));
        addAccount(QStringLiteral("320.01"), QStringLiteral("Tedarik A.Ş."));
    }
    // Undoes SetUp in reverse: the connection opened there is closed before the base class cleans
    // up.
    void TearDown() override
    {
        Connection::close(Connection::mainName());
        AccountsFirm::TearDown();
    }

    // An invoice with one service line per (card, VAT base); VAT-free when
    // `kdvsiz`. Returns its key.
    qint64 fatura(int tip, const QString& cari, const QDateTime& tarih,
                  std::initializer_list<std::pair<const char*, const char*>> satirlar, bool kdvsiz = false)
    {
        // The header goes in first because its key is the LINEINDEX of the lines. The number comes
        // from the counter, so two invoices of the same account and day still differ.
        QSqlQuery q = run(QStringLiteral("INSERT INTO FATURA (TIP, FATNOSOL, FATNOSAG, CARIKOD, TARIH, KDVSIZ) "
                                         "VALUES (?, 'F', ?, ?, ?, ?) RETURNING INDEXNO"),
                          {tip, ++m_no, cari, tarih, kdvsiz ? 1 : 0});
        const qint64 f = q.next() ? q.value(0).toLongLong() : -1;
        // Only the VAT base is written, and the tests rely on the VAT per rate being worked out
        // from the card's group. Amounts travel as text, so 4999.99 is not rounded through a
        // double.
        for (const auto& [kart, matrah] : satirlar)
            exec(QStringLiteral("INSERT INTO FATURA_MASRAF (LINEINDEX, MASRAFKODU, KDVMATRAHI) VALUES (?, ?, ?)"),
                 {f, QString::fromLatin1(kart), QString::fromLatin1(matrah)});
        return f;
    }
    // A sales stock slip whose whole amount is its expense.
    qint64 satisFisi(const QString& cari, const QDateTime& tarih, const char* tutar)
    {
        // ALTMASRAF alone carries the amount, so the slip needs no stock lines. The returned key
        // is what a test passes to STOK_FIS_FATURALA to tie the slip to an invoice; it is -1 if
        // the insert gave no row.
        QSqlQuery q = run(QStringLiteral("INSERT INTO STOK_FIS (TIP, CARIKOD, TARIH, FISSOL, FISSAG, ALTMASRAF) "
                                         "VALUES (2, ?, ?, 'S', ?, ?) RETURNING INDEXNO"),
                          {cari, tarih, ++m_no, QString::fromLatin1(tutar)});
        return q.next() ? q.value(0).toLongLong() : -1;
    }

    // Builds criteria from name and value pairs. A range is given as two entries whose names end
    // in .from and .to, and a name left out stays unset, which the tests use for an open bound.
    static report::Criteria secim(std::initializer_list<std::pair<const char*, QVariant>> degerler)
    {
        report::Criteria c;
        for (const auto& [ad, deger] : degerler)
            c.set(QString::fromLatin1(ad), deger);
        return c;
    }
    // Sets the tick as well as both days. A test can later set "tarih" to false and so drop the
    // period while the two days stay in the criteria.
    static report::Criteria donem(int ay1, int gun1, int ay2, int gun2)
    {
        return secim({{"tarih", true}, {"tarih.from", QDate(kYil, ay1, gun1)}, {"tarih.to", QDate(kYil, ay2, gun2)}});
    }
    // Gives one string per row, the chosen fields joined by a bar, so a whole result is compared
    // in one step, order included. A null source gives an empty list, the same as a source without
    // rows.
    static std::vector<std::string> satirlar(const report::SourcePtr& s, const QStringList& alanlar)
    {
        std::vector<std::string> out;
        if (!s)
            return out;
        for (int i = 0; i < s->rowCount(); ++i) {
            QStringList h;
            for (const QString& a : alanlar) {
                const QVariant v = s->value(i, a);
                // Text and date-times stay as they are, trimmed; other values go through Decimal
                // with two places. That is why a TIP of 2 or a count of 1 is expected as 2.00 and
                // 1.00, and why 36 and 36.0000 compare equal.
                h << (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QDateTime ? v.toString().trimmed()
                                                                                               : Decimal::fromVariant(v).toString(2));
            }
            out.push_back(h.join(QLatin1Char('|')).toStdString());
        }
        return out;
    }
    // The print date is fixed, so the text does not change with the day of the run. Pages are
    // joined into one string: a match tells that a text is printed, not on which page.
    static QString sayfalar(const report::Report& r)
    {
        const auto doc = report::layout(r, {.printDate = QDate(kYil, 12, 16)});
        QString t;
        for (int p = 0; p < doc.pageCount(); ++p)
            t += doc.pageText(p) + QLatin1Char('\n');
        return t;
    }

    // Shared by invoices and slips and raised before each use, so the first document gets 1. Each
    // test has its own fixture object and starts again from 0.
    qint64 m_no = 0;
};

TEST_F(AccountStatusReportsTest, VatPerRateComparesRatesAsNumbers)
{
    // 1 % on 100 and 18 % on 200: rate 1 in the first slot, 18 in the second.
    fatura(2, QStringLiteral("120.01"), an(3, 10), {{"H1", "100"}, {"H18", "200"}});
    // A purchase at 0 %, there to show that the side filter works and that a rate of 0 adds no
    // VAT.
    fatura(1, QStringLiteral("320.01"), an(3, 11), {{"H0", "50"}});
    // Checks the stored columns before the report reads them: 1 % of 100 is 1.00 and 18 % of 200
    // is 36.00. The casts bring the amounts back as text with their two decimals.
    const auto slot = rows(QStringLiteral("SELECT KDV_ET_1, CAST(KDV_1 AS VARCHAR(20)), KDV_ET_2, "
                                        "CAST(KDV_2 AS VARCHAR(20)) FROM FATURA WHERE TIP = 2"));
    ASSERT_EQ(slot, (std::vector<std::string>{"1|1.00|18|36.00"}));

    // The boxes start with the first five rates in KDVGRUP order.
    EXPECT_EQ(kdvOranlari(m_db), (QStringList{"0", "1", "10", "20", "18"}));

    // One setting of the five rate boxes and the VAT columns it has to give. A column follows its
    // box, not the slot in which the invoice stores the rate.
    struct Durum {
        QStringList kutular;
        const char* beklenen; // KDV1..KDV5 of the sales invoice
    };
    // The second row holds the edge cases: "18.0000", "1,0" with a comma and " 18 " with blanks
    // still match 18 and 1, a rate entered twice shows its 36.00 in both columns, and "abc" or an
    // empty box gives 0.00.
    const Durum durumlar[] = {
        {{"18", "1", "10", "20", "0"}, "36.00|1.00|0.00|0.00|0.00"},
        {{"18.0000", "1,0", " 18 ", "abc", ""}, "36.00|1.00|36.00|0.00|0.00"},
        {{"0", "1", "10", "20", "18"}, "0.00|1.00|0.00|0.00|36.00"},
    };
    // The sales filter leaves one invoice, so each case expects exactly one row.
    for (const Durum& d : durumlar) {
        const report::Criteria k = secim({{"kdv", d.kutular}, {"faturaTipi", int(FaturaTipiSecimi::Satis)}});
        EXPECT_EQ(satirlar(kdvDetaySatirlari(m_db, k), {"KDV1", "KDV2", "KDV3", "KDV4", "KDV5"}),
                  (std::vector<std::string>{d.beklenen}))
            << d.kutular.join(QLatin1Char(';')).toStdString();
    }

    // "Hepsi" lists both sides by date; "Alış" the purchase only.
    report::Criteria k =
        secim({{"kdv", QStringList{"18", "1", "0", "20", "10"}}, {"faturaTipi", int(FaturaTipiSecimi::Hepsi)}});
    const auto hepsi = kdvDetaySatirlari(m_db, k);
    // The sale of 10 March comes before the purchase of 11 March. Its total is the base of 300
    // plus 1 and 36 of VAT, 337.
    EXPECT_EQ(satirlar(hepsi, {"CARIKOD", "TIP", "KDVMATRAHI", "KDVTUTARI", "GENELTOPLAM", "ADISOYADI"}),
              (std::vector<std::string>{"120.01|2.00|300.00|37.00|337.00|Çağdaş Kırtasiye",
                                        "320.01|1.00|50.00|0.00|50.00|Tedarik A.Ş."}));
    // Changes the criteria but not the rows already held in hepsi. The print-out below therefore
    // still lists both invoices and takes just its rate titles from k.
    k.set(QStringLiteral("faturaTipi"), int(FaturaTipiSecimi::Alis));
    EXPECT_EQ(satirlar(kdvDetaySatirlari(m_db, k), {"CARIKOD"}), (std::vector<std::string>{"320.01"}));

    // The print-out: rate titles from the boxes, ARA TOPLAM and İSKONTO of
    // the stored columns, the footer's sums.
    const QString t = sayfalar(kdvDetayDokumu(hepsi, kdvKutulari(k)));
    // 387.00 is the footer's sum of both invoices, 337 + 50.
    for (const char* parca : {"% 18 KDV", "% 1 KDV", "% 0 KDV", "% 20 KDV", "Satış", "Alış", "337.00", "387.00",
                              "Listelene  Kayıt Sayısı : 2", "Sayfa 1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(parca))) << parca << "\n" << t.toStdString();
    // The boxes are 18, 1, 0, 20 and 10 in that order; the first four get a column and the fifth,
    // 10, gets none.
    EXPECT_FALSE(t.contains(QStringLiteral("% 10 KDV"))) << "only four rate columns";

    // The template's data: the rows and the firm's tax data under both names.
    const report::Bindings b = kdvDetaySablonVerisi(m_db, hepsi);
    // The template is given the same row source the print-out uses, not a second query's result.
    EXPECT_EQ(b.value(QStringLiteral("frxFaturaKDVDetay")), hepsi);
    for (const char* ad : {"frxFirmaDataset", "frxdatasetfirma"})
        EXPECT_EQ(satirlar(b.value(QString::fromLatin1(ad)), {"VERGIDAIRESI", "VERGINO"}),
                  (std::vector<std::string>{"Kadıköy|1234567890"}))
            << ad;
}

TEST_F(AccountStatusReportsTest, VatFooterSumsRunAcrossPages)
{
    // 90 lines of 1.00 each: the footer of every page sums every line so far.
    auto s = std::make_shared<report::TableSource>(QStringList{"TARIH", "TIP", "FATNO", "ADISOYADI", "KDVMATRAHI",
                                                                "KALEMISKONTOSU", "ALTISKONTO", "KDV1", "KDV2", "KDV3",
                                                                "KDV4", "KDVTUTARI", "GENELTOPLAM"});
    // Base and total are 1.00 and the other amounts 0, so a correct running sum equals the number
    // of rows so far. TIP 2 prints "Satış" once per row, which is what the loop below counts.
    for (int i = 0; i < 90; ++i)
        s->addRow({an(1, 1), 2, QStringLiteral("F%1").arg(i), QStringLiteral("X"), QStringLiteral("1.00"), 0, 0, 0, 0,
                   0, 0, 0, QStringLiteral("1.00")});
    const auto doc = report::layout(kdvDetayDokumu(s, {"1", "3", "8", "18"}));
    // On a single page a running sum and a page sum would look the same. Three pages give at least
    // one footer that is neither the first nor the last.
    ASSERT_GE(doc.pageCount(), 3);
    int satir = 0;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QString t = doc.pageText(p);
        // Adds this page's rows to those of the pages before. If the first two pages held 40 rows
        // each, the second footer would have to say 80, not 40.
        satir += int(t.count(QStringLiteral("Satış")));
        EXPECT_TRUE(t.contains(QStringLiteral("Listelene  Kayıt Sayısı : %1").arg(satir))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("%1.00").arg(satir))) << t.toStdString();
    }
    // Each row was printed exactly once; none was lost or repeated at a page break.
    EXPECT_EQ(satir, 90);
}

TEST_F(AccountStatusReportsTest, TurnoverCountsAnInvoicedSlipOnce)
{
    // 120.01: a sales invoice of 100 (VAT-free), a slip of 40 not invoiced
    // and a slip of 60 carried into a second invoice of 60; a purchase and
    // a slip after the period do not count.
    fatura(2, QStringLiteral("120.01"), an(3, 10), {{"H0", "100"}}, true);
    satisFisi(QStringLiteral("120.01"), an(3, 12), "40");
    const qint64 fis = satisFisi(QStringLiteral("120.01"), an(3, 13), "60");
    const qint64 f2 = fatura(2, QStringLiteral("120.01"), an(3, 31, 23, 59), {{"H0", "60"}}, true);
    // Ties the slip of 60 to the invoice of 60. From here on its amount counts under the invoices;
    // without this step the account's turnover would come to 260 instead of 200.
    exec(QStringLiteral("EXECUTE PROCEDURE STOK_FIS_FATURALA (?, ?)"), {fis, f2});
    fatura(1, QStringLiteral("120.01"), an(3, 14), {{"H0", "500"}}, true);
    // Midnight of 1 April is the first moment outside the period, as 23:59 on 31 March above is in
    // its last minute.
    satisFisi(QStringLiteral("120.01"), an(4, 1, 0, 0), "1000");
    // 120.02: a slip of 300 only; 120.03 and 320.01: no sales, no row.
    satisFisi(QStringLiteral("120.02"), an(3, 20), "300");
    fatura(1, QStringLiteral("320.01"), an(3, 14), {{"H0", "70"}}, true);

    report::Criteria k = donem(3, 1, 3, 31);
    // "sira" gives the direction: 0 is largest first, 1 is smallest first.
    k.set(QStringLiteral("ciroSira"), int(CiroSirasi::Ciro));
    k.set(QStringLiteral("sira"), 0);
    const QStringList alanlar{"CARIKOD", "CARIAD", "FADET", "FTUTAR", "SADET", "STUTAR", "CIRO"};
    // For 120.01 the invoices give 100 + 60 = 160 and the one open slip 40, together 200. That
    // puts it behind the 300 of 120.02.
    EXPECT_EQ(satirlar(ciroSatirlari(m_db, k), alanlar),
              (std::vector<std::string>{"120.02|Bora Yapı|0.00|0.00|1.00|300.00|300.00",
                                        "120.01|Çağdaş Kırtasiye|2.00|160.00|1.00|40.00|200.00"}));
    // Ascending by invoice total; without dates the April slip is in.
    k.set(QStringLiteral("ciroSira"), int(CiroSirasi::FaturaTutar));
    k.set(QStringLiteral("sira"), 1);
    EXPECT_EQ(satirlar(ciroSatirlari(m_db, k), {"CARIKOD"}), (std::vector<std::string>{"120.02", "120.01"}));
    // The days stay in the criteria but no longer apply. The April slip raises the slips of 120.01
    // to 40 + 1000 = 1040 and its turnover to 160 + 1040 = 1200, so the order of the two accounts
    // turns round.
    k.set(QStringLiteral("tarih"), false);
    k.set(QStringLiteral("ciroSira"), int(CiroSirasi::Ciro));
    k.set(QStringLiteral("sira"), 0);
    const auto hepsi = ciroSatirlari(m_db, k);
    EXPECT_EQ(satirlar(hepsi, {"CARIKOD", "STUTAR", "CIRO"}),
              (std::vector<std::string>{"120.01|1040.00|1200.00", "120.02|300.00|300.00"}));
    // An account range narrows the accounts.
    k.set(QStringLiteral("cari.from"), QStringLiteral("120.02"));
    // Only the lower end is set, so the range is open upwards. 120.03 and 320.01 lie inside it too
    // but have no sales and so no row.
    EXPECT_EQ(satirlar(ciroSatirlari(m_db, k), {"CARIKOD"}), (std::vector<std::string>{"120.02"}));

    const QString t = sayfalar(ciroDurumDokumu(report::FirmaBasligi::oku(m_db), hepsi));
    // The footer adds both accounts: slips 1040 + 300 = 1340, turnover 1200 + 300 = 1500.
    for (const char* parca : {"CARİ CİRO DURUM (SATIŞ)", "ALT TOPLAMLAR :", "1,500.00", "1,340.00", "1,200.00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(parca))) << parca << "\n" << t.toStdString();
    // An empty list means no text of the print-out was cut off by its box.
    EXPECT_EQ(kesilenMetinler(report::layout(ciroDurumDokumu(report::FirmaBasligi::oku(m_db), hepsi))), QStringList());
}

TEST_F(AccountStatusReportsTest, FormBsBoundsAreInclusive)
{
    // Two lines make up the 5000.00, so the bounds are tested against the invoice's total and not
    // against a single line.
    fatura(1, QStringLiteral("120.01"), an(3, 10), {{"H0", "3000"}, {"H0", "2000"}}, true); // 5000.00
    fatura(1, QStringLiteral("120.02"), an(3, 11), {{"H0", "4999.99"}}, true);
    fatura(1, QStringLiteral("120.03"), an(3, 12), {{"H0", "7000"}}, true);
    fatura(1, QStringLiteral("320.01"), an(3, 12), {{"H18", "1000"}});    // 1180.00
    fatura(2, QStringLiteral("120.03"), an(3, 12), {{"H0", "9000"}}, true); // the other side

    report::Criteria k = secim({{"faturaTipi", int(FaturaTipiSecimi::Hepsi)}});
    // The same rule is met in two ways: formBsHatasi returns the message for the window to show,
    // while formBsSatirlari throws if it is called regardless.
    EXPECT_EQ(formBsHatasi(k), QStringLiteral("Fatura Tipi Seçimi Zorunludur. Hepsi Olamaz"));
    EXPECT_THROW(formBsSatirlari(m_db, k), CariListeHatasi);

    k.set(QStringLiteral("faturaTipi"), int(FaturaTipiSecimi::Alis));
    struct Durum {
        const char* ft1;
        const char* ft2;
        std::vector<std::string> beklenen;
    };
    // An upper bound of "0" means no upper bound, and a lower bound of "0" or an empty one lets
    // every amount in. 5000 takes the invoice of 5000.00 and leaves out 4999.99; an upper 7000
    // keeps the 7000 that 6999.99 drops. Rows come largest total first.
    const Durum durumlar[] = {
        {"5000", "0", {"120.03", "120.01"}},
        {"5000", "7000", {"120.03", "120.01"}},
        {"5000", "6999.99", {"120.01"}},
        {"0", "0", {"120.03", "120.01", "120.02", "320.01"}},
        {"", "4999.99", {"120.02", "320.01"}},
    };
    for (const Durum& d : durumlar) {
        k.set(QStringLiteral("faturaTutari.from"), QString::fromLatin1(d.ft1));
        k.set(QStringLiteral("faturaTutari.to"), QString::fromLatin1(d.ft2));
        EXPECT_EQ(satirlar(formBsSatirlari(m_db, k), {"CARIKOD"}), d.beklenen) << d.ft1 << " - " << d.ft2;
    }
    k.set(QStringLiteral("faturaTutari.from"), QStringLiteral("1000"));
    k.set(QStringLiteral("faturaTutari.to"), QStringLiteral("0"));
    // With 1000 as the lower bound all four purchases are in. These rows are also printed at the
    // end of the test, after k has been changed to other criteria.
    const auto alis = formBsSatirlari(m_db, k);
    EXPECT_EQ(satirlar(alis, {"CARIKOD", "CARIAD", "FADET", "FTIPI", "MARTAH", "KDVTUTARI", "FTUTAR"}),
              (std::vector<std::string>{"120.03|Işık Gıda|1.00|1.00|7000.00|0.00|7000.00",
                                        "120.01|Çağdaş Kırtasiye|1.00|1.00|5000.00|0.00|5000.00",
                                        "120.02|Bora Yapı|1.00|1.00|4999.99|0.00|4999.99",
                                        "320.01|Tedarik A.Ş.|1.00|1.00|1000.00|180.00|1180.00"}));
    // Text that is not a number is refused. Reading it as 0 would quietly remove the bound.
    k.set(QStringLiteral("faturaTutari.from"), QStringLiteral("beş bin"));
    EXPECT_THROW(formBsSatirlari(m_db, k), CariListeHatasi);

    // Starts from fresh criteria, so the upper bound set above is gone and not merely 0. The
    // period leaves out 10 March.
    k = donem(3, 11, 3, 12);
    k.set(QStringLiteral("faturaTipi"), int(FaturaTipiSecimi::Satis));
    k.set(QStringLiteral("faturaTutari.from"), QStringLiteral("5000"));
    EXPECT_EQ(satirlar(formBsSatirlari(m_db, k), {"CARIKOD", "FTIPI", "FTUTAR"}),
              (std::vector<std::string>{"120.03|2.00|9000.00"}));
    const QString baslik = formBsBasligi(k);
    // The one argument fills both %1 places. Without a period the title has no bracket, as the
    // next check shows.
    EXPECT_EQ(baslik, QStringLiteral("BS FATURA DURUM ANALİZ  (11/03/%1 - 12/03/%1)").arg(kYil));
    EXPECT_EQ(formBsBasligi(report::Criteria{}), QStringLiteral("BS FATURA DURUM ANALİZ"));
    const QString t = sayfalar(formBsDokumu(report::FirmaBasligi::oku(m_db), alis, QStringLiteral("BS FATURA DURUM ANALİZ")));
    // The footer adds the four purchases: 7000 + 5000 + 4999.99 + 1000 = 17,999.99 of base, 180.00
    // of VAT, 18,179.99 together.
    for (const char* parca : {"FATURA MATRAHI", "K.D.V. TUTARI", "GENEL TOPLAM", "17,999.99", "180.00", "18,179.99"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(parca))) << parca << "\n" << t.toStdString();
}

TEST_F(AccountStatusReportsTest, MovementReportTakesTheLastDayWhole)
{
    // The four movements stand around the edges of March: an hour before it, at its first moment,
    // in its last minute and at the first moment after. Comparing with the bare date of the 31st
    // would lose D2, since that date means 0:00.
    addMovement(QStringLiteral("120.01"), QStringLiteral("%1-02-28T23:00:00").arg(kYil), "10", "0", QStringLiteral("D0"), 1);
    addMovement(QStringLiteral("120.01"), QStringLiteral("%1-03-01T00:00:00").arg(kYil), "100", "0", QStringLiteral("D1"), 1);
    addMovement(QStringLiteral("120.01"), QStringLiteral("%1-03-31T23:59:00").arg(kYil), "0", "30", QStringLiteral("D2"), 4);
    addMovement(QStringLiteral("120.01"), QStringLiteral("%1-04-01T00:00:00").arg(kYil), "0", "5", QStringLiteral("D3"), 4);
    // This account's one movement falls after the period, so it has a balance but nothing to list.
    addMovement(QStringLiteral("120.02"), QStringLiteral("%1-04-02T00:00:00").arg(kYil), "7", "0", QStringLiteral("E1"), 99);

    report::Criteria k = donem(3, 1, 3, 31);
    auto v = cariHareketVerisi(m_db, CariDurumRaporu::HareketDetay, k);
    // Every account of the condition, with or without movements.
    EXPECT_EQ(satirlar(v.cariler, {"CARIKOD"}), (std::vector<std::string>{"120.01", "120.02", "120.03", "320.01"}));
    EXPECT_EQ(satirlar(v.hareketler.value(QStringLiteral("120.01")), {"DOSYANO", "BORC", "ALACAK"}),
              (std::vector<std::string>{"D1|100.00|0.00", "D2|0.00|30.00"}));
    // An account without movements in the period has no entry in the map at all. Code that looks
    // one up has to cope with the null source that value() then returns.
    EXPECT_FALSE(v.hareketler.contains(QStringLiteral("120.02")));
    const QString t = sayfalar(cariHareketDetayDokumu(report::FirmaBasligi::oku(m_db, QStringLiteral(" * ")), v));
    // 75.00 (B) is the balance over all four movements, 10 + 100 - 30 - 5. The period alone would
    // give 70.
    for (const char* parca : {"GENEL CARİ HAREKET RAPORU", "SAT.FAT", "TAH FİŞİ", "Bora Yapı", "Işık Gıda",
                              "TL Genel Bakiye :", "75.00 (B)"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(parca))) << parca << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("D0")));

    // Debtors only: the balance state applies with the dates too.
    k.set(QStringLiteral("bakiye"), int(CariListeKriteri::Bakiye::Borclu));
    v = cariHareketVerisi(m_db, CariDurumRaporu::HareketDetay, k);
    // 120.02 stays in although it has no movement in March: the filter looks at its whole balance
    // of 7. The two accounts with no balance drop out.
    EXPECT_EQ(satirlar(v.cariler, {"CARIKOD"}), (std::vector<std::string>{"120.01", "120.02"}));
    k.set(QStringLiteral("sinir.from"), QStringLiteral("yüz"));
    EXPECT_THROW(cariHareketVerisi(m_db, CariDurumRaporu::HareketDetay, k), CariListeHatasi);

    // The totals per currency under the account, in the currency, over
    // every centre: 70 TL at 35 is 2 EUR, twice.
    exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (7, 'EUR')"));
    exec(QStringLiteral("INSERT INTO SORUMLULUK_MERKEZI (INDEXNO, ACIKLAMA) VALUES (1, 'Şube')"));
    exec(QStringLiteral("INSERT INTO CARI_HAREKET_AYRINTI (CARIKOD, TARIHSAAT, ISLEMKODU, TIPI, ALACAK, PARABIRIMI) "
                        "VALUES ('120.03', ?, 1, 1, 250, 0)"),
         {an(3, 1)});
    // One row per centre, 0 and 1. The amount is in TL, and dividing by PARAKUR gives 70 / 35 = 2
    // EUR each, 4 EUR in all.
    for (int merkez : {0, 1})
        exec(QStringLiteral("INSERT INTO CARI_HAREKET_AYRINTI (CARIKOD, TARIHSAAT, ISLEMKODU, TIPI, BORC, PARABIRIMI, "
                            "PARAKUR, S_MERKEZI) VALUES ('120.03', ?, 1, 2, 70, 7, 35, ?)"),
             {an(3, 2), merkez});
    k = secim({{"cari.from", QStringLiteral("120.03")}, {"cari.to", QStringLiteral("120.03")}});
    v = cariHareketVerisi(m_db, CariDurumRaporu::HareketDetay, k);
    // Currency 0 holds the firm's own money and 7 the EUR row added above. The balance is BORC
    // less ALACAK, so a credit of 250 gives -250.
    EXPECT_EQ(satirlar(v.paraBirimleri.value(QStringLiteral("120.03")), {"PARABIRIMI", "BORC", "ALACAK", "BAKIYE"}),
              (std::vector<std::string>{"0.00|0.00|250.00|-250.00", "7.00|4.00|0.00|4.00"}));
    const QString pb = sayfalar(cariHareketDetayDokumu(report::FirmaBasligi::oku(m_db), v));
    EXPECT_TRUE(pb.contains(QStringLiteral("EUR Bakiye  : 4.00 (B) Toplamlar : 4.00 0.00"))) << pb.toStdString();
    // In print the sign becomes a letter: -250 appears as 250.00 (A), a debit balance with (B).
    EXPECT_TRUE(pb.contains(QStringLiteral("250.00 (A)"))) << pb.toStdString();
    EXPECT_EQ(kesilenMetinler(report::layout(cariHareketDetayDokumu(report::FirmaBasligi::oku(m_db), v))), QStringList());
}

TEST_F(AccountStatusReportsTest, StatusReportComputesTheRunningBalance)
{
    // The balances to expect are 100, then 100 - 30 = 70, 70 + 50 = 120 and 120 - 200 = -80, so
    // the account changes sides once.
    addMovement(QStringLiteral("120.01"), QStringLiteral("%1-03-01T09:00:00").arg(kYil), "100", "0", QStringLiteral("A1"), 1);
    addMovement(QStringLiteral("120.01"), QStringLiteral("%1-03-02T09:00:00").arg(kYil), "0", "30", QStringLiteral("A2"), 4);
    addMovement(QStringLiteral("120.01"), QStringLiteral("%1-03-03T09:00:00").arg(kYil), "50", "0", QStringLiteral("A3"), 11);
    addMovement(QStringLiteral("120.01"), QStringLiteral("%1-03-04T09:00:00").arg(kYil), "0", "200", QStringLiteral("A4"), 30);
    // A stored balance no posting keeps is not what the report shows.
    exec(QStringLiteral("UPDATE CARI_HAREKET SET BAKIYE = 999"));

    report::Criteria k;
    auto v = cariHareketVerisi(m_db, CariDurumRaporu::DetayliDurum, k);
    EXPECT_EQ(satirlar(v.hareketler.value(QStringLiteral("120.01")), {"DOSYANO", "DURUM_BAKIYE"}),
              (std::vector<std::string>{"A1|100.00", "A2|70.00", "A3|120.00", "A4|-80.00"}));
    // From the second to the third day: the balance carries the first day.
    k = donem(3, 2, 3, 3);
    v = cariHareketVerisi(m_db, CariDurumRaporu::DetayliDurum, k);
    // The first listed row shows 70, not -30, because the 100 of 1 March is carried in although
    // its own row is not listed.
    EXPECT_EQ(satirlar(v.hareketler.value(QStringLiteral("120.01")), {"DOSYANO", "DURUM_BAKIYE"}),
              (std::vector<std::string>{"A2|70.00", "A3|120.00"}));

    k.set(QStringLiteral("tarih"), false);
    const QString t = sayfalar(cariDetayliDurumDokumu(report::FirmaBasligi::oku(m_db, QStringLiteral(" * ")),
                                                      cariHareketVerisi(m_db, CariDurumRaporu::DetayliDurum, k)));
    // The count of 4 includes the three accounts that have no movements.
    for (const char* parca : {"CARİ DETAYLI DURUM RAPORU", "SatışFaturası", "Tahsilat Fişi", "Stok Çıkış Fişi",
                              "Tanınsız", "Alacak", "Borç", "70.00", "80.00", "Listelenen Cari Sayısı : 4",
                              "x x x x"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(parca))) << parca << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("999")));
    // The titles and the balances are printed whole.
    EXPECT_EQ(kesilenMetinler(report::layout(cariDetayliDurumDokumu(report::FirmaBasligi::oku(m_db, QStringLiteral(" * ")),
                                                                  cariHareketVerisi(m_db, CariDurumRaporu::DetayliDurum, k)),
                                             {.printDate = QDate(kYil, 12, 16)})),
              QStringList());
}

TEST_F(AccountStatusReportsTest, WindowFollowsTheKindAndRefusesHepsiForFormBs)
{
    // The VAT detail from the invoice menu: dates from the first of the
    // month, ticked; the rate boxes from the firm; "Alış".
    TF_Cari_Kirter2 kdv(CariDurumRaporu::KdvDetay, m_db, nullptr, true);
    const QDate bugun = QDate::currentDate();
    EXPECT_EQ(kdv.control<QDateEdit>(QStringLiteral("tarih"), CriteriaDialog::From)->date(),
              QDate(bugun.year(), bugun.month(), 1));
    EXPECT_TRUE(kdv.control<QCheckBox>(QStringLiteral("tarih"), CriteriaDialog::Toggle)->isChecked());
    report::Criteria k = kdv.chosen();
    EXPECT_EQ(kdvKutulari(k), (QStringList{"0", "1", "10", "20", "18"}));
    EXPECT_EQ(faturaTipiSecimi(k), FaturaTipiSecimi::Alis);
    // control() gives null for a box the window's kind does not have. The VAT detail has no amount
    // range, and Form Bs below has no rate boxes.
    EXPECT_FALSE(kdv.control<QWidget>(QStringLiteral("faturaTutari")));
    EXPECT_TRUE(kdv.control<QRadioButton>(QStringLiteral("bakiye"), 3));
    EXPECT_EQ(kdv.control<QRadioButton>(QStringLiteral("bakiye"), 3)->text(), QStringLiteral("Bakiyeli"));
    saveShot(&kdv, QStringLiteral("cari-kirter2-2.png"));

    // A chosen design file that is not there: the message, nothing printed;
    // no file chosen: the built-in print-out.
    int gosterilen = 0;
    QStringList uyarilar;
    // The window's ways out are replaced by functions that record the call, so yazdir() runs
    // without opening a preview or a message box. They have to be set before yazdir() is called.
    kdv.goster = [&](const report::Report&) { ++gosterilen; };
    kdv.uyar = [&](const QString& m) { uyarilar << m; };
    kdv.yaziciSec = [] { return std::optional<report::DokumSecimi>(report::DokumSecimi{QStringLiteral("/yok/KDV.FR3")}); };
    kdv.yazdir();
    EXPECT_EQ(gosterilen, 0);
    EXPECT_EQ(uyarilar, QStringList{report::dizaynDosyasiYokMesaji()});
    kdv.yaziciSec = [] { return std::optional<report::DokumSecimi>(); };
    kdv.yazdir();
    EXPECT_EQ(gosterilen, 1);
    // A template that is there prints with its data, then the print-out.
    QTemporaryFile dosya(QDir::temp().filePath(QStringLiteral("kdvXXXXXX.FR3")));
    ASSERT_TRUE(dosya.open());
    QStringList veriler;
    kdv.yaziciSec = [&] { return std::optional<report::DokumSecimi>(report::DokumSecimi{dosya.fileName()}); };
    kdv.sablonYazdir = [&](const QString&, const report::Bindings& b) {
        veriler = b.keys();
        return true;
    };
    kdv.yazdir();
    // The order of the keys is not what is tested. After sorting, capitals come before small
    // letters, so frxFirmaDataset stands before frxdatasetfirma.
    veriler.sort();
    EXPECT_EQ(veriler, (QStringList{"frxFaturaKDVDetay", "frxFirmaDataset", "frxdatasetfirma"}));
    // One print-out from the run without a file and one from this run: a printed template does not
    // replace the built-in one.
    EXPECT_EQ(gosterilen, 2);

    // Form Bs: 5000 and 0, "Alış"; "Hepsi" is refused under "Hata".
    TF_Cari_Kirter2 bs(CariDurumRaporu::FormBs, m_db);
    EXPECT_FALSE(bs.control<QCheckBox>(QStringLiteral("tarih"), CriteriaDialog::Toggle)->isChecked());
    EXPECT_FALSE(bs.control<QWidget>(QStringLiteral("kdv")));
    k = bs.chosen();
    EXPECT_EQ(k.from(QStringLiteral("faturaTutari")).toString(), QStringLiteral("5000"));
    EXPECT_EQ(k.to(QStringLiteral("faturaTutari")).toString(), QStringLiteral("0"));
    saveShot(&bs, QStringLiteral("cari-kirter2-4.png"));
    QStringList hatalar;
    gosterilen = 0;
    bs.goster = [&](const report::Report&) { ++gosterilen; };
    bs.hata = [&](const QString& baslik, const QString& m) { hatalar << baslik + QLatin1Char('|') + m; };
    // The first button is "Hepsi". The refusal goes through hata with its title, and goster is not
    // reached.
    bs.control<QRadioButton>(QStringLiteral("faturaTipi"), 0)->setChecked(true);
    bs.yazdir();
    EXPECT_EQ(hatalar, QStringList{QStringLiteral("Hata|Fatura Tipi Seçimi Zorunludur. Hepsi Olamaz")});
    EXPECT_EQ(gosterilen, 0);
    bs.control<QRadioButton>(QStringLiteral("faturaTipi"), 2)->setChecked(true);
    bs.yazdir();
    // This test writes no invoices, so a print-out without rows is still shown.
    EXPECT_EQ(gosterilen, 1);

    // The turnover's order starts on "Ciro", largest first.
    TF_Cari_Kirter2 ciro(CariDurumRaporu::Ciro, m_db);
    EXPECT_EQ(ciro.control<QComboBox>(QStringLiteral("ciroSira"))->currentText(), QStringLiteral("Ciro"));
    k = ciro.chosen();
    EXPECT_EQ(k.choice(QStringLiteral("ciroSira")), int(CiroSirasi::Ciro));
    EXPECT_EQ(k.choice(QStringLiteral("sira")), 0);
}

TEST_F(AccountStatusReportsTest, VatDetailAndFormBsPreviews)
{
    fatura(2, QStringLiteral("120.01"), an(3, 10), {{"H1", "100"}, {"H18", "200"}});
    fatura(1, QStringLiteral("320.01"), an(3, 11), {{"H18", "6000"}});
    fatura(1, QStringLiteral("120.02"), an(3, 12), {{"H0", "5200"}}, true);
    report::Criteria k = secim({{"faturaTipi", int(FaturaTipiSecimi::Hepsi)}, {"kdv", kdvOranlari(m_db)}});
    // Goes from the criteria to the finished report in one call, where the tests above fetch the
    // rows and build the print-out separately.
    const auto r = cariDurumRaporu(m_db, CariDurumRaporu::KdvDetay, k);
    report::TF_Onizleme kdv(std::make_shared<const report::RenderedDocument>(report::layout(r)));
    // A fixed size keeps the saved pictures comparable from run to run.
    kdv.resize(1366, 768);
    kdv.show();
    saveShot(&kdv, QStringLiteral("cari-kirter2-2-onizleme.png"));
    // The page's foot, with the running sums.
    if (auto* alan = kdv.findChild<QAbstractScrollArea*>()) {
        alan->verticalScrollBar()->setValue(alan->verticalScrollBar()->maximum());
        saveShot(&kdv, QStringLiteral("cari-kirter2-2-onizleme-alt.png"));
    }
    // "Hepsi" without a period takes in the one sale and both purchases.
    EXPECT_EQ(r.main.source->rowCount(), 3);

    k = donem(3, 1, 3, 31);
    k.set(QStringLiteral("faturaTipi"), int(FaturaTipiSecimi::Alis));
    k.set(QStringLiteral("faturaTutari.from"), QStringLiteral("5000"));
    k.set(QStringLiteral("faturaTutari.to"), QStringLiteral("0"));
    const auto bs = cariDurumRaporu(m_db, CariDurumRaporu::FormBs, k);
    report::TF_Onizleme bsOnizleme(std::make_shared<const report::RenderedDocument>(report::layout(bs)));
    bsOnizleme.resize(1366, 768);
    bsOnizleme.show();
    saveShot(&bsOnizleme, QStringLiteral("cari-kirter2-4-onizleme.png"));
    // 6000 at 18 % makes 7080, ahead of the VAT-free 5200. Both lie above the lower bound of 5000,
    // and the 0 leaves the top open.
    EXPECT_EQ(satirlar(bs.main.source, {"CARIKOD", "FTUTAR"}),
              (std::vector<std::string>{"320.01|7080.00", "120.02|5200.00"}));
    // Every title, figure and total of both print-outs is printed whole.
    EXPECT_EQ(kesilenMetinler(report::layout(r)), QStringList());
    EXPECT_EQ(kesilenMetinler(report::layout(bs)), QStringList());
}

} // namespace
} // namespace darvo::test
