#pragma once
// Production slip lines from pending work-order lines ("Üretim Emri
// Aktarım"): the pending lines under the user's filters, and the transfer
// of the chosen ones into a slip in one transaction. Each transferred line
// carries the pending quantity shown and the work-order line it fulfils;
// the database refuses a line above what is still pending (another
// workstation produced meanwhile), and then nothing of the transfer stays.

#include "db/Decimal.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace darvo {

class Dataset;

struct UretimEmriFiltresi {
    QString receteKodu;                  // empty: every recipe
    QString fisNoIlk, fisNoSon;          // work-order numbers (FISNO), empty: open
    std::optional<QDate> tarihIlk, tarihSon;         // the work order's date, both days whole
    std::optional<QDate> uretimTarihiIlk, uretimTarihiSon; // the planned production date
};

struct BekleyenEmirSatiri {
    qint64 indexNo = 0;       // the work-order line
    QString fisNo;
    QDate tarih;
    QString aciklama;         // the work-order line's description
    QString receteKodu;
    QString receteAdi;
    QDate uretimTarihi;
    Decimal bekleyen;
};

QList<BekleyenEmirSatiri> bekleyenEmirSatirlari(const QSqlDatabase& db, const UretimEmriFiltresi& filtre);

// The same list in a dataset (the picker's rows), opened anew under the
// filters; fields INDEXNO, FISNO, TARIH, ACIKLAMA, RECETEKODU, RECETEADI,
// URETIM_TARIHI, BEKLEYEN_MIKTAR (the two dates without their time).
void bekleyenEmirListesi(Dataset& satirlar, const UretimEmriFiltresi& filtre);
BekleyenEmirSatiri bekleyenEmirSatiri(const Dataset& satirlar, int satir);

// "İş Emri No= A1 Tarih= 10.12.2026 <description>", cut to 40 characters.
QString aktarimAciklamasi(const BekleyenEmirSatiri& satir);

// Writes one slip line per chosen work-order line into the slip keyed
// `fisIndexNo`, all or none. Throws DatabaseError on a refusal.
int emirSatirlariniAktar(const QSqlDatabase& db, qint64 fisIndexNo, const QList<BekleyenEmirSatiri>& secilenler);

} // namespace darvo
