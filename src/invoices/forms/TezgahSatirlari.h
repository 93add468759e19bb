#pragma once
// What the line grids of the counter screens (the barcode sale
// TF_Fatura_Satis_Barkot and the retail sale TF_Fatura_Satis_parakende)
// share: their first columns and the fields typed as amounts.
#include "db/DatasetModel.h"

#include <QList>
#include <QStringList>

namespace darvo {

// Stock code, name, unit, price and the two discounts, then `sonra`.
inline QList<DatasetModel::Column> tezgahSatirSutunlari(const QList<DatasetModel::Column>& sonra)
{
    QList<DatasetModel::Column> sutunlar{{QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu"), -1},
                                         {QStringLiteral("#AD"), QStringLiteral("Stok Adı"), -1},
                                         {QStringLiteral("BIRIM"), QStringLiteral("Birim"), -1},
                                         {QStringLiteral("FIYAT"), QStringLiteral("Fiyat"), -1},
                                         {QStringLiteral("ISK1"), QStringLiteral("İsk1"), -1},
                                         {QStringLiteral("ISK2"), QStringLiteral("İsk2"), -1}};
    sutunlar += sonra;
    return sutunlar;
}

// The quantity, the price and the two discounts.
inline QStringList tezgahTutarAlanlari()
{
    return {QStringLiteral("MIKTAR"), QStringLiteral("FIYAT"), QStringLiteral("ISK1"), QStringLiteral("ISK2")};
}

} // namespace darvo
