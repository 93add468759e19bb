/*
 * Runs the stored procedures that rebuild an account's totals and average due dates, and writes a
 * balance as text. The three single steps open no transaction of their own, which lets
 * durumBakiyeHesapla put them into one. Codes are trimmed and bound as values.
 */
#include "accounts/CariBakiye.h"

#include "db/Connection.h"

#include "db/Errors.h"

#include <QSqlError>
#include <QSqlQuery>

namespace darvo {

namespace {

void execute(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    runQuery(db, sql, values);
}

} // namespace

void cariBakiye(const QSqlDatabase& db, const QString& cariKod)
{
    execute(db, QStringLiteral("EXECUTE PROCEDURE CARI_BAKIYE(?)"), {cariKod.trimmed()});
}

void cariBakiyeAyrinti(const QSqlDatabase& db, const QString& cariKod)
{
    execute(db, QStringLiteral("EXECUTE PROCEDURE CARI_BAKIYE_AYRINTI(?)"), {cariKod.trimmed()});
}

void ortalamaVade(const QSqlDatabase& db, const QString& cariKod)
{
    // A code of spaces counts as empty too; the procedure for all accounts takes no argument.
    if (cariKod.trimmed().isEmpty())
        execute(db, QStringLiteral("EXECUTE PROCEDURE ORTALAMA_VADE_CARI_RUN"), {});
    else
        execute(db, QStringLiteral("EXECUTE PROCEDURE ORTALAMA_VADE_CARI(?)"), {cariKod.trimmed()});
}

void durumBakiyeHesapla(const QSqlDatabase& db, const QString& cariKod)
{
    // transaction() needs a non-const handle; the copy refers to the same connection.
    QSqlDatabase conn = db;
    if (!conn.transaction())
        throw DatabaseError(conn.lastError());
    try {
        cariBakiye(conn, cariKod);
        cariBakiyeAyrinti(conn, cariKod);
        ortalamaVade(conn, cariKod);
    } catch (...) {
        // Undoes the steps already run, then passes the original error on to the caller.
        conn.rollback();
        throw;
    }
    if (!conn.commit())
        throw DatabaseError(conn.lastError());
}

QString bakiyeMetni(const Decimal& bakiye, bool bosluklu)
{
    const QString yan = bakiye.sign() < 0 ? QStringLiteral("(A)") : QStringLiteral("(B)");
    return bakiye.abs().format(2) + (bosluklu ? QStringLiteral(" ") : QString()) + yan;
}

} // namespace darvo
