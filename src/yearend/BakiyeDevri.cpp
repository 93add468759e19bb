/*
 * Lists the year folders under a root and the database files in one of them, then builds the
 * connection to a chosen file with the open session's user, password and role. It also derives the
 * 1 January date from the firm's current year.
 */
#include "yearend/BakiyeDevri.h"

#include "core/Login.h"
#include "core/Settings.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>

namespace darvo::yearend {

QStringList calismaYillari(const QString& kok)
{
    QStringList out;
    const QStringList klasorler = QDir(kok).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& k : klasorler) {
        const QString ad = k.trimmed();
        // Only the prefix counts, so "2023" and "1998" pass, and so does "2023 eski"; "1989" does
        // not.
        if (ad.startsWith(QStringLiteral("20")) || ad.startsWith(QStringLiteral("199")))
            out << ad;
    }
    return out;
}

QStringList yilDosyalari(const QString& kok, const QString& yil)
{
    QDir klasor(QDir(kok).filePath(yil));
    QStringList out = klasor.entryList(QDir::Files, QDir::NoSort);
    out.erase(std::remove_if(out.begin(), out.end(),
                             [](const QString& ad) { return !ad.contains(QStringLiteral(".GDB"), Qt::CaseInsensitive); }),
              out.end());
    // Ignoring case puts "b.gdb" between "A.GDB" and "C.GDB"; a missing folder simply gives an
    // empty list.
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return out;
}

ConnectionParams eskiYilBaglantisi(const Settings& ayarlar, const QString& yil, const QString& dosya,
                                   const QSqlDatabase& oturum)
{
    ConnectionParams p;
    p.server = ayarlar.serverName().trimmed();
    p.databasePath = LoginLoop::serverPath(ayarlar, yil, dosya.trimmed());
    p.user = oturum.userName();
    p.password = oturum.password();
    // The role exists only inside the option string; the capture ends at the next semicolon, so
    // "ISC_DPB_SQL_ROLE_NAME=USTA;X=1" yields "USTA".
    static const QRegularExpression rol(QStringLiteral("ISC_DPB_SQL_ROLE_NAME=([^;]*)"));
    const auto m = rol.match(oturum.connectOptions());
    if (m.hasMatch())
        p.role = m.captured(1);
    return p;
}

QDate bakiyeDevirTarihi(const QSqlDatabase& yeni)
{
    int yil = 0;
    QSqlQuery q = runQuery(yeni, QStringLiteral("SELECT FIRST 1 CARIYIL FROM FIRMA"));
    if (q.next())
        yil = q.value(0).toInt();
    // No row, NULL or non-numeric text leaves 0, which lands here too.
    if (yil < 1900)
        yil = QDate::currentDate().year();
    return QDate(yil, 1, 1);
}

} // namespace darvo::yearend
