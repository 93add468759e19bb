/*
 * Lays out the definition list windows and connects their buttons to the list each one edits. The
 * base class sets up the window, the grid and the buttons; TekStokListesiEditoru adds one list,
 * which it owns and opens in its constructor. The concrete windows then only choose the list, the
 * columns, the captions and the size, so their layout code can count on an open list.
 */
#include "stock/forms/StokListeEditoru.h"

#include "stock/StockLookups.h"
#include "ui/ChoiceCells.h"

#include <QTableView>

namespace darvo {

using stock::Liste;
using stock::ListeTanimi;
using stock::TanimListesi;

StokListeEditoru::StokListeEditoru(const ListeTanimi& tanim, QWidget* parent) : ListEditorForm(parent)
{
    // Qt::Window keeps the editor a window of its own even when it is given a parent.
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    setWindowTitle(tanim.baslik);
}

void StokListeEditoru::setUpFamily(TanimListesi& liste, QList<DatasetModel::Column> columns,
                                   const QStringList& readOnlyFields, int newColumn)
{
    const ListeTanimi& tanim = liste.tanim();
    if (columns.isEmpty())
        columns = {{tanim.adAlani, tanim.kolonBasligi}};
    setUpList(liste.rows(), columns, {Button::Yeni, Button::Kaydet, Button::Iptal, Button::Sil, Button::Kapat},
              readOnlyFields);
    // Both actions hold liste by reference, so the list must live as long as the window can call
    // them; m_liste does, being a member.
    setNewRowAction([&liste] { return liste.yeniKayit(); }, newColumn);
    setDeleteAction([&liste] { liste.kayitSil(); });
    m_port.setControl(tanim.adAlani, Grid);
}

void StokListeEditoru::plainCaptions()
{
    setCaption(Button::Yeni, QStringLiteral("Yeni Kayıt"));
    setCaption(Button::Kaydet, QStringLiteral("Kaydet"));
    setCaption(Button::Iptal, QStringLiteral("İptal"));
    setCaption(Button::Sil, QStringLiteral("Kayıt Sil"));
    setCaption(Button::Kapat, QStringLiteral("Kapat"));
}

// m_port belongs to the base class and so exists before m_liste, which is given it here.
TekStokListesiEditoru::TekStokListesiEditoru(Liste liste, const QSqlDatabase& db, QWidget* parent)
    : StokListeEditoru(ListeTanimi::of(liste), parent), m_liste(db, liste, m_port)
{
    m_liste.open();
}

void TekStokListesiEditoru::tekKolonluKur(const QString& nesneAdi, int genislik, bool duzBasliklar)
{
    setObjectName(nesneAdi);
    setUpFamily(m_liste);
    // Without this call the buttons keep the captions that setUpList() gave them.
    if (duzBasliklar)
        plainCaptions();
    resize(genislik, 420);
}

TF_Stok_Gruplari::TF_Stok_Gruplari(const QSqlDatabase& db, QWidget* parent)
    : TekStokListesiEditoru(Liste::StokGrubu, db, parent)
{
    tekKolonluKur(QStringLiteral("F_Stok_Gruplari"), 360, false);
}

TF_Uretici_Firma::TF_Uretici_Firma(const QSqlDatabase& db, QWidget* parent)
    : TekStokListesiEditoru(Liste::UreticiFirma, db, parent)
{
    tekKolonluKur(QStringLiteral("F_Uretici_Firma"), 400);
}

void TF_Uretici_Firma::FormActivate()
{
    m_liste.reread();
}

TF_Stok_Raf::TF_Stok_Raf(const QSqlDatabase& db, QWidget* parent) : TekStokListesiEditoru(Liste::Raf, db, parent)
{
    tekKolonluKur(QStringLiteral("F_Stok_Raf"), 380);
}

TF_Stok_Birimleri::TF_Stok_Birimleri(const QSqlDatabase& db, QWidget* parent)
    : TekStokListesiEditoru(Liste::Birim, db, parent)
{
    // A unit's official unit is the code its e-document lines carry, and the
    // one a new card of the unit takes: a unit the firm adds gets it here.
    setObjectName(QStringLiteral("F_Stok_Birimleri"));
    // Two columns are needed here, so the window calls setUpFamily() itself instead of
    // tekKolonluKur().
    setUpFamily(m_liste, {{QStringLiteral("BIRIMADI"), m_liste.tanim().kolonBasligi},
                          {QStringLiteral("STOK_BIRIM_ID"), QStringLiteral("Resmi Birim")}});
    plainCaptions();
    // The first choice carries a null int, so "<Seçimsiz>" stands for no official unit and not for
    // unit 0.
    Choices resmiBirimler{{QVariant(QMetaType::fromType<int>()), QStringLiteral("<Seçimsiz>")}};
    resmiBirimler += lookup(db, Lookup::StockUnitNames);
    new ChoiceCells(Grid, model(), QStringLiteral("STOK_BIRIM_ID"), resmiBirimler);
    Grid->setColumnWidth(0, 160);
    Grid->setColumnWidth(1, 200);
    resize(440, 420);
}

} // namespace darvo
