/*
 * Joins an account's phone numbers and its chosen address into single texts for a print band,
 * trimming each part before joining.
 */
#include "accounts/CariDokumAlanlari.h"

#include <QStringList>

namespace darvo {

QVariant cariTelefonSatiri(const report::Context& c)
{
    QStringList l;
    for (const char* a : {"ISTEL", "ISFAX", "MOBIL", "EVTEL", "ISTEL_2"})
        l << c.text(QString::fromLatin1(a)).trimmed();
    return l.join(QStringLiteral("  "));
}

QVariant cariSeciliAdres(const report::Context& c)
{
    const QVariant h = c.field(QStringLiteral("HANGIADRES"));
    auto t = [&](const char* a) { return c.text(QString::fromLatin1(a)).trimmed(); };
    // A null HANGIADRES would convert to 0 and pick home, so it is tested first and goes to work.
    if (!h.isNull() && h.toInt() == 0)
        return t("EVADRES1") + QStringLiteral("  ") + t("EVADRES2");
    return t("ISADRES1") + QLatin1Char(' ') + t("ISADRES2");
}

} // namespace darvo
