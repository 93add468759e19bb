#pragma once
// The names the account print-outs give a movement's operation code
// (ISLEMKODU), in one table: the full names of the statements and status
// reports, the short ones of the general movement report and those of the
// general movement lists (whose detailed list spells out the firm's cheque
// and note returns).

#include <QString>
#include <QVariant>

namespace darvo {

enum class IslemAdlari {
    Tam,          // "SatışFaturası", "Tahsilat Fişi" ...; a code without a name "Tanınsız"
    Kisa,         // "SAT.FAT", "TAH FİŞİ" ... codes 0 to 13; others blank
    Liste,        // "Satiş Fat", "Tah Fişi" ... codes 0 to 26; others blank
    ListeAyrinti, // as Liste, with "Firma Çek İade" and "Firma Senet İade" for 25 and 26
};

// Blank for an empty code.
QString cariIslemAdi(const QVariant& islemKodu, IslemAdlari liste);

} // namespace darvo
