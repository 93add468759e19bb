/*
 * Traces a movement row back to the form and key that open its document. Areas fill a shared list
 * of kinds; a lookup narrows it by table, code and direction, and the drill-down then asks each
 * remaining kind for a key until one answers. List order decides who is asked first, so the order
 * of registration matters. Lookups hand out copies, which later registrations leave untouched.
 */
#include "document/BelgeTurleri.h"

#include "db/Connection.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>

namespace darvo {

namespace {

// Built on first use, so a caller can't reach the list before it is constructed.
QList<BelgeTuru>& kayitliTurler()
{
    static QList<BelgeTuru> turler;
    return turler;
}

QHash<QString, EBelgeEylemleri>& kayitliEylemler()
{
    static QHash<QString, EBelgeEylemleri> eylemler;
    return eylemler;
}

} // namespace

void BelgeTurleri::eBelgeEylemleriEkle(const QString& formSinifi, EBelgeEylemleri eylemler)
{
    // Storing an empty set would make the lookup return a value with nothing to call.
    if (eylemler.bos())
        kayitliEylemler().remove(formSinifi);
    else
        kayitliEylemler().insert(formSinifi, std::move(eylemler));
}

std::optional<EBelgeEylemleri> BelgeTurleri::eBelgeEylemleri(const QString& formSinifi)
{
    const auto it = kayitliEylemler().constFind(formSinifi);
    if (it == kayitliEylemler().cend())
        return std::nullopt;
    return *it;
}

void BelgeTurleri::ekle(BelgeTuru tur)
{
    // Keeps form classes unique. A replaced kind moves to the end, behind kinds registered before
    // it.
    kaldir(tur.formSinifi);
    kayitliTurler().append(std::move(tur));
}

void BelgeTurleri::kaldir(const QString& formSinifi)
{
    kayitliTurler().removeIf([&](const BelgeTuru& t) { return t.formSinifi == formSinifi; });
}

QList<BelgeTuru> BelgeTurleri::hepsi()
{
    return kayitliTurler();
}

QList<BelgeTuru> BelgeTurleri::adaylar(const QString& tablo, const QVariant& kod, const QVariant& tipi)
{
    QList<BelgeTuru> yonlu;
    QList<BelgeTuru> yalnizKodla;
    // A NULL code would convert to 0 and match kinds registered under code 0.
    if (kod.isNull())
        return yonlu;
    const int k = kod.toInt();
    const std::optional<int> yon = tipi.isNull() ? std::nullopt : std::optional<int>(tipi.toInt());
    for (const BelgeTuru& t : kayitliTurler()) {
        bool kodla = false;
        bool yonle = false;
        for (const HareketKodu& h : t.kodlar) {
            if (h.tablo != tablo || h.kod != k)
                continue;
            // With a NULL direction `yon` is empty and equals no set `tipi`, so only entries
            // without one can match.
            if (!h.tipi)
                kodla = true;
            else if (h.tipi == yon)
                yonle = true;
        }
        // Appended once however many codes match. For code 1, direction 2, a kind listing {1, 2}
        // precedes one listing only {1}, even if registered later.
        if (yonle)
            yonlu.append(t);
        else if (kodla)
            yalnizKodla.append(t);
    }
    return yonlu + yalnizKodla;
}

std::optional<BelgeTuru> BelgeTurleri::bul(const QString& tablo, const QVariant& kod, const QVariant& tipi)
{
    const QList<BelgeTuru> turler = adaylar(tablo, kod, tipi);
    if (turler.isEmpty())
        return std::nullopt;
    // No key is asked here, so `hedef` may settle on a later candidate.
    return turler.first();
}

QString BelgeTurleri::formSinifi(const QString& tablo, const QVariant& kod, const QVariant& tipi)
{
    const auto tur = bul(tablo, kod, tipi);
    return tur ? tur->formSinifi : QString();
}

std::optional<BelgeHedefi> BelgeTurleri::hedef(const QSqlDatabase& db, const HareketSatiri& satir)
{
    for (const BelgeTuru& tur : adaylar(satir.tablo, satir.kod, satir.tipi)) {
        // The fallback always answers, even with an empty number, so a kind without its own
        // function ends the search.
        const auto anahtar = tur.anahtar ? tur.anahtar(db, satir) : belgeNumarasi(db, satir);
        if (anahtar)
            return BelgeHedefi{tur.formSinifi, tur.ad, *anahtar};
    }
    return std::nullopt;
}

std::optional<qint64> BelgeTurleri::islemNumarasi(const QSqlDatabase& db, const HareketSatiri& satir)
{
    if (!satir.islemNo.isNull())
        return satir.islemNo.toLongLong();
    if (satir.hareketNo.isNull())
        return std::nullopt;
    // The table is the program's own name for a movement table, never input.
    static const QRegularExpression tabloAdi(QStringLiteral("^[A-Z][A-Z0-9_]{0,30}$"));
    if (!tabloAdi.match(satir.tablo).hasMatch())
        return std::nullopt;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT ISLEMNO FROM %1 WHERE INDEXNO = ?").arg(satir.tablo),
                           {satir.hareketNo.toLongLong()});
    // A NULL would otherwise read as record 0.
    if (!q.next() || q.isNull(0))
        return std::nullopt;
    return q.value(0).toLongLong();
}

std::optional<QString> BelgeTurleri::belgeNumarasi(const QSqlDatabase&, const HareketSatiri& satir)
{
    return satir.belgeNo;
}

BelgeAnahtari BelgeTurleri::satirinBelgesi(const QString& satirTablosu)
{
    // The table is the program's own name, never input.
    const QString sql = QStringLiteral("SELECT LINEINDEX FROM %1 WHERE INDEXNO = ?").arg(satirTablosu);
    // Captures the SQL by value because the function outlives this call.
    return [sql](const QSqlDatabase& db, const HareketSatiri& satir) -> std::optional<QString> {
        if (satir.islemNo.isNull())
            return std::nullopt;
        const qint64 no = satir.islemNo.toLongLong();
        // ISLEMNO 57 gives "57" for a whole document; for a line, row 57 with LINEINDEX 12 gives
        // "12".
        if (!satir.satirda)
            return QString::number(no);
        QSqlQuery q = runQuery(db, sql, {no});
        if (!q.next() || q.isNull(0))
            return std::nullopt;
        return QString::number(q.value(0).toLongLong());
    };
}

} // namespace darvo
