#pragma once
// The lookups the expense and income windows show beside their own rows:
// the slip's account (name and address), a card's name by code, the
// currency, centre, VAT-group and special-code lists. Each reads only what
// is shown, with bound values, and a failing statement throws DatabaseError
// like every other query.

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

// The account with this code; nullopt when there is none.
std::optional<AccountSummary> accountSummary(const QSqlDatabase& db, const QString& code);

// The accounts as the lists' account boxes offer them, the code as the key:
// by code (CARIKOD, CARIKOD), and by name (CARIKOD, ADISOYADI) in Turkish
// alphabetical order.
Choices accountCodeChoices(const QSqlDatabase& db);
Choices accountNameChoices(const QSqlDatabase& db);

// Currencies (KURNO, KURADI) in number order.
Choices currencyChoices(const QSqlDatabase& db);
// Active responsibility centres (INDEXNO, ACIKLAMA) by name.
Choices activeCentreChoices(const QSqlDatabase& db);
// The same after a first entry "<Seçimsiz>" whose key is an empty number:
// choosing it empties the centre (an entry without a key would be written
// as its caption).
Choices centreChoicesWithNone(const QSqlDatabase& db);
// Active employees (INDEXNO, ADISOYADI) by name.
Choices activePersonnelChoices(const QSqlDatabase& db);
// The same keyed by PERSONELKODU, as documents store who made the sale.
Choices salesPersonnelChoices(const QSqlDatabase& db);
// VAT groups (KDVGRUP, KDVACIKLAMA); the groups 0 to 8 by number while the
// firm has no VAT-group table yet.
Choices vatGroupChoices(const QSqlDatabase& db);
// The codes of a special-code table (KOD), as (code, code).
Choices specialCodeChoices(const QSqlDatabase& db, const QString& table);
// The special codes of slip headers (BORDRO_OZELKODLARI), as (code, code).
Choices slipSpecialCodeChoices(const QSqlDatabase& db);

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
