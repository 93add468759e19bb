#pragma once
// The finder of the stock entry and exit slips: the slips of one kind, by
// account, period and a range of slip numbers, newest first, with their
// count and total. Every typed value is bound.
#include "db/Dataset.h"
#include "db/Decimal.h"
#include "document/FisListesi.h"
#include "stock/StokFisi.h"

#include <QDate>
#include <QString>

namespace darvo::stock {

// The account (hesapKodu), the period and the range of slip numbers as
// typed; the numbers are the visible ones (FISNO) compared as text, as every
// slip finder compares them, so "SG100" lies between "SG10" and "SG11".
using StokFisListeFiltresi = FisListeFiltresi;

class StokFisListesi {
public:
    // Opens `ds` with INDEXNO, CARIKOD, TARIH, FISNO, ACIKLAMA, TIP, DEPO,
    // GENELTOPLAM and CARIAD, newest date first and, within a day, the
    // highest number first (as text).
    static void listele(Dataset& ds, StokFisTuru tur, const StokFisListeFiltresi& f);
    static Decimal toplam(const Dataset& ds);
};

} // namespace darvo::stock
