/*
 * Gives the carry steps their common machinery: progress and refusals, the check report, small SQL
 * helpers, the row copier and the generator update. A copy takes the columns of both years from
 * the catalogue, reads rows from the old year, passes each through filters, an optional callback,
 * the progress and an optional key lookup, then inserts it into the new one. Engine errors surface
 * as DatabaseError and refusals as DevirHatasi; neither is caught here, so the caller's
 * transaction decides what happens to rows already written. Generators are raised from the largest
 * key present in a table, so that call belongs after its rows are in.
 */
#include "yearend/DevirAdimi.h"

#include "db/Connection.h"
#include "db/Errors.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace darvo::yearend {

namespace {

// Rows between two reports to the watcher and two questions for a stop.
constexpr qint64 kBildirimAraligi = 256;

// Doubles as the marker of a stop: iptalMi() compares the reason with this text, so a refusal
// given the same wording would count as a cancellation.
const QString kIptal = QStringLiteral("İptal");

// Quoted names are case-sensitive in Firebird, so callers pass them in the catalogue's upper case.
QString tirnakli(const QString& ad)
{
    return QLatin1Char('"') + ad + QLatin1Char('"');
}

} // namespace

// The base class is built before the members, so the message is formatted from the three strings
// while they still hold their text; only then are they moved.
DevirHatasi::DevirHatasi(QString adim, QString satir, QString neden)
    : std::runtime_error(QStringLiteral("%1 / %2: %3").arg(adim, satir, neden).toStdString()),
      m_adim(std::move(adim)), m_satir(std::move(satir)), m_neden(std::move(neden))
{
}

QString DevirHatasi::metin() const
{
    // A stop at a step's start has no row yet, so it reads "Stok Devir: İptal" without an empty
    // row part.
    if (m_satir.isEmpty())
        return m_adim + QStringLiteral(": ") + m_neden;
    return m_adim + QStringLiteral(" / ") + m_satir + QStringLiteral(": ") + m_neden;
}

bool DevirHatasi::iptalMi() const
{
    return m_neden == kIptal;
}

// The fields are reset before anything can throw, so a stop or failure is reported under the new
// step and not with the previous step's last key. The row count restarts too, which makes the
// numbers given to satirReddedilir relative to the step.
void DevirIlerlemesi::adimBasla(const QString& adim, qint64 toplam)
{
    m_adim = adim;
    m_anahtar.clear();
    m_yapilan = 0;
    m_toplam = toplam;
    if (iptalMi && iptalMi())
        throw DevirHatasi(m_adim, QString(), kIptal);
    if (bildir)
        bildir(m_adim, 0, m_toplam);
}

// The key is stored before any check, so whatever fails next, here or in the caller's insert, can
// be traced to this row.
void DevirIlerlemesi::satir(const QString& anahtar)
{
    m_anahtar = anahtar;
    ++m_yapilan;
    // Rows 256, 512 and so on report and ask for a stop; a step of 255 rows does so only in
    // adimBasla.
    if (m_yapilan % kBildirimAraligi == 0) {
        if (iptalMi && iptalMi())
            throw DevirHatasi(m_adim, m_anahtar, kIptal);
        if (bildir)
            bildir(m_adim, m_yapilan, m_toplam);
    }
    if (satirReddedilir(m_adim, m_yapilan))
        throw DevirHatasi(m_adim, m_anahtar, QStringLiteral("Satır yazılamadı (sınama)"));
}

bool DevirRaporu::hepsiTamam() const
{
    return std::all_of(kontroller.begin(), kontroller.end(), [](const KontrolSonucu& k) { return k.tamam(); });
}

QList<KontrolSonucu> DevirRaporu::hatalilar() const
{
    QList<KontrolSonucu> out;
    for (const KontrolSonucu& k : kontroller)
        if (!k.tamam())
            out << k;
    return out;
}

// Both pointers are borrowed and must outlive the context. Without a report, notes and checks are
// dropped quietly, but progress() dereferences `ilerleme`, so it must be set before rows are
// copied.
DevirBaglami baglam(QSqlDatabase eski, QSqlDatabase yeni, const QDate& devirTarihi, int devirYili,
                    DevirIlerlemesi* ilerleme, DevirRaporu* rapor)
{
    DevirBaglami b;
    b.eski = std::move(eski);
    b.yeni = std::move(yeni);
    b.devirTarihi = devirTarihi;
    b.devirYili = devirYili;
    b.ilerleme = ilerleme;
    b.rapor = rapor;
    return b;
}

void DevirBaglami::not_(const QString& adim, const QString& anahtar, const QString& metin) const
{
    if (rapor)
        rapor->notlar << DevirNotu{adim, anahtar, metin};
}

void DevirBaglami::kontrol(const QString& ad, const QString& anahtar, const QString& beklenen,
                           const QString& bulunan) const
{
    if (rapor)
        rapor->kontroller << KontrolSonucu{ad, anahtar, beklenen, bulunan};
}

void DevirBaglami::kontrol(const QString& ad, const QString& anahtar, const Decimal& beklenen,
                           const Decimal& bulunan) const
{
    // Equal amounts read the same whatever scale each side came with.
    const int olcek = std::max({2, beklenen.scale(), bulunan.scale()});
    // 12.5 against 12.500 gives scale max(2, 1, 3) = 3, so both sides become "12.500" and the text
    // comparison in tamam() holds. The scale is never below that of either side, so no differing
    // digit is rounded away.
    kontrol(ad, anahtar, beklenen.toString(olcek), bulunan.toString(olcek));
}

QSqlQuery hazirla(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw DatabaseError(q.lastError());
    return q;
}

// Values go by position from 0, so their order must follow the question marks of the prepared
// text.
void calistir(QSqlQuery& q, const QVariantList& degerler)
{
    for (int i = 0; i < degerler.size(); ++i)
        q.bindValue(i, degerler[i]);
    if (!q.exec())
        throw DatabaseError(q.lastError());
}

QString tabloSorgusu(const QString& tablo, const QString& kolonlar, const QString& sira, const QString& kosul,
                     int ilk)
{
    QString sql = QStringLiteral("SELECT ");
    // Firebird expects FIRST directly after SELECT: column KURNO of KUR_BASLIK, sorted by KURNO
    // with `ilk` 5, gives SELECT FIRST 5 KURNO FROM KUR_BASLIK ORDER BY KURNO.
    if (ilk > 0)
        sql += QStringLiteral("FIRST %1 ").arg(ilk);
    sql += kolonlar + QStringLiteral(" FROM ") + tablo;
    if (!kosul.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + kosul;
    if (!sira.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + sira;
    return sql;
}

QString kurAdi(const QSqlDatabase& db, int kurNo)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT TRIM(KURADI) FROM KUR_BASLIK WHERE KURNO = ?"), {kurNo});
    const QString ad = q.next() ? q.value(0).toString() : QString();
    // A missing currency, a NULL name and a blank one all end up here as empty text.
    return ad.isEmpty() ? QString::number(kurNo) : ad;
}

QString kurlarMetni(const QStringList& adlar, const QDate& tarih)
{
    // value(0) yields an empty string for an empty list, where first() would be invalid.
    QString liste = adlar.value(0);
    // All names but the last are joined with commas: USD, EUR, GBP becomes "USD, EUR ve GBP".
    if (adlar.size() > 1)
        liste = adlar.mid(0, adlar.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" ve ") + adlar.last();
    return tarih.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" tarihli ") + liste
           + (adlar.size() > 1 ? QStringLiteral(" kurları") : QStringLiteral(" kuru"));
}

// A NULL becomes an empty string and keeps its place in the list.
QStringList ilkSutun(const QSqlDatabase& db, const QString& sql, const QVariantList& degerler)
{
    QStringList out;
    QSqlQuery q = runQuery(db, sql, degerler);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// An unknown table gives an empty list, not an error; SatirKopyasi relies on that to detect a
// table it cannot copy. The join is needed because the computed expression is stored with the
// field's definition, not with the table's column.
QStringList yazilabilirKolonlar(const QSqlDatabase& db, const QString& tablo)
{
    return ilkSutun(db,
                    QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF "
                                   "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                   "WHERE RF.RDB$RELATION_NAME = ? AND F.RDB$COMPUTED_BLR IS NULL "
                                   "ORDER BY RF.RDB$FIELD_POSITION"),
                    {tablo.toUpper()});
}

QStringList birincilAnahtar(const QSqlDatabase& db, const QString& tablo)
{
    return ilkSutun(db,
                    QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS RC "
                                   "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                                   "WHERE RC.RDB$RELATION_NAME = ? AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                                   "ORDER BY S.RDB$FIELD_POSITION"),
                    {tablo.toUpper()});
}

// The context is kept by reference, so it must outlive the copier. Columns follow the old year's
// order, and that order fixes the positions used by the insert, the filters and the key lookup.
SatirKopyasi::SatirKopyasi(const DevirBaglami& b, const QString& tablo,
                           const QList<QPair<QString, QVariant>>& sabitler)
    : m_b(b), m_tablo(tablo.toUpper()), m_sabitler(sabitler)
{
    const QStringList yeniler = yazilabilirKolonlar(b.yeni, m_tablo);
    for (const QString& k : yazilabilirKolonlar(b.eski, m_tablo))
        if (yeniler.contains(k))
            m_kolonlar << k;
    // A fixed value can fill a column only the new year has; one for a column the new year lacks
    // is ignored.
    for (const auto& [ad, deger] : m_sabitler)
        if (!m_kolonlar.contains(ad.toUpper()) && yeniler.contains(ad.toUpper()))
            m_kolonlar << ad.toUpper();
    if (m_kolonlar.isEmpty())
        throw DevirHatasi(m_tablo, QString(), QStringLiteral("Tablo iki yılda da yok"));
    // The new year's key is the one that counts, since duplicates are looked up there.
    m_anahtar = birincilAnahtar(b.yeni, m_tablo);
}

// Both statements for the new year are prepared once and rebound for each row. Rows inserted
// before a failure stay in the caller's transaction.
qint64 SatirKopyasi::kopyala(const QString& kosul, const QVariantList& degerler, bool atlaVarsa,
                             const std::function<void(QHash<QString, QVariant>&)>& satirdan)
{
    // Column i of the insert takes column kaynak[i] of the read, or its
    // fixed value (kaynak -1); fixed columns are not read at all.
    QHash<QString, QVariant> sabitler;
    for (const auto& [ad, deger] : m_sabitler)
        sabitler.insert(ad.toUpper(), deger);
    // For columns A, B, C with B fixed to 0, `kaynak` becomes 0, -1, 1 and the read selects only
    // "A","C"; B's value comes from `sabit`.
    QStringList yazilan, okunan;
    QList<int> kaynak;
    QVariantList sabit;
    for (const QString& k : std::as_const(m_kolonlar)) {
        yazilan << tirnakli(k);
        const auto it = sabitler.constFind(k);
        if (it != sabitler.constEnd()) {
            kaynak << -1;
            sabit << it.value();
        } else {
            kaynak << int(okunan.size());
            sabit << QVariant();
            okunan << tirnakli(k);
        }
    }
    // With every column fixed there is nothing to read, yet the query must still return one row
    // per old row.
    if (okunan.isEmpty())
        okunan << QStringLiteral("1");
    QString okuma = QStringLiteral("SELECT %1 FROM %2").arg(okunan.join(QLatin1Char(',')), m_tablo);
    if (!kosul.trimmed().isEmpty())
        okuma += QStringLiteral(" WHERE ") + kosul;

    QStringList yerler(m_kolonlar.size(), QStringLiteral("?"));
    QSqlQuery ekle = hazirla(m_b.yeni, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                           .arg(m_tablo, yazilan.join(QLatin1Char(',')), yerler.join(QLatin1Char(','))));
    QList<int> anahtarYeri;
    for (const QString& a : std::as_const(m_anahtar))
        anahtarYeri << int(m_kolonlar.indexOf(a));
    // If a key column is not part of the copy its position is -1 and no lookup can be formed; each
    // row then goes straight to the insert even with `atlaVarsa`.
    const bool sorgula = atlaVarsa && !m_anahtar.isEmpty() && !anahtarYeri.contains(-1);
    QSqlQuery varMi(m_b.yeni);
    if (sorgula) {
        QStringList k;
        for (const QString& a : std::as_const(m_anahtar))
            k << tirnakli(a) + QStringLiteral(" = ?");
        varMi = hazirla(m_b.yeni, QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(m_tablo, k.join(QStringLiteral(" AND "))));
    }

    QVariantList satir(m_kolonlar.size());
    QHash<QString, QVariant> adli;
    QStringList anahtar;
    qint64 eklenen = 0;
    QSqlQuery q = runQuery(m_b.eski, okuma, degerler);
    while (q.next()) {
        for (int i = 0; i < m_kolonlar.size(); ++i)
            satir[i] = kaynak[i] < 0 ? sabit[i] : q.value(kaynak[i]);
        // Filters see the values as read, or fixed, before `satirdan` changes them.
        if (!std::all_of(m_suzgecler.cbegin(), m_suzgecler.cend(),
                         [&satir](const auto& s) { return s.second(satir[s.first]); }))
            continue;
        // The callback gets upper-case column names. A name it adds outside the copy is ignored,
        // and one it removes is written as null.
        if (satirdan) {
            adli.clear();
            for (int i = 0; i < m_kolonlar.size(); ++i)
                adli.insert(m_kolonlar[i], satir[i]);
            satirdan(adli);
            for (int i = 0; i < m_kolonlar.size(); ++i)
                satir[i] = adli.value(m_kolonlar[i]);
        }
        // Built after the callback, so progress and lookup use the key that will be written.
        anahtar.clear();
        for (int yer : std::as_const(anahtarYeri))
            anahtar << (yer < 0 ? QString() : satir[yer].toString().trimmed());
        // Counted before the lookup, so skipped rows are progress too: of 10 rows with 3 already
        // present, progress shows 10 and the return value is 7.
        m_b.progress().satir(anahtar.join(QStringLiteral(" / ")));
        // The lookup runs on the same connection as the insert, so it also finds rows added
        // earlier in this copy; if the callback gives two rows one key, the first is kept.
        if (sorgula) {
            for (int i = 0; i < anahtarYeri.size(); ++i)
                varMi.bindValue(i, satir[anahtarYeri[i]]);
            if (!varMi.exec())
                throw DatabaseError(varMi.lastError());
            const bool var = varMi.next();
            // Releases the result so the prepared lookup can run again for the next row.
            varMi.finish();
            if (var)
                continue;
        }
        for (int i = 0; i < m_kolonlar.size(); ++i)
            ekle.bindValue(i, satir[i]);
        if (!ekle.exec())
            throw DatabaseError(ekle.lastError());
        ++eklenen;
    }
    return eklenen;
}

// The column is resolved to its position once, here. Filters add up, all must accept a row, and
// they stay for later kopyala calls on the same object.
void SatirKopyasi::suz(const QString& kolon, std::function<bool(const QVariant&)> alinsin)
{
    const qsizetype yer = m_kolonlar.indexOf(kolon.toUpper());
    if (yer < 0)
        throw DevirHatasi(m_tablo, kolon, QStringLiteral("Süzülen kolon kopyada yok"));
    m_suzgecler << qMakePair(int(yer), std::move(alinsin));
}

qint64 SatirKopyasi::tabloyuKopyala(const DevirBaglami& b, const QString& tablo)
{
    SatirKopyasi k(b, tablo);
    return k.kopyala({}, {}, true);
}

// An increment, not SET GENERATOR: a number drawn meanwhile by another
// attachment is stepped over, never handed out again.
void ureteciIlerlet(const QSqlDatabase& db, const QString& generator, qint64 enAz)
{
    // GEN_ID with a step of 0 reads the current value without moving it. At 40 with `enAz` 55, the
    // step below is 15; at 60 nothing is done.
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT GEN_ID(\"%1\", 0) FROM RDB$DATABASE").arg(generator));
    const qint64 simdi = q.next() ? q.value(0).toLongLong() : 0;
    if (enAz > simdi)
        runQuery(db, QStringLiteral("SELECT GEN_ID(\"%1\", CAST(? AS BIGINT)) FROM RDB$DATABASE").arg(generator),
                 {enAz - simdi});
}

void ureteciIlerlet(const QSqlDatabase& db, const QString& tablo)
{
    // Matches both ways of drawing a key: NEW.ID = NEXT VALUE FOR G puts the generator in group 2,
    // NEW.ID = GEN_ID(G, 1) in group 3. A step other than 1 does not match.
    static const QRegularExpression atama(
        QStringLiteral(R"(NEW\.(\w+)\s*=\s*(?:NEXT\s+VALUE\s+FOR\s+(\w+)|GEN_ID\s*\(\s*(\w+)\s*,\s*1\s*\)))"),
        QRegularExpression::CaseInsensitiveOption);
    QSqlQuery t = runQuery(db,
                           QStringLiteral("SELECT RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS "
                                          "WHERE RDB$RELATION_NAME = ? AND RDB$TRIGGER_INACTIVE = 0"),
                           {tablo.toUpper()});
    QList<QPair<QString, QString>> bulunan; // column, generator
    while (t.next()) {
        auto it = atama.globalMatch(t.value(0).toString());
        while (it.hasNext()) {
            const auto m = it.next();
            bulunan << qMakePair(m.captured(1).toUpper(),
                                 (m.captured(2).isEmpty() ? m.captured(3) : m.captured(2)).toUpper());
        }
    }
    const QStringList kolonlar = yazilabilirKolonlar(db, tablo);
    for (const auto& [kolon, uretec] : std::as_const(bulunan)) {
        // Both names come from the catalogue; still only plain names of
        // columns and generators the database has go into a statement.
        if (!kolonlar.contains(kolon))
            continue;
        QSqlQuery g = runQuery(db, QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = ?"),
                               {uretec});
        if (!g.next())
            continue;
        // Sees the rows this transaction has just written. An empty table gives 0, which leaves a
        // generator at 0 or above untouched.
        QSqlQuery en = runQuery(db, QStringLiteral("SELECT COALESCE(MAX(\"%1\"), 0) FROM \"%2\"")
                                        .arg(kolon, tablo.toUpper()));
        // An aggregate without GROUP BY returns exactly one row, so the result of next() needs no
        // test.
        en.next();
        ureteciIlerlet(db, uretec, en.value(0).toLongLong());
    }
}

} // namespace darvo::yearend
