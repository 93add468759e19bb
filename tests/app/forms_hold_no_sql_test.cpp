// Forms hold no SQL (docs/ARCHITECTURE.md, "Forms and the shell"): the
// lists a window offers are lookups its area registers (core/Lookups.h) and
// any other query is a rule of its area. This test reads the sources of
// every area's forms (src/*/forms) and of the shared form bases (src/ui) and
// names the file and line of each string literal that holds a statement, and
// of each call that puts one together: a rule's statement builder called
// from a form, or a statement handed to a query or a grid as text the form
// joins there (a literal, `+`, `.arg`).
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

// A source read once: its literal runs, and its code with every comment
// taken out and every literal left as an empty "" (lines kept).
struct Scan {
    QList<LiteralRun> runs;
    QString code;
};

Scan scan(const QString& source)
{
    Scan out;
    QList<LiteralRun>& runs = out.runs;
    QString& code = out.code;
    int line = 1;
    int afterLast = -1;  // where the code after the last literal starts
    const int n = int(source.size());
    auto add = [&](int startLine, int from, const QString& text) {
        if (afterLast >= 0 && !runs.isEmpty() && joinsLiterals(source.mid(afterLast, from - afterLast)))
            runs.last().text += text;
        else
            runs.append({startLine, text});
        code += QStringLiteral("\"\"") + QString(int(text.count(u'\n')), u'\n');
    };
    for (int i = 0; i < n;) {
        const QChar c = source[i];
        if (c == u'\n') {
            ++line;
            code += c;
            ++i;
        } else if (c == u'/' && i + 1 < n && source[i + 1] == u'/') {
            while (i < n && source[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && source[i + 1] == u'*') {
            const int end = int(source.indexOf(QStringLiteral("*/"), i + 2));
            const int stop = end < 0 ? n : end + 2;
            const int lines = int(source.mid(i, stop - i).count(u'\n'));
            line += lines;
            code += u' ' + QString(lines, u'\n');
            i = stop;
        } else if (c == u'\'') {
            // a character literal, '"' among them
            const int from = i;
            ++i;
            while (i < n && source[i] != u'\'') {
                if (source[i] == u'\\')
                    ++i;
                ++i;
            }
            ++i;
            code += source.mid(from, i - from);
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
            code += c;
            ++i;
        }
    }
    return out;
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

// The rules' functions that assemble a statement from pieces: a form that
// calls one builds SQL itself, whatever its literals hold.
const QStringList& statementBuilders()
{
    static const QStringList names{QStringLiteral("tabloSorgusu")};
    return names;
}

// Calls that take a statement: a form may hand them one a rule gave it,
// never text it puts together (a literal, `+` or `.arg` in the arguments).
const QStringList& statementTakers()
{
    static const QStringList names{QStringLiteral("setSql"), QStringLiteral("runQuery"), QStringLiteral("prepare"),
                                   QStringLiteral("setQuery")};
    return names;
}

// The arguments of the call whose opening parenthesis is at `open`.
QString callArguments(const QString& code, int open)
{
    int depth = 0;
    for (int i = open; i < code.size(); ++i) {
        if (code[i] == u'(')
            ++depth;
        else if (code[i] == u')' && --depth == 0)
            return code.mid(open + 1, i - open - 1);
    }
    return code.mid(open + 1);
}

// "file:line: call" for each call of `code` (a Scan's) that builds a
// statement.
QStringList statementsBuiltIn(const QString& name, const QString& code)
{
    static const QRegularExpression call(QStringLiteral(R"(\b(\w+)\s*\()"));
    static const QRegularExpression built(QStringLiteral(R"(""|\+|\.\s*arg\s*\()"));
    QStringList found;
    for (auto it = call.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        const QString function = m.captured(1);
        const int open = int(m.capturedEnd()) - 1;
        const bool builds = statementBuilders().contains(function)
                            || (statementTakers().contains(function) && built.match(callArguments(code, open)).hasMatch());
        if (builds) {
            const int line = int(code.left(m.capturedStart()).count(u'\n')) + 1;
            found << QStringLiteral("%1:%2: %3(%4)")
                         .arg(name)
                         .arg(line)
                         .arg(function, callArguments(code, open).simplified().left(60));
        }
    }
    return found;
}

// "file:line: text" for each literal run of `source` that holds a statement,
// then each call that builds one.
QStringList statementsIn(const QString& name, const QString& source)
{
    const Scan read = scan(source);
    QStringList found;
    for (const auto& run : read.runs) {
        for (const auto& pattern : statementPatterns()) {
            if (pattern.match(run.text).hasMatch()) {
                found << QStringLiteral("%1:%2: %3").arg(name).arg(run.line).arg(run.text.simplified().left(80));
                break;
            }
        }
    }
    return found + statementsBuiltIn(name, read.code);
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
         {"f.cpp:2: SELECT A FROM B", "f.cpp:2: prepare(QStringLiteral(\"\"))"}},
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
        {"a statement builder called", "// tabloSorgusu(T)\nds->setSql(tabloSorgusu(t.tablo, k));",
         {"f.cpp:2: tabloSorgusu(t.tablo, k)"}},
        {"a builder after a multi-line comment", "/* a\n b */ auto s =\n  tabloSorgusu(QLatin1String(\"X\"));",
         {"f.cpp:3: tabloSorgusu(QLatin1String(\"\"))"}},
        {"a statement put together for a grid", "ds->setSql(sql + kosul);\nq.prepare(s.arg(t));",
         {"f.cpp:1: setSql(sql + kosul)", "f.cpp:2: prepare(s.arg(t))"}},
        {"a literal handed to a query", "runQuery(db, QStringLiteral(\"COMMIT\"));", {"f.cpp:1: runQuery(db, QStringLiteral(\"\"))"}},
        {"a rule's statement handed on", "ds->setSql(KasaDevri::yeniYilSorgusu());\nm->setQuery(aktarilanCariler(yeni));\nd.exec();",
         {}},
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
