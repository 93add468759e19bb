/*
 * Shows the equivalents of one stock and returns the one picked with Enter. MuadilListesi holds
 * the rows; DatasetModel presents them and SayiModeli, a proxy on top, only changes how the two
 * number columns look. followCurrentRow() ties the grid to the dataset, which is why
 * keyPressEvent() can ask m_liste for the choice without looking at the grid. secim() stays empty
 * unless sec() returned a row.
 */
#include "stock/forms/TF_Stok_Muadil_Secim.h"

#include "db/DatasetModel.h"
#include "report/ValueFormat.h"
#include "ui/PickGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo::stock {

namespace {

// Quantity ",0.####" and price ",0.00###", right-aligned.
class SayiModeli : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // Columns 2 and 3 are the quantity and the price in the order given to setColumns(); moving a
    // column there means changing the numbers here.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (index.column() >= 2 && role == Qt::DisplayRole) {
            // The raw value is read through EditRole, because the display text may already be
            // formatted and could not be converted back reliably.
            const QVariant raw = QIdentityProxyModel::data(index, Qt::EditRole);
            if (raw.isNull())
                return {};
            return report::formatNumber(report::toDecimal(raw),
                                        index.column() == 2 ? QStringLiteral(",0.####") : QStringLiteral(",0.00###"));
        }
        // The flags are returned as an int because a QVariant for the alignment role is read as a
        // number.
        if (index.column() >= 2 && role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

TF_Stok_Muadil_Secim::TF_Stok_Muadil_Secim(const QSqlDatabase& db, const QString& kod, const QString& ad,
                                           QWidget* parent)
    : QDialog(parent), m_liste(db, kod)
{
    setWindowTitle(QStringLiteral("Muadil Stok Seçim"));
    Kod = new QLabel(kod, this);
    Ad = new QLabel(ad, this);
    for (QLabel* l : {Kod, Ad})
        l->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    auto* head = new QHBoxLayout;
    head->addWidget(Kod);
    head->addWidget(Ad, 1);

    auto* model = new DatasetModel(&m_liste.liste(), this);
    model->setColumns({{QStringLiteral("MUADIL"), QStringLiteral("Stok Kodu ")},
                       {QStringLiteral("STOKAD"), QStringLiteral("Stok Adı")},
                       {QStringLiteral("MIKTAR"), QStringLiteral("Miktar")},
                       {QStringLiteral("SATISFIYATI1"), QStringLiteral("Birim Fiaytı")}});
    // The proxy keeps rows and columns one to one with the source, so a grid row is also a model
    // row.
    auto* view = new SayiModeli(this);
    view->setSourceModel(model);
    Sgr1 = pickGrid(new QTableView(this));
    Sgr1->setModel(view);
    Sgr1->setColumnWidth(0, 120);
    Sgr1->setColumnWidth(1, 240);
    Sgr1->setColumnWidth(2, 90);
    followCurrentRow(Sgr1, m_liste.liste());
    auto* v = new QVBoxLayout(this);
    v->addLayout(head);
    v->addWidget(Sgr1, 1);
    resize(600, 320);
    Sgr1->setFocus();
    // The first row is made current so that Enter works at once; an empty list is left without a
    // current row.
    if (view->rowCount() > 0)
        Sgr1->setCurrentIndex(view->index(0, 0));
}

void TF_Stok_Muadil_Secim::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // When sec() gives nothing the dialog stays open. The key is consumed in both cases, so it
        // never reaches QDialog, which would press a default button with it.
        m_secim = m_liste.sec();
        if (m_secim)
            accept();
        return;
    }
    QDialog::keyPressEvent(event); // Esc rejects: the line's stock stays
}

} // namespace darvo::stock
