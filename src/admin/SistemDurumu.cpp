/*
 * Turns queries on Firebird's monitoring tables into plain values, and those values into
 * fixed-width text. The count and the attachment list share one filter, so both leave out the same
 * attachments. The formatting works on the filled struct alone and needs no connection.
 */
#include "admin/SistemDurumu.h"

#include "db/Connection.h"
#include "db/Formats.h"

#include <QSqlQuery>

namespace darvo::admin {

namespace {

// Attachments of people, not of the engine's own workers; the asking
// connection's own is no one else's.
const char* const kOthers = "MON$SYSTEM_FLAG = 0 AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION";

} // namespace

int digerBaglantiSayisi(const QSqlDatabase& db)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE ") + QLatin1String(kOthers));
    return q.next() ? q.value(0).toInt() : 0;
}

SistemDurumu sistemDurumu(const QSqlDatabase& db)
{
    SistemDurumu d;
    // The database's own statistics group: its memory, its page fetches.
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT M.MON$MEMORY_USED, I.MON$PAGE_FETCHES, D.MON$PAGE_BUFFERS "
                                              "FROM MON$DATABASE D "
                                              "JOIN MON$MEMORY_USAGE M ON M.MON$STAT_ID = D.MON$STAT_ID "
                                              "JOIN MON$IO_STATS I ON I.MON$STAT_ID = D.MON$STAT_ID"));
    // Without a row the three figures keep their 0 defaults, and the attachments are still read.
    if (q.next()) {
        d.bellek = q.value(0).toLongLong();
        d.okunan = q.value(1).toLongLong();
        d.tampon = q.value(2).toLongLong();
    }
    q.finish();
    // The attachment id breaks ties between equal timestamps, so the order is repeatable.
    QSqlQuery a = runQuery(db, QStringLiteral("SELECT MON$USER, MON$REMOTE_ADDRESS, MON$TIMESTAMP FROM MON$ATTACHMENTS "
                                              "WHERE ")
                                   + QLatin1String(kOthers)
                                   + QStringLiteral(" ORDER BY MON$TIMESTAMP, MON$ATTACHMENT_ID"));
    // MON$USER is a blank-padded CHAR, hence the trimming. A NULL address becomes an empty string,
    // which the text below shows as "Yerel".
    while (a.next())
        d.baglantilar.append({a.value(0).toString().trimmed(), a.value(1).toString().trimmed(), a.value(2).toDateTime()});
    return d;
}

QStringList sistemDurumuSatirlari(const SistemDurumu& durum)
{
    QStringList lines;
    lines << QStringLiteral("Server İçin Ayrılan Memory     (Byte) : ") + QString::number(durum.bellek)
          << QStringLiteral("Cache Memory (Herbir Kullanıcı)(Byte) : ") + QString::number(durum.okunan)
          << QStringLiteral("Cache Memory (Genel)           (Byte) : ") + QString::number(durum.tampon)
          << QStringLiteral("Kullanıcılar;");
    for (const Baglanti& b : durum.baglantilar) {
        const QString adres = b.adres.isEmpty() ? QStringLiteral("Yerel") : b.adres;
        // Padding never cuts: with a user of up to 14 characters the address starts after 28
        // characters (13 + 14 + 1), and with an address of up to 16 the time starts after 45.
        // Longer values push the rest to the right.
        lines << QString(13, QLatin1Char(' ')) + b.kullanici.leftJustified(14) + QLatin1Char(' ')
                     + adres.leftJustified(16) + QLatin1Char(' ') + formatDateTime(b.baslangic);
    }
    return lines;
}

} // namespace darvo::admin
