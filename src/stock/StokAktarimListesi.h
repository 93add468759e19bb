#pragma once
// The slip lists (finders) of the transfer slip and of the waste,
// consumption and other-entry slips: the slips of one kind in a period, a
// range of visible numbers and, for transfers, a source warehouse; newest
// first. Every filter is a bound parameter.

#include "db/Dataset.h"
#include "db/Decimal.h"
#include "stock/StokFisi.h"

#include <QDate>
#include <optional>

namespace darvo::stock {

struct AktarimListeFiltresi {
    bool tarihSiniri = false;  // "Tarih Sınırı Uygula"; false lists every date
    QDate baslangic;
    QDate bitis;               // slips of the whole end day are listed
    QString noBaslangic;       // FISNO from, in text order
    QString noBitis;
    std::optional<int> depo;   // transfers: the source warehouse
};

// Opens `ds` with INDEXNO, FISNO, TARIH, ACIKLAMA and the total (TOPLAM_TUTAR
// of a transfer with BASLANGICDEPO and its name DEPOADI, GENELTOPLAM of the
// others), of the slips of `tur` only.
void aktarimFisleriniListele(Dataset& ds, StokFisTuru tur, const AktarimListeFiltresi& f);
// The total of the listed slips.
Decimal aktarimListeToplami(const Dataset& ds, StokFisTuru tur);

} // namespace darvo::stock
