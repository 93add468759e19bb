/*
 * Shows cheques and notes on four tabs, each with its own filters, status boxes, item list,
 * history of the chosen item and totals. A changed filter calls relist(), which leads to list():
 * filtre() gathers the boxes into one filter, and that filter fetches both the rows and the total.
 * Moving in the list moves the dataset's current record, and its scrolled signal brings up the
 * history. The window around the tabs handles keys, opening requests, the detail window, the bulk
 * slip and printing. Printing works from the filter of the last listing, which each tab keeps, and
 * not from the boxes.
 */
#include "portfolio/forms/TF_Cek_Senet_Listeleme.h"
#include "accounts/AccountLookups.h"

#include "accounts/CariKriterleri.h"
#include "core/Session.h"
#include "db/DatasetModel.h"
#include "portfolio/CekSenetBaskilari.h"
#include "portfolio/forms/PortfoyAyrintiFormu.h"
#include "treasury/HazineDokumleri.h"
#include "ui/AreaRegistry.h"
#include "ui/BelgeAcici.h"
#include "ui/CodeNamePair.h"
#include "ui/ColumnTextModel.h"
#include "ui/ErrorReporting.h"
#include "ui/FieldBinder.h"
#include "ui/LookupCombo.h"
#include "ui/PickGrid.h"
#include "ui/report/TF_Yazdir.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

using portfolio::ListeSayfasi;

namespace {

// The tabs of received items. Only these have the endorsement account boxes, the landscape box and
// the detail window.
bool alinanSayfa(ListeSayfasi s)
{
    return s == ListeSayfasi::PortfoyCekleri || s == ListeSayfasi::PortfoySenetleri;
}

// A typed bound: 0 (or nothing a number reads from) sets none.
Decimal sinirDegeri(const QLineEdit* e)
{
    return Decimal::parseDisplay(e->text().trimmed()).value_or(Decimal());
}

// The default serves both received tabs, whose items are looked up by portfolio number.
QString numaraEtiketi(ListeSayfasi s)
{
    switch (s) {
    case ListeSayfasi::FirmaCekleri: return QStringLiteral("Çekno :");
    case ListeSayfasi::FirmaSenetleri: return QStringLiteral("Senet No :");
    default: return QStringLiteral("PortFoy No :");
    }
}

} // namespace

// The boxes get their starting values before their signals are connected, so none of them can
// start a listing while the grid and the total labels are still null. Keep that order when adding
// a filter; the first listing is asked for by the window once the page is complete.
CekSenetListeSayfasi::CekSenetListeSayfasi(ListeSayfasi sayfa, const QSqlDatabase& db, QWidget* parent)
    : MovementPage(db, parent), m_sayfa(sayfa), m_hareketler(db)
{
    auto* ust = new QHBoxLayout;
    ust->addLayout(suzgecleriKur(sayfa, db));
    ust->addWidget(durumKutulariKur(sayfa));

    auto* dugmeler = new QVBoxLayout;
    BtnToplu = new QPushButton(QStringLiteral("Toplu Çek Senet  İşlemleri"), this);
    connect(BtnToplu, &QPushButton::clicked, this, &CekSenetListeSayfasi::topluIstendi);
    dugmeler->addWidget(BtnToplu);
    // YatayDok stays null on the firm's own tabs, so whoever reads it must test the pointer, as
    // dokum() does.
    if (alinanSayfa(sayfa)) {
        YatayDok = new QCheckBox(QStringLiteral("Yatay Dök"), this);
        dugmeler->addWidget(YatayDok);
    }
    dugmeler->addStretch(1);
    ust->addLayout(dugmeler);
    ust->addStretch(1);
    column()->addLayout(ust);
    listeleriKur(sayfa);
}

QGridLayout* CekSenetListeSayfasi::suzgecleriKur(ListeSayfasi sayfa, const QSqlDatabase& db)
{
    const bool alinan = alinanSayfa(sayfa);
    QList<QPair<QString, QString>> cariler, bankalar, kasalar;
    // The three reads share one runAction: if one fails, its list and those after it stay empty
    // and the page is still built.
    runAction([&] {
        cariler = cariKodlariVeAdlari(db);
        bankalar = treasury::bankaHesaplari(db);
        kasalar = treasury::kasaHesaplari(db);
    });
    auto* f = new QGridLayout;
    f->setVerticalSpacing(2);
    int satir = 0;
    // Adds one row with a code box and a name box kept in step by linkCodeAndName. The pointers
    // are taken by reference because the boxes are stored in the members passed in. Only the code
    // box is connected to relist(), so a choice made by name lists through the code's change and
    // not twice.
    auto ciftKutu = [&](const QString& kodEtiketi, const QString& adEtiketi, QComboBox*& kod, QComboBox*& ad,
                        const QList<QPair<QString, QString>>& liste) {
        kod = new QComboBox(this);
        ad = new QComboBox(this);
        kod->setMinimumWidth(110);
        ad->setMinimumWidth(200);
        linkCodeAndName(kod, ad, liste);
        f->addWidget(new QLabel(kodEtiketi, this), satir, 0);
        f->addWidget(kod, satir, 1);
        if (!adEtiketi.isEmpty())
            f->addWidget(new QLabel(adEtiketi, this), satir, 2);
        f->addWidget(ad, satir, 3, 1, 2);
        ++satir;
        connect(kod, &QComboBox::currentIndexChanged, this, [this] { relist(); });
    };
    ciftKutu(QStringLiteral("Cari Kod :"), QStringLiteral("Cari Adı :"), CariKod, CariAdi, cariler);

    // Adds one row with two dates and the tick that puts them to use. A changed date lists again
    // only while its tick is set, since otherwise filtre() ignores it; setting or clearing the
    // tick always lists.
    auto tarihSatiri = [&](const QString& etiket, QCheckBox*& sinir, QDateEdit*& bas, QDateEdit*& bit, const QDate& ilk,
                           const QDate& son) {
        dateRange(QStringLiteral("Tarih Sınırı Uygula"), ilk, son).into(sinir, bas, bit);
        // Cleared before toggled is connected, so this does not list.
        sinir->setChecked(false);
        f->addWidget(new QLabel(etiket, this), satir, 0);
        f->addWidget(bas, satir, 1);
        f->addWidget(bit, satir, 2);
        f->addWidget(sinir, satir, 3);
        ++satir;
        for (QObject* o : {static_cast<QObject*>(bas), static_cast<QObject*>(bit)})
            connect(static_cast<QDateEdit*>(o), &QDateEdit::dateChanged, this, [this, sinir] {
                if (sinir->isChecked())
                    relist();
            });
        connect(sinir, &QCheckBox::toggled, this, [this] { relist(); });
    };
    const QDate bugun = QDate::currentDate();
    // The due dates start as 1 January of this year to today, the other pair as today alone.
    // Neither counts until its tick is set.
    tarihSatiri(QStringLiteral("Vade Tarih :"), VadeSiniri, VadeBas, VadeBit, QDate(bugun.year(), 1, 1), bugun);
    tarihSatiri(QStringLiteral("Tarih :"), TarihSiniri, Bas, Bit, bugun, bugun);
    // The firm's notes have no bank row, so BankaKod and BankaAdi stay null on that tab; CiroKod
    // and CiroAdi do the same on both firm tabs. filtre() tests these pointers before reading
    // them.
    if (sayfa != ListeSayfasi::FirmaSenetleri)
        ciftKutu(QStringLiteral("İlgili Banka :"), QString(), BankaKod, BankaAdi, bankalar);
    ciftKutu(QStringLiteral("İlgili Kasa :"), QString(), KasaKod, KasaAdi, kasalar);
    if (alinan)
        ciftKutu(QStringLiteral("Ciro Cari Kod :"), QStringLiteral("Ciro Cari Adı :"), CiroKod, CiroAdi, cariler);

    // "Bakiyesi  :" x "den Büyük " y "den Küçük Olanlar ".
    EnAz = new QLineEdit(QStringLiteral("0"), this);
    EnCok = new QLineEdit(QStringLiteral("0"), this);
    auto* tutarSatiri = new QHBoxLayout;
    tutarSatiri->addWidget(EnAz);
    tutarSatiri->addWidget(new QLabel(QStringLiteral("den Büyük "), this));
    tutarSatiri->addWidget(EnCok);
    tutarSatiri->addWidget(new QLabel(QStringLiteral("den Küçük Olanlar "), this));
    f->addWidget(new QLabel(QStringLiteral("Bakiyesi  :"), this), satir, 0);
    f->addLayout(tutarSatiri, satir, 1, 1, 4);
    ++satir;
    Numara = new QLineEdit(this);
    // The firm cheque's number box takes no more than the number holds; the
    // other keys are numbers, and text that is no number finds nothing.
    if (sayfa == ListeSayfasi::FirmaCekleri)
        runAction([&] { limitToColumn(Numara, db, QStringLiteral("CEKLER_VERILEN"), QStringLiteral("CEKNO")); });
    else
        Numara->setMaxLength(18);
    Merkez = centreBox(Lookup::ActiveCentres);
    f->addWidget(new QLabel(numaraEtiketi(sayfa), this), satir, 0);
    f->addWidget(Numara, satir, 1);
    f->addWidget(new QLabel(QStringLiteral("S Merkezi"), this), satir, 2);
    f->addWidget(Merkez, satir, 3, 1, 2);
    // Each keystroke lists again: typing 1500 over a selected 0 runs four listings, with the
    // bounds 1, 15, 150 and 1500.
    for (QLineEdit* e : {EnAz, EnCok, Numara})
        connect(e, &QLineEdit::textChanged, this, [this] { relist(); });
    connect(Merkez, &QComboBox::currentIndexChanged, this, [this] { relist(); });
    return f;
}

QGroupBox* CekSenetListeSayfasi::durumKutulariKur(ListeSayfasi sayfa)
{
    // The status boxes; a click lists again.
    const QString grupAdi = sayfa == ListeSayfasi::FirmaCekleri    ? QStringLiteral("Çek Durum")
                            : sayfa == ListeSayfasi::FirmaSenetleri ? QStringLiteral("Senet Durum")
                                                                    : QString();
    auto* grup = new QGroupBox(grupAdi, this);
    auto* gv = new QVBoxLayout(grup);
    gv->setSpacing(0);
    // Durumlar is filled in the order of durumKutulari(), and filtre() matches ticks to codes by
    // position alone, so a box must not be added, left out or moved here by itself.
    for (const portfolio::DurumKutusu& k : portfolio::durumKutulari(sayfa)) {
        auto* c = new QCheckBox(k.baslik, grup);
        c->setChecked(k.secili);
        gv->addWidget(c);
        Durumlar << c;
        // clicked comes only from the user, so setting a box from code does not list.
        connect(c, &QCheckBox::clicked, this, [this] { relist(); });
    }
    return grup;
}

void CekSenetListeSayfasi::listeleriKur(ListeSayfasi sayfa)
{
    // The items on the left, the chosen one's history on the right.
    auto* model = new DatasetModel(&rows(), this);
    QList<DatasetModel::Column> kolonlar;
    // The status and currency columns are found by field name, as the columns are defined per tab
    // and have no fixed place. The positions found serve for both the dataset model and the text
    // model laid over it.
    int durumKolonu = -1;
    int kurKolonu = -1;
    const auto& tanim = portfolio::listeKolonlari(sayfa);
    for (int i = 0; i < tanim.size(); ++i) {
        kolonlar << DatasetModel::Column{tanim[i].alan, tanim[i].baslik};
        if (tanim[i].alan.endsWith(QLatin1String("DURUMU")))
            durumKolonu = i;
        if (tanim[i].alan == QLatin1String("KURADI"))
            kurKolonu = i;
    }
    model->setColumns(kolonlar);
    Izgara = movementGrid(model, QStringLiteral("#409FFF"), true);
    auto* gorunum = new ColumnTextModel(this);
    gorunum->setSourceModel(model);
    // A null status shows as blank; without the test toInt() would make it 0 and the text of code
    // 0 would appear.
    gorunum->setColumnText(durumKolonu, [sayfa](const QVariant& v) {
        return v.isNull() ? QString() : portfolio::listeDurumMetni(sayfa, v.toInt());
    });
    gorunum->setColumnAlignment(durumKolonu, Qt::AlignLeft | Qt::AlignVCenter);
    // The grid was made over the raw model and now gets the text model in its place. setModel also
    // gives the view a new selection model, which is why followCurrentRow comes after it.
    Izgara->setModel(gorunum);
    Izgara->setColumnHidden(kurKolonu, !Session::instance().Ayarlar.DovizleIslem);
    Izgara->horizontalHeader()->setSectionsClickable(true);
    connect(Izgara->horizontalHeader(), &QHeaderView::sectionClicked, this, &CekSenetListeSayfasi::baslikTiklandi);
    // Keeps the dataset on the row under the cursor. seciliAnahtar() and hareketleriGoster() rely
    // on this, since they read the dataset's current record and not the grid's cell.
    followCurrentRow(Izgara, rows());
    // On the firm tabs a double click does nothing, in line with the check in ayrintiAc().
    if (alinanSayfa(sayfa))
        connect(Izgara, &QTableView::doubleClicked, this, &CekSenetListeSayfasi::ayrintiIstendi);

    auto* hareketKutusu = new QGroupBox(QStringLiteral("Hareket Listesi"), this);
    auto* hv = new QVBoxLayout(hareketKutusu);
    auto* hModel = new DatasetModel(&m_hareketler, this);
    hModel->setColumns({{QStringLiteral("HARAKET"), QStringLiteral("Hareket")},
                        {QStringLiteral("TARIH"), QStringLiteral("Tarih")},
                        {QStringLiteral("DOSYANO"), QStringLiteral("Dosya No")},
                        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")}});
    auto* hGorunum = new ColumnTextModel(this);
    hGorunum->setSourceModel(hModel);
    // Column 0 has to stay the movement code HARAKET, as the text and the alignment are set by
    // position.
    hGorunum->setColumnText(0, [sayfa](const QVariant& v) {
        return v.isNull() ? QString() : portfolio::listeHareketMetni(sayfa, v.toInt());
    });
    hGorunum->setColumnAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    HareketIzgarasi = pickGrid(new QTableView(hareketKutusu));
    HareketIzgarasi->setModel(hGorunum);
    // The history takes no focus by Tab or by mouse, so the keys stay with the item list.
    HareketIzgarasi->setFocusPolicy(Qt::NoFocus);
    HareketIzgarasi->setObjectName(QStringLiteral("HareketIzgarasi"));
    // The four columns share the box's width, the description taking what
    // is left: the history is read at a glance, not scrolled sideways.
    for (const auto& [kolon, genislik] : {std::pair{0, 110}, {1, 80}, {2, 70}, {3, 60}})
        HareketIzgarasi->setColumnWidth(kolon, genislik);
    hv->addWidget(HareketIzgarasi);
    hareketKutusu->setMinimumWidth(380);
    // The grid already sits in the page's column. It is taken out, which does not delete it, so
    // that it can share a row with the history box.
    column()->removeWidget(Izgara);
    auto* alt = new QHBoxLayout;
    alt->addWidget(Izgara, 1);
    alt->addWidget(hareketKutusu);
    column()->addLayout(alt, 1);
    connect(&rows(), &Dataset::scrolled, this, [this] { hareketleriGoster(); });

    Sayi = totalsCount();
    Toplam = new QLabel(this);
    OrtVade = new QLabel(this);
    totalsLine({}, {Toplam, OrtVade});
}

// Gathers the boxes into a filter. A date range is given only when its tick is set, and a row the
// tab does not have leaves its field at the default.
portfolio::ListeFiltresi CekSenetListeSayfasi::filtre() const
{
    portfolio::ListeFiltresi f;
    f.cariKod = CariKod->currentData().toString();
    if (VadeSiniri->isChecked())
        f.vade = portfolio::TarihAraligi{VadeBas->date(), VadeBit->date()};
    if (TarihSiniri->isChecked())
        f.tarih = portfolio::TarihAraligi{Bas->date(), Bit->date()};
    if (BankaKod)
        f.bankaKod = BankaKod->currentData().toString();
    f.kasaKod = KasaKod->currentData().toString();
    if (CiroKod)
        f.ciroKod = CiroKod->currentData().toString();
    f.enAz = sinirDegeri(EnAz);
    f.enCok = sinirDegeri(EnCok);
    f.numara = Numara->text();
    f.merkez = chosenFilterKey(Merkez);
    QList<bool> isaretler;
    for (QCheckBox* c : Durumlar)
        isaretler << c->isChecked();
    // The same durumKutulari() list that made the boxes turns their ticks into codes.
    f.durumlar = portfolio::seciliKodlar(portfolio::durumKutulari(m_sayfa), isaretler);
    // Empty except during the listing started by a click on a heading.
    f.sira = m_sira;
    return f;
}

// Shows one account on this tab, as asked for by the window's opening request.
void CekSenetListeSayfasi::cariSec(const QString& kod)
{
    int i = CariKod->findData(kod);
    if (i < 0) {
        // An account made after the window opened: its boxes learn it.
        QList<QPair<QString, QString>> cariler;
        // The code is stored as the data of both boxes, in the same order, so the new pair can be
        // matched like the ones loaded at the start.
        runAction([&] { cariler = cariKodlariVeAdlari(database()); });
        for (const auto& [k, ad] : cariler)
            if (k == kod) {
                CariKod->addItem(k, k);
                CariAdi->addItem(ad, k);
            }
        // Looked up again after the adding; a code still not found gives -1, and the tab then
        // lists with the account it had. A real change of index lists through the box's signal, so
        // relist() is called outright only when there is no change.
        i = CariKod->findData(kod);
    }
    // Choosing the code lists the tab; the same code again lists it too.
    if (i >= 0 && i != CariKod->currentIndex())
        CariKod->setCurrentIndex(i);
    else
        relist();
}

// The key of the current item, or a null value when the list is empty or has no current row;
// callers must test for null. Which field is the key depends on the tab.
QVariant CekSenetListeSayfasi::seciliAnahtar() const
{
    if (rows().isEmpty() || !Izgara->currentIndex().isValid())
        return {};
    return rows().value(portfolio::anahtarAlani(m_sayfa));
}

void CekSenetListeSayfasi::list()
{
    const portfolio::ListeFiltresi f = filtre();
    // Kept for printing, so that the paper matches the rows on screen even after m_sira has been
    // cleared.
    m_sonFiltre = f;
    portfolio::listeyiKur(rows(), m_sayfa, f);
    rows().open();
    // The total and the average due date come from a query of their own and not from adding up the
    // rows. Passing the same f to both is what keeps them in agreement.
    m_toplam = portfolio::listeToplami(database(), m_sayfa, f);
    Sayi->setText(QStringLiteral("Listelenen Kayıt Sayısı : %1").arg(rows().recordCount()));
    Toplam->setText(QStringLiteral("Toplam Tutar : ") + m_toplam.tutar.format(2));
    OrtVade->setText(portfolio::ortVadeMetni(QStringLiteral("Ort Vade : "), m_toplam.ortVade));
    if (!rows().isEmpty())
        Izgara->setCurrentIndex(Izgara->model()->index(0, 0));
    // An empty listing has no row to move to, so the history is refreshed here as well and does
    // not go on showing an item from the previous listing.
    hareketleriGoster();
}

void CekSenetListeSayfasi::hareketleriGoster()
{
    const QVariant anahtar = rows().isEmpty() ? QVariant() : rows().value(portfolio::anahtarAlani(m_sayfa));
    // The error handling is here because this also runs from the scrolled signal. With no item the
    // query is set up for a null key but not opened.
    runAction([&] {
        portfolio::hareketleriKur(m_hareketler, m_sayfa, anahtar);
        if (!anahtar.isNull())
            m_hareketler.open();
    });
}

void CekSenetListeSayfasi::baslikTiklandi(int kolon)
{
    // The position clicked is the logical one, so the hidden currency column does not shift it and
    // it can index the column definitions directly.
    const auto& tanim = portfolio::listeKolonlari(m_sayfa);
    if (kolon < 0 || kolon >= tanim.size() || !tanim[kolon].siralanir)
        return;
    // The order lasts until the next listing.
    m_sira = tanim[kolon].alan;
    // The listing picks up m_sira through filtre() before it is cleared in the next line. The copy
    // in m_sonFiltre keeps the order, so a printout made afterwards is sorted like the screen.
    relist();
    m_sira.clear();
}

// ---- the window ----

TF_Cek_Senet_Listeleme::TF_Cek_Senet_Listeleme(const QSqlDatabase& db, QWidget* parent)
    : QWidget(parent), m_db(db)
{
    setObjectName(QStringLiteral("F_Cek_Senet_Listeleme"));
    setWindowTitle(QStringLiteral("Çek Senet Listesi"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    auto* baslik = new QLabel(QStringLiteral("Çek / Senet İşlemleri"), this);
    baslik->setObjectName(QStringLiteral("baslik"));
    QFont f = baslik->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    baslik->setFont(f);
    v->addWidget(baslik);
    Sayfalar = new QTabWidget(this);
    Sayfalar->setObjectName(QStringLiteral("PageControl1"));
    // Titles are in the order of ListeSayfasi: the tab's index is cast to that type, an opening
    // request names a tab by the same number, and dokum() casts it on to the report type. Moving a
    // tab means changing all of these together.
    const QStringList basliklar = {QStringLiteral("&1 Firma Çekleri"), QStringLiteral("&2 Porfoy  Çekleri"),
                                   QStringLiteral("&3 Firma Senetleri"), QStringLiteral("&4 Porfoy Senetleri")};
    for (int i = 0; i < 4; ++i) {
        auto* s = new CekSenetListeSayfasi(ListeSayfasi(i), db, Sayfalar);
        Sayfalar->addTab(s, basliklar[i]);
        m_sayfalar << s;
        connect(s, &CekSenetListeSayfasi::ayrintiIstendi, this, &TF_Cek_Senet_Listeleme::ayrintiAc);
        connect(s, &CekSenetListeSayfasi::topluIstendi, this, &TF_Cek_Senet_Listeleme::topluAc);
        s->relist();
    }
    v->addWidget(Sayfalar);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    BtnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    // Clicking or tabbing cannot leave the focus on this button, so it stays in the list or the
    // filters.
    BtnKapat->setFocusPolicy(Qt::NoFocus);
    connect(BtnKapat, &QPushButton::clicked, this, [this] { closeForm(this); });
    dugmeler->addWidget(BtnKapat);
    v->addLayout(dugmeler);
    Sayfalar->setCurrentIndex(0);
    // Each tab starts at its list.
    connect(Sayfalar, &QTabWidget::currentChanged, this, [this] { etkinSayfa()->Izgara->setFocus(); });
    new KeyPreview(this, [this](QKeyEvent* e) {
        // Enter in a received items' list opens the item; elsewhere it goes
        // on to the next box, as on every form.
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        // Number pad Enter is accepted by masking out KeypadModifier; Enter with Ctrl, Alt or
        // Shift goes on to the form keys.
        if (enter && !(e->modifiers() & ~Qt::KeypadModifier) && QApplication::focusWidget() == etkinSayfa()->Izgara
            && alinanSayfa(etkinSayfa()->sayfa())) {
            runAction([this] { ayrintiAc(); });
            return true;
        }
        bool used = false;
        const bool completed = runAction([&] {
            used = applyFormKeys(this, e, [this](int key, Qt::KeyboardModifiers mods) { return tus(key, mods); });
        });
        // A key whose action failed counts as used too, so it is not handled a second time after
        // the error.
        return used || !completed;
    });
}

CekSenetListeSayfasi* TF_Cek_Senet_Listeleme::etkinSayfa() const
{
    // The cast holds because the constructor puts nothing but CekSenetListeSayfasi pages into the
    // tabs.
    return static_cast<CekSenetListeSayfasi*>(Sayfalar->currentWidget());
}

void TF_Cek_Senet_Listeleme::FormActivate()
{
    const OpenRequest r = takeRequest();
    // ListelenecekCariKod: every tab shows that account; AcilacakSayfa the tab.
    if (r.key.isEmpty()) {
        // Coming back without a request leaves the cursor in the box where it was; only when the
        // focus is outside this window does it go to the list.
        if (!isAncestorOf(QApplication::focusWidget()))
            etkinSayfa()->Izgara->setFocus();
        return;
    }
    for (CekSenetListeSayfasi* s : m_sayfalar)
        s->cariSec(r.key);
    // A number outside the tabs is ignored and the current tab stays.
    if (r.number && *r.number >= 0 && *r.number < m_sayfalar.size())
        Sayfalar->setCurrentIndex(*r.number);
    // Needed even after setCurrentIndex: if the requested tab is already the current one,
    // currentChanged is not sent and nothing else would set the focus.
    etkinSayfa()->Izgara->setFocus();
}

bool TF_Cek_Senet_Listeleme::tus(int key, Qt::KeyboardModifiers mods)
{
    // Ctrl+Tab and Ctrl+Shift+Tab go round the tabs.
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && (mods & Qt::ControlModifier)) {
        const int n = Sayfalar->count();
        // Qt reports Shift+Tab as Key_Backtab, but Key_Tab with the Shift modifier is accepted as
        // well. Going back adds n - 1 so that the sum is never negative: with four tabs, back from
        // 0 gives (0 + 3) % 4 = 3, and forward from 3 gives (3 + 1) % 4 = 0.
        const bool geri = key == Qt::Key_Backtab || (mods & Qt::ShiftModifier);
        Sayfalar->setCurrentIndex((Sayfalar->currentIndex() + (geri ? n - 1 : 1)) % n);
        return true;
    }
    // From here on only plain keys count, so Shift+F9 or Ctrl+F12 is not taken.
    if (mods != Qt::NoModifier)
        return false;
    if (key == Qt::Key_F9) {
        yazdir();
        return true;
    }
    if (key == Qt::Key_F12) {
        closeForm(this);
        return true;
    }
    return false;
}

void TF_Cek_Senet_Listeleme::ayrintiAc()
{
    CekSenetListeSayfasi* s = etkinSayfa();
    const QVariant no = s->seciliAnahtar();
    // Reached by double click and by Enter; a tab without a current item, or one of the firm's own
    // tabs, opens nothing.
    if (no.isNull() || !alinanSayfa(s->sayfa()))
        return;
    PortfoyAyrintiFormu pencere(m_db, portfolio::sayfaTuru(s->sayfa()), no.toLongLong(), this);
    // The dialog takes the frame's form colour when this window is hosted in one, and otherwise
    // keeps its normal palette.
    if (FormHost* host = formHost()) {
        QPalette pal = pencere.palette();
        pal.setColor(QPalette::Window, host->formColour());
        pencere.setPalette(pal);
    }
    pencere.exec();
}

void TF_Cek_Senet_Listeleme::topluAc()
{
    // The bulk slip by name: a new slip (YeniFisAc).
    kayitliFormuAc(QStringLiteral("TF_Cek_senet_Toplu"), QStringLiteral("Toplu Çek / Senet İşlemleri"), {}, true);
}

void TF_Cek_Senet_Listeleme::yazdir()
{
    // dokum() is called inside runAction so that an error while building the report is handled
    // there as well.
    runAction([this] { report::Yazdir(dokum(), this); });
}

report::Report TF_Cek_Senet_Listeleme::dokum() const
{
    // The tab's rows as they were read (filters and order), its average
    // text, and on the received tabs the landscape layout when asked.
    CekSenetListeSayfasi* s = etkinSayfa();
    // The tab's number is used directly as the report's, so the two enumerations have to stay in
    // the same order.
    const auto rapor = portfolio::CekSenetRaporu(int(s->sayfa()));
    const portfolio::ListeFiltresi& f = s->sonFiltre();
    // Condition and order are built from the same filter as the listing. kosul is used twice: its
    // text goes into the statement, and the object itself is passed on with it to cekSenetRaporu.
    const SqlKosulu kosul = portfolio::listeKosulu(s->sayfa(), f);
    const QString sql =
        portfolio::cekSenetRaporSecimi(rapor) + kosul.veIle() + portfolio::listeSirasi(s->sayfa(), f);
    const bool yatay = s->YatayDok && s->YatayDok->isChecked();
    // The average is taken from the label as shown and is not worked out again.
    return portfolio::cekSenetRaporu(m_db, rapor, sql, kosul, s->OrtVade->text(), yatay);
}

} // namespace darvo
