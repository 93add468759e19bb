#pragma once
// What the engine tells about a firm database while it is in use: who else
// is attached to it (the database tools may only work on a database nobody
// else has open) and the "Sistem Durumu" figures: the server's memory, the
// page fetches, the page buffers and every attachment with its user,
// address and the moment it attached.
//
// Everything is read from the monitoring tables through the connection
// given; the attachment of that connection itself is always left out, as
// are the engine's own workers (garbage collector, cache writer), whoever
// asks.

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace darvo::admin {

// The attachments to `db`'s database besides `db`'s own.
int digerBaglantiSayisi(const QSqlDatabase& db);

struct Baglanti {
    QString kullanici; // the database user it attached as
    QString adres;     // the workstation's address; empty for an attachment of this machine's engine
    QDateTime baslangic;
};

struct SistemDurumu {
    qint64 bellek = 0;  // memory the engine uses for the database (bytes)
    qint64 okunan = 0;  // page fetches since the database was opened
    qint64 tampon = 0;  // page buffers of the database's cache
    QList<Baglanti> baglantilar; // oldest first, `db`'s own left out
};

SistemDurumu sistemDurumu(const QSqlDatabase& db);

// The lines of the "Liste" window: the three figures, "Kullanıcılar;" and
// one line per attachment (thirteen blanks, the user, the address, since).
QStringList sistemDurumuSatirlari(const SistemDurumu& durum);

} // namespace darvo::admin
