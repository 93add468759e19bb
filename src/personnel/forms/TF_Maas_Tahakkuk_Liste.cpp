/*
 * Configures the shared slip finder HesapliFisListesi for salary accruals: the constructor hands
 * it captions, columns and two personnel functions, one for the accounts and one for the listing,
 * then asks for a listing on opening.
 */
#include "personnel/forms/TF_Maas_Tahakkuk_Liste.h"

#include "personnel/MaasTahakkukDokumu.h"
#include "treasury/HazineDokumleri.h"

namespace darvo {

// Column entries give field, caption and decimals; of the six, TOPLAMTUTAR alone has 2 and the
// others -1. Counted from zero, genisKolon 4 is ACIKLAMA, so inserting or moving a column before
// it means changing that number too.
TF_Maas_Tahakkuk_Liste::TF_Maas_Tahakkuk_Liste(QWidget* parent)
    : HesapliFisListesi({.baslik = QStringLiteral("Personel Detaylı Maaş Liste"),
                         .noAlani = QStringLiteral("FISNO"),
                         .hesapEtiketi = QStringLiteral("Personel Kodu"),
                         .noEtiketi = QStringLiteral("Fiş No"),
                         .noTablosu = QStringLiteral("PERSONEL_MAAS_TAHAKKUK"),
                         .noKolonu = QStringLiteral("FISNO"),
                         .kolonlar = {{QStringLiteral("FISNO"), QStringLiteral("Fiş No"), -1},
                                      {QStringLiteral("TARIH"), QStringLiteral("Tarih"), -1},
                                      {QStringLiteral("PERSONELKODU"), QStringLiteral("Personel Kodu"), -1},
                                      {QStringLiteral("ADISOYADI"), QStringLiteral("Adı Soyadı"), -1},
                                      {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                                      {QStringLiteral("TOPLAMTUTAR"), QStringLiteral("Toplam Tutar"), 2}},
                         .genisKolon = 4,
                         .hesaplar = &treasury::personelHesaplari,
                         .listele = &personnel::maasTahakkuklariniListele,
                         .toplamEtiketi = QStringLiteral("Listelenen Toplam Tutar :"),
                         .sayiEtiketi = QStringLiteral("Listelenen Kayıt Sıyası :")},
                        parent)
{
    // Called in the body because the base must already hold the settings above.
    listOnOpen();
}

} // namespace darvo
