/*
 * Finds work-order lines with a quantity still pending and copies chosen ones into a production
 * slip. The filter becomes one parameterised statement opened in a dataset, whose rows are turned
 * into plain structs. The transfer takes those structs and not the dataset, so it writes the
 * quantities as they were read. All its inserts share one transaction.
 */
#include "production/UretimEmriAktarimi.h"

#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/Transaction.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <utility>

namespace darvo {

void bekleyenEmirListesi(Dataset& ds, const UretimEmriFiltresi& f)
{
    // The recipe is joined loosely, so a line whose code matches no recipe is still listed, with
    // an empty name. A null pending quantity does not pass the last condition.
    QString sql = QStringLiteral(
        "SELECT H.INDEXNO, F.FISNO, CAST(F.TARIH AS DATE) TARIH, H.ACIKLAMA, H.RECETEKODU, R.RECETEADI, "
        "CAST(F.URETIM_TARIHI AS DATE) URETIM_TARIHI, "
        "H.BEKLEYEN_MIKTAR "
        "FROM STOK_URETIM_EMRI_FISI_HAREKET H "
        "JOIN STOK_URETIM_EMRI_FISI F ON F.INDEXNO = H.LINEINDEXNO "
        "LEFT JOIN STOK_URETIM_RECETESI R ON R.RECETEKODU = H.RECETEKODU "
        "WHERE H.BEKLEYEN_MIKTAR > 0");
    QList<std::pair<QString, QVariant>> degerler;
    // The values are only collected here; they are bound further down, after the old parameters
    // have been cleared and the new statement set.
    const auto kosul = [&](const QString& parca, const QString& ad, const QVariant& deger) {
        sql += parca;
        degerler.append({ad, deger});
    };
    if (!f.receteKodu.isEmpty())
        kosul(QStringLiteral(" AND H.RECETEKODU = :RECETE"), QStringLiteral("RECETE"), f.receteKodu);
    if (!f.fisNoIlk.isEmpty())
        kosul(QStringLiteral(" AND F.FISNO >= :FISILK"), QStringLiteral("FISILK"), f.fisNoIlk);
    if (!f.fisNoSon.isEmpty())
        kosul(QStringLiteral(" AND F.FISNO <= :FISSON"), QStringLiteral("FISSON"), f.fisNoSon);
    // The last day counts whole: up to the next day's start.
    const auto gun = [](const QDate& d) { return QDateTime(d, QTime(0, 0)); };
    if (f.tarihIlk)
        kosul(QStringLiteral(" AND F.TARIH >= :TARILK"), QStringLiteral("TARILK"), gun(*f.tarihIlk));
    if (f.tarihSon)
        kosul(QStringLiteral(" AND F.TARIH < :TARSON"), QStringLiteral("TARSON"), gun(f.tarihSon->addDays(1)));
    if (f.uretimTarihiIlk)
        kosul(QStringLiteral(" AND F.URETIM_TARIHI >= :URILK"), QStringLiteral("URILK"), gun(*f.uretimTarihiIlk));
    if (f.uretimTarihiSon)
        kosul(QStringLiteral(" AND F.URETIM_TARIHI < :URSON"), QStringLiteral("URSON"),
              gun(f.uretimTarihiSon->addDays(1)));
    sql += QStringLiteral(" ORDER BY F.FISNO, H.INDEXNO");
    ds.close();
    ds.clearParams();
    ds.setSql(sql);
    for (const auto& [ad, deger] : degerler)
        ds.setParam(ad, deger);
    ds.open();
}

BekleyenEmirSatiri bekleyenEmirSatiri(const Dataset& ds, int row)
{
    // Columns are found by name, so the order of the select list does not matter, but each name
    // must occur in it.
    const auto v = [&](const char* alan) { return ds.valueAt(row, ds.fieldIndex(QString::fromLatin1(alan))); };
    BekleyenEmirSatiri s;
    s.indexNo = v("INDEXNO").toLongLong();
    s.fisNo = v("FISNO").toString();
    s.tarih = v("TARIH").toDate();
    s.aciklama = v("ACIKLAMA").toString();
    s.receteKodu = v("RECETEKODU").toString();
    s.receteAdi = v("RECETEADI").toString();
    s.uretimTarihi = v("URETIM_TARIHI").toDate();
    s.bekleyen = Decimal::fromVariant(v("BEKLEYEN_MIKTAR"));
    return s;
}

QList<BekleyenEmirSatiri> bekleyenEmirSatirlari(const QSqlDatabase& db, const UretimEmriFiltresi& f)
{
    // The dataset lives only within this function, so its rows are copied into structs before it
    // goes.
    Dataset ds;
    ds.setDatabase(db);
    bekleyenEmirListesi(ds, f);
    QList<BekleyenEmirSatiri> out;
    for (int i = 0; i < ds.recordCount(); ++i)
        out.append(bekleyenEmirSatiri(ds, i));
    return out;
}

QString aktarimAciklamasi(const BekleyenEmirSatiri& s)
{
    const QString metin = QStringLiteral("İş Emri No= ") + s.fisNo + QStringLiteral(" Tarih= ")
                          + s.tarih.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') + s.aciklama;
    // The tail is what gets cut. The fixed words, the date and the last space take 31 characters,
    // so number A1 leaves 7 for the description, and a number of 9 or more characters leaves none.
    return metin.left(40);
}

int emirSatirlariniAktar(const QSqlDatabase& db, qint64 fisIndexNo, const QList<BekleyenEmirSatiri>& secilenler)
{
    // With nothing chosen no transaction is opened.
    if (secilenler.isEmpty())
        return 0;
    Transaction tr(db);
    // A failing insert throws out of the loop before the commit is reached, so the lines already
    // inserted are not kept. URETIM_INDEXNO ties the new line to its work-order line.
    for (const BekleyenEmirSatiri& s : secilenler)
        runQuery(db, QStringLiteral("INSERT INTO STOK_URETIM_FISI_HAREKET (LINEINDEXNO, RECETEKODU, ACIKLAMA, MIKTAR, "
                                    "URETIM_INDEXNO) VALUES (?, ?, ?, ?, ?)"),
                 {fisIndexNo, s.receteKodu, aktarimAciklamasi(s), QVariant::fromValue(s.bekleyen), s.indexNo});
    tr.commit();
    return int(secilenler.size());
}

} // namespace darvo
