/*
 * Shows the stock carry's options beside two read-only grids: a preview from the earlier year and
 * the cards found in the new one. Both grids go the same way, from a query to a row list that
 * fills the table and is then summed for the labels below it. The options are read from the
 * controls at the moment they are needed, either for the step handed to the window or for the
 * quantity-only re-carry that runs at once. After a successful re-carry the right-hand grid is
 * read again.
 */
#include "yearend/forms/StokDevirSekmesi.h"

#include "db/Connection.h"
#include "shell/ShellLookups.h"
#include "ui/ErrorReporting.h"
#include "ui/LookupCombo.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace darvo::yearend {

namespace {

// Column 1 takes the spare width, so basliklar needs at least two entries, with the widest text
// second.
QTableWidget* tablo(const QStringList& basliklar, QWidget* parent)
{
    auto* t = new QTableWidget(0, int(basliklar.size()), parent);
    t->setHorizontalHeaderLabels(basliklar);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(false);
    t->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    return t;
}

// A grid of stocks: code, name, quantity.
void doldur(QTableWidget* t, const std::vector<StokListeSatiri>& satirlar)
{
    // Going through zero rows first deletes the items of the previous fill, so a shorter or equal
    // list starts from empty cells.
    t->setRowCount(0);
    t->setRowCount(int(satirlar.size()));
    for (int i = 0; i < int(satirlar.size()); ++i) {
        const StokListeSatiri& r = satirlar[size_t(i)];
        t->setItem(i, 0, new QTableWidgetItem(r.kod.trimmed()));
        t->setItem(i, 1, new QTableWidgetItem(r.ad.trimmed()));
        auto* m = new QTableWidgetItem(miktarGosterimi(r.miktar));
        m->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->setItem(i, 2, m);
    }
}

} // namespace

// Strips trailing zeros only when there is a decimal point. "12.5000" loses three zeros and
// becomes "12.5"; "12.0000" loses four, then the bare point, and becomes "12". Without the test
// for the point, a whole number such as "100" would be cut down to "1".
QString miktarGosterimi(const Decimal& d)
{
    QString s = d.format(4);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s;
}

StokDevirSekmesi::StokDevirSekmesi(DevirOrtami& ortam, QWidget* parent) : DevirSekmesi(ortam, parent)
{
    m_s4 = new QCheckBox(QStringLiteral("Sadece Stok Miktarı Aktar"), this);
    auto* grup = new QGroupBox(this);
    m_s3 = new QCheckBox(QStringLiteral("Stok Miktarı Olmadan Aktar"), grup);
    m_s2 = new QCheckBox(QStringLiteral("Stokta Mevcut Olanlar "), grup);
    m_s1 = new QCheckBox(QStringLiteral("Yıl İçinde Hareket Görmüşler "), grup);
    auto* grupDuzen = new QVBoxLayout(grup);
    grupDuzen->addWidget(m_s3);
    grupDuzen->addWidget(m_s2);
    grupDuzen->addWidget(m_s1);

    auto* sr1 = new QGroupBox(QStringLiteral("Devir Maliyeti"), this);
    m_maliyet = new QButtonGroup(this);
    auto* sr1Duzen = new QHBoxLayout(sr1);
    const QStringList maliyetler = {QStringLiteral("Fifo"), QStringLiteral("Lifo"), QStringLiteral("Ortalama")};
    // The button's id is its place in this list, and secenekler() and maliyetDugmesi() convert
    // that id to and from DevirMaliyeti. The order of the captions therefore has to match the
    // values of the enum.
    for (int i = 0; i < maliyetler.size(); ++i) {
        auto* r = new QRadioButton(maliyetler[i], sr1);
        m_maliyet->addButton(r, i);
        sr1Duzen->addWidget(r);
    }
    m_maliyet->button(int(DevirMaliyeti::Ortalama))->setChecked(true);

    m_s5 = new QCheckBox(QStringLiteral("Miktarı Eksi Olanın Miktarını Sıfırla"), this);
    m_s5->setChecked(true);

    m_depo = new QComboBox(this);
    auto* depoEtiketi = new QLabel(QStringLiteral("Aktarılacak Depo"), this);
    depoEtiketi->setBuddy(m_depo);
    // The constructor's parameter hides the method ortam(), hence the this->. The lookup reads the
    // earlier year, so that connection must be open before the tab is built.
    runAction([&] { fillFilterLookup(m_depo, lookup(this->ortam().eskiYil(), Lookup::Warehouses), QStringLiteral("<Hepsi>")); });

    m_listele = new QPushButton(QStringLiteral("&Listele"), this);
    m_yeniden = new QPushButton(QStringLiteral("Sadece Stok Miktarı Aktar"), this);
    // Shown only when the new year was there before this window; a year still being made gets its
    // stocks through adim().
    m_yeniden->setVisible(this->ortam().yeniYilVardi());
    m_durum = new QLabel(this);

    m_qoku = tablo({QStringLiteral("Stok Kodu"), QStringLiteral("Stok Adı"), QStringLiteral("Miktar")}, this);
    m_yeniStok = tablo({QStringLiteral("STOKKODU"), QStringLiteral("Stok Adı"), QStringLiteral("Miktar")}, this);
    m_bStokSayisi = new QLabel(QStringLiteral("Bulunan Stok Sayısı :0"), this);
    m_bToplamAdet = new QLabel(QStringLiteral("Bulunan Stok Adet:0"), this);
    m_bEnvanter = new QLabel(this);
    m_aStokSayisi = new QLabel(QStringLiteral(" Aktarılan Stok : 0"), this);
    m_aToplamAdet = new QLabel(QStringLiteral("Aktarılan Stok Adet :0"), this);
    m_aEnvanter = new QLabel(this);

    // Options on the left, the two grids with their totals beside them.
    auto* secenekler = new QVBoxLayout;
    secenekler->addWidget(devirSecimi());
    secenekler->addWidget(m_s4);
    secenekler->addWidget(grup);
    secenekler->addWidget(sr1);
    secenekler->addWidget(m_s5);
    secenekler->addWidget(depoEtiketi);
    secenekler->addWidget(m_depo);
    secenekler->addWidget(m_listele);
    secenekler->addWidget(m_yeniden);
    secenekler->addWidget(m_durum);
    secenekler->addStretch(1);

    auto* sol = new QVBoxLayout;
    sol->addWidget(m_qoku, 1);
    sol->addWidget(m_bStokSayisi);
    sol->addWidget(m_bToplamAdet);
    sol->addWidget(m_bEnvanter);
    auto* sag = new QVBoxLayout;
    sag->addWidget(m_yeniStok, 1);
    sag->addWidget(m_aStokSayisi);
    sag->addWidget(m_aToplamAdet);
    sag->addWidget(m_aEnvanter);

    auto* duzen = new QHBoxLayout(this);
    duzen->addLayout(secenekler);
    duzen->addLayout(sol, 1);
    duzen->addLayout(sag, 1);

    connect(m_listele, &QPushButton::clicked, this, [this] { runAction([this] { listele(); }); });
    connect(m_yeniden, &QPushButton::clicked, this, [this] { yalnizMiktarAktar(); });
    // "Stok Miktarı Olmadan Aktar" leaves nothing negative to reset.
    connect(m_s3, &QCheckBox::toggled, this, [this](bool evet) { m_s5->setEnabled(!evet); });

    // Comes last because it writes to the right-hand grid and its labels, which must all exist by
    // then.
    runAction([this] { yeniYiliGoster(); });
}

QRadioButton* StokDevirSekmesi::maliyetDugmesi(DevirMaliyeti m) const
{
    return qobject_cast<QRadioButton*>(m_maliyet->button(int(m)));
}

StokDevirSecenekleri StokDevirSekmesi::secenekler() const
{
    StokDevirSecenekleri s;
    s.yalnizMiktar = m_s4->isChecked();
    s.stokMiktarsiz = m_s3->isChecked();
    s.stoktaOlanlar = m_s2->isChecked();
    s.hareketGorenler = m_s1->isChecked();
    // checkedId() is -1 when no button is checked; the lower bound turns that into 0, the id of
    // the first button, so the cast never gets a negative number.
    s.maliyet = DevirMaliyeti(std::max(0, m_maliyet->checkedId()));
    // Disabling m_s5 does not untick it, so this can be true together with stokMiktarsiz.
    s.eksileriSifirla = m_s5->isChecked();
    s.depo = chosenFilterKey(m_depo);
    return s;
}

std::unique_ptr<DevirAdimi> StokDevirSekmesi::adim() const
{
    // The step gets the options as they stand now; ticks changed afterwards do not reach it.
    return std::make_unique<StokDevri>(secenekler());
}

void StokDevirSekmesi::listele()
{
    // The grid and the three totals come from this one list, so they agree with each other even if
    // the earlier year changes meanwhile. Changing an option does not refresh them; the button has
    // to be pressed again.
    const std::vector<StokListeSatiri> satirlar = stokListeSatirlari(ortam().eskiYil(), secenekler());
    doldur(m_qoku, satirlar);
    const StokOnizleme o = stokOnizle(satirlar);
    m_bStokSayisi->setText(QStringLiteral("Bulunan Stok Sayısı : %1").arg(o.stokSayisi));
    m_bToplamAdet->setText(QStringLiteral("Bulunan Stok Adet : ") + miktarGosterimi(o.toplamMiktar));
    m_bEnvanter->setText(QStringLiteral("OrtMaliyet Envanter Değeri :") + o.envanterDegeri.format(2));
}

void StokDevirSekmesi::yeniYiliGoster()
{
    const std::vector<StokListeSatiri> satirlar = aktarilanStoklar(ortam().yeniYil());
    doldur(m_yeniStok, satirlar);
    const StokOnizleme o = stokOnizle(satirlar);
    m_aStokSayisi->setText(QStringLiteral("Aktarılan Stok : %1").arg(o.stokSayisi));
    m_aToplamAdet->setText(QStringLiteral("Aktarılan Stok Adet :") + miktarGosterimi(o.toplamMiktar));
    m_aEnvanter->setText(QStringLiteral("OrtMaliyet Envanter Değeri :") + o.envanterDegeri.format(2));
}

bool StokDevirSekmesi::yalnizMiktarAktar()
{
    // Uses the tab's other options as they are but forces yalnizMiktar, so the button carries
    // quantities only even when m_s4 is unticked. The lambda takes its own copy of s, and a fresh
    // StokDevri is made inside each run.
    StokDevirSecenekleri s = secenekler();
    s.yalnizMiktar = true;
    m_durum->setText(QStringLiteral("Stok Devir Hareket Eklenitor"));
    const bool tamam = ortam().yenidenTasi(QStringLiteral("Sadece Stok Miktarı Aktar"), [s](const DevirBaglami& b) {
        StokDevri adim(s);
        b.progress().adimBasla(adim.ad());
        adim.tasi(b);
        adim.denetle(b);
    });
    // A run that did not succeed clears the progress text instead of leaving it on screen.
    m_durum->setText(tamam ? QStringLiteral("Stok Aktarım Tamamlandı") : QString());
    if (tamam) {
        ortam().yeniYilDegisti();
        // Wrapped on its own, apart from the carry: the result in tamam is already settled and is
        // returned whatever the re-reading of the grid does.
        runAction([this] { yeniYiliGoster(); });
    }
    return tamam;
}

} // namespace darvo::yearend
