/*
 * Joins the backup's file name from text alone; a firm file without a dot keeps its whole name as
 * the base.
 */
#include "admin/YedekAdi.h"

namespace darvo::admin {

QString yedekDosyaAdi(const QString& firmaDosyasi, const QDate& gun)
{
    const qsizetype nokta = firmaDosyasi.indexOf(QLatin1Char('.'));
    const QString taban = nokta < 0 ? firmaDosyasi : firmaDosyasi.left(nokta);
    return taban + QStringLiteral("  ") + gun.toString(QStringLiteral("dd_MM_yyyy")) + QStringLiteral(" .gbk");
}

} // namespace darvo::admin
