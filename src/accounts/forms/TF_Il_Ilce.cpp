/*
 * Shows two lists over the datasets of one IlIlce object and passes the buttons on to it.
 * Selection runs both ways: choosing a row moves the dataset, and a move of the dataset selects
 * the row. Each direction compares row numbers first, which keeps the two from calling each other
 * without end. The window itself holds no data; adding, saving and undoing are all calls on IlIlce
 * made inside runAction.
 */
#include "accounts/forms/TF_Il_Ilce.h"

#include "db/Connection.h"
#include "db/DatasetModel.h"
#include "core/Rights.h"
#include "ui/ErrorReporting.h"
#include "ui/InputQuery.h"
#include "ui/MessageBoxes.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

namespace {

// The model and the view become children of parent, so the caller frees neither; ds stays with its
// owner.
QTableView* liste(Dataset* ds, const QString& field, const QString& caption, QWidget* parent)
{
    auto* model = new DatasetModel(ds, parent);
    model->setColumns({{field, caption}});
    auto* view = new QTableView(parent);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    // The dataset's current row follows the list's.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, parent,
                     [ds](const QModelIndex& now) {
                         // Row and record number are compared without an offset, so both count
                         // from 0. When the dataset already stands on row 3 and the list follows
                         // to 3, nothing more is done.
                         if (now.isValid() && ds->isActive() && now.row() != ds->recNo())
                             runAction([&] { ds->setRecNo(now.row()); });
                     });
    QObject::connect(ds, &Dataset::currentChanged, view, [view, model](int row) {
        // A negative row means there is no record to show, and the list keeps its place.
        if (row >= 0 && view->currentIndex().row() != row)
            view->setCurrentIndex(model->index(row, 0));
    });
    return view;
}

} // namespace

TF_Il_Ilce::TF_Il_Ilce(QWidget* parent) : TF_Il_Ilce(Connection::main(), parent) {}

// CustomizeWindowHint drops the default title bar buttons and just the title is asked back, so
// "Kapat" and Esc are there to call close().
TF_Il_Ilce::TF_Il_Ilce(const QSqlDatabase& db, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("F_Il_Ilce"));
    setWindowTitle(QStringLiteral("İl ve İlçeler"));
    // Closing also deletes the window, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);

    IlIlce::Etkilesim etkilesim;
    etkilesim.hak = [](const QString& kod, QChar harf) { return checkRight(kod, harf); };
    etkilesim.uyari = [](const QString& metin) { uyariGoster(metin); };
    // The callbacks are filled in before this line because the struct is moved into IlIlce here.
    m_iller = std::make_unique<IlIlce>(db, std::move(etkilesim));
    m_iller->open();

    auto* ilKutu = new QGroupBox(QStringLiteral("İl (Şehir)"), this);
    auto* ilceKutu = new QGroupBox(QStringLiteral("İlçe"), this);
    IlListe = liste(&m_iller->iller(), QStringLiteral("ILADI"), QStringLiteral("İl Adı"), ilKutu);
    IlceListe = liste(&m_iller->ilceler(), QStringLiteral("ILCEADI"), QStringLiteral("İlçe Adı"), ilceKutu);
    (new QVBoxLayout(ilKutu))->addWidget(IlListe);
    (new QVBoxLayout(ilceKutu))->addWidget(IlceListe);

    BtnIlEkle = new QPushButton(QStringLiteral("İl Ekle"), this);
    BtnIlceEkle = new QPushButton(QStringLiteral("ilçe Ekle"), this);
    BtnKaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    BtnIptal = new QPushButton(QStringLiteral("İptal"), this);
    BtnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    auto* tuslar = new QHBoxLayout;
    for (QPushButton* b : {BtnIlEkle, BtnIlceEkle, BtnKaydet, BtnIptal, BtnKapat}) {
        b->setAutoDefault(false);
        tuslar->addWidget(b);
    }
    auto* v = new QVBoxLayout(this);
    v->addWidget(ilKutu, 1);
    v->addWidget(ilceKutu, 1);
    v->addLayout(tuslar);
    setFixedSize(420, 560);

    connect(BtnIlEkle, &QPushButton::clicked, this, [this] { IlEkle(); });
    connect(BtnIlceEkle, &QPushButton::clicked, this, [this] { IlceEkle(); });
    connect(BtnKaydet, &QPushButton::clicked, this, [this] { runAction([this] { m_iller->kaydet(); }); });
    connect(BtnIptal, &QPushButton::clicked, this, [this] { runAction([this] { m_iller->iptal(); }); });
    connect(BtnKapat, &QPushButton::clicked, this, &QWidget::close);
    new KeyPreview(this, [this](QKeyEvent* e) {
        // The keypad flag is masked out; Esc together with Shift, Ctrl or Alt is not taken.
        if (e->key() != Qt::Key_Escape || (e->modifiers() & ~Qt::KeypadModifier))
            return false;
        close();
        return true;
    });
    // Done last, when both lists are connected, so that the dataset follows this first selection
    // too. An empty table has no row to select.
    if (!m_iller->iller().isEmpty())
        IlListe->setCurrentIndex(IlListe->model()->index(0, 0));
}

TF_Il_Ilce::~TF_Il_Ilce() = default;

void TF_Il_Ilce::IlEkle()
{
    runAction([this] {
        // No value from the prompt adds nothing; a text goes to ilEkle as typed, with no check
        // here.
        const std::optional<QString> ad = InputQuery({QStringLiteral("Il Girişi "), QStringLiteral("Yeni il Girniz")}, this);
        if (ad)
            m_iller->ilEkle(*ad);
    });
}

void TF_Il_Ilce::IlceEkle()
{
    runAction([this] {
        const std::optional<QString> ad = InputQuery({QStringLiteral("Ilçe Girişi "), QStringLiteral("Yeni ilçe Girniz")}, this);
        // Just the name is passed, so the province it belongs to depends on the state of m_iller,
        // which the upper list steers.
        if (ad)
            m_iller->ilceEkle(*ad);
    });
}

} // namespace darvo
