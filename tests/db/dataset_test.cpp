/*
 * Runs Dataset against a test database and checks navigation, editing, master and detail links,
 * windowed reading and the treatment of engine errors. The usual path is to open a dataset over
 * CARI or HAREKET, change rows through it, and compare what it shows with what the engine stored,
 * read on the side with db->scalar. Second connections and OtherWorkstation play the other users.
 * Engine refusals that a user can act on arrive as SilentAbort with a recorded warning, other
 * engine errors as DatabaseError, and wrong use of the class as std::logic_error. The tests over
 * QueryWindowTest add a procedure with a running balance that is read window by window.
 */
#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "db/EngineErrors.h"
#include "db/Transaction.h"

#include "support/OtherWorkstation.h"
#include "support/TestDatabase.h"
#include "support/WarningRecorder.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

using namespace darvo;
using darvo::test::OtherWorkstation;
using darvo::test::TestDatabase;
using darvo::test::WarningRecorder;

namespace {

// Each test gets its own database with three CARI rows and an empty HAREKET, so changes made by
// one test do not reach the next.
class DatasetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<TestDatabase>();
        // The scales decide the texts expected later: BAKIYE has two decimals, so 0 reads as 0.00,
        // and ORAN has four, so 1.5 reads as 1.5000. KOD has no default, and a new row without it
        // breaks the key.
        db->exec("CREATE TABLE CARI (KOD VARCHAR(20) NOT NULL PRIMARY KEY, ADI VARCHAR(60), "
                 "BAKIYE NUMERIC(18,2) DEFAULT 0, ORAN NUMERIC(18,4), TARIH DATE, "
                 "NOTLAR BLOB SUB_TYPE 1)");
        // The reference to CARI is what makes the engine refuse a movement without its account,
        // and the deletion of an account that has movements.
        db->exec("CREATE TABLE HAREKET (INDEXNO INTEGER NOT NULL PRIMARY KEY, "
                 "CARIKOD VARCHAR(20) NOT NULL REFERENCES CARI (KOD), TUTAR NUMERIC(18,2))");
        db->exec("CREATE GENERATOR GEN_HAREKET");
        db->exec("CREATE EXCEPTION TUTAR_NEGATIF 'Tutar eksi olamaz'");
        // The trigger gives the key when INDEXNO is null or 0, so tests can leave it out. Its
        // exception for a negative TUTAR stands for an engine error that has no ready-made
        // warning.
        db->exec("CREATE TRIGGER HAREKET_BI FOR HAREKET BEFORE INSERT AS BEGIN "
                 "IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN NEW.INDEXNO = GEN_ID(GEN_HAREKET, 1); "
                 "IF (NEW.TUTAR < 0) THEN EXCEPTION TUTAR_NEGATIF; END");
        // One positive, one zero and one negative balance: a test for BAKIYE >= 0 keeps C1 and C2,
        // a test for a nonzero balance keeps C1 and C3.
        db->exec("INSERT INTO CARI (KOD, ADI, BAKIYE) VALUES ('C1', 'Ahmet', 10.50)");
        db->exec("INSERT INTO CARI (KOD, ADI, BAKIYE) VALUES ('C2', 'Ayşe', 0)");
        db->exec("INSERT INTO CARI (KOD, ADI, BAKIYE) VALUES ('C3', 'Işık', -3.25)");
    }

    // A default-constructed QSqlDatabase is not valid, so calling without an argument uses the
    // fixture's own connection. The dataset comes back open and in KOD order, standing on C1.
    std::unique_ptr<Dataset> cari(QSqlDatabase conn = {})
    {
        auto ds = std::make_unique<Dataset>(conn.isValid() ? conn : db->db());
        ds->setTable("CARI");
        ds->setOrderBy("KOD");
        ds->open();
        return ds;
    }

    // Filled in SetUp, not at construction. Datasets are locals of the test bodies and so are gone
    // before the fixture destroys the database.
    std::unique_ptr<TestDatabase> db;
};

TEST_F(DatasetTest, TableModeReadsAndNavigatesLikeTheFormsExpect)
{
    auto ds = cari();
    ASSERT_EQ(ds->state(), Dataset::State::Browse);
    EXPECT_EQ(ds->recordCount(), 3);
    EXPECT_TRUE(ds->bof());
    QStringList seen;
    for (ds->first(); !ds->eof(); ds->next())
        seen << ds->text("kod"); // names are found in any case
    EXPECT_EQ(seen, (QStringList{"C1", "C2", "C3"}));
    // recNo counts from 0. Stepping past the end sets eof but leaves the cursor on the last row,
    // so the prior below goes from C3 to C2, not back to C3.
    EXPECT_EQ(ds->recNo(), 2);
    ds->prior();
    EXPECT_EQ(ds->text("KOD"), "C2");
    EXPECT_TRUE(ds->locate("ADI", "Işık"));
    EXPECT_EQ(ds->decimal("BAKIYE"), *Decimal::parse("-3.25"));
    // A search that finds nothing must leave the cursor where it was, here on C3.
    EXPECT_FALSE(ds->locate("ADI", "yok"));
    EXPECT_EQ(ds->text("KOD"), "C3");
    EXPECT_THROW(ds->value("NO_SUCH_FIELD"), std::logic_error);
}

TEST_F(DatasetTest, InsertReturnsWhatTheEngineStoredAndCommitsAtOnce)
{
    auto cariDs = cari();
    Dataset ds(db->db());
    ds.setTable("HAREKET");
    ds.open();
    ds.append();
    // INDEXNO is left unset on purpose. The trigger fills it, so the dataset can show it only by
    // taking the stored row back after the insert.
    ds.setValue("CARIKOD", "C1");
    ds.setValue("TUTAR", *Decimal::parse("12.34"));
    ds.post();
    EXPECT_EQ(ds.state(), Dataset::State::Browse);
    EXPECT_GT(ds.toInt("INDEXNO"), 0) << "key given by the trigger comes back";
    EXPECT_EQ(ds.text("TUTAR"), "12.34");

    cariDs->append();
    cariDs->setValue("KOD", "C9");
    cariDs->post();
    // The engine applies a column default when the INSERT does not name the column. BAKIYE was
    // never set, so the insert must leave it out; sending it as NULL would store NULL instead of
    // 0.
    EXPECT_EQ(cariDs->text("BAKIYE"), "0.00") << "column default comes back";

    // Another workstation sees both rows without any commit of ours.
    QSqlDatabase other = db->openSecond("w2");
    // Another connection can see committed rows only, so a count of 1 shows that post committed by
    // itself.
    QSqlQuery q(other);
    ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM HAREKET"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

TEST_F(DatasetTest, EventsRunInOrderAndASilentAbortLeavesTheRowUnposted)
{
    auto ds = cari();
    QStringList log;
    // Builds a handler that appends a fixed name to the log. It keeps the pointer n, which is fine
    // for the string literals passed here, as they live as long as the program.
    auto rec = [&log](const char* n) { return [&log, n](Dataset&) { log << n; }; };
    ds->beforeInsert += rec("beforeInsert");
    ds->onNewRecord += [&log](Dataset& d) {
        log << "onNewRecord";
        d.setValue("ADI", "Yeni");
    };
    ds->afterInsert += rec("afterInsert");
    ds->beforePost += rec("beforePost");
    ds->afterPost += rec("afterPost");
    ds->beforeEdit += rec("beforeEdit");
    ds->afterEdit += rec("afterEdit");
    ds->beforeCancel += rec("beforeCancel");
    ds->afterCancel += rec("afterCancel");
    ds->beforeDelete += rec("beforeDelete");
    ds->afterDelete += rec("afterDelete");

    bool refuse = true;
    // Added after the logging handler of the same event, and handlers run in the order they were
    // added. A refused post therefore still logs beforePost before the exception leaves post.
    ds->beforePost += [&refuse](Dataset& d) {
        if (refuse && d.isNull("KOD"))
            throw SilentAbort();
    };

    ds->append();
    EXPECT_FALSE(ds->isModified()) << "defaults of a new row are not the user's changes";
    EXPECT_EQ(ds->text("ADI"), "Yeni");
    EXPECT_THROW(ds->post(), SilentAbort);
    EXPECT_EQ(ds->state(), Dataset::State::Insert) << "refused row stays in insert";
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM CARI").toInt(), 3);

    // refuse stays true; the handler lets the row through now because KOD is no longer null. The
    // ADI given in onNewRecord is saved with it, so defaults of a new row are written even though
    // they do not count as changes.
    ds->setValue("KOD", "C4");
    ds->post();
    EXPECT_EQ(db->scalar("SELECT ADI FROM CARI WHERE KOD = 'C4'").toString(), "Yeni");

    ds->edit();
    ds->setValue("ADI", "Değişti");
    ds->cancel();
    EXPECT_EQ(ds->text("ADI"), "Yeni");

    ds->remove();
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM CARI WHERE KOD = 'C4'").toInt(), 0);

    // beforePost stands twice and afterPost once: the first post was refused by the handler and
    // the second went through. The refused post fires no cancel event, since the row stays in
    // insert.
    EXPECT_EQ(log, (QStringList{"beforeInsert", "onNewRecord", "afterInsert", "beforePost", "beforePost",
                                "afterPost", "beforeEdit", "afterEdit", "beforeCancel", "afterCancel",
                                "beforeDelete", "afterDelete"}));
}

TEST_F(DatasetTest, ADerivedValueIsWrittenAloneOrTakenAsStored)
{
    // YAZIM counts the engine's writes of the row.
    db->exec("CREATE TABLE BELGE (BELGENO INTEGER NOT NULL PRIMARY KEY, TOPLAM NUMERIC(18,2), YAZI VARCHAR(60), "
             "YAZIM INTEGER DEFAULT 0 NOT NULL)");
    // Each UPDATE adds 1 to YAZIM, whoever sends it. The expected counts below therefore show
    // whether a call really wrote the row or only read it.
    db->exec("CREATE TRIGGER BELGE_BU FOR BELGE BEFORE UPDATE AS BEGIN NEW.YAZIM = OLD.YAZIM + 1; END");
    db->exec("INSERT INTO BELGE (BELGENO, TOPLAM) VALUES (1, 10)");
    Dataset ds(db->db());
    ds.setTable("BELGE");
    ds.open();
    QStringList events;
    // None of these may fire for a derived value; the list is checked to be empty before the
    // ordinary edit at the end, which would fill it.
    for (auto* e : {&ds.beforeEdit, &ds.beforePost, &ds.afterPost})
        *e += [&events](Dataset&) { events << "event"; };
    const auto shown = [&ds] {
        return QStringLiteral("%1|%2|%3").arg(ds.text("TOPLAM"), ds.text("YAZI"), ds.text("YAZIM"));
    };
    // Joins the stored columns in the same form as shown, so that the two can be compared as
    // texts. COALESCE is needed because in SQL joining a NULL makes the whole text NULL.
    const auto stored = [this] {
        return db->scalar("SELECT TOPLAM || '|' || COALESCE(YAZI, '') || '|' || YAZIM FROM BELGE").toString();
    };

    // Another write meanwhile: the row comes back with it and the trigger's.
    db->exec("UPDATE BELGE SET TOPLAM = 12");
    // The outside update brought YAZIM from 0 to 1 and this write brings it to 2. Only YAZI is
    // written, so the other side's TOPLAM of 12 stays and is shown after the row is read back.
    ds.writeDerived("YAZI", "on iki");
    EXPECT_EQ(stored(), "12.00|on iki|2");
    EXPECT_EQ(shown(), stored());

    // The value it holds already is not written again; the row is read again.
    db->exec("UPDATE BELGE SET TOPLAM = 13");
    // The outside update made YAZIM 3, and it is still 3 after the call, so no UPDATE was sent.
    // The new TOPLAM of 13 shows that the row was read all the same.
    ds.writeDerived("YAZI", "on iki");
    EXPECT_EQ(stored(), "13.00|on iki|3");
    EXPECT_EQ(shown(), stored());

    // Inside a caller's transaction it stands or falls with it.
    {
        // Left without a commit, so the end of the block rolls the write back. The engine returns
        // to YAZIM 3, while the dataset goes on showing the 4 it read inside the transaction.
        Transaction tr(db->db());
        ds.writeDerived("YAZI", "on üç");
        EXPECT_EQ(shown(), "13.00|on üç|4");
    }
    EXPECT_EQ(stored(), "13.00|on iki|3");

    // Written by a statement of the caller's own: taken as stored, nothing
    // written or read here.
    int changed = 0;
    QObject::connect(&ds, &Dataset::rowChanged, [&changed](int) { ++changed; });
    db->exec("UPDATE BELGE SET YAZI = 'on dört'");
    // Changes the value in memory and announces the row once. The 4 shown for YAZIM is the one
    // read in the transaction above, and the outside update has meanwhile brought the stored count
    // from 3 to 4 as well, so the two texts agree without a read.
    ds.storeDerived("YAZI", "on dört");
    EXPECT_EQ(stored(), "13.00|on dört|4");
    EXPECT_EQ(shown(), "13.00|on dört|4");
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(ds.state(), Dataset::State::Browse);

    // Neither inside an edit; the edit's save writes what it changed.
    db->exec("UPDATE BELGE SET YAZI = 'on beş'");
    // The dataset still holds the earlier YAZI, while the table now has a newer one. Saving must
    // send TOPLAM alone, as writing the whole row would put the old text back. YAZIM goes from 5,
    // left by the outside update, to 6.
    ds.edit();
    ds.setValue("TOPLAM", 11);
    EXPECT_THROW(ds.writeDerived("YAZI", "on üç"), std::logic_error);
    EXPECT_THROW(ds.storeDerived("YAZI", "on üç"), std::logic_error);
    ds.post();
    EXPECT_EQ(stored(), "11.00|on beş|6");
}

TEST_F(DatasetTest, MovingAwayPostsAModifiedRowAndDropsAnUntouchedNewOne)
{
    auto ds = cari();
    ds->append();
    // Leaving the row while it is unmodified must not post it: KOD is still null, so the engine
    // would refuse the insert.
    ds->next(); // nothing typed: the new row goes away
    EXPECT_EQ(ds->recordCount(), 3);
    ds->first();
    ds->edit();
    ds->setValue("ADI", "Ahmet Bey");
    ds->next(); // typed: posted
    EXPECT_EQ(db->scalar("SELECT ADI FROM CARI WHERE KOD = 'C1'").toString(), "Ahmet Bey");
}

TEST_F(DatasetTest, SecondWorkstationCannotOverwriteWhatTheFirstChanged)
{
    WarningRecorder warnings;
    QSqlDatabase other = db->openSecond("w2");
    auto mine = cari();
    auto theirs = cari(other);

    // Both edits start from the same stored ADI. Theirs is saved first, so my post finds another
    // value in the very column it wants to change and must not overwrite it.
    mine->edit();
    theirs->edit();
    theirs->setValue("ADI", "Onların");
    theirs->post();
    mine->setValue("ADI", "Benim");
    EXPECT_THROW(mine->post(), SilentAbort);
    ASSERT_EQ(warnings.texts.size(), 1);
    EXPECT_TRUE(warnings.texts[0].contains("silinmiş veya taşınmış")) << warnings.texts[0].toStdString();
    // The refused row stays in edit with what was typed, so the user can still read it or cancel.
    // The tests below cancel first for that reason.
    EXPECT_EQ(mine->state(), Dataset::State::Edit);
    EXPECT_EQ(db->scalar("SELECT ADI FROM CARI WHERE KOD = 'C1'").toString(), "Onların");

    // A row deleted by the other side is reported the same way.
    mine->cancel();
    mine->next();
    mine->edit();
    mine->setValue("ADI", "x");
    QSqlQuery(other).exec("DELETE FROM CARI WHERE KOD = 'C2'");
    EXPECT_THROW(mine->post(), SilentAbort);
    // The recorder is not cleared in between, so 2 means one further warning for the deleted row.
    EXPECT_EQ(warnings.texts.size(), 2);

    // Changing another column than the other side did is not a conflict.
    mine->cancel();
    mine->first();
    theirs->refresh();
    theirs->first();
    mine->edit();
    theirs->edit();
    theirs->setValue("ORAN", *Decimal::parse("1.5"));
    theirs->post();
    mine->setValue("TARIH", QDate(2026, 1, 31));
    EXPECT_NO_THROW(mine->post());
    EXPECT_EQ(mine->text("ORAN"), "1.5000") << "the row comes back as stored";
}

TEST_F(DatasetTest, EngineUpdateConflictAfterWaitingIsReportedAsChanged)
{
    // Another workstation changes a column we do not touch, inside a
    // transaction it commits while our post waits for the row.
    WarningRecorder warnings;
    auto mine = cari();
    mine->edit();
    mine->setValue("BAKIYE", *Decimal::parse("5"));

    // Unlike in the test before, a change to another column does count here: it is committed while
    // our statement waits for the same row, so the engine itself reports the conflict. It must be
    // told to the user as a changed row, and BAKIYE stays at 10.50.
    OtherWorkstation other(db->db(), "UPDATE CARI SET ADI = 'Başkası' WHERE KOD = 'C1'", {}, std::chrono::milliseconds(700));
    EXPECT_THROW(mine->post(), SilentAbort);
    other.finish();
    ASSERT_EQ(warnings.texts.size(), 1);
    EXPECT_TRUE(warnings.texts[0].contains("silinmiş veya taşınmış")) << warnings.texts[0].toStdString();
    EXPECT_EQ(db->scalar("SELECT BAKIYE FROM CARI WHERE KOD = 'C1'").toString(), "10.50");
}

// One refused write: provoke gets a new, unopened dataset and must end in the call that throws.
// expectedText is only a part of the warning, in UTF-8, so the rest of the wording may change
// without breaking the test.
struct EngineCase {
    const char* name;
    std::function<void(TestDatabase&, Dataset&)> provoke;
    const char* expectedText;
};

TEST_F(DatasetTest, EngineErrorsOfDataEntryBecomeWarningsAndKeepTheState)
{
    WarningRecorder warnings;
    const std::vector<EngineCase> cases = {
        {"duplicate key",
         [](TestDatabase&, Dataset& ds) {
             ds.setTable("CARI");
             ds.open();
             ds.append();
             ds.setValue("KOD", "C1");
             ds.post();
         },
         "HATALI KAYIT: Aynı Kayıttan daha önce girilmiş"},
        {"master missing",
         [](TestDatabase&, Dataset& ds) {
             ds.setTable("HAREKET");
             ds.open();
             ds.append();
             ds.setValue("CARIKOD", "YOK");
             ds.post();
         },
         "üst kayıt yok"},
        {"details exist",
         [](TestDatabase& t, Dataset& ds) {
             // Gives C2 a movement by plain SQL, so that deleting the account breaks the foreign
             // key. INDEXNO is left to the trigger.
             t.exec("INSERT INTO HAREKET (CARIKOD, TUTAR) VALUES ('C2', 1)");
             ds.setTable("CARI");
             ds.open();
             ds.locate("KOD", "C2");
             ds.remove();
         },
         "alt kayıtlar var"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that the size of 1 below counts this case's warning alone.
        warnings.texts.clear();
        Dataset ds(db->db());
        EXPECT_THROW(c.provoke(*db, ds), SilentAbort);
        ASSERT_EQ(warnings.texts.size(), 1);
        EXPECT_TRUE(warnings.texts[0].contains(QString::fromUtf8(c.expectedText))) << warnings.texts[0].toStdString();
        // The two insert cases leave their refused row pending, and it is dropped here. The
        // refused deletion leaves no row in insert.
        if (ds.state() == Dataset::State::Insert)
            ds.cancel();
    }
}

TEST_F(DatasetTest, LockedRowAndMissingRightsAreTranslatedToo)
{
    WarningRecorder warnings;
    // Another workstation holds the row in an open transaction; we do not wait.
    QSqlDatabase holder = db->openSecond("holder");
    ASSERT_TRUE(holder.transaction());
    ASSERT_TRUE(QSqlQuery(holder).exec("UPDATE CARI SET ADI = 'kilit' WHERE KOD = 'C1'"));
    // Without waiting, the lock is reported while holder still has its transaction open. A waiting
    // connection would hang here, as holder is released by this same thread further down.
    QSqlDatabase nowait = db->openSecond("nowait", "DARVO_LOCK_TIMEOUT=0");
    auto ds = cari(nowait);
    ds->edit();
    ds->setValue("ADI", "Benim");
    EXPECT_THROW(ds->post(), SilentAbort);
    ASSERT_EQ(warnings.texts.size(), 1);
    EXPECT_TRUE(warnings.texts[0].contains("kilitlenmiş")) << warnings.texts[0].toStdString();
    EXPECT_EQ(ds->state(), Dataset::State::Edit);
    // After the rollback ADI is what it was when the edit began, so the repeated post meets
    // neither a lock nor a changed row. The typed value is still there because the refused post
    // kept the edit.
    holder.rollback();
    EXPECT_NO_THROW(ds->post()) << "after the other side let go the same post goes through";

    // A user who may read the table but not change it.
    db->exec("GRANT SELECT ON CARI TO YABANCI");
    // Kept outside the block below, because the connection can be removed by name only after its
    // handles are gone.
    const QString strangerName = db->connectionName() + "-stranger";
    {
        QSqlDatabase stranger = QSqlDatabase::addDatabase(db->db().driverName(), strangerName);
        stranger.setDatabaseName(db->path());
        stranger.setUserName("YABANCI");
        stranger.setConnectOptions("ISC_DPB_LC_CTYPE=UTF8");
        ASSERT_TRUE(stranger.open()) << stranger.lastError().text().toStdString();
        warnings.texts.clear();
        auto s = cari(stranger);
        s->edit();
        s->setValue("ADI", "Yetkisiz");
        EXPECT_THROW(s->post(), SilentAbort);
        ASSERT_EQ(warnings.texts.size(), 1);
        EXPECT_TRUE(warnings.texts[0].contains("haklarınız yetersiz")) << warnings.texts[0].toStdString();
        EXPECT_EQ(s->state(), Dataset::State::Edit);
        s->cancel();
        // The dataset goes before its connection is closed, and the block's end drops the last
        // local handle. Qt warns and leaves queries unusable when a connection is removed while it
        // is still in use.
        s.reset();
        stranger.close();
    }
    QSqlDatabase::removeDatabase(strangerName);
}

TEST_F(DatasetTest, OtherErrorsTravelOnAsDatabaseErrors)
{
    WarningRecorder warnings;
    Dataset ds(db->db());
    ds.setTable("HAREKET");
    ds.open();
    ds.append();
    ds.setValue("CARIKOD", "C1");
    // The text -1 is turned into the column's number, and the trigger then raises TUTAR_NEGATIF.
    // That error has no translation, so its own message must reach the caller and no warning may
    // appear.
    ds.setValue("TUTAR", "-1");
    try {
        ds.post();
        FAIL() << "the trigger's exception must stop the post";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("Tutar eksi olamaz")) << e.message().toStdString();
    }
    EXPECT_TRUE(warnings.texts.isEmpty());

    // With translation off even a duplicate key is left to the caller.
    Dataset plain(db->db());
    // Turns the same duplicate key that gives a warning elsewhere into a DatabaseError, for
    // callers that want to handle it themselves.
    plain.setTranslateErrors(false);
    plain.setTable("CARI");
    plain.open();
    plain.append();
    plain.setValue("KOD", "C1");
    EXPECT_THROW(plain.post(), DatabaseError);
    EXPECT_TRUE(warnings.texts.isEmpty());
}

TEST_F(DatasetTest, AmountsSurviveTheRoundTripExactly)
{
    auto ds = cari();
    // Amounts such as 0.29 and 1.01 have no exact binary fraction, and 9999999999999999.99 has 18
    // digits, more than a double keeps. A value passed through double anywhere on the way would
    // come back changed.
    const QStringList amounts = {"0.29", "1.01", "-0.01", "9999999999999999.99", "-1234567890123.45", "0.00"};
    int n = 0;
    for (const auto& a : amounts) {
        SCOPED_TRACE(a.toStdString());
        ds->append();
        ds->setValue("KOD", QStringLiteral("D%1").arg(n++));
        ds->setValue("BAKIYE", *Decimal::parse(a));
        ds->setValue("ORAN", *Decimal::parse("0.1234"));
        ds->post();
        EXPECT_EQ(ds->decimal("BAKIYE"), *Decimal::parse(a));
        EXPECT_EQ(ds->text("BAKIYE"), a);
        EXPECT_EQ(ds->text("ORAN"), "0.1234");
    }
    // Summing what was read is exact too.
    Dataset sum(db->db());
    // The codes D0 to D5 belong to this test alone, so the prefix leaves out the three rows of
    // SetUp. Engine and Decimal must both arrive at 9998765432109877.83.
    sum.setSql("SELECT SUM(BAKIYE) AS TOPLAM FROM CARI WHERE KOD STARTING WITH 'D'");
    sum.open();
    Decimal expected;
    for (const auto& a : amounts)
        expected += *Decimal::parse(a);
    EXPECT_EQ(sum.decimal("TOPLAM"), expected);
}

TEST_F(DatasetTest, DetailFollowsItsMasterAndNewDetailsTakeTheLink)
{
    db->exec("INSERT INTO HAREKET (CARIKOD, TUTAR) VALUES ('C1', 1)");
    db->exec("INSERT INTO HAREKET (CARIKOD, TUTAR) VALUES ('C1', 2)");
    db->exec("INSERT INTO HAREKET (CARIKOD, TUTAR) VALUES ('C3', 5)");
    auto master = cari();
    Dataset detail(db->db());
    detail.setTable("HAREKET");
    detail.setOrderBy("INDEXNO");
    // The pair names the detail's field first and the master's second. Each move of the master
    // reads the detail again: two rows for C1, none for C2, one for C3.
    detail.setMaster(master.get(), {{"CARIKOD", "KOD"}});
    detail.open();
    EXPECT_EQ(detail.recordCount(), 2);
    master->next();
    EXPECT_EQ(detail.recordCount(), 0);
    master->next();
    EXPECT_EQ(detail.recordCount(), 1);
    EXPECT_EQ(detail.text("TUTAR"), "5.00");
    detail.append();
    // The link field is filled from the master's current row on append, so a new movement belongs
    // to C3 without the caller naming it.
    EXPECT_EQ(detail.text("CARIKOD"), "C3");
    detail.setValue("TUTAR", "7");
    detail.post();
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM HAREKET WHERE CARIKOD = 'C3'").toInt(), 2);
}

TEST_F(DatasetTest, QueryModeBindsParametersAndPostsToItsUpdateTable)
{
    Dataset ds(db->db());
    ds.setSql("SELECT C.KOD, C.ADI, C.BAKIYE, 'x:y' AS SABIT FROM CARI C WHERE C.BAKIYE >= :ALT ORDER BY C.KOD");
    ds.setParam("ALT", "0");
    ds.open();
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.text("SABIT"), "x:y") << "a colon inside a literal is not a parameter";
    // A query has no table to write to until setUpdateTable names one, so editing it is a mistake
    // in the program and not an engine error.
    EXPECT_TRUE(ds.isReadOnly());
    EXPECT_THROW(ds.edit(), std::logic_error);
    ds.close();

    // A hostile value stays a value.
    ds.setParam("ALT", "0 OR 1=1");
    EXPECT_THROW(ds.open(), DatabaseError);

    ds.setParam("ALT", "0");
    // Names the table to write and its key field. Closing first is part of the sequence: the query
    // is opened anew with both the parameter and the update table set.
    ds.setUpdateTable("CARI", {"KOD"});
    ds.open();
    ds.edit();
    ds.setValue("ADI", "Ayşe Hanım");
    ds.post();
    EXPECT_EQ(db->scalar("SELECT ADI FROM CARI WHERE KOD = 'C1'").toString(), "Ayşe Hanım");
    EXPECT_EQ(ds.text("SABIT"), "x:y") << "the row is read again through the query";
}

TEST_F(DatasetTest, FilterHidesRowsAndModelShowsFixedFormats)
{
    auto ds = cari();
    // Runs on each row's stored values and keeps nonzero balances, so C1 and C3 stay visible and
    // C2 is hidden.
    ds->setFilter([](const RecordView& r) { return Decimal::fromVariant(r.value("BAKIYE")).sign() != 0; });
    ds->setFiltered(true);
    EXPECT_EQ(ds->recordCount(), 2);
    DatasetModel model(ds.get());
    model.setColumns({{"KOD", "Kod"}, {"BAKIYE", "Bakiye"}});
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Bakiye");
    // Model rows are the visible rows: under the filter row 1 is C3 with -3.25. After the filter
    // is switched off the same index means C2.
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "-3.25");
    ds->setFiltered(false);
    EXPECT_EQ(model.rowCount(), 3);

    // Typing into a cell edits that row.
    ASSERT_TRUE(model.setData(model.index(1, 1), "1234567.5"));
    EXPECT_EQ(ds->state(), Dataset::State::Edit);
    ds->post();
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "1,234,567.50");
}

TEST_F(DatasetTest, FieldHandlesReadTheSameCellsAsNamesAndSurviveAReopen)
{
    auto ds = cari();
    // Handles are found in any case, like names. field throws for an unknown name, while findField
    // returns an invalid handle that the caller can test.
    const Field kod = ds->field("kod");
    const Field bakiye = ds->field("BAKIYE");
    EXPECT_FALSE(ds->findField("YOK").isValid());
    EXPECT_THROW(ds->field("YOK"), std::logic_error);
    for (ds->first(); !ds->eof(); ds->next()) {
        EXPECT_EQ(ds->text(kod), ds->text("KOD"));
        EXPECT_EQ(ds->decimal(bakiye), ds->decimal("BAKIYE"));
    }
    // Editing reads and writes the row being edited through the same handle.
    ds->first();
    ds->edit();
    ds->setValue(bakiye, *Decimal::parse("99.99"));
    EXPECT_EQ(ds->decimal(bakiye), *Decimal::parse("99.99"));
    ds->post();
    EXPECT_EQ(db->scalar("SELECT BAKIYE FROM CARI WHERE KOD = 'C1'").toString(), "99.99");
    ds->close();
    ds->open();
    // The handle was taken before the close and is used after the reopen without being asked for
    // again.
    EXPECT_EQ(ds->text(kod), "C1");
    EXPECT_TRUE(ds->isNull(ds->field("TARIH")));
}

TEST_F(DatasetTest, AWindowReadsPartOfTheTableAndPagesByKeyOrder)
{
    // Adds C04 to C12, padded to two digits, to C1, C2 and C3, which makes 12 rows. KOD is text,
    // so C1 sorts after C09 and before C10.
    for (int i = 4; i <= 12; ++i)
        db->exec(QStringLiteral("INSERT INTO CARI (KOD, ADI) VALUES ('C%1', 'Ad %1')").arg(i, 2, 10, QLatin1Char('0')));
    // In code order: C04 ... C09, C1, C10, C11, C12, C2, C3.
    auto codes = [](Dataset& ds) {
        QStringList c;
        // Goes by row index and not by moving the cursor, because moving past an edge would read
        // more rows and change the window being checked.
        for (int i = 0; i < ds.recordCount(); ++i)
            c << ds.valueAt(i, ds.fieldIndex("KOD")).toString();
        return c;
    };
    Dataset ds(db->db());
    ds.setTable("CARI");
    ds.setOrderBy("KOD");
    ds.setWindow(3);
    ds.open();
    EXPECT_EQ(codes(ds), (QStringList{"C04", "C05", "C06"}));
    EXPECT_TRUE(ds.atTableStart());
    EXPECT_FALSE(ds.atTableEnd());
    // Walking forward reads the next rows in key order, to the end.
    QStringList walked;
    // eof must wait for the end of the table, not of the window: stepping past C06 reads the next
    // rows and the walk goes on.
    for (ds.first(); !ds.eof(); ds.next())
        walked << ds.text("KOD");
    EXPECT_EQ(walked, (QStringList{"C04", "C05", "C06", "C07", "C08", "C09", "C1", "C10", "C11", "C12", "C2", "C3"}));
    EXPECT_TRUE(ds.atTableEnd());

    // From the end, and backwards from there.
    Dataset newest(db->db());
    newest.setTable("CARI");
    newest.setOrderBy("KOD");
    // With true the window is read at the end of the order, yet its rows still stand in ascending
    // order: C2, then C3.
    newest.setWindow(2, true);
    newest.open();
    EXPECT_EQ(codes(newest), (QStringList{"C2", "C3"}));
    newest.last();
    QStringList back;
    for (; !newest.bof(); newest.prior())
        back << newest.text("KOD");
    EXPECT_EQ(back.mid(0, 4), (QStringList{"C3", "C2", "C12", "C11"}));
    EXPECT_EQ(back.size(), 12);
    EXPECT_EQ(back.last(), "C04");

    // A row outside the window is found in the table; the window moves to it.
    newest.close();
    newest.open();
    EXPECT_TRUE(newest.locate("ADI", "Ad 07"));
    EXPECT_EQ(newest.text("KOD"), "C07");
    newest.next();
    EXPECT_EQ(newest.text("KOD"), "C08");
    newest.prior();
    // Two steps back from C08 pass C07, the row that was located, and arrive at C06, so rows
    // before the new window can be read as well.
    newest.prior();
    EXPECT_EQ(newest.text("KOD"), "C06");
    EXPECT_FALSE(newest.locate("KOD", "YOK"));
    EXPECT_EQ(newest.text("KOD"), "C06");

    // Opening on a requested row; a value is a value, never SQL.
    Dataset at(db->db());
    at.setTable("CARI");
    at.setOrderBy("KOD");
    at.setWindow(2);
    // The opened window starts with the requested row and goes on from there, so earlier rows come
    // in through prior: C1 sorts directly before C10, and C09 before C1.
    at.setOpenAt({"KOD"}, {"C10"});
    at.open();
    EXPECT_EQ(at.text("KOD"), "C10");
    EXPECT_EQ(codes(at), (QStringList{"C10", "C11"}));
    at.prior();
    EXPECT_EQ(at.text("KOD"), "C1");
    at.prior();
    EXPECT_EQ(at.text("KOD"), "C09");
    at.close();
    // The quote marks would end the literal if the value were pasted into SQL. As a value it
    // matches no code, and the dataset opens on the first row.
    at.setOpenAt({"KOD"}, {"C1' OR '1'='1"});
    at.open();
    EXPECT_EQ(at.text("KOD"), "C04") << "an unknown row opens on the start";

    // A row added in the window is not read twice when paging past it.
    at.close();
    // Empty lists withdraw the request, so the next open begins at the start of the table with C04
    // and C05.
    at.setOpenAt({}, {});
    at.open();
    at.append();
    // C055 sorts directly after C05, the last row of the window of two, so a read of the rows past
    // C05 would meet it again. The walk must give 12 + 1 = 13 rows, with this one once.
    at.setValue("KOD", "C055");
    at.post();
    QStringList all;
    for (at.first(); !at.eof(); at.next())
        all << at.text("KOD");
    EXPECT_EQ(all.size(), 13);
    EXPECT_EQ(all.count("C055"), 1);
}

TEST_F(DatasetTest, EachRowKeepsItsOwnCellsThroughDeletesInsertsAndPaging)
{
    for (int i = 4; i <= 12; ++i)
        db->exec(QStringLiteral("INSERT INTO CARI (KOD) VALUES ('C%1')").arg(i, 2, 10, QLatin1Char('0')));
    // Every name repeats its code, so a cell read from a neighbouring row shows.
    db->exec("UPDATE CARI SET ADI = 'Ad ' || KOD");
    // Returns the codes and checks on the way that each name is its own row's. A shift between a
    // row's position and its cells would show here even when the codes are right.
    auto rows = [](Dataset& ds) {
        QStringList codes;
        for (int i = 0; i < ds.recordCount(); ++i) {
            const QString kod = ds.valueAt(i, ds.fieldIndex("KOD")).toString();
            EXPECT_EQ(ds.valueAt(i, ds.fieldIndex("ADI")).toString(), "Ad " + kod) << "row " << i;
            codes << kod;
        }
        return codes;
    };
    Dataset ds(db->db());
    ds.setTable("CARI");
    ds.setOrderBy("KOD");
    ds.setWindow(3, true);
    ds.open();
    ASSERT_EQ(rows(ds), (QStringList{"C12", "C2", "C3"}));
    ds.setRecNo(1);
    // Deleting C2 leaves the cursor at the same position, where C3 has moved up.
    ds.remove();
    EXPECT_EQ(ds.text("KOD"), "C3");
    // insert puts the new row before the current one, so C25 lands between C12 and C3, where
    // append would have put it last.
    ds.insert();
    ds.setValue("KOD", "C25");
    ds.setValue("ADI", "Ad C25");
    ds.post();
    EXPECT_EQ(rows(ds), (QStringList{"C12", "C25", "C3"}));

    // Paging back past the first row read puts the earlier rows in front.
    ds.setRecNo(0);
    // Reads the three rows before C12, puts them in front and steps onto the nearest, C11. The
    // rows already held move from index 0 to index 3 and must keep their cells.
    ds.prior();
    EXPECT_EQ(ds.text("KOD"), "C11");
    EXPECT_EQ(rows(ds), (QStringList{"C1", "C10", "C11", "C12", "C25", "C3"}));
    ds.append();
    // Dropping the new row must leave the six others as they were, cells included.
    ds.cancel();
    EXPECT_EQ(rows(ds), (QStringList{"C1", "C10", "C11", "C12", "C25", "C3"}));

    // A change to a row that moved lands on that row, in the table and here.
    ASSERT_TRUE(ds.locate("KOD", "C10"));
    ds.edit();
    ds.setValue("BAKIYE", Decimal(5));
    ds.post();
    EXPECT_EQ(db->scalar("SELECT BAKIYE FROM CARI WHERE KOD = 'C10'").toString(), "5.00");
    // C10 is at index 1 and C11 at index 2. The second check would fail if the new balance had
    // been put in the neighbouring row.
    EXPECT_EQ(ds.valueAt(1, ds.fieldIndex("BAKIYE")).toString(), "5.00");
    EXPECT_EQ(ds.valueAt(2, ds.fieldIndex("BAKIYE")).toString(), "0.00");
    // The rows have grown to six by paging; refresh must read that whole stretch again, not just a
    // window of three, and stay on C10.
    ds.refresh();
    EXPECT_EQ(rows(ds), (QStringList{"C1", "C10", "C11", "C12", "C25", "C3"}));
    EXPECT_EQ(ds.text("KOD"), "C10");
    EXPECT_FALSE(ds.valueAt(0, ds.fieldCount()).isValid()) << "a field past the last reads as nothing";
}

TEST_F(DatasetTest, RowsOfATableAlteredSinceOpeningAreRefused)
{
    // Every row read must have the fields the dataset opened with; rows of
    // another width would be read as the wrong fields.
    auto ds = cari();
    db->exec("ALTER TABLE CARI ADD EKSTRA INTEGER");
    // The refusal must come before the old rows are given up, so the dataset still has its three
    // rows and its current one.
    EXPECT_THROW(ds->refresh(), DatabaseError);
    EXPECT_EQ(ds->recordCount(), 3);
    EXPECT_EQ(ds->text("ADI"), "Ahmet");
    ds->close();
    // A new open takes the field list afresh, so EKSTRA is known and rows of the new width fit.
    ds->open();
    EXPECT_TRUE(ds->hasField("EKSTRA"));
    EXPECT_EQ(ds->recordCount(), 3);
}

TEST_F(DatasetTest, ANewRowMeetingAnotherTransactionsUpdateIsRetriedAndLands)
{
    // A trigger of the new row updates a shared total, as a movement updates
    // its account's balance.
    db->exec("CREATE TRIGGER HAREKET_AI FOR HAREKET AFTER INSERT AS BEGIN "
             "UPDATE CARI SET BAKIYE = BAKIYE + NEW.TUTAR WHERE KOD = NEW.CARIKOD; END");
    WarningRecorder warnings;
    // This connection does not wait for locks, so it is the dataset's repeated tries that must
    // outlast the 200 ms for which the other side holds C1.
    QSqlDatabase nowait = db->openSecond("nowait", "DARVO_LOCK_TIMEOUT=0");
    Dataset ds(nowait);
    ds.setTable("HAREKET");
    ds.open();

    OtherWorkstation other(db->db(), "UPDATE CARI SET BAKIYE = BAKIYE + 1 WHERE KOD = 'C1'", {}, std::chrono::milliseconds(200));
    ds.append();
    ds.setValue("CARIKOD", "C1");
    ds.setValue("TUTAR", *Decimal::parse("2.25"));
    EXPECT_NO_THROW(ds.post());
    other.finish();
    EXPECT_TRUE(warnings.texts.isEmpty()) << warnings.texts.join('\n').toStdString();
    // 10.50 + 1 from the other side + 2.25 from the new row. A failed try must leave nothing
    // behind, or the amount would be counted twice.
    EXPECT_EQ(db->scalar("SELECT BAKIYE FROM CARI WHERE KOD = 'C1'").toString(), "13.75");

    // Held longer than the tries last: refused as a locked row, not as a
    // row someone changed, and the new row stays to be saved again.
    QSqlDatabase holder = db->openSecond("holder");
    ASSERT_TRUE(holder.transaction());
    ASSERT_TRUE(QSqlQuery(holder).exec("UPDATE CARI SET BAKIYE = BAKIYE + 1 WHERE KOD = 'C1'"));
    ds.append();
    ds.setValue("CARIKOD", "C1");
    ds.setValue("TUTAR", *Decimal::parse("1"));
    EXPECT_THROW(ds.post(), SilentAbort);
    ASSERT_EQ(warnings.texts.size(), 1);
    EXPECT_TRUE(warnings.texts[0].contains("kilitlenmiş")) << warnings.texts[0].toStdString();
    EXPECT_EQ(ds.state(), Dataset::State::Insert);
    holder.rollback();
    EXPECT_NO_THROW(ds.post());
    // 13.75 + 1 from this movement; the holder's own +1 was rolled back.
    EXPECT_EQ(db->scalar("SELECT BAKIYE FROM CARI WHERE KOD = 'C1'").toString(), "14.75");
}

TEST_F(DatasetTest, AWriteWaitingForASharedTotalLandsOnceTheOtherSideCommitsInsideATransactionToo)
{
    // Every write of a movement moves its account's balance. Another
    // workstation holds the balance row (its own movement, +1) and commits
    // while our write waits; ours is tried again, in our own transaction
    // too, and lands on top of the other's total.
    db->exec("CREATE TRIGGER HAREKET_AIUD FOR HAREKET AFTER INSERT OR UPDATE OR DELETE AS BEGIN "
             "IF (NOT DELETING) THEN UPDATE CARI SET BAKIYE = BAKIYE + NEW.TUTAR WHERE KOD = NEW.CARIKOD; "
             "IF (NOT INSERTING) THEN UPDATE CARI SET BAKIYE = BAKIYE - OLD.TUTAR WHERE KOD = OLD.CARIKOD; END");
    const struct {
        const char* name;
        bool ownTransaction;
        std::function<void(Dataset&)> write;
        const char* rows;    // movements of C1 afterwards
        const char* balance; // 10.50 + 2 (the first movement) + 1 (the other side) + this write
    } cases[] = {
        {"insert in a transaction", true, [](Dataset& ds) {
             ds.append();
             ds.setValue("CARIKOD", "C1");
             ds.setValue("TUTAR", *Decimal::parse("2.25"));
             ds.post();
         }, "2", "15.75"},
        {"update in a transaction", true, [](Dataset& ds) {
             ds.edit();
             ds.setValue("TUTAR", *Decimal::parse("5"));
             ds.post();
         }, "1", "16.50"},
        {"update", false, [](Dataset& ds) {
             ds.edit();
             ds.setValue("TUTAR", *Decimal::parse("5"));
             ds.post();
         }, "1", "16.50"},
        {"delete in a transaction", true, [](Dataset& ds) { ds.remove(); }, "0", "11.50"},
        {"delete", false, [](Dataset& ds) { ds.remove(); }, "0", "11.50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db->exec("DELETE FROM HAREKET");
        // Set after the deletion, whose trigger also moves the balance, and before the insert,
        // whose trigger brings it from 10.50 to 12.50. Another order would give the case a wrong
        // starting total.
        db->exec("UPDATE CARI SET BAKIYE = 10.50 WHERE KOD = 'C1'");
        db->exec("INSERT INTO HAREKET (INDEXNO, CARIKOD, TUTAR) VALUES (0, 'C1', 2)");
        WarningRecorder warnings;
        Dataset ds(db->db());
        ds.setTable("HAREKET");
        ds.open();
        {
            OtherWorkstation other(db->db(), "UPDATE CARI SET BAKIYE = BAKIYE + 1 WHERE KOD = ?", {"C1"},
                                   std::chrono::milliseconds(300));
            // Makes sure that the other side has written, and so holds the balance row, before our
            // write starts. Otherwise there would be nothing to wait for and the case would prove
            // nothing.
            ASSERT_TRUE(other.wrote()) << other.error().toStdString();
            std::optional<Transaction> tr;
            // Left empty, the write commits by itself. When filled it needs the commit below,
            // because a Transaction that ends without one is rolled back.
            if (c.ownTransaction)
                tr.emplace(db->db());
            EXPECT_NO_THROW(c.write(ds));
            if (tr)
                tr->commit();
        }
        EXPECT_TRUE(warnings.texts.isEmpty()) << warnings.texts.join('\n').toStdString();
        EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM HAREKET WHERE CARIKOD = 'C1'").toString(), c.rows);
        EXPECT_EQ(db->scalar("SELECT BAKIYE FROM CARI WHERE KOD = 'C1'").toString(), c.balance);
    }
}

} // namespace

// A query whose values depend on where it starts (a running balance) is read
// a window at a time; the program gives the statement of each window.
class QueryWindowTest : public DatasetTest {
protected:
    void SetUp() override
    {
        // Comes first because it creates db, which the statements below need.
        DatasetTest::SetUp();
        db->exec("CREATE TABLE MOV (SNO INTEGER NOT NULL PRIMARY KEY, T INTEGER NOT NULL, TUTAR NUMERIC(18,2) NOT NULL)");
        db->exec("CREATE INDEX MOV_T ON MOV (T, SNO)");
        // An index of this engine is walked in one direction, so reading backwards by T and SNO
        // has a descending index of its own.
        db->exec("CREATE DESCENDING INDEX MOV_T_GERI ON MOV (T, SNO)");
        // The rows after (or before) row KT/KI with the balance after each;
        // SINIR is the balance at the edge, or it is summed.
        // Run as it stands: its ":NAME"s are the procedure's own, not parameters.
        QSqlQuery ddl(db->db());
        // GERI 1 reads backwards, DAHIL 1 includes the edge row itself, and a null KI means no
        // edge. Forwards the amount is added before the row is given out; backwards the row is
        // given out first and its amount then taken off. For amounts 10, 5 and 2 forwards gives
        // 10, 15, 17, and backwards gives 17, 15, 10. When the edge balance must be summed, the
        // edge row's own amount is included only on a forward read that leaves the row out.
        const bool created = ddl.exec("CREATE PROCEDURE YURU (GERI SMALLINT, KT INTEGER, KI INTEGER, DAHIL SMALLINT, SINIR NUMERIC(18,2)) "
                 "RETURNS (SNO INTEGER, T INTEGER, TUTAR NUMERIC(18,2), BAKIYE NUMERIC(18,2)) AS "
                 "DECLARE B NUMERIC(18,2); BEGIN "
                 "B = SINIR; "
                 "IF (B IS NULL) THEN "
                 "  SELECT COALESCE(SUM(M.TUTAR), 0) FROM MOV M WHERE :KI IS NOT NULL AND (M.T < :KT OR (M.T = :KT AND "
                 "    (M.SNO < :KI OR (M.SNO = :KI AND :GERI = 0 AND :DAHIL = 0)))) OR (:KI IS NULL AND :GERI = 1) INTO :B; "
                 "IF (GERI = 0) THEN "
                 "  FOR SELECT M.SNO, M.T, M.TUTAR FROM MOV M WHERE :KI IS NULL OR M.T > :KT OR (M.T = :KT AND "
                 "      (M.SNO > :KI OR (:DAHIL = 1 AND M.SNO = :KI))) ORDER BY M.T, M.SNO INTO :SNO, :T, :TUTAR DO "
                 "  BEGIN B = B + TUTAR; BAKIYE = B; SUSPEND; END "
                 "ELSE "
                 "  FOR SELECT M.SNO, M.T, M.TUTAR FROM MOV M WHERE :KI IS NULL OR M.T < :KT OR (M.T = :KT AND M.SNO < :KI) "
                 "      ORDER BY M.T DESC, M.SNO DESC INTO :SNO, :T, :TUTAR DO "
                 "  BEGIN BAKIYE = B; B = B - TUTAR; SUSPEND; END "
                 "END");
        ASSERT_TRUE(created) << ddl.lastError().text().toStdString();
        // 40 rows, five to a moment, written out of their order.
        for (int i = 0; i < 40; ++i) {
            // 17 and 40 share no factor, so the numbers 1 to 40 come up once each in mixed order:
            // 1, 18, 35 and so on.
            const int no = (i * 17) % 40 + 1;
            // T takes the values 0 to 7, and odd numbers give positive amounts, even ones
            // negative. Number 18 gets T 6 and the amount -18.8. The balance thus rises and falls,
            // and many rows share one T, so SNO has to settle their order.
            db->exec("INSERT INTO MOV (SNO, T, TUTAR) VALUES (?, ?, ?)",
                     {no, (no * 7) % 8, QStringLiteral("%1.%2").arg(no % 2 ? no : -no).arg(no % 10)});
        }
    }

    // The rows in order with the balance after each, summed here.
    QList<QPair<int, Decimal>> beklenen() const
    {
        QList<QPair<int, Decimal>> r;
        // Reads the plain table and adds up here, without YURU, so that an error in the procedure
        // cannot hide in the expected values.
        QSqlQuery q(db->db());
        q.exec("SELECT SNO, TUTAR FROM MOV ORDER BY T, SNO");
        Decimal b;
        while (q.next()) {
            b += Decimal::fromVariant(q.value(1));
            r.append({q.value(0).toInt(), b});
        }
        return r;
    }

    // The dataset over YURU, counting the windows whose edge balance had to be summed.
    void kur(Dataset& ds, int rows, bool fromEnd = false)
    {
        ds.setReadOnly(true);
        ds.setSql("SELECT FIRST (:ADET) Y.SNO, Y.T, Y.TUTAR, Y.BAKIYE FROM YURU(:GERI, :KT, :KI, :DAHIL, :SINIR) Y");
        // SNO is the key and makes the order unique. With T alone an edge row would not mark one
        // exact place among the five rows of a moment.
        ds.setOrderBy("T, SNO");
        ds.setWindow(rows, fromEnd);
        ds.setWindowSource([this](const Dataset&, const Dataset::WindowRead& r) {
            Dataset::WindowStatement st;
            // A search for a row not read yet: the answer gives the order fields of the first
            // match, from which a window is then read. The searched value is bound, and this
            // branch returns before the counters are touched.
            if (r.find) {
                st.sql = "SELECT FIRST 1 T, SNO FROM MOV WHERE " + r.fields.value(0) + " = :BUL ORDER BY T, SNO";
                st.values.insert("BUL", r.values.value(0));
                return st;
            }
            st.sql = "SELECT FIRST (:ADET) Y.SNO, Y.T, Y.TUTAR, Y.BAKIYE FROM YURU(:GERI, :KT, :KI, :DAHIL, :SINIR) Y";
            st.values.insert("ADET", r.rows);
            st.values.insert("GERI", r.forward ? 0 : 1);
            st.values.insert("DAHIL", r.inclusive ? 1 : 0);
            // Stays null unless the edge balance is known, and null is what makes YURU sum it.
            QVariant sinir(QMetaType::fromType<QString>());
            if (r.edge && !r.inclusive) {
                Decimal b = Decimal::fromVariant(r.edge->value(QStringLiteral("BAKIYE")));
                // BAKIYE is the balance after the edge row, which is right for going on forwards.
                // Backwards the next row out is the one before the edge, so the edge's own amount
                // is taken off: with balance 15 and amount 5 the read starts from 10.
                if (!r.forward)
                    b = b - Decimal::fromVariant(r.edge->value(QStringLiteral("TUTAR")));
                sinir = QVariant::fromValue(b);
            } else if (r.edge || !r.forward) {
                ++summed;
            }
            // The typed nulls tell the driver which type an absent edge has, and YURU takes a null
            // KI as the start or the end of the table.
            st.values.insert("KT", r.edge ? r.edge->value(QStringLiteral("T")) : QVariant(QMetaType::fromType<int>()));
            st.values.insert("KI", r.edge ? r.edge->value(QStringLiteral("SNO")) : QVariant(QMetaType::fromType<int>()));
            st.values.insert("SINIR", sinir);
            ++windows;
            return st;
        });
        ds.open();
    }

    int windows = 0;
    int summed = 0;
};

TEST_F(QueryWindowTest, WindowsFollowTheOrderAndCarryTheBalanceAcrossTheirEdges)
{
    const auto all = beklenen();
    ASSERT_EQ(all.size(), 40);
    // 1 makes each row an edge, 3 and 7 do not divide 40 evenly, and 40 takes the whole table in
    // one window.
    for (int rows : {1, 3, 7, 40}) {
        SCOPED_TRACE(rows);
        // The counters belong to the fixture and are shared by both walks of a round, so they
        // start again for each window size.
        windows = summed = 0;
        Dataset ds(db->db());
        kur(ds, rows);
        EXPECT_EQ(ds.recordCount(), rows) << "only a window is read on opening";
        QList<QPair<int, Decimal>> walked;
        for (ds.first(); !ds.eof(); ds.next())
            walked.append({ds.toInt("SNO"), ds.decimal("BAKIYE")});
        EXPECT_EQ(walked, all);
        EXPECT_EQ(summed, 0) << "a window next to one read starts from its edge row's balance";
        // Integer division gives the least number of windows, 13 for a size of 3; a further read
        // may be needed to find the end.
        EXPECT_GE(windows, 40 / rows);

        // From the end backwards: one sum for the end, none after.
        Dataset back(db->db());
        kur(back, rows, true);
        EXPECT_TRUE(back.atTableEnd());
        EXPECT_EQ(back.valueAt(back.recordCount() - 1, back.fieldIndex("SNO")).toInt(), all.last().first);
        QList<QPair<int, Decimal>> reversed;
        // Rows are put in front as the walk goes back, so the list ends in forward order and
        // compares directly with the expected one.
        for (back.last(); !back.bof(); back.prior())
            reversed.prepend({back.toInt("SNO"), back.decimal("BAKIYE")});
        EXPECT_EQ(reversed, all);
        // The forward walk added nothing to the count, so the 1 is the total summed for the window
        // at the end.
        EXPECT_EQ(summed, 1);
    }
}

TEST_F(QueryWindowTest, LocateReadsTheWindowAtARowNotReadYetAndRefreshKeepsTheCurrentRow)
{
    const auto all = beklenen();
    Dataset ds(db->db());
    kur(ds, 4);
    const int target = 29;
    // Row 29, counted from 0, lies far outside the four rows read on opening, so it has to be
    // looked up through the find branch.
    ASSERT_TRUE(ds.locate("SNO", all[target].first));
    EXPECT_EQ(ds.toInt("SNO"), all[target].first);
    EXPECT_EQ(ds.decimal("BAKIYE"), all[target].second) << "a located row's balance is summed up to it";
    ds.prior();
    ds.prior();
    EXPECT_EQ(ds.toInt("SNO"), all[target - 2].first);
    EXPECT_EQ(ds.decimal("BAKIYE"), all[target - 2].second);
    // Six steps from target - 2 lead to target + 4, back over rows already read and then past the
    // edge of the located window.
    for (int i = 0; i < 6; ++i)
        ds.next();
    EXPECT_EQ(ds.toInt("SNO"), all[target + 4].first);
    EXPECT_EQ(ds.decimal("BAKIYE"), all[target + 4].second);
    // SNO runs from 1 to 40 here, so 999 does not exist and the cursor must stay.
    EXPECT_FALSE(ds.locate("SNO", 999));
    EXPECT_EQ(ds.toInt("SNO"), all[target + 4].first);

    // A row written before the current one changes its balance; refresh
    // stays on it.
    db->exec("INSERT INTO MOV (SNO, T, TUTAR) VALUES (100, -1, 1000.01)");
    ds.refresh();
    EXPECT_EQ(ds.toInt("SNO"), all[target + 4].first);
    EXPECT_EQ(ds.decimal("BAKIYE"), all[target + 4].second + *Decimal::parse("1000.01"));
    // The first row is now outside the rows held, so the start of the table is read again, with
    // its balance counted from zero.
    ds.first();
    EXPECT_EQ(ds.toInt("SNO"), 100);
    EXPECT_EQ(ds.decimal("BAKIYE"), *Decimal::parse("1000.01"));
}

// A calculated field is worked out from each row wherever rows are read
// (the whole table, each window, a row read again, a row written back) and
// never written, in table mode as in query mode.
TEST_F(DatasetTest, ACalculatedFieldFollowsEveryRowReadAndIsNeverWritten)
{
    for (int i = 4; i <= 9; ++i)
        db->exec(QStringLiteral("INSERT INTO CARI (KOD, ADI) VALUES ('C%1', 'Ad %1')").arg(i));
    int calls = 0;
    // Works from the row's stored values alone. calls shows that the function ran at all; how
    // often is left open.
    const auto etiket = [&calls](const RecordView& r) -> QVariant {
        ++calls;
        return r.value(QStringLiteral("KOD")).toString() + QLatin1Char('/') + r.value(QStringLiteral("ADI")).toString();
    };
    const auto shown = [](Dataset& ds) {
        QStringList out;
        for (int i = 0; i < ds.recordCount(); ++i)
            out << ds.valueAt(i, ds.fieldIndex(QStringLiteral("ETIKET"))).toString();
        return out;
    };
    Dataset ds(db->db());
    ds.setTable("CARI");
    ds.setOrderBy("KOD");
    ds.setWindow(3);
    ds.addCalculatedField(QStringLiteral("Etiket"), etiket);
    ds.open();
    // Calculated fields come after the table's own columns, and the name is found in any case,
    // like a column's.
    ASSERT_EQ(ds.fieldIndex("ETIKET"), ds.fieldCount() - 1);
    EXPECT_EQ(shown(ds), (QStringList{"C1/Ahmet", "C2/Ayşe", "C3/Işık"}));
    // Nine rows with a window of three: the last row is read here for the first time, and its
    // label must be worked out for the new window as well.
    ds.last();
    EXPECT_EQ(ds.text("ETIKET"), QStringLiteral("C9/Ad 9")) << "the window at the end";
    EXPECT_EQ(ds.text("KOD"), QStringLiteral("C9"));
    // Written back: the statement names no such column, and the row comes
    // back with its value worked out from what was stored.
    ds.edit();
    ds.setValue("ADI", QStringLiteral("Dokuz"));
    ds.post();
    EXPECT_EQ(db->scalar("SELECT ADI FROM CARI WHERE KOD = 'C9'").toString(), QStringLiteral("Dokuz"));
    EXPECT_EQ(ds.text("ETIKET"), QStringLiteral("C9/Dokuz"));
    db->exec("UPDATE CARI SET ADI = 'Nine' WHERE KOD = 'C9'");
    // Reads one row again after a change made outside the dataset, and the label must follow the
    // new ADI.
    ds.refreshRecord();
    EXPECT_EQ(ds.text("ETIKET"), QStringLiteral("C9/Nine"));
    ds.append();
    ds.setValue("KOD", QStringLiteral("C0"));
    // Typing into the field is accepted, but post must leave it out of the INSERT, since CARI has
    // no such column and the engine would refuse the statement.
    ds.setValue("ETIKET", QStringLiteral("yazılmaz"));
    ds.post();
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM CARI WHERE KOD = 'C0'").toInt(), 1);
    // ADI was not given and is null, which reads as an empty text after the slash.
    EXPECT_EQ(ds.text("ETIKET"), QStringLiteral("C0/")) << "worked out from the row stored, not the value typed";
    EXPECT_GT(calls, 0);

    // Query mode, whole: every row.
    Dataset q(db->db());
    q.setSql(QStringLiteral("SELECT KOD, ADI FROM CARI WHERE KOD IN ('C1', 'C3') ORDER BY KOD"));
    q.addCalculatedField(QStringLiteral("ETIKET"), etiket);
    q.open();
    EXPECT_EQ(shown(q), (QStringList{"C1/Ahmet", "C3/Işık"}));
    // The field is gone once the query has been closed and opened again, and its name then gives
    // -1.
    q.clearCalculatedFields();
    q.close();
    q.open();
    EXPECT_EQ(q.fieldIndex("ETIKET"), -1);
}
