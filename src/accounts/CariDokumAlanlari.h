#pragma once
// Fields of an account's band that several account print-outs show, read
// from the band's CARI_BASLIK columns.

#include "report/Report.h"

#include <QVariant>

namespace darvo {

// The phone line: ISTEL, ISFAX, MOBIL, EVTEL and ISTEL_2, two blanks apart.
QVariant cariTelefonSatiri(const report::Context& c);
// The address the card chose: home (HANGIADRES 0) or work.
QVariant cariSeciliAdres(const report::Context& c);

} // namespace darvo
