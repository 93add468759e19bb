// The personnel print-outs and the sales analysis: the statement with the
// balance carried into its period, the settlement's receipt, the sales list,
// the employee status list, the analysis's bound conditions, and the
// criteria window's handling of the design file. Each print-out is checked
// against the stored rows it stands for.

#include "../treasury/TreasuryFirm.h"
#include "support/ReportText.h"
#include "support/Shots.h"

#include "db/Formats.h"
#include "db/fbsql/FbApi.h"
#include "personnel/PersonelDokumleri.h"
#include "personnel/PersonelListeleri.h"
#include "personnel/forms/PersonelSayfalari.h"
#include "personnel/forms/TF_Personel.h"
#include "personnel/forms/TF_Personel_Kriter.h"
#include "report/PrintSetup.h"
#include "treasury/forms/HareketSayfasi.h"
#include "ui/report/ReportPainter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace darvo::test {
namespace {

using namespace personnel;

// Builds each personnel print-out, lays it out as page text and compares single lines of that text
// with rows queried straight from the tables. The fixture stores three employees and eight
// movements, and totals such as 809.00 and 1,250.50 follow from them, so changing one inserted
// amount moves expectations in many tests. Filters or criteria choose the rows, the report
// builders turn them into a report, and metin() lays it out with this fixed print date so that the
// text does not depend on the day of the run. The sales analysis tests add stock and sales to the
// same firm, and the window tests set the real controls before asking for the same reports.
const QDate kBugun(2026, 5, 4);

// Holds the stored firm and the helpers that turn a report into text and find lines in it. The
// helpers return an empty string when nothing matches, so a test can ask for absence as easily as
// for presence.
class PersonnelReportsTest : public TreasuryFirm {
protected:
    // PER-001 adds up to 300 + 400 + 10 + 99 = 809.00 in BORC and 1000 + 250.50 = 1250.50 in
    // ALACAK, a balance of -441.50. PER-003 has no movement at all, which the lists must cope
    // with.
    void SetUp() override
    {
        TreasuryFirm::SetUp();
        // code, name, surname, job, KOD1, active, salary
        const char* kisiler[][7] = {{"PER-001", "Ayşe", "Işık", "İŞÇİ BAŞI", "A", "1", "1000"},
                                    {"PER-002", "Ömer", "Çelik", "işçi", "B", "1", "2000.50"},
                                    {"PER-003", "İlkay", "Şen", "Muhasebe", "A", "0", "1500"}};
        // The salaries differ from each other, so a sum such as 4500.50 shows which employees went
        // into it.
        for (const auto& k : kisiler)
            exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD, GOREVI, KOD1, AKTIF, MAAS, "
                                "MAASGUNU, MOBIL) VALUES (0, ?, ?, ?, ?, ?, ?, ?, 15, '(555)111-22-33')"),
                 {QString::fromUtf8(k[0]), QString::fromUtf8(k[1]), QString::fromUtf8(k[2]), QString::fromUtf8(k[3]),
                  QString::fromUtf8(k[4]), QString::fromLatin1(k[5]).toInt(), QString::fromLatin1(k[6])});
        // PER-001: two movements before February, three in it (on its first
        // moment and on its last day), one on 1 March.
        hareket("PER-001", at(2026, 1, 10, 9), 7, 2, "0", "1000", "T-1");
        hareket("PER-001", at(2026, 1, 20, 9), 1, 1, "300", "0", "P-1");
        // Exactly midnight on 1 February: it belongs to the period and not to the balance carried
        // into it.
        hareket("PER-001", at(2026, 2, 1, 0), 9, 2, "0", "250.50", "T-2");
        hareket("PER-001", at(2026, 2, 15, 10), 1, 1, "400", "0", "P-2");
        // Code 42 and direction 5 are both outside the known values, to see what the print-outs
        // write for them.
        hareket("PER-001", at(2026, 2, 28, 23), 42, 5, "10", "0", "X-1");
        // Midnight on 1 March, the first moment after the period; a closed upper bound would
        // wrongly print it.
        hareket("PER-001", at(2026, 3, 1, 0), 1, 1, "99", "0", "P-3");
        // PER-002 ends at a zero balance.
        hareket("PER-002", at(2026, 1, 5, 9), 7, 2, "0", "50", "T-9");
        hareket("PER-002", at(2026, 1, 6, 9), 1, 1, "50", "0", "P-9");
    }

    // Stores one movement, with the movement code before the direction, the reverse of addMove's
    // order. The document number is unique and is what the tests look for in the text; it is
    // repeated at the end of the description.
    void hareket(const char* kod, const QDateTime& t, int islem, int tipi, const char* borc, const char* alacak,
                 const char* dosya)
    {
        exec(QStringLiteral("INSERT INTO PERSONEL_HAREKET (PERSONELKODU, TARIHSAAT, ISLEMKODU, TIPI, BORC, ALACAK, "
                            "DOSYANO, ACIKLAMA) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {QString::fromLatin1(kod), t, islem, tipi, QString::fromLatin1(borc), QString::fromLatin1(alacak),
              QString::fromLatin1(dosya), QStringLiteral("açıklama ") + QString::fromLatin1(dosya)});
    }

    // The lines of the text that start with `bas`.
    static QStringList satirlar(const QString& metin, const QString& bas)
    {
        // Lines are trimmed before the comparison, because their indent comes from the page layout
        // and says nothing about the content.
        QStringList l;
        for (const QString& s : metin.split(u'\n'))
            if (s.trimmed().startsWith(bas))
                l << s.trimmed();
        return l;
    }
    // The first such line, or an empty string when there is none, so isEmpty() on the result means
    // "not printed".
    static QString satir(const QString& metin, const QString& bas) { return satirlar(metin, bas).value(0); }
    // The line that holds `parca`.
    static QString icinde(const QString& metin, const QString& parca)
    {
        // Gives the first line containing the part, untrimmed. Callers put spaces around a
        // document number so that it matches as a word of its own and not inside a longer one.
        for (const QString& s : metin.split(u'\n'))
            if (s.contains(parca))
                return s;
        return {};
    }
    // The layout is given kBugun as its print date, so texts that name the day stay the same on
    // each run.
    static QString metin(const report::Report& r)
    {
        return sayfaMetinleri(report::layout(r, {.printDate = kBugun}));
    }
    // Saves a picture of the first page for looking at by eye, and only when DARVO_SHOTS_DIR is
    // set; a normal run returns early and writes nothing.
    static void resimKaydet(const report::Report& r, const QString& ad)
    {
        const QString klasor = qEnvironmentVariable("DARVO_SHOTS_DIR");
        if (klasor.isEmpty())
            return;
        // Saving an image does not create folders, so the folder has to exist before the picture
        // is written.
        QDir().mkpath(klasor);
        const auto doc = report::layout(r, {.printDate = kBugun});
        EXPECT_TRUE(report::pageImage(doc, 0, 110).save(QDir(klasor).filePath(ad)));
    }
    // The stored movements of an employee in [bas, bit) as "DOSYANO".
    QStringList kayitliHareketler(const char* kod, const QDateTime& bas, const QDateTime& bit)
    {
        // Queried straight from the table, apart from the code under test. The end is left out, so
        // February is asked for as 1 February to 1 March without naming its last moment.
        QStringList l;
        for (const auto& r : rows(QStringLiteral("SELECT DOSYANO FROM PERSONEL_HAREKET WHERE PERSONELKODU = ? AND "
                                                 "TARIHSAAT >= ? AND TARIHSAAT < ? ORDER BY TARIHSAAT"),
                                  {QString::fromLatin1(kod), bas, bit}))
            l << QString::fromStdString(r);
        return l;
    }
};

TEST_F(PersonnelReportsTest, BalancesPrintWithoutSignAndTheirSide)
{
    // The sign is dropped and replaced by a letter: (B) above zero, (A) below it. Zero counts as
    // (A), which the zero balance of PER-002 relies on in later tests.
    const struct {
        const char* bakiye;
        const char* yazilan;
    } cases[] = {{"0", "0.00 (A)"}, {"-1250.5", "1,250.50 (A)"}, {"0.01", "0.01 (B)"}, {"-0.01", "0.01 (A)"}};
    for (const auto& c : cases)
        EXPECT_EQ(yanliBakiye(*Decimal::parse(c.bakiye)), QString::fromUtf8(c.yazilan)) << c.bakiye;
    EXPECT_EQ(baskiYonu(0), QStringLiteral("Devir"));
    EXPECT_EQ(baskiYonu(1), QStringLiteral("Giriş"));
    // Everything but 0 and 1 prints as "Çıkış". That includes a null, which must not be read as 0
    // and turn into "Devir".
    for (const QVariant& v : {QVariant(2), QVariant(7), QVariant()})
        EXPECT_EQ(baskiYonu(v), QStringLiteral("Çıkış"));
}

// The card's tab 2 with February as its period: the movements from the first
// moment of 1 February to the end of the 28th, the balance before them on
// "Ara Devir", the totals of the rows printed.
TEST_F(PersonnelReportsTest, StatementPrintsThePeriodWithTheBalanceCarriedIntoIt)
{
    // The same filter goes to the listing and to kartEkstresi: the first takes its rows by it, the
    // second its period line and the balance before the start.
    treasury::HareketFiltresi f;
    f.tarihSiniri = true;
    f.baslangic = QDate(2026, 2, 1);
    f.bitis = QDate(2026, 2, 28);
    Dataset ds(m_db);
    // The 0 asks for all rows at once; a windowed dataset would hold only its first rows when the
    // report is built.
    treasury::hareketleriListele(ds, treasury::HesapTuru::Personel, QStringLiteral("PER-001"), f, 0);
    // The count text is handed in by the caller and printed as it is, as the foot of the list
    // shows further down.
    const auto r = personelHareketListesi(denemeFirmasi(),
                                          kartEkstresi(m_db, QStringLiteral("PER-001"), ds, f, QStringLiteral("Kayıt : 3")));
    const QString t = metin(r);
    resimKaydet(r, QStringLiteral("personel_ekstre.png"));

    const QStringList beklenen = kayitliHareketler("PER-001", at(2026, 2, 1), at(2026, 3, 1));
    // Checks the stored rows before the print-out, so that a change in the fixture is not mistaken
    // for a fault in the report.
    ASSERT_EQ(beklenen, (QStringList{"T-2", "P-2", "X-1"}));
    for (const QString& dosya : beklenen)
        EXPECT_FALSE(icinde(t, QStringLiteral(" ") + dosya + QStringLiteral(" ")).isEmpty()) << dosya.toStdString();
    // The two movements before the period and the one right after it. Their amounts reach the page
    // only through the carried balance and the card's totals.
    for (const char* disarida : {"T-1", "P-1", "P-3"})
        EXPECT_TRUE(icinde(t, QStringLiteral(" ") + QString::fromLatin1(disarida) + QStringLiteral(" ")).isEmpty())
            << disarida;
    // Kind and direction texts, an unknown code included.
    EXPECT_TRUE(icinde(t, QStringLiteral("T-2")).startsWith(QStringLiteral("01/02/2026 Maaş Boçlanması Çıkış T-2")));
    // The unknown code prints as "Tanımsız", and direction 5 falls under "Çıkış" like any value
    // other than 0 and 1.
    EXPECT_TRUE(icinde(t, QStringLiteral("X-1")).startsWith(QStringLiteral("28/02/2026 Tanımsız Çıkış X-1")));
    EXPECT_TRUE(icinde(t, QStringLiteral("P-2")).contains(QStringLiteral("Giriş Fişi Giriş P-2")));

    // Before February: 300 paid, 1000 accrued.
    EXPECT_EQ(one(QStringLiteral("SELECT SUM(BORC) - SUM(ALACAK) FROM PERSONEL_HAREKET WHERE PERSONELKODU = 'PER-001' "
                                 "AND TARIHSAAT < '2026-02-01'")),
              "-700.00");
    // 300 - 1000 is -700, printed without its sign and with the letter of the negative side.
    EXPECT_EQ(satir(t, QStringLiteral("Ara Devir")), QStringLiteral("Ara Devir :  700.00 (A)"));
    EXPECT_FALSE(satir(t, QStringLiteral("01/02/2026 - 28/02/2026 arası hareket dökümü")).isEmpty());
    // The card's own totals in the block, the printed rows' in the summary.
    EXPECT_EQ(totals(kHesaplar[2], QStringLiteral("PER-001")), "809.00|1250.50|-441.50");
    EXPECT_TRUE(icinde(t, QStringLiteral("Toplanm Borç")).contains(QStringLiteral("809.00")));
    EXPECT_TRUE(icinde(t, QStringLiteral("Bakiye :")).contains(QStringLiteral("441.50 (A)")));
    // 400 + 10 on the one side and the 250.50 of 1 February on the other.
    EXPECT_EQ(satir(t, QStringLiteral("Kayıt : 3")), QStringLiteral("Kayıt : 3 Toplamlar  : 410.00 250.50"));
    // 410.00 - 250.50, the difference of the printed rows alone; the 700 carried in is not part of
    // it. The line break in front makes sure that the figure starts its own line.
    EXPECT_TRUE(t.contains(QStringLiteral("\n159.50 (B)")));
}

TEST_F(PersonnelReportsTest, StatementWithoutPeriodHasNoCarriedLineAndZeroBalanceIsA)
{
    // No date limit is set, and with it go both the carried line and the heading that names the
    // period.
    treasury::HareketFiltresi f;
    Dataset ds(m_db);
    treasury::hareketleriListele(ds, treasury::HesapTuru::Personel, QStringLiteral("PER-002"), f, 0);
    const QString t = metin(personelHareketListesi(
        denemeFirmasi(), kartEkstresi(m_db, QStringLiteral("PER-002"), ds, f, QStringLiteral("Kayıt : 2"))));
    EXPECT_EQ(totals(kHesaplar[2], QStringLiteral("PER-002")), "50.00|50.00|0.00");
    // endsWith makes sure that nothing follows the letter, so a second figure or sign on the line
    // would fail.
    EXPECT_TRUE(icinde(t, QStringLiteral("Bakiye :")).endsWith(QStringLiteral("Bakiye : 0.00 (A)")));
    EXPECT_TRUE(satir(t, QStringLiteral("Ara Devir")).isEmpty());
    EXPECT_FALSE(t.contains(QStringLiteral("arası hareket dökümü")));
    EXPECT_TRUE(t.contains(QStringLiteral("\n0.00 (A)")));  // the summary's difference
}

// "Personel Ektsre" of the criteria window: the employees of the range and
// codes, each with its movements of the period.
TEST_F(PersonnelReportsTest, CriteriaStatementTakesTheEmployeesAndPeriodChosen)
{
    // Both employees and movements are listed in the expectations, because an employee can be
    // printed with no movement under the name.
    struct Case {
        const char* name;
        std::function<void(PersonelKriteri&)> set;
        QStringList personeller;
        QStringList dosyalar;
    };
    // The movements follow their employee: all of PER-001 in order of time, then those of PER-002.
    const Case cases[] = {
        {"everyone", [](auto&) {}, {"PER-001", "PER-002", "PER-003"},
         {"T-1", "P-1", "T-2", "P-2", "X-1", "P-3", "T-9", "P-9"}},
        {"range and special code",
         [](auto& k) {
             // The range alone would keep PER-002 as well and the special code alone PER-003; only
             // the two together leave PER-001.
             k.kodBas = QStringLiteral("PER-001");
             k.kodBit = QStringLiteral("PER-002");
             k.kod1 = QStringLiteral("A");
         },
         {"PER-001"}, {"T-1", "P-1", "T-2", "P-2", "X-1", "P-3"}},
        {"February",
         [](auto& k) {
             // The period limits the movements and not the employees: PER-002 and PER-003 have
             // nothing in February and still get their block.
             k.tarihSiniri = true;
             k.baslangic = QDate(2026, 2, 1);
             k.bitis = QDate(2026, 2, 28);
         },
         {"PER-001", "PER-002", "PER-003"}, {"T-2", "P-2", "X-1"}},
        // A typed quote is a value, not SQL.
        {"quote in a code", [](auto& k) { k.kod1 = QStringLiteral("A' OR '1'='1"); }, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PersonelKriteri k;
        c.set(k);
        // The result holds one table of employees and, by employee code, a table of movements for
        // each.
        const Ekstre e = kriterEkstresi(m_db, k);
        QStringList kodlar, dosyalar;
        for (int r = 0; r < e.personeller->rowCount(); ++r) {
            kodlar << e.personeller->value(r, QStringLiteral("PERSONELKODU")).toString();
            // An employee without movements may have no table here, so the loop below tests the
            // pointer before it reads any row.
            const auto h = e.hareketler.value(kodlar.last());
            for (int i = 0; h && i < h->rowCount(); ++i)
                dosyalar << h->value(i, QStringLiteral("DOSYANO")).toString();
        }
        EXPECT_EQ(kodlar, c.personeller);
        EXPECT_EQ(dosyalar, c.dosyalar);
        // The count is that of the movements, not of the employees: 8 for everyone, 3 for February
        // and 0 for the quoted code.
        EXPECT_EQ(e.sayiMetni, QStringLiteral("Listelenen Kayıt Sayısı : %1").arg(c.dosyalar.size()));
        // With a period each block carries its balance before it.
        if (k.tarihSiniri && !kodlar.isEmpty()) {
            // Row 0 is PER-001, whose balance before 1 February is 300 - 1000.
            EXPECT_EQ(Decimal::fromVariant(e.personeller->value(0, QStringLiteral("DEVIR"))).format(2),
                      QStringLiteral("-700.00"));
        }
    }
}

// The receipt takes no period: it goes over all movements of the employee, names the latest by
// time as the payment made and closes with the balance that remains.
TEST_F(PersonnelReportsTest, SettlementReceiptNamesTheLastPaymentAndTheBalanceLeft)
{
    const auto r = hesapKesimBordrosu(denemeFirmasi(), m_db, QStringLiteral("PER-001"));
    const QString t = metin(r);
    resimKaydet(r, QStringLiteral("personel_hesap_kesim.png"));
    // Every stored movement of the employee is printed.
    for (const QString& d : kayitliHareketler("PER-001", at(2000, 1, 1), at(2100, 1, 1)))
        EXPECT_FALSE(icinde(t, QStringLiteral(" ") + d + QStringLiteral(" ")).isEmpty()) << d.toStdString();
    // The last movement printed is the 99 paid on 1 March.
    EXPECT_EQ(one(QStringLiteral("SELECT FIRST 1 BORC FROM PERSONEL_HAREKET WHERE PERSONELKODU = 'PER-001' "
                                 "ORDER BY TARIHSAAT DESC")),
              "99.00");
    // The sentence of the receipt that names the day; it carries the print date given to the
    // layout, not the day of the payment.
    const QString fis = icinde(t, QStringLiteral("TARİHİNDE"));
    EXPECT_TRUE(fis.contains(formatDate(kBugun))) << fis.toStdString();
    // The space in front keeps a longer amount ending in the same digits, such as 199.00, from
    // matching.
    EXPECT_TRUE(fis.contains(QStringLiteral(" 99.00"))) << fis.toStdString();
    // 809.00 - 1250.50, the whole balance, with the payment of 1 March already counted.
    EXPECT_TRUE(icinde(t, QStringLiteral("KALAN BAKİYE")).contains(QStringLiteral("441.50 (A)")));
    // The accruals are the ALACAK side, 1000 + 250.50; the payments on the next line are the BORC
    // side.
    EXPECT_TRUE(icinde(t, QStringLiteral("YAPILAN TOPLAM TAHAKKUKLAR-ALACAK")).endsWith(QStringLiteral("1,250.50")));
    EXPECT_TRUE(icinde(t, QStringLiteral("PERSONELE YAPILAN ÖDEMELER")).endsWith(QStringLiteral("809.00")));
    EXPECT_TRUE(icinde(t, QStringLiteral("Aylık Maaş Tutarı:")).contains(QStringLiteral("1,000.00")));
}

TEST_F(PersonnelReportsTest, SalesListAmountsAreFiyatTimesMiktarTimesKur)
{
    // The rate is a QVariant so that a sale can be stored without one; the other amounts go in as
    // text to keep their exact digits.
    auto satis = [&](const char* belge, const QDate& d, const char* fiyat, const char* miktar, const QVariant& kur,
                     int tur) {
        exec(QStringLiteral("INSERT INTO PERSONEL_SATIS (PERSONELKODU, TARIH, BELGENO, ISLEMTURU, FIYAT, MIKTAR, PARAKUR) "
                            "VALUES ('PER-001', ?, ?, ?, ?, ?, ?)"),
             {d, QString::fromLatin1(belge), tur, QString::fromLatin1(fiyat), QString::fromLatin1(miktar), kur});
    };
    satis("F1", QDate(2026, 1, 10), "12.345678", "3", QStringLiteral("1"), 1);
    satis("S1", QDate(2026, 1, 11), "2.5", "4", QStringLiteral("1.5"), 2);
    satis("F2", QDate(2026, 1, 12), "10", "2", QVariant(), 3);  // no rate: 1; an unknown kind
    Dataset ds(m_db);
    PersonelListeleri::satislariListele(ds, QStringLiteral("PER-001"), {});
    // The name is passed in beside the rows, because the dataset is already limited to one
    // employee; it is printed above the list.
    const auto r = personelSatisListesi(denemeFirmasi(), QStringLiteral("Ayşe Işık"), ds);
    const QString t = metin(r);
    resimKaydet(r, QStringLiteral("personel_satis_listesi.png"));
    // 12.345678 × 3 = 37.037034; 2.5 × 4 × 1.5 = 15; 10 × 2 = 20.
    EXPECT_TRUE(icinde(t, QStringLiteral(" F1 ")).contains(QStringLiteral("Fatura")));
    EXPECT_TRUE(icinde(t, QStringLiteral(" F1 ")).contains(QStringLiteral(" 37.04 ")));
    EXPECT_TRUE(icinde(t, QStringLiteral(" S1 ")).contains(QStringLiteral("Stok Fişi")));
    EXPECT_TRUE(icinde(t, QStringLiteral(" S1 ")).contains(QStringLiteral(" 15.00 ")));
    EXPECT_TRUE(icinde(t, QStringLiteral(" F2 ")).contains(QStringLiteral(" 20.00")));
    // Kind 3 has no word of its own and must not borrow that of an invoice, while its amount is
    // still counted.
    EXPECT_FALSE(icinde(t, QStringLiteral(" F2 ")).contains(QStringLiteral("Fatura")));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*), SUM(MIKTAR) FROM PERSONEL_SATIS WHERE PERSONELKODU = 'PER-001'")),
              "3|9.0000");
    // The quantities are 3 + 4 + 2 = 9 and the amounts 37.04 + 15.00 + 20.00 = 72.04.
    EXPECT_EQ(satir(t, QStringLiteral("3 Adet Kayıt Listelendi")),
              QStringLiteral("3 Adet Kayıt Listelendi Toplam  : 9.00 72.04"));
    EXPECT_FALSE(satir(t, QStringLiteral("Ayşe Işık")).isEmpty());
}

TEST_F(PersonnelReportsTest, SalesListPeriodHoldsBothEndDaysAndNothingAround)
{
    // Two days just outside the period and two exactly on its ends, so a bound that is off by one
    // day in either direction changes the list.
    for (int gun : {9, 10, 12, 13})
        exec(QStringLiteral("INSERT INTO PERSONEL_SATIS (PERSONELKODU, TARIH, BELGENO, ISLEMTURU, FIYAT, MIKTAR) "
                            "VALUES ('PER-001', ?, ?, 1, 1, 1)"),
             {QDate(2026, 1, gun), QStringLiteral("D%1").arg(gun)});
    SatisFiltresi f;
    f.tarihSiniri = true;
    f.baslangic = QDate(2026, 1, 10);
    f.bitis = QDate(2026, 1, 12);
    Dataset ds(m_db);
    PersonelListeleri::satislariListele(ds, QStringLiteral("PER-001"), f);
    QStringList belgeler;
    // Walks with next() and not by recordCount(), so the list is complete even if it is fetched in
    // windows.
    for (ds.first(); !ds.eof(); ds.next())
        belgeler << ds.value(QStringLiteral("BELGENO")).toString();
    EXPECT_EQ(belgeler, (QStringList{QStringLiteral("D10"), QStringLiteral("D12")}));
}

// The tab-5 choices the status list prints, each row with its balance and
// the sums of what is printed.
TEST_F(PersonnelReportsTest, StatusListPrintsTheEmployeesTheChoicesKeep)
{
    using D = PersonelListeFiltresi::Durum;
    // kodlar serves twice: as the rows that must be printed and as the cards whose stored sums the
    // foot of the list must show.
    struct Case {
        const char* name;
        std::function<void(PersonelListeFiltresi&)> set;
        QStringList kodlar;
    };
    // The cases for the whole staff set the status themselves, because the default keeps only
    // active employees. The special code case leaves it at the default, which is why PER-003 is
    // missing there although it also has code A.
    const Case cases[] = {
        {"every one", [](auto& f) { f.durum = D::Hepsi; }, {"PER-001", "PER-002", "PER-003"}},
        {"active", [](auto& f) { f.durum = D::Aktif; }, {"PER-001", "PER-002"}},
        {"passive", [](auto& f) { f.durum = D::Pasif; }, {"PER-003"}},
        // "işçi" folds to "İŞÇİ": both job titles start with it.
        {"job prefix, Turkish case", [](auto& f) { f.durum = D::Hepsi; f.gorevi = QStringLiteral("işçi"); },
         {"PER-001", "PER-002"}},
        {"special code and active", [](auto& f) { f.kod1 = QStringLiteral("A"); }, {"PER-001"}},
        {"one employee", [](auto& f) { f.durum = D::Hepsi; f.personelKodu = QStringLiteral("PER-003"); }, {"PER-003"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PersonelListeFiltresi f;
        c.set(f);
        Dataset ds(m_db);
        PersonelListeleri::listele(ds, f, 0);
        // The report reads from a table source made from the dataset, so all rows have to be
        // listed first; hence the window of 0 above.
        const QString t = metin(personelDurumListesi(denemeFirmasi(), report::TableSource::fromDataset(ds)));
        QStringList basilan;
        // Asks for each known employee in turn, so the check is about who is printed and not about
        // the order on the page.
        for (const char* k : {"PER-001", "PER-002", "PER-003"})
            if (!satir(t, QString::fromLatin1(k)).isEmpty())
                basilan << QString::fromLatin1(k);
        EXPECT_EQ(basilan, c.kodlar);
        // The summary against the stored cards of the employees printed.
        const auto toplam = rows(QStringLiteral("SELECT CAST(COALESCE(SUM(TOPLAMBORC), 0) AS NUMERIC(18, 2)), "
                                                "CAST(COALESCE(SUM(TOPLAMALACAK), 0) AS NUMERIC(18, 2)), "
                                                "CAST(COALESCE(SUM(BAKIYE), 0) AS NUMERIC(18, 2)) FROM PERSONEL "
                                                "WHERE PERSONELKODU IN (?, ?, ?)"),
                                 {c.kodlar.value(0), c.kodlar.value(1), c.kodlar.value(2)})
                               .front();
        // The row comes back as one text with its columns parted by bars: BORC, ALACAK and
        // balance.
        const QStringList p = QString::fromStdString(toplam).split(u'|');
        const Decimal bakiye = *Decimal::parse(p[2]);
        // The foot shows the balance first and then the two sides. For the active employees that
        // is "441.50 (A) 859.00 1,300.50", from 809 + 50 and 1250.50 + 50.
        EXPECT_EQ(satir(t, QStringLiteral("Toplam Bakiye :")),
                  QStringLiteral("Toplam Bakiye : %1 %2 %3")
                      .arg(yanliBakiye(bakiye), Decimal::parse(p[0])->format(2), Decimal::parse(p[1])->format(2)));
    }
    Dataset ds(m_db);
    PersonelListeFiltresi f;
    f.durum = D::Hepsi;
    PersonelListeleri::listele(ds, f, 0);
    const auto durum = personelDurumListesi(denemeFirmasi(), report::TableSource::fromDataset(ds));
    resimKaydet(durum, QStringLiteral("personel_durum_listesi.png"));
    EXPECT_EQ(test::kesilenMetinler(report::layout(durum)), QStringList());
    const QString t = metin(durum);
    // The same balance the statement and the receipt print for this employee, here taken from the
    // employee list.
    EXPECT_TRUE(satir(t, QStringLiteral("PER-001")).contains(QStringLiteral("441.50 (A)")));
    EXPECT_TRUE(satir(t, QStringLiteral("PER-002")).contains(QStringLiteral("0.00 (A)")));
    // The employee list sums the salaries printed.
    const auto personeller = personelListesi(denemeFirmasi(), report::TableSource::fromDataset(ds));
    EXPECT_EQ(test::kesilenMetinler(report::layout(personeller)), QStringList());
    const QString liste = metin(personeller);
    // 1000 + 2000.50 + 1500, the passive employee's salary included, because this list was read
    // with every status.
    EXPECT_EQ(one(QStringLiteral("SELECT SUM(MAAS) FROM PERSONEL")), "4500.50");
    EXPECT_EQ(satir(liste, QStringLiteral("Toplam Maaş")), QStringLiteral("Toplam Maaş  4,500.50"));
}

TEST_F(PersonnelReportsTest, TheGeneralMovementListPrintsEachStoredMovementAndTheirSums)
{
    // A filter at its defaults lists everyone's movements. It is used for both the rows and the
    // sums, which have to describe the same list.
    const GenelHareketFiltresi f;
    Dataset ds(m_db);
    PersonelListeleri::genelHareketleriListele(ds, f, 0);
    const QString t = metin(personelGenelHareketListesi(denemeFirmasi(), report::TableSource::fromDataset(ds),
                                                        PersonelListeleri::genelHareketToplami(m_db, f)));
    // Each movement's line: its kind worded for print and its amounts.
    const auto kayitlar = rows(QStringLiteral("SELECT DOSYANO, ISLEMKODU, BORC, ALACAK FROM PERSONEL_HAREKET"));
    // Six movements of PER-001 and two of PER-002; with no rows the loop below would pass without
    // checking anything.
    ASSERT_EQ(kayitlar.size(), 8u);
    for (const auto& r : kayitlar) {
        const QStringList k = QString::fromStdString(r).split(u'|');
        SCOPED_TRACE(k[0].toStdString());
        // Searches without spaces around the number. That works because no document number here is
        // part of another; a new "T-10" would make the search for "T-1" ambiguous.
        const QString l = icinde(t, k[0]);
        // The expected wording is taken from the function for the stored code, so the unknown code
        // 42 is covered too.
        EXPECT_TRUE(l.contains(treasury::personelIslemBaskiMetni(k[1].toInt()))) << l.toStdString();
        EXPECT_TRUE(l.contains(Decimal::parse(k[2]).value().format(2))) << l.toStdString();
        EXPECT_TRUE(l.contains(Decimal::parse(k[3]).value().format(2))) << l.toStdString();
    }
    EXPECT_TRUE(icinde(t, QStringLiteral("Listelenen Kayıt Sayısı")).contains(QStringLiteral(": 8")));
    // The sums are queried over the whole table, 859.00 and 1300.50, and only brought into the
    // printed format for the comparison.
    const QStringList toplam =
        QString::fromStdString(one(QStringLiteral("SELECT SUM(BORC), SUM(ALACAK) FROM PERSONEL_HAREKET"))).split(u'|');
    const QString toplamlar = icinde(t, QStringLiteral("Toplamlar"));
    for (const QString& tutar : toplam)
        EXPECT_TRUE(toplamlar.contains(Decimal::parse(tutar).value().format(2))) << toplamlar.toStdString();
}

// Adds stock, a stock group and four sales around February to the personnel fixture. Each sale has
// a document number from B1 to B4, and the tests name the rows they expect by it.
class SalesAnalysisTest : public PersonnelReportsTest {
protected:
    // The base runs first because the sales refer to its employees. S1 belongs to group 3 and S2
    // to none, so a sale of S2 shows whether the analysis keeps rows without a group.
    void SetUp() override
    {
        PersonnelReportsTest::SetUp();
        exec(QStringLiteral("INSERT INTO STOK_STOKGRUBU (STOKGRUBU, GRUPADI) VALUES (3, 'Gıda')"));
        exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, KDV, OZELKOD1, STOKGURUBU) VALUES ('S1', 'Un', 4, 'X', 3)"));
        exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, KDV, OZELKOD1) VALUES ('S2', 'Şeker', 4, 'Y')"));
        // employee, stock, date
        const char* satislar[][3] = {{"PER-001", "S1", "2026-01-31"}, {"PER-001", "S1", "2026-02-01"},
                                     {"PER-002", "S2", "2026-02-28"}, {"PER-003", "S2", "2026-03-01"}};
        // Numbers the documents in the order of the array: B1 on 31 January, B2 and B3 on the
        // first and last day of February, B4 on 1 March.
        int n = 0;
        for (const auto& s : satislar)
            exec(QStringLiteral("INSERT INTO PERSONEL_SATIS (PERSONELKODU, TARIH, BELGENO, ISLEMTURU, STOKKODU, FIYAT, "
                                "MIKTAR, PARAKUR) VALUES (?, ?, ?, 1, ?, 10, 1, 1)"),
                 {QString::fromLatin1(s[0]), QDate::fromString(QString::fromLatin1(s[2]), Qt::ISODate),
                  QStringLiteral("B%1").arg(++n), QString::fromLatin1(s[1])});
    }
    // Sorted by document number, because the analysis gives its rows in the order of the employee
    // index and the expectations should not depend on that.
    static QStringList belgeler(const report::ReportSource& src)
    {
        QStringList l;
        for (int r = 0; r < src.rowCount(); ++r)
            l << src.value(r, QStringLiteral("HAREKET_BELGENO")).toString();
        l.sort();
        return l;
    }
};

TEST_F(SalesAnalysisTest, ConditionsAreBoundAndTheDateRangeIncludesBothDays)
{
    struct Case {
        const char* name;
        std::function<void(PersonelKriteri&)> set;
        QStringList belgeler;
    };
    // Each condition narrows the four sales in its own way. Code A keeps PER-001 and the passive
    // PER-003, and the group keeps the two sales of S1. A stock range with only its lower end set
    // is open upwards, and an employee range with equal ends means one employee.
    const Case cases[] = {
        {"nothing chosen: the whole view", [](auto&) {}, {"B1", "B2", "B3", "B4"}},
        {"February, both days",
         [](auto& k) {
             k.tarihSiniri = true;
             k.baslangic = QDate(2026, 2, 1);
             // B2 and B3 lie on the two ends, B1 and B4 one day outside them, so either bound
             // being off would show.
             k.bitis = QDate(2026, 2, 28);
         },
         {"B2", "B3"}},
        {"one employee", [](auto& k) { k.kodBas = k.kodBit = QStringLiteral("PER-002"); }, {"B3"}},
        {"employee code 1", [](auto& k) { k.kod1 = QStringLiteral("A"); }, {"B1", "B2", "B4"}},
        {"stock special code", [](auto& k) { k.ozelKod[0] = QStringLiteral("Y"); }, {"B3", "B4"}},
        {"stock group", [](auto& k) { k.stokGrubu = 3; }, {"B1", "B2"}},
        {"stock range", [](auto& k) { k.stokBas = QStringLiteral("S2"); }, {"B3", "B4"}},
        {"quote typed", [](auto& k) { k.kod1 = QStringLiteral("A' OR 'x'='x"); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PersonelKriteri k;
        c.set(k);
        EXPECT_EQ(belgeler(*satisAnalizi(m_db, k)), c.belgeler);
        // No typed value ever reaches the statement's text.
        EXPECT_FALSE(satisAnaliziKosulu(k).metin.contains(u'\''));
    }
    // The view's columns as the template knows them.
    const auto hepsi = satisAnalizi(m_db, {});
    // A template addresses columns by name, so renaming one in the view would leave fields
    // unfilled. A missing column gives a negative index.
    for (const char* alan : {"PERSONEL_ADISOYADI", "STOKAD", "STOKGURUBU_AD", "TARIH", "HAREKET_MIKTAR",
                             "CARI_ADISOYADI", "SORUMLULUK_MERKEZI", "FATURA_KDV"})
        EXPECT_GE(hepsi->fieldIndex(QString::fromLatin1(alan)), 0) << alan;
    // B1 is a sale of S1 by PER-001, so both the group's name and the joined full name can be told
    // beforehand.
    EXPECT_EQ(one(QStringLiteral("SELECT STOKGURUBU_AD, PERSONEL_ADISOYADI FROM VW_PERSONEL_SATIS "
                                 "WHERE HAREKET_BELGENO = 'B1'")),
              "Gıda|Ayşe Işık");
}

// The view walks the sales rows down their employee index, in its order
// (bounded by it when an employee is chosen); every table joined to a sales
// row is reached by an index, and nothing is sorted.
TEST_F(SalesAnalysisTest, AnalysisIsPlannedOnIndexes)
{
    // Planned once without a condition and once for a single employee: the order must come from
    // the same index in both.
    for (const bool personel : {false, true}) {
        PersonelKriteri k;
        if (personel)
            k.kodBas = k.kodBit = QStringLiteral("PER-001");
        QSqlQuery q(m_db);
        ASSERT_TRUE(q.prepare(satisAnaliziSorgusu(satisAnaliziKosulu(k))));
        const QString plan = fbsql::statementPlan(q);
        SCOPED_TRACE(plan.toStdString());
        // NATURAL in a Firebird plan means reading a table from end to end, and SORT means
        // collecting the rows before giving any out.
        EXPECT_FALSE(plan.contains(QLatin1String("NATURAL")));
        EXPECT_FALSE(plan.contains(QLatin1String("SORT")));
        EXPECT_TRUE(plan.contains(QLatin1String("ORDER PERSONEL_SATIS_PERSONEL")));
    }
}

// "Yazdır" of the analysis: the print setup's file decides; only a template
// file prints, with the rows of the conditions as "frxPersonelSatis".
TEST_F(SalesAnalysisTest, AnalysisWindowChecksTheDesignFile)
{
    // The folder and its files vanish with this object, so it is declared first and outlives the
    // window.
    QTemporaryDir klasor;
    const QString sablon = klasor.filePath(QStringLiteral("Analiz.fr3"));
    const QString metinDosyasi = klasor.filePath(QStringLiteral("Analiz.txt"));
    // Both files hold the same single letter, so the window can tell them apart only by their
    // name, not by their content.
    for (const QString& d : {sablon, metinDosyasi}) {
        QFile f(d);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // Kind 2 is the sales analysis and kind 1 the statement; the stock criteria belong to the
    // analysis alone.
    TF_Personel_Kriter w(2, m_db);
    w.show();
    saveShot(&w, QStringLiteral("personel_satis_analiz_kriter.png"));
    ASSERT_NE(w.control<QComboBox>(QStringLiteral("stok"), CriteriaDialog::CodeFrom), nullptr);
    // Choosing one employee sets both ends of the range to that code, which limits the analysis to
    // them.
    w.personelSec(QStringLiteral("PER-001"));
    EXPECT_EQ(w.chosen().from(QStringLiteral("personel")).toString(), QStringLiteral("PER-001"));
    EXPECT_EQ(w.chosen().to(QStringLiteral("personel")).toString(), QStringLiteral("PER-001"));
    w.control<QCheckBox>(QStringLiteral("tarih"), CriteriaDialog::Toggle)->setChecked(true);
    w.control<QDateEdit>(QStringLiteral("tarih"), CriteriaDialog::From)->setDate(QDate(2026, 2, 1));
    w.control<QDateEdit>(QStringLiteral("tarih"), CriteriaDialog::To)->setDate(QDate(2026, 2, 28));

    std::optional<report::DokumSecimi> secim;
    QStringList uyarilar;
    QList<report::Bindings> basilan;
    // These three hooks replace the dialog, the message box and the printing, so a click runs the
    // window's own decisions without waiting for anyone. They capture locals by reference and must
    // be set before the first click.
    w.yaziciSec = [&] { return secim; };
    w.uyar = [&](const QString& m) { uyarilar << m; };
    // Keeps the data bound for the template and reports success, so the rows can be examined after
    // the loop.
    w.sablonYazdir = [&](const QString&, const report::Bindings& b) {
        basilan << b;
        return true;
    };
    struct Case {
        const char* name;
        std::optional<QString> dosya;  // none: the setup was left
        QString uyari;
        int basilan;
    };
    // Leaving the setup neither warns nor prints; a missing file and a file of another kind each
    // have their own message. The template has to stay last, because the checks after the loop
    // look at what that case printed.
    const Case cases[] = {
        {"setup left", std::nullopt, QString(), 0},
        {"missing file", klasor.filePath(QStringLiteral("Yok.fr3")), report::dizaynDosyasiYokMesaji(), 0},
        {"not a template", metinDosyasi, dizaynDosyasiUygunDegilMetni(), 0},
        {"template", sablon, QString(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uyarilar.clear();
        basilan.clear();
        // Emptied for each case, so that the first one really has no choice and none inherits the
        // file of the case before.
        secim.reset();
        if (c.dosya)
            secim = report::DokumSecimi{*c.dosya};
        w.printButton()->click();
        EXPECT_EQ(uyarilar, c.uyari.isEmpty() ? QStringList() : QStringList{c.uyari});
        // Stops the test here if the count is wrong, since front() below needs the one entry of
        // the last case.
        ASSERT_EQ(basilan.size(), c.basilan);
    }
    ASSERT_TRUE(basilan.front().contains(kSatisAnaliziVerisi));
    // Employee and period work together: B1 is the same employee in January, and B3 is in February
    // but belongs to PER-002.
    EXPECT_EQ(belgeler(*basilan.front().value(kSatisAnaliziVerisi)), QStringList{"B2"});
}

TEST_F(PersonnelReportsTest, StatementWindowHasNoStockCriteriaAndPrintsTheChosenEmployees)
{
    TF_Personel_Kriter w(1, m_db);
    // A control the window does not have comes back as a null pointer, which is how the absence of
    // the stock criteria shows.
    EXPECT_EQ(w.control<QComboBox>(QStringLiteral("stok"), CriteriaDialog::CodeFrom), nullptr);
    // The period starts switched off, so the statement below covers all the movements of the
    // employee.
    EXPECT_FALSE(w.control<QCheckBox>(QStringLiteral("tarih"), CriteriaDialog::Toggle)->isChecked());
    w.personelSec(QStringLiteral("PER-002"));
    // build() may give no report, so the result is checked before it is used.
    const auto r = w.build();
    ASSERT_TRUE(r.has_value());
    const QString t = metin(*r);
    EXPECT_FALSE(icinde(t, QStringLiteral(" P-9 ")).isEmpty());
    // P-1 belongs to PER-001 and P-9 to the chosen PER-002, so the two lines show whose movements
    // were printed.
    EXPECT_TRUE(icinde(t, QStringLiteral(" P-1 ")).isEmpty());
    EXPECT_EQ(satir(t, QStringLiteral("Listelenen Kayıt Sayısı")),
              QStringLiteral("Listelenen Kayıt Sayısı : 2 Toplamlar  : 50.00 50.00"));
}

// The card's print-outs take the rows the tab lists, with the tab's filters.
TEST_F(PersonnelReportsTest, CardTabsPrintWhatTheyList)
{
    TF_Personel f(m_db);
    // The form lives on the stack; deleting itself on close would free an object that the end of
    // the test destroys again.
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.show();
    // The employee on the card decides what tabs 2 and 3 list, so the card is moved before any tab
    // is opened.
    ASSERT_TRUE(f.kart().kart().locate(QStringLiteral("PERSONELKODU"), QStringLiteral("PER-001")));

    // Tab 2 limited to February.
    f.Sayfalar->setCurrentWidget(f.Hareketler);
    f.Hareketler->TarihSiniri->setChecked(true);
    f.Hareketler->Bas->setDate(QDate(2026, 2, 1));
    f.Hareketler->Bit->setDate(QDate(2026, 2, 28));
    // The criteria are set first and take effect with this click; the print-out then uses what the
    // tab has listed.
    f.Hareketler->BtnListele->click();
    const QString ekstre = metin(f.ekstre());
    for (const QString& d : kayitliHareketler("PER-001", at(2000, 1, 1), at(2100, 1, 1))) {
        const bool donemde = kayitliHareketler("PER-001", at(2026, 2, 1), at(2026, 3, 1)).contains(d);
        // Compares presence with membership of the period for all six movements, so both a missing
        // row and a surplus one fail.
        EXPECT_EQ(!icinde(ekstre, QStringLiteral(" ") + d + QStringLiteral(" ")).isEmpty(), donemde) << d.toStdString();
    }
    EXPECT_EQ(satir(ekstre, QStringLiteral("Ara Devir")), QStringLiteral("Ara Devir :  700.00 (A)"));

    // Tab 3: the employee's sales with the name over them.
    for (const char* kod : {"PER-001", "PER-002"})
        exec(QStringLiteral("INSERT INTO PERSONEL_SATIS (PERSONELKODU, TARIH, BELGENO, ISLEMTURU, FIYAT, MIKTAR, "
                            "PARAKUR) VALUES (?, '2026-01-10', ?, 1, 2.5, 3, 2)"),
             {QString::fromLatin1(kod), QStringLiteral("F-%1").arg(kod[6])});
    // Both employees were given a sale, and the last digit of the code makes the document F-1 or
    // F-2. Each amounts to 2.5 × 3 × 2 = 15.00, so only the document number shows whose it is.
    f.Sayfalar->setCurrentWidget(f.Satislar);
    const QString satis = metin(f.satisListesi());
    EXPECT_FALSE(satir(satis, QStringLiteral("Ayşe Işık")).isEmpty());
    EXPECT_TRUE(icinde(satis, QStringLiteral(" F-1 ")).contains(QStringLiteral(" 15.00 ")));
    EXPECT_TRUE(icinde(satis, QStringLiteral(" F-2 ")).isEmpty());

    // Tab 4 with a job typed and the opening rows left out.
    f.Sayfalar->setCurrentWidget(f.GenelHareket);
    // Typed in small letters, it folds to "İŞÇİ B" and keeps only PER-001: the title of PER-002
    // ends before the B.
    f.GenelHareket->Gorevi->setText(QStringLiteral("işçi b"));
    f.GenelHareket->BtnListele->click();
    const auto genelDokum = f.genelHareketListesi();
    resimKaydet(genelDokum, QStringLiteral("personel_genel_hareket_listesi.png"));
    const QString genel = metin(genelDokum);
    int basilan = 0;
    for (const auto& r : rows(QStringLiteral("SELECT H.DOSYANO FROM PERSONEL_HAREKET H JOIN PERSONEL P ON "
                                             "P.PERSONELKODU = H.PERSONELKODU WHERE P.GOREVI STARTING WITH 'İŞÇİ B'"))) {
        EXPECT_FALSE(icinde(genel, QStringLiteral(" ") + QString::fromStdString(r) + QStringLiteral(" ")).isEmpty()) << r;
        ++basilan;
    }
    // Makes sure that the query above found rows at all; otherwise its loop would have checked
    // nothing.
    EXPECT_EQ(basilan, 6);
    EXPECT_TRUE(icinde(genel, QStringLiteral(" T-9 ")).isEmpty());
    // All six movements of PER-001, so the sums equal the card's own totals, 809.00 and 1,250.50.
    EXPECT_EQ(satir(genel, QStringLiteral("Listelenen Kayıt Sayısı")),
              QStringLiteral("Listelenen Kayıt Sayısı : 6 Toplamlar  : 809.00 1,250.50"));

    // Tab 5: the passive employee only.
    f.Sayfalar->setCurrentWidget(f.Liste);
    // This tab lists every employee with the chosen status and does not depend on the card, which
    // still stands on PER-001.
    f.Liste->Durum->setCurrentIndex(2);  // "Pasif"
    f.Liste->BtnListele->click();
    const QString liste = metin(f.personelListesi());
    EXPECT_FALSE(satir(liste, QStringLiteral("PER-003")).isEmpty());
    EXPECT_TRUE(satir(liste, QStringLiteral("PER-001")).isEmpty());
    // PER-003's salary alone; with all three employees it would be 4,500.50.
    EXPECT_EQ(satir(liste, QStringLiteral("Toplam Maaş")), QStringLiteral("Toplam Maaş  1,500.00"));
    // The status list is the second print-out of the same tab and takes the same listed rows.
    EXPECT_FALSE(satir(metin(f.durumListesi()), QStringLiteral("PER-003")).isEmpty());
}

} // namespace
} // namespace darvo::test
