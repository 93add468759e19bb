/*
 * Builds three year-end tabs on one base: a preview of the old year on the left, the new year's
 * records on the right, and a button that runs the tab's step again. A derived constructor makes
 * its option widgets and then calls yerlestir(), which lays out the page, binds both grids and
 * stores the new-year statement. From then on the base drives the tab through the virtuals
 * listeSorgusu() and adim(), which read the options at the moment of the call. The row counts go
 * back to the derived tab through listelendi() and yeniYilOkundu().
 */
#include "yearend/forms/KasaBankaPersonelSekmeleri.h"

#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "ui/ErrorReporting.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo::yearend {

namespace {

QTableView* izgara(QWidget* parent)
{
    auto* t = new QTableView(parent);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->setDefaultSectionSize(20);
    t->verticalHeader()->hide();
    return t;
}

// Expects at least one column, since the last one is given a fixed width. The model is a child of
// the view and goes with it.
void kolonlariKur(QTableView* t, Dataset* ds, const QList<QPair<QString, QString>>& kolonlar)
{
    auto* model = new DatasetModel(ds, t);
    QList<DatasetModel::Column> c;
    for (const auto& [alan, baslik] : kolonlar)
        c << DatasetModel::Column{alan, baslik, alan == QStringLiteral("BAKIYE") ? 2 : -1};
    model->setColumns(c);
    // The header has no sections until the model is set, so the resize modes and the width must
    // come after this.
    t->setModel(model);
    // The name takes the room; codes and amounts keep their width.
    t->horizontalHeader()->setStretchLastSection(false);
    // The first field ending in "ADI" stretches and the search stops there. Of BANKAADI and
    // SUBEADI in the bank list, BANKAADI takes the room; for personnel it is ADISOYADI.
    for (int i = 0; i < kolonlar.size(); ++i)
        if (kolonlar[i].first.endsWith(QStringLiteral("ADI"))) {
            t->horizontalHeader()->setSectionResizeMode(i, QHeaderView::Stretch);
            break;
        }
    t->setColumnWidth(kolonlar.size() - 1, 130);
}

QCheckBox* kutu(const QString& baslik, bool isaretli, QWidget* parent)
{
    auto* c = new QCheckBox(baslik, parent);
    c->setChecked(isaretli);
    return c;
}

} // namespace

// ------------------------------------------------------------ shared

HesapDevirSekmesi::HesapDevirSekmesi(DevirOrtami& ortam, QWidget* parent)
    : DevirSekmesi(ortam, parent),
      m_listele(new QPushButton(QStringLiteral("&Listele"), this)),
      m_aktar(new QPushButton(QStringLiteral("Aktar"), this)),
      m_sol(izgara(this)),
      m_sag(izgara(this)),
      m_liste(new Dataset(this)),
      m_yeni(new Dataset(this))
{
    m_liste->setReadOnly(true);
    m_yeni->setReadOnly(true);
    // Asked once, when the tab is built; a year that is still being made has no "Aktar" here.
    m_aktar->setVisible(ortam.yeniYilVardi());
    // The virtuals behind listele() are reached on a click, when the derived constructor has long
    // finished and its option widgets exist.
    connect(m_listele, &QPushButton::clicked, this, [this] { runAction([this] { listele(); }); });
    connect(m_aktar, &QPushButton::clicked, this, [this] { aktar(); });
}

// To be called once from the derived constructor, after the option widgets are made: it installs
// the tab's layout, and until it has run the grids have no model and the new-year statement is
// empty.
void HesapDevirSekmesi::yerlestir(const QList<QWidget*>& secenekler, const QList<QWidget*>& altSatir,
                                  const Izgaralar& tanim)
{
    // A row of widgets from the left, the rest of the width left empty.
    const auto satir = [](const QList<QWidget*>& ogeler, int esnek) {
        auto* h = new QHBoxLayout;
        for (QWidget* w : ogeler)
            h->addWidget(w, esnek);
        // With a factor of 0 the widgets keep their natural width and the spacer takes the rest.
        // With 1 they share the width equally, as the two grids do, which puts two labels under
        // the two grids.
        if (esnek == 0)
            h->addStretch(1);
        return h;
    };
    auto* izgaralar = new QHBoxLayout;
    izgaralar->addWidget(m_sol, 1);
    izgaralar->addWidget(m_sag, 1);

    auto* l = new QVBoxLayout(this);
    l->addWidget(devirSecimi());
    l->addLayout(satir(secenekler, 0));
    l->addLayout(satir({m_listele, m_aktar}, 0));
    l->addLayout(izgaralar, 1);
    // Under the grids, each item under its grid.
    if (!altSatir.isEmpty())
        l->addLayout(satir(altSatir, 1));

    kolonlariKur(m_sol, m_liste, tanim.liste);
    // Cash and personnel leave the right columns empty and get the left ones. Banks name their
    // own, with MUHASEBEKODU in the place of SUBEADI.
    kolonlariKur(m_sag, m_yeni, tanim.yeniYil.isEmpty() ? tanim.liste : tanim.yeniYil);
    m_yeniYilSorgusu = tanim.yeniYilSorgusu;
    // The keyboard goes down the page: the tick, the options, the buttons,
    // the grids.
    QWidget* onceki = devirSecimi();
    // Qt sets the tab order in pairs, so each widget is chained to the one before it. The widgets
    // of altSatir stay out of the chain.
    for (QWidget* w : secenekler + QList<QWidget*>{m_listele, m_aktar, m_sol, m_sag}) {
        setTabOrder(onceki, w);
        onceki = w;
    }
}

// The statement and its values are built afresh from the options, run on the old year, and the row
// count is handed to the derived tab.
void HesapDevirSekmesi::listele()
{
    izgarayiAc(m_liste, ortam().eskiYil(), listeSorgusu());
    listelendi(m_liste->recordCount());
}

void HesapDevirSekmesi::yeniYiliGoster()
{
    const QSqlDatabase yeni = ortam().yeniYil();
    // Without an open new year there is nothing to read; the grid and the count stay as they are.
    if (!yeni.isValid() || !yeni.isOpen())
        return;
    izgarayiAc(m_yeni, yeni, {m_yeniYilSorgusu, {}});
    yeniYilOkundu(m_yeni->recordCount());
}

void HesapDevirSekmesi::aktar()
{
    // The step takes its options here, before anything runs. A shared_ptr keeps the lambda below
    // copyable, which a captured unique_ptr would not.
    std::shared_ptr<DevirAdimi> adimi(adim().release());
    // The grid lets go of the new year while it is written.
    m_yeni->close();
    const bool tamam = ortam().yenidenTasi(baslik(), [adimi](const DevirBaglami& b) {
        b.progress().adimBasla(adimi->ad());
        // The checks look at what the step has written, so denetle() has to follow tasi().
        adimi->tasi(b);
        adimi->denetle(b);
    });
    if (tamam)
        ortam().yeniYilDegisti();
    // Runs after a failure too, because the grid was closed above and would otherwise stay closed.
    runAction([this] { yeniYiliGoster(); });
}

// Reading on each show brings in what other tabs have written to the new year meanwhile. The left
// grid waits for "&Listele".
void HesapDevirSekmesi::showEvent(QShowEvent* e)
{
    DevirSekmesi::showEvent(e);
    runAction([this] { yeniYiliGoster(); });
}

// ------------------------------------------------------------ cash

KasaDevirSekmesi::KasaDevirSekmesi(DevirOrtami& ortam, QWidget* parent) : HesapDevirSekmesi(ortam, parent)
{
    KasaBaslik = kutu(QStringLiteral("Kasa Bilgileri Aktar"), true, this);
    KasaBakiyeAktar = kutu(QStringLiteral("Kasa Bakiyeleri Aktar"), true, this);
    yerlestir({KasaBaslik, KasaBakiyeAktar}, {},
              {{{QStringLiteral("KASAKODU"), QStringLiteral("Kasa Kodu")},
                {QStringLiteral("KASAADI"), QStringLiteral("Kasa Adı")},
                {QStringLiteral("BAKIYE"), QStringLiteral("Bakiye")}},
               KasaDevri::yeniYilSorgusu(),
               {}});
}

std::unique_ptr<DevirAdimi> KasaDevirSekmesi::adim() const
{
    // The two ticks are passed by position and must keep the order of the fields in Secenekler.
    return std::make_unique<KasaDevri>(KasaDevri::Secenekler{KasaBaslik->isChecked(), KasaBakiyeAktar->isChecked()});
}

QPair<QString, QVariantMap> KasaDevirSekmesi::listeSorgusu() const
{
    // The cash preview takes no options: the two ticks change what is carried, not what is listed.
    return {KasaDevri::listeSorgusu(), {}};
}

// ------------------------------------------------------------ banks

BankaDevirSekmesi::BankaDevirSekmesi(DevirOrtami& ortam, QWidget* parent) : HesapDevirSekmesi(ortam, parent)
{
    CheckBox1 = kutu(QStringLiteral("Borç Bakiyesi Verenler"), false, this);
    CheckBox2 = kutu(QStringLiteral("Alacak Bakiyesi Verenler"), false, this);
    CheckBox3 = kutu(QStringLiteral("Bakiyesiz Aktar"), false, this);
    CheckBox4 = kutu(QStringLiteral("Yanlız  Bakiye Aktar "), false, this);
    auto* grup = new QGroupBox(this);
    Visa = new QButtonGroup(grup);
    auto* g = new QHBoxLayout(grup);
    int i = 0;
    for (const QString& s : {QStringLiteral("Hepsi"), QStringLiteral("Normal"), QStringLiteral("Visa")}) {
        auto* r = new QRadioButton(s, grup);
        // The ids follow the order of the captions, 0 "Hepsi", 1 "Normal", 2 "Visa", and
        // secenekler() switches on them; a reordered caption needs its case changed as well.
        Visa->addButton(r, i++);
        g->addWidget(r);
    }
    Visa->button(0)->setChecked(true);
    Label13 = new QLabel(QStringLiteral("Listelenen Banka : 0"), this);
    Label16 = new QLabel(QStringLiteral("Aktarılan Banka : 0"), this);
    yerlestir({CheckBox1, CheckBox2, CheckBox3, CheckBox4, grup}, {Label13, Label16},
              {{{QStringLiteral("BANKAADI"), QStringLiteral("Banka Adı")},
                {QStringLiteral("SUBEADI"), QStringLiteral("Şube Adı")},
                {QStringLiteral("BAKIYE"), QStringLiteral("Bakiye")}},
               BankaDevri::yeniYilSorgusu(),
               {{QStringLiteral("BANKAADI"), QStringLiteral("Banka Adı")},
                {QStringLiteral("MUHASEBEKODU"), QStringLiteral("Muhasebe Kodu")},
                {QStringLiteral("BAKIYE"), QStringLiteral("Bakiye")}}});
}

// Both the preview and the step take their options from here, so the list is asked for with the
// same choices as the carry.
BankaDevri::Secenekler BankaDevirSekmesi::secenekler() const
{
    BankaDevri::Secenekler s;
    s.borcVerenler = CheckBox1->isChecked();
    s.alacakVerenler = CheckBox2->isChecked();
    s.bakiyesiz = CheckBox3->isChecked();
    s.yalnizBakiye = CheckBox4->isChecked();
    switch (Visa->checkedId()) {
    case 1:
        s.tur = BankaDevri::Tur::Normal;
        break;
    case 2:
        s.tur = BankaDevri::Tur::Visa;
        break;
    // Takes id 0 and also -1, which QButtonGroup returns when no button is checked.
    default:
        s.tur = BankaDevri::Tur::Hepsi;
    }
    return s;
}

std::unique_ptr<DevirAdimi> BankaDevirSekmesi::adim() const
{
    return std::make_unique<BankaDevri>(secenekler());
}

QPair<QString, QVariantMap> BankaDevirSekmesi::listeSorgusu() const
{
    return BankaDevri::listeSorgusu(secenekler());
}

void BankaDevirSekmesi::listelendi(int satir)
{
    Label13->setText(QStringLiteral("Listelenen Banka : ") + QString::number(satir));
}

void BankaDevirSekmesi::yeniYilOkundu(int satir)
{
    Label16->setText(QStringLiteral("Aktarılan Bankar : ") + QString::number(satir));
}

// ------------------------------------------------------------ personnel

PersonelDevirSekmesi::PersonelDevirSekmesi(DevirOrtami& ortam, QWidget* parent) : HesapDevirSekmesi(ortam, parent)
{
    PersonelPasif = kutu(QStringLiteral("Pasit Personeli Aktarma"), true, this);
    PersonelBakiyesiz = kutu(QStringLiteral("Personeli  Bakiyesiz Aktar"), false, this);
    yerlestir({PersonelPasif, PersonelBakiyesiz}, {},
              {{{QStringLiteral("PERSONELKODU"), QStringLiteral("Personel Kodu")},
                {QStringLiteral("ADISOYADI"), QStringLiteral("Adı Soyadı")},
                {QStringLiteral("BAKIYE"), QStringLiteral("Bakiye")}},
               PersonelDevri::yeniYilSorgusu(),
               {}});
}

std::unique_ptr<DevirAdimi> PersonelDevirSekmesi::adim() const
{
    return std::make_unique<PersonelDevri>(
        PersonelDevri::Secenekler{PersonelPasif->isChecked(), PersonelBakiyesiz->isChecked()});
}

QPair<QString, QVariantMap> PersonelDevirSekmesi::listeSorgusu() const
{
    // The list depends on PersonelPasif alone; PersonelBakiyesiz matters to the step and leaves
    // the preview unchanged.
    return {PersonelDevri::listeSorgusu(PersonelPasif->isChecked()), {}};
}

} // namespace darvo::yearend
