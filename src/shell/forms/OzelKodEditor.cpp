#include "shell/forms/OzelKodEditor.h"

#include "core/Rights.h"
#include "ui/DatasetGridModel.h"
#include "ui/ErrorReporting.h"
#include "ui/InputQuery.h"
#include "ui/MessageBoxes.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

OzelKodEditor::OzelKodEditor(OzelKodTuru tur, int listeNo, const QSqlDatabase& db, QWidget* parent)
    : QWidget(parent), m_liste(db, tur)
{
    const OzelKodAilesi& aile = m_liste.aile();
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    setWindowTitle(aile.baslik);
    requireRightsOn(m_liste.codes(), QString::fromLatin1(RightsCode));
    m_liste.open(listeNo);

    m_model = new DatasetGridModel(&m_liste.codes(), this);
    m_model->setColumns({{aile.kolon, m_liste.gridTitle()}});
    Grid = new QTableView(this);
    Grid->setModel(m_model);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->verticalHeader()->setDefaultSectionSize(22);

    YeniKayit = new QPushButton(QStringLiteral("Y&eni Kayıt"), this);
    KayitSil = new QPushButton(QStringLiteral("Kayıt &Sil"), this);
    Kaydet = new QPushButton(QStringLiteral("K&aydet"), this);
    Iptal = new QPushButton(QStringLiteral("İ&ptal"), this);
    Kapat = new QPushButton(QStringLiteral("&Kapat"), this);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {YeniKayit, KayitSil, Kaydet, Iptal, Kapat}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Grid, 1);
    layout->addLayout(buttons);
    resize(430, 380);

    Dataset& codes = m_liste.codes();
    connect(YeniKayit, &QPushButton::clicked, this, [this] { runAction([this] { yeniKayit(); }); });
    connect(KayitSil, &QPushButton::clicked, this, [this] { runAction([this] { kayitSil(); }); });
    connect(Kaydet, &QPushButton::clicked, this, [this] { runAction([this] { m_liste.codes().post(); }); });
    connect(Iptal, &QPushButton::clicked, this, [this] { runAction([this] { m_liste.codes().cancel(); }); });
    connect(Kapat, &QPushButton::clicked, this, &QWidget::close);

    // The grid's current row is the list's current code, both ways.
    connect(&codes, &Dataset::currentChanged, this, [this](int row) {
        if (row >= 0 && Grid->currentIndex().row() != row)
            Grid->setCurrentIndex(m_model->index(row, 0));
    });
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                Dataset& ds = m_liste.codes();
                if (current.isValid() && current.row() != ds.recNo())
                    runAction([&] { ds.setRecNo(current.row()); });
            });
    connect(&codes, &Dataset::stateChanged, this, [this] { updateButtons(); });
    updateButtons();

    new KeyPreview(this, [this](QKeyEvent* e) {
        bool used = false;
        const bool completed = runAction([&] {
            used = applyFormKeys(this, e, [this](int key, Qt::KeyboardModifiers) {
                return handleKey(key);
            });
        });
        return used || !completed;
    });
}

OzelKodEditor::~OzelKodEditor()
{
    // The grid goes before the list it shows.
    delete Grid;
    Grid = nullptr;
}

void OzelKodEditor::updateButtons()
{
    const bool entering = m_liste.entering();
    Kaydet->setEnabled(entering);
    Iptal->setEnabled(entering);
}

bool OzelKodEditor::handleKey(int key)
{
    switch (key) {
    case Qt::Key_F12: // Esc arrives as F12
        close();
        return true;
    case Qt::Key_F2:
        m_liste.codes().post();
        return true;
    case Qt::Key_F3:
        m_liste.codes().cancel();
        return true;
    default:
        return false;
    }
}

void OzelKodEditor::yeniKayit()
{
    const OzelKodAilesi& aile = m_liste.aile();
    const std::optional<QString> kod = InputQuery({aile.girisBasligi, aile.girisSorusu, QString(), aile.uzunluk}, this);
    if (!kod)
        return;
    if (m_liste.addNew(*kod)) {
        Grid->setFocus();
        Grid->setCurrentIndex(m_model->index(m_liste.codes().recNo(), 0));
    }
}

void OzelKodEditor::kayitSil()
{
    Dataset& codes = m_liste.codes();
    if (codes.isEmpty() && !codes.isEditing())
        return;
    if (evetHayir(QStringLiteral("Kayıt Silmek Üzersiniz Onaylıyormusunuz?")))
        codes.remove();
}

} // namespace darvo
