/*
 * Builds a page that lists stock movements by filter, shows their totals, opens the document
 * behind a row and prints the list. The constructor lays out the controls once and fills the
 * choice lists; after that nothing is queried until list() runs. list() takes one snapshot of the
 * controls through criteria(), uses it for both the totals and the rows, and keeps it in
 * m_listelenen. Later scrolling adds rows to the same dataset, and printOut() goes by the kept
 * snapshot, so filters changed after listing do not affect the print-out.
 */
#include "stock/forms/GenelStokHareketSayfasi.h"

#include "accounts/AccountLookups.h"
#include "accounts/AccountPicks.h"
#include "core/Pickers.h"
#include "db/Formats.h"
#include "report/ValueFormat.h"
#include "shell/ShellLookups.h"
#include "stock/StockPicks.h"
#include "stock/StockTexts.h"
#include "stock/StokDokumleri.h"
#include "stock/forms/HareketRenkleri.h"
#include "ui/DatasetGridModel.h"
#include "ui/ErrorReporting.h"
#include "ui/LookupCombo.h"
#include "ui/PanelGrids.h"
#include "ui/report/TF_Yazdir.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

using namespace stock;

namespace {

// Rows read at a time; more are read as the grid scrolls to its end.
constexpr int kPencere = 200;

// Serves the quantity total as well as the money totals, so a change of the digits here alters all
// of them, on screen and in the print-out, which takes its texts from the labels.
QString tutarMetni(const Decimal& d)
{
    return formatAmount(d, 2);
}

QLabel* etiket(const QString& metin, QWidget* parent)
{
    auto* l = new QLabel(metin, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Without a focus policy the button is skipped by Tab, and a click on it leaves the keyboard focus
// in the box where it was.
QPushButton* secDugmesi(QWidget* parent)
{
    auto* b = new QPushButton(QStringLiteral("..."), parent);
    b->setFixedWidth(24);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// kur() has to run before refreshLookups(), because the control pointers have no usable value
// until the widgets are created and the refresh writes straight into the combo boxes.
GenelStokHareketSayfasi::GenelStokHareketSayfasi(const QSqlDatabase& db, QWidget* parent)
    : StokHareketTabani(db, parent), m_stokAdlari(stokAdlari(db)), m_cariAdlari(cariAdlari(db))
{
    setObjectName(QStringLiteral("GenelStokHareketSayfasi"));
    kur();
    runAction([this] { refreshLookups(); });
}

GenelStokHareketSayfasi::~GenelStokHareketSayfasi() = default;

// The order matters twice: the filters go into the column before the totals and so stand above
// them, and baglantilariKur() comes last because it connects buttons and boxes that must already
// exist.
void GenelStokHareketSayfasi::kur()
{
    QVBoxLayout* v = sayfaKolonu();
    filtreleriKur(v);
    hareketleriKur();
    toplamlariKur(v);
    baglantilariKur();
}

void GenelStokHareketSayfasi::filtreleriKur(QVBoxLayout* v)
{
    // The filters, left to right.
    auto* filtre = new QHBoxLayout;
    filtre->setSpacing(6);
    v->addLayout(filtre);

    // Codes, quantities and the account.
    auto* kodlar = new QGroupBox(this);
    QGridLayout* kg = tightGrid(kodlar, 4, 4);
    // The pointers are taken by reference, so each call sets the page's own members. The name box
    // is read-only and takes no focus: it only echoes the code beside it, and criteria() never
    // reads it.
    auto kodSatiri = [&](int row, const QString& caption, QLineEdit*& kod, QPushButton*& sec, QLineEdit*& ad) {
        kod = new QLineEdit(kodlar);
        kod->setMaxLength(30);
        kod->setFixedWidth(80);
        sec = secDugmesi(kodlar);
        ad = new QLineEdit(kodlar);
        ad->setReadOnly(true);
        ad->setFocusPolicy(Qt::NoFocus);
        ad->setMinimumWidth(90);
        kg->addWidget(etiket(caption, kodlar), row, 0);
        kg->addWidget(kod, row, 1);
        kg->addWidget(sec, row, 2);
        kg->addWidget(ad, row, 3);
    };
    kodSatiri(0, QStringLiteral("Stok Kodu :"), KodBas, KodBasSec, AdBas);
    kodSatiri(1, QString(), KodBit, KodBitSec, AdBit);
    AdBas->setPlaceholderText(QStringLiteral("<Hepsi>"));
    AdBit->setPlaceholderText(QStringLiteral("<Hepsi>"));
    // Row 2 is left free for the quantity boxes, which are placed further down.
    kodSatiri(3, QStringLiteral("Cari Kod :"), CariKod, CariSec, CariAd);
    // Replaces the limit of 30 that kodSatiri() gives every code box.
    CariKod->setMaxLength(17);
    // The account's name on a line of its own.
    kg->removeWidget(CariAd);
    kg->addWidget(etiket(QStringLiteral("Cari Adı :"), kodlar), 4, 0);
    kg->addWidget(CariAd, 4, 1, 1, 3);
    MiktarBas = new QLineEdit(kodlar);
    MiktarBit = new QLineEdit(kodlar);
    auto* miktarlar = new QHBoxLayout;
    for (QLineEdit* e : {MiktarBas, MiktarBit}) {
        e->setFixedWidth(90);
        e->setAlignment(Qt::AlignRight);
        miktarlar->addWidget(e);
    }
    miktarlar->addStretch(1);
    kg->addWidget(etiket(QStringLiteral("Hareket Miktarı :"), kodlar), 2, 0);
    kg->addLayout(miktarlar, 2, 1, 1, 3);
    filtre->addWidget(kodlar);

    // Document kinds and directions.
    auto* turKutusu = new QGroupBox(QStringLiteral("İşlem Türü"), this);
    QGridLayout* tg = tightGrid(turKutusu, 4, 2, 0);
    // A name's position is its index in Turler and, through criteria(), in the filter's turler.
    // Reordering the names alone would make a box switch a different kind; the array also needs at
    // least TurSayisi entries.
    const char* const turAdlari[] = {"İrasliye", "Fatura", "Stok Fişi", "Sarf - Zayi",
                                     "Adisyon",  "Üretim", "Devir ",    "Depo Fişleri"};
    for (int i = 0; i < GenelStokHareketKriteri::TurSayisi; ++i) {
        Turler[size_t(i)] = new QCheckBox(QString::fromUtf8(turAdlari[i]), turKutusu);
        Turler[size_t(i)]->setChecked(true);
        // Fills the left column first, four boxes to a column: index 3 lands in row 3, column 0,
        // and index 5 (Üretim) in row 1, column 1. Row 4 stays free for the two buttons.
        tg->addWidget(Turler[size_t(i)], i % 4, i / 4);
    }
    TumunuSec = new QPushButton(QStringLiteral("Tümünü Seç "), turKutusu);
    SecimiCevir = new QPushButton(QStringLiteral("Seçimi Çevir"), turKutusu);
    tg->addWidget(TumunuSec, 4, 0);
    tg->addWidget(SecimiCevir, 4, 1);
    filtre->addWidget(turKutusu);

    // Directions, dates, return state, warehouse.
    auto* orta = new QGroupBox(this);
    QGridLayout* og = tightGrid(orta, 4, 4);
    auto* yonler = new QHBoxLayout;
    yonKutulari(orta, yonler);
    yonler->addStretch(1);
    og->addLayout(yonler, 0, 0, 1, 2);
    // Only the two dates of the default filter are used here, worked out from today's date when
    // the page is built.
    const GenelStokHareketKriteri varsayilan = GenelStokHareketKriteri::varsayilan(QDate::currentDate());
    tarihSiniri(varsayilan.baslangic, varsayilan.bitis, orta);
    og->addWidget(CTarihSiniri, 1, 0, 1, 2);
    og->addWidget(TarihBas, 2, 0);
    og->addWidget(TarihBit, 2, 1);
    auto* iadeKutusu = new QGroupBox(QStringLiteral("İade Durum"), orta);
    // The three choices one under the other: side by side they would
    // widen the filters past a 1366-pixel screen.
    auto* ih = new QVBoxLayout(iadeKutusu);
    ih->setContentsMargins(4, 0, 4, 0);
    ih->setSpacing(0);
    iadeDugmeleri(iadeKutusu, ih);
    og->addWidget(iadeKutusu, 3, 0, 1, 2);
    Depo = new QComboBox(orta);
    auto* depoSatiri = new QHBoxLayout;
    depoSatiri->addWidget(new QLabel(QStringLiteral("Depo :"), orta));
    depoSatiri->addWidget(Depo, 1);
    og->addLayout(depoSatiri, 4, 0, 1, 2);
    filtre->addWidget(orta);

    // The stock's lists, currency, cost centre and lot.
    auto* sag = new QGroupBox(this);
    QGridLayout* sg = tightGrid(sag, 4, 4);
    StokGrubu = new QComboBox(sag);
    Uretici = new QComboBox(sag);
    ParaBirimi = new QComboBox(sag);
    SMerkezi = new QComboBox(sag);
    // These boxes take free text as well as a listed entry. NoInsert keeps a text confirmed with
    // Enter from being added to the list.
    for (int i = 0; i < 4; ++i) {
        OzelKod[size_t(i)] = new QComboBox(sag);
        OzelKod[size_t(i)]->setEditable(true);
        OzelKod[size_t(i)]->setInsertPolicy(QComboBox::NoInsert);
    }
    for (QComboBox* c : {StokGrubu, Uretici, ParaBirimi, SMerkezi, OzelKod[0], OzelKod[1], OzelKod[2], OzelKod[3]})
        c->setFixedWidth(90);
    sg->addWidget(etiket(QStringLiteral("Stok Grubu :"), sag), 0, 0);
    sg->addWidget(StokGrubu, 0, 1);
    sg->addWidget(etiket(QStringLiteral("Üretici Kodu :"), sag), 1, 0);
    sg->addWidget(Uretici, 1, 1);
    sg->addWidget(etiket(QStringLiteral("Para Birimi :"), sag), 2, 0);
    sg->addWidget(ParaBirimi, 2, 1);
    sg->addWidget(etiket(QStringLiteral("S Merkezi :"), sag), 3, 0);
    sg->addWidget(SMerkezi, 3, 1);
    for (int i = 0; i < 4; ++i) {
        sg->addWidget(etiket(QStringLiteral("Özel Kod %1 :").arg(i + 1), sag), i, 2);
        sg->addWidget(OzelKod[size_t(i)], i, 3);
    }
    QLabel* partiEtiket = partiKutusu(sag);
    partiEtiket->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sg->addWidget(partiEtiket, 4, 0);
    sg->addWidget(Parti, 4, 1);
    Listele = listButton(QStringLiteral("&Listele"), sag);
    Listele->setMinimumHeight(26);
    sg->addWidget(Listele, 4, 2, 1, 2);
    filtre->addWidget(sag);
    filtre->addStretch(1);
}

void GenelStokHareketSayfasi::hareketleriKur()
{
    // The movements.
    hareketModeli({
        {QStringLiteral("TARIH"), QStringLiteral("Tarih")},
        {QStringLiteral("BELGENO"), QStringLiteral("Belge No")},
        {QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu ")},
        {QStringLiteral("STOK_AD"), QStringLiteral("Stok Adı")},
        {QStringLiteral("ISLEMTURU"), QStringLiteral("İşlem Türü")},
        {QStringLiteral("MIKTAR"), QStringLiteral("Miktar")},
        {QStringLiteral("BIRIM"), QStringLiteral("Birim")},
        {QStringLiteral("FIYAT"), QStringLiteral("Kdvli Birim Fiyat")},
        {QStringLiteral("GIRIS_TOPLAM"), QStringLiteral("GirişToplam")},
        {QStringLiteral("CIKIS_TOPLAM"), QStringLiteral("Çıkış Toplam")},
        {QStringLiteral("PARABIRIMI"), QStringLiteral("P. Birimi")},
        {QStringLiteral("PARAKUR"), QStringLiteral("Para Kuru")},
        {QStringLiteral("CARI_AD"), QString()},
        {QStringLiteral("DEPOKODU"), QStringLiteral("Depo ")},
        {QStringLiteral("IADE"), QStringLiteral("İade")},
        {QStringLiteral("S_MERKEZI"), QStringLiteral("S Merkezi")},
        {QStringLiteral("PARTINO"), QStringLiteral("Parti & Lot")},
    });
    model()->setDecimalRange(QStringLiteral("FIYAT"), 0, 2);
    // Gives a column a text computed from its row in place of the field's own value. The column is
    // found by name, so hareketModeli() must have defined it first.
    auto metin = [this](const char* field, std::function<QString(int)> text) {
        model()->setColumnText(model()->columnOf(QLatin1String(field)), std::move(text));
    };
    // Three outcomes: a null stays blank, 1 reads "Evet", and any other number, such as 0, reads
    // "Hayır".
    metin("IADE", [this](int row) {
        const QVariant x = satirDegeri(row, "IADE");
        return x.isNull() ? QString() : x.toInt() == 1 ? QStringLiteral("Evet") : QStringLiteral("Hayır");
    });
    metin("STOK_AD", [this](int row) { return m_stokAdlari.name(satirDegeri(row, "STOKKODU").toString()); });
    // The name is found through CARIKOD, which is not a column of the grid, so the rows that are
    // read must carry that field too.
    metin("CARI_AD", [this](int row) { return m_cariAdlari.name(satirDegeri(row, "CARIKOD").toString()); });
    // The second list has one number for each of the 17 columns, in the order given to
    // hareketModeli(); 150, the fourth, belongs to STOK_AD. A column added or moved there needs
    // the same change here.
    hareketIzgarasiKur({"TARIH", "ISLEMTURU", "BIRIM", "PARABIRIMI", "DEPOKODU", "IADE", "S_MERKEZI"},
                       {80, 80, 90, 150, 85, 60, 55, 105, 85, 85, 55, 65, 140, 80, 45, 80, 80});
    Izgara->setSelectionBehavior(QAbstractItemView::SelectRows);
}

// The captions set here stand only until the first listing; toplamlariGoster() then replaces each
// label's whole text. Equal stretch gives the six labels equal shares of the width.
void GenelStokHareketSayfasi::toplamlariKur(QVBoxLayout* v)
{
    // Totals.
    auto* alt = new QHBoxLayout;
    LKayitSayisi = new QLabel(QStringLiteral("L.Kayıt Sayısı :"), this);
    LToplamMiktar = new QLabel(QStringLiteral("Toplam Miktar :"), this);
    LToplamTutar = new QLabel(QStringLiteral("Toplam Tutar :"), this);
    LGirisToplam = new QLabel(QStringLiteral("Giriş Toplam :"), this);
    LCikisToplam = new QLabel(QStringLiteral("Çıkış Toplam :"), this);
    LRealDurum = new QLabel(QStringLiteral("Real Durum :"), this);
    for (QLabel* l : {LKayitSayisi, LToplamMiktar, LToplamTutar, LGirisToplam, LCikisToplam, LRealDurum}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        alt->addWidget(l, 1);
    }
    v->addLayout(alt);
}

void GenelStokHareketSayfasi::baglantilariKur()
{
    // More rows as the grid reaches the end of those read.
    connect(Izgara->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Reading more rows raises the scroll bar's maximum, so the next read waits until the user
        // reaches the new end. Once the dataset is at the table's end, scrolling reads nothing.
        if (value >= Izgara->verticalScrollBar()->maximum() && !rows().atTableEnd())
            runAction([this] {
                // The current row is noted before the read and made the dataset's record again
                // afterwards, so that fetching rows does not move the user. Without a current row
                // the index is -1 and nothing is restored.
                const int satir = Izgara->currentIndex().row();
                GenelStokHareket::devamOku(rows());
                if (satir >= 0)
                    rows().setRecNo(satir);
            });
    });
    connect(TumunuSec, &QPushButton::clicked, this, [this] {
        for (QCheckBox* c : Turler)
            c->setChecked(true);
    });
    // Flips each box by itself: with only "Fatura" ticked, a click clears it and ticks all the
    // others.
    connect(SecimiCevir, &QPushButton::clicked, this, [this] {
        for (QCheckBox* c : Turler)
            c->setChecked(!c->isChecked());
    });
    connect(KodBasSec, &QPushButton::clicked, this, [this] { runAction([this] { stokSec(KodBas, AdBas); }); });
    connect(KodBitSec, &QPushButton::clicked, this, [this] { runAction([this] { stokSec(KodBit, AdBit); }); });
    connect(CariSec, &QPushButton::clicked, this, [this] { runAction([this] { cariSec(); }); });
    // A typed code shows its name.
    for (auto [kod, ad] : {std::pair{KodBas, AdBas}, std::pair{KodBit, AdBit}})
        connect(kod, &QLineEdit::editingFinished, this, [this, kod, ad] {
            // This inner lambda borrows kod and ad by reference, so it must finish before the slot
            // returns. The slot itself holds copies, since the loop's variables are gone by the
            // time it is called.
            runAction([&] { ad->setText(m_stokAdlari.name(kod->text().trimmed())); });
        });
    connect(CariKod, &QLineEdit::editingFinished, this,
            [this] { runAction([this] { CariAd->setText(m_cariAdlari.name(CariKod->text().trimmed())); }); });
}

// Can be called again on a page in use, as the special-code boxes show by keeping their text
// through the refill.
void GenelStokHareketSayfasi::refreshLookups()
{
    secenekleriYenile();
    fillFilterLookup(StokGrubu, lookup(database(), Lookup::StockGroups), QString());
    fillFilterLookup(Uretici, lookup(database(), Lookup::Manufacturers), QString());
    fillFilterLookup(ParaBirimi, lookup(database(), Lookup::Currencies), QString());
    fillFilterLookup(SMerkezi, lookup(database(), Lookup::Centres), QString());
    for (int i = 0; i < 4; ++i) {
        QComboBox* c = OzelKod[size_t(i)];
        // clear() also empties the edit field, so the text is saved first and put back after the
        // refill. As the box is editable, a text that matches no entry comes back as well.
        const QString yazili = c->currentText();
        c->clear();
        c->addItem(QString());
        // Special codes are numbered from 1 and the boxes from 0, so OzelKod[0], labelled "Özel
        // Kod 1", asks for list 1.
        for (const auto& [kod, ad] : lookup(database(), {Lookup::StockSpecialCodes, i + 1}))
            c->addItem(ad, kod);
        c->setCurrentText(yazili);
    }
    m_stokAdlari.forget();
    m_cariAdlari.forget();
}

// Reads the controls without checking them. Filters not read here by name, such as the dates, the
// warehouse and the cost centre, are left to ortakKriteriOku().
GenelStokHareketKriteri GenelStokHareketSayfasi::criteria() const
{
    GenelStokHareketKriteri k;
    k.kodBas = KodBas->text().trimmed();
    k.kodBit = KodBit->text().trimmed();
    // The quantities travel as typed text; turning them into numbers, and refusing what is no
    // number, is left to the code that runs the query.
    k.miktarBas = MiktarBas->text();
    k.miktarBit = MiktarBit->text();
    for (int i = 0; i < GenelStokHareketKriteri::TurSayisi; ++i)
        k.turler[size_t(i)] = Turler[size_t(i)]->isChecked();
    ortakKriteriOku(k);
    k.stokGrubu = chosenFilterKey(StokGrubu);
    k.uretici = chosenFilterKey(Uretici);
    // The text in the box is the filter here, not the key stored with the entry, because the user
    // may have typed something that is not in the list.
    for (int i = 0; i < 4; ++i)
        k.ozelKod[size_t(i)] = OzelKod[size_t(i)]->currentText().trimmed();
    k.cariKod = CariKod->text().trimmed();
    k.paraBirimi = chosenFilterKey(ParaBirimi);
    return k;
}

void GenelStokHareketSayfasi::list()
{
    const GenelStokHareketKriteri k = criteria();
    // The totals first: a typed value the list cannot take stops both.
    m_toplamlar = GenelStokHareket::toplamlar(database(), k);
    // Only the first kPencere rows are read now. The totals were asked for without that limit, so
    // they do not depend on how far the user has scrolled.
    GenelStokHareket::listeAc(rows(), k, kPencere);
    // Stored only after the list has opened: if either query throws, the criteria of the previous
    // listing stay in place for the print-out.
    m_listelenen = k;
    m_stokAdlari.forget();
    m_cariAdlari.forget();
    toplamlariGoster();
}

void GenelStokHareketSayfasi::toplamlariGoster()
{
    const GenelStokHareketToplamlari& t = m_toplamlar;
    LKayitSayisi->setText(QStringLiteral("L. Kayıt Sayısı : %1").arg(t.kayitSayisi));
    LToplamMiktar->setText(QStringLiteral("Toplam Miktar : ") + tutarMetni(t.miktar));
    LToplamTutar->setText(QString());
    LGirisToplam->setText(QStringLiteral("Giriş Toplam : ") + tutarMetni(t.giris));
    LCikisToplam->setText(QStringLiteral("Çıkış Toplam : ") + tutarMetni(t.cikis));
    LRealDurum->setText(QStringLiteral("Real Durum : ") + tutarMetni(t.realDurum()));
}

// A row for which satirBelgesi() gives no document emits nothing, so activating it has no effect.
void GenelStokHareketSayfasi::openRow(int row)
{
    if (const auto acma = satirBelgesi(row, QString()))
        emit openDocument(acma->formSinifi, acma->anahtar);
}

// Reads into a dataset of its own, so the grid's rows, its current record and the partial reading
// by scroll stay as they are.
report::Report GenelStokHareketSayfasi::printOut() const
{
    // The print-out lists what the page lists, every row of it.
    Dataset ds(database());
    GenelStokHareket::dokumAc(ds, m_listelenen);
    // The five totals are passed by position and copied from the labels, so the paper shows the
    // same figures as the screen.
    return genelStokHareketDokumu(report::FirmaBasligi::oku(database()).adi, report::TableSource::fromDataset(ds),
                                  {LToplamMiktar->text(), LToplamTutar->text(), LGirisToplam->text(),
                                   LCikisToplam->text(), LRealDurum->text()});
}

void GenelStokHareketSayfasi::print()
{
    runAction([this] {
        // Before the first listing there is no open dataset and no stored filter to print from, so
        // the request is dropped.
        if (!rows().isActive())
            return;
        Yazdir(printOut(), this);
    });
}

// Serves both ends of the code range; the caller passes the pair of boxes to fill. A cancelled or
// empty pick leaves both as they were.
void GenelStokHareketSayfasi::stokSec(QLineEdit* kod, QLineEdit* ad)
{
    const auto secim = Pickers::pick<StockPicker>({});
    if (!secim || secim->satirlar.empty())
        return;
    // The picker can return several marked rows, but a range end takes one code, so only the first
    // is used. The check for an empty selection above must stay ahead of ilk().
    kod->setText(secim->ilk().STOKKODU);
    // Setting text from code does not emit editingFinished, so the name has to be filled in here.
    ad->setText(m_stokAdlari.name(kod->text()));
}

// The account picker returns the name together with the code, so no name lookup is needed as in
// stokSec(). Cancelling keeps the account already entered.
void GenelStokHareketSayfasi::cariSec()
{
    const auto secim = Pickers::pick<AccountPicker>();
    if (!secim)
        return;
    CariKod->setText(secim->code);
    CariAd->setText(secim->name);
}

} // namespace darvo
