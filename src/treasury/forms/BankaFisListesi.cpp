/*
 * Describes the bank slip finder to its base class and offers two ways of running it. The
 * constructor passes HesapliFisListesi the captions, columns and loading functions for one kind of
 * slip and then requests the first listing. bankaFisiBul() returns the number chosen, and
 * bankaFisListesiniAc() hands that number on to be opened in the slip window of the same kind.
 */
#include "treasury/forms/BankaFisListesi.h"

#include "treasury/BankaFisRaporlari.h"
#include "treasury/HazineDokumleri.h"
#include "ui/BelgeAcici.h"

namespace darvo {

using treasury::BankaFisTuru;

BankaFisListesi::BankaFisListesi(BankaFisTuru tur, QWidget* parent)
    : HesapliFisListesi({.baslik = treasury::bankaFisTanim(tur).listeBasligi,
                         .noAlani = QStringLiteral("BORDRONO"),
                         .hesapEtiketi = QStringLiteral("Banka Kod"),
                         .noEtiketi = QStringLiteral("Bordro No"),
                         .noTablosu = QStringLiteral("BANKA_BORDRO"),
                         .noKolonu = QStringLiteral("BORDRONO"),
                         .kolonlar = {{QStringLiteral("BORDRONO"), QStringLiteral("Bordro No "), -1},
                                      {QStringLiteral("TARIH"), QStringLiteral("Tarih"), -1},
                                      {QStringLiteral("BANKAKOD"), QStringLiteral("Banka Kod"), -1},
                                      {QStringLiteral("BANKAADI"), QStringLiteral("Banka Adi"), -1},
                                      {QStringLiteral("SUBEADI"), QStringLiteral("Şube"), -1},
                                      {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                                      {QStringLiteral("OZELKOD"), QStringLiteral("Özel Kod"), -1},
                                      {QStringLiteral("TOPLAMTUTAR"), QStringLiteral("Tutar"), 2}},
                         .genisKolon = 5,
                         .hesaplar = &treasury::bankaHesaplari,
                         .listele = [tur](Dataset& ds, const FisListeFiltresi& f) {
                             // tur is captured by value because the base keeps this function and
                             // calls it after the constructor's parameter is gone.
                             treasury::bankaFisleriniListele(ds, tur, f);
                         },
                         .toplamEtiketi = QStringLiteral("Listelenen Tutar : "),
                         .sayiEtiketi = QStringLiteral("Listelenen Kayıt Sayısı : ")},
                        parent)
{
    // Any kind other than Giris takes the exit list's name.
    setObjectName(tur == BankaFisTuru::Giris ? QStringLiteral("F_Banka_Giris_Fisi_Liste")
                                             : QStringLiteral("F_Banka_Cikis_Fisi_Liste"));
    listOnOpen();
}

QString bankaFisiBul(BankaFisTuru tur, QWidget* parent)
{
    // The finder lives on the stack, so secimYap() has to bring back the choice before the window
    // is destroyed on return.
    BankaFisListesi liste(tur, parent);
    return liste.secimYap();
}

void bankaFisListesiniAc(BankaFisTuru tur, QWidget* parent)
{
    const auto& t = treasury::bankaFisTanim(tur);
    // An empty number, from a finder closed without a choice, is passed on as well;
    // bulunanFisiAc() has to cope with it.
    bulunanFisiAc(bankaFisiBul(tur, parent), t.formSinifi, t.pencere);
}

} // namespace darvo
