/*
 * Builds the warehouse window: a grid of warehouses on the inherited editor, and a side panel for
 * the three type lists. Both work on the same m_tanimlar, so the names edited in the panel are the
 * ones the grid's drop-downs offer, and a change signal refreshes those drop-downs. The lists are
 * opened before the columns, cells and panel are built on them. Saving and cancelling cover the
 * three type lists together, by button or by F2 and F3, and keys act according to where the focus
 * is.
 */
#include "stock/forms/TF_Depo.h"

#include "ui/ChoiceCells.h"
#include "ui/ErrorReporting.h"
#include "ui/PanelGrids.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

using stock::DepoTanimlari;
using stock::Liste;
using stock::ListeTanimi;

// m_port comes from the base class, which is constructed before the members, so it already exists
// when m_tanimlar receives it.
TF_Depo::TF_Depo(const QSqlDatabase& db, QWidget* parent)
    : StokListeEditoru(ListeTanimi::of(Liste::Depo), parent), m_tanimlar(db, m_port)
{
    setObjectName(QStringLiteral("F_Depo"));
    m_tanimlar.open();
    QList<DatasetModel::Column> columns{{QStringLiteral("DEPOADI"), QStringLiteral("Depo Adı")}};
    // The name is column 0, so type n lands exactly in column n. formKey relies on this when it
    // passes a column number on as a type number.
    for (int n = 1; n <= 3; ++n)
        columns.append({DepoTanimlari::tipAlani(n), m_tanimlar.tipler(n).tanim().baslik});
    setUpFamily(m_tanimlar.depolar(), columns);
    plainCaptions();
    for (int n = 1; n <= 3; ++n)
        m_typeCells[n - 1] = new ChoiceCells(Grid, model(), DepoTanimlari::tipAlani(n), m_tanimlar.tipler(n).choices());
    Grid->setColumnWidth(0, 130);
    for (int c = 1; c <= 2; ++c)
        Grid->setColumnWidth(c, 110);

    // A type added, renamed or deleted shows in the warehouse grid at once.
    connect(&stock::StockListEvents::instance(), &stock::StockListEvents::changed, this, [this](Liste liste) {
        // Lists other than the three types give 0 and are ignored; DepoTipi2 gives 2 and refreshes
        // m_typeCells[1]. With this window as the context object, the connection ends when the
        // window is destroyed, although the event source is shared.
        const int n = liste == Liste::DepoTipi1 ? 1 : liste == Liste::DepoTipi2 ? 2 : liste == Liste::DepoTipi3 ? 3 : 0;
        if (n > 0)
            m_typeCells[n - 1]->setChoices(m_tanimlar.tipler(n).choices());
    });

    setSidePanel(makeTypePanel());
    resize(820, 520);
}

QWidget* TF_Depo::makeTypePanel()
{
    DepoTipleri = new QGroupBox(QStringLiteral("Depo Tipleri"), this);
    auto* panel = new QVBoxLayout(DepoTipleri);
    for (int n = 1; n <= 3; ++n) {
        stock::TanimListesi& tipler = m_tanimlar.tipler(n);
        auto* box = new QGroupBox(tipler.tanim().baslik, DepoTipleri);
        auto* grid = new QTableView(box);
        auto* model = new DatasetGridModel(&tipler.rows(), grid);
        model->setColumns({{QStringLiteral("TIPINO"), QStringLiteral("Tip No")},
                           {QStringLiteral("TIPIADI"), QStringLiteral("Tip Adı")}});
        // The number is the database's.
        model->setReadOnlyFields({QStringLiteral("TIPINO")});
        followRows(grid, model, tipler.rows(), 1);
        grid->verticalHeader()->hide();
        grid->setColumnWidth(0, 50);
        auto* ekle = new QPushButton(QStringLiteral("Ekle"), box);
        auto* sil = new QPushButton(QStringLiteral("Sil"), box);
        auto* buttons = new QVBoxLayout;
        for (QPushButton* b : {ekle, sil}) {
            // In a dialog, Enter can press an auto-default button; switching that off keeps Enter
            // in the grid from adding or deleting a type.
            b->setAutoDefault(false);
            buttons->addWidget(b);
        }
        buttons->addStretch(1);
        auto* row = new QHBoxLayout(box);
        row->addWidget(grid, 1);
        row->addLayout(buttons);
        panel->addWidget(box, 1);

        // tipler refers to a list reached through m_tanimlar, so the captured reference outlives
        // this loop pass. grid and model are locals of the pass and are therefore captured by
        // value.
        connect(ekle, &QPushButton::clicked, this, [this, &tipler, grid, model] {
            runAction([&] {
                if (!tipler.yeniKayit())
                    return;
                grid->setFocus();
                // Column 1 is the type name; column 0 holds the read-only number, so typing has to
                // start here.
                grid->setCurrentIndex(model->index(tipler.rows().recNo(), 1));
            });
        });
        connect(sil, &QPushButton::clicked, this, [&tipler] { runAction([&] { tipler.kayitSil(); }); });
        // Each list reports to the one shared pair of buttons, so a change of state in any of them
        // re-evaluates both.
        connect(&tipler.rows(), &Dataset::stateChanged, this, [this] { updateTypeButtons(); });
        TipListe[n - 1] = grid;
        TipEkle[n - 1] = ekle;
        TipSil[n - 1] = sil;
    }
    TipKaydet = new QPushButton(QStringLiteral("Kaydet"), DepoTipleri);
    TipIptal = new QPushButton(QStringLiteral("İptal"), DepoTipleri);
    panel->addLayout(dialogButtonRow({TipKaydet, TipIptal}));
    connect(TipKaydet, &QPushButton::clicked, this, [this] { runAction([this] { m_tanimlar.tipleriKaydet(); }); });
    connect(TipIptal, &QPushButton::clicked, this, [this] { runAction([this] { m_tanimlar.tipleriIptal(); }); });
    // Sets the starting state, as no signal has done so yet. It dereferences both buttons and so
    // must follow their creation.
    updateTypeButtons();
    DepoTipleri->setFixedWidth(300);
    return DepoTipleri;
}

void TF_Depo::updateTypeButtons()
{
    const bool entering = m_tanimlar.tiplerGiriliyor();
    TipKaydet->setEnabled(entering);
    TipIptal->setEnabled(entering);
}

bool TF_Depo::inTypePanel() const
{
    // The focus widget is null when the application has no focus. An editor open inside one of the
    // type grids is a descendant of the panel and counts as inside.
    const QWidget* focus = QApplication::focusWidget();
    return focus && DepoTipleri && DepoTipleri->isAncestorOf(focus);
}

bool TF_Depo::formKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Every key pressed in the panel is decided here, so the space rule below is never reached
    // from a type list.
    if (inTypePanel()) {
        switch (key) {
        case Qt::Key_F2: m_tanimlar.tipleriKaydet(); return true;
        case Qt::Key_F3: m_tanimlar.tipleriIptal(); return true;
        case Qt::Key_F12: return true; // Esc closes from the warehouse grid only
        default: return false;
        }
    }
    // Space in the grid itself, not in a cell being typed into.
    if (key == Qt::Key_Space && modifiers == Qt::NoModifier && QApplication::focusWidget() == Grid) {
        // Columns 1 to 3 are passed as the type number: on column 2 the call is bosluk(2). The
        // name column, or -1 when no cell is current, becomes 0, meaning no type column.
        const int column = Grid->currentIndex().column();
        m_tanimlar.bosluk(column >= 1 && column <= 3 ? column : 0);
        return true;
    }
    return false;
}

} // namespace darvo
