#pragma once
// Bulk line entry: the rows marked in the stock picker ("Toplu Seçim Aktar")
// become one line each of a document's line table, each filled by the line
// table's own code exactly as after a single pick, in the order they were
// marked.
//
// While a run is on, calisiyor() is true: the line table's handlers take
// the stock they are given instead of opening the picker, and start no
// other run. Each line is posted on its own; an error at a row (a refused
// stock, a failed post, a silent abort of the line's checks) ends the run
// there: the lines posted before stay, the row being written is cancelled,
// and the error travels on to the caller.

#include "db/Dataset.h"
#include "db/Decimal.h"
#include "stock/StockPicks.h"

#include <functional>

namespace darvo::stock {

// What a new line takes from one pick: the stock as chosen, the quantity
// (its ZORUNLUMIKTAR unless the bulk edit dialog gave another) and the
// second discounts, which every pick starts from 0.
struct SatirStogu {
    SecilenStok stok;
    Decimal miktar;
    Decimal satisIskontosu2; // SATISISKONTOSU2
    Decimal alisIskontosu2;  // ALISISKONTOSU2

    static SatirStogu of(const SecilenStok& stok);
    bool operator==(const SatirStogu&) const = default;
};

// Whose prices and discounts the bulk edit dialog shows and sets: a sales
// document's (SATISFIYATI, SATISISKONTOSU, SATISISKONTOSU2) or a purchase
// document's (ALISFIYATI, ALISISKONTOSU, ALISISKONTOSU2).
enum class BelgeYonu { Satis, Alis };

class StokTopluGiris {
public:
    // Fills the current record of the line table (in insert state) from a
    // pick, as the table does after a single pick; it may throw to refuse.
    using SatirDoldur = std::function<void(Dataset& satirlar, const SatirStogu& secim)>;

    StokTopluGiris(Dataset& satirlar, SatirDoldur doldur, BelgeYonu yon);

    // Whether the selection is a bulk one (more than one row marked); a
    // single pick is the line table's own business.
    static bool topluMu(const StokSecimi& secim) { return secim.coklu && secim.satirlar.size() > 1; }

    // Runs the entry for a bulk selection and returns the number of lines
    // posted; a selection that is not a bulk one (see topluMu) or a run
    // already on does nothing and returns 0. The line table's pending new
    // record, when it is in insert state, takes the first row; each further
    // row is appended. With `duzenle` each line's fill may open the bulk
    // edit dialog (satiriDuzenle) until the user chooses not to be asked
    // again.
    int calistir(const StokSecimi& secim, bool duzenle = true);

    // Set while a run is on, for the line handlers.
    static bool calisiyor();

    // For the fill of a line of a run: the bulk edit dialog, shown with the
    // price and discounts the line is about to take (after the account's
    // own prices and discounts), its answers written back into `satir`, so
    // that what the user typed is what the line gets. Outside a run, in a
    // run started without `duzenle`, or once the user chose not to be
    // asked again, it does nothing.
    static void satiriDuzenle(SatirStogu& satir);

private:
    Dataset& m_satirlar;
    SatirDoldur m_doldur;
    BelgeYonu m_yon;
};

} // namespace darvo::stock
