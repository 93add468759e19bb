#pragma once
// Equivalent stocks offered when a line's stock runs short: those of the
// stock's equivalents (STOK_MUADIL, kept on the stock card) that have stock
// on hand, in the card's order.

#include "db/Dataset.h"
#include "db/Decimal.h"

#include <QSqlDatabase>
#include <QString>

namespace darvo::stock {

// Whether the stock has an equivalent with a quantity above 0.
bool stokMuadilVarmi(const QSqlDatabase& db, const QString& stokKodu);

struct MuadilSecimi {
    QString kod;    // becomes SecilenStok.STOKKODU
    Decimal fiyat;  // becomes SecilenStok.SATISFIYATI
    bool operator==(const MuadilSecimi&) const = default;
};

// MUADIL, STOKAD, MIKTAR, SATISFIYATI1 of the equivalents in stock.
class MuadilListesi {
public:
    MuadilListesi(const QSqlDatabase& db, const QString& stokKodu);
    Dataset& liste() { return m_liste; }
    // The current row; none on an empty list or a row without a name.
    std::optional<MuadilSecimi> sec() const;

private:
    Dataset m_liste;
};

} // namespace darvo::stock
