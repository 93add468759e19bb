/*
 * Builds the condition for a slip list, opens the list's query and totals one column of its rows.
 * The condition from fisListeKosulu goes to fisListesiniAc, which opens the dataset
 * fisListeToplami later walks. Column names, source and sort order are joined into the statement
 * as given, while filter values are bound.
 */
#include "document/FisListesi.h"

#include <QDateTime>

namespace darvo {

SqlKosulu fisListeKosulu(const FisListeAlanlari& a, int tur, const FisListeFiltresi& f)
{
    SqlKosulu k;
    if (!a.tur.isEmpty()) {
        k.ekle(a.tur + QStringLiteral(" = :TUR"));
        k.deger(QStringLiteral("TUR"), tur);
    }
    if (!a.hesap.isEmpty() && !f.hesapKodu.trimmed().isEmpty())
        k.metinKosulu(a.hesap + QStringLiteral(" = "), QStringLiteral("HESAP"), f.hesapKodu.trimmed());
    if (f.tarihSiniri)
        k.gunler(a.tarih, f.baslangic, f.bitis, QString());
    // Both branches bind NO1 and NO2, so only one of them may run for a condition.
    if (a.sayisalNo)
        sayisalNoSiniri(k, a.no, f.noBaslangic, f.noBitis);
    else {
        if (!f.noBaslangic.trimmed().isEmpty())
            k.metinKosulu(a.no + QStringLiteral(" >= "), QStringLiteral("NO1"), f.noBaslangic.trimmed());
        if (!f.noBitis.trimmed().isEmpty())
            k.metinKosulu(a.no + QStringLiteral(" <= "), QStringLiteral("NO2"), f.noBitis.trimmed());
    }
    return k;
}

void fisListesiniAc(Dataset& ds, const QString& kolonlar, const QString& kaynak, const SqlKosulu& kosul,
                    const QString& siralama)
{
    kosul.okumayaAc(ds, QStringLiteral("SELECT ") + kolonlar + QStringLiteral(" FROM ") + kaynak + kosul.whereIle()
                            + QStringLiteral(" ORDER BY ") + siralama);
}

Decimal fisListeToplami(const Dataset& ds, const QString& alan)
{
    Decimal t;
    // A list not opened yet totals as a default Decimal instead of reading rows.
    if (!ds.isActive())
        return t;
    const int i = ds.fieldIndex(alan);
    for (int r = 0; r < ds.recordCount(); ++r)
        t += Decimal::fromVariant(ds.valueAt(r, i));
    return t;
}

void sayisalNoSiniri(SqlKosulu& k, const QString& alan, const QString& bas, const QString& bit)
{
    const auto sinir = [&](const QString& metin, const QString& ad, const char* karsilastir) {
        const QString m = metin.trimmed();
        if (m.isEmpty())
            return;
        bool sayi = false;
        const qint64 no = m.toLongLong(&sayi);
        if (!sayi) {
            // An always-false condition empties the list: "12a" ends here, as does a number too
            // large for qint64.
            k.ekle(QStringLiteral("1 = 0"));
            return;
        }
        // With alan "F.DOSYANO", a typed " 42 " gives "F.DOSYANO >= CAST(:NO1 AS BIGINT)" with 42
        // bound.
        k.ekle(alan + QLatin1Char(' ') + QLatin1String(karsilastir) + QStringLiteral(" CAST(:") + ad
               + QStringLiteral(" AS BIGINT)"));
        k.deger(ad, no);
    };
    sinir(bas, QStringLiteral("NO1"), ">=");
    sinir(bit, QStringLiteral("NO2"), "<=");
}

} // namespace darvo
