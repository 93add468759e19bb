/*
 * Lets the user settle the serial numbers of one stock line, in one of two modes fixed at
 * construction by m_secim.giris(). On a receipt, numbers are typed or generated into a list of new
 * ones; otherwise existing numbers are marked in the grid. The marks, the new numbers and the
 * table all live in m_secim, and the widgets only mirror them, so a change there has to be
 * followed by goster() or yenileriGoster(). Actions run inside runAction. aktar() ends the dialog
 * with a result in m_sonuc, secimIptal() without one.
 */
#include "stock/forms/TF_Stok_SeriNo.h"

#include "db/DatasetModel.h"
#include "ui/EditButtons.h"
#include "ui/ErrorReporting.h"
#include "ui/PickGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo::stock {

namespace {

// Marked units stand out in the grid.
class IsaretModeli : public QIdentityProxyModel {
public:
    IsaretModeli(SeriNoSecimi& secim, QObject* parent) : QIdentityProxyModel(parent), m_secim(secim) {}

    // The row can be passed to m_secim as it is because an identity proxy keeps the row numbers of
    // its source. Roles other than background and font fall through to the source model, so a
    // marked row keeps its text.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (m_secim.isaretli(index.row())) {
            if (role == Qt::BackgroundRole)
                return QColor(0xFF, 0xD8, 0x6B);
            if (role == Qt::FontRole) {
                QFont f;
                f.setBold(true);
                return f;
            }
        }
        return QIdentityProxyModel::data(index, role);
    }
    // Marks are kept outside the model, so no model signal tells the view about them; this one
    // makes it ask for the colours again. With no rows the last index would be row -1, hence the
    // check.
    void tazele()
    {
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }

private:
    SeriNoSecimi& m_secim;
};

} // namespace

TF_Stok_SeriNo::TF_Stok_SeriNo(const QSqlDatabase& db, const SeriSatir& satir, QWidget* parent)
    : QDialog(parent), m_port(this), m_secim(db, satir, m_port)
{
    setObjectName(QStringLiteral("F_Stok_SeriNo"));
    setWindowTitle(QStringLiteral("Stok Seri No"));
    const bool giris = m_secim.giris();

    // ---- counts ----
    LabelAdet = new QLabel(QString::number(m_secim.gereken()), this);
    LabelSecim = new QLabel(this);
    QFont kalin = LabelAdet->font();
    kalin.setBold(true);
    kalin.setPointSizeF(kalin.pointSizeF() * 1.3);
    LabelAdet->setFont(kalin);
    LabelSecim->setFont(kalin);
    auto* sayilar = new QHBoxLayout;
    sayilar->addWidget(new QLabel(QStringLiteral("Girilecel Seri No Adeti "), this));
    sayilar->addWidget(LabelAdet);
    sayilar->addSpacing(40);
    sayilar->addWidget(new QLabel(QStringLiteral("Seçilen Seri No Adeti "), this));
    sayilar->addWidget(LabelSecim);
    sayilar->addStretch(1);

    // ---- the box: entry on a receipt, narrowing in both modes ----
    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(30);
    BtnEkle = new QPushButton(QStringLiteral("Ekle >>"), this);
    BtnUret = new QPushButton(QStringLiteral("Seri No Üret [F7]"), this);
    auto* girisSatiri = new QHBoxLayout;
    girisSatiri->addWidget(new QLabel(QStringLiteral("Seri No Giriş :"), this));
    girisSatiri->addWidget(Edit1, 1);
    girisSatiri->addWidget(BtnEkle);
    girisSatiri->addWidget(BtnUret);
    BtnEkle->setVisible(giris);
    BtnUret->setVisible(giris);

    // ---- the stock's numbers ----
    Grid = new QTableView(this);
    m_model = new DatasetModel(&m_secim.liste(), this);
    m_model->setColumns({{QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu")},
                         {QStringLiteral("SERINO"), QStringLiteral("Stok Seri No")}});
    auto* isaret = new IsaretModeli(m_secim, this);
    isaret->setSourceModel(m_model);
    // goster() casts the grid's model to IsaretModeli without a check, so this proxy must stay the
    // model set on the grid.
    Grid->setModel(isaret);
    pickGrid(Grid);
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 6);
    Grid->setColumnWidth(0, 150);
    Grid->installEventFilter(this);
    // The condition keeps the table from following the grid's current row while a record is being
    // edited.
    followCurrentRow(Grid, m_secim.liste(), [this] { return !m_secim.liste().isEditing(); });
    connect(Grid, &QTableView::clicked, this, [this] { goster(); });
    // Outside a receipt, a double click is the short way for a single number: mark the row and
    // hand the selection over at once.
    connect(Grid, &QTableView::doubleClicked, this, [this] {
        if (m_secim.giris())
            return;
        isaretle(false);
        aktar();
    });

    // ---- the new numbers (receipt) ----
    LabelYeni = new QLabel(this);
    ListBox1 = new QListWidget(this);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // The position in the list box serves as the index into yeniler(), which holds because
        // yenileriGoster() fills the box in that order. It is read first, as the refill deletes
        // the item.
        m_secim.yeniCikar(ListBox1->row(item));
        yenileriGoster();
    });
    auto* yeniler = new QVBoxLayout;
    yeniler->addWidget(LabelYeni);
    yeniler->addWidget(ListBox1, 1);
    LabelYeni->setVisible(giris);
    ListBox1->setVisible(giris);

    auto* orta = new QHBoxLayout;
    orta->addWidget(Grid, 3);
    orta->addLayout(yeniler, giris ? 2 : 0);

    // ---- buttons ----
    BtnYeniKayit = new QPushButton(QStringLiteral("Yeni Kayıt"), this);
    BtnKaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    BtnIptal = new QPushButton(QStringLiteral("İptal"), this);
    BtnKayitSil = new QPushButton(QStringLiteral("Kayıt Sil"), this);
    BtnAktar = new QPushButton(QStringLiteral("Seçimi Aktar (F2)"), this);
    BtnSecimIptal = new QPushButton(QStringLiteral("Seçimi İptal Et (F3)"), this);
    auto* dugmeler = new QHBoxLayout;
    for (QPushButton* b : {BtnYeniKayit, BtnKaydet, BtnIptal, BtnKayitSil}) {
        b->setVisible(giris);
        dugmeler->addWidget(b);
    }
    dugmeler->addStretch(1);
    dugmeler->addWidget(BtnAktar);
    dugmeler->addWidget(BtnSecimIptal);
    for (QPushButton* b : {BtnEkle, BtnUret, BtnYeniKayit, BtnKaydet, BtnIptal, BtnKayitSil, BtnAktar, BtnSecimIptal}) {
        // Without this QDialog could let Enter press one of the buttons. Taking no focus keeps the
        // keys in the box or the grid after a click.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }

    auto* v = new QVBoxLayout(this);
    v->addLayout(sayilar);
    v->addLayout(girisSatiri);
    v->addLayout(orta, 1);
    v->addLayout(dugmeler);

    connect(BtnEkle, &QPushButton::clicked, this, [this] { ekle(); });
    connect(BtnUret, &QPushButton::clicked, this, [this] { uret(); });
    connect(BtnYeniKayit, &QPushButton::clicked, this, [this] { yeniKayit(); });
    bindSaveCancel(BtnKaydet, BtnIptal, m_secim.liste(), [this] { dugmeleriAyarla(); });
    connect(BtnKayitSil, &QPushButton::clicked, this, [this] { kayitSil(); });
    connect(BtnAktar, &QPushButton::clicked, this, [this] { aktar(); });
    connect(BtnSecimIptal, &QPushButton::clicked, this, [this] { secimIptal(); });
    // textChanged also fires for changes made by code, so the clear() in ekle() passes an empty
    // text to suz() as well.
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& t) {
        runAction([&] { m_secim.suz(t); });
        goster();
    });
    Edit1->installEventFilter(this);
    // The table's edit state drives "Kaydet" and "İptal"; after a post the
    // list is read again.
    Dataset& liste = m_secim.liste();
    liste.afterPost += [](Dataset& ds) { ds.refresh(); };
    for (auto* hook : {&liste.afterEdit, &liste.afterPost, &liste.afterCancel, &liste.afterInsert})
        *hook += [this](Dataset&) { dugmeleriAyarla(); };

    resize(820, 560);
    yenileriGoster();
    goster();
    dugmeleriAyarla();
    // Starts on the serial number column. An empty list leaves the grid without a current row,
    // which isaretle() allows for.
    if (m_model->rowCount() > 0)
        Grid->setCurrentIndex(Grid->model()->index(0, 1));
    if (giris)
        Edit1->setFocus();
    else
        Grid->setFocus();
}

TF_Stok_SeriNo::~TF_Stok_SeriNo() = default;

// To be called after anything that may change the marks or the rows; it renews the count and the
// colours together.
void TF_Stok_SeriNo::goster()
{
    LabelSecim->setText(QString::number(m_secim.secilen()));
    static_cast<IsaretModeli*>(Grid->model())->tazele();
}

// Rebuilds the whole list box from m_secim, then calls goster() so that the selected count follows
// too.
void TF_Stok_SeriNo::yenileriGoster()
{
    ListBox1->clear();
    ListBox1->addItems(m_secim.yeniler());
    LabelYeni->setText(QStringLiteral("Yeni Eklenece Seri Nolar (") + QString::number(m_secim.yeniler().size())
                       + QStringLiteral(")"));
    goster();
}

void TF_Stok_SeriNo::dugmeleriAyarla()
{
    enableByEditState(m_secim.liste(), {BtnKaydet, BtnIptal}, {BtnYeniKayit, BtnKayitSil});
}

void TF_Stok_SeriNo::ekle()
{
    bool eklendi = false;
    // The flag starts as false and is set only when the call returns, so an action that ends in an
    // error counts as refused and leaves the text in the box.
    runAction([&] { eklendi = m_secim.ekle(Edit1->text()); });
    // Emptied for the next number; a refused one stays to be corrected.
    if (eklendi) {
        Edit1->clear();
        yenileriGoster();
    }
    Edit1->setFocus();
}

// The text of the box goes along as the input for the generated numbers and, unlike in ekle(),
// stays there afterwards.
void TF_Stok_SeriNo::uret()
{
    runAction([this] {
        if (m_secim.uret(Edit1->text()))
            yenileriGoster();
    });
}

void TF_Stok_SeriNo::yeniKayit()
{
    runAction([this] {
        if (m_secim.yeniKayit())
            yenileriGoster();
    });
}

void TF_Stok_SeriNo::kayitSil()
{
    runAction([this] { m_secim.kayitSil(); });
    goster();
}

// Works on the grid's current row and does nothing without one. With sonrakine the cursor then
// moves down in the same column, so repeated Space runs through the list; in a list of 3 rows, row
// 2 is the last and 2 + 1 < 3 fails, so the cursor stays.
void TF_Stok_SeriNo::isaretle(bool sonrakine)
{
    const int row = Grid->currentIndex().row();
    if (row < 0)
        return;
    runAction([&] { m_secim.isaretle(row); });
    goster();
    if (sonrakine && row + 1 < Grid->model()->rowCount())
        Grid->setCurrentIndex(Grid->model()->index(row + 1, Grid->currentIndex().column()));
}

// The dialog closes only if m_secim hands over a result; with none it stays open and m_sonuc is
// untouched. The result is stored before accept(), so it is there when the caller gets control
// back.
void TF_Stok_SeriNo::aktar()
{
    runAction([this] {
        if (auto s = m_secim.aktar()) {
            m_sonuc = std::move(s);
            accept();
        }
    });
}

void TF_Stok_SeriNo::secimIptal()
{
    m_sonuc.reset();
    reject();
}

// Gets the keys that the focused widget has not used up. Escape is taken here rather than left to
// QDialog so that it goes through secimIptal() and clears m_sonuc, just like F3. F7 does nothing
// outside a receipt, where its button is hidden too.
void TF_Stok_SeriNo::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F2:
        aktar();
        return;
    case Qt::Key_F3:
    case Qt::Key_Escape:
        secimIptal();
        return;
    case Qt::Key_F7:
        if (m_secim.giris())
            uret();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return; // no default button
    default:
        QDialog::keyPressEvent(event);
    }
}

bool TF_Stok_SeriNo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // On a receipt Enter adds the number typed; otherwise the box only narrows the list, and
        // Enter moves to the grid, where Space marks.
        if (watched == Edit1 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            if (m_secim.giris())
                ekle();
            else
                Grid->setFocus();
            return true;
        }
        // Handled before the table view sees it, since the view has its own use for Space. On a
        // receipt the key is left to the view, as nothing is marked there.
        if (watched == Grid && key == Qt::Key_Space && !m_secim.giris()) {
            isaretle(true);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace darvo::stock
