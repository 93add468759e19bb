/*
 * Lists movements across the bank accounts and shows their count, debit, credit and difference
 * below the grid. The constructor lays out the filter boxes and attaches the grid's model to the
 * dataset rows(). filtre() turns the boxes into one filter value, and listele() uses that value
 * for the sums and the rows alike, then keeps it so that printing can repeat what is on screen
 * even after the boxes have been changed.
 */
#include "treasury/forms/BankaGenelHareketSayfasi.h"
#include "accounts/AccountLookups.h"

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
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <tuple>

namespace darvo {

BankaGenelHareketSayfasi::BankaGenelHareketSayfasi(const QSqlDatabase& db, QWidget* parent)
    : MovementPage(db, parent)
{
    QVBoxLayout* v = column();
    auto* g = new QGridLayout;
    // All four boxes follow the same account, which is why filtre() reads only the code.
    Hesap = bankaHesapKutulari(db, this);
    QStringList kod1, kod2;
    runAction([&] {
        kod1 = treasury::bankaOzelKodlari(db, 1);
        kod2 = treasury::bankaOzelKodlari(db, 2);
    });
    Kod1 = degerKutusu(kod1, this);
    Kod2 = degerKutusu(kod2, this);
    VisaHesabi = new QComboBox(this);
    // filtre() passes on the bare index, 0 for all, 1 for accounts without visa and 2 for those
    // with it, so the order of these entries must not change.
    VisaHesabi->addItems({QStringLiteral("Hepsi"), QStringLiteral("Visa Olmayanlar"), QStringLiteral("Visa Olanlar")});
    Merkez = centreBox(Lookup::ActiveCentres);
    const std::tuple<const char*, QComboBox*, int, int> kutular[] = {
        {"Banka Kodu", Hesap.kod, 0, 0},  {"Banka Adı", Hesap.ad, 1, 0},     {"Şube", Hesap.sube, 2, 0},
        {"Hesap No", Hesap.hesapNo, 3, 0}, {"Özel Kod 1 :", Kod1, 0, 1},      {"Özel Kod 2 :", Kod2, 1, 1},
        {"Visa Hesabı", VisaHesabi, 2, 1}, {"S Merkezi :", Merkez, 3, 1},
    };
    for (const auto& [baslik, kutu, satir, sutun] : kutular) {
        // Each logical column takes two grid columns, caption then box. "Visa Hesabı" at row 2,
        // column 1 has its caption in grid column 2 and its box in 3, which leaves columns 4 and 5
        // for the dates and directions.
        g->addWidget(new QLabel(QString::fromUtf8(baslik), this), satir, sutun * 2);
        kutu->setMinimumWidth(150);
        g->addWidget(kutu, satir, sutun * 2 + 1);
    }
    auto* tarih = new QHBoxLayout;
    // The range starts at 1 January of the year in which the tab is built. into() fills the three
    // pointers, so it must run before they are added to the layout.
    dateRange(QStringLiteral("Tarih Sınırı Uygula"), QDate(QDate::currentDate().year(), 1, 1))
        .into(TarihSiniri, Bas, Bit);
    tarih->addWidget(TarihSiniri);
    tarih->addWidget(Bas);
    tarih->addWidget(Bit);
    g->addLayout(tarih, 0, 4, 1, 2);
    const auto yon =
        tickGroup(QStringLiteral("İşlem "), {QStringLiteral("Devir "), QStringLiteral("Giriş"), QStringLiteral("Çıkış")});
    // The ticks come in the order of the captions above, so both must be changed together.
    Devir = yon.ticks[0];
    Giris = yon.ticks[1];
    Cikis = yon.ticks[2];
    g->addWidget(yon.box, 1, 4, 2, 2);
    BtnListele = listButton();
    g->addWidget(BtnListele, 3, 4);
    g->setColumnStretch(6, 1);
    v->addLayout(g);
    // The movement tab's boxes take a row of their own, as they do there.
    Kutular = bankaHareketKutulari(this);
    auto* kutuSatiri = new QHBoxLayout;
    kutuSatiri->addWidget(Kutular.islemGrubu);
    kutuSatiri->addWidget(Kutular.odemeGrubu);
    kutuSatiri->addStretch(1);
    v->addLayout(kutuSatiri);

    auto* model = new HareketModeli(treasury::HesapTuru::Banka, &rows(), this);
    model->alanlariGoster(QStringLiteral(
        "TARIHSAAT BANKAKODU BANKAADI SUBEADI HESAPNO ISLEMKODU ISLEMTURU TIPI DOSYANO ACIKLAMA BORC ALACAK MERKEZADI"));
    // The bank lists' own caption of the credit.
    model->setCaption(QStringLiteral("ALACAK"), QStringLiteral("Alacak "));
    Izgara = movementGrid(model);
    Izgara->setColumnWidth(0, 140);
    Izgara->setColumnWidth(5, 130);
    Sayi = totalsCount();
    ToplamBorc = totalsAmount(QStringLiteral("Borç : "));
    ToplamAlacak = totalsAmount(QStringLiteral("Alacak : "));
    Fark = totalsAmount(QStringLiteral("Fark : "));
}

treasury::BankaGenelHareketFiltresi BankaGenelHareketSayfasi::filtre() const
{
    treasury::BankaGenelHareketFiltresi f;
    f.bankaKodu = Hesap.secilenKod();
    f.kod1 = secilenDeger(Kod1);
    f.kod2 = secilenDeger(Kod2);
    f.visa = VisaHesabi->currentIndex();
    f.merkez = chosenFilterKey(Merkez);
    yonVeDonemiOku(f, Devir, Giris, Cikis, TarihSiniri, Bas, Bit);
    // oku() appends, and f is new on each call, so conditions of an earlier listing cannot pile
    // up.
    Kutular.oku(f.islemler, f.turler);
    return f;
}

void BankaGenelHareketSayfasi::listele()
{
    const auto f = filtre();
    // The sums come from a call of their own on the database, not from adding up the rows; sharing
    // f is what keeps the two in agreement.
    const auto t = treasury::BankaGenelHareket::toplamlar(database(), f);
    treasury::BankaGenelHareket::listele(rows(), f);
    // Stored only after both calls have returned, so if either throws, listelenen() still gives
    // the earlier filter.
    m_listelenen = f;
    Sayi->setText(QStringLiteral("Listelenen Kayıt Sayısı : %1").arg(t.satir));
    ToplamBorc->setText(t.borc.format(2));
    ToplamAlacak->setText(t.alacak.format(2));
    Fark->setText(t.bakiye.format(2));
}

} // namespace darvo
