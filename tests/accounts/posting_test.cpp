// Posting that stays fast as history grows: every lookup of the posting path
// is planned on an index, running balances are computed when read (from any
// starting moment) and no posting writes another row of the account, the
// stored balances come up to date when recomputed, and the expense and
// income halves of the schema are the generator's output.

#include "AccountsFirm.h"

#include "accounts/CariBakiye.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "db/SqlScript.h"
#include "db/fbsql/FbApi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace darvo::test {
namespace {

QString sourceRoot()
{
    return QStringLiteral(DARVO_SOURCE_DIR);
}

QString readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// ------------------------------------------------ statements and their text

// SQL without its comments; string literals are kept as they are.
QString withoutComments(const QString& sql)
{
    QString out;
    out.reserve(sql.size());
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'')) {
            const qsizetype end = sql.indexOf(QLatin1Char('\''), i + 1);
            const qsizetype stop = end < 0 ? sql.size() - 1 : end;
            out += sql.mid(i, stop - i + 1);
            i = stop;
        } else if (c == QLatin1Char('-') && sql.mid(i, 2) == QLatin1String("--")) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? sql.size() : end - 1;
            out += QLatin1Char(' ');
        } else if (c == QLatin1Char('/') && sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? sql.size() : end + 1;
            out += QLatin1Char(' ');
        } else {
            out += c;
        }
    }
    return out;
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('?')
        || c == QLatin1Char('.') || c == QLatin1Char('\'') || c == QLatin1Char('"');
}

// The text two statements are compared by: upper case, no comments, PSQL
// variables (:X) and record fields (NEW.X, OLD.X) as "?", a typed parameter
// CAST(? AS type) as "?", and whitespace only where it separates two words.
QString canonical(const QString& sql)
{
    static const QRegularExpression variable(QStringLiteral(R"(:\s*[A-Z_][A-Z0-9_$]*|\b(NEW|OLD)\.[A-Z_][A-Z0-9_$]*)"));
    static const QRegularExpression cast(QStringLiteral(R"(CAST\s*\(\s*\?\s+AS\s+[A-Z0-9_ ]+(\(\s*\d+\s*(,\s*\d+\s*)?\))?\s*\))"));
    QString text = withoutComments(sql).toUpper();
    text.replace(variable, QStringLiteral("?"));
    text.replace(cast, QStringLiteral("?"));
    QString out;
    bool space = false;
    for (const QChar c : std::as_const(text)) {
        if (c.isSpace()) {
            space = true;
            continue;
        }
        if (space && !out.isEmpty() && isWordChar(out.back()) && isWordChar(c))
            out += QLatin1Char(' ');
        space = false;
        out += c;
    }
    return out;
}

// A trigger, procedure or function of the schema scripts: its last
// definition, as canonical text.
struct PsqlObject {
    QString kind;
    QString name;
    QString body;
};

std::map<QString, PsqlObject> psqlObjects()
{
    static const QRegularExpression head(
        QStringLiteral(R"(^(?:CREATE OR ALTER|RECREATE|CREATE|ALTER) (PROCEDURE|TRIGGER|FUNCTION) ([A-Z0-9_$]+))"));
    // An ALTER without a body (a trigger's new position) keeps the definition.
    static const QRegularExpression bodyless(QStringLiteral(R"(^ALTER TRIGGER [A-Z0-9_$]+( (ACTIVE|INACTIVE|POSITION \d+))*;?$)"));
    std::map<QString, PsqlObject> objects;
    QDir dir(QStringLiteral(":/schema"));
    for (const QString& file : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        for (const SqlStatement& st : SqlScript::split(readText(dir.filePath(file)))) {
            const QString text = canonical(st.text);
            const auto m = head.match(text);
            if (m.hasMatch() && !bodyless.match(text).hasMatch())
                objects[m.captured(2)] = PsqlObject{m.captured(1), m.captured(2), text};
        }
    }
    return objects;
}

// The posting path: every trigger, and every procedure or function a body
// on the path names. Points into `objects`.
std::vector<const PsqlObject*> postingPath(const std::map<QString, PsqlObject>& objects)
{
    std::set<QString> reached;
    std::vector<const PsqlObject*> queue;
    for (const auto& [name, o] : objects) {
        if (o.kind == QLatin1String("TRIGGER")) {
            reached.insert(name);
            queue.push_back(&o);
        }
    }
    for (size_t i = 0; i < queue.size(); ++i) {
        for (const auto& [name, o] : objects) {
            if (reached.count(name))
                continue;
            const QRegularExpression mention(QStringLiteral("(?<![A-Z0-9_$])%1(?![A-Z0-9_$])").arg(QRegularExpression::escape(name)));
            if (queue[i]->body.contains(mention)) {
                reached.insert(name);
                queue.push_back(&o);
            }
        }
    }
    return queue;
}

// The statements of schema/posting-statements.txt as written (comments
// stripped), in order.
QStringList listedStatements(const QString& text)
{
    QStringList out;
    for (const QString& part : withoutComments(text).split(QLatin1Char(';'))) {
        if (!part.trimmed().isEmpty())
            out << part.trimmed();
    }
    return out;
}

// The tables that grow with the firm's history as documents post: the
// movement tables (HAREKET in the name) and the rows postings keep per
// document or line beside them (an invoice's sums per VAT rate, the lines a
// salesperson sold, what collection slips paid of a document).
std::set<QString> movementTables(const QSqlDatabase& db)
{
    std::set<QString> out{QStringLiteral("FATURA_KDV_TOPLAM"), QStringLiteral("PERSONEL_SATIS"),
                          QStringLiteral("CARI_BORDRO_KAPAMA")};
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                              "WHERE RDB$VIEW_BLR IS NULL AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                              "AND RDB$RELATION_NAME CONTAINING 'HAREKET'"));
    while (q.next())
        out.insert(q.value(0).toString());
    return out;
}

// What the list fails to cover: statements of the list found in no body of
// the posting path, and places where a body of the path reaches a movement
// table outside every listed statement.
std::vector<std::string> coverageFaults(const std::vector<const PsqlObject*>& path, const QStringList& listed,
                                        const std::set<QString>& tables)
{
    std::vector<std::string> faults;
    std::map<const PsqlObject*, std::vector<std::pair<qsizetype, qsizetype>>> covered;
    for (const QString& statement : listed) {
        const QString needle = canonical(statement);
        bool found = false;
        for (const PsqlObject* o : path) {
            for (qsizetype at = o->body.indexOf(needle); at >= 0; at = o->body.indexOf(needle, at + 1)) {
                const qsizetype end = at + needle.size();
                const bool startsClean = at == 0 || !isWordChar(o->body[at - 1]);
                const QStringView rest = QStringView(o->body).mid(end);
                const bool endsClean = rest.isEmpty() || rest.startsWith(QLatin1Char(';')) || rest.startsWith(QLatin1Char(')'))
                    || rest.startsWith(QLatin1String(" INTO ")) || rest.startsWith(QLatin1String(" DO "));
                if (startsClean && endsClean) {
                    covered[o].push_back({at, end});
                    found = true;
                }
            }
        }
        if (!found)
            faults.push_back("listed but in no trigger or procedure: " + needle.toStdString());
    }
    QStringList names;
    for (const QString& t : tables)
        names << QRegularExpression::escape(t);
    const QRegularExpression reference(QStringLiteral("(?:\\bFROM|\\bJOIN|\\bUPDATE|\\bUPDATE OR INSERT INTO) (%1)(?![A-Z0-9_$])")
                                           .arg(names.join(QLatin1Char('|'))));
    for (const PsqlObject* o : path) {
        for (auto it = reference.globalMatch(o->body); it.hasNext();) {
            const auto m = it.next();
            bool inside = false;
            for (const auto& [from, to] : covered[o])
                inside = inside || (m.capturedStart() >= from && m.capturedStart() < to);
            if (!inside)
                faults.push_back(o->name.toStdString() + " reaches " + m.captured(1).toStdString() + " unlisted: "
                                 + o->body.mid(m.capturedStart(), 120).toStdString());
        }
    }
    return faults;
}

// The indexes that find a movement by the document that made it: those
// whose leading columns are the document's code and number (ISLEMKODU,
// ISLEMNO) or, for a stock movement, its kind and line (ISLEMTURU,
// LINEINDEX), whatever their names.
std::set<QString> sourceIndexes(const QSqlDatabase& db)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT TRIM(S.RDB$INDEX_NAME), TRIM(S.RDB$FIELD_NAME) FROM RDB$INDEX_SEGMENTS S "
                                              "WHERE S.RDB$FIELD_POSITION < 2 ORDER BY 1, S.RDB$FIELD_POSITION"));
    std::map<QString, QStringList> leading;
    while (q.next())
        leading[q.value(0).toString()] << q.value(1).toString();
    const QStringList byDocument{QStringLiteral("ISLEMKODU"), QStringLiteral("ISLEMNO")};
    const QStringList byLine{QStringLiteral("ISLEMTURU"), QStringLiteral("LINEINDEX")};
    std::set<QString> out;
    for (const auto& [index, columns] : leading) {
        if (columns == byDocument || columns == byLine)
            out.insert(index);
    }
    return out;
}

// Whether a statement finds the rows of one table (by its alias) by both
// columns of a source key, each compared with "=": the alias's own columns,
// or unqualified ones when the statement names that table alone.
bool namesSource(const QString& text, const QString& alias, bool alone)
{
    const QString prefix = QStringLiteral("(?<![A-Z0-9_$.])") + (alone ? QStringLiteral("(?:") + QRegularExpression::escape(alias) + QStringLiteral("\\.)?")
                                                                      : QRegularExpression::escape(alias) + QStringLiteral("\\."));
    auto compared = [&](const char* column) {
        return QRegularExpression(prefix + QLatin1String(column) + QStringLiteral(" ?=")).match(text).hasMatch();
    };
    return (compared("ISLEMKODU") && compared("ISLEMNO")) || (compared("ISLEMTURU") && compared("LINEINDEX"));
}

// The listed statements whose plan reads a movement table NATURAL, or looks
// a movement up by its source index (sourceIndexes) together with another
// index, ANDed with it or walked for the order (an account's or a stock's,
// which walks all of its movements to narrow a lookup of one or two rows),
// or finds a movement named by its source (ISLEMKODU and ISLEMNO, or
// ISLEMTURU and LINEINDEX, given) through another index alone, each with
// its plan.
std::vector<std::string> naturalScans(const QSqlDatabase& db, const QStringList& listed, const std::set<QString>& tables)
{
    static const QRegularExpression source(QStringLiteral(
        R"(\b(?:FROM|JOIN|UPDATE|INTO) ([A-Z0-9_$]+)(?: (?!WHERE\b|SET\b|JOIN\b|ON\b|LEFT\b|INNER\b|ORDER\b|GROUP\b|VALUES\b|MATCHING\b|AS\b)([A-Z0-9_$]+))?)"));
    static const QRegularExpression natural(QStringLiteral(R"(([A-Z0-9_$]+) NATURAL)"));
    static const QRegularExpression indexes(QStringLiteral(R"(([A-Z0-9_$]+) (?:ORDER ([A-Z0-9_$]+) )?INDEX \(([^)]*)\))"));
    const std::set<QString> bySourceIndex = sourceIndexes(db);
    std::vector<std::string> out;
    for (const QString& statement : listed) {
        const QString text = withoutComments(statement).toUpper().simplified();
        std::map<QString, QString> tableOf;
        for (auto it = source.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            tableOf[m.captured(1)] = m.captured(1);
            if (!m.captured(2).isEmpty())
                tableOf[m.captured(2)] = m.captured(1);
        }
        QSqlQuery q(db);
        if (!q.prepare(statement)) {
            out.push_back("does not prepare: " + text.toStdString() + ": " + q.lastError().text().toStdString());
            continue;
        }
        const QString plan = fbsql::statementPlan(q);
        for (auto it = natural.globalMatch(plan); it.hasNext();) {
            const QString table = tableOf[it.next().captured(1)];
            if (tables.count(table))
                out.push_back(table.toStdString() + " read whole by " + text.toStdString() + "\n  " + plan.toStdString());
        }
        for (auto it = indexes.globalMatch(plan); it.hasNext();) {
            const auto m = it.next();
            QStringList used;
            for (const QString& i : m.captured(3).split(QLatin1Char(','), Qt::SkipEmptyParts))
                used << i.trimmed();
            if (!m.captured(2).isEmpty())
                used << m.captured(2);
            const bool bySource = std::any_of(used.begin(), used.end(), [&](const QString& i) { return bySourceIndex.count(i) > 0; });
            const QString table = tableOf[m.captured(1)];
            if (!tables.count(table))
                continue;
            if (bySource && used.size() > 1)
                out.push_back(table.toStdString() + " source index joined by another in " + text.toStdString() + "\n  "
                              + plan.toStdString());
            else if (!bySource && namesSource(text, m.captured(1), tableOf.size() == 1))
                out.push_back(table.toStdString() + " looked up by its source on another index in " + text.toStdString()
                              + "\n  " + plan.toStdString());
        }
    }
    return out;
}

class PostingPlans : public AccountsFirm {
protected:
    QStringList listed() const
    {
        const QString text = readText(sourceRoot() + QStringLiteral("/schema/posting-statements.txt"));
        EXPECT_FALSE(text.isEmpty()) << "schema/posting-statements.txt not found";
        return listedStatements(text);
    }
};

// The client layer reads the engine's plan of a prepared statement.
TEST_F(PostingPlans, PlanOfAPreparedStatement)
{
    QSqlQuery byDocument(m_db);
    ASSERT_TRUE(byDocument.prepare(QStringLiteral("SELECT H.INDEXNO FROM CARI_HAREKET H WHERE H.ISLEMKODU = ? AND H.ISLEMNO = ?")));
    EXPECT_EQ(fbsql::statementPlan(byDocument), QStringLiteral("PLAN (H INDEX (CARI_HAREKET_KAYNAK))"));
    QSqlQuery byText(m_db);
    ASSERT_TRUE(byText.prepare(QStringLiteral("UPDATE CARI_HAREKET SET BAKIYE = 0 WHERE ACIKLAMA = ?")));
    EXPECT_EQ(fbsql::statementPlan(byText), QStringLiteral("PLAN (CARI_HAREKET NATURAL)"));
    QSqlQuery none(m_db);
    ASSERT_TRUE(none.prepare(QStringLiteral("INSERT INTO SORUMLULUK_MERKEZI (ACIKLAMA) VALUES (?)")));
    EXPECT_EQ(fbsql::statementPlan(none), QString());
    QSqlQuery notPrepared(m_db);
    EXPECT_THROW(fbsql::statementPlan(notPrepared), DatabaseError);
}

// Every statement the triggers and the procedures they call run against a
// movement table is listed, and none of them reads a movement table whole.
TEST_F(PostingPlans, EveryPostingLookupIsListedAndIndexed)
{
    const auto objects = psqlObjects();
    ASSERT_TRUE(objects.count(QStringLiteral("CARI_HAREKET_YAZ")));
    const auto path = postingPath(objects);
    const auto tables = movementTables(m_db);
    ASSERT_TRUE(tables.count(QStringLiteral("CARI_HAREKET_AYRINTI")));
    const QStringList statements = listed();
    ASSERT_FALSE(statements.isEmpty());

    for (const std::string& fault : coverageFaults(path, statements, tables))
        ADD_FAILURE() << fault;
    for (const std::string& scan : naturalScans(m_db, statements, tables))
        ADD_FAILURE() << scan;
}

// The two checks above catch what they are for: a statement missing from
// the list, and a lookup whose index is gone.
TEST_F(PostingPlans, TheChecksNoticeAnUnlistedStatementAndAMissingIndex)
{
    const auto objects = psqlObjects();
    const auto path = postingPath(objects);
    const auto tables = movementTables(m_db);
    QStringList statements = listed();
    const QString dropped = canonical(QStringLiteral("DELETE FROM CARI_HAREKET_KURLU K WHERE K.AYRINTI_INDEXNO = ?"));
    const qsizetype before = statements.size();
    statements.removeIf([&](const QString& s) { return canonical(s) == dropped; });
    ASSERT_EQ(statements.size(), before - 1);
    const auto faults = coverageFaults(path, statements, tables);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].rfind("CARI_HAREKET_AYRINTI_AIUD reaches CARI_HAREKET_KURLU unlisted", 0), 0u) << faults[0];

    // Lookups by the document that also name the card: the card's index
    // beside the source index, or walked for the order. The first is an
    // invoice's account movement as it was written first.
    // The last two are planned on the card's index alone, as the engine may
    // choose when the card has few rows in its statistics.
    const char* joinedBy = " source index joined by another";
    const char* cardOnly = " looked up by its source on another index";
    const struct {
        const char* statement;
        const char* table;
        const char* fault;
    } joinedCases[] = {
        {"SELECT C.BORC - C.ALACAK FROM CARI_HAREKET C WHERE C.ISLEMKODU = ? AND C.ISLEMNO = ? AND C.CARIKOD = ?",
         "CARI_HAREKET", joinedBy},
        {"SELECT H.MIKTAR FROM STOK_HAREKET H WHERE H.ISLEMTURU = ? AND H.LINEINDEX = ? AND H.STOKKODU = ?",
         "STOK_HAREKET", joinedBy},
        {"SELECT FIRST 1 K.BORC FROM KASA_HAREKET K WHERE K.ISLEMKODU = ? AND K.ISLEMNO = ? AND K.KASAKODU = ? "
         "ORDER BY K.KASAKODU, K.TARIHSAAT, K.INDEXNO",
         "KASA_HAREKET", joinedBy},
        {"SELECT C.BORC FROM CARI_HAREKET C WHERE C.ISLEMKODU = ? AND C.ISLEMNO = ? AND C.CARIKOD = ? "
         "PLAN (C INDEX (CARI_HAREKET_IDX1))",
         "CARI_HAREKET", cardOnly},
        {"UPDATE STOK_HAREKET SET MIKTAR = 0 WHERE ISLEMTURU = ? AND LINEINDEX = ? AND STOKKODU = ? "
         "PLAN (STOK_HAREKET INDEX (STOK_HAREKET_IDX1))",
         "STOK_HAREKET", cardOnly},
    };
    for (const auto& c : joinedCases) {
        const auto joined = naturalScans(m_db, {QString::fromLatin1(c.statement)}, tables);
        ASSERT_EQ(joined.size(), 1u) << c.statement;
        EXPECT_EQ(joined[0].rfind(std::string(c.table) + c.fault, 0), 0u) << joined[0];
    }
    // A lookup by the card alone names no source and is not taken for one.
    EXPECT_TRUE(naturalScans(m_db, {QStringLiteral("SELECT C.BORC FROM CARI_HAREKET C WHERE C.CARIKOD = ? AND C.ISLEMNO = ?")},
                             tables)
                    .empty());

    exec(QStringLiteral("DROP INDEX CARI_HAREKET_KAYNAK"));
    const auto scans = naturalScans(m_db, listed(), tables);
    // CARI_HAREKET_YAZ's DELETE and UPDATE, FATURA_BIU's lookup, FATURA_CARI_YAZ's settlement check
    ASSERT_EQ(scans.size(), 4u);
    for (const std::string& s : scans)
        EXPECT_EQ(s.rfind("CARI_HAREKET read whole", 0), 0u) << s;
}

// --------------------------------------------------------------- balances

class PostingBalances : public AccountsFirm {
protected:
    void SetUp() override
    {
        AccountsFirm::SetUp();
        exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
        for (const char* day : {"2025-01-01", "2025-01-05", "2025-01-10", "2025-02-01"})
            exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES (?, 1, 30)"), {QString::fromLatin1(day)});
        addAccount(QStringLiteral("K001"));
        addAccount(QStringLiteral("U001"), QStringLiteral("Dolar"), 1);
        addAccount(QStringLiteral("T001"));
        exec(QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD) VALUES ('G1', 'Kira')"));
    }
    // A detail row of a document, its amounts in its own currency as text.
    void detail(const QString& code, const char* when, int currency, const char* debit, const char* credit,
                const char* doc, int islemKodu = 1) const
    {
        exec(QStringLiteral("INSERT INTO CARI_HAREKET_AYRINTI (CARIKOD, TARIHSAAT, ISLEMKODU, TIPI, PARABIRIMI, KBORC, KALACAK, DOSYANO) "
                            "VALUES (?, ?, ?, 2, ?, ?, ?, ?)"),
             {code, QString::fromLatin1(when), islemKodu, currency, QString::fromLatin1(debit), QString::fromLatin1(credit),
              QString::fromLatin1(doc)});
    }
    void history() const
    {
        addMovement(QStringLiteral("K001"), QStringLiteral("2025-01-05T00:00:00"), "100", "0", QStringLiteral("B"));
        addMovement(QStringLiteral("K001"), QStringLiteral("2025-01-05T00:00:00"), "0", "40", QStringLiteral("A"));
        addMovement(QStringLiteral("K001"), QStringLiteral("2025-01-10T00:00:00"), "7.25", "0", QStringLiteral("C"));
        addMovement(QStringLiteral("K001"), QStringLiteral("2025-02-01T00:00:00"), "0", "0.25", QStringLiteral("D"));
        for (const QString& code : {QStringLiteral("K001"), QStringLiteral("U001")}) {
            detail(code, "2025-01-05", 1, "10", "0", "B");
            detail(code, "2025-01-05", 0, "0", "50", "A");
            detail(code, "2025-01-10", 1, "0", "2.5", "C");
            detail(code, "2025-02-01", 0, "120", "0", "D");
        }
        // Rows of one currency only, as most accounts have them.
        detail(QStringLiteral("T001"), "2025-01-10", 1, "0", "4", "B");
        detail(QStringLiteral("T001"), "2025-01-05", 1, "5.5", "0", "A");
        detail(QStringLiteral("T001"), "2025-02-01", 1, "1", "0", "C");
    }
};

// From any moment on, the balances of the rows are those of the full card:
// the walk starts from the card's totals less the rows from then on. The
// detail rows of one currency and of several take different roads.
TEST_F(PostingBalances, BalancesFromAnyMomentAreThoseOfTheWholeCard)
{
    history();
    struct Source {
        const char* procedure;
        const char* columns;
        const char* table;
    };
    const Source sources[] = {{"CARI_HAREKET_BAKIYELI", "Y.BAKIYE", "CARI_HAREKET"},
                              {"CARI_AYRINTI_BAKIYELI", "Y.BAKIYE, Y.KBAKIYE", "CARI_HAREKET_AYRINTI"},
                              {"CARI_KURLU_BAKIYELI", "Y.BAKIYE", "CARI_HAREKET_KURLU"}};
    const char* moments[] = {"2024-12-31", "2025-01-05", "2025-01-06", "2025-02-01", "2025-03-01"};
    for (const Source& s : sources) {
        for (const QString& code : {QStringLiteral("K001"), QStringLiteral("U001"), QStringLiteral("T001")}) {
            const QString sql = QStringLiteral("SELECT H.INDEXNO, %1 FROM %2(?, ?) Y JOIN %3 H ON H.INDEXNO = Y.INDEXNO "
                                               "WHERE H.TARIHSAAT >= ? ORDER BY H.TARIHSAAT, H.DOSYANO, H.INDEXNO")
                                    .arg(QLatin1String(s.columns), QLatin1String(s.procedure), QLatin1String(s.table));
            for (const char* moment : moments) {
                const QString from = QString::fromLatin1(moment);
                EXPECT_EQ(rows(sql, {code, from, from}), rows(sql, {code, QVariant(), from}))
                    << s.procedure << " " << code.toStdString() << " from " << moment;
            }
        }
    }
    // The full cards, as the views give them: every row in the card's order.
    EXPECT_EQ(rows(QStringLiteral("SELECT DOSYANO, BAKIYE FROM VW_CARI_HAREKET WHERE CARIKOD = 'K001' "
                                  "ORDER BY TARIHSAAT, DOSYANO, INDEXNO")),
              (std::vector<std::string>{"A|-40.00", "B|60.00", "C|67.25", "D|67.00"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT DOSYANO, BAKIYE, KALANBAKIYE FROM VW_CARI_HAREKET_AYRINTI WHERE CARIKOD = 'U001' "
                                  "ORDER BY TARIHSAAT, DOSYANO, SIRANO")),
              (std::vector<std::string>{"A|-50.00|-50.00", "B|250.00|10.00", "C|175.00|7.50", "D|295.00|70.00"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT DOSYANO, BAKIYE FROM VW_CARI_HAREKET_KURLU WHERE CARIKOD = 'U001' "
                                  "ORDER BY TARIHSAAT, DOSYANO, SIRANO")),
              (std::vector<std::string>{"A|-1.67", "B|8.33", "C|5.83", "D|9.83"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT DOSYANO, BAKIYE, KALANBAKIYE FROM VW_CARI_HAREKET_AYRINTI WHERE CARIKOD = 'T001' "
                                  "ORDER BY TARIHSAAT, DOSYANO, SIRANO")),
              (std::vector<std::string>{"A|165.00|5.50", "B|45.00|1.50", "C|75.00|2.50"}));
}

// A back-dated posting changes its own rows and the totals, and not one row
// of the account's later history: another workstation editing a later row
// at the same moment is not held up by it.
TEST_F(PostingBalances, ABackDatedPostingLeavesEveryOtherRowAlone)
{
    history();
    durumBakiyeHesapla(m_db, QStringLiteral("K001"));
    // Every row of the account's history but the one the other workstation
    // corrects below, with the transaction that wrote it.
    const QString versions = QStringLiteral(
        "SELECT 'G', INDEXNO, RDB$RECORD_VERSION, BAKIYE FROM CARI_HAREKET "
        " WHERE CARIKOD = 'K001' AND DOSYANO IN ('A', 'B', 'C') UNION ALL "
        "SELECT 'A', INDEXNO, RDB$RECORD_VERSION, BAKIYE FROM CARI_HAREKET_AYRINTI "
        " WHERE CARIKOD = 'K001' AND DOSYANO IN ('A', 'B', 'C') UNION ALL "
        "SELECT 'K', INDEXNO, RDB$RECORD_VERSION, BAKIYE FROM CARI_HAREKET_KURLU "
        " WHERE CARIKOD = 'K001' AND DOSYANO IN ('A', 'B', 'C') ORDER BY 1, 2");
    const auto before = rows(versions);
    ASSERT_EQ(before.size(), 9u);

    ConnectionParams p;
    p.databasePath = m_db.databaseName();
    p.lockTimeout = 0;
    const QString other = m_name + QStringLiteral("-other");
    QSqlDatabase second = Connection::open(other, p);
    {
        ASSERT_TRUE(m_db.transaction());
        // An expense slip dated before the whole history, posted and not yet committed.
        exec(QStringLiteral("INSERT INTO GIDER_BORDRO (BORNOSOL, BORNOSAG, TARIH, CARIKOD) VALUES ('GF', 1, '2024-12-01', 'K001')"));
        exec(QStringLiteral("INSERT INTO GIDER_BORDRO_HAREKET (LINEINDEX, GIDERKODU, TUTARI) "
                            "SELECT INDEXNO, 'G1', 12.5 FROM GIDER_BORDRO"));
        // Meanwhile the other workstation corrects a later document's note.
        EXPECT_NO_THROW(runQuery(second, QStringLiteral("UPDATE CARI_HAREKET SET ACIKLAMA = 'düzeltildi' WHERE DOSYANO = 'D'")));
        EXPECT_NO_THROW(runQuery(second, QStringLiteral("UPDATE CARI_HAREKET_AYRINTI SET ACIKLAMA = 'düzeltildi' "
                                                        "WHERE DOSYANO = 'D' AND CARIKOD = 'K001'")));
        ASSERT_TRUE(m_db.commit());
    }
    second = QSqlDatabase();
    Connection::close(other);

    // The history kept its versions and its stored balances, while the
    // computed balances take the new row in.
    EXPECT_EQ(rows(versions), before);
    EXPECT_EQ(rows(QStringLiteral("SELECT DOSYANO, BAKIYE FROM VW_CARI_HAREKET WHERE CARIKOD = 'K001' "
                                  "ORDER BY TARIHSAAT, DOSYANO, INDEXNO")),
              (std::vector<std::string>{"GF1|-12.50", "A|-52.50", "B|47.50", "C|54.75", "D|54.50"}));
    EXPECT_EQ(one(QStringLiteral("SELECT BAKIYE FROM CARI_BASLIK WHERE CARIKOD = 'K001'")), "54.50");

    // The card's "Durum Bakiye Hesapla" brings every stored balance to the computed one.
    durumBakiyeHesapla(m_db, QStringLiteral("K001"));
    for (const auto& [table, view, key] :
         {std::tuple{"CARI_HAREKET", "VW_CARI_HAREKET", "INDEXNO"}, std::tuple{"CARI_HAREKET_AYRINTI", "VW_CARI_HAREKET_AYRINTI", "SIRANO"},
          std::tuple{"CARI_HAREKET_KURLU", "VW_CARI_HAREKET_KURLU", "SIRANO"}})
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM %1 H JOIN %2 V ON V.%3 = H.INDEXNO "
                                     "WHERE V.CARIKOD = 'K001' AND H.BAKIYE IS DISTINCT FROM V.BAKIYE")
                          .arg(QLatin1String(table), QLatin1String(view), QLatin1String(key))),
                  "0")
            << table;
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET_AYRINTI H JOIN VW_CARI_HAREKET_AYRINTI V ON V.SIRANO = H.INDEXNO "
                                 "WHERE V.CARIKOD = 'K001' AND H.KBAKIYE IS DISTINCT FROM V.KALANBAKIYE")),
              "0");
}

// A detail row changed through its posting procedure works out the side the
// document leaves empty, as a new row does; a call without an account takes
// the movement away.
TEST_F(PostingBalances, ThePostingProcedureWritesInPlaceAndRemoves)
{
    const QString write = QStringLiteral("EXECUTE PROCEDURE CARI_AYRINTI_YAZ (3, 77, 'K001', '2025-01-05', NULL, 'T1', "
                                         "?, ?, ?, ?, 1, NULL, 1, 0)");
    const QString row = QStringLiteral("SELECT INDEXNO, BORC, ALACAK, KBORC, KALACAK FROM CARI_HAREKET_AYRINTI "
                                       "WHERE ISLEMKODU = 3 AND ISLEMNO = 77");
    exec(write, {QVariant(), QVariant(), QStringLiteral("0"), QStringLiteral("10")});
    const std::string first = one(row);
    EXPECT_EQ(first.substr(first.find('|')), "|0.00|300.00|0.00|10.00");
    // The same movement again with the firm's-currency side only: the same row.
    exec(write, {QStringLiteral("0"), QStringLiteral("330"), QVariant(), QVariant()});
    EXPECT_EQ(one(row), first.substr(0, first.find('|')) + "|0.00|330.00|0.00|11.00");
    EXPECT_EQ(one(QStringLiteral("SELECT ALACAK, BAKIYE, ORT_KUR FROM CARI_HAREKET_AYRINTI_TOPLAM WHERE CARIKOD = 'K001'")),
              "11.00|-11.00|30.00000000");
    EXPECT_EQ(one(QStringLiteral("SELECT ALACAK FROM CARI_HAREKET_KURLU WHERE CARIKOD = 'K001'")), "330.00");

    exec(QStringLiteral("EXECUTE PROCEDURE CARI_AYRINTI_YAZ (3, 77)"));
    EXPECT_EQ(one(row), "<none>");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET_KURLU")), "0");
    EXPECT_EQ(one(QStringLiteral("SELECT ALACAK, BAKIYE FROM CARI_HAREKET_AYRINTI_TOPLAM WHERE CARIKOD = 'K001'")),
              "0.00|0.00");
}

// ------------------------------------------------------------- generator

// The expense and income halves of the schema come from one text: the
// committed script is what the generator writes.
TEST(ExpenseIncomeScript, IsTheGeneratorsOutput)
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty())
        GTEST_SKIP() << "node not installed";
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("0100.sql"));
    QProcess gen;
    gen.setProcessChannelMode(QProcess::MergedChannels);
    gen.start(node, {sourceRoot() + QStringLiteral("/scripts/gen-expense-income.mjs"), out});
    ASSERT_TRUE(gen.waitForFinished(60000));
    ASSERT_EQ(gen.exitCode(), 0) << gen.readAll().toStdString();
    const QString committed = readText(sourceRoot() + QStringLiteral("/schema/0100_expenses_income.sql"));
    ASSERT_FALSE(committed.isEmpty());
    EXPECT_TRUE(readText(out) == committed)
        << "schema/0100_expenses_income.sql differs from the output of scripts/gen-expense-income.mjs; "
           "change the script and run it";
}

} // namespace
} // namespace darvo::test
