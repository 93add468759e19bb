#include "treasury/forms/KasaGenelHareketSayfasi.h"
#include "treasury/forms/HesapFormParcalari.h"
#include "core/Lookups.h"
#include "report/Report.h"
#include "treasury/HazineDokumleri.h"
#include "treasury/HesapArama.h"
#include "treasury/forms/HareketModeli.h"
#include "ui/ErrorReporting.h"
#include "ui/LookupCombo.h"
#include "ui/report/TF_Yazdir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

namespace {

// A code box and a name box over the same accounts, each following the
// other; "<Hepsi>" leaves that end of the range open.
void ciftKur(QComboBox* kod, QComboBox* ad, const QList<QPair<QString, QString>>& hesaplar)
{
    kod->addItem(QStringLiteral("<Hepsi>"), QString());
    ad->addItem(QStringLiteral("<Hepsi>"), QString());
    for (const auto& h : hesaplar) {
        kod->addItem(h.first, h.first);
        ad->addItem(h.second, h.first);
    }
    QObject::connect(kod, &QComboBox::currentIndexChanged, ad, [ad](int i) { ad->setCurrentIndex(i); });
    QObject::connect(ad, &QComboBox::currentIndexChanged, kod, [kod](int i) { kod->setCurrentIndex(i); });
}

} // namespace

KasaGenelHareketSayfasi::KasaGenelHareketSayfasi(const QSqlDatabase& db, QWidget* parent)
    : QWidget(parent), m_db(db), m_hareketler(db)
{
    auto* v = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    auto* sol = new QGridLayout;
    KodBas = new QComboBox(this);
    AdBas = new QComboBox(this);
    KodBit = new QComboBox(this);
    AdBit = new QComboBox(this);
    Tip = new QComboBox(this);
    ParaBirimi = new QComboBox(this);
    Merkez = new QComboBox(this);
    sol->addWidget(new QLabel(QStringLiteral("Kasa Kodu :"), this), 0, 0);
    sol->addWidget(KodBas, 0, 1);
    sol->addWidget(AdBas, 0, 2);
    sol->addWidget(new QLabel(QStringLiteral("Kasa Kodu (Son) :"), this), 1, 0);
    sol->addWidget(KodBit, 1, 1);
    sol->addWidget(AdBit, 1, 2);
    sol->addWidget(new QLabel(QStringLiteral("Kasa Tipi :"), this), 2, 0);
    sol->addWidget(Tip, 2, 1, 1, 2);
    sol->addWidget(new QLabel(QStringLiteral("Para Birimi :"), this), 3, 0);
    sol->addWidget(ParaBirimi, 3, 1, 1, 2);
    sol->addWidget(new QLabel(QStringLiteral("S Merkezi :"), this), 4, 0);
    sol->addWidget(Merkez, 4, 1, 1, 2);
    auto* yon = new QGroupBox(QStringLiteral("İşlem"), this);
    auto* yl = new QHBoxLayout(yon);
    Devir = new QCheckBox(QStringLiteral("Devir"), yon);
    Giris = new QCheckBox(QStringLiteral("Giriş"), yon);
    Cikis = new QCheckBox(QStringLiteral("Çıkış"), yon);
    for (QCheckBox* c : {Devir, Giris, Cikis}) {
        c->setChecked(true);
        yl->addWidget(c);
    }
    sol->addWidget(yon, 5, 0, 1, 3);
    auto* tarih = new QHBoxLayout;
    TarihSiniri = new QCheckBox(QStringLiteral("Tarih Sınırı Uygula"), this);
    const QDate bugun = QDate::currentDate();
    Bas = new QDateEdit(bugun, this);
    Bit = new QDateEdit(bugun, this);
    tarih->addWidget(TarihSiniri);
    for (QDateEdit* e : {Bas, Bit}) {
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        e->setCalendarPopup(true);
        tarih->addWidget(e);
    }
    sol->addLayout(tarih, 6, 0, 1, 3);
    ust->addLayout(sol, 2);

    auto* turler = new QGroupBox(QStringLiteral("İşlem Türü"), this);
    auto* tg = new QGridLayout(turler);
    tg->setVerticalSpacing(1);
    int n = 0;
    for (const treasury::KasaIslemKutusu& k : treasury::KasaGenelHareket::kutular()) {
        auto* c = new QCheckBox(k.baslik, turler);
        c->setChecked(true);
        c->setVisible(k.gorunur);
        Turler << c;
        if (k.gorunur) {
            tg->addWidget(c, n % 9, n / 9);
            ++n;
        }
    }
    ust->addWidget(turler, 3);
    v->addLayout(ust);

    auto* dugmeler = new QHBoxLayout;
    BtnTumu = new QPushButton(QStringLiteral("Tümünü Seç "), this);
    BtnCevir = new QPushButton(QStringLiteral("Seçimi Çevir"), this);
    BtnListele = new QPushButton(QStringLiteral("Listeleme"), this);
    BtnYazdir = new QPushButton(QStringLiteral("F9 - Yazdır"), this);
    for (QPushButton* b : {BtnTumu, BtnCevir, BtnListele, BtnYazdir})
        dugmeler->addWidget(b);
    dugmeler->addStretch(1);
    v->addLayout(dugmeler);

    Izgara = new QTableView(this);
    m_model = new HareketModeli(treasury::HesapTuru::Kasa, &m_hareketler, this);
    m_model->setColumns({{QStringLiteral("KASAKODU"), QStringLiteral("Kasa Kodu")},
                         {QStringLiteral("KASAADI"), QStringLiteral("Kasa Adı")},
                         {QStringLiteral("TARIHSAAT"), QStringLiteral("Tarih")},
                         {QStringLiteral("ISLEMKODU"), QStringLiteral("İşlem Türü")},
                         {QStringLiteral("DOSYANO"), QStringLiteral("Belge No")},
                         {QStringLiteral("ILGILI"), QStringLiteral("İlgili")},
                         {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
                         {QStringLiteral("BORC"), QStringLiteral("Borç"), 2},
                         {QStringLiteral("ALACAK"), QStringLiteral("Alacak"), 2},
                         {QStringLiteral("MERKEZADI"), QStringLiteral("S Merkezi")}});
    Izgara->setModel(m_model);
    Izgara->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Izgara->setSelectionBehavior(QAbstractItemView::SelectRows);
    Izgara->verticalHeader()->setDefaultSectionSize(22);
    Izgara->setStyleSheet(QStringLiteral("QTableView { selection-background-color: #FF9F40; selection-color: black; }"));
    Izgara->setColumnWidth(1, 150);
    Izgara->setColumnWidth(2, 130);
    Izgara->setColumnWidth(3, 150);
    v->addWidget(Izgara, 1);
    auto* alt = new QGridLayout;
    Sayi = new QLabel(this);
    ToplamBorc = tutarEtiketi(this);
    ToplamAlacak = tutarEtiketi(this);
    Tutar = new QLabel(this);
    Tutar->setMinimumWidth(190);
    alt->addWidget(Sayi, 0, 0);
    alt->setColumnStretch(0, 1);
    alt->addWidget(new QLabel(QStringLiteral("Toplam Borç : "), this), 0, 1);
    alt->addWidget(ToplamBorc, 0, 2);
    alt->addWidget(new QLabel(QStringLiteral("Toplam Alacak : "), this), 0, 3);
    alt->addWidget(ToplamAlacak, 0, 4);
    alt->addWidget(Tutar, 0, 5);
    v->addLayout(alt);

    runAction([&] {
        const auto hesaplar = treasury::kasaHesaplari(db);
        ciftKur(KodBas, AdBas, hesaplar);
        ciftKur(KodBit, AdBit, hesaplar);
        fillFilterLookup(Tip, treasury::HesapArama::kasaTipleri(db), QStringLiteral("<Hepsi>"));
        fillFilterLookup(ParaBirimi, lookup(db, Lookup::Currencies), QStringLiteral("<Seçimsiz>"));
        fillFilterLookup(Merkez, lookup(db, Lookup::ActiveCentres), QStringLiteral("<Hepsi>"));
    });

    connect(BtnTumu, &QPushButton::clicked, this, [this] {
        for (QCheckBox* c : Turler)
            c->setChecked(true);
    });
    // Every box turns over, the hidden "Genel Gider" too.
    connect(BtnCevir, &QPushButton::clicked, this, [this] {
        for (QCheckBox* c : Turler)
            c->setChecked(!c->isChecked());
    });
    connect(BtnListele, &QPushButton::clicked, this, [this] { runAction([this] { listele(); }); });
    connect(BtnYazdir, &QPushButton::clicked, this, [this] { yazdir(); });
}

treasury::KasaGenelHareketFiltresi KasaGenelHareketSayfasi::filtre() const
{
    treasury::KasaGenelHareketFiltresi f;
    f.kodBas = KodBas->currentData().toString();
    f.kodBit = KodBit->currentData().toString();
    f.tip = chosenFilterKey(Tip);
    f.paraBirimi = chosenFilterKey(ParaBirimi);
    f.merkez = chosenFilterKey(Merkez);
    f.devir = Devir->isChecked();
    f.giris = Giris->isChecked();
    f.cikis = Cikis->isChecked();
    f.tarihSiniri = TarihSiniri->isChecked();
    f.baslangic = Bas->date();
    f.bitis = Bit->date();
    for (int i = 0; i < Turler.size(); ++i)
        if (Turler[i]->isChecked())
            f.isaretliKutular << i;
    return f;
}

void KasaGenelHareketSayfasi::listele()
{
    treasury::KasaGenelHareket::listele(m_hareketler, filtre());
    const auto t = treasury::KasaGenelHareket::toplamlar(m_hareketler);
    ToplamBorc->setText(t.borc.format(2));
    ToplamAlacak->setText(t.alacak.format(2));
    Tutar->setText(treasury::KasaGenelHareket::tutarMetni(t));
    Sayi->setText(QStringLiteral("Kayıt Sayısı : %1").arg(t.satir));
}

report::Report KasaGenelHareketSayfasi::dokum() const
{
    return treasury::kasaGenelFaliyetRaporu(report::FirmaBasligi::oku(m_db),
                                            report::TableSource::fromDataset(m_hareketler),
                                            treasury::KasaGenelHareket::toplamlar(m_hareketler));
}

void KasaGenelHareketSayfasi::yazdir()
{
    runAction([this] {
        if (!m_hareketler.isActive())
            listele();
        report::Yazdir(dokum(), this);
    });
}

} // namespace darvo
