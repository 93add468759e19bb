// What the global handler shows for the errors any statement can meet: a
// Turkish text for every one, the engine's own words only under a Turkish
// lead sentence, and after a lost connection the same text for every next
// try.

#include "core/ErrorTranslation.h"
#include "core/LocalServer.h"
#include "core/Login.h"
#include "db/Connection.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"

#include "support/FirmFolder.h"
#include "support/TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>

using namespace darvo;
using darvo::test::FirmFolder;
using darvo::test::TestDatabase;

namespace {

// The error one statement gives, with its values bound.
DatabaseError failureOf(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(db);
    // Some errors already appear when the engine parses the statement, others only when it runs
    // with its values. Either way the caller gets the error of the step that failed.
    if (!q.prepare(sql))
        return DatabaseError(q.lastError());
    // Values are bound by position, so the list must follow the order of the question marks.
    for (const QVariant& v : values)
        q.addBindValue(v);
    // This marks the test as failed but does not stop it; the error returned afterwards is then an
    // empty one.
    if (q.exec())
        ADD_FAILURE() << "the statement did not fail: " << sql.toStdString();
    return DatabaseError(q.lastError());
}

// English words of the engine's and the driver's texts.
bool looksEnglish(const QString& text)
{
    // The comparison is case-sensitive, so each word stands as the English texts write it, such as
    // "Unable" at the start of a sentence.
    for (const char* w : {"error", "Unable", "truncation", "overflow", "connection", "conversion", "parameter"}) {
        if (text.contains(QLatin1String(w)))
            return true;
    }
    return false;
}

TEST(DatabaseFaultTextTest, EveryFaultAValueCanCauseShowsInTurkishAndSaysWhatWasWrong)
{
    TestDatabase db;
    // The narrow columns make the faults easy to cause. NUMERIC(9,4) is kept as a 32-bit integer
    // scaled by 10000, so 123456789.5 would need 1234567895000, far beyond about 2.1 billion.
    // NUMERIC(18,8) is a scaled 64-bit integer, and 123456789012345678 times 10^8 is about 1.2 *
    // 10^25, beyond about 9.2 * 10^18.
    db.exec("CREATE TABLE T (A VARCHAR(5), N NUMERIC(9,4), K NUMERIC(18,8), D DATE)");
    // Each row gives a statement, its bound values, the kind expected and fragments of the text.
    // Fragments in brackets repeat the value that was refused, so the user can see which entry to
    // correct.
    const struct {
        const char* name;
        QString sql;
        QVariantList values;
        DatabaseFault kind;
        QStringList says; // what the text must hold
    } cases[] = {
        {"text longer than its column", QStringLiteral("INSERT INTO T (A) VALUES ('abcdefgh')"), {},
         DatabaseFault::TextTooLong, {QStringLiteral("Girilen metin alana sığmıyor"), QStringLiteral("en çok 5 karakter")}},
        {"bound text longer than the column it is compared with",
         QStringLiteral("SELECT 1 FROM T WHERE A = ?"), {QString(60, QLatin1Char('x'))},
         DatabaseFault::TextTooLong, {QStringLiteral("Girilen metin alana sığmıyor"), QStringLiteral("en çok 5 karakter")}},
        {"number beyond its column", QStringLiteral("INSERT INTO T (N) VALUES (123456789.5)"), {},
         DatabaseFault::NumberTooLarge, {QStringLiteral("Girilen sayı"), QStringLiteral("sınırı aşıyor")}},
        {"bound rate beyond what its column's type holds", QStringLiteral("INSERT INTO T (A, N, K) VALUES (?, ?, ?)"),
         {QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("123456789012345678")},
         DatabaseFault::NumberTooLarge, {QStringLiteral("Girilen sayı (123456789012345678)"), QStringLiteral("sınırı aşıyor")}},
        {"bound text that is no number", QStringLiteral("INSERT INTO T (N) VALUES (?)"), {QStringLiteral("on iki")},
         DatabaseFault::NotConvertible, {QStringLiteral("Girilen değer (on iki)"), QStringLiteral("sayı ya da tarih")}},
        {"bound text that is no date", QStringLiteral("INSERT INTO T (D) VALUES (?)"), {QStringLiteral("31/02/2024x")},
         DatabaseFault::NotConvertible, {QStringLiteral("Girilen değer (31/02/2024x)"), QStringLiteral("tarih")}},
        {"text the engine cannot read as a date", QStringLiteral("INSERT INTO T (D) VALUES ('yarın')"), {},
         DatabaseFault::NotConvertible, {QStringLiteral("Girilen değer (yarın)")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DatabaseError e = failureOf(db.db(), c.sql, c.values);
        // The kind and the sentence are checked apart: a right kind with a poor text fails below,
        // and a wrong kind shows the engine's own message here.
        EXPECT_EQ(classifyDatabaseFault(e).kind, c.kind) << e.message().toStdString();
        const QString shown = translateDatabaseError(e);
        for (const QString& s : c.says)
            EXPECT_TRUE(shown.contains(s)) << shown.toStdString();
        EXPECT_FALSE(looksEnglish(shown)) << shown.toStdString();
    }
    // Every INSERT above must have failed as a whole, so the table is still empty.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM T").toInt(), 0);
}

TEST(DatabaseFaultTextTest, AnErrorNothingKnowsLeadsInTurkishWithTheEnginesTextBelow)
{
    TestDatabase db;
    // A missing table is a programming or schema error, not one a user's value can cause, so no
    // specific sentence exists for it.
    const DatabaseError unknown = failureOf(db.db(), QStringLiteral("SELECT X FROM YOK_BOYLE_TABLO"));
    const QString shown = translateDatabaseError(unknown);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Veritabanı işlemi tamamlanamadı."))) << shown.toStdString();
    // The name the engine complained about must stay readable below the lead, since it is what
    // support needs to find the cause.
    EXPECT_TRUE(shown.contains(QStringLiteral("YOK_BOYLE_TABLO"))) << shown.toStdString();

    // The table's rows and the program's own words go before the lead.
    db.exec("CREATE EXCEPTION CARI_PASIF 'Pasif cari'");
    // The exception's name selects the sentence from the translation table; its stored text 'Pasif
    // cari' is not what the user sees.
    EXPECT_EQ(translateDatabaseError(failureOf(db.db(), QStringLiteral(
                  "EXECUTE BLOCK AS BEGIN EXCEPTION CARI_PASIF; END"))),
              QStringLiteral("Bu Cari Pasif Durumda İşlem Yapılamaz !"));
    // An error built from the program's own text carries no engine fault and must come back
    // unchanged, without the general lead.
    EXPECT_EQ(translateDatabaseError(DatabaseError(QStringLiteral("Tablo bulunamadı: X"))),
              QStringLiteral("Tablo bulunamadı: X"));
}

// What the user reads after a lost connection: one text for the failure
// and for every try after it.
void expectConnectionLost(const QList<DatabaseError>& tries)
{
    // One try could not show that the text stays the same. Stopping here also keeps first() from
    // being called on an empty list.
    ASSERT_GE(tries.size(), 2);
    const QString first = translateDatabaseError(tries.first());
    EXPECT_TRUE(first.startsWith(QStringLiteral("Veritabanı sunucusu ile bağlantı koptu"))) << first.toStdString();
    for (const DatabaseError& e : tries) {
        EXPECT_EQ(classifyDatabaseFault(e).kind, DatabaseFault::ConnectionLost) << e.message().toStdString();
        // The driver's words differ between the first failure and the later ones, so the texts are
        // compared with the first and not only by their opening.
        EXPECT_EQ(translateDatabaseError(e), first) << e.message().toStdString();
    }
}

TEST(DatabaseFaultTextTest, ALostConnectionGivesTheSameTurkishTextOnEveryNextTry)
{
    // The test has two routes: with a server listening it kills a real server process, and without
    // one it builds the driver errors by hand and checks only their classification and text.
    if (!SystemFirebirdService::portAcceptsConnections(SystemFirebirdService::DefaultPort)) {
        // No server here: the driver's errors as the client reports a
        // server process that died, the read that failed and the writes
        // of every next statement.
        expectConnectionLost(
            {DatabaseError(QSqlError(QStringLiteral("Unable to start a transaction"),
                                     QStringLiteral("Error reading data from the connection."),
                                     QSqlError::TransactionError, QString::number(fbcode::NetReadError))),
             DatabaseError(QSqlError(QStringLiteral("Unable to start a transaction"),
                                     QStringLiteral("Error writing data to the connection."),
                                     QSqlError::TransactionError, QString::number(fbcode::NetWriteError)))});
        // The constructed errors have been checked by now, so without a server the test ends here
        // as passed, not skipped.
        return;
    }
    FirmFolder folder;
    folder.openToServer();
    folder.settings().setServerName(QStringLiteral("localhost:"));
    // The connection has to go through the server at localhost: an embedded one would run inside
    // this process, and there would be no separate process to kill.
    const ConnectionParams p = LoginLoop::administratorParamsFor(folder.settings(), QStringLiteral("ACME.GDB"),
                                                                QString::fromLatin1(Settings::DefaultServerPassword));
    const QString name = QStringLiteral("fault-lost");
    {
    QSqlDatabase db = Connection::open(name, p);
    QSqlQuery pid(db);
    // The connection asks for the process behind its own attachment, so the signal below goes to
    // the process serving this very connection.
    ASSERT_TRUE(pid.exec(QStringLiteral("SELECT MON$SERVER_PID FROM MON$ATTACHMENTS "
                                        "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION")) && pid.next());
    const qint64 serverPid = pid.value(0).toLongLong();
    // The result is released while the server still lives; after the kill nothing could be closed
    // in an orderly way.
    pid.finish();
    // Classic mode: the process serves this connection only.
    ASSERT_EQ(::kill(pid_t(serverPid), SIGKILL), 0);
    QList<DatabaseError> tries;
    // The first statement meets the broken connection and the next two meet what it left behind.
    // All three must read alike to the user.
    for (int i = 0; i < 3; ++i)
        tries << failureOf(db, QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE"));
    expectConnectionLost(tries);
    }
    // The block above has ended, so its query and its database handle are gone before the named
    // connection is closed.
    Connection::close(name);
}

} // namespace
