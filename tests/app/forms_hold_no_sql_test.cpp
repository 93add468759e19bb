// Forms hold no SQL (docs/ARCHITECTURE.md, "Forms and the shell"): the
// lists a window offers are lookups its area registers (core/Lookups.h) and
// any other query is a rule of its area. This test reads the sources of
// every area's forms (src/*/forms) and of the shared form bases (src/ui) and
// names the file and line of each string literal that holds a statement.
//
// Literals joined into one text by the compiler or by `+` are read as one
// (a statement is often written over several lines); comments are not read.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The text of the string literals of a source, one entry per run of
// literals the code joins, with the line its first literal starts on.
struct LiteralRun {
    int line = 0;
    QString text;
};

// Tokens that may stand between two literals of one text: the literal
// macros and prefixes, parentheses and `+`.
bool joinsLiterals(const QString& between)
{
    static const QRegularExpression joiner(QStringLiteral(
        R"(^(\s|\+|\(|\)|QStringLiteral|QLatin1String|QLatin1StringView|QString|u8|u|L)*$)"));
    return joiner.match(between).hasMatch();
}

QList<LiteralRun> literalRuns(const QString& source)
{
    QList<LiteralRun> runs;
    int line = 1;
    int afterLast = -1;  // where the code after the last literal starts
    const int n = int(source.size());
    auto add = [&](int startLine, int from, const QString& text) {
        if (afterLast >= 0 && !runs.isEmpty() && joinsLiterals(source.mid(afterLast, from - afterLast)))
            runs.last().text += text;
        else
            runs.append({startLine, text});
    };
    for (int i = 0; i < n;) {
        const QChar c = source[i];
        if (c == u'\n') {
            ++line;
            ++i;
        } else if (c == u'/' && i + 1 < n && source[i + 1] == u'/') {
            while (i < n && source[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && source[i + 1] == u'*') {
            const int end = int(source.indexOf(QStringLiteral("*/"), i + 2));
            const int stop = end < 0 ? n : end + 2;
            line += int(source.mid(i, stop - i).count(u'\n'));
            i = stop;
        } else if (c == u'\'') {
            // a character literal, '"' among them
            ++i;
            while (i < n && source[i] != u'\'') {
                if (source[i] == u'\\')
                    ++i;
                ++i;
            }
            ++i;
        } else if (c == u'R' && i + 1 < n && source[i + 1] == u'"'
                   && (i == 0 || !(source[i - 1].isLetterOrNumber() || source[i - 1] == u'_')
                       || source[i - 1] == u'u' || source[i - 1] == u'8' || source[i - 1] == u'L')) {
            const int open = int(source.indexOf(u'(', i + 2));
            const QString delimiter = u')' + source.mid(i + 2, open - i - 2) + u'"';
            const int end = int(source.indexOf(delimiter, open + 1));
            const int stop = end < 0 ? n : end;
            const int startLine = line;
            const QString text = source.mid(open + 1, stop - open - 1);
            line += int(text.count(u'\n'));
            add(startLine, i, text);
            i = end < 0 ? n : end + int(delimiter.size());
            afterLast = i;
        } else if (c == u'"') {
            const int from = i;
            QString text;
            ++i;
            while (i < n && source[i] != u'"' && source[i] != u'\n') {
                if (source[i] == u'\\' && i + 1 < n) {
                    const QChar e = source[i + 1];
                    text += e == u'n' || e == u't' ? u' ' : e;
                    i += 2;
                    continue;
                }
                text += source[i++];
            }
            ++i;
            add(line, from, text);
            afterLast = i;
        } else {
            ++i;
        }
    }
    return runs;
}

// The statements a form may not hold, by their opening words.
const QList<QRegularExpression>& statementPatterns()
{
    static const auto options = QRegularExpression::CaseInsensitiveOption;
    static const QList<QRegularExpression> patterns{
        QRegularExpression(QStringLiteral(R"(\bSELECT\b.*\bFROM\b)"), options | QRegularExpression::DotMatchesEverythingOption),
        QRegularExpression(QStringLiteral(R"(\bINSERT\s+INTO\b)"), options),
        QRegularExpression(QStringLiteral(R"(\bUPDATE\s+\w+\s+SET\b)"), options),
        QRegularExpression(QStringLiteral(R"(\bDELETE\s+FROM\b)"), options),
        QRegularExpression(QStringLiteral(R"(\bEXECUTE\s+PROCEDURE\b)"), options),
    };
    return patterns;
}

// "file:line: text" for each literal run of `source` that holds a statement.
QStringList statementsIn(const QString& name, const QString& source)
{
    QStringList found;
    for (const auto& run : literalRuns(source)) {
        for (const auto& pattern : statementPatterns()) {
            if (pattern.match(run.text).hasMatch()) {
                found << QStringLiteral("%1:%2: %3").arg(name).arg(run.line).arg(run.text.simplified().left(80));
                break;
            }
        }
    }
    return found;
}

// The reader itself, on small sources: what it must find and what it must
// leave alone.
TEST(FormsHoldNoSql, TheReaderFindsStatementsInLiteralsOnly)
{
    struct Case {
        const char* name;
        const char* source;
        QStringList expected;
    };
    const Case cases[] = {
        {"a query in one literal", "void f() {\n  q.prepare(QStringLiteral(\"SELECT A FROM B\"));\n}\n",
         {"f.cpp:2: SELECT A FROM B"}},
        {"a query over adjacent literals", "auto s =\n  \"SELECT A \"\n  \"FROM B\";\n",
         {"f.cpp:2: SELECT A FROM B"}},
        {"a query over literals joined by +",
         "auto s = QStringLiteral(\"SELECT A \")\n  + QStringLiteral(\"FROM B WHERE X = 1\");\n",
         {"f.cpp:1: SELECT A FROM B WHERE X = 1"}},
        {"a raw literal", "auto s = QStringLiteral(R\"(\nUPDATE CARI_BASLIK\n   SET X = 1)\");\n",
         {"f.cpp:1: UPDATE CARI_BASLIK SET X = 1"}},
        {"lower case", "run(\"delete from STOK_FIS where 1=1\");", {"f.cpp:1: delete from STOK_FIS where 1=1"}},
        {"a procedure call", "x(\"EXECUTE PROCEDURE CARI_BAKIYE\");", {"f.cpp:1: EXECUTE PROCEDURE CARI_BAKIYE"}},
        {"an insert after an escaped quote", "x(\"a \\\"b\\\" \"); y(\"INSERT INTO T VALUES (1)\");",
         {"f.cpp:1: INSERT INTO T VALUES (1)"}},
        {"statements in comments", "// SELECT A FROM B\n/* DELETE FROM T\n */ int x = 1;\n", {}},
        {"words of a message", "warn(\"Seçilen kayıt silinsin mi?\"); warn(\"Select a row\");", {}},
        {"separate literals of two calls", "a(\"SELECT\"); b(); c(\"FROM\");", {}},
        {"a quote character", "char q = '\"'; x(\"UPDATE\"); y(\"SET\");", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(statementsIn(QStringLiteral("f.cpp"), QString::fromUtf8(c.source)), c.expected);
    }
}

TEST(FormsHoldNoSql, NoFormSourceHoldsAStatement)
{
    const QDir src(QStringLiteral(DARVO_SOURCE_DIR "/src"));
    ASSERT_TRUE(src.exists()) << src.path().toStdString();
    QStringList folders{QStringLiteral("ui")};
    for (const auto& area : src.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (src.exists(area + QStringLiteral("/forms")))
            folders << area + QStringLiteral("/forms");
    ASSERT_GT(folders.size(), 5) << "the areas' form folders were not found";

    int read = 0;
    QStringList found;
    for (const auto& folder : folders) {
        QDirIterator it(src.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            found << statementsIn(QStringLiteral("src/") + src.relativeFilePath(path), QString::fromUtf8(file.readAll()));
            ++read;
        }
    }
    EXPECT_GT(read, 100);
    EXPECT_TRUE(found.isEmpty()) << "SQL in forms (move it to the area's rules classes or its lookups):\n"
                                 << found.join(u'\n').toStdString();
}

} // namespace
