#include "stock/forms/StokFisListeFormu.h"

#include "db/Formats.h"
#include "stock/StokFisListesi.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace darvo {

StokFisListeFormu::StokFisListeFormu(StokFisTuru tur, const QString& cariKod, QWidget* parent)
    : FinderForm(tur == StokFisTuru::Cikis ? QStringLiteral("Stok Çıkış Fişleri Liste")
                                           : QStringLiteral("Stok Giriş Fişleri Liste"),
                 QStringLiteral("FISNO"), parent),
      m_tur(tur)
{
    const bool cikis = tur == StokFisTuru::Cikis;
    resize(860, 500);
    QGridLayout* filtre = filters();
    m_cari = new QLineEdit(cariKod, this);
    m_cari->setMaxLength(17);
    filtre->addWidget(new QLabel(QStringLiteral("Cari Kod"), this), 0, 0);
    filtre->addWidget(m_cari, 0, 1);
    m_sinir = addSlipBounds(1, QDate::currentDate(), QDate::currentDate(), QStringLiteral("Fiş No"), TickPlace::AsLabel);
    addListButton(cikis ? QStringLiteral("&Listele ") : QStringLiteral("Listele "), 2, 3);

    setColumns({{QStringLiteral("FISNO"), QStringLiteral("Fiş No "), -1},
                {QStringLiteral("TARIH"), QStringLiteral("Tarih "), -1},
                {QStringLiteral("CARIKOD"), QStringLiteral("Cari Kod"), -1},
                {QStringLiteral("CARIAD"), QStringLiteral("Ad Soyad"), -1},
                {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                {QStringLiteral("GENELTOPLAM"),
                 cikis ? QStringLiteral("Genel Toplam") : QStringLiteral("Genel Toplam "), 2}},
               3);
    listOnOpen();
}

void StokFisListeFormu::search()
{
    stock::StokFisListeFiltresi f = m_sinir.into(stock::StokFisListeFiltresi{});
    f.hesapKodu = m_cari->text();
    stock::StokFisListesi::listele(liste(), m_tur, f);
    showCount(QStringLiteral("Listelenen Kayıt Sayısı : "));
    toplam()->setText(QStringLiteral("Listelenen Toplam Tutar : ") +
                      formatAmount(stock::StokFisListesi::toplam(liste())));
}

} // namespace darvo
