#include "personnel/PersonelListeleri.h"

#include "core/TurkceMetin.h"

namespace darvo::personnel {

namespace {

void onekKosulu(Dataset& ds, QString& sql, const QString& kolon, const QString& param, const QString& deger)
{
    if (deger.trimmed().isEmpty())
        return;
    sql += QStringLiteral(" AND TR_BUYUK(%1) STARTING WITH :%2").arg(kolon, param);
    ds.setParam(param, ilkKarakterler(trBuyuk(deger.trimmed()), 250));
}

// The employee, the duty typed as a prefix and the two codes: the movement
// list (the employee code of alias H) and the employee list (P) alike.
void personelKosullari(Dataset& ds, QString& sql, const QString& kodAlias, const PersonelSuzgeci& f)
{
    if (!f.personelKodu.isEmpty()) {
        sql += QStringLiteral(" AND %1.PERSONELKODU = :KOD").arg(kodAlias);
        ds.setParam(QStringLiteral("KOD"), f.personelKodu);
    }
    onekKosulu(ds, sql, QStringLiteral("P.GOREVI"), QStringLiteral("GOREVI"), f.gorevi);
    if (!f.kod1.isEmpty()) {
        sql += QStringLiteral(" AND P.KOD1 = :KOD1");
        ds.setParam(QStringLiteral("KOD1"), f.kod1);
    }
    if (!f.kod2.isEmpty()) {
        sql += QStringLiteral(" AND P.KOD2 = :KOD2");
        ds.setParam(QStringLiteral("KOD2"), f.kod2);
    }
}

} // namespace

void PersonelListeleri::satislariListele(Dataset& ds, const QString& personelKodu, const SatisFiltresi& f)
{
    QString sql = QStringLiteral(
        "SELECT S.TARIH, S.BELGENO, S.ISLEMTURU, S.STOKKODU, ST.STOKAD, S.BIRIM, B.BIRIMADI, S.FIYAT, S.MIKTAR, "
        "S.CARIKOD, C.ADISOYADI AS CARIADI, S.PARAKUR, S.S_MERKEZI, M.ACIKLAMA AS MERKEZADI, S.INDEXNO, "
        // The amount's place in the row; satisTutari() computes it exactly,
        // where the engine's 64-bit product of three scaled numbers could
        // overflow.
        "CAST(NULL AS NUMERIC(18, 2)) AS TUTAR "
        "FROM PERSONEL_SATIS S LEFT JOIN STOK ST ON ST.STOKKODU = S.STOKKODU "
        "LEFT JOIN STOK_BIRIMLER B ON B.BIRIMKODU = S.BIRIM "
        "LEFT JOIN CARI_BASLIK C ON C.CARIKOD = S.CARIKOD "
        "LEFT JOIN SORUMLULUK_MERKEZI M ON M.INDEXNO = S.S_MERKEZI WHERE S.PERSONELKODU = :KOD");
    ds.close();
    ds.clearParams();
    ds.setParam(QStringLiteral("KOD"), personelKodu);
    if (f.tarihSiniri) {
        sql += QStringLiteral(" AND S.TARIH >= :BAS AND S.TARIH < :BIT");
        ds.setParam(QStringLiteral("BAS"), f.baslangic);
        ds.setParam(QStringLiteral("BIT"), f.bitis.addDays(1));
    }
    sql += treasury::merkezKosulu(ds, QStringLiteral("S"), f.merkez);
    sql += QStringLiteral(" ORDER BY S.TARIH, S.INDEXNO");
    ds.setReadOnly(true);
    ds.setSql(sql);
    ds.open();
}

Decimal PersonelListeleri::satisTutari(const Dataset& ds, int row)
{
    const Decimal fiyat = Decimal::fromVariant(ds.valueAt(row, ds.fieldIndex(QStringLiteral("FIYAT"))));
    const Decimal miktar = Decimal::fromVariant(ds.valueAt(row, ds.fieldIndex(QStringLiteral("MIKTAR"))));
    const QVariant kur = ds.valueAt(row, ds.fieldIndex(QStringLiteral("PARAKUR")));
    const Decimal k = kur.isNull() ? Decimal(1) : Decimal::fromVariant(kur);
    return (fiyat * miktar * k).round(2);
}

SatisToplami PersonelListeleri::satisToplami(const Dataset& ds)
{
    SatisToplami t;
    if (!ds.isActive())
        return t;
    for (int r = 0; r < ds.recordCount(); ++r)
        t.tutar += satisTutari(ds, r);
    t.satir = ds.recordCount();
    return t;
}

QString PersonelListeleri::satisIslemMetni(const QVariant& islemTuru)
{
    if (islemTuru.isNull())
        return {};
    switch (islemTuru.toInt()) {
    case 1: return QStringLiteral("Fatura");
    case 2: return QStringLiteral("Stok Fişi");
    default: return {};
    }
}

void PersonelListeleri::genelHareketleriListele(Dataset& ds, const GenelHareketFiltresi& f)
{
    QString sql = QStringLiteral(
        "SELECT H.TARIHSAAT, H.PERSONELKODU, P.ADISOYADI, H.ISLEMKODU, H.TIPI, H.DOSYANO, H.ACIKLAMA, H.BORC, "
        "H.ALACAK, H.S_MERKEZI, M.ACIKLAMA AS MERKEZADI, H.INDEXNO "
        "FROM PERSONEL_HAREKET H JOIN PERSONEL P ON P.PERSONELKODU = H.PERSONELKODU "
        "LEFT JOIN SORUMLULUK_MERKEZI M ON M.INDEXNO = H.S_MERKEZI WHERE H.PERSONELKODU IS NOT NULL");
    ds.close();
    ds.clearParams();
    sql += treasury::islemAralikKosulu(ds, f.gruplar.araliklar());
    sql += treasury::yonKosulu(f.devir, f.giris, f.cikis);
    sql += treasury::donemKosulu(ds, f);
    personelKosullari(ds, sql, QStringLiteral("H"), f);
    sql += treasury::merkezKosulu(ds, QStringLiteral("H"), f.merkez);
    sql += QStringLiteral(" ORDER BY H.TARIHSAAT, H.INDEXNO");
    ds.setReadOnly(true);
    ds.setSql(sql);
    ds.open();
}

void PersonelListeleri::listele(Dataset& ds, const PersonelListeFiltresi& f)
{
    QString sql = QStringLiteral(
        "SELECT P.PERSONELKODU, P.ADISOYADI, P.GOREVI, P.MOBIL, P.EVTEL, P.IS_BAS_TARIHI, P.IS_AYRILMA_TARIHI, "
        "P.MAAS, P.TOPLAMBORC, P.TOPLAMALACAK, P.BAKIYE FROM PERSONEL P WHERE P.PERSONELKODU IS NOT NULL");
    ds.close();
    ds.clearParams();
    personelKosullari(ds, sql, QStringLiteral("P"), f);
    sql += treasury::aktiflikKosulu(QStringLiteral("P"), f.durum);
    sql += QStringLiteral(" ORDER BY P.PERSONELKODU");
    ds.setReadOnly(true);
    ds.setSql(sql);
    ds.open();
}

treasury::HareketToplamlari PersonelListeleri::listeToplamlari(const Dataset& ds)
{
    return treasury::KasaKart::listeToplamlari(ds);
}

} // namespace darvo::personnel
