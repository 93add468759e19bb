#include "treasury/forms/BankaGenelHareketSayfasi.h"

#include "core/Lookups.h"
#include "treasury/forms/HareketModeli.h"
#include "treasury/forms/HesapFormParcalari.h"
#include "ui/ErrorReporting.h"
#include "ui/LookupCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

BankaGenelHareketSayfasi::BankaGenelHareketSayfasi(const QSqlDatabase& db, QWidget* parent)
    : MovementPage(db, parent)
{
    QVBoxLayout* v = column();
    auto* g = new QGridLayout;
    BankaKodu = new QLineEdit(this);
    Kod1 = new QLineEdit(this);
    Kod2 = new QLineEdit(this);
    VisaHesabi = new QComboBox(this);
    VisaHesabi->addItems({QStringLiteral("Hepsi"), QStringLiteral("Visa Olmayanlar"), QStringLiteral("Visa Olanlar")});
    Merkez = new QComboBox(this);
    g->addWidget(new QLabel(QStringLiteral("Banka Kodu"), this), 0, 0);
    g->addWidget(BankaKodu, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Özel Kod 1 :"), this), 0, 2);
    g->addWidget(Kod1, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Özel Kod 2 :"), this), 0, 4);
    g->addWidget(Kod2, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("Visa Hesabı"), this), 1, 0);
    g->addWidget(VisaHesabi, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("S Merkezi :"), this), 1, 2);
    g->addWidget(Merkez, 1, 3);
    const auto yon =
        tickGroup(QStringLiteral("İşlem"), {QStringLiteral("Devir"), QStringLiteral("Giriş"), QStringLiteral("Çıkış")});
    Devir = yon.ticks[0];
    Giris = yon.ticks[1];
    Cikis = yon.ticks[2];
    g->addWidget(yon.box, 2, 0, 1, 2);
    auto* tarih = new QHBoxLayout;
    dateRange(QStringLiteral("Tarih Sınırı Uygula"), QDate(QDate::currentDate().year(), 1, 1))
        .into(TarihSiniri, Bas, Bit);
    tarih->addWidget(TarihSiniri);
    tarih->addWidget(Bas);
    tarih->addWidget(Bit);
    g->addLayout(tarih, 2, 2, 1, 3);
    BtnListele = listButton();
    g->addWidget(BtnListele, 2, 5);
    v->addLayout(g);

    auto* model = new HareketModeli(treasury::HesapTuru::Banka, &rows(), this);
    model->alanlariGoster(QStringLiteral(
        "TARIHSAAT BANKAKODU BANKAADI SUBEADI HESAPNO ISLEMKODU ISLEMTURU TIPI DOSYANO ACIKLAMA BORC ALACAK S_MERKEZI"));
    Izgara = movementGrid(model);
    Sayi = totalsCount();
    ToplamBorc = totalsAmount(QStringLiteral("Borç : "));
    ToplamAlacak = totalsAmount(QStringLiteral("Alacak : "));
    Fark = totalsAmount(QStringLiteral("Fark : "));
    runAction([&] { fillFilterLookup(Merkez, lookup(db, Lookup::ActiveCentres), QStringLiteral("<Hepsi>")); });
}

treasury::BankaGenelHareketFiltresi BankaGenelHareketSayfasi::filtre() const
{
    treasury::BankaGenelHareketFiltresi f;
    f.bankaKodu = BankaKodu->text();
    f.kod1 = Kod1->text();
    f.kod2 = Kod2->text();
    f.visa = VisaHesabi->currentIndex();
    f.merkez = chosenFilterKey(Merkez);
    yonVeDonemiOku(f, Devir, Giris, Cikis, TarihSiniri, Bas, Bit);
    return f;
}

void BankaGenelHareketSayfasi::listele()
{
    const auto f = filtre();
    const auto t = treasury::BankaGenelHareket::toplamlar(database(), f);
    treasury::BankaGenelHareket::listele(rows(), f);
    m_listelenen = f;
    Sayi->setText(QStringLiteral("Listelenen Kayıt Sayısı : %1").arg(t.satir));
    ToplamBorc->setText(t.borc.format(2));
    ToplamAlacak->setText(t.alacak.format(2));
    Fark->setText(t.bakiye.format(2));
}

} // namespace darvo
