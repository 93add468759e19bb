#include "stock/StokKodu.h"

#include "shell/Kullanicilar.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/Decimal.h"

#include <QSqlQuery>
#include <QVariant>

namespace darvo {

void yeniStokKartiDegerleri(Dataset& ds)
{
    ds.setValue(QStringLiteral("MINMIKTAR"), Decimal(1));
    ds.setValue(QStringLiteral("MAXMIKTAR"), Decimal(0));
    ds.setValue(QStringLiteral("ALISSIFARIS"), Decimal(0));
    ds.setValue(QStringLiteral("SATISSIFARIS"), Decimal(0));
    ds.setValue(QStringLiteral("REZERVE"), Decimal(0));
    ds.setValue(QStringLiteral("AKTIF"), 1);
    ds.setValue(QStringLiteral("BIRIM"), 0);
    ds.setValue(QStringLiteral("PARABIRIMI"), 0);
    ds.setValue(QStringLiteral("KDV"), 4);
}

QString kullanicininStokGrubu(const QSqlDatabase& db, const QString& kullanici)
{
    QSqlQuery u = runQuery(db, QStringLiteral("SELECT STOKGRUPKODU FROM USERS WHERE USERNAME = ?"),
                           {storedUserName(kullanici)});
    return u.next() ? u.value(0).toString().trimmed() : QString();
}

StokKoduAyarlari StokKoduAyarlari::oku(const QSqlDatabase& db, const QString& kullanici)
{
    StokKoduAyarlari a;
    a.grupKodu = kullanicininStokGrubu(db, kullanici);
    QSqlQuery f = runQuery(db, QStringLiteral("SELECT FIRST 1 STOKKODUZUNLUK FROM FIRMA"));
    if (f.next() && !f.value(0).isNull())
        a.uzunluk = f.value(0).toInt();
    return a;
}

KodOnerisi sonrakiStokKodu(const QSqlDatabase& db, const QString& grup, int uzunluk)
{
    return KodUretici::stok(db).oner(grup, uzunluk);
}

std::optional<KodOnerisi> stokKoduSor(const QSqlDatabase& db, UserPort& port, const QString& oneri, int uzunluk)
{
    const std::optional<QString> grup = port.prompt(stokKoduBasligi(), stokKoduSorusu(), oneri);
    if (!grup)
        return std::nullopt;
    const KodOnerisi sonuc = sonrakiStokKodu(db, *grup, uzunluk);
    if (!sonuc.tamam())
        port.warn(QStringLiteral("Uyarı"), KodUretici::grupDoluMetni(*grup));
    return sonuc;
}

} // namespace darvo
