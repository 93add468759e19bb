/*
 * Sets up the slip finder by handing HesapliFisListesi a description of its captions, columns and
 * queries, then runs it for one choice. The window itself adds only the kind, the starting period
 * and the first listing; visaFisiBul() is the short way in for callers that just want the number.
 */
#include "treasury/forms/VisaFisListesi.h"

#include "treasury/HazineDokumleri.h"

#include <QDateEdit>

namespace darvo {

using treasury::VisaFisTuru;

// genisKolon counts from zero, so 4 is ACIKLAMA; it has to follow if the columns are reordered.
TF_Banka_Visa_Tahsil_L::TF_Banka_Visa_Tahsil_L(VisaFisTuru ListeBordroTipi, QWidget* parent)
    : HesapliFisListesi({.baslik = QStringLiteral("Banka Visa  Bordro Liste"),
                         .noAlani = QStringLiteral("DOSYANO"),
                         .hesapEtiketi = QStringLiteral("Baka Kodu :"),
                         .adEtiketi = QStringLiteral("Banka  Adı :"),
                         .noEtiketi = QStringLiteral("Makbuz No :"),
                         .noTablosu = QStringLiteral("BANKA_VISA_ISLEMLERI"),
                         .noKolonu = QStringLiteral("DOSYANO"),
                         .kolonlar = {{QStringLiteral("TARIH"), QStringLiteral("Tarih"), -1},
                                      {QStringLiteral("DOSYANO"), QStringLiteral("Makbuz No"), -1},
                                      {QStringLiteral("BANKAKOD"), QStringLiteral("Banka Kodu"), -1},
                                      {QStringLiteral("BANKAADI"), QStringLiteral("Banka Adı"), -1},
                                      {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                                      {QStringLiteral("OZELKOD"), QStringLiteral("Özel Kod"), -1},
                                      {QStringLiteral("TOPLAMTUTAR"), QStringLiteral("Toplam Tutar"), 2}},
                         .genisKolon = 4,
                         .hesaplar = &treasury::bankaHesaplari,
                         .listele = [ListeBordroTipi](Dataset& ds, const FisListeFiltresi& f) {
                             // The kind is captured by value, so the function can still be called
                             // after the constructor's parameter is gone.
                             treasury::visaFisleriniListele(ds, ListeBordroTipi, f);
                         },
                         .toplamEtiketi = QStringLiteral("Listelenen  Toplam Tutar: "),
                         .sayiEtiketi = QStringLiteral("Listelenen Kayıt Sayısı : ")},
                        parent)
{
    setObjectName(QStringLiteral("TF_Banka_Visa_Tahsil_L"));
    // The period starts and ends today.
    Bas->setDate(QDate::currentDate());
    Bit->setDate(QDate::currentDate());
    // Comes last, once both dates are set, so that the opening list uses today's period.
    listOnOpen();
}

// The window lives on the stack for this one call and is gone on return; the result is a string of
// its own.
QString visaFisiBul(VisaFisTuru tur, QWidget* parent)
{
    TF_Banka_Visa_Tahsil_L liste(tur, parent);
    return liste.secimYap();
}

} // namespace darvo
