/*
 * Edits the settings of the retail sale on two pages: the single fields of
 * FATURA_PARAKENDE_AYARLAR, and the grid of shortcut items in FATURA_PARAKENDE_KISAYOLLAR. The
 * boxes of the first page are tied to m_ayarlar by a field binder, and that dataset's state
 * changes switch the save and cancel buttons. The constructor names the tables, builds the pages,
 * fills the lists and only then opens the data. Shortcut rows are added by a function that works
 * on the database directly, so the grid's dataset is posted before it and refreshed after it.
 */
#include "invoices/forms/TF_Fatura_parakende_ayarlar.h"

#include "accounts/AccountPicks.h"
#include "core/Pickers.h"
#include "db/Connection.h"
#include "invoices/ParakendeSatis.h"
#include "stock/StockPicks.h"
#include "ui/DbNavigator.h"
#include "ui/ErrorReporting.h"
#include "ui/FieldBinder.h"
#include "ui/FormSupport.h"
#include "ui/ListEditorForm.h"
#include "ui/LookupCombo.h"
#include "ui/WidgetUserPort.h"
#include "accounts/AccountSlipPicks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace darvo {

namespace {

// The pages' own buttons, side by side at the right.
QPushButton* altDugme(const QString& baslik, QWidget* sayfa, QHBoxLayout* satir)
{
    auto* d = new QPushButton(baslik, sayfa);
    d->setMinimumSize(110, 32);
    satir->addWidget(d);
    return d;
}

} // namespace

TF_Fatura_parakende_ayarlar::TF_Fatura_parakende_ayarlar(QWidget* parent)
    : QWidget(parent),
      m_stokAdlari(Connection::main(), QStringLiteral("STOK"), QStringLiteral("STOKKODU"), QStringLiteral("STOKAD"))
{
    setObjectName(QStringLiteral("F_Fatura_parakende_ayarlar"));
    setWindowTitle(QStringLiteral("Fatura Parekende Ayarlar"));
    // Enter goes from box to box, as on every other window of the program.
    new KeyPreview(this, [this](QKeyEvent* e) { return applyClosingFormKeys(this, e); });
    const QSqlDatabase db = Connection::main();
    m_ayarlar.setDatabase(db);
    m_ayarlar.setTable(QStringLiteral("FATURA_PARAKENDE_AYARLAR"));
    m_kisayollar.setDatabase(db);
    m_kisayollar.setTable(QStringLiteral("FATURA_PARAKENDE_KISAYOLLAR"), {QStringLiteral("LISTE_SIRA_NO")});
    // Lists the rows by button number, the same order in which the sale window places its buttons.
    m_kisayollar.setOrderBy(QStringLiteral("LISTE_SIRA_NO"));
    m_alanlar = new FieldBinder(&m_ayarlar, this);
    m_port = std::make_unique<WidgetUserPort>(this, m_alanlar);
    // Set before yazicilariDoldur runs below, which calls it for the printer names.
    kuyruklar = [] { return QPrinterInfo::availablePrinterNames(); };

    auto* kok = new QVBoxLayout(this);
    kok->addLayout(sayfaDugmeleri());
    // Must exist before the two pages are built, since both take it as their parent. The page
    // buttons made above read the member only when clicked, so they may come earlier.
    m_sayfalar = new QStackedWidget(this);
    kok->addWidget(m_sayfalar, 1);
    // The order gives the page numbers: the page buttons switch to 0 for the general settings and
    // 1 for the shortcuts.
    m_sayfalar->addWidget(genelAyarlarSayfasi());
    m_sayfalar->addWidget(kisayolSayfasi());

    runAction([&] {
        // The first entry has a null key and no text, so the bank can be left unset.
        QList<QPair<QVariant, QString>> bankalar{{QVariant(), QString()}};
        bankalar += invoices::visaBankalari(db);
        fillLookup(m_visaBanka, bankalar);
        m_alanlar->bind(m_visaBanka, QStringLiteral("VISA_BANKA"));
        // The lists are filled and bound before the data are opened, so the stored values meet
        // complete lists. At this point m_ayarlar is still closed, and yazicilariDoldur therefore
        // leaves out its refresh.
        yazicilariDoldur();
        m_alanlar->bind(m_faturaYazici, QStringLiteral("FATURA_YAZICI"));
        m_alanlar->bind(m_stokFisiYazici, QStringLiteral("STOK_FISI_YAZICI"));
        m_ayarlar.open();
        m_kisayollar.open();
        followRows(m_izgara, m_model, m_kisayollar, 1);
        m_gezgin->setDataSource(&m_kisayollar);
    });
    // Connected after the opening, so the state reached by then has sent no signal here; the
    // direct call that follows sets the buttons for it.
    connect(&m_ayarlar, &Dataset::stateChanged, this, [this] { dugmeleriAyarla(); });
    dugmeleriAyarla();
    resize(620, 480);
}

// "Genel Ayarlar" and "Kısayollar" switch the pages; "Kapat".
QHBoxLayout* TF_Fatura_parakende_ayarlar::sayfaDugmeleri()
{
    auto* ust = new QHBoxLayout;
    auto* genel = new QPushButton(QStringLiteral("Genel Ayarlar"), this);
    auto* kisa = new QPushButton(QStringLiteral("Kısayollar"), this);
    auto* kapat = new QPushButton(QStringLiteral("Kapat"), this);
    for (QPushButton* d : {genel, kisa, kapat})
        d->setMinimumSize(120, 32);
    ust->addWidget(genel);
    ust->addWidget(kisa);
    ust->addStretch(1);
    ust->addWidget(kapat);
    connect(genel, &QPushButton::clicked, this, [this] { m_sayfalar->setCurrentIndex(0); });
    connect(kisa, &QPushButton::clicked, this, [this] { m_sayfalar->setCurrentIndex(1); });
    connect(kapat, &QPushButton::clicked, this, [this] { closeForm(this); });
    return ust;
}

// Adds a row with a code box bound to the field alan and a "..." button that runs sec, which
// returns the chosen code or empty text for none. The form must already belong to a page, because
// its parentWidget() becomes the parent of the new widgets; genelAyarlarSayfasi adds the form to
// the page's layout first for this reason.
void TF_Fatura_parakende_ayarlar::kodKutusu(QFormLayout* form, const QString& etiket, const QString& alan,
                                             int uzunluk, std::function<QString()> sec)
{
    QWidget* sayfa = form->parentWidget();
    auto* satir = new QHBoxLayout;
    auto* e = new QLineEdit(sayfa);
    e->setMaxLength(uzunluk);
    e->setObjectName(alan);
    auto* d = new QPushButton(QStringLiteral("..."), sayfa);
    d->setFixedWidth(30);
    d->setFocusPolicy(Qt::NoFocus);
    satir->addWidget(e, 1);
    satir->addWidget(d);
    form->addRow(etiket, satir);
    m_alanlar->bind(e, alan);
    // The handler keeps its own copies of alan and sec, as it runs long after this method has
    // returned.
    connect(d, &QPushButton::clicked, this, [this, alan, sec = std::move(sec)] {
        runAction([&] {
            const QString kod = sec();
            // No choice leaves the field as it was, so the picker cannot be used to empty it; that
            // is done in the box.
            if (kod.isEmpty())
                return;
            // A value can be set only on a row in edit. The code is written to the dataset and
            // stays pending until it is posted by Kaydet or dropped by Vazgeç.
            if (!m_ayarlar.isEditing())
                m_ayarlar.edit();
            m_ayarlar.setValue(alan, kod);
        });
    });
}

QWidget* TF_Fatura_parakende_ayarlar::genelAyarlarSayfasi()
{
    auto* sayfa = new QGroupBox(QStringLiteral("Parakende Satış Genel Ayarlar"), m_sayfalar);
    auto* f = new QFormLayout;
    auto* s1 = new QVBoxLayout(sayfa);
    s1->addLayout(f);
    m_faturaYazici = new QComboBox(sayfa);
    m_stokFisiYazici = new QComboBox(sayfa);
    for (QComboBox* c : {m_faturaYazici, m_stokFisiYazici}) {
        // Editable, so that a printer name missing from the list can still be typed in or shown.
        c->setEditable(true);
        c->setMinimumWidth(300);
    }
    m_faturaYazici->setObjectName(QStringLiteral("faturaYazici"));
    m_stokFisiYazici->setObjectName(QStringLiteral("stokFisiYazici"));
    f->addRow(QStringLiteral("Fatura Varsayılan Yazıcı "), m_faturaYazici);
    f->addRow(QStringLiteral("Stok Fişi Varsayılan Yazıcı "), m_stokFisiYazici);
    // Makes a picker function for one kind of cash box. tip is captured by value, since the
    // returned function outlives this call; closing the picker gives the empty text that kodKutusu
    // takes as no choice.
    const auto kasa = [](int tip) {
        return [tip] {
            const auto k = Pickers::pick<CashBoxPicker>(CashBoxPicker::Args{tip, QString()});
            return k ? k->kasaKodu : QString();
        };
    };
    kodKutusu(f, QStringLiteral("Nakit Kasa "), QStringLiteral("NAKIT_KASA"), 15, kasa(0));
    kodKutusu(f, QStringLiteral("Viza Kasa "), QStringLiteral("VIZA_KASA"), 15, kasa(3));
    m_visaBanka = new QComboBox(sayfa);
    m_visaBanka->setObjectName(QStringLiteral("visaBanka"));
    f->addRow(QStringLiteral("Viza Banka "), m_visaBanka);
    auto* ondalik = new QLineEdit(sayfa);
    // One character is enough for the number of decimals and keeps it at 9 or below.
    ondalik->setMaxLength(1);
    ondalik->setMaximumWidth(60);
    f->addRow(QStringLiteral("Fiyatlarda Ondalık Basamak"), ondalik);
    m_alanlar->bind(ondalik, QStringLiteral("FIYAT_ONDALIK_BASAMAK"));
    kodKutusu(f, QStringLiteral("Varsayılan Müşteri "), QStringLiteral("VARSAYILAN_MUSTERI"), 17, [] {
        const auto c = Pickers::pick<AccountPicker>();
        return c ? c->code : QString();
    });
    auto* kasaKilit = new QCheckBox(QStringLiteral("Kasa Değişimi Yapamaz"), sayfa);
    auto* fiyatKilit = new QCheckBox(QStringLiteral("Fiyat Değişimi Yapamaz "), sayfa);
    f->addRow(QString(), kasaKilit);
    f->addRow(QString(), fiyatKilit);
    m_alanlar->bind(kasaKilit, QStringLiteral("KASA_DEGISTIREMEZ"));
    m_alanlar->bind(fiyatKilit, QStringLiteral("FIYAT_DEGISTIREMEZ"));
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    m_kaydet = altDugme(QStringLiteral("Kaydet"), sayfa, dugmeler);
    m_vazgec = altDugme(QStringLiteral("Vazgeç "), sayfa, dugmeler);
    s1->addLayout(dugmeler);
    s1->addStretch(1);
    connect(m_kaydet, &QPushButton::clicked, this, [this] { kaydetBasildi(); });
    connect(m_vazgec, &QPushButton::clicked, this, [this] { vazgecBasildi(); });
    return sayfa;
}

QWidget* TF_Fatura_parakende_ayarlar::kisayolSayfasi()
{
    auto* sayfa = new QGroupBox(QStringLiteral("Parakende Satış Kısayol Tanım"), m_sayfalar);
    auto* s2 = new QVBoxLayout(sayfa);
    m_izgara = new QTableView(sayfa);
    m_model = new DatasetGridModel(&m_kisayollar, m_izgara);
    m_model->setColumns({{QStringLiteral("LISTE_SIRA_NO"), QStringLiteral("Sıra No")},
                         {QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu")},
                         {QStringLiteral("#AD"), QStringLiteral("Stok Adı")}});
    m_model->setReadOnlyFields({QStringLiteral("LISTE_SIRA_NO")});
    // "#AD" gets its text from this function instead of a table field. The grid can ask for a row
    // other than the current one, so the code is taken with valueAt(row) before its name is looked
    // up; without a result the cell stays empty.
    m_model->setColumnText(2, [this](int row) {
        QString ad;
        runAction([&] {
            ad = m_stokAdlari.name(m_kisayollar.valueAt(row, m_kisayollar.fieldIndex(QStringLiteral("STOKKODU"))).toString());
        });
        return ad;
    });
    m_izgara->setModel(m_model);
    m_izgara->horizontalHeader()->setStretchLastSection(true);
    m_izgara->setColumnWidth(0, 70);
    m_izgara->setColumnWidth(1, 160);
    s2->addWidget(m_izgara, 1);
    auto* dugmeler = new QHBoxLayout;
    m_gezgin = new DbNavigator(sayfa);
    // Rows are added by "Ürün Ekle" (after the sixteen check) and removed
    // by "Ürün Sil" (after the question).
    for (DbNavigator::Button b : {DbNavigator::Insert, DbNavigator::Delete, DbNavigator::Edit})
        m_gezgin->button(b)->hide();
    dugmeler->addWidget(m_gezgin);
    dugmeler->addStretch(1);
    m_urunEkle = altDugme(QStringLiteral("Ürün Ekle"), sayfa, dugmeler);
    m_urunSil = altDugme(QStringLiteral("Ürün Sil"), sayfa, dugmeler);
    s2->addLayout(dugmeler);
    connect(m_urunEkle, &QPushButton::clicked, this, [this] { urunEkleBasildi(); });
    connect(m_urunSil, &QPushButton::clicked, this, [this] { urunSilBasildi(); });
    return sayfa;
}

TF_Fatura_parakende_ayarlar::~TF_Fatura_parakende_ayarlar() = default;

// The window flag is considered only at the first showing, which m_dolduruldu records. When this
// widget sits inside another window, isWindow() is false and the flags are left alone.
void TF_Fatura_parakende_ayarlar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Kept on top of the other windows while it is open.
    if (!m_dolduruldu && isWindow())
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    m_dolduruldu = true;
}

void TF_Fatura_parakende_ayarlar::yazicilariDoldur()
{
    // An unset kuyruklar counts as no printers, because calling an empty std::function would
    // throw.
    const QStringList liste = invoices::parakendeYaziciListesi(kuyruklar ? kuyruklar() : QStringList());
    for (QComboBox* c : {m_faturaYazici, m_stokFisiYazici}) {
        // clear() would lose the current text, so it is kept and put back, even when the new list
        // does not contain it. Signals are blocked meanwhile, or the refill would look like a
        // change made by the user.
        const QString secili = c->currentText();
        const QSignalBlocker blok(c);
        c->clear();
        c->addItems(liste);
        c->setCurrentText(secili);
    }
    // An open row is written into the boxes again, so they show the stored printers after the
    // refill; a closed dataset has no values to show.
    if (m_ayarlar.isActive())
        m_alanlar->refresh();
}

// Saving and cancelling are offered only while the settings row is being edited. Runs at each
// state change of m_ayarlar and once at the start.
void TF_Fatura_parakende_ayarlar::dugmeleriAyarla()
{
    const bool degisiyor = m_ayarlar.isEditing();
    m_kaydet->setEnabled(degisiyor);
    m_vazgec->setEnabled(degisiyor);
}

// Saves what is pending on both pages, whichever one is in front. A dataset that is not in edit is
// skipped. If posting the settings throws, the shortcut row is not reached and stays pending.
void TF_Fatura_parakende_ayarlar::kaydetBasildi()
{
    runAction([this] {
        if (m_ayarlar.isEditing())
            m_ayarlar.post();
        if (m_kisayollar.isEditing())
            m_kisayollar.post();
    });
}

// The counterpart of saving: pending changes of both datasets are dropped, while rows already
// posted stay as they are.
void TF_Fatura_parakende_ayarlar::vazgecBasildi()
{
    runAction([this] {
        if (m_ayarlar.isEditing())
            m_ayarlar.cancel();
        if (m_kisayollar.isEditing())
            m_kisayollar.cancel();
    });
}

void TF_Fatura_parakende_ayarlar::urunEkleBasildi()
{
    runAction([this] {
        const QSqlDatabase db = Connection::main();
        // A pending row is written first: the room check below gets the database and not this
        // dataset, and the later refresh reads the rows anew.
        if (m_kisayollar.isEditing())
            m_kisayollar.post();
        // The number first: no stock is chosen for a button there is no room for.
        if (!invoices::kisayolEklenebilir(db, *m_port))
            return;
        const auto secim = Pickers::pick<stock::StockPicker>();
        if (!secim || secim->satirlar.empty())
            return;
        // kisayolEkle adds the row past the dataset, so the grid shows it only after the refresh.
        // When a number comes back, the cursor moves to the new row; without one the list is still
        // read again.
        const auto sira = invoices::kisayolEkle(db, secim->ilk().STOKKODU, *m_port);
        m_kisayollar.refresh();
        if (sira)
            m_kisayollar.locate({QStringLiteral("LISTE_SIRA_NO")}, {*sira});
    });
}

void TF_Fatura_parakende_ayarlar::urunSilBasildi()
{
    runAction([this] {
        if (!m_kisayollar.isActive() || m_kisayollar.isEmpty())
            return;
        // A new row that was never posted is not in the table yet, so it is simply dropped,
        // without a question.
        if (m_kisayollar.state() == Dataset::State::Insert) {
            m_kisayollar.cancel();
            return;
        }
        const QString kod = m_kisayollar.text(QStringLiteral("STOKKODU"));
        const QString ad = m_stokAdlari.name(kod);
        // The question names the item, or gives its code when no name is found. Its wording comes
        // from ParakendeSatis, so the sale and this page can ask alike.
        if (!m_port->ask(invoices::ParakendeSatis::eksiltSorusu(ad.isEmpty() ? kod : ad)))
            return;
        m_kisayollar.remove();
    });
}

void TF_Fatura_parakende_ayarlar::keyPressEvent(QKeyEvent* event)
{
    // Only a plain Esc closes the window; Esc with a modifier and all other keys go on to QWidget.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        closeForm(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace darvo
