/*
 * Sets up the finder for cash slips of one kind by handing the shared form HesapliFisListesi a
 * description of itself: titles, columns, the source of the cash boxes and the query to run. The
 * kind decides the title, the query and the label of the total; everything else is the same for
 * receipts and payments.
 */
#include "treasury/forms/KasaFisListesi.h"

#include "treasury/HazineDokumleri.h"
#include "treasury/KasaRaporlari.h"

namespace darvo {

// KasaKodu and KasaAdi are second names for the base form's HesapKodu and HesapAdi, so they can be
// set only after the base is built.
KasaFisListesi::KasaFisListesi(treasury::KasaFisTuru tur, QWidget* parent)
    : HesapliFisListesi({.baslik = treasury::kasaFisTanim(tur).listeBasligi,
                         .noAlani = QStringLiteral("FISNO"),
                         .hesapEtiketi = QStringLiteral("Kasa Kodu"),
                         .noEtiketi = QStringLiteral("Fiş No"),
                         .noTablosu = QStringLiteral("KASA_FISI"),
                         .noKolonu = QStringLiteral("FISNO"),
                         .kolonlar = {{QStringLiteral("TARIH"), QStringLiteral("Tarih"), -1},
                                      {QStringLiteral("FISNO"), QStringLiteral("Fiş No"), -1},
                                      {QStringLiteral("KASAKODU"), QStringLiteral("Kasa Kodu"), -1},
                                      {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                                      {QStringLiteral("OZELKOD"), QStringLiteral("Özel Kod"), -1},
                                      {QStringLiteral("TOPLAMTUTAR"), QStringLiteral("Tutar"), 2}},
                         .genisKolon = 3,
                         .hesaplar = &treasury::kasaHesaplari,
                         .listele = [tur](Dataset& ds, const FisListeFiltresi& f) {
                             // The kind is captured by value, since the query can run after the
                             // constructor's parameter is gone.
                             treasury::kasaFisleriniListele(ds, tur, f);
                         },
                         // The payment list shows its total bare.
                         .toplamEtiketi = tur == treasury::KasaFisTuru::Tahsilat
                                              ? QStringLiteral("Listelenen Toplam  Tutar : ")
                                              : QString(),
                         .sayiEtiketi = QStringLiteral("Listelenen Kayıt Sayısı :")},
                        parent),
      KasaKodu(HesapKodu), KasaAdi(HesapAdi)
{
    listOnOpen();
}

} // namespace darvo
