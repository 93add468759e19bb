#include "report/SlipLayouts.h"

#include "db/Errors.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace darvo::report {

QList<LayoutColumn> commonLayoutSettings()
{
    using P = LayoutColumn::Place;
    return {{"SATIRSAYISI", "Satır Sayısı :", P::Setting},
            {"DEFAULPRINTER", "Varsayılan Yazıcı :", P::Setting},
            {"YAZDIRMA_TIPI", "Yazırma Tipi", P::Setting},
            {"SOLBOSLUK", "Sol Boşluk :", P::Setting}};
}

QList<LayoutColumn> slipHeaderColumns(const char* code, const char* codeLabel, const char* name,
                                      const char* nameLabel, bool withNote)
{
    using P = LayoutColumn::Place;
    QList<LayoutColumn> columns{{code, codeLabel, P::Header},
                                {name, nameLabel, P::Header},
                                {"FISNO", "Fis No :", P::Header},
                                {"TARIH", "Tarih :", P::Header},
                                {"OZELKOD", "Özel Kod :", P::Header}};
    if (withNote)
        columns.append({"FISNOTU", "Fis Notu :", P::Header});
    return columns;
}

LayoutDialog oneTableLayout(const QString& className, const QString& caption, const char* table,
                            const QList<LayoutColumn>& columns, const QList<LayoutColumn>& after,
                            const QString& groupTitle)
{
    return {className, caption, {{table, columns + commonLayoutSettings() + after}}, {}, groupTitle};
}

namespace {

// The query on the first row of a layout table; not on a row when the table
// has none. Throws DatabaseError.
QSqlQuery firstRow(const QSqlDatabase& db, const char* table)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT FIRST 1 * FROM %1 ORDER BY INDEXNO").arg(QLatin1String(table))))
        throw DatabaseError(q.lastError());
    q.next();
    return q;
}

} // namespace

CariFisParametre CariFisParametre::oku(const QSqlDatabase& db)
{
    QSqlQuery q = firstRow(db, "CARI_FIS_PARAMETRE");
    CariFisParametre p;
    if (!q.isValid())
        return p;
    auto w = [&q](const char* column) { return std::clamp(q.value(QString::fromLatin1(column)).toInt(), 0, 255); };
    p.CARIKOD = w("CARIKOD");
    p.CARIAD = w("CARIAD");
    p.FISNO = w("FISNO");
    p.TARIH = w("TARIH");
    p.OZELKOD = w("OZELKOD");
    p.FISNOTU = w("FISNOTU");
    p.TOPLAMATUTAR = w("TOPLAMATUTAR");
    p.HAREKET = w("HAREKET");
    p.KASA = w("KASA");
    p.PORTFOYNO = w("PORTFOYNO");
    p.ACIKLAMA = w("ACIKLAMA");
    p.VADE = w("VADE");
    p.TUTAR = w("TUTAR");
    p.P_BIRIMI = w("P_BIRIMI");
    p.PARA_KURU = w("PARA_KURU");
    p.NET_TUTAR = w("NET_TUTAR");
    p.ONCEKI_BAKIYE = w("ONCEKI_BAKIYE");
    // Counts keep their sign: the filler arithmetic of the slips uses it.
    p.SATIRSAYISI = q.value(QStringLiteral("SATIRSAYISI")).toInt();
    p.DEFAULPRINTER = q.value(QStringLiteral("DEFAULPRINTER")).toString();
    p.YAZDIRMA_TIPI = q.value(QStringLiteral("YAZDIRMA_TIPI")).toInt();
    p.SOLBOSLUK = w("SOLBOSLUK");
    p.ALTBILGIBOSLUK = q.value(QStringLiteral("ALTBILGIBOSLUK")).toInt();
    return p;
}

StokFisParametre StokFisParametre::oku(const QSqlDatabase& db)
{
    QSqlQuery q = firstRow(db, "STOK_FIS_PARAMETRE");
    StokFisParametre p;
    if (!q.isValid())
        return p;
    auto w = [&q](const char* column) { return q.value(QString::fromLatin1(column)).toInt() & 0xFF; };
    auto n = [&q](const char* column) { return q.value(QString::fromLatin1(column)).toInt(); };
    p.STOKKODU = w("STOKKODU");
    p.STOKADI = w("STOKADI");
    p.ACIKLAMA = w("ACIKLAMA");
    p.BIRIM = w("BIRIM");
    p.FIYAT = w("FIYAT");
    p.ISK1 = w("ISK1");
    p.ISK2 = w("ISK2");
    p.MASRAF = w("MASRAF");
    p.MIKTAR = w("MIKTAR");
    p.ARATOPLAM = w("ARATOPLAM");
    p.TOPLAMTUTAR = w("TOPLAMTUTAR");
    p.DEPONO = w("DEPONO");
    p.PARABIRIMI = w("PARABIRIMI");
    p.PARAKUR = w("PARAKUR");
    p.TLTUTAR = w("TLTUTAR");
    p.NETFIYAT = w("NETFIYAT");
    p.KDV_ORAN = w("KDV_ORAN");
    p.MASRAFTUTAR = w("MASRAFTUTAR");
    p.FISNO = w("FISNO");
    p.TARIH = w("TARIH");
    p.OZELKOD = w("OZELKOD");
    p.FISNOTU = w("FISNOTU");
    p.CARIKOD = w("CARIKOD");
    p.CARIADI = w("CARIADI");
    p.ADRES1 = w("ADRES1");
    p.ODEME_TARIHI = w("ODEME_TARIHI");
    p.ONCEKI_BAKIYE = w("ONCEKI_BAKIYE");
    p.SON_BAKIYE = w("SON_BAKIYE");
    p.ISK1_TOPLAM = w("ISK1_TOPLAM");
    p.ISK2_TOPLAM = w("ISK2_TOPLAM");
    p.TOPLAMISKONTO = w("TOPLAMISKONTO");
    p.ARATOPLAM2 = w("ARATOPLAM2");
    p.MASRAFTOPLAM = w("MASRAFTOPLAM");
    p.ALTMASRAF = w("ALTMASRAF");
    p.GENELTOPLAM = w("GENELTOPLAM");
    p.SATIRSAYISI = n("SATIRSAYISI");
    p.SOLBOSLUK = w("SOLBOSLUK");
    p.ALTBILGIBOSLUK = n("ALTBILGIBOSLUK");
    p.USTBOSLUK = n("USTBOSLUK");
    p.DETAYBOSLUK = n("DETAYBOSLUK");
    p.DETAYETIKET = n("DETAYETIKET");
    p.DEFAULPRINTER = q.value(QStringLiteral("DEFAULPRINTER")).toString();
    p.YAZDIRMA_TIPI = n("YAZDIRMA_TIPI");
    return p;
}

} // namespace darvo::report
