/*
 * Prints one dispatch note by filling a print setup with its title, font and a callback that loads
 * the note's data on demand, then returns the result of report::belgeYazdir.
 */
#include "dispatch/forms/IrsaliyeDokumYazdir.h"

#include "dispatch/IrsaliyeDokum.h"
#include "invoices/FaturaDokumAyarlari.h"
#include "ui/report/BelgeYazdir.h"

namespace darvo::dispatch {

bool irsaliyeYazdir(const QSqlDatabase& db, qint64 indexNo, UserPort& port, QWidget* parent)
{
    report::BelgeYazdirma y;
    y.tur = 2;
    y.baslik = irsaliyeDokumBasligi(db, indexNo);
    y.belgeAdi = QStringLiteral("İrsaliye");
    y.onizleme = [db, indexNo] { return irsaliyeSablonVerileri(db, indexNo); };
    y.font = invoices::kullaniciDokumFontu(db);
    return report::belgeYazdir(y, irsaliyeDokumTuru(db, indexNo), port, parent);
}

} // namespace darvo::dispatch
