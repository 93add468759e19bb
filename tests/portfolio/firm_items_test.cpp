// The firm's own cheques and notes without windows: the firm cheque's checks
// and what it writes, the firm note's key, and the bulk run of firm cheques
// (building, typed-over cells, every row checked before one transaction).

#include "PortfolioFirm.h"

#include "db/Formats.h"
#include "portfolio/FirmaEvraki.h"
#include "document/TaksitPlani.h"
#include "portfolio/TopluFirmaCeki.h"
#include "accounts/AccountSlipPicks.h"

namespace darvo::test {
namespace {

using portfolio::FirmaCeki;
using portfolio::TopluCekGirdisi;
using portfolio::TopluFirmaCeki;

// Gives a test a firm holding one supplier, two bank accounts and one slip of type 2 for that
// supplier. Codes such as B9 and B7 are absent here, so tests can use them as unknown accounts.
class FirmItems : public PortfolioFirm {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the rows below are added to the firm it prepares.
        PortfolioFirm::SetUp();
        addCustomer(QStringLiteral("S1"), QStringLiteral("Tedarikçi Ahmet Yılmaz"));
        // Bank name and branch end up in the cheque descriptions the tests compare: Vakıf and
        // Kadıköy give "Tedarikçi/701/Vakıf/Kadıköy".
        exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI, SUBEADI, HESAPNO) VALUES ('B1', 'Ziraat', 'Moda', '123')"));
        exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI, SUBEADI, HESAPNO) VALUES ('B2', 'Vakıf', 'Kadıköy', '9')"));
        // The row goes in with key 0 and its key is read back through RETURNING, so no test
        // depends on a fixed slip number.
        QSqlQuery q = run(QStringLiteral("INSERT INTO CARI_BORDRO (INDEXNO, BORDROTIPI, CARIKOD) VALUES (0, 2, 'S1') "
                                         "RETURNING INDEXNO"));
        q.next();
        slip = q.value(0).toLongLong();
    }
    // What a bulk run needs besides the user's input: payee code and name, cash account and target
    // slip. Tests that need a bad cash account or slip change the copy before building the run.
    FirmChequeBatch::Args batchArgs() const
    {
        return {QStringLiteral("S1"), QStringLiteral("Tedarikçi Ahmet Yılmaz"), QStringLiteral("0003"), slip};
    }
    // A valid input for a bulk run, from which tests spoil one field at a time. The total must be
    // readable as a number, because the parse result is used without a check.
    static TopluCekGirdisi input(int count, const char* total, qint64 first = 1001)
    {
        TopluCekGirdisi g;
        g.bankaKodu = QStringLiteral("B1");
        g.adet = count;
        g.toplam = *Decimal::parse(total);
        g.ilkVade = QDate(2026, 1, 31);  // read as the 30th, as the planner reads it
        g.ilkCekNo = first;
        return g;
    }
    qint64 slip = 0;
};

TEST_F(FirmItems, AFirmChequeIsCheckedThenWrittenOutstandingToThePayee)
{
    // The number belongs to another payee, so the refusal of 700 below shows that a number is
    // taken whoever the cheque was issued to.
    exec(QStringLiteral("INSERT INTO CEKLER_VERILEN (CEKNO, CEKBANKA, VERILENKISI) VALUES ('700', 'B1', 'S9')"));
    const struct {
        const char* name;
        const char* banka;
        const char* cekNo;
        const char* warning;  // empty: written
        const char* focus;
    } cases[] = {
        {"no bank account", "", "701", "Banka Seçimi Geçersiz Lüfen Banka Seçiniz", "CEKBANKA"},
        {"a code that names no account", "B9", "701", "Banka Seçimi Geçersiz Lüfen Banka Seçiniz", "CEKBANKA"},
        {"no cheque number", "B1", "  ", "Field 'CEKNO' must have a value", "CEKNO"},
        {"a number issued already", "B1", "700", "Bu Çek Numarası Önceden Verilmiş !", "CEKNO"},
        {"a good one", "B2", " 701 ", "", ""},
    };
    // The cases share one database and run in order. A refused case that left a row behind would
    // show up in the query after the loop.
    for (const auto& c : cases) {
        RecordingPort port;
        FirmaCeki cek(m_db, QStringLiteral("S1"), QStringLiteral("Tedarikçi Ahmet Yılmaz"), QStringLiteral("K7"));
        cek.bankaKodu = QString::fromUtf8(c.banka);
        cek.cekNo = QString::fromUtf8(c.cekNo);
        cek.kesideTarihi = QDate(2026, 3, 2);
        // Asked for after bank and number are set, because the suggestion is built from both of
        // them together with the first word of the payee's name.
        cek.aciklama = cek.onerilenAciklama();
        const auto sonuc = cek.kaydet(port);
        if (*c.warning) {
            EXPECT_FALSE(sonuc) << c.name;
            // The whole log is compared, so a refusal has to be one warning followed by the cursor
            // move, with nothing before, between or after.
            EXPECT_EQ(port.kayit.join('\n').toStdString(),
                      "uyarı Hata|" + std::string(c.warning) + "\nodak " + c.focus)
                << c.name;
            continue;
        }
        ASSERT_TRUE(sonuc) << c.name;
        // The number was typed as " 701 "; the blanks around it are dropped before it becomes the
        // key and part of the description.
        EXPECT_EQ(sonuc->anahtar, QStringLiteral("701"));
        EXPECT_TRUE(sonuc->firmaEvraki);
        EXPECT_EQ(sonuc->aciklama, QStringLiteral("Tedarikçi/701/Vakıf/Kadıköy"));
        EXPECT_TRUE(port.kayit.isEmpty());
    }
    // The seeded 700 is unchanged, and 701 is the one row added. It holds the payee's code, not
    // the name, and an amount of 0.00, since no amount was given to the cheque.
    EXPECT_EQ(rows("SELECT CEKNO, CEKDURUMU, CEKBANKA, VERILENKISI, KESIDETARIHI, ACIKLAMA, KASA, TUTAR "
                   "FROM CEKLER_VERILEN ORDER BY CEKNO"),
              (std::vector<std::string>{"700|0|B1|S9|<null>|<null>|<null>|0.00",
                                        "701|0|B2|S1|2026-03-02|Tedarikçi/701/Vakıf/Kadıköy|K7|0.00"}));
}

TEST_F(FirmItems, AFirmChequesDescriptionIsCutTo40)
{
    RecordingPort port;
    // No cash account is passed and no issue date is set, and the save must still succeed; the
    // missing cash account is stored as null, not as an empty text.
    FirmaCeki cek(m_db, QStringLiteral("S1"), QStringLiteral("Tedarikçi"));
    cek.bankaKodu = QStringLiteral("B1");
    cek.cekNo = QStringLiteral("55");
    cek.aciklama = QString(50, QLatin1Char('x'));
    const auto sonuc = cek.kaydet(port);
    ASSERT_TRUE(sonuc);
    EXPECT_EQ(sonuc->aciklama, QString(40, QLatin1Char('x')));
    // CHAR_LENGTH counts characters, so this checks that the stored text was cut as well as the
    // one handed back.
    EXPECT_EQ(one("SELECT CHAR_LENGTH(ACIKLAMA), KASA FROM CEKLER_VERILEN"), "40|<null>");
}

TEST_F(FirmItems, TheDatabaseRefusesAnEmptyOrRepeatedChequeNumberInItsOwnWords)
{
    // Plain inserts go past FirmaCeki and its checks, so the refusals here come from the database
    // itself.
    exec(QStringLiteral("INSERT INTO CEKLER_VERILEN (CEKNO) VALUES ('800')"));
    // The expected words are searched for inside the message, because the error text may carry
    // more around them.
    EXPECT_NE(failure("INSERT INTO CEKLER_VERILEN (CEKNO) VALUES ('800')").find("Bu Çek Numarası Önceden Verilmiş"),
              std::string::npos);
    // Two blanks count as an empty number here too, as they do in FirmaCeki.
    EXPECT_NE(failure("INSERT INTO CEKLER_VERILEN (CEKNO) VALUES ('  ')").find("Portfoyno Boş"), std::string::npos);
}

TEST_F(FirmItems, FirmNotesTakeTheGeneratorsKeyAndTheLinesDescription)
{
    // A note brought along with a large key pulls the generator past it.
    exec(QStringLiteral("INSERT INTO SENETLER_VERILEN (INDEXNO, VERILENKISI) VALUES (40, 'S9')"));
    // The fixed part "Firma Borç Senedi / " takes 20 characters, which leaves 20 for the name:
    // "Tedarikçi Ahmet Yılm".
    const auto a = portfolio::firmaSenediYaz(m_db, QStringLiteral("S1"), QStringLiteral("Tedarikçi Ahmet Yılmaz"),
                                             QStringLiteral("0005"), QDate(2026, 2, 3));
    // A 60-letter name checks the cut once more, and the empty cash account must be stored as
    // null.
    const auto b = portfolio::firmaSenediYaz(m_db, QStringLiteral("S1"), QString(60, QLatin1Char('a')), QString(),
                                             QDate(2026, 2, 4));
    EXPECT_EQ(a.anahtar, QStringLiteral("41"));
    EXPECT_EQ(b.anahtar, QStringLiteral("42"));
    EXPECT_TRUE(a.firmaEvraki);
    EXPECT_EQ(a.aciklama, QStringLiteral("Firma Borç Senedi / Tedarikçi Ahmet Yılm"));  // cut to 40
    EXPECT_EQ(b.aciklama.size(), 40);
    // The description handed back for the slip line differs from the one stored with the note,
    // which is "Yeni Senet" for both. The condition leaves out the seeded note 40.
    EXPECT_EQ(rows("SELECT INDEXNO, SENETDURUMU, VERILENKISI, KESIDETARIHI, ACIKLAMA, KASA FROM SENETLER_VERILEN "
                   "WHERE INDEXNO > 40 ORDER BY INDEXNO"),
              (std::vector<std::string>{"41|0|S1|2026-02-03|Yeni Senet|0005", "42|0|S1|2026-02-04|Yeni Senet|<null>"}));
}

TEST_F(FirmItems, TheBulkRunsDefaultFirstNumberIsTheMomentFollowedByOne)
{
    // Month and day keep their leading zero but hour, minute and second do not: 2026, 12, 04, then
    // 9, 5, 3, and a closing 1.
    EXPECT_EQ(TopluFirmaCeki::varsayilanIlkCekNo(QDateTime(QDate(2026, 12, 4), QTime(9, 5, 3))), 202612049531LL);
    // With two-digit time parts the moment is 14 digits long, so the number has 15 and stays
    // within the 17 characters a cheque number may have.
    EXPECT_EQ(TopluFirmaCeki::varsayilanIlkCekNo(QDateTime(QDate(2026, 1, 14), QTime(14, 30, 59))), 20260114143059 * 10 + 1);
}

TEST_F(FirmItems, TheBulkRunBuildsConsecutiveChequesThatAddUpToTheTotal)
{
    RecordingPort port;
    TopluFirmaCeki run(m_db, batchArgs());
    ASSERT_TRUE(run.olustur(port, input(3, "1000")));
    // An assertion that stops the test, because the rows are read by index further down.
    ASSERT_EQ(run.satirlar().size(), 3u);
    Decimal sum;
    // 1000 over 3 is 333.33 twice and 333.34 for the last cheque, which takes the rest so that no
    // cent is lost.
    for (const auto& s : run.satirlar())
        sum += s.tutar;
    EXPECT_EQ(sum, Decimal(1000));
    // Row number and cash account are padded to 7 characters, bank and cheque number to 15, while
    // the amount just gets one leading blank. The due day falls to 28 in February and returns to
    // 30 in March, so a date is not derived from the one before it.
    const std::vector<std::vector<QString>> expected{
        {"      1", "             B1", "           1001", "   0003", " 333.33", "30/01/2026",
         "Tedarikçi/1001/Ziraat/Moda"},
        {"      2", "             B1", "           1002", "   0003", " 333.33", "28/02/2026",
         "Tedarikçi/1002/Ziraat/Moda"},
        {"      3", "             B1", "           1003", "   0003", " 333.34", "30/03/2026",
         "Tedarikçi/1003/Ziraat/Moda"},
    };
    using K = TopluFirmaCeki;
    for (int r = 0; r < 3; ++r) {
        // The order must match the columns of the expected table. The issue date is left out
        // because it is today's date, and it is compared on its own below.
        const int cols[] = {K::Sira, K::Banka, K::CekNo, K::Kasa, K::Tutar, K::Vade, K::Aciklama};
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(run.hucre(r, cols[i]).toStdString(), expected[size_t(r)][size_t(i)].toStdString()) << r << ' ' << cols[i];
        EXPECT_EQ(run.hucre(r, K::Keside), formatDate(QDate::currentDate()).rightJustified(11));
    }
    // A common description is the description of every cheque, cut to 40.
    auto g = input(2, "10");
    // The first input had no description, so each cheque got its own; a given text replaces that
    // for the whole run.
    g.aciklama = QString(50, QLatin1Char('d'));
    ASSERT_TRUE(run.olustur(port, g));
    // Row 1 carries the new text, which shows that building again replaces the earlier rows
    // instead of adding to them.
    EXPECT_EQ(run.satirlar()[1].aciklama, QString(40, QLatin1Char('d')));
    EXPECT_TRUE(port.kayit.isEmpty());
}

TEST_F(FirmItems, TheBulkRunRefusesToBuildFromBadInput)
{
    // The limits of the input: an account must be chosen, the count lies between 1 and 99, and
    // total and first number are above zero.
    const struct {
        const char* name;
        std::function<void(TopluCekGirdisi&)> set;
        const char* expected;
    } cases[] = {
        {"no bank account", [](TopluCekGirdisi& g) { g.bankaKodu.clear(); },
         "uyarı Hata|Banka Seçimi Geçersiz Lüfen Banka Seçiniz"},
        {"a count of 0", [](TopluCekGirdisi& g) { g.adet = 0; }, "uyarı Uyarı|Evrak Sayısı Sıfırdan Büyük Olmalı!... "},
        {"a count of 100", [](TopluCekGirdisi& g) { g.adet = 100; }, "uyarı Uyarı|Evrak Sayısı En Fazla 99 Olabilir!... "},
        {"a total of 0", [](TopluCekGirdisi& g) { g.toplam = Decimal(); },
         "uyarı Uyarı|Toplam Tutar Sıfırdan Büyük Olmalı!... "},
        {"a first number of 0", [](TopluCekGirdisi& g) { g.ilkCekNo = 0; },
         "uyarı Uyarı|İlk Çekno Sıfırdan Büyük Olmalı!... "},
    };
    for (const auto& c : cases) {
        RecordingPort port;
        TopluFirmaCeki run(m_db, batchArgs());
        // A good build of 2 rows comes first, so that the refused build of 4 can be told apart
        // from it by the row count.
        ASSERT_TRUE(run.olustur(port, input(2, "50")));
        auto g = input(4, "80");
        // The input is valid until this call, so the warning can be put down to the one field that
        // was changed.
        c.set(g);
        EXPECT_FALSE(run.olustur(port, g)) << c.name;
        ASSERT_FALSE(port.kayit.isEmpty()) << c.name;
        // Just the first log entry is compared; the test leaves open whether a cursor move follows
        // it.
        EXPECT_EQ(port.kayit.first().toStdString(), c.expected) << c.name;
        EXPECT_EQ(run.satirlar().size(), 2u) << c.name << ": the rows built before stay";
    }
}

TEST_F(FirmItems, ACellTypedOverIsTakenOrRefusedWithTheRowAsItWas)
{
    using K = TopluFirmaCeki;
    // A comma is taken as a thousands separator and a dot as the decimal point, so "1,250.5" is
    // read but "12,34" is not. 29/02/2027 fails because 2027 is no leap year, and the refused
    // cheque number has 18 characters, one too many. Typing over the row number gives no message
    // but changes nothing.
    const struct {
        int column;
        const char* text;
        const char* refusal;  // empty: taken
        const char* shown;    // the cell afterwards
    } cases[] = {
        {K::Tutar, "1,250.5", "", " 1,250.50"},
        {K::Tutar, "12,34", "Girilen Değer Sayısal Değer Değil1!... ", " 50.00"},
        {K::Vade, "29/02/2027", "Girilen Değer Tarih Değil!... ", "30/01/2026"},
        {K::Vade, " 5/3/2026 ", "", "05/03/2026"},
        {K::CekNo, "123456789012345678", "Çek No En Fazla 17 Karakter Olabilir !", "           1001"},
        {K::CekNo, " A-7 ", "", "            A-7"},
        {K::Aciklama, "çok uzun bir açıklama metni, kırk karakteri aşan", "",
         "çok uzun bir açıklama metni, kırk karakt"},
        {K::Sira, "9", "", "      1"},
    };
    for (const auto& c : cases) {
        RecordingPort port;
        TopluFirmaCeki run(m_db, batchArgs());
        // 100 over 2 cheques gives the first row 50.00, 30/01/2026 and 1001, the values a refused
        // cell must still show.
        ASSERT_TRUE(run.olustur(port, input(2, "100")));
        // The result is a message when the text is refused and has no value when it is taken,
        // hence value_or with an empty text below.
        const auto hata = run.hucreDegistir(0, c.column, QString::fromUtf8(c.text));
        EXPECT_EQ(hata.value_or(QString()).toStdString(), c.refusal) << c.text;
        EXPECT_EQ(run.hucre(0, c.column).toStdString(), c.shown) << c.text;
    }
}

TEST_F(FirmItems, TheBulkRunWritesEveryChequeAndLineInOneGo)
{
    RecordingPort port;
    TopluFirmaCeki run(m_db, batchArgs());
    ASSERT_TRUE(run.olustur(port, input(3, "1000")));
    // The result is the number of cheques written; 0 stands for a run that was refused.
    EXPECT_EQ(run.aktar(port), 3);
    // Success logs the question for the right and nothing else.
    EXPECT_EQ(port.kayit.join('\n'), QStringLiteral("hak a012E"));
    // Amounts and due dates are stored with the cheque at once, unlike the single firm cheque
    // above, which is saved with 0.00.
    EXPECT_EQ(rows("SELECT CEKNO, CEKDURUMU, TUTAR, CEKBANKA, VERILENKISI, VADE, KASA FROM CEKLER_VERILEN ORDER BY CEKNO"),
              (std::vector<std::string>{"1001|0|333.33|B1|S1|2026-01-30|0003", "1002|0|333.33|B1|S1|2026-02-28|0003",
                                        "1003|0|333.34|B1|S1|2026-03-30|0003"}));
    // Keys from the lines' generator, one apart, after any existing line.
    EXPECT_EQ(rows("SELECT ISLEMKODU, BORDROTIPI, PORTFOYNO, TUTARI, PARABIRIMI, PARAKUR, KASAKODU, ACIKLAMA "
                   "FROM CARI_BORDRO_HAREKET WHERE LINEINDEX = ? ORDER BY INDEXNO",
                   {slip}),
              (std::vector<std::string>{"1|0|1001|333.33|0|1.000000|0003|Tedarikçi/1001/Ziraat/Moda",
                                        "1|0|1002|333.33|0|1.000000|0003|Tedarikçi/1002/Ziraat/Moda",
                                        "1|0|1003|333.34|0|1.000000|0003|Tedarikçi/1003/Ziraat/Moda"}));
    // The rows went in with real keys: none is left at 0 and no two are the same.
    EXPECT_EQ(count("SELECT COUNT(DISTINCT INDEXNO) FROM CARI_BORDRO_HAREKET WHERE INDEXNO > 0"), 3);
}

TEST_F(FirmItems, TheBulkRunWritesNothingWhenOneRowIsRefused)
{
    // 1003 is the third number of a run starting at 1001, so a run nobody changes fails at its
    // third row. Cases about another fault move that row to 7 or 2001, unless theirs is found
    // earlier.
    exec(QStringLiteral("INSERT INTO CEKLER_VERILEN (CEKNO) VALUES ('1003')"));
    using K = TopluFirmaCeki;
    // Messages count rows from 1, while hucreDegistir counts from 0. Of two equal numbers in the
    // run, the later row is named. The missing slip is reported without a row, ahead of the taken
    // 1003.
    const struct {
        const char* name;
        std::function<void(TopluFirmaCeki&)> change;
        std::function<void(FirmChequeBatch::Args&)> args;
        const char* expected;
    } cases[] = {
        {"a number the firm has issued", [](TopluFirmaCeki&) {}, {}, "uyarı Hata|3. Satır : Bu Çek Numarası Önceden Verilmiş !"},
        {"a number twice in the run", [](TopluFirmaCeki& r) { r.hucreDegistir(1, K::CekNo, "2001"); r.hucreDegistir(2, K::CekNo, "2001"); },
         {}, "uyarı Hata|3. Satır : Bu Çek Numarası Önceden Verilmiş !"},
        {"an empty number", [](TopluFirmaCeki& r) { r.hucreDegistir(2, K::CekNo, "7"); r.hucreDegistir(1, K::CekNo, " "); },
         {}, "uyarı Hata|2. Satır : Field 'CEKNO' must have a value"},
        {"a bank code typed over wrongly", [](TopluFirmaCeki& r) { r.hucreDegistir(0, K::Banka, "B7"); }, {},
         "uyarı Hata|1. Satır : Banka Seçimi Geçersiz Lüfen Banka Seçiniz"},
        {"no cash account (its picker cancelled)", [](TopluFirmaCeki&) {},
         [](FirmChequeBatch::Args& a) { a.evrakKasaKodu.clear(); }, "uyarı Hata|1. Satır : Kasa Seçimi Geçersiz !"},
        {"an amount typed over to 0", [](TopluFirmaCeki& r) { r.hucreDegistir(2, K::CekNo, "7"); r.hucreDegistir(0, K::Tutar, "0"); },
         {}, "uyarı Hata|1. Satır : Tutar Sıfırdan Büyük Olmalı!... "},
        {"no slip", [](TopluFirmaCeki&) {}, [](FirmChequeBatch::Args& a) { a.hedefBordroIndexNo = 999; },
         "uyarı Hata|Fiş Bulunamadı, Önce Fişi Kaydediniz !"},
    };
    for (const auto& c : cases) {
        RecordingPort port;
        auto args = batchArgs();
        // Most cases give no change for the arguments, and calling an empty std::function would
        // throw.
        if (c.args)
            c.args(args);
        // The arguments are handed over here, so they have to be changed before this; the cells
        // can be changed only once the rows are built.
        TopluFirmaCeki run(m_db, args);
        ASSERT_TRUE(run.olustur(port, input(3, "90")));
        c.change(run);
        EXPECT_EQ(run.aktar(port), 0) << c.name;
        // The right is asked for before the checks, and the run stops at the first fault with a
        // single warning.
        EXPECT_EQ(port.kayit.join('\n').toStdString(), "hak a012E\n" + std::string(c.expected)) << c.name;
        // The one cheque is the seeded 1003. Rows ahead of the faulty one were not written either,
        // because the checks come before the writing.
        EXPECT_EQ(count("SELECT COUNT(*) FROM CEKLER_VERILEN"), 1) << c.name;
        EXPECT_EQ(count("SELECT COUNT(*) FROM CARI_BORDRO_HAREKET"), 0) << c.name;
    }
}

TEST_F(FirmItems, TheBulkRunNeedsTheRightToAddToPaymentSlips)
{
    RecordingPort port;
    // The port now answers the question for the right with no.
    port.hak = false;
    TopluFirmaCeki run(m_db, batchArgs());
    // Building asks for no right; the question is logged once, by aktar.
    ASSERT_TRUE(run.olustur(port, input(2, "10")));
    EXPECT_EQ(run.aktar(port), 0);
    // The refusal adds no warning of the run's own to the log.
    EXPECT_EQ(port.kayit.join('\n'), QStringLiteral("hak a012E"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM CEKLER_VERILEN"), 0);
}

TEST_F(FirmItems, ALineTheDatabaseRefusesTakesTheWholeRunBack)
{
    // Another workstation's line holds the key the generator gives next:
    // the second line's insert fails after the first cheque and line.
    RecordingPort port;
    TopluFirmaCeki run(m_db, batchArgs());
    ASSERT_TRUE(run.olustur(port, input(3, "90")));
    // GEN_ID with a step of 0 reads the generator without moving it, so this is the key it gives
    // next.
    const qint64 next = scalar("SELECT GEN_ID(CARI_BORDRO_HAREKET, 0) FROM RDB$DATABASE").toLongLong() + 1;
    // With the generator at 10, next is 11 and this line takes 13. That pulls the generator to 13,
    // and the step of -3 below returns it to 10, so the run will meet the key 13.
    exec(QStringLiteral("INSERT INTO CARI_BORDRO_HAREKET (INDEXNO, LINEINDEX, ISLEMKODU, VADE, TUTARI) "
                        "VALUES (?, 1, 0, CURRENT_DATE, 5)"),
         {next + 2});
    // The line brought along pulled the generator up to it; set it back.
    exec(QStringLiteral("SELECT GEN_ID(CARI_BORDRO_HAREKET, -3) FROM RDB$DATABASE"));
    // A fault found by the checks gives a warning and 0, but a refusal by the database during the
    // writing reaches the caller as an exception.
    EXPECT_THROW(run.aktar(port), DatabaseError);
    // Cheques and lines share one transaction, so the cheques written before the failure are gone
    // as well. The one line left is the other workstation's.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CEKLER_VERILEN"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARI_BORDRO_HAREKET"), 1);
}

} // namespace
} // namespace darvo::test
