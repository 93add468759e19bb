// The SQL console: the engine's statement type decides between reading and
// changing; a SELECT reads a window of rows at a time in the read-only
// transaction (a SELECT that writes through a procedure is refused there);
// a change is asked first, refused or run in a transaction of its own with
// its count, and a failing one leaves nothing behind; the rights 'E', 'D'
// and 'S' of "s017"; and the window: rows, the next window on scrolling,
// a change confirmed, "Durdur" on a long query, closing by Esc.

#include "support/FirmTest.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"
#include "stock/ScriptedPort.h"

#include "admin/SqlKonsolu.h"
#include "admin/forms/TF_sql.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "shell/Kullanicilar.h"
#include "db/Transaction.h"

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QFile>
#include <QStringEncoder>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace darvo::test {
namespace {

using namespace darvo::admin;

// For texts with Turkish letters and for table entries held as plain char pointers, which are
// UTF-8 in this source.
QString konsolMetni(const char* s)
{
    return QString::fromUtf8(s);
}

class SqlConsoleTest : public FirmTest {
protected:
    void SetUp() override
    {
        // The base class has to go first: the statements below already need its m_db.
        FirmTest::SetUp();
        exec(QStringLiteral("CREATE TABLE KONSOL_DENEME (SIRA INTEGER NOT NULL PRIMARY KEY, ADI VARCHAR(20))"));
        QSqlQuery doldur(m_db); // PSQL: its :I must not become a parameter
        // Fills rows 1 to 1203, "satır 1" to "satır 1203". With a window of 500 rows that makes
        // two full windows and a last one of 203, so the paging tests meet both a full and a
        // partial end.
        ASSERT_TRUE(doldur.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
                                               "WHILE (I <= 1203) DO BEGIN "
                                               "INSERT INTO KONSOL_DENEME VALUES (:I, 'satır ' || :I); "
                                               "I = I + 1; END END")))
            << doldur.lastError().text().toStdString();
    }
    // The row count is the usual proof that a refused or failed statement left the table alone: it
    // must still be 1203.
    int sayi() const { return scalar(QStringLiteral("SELECT COUNT(*) FROM KONSOL_DENEME")).toInt(); }
};

TEST_F(SqlConsoleTest, TheEngineTypeDecidesWhatAStatementIs)
{
    // A blank text or a lone semicolon is empty rather than an error. The comment before "update"
    // shows that the first word of the text does not decide, and statements that would end or
    // begin a transaction form a kind of their own.
    const struct {
        const char* metin;
        KomutTuru tur;
    } cases[] = {
        {"", KomutTuru::Bos},
        {"  ;  ", KomutTuru::Bos},
        {"select * from KONSOL_DENEME", KomutTuru::Okuma},
        {"  SELECT SIRA FROM KONSOL_DENEME ;\n", KomutTuru::Okuma},
        {"WITH X AS (SELECT SIRA FROM KONSOL_DENEME) SELECT * FROM X", KomutTuru::Okuma},
        {"/* comment first */ update KONSOL_DENEME set ADI = 'x'", KomutTuru::Yazma},
        {"DELETE FROM KONSOL_DENEME", KomutTuru::Yazma},
        {"INSERT INTO KONSOL_DENEME VALUES (0, 'a')", KomutTuru::Yazma},
        {"CREATE TABLE KONSOL_YENI (A INTEGER)", KomutTuru::Yazma},
        {"SELECT * FROM KONSOL_DENEME WITH LOCK", KomutTuru::Okuma}, // the read-only transaction refuses it
        {"EXECUTE BLOCK AS BEGIN END", KomutTuru::Yazma},
        {"COMMIT", KomutTuru::Yasak},
        {"ROLLBACK", KomutTuru::Yasak},
        {"SET TRANSACTION", KomutTuru::Yasak},
    };
    for (const auto& c : cases)
        EXPECT_EQ(komutTuru(m_db, konsolMetni(c.metin)), c.tur) << c.metin;
    // A statement the engine cannot prepare has no kind at all: a misspelt keyword and an unknown
    // table both throw.
    EXPECT_THROW(komutTuru(m_db, QStringLiteral("SELEC * FROM KONSOL_DENEME")), DatabaseError);
    EXPECT_THROW(komutTuru(m_db, QStringLiteral("SELECT * FROM YOK_BOYLE")), DatabaseError);
    // Nothing was run: the table was neither changed nor created.
    EXPECT_EQ(sayi(), 1203);
    // Deciding the kind only prepares the statement. If it were executed, the CREATE TABLE in the
    // list would have left this table behind and the DELETE would have emptied the other.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'KONSOL_YENI'")).toInt(), 0);
}

TEST_F(SqlConsoleTest, ASelectIsReadAWindowAtATime)
{
    const QString komut = QStringLiteral("SELECT SIRA, ADI AS AD FROM KONSOL_DENEME ORDER BY SIRA");
    // Rows to skip and rows wanted, then the first and last SIRA expected, with 0 for an empty
    // window. {1200, 3} ends exactly on row 1203 and must report nothing further although the
    // window is full, while {1199, 3} ends on 1202 with one row still to come. A full window alone
    // is therefore no sign of more rows.
    const struct {
        int atla, adet;
        int ilk, son;
        bool dahaVar;
    } cases[] = {{0, 500, 1, 500, true}, {500, 500, 501, 1000, true}, {1000, 500, 1001, 1203, false},
                 {1200, 3, 1201, 1203, false}, {1199, 3, 1200, 1202, true}, {1203, 10, 0, 0, false}};
    for (const auto& c : cases) {
        const SatirPenceresi p = pencereOku(m_db, komut, c.atla, c.adet);
        // The column names are there even when the window is empty, as for the case that skips all
        // 1203 rows, and an alias replaces the field name.
        EXPECT_EQ(p.sutunlar, (QStringList{QStringLiteral("SIRA"), QStringLiteral("AD")}));
        EXPECT_EQ(p.dahaVar, c.dahaVar) << c.atla;
        if (c.ilk == 0) {
            EXPECT_TRUE(p.satirlar.empty());
            continue;
        }
        // For the third case this is 1203 - 1001 + 1 = 203 rows, fewer than the 500 asked for.
        ASSERT_EQ(int(p.satirlar.size()), c.son - c.ilk + 1) << c.atla;
        EXPECT_EQ(p.satirlar.front().value(0).toInt(), c.ilk);
        EXPECT_EQ(p.satirlar.back().value(0).toInt(), c.son);
        EXPECT_EQ(p.satirlar.back().value(1).toString(), konsolMetni("satır ") + QString::number(c.son));
    }
    // Reading goes through a read-only transaction, so a change handed to it by mistake is refused
    // by the engine itself.
    EXPECT_THROW(pencereOku(m_db, QStringLiteral("DELETE FROM KONSOL_DENEME"), 0), DatabaseError);
    EXPECT_EQ(sayi(), 1203);
}

TEST_F(SqlConsoleTest, ASelectThatWritesThroughAProcedureIsRefusedByTheReadOnlyTransaction)
{
    QSqlQuery ddl(m_db);
    // SUSPEND makes the procedure selectable, so a plain SELECT on it runs the DELETE before it
    // returns its single row.
    ASSERT_TRUE(ddl.exec(QStringLiteral("CREATE PROCEDURE KONSOL_YAZAN RETURNS (N INTEGER) AS BEGIN "
                                        "DELETE FROM KONSOL_DENEME; N = 1; SUSPEND; END")))
        << ddl.lastError().text().toStdString();
    const QString komut = QStringLiteral("SELECT N FROM KONSOL_YAZAN");
    EXPECT_EQ(komutTuru(m_db, komut), KomutTuru::Yazma); // asked first
    // Called directly, without the question that would normally come first. This shows the second
    // barrier: even unasked, the read-only transaction does not let the procedure delete.
    EXPECT_THROW(pencereOku(m_db, komut, 0), DatabaseError);
    // Row locks are writes too.
    EXPECT_THROW(pencereOku(m_db, QStringLiteral("SELECT * FROM KONSOL_DENEME WHERE SIRA = 1 WITH LOCK"), 0),
                 DatabaseError);
    EXPECT_EQ(sayi(), 1203);
}

TEST_F(SqlConsoleTest, ASelectThatCanMoveAGeneratorOrRunAProcedureIsAskedLikeAChange)
{
    // The order matters, since each object refers to earlier ones: the function needs the
    // generator, the views need the generator, the procedure or another view, and the computed
    // column needs the function.
    for (const char* ddl : {
             "CREATE GENERATOR KONSOL_SAYAC",
             "CREATE PROCEDURE KONSOL_LISTE RETURNS (N INTEGER) AS BEGIN N = 1; SUSPEND; END",
             "CREATE FUNCTION KONSOL_SIRADAKI RETURNS INTEGER AS BEGIN RETURN GEN_ID(KONSOL_SAYAC, 1); END",
             "CREATE VIEW KONSOL_SAYAN (N) AS SELECT GEN_ID(KONSOL_SAYAC, 1) FROM RDB$DATABASE",
             "CREATE VIEW KONSOL_PROSEDURLU (N) AS SELECT N FROM KONSOL_LISTE",
             "CREATE VIEW KONSOL_GORUNUM (SIRA, ADI) AS SELECT SIRA, ADI FROM KONSOL_DENEME",
             "CREATE VIEW KONSOL_GORUNUMUN_GORUNUMU (N) AS SELECT COUNT(*) FROM KONSOL_SAYAN",
             "ALTER TABLE KONSOL_DENEME ADD HESAPLI COMPUTED BY (KONSOL_SIRADAKI())"})
        exec(QString::fromLatin1(ddl));
    // A second table is needed for the harmless cases. KONSOL_DENEME now has a computed column
    // that calls a function, so even a SELECT of its SIRA counts as a change.
    exec(QStringLiteral("CREATE TABLE KONSOL_DUZ (A INTEGER)"));
    exec(QStringLiteral("CREATE VIEW KONSOL_DUZ_GORUNUM (A) AS SELECT A FROM KONSOL_DUZ"));
    // The decision follows what a statement can reach, not what it would do this time: a step of 0
    // moves nothing and is still asked. It looks through views, views on views, quoted names and
    // computed columns, and it must ignore the same words inside comments and literals, including
    // the q'{...}' form.
    const struct {
        const char* metin;
        KomutTuru tur;
    } cases[] = {
        {"SELECT GEN_ID(CEKPORTFOYNO, 1000) FROM RDB$DATABASE", KomutTuru::Yazma},
        {"select gen_id ( KONSOL_SAYAC , 0 ) from rdb$database", KomutTuru::Yazma},
        {"SELECT NEXT VALUE FOR KONSOL_SAYAC FROM RDB$DATABASE", KomutTuru::Yazma},
        {"select next\n  value /* x */ for konsol_sayac from rdb$database", KomutTuru::Yazma},
        {"SELECT * FROM KONSOL_LISTE", KomutTuru::Yazma},
        {"SELECT A.N FROM KONSOL_DUZ D JOIN \"KONSOL_LISTE\" A ON 1 = 1", KomutTuru::Yazma},
        {"SELECT KONSOL_SIRADAKI() FROM RDB$DATABASE", KomutTuru::Yazma},
        {"SELECT * FROM KONSOL_SAYAN", KomutTuru::Yazma},
        {"SELECT * FROM KONSOL_PROSEDURLU", KomutTuru::Yazma},
        {"SELECT * FROM KONSOL_GORUNUMUN_GORUNUMU", KomutTuru::Yazma},
        {"SELECT SIRA FROM KONSOL_DENEME", KomutTuru::Yazma}, // its computed column calls the function
        {"EXECUTE PROCEDURE KONSOL_LISTE", KomutTuru::Yazma},
        {"EXECUTE BLOCK RETURNS (N INTEGER) AS BEGIN N = 1; SUSPEND; END", KomutTuru::Yazma},
        {"WITH X AS (SELECT GEN_ID(KONSOL_SAYAC, 1) AS N FROM RDB$DATABASE) SELECT * FROM X", KomutTuru::Yazma},
        // Words in comments and literals run nothing.
        {"SELECT A FROM KONSOL_DUZ -- GEN_ID(KONSOL_SAYAC, 1)", KomutTuru::Okuma},
        {"SELECT 'GEN_ID(KONSOL_SAYAC, 1) KONSOL_LISTE' FROM KONSOL_DUZ /* NEXT VALUE FOR X */", KomutTuru::Okuma},
        {"SELECT q'{EXECUTE PROCEDURE KONSOL_LISTE}' FROM RDB$DATABASE", KomutTuru::Okuma},
        {"SELECT SIRA, ADI FROM KONSOL_GORUNUM", KomutTuru::Yazma}, // over the table with that column
        {"SELECT A FROM KONSOL_DUZ_GORUNUM WHERE 'next value' <> ''", KomutTuru::Okuma},
        {"SELECT D.A, R.RDB$RELATION_ID FROM KONSOL_DUZ D, RDB$DATABASE R", KomutTuru::Okuma},
    };
    for (const auto& c : cases)
        EXPECT_EQ(komutTuru(m_db, konsolMetni(c.metin)), c.tur) << c.metin;

    // Asked, a No moves nothing; a Yes moves it once and shows its row.
    const QString komut = QStringLiteral("SELECT GEN_ID(KONSOL_SAYAC, 1000) AS SAYAC FROM RDB$DATABASE");
    // Reading with a step of 0 returns the current value without moving the generator, so the
    // check does not disturb what it measures.
    const auto sayac = [this] { return scalar(QStringLiteral("SELECT GEN_ID(KONSOL_SAYAC, 0) FROM RDB$DATABASE")).toLongLong(); };
    const qint64 once = sayac();
    {
        ScriptedPort port;
        // Answers No to the question.
        port.answer = false;
        const KonsolSonucu s = konsolCalistir(m_db, komut, port);
        EXPECT_EQ(port.questions, QStringList{degisiklikSorusu()});
        EXPECT_FALSE(s.calisti);
        // Generators stand outside transaction control, so a rollback could not take a step back.
        // The value can be unchanged only if the statement did not run at all.
        EXPECT_EQ(sayac(), once);
    }
    ScriptedPort port;
    const KonsolSonucu s = konsolCalistir(m_db, komut, port);
    EXPECT_TRUE(s.calisti);
    // Exactly one step. A console that ran the statement once to execute it and again to fetch its
    // row would end at once + 2000.
    EXPECT_EQ(sayac(), once + 1000);
    EXPECT_EQ(s.pencere.sutunlar, QStringList{QStringLiteral("SAYAC")});
    ASSERT_EQ(s.pencere.satirlar.size(), 1u);
    // The row shown comes from that same single run, so it carries the value the generator now
    // has.
    EXPECT_EQ(s.pencere.satirlar.front().value(0).toLongLong(), once + 1000);
}

TEST_F(SqlConsoleTest, AChangeIsAskedThenRunWithItsCountOrLeftAlone)
{
    // The closing semicolon is kept on purpose, as people type it; it has to be accepted. The
    // condition matches the ten rows 1 to 10.
    const QString komut = QStringLiteral("UPDATE KONSOL_DENEME SET ADI = 'değişti' WHERE SIRA <= 10;");
    {
        ScriptedPort port;
        port.answer = false;
        const KonsolSonucu s = konsolCalistir(m_db, komut, port);
        // The kind is reported even when the answer was No, so a caller can tell a declined change
        // from an empty text.
        EXPECT_EQ(s.tur, KomutTuru::Yazma);
        EXPECT_FALSE(s.calisti);
        EXPECT_EQ(port.questions, QStringList{konsolMetni("Bu komut veritabanını değiştirecek. Çalıştırılsın mı?")});
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KONSOL_DENEME WHERE ADI = 'değişti'")).toInt(), 0);
    }
    {
        ScriptedPort port;
        const KonsolSonucu s = konsolCalistir(m_db, komut, port);
        EXPECT_TRUE(s.calisti);
        EXPECT_EQ(s.etkilenen, 10);
        // The count appears in the message too; the next line makes sure the shared text really
        // contains the number and is not merely equal to itself.
        EXPECT_EQ(port.warningTexts(), QStringList{degisiklikBildirimi(10)});
        EXPECT_TRUE(degisiklikBildirimi(10).contains(QStringLiteral("10")));
    }
    // Committed: another connection sees it.
    {
        ConnectionParams p;
        p.databasePath = m_db.databaseName();
        // A separate connection sees only committed rows, which a query on m_db could not prove as
        // clearly.
        const QSqlDatabase diger = Connection::open(QStringLiteral("konsol-diger"), p);
        QSqlQuery q = runQuery(diger, QStringLiteral("SELECT COUNT(*) FROM KONSOL_DENEME WHERE ADI = ?"), {konsolMetni("değişti")});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 10);
    }
    // Closed outside the block, after the query and the handle on this connection have been
    // destroyed.
    Connection::close(QStringLiteral("konsol-diger"));
    // A statement touching no rows and DDL count 0.
    EXPECT_EQ(degisiklikCalistir(m_db, QStringLiteral("DELETE FROM KONSOL_DENEME WHERE SIRA < 0")), 0);
    EXPECT_EQ(degisiklikCalistir(m_db, QStringLiteral("CREATE TABLE KONSOL_YENI (A INTEGER)")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'KONSOL_YENI'")).toInt(), 1);
}

TEST_F(SqlConsoleTest, AFailingChangeIsRolledBackWhole)
{
    // The block deletes, then inserts a duplicate key.
    const QString komut = QStringLiteral("EXECUTE BLOCK AS BEGIN DELETE FROM KONSOL_DENEME WHERE SIRA > 100; "
                                         "INSERT INTO KONSOL_DENEME VALUES (1, 'aynı'); END");
    ScriptedPort port;
    // The DELETE part succeeds first and takes 1103 rows, then the INSERT meets the existing key
    // 1. The count of 1203 below shows that the work done before the error was undone as well.
    EXPECT_THROW(konsolCalistir(m_db, komut, port), DatabaseError);
    EXPECT_EQ(port.questions.size(), 1);
    EXPECT_EQ(sayi(), 1203);
    // No transaction was left open on the connection.
    EXPECT_NO_THROW({
        Transaction tr(m_db);
        tr.commit();
    });
    // Setting every key to 1 must collide, and a single row with that key afterwards shows no part
    // of the update stayed.
    EXPECT_THROW(degisiklikCalistir(m_db, QStringLiteral("UPDATE KONSOL_DENEME SET SIRA = 1")), DatabaseError);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KONSOL_DENEME WHERE SIRA = 1")).toInt(), 1);
}

TEST_F(SqlConsoleTest, EveryOneOfTheThreeRightsIsNeededAndEmptyOrTransactionTextRunsNothing)
{
    const struct {
        // The rights are asked in the order E, D, S and the first refusal ends it, so refusing D
        // leaves S unasked. The expected list therefore also fixes the order.
        QSet<QChar> refused;
        QStringList asked;
    } cases[] = {
        {{QChar(u'S')}, {QStringLiteral("s017/E"), QStringLiteral("s017/D"), QStringLiteral("s017/S")}},
        {{QChar(u'D')}, {QStringLiteral("s017/E"), QStringLiteral("s017/D")}},
        {{QChar(u'E')}, {QStringLiteral("s017/E")}},
    };
    for (const auto& c : cases) {
        // A SELECT needs all three rights just as a DELETE does; reading alone is no lesser case
        // here.
        for (const char* komut : {"DELETE FROM KONSOL_DENEME", "SELECT * FROM KONSOL_DENEME"}) {
            ScriptedPort port;
            port.refused = c.refused;
            const KonsolSonucu s = konsolCalistir(m_db, QString::fromUtf8(komut), port);
            EXPECT_FALSE(s.calisti) << komut;
            EXPECT_TRUE(s.pencere.satirlar.empty());
            // Missing rights end the matter before the confirmation, so the user is not asked
            // about something he may not do.
            EXPECT_TRUE(port.questions.isEmpty());
            EXPECT_EQ(port.rightsAsked, c.asked) << komut;
        }
    }
    EXPECT_EQ(sayi(), 1203);

    ScriptedPort port;
    EXPECT_FALSE(konsolCalistir(m_db, QStringLiteral("   "), port).calisti);
    const KonsolSonucu s = konsolCalistir(m_db, QStringLiteral("COMMIT"), port);
    EXPECT_EQ(s.tur, KomutTuru::Yasak);
    EXPECT_FALSE(s.calisti);
    // One port serves both calls, so a single warning also means that the blank text before it was
    // passed over silently.
    EXPECT_EQ(port.warningTexts(), QStringList{yasakKomutMesaji()});
}

// ---- the window ----

bool bekle(TF_sql& form, int ms = 30000)
{
    // The spy is set up after the button was clicked, so this relies on bitti arriving later
    // through the event loop. A signal sent during the click itself would be missed and the wait
    // would run out, giving false.
    QSignalSpy spy(&form, &TF_sql::bitti);
    return spy.wait(ms);
}

TEST_F(SqlConsoleTest, TheWindowShowsRowsAWindowAtATimeAndRunsAConfirmedChange)
{
    MessageRecorder messages;
    {
        // The form has a scope of its own, so it and its connection are gone before the table is
        // counted at the end.
        TF_sql form(m_db);
        form.resize(1366, 700);
        form.show();
        EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // There is nothing to stop while no statement runs.
        EXPECT_FALSE(form.BtnDurdur->isEnabled());

        // "&Dosyadan Aç": a file in the workstation's code page replaces the text.
        const QString dosya = m_dir.filePath(QStringLiteral("komut.sql"));
        {
            QFile f(dosya);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // In this code page the dotless "ı" is one byte that is not valid UTF-8 on its own, so
            // decoding the file as UTF-8 would spoil the literal and the query would find no row.
            f.write(QStringEncoder("windows-1254").encode(konsolMetni("SELECT SIRA FROM KONSOL_DENEME WHERE ADI = 'satır 7'\n")));
        }
        form.Memo1->setPlainText(QStringLiteral("eski"));
        ASSERT_TRUE(form.dosyadanAc(dosya));
        // The old text is replaced, not added to, and the line break at the end of the file is
        // dropped.
        EXPECT_EQ(form.Memo1->toPlainText(), konsolMetni("SELECT SIRA FROM KONSOL_DENEME WHERE ADI = 'satır 7'"));
        form.BtnCalistir->click();
        ASSERT_TRUE(bekle(form));
        ASSERT_EQ(form.DBGrid1->model()->rowCount(), 1);
        EXPECT_EQ(form.DBGrid1->model()->index(0, 0).data().toString(), QStringLiteral("7"));

        form.Memo1->setPlainText(QStringLiteral("SELECT SIRA, ADI FROM KONSOL_DENEME ORDER BY SIRA"));
        form.BtnCalistir->click();
        ASSERT_TRUE(bekle(form));
        const QAbstractItemModel* m = form.DBGrid1->model();
        EXPECT_EQ(m->rowCount(), kSqlPenceresi);
        EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("ADI"));
        // Row index 499 is the last one of the first window of 500 rows.
        EXPECT_EQ(m->index(499, 1).data().toString(), konsolMetni("satır 500"));
        EXPECT_TRUE(m->canFetchMore({}));
        saveShot(&form, QStringLiteral("sql_select.png"));
        // Scrolling to the end asks for the next windows.
        for (int i = 0; i < 2; ++i) {
            // Created before the fetch, so that the signal cannot be missed however quickly the
            // window of rows arrives.
            QSignalSpy spy(&form, &TF_sql::bitti);
            // The view hands out the model as const here, but fetching changes it; this is the
            // call a view makes when it is scrolled to its end.
            const_cast<QAbstractItemModel*>(m)->fetchMore({});
            ASSERT_TRUE(spy.wait(30000));
        }
        // 500 + 500 + 203 rows: the new windows are added below the ones already shown.
        EXPECT_EQ(m->rowCount(), 1203);
        EXPECT_FALSE(m->canFetchMore({}));
        EXPECT_EQ(m->index(1202, 0).data().toString(), QStringLiteral("1203"));

        messages.answer = true;
        form.Memo1->setPlainText(QStringLiteral("DELETE FROM KONSOL_DENEME WHERE SIRA > 1200"));
        form.BtnCalistir->click();
        ASSERT_TRUE(bekle(form));
        // The rows of the earlier SELECT must not stay in the grid under the report of a change.
        // Rows 1201 to 1203 make the count of 3.
        EXPECT_EQ(form.DBGrid1->model()->rowCount(), 0);
        EXPECT_EQ(form.Durum->text(), degisiklikBildirimi(3));
        EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('\n')).toStdString();
        saveShot(&form, QStringLiteral("sql_change.png"));

        // A SELECT that moves a generator, confirmed, runs once and shows
        // its row.
        const auto sayac = [this] {
            return scalar(QStringLiteral("SELECT GEN_ID(CEKPORTFOYNO, 0) FROM RDB$DATABASE")).toLongLong();
        };
        const qint64 once = sayac();
        form.Memo1->setPlainText(QStringLiteral("SELECT GEN_ID(CEKPORTFOYNO, 1000) AS SAYAC FROM RDB$DATABASE"));
        form.BtnCalistir->click();
        ASSERT_TRUE(bekle(form));
        ASSERT_EQ(form.DBGrid1->model()->rowCount(), 1);
        EXPECT_EQ(form.DBGrid1->model()->index(0, 0).data().toLongLong(), once + 1000);
        // Checked against the generator itself as well as the grid: one confirmed click, one step
        // of 1000.
        EXPECT_EQ(sayac(), once + 1000);

        // A failing change shows the error and the editor keeps the text.
        form.Memo1->setPlainText(QStringLiteral("UPDATE KONSOL_DENEME SET SIRA = 1"));
        form.BtnCalistir->click();
        ASSERT_TRUE(bekle(form));
        EXPECT_EQ(messages.errors.size(), 1);
        // The text stays so that the user can correct it and run it again.
        EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("UPDATE KONSOL_DENEME SET SIRA = 1"));
    }
    // 1203 less the three rows deleted; the failed UPDATE afterwards changed nothing, as the
    // highest key below also shows.
    EXPECT_EQ(sayi(), 1200);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(SIRA) FROM KONSOL_DENEME")).toInt(), 1200);
}

TEST_F(SqlConsoleTest, DurdurCancelsALongQueryAndTheWindowClosesByEsc)
{
    MessageRecorder messages;
    // On the heap because WA_DeleteOnClose deletes the form when it closes; an object on the stack
    // would then be destroyed twice.
    auto* form = new TF_sql(m_db);
    form->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<TF_sql> izle(form);
    form->show();
    // Three copies of the table joined without a condition give 1203 x 1203 x 1203, about 1.7
    // billion combinations, enough to be still running when it is stopped.
    form->Memo1->setPlainText(QStringLiteral("SELECT COUNT(*) FROM KONSOL_DENEME A, KONSOL_DENEME B, KONSOL_DENEME C"));
    QSignalSpy spy(form, &TF_sql::bitti);
    form->BtnCalistir->click();
    EXPECT_TRUE(form->calisiyor());
    // "Durdur" is pressed until the engine has taken it (the console's
    // connection may still be opening at the first press).
    QElapsedTimer t;
    t.start();
    // Gives up after 20 seconds, so a cancel that does not work fails the assertion below and does
    // not hang the run. Each round presses once and waits up to 250 ms for the end.
    while (spy.isEmpty() && t.elapsed() < 20000) {
        ASSERT_TRUE(form->BtnDurdur->isEnabled());
        form->BtnDurdur->click();
        spy.wait(250);
    }
    // However many times the button was pressed, the query ends once.
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(form->Durum->text(), QStringLiteral("Durduruldu."));
    // A query the user stopped is reported in the status line only and not as an error, although
    // the engine ends it with one.
    EXPECT_TRUE(messages.errors.isEmpty());
    EXPECT_TRUE(form->BtnCalistir->isEnabled());

    form->Memo1->setFocus();
    QTest::keyClick(form->Memo1, Qt::Key_Escape);
    // Runs the event loop for a moment, which lets the closed form be deleted before the pointer
    // is read.
    QTest::qWait(50);
    EXPECT_TRUE(izle.isNull());
    // The console's own connection is gone with the window.
    for (const QString& ad : QSqlDatabase::connectionNames())
        EXPECT_FALSE(ad.startsWith(QStringLiteral("SqlKonsolu-"))) << ad.toStdString();
}

// Anyone but SYSDBA works in the console under his own name in the firm's
// work role, on the embedded engine too: the password hashes stay unread
// and the users' rights unwritten, and he writes what his rights give.
TEST_F(SqlConsoleTest, AnOrdinaryUsersConsoleKeepsToTheWorkRole)
{
    Kullanicilar users(m_db);
    // An empty string means success; otherwise the return value carries the message.
    ASSERT_EQ(users.addUser(QStringLiteral("ALI"), QStringLiteral("ali1")), QString());
    users.writeRights(QStringLiteral("ALI"), {QStringLiteral("a011")}, QStringLiteral("GE"));
    // The session is one object for the whole process, so the earlier user is kept here and put
    // back after the block, before other tests run.
    const QString onceki = Session::instance().AktifKullanici;
    Session::instance().AktifKullanici = QStringLiteral("ALI");
    MessageRecorder messages;
    messages.answer = true;
    {
        // Created after the session user was changed, because the console connects under the name
        // of that user.
        TF_sql form(m_db);
        form.show();
        // The flag tells whether an error is expected. The pair on CARI_BASLIK is the telling one:
        // with the rights written above the INSERT goes through and the DELETE on the same table
        // is refused.
        const struct {
            const char* komut;
            bool hata;
        } durumlar[] = {
            {"SELECT COUNT(*) FROM FIRMA", false},
            {"SELECT CURRENT_USER, CURRENT_ROLE FROM RDB$DATABASE", false},
            {"SELECT COUNT(*) FROM USER_PASSWORD", true},
            {"INSERT INTO USER_RIGHT (USERNAME, HAK, YER) VALUES ('ALI', 'G', 's015')", true},
            {"DELETE FROM USERS", true},
            {"INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('K1', 'Konsol')", false},
            {"DELETE FROM CARI_BASLIK", true},
            {"DELETE FROM CARI_HAREKET", true},
            {"DELETE FROM FATURA", true},
        };
        for (const auto& d : durumlar) {
            // Cleared before each statement, so an error is counted for the statement that caused
            // it.
            messages.errors.clear();
            form.Memo1->setPlainText(QString::fromUtf8(d.komut));
            form.BtnCalistir->click();
            ASSERT_TRUE(bekle(form)) << d.komut;
            EXPECT_EQ(!messages.errors.isEmpty(), d.hata) << d.komut;
            if (QString::fromUtf8(d.komut).contains(QStringLiteral("CURRENT_ROLE"))) {
                // Asked of the engine, not of the window, so it shows under which user and role
                // the statements really run.
                EXPECT_EQ(form.DBGrid1->model()->index(0, 0).data().toString().trimmed(), QStringLiteral("ALI"));
                EXPECT_EQ(form.DBGrid1->model()->index(0, 1).data().toString().trimmed(), QStringLiteral("DARVO_KULLANICI"));
            }
        }
    }
    Session::instance().AktifKullanici = onceki;
    // Counted on the fixture's own connection: one row for each of the two letters in "GE". A
    // third would mean ALI had managed to give himself a right.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM USER_RIGHT")).toInt(), 2) << "the two the users window wrote";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM USERS")).toInt(), 1);
}

} // namespace
} // namespace darvo::test
