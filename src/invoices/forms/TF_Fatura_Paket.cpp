/*
 * Wires two grids, their models and one record navigator onto the two datasets held by m_paketler.
 * The constructor does nearly all the work: it opens the datasets, binds one model to each, and
 * connects focus changes to gezginiBagla so that the navigator acts on the list last entered. The
 * navigator's current dataset is the state they share, and the insert handler reads it to know
 * which grid should get the cursor.
 */
#include "invoices/forms/TF_Fatura_Paket.h"
#include "shell/ShellLookups.h"
#include "stock/StockLookups.h"
#include "ui/AmountCells.h"
#include "ui/ChoiceCells.h"
#include "ui/DbNavigator.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "ui/ListEditorForm.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

namespace {

const QString kSilmeSorusu = QStringLiteral("Kayıt Silmek Üzersiniz Onaylıyormusunuz?");

} // namespace

// m_paketler is handed m_port here, so the class must keep m_port declared before it: members are
// built in the order of their declaration, not in the order of this list.
TF_Fatura_Paket::TF_Fatura_Paket(const QSqlDatabase& db, QWidget* parent)
    : QWidget(parent), m_paketler(db, m_port)
{
    setObjectName(QStringLiteral("F_Fatura_Paket"));
    setWindowTitle(QStringLiteral("Fatura Paket"));
    m_paketler.open();
    Dataset& basliklar = m_paketler.basliklar();
    Dataset& satirlar = m_paketler.satirlar();

    auto* baslikKutusu = new QGroupBox(QStringLiteral("Paket Başlığı "), this);
    Baslik = new QTableView(baslikKutusu);
    Baslik->setObjectName(QStringLiteral("Baslik"));
    m_baslikModel = new DatasetGridModel(&basliklar, this);
    m_baslikModel->setColumns({{QStringLiteral("ACIKLAMA"), QStringLiteral("Paket Başlığı")}});
    followRows(Baslik, m_baslikModel, basliklar);
    (new QVBoxLayout(baslikKutusu))->addWidget(Baslik);

    auto* ayrintiKutusu = new QGroupBox(QStringLiteral("Paklet Ayrıntıları"), this);
    Ayrinti = new QTableView(ayrintiKutusu);
    Ayrinti->setObjectName(QStringLiteral("Ayrinti"));
    m_ayrintiModel = new DatasetGridModel(&satirlar, this);
    // STOKKODU stands twice on purpose: column 0 shows the code, column 1 the name worked out from
    // it. The positions matter below, where the column text, the widths and the cursor after an
    // insert all go by index.
    m_ayrintiModel->setColumns({{QStringLiteral("STOKKODU"), QStringLiteral("Stokkodu")},
                                {QStringLiteral("STOKKODU"), QStringLiteral("Stok Adı")},
                                {QStringLiteral("ADET"), QStringLiteral("Miktar")},
                                {QStringLiteral("BIRIM"), QStringLiteral("Birim")},
                                {QStringLiteral("FIYAT"), QStringLiteral("Fiyat")},
                                {QStringLiteral("DEPO"), QStringLiteral("Depo")},
                                {QStringLiteral("PARABIRIMI"), QStringLiteral("Para Birimi")}});
    // The code comes from the stock picker; the name is the stock's.
    m_ayrintiModel->setReadOnlyFields({QStringLiteral("STOKKODU")});
    // Addressed by position, since both of the first two columns carry the same field name. The
    // function outlives the constructor; satirlar stays valid in it because it refers to the
    // dataset inside m_paketler.
    m_ayrintiModel->setColumnText(1, [this, &satirlar](int row) {
        return m_paketler.stokAdi(satirlar.valueAt(row, satirlar.fieldIndex(QStringLiteral("STOKKODU"))).toString());
    });
    m_ayrintiModel->setDecimalRange(QStringLiteral("FIYAT"), 2, 2);
    followRows(Ayrinti, m_ayrintiModel, satirlar, 2);
    new ChoiceCells(Ayrinti, m_ayrintiModel, QStringLiteral("BIRIM"), lookup(db, Lookup::Units));
    new ChoiceCells(Ayrinti, m_ayrintiModel, QStringLiteral("DEPO"), lookup(db, Lookup::Warehouses));
    // Units and warehouses are looked up once, here, while the currencies are looked up whenever
    // this function is called. It keeps its own copy of db, as the parameter is only a reference.
    new ChoiceCells(Ayrinti, m_ayrintiModel, QStringLiteral("PARABIRIMI"), [db] { return lookup(db, Lookup::Currencies); });
    new AmountCells(Ayrinti, m_ayrintiModel, {QStringLiteral("FIYAT")});
    (new QVBoxLayout(ayrintiKutusu))->addWidget(Ayrinti);
    Ayrinti->setColumnWidth(0, 150);
    Ayrinti->setColumnWidth(1, 300);

    Navigator = new DbNavigator(this);
    Navigator->setDeleteQuestion(kSilmeSorusu);
    Kapat = new QPushButton(QStringLiteral("&Kapat"), this);
    Kapat->setAutoDefault(false);

    auto* ust = new QHBoxLayout;
    ust->addWidget(Navigator);
    ust->addStretch(1);
    ust->addWidget(Kapat);
    auto* v = new QVBoxLayout(this);
    v->addLayout(ust);
    v->addWidget(baslikKutusu, 1);
    v->addWidget(ayrintiKutusu, 2);
    resize(1000, 600);

    // Gives the navigator a list before any focus change has happened.
    gezginiBagla(Baslik);
    // The navigator works on the list whose grid has the cursor.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // When a button takes the focus, or the application loses it (now is null), neither grid
        // matches and the navigator keeps its list. isAncestorOf also catches the cell editors
        // inside a grid.
        for (QTableView* grid : {Baslik, Ayrinti})
            if (now && (now == grid || grid->isAncestorOf(now)))
                gezginiBagla(grid);
    });
    connect(Navigator, &DbNavigator::inserted, this, [this] {
        // The new record may belong to either list, so the navigator's dataset decides the grid.
        // In the lines the cursor goes to column 2, ADET, because the code is read-only and the
        // name is derived; in the packages it goes to column 0. With no current row (recNo below
        // 0) only the focus moves.
        QTableView* grid = Navigator->dataSource() == &m_paketler.satirlar() ? Ayrinti : Baslik;
        Dataset* ds = Navigator->dataSource();
        grid->setFocus();
        if (ds && ds->recNo() >= 0)
            grid->setCurrentIndex(grid->model()->index(ds->recNo(), grid == Ayrinti ? 2 : 0));
    });
    connect(Kapat, &QPushButton::clicked, this, [this] { closeForm(this); });
    new KeyPreview(this, [this](QKeyEvent* e) { return applyClosingFormKeys(this, e); });
}

TF_Fatura_Paket::~TF_Fatura_Paket() = default;

// Any grid other than Ayrinti stands for the packages. An unchanged list is not set again, so
// moving about within one grid leaves the navigator alone.
void TF_Fatura_Paket::gezginiBagla(QTableView* grid)
{
    Dataset* ds = grid == Ayrinti ? &m_paketler.satirlar() : &m_paketler.basliklar();
    if (Navigator->dataSource() != ds)
        Navigator->setDataSource(ds);
}

} // namespace darvo
