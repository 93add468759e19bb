/*
 * Runs script texts through SqlScript::split and checks the statements it returns, or the error it
 * throws, without opening a database. Two tables drive the tests: one pairs a script with the
 * statements expected in order, the other pairs a malformed script with the line its error must
 * name. Each row becomes its own test through a parameterized fixture, so a new case needs only a
 * new row. The rows share no state and can run in any order.
 */
#include "db/Errors.h"
#include "db/SqlScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using darvo::DatabaseError;
using darvo::SqlScript;
using darvo::SqlStatement;

namespace {

// One statement split() should return. The text excludes the terminator and leading comments but
// keeps comments inside the statement.
struct Expected {
    const char* text;
    int line;
};

struct SplitCase {
    const char* name;
    const char* script;
    std::vector<Expected> statements;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SplitCase. Without it, a failure would show the parameter as raw bytes instead of the case name.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SqlScriptSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SqlScriptSplit, YieldsTheStatementsIsqlWouldRun)
{
    const SplitCase& c = GetParam();
    const QList<SqlStatement> got = SqlScript::split(QString::fromUtf8(c.script));
    // Must be an ASSERT: it ends the test on a size mismatch, so the loop never indexes past the
    // expected statements.
    ASSERT_EQ(got.size(), qsizetype(c.statements.size()));
    for (qsizetype i = 0; i < got.size(); ++i) {
        // toStdString() yields UTF-8, the encoding split() was fed from, so the Turkish case
        // compares byte for byte.
        EXPECT_EQ(got[i].text.toStdString(), std::string(c.statements[size_t(i)].text)) << "statement " << i;
        EXPECT_EQ(got[i].line, c.statements[size_t(i)].line) << "statement " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SqlScriptSplit,
    ::testing::Values(
        SplitCase{"plain statements, blanks and empty statements dropped",
                  "CREATE TABLE A (X INTEGER);\n\n  ;;\nDROP TABLE A ;",
                  {{"CREATE TABLE A (X INTEGER)", 1}, {"DROP TABLE A", 4}}},
        SplitCase{"terminator and doubled quote inside a literal",
                  "INSERT INTO T VALUES ('a;b', 'it''s; fine');\nSELECT 1 FROM T;",
                  {{"INSERT INTO T VALUES ('a;b', 'it''s; fine')", 1}, {"SELECT 1 FROM T", 2}}},
        SplitCase{"terminator inside a quoted identifier",
                  "CREATE TABLE \"A;\"\"B\" (X INTEGER);",
                  {{"CREATE TABLE \"A;\"\"B\" (X INTEGER)", 1}}},
        SplitCase{"comment markers inside a literal are text",
                  "INSERT INTO T VALUES ('-- no; /* nor */ this;');",
                  {{"INSERT INTO T VALUES ('-- no; /* nor */ this;')", 1}}},
        SplitCase{"terminators inside comments, leading comments stripped",
                  "-- first; not a statement\n/* block;\n   still; comment */\nSELECT 1 -- tail;\nFROM T /* a;b */;",
                  {{"SELECT 1 -- tail;\nFROM T /* a;b */", 4}}},
        SplitCase{"alternative quoting with bracket and plain delimiters",
                  "SELECT q'{a;'b}' FROM T;\nSELECT Q'!x;y!' FROM T;",
                  {{"SELECT q'{a;'b}' FROM T", 1}, {"SELECT Q'!x;y!' FROM T", 2}}},
        SplitCase{"SET TERM around a PSQL body and back",
                  "SET TERM ^ ;\nCREATE TRIGGER X FOR T BEFORE INSERT AS\nBEGIN\n  NEW.A = 1;\nEND^\n"
                  "SET TERM ; ^\nSELECT 1 FROM T;",
                  {{"CREATE TRIGGER X FOR T BEFORE INSERT AS\nBEGIN\n  NEW.A = 1;\nEND", 2},
                   {"SELECT 1 FROM T", 7}}},
        SplitCase{"multi-character terminator, lower-case command",
                  "set term !! ;\nEXECUTE BLOCK AS BEGIN END!!\nset term ; !!\n",
                  {{"EXECUTE BLOCK AS BEGIN END", 2}}},
        SplitCase{"a terminator character in a literal of a PSQL body",
                  "SET TERM ^ ;\nCREATE PROCEDURE P AS BEGIN EXCEPTION E 'x^y'; END^\nSET TERM ; ^",
                  {{"CREATE PROCEDURE P AS BEGIN EXCEPTION E 'x^y'; END", 2}}},
        SplitCase{"isql session commands and COMMIT are dropped",
                  "SET SQL DIALECT 3;\nSET NAMES UTF8;\nSET AUTODDL ON;\nset autoddl;\nCOMMIT;\n"
                  "commit work;\nCREATE TABLE A (X INTEGER);\nCOMMIT WORK;",
                  {{"CREATE TABLE A (X INTEGER)", 7}}},
        SplitCase{"a COMMIT that is part of a longer statement is kept",
                  "CREATE TABLE COMMIT_LOG (X INTEGER);",
                  {{"CREATE TABLE COMMIT_LOG (X INTEGER)", 1}}},
        SplitCase{"Turkish text and a comment after the last statement",
                  "INSERT INTO T VALUES ('Bir Güne Ait iki Kur Girilemez !');\n-- son\n",
                  {{"INSERT INTO T VALUES ('Bir Güne Ait iki Kur Girilemez !')", 1}}},
        SplitCase{"q followed by a quote inside a name is not alternative quoting",
                  "SELECT AQ'x;' FROM T;",
                  {{"SELECT AQ'x;' FROM T", 1}}}));

struct BrokenCase {
    const char* name;
    const char* script;
    int line; // the line the error names
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class SqlScriptBroken : public ::testing::TestWithParam<BrokenCase> {};

// Passes only if split() throws a DatabaseError; an exception of another type escapes the catch
// and fails the test.
TEST_P(SqlScriptBroken, IsRefusedNamingTheLine)
{
    const BrokenCase& c = GetParam();
    try {
        SqlScript::split(QString::fromUtf8(c.script));
        // Reached only when split() returns normally.
        FAIL() << "no error for " << c.name;
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("satır %1").arg(c.line))) << e.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SqlScriptBroken,
    ::testing::Values(BrokenCase{"last statement without terminator", "SELECT 1 FROM T;\nSELECT 2 FROM T", 2},
                      BrokenCase{"statement left open by SET TERM",
                                 "SET TERM ^ ;\nCREATE PROCEDURE P AS BEGIN END;\n", 2},
                      BrokenCase{"unterminated literal", "SELECT 1 FROM T;\n\nSELECT 'abc; FROM T;", 3},
                      BrokenCase{"unterminated block comment", "SELECT 1 FROM T;\n/* never closed;", 2},
                      BrokenCase{"unterminated alternative quote", "SELECT q'{abc;' FROM T;", 1}));

} // namespace
