/*
 * Edits the menu items in a grid over m_liste, with two boxes above it that search at each change
 * of their text. The constructor opens the list, then sets up the columns, the cell editors and
 * the searches. formKey adds rows and starts the choice of a stock card, and a double click in the
 * two stock card columns starts that choice as well. Closing only hides the window, so
 * FormActivate has to renew the group choices when it comes back.
 */
#include "restaurant/forms/TF_Adisyon_Stok.h"

#include "ui/AmountCells.h"
#include "ui/ChoiceCells.h"
#include "ui/ErrorReporting.h"
#include "ui/GridRows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

namespace {
// Names a column whose text is computed by a function set in the constructor; columnOf finds the
// column by this name.
const QString kAsilStokAdiKolonu = QStringLiteral("#ASILAD");
}

TF_Adisyon_Stok::TF_Adisyon_Stok(const QSqlDatabase& db, restaurant::MenuUrunListesi::StokSecici stokSec,
                                 QWidget* parent)
    : ListEditorForm(parent), m_liste(db, m_port, std::move(stokSec))
{
    setObjectName(QStringLiteral("F_Adisyon_Stok"));
    setWindowTitle(QStringLiteral("Adisyon Stok"));
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    setProperty(kFormHiddenOnClose, true);

    // Opened before setUpList is given its dataset.
    m_liste.open();
    setUpList(m_liste.urunler(),
              {{QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu")},
               {QStringLiteral("STOK_ADI"), QStringLiteral("Stok Adı ")},
               {QStringLiteral("FIYAT"), QStringLiteral("Fiyat"), 2},
               {QStringLiteral("ZORUNLUMIKTAR"), QStringLiteral("Miktar")},
               {QStringLiteral("GRUP"), QStringLiteral("Grup")},
               {QStringLiteral("ASIL_STOK"), QStringLiteral("Asıl Stok Kodu")},
               {kAsilStokAdiKolonu, QStringLiteral("Asıl Stok Adı")}},
              {Button::Kaydet, Button::Iptal, Button::Sil, Button::Kapat});
    setCaption(Button::Kaydet, QStringLiteral("Kaydet"));
    setCaption(Button::Iptal, QStringLiteral("İptal "));
    setCaption(Button::Sil, QStringLiteral("Sil "));
    setCaption(Button::Kapat, QStringLiteral("Kapat"));
    setDeleteAction([this] { m_liste.sil(); });

    model()->setDecimalRange(QStringLiteral("ZORUNLUMIKTAR"), 0, 4);
    const int asilAdKolonu = model()->columnOf(kAsilStokAdiKolonu);
    // The name is asked for by row whenever the cell is drawn, so nothing has to be copied into
    // the list.
    model()->setColumnText(asilAdKolonu, [this](int row) { return m_liste.asilStokAdi(row); });
    new AmountCells(Grid, model(), {QStringLiteral("FIYAT"), QStringLiteral("ZORUNLUMIKTAR")});
    m_grupHucreleri = new ChoiceCells(Grid, model(), QStringLiteral("GRUP"), restaurant::menuGruplari(db));
    // The six typed columns; the computed name column is left out because nothing is entered
    // there.
    for (const char* alan : {"STOKKODU", "STOK_ADI", "FIYAT", "ZORUNLUMIKTAR", "GRUP", "ASIL_STOK"})
        m_port.setControl(QString::fromLatin1(alan), Grid);

    // ---- the search boxes ----
    EditStokKodu = new QLineEdit(this);
    EditStokKodu->setObjectName(QStringLiteral("EditStokKodu"));
    EditStokKodu->setMaxLength(15);
    EditStokAdi = new QLineEdit(this);
    EditStokAdi->setObjectName(QStringLiteral("EditStokAdi"));
    EditStokAdi->setMaxLength(50);
    auto* arama = new QGridLayout;
    captionRow(arama, 0, 0, QStringLiteral("Stok Kodu :"), EditStokKodu);
    captionRow(arama, 0, 2, QStringLiteral("Stok Adı :"), EditStokAdi);
    arama->setColumnStretch(1, 1);
    arama->setColumnStretch(3, 2);
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, arama);
    const auto ara = [this] {
        runAction([this] { m_liste.ara(EditStokKodu->text(), EditStokAdi->text()); });
    };
    // textChanged also comes when code sets the text, not only when the user types. Either box
    // searches with the texts of both.
    connect(EditStokKodu, &QLineEdit::textChanged, this, ara);
    connect(EditStokAdi, &QLineEdit::textChanged, this, ara);

    // The first press of the double click has already made the clicked cell current, so asking for
    // the current column is enough.
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (asilStokKolonunda())
            runAction([this] { m_liste.asilStokSec(); });
    });

    // Six widths for seven columns; the last one, "Asıl Stok Adı", gets none here.
    const int genislikler[] = {110, 240, 90, 70, 130, 130};
    for (int i = 0; i < int(std::size(genislikler)); ++i)
        Grid->setColumnWidth(i, genislikler[i]);
    setTabOrder(EditStokKodu, EditStokAdi);
    setTabOrder(EditStokAdi, Grid);
    resize(1040, 560);
}

TF_Adisyon_Stok::~TF_Adisyon_Stok()
{
    // The grid goes before the list it shows.
    deleteGrid();
}

void TF_Adisyon_Stok::FormActivate()
{
    (void)takeRequest();
    // The choices filled in by the constructor would grow old, since the same window is shown
    // again after being closed.
    runAction([this] { m_grupHucreleri->setChoices(restaurant::menuGruplari(m_liste.urunler().database())); });
}

bool TF_Adisyon_Stok::asilStokKolonunda() const
{
    // With no current cell the column is -1, which is ruled out before the comparisons.
    const int kolon = Grid->currentIndex().column();
    return kolon >= 0 && (kolon == model()->columnOf(QStringLiteral("ASIL_STOK")) || kolon == model()->columnOf(kAsilStokAdiKolonu));
}

void TF_Adisyon_Stok::yeniSatir()
{
    Dataset& ds = m_liste.urunler();
    // Comes before append, so if it throws no new row is started.
    ds.checkBrowseMode();
    ds.append();
    Grid->setFocus();
    Grid->setCurrentIndex(model()->index(ds.recNo(), 0));
}

bool TF_Adisyon_Stok::formKey(int key, Qt::KeyboardModifiers modifiers)
{
    // An open cell editor holds the focus itself, so these keys stay with the editor while a cell
    // is being typed.
    if (modifiers != Qt::NoModifier || QApplication::focusWidget() != Grid)
        return false;
    Dataset& ds = m_liste.urunler();
    switch (key) {
    case Qt::Key_F10:
        if (!asilStokKolonunda())
            return false;
        m_liste.asilStokSec();
        return true;
    case Qt::Key_Insert:
        yeniSatir();
        return true;
    // Down is left to the grid while a row is being typed or another row lies below. With three
    // rows, row 1 is below the last index 2 and the grid moves on; row 2 is not, and a new row
    // starts. An empty list starts one too.
    case Qt::Key_Down:
        // Down past the last row starts a new one, as in any typed grid.
        if (ds.isEditing() || (!ds.isEmpty() && Grid->currentIndex().row() < ds.recordCount() - 1))
            return false;
        yeniSatir();
        return true;
    default:
        return false;
    }
}

void TF_Adisyon_Stok::closeEvent(QCloseEvent* event)
{
    // Only hidden: the next opening shows the window as it was left.
    event->ignore();
    // An ignored close event leaves the window visible, so it has to be hidden by hand.
    hide();
}

} // namespace darvo
