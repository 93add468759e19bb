/*
 * Builds and opens the read-only query behind the slip finders, then sums what it returned. The
 * filter adds conditions and their bound values side by side, so a field left blank puts neither
 * in the query. The total is taken from the loaded rows, so the list must be opened first, with
 * the same slip kind.
 */
#include "stock/StokAktarimListesi.h"

namespace darvo::stock {

namespace {
QString toplamAlani(StokFisTuru tur)
{
    return tur == StokFisTuru::DepoAktarim ? QStringLiteral("TOPLAM_TUTAR") : QStringLiteral("GENELTOPLAM");
}
} // namespace

void aktarimFisleriniListele(Dataset& ds, StokFisTuru tur, const AktarimListeFiltresi& f)
{
    const StokFisTanim& t = stokFisTanim(tur);
    const bool aktarim = tur == StokFisTuru::DepoAktarim;
    ds.close();
    ds.clearParams();
    ds.setReadOnly(true);
    QString kosul;
    // A negative tip means the kind needs no TIP condition.
    if (t.tip >= 0) {
        kosul += QStringLiteral(" AND B.TIP = :TIP");
        ds.setParam(QStringLiteral("TIP"), t.tip);
    }
    if (f.tarihSiniri) {
        // The upper bound is the start of the day after bitis: an end of 5 March gives TARIH < 6
        // March 00:00, so a slip at 23:50 on the 5th is listed.
        kosul += QStringLiteral(" AND B.TARIH >= :BAS AND B.TARIH < :BIT");
        ds.setParam(QStringLiteral("BAS"), f.baslangic.startOfDay());
        ds.setParam(QStringLiteral("BIT"), f.bitis.addDays(1).startOfDay());
    }
    if (!f.noBaslangic.trimmed().isEmpty()) {
        kosul += QStringLiteral(" AND B.FISNO >= CAST(:NO1 AS VARCHAR(100))");
        ds.setParam(QStringLiteral("NO1"), f.noBaslangic.trimmed());
    }
    if (!f.noBitis.trimmed().isEmpty()) {
        kosul += QStringLiteral(" AND B.FISNO <= CAST(:NO2 AS VARCHAR(100))");
        ds.setParam(QStringLiteral("NO2"), f.noBitis.trimmed());
    }
    if (aktarim && f.depo) {
        kosul += QStringLiteral(" AND B.BASLANGICDEPO = :DEPO");
        ds.setParam(QStringLiteral("DEPO"), *f.depo);
    }
    const QString sutunlar = aktarim ? QStringLiteral("B.TOPLAM_TUTAR, B.BASLANGICDEPO, D.DEPOADI")
                                     : QStringLiteral("B.GENELTOPLAM");
    const QString katilim =
        aktarim ? QStringLiteral(" LEFT JOIN STOK_DEPO D ON D.DEPONO = B.BASLANGICDEPO") : QString();
    // The INDEXNO test gives WHERE a first condition, so each optional one can start with AND.
    ds.setSql(QStringLiteral("SELECT B.INDEXNO, B.FISNO, CAST(B.TARIH AS DATE) AS TARIH, B.ACIKLAMA, %1 FROM %2 B%3 "
                             "WHERE B.INDEXNO IS NOT NULL")
                  .arg(sutunlar, t.baslikTablosu, katilim)
              + kosul + QStringLiteral(" ORDER BY B.TARIH DESC, B.FISNO DESC"));
    ds.open();
}

Decimal aktarimListeToplami(const Dataset& ds, StokFisTuru tur)
{
    Decimal toplam;
    const int alan = ds.fieldIndex(toplamAlani(tur));
    for (int r = 0; r < ds.recordCount(); ++r)
        toplam += Decimal::fromVariant(ds.valueAt(r, alan));
    return toplam;
}

} // namespace darvo::stock
