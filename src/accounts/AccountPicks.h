#pragma once
// The picker kinds of the current-account area (see core/Pickers.h): what
// the account picker and the expense and income item pickers hand back.
// The windows are registered by the area (accounts/forms/Register.cpp).

#include "core/Pickers.h"

#include <QString>
#include <QVariant>

namespace darvo {

// A current account chosen in "Cari Arama".
struct AccountChoice {
    QString code;  // CARIKOD
    QString name;  // ADISOYADI
    bool operator==(const AccountChoice&) const = default;
};

// An expense or service/income item chosen in its picker. The income picker
// gives the code only.
struct ItemChoice {
    QString code;  // GIDERKODU / GELIRKODU
    QString name;  // GIDERAD; empty for income items
    bool operator==(const ItemChoice&) const = default;
};

// A stock chosen for an account's special price: its code and its sales
// price, which the new price starts from. The stock area registers the
// window (its stock picker); the card only asks.
struct PricedStockChoice {
    QString code;          // STOKKODU
    QString name;          // STOKAD
    QVariant salesPrice;   // SATISFIYATI1 as a Decimal; empty when the card has none
    bool operator==(const PricedStockChoice&) const = default;
};

struct PricedStockPicker : PickerKind<NoPickerArgs, PricedStockChoice, "Stok Arama"> {};

struct AccountPicker : PickerKind<NoPickerArgs, AccountChoice, "Cari Arama"> {};

struct ExpenseItemPicker : PickerKind<NoPickerArgs, ItemChoice, "Gider Arama"> {};

struct IncomeItemPicker : PickerKind<NoPickerArgs, ItemChoice, "Gelir Arama"> {};

} // namespace darvo
