#include "personnel/forms/PersonelFisListesi.h"

#include "db/Connection.h"

#include <QSqlQuery>

namespace darvo {

namespace personnel {

void personelFisleriniListele(Dataset& ds, PersonelFisTuru tur, const FisListeFiltresi& f)
{
    const FisListeAlanlari a{QStringLiteral("PERSONEL_FISI F"), QStringLiteral("F.FISTIPI"),
                             QStringLiteral("F.PERSONELKODU"), QStringLiteral("F.TARIH"), QStringLiteral("F.FISNO")};
    fisListesiniAc(ds,
                   QStringLiteral("F.FISNO, F.PERSONELKODU, P.ADISOYADI, F.TARIH, F.ACIKLAMA, F.TOPLAMTUTAR, "
                                  "F.OZELKOD, F.INDEXNO"),
                   a.tablo + QStringLiteral(" LEFT JOIN PERSONEL P ON P.PERSONELKODU = F.PERSONELKODU"),
                   fisListeKosulu(a, static_cast<int>(tur), f), QStringLiteral("F.TARIH DESC, F.INDEXNO DESC"));
}

QList<QPair<QString, QString>> aktifPersoneller(const QSqlDatabase& db)
{
    QList<QPair<QString, QString>> out;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT PERSONELKODU, ADISOYADI FROM PERSONEL WHERE AKTIF = 1 "
                                              "ORDER BY PERSONELKODU"));
    while (q.next())
        out.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    return out;
}

} // namespace personnel

PersonelFisListesi::PersonelFisListesi(personnel::PersonelFisTuru tur, QWidget* parent)
    : HesapliFisListesi({.baslik = personnel::personelFisTanim(tur).listeBasligi,
                         .noAlani = QStringLiteral("FISNO"),
                         .hesapEtiketi = QStringLiteral("Personel Kodu :"),
                         .noEtiketi = QStringLiteral("Bordro No"),
                         .noTablosu = QStringLiteral("PERSONEL_FISI"),
                         .noKolonu = QStringLiteral("FISNO"),
                         .kolonlar = {{QStringLiteral("FISNO"), QStringLiteral("Fiş No"), -1},
                                      {QStringLiteral("PERSONELKODU"), QStringLiteral("Personel Kodu"), -1},
                                      {QStringLiteral("ADISOYADI"), QStringLiteral("Ad Soyad"), -1},
                                      {QStringLiteral("TARIH"), QStringLiteral("Tarih"), -1},
                                      {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                                      {QStringLiteral("TOPLAMTUTAR"), QStringLiteral("Toplam Tutar"), 2}},
                         .genisKolon = 4,
                         .hesaplar = &personnel::aktifPersoneller,
                         .listele = [tur](Dataset& ds, const FisListeFiltresi& f) {
                             personnel::personelFisleriniListele(ds, tur, f);
                         },
                         .toplamEtiketi = personnel::personelFisTanim(tur).listeToplami,
                         .sayiEtiketi = QStringLiteral("Listelenen Kayıt Sayısı :")},
                        parent)
{
    listOnOpen();
}

} // namespace darvo
