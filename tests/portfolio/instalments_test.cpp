// The instalment schedule, the received-item entry's prefill and a run of
// instalments written into the firm.

#include "PortfolioFirm.h"

#include "core/AmountInWords.h"
#include "portfolio/EvrakGirisi.h"
#include "portfolio/TaksitAktarimi.h"
#include "document/TaksitPlani.h"
#include "accounts/AccountSlipPicks.h"

namespace darvo::test {
namespace {

using namespace darvo::portfolio;

// Turns a schedule into one line of text, such as "1 5.00 2024-02-28, 2 5.00 2024-03-29", so that
// a case can be compared as a whole. A schedule without instalments gives an empty text. The total
// must be readable as a number, since the parse result is used unchecked.
std::string plan(int adet, const char* toplam, const QDate& ilk)
{
    QStringList out;
    for (const Taksit& t : taksitPlani(adet, *Decimal::parse(toplam), ilk))
        out << QStringLiteral("%1 %2 %3").arg(t.sira).arg(t.tutar.toString(2), t.vade.toString(Qt::ISODate));
    return out.join(QStringLiteral(", ")).toStdString();
}

TEST(Instalments, TheScheduleOverATableOfCases)
{
    // A first day of 31 is read as 30. February gets 28 even in the leap year 2024, yet the next
    // date is 29 March, so the day first asked for is kept. The last instalment takes the rounding
    // difference either way: 33.34 for 100 over 3, but 66.66 for 200.
    const struct {
        int adet;
        const char* toplam;
        QDate ilk;
        const char* beklenen;
    } cases[] = {
        {4, "400", QDate(2026, 1, 31),
         "1 100.00 2026-01-30, 2 100.00 2026-02-28, 3 100.00 2026-03-30, 4 100.00 2026-04-30"},
        {2, "10", QDate(2024, 2, 29), "1 5.00 2024-02-28, 2 5.00 2024-03-29"},
        {3, "90", QDate(2025, 12, 15), "1 30.00 2025-12-15, 2 30.00 2026-01-15, 3 30.00 2026-02-15"},
        {1, "123.45", QDate(2026, 5, 31), "1 123.45 2026-05-30"},
        {3, "100.00", QDate(2026, 3, 10), "1 33.33 2026-03-10, 2 33.33 2026-04-10, 3 33.34 2026-05-10"},
        {3, "200", QDate(2026, 3, 10), "1 66.67 2026-03-10, 2 66.67 2026-04-10, 3 66.66 2026-05-10"},
        {14, "14", QDate(2026, 11, 30), ""},  // only its length and last date below
        {0, "100", QDate(2026, 3, 10), ""},
        {-2, "100", QDate(2026, 3, 10), ""},
    };
    for (const auto& c : cases) {
        // The long run would be unwieldy as text. It is there for the change of year: the fourth
        // date falls in February 2027 and the fourteenth in December 2027.
        if (c.adet == 14) {
            const auto p = taksitPlani(c.adet, Decimal(14), c.ilk);
            // Stops the test on a wrong length, because p[3] and p.back() need the elements to
            // exist.
            ASSERT_EQ(p.size(), 14u);
            EXPECT_EQ(p[3].vade, QDate(2027, 2, 28));
            EXPECT_EQ(p.back().vade, QDate(2027, 12, 30));
            continue;
        }
        // A count of 0 or below gives no instalments, so the expected text is empty and no error
        // is raised.
        EXPECT_EQ(plan(c.adet, c.toplam, c.ilk), c.beklenen) << c.adet << " " << c.toplam;
    }
    // Whatever the total, the amounts add up to it exactly.
    for (const char* toplam : {"100.00", "0.01", "1000000.07", "999.99"}) {
        // The hard case is 0.01 over 3 or more: the share rounds to 0.00 and the last instalment
        // carries the whole cent.
        for (int adet : {1, 3, 7, 12}) {
            Decimal sum;
            for (const Taksit& t : taksitPlani(adet, *Decimal::parse(toplam), QDate(2026, 1, 1)))
                sum += t.tutar;
            EXPECT_EQ(sum, *Decimal::parse(toplam)) << toplam << " in " << adet;
        }
    }
}

TEST(Instalments, ACountOrCellThatIsNoNumberOrDateIsRefused)
{
    // Blanks around the count are ignored.
    EXPECT_EQ(adetOku(QStringLiteral(" 12 ")), 12);
    // Neither a dot nor a comma makes a fraction acceptable; a count has to be a whole number.
    for (const char* bad : {"", "3.5", "üç", "2,5"})
        EXPECT_FALSE(adetOku(QString::fromUtf8(bad))) << bad;
    Taksit t{1, Decimal(5), QDate(2026, 1, 1)};
    // A copy from before the edits, to show that a refused text leaves both the amount and the
    // date as they were.
    const Taksit before = t;
    // Both edit functions return the message on refusal and no value when the text was taken,
    // which is why the good edits below expect false.
    EXPECT_EQ(tutarDegistir(t, QStringLiteral("abc")), kSayiDegilMesaji);
    EXPECT_EQ(vadeDegistir(t, QStringLiteral("31/02/2026")), kTarihDegilMesaji);
    EXPECT_EQ(t, before);
    EXPECT_FALSE(tutarDegistir(t, QStringLiteral("1,234.505")));
    EXPECT_FALSE(vadeDegistir(t, QStringLiteral("15/07/2026")));
    // The third decimal is rounded, with a half going up: 1,234.505 becomes 1234.51.
    EXPECT_EQ(t.tutar, *Decimal::parse("1234.51"));
    EXPECT_EQ(t.vade, QDate(2026, 7, 15));
}

// ------------------------------------------------------------------ the entry

class Entry : public PortfolioFirm {};

TEST_F(Entry, PrefillFromTheCardByItsAddressChoice)
{
    // The name is longer than the drawer field takes; the expected text stops after 40 characters,
    // at "San". The last argument of addCustomer is the card's address choice, 1 for the work
    // address and 0 for the home address.
    const QString longName = QStringLiteral("Çağlar Öztürk Şişecam İnşaat Taahhüt Sanayi ve Ticaret");
    addCustomer(QStringLiteral("W"), longName, 1);
    addCustomer(QStringLiteral("H"), QStringLiteral("Ev Adresli"), 0);
    // A card with no address choice at all and just the home columns filled. The null must count
    // as the home address, and the city stored as 6 must appear as Ankara.
    exec(QStringLiteral("INSERT INTO CARI_BASLIK (INDEXNO, CARIKOD, FIRMAUNVANI1, HANGIADRES, EVIL, EVADRES1) "
                        "VALUES (0, 'N', 'Boş Seçimli', NULL, 6, 'Ev')"));
    struct Case {
        const char* kod;
        bool cek;
        const char* kesideEden;
        const char* yer;     // place of issue (cheque) or city (note)
        const char* adres1;  // notes
    } cases[] = {
        {"W", true, "Çağlar Öztürk Şişecam İnşaat Taahhüt San", "İstanbul", ""},
        {"W", false, "Çağlar Öztürk Şişecam İnşaat Taahhüt San", "İstanbul", "İş Cad. 1"},
        {"H", true, "Ev Adresli", "İzmir", ""},
        {"H", false, "Ev Adresli", "İzmir", "Ev Sok. 3"},
        {"N", false, "Boş Seçimli", "Ankara", "Ev"},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, since the same checks run for every card.
        SCOPED_TRACE(std::string(c.kod) + (c.cek ? " cheque" : " note"));
        EvrakGirisi g(m_db, c.cek, QString::fromLatin1(c.kod), QStringLiteral("Ad"));
        g.baslat();
        Dataset& r = g.kayit();
        // Cheque and note columns for the drawer and the issue date differ by this prefix alone.
        // The place does not follow that pattern, so its two names are written out.
        const QString p = c.cek ? QStringLiteral("CEK") : QStringLiteral("SENET");
        EXPECT_EQ(r.text(p + "KESIDEEDEN").toStdString(), c.kesideEden);
        EXPECT_EQ(r.text(c.cek ? QStringLiteral("CEKKESIDEYERI") : QStringLiteral("SENETSEHIR")).toStdString(), c.yer);
        // The address is checked for notes alone; the cheque cases leave it empty in the table.
        if (!c.cek) {
            EXPECT_EQ(r.text("SENETADRES1").toStdString(), c.adres1);
        }
        EXPECT_EQ(r.text("ALINANKISI").toStdString(), c.kod);
        EXPECT_EQ(r.date(p + "KESIDETARIHI"), QDate::currentDate());
        // Ends the entry that was started, so the next case does not begin with an unsaved record
        // left over.
        g.iptal();
    }
    EvrakGirisi w(m_db, true, QStringLiteral("W"), longName);
    w.baslat();
    // Tax office and number share one field of the cheque, joined by " / ".
    EXPECT_EQ(w.kayit().text("CEKVERGIDAI"), QStringLiteral("Göztepe / 1234567890"));
}

TEST_F(Entry, SavingHandsBackTheComposedDescriptions)
{
    addCustomer(QStringLiteral("C1"), QStringLiteral("Mehmet Yılmaz"));
    RecordingPort port;
    // Two texts are composed. The one handed back for the slip line uses shortened pieces: 8
    // characters for a cheque ("Mehmet Y", "Moda Şub") and 10 of the customer's name for a note.
    // The one stored with a cheque keeps bank, branch and number in full. An empty customer name
    // leaves its leading slash in place.
    const struct {
        bool cek;
        const char* cariAdi;
        const char* secilen;
        const char* kayitAciklamasi;
    } cases[] = {
        {true, "  Mehmet Yılmaz", "Mehmet/Mehmet Y/Garanti/A-77/Moda Şub", "Garanti Bankası / Moda Şubesi / A-77"},
        {true, "", "/Mehmet Y/Garanti/A-77/Moda Şub", "Garanti Bankası / Moda Şubesi / A-77"},
        {false, "Mehmet Yılmaz Ltd", "Mehmet Yıl/Mehmet Yılmaz/İstanbul", "Mehmet Yıl/Mehmet Yılmaz / İstanbul"},
        {false, "", "/Mehmet Yılmaz/İstanbul", "/Mehmet Yılmaz / İstanbul"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secilen);
        EvrakGirisi g(m_db, c.cek, QStringLiteral("C1"), QString::fromUtf8(c.cariAdi));
        g.baslat();
        // A note can be saved from the prefill alone, but a cheque needs these fields from the
        // user.
        if (c.cek) {
            g.kayit().setValue("CEKBANKA", QStringLiteral("Garanti Bankası"));
            g.kayit().setValue("CEKSUBE", QStringLiteral("Moda Şubesi"));
            g.kayit().setValue("CEKHESAPNO", QStringLiteral("555"));
            g.kayit().setValue("CEKNO", QStringLiteral("A-77"));
        }
        const auto r = g.kaydet(port);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->aciklama.toStdString(), c.secilen);
        const QString table = c.cek ? QStringLiteral("CEKLER_ALINAN") : QStringLiteral("SENETLER_ALINAN");
        // The row is looked up by the portfolio number that was handed back, which checks that
        // number too. The amount is still 0.00, as none was set in the entry.
        EXPECT_EQ(one(QStringLiteral("SELECT ACIKLAMA, TUTAR, ALINANKISI FROM %1 WHERE PORTFOYNO = ?").arg(table),
                      {r->portfoyNo}),
                  std::string(c.kayitAciklamasi) + "|0.00|C1");
    }
    // A cheque without a branch: the cursor goes there, nothing is written;
    // without a number the dataset's required-field message comes first, and
    // the entry stays open for the number.
    EvrakGirisi g(m_db, true, QStringLiteral("C1"), QStringLiteral("M"));
    g.baslat();
    g.kayit().setValue("CEKBANKA", QStringLiteral("Garanti"));
    // Drops what was logged so far, so that the comparison sees this attempt alone.
    port.kayit.clear();
    EXPECT_FALSE(g.kaydet(port));
    // A missing branch moves the cursor without a warning, unlike the missing number below.
    EXPECT_EQ(port.kayit.join("/").toStdString(), "odak CEKSUBE");
    g.kayit().setValue("CEKSUBE", QStringLiteral("Moda"));
    g.kayit().setValue("CEKHESAPNO", QStringLiteral("1"));
    // Blanks alone count as no number.
    g.kayit().setValue("CEKNO", QStringLiteral("  "));
    port.kayit.clear();
    EXPECT_FALSE(g.kaydet(port));
    EXPECT_EQ(port.kayit.join("/").toStdString(), "uyarı Hata|Field 'CEKNO' must have a value/odak CEKNO");
    // The refused save must not close the record, because the same entry is corrected and saved
    // right after.
    EXPECT_TRUE(g.kayit().isEditing());
    g.kayit().setValue("CEKNO", QStringLiteral("9"));
    EXPECT_TRUE(g.kaydet(port));
    // Two cheques from the loop and this one; the two refused attempts left no row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CEKLER_ALINAN"), 3);
}

TEST_F(Entry, ACancelLeavesNoRowAndTheNextItemTakesTheFollowingNumber)
{
    addCustomer(QStringLiteral("C1"), QStringLiteral("Ali"));
    for (bool cek : {true, false}) {
        const QString table = cek ? QStringLiteral("CEKLER_ALINAN") : QStringLiteral("SENETLER_ALINAN");
        EvrakGirisi a(m_db, cek, QStringLiteral("C1"), QStringLiteral("Ali"));
        a.baslat();
        // The portfolio number is given out when the entry starts, before anything is saved.
        const qint64 first = a.kayit().toLongLong("PORTFOYNO");
        a.iptal();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), 0);
        EvrakGirisi b(m_db, cek, QStringLiteral("C1"), QStringLiteral("Ali"));
        b.baslat();
        // A number used up by a cancelled entry is not given out again, so gaps in the numbering
        // are normal.
        EXPECT_EQ(b.kayit().toLongLong("PORTFOYNO"), first + 1);
    }
}

// --------------------------------------------------------------------- the run

class Run : public PortfolioFirm {
protected:
    void SetUp() override
    {
        PortfolioFirm::SetUp();
        addCustomer(QStringLiteral("C1"), QStringLiteral("Mehmet Yılmaz"));
        // The firm's currency name is part of the amounts in words, as in "Otuzüç TL otuzdört
        // Krs".
        exec(QStringLiteral("UPDATE FIRMA SET PBIRIMI = 'TL'"));
        // The slip the runs write to; target() refers to it by the same key, 40.
        exec(QStringLiteral("INSERT INTO CARI_BORDRO (INDEXNO, BORDROTIPI, CARIKOD) VALUES (40, 1, 'C1')"));
    }
    // The entry window of the first instalment, as the user fills it.
    TaksitAktarimi::IlkEvrak entry(bool save = true)
    {
        // Stands in for the entry window. The flag is captured by value because it is a parameter
        // that ends with entry(), while the callback is called later, during the run.
        return [this, save](const ReceivedItemEntry::Args& a) -> std::optional<GirilenCekSenet> {
            // Counted before the outcome is known, so a cancelled window counts as opened too.
            ++m_entries;
            EvrakGirisi g(m_db, a.cek, a.cariKod, a.cariAdi);
            g.baslat();
            // The number 100 given here is what the prompt for the second cheque starts from.
            if (a.cek) {
                g.kayit().setValue("CEKBANKA", QStringLiteral("Garanti"));
                g.kayit().setValue("CEKSUBE", QStringLiteral("Moda"));
                g.kayit().setValue("CEKHESAPNO", QStringLiteral("555"));
                g.kayit().setValue("CEKNO", QStringLiteral("100"));
            }
            // Cancels the record itself before reporting that there is no item, so no half-made
            // row is left.
            if (!save) {
                g.iptal();
                return std::nullopt;
            }
            // Saves through the same port as the run, so warnings from the entry and from the run
            // land in one log.
            return g.kaydet(m_port);
        };
    }
    TaksitHedefi target(bool cek) const
    {
        TaksitHedefi h;
        h.cek = cek;
        h.cariKod = QStringLiteral("C1");
        h.cariAdi = QStringLiteral("Mehmet Yılmaz");
        h.hedefBordroIndexNo = 40;
        // Five decimals on purpose: the line stores the rate with six, as 1.234560.
        h.kur = *Decimal::parse("1.23456");
        // Cheques and notes go to different cash accounts, so a mix-up of the two would show in
        // the lines.
        h.kasaKodu = cek ? QStringLiteral("0003") : QStringLiteral("0005");
        return h;
    }
    RecordingPort m_port;
    int m_entries = 0;
};

TEST_F(Run, ANoteRunWritesNItemsAndLinesSummingToTheTotal)
{
    // Starting on the 31st gives due dates of 30 January, 28 February and 30 March, and amounts of
    // 33.33, 33.33 and 33.34.
    const auto p = taksitPlani(3, *Decimal::parse("100.00"), QDate(2026, 1, 31));
    TaksitAktarimi run(m_db, m_port, entry());
    const TaksitSonucu r = run.aktar(p, target(false));
    EXPECT_EQ(r.yazilan, 3);
    EXPECT_TRUE(r.durma.isEmpty());
    // The window opens once; the second and third notes are made from what was entered for the
    // first.
    EXPECT_EQ(m_entries, 1);
    // Lines for notes carry the operation code 2, where the cheque run below has 1. All three
    // point to slip 40.
    EXPECT_EQ(rows("SELECT ISLEMKODU, TUTARI, VADE, PARAKUR, LINEINDEX, KASAKODU, BORDROTIPI, PARABIRIMI "
                   "FROM CARI_BORDRO_HAREKET ORDER BY INDEXNO"),
              (std::vector<std::string>{"2|33.33|2026-01-30T00:00:00.000|1.234560|40|0005|0|0",
                                        "2|33.33|2026-02-28T00:00:00.000|1.234560|40|0005|0|0",
                                        "2|33.34|2026-03-30T00:00:00.000|1.234560|40|0005|0|0"}));
    EXPECT_EQ(one("SELECT SUM(TUTARI) FROM CARI_BORDRO_HAREKET"), "100.00");
    // Each line names its own note; the notes repeat the first one's drawer.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARI_BORDRO_HAREKET L JOIN SENETLER_ALINAN S "
                    "ON CAST(S.PORTFOYNO AS VARCHAR(17)) = L.PORTFOYNO"),
              3);
    // Drawer and city are repeated from the first note, but the amount in words has to follow each
    // note's own amount, here 33.34 for the last.
    EXPECT_EQ(rows("SELECT SENETKESIDEEDEN, SENETSEHIR, ALINANKISI, YAZIILE FROM SENETLER_ALINAN ORDER BY PORTFOYNO"),
              (std::vector<std::string>{
                  "Mehmet Yılmaz|İstanbul|C1|" + AmountInWords(0, "TL", "Krs", *Decimal::parse("33.33")).toStdString(),
                  "Mehmet Yılmaz|İstanbul|C1|" + AmountInWords(0, "TL", "Krs", *Decimal::parse("33.33")).toStdString(),
                  "Mehmet Yılmaz|İstanbul|C1|" + AmountInWords(0, "TL", "Krs", *Decimal::parse("33.34")).toStdString()}));
    // Written out by hand, because the comparison above uses AmountInWords on its expected side
    // and would not notice a mistake in it. Sorting downwards puts the last note first.
    EXPECT_EQ(one("SELECT YAZIILE FROM SENETLER_ALINAN ORDER BY PORTFOYNO DESC"), "Otuzüç TL otuzdört Krs");
    EXPECT_EQ(one("SELECT ACIKLAMA FROM CARI_BORDRO_HAREKET ORDER BY INDEXNO"), "Mehmet Yıl/Mehmet Yılmaz/İstanbul");
}

TEST_F(Run, AChequeRunAsksEachFurtherNumberAndARunOfOneOnlyTheEntry)
{
    m_port.cevaplar = {QStringLiteral("101")};  // the third prompt is cancelled: the preset stays
    TaksitAktarimi run(m_db, m_port, entry());
    const TaksitSonucu r = run.aktar(taksitPlani(3, Decimal(300), QDate(2026, 6, 1)), target(true));
    EXPECT_EQ(r.yazilan, 3);
    // The first number comes from the entry, so the prompts begin with the second cheque. Each one
    // offers the number before it: 100, then the 101 just answered.
    EXPECT_EQ(m_port.kayit.join(" / ").toStdString(),
              "giriş Çekno Girişi|2. Çek için çekno giriniz|100 / giriş Çekno Girişi|3. Çek için çekno giriniz|101");
    // The cancelled prompt leaves two cheques with the number 101, which is allowed for received
    // cheques, while the firm's own cheque numbers must be unique.
    EXPECT_EQ(rows("SELECT CEKNO, CEKBANKA, CEKSUBE, CEKHESAPNO, ACIKLAMA FROM CEKLER_ALINAN ORDER BY PORTFOYNO"),
              (std::vector<std::string>{"100|Garanti|Moda|555|Garanti / Moda / 100", "101|Garanti|Moda|555|Garanti / Moda / 101",
                                        "101|Garanti|Moda|555|Garanti / Moda / 101"}));
    EXPECT_EQ(one("SELECT COUNT(*), SUM(TUTARI), MIN(ISLEMKODU), MAX(KASAKODU) FROM CARI_BORDRO_HAREKET"),
              "3|300.00|1|0003");

    // Clears the lines but not the cheques, so the later counts of cheques still include the three
    // written above.
    exec("DELETE FROM CARI_BORDRO_HAREKET");
    m_port.kayit.clear();
    m_entries = 0;
    const TaksitSonucu one_ = run.aktar(taksitPlani(1, Decimal(50), QDate(2026, 6, 1)), target(true));
    EXPECT_EQ(one_.yazilan, 1);
    EXPECT_EQ(m_entries, 1);
    // A run of one has no further cheque to number, so no prompt appears.
    EXPECT_TRUE(m_port.kayit.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARI_BORDRO_HAREKET"), 1);

    // The entry cancelled: nothing is written.
    TaksitAktarimi cancelled(m_db, m_port, entry(false));
    // Without a first item there is nothing to copy from, so the run ends with 0 written.
    EXPECT_EQ(cancelled.aktar(taksitPlani(3, Decimal(30), QDate(2026, 6, 1)), target(true)).yazilan, 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARI_BORDRO_HAREKET"), 1);
    // Three cheques from the first run and one from the run of one.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CEKLER_ALINAN"), 4);

    // A further number answered empty: the run stops before that cheque,
    // with the required-field message; the first row stays.
    m_port.kayit.clear();
    // The blank answer is given to the prompt for the second cheque and differs from a cancelled
    // prompt, which would keep the offered number.
    m_port.cevaplar = {QStringLiteral(" ")};
    const TaksitSonucu bos = run.aktar(taksitPlani(3, Decimal(30), QDate(2026, 6, 1)), target(true));
    // The first cheque and its line stay written. Such a run keeps what was done before the stop,
    // unlike the bulk run of firm cheques, which writes all or nothing.
    EXPECT_EQ(bos.yazilan, 1);
    // The prompt itself is logged ahead of the warning, so the last entry is the one to compare.
    EXPECT_EQ(m_port.kayit.last().toStdString(), "uyarı Hata|Field 'CEKNO' must have a value");
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARI_BORDRO_HAREKET"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CEKLER_ALINAN WHERE TRIM(CEKNO) = ''"), 0);
}

TEST_F(Run, ALineRefusedMidRunTakesItsItemAndStopsKeepingEarlierRows)
{
    // A line the database refuses: the third instalment's.
    exec("CREATE EXCEPTION TEST_RED 'satır reddedildi'");
    // The trigger lets lines due before March pass. Of the due dates 15 January, February, March
    // and April, the third is the first to be refused.
    exec("CREATE TRIGGER TEST_RED_BI FOR CARI_BORDRO_HAREKET BEFORE INSERT AS BEGIN "
         "IF (NEW.VADE >= '2026-03-01') THEN EXCEPTION TEST_RED; END");
    TaksitAktarimi run(m_db, m_port, entry());
    const TaksitSonucu r = run.aktar(taksitPlani(4, Decimal(400), QDate(2026, 1, 15)), target(false));
    EXPECT_EQ(r.yazilan, 2);
    // The reason for the stop must contain the database's own text; it is searched for because
    // more may stand around it.
    EXPECT_NE(r.durma.indexOf(QStringLiteral("satır reddedildi")), -1) << r.durma.toStdString();
    // A single warning: the run stops at the refused line and does not go on to the fourth
    // instalment, which the trigger would refuse as well.
    ASSERT_EQ(m_port.kayit.size(), 1);
    EXPECT_TRUE(m_port.kayit[0].startsWith(QStringLiteral("uyarı Hata|"))) << m_port.kayit[0].toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARI_BORDRO_HAREKET"), 2);
    // Two notes, not three: the third note is taken back together with its refused line, so no
    // note is left without a line.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SENETLER_ALINAN"), 2);
    // The numbers handed back must be those of the notes that stayed, without the one taken back.
    EXPECT_EQ(rows("SELECT CAST(S.PORTFOYNO AS VARCHAR(17)) FROM SENETLER_ALINAN S ORDER BY 1"),
              (std::vector<std::string>{r.portfoyNolari[0].toStdString(), r.portfoyNolari[1].toStdString()}));
}

} // namespace
} // namespace darvo::test
