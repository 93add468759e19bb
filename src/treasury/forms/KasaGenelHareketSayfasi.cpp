/*
 * Builds the page that lists the movements of a range of cash boxes, and prints that list. The
 * widgets are read into a filter by filtre(); listele() runs the sums and the rows with that one
 * filter and then keeps both filter and sums. The print-out works from the kept pair, so it
 * matches the list on screen even if the filters have been changed since. The grid reads its rows
 * in windows as it is scrolled, while the print-out opens the whole list in a dataset of its own.
 */
#include "treasury/forms/KasaGenelHareketSayfasi.h"
#include "accounts/AccountLookups.h"
#include "report/Report.h"
#include "shell/ShellLookups.h"
#include "treasury/HazineDokumleri.h"
#include "treasury/HesapArama.h"
#include "treasury/forms/HareketModeli.h"
#include "treasury/forms/HesapFormParcalari.h"
#include "ui/ErrorReporting.h"
#include "ui/CodeNamePair.h"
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
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

KasaGenelHareketSayfasi::KasaGenelHareketSayfasi(const QSqlDatabase& db, QWidget* parent)
    : MovementPage(db, parent)
{
    QVBoxLayout* v = column();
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
    // The ticks come back in the order of the captions, so the indexes 0, 1 and 2 below must
    // follow any change to this list.
    const auto yon = tickGroup(QStringLiteral("İşlem"), {QStringLiteral("Devir"), QStringLiteral("Giriş"), QStringLiteral("Çıkış")});
    Devir = yon.ticks[0];
    Giris = yon.ticks[1];
    Cikis = yon.ticks[2];
    sol->addWidget(yon.box, 5, 0, 1, 3);
    auto* tarih = new QHBoxLayout;
    dateRange(QStringLiteral("Tarih Sınırı Uygula"), QDate::currentDate()).into(TarihSiniri, Bas, Bit);
    tarih->addWidget(TarihSiniri);
    tarih->addWidget(Bas);
    tarih->addWidget(Bit);
    sol->addLayout(tarih, 6, 0, 1, 3);
    ust->addLayout(sol, 2);

    auto* turler = new QGroupBox(QStringLiteral("İşlem Türü"), this);
    auto* tg = new QGridLayout(turler);
    tg->setVerticalSpacing(1);
    int n = 0;
    // One box is made for each entry of kutular(), in its order, because filtre() passes on the
    // position of a box and not its caption.
    for (const treasury::KasaIslemKutusu& k : treasury::KasaGenelHareket::kutular()) {
        auto* c = new QCheckBox(k.baslik, turler);
        c->setChecked(true);
        c->setVisible(k.gorunur);
        // Hidden boxes are appended too; leaving one out would shift the index of each box after
        // it.
        Turler << c;
        if (k.gorunur) {
            // Boxes fill columns of nine, top to bottom: n = 8 goes to row 8 of column 0, n = 9 to
            // row 0 of column 1. Only visible boxes advance n, so a hidden one leaves no gap.
            tg->addWidget(c, n % 9, n / 9);
            ++n;
        }
    }
    ust->addWidget(turler, 3);
    v->addLayout(ust);

    auto* dugmeler = new QHBoxLayout;
    BtnTumu = new QPushButton(QStringLiteral("Tümünü Seç "), this);
    BtnCevir = new QPushButton(QStringLiteral("Seçimi Çevir"), this);
    BtnListele = listButton(QStringLiteral("Listeleme"));
    BtnYazdir = new QPushButton(QStringLiteral("F9 - Yazdır"), this);
    for (QPushButton* b : {BtnTumu, BtnCevir, BtnListele, BtnYazdir})
        dugmeler->addWidget(b);
    dugmeler->addStretch(1);
    v->addLayout(dugmeler);

    // The model works on the page's own dataset, the same one that listele() fills and the scroll
    // handler extends.
    auto* model = new HareketModeli(treasury::HesapTuru::Kasa, &rows(), this);
    model->genelListeMetinleri();
    model->alanlariGoster(
        QStringLiteral("KASAKODU KASAADI TARIHSAAT ISLEMKODU DOSYANO ILGILI ACIKLAMA BORC ALACAK MERKEZADI"));
    Izgara = movementGrid(model, QStringLiteral("#FF9F40"));
    Izgara->setColumnWidth(1, 150);
    Izgara->setColumnWidth(2, 130);
    Izgara->setColumnWidth(3, 150);
    // More rows as the grid reaches the end of those read.
    connect(Izgara->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Acts only when the bar stands at its lowest point, and not when the list is empty or the
        // table has been read to its end.
        if (value < Izgara->verticalScrollBar()->maximum() || rows().isEmpty() || rows().atTableEnd())
            return;
        runAction([this] {
            // Past the last row read: the dataset reads the next window.
            const int satir = Izgara->currentIndex().row();
            // Record numbers start at 0: with 200 rows read, this goes to record 199 and next()
            // asks for record 200, which has not been read yet.
            rows().setRecNo(rows().recordCount() - 1);
            rows().next();
            if (satir >= 0)
                rows().setRecNo(satir);
        });
    });
    Sayi = totalsCount();
    ToplamBorc = totalsAmount(QStringLiteral("Toplam Borç : "));
    ToplamAlacak = totalsAmount(QStringLiteral("Toplam Alacak : "));
    Tutar = new QLabel(this);
    Tutar->setMinimumWidth(190);
    totalsAmount(QString(), Tutar);

    runAction([&] {
        // Read once and used for both ends of the code range, so the two pairs offer the same
        // boxes.
        const auto hesaplar = treasury::kasaHesaplari(db);
        linkCodeAndName(KodBas, AdBas, hesaplar);
        linkCodeAndName(KodBit, AdBit, hesaplar);
        fillFilterLookup(Tip, treasury::HesapArama::kasaTipleri(db), QStringLiteral("<Hepsi>"));
        fillFilterLookup(ParaBirimi, lookup(db, Lookup::Currencies), QStringLiteral("<Seçimsiz>"));
        fillFilterLookup(Merkez, lookup(db, Lookup::ActiveCentres), QStringLiteral("<Hepsi>"));
    });

    // This ticks the hidden box as well, which brings it back into the filter after an inversion
    // has cleared it.
    connect(BtnTumu, &QPushButton::clicked, this, [this] {
        for (QCheckBox* c : Turler)
            c->setChecked(true);
    });
    // Every box turns over, the hidden "Genel Gider" too.
    connect(BtnCevir, &QPushButton::clicked, this, [this] {
        // From the opening state, with every box ticked, one click clears them all and a second
        // click ticks them all again.
        for (QCheckBox* c : Turler)
            c->setChecked(!c->isChecked());
    });
    connect(BtnYazdir, &QPushButton::clicked, this, [this] { yazdir(); });
}

// Reads the widgets as they stand now and changes nothing. Printing uses m_listelenen instead,
// which is the filter of the last listing.
treasury::KasaGenelHareketFiltresi KasaGenelHareketSayfasi::filtre() const
{
    treasury::KasaGenelHareketFiltresi f;
    // With no entry chosen, currentData() is an invalid variant and the code becomes an empty
    // string.
    f.kodBas = KodBas->currentData().toString();
    f.kodBit = KodBit->currentData().toString();
    f.tip = chosenFilterKey(Tip);
    f.paraBirimi = chosenFilterKey(ParaBirimi);
    f.merkez = chosenFilterKey(Merkez);
    yonVeDonemiOku(f, Devir, Giris, Cikis, TarihSiniri, Bas, Bit);
    // Collects positions in kutular(): with only the first and third boxes ticked, the list is 0,
    // 2.
    for (int i = 0; i < Turler.size(); ++i)
        if (Turler[i]->isChecked())
            f.isaretliKutular << i;
    return f;
}

void KasaGenelHareketSayfasi::listele()
{
    // Taken once, so that the sums and the rows cannot come from different settings.
    const treasury::KasaGenelHareketFiltresi f = filtre();
    const auto t = treasury::KasaGenelHareket::toplamlar(database(), f);
    treasury::KasaGenelHareket::listele(rows(), f);
    // Kept only after both queries have returned; if one throws, the filter and sums of the
    // previous listing stay paired for the print-out.
    m_listelenen = f;
    m_toplamlar = t;
    ToplamBorc->setText(t.borc.format(2));
    ToplamAlacak->setText(t.alacak.format(2));
    Tutar->setText(treasury::KasaGenelHareket::tutarMetni(t));
    Sayi->setText(QStringLiteral("Kayıt Sayısı : %1").arg(t.satir));
}

// Needs an earlier listele(), which sets m_listelenen and m_toplamlar; yazdir() sees to that.
report::Report KasaGenelHareketSayfasi::dokum() const
{
    // Every listed row, not only the windows the grid has read.
    Dataset ds(database());
    // A separate dataset leaves the grid's rows and current record untouched while the whole list
    // is read.
    treasury::KasaGenelHareket::tumunuAc(ds, m_listelenen);
    return treasury::kasaGenelFaliyetRaporu(report::FirmaBasligi::oku(database()),
                                            report::TableSource::fromDataset(ds), m_toplamlar);
}

void KasaGenelHareketSayfasi::yazdir()
{
    runAction([this] {
        // Lists first when nothing has been listed yet. With a list already open, it is printed as
        // listed, and filters changed since then are not applied.
        if (!rows().isActive())
            listele();
        report::Yazdir(dokum(), this);
    });
}

} // namespace darvo
