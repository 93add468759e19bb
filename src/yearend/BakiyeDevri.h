#pragma once
// The balance transfer from an earlier working year into the current one:
// which years and which database files of a year can be chosen, and how the
// chosen file is reached (the same server and the same login as the
// session's own connection). The transfer itself is a re-carry
// (YenidenTasima.h) through the year-end tabs' steps.

#include "db/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace darvo {
class Settings;
}

namespace darvo::yearend {

// Working-year folders of the data folder `kok`: names (trimmed) starting
// with "20" or "199". Empty when the folder cannot be read.
QStringList calismaYillari(const QString& kok);

// Database files of year `yil`: every file whose name contains ".GDB" (any
// case), copies such as "FIRMA.GDB.BAK" included, sorted. Empty when none.
QStringList yilDosyalari(const QString& kok, const QString& yil);

// The chosen file `dosya` of year `yil` as the database server sees it
// (GDBDirectory, else ServerDirectory, of `ayarlar`), reached on the same
// server with the same login and role as `oturum`, the session's open
// connection.
ConnectionParams eskiYilBaglantisi(const Settings& ayarlar, const QString& yil, const QString& dosya,
                                   const QSqlDatabase& oturum);

// The date the carried openings take in the current firm `yeni`: 1 January
// of its working year (FIRMA.CARIYIL; this year when it has none).
QDate bakiyeDevirTarihi(const QSqlDatabase& yeni);

} // namespace darvo::yearend
