#pragma once
// The picker kinds of the stock area (see core/Pickers.h). The stock search
// window registers itself for StockPicker; until it does, asking for a stock
// tells the user the search is not available and ends the action.

#include "core/Pickers.h"

#include <QString>
#include <QVariant>

namespace darvo {

// A stock chosen in the stock search.
struct StockChoice {
    QString code;  // STOKKODU
    int currency = 0;  // PARABIRIMI of the card (KUR_BASLIK.KURNO)
    bool operator==(const StockChoice&) const = default;
};

struct StockPicker {
    struct Args {
        // The warehouse the search starts with (STOK_DEPO.DEPONO); null for
        // the user's own or none.
        QVariant warehouse;
    };
    using Result = StockChoice;
    static QString displayName() { return QStringLiteral("Stok Arama"); }
};

} // namespace darvo
