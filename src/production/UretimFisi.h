#pragma once
// The production slip (STOK_URETIM_FISI and its runs, STOK_URETIM_FISI_HAREKET)
// as the document machinery keeps it (document/Document.h), and what the
// slip's window reads: the stocks its runs consumed and produced, and the
// slip list.
//
// The database posts each run (docs/PRODUCTION.md); the program writes the
// header and the lines, checks the stock before a new line
// (UretimStokKontrolu.h) and reads back what was posted.

#include "db/Decimal.h"
#include "document/Document.h"
#include "document/FisListesi.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <optional>

namespace darvo {

class MuadilliKayit;
struct ReceteMuadilleri;
class UserPort;

// What the production slip and the work order keep alike: `baslikTablosu`
// with its lines in `<baslikTablosu>_HAREKET` (by LINEINDEXNO), series
// "A" by default and numbers within it (FISNOSOL, FISNOSAG, shown as
// FISNO), the lines' quantity in MIKTAR, and a number another workstation
// took meanwhile restarting the slip on the next one with
// " Nolu Fiş Oluşturulmuş Seri No ".
DocumentSpec uretimBelgesiTanimi(const QString& baslikTablosu);

// The production slip on that base: rights "a213", a slip of total 0 and a
// line of quantity 0 changed and deleted without them.
DocumentSpec uretimFisiTanimi();

// "Ort. Maliyet", "Son Alış Mal.", "Elle Fiyat Girilmiş" for the line's
// MALIYET_TIPI 1 to 3; empty for any other.
QString maliyetTuruAdi(int maliyetTipi);

// The read-back pages, keyed by the slip's FISNO (":FISNO"): the products
// one row per movement, the raw materials one row per stock.
QString uretilenStoklarSorgusu();
QString kullanilanStoklarSorgusu();

// The slip list (F10): the slip finders' filters (a period whose last day
// counts whole, visible numbers from and to) and the special code and the
// personnel.
struct UretimFisiListeFiltresi {
    FisListeFiltresi fis;
    QString ozelKod;
    QString personel;
};

// Opens `ds` on the slips (INDEXNO, FISNO, TARIH, OZELKOD, ACIKLAMA,
// PERSONEL, TOPLAM_TUTAR), newest first (date, then number).
void uretimFisListesi(Dataset& ds, const UretimFisiListeFiltresi& filtre);

// The slip's own rules on its document: the stock check of a new line
// before it is saved (a quantity rounding to 0 dropped silently, a raw
// material with nothing left refused, a shortage offering the largest
// quantity the stock covers) and the substitutes of the line being entered
// saved with it (UretimMuadil.h). A line changed after it was saved goes to
// the database unchecked; the database settles every line.
class UretimFisiKurallari {
public:
    UretimFisiKurallari(Document& belge, UserPort& port);
    ~UretimFisiKurallari();

    // The substitutes chosen (F7) for the line being entered.
    void muadilleriSec(ReceteMuadilleri muadiller);
    const ReceteMuadilleri* secilenMuadiller() const;

private:
    void satirKontrolu(Dataset& satir);

    Document& m_belge;
    UserPort& m_port;
    std::unique_ptr<MuadilliKayit> m_muadil;
};

} // namespace darvo
