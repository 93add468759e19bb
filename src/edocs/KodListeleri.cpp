/*
 * Supplies the e-invoice dialogs with their choice lists and an invoice's status history.
 * Currencies and exemption codes come from tab-separated resources through one reader, are parsed
 * at first use and then shared for the life of the program; withholding definitions and history
 * are queried afresh at each call.
 */
#include "edocs/KodListeleri.h"

#include "db/Connection.h"

#include <QFile>
#include <QSqlQuery>

namespace darvo::edocs {

namespace {

// Each non-empty line splits at its first tab: "TRY", tab, "Lira" gives code TRY and text Lira. A
// line with no tab is all code with an empty text, and later tabs stay in the text.
QList<KodSatiri> oku(const QString& kaynak)
{
    QList<KodSatiri> satirlar;
    QFile f(kaynak);
    // The list is a resource of the program itself, so a failed open is no user error, and qFatal
    // ends the program.
    if (!f.open(QIODevice::ReadOnly))
        qFatal("code list %s missing from the program's resources", qPrintable(kaynak));
    const QStringList metin = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& s : metin) {
        const qsizetype tab = s.indexOf(QLatin1Char('\t'));
        satirlar.append({s.left(tab), tab < 0 ? QString() : s.mid(tab + 1)});
    }
    return satirlar;
}

} // namespace

const QList<KodSatiri>& paraBirimleri()
{
    // Read once, on the first call; the returned reference stays valid until the program ends.
    static const QList<KodSatiri> liste = oku(QStringLiteral(":/edocs/para_birimleri.tsv"));
    return liste;
}

const QList<KodSatiri>& istisnaKodlari()
{
    static const QList<KodSatiri> liste = oku(QStringLiteral(":/edocs/istisna_kodlari.tsv"));
    return liste;
}

QList<TevkifatTanimi> tevkifatTanimlari(const QSqlDatabase& db)
{
    QList<TevkifatTanimi> liste;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT INDEXNO, SONUC, GOSTER, KODU, ADI FROM TEFKIFAT_TANIM ORDER BY KODU"));
    while (q.next())
        liste.append({q.value(0).toLongLong(), Decimal::fromVariant(q.value(1)), q.value(2).toString(),
                      q.value(3).toString(), q.value(4).toString()});
    return liste;
}

void DurumTarihcesineEkle(const QSqlDatabase& db, qint64 faturaIndexNo, const TFaturaDurumu& durum,
                          const QString& durumYorumu)
{
    // Texts longer than their columns are cut, not refused: a reading is kept whole otherwise.
    const auto k = [](const QString& s, int n) { return s.left(n); };
    // TARIHSAAT and SIRANO are left to the database; the status code is a number and needs no cut.
    runQuery(db,
             QStringLiteral("INSERT INTO EFATURA_TARIHCESI (INDEXNO, UUID, ID, STATUS, STATUS_DESCRIPTION, GIB_STATUS_CODE, "
                            "GIB_STATUS_DESCRIPTION, DURUMYORUMU) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {faturaIndexNo, k(durum.UUID, 36), k(durum.ID, 50), k(durum.STATUS, 100), k(durum.STATUS_DESCRIPTION, 100),
              durum.GIB_STATUS_CODE, k(durum.GIB_STATUS_DESCRIPTION, 100), k(durumYorumu, 100)});
}

QList<DurumKaydi> durumTarihcesi(const QSqlDatabase& db, qint64 faturaIndexNo)
{
    QList<DurumKaydi> liste;
    // SIRANO settles the order of readings stamped with the same moment.
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT TARIHSAAT, DURUMYORUMU, UUID, STATUS, STATUS_DESCRIPTION, GIB_STATUS_CODE, "
                                          "GIB_STATUS_DESCRIPTION FROM EFATURA_TARIHCESI WHERE INDEXNO = ? "
                                          "ORDER BY INDEXNO DESC, TARIHSAAT DESC, SIRANO DESC"),
                           {faturaIndexNo});
    while (q.next())
        liste.append({q.value(0).toDateTime(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                      q.value(4).toString(), q.value(5).toInt(), q.value(6).toString()});
    return liste;
}

} // namespace darvo::edocs
