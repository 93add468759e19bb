#include "shell/forms/TF_Kur_Baslik.h"

#include "ui/DatasetGridModel.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "ui/InputQuery.h"
#include "ui/MessageBoxes.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

TF_Kur_Baslik::TF_Kur_Baslik(const QSqlDatabase& db, QWidget* parent) : QWidget(parent), m_list(db)
{
    setObjectName(QStringLiteral("F_Kur_Baslik"));
    setWindowTitle(QStringLiteral("Kur Başlık"));
    m_list.open();

    Dataset& currencies = m_list.currencies();
    m_model = new DatasetGridModel(&currencies, this);
    m_model->setColumns({{QStringLiteral("KURNO"), QStringLiteral("Kur No")},
                         {QStringLiteral("KURADI"), QStringLiteral("Para Birimi")},
                         {QStringLiteral("MERKEZBANKASI"), QStringLiteral("Merkez Bankası Karşılığı")}});
    // The number is drawn when the currency is saved and never typed: rates
    // and documents refer to it.
    m_model->setReadOnlyFields({QStringLiteral("KURNO")});
    Grid = new QTableView(this);
    Grid->setModel(m_model);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->verticalHeader()->setDefaultSectionSize(22);

    YeniKayit = new QPushButton(QStringLiteral("Y&eni Kayıt"), this);
    Kaydet = new QPushButton(QStringLiteral("K&aydet"), this);
    Iptal = new QPushButton(QStringLiteral("İ&ptal"), this);
    KayitSil = new QPushButton(QStringLiteral("Kayıt &Sil"), this);
    Kapat = new QPushButton(QStringLiteral("&Kapat"), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {YeniKayit, Kaydet, Iptal, KayitSil, Kapat}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Grid, 1);
    layout->addLayout(buttons);
    resize(520, 360);

    connect(YeniKayit, &QPushButton::clicked, this, [this] { runAction([this] { yeniKayit(); }); });
    connect(Kaydet, &QPushButton::clicked, this, [this] { runAction([this] { m_list.currencies().post(); }); });
    connect(Iptal, &QPushButton::clicked, this, [this] { runAction([this] { m_list.currencies().cancel(); }); });
    connect(KayitSil, &QPushButton::clicked, this, [this] { runAction([this] { kayitSil(); }); });
    connect(Kapat, &QPushButton::clicked, this, &QWidget::close);

    connect(&currencies, &Dataset::currentChanged, this, [this](int row) {
        if (row >= 0 && Grid->currentIndex().row() != row)
            Grid->setCurrentIndex(m_model->index(row, 1));
    });
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                Dataset& ds = m_list.currencies();
                if (current.isValid() && current.row() != ds.recNo())
                    runAction([&] { ds.setRecNo(current.row()); });
            });
    connect(&currencies, &Dataset::stateChanged, this, [this] { updateButtons(); });
    updateButtons();

    new KeyPreview(this, [this](QKeyEvent* e) {
        bool used = false;
        const bool completed = runAction([&] {
            used = applyFormKeys(this, e, [this](int key, Qt::KeyboardModifiers) { return handleKey(key); });
        });
        return used || !completed;
    });
}

TF_Kur_Baslik::~TF_Kur_Baslik()
{
    // The grid goes before the list it shows.
    delete Grid;
}

void TF_Kur_Baslik::updateButtons()
{
    const bool entering = m_list.entering();
    Kaydet->setEnabled(entering);
    Iptal->setEnabled(entering);
}

bool TF_Kur_Baslik::handleKey(int key)
{
    switch (key) {
    case Qt::Key_F12: // Esc arrives as F12
        close();
        return true;
    case Qt::Key_F2:
        m_list.currencies().post();
        return true;
    case Qt::Key_F3:
        m_list.currencies().cancel();
        return true;
    default:
        return false;
    }
}

void TF_Kur_Baslik::yeniKayit()
{
    const std::optional<QString> name = InputQuery(
        {QStringLiteral("Kur Başlık"), QStringLiteral("Yeni Para Biriminin Kısa Adı"), QString(),
         CurrencyList::MaxNameLength},
        this);
    if (!name || !m_list.addNew(*name))
        return;
    // On to the central bank's name, which the user types next.
    Grid->setFocus();
    Grid->setCurrentIndex(m_model->index(m_list.currencies().recNo(), 2));
}

void TF_Kur_Baslik::kayitSil()
{
    Dataset& currencies = m_list.currencies();
    if (currencies.isEmpty() && !currencies.isEditing())
        return;
    if (evetHayir(QStringLiteral("Kayıt Silmek Üzersiniz Onaylıyormusunuz?")))
        currencies.remove();
}

} // namespace darvo
