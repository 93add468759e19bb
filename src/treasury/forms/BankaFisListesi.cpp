#include "treasury/forms/BankaFisListesi.h"

#include "db/Connection.h"
#include "db/Formats.h"
#include "treasury/BankaFisRaporlari.h"
#include "treasury/HazineDokumleri.h"
#include "ui/BelgeAcici.h"
#include "ui/ErrorReporting.h"

#include <QLabel>

namespace darvo {

using treasury::BankaFisTuru;

namespace {

QList<QPair<QString, QString>> bankalar()
{
    QList<QPair<QString, QString>> l;
    runAction([&] { l = treasury::bankaHesaplari(Connection::main()); });
    return l;
}

} // namespace

BankaFisListesi::BankaFisListesi(BankaFisTuru tur, QWidget* parent)
    : HesapliFisListesi({treasury::bankaFisTanim(tur).listeBasligi,
                         QStringLiteral("BORDRONO"),
                         QStringLiteral("Banka Kod"),
                         QStringLiteral("Bordro No"),
                         {{QStringLiteral("BORDRONO"), QStringLiteral("Bordro No "), -1},
                          {QStringLiteral("TARIH"), QStringLiteral("Tarih"), -1},
                          {QStringLiteral("BANKAKOD"), QStringLiteral("Banka Kod"), -1},
                          {QStringLiteral("BANKAADI"), QStringLiteral("Banka Adi"), -1},
                          {QStringLiteral("SUBEADI"), QStringLiteral("Şube"), -1},
                          {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                          {QStringLiteral("OZELKOD"), QStringLiteral("Özel Kod"), -1},
                          {QStringLiteral("TOPLAMTUTAR"), QStringLiteral("Tutar"), 2}},
                         5},
                        bankalar(), parent),
      m_tur(tur)
{
    setObjectName(tur == BankaFisTuru::Giris ? QStringLiteral("F_Banka_Giris_Fisi_Liste")
                                             : QStringLiteral("F_Banka_Cikis_Fisi_Liste"));
    listOnOpen();
}

void BankaFisListesi::search()
{
    treasury::bankaFisleriniListele(liste(), m_tur, filtre());
    toplam()->setText(QStringLiteral("Listelenen Tutar : ") + formatAmount(fisListeToplami(liste())));
    showCount(QStringLiteral("Listelenen Kayıt Sayısı : "));
}

QString bankaFisiBul(BankaFisTuru tur, QWidget* parent)
{
    BankaFisListesi liste(tur, parent);
    return liste.secimYap();
}

void bankaFisListesiniAc(BankaFisTuru tur, QWidget* parent)
{
    const QString no = bankaFisiBul(tur, parent);
    if (no.isEmpty())
        return;
    const auto& t = treasury::bankaFisTanim(tur);
    kayitliFormuAc(t.formSinifi, t.pencere, no);
}

} // namespace darvo
