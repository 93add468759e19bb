#pragma once
// The account lookups the slip windows show beside their own rows: the
// slip's account (name and address), the account boxes' lists and a card's
// name by code. Each reads only what is shown, with bound values, and a
// failing statement throws DatabaseError like every other query. The other
// lists (currencies, centres, VAT groups, special codes) are lookups
// (core/Lookups.h, accounts/AccountLookups.h).

#include "core/Choices.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace darvo {

struct AccountSummary {
    QString code;
    QString name;
    // The address the account uses (home or work), then "İlçe / İl", then
    // tax office and number; empty lines left out.
    QStringList addressLines;
};

// A setting of the user signed in: the USERS column `column` (the program's
// own name, never typed), trimmed; empty when the user has none. The slip
// windows start new slips in the user's own series with it.
QString currentUserSetting(const QSqlDatabase& db, const char* column);

// The account with this code; nullopt when there is none.
std::optional<AccountSummary> accountSummary(const QSqlDatabase& db, const QString& code);

// The accounts as the lists' account boxes offer them, the code as the key:
// by code (CARIKOD, CARIKOD), and by name (CARIKOD, ADISOYADI) in Turkish
// alphabetical order.
Choices accountCodeChoices(const QSqlDatabase& db);
Choices accountNameChoices(const QSqlDatabase& db);
// The accounts with their names (CARIKOD, ADISOYADI) by code: a code box and
// a name box kept in step (ui/CodeNamePair.h).
Choices accountChoicesByCode(const QSqlDatabase& db);

// Names of cards by code, read one code at a time as rows show them and
// kept until forget().
class CardNames {
public:
    // Table and columns are the program's own names.
    CardNames(const QSqlDatabase& db, QString table, QString codeField, QString nameField);
    QString name(const QString& code) const;
    void forget() { m_cache.clear(); }

private:
    QSqlDatabase m_db;
    QString m_sql;
    mutable QHash<QString, QString> m_cache;
};

} // namespace darvo
