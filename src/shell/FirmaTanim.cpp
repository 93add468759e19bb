#include "shell/FirmaTanim.h"

#include "core/SecretStore.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/Transaction.h"

#include <QSqlQuery>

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

QString kurumKoduMetni(const QVariant& kurumKodu)
{
    if (kurumKodu.isNull())
        return {};
    const qint64 code = qint64(kurumKodu.toDouble());
    return code > 0 ? QString::number(code) : QString();
}

WebSifresiTasimasi webSifresiniDepoyaTasi(const QSqlDatabase& db, SecretStore& depo)
{
    WebSifresiTasimasi t;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT KURUMKODU, WEB_SIFRE FROM FIRMA WHERE INDEXNO = 1"));
    if (!q.next())
        return t;
    const QString kod = kurumKoduMetni(q.value(0));
    t.sifre = q.value(1).toString().trimmed();
    if (t.sifre.isEmpty())
        return t;
    // Without the code there is no account to keep it under, and no backup
    // can run: it waits for the first save that gives the code.
    if (kod.isEmpty()) {
        t.hata = QStringLiteral("Firmanın kurum kodu yok.");
        return t;
    }
    t.depoda = depo.write(webYedekSifreServisi(), kod, t.sifre, &t.hata);
    // The clear text goes whether or not the store took it: the run that
    // found it uses it once, and later runs ask.
    runWrite(db, QStringLiteral("UPDATE FIRMA SET WEB_SIFRE = NULL WHERE INDEXNO = 1"));
    return t;
}

} // namespace darvo
