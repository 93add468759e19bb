/*
 * Turns a KeysetQuery into a function that writes one SELECT per window read, either a one-row
 * search by field values or a run of rows from an edge or from the start of the order. Conditions
 * are appended with AND, so `from` has to end inside a WHERE clause. Values travel beside the SQL
 * under the names of its placeholders.
 */
#include "db/KeysetWindows.h"

#include <stdexcept>

namespace darvo {

Dataset::WindowSource keysetWindows(const KeysetQuery& query)
{
    if (query.order.isEmpty())
        throw std::logic_error("a keyset window needs an order");
    // The statement walks up the columns when the dataset walks forwards
    // over an ascending order or backwards over a descending one.
    auto orderBy = [query](bool reverse) {
        QStringList terms = query.prefix;
        for (const auto& o : query.order)
            terms << o.second;
        // DESC goes on every term, prefix included, so that an index can be walked in one
        // direction throughout. The terms must therefore carry no direction of their own.
        if (reverse) {
            for (QString& t : terms)
                t += QStringLiteral(" DESC");
        }
        return QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
    };
    // Both captures are copies, so the source outlives the caller's query.
    return [query, orderBy](const Dataset&, const Dataset::WindowRead& r) {
        Dataset::WindowStatement st;
        if (r.find) {
            QStringList keys;
            // Each column is returned under its field name, the same name by which an edge's
            // values are looked up below.
            for (const auto& o : query.order)
                keys << o.second + QStringLiteral(" AS ") + o.first;
            st.sql = QStringLiteral("SELECT FIRST 1 ") + keys.join(QStringLiteral(", ")) + QLatin1Char(' ')
                     + query.from;
            for (int i = 0; i < r.fields.size(); ++i) {
                const QString column = query.findable.value(r.fields[i]);
                if (column.isEmpty())
                    throw std::logic_error("this window finds no row by " + r.fields[i].toStdString());
                const QString p = QStringLiteral("DARVO_BUL") + QString::number(i);
                // "= NULL" matches no row in SQL, so a null value needs IS NULL and binds nothing.
                if (r.values.value(i).isNull()) {
                    st.sql += QStringLiteral(" AND ") + column + QStringLiteral(" IS NULL");
                } else {
                    st.sql += QStringLiteral(" AND ") + column + QStringLiteral(" = :") + p;
                    st.values.insert(p, r.values.value(i));
                }
            }
            // When several rows match, this order makes the first one in display order the result.
            st.sql += orderBy(query.descending);
            return st;
        }
        // Forward over ascending and backward over descending give up = true; the other two pairs
        // give false. Backward rows come nearest the edge first.
        const bool up = r.forward != query.descending;
        st.sql = QStringLiteral("SELECT FIRST (:DARVO_ROWS) ") + query.columns + QLatin1Char(' ') + query.from;
        st.values.insert(QStringLiteral("DARVO_ROWS"), r.rows);
        if (r.edge) {
            // After the edge: first column past it, or equal there and past
            // it in the next one, and so on; the first column's bound alone
            // is what the index is entered with.
            const QString after = up ? QStringLiteral(" > ") : QStringLiteral(" < ");
            QStringList alternatives;
            // For order columns D, N going up this builds (D > :DARVO_E0) OR (D = :DARVO_E0 AND N
            // > :DARVO_E1).
            for (int i = 0; i < query.order.size(); ++i) {
                QStringList parts;
                for (int j = 0; j <= i; ++j) {
                    const QString p = QStringLiteral("DARVO_E") + QString::number(j);
                    QString op = QStringLiteral(" = ");
                    // Only the last column of the longest alternative may admit equality: there
                    // all columns match, which is the edge row itself.
                    if (j == i && r.inclusive && i == query.order.size() - 1)
                        op = up ? QStringLiteral(" >= ") : QStringLiteral(" <= ");
                    else if (j == i)
                        op = after;
                    parts << query.order[j].second + op + QLatin1Char(':') + p;
                }
                alternatives << QLatin1Char('(') + parts.join(QStringLiteral(" AND ")) + QLatin1Char(')');
            }
            for (int j = 0; j < query.order.size(); ++j) {
                // A comparison with null is never true, so a null edge value would silently lose
                // rows.
                const QVariant v = r.edge->value(query.order[j].first);
                if (v.isNull())
                    throw std::logic_error("a keyset window's order field is null: " + query.order[j].first.toStdString());
                st.values.insert(QStringLiteral("DARVO_E") + QString::number(j), v);
            }
            st.sql += QStringLiteral(" AND ") + query.order[0].second + (up ? QStringLiteral(" >= ") : QStringLiteral(" <= "))
                      + QStringLiteral(":DARVO_E0 AND (") + alternatives.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        }
        st.sql += orderBy(!up);
        return st;
    };
}

} // namespace darvo
