#pragma once
// The two kinds of dispatch note and what goes with each: its rights code,
// its captions, and the direction its lines move stock in.

#include <QString>

namespace darvo::dispatch {

// IRSALIYE.TIP.
enum class Tip : int { Alis = 1, Satis = 2 };

struct TurBilgisi {
    Tip tip;
    QString hakKodu;   // USER_RIGHT.YER
    QString formAdi;   // the window's caption
    QString baslik;    // the title label
    QString menuAdi;   // the main-menu item
};

const TurBilgisi& tur(Tip tip);

// STOK_HAREKET.TIPI of a line: a sale gives goods out (2), a purchase takes
// them in (1); a return turns both round.
int stokHareketTipi(Tip tip, bool iade);

} // namespace darvo::dispatch
