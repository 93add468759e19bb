/*
 * Lets the user settle the price of one stock on one of three pages: a sales price, a special
 * price or a set of dimension rows. The widgets only show and collect; m_secimKurali supplies the
 * prices, filters them, keeps the dimension rows and builds the result. Each way of choosing
 * stores that result in m_secim and then accepts, so a dialog left by Esc keeps m_secim empty.
 * Enter is caught by eventFilter and turned into the action that fits the focused widget.
 */
#include "stock/forms/TF_Fiyat_Secim.h"

#include "db/DatasetModel.h"
#include "report/ValueFormat.h"
#include "ui/ErrorReporting.h"
#include "ui/MessageBoxes.h"
#include "ui/PanelGrids.h"
#include "ui/PickGrid.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace darvo::stock {

namespace {

// Starts without rows; the caller sets the count. The number of headings should equal columns,
// since the two are passed separately.
QTableWidget* grid(int columns, const QStringList& headings, QWidget* parent)
{
    auto* g = new QTableWidget(0, columns, parent);
    g->setHorizontalHeaderLabels(headings);
    pickGrid(g);
    return g;
}

} // namespace

TF_Fiyat_Secim::TF_Fiyat_Secim(const QSqlDatabase& db, const QString& stokKodu, QWidget* parent)
    : QDialog(parent), m_secimKurali(db, stokKodu)
{
    setWindowTitle(QStringLiteral("Fiyat Seçim"));
    auto* head = new QFormLayout;
    head->addRow(QStringLiteral("Stok Kodu  :"), new QLabel(stokKodu, this));
    head->addRow(QStringLiteral("Stok Adı  :"), new QLabel(m_secimKurali.stokAdi(), this));

    Sayfalar = new QTabWidget(this);

    // ---- page 1: the three sales prices ----
    auto* p1 = new QWidget;
    Sgr1 = grid(2, {QStringLiteral("Fiyat Tipi"), QStringLiteral("Birim Fiyat")}, p1);
    Sgr1->setRowCount(3);
    // Rows count from 0 but sales prices from 1, so row 0 shows satisFiyati(1) and row 2 shows
    // satisFiyati(3). satisFiyatiSec makes the same shift.
    for (int i = 0; i < 3; ++i) {
        Sgr1->setItem(i, 0, new QTableWidgetItem(QStringLiteral("Satış Fiyatı %1").arg(i + 1)));
        auto* price = new QTableWidgetItem(
            report::formatNumber(m_secimKurali.satisFiyati(i + 1), QStringLiteral(",0.00###")));
        price->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Sgr1->setItem(i, 1, price);
    }
    Sgr1->setColumnWidth(0, 160);
    (new QVBoxLayout(p1))->addWidget(Sgr1);
    Sayfalar->addTab(p1, QStringLiteral("&1 Satış Fiyatları "));
    connect(Sgr1, &QTableWidget::cellDoubleClicked, this, [this] { satisFiyatiSec(); });

    // ---- page 2: special prices ----
    auto* p2 = new QWidget;
    En = new QLineEdit(p2);
    Boy = new QLineEdit(p2);
    Yuk = new QLineEdit(p2);
    auto* filters = new QHBoxLayout;
    for (auto [caption, edit] : {std::pair{QStringLiteral("En "), En}, std::pair{QStringLiteral("Boy "), Boy},
                                 std::pair{QStringLiteral("Yük."), Yuk}}) {
        filters->addWidget(new QLabel(caption, p2));
        filters->addWidget(edit);
        // The list is filtered again at each change of text. filtrele uses OzelFiyatlar, which is
        // created further down, so these boxes must stay untouched until then.
        connect(edit, &QLineEdit::textChanged, this, [this] { filtrele(); });
        edit->installEventFilter(this);
    }
    auto* model = new DatasetModel(&m_secimKurali.ozelFiyatlar(), this);
    model->setColumns({{QStringLiteral("X"), QStringLiteral("En")},
                       {QStringLiteral("Y"), QStringLiteral("Boy")},
                       {QStringLiteral("Z"), QStringLiteral("Yükseklik")},
                       {QStringLiteral("FIYAT"), QStringLiteral("Fiyat"), 2},
                       {QStringLiteral("MALIYET"), QStringLiteral("Maliyet"), 2}});
    OzelFiyatlar = pickGrid(new QTableView(p2));
    OzelFiyatlar->setModel(model);
    OzelFiyatlar->installEventFilter(this);
    // ozelFiyatSec passes no row to the rules, so the choice depends on this link between the
    // grid's current row and the dataset.
    followCurrentRow(OzelFiyatlar, m_secimKurali.ozelFiyatlar());
    connect(OzelFiyatlar, &QTableView::doubleClicked, this, [this] { ozelFiyatSec(); });
    auto* v2 = new QVBoxLayout(p2);
    v2->addLayout(filters);
    v2->addWidget(OzelFiyatlar, 1);
    Sayfalar->addTab(p2, QStringLiteral("&2 Özel Fiyatlar "));

    // ---- page 3: dimension rows ----
    auto* p3 = new QWidget;
    En3 = new QLineEdit(p3);
    Boy3 = new QLineEdit(p3);
    Yuk3 = new QLineEdit(p3);
    Adet = new QLineEdit(p3);
    BtnEkle = new QPushButton(QStringLiteral("Ekle"), p3);
    auto* boxes = new QHBoxLayout;
    for (auto [caption, edit] : {std::pair{QStringLiteral("En "), En3}, std::pair{QStringLiteral("Boy "), Boy3},
                                 std::pair{QStringLiteral("Yük."), Yuk3}, std::pair{QStringLiteral("Adet"), Adet}}) {
        boxes->addWidget(new QLabel(caption, p3));
        boxes->addWidget(edit);
        edit->installEventFilter(this);
    }
    boxes->addWidget(BtnEkle);
    // The eight columns must stay in the order in which satirlariGoster builds its cells. The
    // price heading is padded with 15 spaces to 20 characters.
    Sgr2 = grid(8,
                {QStringLiteral("Sırano"), QStringLiteral("En"), QStringLiteral("Boy"), QStringLiteral("Yük."),
                 QStringLiteral("Adet"), QStringLiteral("Fiyat").leftJustified(20), QStringLiteral("Renk"),
                 QStringLiteral("Maliyet")},
                p3);
    BtnAktar = new QPushButton(QStringLiteral("Stokları Aktar "), p3);
    BtnSil = new QPushButton(QStringLiteral("Sil"), p3);
    auto* v3 = new QVBoxLayout(p3);
    v3->addLayout(boxes);
    v3->addWidget(Sgr2, 1);
    v3->addLayout(dialogButtonRow({BtnSil, BtnAktar}));
    Sayfalar->addTab(p3, QStringLiteral("&3 Çoklu Stok Gir"));
    // Keeps this button from becoming the one that Enter presses in the dialog.
    BtnEkle->setAutoDefault(false);
    connect(BtnEkle, &QPushButton::clicked, this, [this] { ekle(); });
    // No row is passed, so the grid's selection plays no part in what is removed. The cells are
    // copies, so they have to be rebuilt afterwards.
    connect(BtnSil, &QPushButton::clicked, this, [this] {
        m_secimKurali.sonSatiriSil();
        satirlariGoster();
    });
    connect(BtnAktar, &QPushButton::clicked, this, [this] {
        m_secim = m_secimKurali.stoklariAktar();
        accept();
    });

    // Page index 1 is the tab numbered 2. Connected before the starting page is chosen below, so a
    // dialog that opens on the special prices also starts with the focus in En.
    connect(Sayfalar, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1)
            En->setFocus();
    });
    Sgr1->installEventFilter(this);

    auto* v = new QVBoxLayout(this);
    v->addLayout(head);
    v->addWidget(Sayfalar, 1);
    resize(620, 420);

    // A stock with special prices opens on them with the first row current. Otherwise the first
    // sales price is current and its grid has the focus, so a single Enter takes sales price 1.
    if (m_secimKurali.ozelFiyatVar()) {
        Sayfalar->setCurrentIndex(1);
        if (model->rowCount() > 0)
            OzelFiyatlar->setCurrentIndex(model->index(0, 0));
    } else {
        Sgr1->setCurrentCell(0, 1);
        Sgr1->setFocus();
    }
}

TF_Fiyat_Secim::~TF_Fiyat_Secim() = default;

void TF_Fiyat_Secim::satisFiyatiSec()
{
    // currentRow is -1 when no cell is current, and then nothing is chosen. Row 1 asks the rules
    // for sales price 2.
    const int row = Sgr1->currentRow();
    if (row < 0)
        return;
    m_secim = m_secimKurali.satisFiyatiSec(row + 1);
    accept();
}

void TF_Fiyat_Secim::ozelFiyatSec()
{
    // An empty result leaves the dialog open and m_secim as it was.
    if (auto s = m_secimKurali.ozelFiyatSec()) {
        m_secim = std::move(s);
        accept();
    }
}

void TF_Fiyat_Secim::filtrele()
{
    runAction([this] {
        m_secimKurali.filtrele(En->text(), Boy->text(), Yuk->text());
        // Makes the first match current, so that Enter in a filter box followed by Enter in the
        // grid takes it. With no match there is no row to select.
        if (auto* m = qobject_cast<DatasetModel*>(OzelFiyatlar->model()); m && m->rowCount() > 0)
            OzelFiyatlar->setCurrentIndex(m->index(0, 0));
    });
}

void TF_Fiyat_Secim::ekle()
{
    runAction([this] {
        // The texts go to the rules as typed, and there are three outcomes. A message is shown and
        // the boxes keep their contents for correction; no message and no row added changes
        // nothing; an added row redraws the list, empties the boxes and returns to En3 for the
        // next entry.
        const FiyatSecim::Ekleme e = m_secimKurali.boyutSatiriEkle(En3->text(), Boy3->text(), Yuk3->text(), Adet->text());
        if (!e.mesaj.isEmpty()) {
            uyariGoster(e.mesaj);
            return;
        }
        if (!e.eklendi)
            return;
        satirlariGoster();
        for (QLineEdit* box : {En3, Boy3, Yuk3, Adet})
            box->clear();
        En3->setFocus();
    });
}

// Redraws the whole list from the rules' rows, which remain the real data. setRowCount drops
// surplus rows after a deletion, and setItem replaces and frees the old cell items.
void TF_Fiyat_Secim::satirlariGoster()
{
    const auto& rows = m_secimKurali.boyutSatirlari();
    Sgr2->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const BoyutSatiri& r = rows[size_t(i)];
        const QStringList cells = {QString::number(r.sira),
                                   r.en,
                                   r.boy,
                                   r.yukseklik,
                                   r.adet,
                                   report::formatNumber(r.fiyat, QStringLiteral("0.00")),
                                   r.renk,
                                   report::formatNumber(r.maliyet, QStringLiteral("0.00"))};
        for (int c = 0; c < cells.size(); ++c)
            Sgr2->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
}

bool TF_Fiyat_Secim::eventFilter(QObject* watched, QEvent* event)
{
    // Only Enter on the main keyboard or the keypad is handled; other events take the normal path.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
    if (watched == Sgr1) {
        satisFiyatiSec();
    } else if (watched == OzelFiyatlar) {
        ozelFiyatSec();
    } else if (watched == En || watched == Boy || watched == Yuk) {
        // Enter in a filter box does not choose yet: it moves to the list, where a second Enter
        // takes the current row.
        OzelFiyatlar->setFocus();
    } else if (watched == Adet) {
        ekle();
    } else if (watched == En3 || watched == Boy3 || watched == Yuk3) {
        // The boxes were created in entry order, which is also the default tab order, so Enter
        // walks from En3 to Boy3, Yuk3 and Adet. Enter in Adet adds the row, and the focus returns
        // to En3 on success.
        focusNextChild();
    } else {
        return QDialog::eventFilter(watched, event);
    }
    // Consumes the key, so the dialog does not also react to Enter by pressing a default button.
    return true;
}

} // namespace darvo::stock
