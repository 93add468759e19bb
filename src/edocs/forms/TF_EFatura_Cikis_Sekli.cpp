/*
 * Builds an editor window around a code list with one text column, and derives two windows from it
 * that differ in the list definition, the column heading and the object name. The base constructor
 * opens the list before its rows go to the grid, and routes adding and deleting back to the same
 * list object.
 */
#include "edocs/forms/TF_EFatura_Cikis_Sekli.h"

#include <QTableView>

namespace darvo {

EBelgeKodListesiFormu::EBelgeKodListesiFormu(const QSqlDatabase& db, edocs::EBelgeKodListesi::Tanim tanim,
                                             const QString& kolonBasligi, QWidget* parent)
    : ListEditorForm(parent), m_liste(db, m_port, std::move(tanim))
{
    // CustomizeWindowHint with just the title hint leaves a title bar without the usual system
    // buttons, so leaving the window relies on the form's own button and key.
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Fatura Çıktı Şekilleri"));
    m_liste.open();
    setUpList(m_liste.rows(),
              {{QStringLiteral("INDEXNO"), QStringLiteral("#")}, {m_liste.tanim().alan, kolonBasligi}},
              {Button::Yeni, Button::Kaydet, Button::Iptal, Button::Sil, Button::Kapat}, {QStringLiteral("INDEXNO")}, 1);
    setNewRowAction([this] { return m_liste.yeniKayit(); }, 1);
    setDeleteAction([this] { m_liste.kayitSil(); });
    Grid->setColumnWidth(0, 50);
    Grid->setColumnWidth(1, 260);
    resize(480, 360);
    setMinimumSize(440, 320);
}

TF_EFatura_Cikis_Sekli::TF_EFatura_Cikis_Sekli(const QSqlDatabase& db, QWidget* parent)
    : EBelgeKodListesiFormu(db, edocs::EBelgeKodListesi::cikisSekilleri(), QStringLiteral("TIPI"), parent)
{
    setObjectName(QStringLiteral("F_EFatura_Cikis_Sekli"));
}

TF_Efatura_Senaryo::TF_Efatura_Senaryo(const QSqlDatabase& db, QWidget* parent)
    : EBelgeKodListesiFormu(db, edocs::EBelgeKodListesi::senaryolar(), QStringLiteral("SENARYO_ADI"), parent)
{
    setObjectName(QStringLiteral("F_Efatura_Senaryo"));
}

} // namespace darvo
