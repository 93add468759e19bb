#include "treasury/forms/HareketModeli.h"

#include "db/Dataset.h"

#include <QColor>

namespace darvo {

using treasury::HesapTuru;

QVariant HareketModeli::data(const QModelIndex& index, int role) const
{
    if (!dataset() || !dataset()->isActive() || index.row() >= dataset()->recordCount())
        return DatasetModel::data(index, role);
    const QString field = columns().value(index.column()).field;
    auto cell = [&](const char* f) { return dataset()->valueAt(index.row(), dataset()->fieldIndex(QLatin1String(f))); };
    const bool metin =
        field == QLatin1String("ISLEMKODU") || field == QLatin1String("TIPI") || field == QLatin1String("ISLEMTURU");
    if (role == Qt::DisplayRole) {
        if (field == QLatin1String("ISLEMKODU")) {
            const QVariant k = cell("ISLEMKODU");
            if (k.isNull())
                return QString();
            switch (m_tur) {
            case HesapTuru::Kasa: return treasury::kasaIslemMetni(k.toInt());
            case HesapTuru::Banka: return treasury::bankaIslemMetni(k.toInt());
            case HesapTuru::Personel: return treasury::personelIslemMetni(k.toInt());
            }
        }
        if (field == QLatin1String("ISLEMTURU"))
            return cell("ISLEMTURU").isNull() ? QString() : treasury::bankaIslemTuruMetni(cell("ISLEMTURU").toInt());
        if (field == QLatin1String("TIPI"))
            return treasury::yonMetni(cell("TIPI"));
        if (field == QLatin1String("BAKIYE"))
            return treasury::bakiyeGoster(Decimal::fromVariant(cell("BAKIYE")));
    }
    if (role == Qt::TextAlignmentRole && metin)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role == Qt::TextAlignmentRole && field == QLatin1String("BAKIYE"))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::BackgroundRole) {
        switch (cell("TIPI").toInt()) {
        case 0: return QColor(0xFD, 0xDF, 0xC1);
        case 1: return QColor(0xD8, 0xDB, 0xFC);
        case 2: return QColor(0xFF, 0xC4, 0xC4);
        default: break;
        }
    }
    return DatasetModel::data(index, role);
}

} // namespace darvo
