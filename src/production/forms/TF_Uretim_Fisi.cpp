/*
 * Edits a production slip: a header, its recipe runs, and two read-only pages with the stocks used
 * and produced. The runs are entered through the recipe picker or brought in from pending work
 * orders; UretimFisiKurallari works on the same document and keeps the substitutes chosen for the
 * run being entered. Signals from the header and line datasets refresh the total, the line count
 * and the F7 button. The two stock pages are queried again by slip number when the slip changes,
 * when a run is saved or removed, and after a transfer from work orders.
 */
#include "production/forms/TF_Uretim_Fisi.h"
#include "shell/ShellLookups.h"

#include "core/Pickers.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "production/ProductionPicks.h"
#include "production/ProductionPrintKinds.h"
#include "production/UretimEmri.h"
#include "production/UretimMuadil.h"
#include "production/forms/TF_Uretim_Emri_Secim.h"
#include "production/forms/TF_Uretim_Fisi_Liste.h"
#include "production/forms/TF_Uretin_Recete_Muadil.h"
#include "production/forms/UretimBelgesiYazdir.h"
#include "ui/ErrorReporting.h"
#include "ui/HeaderFields.h"
#include "ui/TDBLabel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

TF_Uretim_Fisi::TF_Uretim_Fisi(QWidget* parent)
    : DocumentForm(std::make_unique<Document>(Connection::main(), uretimFisiTanimi()), parent),
      m_receteAdlari(Connection::main(), QStringLiteral("STOK_URETIM_RECETESI"), QStringLiteral("RECETEKODU"),
                     QStringLiteral("RECETEADI")),
      m_stokAdlari(Connection::main(), QStringLiteral("STOK"), QStringLiteral("STOKKODU"), QStringLiteral("STOKAD"))
{
    // Made before kur(), while the document exists but no control is bound to it yet. The rules
    // object and the form share this one document.
    m_kurallar = std::make_unique<UretimFisiKurallari>(document(), port());
    setFinder([](QWidget* sahip) {
        TF_Uretim_Fisi_Liste liste(sahip);
        return liste.secimYap();
    });
    setPrint([this] { runAction([this] { yazdir(); }); });
    kur();
}

TF_Uretim_Fisi::~TF_Uretim_Fisi() = default;

void TF_Uretim_Fisi::kur()
{
    setWindowTitle(QStringLiteral("Stok Üretim Fişi"));
    Document& b = document();
    auto* kok = new QVBoxLayout(body());
    kok->setContentsMargins(4, 4, 4, 0);
    kok->addWidget(titleLine(QStringLiteral("Stok Üretim Fişi")));

    auto* ust = new QHBoxLayout;
    kok->addLayout(ust);
    auto* fisKutusu = new QGroupBox(body());
    Choices ozelKodlar;
    // A failed read leaves the choices empty without stopping the window; the field is editable
    // and still takes a typed code.
    runAction([&] { ozelKodlar = production::uretimFisOzelKodlari(Connection::main()); });
    const HeaderControls fis = buildHeader(fisKutusu, {
        {.field = QStringLiteral("FISNOSOL"), .caption = QStringLiteral("Fis No :"), .row = 0, .maxLength = 2, .width = 40, .order = 1},
        {.field = QStringLiteral("FISNOSAG"), .stretch = 1, .sameCell = true, .order = 2, .name = QStringLiteral("numara")},
        {.field = QStringLiteral("TARIH"), .caption = QStringLiteral("Tarih :"), .kind = HeaderKind::Date, .row = 1, .order = 3},
        {.field = QStringLiteral("OZELKOD"), .caption = QStringLiteral("Özel Kod :"), .kind = HeaderKind::Combo, .row = 2,
         .maxLength = 15, .items = ozelKodlar, .blankFirst = true, .editable = true, .order = 4},
        {.field = QStringLiteral("PERSONEL"), .caption = QStringLiteral("Üretim Yapan Personel :"), .kind = HeaderKind::Combo,
         .row = 3, .list = Lookup::SalesPersonnel, .placeholder = QStringLiteral("<Seçimsiz>"), .order = 5},
        {.field = QStringLiteral("ACIKLAMA"), .caption = QStringLiteral("Fis Notu :"), .row = 4, .maxLength = 40, .order = 6,
         .name = QStringLiteral("fisNotu")},
    }, headerFields());
    auto* seri = fis.get<QLineEdit>(QStringLiteral("FISNOSOL"));
    keepFocusWhileEmpty(seri);
    bindNumberEdit(fis.get<QLineEdit>(QStringLiteral("FISNOSAG")));
    setNewSlipField(QStringLiteral("FISNOSOL"));
    ust->addWidget(fisKutusu, 2);

    auto* dugmeler = new QVBoxLayout;
    // The F7 and F8 buttons carry keys that formKeyBeforeFilter() handles, so a change of key has
    // to be made in both places.
    dugmeler->addWidget(addKeyButton(QStringLiteral("Üretim Emrinden Çağır [F8]"), QStringLiteral("UretimEmri"), Qt::Key_F8));
    m_muadilDugmesi = addKeyButton(QStringLiteral("Reçete Üzerinde Değişiklik Yap  [F7]"), QStringLiteral("Muadil"), Qt::Key_F7);
    dugmeler->addWidget(m_muadilDugmesi);
    dugmeler->addWidget(addKeyButton(QStringLiteral("Yazdır (F9)"), QStringLiteral("Yazdir"), Qt::Key_F9));
    dugmeler->addStretch(1);
    ust->addLayout(dugmeler, 1);

    // Columns marked # have no field behind them and are filled by position below: 1 is the recipe
    // name, 5 the cost type and 6 the line total. The stretched column, the amount column and the
    // widths also count on this order.
    setLineColumns({{QStringLiteral("RECETEKODU"), QStringLiteral("Recete Kodu"), -1},
                    {QStringLiteral("#AD"), QStringLiteral("Recete Adı"), -1},
                    {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                    {QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), -1},
                    {QStringLiteral("BIRIM_FIYATI"), QStringLiteral("Birim Fiyat"), -1},
                    {QStringLiteral("#MT"), QStringLiteral("Maliyet Türü"), -1},
                    {QStringLiteral("#TT"), QStringLiteral("Toplam Tutar"), -1}},
                   {QStringLiteral("MIKTAR"), QStringLiteral("BIRIM_FIYATI")});
    setEmptyLineField(QStringLiteral("RECETEKODU"));
    linesModel()->setReadOnlyFields({QStringLiteral("RECETEKODU")});
    // Prices show at least two and at most five decimals; quantities show none unless they have
    // some, up to four.
    linesModel()->setDecimalRange(QStringLiteral("BIRIM_FIYATI"), 2, 5);
    linesModel()->setDecimalRange(QStringLiteral("MIKTAR"), 0, 4);
    Dataset& l = b.lines();
    // l is itself a reference to the document's line dataset, so capturing it by reference still
    // names that dataset after kur() has returned.
    linesModel()->setColumnText(1, [this, &l](int row) {
        QString ad;
        runAction([&] { ad = m_receteAdlari.name(l.valueAt(row, l.fieldIndex(QStringLiteral("RECETEKODU"))).toString()); });
        return ad;
    });
    linesModel()->setColumnText(5, [&l](int row) {
        return maliyetTuruAdi(l.valueAt(row, l.fieldIndex(QStringLiteral("MALIYET_TIPI"))).toInt());
    });
    // The line total is worked out for display from the row's own quantity and price and rounded
    // once, after multiplying: 2.5 × 3.333 = 8.3325 shows as 8.33.
    linesModel()->setColumnText(6, [&l](int row) {
        const Decimal m = Decimal::fromVariant(l.valueAt(row, l.fieldIndex(QStringLiteral("MIKTAR"))));
        const Decimal f = Decimal::fromVariant(l.valueAt(row, l.fieldIndex(QStringLiteral("BIRIM_FIYATI"))));
        return (m * f).round(2).format(2);
    });
    linesModel()->setAmountColumn(6);
    grid()->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    setLineColumnWidths({100, 200, 220, 80, 100, 120, 110});

    // The pages: the runs, and what the database posted for them.
    m_sayfalar = new QTabWidget(body());
    m_sayfalar->addTab(grid(), QStringLiteral("Üretim Reçeteleri"));
    const QList<DatasetModel::Column> okunanSutunlar = {
        {QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu "), -1},
        {QStringLiteral("STOKADI"), QStringLiteral("Stok Adı"), -1},
        {QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), -1},
        {QStringLiteral("BIRIMADI"), QStringLiteral("Birim"), -1},
        {QStringLiteral("FIYAT"), QStringLiteral("Kdvli Birim Fiyat"), -1},
        {QStringLiteral("PARAADI"), QStringLiteral("P. Birimi"), -1},
        {QStringLiteral("PARAKUR"), QStringLiteral("Para Kuru"), -1},
        {QStringLiteral("DEPOADI"), QStringLiteral("Depo "), -1}};
    // Builds one stock page. The dataset and view pointers come in by reference, so the members
    // themselves are set. The dataset gets its query here but is not opened: okunanlariYenile()
    // first has to supply the slip number.
    const auto sayfa = [&](Dataset*& ds, QTableView*& izgara, const QString& sql, const QString& baslik,
                           const QString& ad) {
        ds = new Dataset(Connection::main(), this);
        ds->setSql(sql);
        auto* model = new DatasetGridModel(ds, this);
        model->setColumns(okunanSutunlar);
        model->setDecimalRange(QStringLiteral("MIKTAR"), 0, 4);
        model->setDecimalRange(QStringLiteral("FIYAT"), 2, 5);
        model->setReadOnlyFields({QStringLiteral("STOKKODU"), QStringLiteral("MIKTAR"), QStringLiteral("FIYAT"),
                                  QStringLiteral("PARAKUR")});
        izgara = new QTableView(m_sayfalar);
        izgara->setObjectName(ad);
        izgara->setModel(model);
        // These rows are only displayed: no click or key opens an editor in them.
        izgara->setEditTriggers(QAbstractItemView::NoEditTriggers);
        izgara->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
        m_sayfalar->addTab(izgara, baslik);
    };
    sayfa(m_kullanilan, m_kullanilanIzgara, kullanilanStoklarSorgusu(), QStringLiteral("Kullanılan Stoklar"),
          QStringLiteral("kullanilanStoklar"));
    sayfa(m_uretilen, m_uretilenIzgara, uretilenStoklarSorgusu(), QStringLiteral("Üretilen Stoklar"),
          QStringLiteral("uretilenStoklar"));
    kok->addWidget(m_sayfalar, 1);

    m_kalemSayisi = new QLabel(body());
    m_kalemSayisi->setObjectName(QStringLiteral("kalemSayisi"));
    m_toplam = totalLabel();
    QHBoxLayout* alt = totalLine(QStringLiteral("Genel Toplam :"), m_toplam);
    alt->insertWidget(0, m_kalemSayisi);
    kok->addLayout(alt);

    setBarCaptions(QStringLiteral("Üretim Fişi"), QStringLiteral("Fis Hareket"));
    nav()->setButtonVisible(TDBLabel::Bul, false);
    chainTabOrder({fis.entryOrder(), {grid()}});
    setHeaderEntry(fis.entryOrder());

    // The total depends on the header, the count on the lines and the F7 button on the line's
    // state. All five signals of both datasets are therefore needed; stateChanged is the one that
    // tells when a line enters or leaves entry.
    for (Dataset* ds : {&b.header(), &b.lines()}) {
        connect(ds, &Dataset::currentChanged, this, [this] { baslikGoster(); });
        connect(ds, &Dataset::rowChanged, this, [this] { baslikGoster(); });
        connect(ds, &Dataset::rowsReset, this, [this] { baslikGoster(); });
        connect(ds, &Dataset::stateChanged, this, [this] { baslikGoster(); });
        connect(ds, &Dataset::rowRemoved, this, [this] { baslikGoster(); });
    }
    // The pages follow the slip, and each run saved or removed.
    connect(&b.header(), &Dataset::currentChanged, this, [this] { okunanlariYenile(); });
    connect(&b.header(), &Dataset::rowsReset, this, [this] { okunanlariYenile(); });
    // Run after the save or the delete, because the pages query the database and would show the
    // old postings if read earlier.
    b.lines().afterPost += [this](Dataset&) { okunanlariYenile(); };
    b.lines().afterDelete += [this](Dataset&) { okunanlariYenile(); };
    baslikGoster();
}

// Handles the request the window was opened with. A new-record request with number 1 goes on past
// the header to the first line; other requests end with activate().
void TF_Uretim_Fisi::FormActivate()
{
    // activate() below may bring control back here. The flag sends such a nested call to the base
    // class, so the request is not taken a second time.
    if (m_istekOkunuyor) {
        DocumentForm::FormActivate();
        return;
    }
    const OpenRequest istek = takeRequest();
    const bool otomatik = istek.newRecord && istek.number == 1;
    m_istekOkunuyor = true;
    activate(istek);
    m_istekOkunuyor = false;
    // Straight on to the lines: the number is proposed, the recipe asked.
    if (otomatik && document().header().isEditing()) {
        grid()->setFocus();
        runAction([this] {
            // The number comes first, since entering the lines leaves the header and opens the
            // recipe picker. Within one runAction, a failure here also keeps enterLines() from
            // running.
            document().proposeNumber();
            document().enterLines();
        });
    }
}

void TF_Uretim_Fisi::baslikGoster()
{
    runAction([this] {
        Document& b = document();
        Dataset& h = b.header();
        // With no header shown the total is blank, not zero.
        const bool var = headerShown();
        m_toplam->setText(var ? DatasetGridModel::formatRange(h.decimal(QStringLiteral("TOPLAM_TUTAR")), 2, 4)
                              : QString());
        // A closed line dataset counts as no lines, so the label can be filled before a slip is
        // open.
        const int kalem = b.lines().isActive() ? b.lines().recordCount() : 0;
        m_kalemSayisi->setText(QStringLiteral("Fiş Kalem Sayısı : ") + QString::number(kalem));
        // F7 is offered only while a line is being entered.
        m_muadilDugmesi->setVisible(b.lines().isActive() && b.lines().state() == Dataset::State::Insert);
    });
}

// Reads both stock pages again for the current slip.
void TF_Uretim_Fisi::okunanlariYenile()
{
    runAction([this] {
        Dataset& h = document().header();
        // Without a current slip the parameter is set to an empty number, so the pages do not keep
        // the number of the slip shown before.
        const QString fisNo = h.isActive() && !h.isEmpty() ? h.text(QStringLiteral("FISNO")) : QString();
        for (Dataset* ds : {m_kullanilan, m_uretilen}) {
            // Closed first and opened last, so that the query runs again with the new number.
            ds->close();
            ds->setParam(QStringLiteral("FISNO"), fisNo);
            ds->open();
        }
    });
}

// Asks for the recipe as soon as a line begins. Unlike on the work order, a cancelled picker
// cancels the line as well, so no run without a recipe is left behind.
void TF_Uretim_Fisi::lineStarted()
{
    const std::optional<QString> recete = Pickers::pick<RecipePicker>();
    Dataset& l = document().lines();
    if (!recete || recete->isEmpty()) {
        l.cancel();
        return;
    }
    // Substitutes chosen for an earlier run are cleared before the new recipe is set; otherwise
    // they could still be held when this run is saved.
    m_kurallar->muadilleriSec({});
    // Drops the remembered names, so the column reads the recipe's name again instead of showing
    // one read earlier.
    m_receteAdlari.forget();
    l.setValue(QStringLiteral("RECETEKODU"), *recete);
    moveToLineField(QStringLiteral("ACIKLAMA"));
}

// Takes F7 and F8 before the base class sees them; true means the key is used up. With any
// modifier held, such as Shift+F7, the key goes to the base class untouched.
bool TF_Uretim_Fisi::formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers != Qt::NoModifier)
        return DocumentForm::formKeyBeforeFilter(key, modifiers);
    switch (key) {
    case Qt::Key_F7:
        runAction([this] { muadilDuzenle(); });
        return true;
    case Qt::Key_F8:
        runAction([this] { uretimEmrindenCagir(); });
        return true;
    default:
        return DocumentForm::formKeyBeforeFilter(key, modifiers);
    }
}

// Lets the user change the substitutes of the run being entered. It does nothing unless the line
// is in insert state and has a recipe, so a saved run cannot be changed this way.
void TF_Uretim_Fisi::muadilDuzenle()
{
    Dataset& l = document().lines();
    if (!l.isActive() || l.state() != Dataset::State::Insert)
        return;
    const QString recete = l.text(QStringLiteral("RECETEKODU"));
    if (recete.isEmpty())
        return;
    const ReceteMuadilleri* onceki = m_kurallar->secilenMuadiller();
    // A second F7 on the same line goes on from the earlier choice. The recipe code is compared
    // because a choice made for another recipe must not be reused; in that case, or when there is
    // none, the substitutes are read from the database.
    ReceteMuadilleri muadiller = onceki && onceki->receteKodu == recete
                                     ? *onceki
                                     : receteMuadilleriOku(Connection::main(), recete);
    // The set is moved into the dialog, so from here on only d.muadiller() may be read.
    TF_Uretin_Recete_Muadil d(std::move(muadiller), this);
    const bool tamam = d.exec() == QDialog::Accepted;
    // Back on the slip: the run takes the substitutes only after OK.
    m_kurallar->muadilleriSec(tamam ? d.muadiller() : ReceteMuadilleri{});
    grid()->setFocus();
}

// Brings pending work-order lines into this slip. The picker writes to the database itself, so the
// slip has to be saved before it opens and read again after it closes.
void TF_Uretim_Fisi::uretimEmrindenCagir()
{
    Document& b = document();
    Dataset& h = b.header();
    if (!h.isActive())
        return;
    // Posting gives the slip its stored record, whose INDEXNO is the target of the transfer.
    // Whether there is a slip at all is tested only after this.
    if (h.isEditing())
        h.post();
    if (h.isEmpty())
        return;
    // A half-entered line is given up, not saved, so it cannot get in the way of the refresh
    // below.
    if (b.lines().isEditing())
        b.lines().cancel();
    TF_Uretim_Emri_Secim secim(Connection::main(), h.value(QStringLiteral("INDEXNO")).toLongLong(), this);
    secim.exec();
    // Done whatever the dialog returned. The lines come first, then the header record with its
    // total, then the two stock pages, so that all of them show the slip as it is now stored.
    b.lines().refresh();
    h.refreshRecord();
    okunanlariYenile();
    grid()->setFocus();
}

void TF_Uretim_Fisi::yazdir()
{
    // A line being typed goes with the print when it has its quantity.
    uretimFisiniYazdir(document(), production::kUretimFisiDokumTuru, QStringLiteral("Üretim Fişi"),
                       production::uretimFisiSablonVerisi, port(), this);
}

} // namespace darvo
