#include "document/RunningBalanceWindows.h"

#include <QDateTime>
#include <QTime>

#include <stdexcept>

namespace darvo::runningBalance {

namespace {

// Typed nulls: the engine prepares the statement once, whatever is bound.
QVariant noDate() { return QVariant(QMetaType::fromType<QDateTime>()); }
QVariant noKey() { return QVariant(QMetaType::fromType<qint64>()); }
QVariant noAmount() { return QVariant(QMetaType::fromType<QString>()); }

Decimal amountOf(const RecordView& r, const QString& field) { return Decimal::fromVariant(r.value(field)); }

} // namespace

void bindPeriod(Dataset& ds, bool limited, const QDate& from, const QDate& to)
{
    ds.setParam(QStringLiteral("BASLANGIC"), limited ? QVariant(QDateTime(from, QTime(0, 0))) : noDate());
    // The walk stops at the end of the period instead of reading on to the
    // account's last row to find no more.
    ds.setParam(QStringLiteral("BITIS"), limited ? QVariant(QDateTime(to.addDays(1), QTime(0, 0))) : noDate());
}

void bindNoEdge(Dataset& ds)
{
    ds.setParam(QStringLiteral("GERI"), 0);
    ds.setParam(QStringLiteral("KT"), noDate());
    ds.setParam(QStringLiteral("KI"), noKey());
    ds.setParam(QStringLiteral("DAHIL"), 0);
    ds.setParam(QStringLiteral("SINIR"), noAmount());
}

std::optional<Decimal> edgeBalance(const Dataset::WindowRead& r, const QString& balance, const QString& debit,
                                   const QString& credit)
{
    if (!r.edge || r.inclusive)
        return std::nullopt;
    const RecordView& e = *r.edge;
    const QVariant b = e.value(balance);
    if (b.isNull())
        return std::nullopt;
    const Decimal edge = Decimal::fromVariant(b);
    return r.forward ? edge : edge - (amountOf(e, debit) - amountOf(e, credit));
}

Dataset::WindowStatement window(const QString& sql, const Dataset::WindowRead& r, const QString& balance)
{
    Dataset::WindowStatement st;
    st.sql = sql;
    st.values.insert(QStringLiteral("PENCERE"), r.rows);
    st.values.insert(QStringLiteral("GERI"), r.forward ? 0 : 1);
    st.values.insert(QStringLiteral("DAHIL"), r.inclusive ? 1 : 0);
    st.values.insert(QStringLiteral("KT"), r.edge ? r.edge->value(QStringLiteral("TARIHSAAT")) : noDate());
    st.values.insert(QStringLiteral("KI"), r.edge ? r.edge->value(QStringLiteral("INDEXNO")) : noKey());
    const std::optional<Decimal> atEdge = edgeBalance(r, balance);
    st.values.insert(QStringLiteral("SINIR"), atEdge ? QVariant::fromValue(*atEdge) : noAmount());
    return st;
}

Dataset::WindowStatement find(const QString& head, const Dataset::WindowRead& r,
                              const std::function<bool(const QString&)>& findable, const QString& order)
{
    Dataset::WindowStatement st;
    st.sql = head;
    for (int i = 0; i < r.fields.size(); ++i) {
        if (!findable(r.fields[i]))
            throw std::logic_error("movements are found by their table's columns: " + r.fields[i].toStdString());
        const QString p = QStringLiteral("BUL") + QString::number(i);
        if (r.values.value(i).isNull()) {
            st.sql += QStringLiteral(" AND H.") + r.fields[i] + QStringLiteral(" IS NULL");
        } else {
            st.sql += QStringLiteral(" AND H.") + r.fields[i] + QStringLiteral(" = :") + p;
            st.values.insert(p, r.values.value(i));
        }
    }
    st.sql += order;
    return st;
}

} // namespace darvo::runningBalance
