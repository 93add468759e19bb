#pragma once
// The card's per-account lists: special sales prices of stocks
// (CARI_FIYAT), discounts per stock group (CARI_STOK_GROUP_INDIRIM) and bank
// accounts (CARI_BANKA_HESAPLARI). Each is a detail of the card by CARIKOD,
// which the link fills in on a new row, and is read again after every save
// so the grid shows what the database stored.
//
// Their checks, before a row is saved:
//  - a special price without a stock is dropped quietly; one without a
//    price is refused ("Fiyat geçersiz değer");
//  - a group discount without a group is dropped quietly; a sales rate of
//    0 or none is refused ("Oran geçersiz değer"); the purchase rate is free;
//  - a bank account has no checks.
// The database adds one price per account and stock and one discount per
// account and group (schema/0124), which the dataset reports as a
// duplicate.

#include "accounts/AccountPicks.h"
#include "db/Dataset.h"

#include <functional>
#include <optional>

namespace darvo {

class UserPort;

class CariAltListeler {
public:
    // `kart` is the card's dataset (the master); `stokSec` the stock picker
    // (the program's is Pickers::pick<PricedStockPicker>()).
    using StokSecici = std::function<std::optional<PricedStockChoice>()>;
    CariAltListeler(Dataset& kart, const QSqlDatabase& db, UserPort& port, StokSecici stokSec = {});
    CariAltListeler(const CariAltListeler&) = delete;
    CariAltListeler& operator=(const CariAltListeler&) = delete;

    Dataset& fiyatlar() { return m_fiyat; }
    Dataset& indirimler() { return m_indirim; }
    Dataset& bankalar() { return m_banka; }

    void ac();
    // The stock name of a special price's stock, for its grid column.
    QString stokAdi(const QString& stokKodu) const;
    // The name of a stock group, for its grid column.
    QString grupAdi(const QVariant& grup) const;

private:
    void fiyatKontrol(Dataset& ds);
    void indirimKontrol(Dataset& ds);

    Dataset m_fiyat, m_indirim, m_banka;
    QSqlDatabase m_db;
    UserPort& m_port;
    StokSecici m_stokSec;
};

} // namespace darvo
