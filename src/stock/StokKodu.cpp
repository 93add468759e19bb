#include "stock/StokKodu.h"

#include "shell/Kullanicilar.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/Decimal.h"

#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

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

namespace {

constexpr int kStokKoduGenisligi = 30; // STOK.STOKKODU

// A prefix typed into the prompt is matched literally: its own "_" and "%"
// are no wildcards.
QString likeKalibi(const QString& onEk, int uzunluk)
{
    QString s;
    for (QChar c : onEk) {
        if (c == u'\\' || c == u'_' || c == u'%')
            s.append(u'\\');
        s.append(c);
    }
    s.append(QString(uzunluk, u'_'));
    return s;
}

bool stokKoduVar(const QSqlDatabase& db, const QString& kod)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT 1 FROM STOK WHERE STOKKODU = ?"), {kod});
    return q.next();
}

} // namespace

KodOnerisi sonrakiStokKodu(const QSqlDatabase& db, const QString& grup, int uzunlukAyari)
{
    const QString onEk = grup.trimmed();
    const int uzunluk = std::max(uzunlukAyari, 0);
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT STOKKODU FROM STOK WHERE STOKKODU LIKE CAST(? AS VARCHAR(200)) "
                                          "ESCAPE '\\'"),
                           {likeKalibi(onEk, uzunluk)});
    // Every suffix matched has `uzunluk` characters, so as digits the largest
    // text is the largest number.
    QString enBuyuk;
    while (q.next()) {
        const QString kod = q.value(0).toString();
        if (!kod.startsWith(onEk))
            continue;
        const QString rakam = KodUretici::rakamlar(QStringView(kod).mid(onEk.size()));
        if (rakam > enBuyuk)
            enBuyuk = rakam;
    }
    // A longer number is kept whole (MLZ10000 after MLZ9999), and a code in
    // use past the number part's length is not offered twice. The group is
    // full only when the next code no longer fits the column.
    QString sayi = KodUretici::birFazla(enBuyuk);
    for (int deneme = 0; deneme < 1000; ++deneme) {
        const QString kod = onEk + sayi.rightJustified(uzunluk, u'0');
        if (kod.size() > kStokKoduGenisligi)
            break;
        if (!stokKoduVar(db, kod))
            return {KodOnerisi::Sonuc::Tamam, kod};
        sayi = KodUretici::birFazla(sayi);
    }
    return {KodOnerisi::Sonuc::GrupDolu, {}};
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
