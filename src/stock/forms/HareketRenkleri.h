#pragma once
// The stock card's grids' colours: rows tinted by their direction
// (STOK_HAREKET TIPI) or stock level, the selection in the stock pages'
// blue, and chosen columns aligned right or left. Shared by the card's
// movements page, the general list and the stock list.

#include "db/Dataset.h"
#include "stock/StockTexts.h"

#include <QColor>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QTableView>

#include <functional>

namespace darvo {

inline const QColor kDevirRenk(0xFD, 0xDF, 0xC1);
inline const QColor kGirisRenk(0xD8, 0xDB, 0xFC);
inline const QColor kCikisRenk(0xFF, 0xC4, 0xC4);
inline const QColor kSeciliRenk(0x40, 0x9F, 0xFF);

// Rows tinted by what `renk` makes of a row (no colour: an empty value);
// chosen columns aligned right or left.
class SatirRenkleri : public QIdentityProxyModel {
public:
    using Renk = std::function<QVariant(int row)>;
    SatirRenkleri(Renk renk, QList<int> sagaYasli, QList<int> solaYasli, QObject* parent)
        : QIdentityProxyModel(parent), m_renk(std::move(renk)), m_saga(std::move(sagaYasli)),
          m_sola(std::move(solaYasli))
    {
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::BackgroundRole && index.isValid())
            return m_renk(index.row());
        if (role == Qt::TextAlignmentRole && m_saga.contains(index.column()))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role == Qt::TextAlignmentRole && m_sola.contains(index.column()))
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        return QIdentityProxyModel::data(index, role);
    }

private:
    Renk m_renk;
    QList<int> m_saga;
    QList<int> m_sola;
};

// The colour of a movement row by its direction (STOK_HAREKET TIPI).
inline QVariant yonRengi(const Dataset& ds, int row)
{
    const int tipi = ds.fieldIndex(QStringLiteral("TIPI"));
    const QVariant v = tipi >= 0 ? ds.valueAt(row, tipi) : QVariant();
    if (v.isNull())
        return {};
    switch (v.toInt()) {
    case stock::TipDevir: return kDevirRenk;
    case stock::TipGiris: return kGirisRenk;
    case stock::TipCikis: return kCikisRenk;
    default: return {};
    }
}

// A read-only movement grid: one row at a time, the selection in the
// pages' blue, no row numbers, rows as high as a line of text.
inline QTableView* hareketIzgarasi(QWidget* parent)
{
    auto* izgara = new QTableView(parent);
    izgara->setObjectName(QStringLiteral("Izgara"));
    izgara->setSelectionMode(QAbstractItemView::SingleSelection);
    izgara->setEditTriggers(QAbstractItemView::NoEditTriggers);
    izgara->setStyleSheet(QStringLiteral("QTableView { selection-background-color: %1; selection-color: white; }")
                              .arg(kSeciliRenk.name()));
    izgara->verticalHeader()->hide();
    izgara->verticalHeader()->setDefaultSectionSize(izgara->fontMetrics().height() + 4);
    return izgara;
}

} // namespace darvo
