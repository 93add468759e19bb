/*
 * Fills a finder's dataset with the slips of one kind that match the filter, and totals them. The
 * total reads GENELTOPLAM from the dataset it is given, so call it on one that listele has opened.
 */
#include "stock/StokFisListesi.h"

#include "document/FisListesi.h"


namespace darvo::stock {

void StokFisListesi::listele(Dataset& ds, StokFisTuru tur, const StokFisListeFiltresi& f)
{
    const SqlKosulu kosul = fisListeKosulu(
        {QStringLiteral("STOK_FIS F"), QStringLiteral("F.TIP"), QStringLiteral("F.CARIKOD"), QStringLiteral("F.TARIH"),
         QStringLiteral("F.FISNO")},
        stokFisTanim(tur).tip, f);
    // The left join keeps a slip whose CARIKOD has no CARI_BASLIK row; its CARIAD is then null.
    fisListesiniAc(ds,
                   QStringLiteral("F.INDEXNO, F.CARIKOD, CAST(F.TARIH AS DATE) AS TARIH, F.FISNO, F.ACIKLAMA, F.TIP, "
                                  "F.DEPO, F.GENELTOPLAM, C.ADISOYADI AS CARIAD"),
                   QStringLiteral("STOK_FIS F LEFT JOIN CARI_BASLIK C ON C.CARIKOD = F.CARIKOD"), kosul,
                   QStringLiteral("F.TARIH DESC, F.FISNO DESC"));
}

Decimal StokFisListesi::toplam(const Dataset& ds)
{
    return fisListeToplami(ds, QStringLiteral("GENELTOPLAM"));
}

} // namespace darvo::stock
