#include "stock/StokFisListesi.h"

#include "document/FisListesi.h"

#include <QDateTime>

namespace darvo::stock {

namespace {

bool sayiMi(const QString& metin, qint64* deger = nullptr)
{
    bool ok = false;
    const qint64 d = metin.trimmed().toLongLong(&ok);
    if (deger)
        *deger = d;
    return ok && d >= 0;
}

} // namespace

QString StokFisListesi::sayiDegilMesaji()
{
    return QStringLiteral("Fiş No Alanına Sayı Giriniz !");
}

QString StokFisListesi::engel(const StokFisListeFiltresi& f)
{
    for (const QString& s : {f.noBaslangic, f.noBitis})
        if (!s.trimmed().isEmpty() && !sayiMi(s))
            return sayiDegilMesaji();
    return {};
}

void StokFisListesi::listele(Dataset& ds, StokFisTuru tur, const StokFisListeFiltresi& f)
{
    const StokFisTanim& tanim = stokFisTanim(tur);
    ds.close();
    ds.clearParams();
    ds.setReadOnly(true);
    QString kosul;
    ds.setParam(QStringLiteral("TIP"), tanim.tip);
    if (!f.hesapKodu.trimmed().isEmpty()) {
        kosul += QStringLiteral(" AND F.CARIKOD = :CARI");
        ds.setParam(QStringLiteral("CARI"), f.hesapKodu.trimmed());
    }
    if (f.tarihSiniri) {
        kosul += QStringLiteral(" AND F.TARIH >= :BAS AND F.TARIH < :BIT");
        ds.setParam(QStringLiteral("BAS"), QDateTime(f.baslangic, QTime(0, 0)));
        ds.setParam(QStringLiteral("BIT"), QDateTime(f.bitis.addDays(1), QTime(0, 0)));
    }
    const bool gecerli = engel(f).isEmpty();
    qint64 no = 0;
    if (!gecerli)
        kosul += QStringLiteral(" AND 1 = 0");
    if (gecerli && sayiMi(f.noBaslangic, &no) && !f.noBaslangic.trimmed().isEmpty()) {
        kosul += QStringLiteral(" AND F.FISSAG >= :NO1");
        ds.setParam(QStringLiteral("NO1"), no);
    }
    if (gecerli && sayiMi(f.noBitis, &no) && !f.noBitis.trimmed().isEmpty()) {
        kosul += QStringLiteral(" AND F.FISSAG <= :NO2");
        ds.setParam(QStringLiteral("NO2"), no);
    }
    ds.setSql(QStringLiteral("SELECT F.INDEXNO, F.CARIKOD, CAST(F.TARIH AS DATE) AS TARIH, F.FISNO, F.ACIKLAMA, F.TIP, "
                             "F.DEPO, F.GENELTOPLAM, C.ADISOYADI AS CARIAD FROM STOK_FIS F "
                             "LEFT JOIN CARI_BASLIK C ON C.CARIKOD = F.CARIKOD WHERE F.TIP = :TIP")
              + kosul + QStringLiteral(" ORDER BY F.TARIH DESC, F.FISSAG DESC, F.FISNO DESC"));
    ds.open();
}

Decimal StokFisListesi::toplam(const Dataset& ds)
{
    return fisListeToplami(ds, QStringLiteral("GENELTOPLAM"));
}

} // namespace darvo::stock
