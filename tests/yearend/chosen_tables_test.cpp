// Tables copied whole by choice: only those whose rows post nothing are
// offered, keys are kept and the new year's own rows stay; and the checks
// of an existing new year (the missing portfolio account, the steps'
// comparisons run again).

#include "IkiYilTest.h"

#include "yearend/DevirKontrolleri.h"
#include "yearend/SecmeliDevir.h"

#include <QSqlRecord>

namespace darvo::test {
namespace {

using yearend::DevirHatasi;
using yearend::PortfoyEvraki;
using yearend::SecmeliDevir;

// Works on trigger source text alone, so it needs neither of the fixture's databases.
TEST(SecmeliDevirKurali, ATriggerPostsWhenItWritesARowOrCallsAProcedure)
{
    // The near misses matter most: drawing from a generator or selecting into a variable is no
    // write, and UPDATE, DELETE or INSERT inside a comment or a quoted string must not count.
    // Lower case does count, and so does EXECUTE STATEMENT, even when the text it runs is only a
    // SELECT.
    const struct {
        const char* kaynak;
        bool yaziyor;
    } durumlar[] = {
        {"AS BEGIN NEW.AD = UPPER(NEW.AD); END", false},
        {"AS BEGIN IF (UPDATING) THEN NEW.A = OLD.A; END", false},
        {"AS DECLARE S BIGINT; BEGIN S = GEN_ID(G, 1); SELECT 1 FROM T INTO :S; END", false},
        {"AS BEGIN -- UPDATE T SET A = 1\n NEW.A = 'DELETE FROM X'; /* INSERT INTO Y */ END", false},
        {"AS BEGIN INSERT INTO T (A) VALUES (1); END", true},
        {"AS BEGIN update t set a = 1 where b = 2; END", true},
        {"AS BEGIN DELETE FROM T WHERE A = OLD.A; END", true},
        {"AS BEGIN UPDATE OR INSERT INTO T (A) VALUES (1) MATCHING (A); END", true},
        {"AS BEGIN MERGE INTO T USING U ON 1 = 1 WHEN MATCHED THEN DELETE; END", true},
        {"AS BEGIN EXECUTE PROCEDURE STOK_TOPLAM_EKLE (NEW.S, 1, 0, 0); END", true},
        {"AS BEGIN EXECUTE STATEMENT 'SELECT 1 FROM RDB$DATABASE'; END", true},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(yearend::tetikleyiciYaziyor(QString::fromLatin1(d.kaynak)), d.yaziyor) << d.kaynak;
}

// Adds two small tables to both years, one with a primary key and one without, because the copy
// treats them differently: a key lets it skip rows already there, while rows without one cannot be
// matched.
class SecmeliDevirTest : public IkiYilTest {
protected:
    void SetUp() override
    {
        IkiYilTest::SetUp();
        if (HasFatalFailure())
            return;
        // Both years need the same tables, since the copy reads from one and writes to the other
        // under the same name.
        for (const QSqlDatabase& db : {m_db, m_yeni}) {
            runQuery(db, QStringLiteral("CREATE TABLE DENEME_LISTE (SIRA INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(20))"));
            runQuery(db, QStringLiteral("CREATE TABLE DENEME_ANAHTARSIZ (AD VARCHAR(20))"));
        }
        for (int no : {1, 2, 3})
            exec(QStringLiteral("INSERT INTO DENEME_LISTE (SIRA, AD) VALUES (?, ?)"), {no, QStringLiteral("ESKİ %1").arg(no)});
        exec(QStringLiteral("INSERT INTO DENEME_ANAHTARSIZ (AD) VALUES ('A')"));
        // Key 2 exists in both years with different text, so a copy that overwrote the new year's
        // row would show. DENEME_ANAHTARSIZ stays empty here, which is what lets its first copy
        // through.
        yeniRun(QStringLiteral("INSERT INTO DENEME_LISTE (SIRA, AD) VALUES (2, 'YENİ')"));
    }
};

TEST_F(SecmeliDevirTest, OnlyTablesWhoseRowsPostNothingAreOffered)
{
    const QStringList tablolar = yearend::secilebilirTablolar(m_db);
    EXPECT_TRUE(tablolar.contains(QStringLiteral("DENEME_LISTE")));
    EXPECT_TRUE(tablolar.contains(QStringLiteral("DENEME_ANAHTARSIZ")));
    // Their triggers post: movements, totals, histories.
    for (const char* t : {"SIPARIS_FIS_HAREKET", "STOK_HAREKET", "FATURA_HAREKET", "KASA_HAREKET", "CEKLER_ALINAN"})
        EXPECT_FALSE(tablolar.contains(QString::fromLatin1(t))) << t;
    // Written by postings, or not the firm's rows at all.
    for (const char* t : {"STOK", "BELGE_YENI", "SIPARIS_TESLIM_HAREKET", "SCHEMA_HISTORY", "TEMP"})
        EXPECT_FALSE(tablolar.contains(QString::fromLatin1(t))) << t;

    // A trigger that writes another row takes the table off the list.
    exec(QStringLiteral("CREATE TABLE DENEME_IZ (SIRA INTEGER)"));
    // The table was offered a moment ago, and only this trigger changes that. DENEME_IZ has no
    // trigger of its own; it drops out because another table's trigger writes into it.
    exec(QStringLiteral("CREATE TRIGGER DENEME_LISTE_AI FOR DENEME_LISTE ACTIVE AFTER INSERT AS "
                        "BEGIN INSERT INTO DENEME_IZ (SIRA) VALUES (NEW.SIRA); END"));
    // The list is asked for again, as the one read above was made before the trigger existed.
    const QStringList sonra = yearend::secilebilirTablolar(m_db);
    EXPECT_FALSE(sonra.contains(QStringLiteral("DENEME_LISTE")));
    EXPECT_FALSE(sonra.contains(QStringLiteral("DENEME_IZ")));
}

TEST_F(SecmeliDevirTest, RowsGoOverUnderTheirKeysAndTheNewYearsOwnStay)
{
    SecmeliDevir adim({QStringLiteral("DENEME_LISTE"), QStringLiteral("DENEME_ANAHTARSIZ")});
    const yearend::DevirRaporu rapor = tasi(adim);
    // Keys 1 and 3 arrive from the old year, while key 2 keeps the new year's text.
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT SIRA, AD FROM DENEME_LISTE ORDER BY SIRA")),
              (std::vector<std::string>{"1|ESKİ 1", "2|YENİ", "3|ESKİ 3"}));
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT AD FROM DENEME_ANAHTARSIZ")), (std::vector<std::string>{"A"}));
    // One check for each table; the size is asserted first because the next lines index into the
    // list.
    ASSERT_EQ(rapor.kontroller.size(), 2);
    EXPECT_TRUE(rapor.hepsiTamam());
    // Two carried rows and the new year's own row 2 make three, so a key counts as present even
    // when its text differs.
    EXPECT_EQ(rapor.kontroller[0].bulunan, QStringLiteral("3"));

    // Again: the table without a key now has rows in the new year, and its
    // rows cannot be told apart: refused, and nothing of the run stays.
    yeniRun(QStringLiteral("DELETE FROM DENEME_LISTE WHERE SIRA = 3"));
    // The keyed table comes first and has row 3 to bring again. The refusal of the second table
    // must leave that row out too, so the keys read below are still 1 and 2.
    SecmeliDevir tekrar({QStringLiteral("DENEME_LISTE"), QStringLiteral("DENEME_ANAHTARSIZ")});
    try {
        tasi(tekrar);
        ADD_FAILURE() << "a table without a key must not be copied twice";
    } catch (const DevirHatasi& e) {
        // For a refused table, satir() holds the table's name rather than a row's key.
        EXPECT_EQ(e.satir(), QStringLiteral("DENEME_ANAHTARSIZ"));
    }
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT SIRA FROM DENEME_LISTE ORDER BY SIRA")), (std::vector<std::string>{"1", "2"}));

    // The check sees a row the new year lacks.
    SecmeliDevir denetim({QStringLiteral("DENEME_LISTE")});
    // Only denetle runs here, so row 3 is still missing: the old year has three rows and the new
    // year two.
    const yearend::DevirRaporu sonra = calistir([&](const yearend::DevirBaglami& b) { denetim.denetle(b); });
    ASSERT_EQ(sonra.hatalilar().size(), 1);
    EXPECT_EQ(sonra.hatalilar()[0].beklenen, QStringLiteral("3"));
    EXPECT_EQ(sonra.hatalilar()[0].bulunan, QStringLiteral("2"));
}

TEST_F(SecmeliDevirTest, ATableThatPostsOrDoesNotExistIsRefusedByName)
{
    // Each list starts with a table that may be copied, followed by one that may not: a table
    // whose triggers post, a name with a second statement attached, and a name that does not
    // exist.
    for (const char* t : {"SIPARIS_FIS_HAREKET", "DENEME_LISTE; DELETE FROM STOK", "YOK_BOYLE"}) {
        SecmeliDevir adim({QStringLiteral("DENEME_LISTE"), QString::fromLatin1(t)});
        try {
            tasi(adim);
            ADD_FAILURE() << t;
        } catch (const DevirHatasi& e) {
            EXPECT_EQ(e.satir(), QString::fromLatin1(t));
        }
    }
    // Only the new year's own row is left, so none of the three runs kept what its valid first
    // table could have brought.
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT SIRA FROM DENEME_LISTE")), (std::vector<std::string>{"2"}));
}

// A look at a table before it is ticked: its first rows only, and never a
// name that would carry more than a name into the statement.
TEST_F(SecmeliDevirTest, ALookAtATableShowsItsFirstRowsOfAPlainNameOnly)
{
    QSqlQuery q = yearend::tablodakiSatirlar(m_db, QStringLiteral("DENEME_LISTE"), 2);
    int satir = 0;
    // Rows are counted by stepping through them, because QSqlQuery::size() gives -1 with drivers
    // that cannot report a size. The table has three rows, so 2 shows that the limit works.
    while (q.next())
        ++satir;
    EXPECT_EQ(satir, 2);
    EXPECT_EQ(q.record().count(), 2) << "every column";

    for (const char* t : {"DENEME_LISTE; DELETE FROM STOK", "DENEME_LISTE WHERE 1=1", "\"deneme_liste\"", ""})
        EXPECT_THROW(yearend::tablodakiSatirlar(m_db, QString::fromLatin1(t), 2), DevirHatasi) << t;
}

// The checks of an existing new year.
class DevirKontrolleriTest : public IkiYilTest {};

TEST_F(DevirKontrolleriTest, AMissingPortfolioAccountIsFilledOnlyFromAnAccountOfTheItemsKind)
{
    // C1 and C2 are cheque numbers here, not customers. Both rows leave KASA out, which makes them
    // the ones to fill.
    for (const char* no : {"C1", "C2"})
        yeniRun(QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKNO, TUTAR) VALUES (0, ?, 10)"),
                {QString::fromLatin1(no)});
    yeniRun(QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKNO, TUTAR, KASA) VALUES (0, 'C3', 10, '0003')"));
    yeniRun(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI, AKTIF) VALUES ('0009', 'İkinci', 1, 0, 1)"));
    // C3 is moved to a second account so that it differs from the 0003 used for filling; if the
    // call also touched rows that have an account, C3 would lose its 0009.
    yeniRun(QStringLiteral("UPDATE CEKLER_ALINAN SET KASA = '0009' WHERE CEKNO = 'C3'"));

    const struct {
        const char* kod;
        const char* neden; // empty: accepted
    } durumlar[] = {
        {"", "Kasa No"},
        {"  ", "Kasa No"},
        {"YOK", "bulunamadı"},
        {"0005", "çek portföy"}, // the notes' portfolio
    };
    // The exception is caught by hand rather than with EXPECT_THROW, because each code must be
    // refused for its own reason and the text has to be read.
    for (const auto& d : durumlar) {
        try {
            yearend::kasasizlaraKasaVer(m_yeni, PortfoyEvraki::AlinanCek, QString::fromLatin1(d.kod));
            ADD_FAILURE() << "'" << d.kod << "' must be refused";
        } catch (const DevirHatasi& e) {
            EXPECT_TRUE(e.neden().contains(QString::fromUtf8(d.neden))) << e.metin().toStdString();
        }
    }
    // Four refusals later both cheques still have no account, so a refused code must write
    // nothing.
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT CEKNO FROM CEKLER_ALINAN WHERE KASA IS NULL ORDER BY 1")),
              (std::vector<std::string>{"C1", "C2"}));

    // The result is the number of rows filled: C1 and C2, without C3.
    EXPECT_EQ(yearend::kasasizlaraKasaVer(m_yeni, PortfoyEvraki::AlinanCek, QStringLiteral("0003")), 2);
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT CEKNO, KASA FROM CEKLER_ALINAN ORDER BY 1")),
              (std::vector<std::string>{"C1|0003", "C2|0003", "C3|0009"}));
    // The notes take the notes' portfolio.
    EXPECT_EQ(yearend::kasasizlaraKasaVer(m_yeni, PortfoyEvraki::AlinanSenet, QStringLiteral("0005")), 0);
}

TEST_F(DevirKontrolleriTest, EveryStepsCheckRunsUnderItsOwnName)
{
    // A stand-alone step whose carry fails the test, so a run of the checks that called tasi by
    // mistake would be noticed.
    struct Adim : yearend::DevirAdimi {
        QString m_ad;
        explicit Adim(QString ad) : m_ad(std::move(ad)) {}
        QString ad() const override { return m_ad; }
        void tasi(const yearend::DevirBaglami&) override { ADD_FAILURE() << "a check carries nothing"; }
        void denetle(const yearend::DevirBaglami& b) override
        {
            QSqlQuery q = runQuery(b.yeni, QStringLiteral("SELECT COUNT(*) FROM KASA"));
            q.next();
            b.kontrol(m_ad, QStringLiteral("KASA"), QStringLiteral("3"), q.value(0).toString());
        }
    };
    Adim kasa(QStringLiteral("Kasa Devir")), banka(QStringLiteral("Banka Devir"));
    QStringList adimlar;
    // The progress callback collects the step names in the order they are reported; it has to be
    // set before the run starts.
    m_ilerleme.bildir = [&](const QString& adim, qint64, qint64) { adimlar << adim; };
    // The null between the two steps must be passed over: it adds neither a name nor a check, so
    // two of each are expected.
    const yearend::DevirRaporu rapor =
        calistir([&](const yearend::DevirBaglami& b) { yearend::kontrolleriCalistir(b, {&kasa, nullptr, &banka}); });
    EXPECT_EQ(adimlar, (QStringList{QStringLiteral("Kasa Devir"), QStringLiteral("Banka Devir")}));
    ASSERT_EQ(rapor.kontroller.size(), 2);
    EXPECT_TRUE(rapor.hepsiTamam()) << "the template seeds a cash box and two portfolio accounts";
}

} // namespace
} // namespace darvo::test
