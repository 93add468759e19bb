/*
 * Reads the small pieces of account data that the slip windows show, running bound statements
 * through runQuery and returning plain values. The three choice lists share accountChoices, which
 * reads code and text pairs, so they differ only in statement, text column and sorting.
 * accountSummary turns one account row into display lines, with joined dropping the blank parts.
 * CardNames keeps a per-object cache in front of its query, so a code reaches the database once
 * until forget() empties it.
 */
#include "accounts/SlipLookups.h"

#include "db/Connection.h"
#include "shell/Kullanicilar.h"

#include <QCollator>
#include <QLocale>
#include <QSqlQuery>

#include <algorithm>

namespace darvo {

namespace {

// Blank parts are dropped before joining, so the separator stands only between two real values:
// {"", "ANKARA"} gives "ANKARA", not " / ANKARA".
QString joined(const QStringList& parts, const QString& separator)
{
    QStringList kept;
    for (const QString& p : parts) {
        if (!p.trimmed().isEmpty())
            kept.append(p.trimmed());
    }
    return kept.join(separator);
}

// The accounts `sql` reads: the code (column 0) and column `text`, trimmed.
Choices accountChoices(const QSqlDatabase& db, const QString& sql, int text)
{
    Choices c;
    QSqlQuery q = runQuery(db, sql);
    while (q.next())
        c.append({q.value(0).toString().trimmed(), q.value(text).toString().trimmed()});
    return c;
}

} // namespace

QString currentUserSetting(const QSqlDatabase& db, const char* column)
{
    // A column name cannot be bound as a value, so it goes into the statement text; the user name
    // is bound.
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT %1 FROM USERS WHERE USERNAME = ?").arg(QLatin1String(column)),
                           {aktifKullaniciAdi()});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

std::optional<AccountSummary> accountSummary(const QSqlDatabase& db, const QString& code)
{
    if (code.trimmed().isEmpty())
        return std::nullopt;
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT CARIKOD, ADISOYADI, HANGIADRES, EVADRES1, EVADRES2, EVILGOS, EVILCE, "
                                          "ISADRES1, ISADRES2, ISILGOS, ISILCE, VERGIDAIRESI, VERGINUMARASI "
                                          "FROM CARI_BASLIK WHERE CARIKOD = ?"),
                           {code});
    if (!q.next())
        return std::nullopt;
    auto part = [&](int i) { return q.value(i).toString().trimmed(); };
    AccountSummary a;
    a.code = part(0);
    a.name = part(1);
    // Home (0) or work (1) address, as the account uses it.
    const int o = q.value(2).toInt() == 0 ? 3 : 7;
    // The offsets follow the SELECT's column order. For a work address o is 7: columns 7 and 8 are
    // the street lines, 10 (ISILCE) comes before 9 (ISILGOS). Reordering the SELECT would mix up
    // the lines.
    a.addressLines << part(o) << part(o + 1) << joined({part(o + 3), part(o + 2)}, QStringLiteral(" / "))
                   << joined({part(11), part(12)}, QStringLiteral("  "));
    a.addressLines.removeAll(QString());
    return a;
}

Choices accountCodeChoices(const QSqlDatabase& db)
{
    return accountChoices(db, QStringLiteral("SELECT CARIKOD FROM CARI_BASLIK ORDER BY CARIKOD"), 0);
}

Choices accountChoicesByCode(const QSqlDatabase& db)
{
    return accountChoices(db, QStringLiteral("SELECT CARIKOD, ADISOYADI FROM CARI_BASLIK ORDER BY CARIKOD"), 1);
}

Choices accountNameChoices(const QSqlDatabase& db)
{
    Choices c = accountChoices(db, QStringLiteral("SELECT CARIKOD, ADISOYADI FROM CARI_BASLIK"), 1);
    // The engine orders by code points, which puts Ç, İ, Ö, Ş and Ü after Z.
    QCollator turkce{QLocale(QLocale::Turkish, QLocale::Turkey)};
    // Only the names (second) are compared; accounts with equal names keep the order in which the
    // query returned them.
    std::stable_sort(c.begin(), c.end(), [&](const auto& a, const auto& b) { return turkce.compare(a.second, b.second) < 0; });
    return c;
}

// The statement is built once, with arguments in marker order: name column, table, code column,
// unlike the parameter order.
CardNames::CardNames(const QSqlDatabase& db, QString table, QString codeField, QString nameField)
    : m_db(db), m_sql(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(nameField, table, codeField))
{
}

QString CardNames::name(const QString& code) const
{
    if (code.isEmpty())
        return {};
    const auto it = m_cache.constFind(code);
    if (it != m_cache.constEnd())
        return *it;
    QSqlQuery q = runQuery(m_db, m_sql, {code});
    const QString n = q.next() ? q.value(0).toString() : QString();
    // A code that was not found is cached as an empty name too, so a card added later shows up
    // only after forget().
    m_cache.insert(code, n);
    return n;
}

} // namespace darvo
