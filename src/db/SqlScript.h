#pragma once
// Splits a schema script into the statements the engine runs one at a time.
//
// The scripts are written for isql, so they are split the way isql reads
// them: a statement ends at the current terminator (";" until SET TERM
// changes it, which is how PSQL bodies with ";" inside are written). A
// terminator inside a comment, a string literal ('...' or q'{...}') or a
// quoted identifier ends nothing. isql's own session commands (SET SQL
// DIALECT, SET NAMES, SET AUTODDL) and COMMIT are dropped: the database is
// always dialect 3 and UTF8, and the runner commits every statement itself.

#include <QList>
#include <QString>
#include <QStringList>

namespace darvo {

struct SqlStatement {
    QString text; // without its terminator and without leading comments
    int line = 0; // line of the script on which the statement starts, from 1

    // The statement's first line, for error messages.
    QString firstLine() const;
};

class SqlScript {
public:
    // Throws DatabaseError when the script ends inside a comment, a quoted
    // text or a statement that has no terminator (isql refuses those too).
    static QList<SqlStatement> split(const QString& script);

    // The words of a statement in order, read the same way: keywords and
    // plain names upper-cased, quoted names ("Ad") as written; comments and
    // string literals are skipped, so a word inside them is not found.
    // Throws DatabaseError like split().
    static QStringList words(const QString& statement);
};

} // namespace darvo
