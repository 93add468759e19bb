/*
 * Copies the tables named in m_tablolar from the old year to the new, then checks that the rows
 * arrived. Which tables qualify is worked out from the database's own catalogues: the PSQL of
 * triggers, procedures and functions is searched for writes, and the tables so found are taken off
 * the list. Both tasi and denetle pass through dogrula first, because table names are put into the
 * SQL as text. From there a primary key decides the path: with one, rows are matched key by key;
 * without one, only emptiness and row counts can be judged.
 */
#include "yearend/SecmeliDevir.h"

#include "db/Connection.h"
#include "db/Errors.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace darvo::yearend {

namespace {

// Bytes are read as UTF-8. A null source becomes an empty string, in which the patterns below find
// nothing.
QString metin(const QVariant& v)
{
    return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
}

// PSQL without its comments and quoted text, in capitals.
QString kod(const QString& kaynak)
{
    // One alternation scanned from the left, so a "--" inside quoted text starts no comment and a
    // quote inside a comment opens no text. A doubled quote stays within its text, and the dot
    // matches line ends so that block comments may span lines.
    static const QRegularExpression disarda(QStringLiteral(R"(/\*.*?\*/|--[^\n]*|'(?:[^']|'')*')"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return QString(kaynak).replace(disarda, QStringLiteral(" ")).toUpper();
}

// The tables a piece of PSQL writes.
QSet<QString> yazilanTablolar(const QString& psql)
{
    // The longest form has to come first: were plain UPDATE tried before it, UPDATE OR INSERT INTO
    // STOK would yield OR as the table instead of STOK.
    static const QRegularExpression yazma(QStringLiteral(
        R"(\b(?:UPDATE\s+OR\s+INSERT\s+INTO|INSERT\s+INTO|UPDATE|DELETE\s+FROM|MERGE\s+INTO)\s+"?([A-Z0-9_$]+))"));
    QSet<QString> out;
    for (auto it = yazma.globalMatch(kod(psql)); it.hasNext();)
        out.insert(it.next().captured(1));
    return out;
}

const QString kSecmeli = QStringLiteral("Seçmeli Devir");

} // namespace

bool tetikleyiciYaziyor(const QString& kaynak)
{
    // The tables written by a called procedure or a built statement don't show in the trigger's
    // own text, so the call itself counts as a write.
    static const QRegularExpression cagri(QStringLiteral(R"(\bEXECUTE\s+(?:PROCEDURE|STATEMENT)\b)"));
    // A code table's trigger that only tells the sessions' caches of its
    // change posts nothing.
    static const QRegularExpression sayac(QStringLiteral(R"(\bEXECUTE\s+PROCEDURE\s+KOD_TABLOSU_DEGISTI\b)"));
    QString govde = kod(kaynak);
    // Only this one call is cut out; a trigger that makes it and also calls another procedure
    // still matches cagri.
    govde.remove(sayac);
    return !yazilanTablolar(kaynak).isEmpty() || cagri.match(govde).hasMatch();
}

QStringList secilebilirTablolar(const QSqlDatabase& db)
{
    // Starts with the one table excluded by name; the trigger and routine scans add theirs before
    // the catalogue is listed.
    QSet<QString> disarda{QStringLiteral("SCHEMA_HISTORY")};
    // A table whose trigger writes, and every table a routine writes (its
    // rows are some posting's).
    QSqlQuery t = runQuery(db, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME), RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS "
                                              "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    while (t.next()) {
        const QString kaynak = metin(t.value(1));
        // A trigger on the database rather than on a table has a null relation name. It bars no
        // table of its own, but the tables it writes are still added below.
        if (!t.value(0).isNull() && tetikleyiciYaziyor(kaynak))
            disarda.insert(t.value(0).toString());
        disarda.unite(yazilanTablolar(kaynak));
    }
    QSqlQuery p = runQuery(db, QStringLiteral("SELECT RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES "
                                              "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 UNION ALL "
                                              "SELECT RDB$FUNCTION_SOURCE FROM RDB$FUNCTIONS "
                                              "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    while (p.next())
        disarda.unite(yazilanTablolar(metin(p.value(0))));

    QStringList out;
    QSqlQuery r = runQuery(db, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                              "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL "
                                              "AND COALESCE(RDB$RELATION_TYPE, 0) = 0 ORDER BY 1"));
    while (r.next()) {
        const QString ad = r.value(0).toString();
        if (!disarda.contains(ad))
            out << ad;
    }
    return out;
}

QSqlQuery tablodakiSatirlar(const QSqlDatabase& db, const QString& tablo, int enCok)
{
    static const QRegularExpression duzAd(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    // The name becomes part of the statement, where a placeholder can't stand. STOK_FIYAT passes;
    // a small letter, a blank or a quote is refused.
    if (!duzAd.match(tablo).hasMatch())
        throw DevirHatasi(QStringLiteral("Seçmeli Devir"), tablo, QStringLiteral("Geçersiz tablo adı"));
    return runQuery(db, tabloSorgusu(tablo, QStringLiteral("*"), {}, {}, enCok));
}

QString SecmeliDevir::ad() const
{
    return kSecmeli;
}

// The names go into statements: each must be one the catalogues offer.
void SecmeliDevir::dogrula(const DevirBaglami& b) const
{
    // Both lists are read once, and the whole selection is checked before the caller touches its
    // first table.
    const QStringList yeniler = secilebilirTablolar(b.yeni);
    const QStringList eskiler = secilebilirTablolar(b.eski);
    for (const QString& tablo : m_tablolar)
        if (!yeniler.contains(tablo) || !eskiler.contains(tablo))
            throw DevirHatasi(ad(), tablo, QStringLiteral("Bu tablo seçmeli devirle aktarılamaz"));
}

void SecmeliDevir::tasi(const DevirBaglami& b)
{
    dogrula(b);

    for (const QString& tablo : m_tablolar) {
        // This count only sizes the progress step; the copy doesn't depend on it.
        QSqlQuery say = runQuery(b.eski, QStringLiteral("SELECT COUNT(*) FROM %1").arg(tablo));
        b.progress().adimBasla(QStringLiteral("%1: %2").arg(ad(), tablo), say.next() ? say.value(0).toLongLong() : 0);
        SatirKopyasi kopya(b, tablo);
        if (kopya.anahtarKolonlari().isEmpty()) {
            // One row is enough to refuse, so at most one is fetched. A second run therefore stops
            // at a keyless table that the first run filled.
            QSqlQuery dolu = runQuery(b.yeni, QStringLiteral("SELECT FIRST 1 1 FROM %1").arg(tablo));
            if (dolu.next())
                throw DevirHatasi(ad(), tablo,
                                  QStringLiteral("Birincil anahtarı olmayan tablo yeni yılda boş değil; aktarılmadı"));
            kopya.kopyala();
        } else {
            kopya.kopyala({}, {}, true);
        }
    }
}

void SecmeliDevir::denetle(const DevirBaglami& b)
{
    dogrula(b);
    const QString kontrol = QStringLiteral("Seçmeli tablo satırları");
    for (const QString& tablo : m_tablolar) {
        const QStringList anahtar = birincilAnahtar(b.yeni, tablo);
        qint64 eski = 0, bulunan = 0;
        // Without a key no row can be looked up, so the two totals are compared instead.
        if (anahtar.isEmpty()) {
            QSqlQuery e = runQuery(b.eski, QStringLiteral("SELECT COUNT(*) FROM %1").arg(tablo));
            QSqlQuery y = runQuery(b.yeni, QStringLiteral("SELECT COUNT(*) FROM %1").arg(tablo));
            eski = e.next() ? e.value(0).toLongLong() : 0;
            bulunan = y.next() ? y.value(0).toLongLong() : 0;
        } else {
            // Both lists follow the key's column order. For a key of A and B the old year is read
            // as "A","B" and the new one probed with "A" = ? AND "B" = ?, so value i below belongs
            // to placeholder i.
            QStringList kolonlar, esit;
            for (const QString& a : anahtar) {
                kolonlar << QLatin1Char('"') + a + QLatin1Char('"');
                esit << QLatin1Char('"') + a + QStringLiteral("\" = ?");
            }
            QSqlQuery varMi(b.yeni);
            if (!varMi.prepare(
                    QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(tablo, esit.join(QStringLiteral(" AND ")))))
                throw DatabaseError(varMi.lastError());
            QSqlQuery e = runQuery(b.eski,
                                   QStringLiteral("SELECT %1 FROM %2").arg(kolonlar.join(QLatin1Char(',')), tablo));
            while (e.next()) {
                ++eski;
                for (int i = 0; i < anahtar.size(); ++i)
                    varMi.bindValue(i, e.value(i));
                if (!varMi.exec())
                    throw DatabaseError(varMi.lastError());
                // The key is unique, so a probe adds at most one. With 10 old rows of which 9 are
                // found, 10 is set against 9, and rows only the new year has don't count. Other
                // columns aren't compared.
                if (varMi.next())
                    ++bulunan;
                // Closes the result so that the prepared statement can run again for the next row.
                varMi.finish();
            }
        }
        b.kontrol(kontrol, tablo, QString::number(eski), QString::number(bulunan));
    }
}

} // namespace darvo::yearend
