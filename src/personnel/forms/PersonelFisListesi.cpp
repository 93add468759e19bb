/*
 * Describes one kind of personnel slip finder to the shared finder base and starts its first
 * listing. The description holds captions and columns plus two callbacks: one supplies the
 * employees offered, the other fills the dataset for a filter. The slip kind given at construction
 * decides the title, the rows listed and the caption of their total.
 */
#include "personnel/forms/PersonelFisListesi.h"

namespace darvo {

PersonelFisListesi::PersonelFisListesi(personnel::PersonelParaFisTuru tur, QWidget* parent)
    : HesapliFisListesi({.baslik = personnel::personelParaFisTanim(tur).listeBasligi,
                         .noAlani = QStringLiteral("FISNO"),
                         .hesapEtiketi = QStringLiteral("Personel Kodu :"),
                         .adEtiketi = QStringLiteral("Ad Soyad :"),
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
                         .hesaplar = [](const QSqlDatabase& db) { return personnel::personelListesi(db, true); },
                         .listele = [tur](Dataset& ds, const FisListeFiltresi& f) {
                             // The kind is captured by value, because the callback outlives the
                             // constructor's parameter.
                             personnel::personelFisleriniListele(ds, tur, f);
                         },
                         .toplamEtiketi = personnel::personelParaFisTanim(tur).listeToplami,
                         .sayiEtiketi = QStringLiteral("Listelenen Kayıt Sayısı :")},
                        parent)
{
    // Listing needs both callbacks, so it is asked for in the body, when the base already holds
    // the whole description.
    listOnOpen();
}

} // namespace darvo
