/*
 * Cuts script text into statements in one left-to-right scan, and gathers the words of a statement
 * through the same scan. The scanner is made for a single call and keeps its position, the start
 * of the open statement and the current terminator; a start of -1 means it stands between
 * statements. Comments and quoted text are jumped over whole before the terminator is looked for,
 * so one inside them has no effect. At a terminator the text since the start is stored, or dropped
 * when it was a command for isql itself.
 */
#include "db/SqlScript.h"

#include "db/Errors.h"

#include <QRegularExpression>

namespace darvo {

QString SqlStatement::firstLine() const
{
    // The text from split() is already trimmed, so this line is not blank.
    return text.section(QLatin1Char('\n'), 0, 0).trimmed();
}

namespace {

bool isIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

QChar closingDelimiter(QChar open)
{
    switch (open.unicode()) {
    case '(': return QLatin1Char(')');
    case '[': return QLatin1Char(']');
    case '{': return QLatin1Char('}');
    case '<': return QLatin1Char('>');
    default: return open;
    }
}

[[noreturn]] void fail(const QString& what, int line)
{
    throw DatabaseError(QStringLiteral("SQL betiği okunamadı: %1 (satır %2)").arg(what).arg(line));
}

// isql commands that only shape isql's own session; the runner has none.
bool isSessionCommand(const QString& statement)
{
    // Anchored at both ends, so "COMMIT WORK" is dropped while a longer form such as "COMMIT
    // RETAIN" stays a statement.
    static const QRegularExpression re(
        QStringLiteral("^(?:SET\\s+SQL\\s+DIALECT\\s+\\d+"
                       "|SET\\s+NAMES\\s+\\S+"
                       "|SET\\s+AUTODDL(?:\\s+(?:ON|OFF))?"
                       "|COMMIT(?:\\s+WORK)?)$"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(statement).hasMatch();
}

class Splitter {
public:
    // With `words`, the words met outside comments and literals are added
    // to it as they come.
    explicit Splitter(const QString& script, QStringList* words = nullptr) : m_s(script), m_words(words) {}

    QList<SqlStatement> run()
    {
        const qsizetype n = m_s.size();
        while (m_i < n) {
            const QChar c = m_s.at(m_i);
            if (startsWith(u"--")) {
                // The newline itself is left for the next turn; a comment without one runs to the
                // end of the script.
                const qsizetype eol = m_s.indexOf(QLatin1Char('\n'), m_i);
                m_i = eol < 0 ? n : eol;
            } else if (startsWith(u"/*")) {
                const qsizetype end = m_s.indexOf(QStringLiteral("*/"), m_i + 2);
                if (end < 0)
                    fail(QStringLiteral("kapanmamış açıklama"), lineAt(m_i));
                m_i = end + 2;
            } else if (m_start < 0 && c.isSpace()) {
                ++m_i;
            } else {
                // Comments met after this point stay in the statement, because its text is later
                // cut from the script in one piece.
                if (m_start < 0)
                    m_start = m_i;
                if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                    skipQuoted(c);
                } else if ((c == QLatin1Char('q') || c == QLatin1Char('Q')) && m_i + 2 < n
                           && m_s.at(m_i + 1) == QLatin1Char('\'')
                           && (m_i == 0 || !isIdentifierChar(m_s.at(m_i - 1)))) {
                    // The test on the character before keeps a name that ends in q from being read
                    // as the start of a literal.
                    skipAlternativeQuote();
                } else if (startsWith(m_term)) {
                    finishStatement();
                } else if (m_words && isIdentifierChar(c) && !c.isDigit()
                           && (m_i == 0 || !isIdentifierChar(m_s.at(m_i - 1)))) {
                    // Nothing in 3AB becomes a word: 3 is a digit, and A and B each follow an
                    // identifier character.
                    qsizetype end = m_i;
                    while (end < n && isIdentifierChar(m_s.at(end)))
                        ++end;
                    m_words->append(m_s.mid(m_i, end - m_i).toUpper());
                    m_i = end;
                } else {
                    ++m_i;
                }
            }
        }
        // Blanks and comments after the last terminator leave the start at -1 and need no
        // terminator of their own.
        if (m_start >= 0)
            fail(QStringLiteral("son komutun sonunda \"%1\" yok").arg(m_term), lineAt(m_start));
        return m_out;
    }

private:
    bool startsWith(QStringView what) const { return QStringView(m_s).mid(m_i).startsWith(what); }

    int lineAt(qsizetype pos)
    {
        // Asked for in script order, so count on from the last position.
        if (pos < m_linePos) {
            m_linePos = 0;
            m_line = 1;
        }
        m_line += int(QStringView(m_s).mid(m_linePos, pos - m_linePos).count(QLatin1Char('\n')));
        m_linePos = pos;
        return m_line;
    }

    // A quote doubled inside ('it''s', "A""B") stands for itself.
    void skipQuoted(QChar quote)
    {
        const qsizetype open = m_i;
        ++m_i;
        for (;;) {
            const qsizetype next = m_s.indexOf(quote, m_i);
            if (next < 0)
                fail(QStringLiteral("kapanmamış tırnak"), lineAt(open));
            // In 'it''s' the search stops at the quote after t, sees a second one beside it and
            // goes on from the s.
            if (next + 1 < m_s.size() && m_s.at(next + 1) == quote) {
                m_i = next + 2;
                continue;
            }
            if (m_words && quote == QLatin1Char('"'))
                m_words->append(m_s.mid(open + 1, next - open - 1).replace(QStringLiteral("\"\""), QStringLiteral("\"")));
            m_i = next + 1;
            return;
        }
    }

    // q'{...}': the text ends at the closing delimiter followed by a quote.
    void skipAlternativeQuote()
    {
        const qsizetype open = m_i;
        const QChar close = closingDelimiter(m_s.at(m_i + 2));
        const QString end = QString(close) + QLatin1Char('\'');
        const qsizetype pos = m_s.indexOf(end, m_i + 3);
        if (pos < 0)
            fail(QStringLiteral("kapanmamış tırnak"), lineAt(open));
        m_i = pos + 2;
    }

    void finishStatement()
    {
        SqlStatement st;
        st.text = m_s.mid(m_start, m_i - m_start).trimmed();
        st.line = lineAt(m_start);
        // Steps past the old terminator before SET TERM can replace it: "SET TERM ^ ;" still ends
        // at the semicolon, and ^ counts from the next character on.
        m_i += m_term.size();
        m_start = -1;

        static const QRegularExpression setTerm(
            QStringLiteral("^SET\\s+TERM(?:INATOR)?\\s+(\\S+)$"),
            QRegularExpression::CaseInsensitiveOption);
        const auto m = setTerm.match(st.text);
        if (m.hasMatch()) {
            m_term = m.captured(1);
            return;
        }
        // A lone terminator gives an empty text, which is dropped too.
        if (st.text.isEmpty() || isSessionCommand(st.text))
            return;
        m_out.append(st);
    }

    // A reference, so the script must outlive the scanner.
    const QString& m_s;
    QStringList* m_words = nullptr;
    QString m_term = QStringLiteral(";");
    qsizetype m_i = 0;
    qsizetype m_start = -1;
    qsizetype m_linePos = 0;
    int m_line = 1;
    QList<SqlStatement> m_out;
};

} // namespace

QList<SqlStatement> SqlScript::split(const QString& script)
{
    return Splitter(script).run();
}

QStringList SqlScript::words(const QString& statement)
{
    QStringList out;
    // A terminator of its own closes the last statement of a PSQL block.
    const QString text = statement + QStringLiteral("\n;");
    // The statements are thrown away and the words kept, so semicolons inside a PSQL block do no
    // harm. The newline added above ends a trailing -- comment, which would otherwise swallow the
    // semicolon.
    Splitter(text, &out).run();
    return out;
}

} // namespace darvo
