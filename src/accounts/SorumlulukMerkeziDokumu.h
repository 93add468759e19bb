#pragma once
// TF_Sorumluluk_Merkezi_Aliz: the print-out of the responsibility-centre
// analysis, over the rows accounts::merkezAnalizSatirlari reads from TEMP.
// The detailed layout lists every movement with its moment, source,
// number, centre, name and description, the incoming amount under
// "Tahsilatlar Giren " and the outgoing under "Ödemeler Tediye Çıkan"; the
// summary lists one row per centre, source, code and name with the count
// of documents (" Adet Belge ile ") and the two sums. Both end with the
// row count ("Listelenen :"), the difference in minus out ("FARK:" /
// "FARK :") and the two column sums ("ALT TOPLAMLAR :"), amounts as
// ",0.00".

#include "accounts/SorumlulukMerkezleri.h"
#include "report/Report.h"

namespace darvo::accounts {

QString merkezAnalizBasligi(MerkezRaporTipi tip);

report::Report TF_Sorumluluk_Merkezi_Aliz(const report::FirmaBasligi& firma, MerkezRaporTipi tip,
                                          report::SourcePtr satirlar);

// The analysis run and its print-out: TEMP filled, then read back.
report::Report merkezAnalizDokumu(const QSqlDatabase& db, MerkezRaporTipi tip, const MerkezAnalizKriteri& k);

} // namespace darvo::accounts
