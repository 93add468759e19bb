#pragma once
// The grid model of every cash, bank and personnel movement list: the
// source kind (ISLEMKODU) and payment form (ISLEMTURU) by their texts, the
// direction by name, the balance with its side, rows coloured by direction.

#include "db/DatasetModel.h"
#include "treasury/Hesap.h"

namespace darvo {

class HareketModeli : public DatasetModel {
public:
    HareketModeli(treasury::HesapTuru tur, Dataset* ds, QObject* parent) : DatasetModel(ds, parent), m_tur(tur) {}
    QVariant data(const QModelIndex& index, int role) const override;
    // Shows these fields (separated by spaces) in this order, each under the
    // caption the movement grids give it, the amounts with two decimals.
    void alanlariGoster(const QString& alanlar);
    // Another caption for one field shown.
    void setCaption(const QString& alan, const QString& baslik);
    // The movement's date without its time (the bank account's list).
    void tarihGunOlarak() { m_gunOlarak = true; }
    // The cash boxes' general list names the source by its own texts
    // (treasury::kasaGenelIslemMetni).
    void genelListeMetinleri() { m_genel = true; }

private:
    treasury::HesapTuru m_tur;
    bool m_genel = false;
    bool m_gunOlarak = false;
};

} // namespace darvo
