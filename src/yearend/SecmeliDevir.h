#pragma once
// Tables the user ticks, copied whole into the new year ("Seçmeli Devir").
//
// Only tables whose rows post nothing are offered: a table with a trigger
// that writes another row (a movement, a total, a history) would post again
// in the new year what the old year posted, so its rows go over only
// through their own step. Rows keep their keys; a key the new year holds
// already (a template seed, an earlier copy, the new year's own row) is
// left as it is there. A table without a primary key is copied only into an
// empty table, as its rows cannot be told apart.

#include "yearend/DevirAdimi.h"

namespace darvo::yearend {

// The firm's own tables of `db` (no views, system or temporary tables, nor
// the schema's history) none of whose triggers writes a row, by name.
QStringList secilebilirTablolar(const QSqlDatabase& db);

// True when a trigger's source (PSQL) writes a row: an INSERT, UPDATE,
// DELETE, MERGE or a procedure call, outside comments and quoted text.
bool tetikleyiciYaziyor(const QString& kaynak);

// The first `enCok` rows of `tablo` in `db`, every column: a look at a
// table before it is ticked. `tablo` is a name `secilebilirTablolar` gave;
// anything but a plain name is refused.
QSqlQuery tablodakiSatirlar(const QSqlDatabase& db, const QString& tablo, int enCok);

class SecmeliDevir : public DevirAdimi {
public:
    explicit SecmeliDevir(QStringList tablolar) : m_tablolar(std::move(tablolar)) {}

    QString ad() const override;
    // Refuses, naming it, a table that is not offered in both years.
    void tasi(const DevirBaglami& b) override;
    // Each table: the old year's rows against those of them the new year has.
    void denetle(const DevirBaglami& b) override;

    const QStringList& tablolar() const { return m_tablolar; }

private:
    void dogrula(const DevirBaglami& b) const;

    QStringList m_tablolar;
};

} // namespace darvo::yearend
