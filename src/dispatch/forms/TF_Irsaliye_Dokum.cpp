/*
 * Sets up the general text layout designer with the header and detail tables of dispatch notes.
 */
#include "dispatch/forms/TF_Irsaliye_Dokum.h"

#include "dispatch/IrsaliyeDokum.h"
#include "invoices/FaturaDokumAyarlari.h"

namespace darvo {

TF_Irsaliye_Dokum::TF_Irsaliye_Dokum(const QSqlDatabase& db, QWidget* parent)
    : MvrTasarimFormu(QStringLiteral("a045"), dispatch::irsaliyeBaslikTablolari(db),
                      dispatch::irsaliyeDetayTablolari(db), QStringLiteral("MS Dos Göküm Ayarları"), parent)
{
    setWindowTitle(QStringLiteral("Irsaliye Döküm Ayarları"));
    setObjectName(QStringLiteral("F_Irsaliye_Dokum"));
    // The lambda holds its own copy of the connection handle, because it is called after the
    // constructor's parameter is gone.
    dokumFontu = [db] { return invoices::kullaniciDokumFontu(db); };
}

} // namespace darvo
