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

// The account (hesapKodu), the period and the range of slip numbers
// (FISSAG) as typed; the numbers are compared as numbers, so "100" comes
// after "11".
using StokFisListeFiltresi = FisListeFiltresi;

class StokFisListesi {
public:
    // "Fiş No Alanına Sayı Giriniz !": a number bound that is not a number.
    static QString sayiDegilMesaji();
    // Why the filter cannot be listed; empty when it can.
    static QString engel(const StokFisListeFiltresi& f);
    // Opens `ds` with INDEXNO, CARIKOD, TARIH, FISNO, ACIKLAMA, TIP, DEPO,
    // GENELTOPLAM and CARIAD, newest date first and, within a day, the
    // highest number first. A filter engel() refuses throws nothing and
    // lists nothing: the caller tells engel() first.
    static void listele(Dataset& ds, StokFisTuru tur, const StokFisListeFiltresi& f);
    static Decimal toplam(const Dataset& ds);
};

} // namespace darvo::stock
