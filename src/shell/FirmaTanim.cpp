#include "shell/FirmaTanim.h"

#include "db/Dataset.h"

#include <stdexcept>

namespace darvo {

qint64 kurumKodu(const QDateTime& at)
{
    // "h" and "m" leave out the leading zero, as the code always has.
    return at.toString(QStringLiteral("yyMMddhmss")).toLongLong();
}

void FirmaKurallari::bagla(Dataset& firma) const
{
    // Every reader takes the firm's settings from the one row: a second row
    // could never be saved, and without the row the firm has no settings.
    firma.beforeInsert += [](Dataset& ds) {
        if (!ds.isEmpty())
            throw std::runtime_error(tekSatirMesaji().toStdString());
    };
    firma.beforeDelete += [](Dataset&) { throw std::runtime_error(silinemezMesaji().toStdString()); };
    firma.onNewRecord += [](Dataset& ds) {
        // There is only ever the one row.
        ds.setValue(QStringLiteral("INDEXNO"), 1);
        ds.setValue(QStringLiteral("WEB_SITE"), QStringLiteral("www."));
        ds.setValue(QStringLiteral("TELKOD"), QStringLiteral("312"));
        ds.setValue(QStringLiteral("STOKKODUZUNLUK"), 4);
        ds.setValue(QStringLiteral("CARIKODUZUNLUK"), 4);
        ds.setValue(QStringLiteral("CARIGRUPKODU"), QStringLiteral("4"));
    };
    const auto yil = calismaYili;
    firma.afterInsert += [yil](Dataset& ds) {
        bool numeric = false;
        const int year = yil ? yil().trimmed().toInt(&numeric) : 0;
        if (numeric)
            ds.setValue(QStringLiteral("CARIYIL"), year);
        ds.setValue(QStringLiteral("PBIRIMI"), QStringLiteral("TL"));
    };
    const auto now = saat;
    firma.beforePost += [now](Dataset& ds) {
        if (!ds.isNull(QStringLiteral("PBIRIMI")))
            ds.setValue(QStringLiteral("PBIRIMI"), ds.text(QStringLiteral("PBIRIMI")).trimmed());
        const QVariant kod = ds.value(QStringLiteral("KURUMKODU"));
        if (kod.isNull() || kod.toDouble() == 0)
            ds.setValue(QStringLiteral("KURUMKODU"), QVariant(double(kurumKodu(now()))));
    };
}

} // namespace darvo
