#pragma once
// Backups of the open firm database taken on this workstation: the automatic
// one at program exit and the one the user asks for ("Yedekleme İşlemleri").
// Both write the compressed database file of Backup.h.
//
// The database file is copied while the firm stays connected, often while
// another workstation is writing. A plain file copy of a live database can
// catch half-written pages and restore into a damaged firm. So the copy is
// taken inside the engine's physical-backup lock (ALTER DATABASE BEGIN BACKUP
// ... END BACKUP on the firm connection): while it holds, the engine writes
// changed pages to a side file (<database>.delta) and leaves the main file
// alone; END BACKUP merges the side file back. The copy still carries the
// "locked" mark in its header and would look for a side file of its own, so
// it is fixed up with `nbackup -F` (or the same one-word change of our own
// where the tool is missing) before it is compressed.
//
// A backup either completes or fails as a whole: the copy is made under a
// temporary name and always removed, the compressed file appears under its
// name only when complete (Backup.h), and every failure comes back with its
// reason.

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

namespace darvo {

struct YedekSonucu {
    bool basarili = false;
    // Not attempted: through a server an ordinary user's login may not take
    // the engine's backup lock; the server's backups are SYSDBA's (the
    // server tools). `hata` says so.
    bool atlandi = false;
    QString hata;  // why it failed, in words for the user; empty on success
    QString dosya; // the compressed backup written
};

// The nbackup tool of the installed engine, empty when none is found.
// $DARVO_NBACKUP names it explicitly (an empty value disables it).
QString nbackupProgram();

// Clears the physical-backup mark from the header of a database file copied
// while the engine's lock was held, as `nbackup -F` does; used where that
// tool is not installed. Empty on success, else why not.
QString kilitIsaretiniKaldir(const QString& copy);

// Called between steps of a long copy: the caller's wait form repaints.
using YedekIlerleme = std::function<void()>;

// Copies the database that `db` is connected to, whose file this workstation
// reaches at `databaseFile`, into `copy` (open for writing) under the
// engine's lock, then closes it and clears the lock mark: the copy is a
// database of its own, consistent however busy the original was. Empty on
// success, else why not; `copy` is left for the caller to remove.
QString tutarliKopyaAl(const QSqlDatabase& db, const QString& databaseFile, QFile& copy,
                       const YedekIlerleme& ilerleme = {}, int kilitBekleme = 60);

// Copies the database that `db` is connected to, whose file this workstation
// reaches at `databaseFile`, into the compressed backup `zipPath`. The
// folder of `zipPath` must exist; the temporary copy is made there. When
// another backup holds the engine's lock, waits for it up to `kilitBekleme`
// seconds.
YedekSonucu tutarliYedekAl(const QSqlDatabase& db, const QString& databaseFile, const QString& zipPath,
                           const YedekIlerleme& ilerleme = {}, int kilitBekleme = 60);

// ---- the exit backup ----

// The folder of the exit backups: the user's OTOYEDEKYOL, else the year
// folder's "OtoYedek" below `serverDirectory`.
QString otoYedekKlasoru(const QSqlDatabase& db, const QString& user, const QString& serverDirectory,
                        const QString& year);
// The user's folder for manual backups (USERS.YEDEKYOL); empty when not set.
QString elleYedekKlasoru(const QSqlDatabase& db, const QString& user);

// "ddMMyyyy" + the firm's file name + ".zip".
QString otoYedekAdi(const QDate& day, const QString& firmFile);
// The name proposed for a manual backup: day, month, year, minutes and
// seconds ("ddMMyyyymmss", no hours) + the firm's file name.
QString elleYedekOnerilenAd(const QDateTime& now, const QString& firmFile);

// Removes the firm's exit backups of 10 to 15 days before `today` and no
// others; returns the names removed.
QStringList eskiOtoYedekleriSil(const QString& folder, const QDate& today, const QString& firmFile);

struct OtoYedekIstegi {
    QSqlDatabase db;         // the firm connection
    QString user;            // the session user
    QString databaseFile;    // the firm's file as this workstation reaches it
    QString firmFile;        // its bare file name
    QString serverDirectory; // the data folder as this workstation reaches it
    QString year;            // the working year folder
};

// The whole exit backup: finds and makes the folder, writes today's backup
// (replacing one of the same day only when the new one is complete) and
// removes the old ones. The old ones go only after a successful backup.
// Why an ordinary user's exit backup is not taken through a server.
QString sunucuYedegiYoneticininMetni();
YedekSonucu otomatikYedekAl(const OtoYedekIstegi& istek, const QDate& today = QDate::currentDate(),
                            const YedekIlerleme& ilerleme = {});

} // namespace darvo
