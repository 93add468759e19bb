#include "treasury/forms/KasaFisListesi.h"

#include "db/Connection.h"
#include "db/Formats.h"
#include "treasury/HazineDokumleri.h"
#include "treasury/KasaRaporlari.h"
#include "ui/ErrorReporting.h"

#include <QLabel>

namespace darvo {

namespace {

QList<QPair<QString, QString>> kasalar()
{
    QList<QPair<QString, QString>> l;
    runAction([&] { l = treasury::kasaHesaplari(Connection::main()); });
    return l;
}

} // namespace

KasaFisListesi::KasaFisListesi(treasury::KasaFisTuru tur, QWidget* parent)
    : HesapliFisListesi({treasury::kasaFisTanim(tur).listeBasligi,
                         QStringLiteral("FISNO"),
                         QStringLiteral("Kasa Kodu"),
                         QStringLiteral("Fiş No"),
                         {{QStringLiteral("TARIH"), QStringLiteral("Tarih"), -1},
                          {QStringLiteral("FISNO"), QStringLiteral("Fiş No"), -1},
                          {QStringLiteral("KASAKODU"), QStringLiteral("Kasa Kodu"), -1},
                          {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                          {QStringLiteral("OZELKOD"), QStringLiteral("Özel Kod"), -1},
                          {QStringLiteral("TOPLAMTUTAR"), QStringLiteral("Tutar"), 2}},
                         3},
                        kasalar(), parent),
      KasaKodu(HesapKodu), KasaAdi(HesapAdi), m_tur(tur)
{
    listOnOpen();
}

void KasaFisListesi::search()
{
    treasury::kasaFisleriniListele(liste(), m_tur, filtre());
    const QString t = formatAmount(treasury::kasaFisListeToplami(liste()));
    toplam()->setText(m_tur == treasury::KasaFisTuru::Tahsilat ? QStringLiteral("Listelenen Toplam  Tutar : ") + t : t);
    showCount(QStringLiteral("Listelenen Kayıt Sayısı :"));
}

} // namespace darvo
